#include "tables/access_form.h"

#include "controls/form_colors.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/codes.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/labels.h"
#include "tables/row_routines.h"

#include <map>

bool Check_IP_Address(const QString &IP_Address)
{
    uint8_t B1, B2, B3, B4;
    return IP_To_Bytes(IP_Address, B1, B2, B3, B4);
}

namespace {

constexpr int Client_Height = 337;
constexpr int Title_Height = 69;
constexpr int Button_Panel_Height = 40;
constexpr int Row_Height = 22;
constexpr int Button_Width = 110;
constexpr int Button_Height = 28;
constexpr int Button_Step = 118;

// Texts of the project, beside the forms' own.
constexpr int Text_After_Empty_Row = 2592;  // a row below an empty key
constexpr int Text_No_Key = 2452;           // a row with cells but no key: "... has no " + column
constexpr int Text_No_Key_End = 2453;
constexpr int Text_Enable_Unset = 2490;     // a row with data whose Enable was never set
constexpr int Text_Table_Full = 2586;       // an insert would push the last row out
constexpr int Text_Control_Char = 2570;     // "!! A control character is not allowed in column "
constexpr int Text_Separator = 2461;        // "!! A \";\" is not allowed in column "
constexpr int Text_Too_Long = 2571;         // "!! Too many characters in column "
constexpr int Text_Maximum = 2572;          // ", the maximum is "
constexpr int Text_Not_Ansi = 2457;         // "... (it takes Windows-1252 only) in column "
constexpr int Text_Exit_Unsaved = 267;      // "Do you want to exit without saving changes?"

void Put_Items(TGridColumnItem *Item, const QStringList &Items)
{
    TStringList *L = Item->ComboItems();
    L->Clear();
    // One change for the whole list: some hold thousands of offsets.
    L->SetCapacity(int(Items.size()));
    L->AddStrings(Items);
}

} // namespace

// ---- building ------------------------------------------------------------------------

TButton_Panel::TButton_Panel(const TFormKit &K, int Client_Width, int Client_Height)
{
    Panel = K.Make<TPanel>("P_Button", 0, Client_Height - Button_Panel_Height, Client_Width, Button_Panel_Height);
    Panel->SetAlign(alBottom);
    Panel->SetBevelOuter(bvNone);
    Panel->SetParentColor(true);
}

TLbButton *TButton_Panel::Add(const char *Name, const char *Caption)
{
    TLbButton *Btn = Make<TLbButton>(Panel->Owner(), Panel, Name, Caption, Left, 6, Button_Width, Button_Height);
    Left += Button_Step;
    return Btn;
}

TTable_Frame Make_Table_Frame(TForm *F, int Client_Width, int Client_Height)
{
    Dialog_Frame(F, Client_Width, Client_Height);
    F->EscapeCancels = false; // Cancel carries it
    const TFormKit K(F);
    TTable_Frame T{Make_Title(K, Panel_Title_Look), TButton_Panel(K, Client_Width, Client_Height)};
    T.Btn_OK = T.Buttons.Add("Btn_OK", "OK");
    T.Btn_Cancel = T.Buttons.Add("Btn_Cancel", "Cancel");
    T.Btn_Cancel->SetModalResult(mrCancel);
    T.Btn_Cancel->SetCancel(true); // Escape
    return T;
}

TAccess_Form::~TAccess_Form() = default;

QString TAccess_Form::File_Path() const { return Project_File(Project_Files, Role); }

