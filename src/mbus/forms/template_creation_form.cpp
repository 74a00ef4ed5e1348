#include "mbus/forms/template_creation_form.h"

#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "controls/pagecontrol.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "grid/columngrid.h"
#include "platform/rtl/fileutils.h"
#include "platform/ui/dialogs.h"
#include "tables/access_form.h"
#include "tables/row_routines.h"

TFTemplate_Creation *FTemplate_Creation = nullptr;

namespace {

constexpr int Editor_Width = 1083;
constexpr int Editor_Height = 337;
constexpr int Editor_Title_Height = 69;
constexpr int Editor_Button_Height = 40;

constexpr int Text_Prefix_BACnet = 1461;  // "[BACnet Objects] Error row "
constexpr int Text_Prefix_MBus = 1479;    // "[MBus Request] Error row "
constexpr int Text_Delete_Row = 1488;
constexpr int Text_Erase_Table = 1489;
constexpr int Text_Overwrite_Table = 1490;
constexpr int Text_File_Not_Exists = 1491;
constexpr int Text_After_Empty_Row = 2592; // a row below an empty key would be lost
constexpr int Text_Csv_Rows_Left_Out = 1567;

std::vector<TAccess_Column> BACnet_Columns()
{
    return {{.Header_Text = 1420, .Width = 40},  {.Header_Text = 1421, .Width = 60},
            {.Header_Text = 1422, .Width = 60},  {.Header_Text = 1423, .Width = 70},
            {.Header_Text = 1424, .Width = 100}, {.Header_Text = 1425, .Width = 80},
            {.Header_Text = 1426, .Width = 95},  {.Header_Text = 1427, .Width = 85},
            {.Header_Text = 1428, .Width = 120}, {.Header_Text = 1429, .Width = 50},
            {.Header_Text = 1430, .Width = 60},  {.Header_Text = 1431, .Width = 150},
            {.Header_Text = 1432, .Width = 190}};
}

std::vector<TAccess_Column> MBus_Columns()
{
    return {{.Header_Text = 1433, .Width = 50},  {.Header_Text = 1434, .Width = 80},
            {.Header_Text = 1435, .Width = 90},  {.Header_Text = 1436, .Width = 300},
            {.Header_Text = 1437, .Width = 90},  {.Header_Text = 1438, .Width = 60},
            {.Header_Text = 1439, .Width = 80},  {.Header_Text = 1440, .Width = 80}};
}

void Headers(ZAzoRadoroDero *G, int First_Text)
{
    for (int c = 0; c < G->ColCount(); ++c)
        G->Columns()->Items(c)->SetHeader(Lang(First_Text + c));
}

} // namespace

