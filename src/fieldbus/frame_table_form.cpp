#include "fieldbus/frame_table_form.h"

#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/labels.h"
#include "platform/os/xmldoc.h"
#include "tables/row_routines.h"

namespace {
constexpr int Frames_Client_Height = 337;
}

TFrame_Table_Form::TFrame_Table_Form(TComponent *AOwner, TProjectFileRole Role, int Type, int Client_Width,
                                     int Frames, std::vector<TAccess_Column> Columns, int Key_Col, int First_Text,
                                     bool Copy_Paste)
    : TAccess_Form(AOwner, Role, Type), Frames_Max(Frames), m_width(Client_Width), m_first_text(First_Text)
{
    BeginLoading();
    Build_Frame(Client_Width, false, Copy_Paste);
    TAccess_Table &T = Add_Table({}, QStringLiteral("sga"), nullptr, std::move(Columns), Frames);
    T.Key_Col = Key_Col;
    sga = T.Grid;
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
}

void TFrame_Table_Form::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(m_width, Frames_Client_Height);
    Set_Lang();
}

void TFrame_Table_Form::Set_Lang()
{
    SetCaption(Lang(m_first_text));
    L_SW_Desc->SetCaption(Lang(m_first_text + 1));
    TLbButton *const Buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    const int Count = Btn_CopyRow ? 6 : 4;
    for (int i = 0; i < Count; ++i) {
        Buttons[i]->SetCaption(Lang(m_first_text + 2 + i));
        if (Btn_CopyRow)
            Buttons[i]->SetHint(Lang(m_first_text + 8 + i));
    }
    Set_Headers(Tables.front());
}

void TFrame_Table_Form::FormShow(TObject *)
{
    Clear_Load_Report();
    Clear_And_Number(Frames_Max);
    Load_Tables(File_Path());
    Shown();
}

bool TFrame_Table_Form::Is_Y(int Col, int Row) const { return sga->Cells(Col, Row) == QStringLiteral("Y"); }

bool TFrame_Table_Form::Blank(int Col, int Row) const { return sga->Cells(Col, Row).trimmed().isEmpty(); }

bool TFrame_Table_Form::Fail(int Row, int Text, const QString &Tail)
{
    return Row_Error(Tables.front(), Row, Lang(Text) + Tail);
}

bool TFrame_Table_Form::Message_Part(int Row, int Start_Col, int Count_Col, int Max, int Start_Text,
                                     int End_Text, int &Bytes)
{
    const int Start = Int(Start_Col, Row), Count = Int(Count_Col, Row);
    if (!In(Start, 0, Max))
        return Fail(Row, Start_Text);
    if (Count < 0 || Start + Count > Max)
        return Fail(Row, End_Text);
    Bytes = Count;
    return true;
}

bool TFrame_Table_Form::Add_Bytes(int &Sum, int Bytes, int Limit, int Text)
{
    Sum += Bytes;
    if (Sum <= Limit)
        return true;
    MessageDlg(Lang(Text) + QString::number(Limit), mtError, mbOKOnly);
    return false;
}

bool TFrame_Table_Form::Check_Table_End(int Key_Text)
{
    const int End = Used_Rows() + 1;
    if (End <= Frames_Max && !Rows_Is_Free(TGrid_Row_Cells(sga), End))
        return Fail(End, Key_Text);
    return Check_No_Gap(Tables.front());
}

void TFrame_Table_Form::For_Loaded_Rows(const std::function<void(const IXMLNode &Node, int Row)> &Do) const
{
    const IXMLNode Root = XML1->DocumentElement();
    if (!Root)
        return;
    int r = 0;
    for (const IXMLNode Node : Root.ChildNodes())
        if (Node.NodeType() == ntElement) {
            if (++r > Frames_Max)
                return;
            Do(Node, r);
        }
}