void TAccess_Form::Build_Frame(int Client_Width, bool Two_Grids, bool Copy_Paste, bool Row_Buttons)
{
    TButton_Panel Buttons = Build_Table_Frame(this, Client_Width, Client_Height);
    auto Button = [&](const char *Name, const char *Caption) { return Buttons.Add(Name, Caption); };
    // Any way out but OK drops the edits: ask first when there are some.
    OnCloseQuery = [this](TObject *, bool &Can_Close) {
        if (ModalResult() != mrOk && All_Cells() != m_shown_cells)
            Can_Close = MessageDlg(Lang(Text_Exit_Unsaved), mtConfirmation, mbYesNo) == mrYes;
    };
    if (Row_Buttons) {
        Btn_DelRow = Button("Btn_DelRow", "Delete Row");
        Btn_DelRow->OnClick = [this](TObject *S) { Btn_DelRow_Click(S); };
        Btn_InsRow = Button("Btn_InsRow", "Insert Row");
        Btn_InsRow->OnClick = [this](TObject *S) { Btn_InsRowClick(S); };
        if (Copy_Paste) {
            Btn_CopyRow = Button("Btn_CopyRow", "Copy Row");
            Btn_CopyRow->OnClick = [this](TObject *S) { Btn_CopyRowClick(S); };
            Btn_PasteRow = Button("Btn_PasteRow", "Paste Row");
            Btn_PasteRow->OnClick = [this](TObject *S) { Btn_PasteRowClick(S); };
        }
    }

    if (Two_Grids) {
        PageControl1 = Make<TLoomPageControl>(this, this, "PageControl1", 0, Title_Height, Client_Width,
                                              Client_Height - Title_Height - Button_Panel_Height);
        PageControl1->SetAlign(alClient);
        PageControl1->SetTabBackGroundColor(Form_Color); // beside the tabs
    }
}

TAccess_Table &TAccess_Form::Add_Table(const QString &Page_Name, const QString &Grid_Name, const char *List,
                                       std::vector<TAccess_Column> Columns, int Data_Rows)
{
    TAccess_Table T;
    T.Rows = Table_File().Rows(List);
    if (!T.Rows)
        throw EInvalidOperation(QStringLiteral("%1 has no list \"%2\"").arg(QLatin1String(Table_File().File),
                                                                           QLatin1String(List)));
    T.Columns = std::move(Columns);
    TWinControl *Parent = this;
    if (PageControl1) {
        T.Page = Make<TLoomTabSheet>(this, PageControl1, Page_Name);
        Parent = T.Page;
    }
    ZAzoRadoroDero *G = Make<ZAzoRadoroDero>(this, Parent, Grid_Name);
    G->SetAlign(alClient);
    Table_Grid(G, T.Columns, Data_Rows);
    T.Grid = G;
    Tables.push_back(std::move(T));
    return Tables.back();
}

void Table_Grid(ZAzoRadoroDero *G, const std::vector<TAccess_Column> &Columns, int Data_Rows)
{
    const int Fixed = Columns.front().Attr ? 0 : 1;
    G->SetColCount(int(Columns.size()));
    G->SetRowCount(Data_Rows + 1);
    G->SetFixedRows(1);
    G->SetFixedCols(Fixed);
    G->SetDefaultRowHeight(Row_Height);
    G->SetOptions(TGridOptions(goFixedVertLine) | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect |
                  goColSizing | goEditing);
    // Cell texts come from the project files: shown and edited as plain
    // text, never as markup with links or form controls.
    G->EnableHTML = false;
    G->SetURLShow(false);
    G->SyncColumns();
    for (int c = 0; c < int(Columns.size()); ++c) {
        const TAccess_Column &Def = Columns[size_t(c)];
        TGridColumnItem *Item = G->Columns()->Items(c);
        Item->Name = Def.Attribute();
        if (c >= Fixed) {
            Item->SetEditor(Def.Editor);
            Item->ReadOnly = Def.Read_Only;
            Item->EditLength = Def.Length_Limit();
            if (!Def.Items.isEmpty())
                Put_Items(Item, Def.Items);
        }
        if (Def.Color != clNone)
            Item->SetColor(Def.Color);
        G->SetColWidths(c, Def.Width);
    }
}