TFTemplate_Creation::TFTemplate_Creation(TComponent *AOwner) : TForm(AOwner)
{
    FTemplate_Creation = this;
    BeginLoading();
    SetName(QStringLiteral("FTemplate_Creation"));
    const TTable_Frame Frame = Make_Table_Frame(this, Editor_Width, Editor_Height);
    P_Title = Frame.Title.P_Title;
    L_SW_Code = Frame.Title.L_SW_Code;
    L_SW_Desc = Frame.Title.L_SW_Desc;
    P_Button = Frame.Buttons.Panel;
    const TFormKit K(this);
    // The frame's first button creates the template; Cancel is the frame's.
    Btn_Create_Template = Frame.Btn_OK;
    Btn_Create_Template->SetName(QStringLiteral("Btn_Create_Template"));
    Btn_Cancel = Frame.Btn_Cancel;
    TButton_Panel Buttons = Frame.Buttons;
    Btn_DelRow = Buttons.Add("Btn_DelRow", "");
    Btn_InsRow = Buttons.Add("Btn_InsRow", "");
    Btn_CopyRow = Buttons.Add("Btn_CopyRow", "");
    Btn_PasteRow = Buttons.Add("Btn_PasteRow", "");
    Btn_Import = Buttons.Add("Btn_Import", "");
    Btn_Erase = Buttons.Add("Btn_Erase", "");
    const std::pair<TLbButton *, void (TFTemplate_Creation::*)(TObject *)> Clicks[] = {
        {Btn_Create_Template, &TFTemplate_Creation::Btn_Create_TemplateClick},
        {Btn_DelRow, &TFTemplate_Creation::Btn_DelRowClick},
        {Btn_InsRow, &TFTemplate_Creation::Btn_InsRowClick},
        {Btn_CopyRow, &TFTemplate_Creation::Btn_CopyRowClick},
        {Btn_PasteRow, &TFTemplate_Creation::Btn_PasteRowClick},
        {Btn_Import, &TFTemplate_Creation::Btn_ImportClick},
        {Btn_Erase, &TFTemplate_Creation::Btn_EraseClick}};
    for (const auto &[Btn, Click] : Clicks)
        Btn->OnClick = [this, Click = Click](TObject *S) { (this->*Click)(S); };
    for (TLbButton *Btn : {Btn_Create_Template, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow,
                           Btn_Import, Btn_Erase})
        Btn->SetShowHint(true);

    PageControl1 = K.Make<TLoomPageControl>("PageControl1", 0, Editor_Title_Height, Editor_Width,
                                            Editor_Height - Editor_Title_Height - Editor_Button_Height);
    PageControl1->SetAlign(alClient);
    PageControl1->SetTabBackGroundColor(Form_Color);
    TS_BACnet_Objects = Make<TLoomTabSheet>(this, PageControl1, QStringLiteral("TS_BACnet_Objects"));
    TS_MBus_Requests = Make<TLoomTabSheet>(this, PageControl1, QStringLiteral("TS_MBus_Requests"));
    ACG_BACnet = Make<ZAzoRadoroDero>(this, TS_BACnet_Objects, QStringLiteral("ACG_BACnet"));
    ACG_MBus = Make<ZAzoRadoroDero>(this, TS_MBus_Requests, QStringLiteral("ACG_MBus"));
    for (ZAzoRadoroDero *G : {ACG_BACnet, ACG_MBus}) {
        G->SetAlign(alClient);
        Table_Grid(G, G == ACG_BACnet ? BACnet_Columns() : MBus_Columns(), Data_Rows);
    }

    OD_CSV = new TOpenDialog(this);
    OD_CSV->Filter = QStringLiteral("CSV File (*.csv)|*.csv");
    EndLoading();

    for (ZAzoRadoroDero *G : {ACG_BACnet, ACG_MBus}) {
        G->SetShowHint(true);
        G->OnClickCell = [this](TObject *S, int R, int C) { ACG_ClickCell(S, R, C); };
        G->OnDblClickCell = [this](TObject *S, int R, int C) { ACG_DblClickCell(S, R, C); };
        G->OnKeyPress = [this](TObject *S, char16_t &Key) { ACG_KeyPress(S, Key); };
        G->OnGridHint = [this](TObject *S, int R, int C, QString &H) { ACG_GridHint(S, R, C, H); };
    }
    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    DoCreate();
}

TFTemplate_Creation::~TFTemplate_Creation()
{
    if (FTemplate_Creation == this)
        FTemplate_Creation = nullptr;
}

void TFTemplate_Creation::FormCreate(TObject *)
{
    SetClientSize(Editor_Width, Editor_Height);
    L_SW_Code->SetCaption(SW_Code);
    Set_Lang();
}

void TFTemplate_Creation::FormShow(TObject *)
{
    Do_Copy_BACnet = Do_Copy_MBus = false;
    Erase_Table(ACG_BACnet);
    Erase_Table(ACG_MBus);
    PageControl1->SetActivePage(TS_BACnet_Objects);
    if (ACG_BACnet->CanFocus())
        ACG_BACnet->SetFocus();
}

void TFTemplate_Creation::Set_Lang()
{
    SetCaption(Lang(1400));
    L_SW_Desc->SetCaption(Lang(1401));
    TS_BACnet_Objects->SetCaption(Lang(1402));
    TS_MBus_Requests->SetCaption(Lang(1403));
    TLbButton *const Buttons[] = {Btn_Create_Template, Btn_Cancel, Btn_DelRow, Btn_InsRow,
                                  Btn_CopyRow,         Btn_PasteRow, Btn_Import, Btn_Erase};
    for (int i = 0; i < 8; ++i) {
        Buttons[i]->SetCaption(Lang(1404 + i));
        Buttons[i]->SetHint(Lang(1412 + i));
    }
    Headers(ACG_BACnet, 1420);
    Headers(ACG_MBus, 1433);
    Hint_BACnet.clear();
    for (int t = 1441; t <= 1452; ++t)
        Hint_BACnet << Lang(t);
    Hint_MBus.clear();
    for (int t = 1453; t <= 1460; ++t)
        Hint_MBus << Lang(t);
}

