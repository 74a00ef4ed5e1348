#include "fieldbus/snmp_manager_form.h"

#include "controls/lbbutton.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/strings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/labels.h"

TFSNMPManagerAccess *FSNMPManagerAccess = nullptr;

namespace {

constexpr int Client_Width = 1230;
constexpr int Form_Col_Enable = 1;
constexpr int Form_Col_IP = 2;
constexpr int Col_Position = 12;
constexpr int Form_Text_Error_Row = 1132;
constexpr int Form_Text_Delete_Row = 1142;

} // namespace

TFSNMPManagerAccess::TFSNMPManagerAccess(TComponent *AOwner) : TAccess_Form(AOwner, TProjectFileRole::SNMP_Manager, 19)
{
    BeginLoading();
    Build_Frame(Client_Width, false, true);
    // This table's OK button stands two pixels further right.
    Btn_OK->SetLeft(SNMP_Manager_Buttons()[0].Left);
    const auto &Columns = SNMP_Manager_Columns();
    TAccess_Table &T = Add_Table(QString(), QStringLiteral("ACG_SNMP"), nullptr, {Columns.begin(), Columns.end()},
                                 SNMP_Manager_Rows);
    T.Key_Col = Form_Col_IP;
    ACG_SNMP = T.Grid;
    ACG_SNMP->SetShowHint(true);
    for (int c = 0; c < SNMP_Manager_Cols; ++c) {
        TGridColumnItem *Item = ACG_SNMP->Columns()->Items(c);
        Item->CheckTrue = QStringLiteral("Y");
        Item->CheckFalse = QStringLiteral("N");
    }
    // Neither the double-click sizing nor the Enter advance of the other
    // tables: the grid's own handling only.
    ACG_SNMP->OnGridHint = [this](TObject *S, int R, int C, QString &H) { ACG_SNMPGridHint(S, R, C, H); };
    Error_Row_Text = Form_Text_Error_Row;
    Delete_Row_Text = Form_Text_Delete_Row;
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
    Set_Headers(Tables.front());
    Hint_SNMP->Clear();
    for (const QString &H : SNMP_Manager_Hints())
        Hint_SNMP->Add(H);
}

void TFSNMPManagerAccess::FormShow(TObject *)
{
    Clear_Load_Report();
    // Every rule starts enabled: a table without a file shows 496 of them.
    Clear_And_Number(SNMP_Manager_Rows);
    for (int r = 1; r <= SNMP_Manager_Rows; ++r)
        ACG_SNMP->SetCells(Form_Col_Enable, r, QStringLiteral("Y"));
    Set_Items(Tables.front(), Col_Position, SNMP_Manager_Position_Items());
    Load_Tables(File_Path());
}

const TSNMP_Manager_Table &TFSNMPManagerAccess::Table()
{
    for (int r = 1; r <= SNMP_Manager_Rows; ++r)
        for (int c = 0; c < SNMP_Manager_Cols; ++c)
            m_table.Set_Cell(c, r, ACG_SNMP->Cells(c, r));
    return m_table;
}

bool TFSNMPManagerAccess::Controllo_dati()
{
    const std::optional<TSNMP_Manager_Error> Error = Table().Validate();
    if (!Error)
        return true;
    MessageDlg(Error->Message, mtError, mbOKOnly);
    return false;
}

void TFSNMPManagerAccess::ACG_SNMPGridHint(TObject *, int ARow, int ACol, QString &HintStr)
{
    if (ARow == 0 && ACol >= 1 && ACol < SNMP_Manager_Cols && Hint_SNMP && ACol - 1 < Hint_SNMP->Count())
        HintStr = Hint_SNMP->Get(ACol - 1);
}