void Widen_To_Header_Captions(ZAzoRadoroDero *G)
{
    for (int r = 0; r < G->FixedRows(); ++r)
        for (int c = 0; c < G->ColCount(); ++c) {
            // Widths count shown columns, texts all of them.
            const int rc = G->RealColIndex(c);
            if (G->ColWidths(c) <= 0 || G->Cells(rc, r).isEmpty())
                continue;
            // The painter's text room: the cell less its grid line and offsets.
            const int Need = G->GetCellTextSize(rc, r).X + G->GridLineWidth() + G->XYOffsetTotalX();
            if (G->ColWidths(c) < Need)
                G->SetColWidths(c, Need);
        }
}

void TAccess_Form::Set_Headers(TAccess_Table &T)
{
    for (int c = 0; c < int(T.Columns.size()); ++c) {
        const TAccess_Column &Def = T.Columns[size_t(c)];
        T.Grid->SetCells(c, 0, Def.Header_Text ? Lang(Def.Header_Text) : Def.Header);
    }
    Widen_To_Header_Captions(T.Grid);
}

void TAccess_Form::Set_Frame_Texts(int First)
{
    SetCaption(Lang(First));
    L_SW_Desc->SetCaption(Lang(First + 1));
    Btn_OK->SetCaption(Lang(First + 2));
    Btn_Cancel->SetCaption(Lang(First + 3));
    Btn_DelRow->SetCaption(Lang(First + 4));
    Btn_InsRow->SetCaption(Lang(First + 5));
    int Tab = First + 6;
    for (TAccess_Table &T : Tables)
        if (T.Page)
            T.Page->SetCaption(Lang(Tab++));
}

void TAccess_Form::Set_Items(TAccess_Table &T, int Col, const QStringList &Items)
{
    Put_Items(T.Grid->Columns()->Items(Col), Items);
}

void TAccess_Form::Use_Header_Hints(TAccess_Table &T, bool Others_Plain)
{
    ZAzoRadoroDero *G = T.Grid;
    G->SetShowHint(true);
    std::vector<int> Hints;
    for (const TAccess_Column &C : T.Columns)
        Hints.push_back(C.Hint_Text);
    G->OnGridHint = [G, Hints, Others_Plain](TObject *, int ARow, int ACol, QString &Hint) {
        const int C = G->RealColIndex(ACol);
        if (ARow == 0 && C >= 1 && C < int(Hints.size()) && Hints[size_t(C)])
            Hint = Lang(Hints[size_t(C)]);
        else if (Others_Plain)
            Hint.clear();
    };
}

void TAccess_Form::Use_Row_Handlers(TAccess_Table &T)
{
    ZAzoRadoroDero *G = T.Grid;
    G->OnClickCell = [G](TObject *, int ARow, int ACol) {
        if (ACol == 0 && ARow >= 1)
            G->SelectRows(ARow, 1);
    };
    G->OnDblClickCell = [G](TObject *, int ARow, int ACol) { Grid_Auto_Size_Col(G, ARow, ACol); };
    G->OnKeyPress = [G](TObject *, TKeyChar &Key) { Grid_Enter_Next_Cell(G, Key); };
}

QStringList TAccess_Form::Number_Items(int Count)
{
    // The same lists (bits, bytes of an area) fill columns of many tables at
    // start: built once each and shared.
    static std::map<int, QStringList> Made;
    QStringList &L = Made[Count];
    if (L.isEmpty()) {
        L.reserve(Count);
        for (int i = 0; i < Count; ++i)
            L << QString::number(i);
    }
    return L;
}

// ---- the rows -------------------------------------------------------------------------

TAccess_Table &TAccess_Form::Active_Table()
{
    if (PageControl1)
        for (TAccess_Table &T : Tables)
            if (T.Page == PageControl1->ActivePage())
                return T;
    return Tables.front();
}