ZAzoRadoroDero *TFTemplate_Creation::Active_Grid() const
{
    return PageControl1->ActivePage() == TS_MBus_Requests ? ACG_MBus : ACG_BACnet;
}

// ---- the tables ----------------------------------------------------------------------

void TFTemplate_Creation::Erase_Table(ZAzoRadoroDero *Grid)
{
    // Only cells that differ are written: 2000 rows are erased at every opening.
    for (int r = 1; r < Grid->RowCount(); ++r)
        for (int c = 0; c < Grid->AllColCount(); ++c) {
            const QString Text = c == 0 ? QString::number(r) : QString();
            if (Grid->Cells(c, r) != Text)
                Grid->SetCells(c, r, Text);
        }
}

void TFTemplate_Creation::Delete_Lists()
{
    List_BACnet.clear();
    List_MBus.clear();
}

int TFTemplate_Creation::Used_Rows(ZAzoRadoroDero *Grid)
{
    int r = 1;
    while (r < Grid->RowCount() && !Grid->Cells(1, r).trimmed().isEmpty())
        ++r;
    return r - 1;
}

QStringList TFTemplate_Creation::Row_Cells(ZAzoRadoroDero *Grid, int Row)
{
    QStringList Cells;
    for (int c = 0; c < Grid->AllColCount(); ++c)
        Cells << Grid->Cells(c, Row);
    return Cells;
}

bool TFTemplate_Creation::Row_Error(ZAzoRadoroDero *Grid, int Prefix_Text, int Row, int Reason)
{
    PageControl1->SetActivePage(Grid == ACG_MBus ? TS_MBus_Requests : TS_BACnet_Objects);
    MessageDlg(Lang(Prefix_Text) + QString::number(Row) + Lang(Reason), mtError, mbOKOnly);
    return false;
}

bool TFTemplate_Creation::Controllo_dati()
{
    const struct
    {
        ZAzoRadoroDero *Grid;
        int Prefix;
    } Grids[] = {{ACG_BACnet, Text_Prefix_BACnet}, {ACG_MBus, Text_Prefix_MBus}};
    for (const auto &G : Grids) {
        const int Rows = Used_Rows(G.Grid);
        TBACnet_Row_Check Objects;
        for (int r = 1; r <= Rows; ++r) {
            const QStringList Cells = Row_Cells(G.Grid, r);
            int Reason;
            if (G.Grid == ACG_BACnet) {
                TStruct_BACnet S;
                Reason = Objects.Check(r, Cells, S);
                if (!Reason)
                    List_BACnet.push_back(std::move(S));
            } else {
                TStruct_MBus S;
                Reason = Check_Request_Row(r, Cells, S);
                if (!Reason)
                    List_MBus.push_back(std::move(S));
            }
            if (Reason)
                return Row_Error(G.Grid, G.Prefix, r, Reason);
        }
        // A row below the first empty one would not reach the template.
        const TGrid_Row_Cells All(G.Grid);
        for (int r = Rows + 2; r < G.Grid->RowCount(); ++r)
            if (!Rows_Is_Free(All, r))
                return Row_Error(G.Grid, G.Prefix, r, Text_After_Empty_Row);
    }
    return true;
}

void TFTemplate_Creation::Create_Template_XML_File(const QString &Path)
{
    Write_Template_File(Path, List_BACnet, List_MBus);
}

void TFTemplate_Creation::Btn_Create_TemplateClick(TObject *)
{
    Delete_Lists();
    QString Name;
    if (Controllo_dati() && Ask_Template_Name && Ask_Template_Name(Name)) {
        try {
            Create_Template_XML_File(Name);
        } catch (const Exception &E) {
            MessageDlg(E.Message, mtError, mbOKOnly);
        }
    }
    Delete_Lists();
}

// ---- rows ----------------------------------------------------------------------------

