#include "fieldbus/snmp_manager_form.h"

#include "controls/form_colors.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/strings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/labels.h"

TFSNMPManagerAccess *FSNMPManagerAccess = nullptr;

namespace {

constexpr int Client_Width = 1230;
constexpr int Client_Height = 337;
constexpr int Title_Height = 69;
constexpr int Button_Panel_Height = 40;
constexpr int Col_Position = 12;

TEditorType Editor_Of(TSNMP_Editor E)
{
    switch (E) {
    case TSNMP_Editor::Check: return edDataCheckBox;
    case TSNMP_Editor::List: return edComboList;
    case TSNMP_Editor::List_Or_Text: return edComboEdit;
    default: return edNormal;
    }
}

} // namespace

TFSNMPManagerAccess::TFSNMPManagerAccess(TComponent *AOwner) : TForm(AOwner)
{
    BeginLoading();
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetColor(Form_Color);
    Font()->SetName("Verdana");
    Font()->SetHeight(-11);
    SetClientSize(Client_Width, Client_Height);
    const TFormKit K(this);

    P_Title = K.Make<TPanel>("P_Title", 0, 0, Client_Width, Title_Height);
    P_Title->SetAlign(alTop);
    P_Title->SetBevelOuter(bvNone);
    L_SW_Code = K.On(P_Title).Text("L_SW_Code", 16, 8);
    L_SW_Code->Font()->SetHeight(-32);
    L_SW_Code->Font()->SetColor(clGray);
    L_SW_Desc = K.On(P_Title).Text("L_SW_Desc", 16, 42);
    L_SW_Desc->Font()->SetStyle(fsBold);
    L_SW_Desc->Font()->SetColor(clGray);

    P_Button = K.Make<TPanel>("P_Button", 0, Client_Height - Button_Panel_Height, Client_Width, Button_Panel_Height);
    P_Button->SetAlign(alBottom);
    P_Button->SetBevelOuter(bvNone);
    TLbButton **Buttons[] = {&Btn_OK, &Btn_Cancel, &Btn_DelRow, &Btn_InsRow, &Btn_CopyRow, &Btn_PasteRow};
    for (size_t i = 0; i < SNMP_Manager_Buttons().size(); ++i) {
        const TSNMP_Manager_Button &B = SNMP_Manager_Buttons()[i];
        *Buttons[i] = K.On(P_Button).Make<TLbButton>(QString::fromLatin1(B.Name), B.Left, 6, 110, 28);
    }
    Btn_Cancel->SetModalResult(mrCancel);
    Btn_OK->OnClick = [this](TObject *S) { Btn_OKClick(S); };
    Btn_DelRow->OnClick = [this](TObject *S) { Btn_DelRowClick(S); };
    Btn_InsRow->OnClick = [this](TObject *S) { Btn_InsRowClick(S); };
    Btn_CopyRow->OnClick = [this](TObject *S) { Btn_CopyRowClick(S); };
    Btn_PasteRow->OnClick = [this](TObject *S) { Btn_PasteRowClick(S); };

    ACG_SNMP = K.Make<ZAzoRadoroDero>("ACG_SNMP", 0, Title_Height, Client_Width,
                                      Client_Height - Title_Height - Button_Panel_Height);
    ACG_SNMP->SetAlign(alClient);
    ACG_SNMP->SetColCount(SNMP_Manager_Cols);
    ACG_SNMP->SetRowCount(SNMP_Manager_Rows + 1);
    ACG_SNMP->SetFixedCols(1);
    ACG_SNMP->SetFixedRows(1);
    ACG_SNMP->SetRowHeights(0, 22);
    ACG_SNMP->SetOptions(ACG_SNMP->Options() | goEditing | goColSizing);
    ACG_SNMP->SetShowHint(true);
    for (int c = 0; c < SNMP_Manager_Cols; ++c) {
        const TSNMP_Manager_Column &D = SNMP_Manager_Columns()[size_t(c)];
        TGridColumnItem *Item = ACG_SNMP->Columns()->Items(c);
        Item->SetEditor(Editor_Of(D.Editor));
        for (const QString &S : D.Items)
            Item->ComboItems()->Add(S);
        Item->SetColor(D.Tint);
        Item->CheckTrue = QStringLiteral("Y");
        Item->CheckFalse = QStringLiteral("N");
        ACG_SNMP->SetColWidths(c, D.Width);
    }
    // Neither the double-click sizing nor the Enter advance of the other
    // tables: the grid's own handling only.
    ACG_SNMP->OnGridHint = [this](TObject *S, int R, int C, QString &H) { ACG_SNMPGridHint(S, R, C, H); };
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

TFSNMPManagerAccess::~TFSNMPManagerAccess()
{
    delete Hint_SNMP;
    if (FSNMPManagerAccess == this)
        FSNMPManagerAccess = nullptr;
}

void TFSNMPManagerAccess::FormCreate(TObject *)
{
    L_SW_Code->SetCaption(SW_Code);
    SetClientSize(Client_Width, Client_Height);
    Hint_SNMP = new TStringList;
    Set_Lang();
}

void TFSNMPManagerAccess::Set_Lang()
{
    SetCaption(Lang(SNMP_Manager_Caption_Text));
    L_SW_Desc->SetCaption(Lang(SNMP_Manager_Title_Text));
    TLbButton *Buttons[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (size_t i = 0; i < SNMP_Manager_Buttons().size(); ++i) {
        Buttons[i]->SetCaption(Lang(SNMP_Manager_Buttons()[i].Caption_Text));
        Buttons[i]->SetHint(Lang(SNMP_Manager_Buttons()[i].Hint_Text));
    }
    for (int c = 0; c < SNMP_Manager_Cols; ++c)
        ACG_SNMP->Columns()->Items(c)->SetHeader(Lang(SNMP_Manager_Columns()[size_t(c)].Header_Text));
    Hint_SNMP->Clear();
    for (const QString &H : SNMP_Manager_Hints())
        Hint_SNMP->Add(H);
}

void TFSNMPManagerAccess::Table_To_Grid()
{
    for (int r = 1; r <= SNMP_Manager_Rows; ++r)
        for (int c = 0; c < SNMP_Manager_Cols; ++c)
            ACG_SNMP->SetCells(c, r, m_table.Cell(c, r));
}

void TFSNMPManagerAccess::Grid_To_Table()
{
    for (int r = 1; r <= SNMP_Manager_Rows; ++r)
        for (int c = 1; c < SNMP_Manager_Cols; ++c)
            m_table.Set_Cell(c, r, ACG_SNMP->Cells(c, r));
}

const TSNMP_Manager_Table &TFSNMPManagerAccess::Table()
{
    Grid_To_Table();
    return m_table;
}

void TFSNMPManagerAccess::FormShow(TObject *)
{
    m_load = m_table.Load(Project_Files.File_SNMP_Manager);
    Table_To_Grid();
    TStringList *Positions = ACG_SNMP->Columns()->Items(Col_Position)->ComboItems();
    Positions->Clear();
    for (const QString &P : SNMP_Manager_Position_Items())
        Positions->Add(P);
    Do_Copy_SNMP = false;
    // What could not be taken from the file is said once the table shows.
    if (!m_load.Message.isEmpty())
        MessageDlg(m_load.Message, mtError, TMsgDlgButtons() << mbOK, 0);
    if (ACG_SNMP->CanFocus())
        ACG_SNMP->SetFocus();
}

bool TFSNMPManagerAccess::Controllo_dati()
{
    Grid_To_Table();
    const std::optional<TSNMP_Manager_Error> Error = m_table.Validate();
    if (!Error)
        return true;
    MessageDlg(Error->Message, mtError, TMsgDlgButtons() << mbOK, 0);
    return false;
}

void TFSNMPManagerAccess::Btn_OKClick(TObject *)
{
    if (!Controllo_dati())
        return;
    if (m_load.Ask_Before_Replace() &&
        MessageDlg(m_load.Replace_Question, mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes)
        return;
    try {
        m_table.Save(Project_Files.File_SNMP_Manager);
    } catch (const Exception &E) {
        MessageDlg(E.Message, mtError, TMsgDlgButtons() << mbOK, 0);
        return;
    }
    m_load = {};
    SetModalResult(mrOk);
}

void TFSNMPManagerAccess::Btn_DelRowClick(TObject *)
{
    const int Row = ACG_SNMP->Row();
    if (MessageDlg(SNMP_Manager_Delete_Question(Row), mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) !=
        mrYes)
        return;
    Grid_To_Table();
    m_table.Delete_Row(Row);
    Table_To_Grid();
}

void TFSNMPManagerAccess::Btn_InsRowClick(TObject *)
{
    Grid_To_Table();
    m_table.Insert_Row(ACG_SNMP->Row());
    Table_To_Grid();
}

void TFSNMPManagerAccess::Btn_CopyRowClick(TObject *)
{
    Grid_To_Table();
    m_table.Copy_Row(ACG_SNMP->Row());
    Do_Copy_SNMP = true;
}

void TFSNMPManagerAccess::Btn_PasteRowClick(TObject *)
{
    Grid_To_Table();
    const TSNMP_Paste Result = m_table.Paste_Row(ACG_SNMP->Row(), [] {
        return MessageDlg(Lang(1041), mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) == mrYes;
    });
    if (const QString Message = SNMP_Manager_Paste_Message(Result); !Message.isEmpty())
        MessageDlg(Message, mtError, TMsgDlgButtons() << mbOK, 0);
    else if (Result == TSNMP_Paste::Pasted)
        Table_To_Grid();
}

void TFSNMPManagerAccess::ACG_SNMPGridHint(TObject *, int ARow, int ACol, QString &HintStr)
{
    if (ARow == 0 && ACol >= 1 && ACol < SNMP_Manager_Cols && ACol - 1 < Hint_SNMP->Count())
        HintStr = Hint_SNMP->Get(ACol - 1);
}