TAccess_Table *TAccess_Form::Table_Of(const ZAzoRadoroDero *Grid)
{
    for (TAccess_Table &T : Tables)
        if (T.Grid == Grid)
            return &T;
    return nullptr;
}

void TAccess_Form::Clear_And_Number(int Rows)
{
    // Only cells that differ are written: a grid of thousands of rows is
    // cleared at every opening.
    auto Put = [](ZAzoRadoroDero *G, int c, int r, const QString &Text) {
        if (G->Cells(c, r) != Text)
            G->SetCells(c, r, Text);
    };
    for (TAccess_Table &T : Tables) {
        const int Cols = T.Grid->AllColCount();
        for (int r = 1; r <= Rows; ++r) {
            Put(T.Grid, 0, r, QString::number(r));
            for (int c = 1; c < Cols; ++c)
                Put(T.Grid, c, r, QString());
        }
    }
    Do_Copy = false;
}

void TAccess_Form::Btn_InsRowClick(TObject *)
{
    TAccess_Table &T = Active_Table();
    const int Last = T.Grid->RowCount() - 1;
    // On a full table the last row would fall off the end.
    if (!Rows_Is_Free(TGrid_Row_Cells(T.Grid), Last)) {
        MessageDlg(Lang(Text_Table_Full), mtError, mbOKOnly);
        return;
    }
    Grid_Insert_Row(T.Grid->Row(), T.Grid);
}

void TAccess_Form::Btn_DelRow_Click(TObject *)
{
    ZAzoRadoroDero *G = Active_Grid();
    const int Row = G->Row();
    if (MessageDlg(Lang(Delete_Row_Text) + QString::number(Row), mtConfirmation, mbYesNo) != mrYes)
        return;
    Delete_Row(Row, G);
}

void TAccess_Form::Delete_Row(int Num_Row, ZAzoRadoroDero *SGA) { Grid_Delete_Row(Num_Row, SGA); }

void TAccess_Form::Btn_CopyRowClick(TObject *)
{
    ZAzoRadoroDero *G = Active_Grid();
    Grid_Copy_Row(G, G->Row());
    Do_Copy = true;
}

void TAccess_Form::Btn_PasteRowClick(TObject *)
{
    ZAzoRadoroDero *G = Active_Grid();
    Grid_Paste_Row(G, G->Row(), Do_Copy);
}

// ---- the file ---------------------------------------------------------------------------

void TAccess_Form::Clear_Load_Report()
{
    m_load_message.clear();
    m_replace_question.clear();
    for (TAccess_Table &T : Tables)
        T.Rows_Dropped = 0;
}

void TAccess_Form::Report_Load_Problem(const QString &Message, const QString &Question)
{
    if (m_load_message.isEmpty())
        m_load_message = Message;
    if (m_replace_question.isEmpty())
        m_replace_question = Question;
    MessageDlg(Message, mtError, mbOKOnly);
}

// ---- checks and OK -----------------------------------------------------------------------

bool TAccess_Form::Row_Error(const TAccess_Table &T, int Row, const QString &Reason, int Prefix_Text)
{
    // A page the user cannot reach would hold an error nobody can mend.
    if (T.Page && !T.Page->TabVisible()) {
        T.Page->SetTabVisible(true);
        PageControl1->SetActivePage(T.Page);
    }
    MessageDlg(Lang(Prefix_Text ? Prefix_Text : Error_Row_Text) + QString::number(Row) + Reason, mtError, mbOKOnly);
    return false;
}

bool TAccess_Form::Check_No_Gap(const TAccess_Table &T)
{
    const TGrid_Row_Cells Cells(T.Grid);
    // The row that ends the table must be empty too: saving would drop its cells.
    if (const int End = T.Used_Rows() + 1; End < T.Grid->RowCount() && !Rows_Is_Free(Cells, End))
        return Row_Error(T, End, Lang(Text_No_Key) + Column_Name(T, T.Key_Col) + Lang(Text_No_Key_End));
    for (int r = T.Used_Rows() + 2; r < T.Grid->RowCount(); ++r)
        if (!Rows_Is_Free(Cells, r))
            return Row_Error(T, r, Lang(Text_After_Empty_Row));
    return true;
}