void TFTemplate_Creation::Btn_DelRowClick(TObject *)
{
    ZAzoRadoroDero *G = Active_Grid();
    if (MessageDlg(Lang(Text_Delete_Row) + QString::number(G->Row()), mtConfirmation, mbYesNo) == mrYes)
        Grid_Delete_Row(G->Row(), G);
}

void TFTemplate_Creation::Btn_InsRowClick(TObject *)
{
    ZAzoRadoroDero *G = Active_Grid();
    Grid_Insert_Row(G->Row(), G);
}

void TFTemplate_Creation::Btn_CopyRowClick(TObject *)
{
    ZAzoRadoroDero *G = Active_Grid();
    Grid_Copy_Row(G, G->Row());
    Do_Copy_BACnet = G == ACG_BACnet;
    Do_Copy_MBus = G == ACG_MBus;
}

void TFTemplate_Creation::Btn_PasteRowClick(TObject *)
{
    ZAzoRadoroDero *G = Active_Grid();
    Grid_Paste_Row(G, G->Row(), G == ACG_BACnet ? Do_Copy_BACnet : Do_Copy_MBus);
}

void TFTemplate_Creation::Btn_EraseClick(TObject *)
{
    if (MessageDlg(Lang(Text_Erase_Table), mtConfirmation, mbYesNo) == mrYes)
        Erase_Table(Active_Grid());
}

// ---- CSV -----------------------------------------------------------------------------

void TFTemplate_Creation::Btn_ImportClick(TObject *)
{
    if (!OD_CSV->Execute())
        return;
    const QString File = OD_CSV->FileName;
    if (!FileExists(File)) {
        MessageDlg(Lang(Text_File_Not_Exists), mtError, mbOKOnly);
        return;
    }
    if (MessageDlg(Lang(Text_Overwrite_Table), mtConfirmation, mbYesNo) != mrYes)
        return;
    ZAzoRadoroDero *G = Active_Grid();
    Import_CSV(G, File, G == ACG_BACnet ? 1 : 0);
}

void TFTemplate_Creation::Import_CSV(ZAzoRadoroDero *Grid, const QString &File_Name, int Start_Col)
{
    QByteArray Data;
    try {
        Data = ReadFileBytes(File_Name);
    } catch (const Exception &E) {
        MessageDlg(E.Message, mtError, mbOKOnly);
        return;
    }
    const TCsv_Import Csv = Read_Template_Csv(Data, Grid->RowCount() - 1);
    for (const TCsv_Row &R : Csv.Rows)
        for (int i = 0; i < R.Fields.size() && Start_Col + i < Grid->AllColCount(); ++i)
            Grid->SetCells(Start_Col + i, R.Row, R.Fields[i]);
    // The grid holds 2000 rows; what the file has beyond them is named, not
    // dropped without a word.
    if (Csv.Rows_Left_Out > 0)
        MessageDlg(Lang(Text_Csv_Rows_Left_Out) + QString::number(Csv.Rows_Left_Out), mtWarning, mbOKOnly);
}

// ---- grid events ---------------------------------------------------------------------

void TFTemplate_Creation::ACG_ClickCell(TObject *Sender, int ARow, int ACol)
{
    auto *G = static_cast<ZAzoRadoroDero *>(Sender);
    if (ACol == 0 && ARow >= 1)
        G->SelectRows(ARow, 1);
}

void TFTemplate_Creation::ACG_DblClickCell(TObject *Sender, int ARow, int ACol)
{
    Grid_Auto_Size_Col(static_cast<ZAzoRadoroDero *>(Sender), ARow, ACol);
}

void TFTemplate_Creation::ACG_KeyPress(TObject *Sender, char16_t &Key)
{
    Grid_Enter_Next_Cell(static_cast<ZAzoRadoroDero *>(Sender), Key);
}

void TFTemplate_Creation::ACG_GridHint(TObject *Sender, int ARow, int ACol, QString &Hint)
{
    Hint.clear();
    if (ARow != 0)
        return;
    if (Sender == ACG_BACnet) {
        if (ACol >= 1 && ACol <= Hint_BACnet.size())
            Hint = Hint_BACnet[ACol - 1];
    } else if (ACol >= 0 && ACol < Hint_MBus.size()) {
        Hint = Hint_MBus[ACol];
    }
}