bool TAccess_Form::Check_Enable_Set(const TAccess_Table &T, int Enable_Col, int Row)
{
    const TGrid_Row_Cells Cells(T.Grid);
    if (!Trim(Cells.Cell(Enable_Col, Row)).isEmpty() || Rows_Is_Free(Cells, Row))
        return true;
    return Row_Error(T, Row, Lang(Text_Enable_Unset));
}

QString TAccess_Form::Column_Name(const TAccess_Table &T, int Col) const
{
    const TAccess_Column &Def = T.Columns[size_t(Col)];
    return Def.Header_Text ? Lang(Def.Header_Text) : Def.Header.isEmpty() ? Def.Attribute() : Def.Header;
}

bool TAccess_Form::Check_Texts()
{
    for (const TAccess_Table &T : Tables) {
        const TGrid_Row_Cells Cells(T.Grid);
        const int Rows = T.Used_Rows();
        for (int r = 1; r <= Rows; ++r)
            for (int c = 1; c < int(T.Columns.size()); ++c) {
                const TAccess_Table::TText_Fault Fault = T.Text_Fault(c, Cells.Cell(c, r));
                if (Fault == TAccess_Table::TText_Fault::None)
                    continue;
                // The message names the row, not the table: its page shows,
                // so the user sees which text to mend.
                if (T.Page)
                    PageControl1->SetActivePage(T.Page);
                switch (Fault) {
                case TAccess_Table::TText_Fault::None:
                    break;
                case TAccess_Table::TText_Fault::Control_Char:
                    return Row_Error(T, r, Lang(Text_Control_Char) + Column_Name(T, c));
                case TAccess_Table::TText_Fault::Not_Ansi:
                    return Row_Error(T, r, Lang(Text_Not_Ansi) + Column_Name(T, c));
                case TAccess_Table::TText_Fault::Separator:
                    return Row_Error(T, r, Lang(Text_Separator) + Column_Name(T, c));
                case TAccess_Table::TText_Fault::Too_Long:
                    return Row_Error(T, r, Lang(Text_Too_Long) + Column_Name(T, c) + Lang(Text_Maximum) +
                                               QString::number(T.Columns[size_t(c)].Length_Limit()));
                }
            }
    }
    return true;
}

void TAccess_Form::bitbtn1Click(TObject *)
{
    if (!Check_Texts() || !Controllo_dati())
        return;
    // Replacing a file the table does not hold whole loses rows: only a
    // deliberate Yes does it, never Enter.
    if (!m_replace_question.isEmpty() &&
        MessageDlg(m_replace_question, mtConfirmation, mbYesNo, 0, mbNo) != mrYes)
        return;
    try {
        Save_Tables(File_Path());
    } catch (const Exception &E) {
        MessageDlg(E.Message, mtError, mbOKOnly);
        return;
    }
    Clear_Load_Report();
    SetModalResult(mrOk);
}

QStringList TAccess_Form::All_Cells() const
{
    QStringList Cells;
    for (const TAccess_Table &T : Tables)
        for (int r = 1; r < T.Grid->RowCount(); ++r)
            for (int c = 0; c < T.Grid->AllColCount(); ++c)
                Cells << T.Grid->Cells(c, r);
    return Cells;
}

void TAccess_Form::DoShow()
{
    TForm::DoShow();
    m_shown_cells = All_Cells();
    ZAzoRadoroDero *Grid = Active_Grid();
    if (Grid->CanFocus())
        Grid->SetFocus();
}

void TAccess_Form::DoClose(TCloseAction &Action)
{
    if (ModalResult() == mrNone)
        SetModalResult(mrCancel);
    TForm::DoClose(Action);
}
