#include "mbus/forms/scan_decode_form.h"

#include "controls/form_colors.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "core/codes.h"
#include "core/int_reading.h"
#include "core/language.h"
#include "core/pargen_value.h"
#include "core/shared_state.h"
#include "grid/stringgrid.h"
#include "mbus/forms/scan_dialogs.h"
#include "mbus/scan_savers.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/application.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/labels.h"
#include "platform/ui/listbox.h"
#include "platform/ui/menus.h"
#include "platform/ui/stdbuttons.h"
#include "platform/ui/stringtree.h"

#include <chrono>
#include <thread>

TFScanDecode *FScanDecode = nullptr;

namespace {

constexpr int Scan_Client_W = 922;
constexpr int Client_H_Wireless = 571;
constexpr int Client_H_Wired = 523;
constexpr int Title_H = 69;
constexpr int Buttons_H = 48;
constexpr int Section_X = 16;
constexpr int Caption_X = 32;
constexpr int Option_Field_X = 176;
constexpr int Row_Step = 24;
constexpr int Section_Step = 32;
constexpr int Field_Raise = 3;
constexpr int IP_Step = 66;
constexpr int Button_Top = 10;
constexpr int Button_W = 130;
constexpr int Button_Wide = 170;
constexpr int Button_H = 28;
constexpr int Button_Gap = 8;

constexpr int Text_Busy = 1326;
constexpr int Text_No_Analyzer = 1329;
constexpr int Text_Saved = 1330;
constexpr int Text_Append = 1337;
constexpr int Text_Duplicates = 1343;
constexpr int Text_Key_Failed = 1347;
constexpr int Text_Key_Failed_End = 1348;
constexpr int Text_Ended_At = 1351;
constexpr int Text_Ended_Kept = 1352;
constexpr int Text_Cut_After = 1353;
constexpr int Max_Cut_After = 250;
constexpr int Text_Progress = 1318;
constexpr int Text_Num_Slaves = 1319;

// How long wireless rows gather before they are shown (ms).
constexpr int Rows_Delay = 40;

// The slave count a repeated scan expects.
constexpr int Cyclic_Slaves = 30;

void Fill_List(TComboBox *C, const QStringList &Items)
{
    C->Items()->Clear();
    for (const QString &S : Items)
        C->Items()->Add(S);
    C->SetItemIndex(Items.isEmpty() ? -1 : 0);
}

// The device codes of the table the form branches on.
bool Code_In(uint32_t Code, std::initializer_list<uint32_t> Codes)
{
    for (uint32_t C : Codes)
        if (C == Code)
            return true;
    return false;
}

// Codes that offer the start-register and per-node dialogs.
bool Asks_Start_Registers(uint32_t Code) { return Code_In(Code, {0, 1, 9, 13, 14}); }

// The "ParGen.xml" keys of the converter's address by device code.
QStringList IP_Keys(uint32_t Code)
{
    QString Stem = QStringLiteral("IP_");
    if (Code == 6)
        Stem = QStringLiteral("BACnet_IP");
    else if (Code_In(Code, {10, 16, 19}))
        Stem = QStringLiteral("Eth_IP");
    else if (Code_In(Code, {11, 17, 20}))
        Stem = QStringLiteral("PROFINET_IP");
    else if (Code == 15)
        Stem = QStringLiteral("Modbus_TCP_Slave_IP");
    else if (Code == 18)
        Stem = QStringLiteral("Ethernet_IP");
    QStringList Keys;
    for (int I = 1; I <= 4; ++I)
        Keys << Stem + QString::number(I);
    return Keys;
}

// The wireless mode codes of the radio module, by list item.
int32_t Mode_Code(int Item)
{
    static const int32_t Codes[] = {1, 5, 15, 17, 11};
    return Item >= 0 && Item < 5 ? Codes[Item] : 1;
}

} // namespace

// ---- construction ----------------------------------------------------------------------

TFScanDecode::~TFScanDecode()
{
    // The scanner ends (and with it its listener) before the views go; no
    // report reaches this window once it is withdrawn.
    Set_Receiver(this, false);
    TR_ScanDecode.reset();
    if (FScanDecode == this)
        FScanDecode = nullptr;
}

TFScanDecode::TFScanDecode(TComponent *AOwner, TScanClock *Clock) : TForm(AOwner), m_clock(Clock)
{
    BeginLoading();
    SetBorderStyle(bsSingle);
    SetBorderIcons(TBorderIcons(biSystemMenu));
    SetPosition(poScreenCenter);
    SetColor(Form_Color);
    Font()->SetName("Verdana");
    Font()->SetHeight(-11);
    SetClientSize(Scan_Client_W, Client_H_Wired);

    const TFormKit K(this);
    const TTitle Title = Make_Title(K, Panel_Title_Look);
    P_Title = Title.P_Title;
    L_SW_Code = Title.L_SW_Code;
    L_SW_Desc = Title.L_SW_Desc;
    Build_Buttons();
    Build_Options();
    Build_Results();
    Build_Images();

    T_InScan = new TTimer(this);
    T_InScan->SetEnabled(false);
    T_InScan->SetInterval(1000);
    T_InScan->OnTimer = [this](TObject *S) { T_InScanTimer(S); };
    T_Rows = new TTimer(this);
    T_Rows->SetEnabled(false);
    T_Rows->SetInterval(Rows_Delay);
    T_Rows->OnTimer = [this](TObject *) { Wireless_Rows_Arrived(); };

    // The repeat mode is kept on a menu of its own that no control shows.
    PopupMenu1 = new TPopupMenu(this);
    Ciclic1 = new TMenuItem(this);
    Ciclic1->SetCaption("Scan Cyclic");
    Ciclic1->OnClick = [this](TObject *S) { Ciclic1Click(S); };
    PopupMenu1->Items()->Add(Ciclic1);
    Label1 = K.Text("Label1", 300, 8);
    Label1->SetParent(P_Buttons);
    Label1->SetVisible(false);
    EndLoading();

    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    OnClose = [this](TObject *S, TCloseAction &A) { FormClose(S, A); };
    DoCreate();
    Set_Receiver(this, true);
}

void TFScanDecode::Build_Buttons()
{
    const TFormKit K(this);
    P_Buttons = K.Make<TPanel>("P_Buttons", 0, Client_H_Wired - Buttons_H, Scan_Client_W, Buttons_H);
    P_Buttons->SetAlign(alBottom);
    P_Buttons->SetBevelOuter(bvNone);
    P_Buttons->SetParentColor(true);
    const TFormKit B = K.On(P_Buttons);
    auto Button = [&](TLbButton *&Btn, const char *Name, const QString &Caption, int Width) {
        Btn = B.Make<TLbButton>(Name, Caption, Section_X, Button_Top, Width, Button_H);
        Btn->OnClick = [this](TObject *S) { BtnClick(S); };
    };
    Button(Btn_StartScan, "Btn_StartScan", "Start Scan", Button_W);
    Button(Btn_StopScan, "Btn_StopScan", "Stop Scan", Button_W);
    Button(Btn_AbortScan, "Btn_AbortScan", "Abort Scan", Button_W);
    Button(Btn_NewScan, "Btn_NewScan", "New Scan", Button_W);
    Button(Btn_SaveConf, "Btn_SaveConf", "Save Conf.", Button_W);
    Button(Btn_SaveConfManual, "Btn_SaveConfManual", "Save Node Add. Conf.", Button_Wide);
}

void TFScanDecode::Build_Options()
{
    const TFormKit K(this);
    P_Main = K.Make<TPanel>("P_Main", 0, Title_H, Scan_Client_W, Client_H_Wired - Title_H - Buttons_H);
    P_Main->SetAlign(alClient);
    P_Main->SetBevelOuter(bvNone);
    P_Main->SetParentColor(true);
    const TFormKit M = K.On(P_Main);
    auto Combo = [&](TComboBox *&C, const char *Name, const QStringList &Items, int Width = 200) {
        C = M.Make<TComboBox>(Name, Option_Field_X, 0, Width, 21);
        C->SetStyle(csDropDownList);
        Fill_List(C, Items);
    };
    auto Caption = [&](TLabel *&L, const char *Name, const QString &Text) { L = M.Text(Name, Caption_X, 0, Text); };
    auto Edit = [&](TEdit *&E, const char *Name, const QString &Text, int Width) {
        E = M.Make<TEdit>(Name, Option_Field_X, 0, Width, 21);
        E->SetText(Text);
    };
    auto Check = [&](TCheckBox *&C, const char *Name, const QString &Text) {
        C = M.Make<TCheckBox>(Name, Text, Caption_X, 0, 360, 17);
    };

    Caption(L_ScanMethod, "L_ScanMethod", "Scan Method");
    Combo(CB_ScanMethod, "CB_ScanMethod", {"M-Bus Wired", "M-Bus Wireless"});
    Caption(L_ScanBy, "L_ScanBy", "Scan By");
    Combo(CB_ScanBy, "CB_ScanBy", {"Primary Address", "Secondary Address"});
    Caption(L_HardwareType, "L_HardwareType", "Select Hardware Type");
    Combo(CB_HardwareType, "CB_HardwareType", {"Ethernet", "Serial"});
    CB_HardwareType->SetEnabled(false);

    Caption(L_IP, "L_IP", "IP Address");
    const QStringList IP{"192", "168", "2", "205"};
    TEdit **IPs[] = {&E_IP1, &E_IP2, &E_IP3, &E_IP4};
    for (int I = 0; I < 4; ++I) {
        Edit(*IPs[I], qPrintable(QStringLiteral("E_IP%1").arg(I + 1)), IP[I], 49);
        (*IPs[I])->OnKeyPress = [this, I](TObject *, TKeyChar &Key) {
            if (Key != u'.')
                return;
            // A dot moves on to the next part and is never typed.
            Key = 0;
            TEdit *Next[] = {E_IP2, E_IP3, E_IP4};
            if (I < 3 && Next[I]->CanFocus())
                Next[I]->SetFocus();
        };
    }
    TLabel **Dots[] = {&L_Dot1, &L_Dot2, &L_Dot3};
    for (int I = 0; I < 3; ++I)
        *Dots[I] = M.Text(qPrintable(QStringLiteral("L_Dot%1").arg(I + 1)), 0, 0, ".");
    Caption(L_ComPort, "L_ComPort", "Select Com Port");
    Combo(CB_ComPort, "CB_ComPort", {}, 120);
    Btn_COM_List = M.Make<TLbButton>("Btn_COM_List", "...", 0, 0, 28, 21);
    Btn_COM_List->SetHint("Update COM Ports List");
    Btn_COM_List->SetShowHint(true);
    Btn_COM_List->OnClick = [this](TObject *) { Update_List_of_COM_Port(); };
    Caption(L_Port, "L_Port", "Port");
    Edit(E_Port, "E_Port", "502", 80);

    L_MBus_ParGen = M.Text("L_MBus_ParGen", Section_X, 0, "M-Bus Communication Parameters");
    L_MBus_ParGen->Font()->SetStyle(fsBold);
    Caption(L_MBus_Baud, "L_MBus_Baud", "Baudrate");
    Combo(CB_MBus_Baud, "CB_MBus_Baud", {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"});
    CB_MBus_Baud->SetItemIndex(3);
    Caption(L_MBus_Parity, "L_MBus_Parity", "Parity");
    Combo(CB_MBus_Parity, "CB_MBus_Parity", {"NONE", "EVEN", "ODD"});
    CB_MBus_Parity->SetItemIndex(1);
    Caption(L_wMBus_Mode, "L_wMBus_Mode", "Mode");
    Combo(CB_wMBus_Mode, "CB_wMBus_Mode", {"S", "T", "N1", "N2", "C"});
    Caption(L_wMBus_Radio_Channel, "L_wMBus_Radio_Channel", "Radio Channel");
    Combo(CB_wMBus_Radio_Channel, "CB_wMBus_Radio_Channel",
          {"1a @ 4800 bps", "1b @ 4800 bps", "2a @ 2400 bps", "2b @ 2400 bps", "3a @ 4800 bps", "3b @ 4800 bps",
           "0 @ 19200 bps", "2a @ 4800 bps", "2b @ 4800 bps"});

    L_Option_Scan = M.Text("L_Option_Scan", Section_X, 0, "Option for Scan ");
    L_Option_Scan->Font()->SetStyle(fsBold);
    Check(CB_Opt_App_Reset, "CB_Opt_App_Reset", "Send Application Reset");
    Check(CB_Opt_SND_NKE, "CB_Opt_SND_NKE", "Send SND NKE");
    Caption(L_Opt_Cut_After, "L_Opt_Cut_After", "Cut After");
    Edit(E_Opt_Cut_After, "E_Opt_Cut_After", "3", 49);
    Check(CB_Opt_Use_Fix_C_Field, "CB_Opt_Use_Fix_C_Field", "Use Fix C Field");
    CB_Opt_Use_Fix_C_Field->SetWidth(Option_Field_X - Caption_X - 8);
    Combo(CB_Opt_Use_Fix_C_Field_Value, "CB_Opt_Use_Fix_C_Field_Value", {"0x5X", "0x7X"}, 80);
    Check(CB_Opt_Check_BCD_to_Int, "CB_Opt_Check_BCD_to_Int", "Check BCD to int if Variable is BCD");
    Check(CB_Opt_Enable_Remote_Scan, "CB_Opt_Enable_Remote_Scan", "Enable Remote Scan (Enlarge TimeOut)");

    for (TComboBox *C : {CB_ScanMethod, CB_HardwareType, CB_MBus_Baud, CB_MBus_Parity, CB_ScanBy})
        C->OnChange = [this](TObject *S) { CB_HardwareTypeChange(S); };
}

// ---- life cycle ----------------------------------------------------------------------

void TFScanDecode::FormCreate(TObject *)
{
    TR_ScanDecode = std::make_unique<TMBusScanDecode>(m_clock);
    TR_ScanDecode->Start();
    Tree_Events(VST, false);
    Tree_Events(VST_Wireless, true);
    Form_Type = 0;
    CB_ScanMethod->SetItemIndex(0);
    Colomns_Width_Init();
    P_Wireless_Grid->SetHeight(200);
    Set_Lang();
}

void TFScanDecode::Set_Lang()
{
    SetCaption(Lang(1300));
    L_SW_Code->SetCaption(Lang(1301));
    L_SW_Desc->SetCaption(Lang(1302));
    L_ScanBy->SetCaption(Lang(1303));
    Fill_List(CB_ScanBy, {Lang(1304), Lang(1305)});
    L_HardwareType->SetCaption(Lang(1306));
    Fill_List(CB_HardwareType, {Lang(1307), Lang(1308)});
    L_IP->SetCaption(Lang(1309));
    L_ComPort->SetCaption(Lang(1310));
    L_MBus_ParGen->SetCaption(Lang(1311));
    L_MBus_Baud->SetCaption(Lang(1312));
    L_MBus_Parity->SetCaption(Lang(1313));
    L_Option_Scan->SetCaption(Lang(1314));
    CB_Opt_App_Reset->SetCaption(Lang(1315));
    CB_Opt_SND_NKE->SetCaption(Lang(1316));
    L_Opt_Cut_After->SetCaption(Lang(1317));
    L_ScanProgress->SetCaption(Lang(Text_Progress));
    L_AvailableDevice->SetCaption(Lang(1320));
    Btn_StartScan->SetCaption(Lang(1321));
    Btn_StopScan->SetCaption(Lang(1322));
    Btn_AbortScan->SetCaption(Lang(1323));
    Btn_NewScan->SetCaption(Lang(1324));
    Btn_SaveConf->SetCaption(Lang(1325));
    Btn_SaveConfManual->SetCaption(Lang(1339));
    L_ScanMethod->SetCaption(Lang(1331));
    Fill_List(CB_ScanMethod, {Lang(1332), Lang(1333)});
    L_wMBus_Mode->SetCaption(Lang(1334));
    L_wMBus_Radio_Channel->SetCaption(Lang(1335));
    L_Port->SetCaption(Lang(1336));
    CB_Opt_Use_Fix_C_Field->SetCaption(Lang(1340));
    CB_Opt_Check_BCD_to_Int->SetCaption(Lang(1341));
    CB_Opt_Enable_Remote_Scan->SetCaption(Lang(1342));
}

void TFScanDecode::FormShow(TObject *)
{
    Move_Object_Type_Form();
    Update_List_of_COM_Port();
    TR_ScanDecode->Event_Run.SetEvent();
    Read_IP_Keys();
    Form_Style(1);
}

void TFScanDecode::Read_IP_Keys()
{
    const QString ParGen = Project_Files.File_ParGen;
    if (ParGen.isEmpty() || !FileExists(ParGen))
        return;
    TEdit *IPs[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    const QStringList Keys = IP_Keys(XML_Code_Dev);
    // Each key on its own: a missing one leaves its part as it was.
    for (int I = 0; I < 4; ++I)
        if (const std::optional<QString> V = ParGen_Value(ParGen, Keys[I], TRead_Errors::As_Missing))
            IPs[I]->SetText(*V);
}

void TFScanDecode::FormClose(TObject *, TCloseAction &)
{
    TR_ScanDecode->SetAbortScan(true);
    Wait_Scan_End();
    T_InScan->SetEnabled(false);
    TR_ScanDecode->Event_Run.ResetEvent();
}

// Closing used to cut the closing steps short (a fixed 100 ms, then the scan
// was declared over), which could leave the converter in analyzer or
// configuration mode. The abort now runs to its end: the window keeps
// painting meanwhile, and the wait is bounded by the three tries of the
// closing command.
void TFScanDecode::Wait_Scan_End()
{
    TMBusScanDecode &S = *TR_ScanDecode;
    if (!S.InScan())
        return;
    const int Add = CB_Opt_Enable_Remote_Scan->Checked() ? 10000 : 0;
    const auto Limit = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(3 * (Add + 1000) + 200 + 2 * mbus_scan::Loop_Scanning);
    const TCursor Was = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    while (S.InScan() && std::chrono::steady_clock::now() < Limit) {
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Screen->SetCursor(Was);
    // A scanner that did not finish in time is parked anyway.
    S.SetInScan(false);
    // What the scan posted meanwhile reaches the views before they rest.
    Application->ProcessMessages();
}

// ---- commands ----------------------------------------------------------------------

void TFScanDecode::BtnClick(TObject *Sender)
{
    if (Sender == Btn_StartScan)
        Select_Scan();
    else if (Sender == Btn_StopScan)
        StopScan();
    else if (Sender == Btn_AbortScan)
        AbortScan();
    else if (Sender == Btn_NewScan)
        NewScan();
    else if (Sender == Btn_SaveConf)
        Select_SaveXML(0);
    else if (Sender == Btn_SaveConfManual)
        Select_SaveXML(1);
}

bool TFScanDecode::Wireless_Chosen() const { return Form_Type == 1 && CB_ScanMethod->ItemIndex() == 1; }

void TFScanDecode::Select_Scan()
{
    if (Wireless_Chosen())
        StarScanWireless();
    else
        StartScan();
}

void TFScanDecode::StartScan()
{
    if (TR_ScanDecode->InScan()) {
        MessageDlg(Lang(Text_Busy), mtError, mbOKOnly);
        return;
    }
    int32_t Cut_After = 0;
    if (!Cut_After_Typed(Cut_After))
        return;
    Cancel_Device_List();
    const bool Ethernet = CB_HardwareType->ItemIndex() == 0;
    const QString Address = Ethernet ? E_IP1->Text() + "." + E_IP2->Text() + "." + E_IP3->Text() + "." + E_IP4->Text()
                                     : CB_ComPort->Text();
    const int32_t Baud = Int_Or(CB_MBus_Baud->Text(), TInt_Reading::Val, 2400);
    const TScanType Kind = CB_ScanBy->ItemIndex() == 1 ? saSecondaryAddress : saPrimaryAddress;
    LB_AvailableDevice->Items()->Clear();
    LB_AvailableDevice->SetVisible(true);
    TR_ScanDecode->SaveXMLFile.clear();
    TR_ScanDecode->Start_Scan(Kind, Ethernet ? shEthernet : shSerial, Address, Baud, CB_MBus_Parity->ItemIndex(),
                              CB_Opt_App_Reset->Checked(), CB_Opt_SND_NKE->Checked(), Cut_After,
                              CB_Opt_Use_Fix_C_Field->Checked(), uint8_t(CB_Opt_Use_Fix_C_Field_Value->ItemIndex()),
                              CB_Opt_Enable_Remote_Scan->Checked(), &Add_Slave_List_Line);
    Form_Style(2);
    T_InScan->SetEnabled(true);
}

void TFScanDecode::StarScanWireless()
{
    if (TR_ScanDecode->InScan()) {
        MessageDlg(Lang(Text_Busy), mtError, mbOKOnly);
        return;
    }
    // A port that is no number reaches the scanner as 65535, a larger one as
    // its low 16 bits.
    const int32_t Port = Int_Or(E_Port->Text(), TInt_Reading::Val, -1);
    Cancel_Device_List_Wireless();
    m_key_failures = 0;
    const QString Address = E_IP1->Text() + "." + E_IP2->Text() + "." + E_IP3->Text() + "." + E_IP4->Text();
    TR_ScanDecode->Start_Scan_Wireless(shEthernet, Address, uint16_t(Port), Mode_Code(CB_wMBus_Mode->ItemIndex()),
                                       CB_wMBus_Radio_Channel->ItemIndex(), CB_Opt_Enable_Remote_Scan->Checked(),
                                       &Show_Wireless_Slave_Row, false);
    Show_Telegram_Counts();
    Form_Style(4);
    T_InScan->SetEnabled(true);
}

void TFScanDecode::StopScan()
{
    if (TR_ScanDecode->InScan())
        TR_ScanDecode->Stop_Scan();
}

void TFScanDecode::AbortScan()
{
    if (TR_ScanDecode->InScan())
        TR_ScanDecode->Abort_Scan();
}

void TFScanDecode::NewScan()
{
    Cancel_Device_List();
    Form_Style(1);
}

void TFScanDecode::Report_Key_Failure()
{
    const int Failures = TR_ScanDecode->Key_Failures();
    if (Failures <= m_key_failures)
        return;
    m_key_failures = Failures;
    const uint32_t Address = uint32_t(TR_ScanDecode->Key_Programming().Address);
    MessageDlg(Lang(Text_Key_Failed) + QStringLiteral("%1").arg(Address, 8, 16, QLatin1Char('0')).toUpper() +
                   Lang(Text_Key_Failed_End),
               mtError, mbOKOnly);
}

void TFScanDecode::T_InScanTimer(TObject *)
{
    T_InScan->SetEnabled(false);
    const bool Wireless = TR_ScanDecode->MBusType == mtWireless;
    if (Wireless) {
        Show_Telegram_Counts();
        Report_Key_Failure();
    }
    if (TR_ScanDecode->InScan()) {
        T_InScan->SetEnabled(true);
        return;
    }
    // What the scanner posted before it ended comes first.
    Application->ProcessMessages();
    if (Wireless)
        Show_Telegram_Counts();
    // A wireless session that listened keeps its meters whatever ended it,
    // and says what ended it.
    const bool Failed = TR_ScanDecode->Result() == 2;
    if (Failed && !(Wireless && TR_ScanDecode->Listened())) {
        MessageDlg(Lang(Text_No_Analyzer), mtError, mbOKOnly);
        Form_Style(1);
    } else if (CB_ScanMethod->ItemIndex() == 1) {
        Form_Style(5);
        if (Failed) {
            const QString Why = TR_ScanDecode->Failure();
            MessageDlg(Lang(Text_Ended_At) + QString::number(TR_ScanDecode->Failed_Step()) +
                           (Why.isEmpty() ? QString() : QStringLiteral(" (") + Why + u')') + Lang(Text_Ended_Kept),
                       mtError, mbOKOnly);
        }
    } else {
        Form_Style(3);
        Show_Slave_in_Tree();
    }
    if (Cyclic_Scan) {
        int Count = 0;
        if (Wireless_Chosen()) {
            std::lock_guard G(Wireless_Slave_List.Lock);
            Count = Wireless_Slave_List.Count();
        } else {
            std::lock_guard G(Wired_Slave_List.Lock);
            Count = Wired_Slave_List.Count();
        }
        if (Count != Cyclic_Slaves) {
            Error_Cyclic += 1;
            Label1->SetCaption(QString::number(Error_Cyclic));
        }
        Select_Scan();
    }
}

void TFScanDecode::Ciclic1Click(TObject *)
{
    Cyclic_Scan = true;
    Error_Cyclic = 0;
    Select_Scan();
}

// ---- saving ----------------------------------------------------------------------

void TFScanDecode::Carica_Dati_Modbus_Start_Add()
{
    QStringList Meters;
    if (Wireless_Chosen()) {
        std::lock_guard G(Wireless_Slave_List.Lock);
        for (int I = 0; I < Wireless_Slave_List.Count(); ++I)
            Meters << QString::number(Wireless_Slave_List[I]->ALA_Address);
    } else {
        std::lock_guard G(Wired_Slave_List.Lock);
        for (int I = 0; I < Wired_Slave_List.Count(); ++I)
            Meters << QString::number(Wired_Slave_List[I]->Primary_Addresss) + " - " +
                          Wired_Slave_List[I]->Secondary_Addresss;
    }
    FModbusStartAdd_SD->Fill(Meters);
}

// The frame limit a scan reads and a save writes: refused outside 1-250, as
// the network editor offers no other.
bool TFScanDecode::Cut_After_Typed(int32_t &Value)
{
    if (Read_Int(E_Opt_Cut_After->Text().trimmed(), TInt_Reading::Val, Value) && Value >= 1 &&
        Value <= Max_Cut_After)
        return true;
    MessageDlg(Lang(Text_Cut_After), mtError, mbOKOnly);
    return false;
}

void TFScanDecode::Select_SaveXML(int Type_SaveXML)
{
    int32_t Cut_After = 0;
    if (!Wireless_Chosen() && !Cut_After_Typed(Cut_After))
        return;
    int Append = 0;
    int Start = 1;
    auto Per_Node = [&] {
        if (Type_SaveXML != 1 || !Asks_Start_Registers(XML_Code_Dev))
            return true;
        Carica_Dati_Modbus_Start_Add();
        return FModbusStartAdd_SD->ShowModal() == mrOk;
    };
    if (FileExists(FileName_MBus)) {
        const int Answer = MessageDlg(Lang(Text_Append), mtConfirmation, mbYesNoCancel);
        if (Answer == mrCancel || (Answer != mrYes && Answer != mrNo))
            return;
        Append = Answer == mrYes ? 1 : 0;
        if (Type_SaveXML == 1) {
            if (!Per_Node())
                return;
        } else if (Append && Asks_Start_Registers(XML_Code_Dev)) {
            if (FScanModbusStart->ShowModal() != mrOk)
                return;
            Start = FScanModbusStart->StartModAdd;
        }
    } else if (!Per_Node()) {
        return;
    }
    if (Wireless_Chosen())
        SaveXMLWireless(Append, Start, Type_SaveXML);
    else
        SaveXML(Append, Start, Type_SaveXML);
}

TSaveConfXML TFScanDecode::Save_Record(bool Wireless, int Append, int Start_Modbus, int Start_Modbus_node)
{
    TSaveConfXML D;
    D.Append = Append;
    D.XML_Code_Dev = int32_t(XML_Code_Dev);
    D.Mod_Start = Start_Modbus;
    D.Index_Baud = Wireless ? 0 : CB_MBus_Baud->ItemIndex();
    D.Index_Par = Wireless ? 0 : CB_MBus_Parity->ItemIndex();
    D.Node_ID_Type = CB_ScanBy->ItemIndex();
    D.SND_NKE = !Wireless && CB_Opt_SND_NKE->Checked() ? 1 : 0;
    D.Reset_App = !Wireless && CB_Opt_App_Reset->Checked() ? 1 : 0;
    D.Cut_After = Wireless ? 3 : Int_Or(E_Opt_Cut_After->Text(), TInt_Reading::Val, 3);
    D.StartModnode = Start_Modbus_node;
    // The per-node dialog as it stands, also when this save did not show it.
    D.SMN_Array = FModbusStartAdd_SD->Start_Addresses();
    D.En_NodeState = FModbusStartAdd_SD->CB_En_NodeState->Checked();
    D.En_IdeNum = FModbusStartAdd_SD->CB_En_IndNum->Checked();
    D.File_Name = FileName_MBus;
    // Only a plainly checked line of the wired tree is kept.
    D.Line_Checked = [](const TVirtualNode *Line) { return Line->CheckState == csCheckedNormal; };
    return D;
}

// An append that would give a meter the file already holds a second node
// (which the network editor then refuses) asks first: Yes adds it anyway,
// No leaves it out, Cancel saves nothing.
bool TFScanDecode::Ask_Duplicates(TSaveConfXML &D, bool Wireless)
{
    if (D.Append != 1)
        return true;
    const QStringList Held = Scan_Duplicates(D, Wireless);
    if (Held.isEmpty())
        return true;
    const int Answer = MessageDlg(Lang(Text_Duplicates) + "\n\n" + Held.join('\n'), mtConfirmation, mbYesNoCancel);
    if (Answer != mrYes && Answer != mrNo)
        return false;
    D.Skip_Duplicates = Answer == mrNo;
    return true;
}

void TFScanDecode::SaveXML(int Append, int Start_Modbus, int Start_Modbus_node)
{
    TSaveConfXML D = Save_Record(false, Append, Start_Modbus, Start_Modbus_node);
    if (Ask_Duplicates(D, false) && Save_XML_Conf_Wired(D, CB_Opt_Check_BCD_to_Int->Checked()))
        MessageDlg(Lang(Text_Saved), mtInformation, mbOKOnly);
}

void TFScanDecode::SaveXMLWireless(int Append, int Start_Modbus, int Start_Modbus_node)
{
    TSaveConfXML D = Save_Record(true, Append, Start_Modbus, Start_Modbus_node);
    if (Ask_Duplicates(D, true) && Save_XML_Conf_Wireless(D, CB_Opt_Check_BCD_to_Int->Checked()))
        MessageDlg(Lang(Text_Saved), mtInformation, mbOKOnly);
}

// ---- modes and layout ----------------------------------------------------------------------

void TFScanDecode::Form_Style(int Mode)
{
    m_mode = Mode;
    // Scans from this window always run over Ethernet.
    CB_HardwareType->SetEnabled(false);
    CB_HardwareType->SetItemIndex(0);

    const int Start_Left = Btn_StartScan->Left();
    const int Next_Left = Start_Left + Button_W + Button_Gap;
    for (TLbButton *B : {Btn_StartScan, Btn_StopScan, Btn_AbortScan, Btn_NewScan, Btn_SaveConf, Btn_SaveConfManual})
        B->SetVisible(false);
    const bool Running = Mode == 2 || Mode == 4;
    const bool Ended = Mode == 3 || Mode == 5;
    if (Mode == 1) {
        Btn_StartScan->SetVisible(true);
    } else if (Running) {
        Btn_StopScan->SetLeft(Start_Left);
        Btn_AbortScan->SetLeft(Next_Left);
        Btn_StopScan->SetVisible(true);
        Btn_AbortScan->SetVisible(true);
    } else if (Ended) {
        Btn_NewScan->SetLeft(Start_Left);
        Btn_SaveConf->SetLeft(Next_Left);
        Btn_SaveConfManual->SetLeft(Next_Left + Button_W + Button_Gap);
        Btn_NewScan->SetVisible(true);
        Btn_SaveConf->SetVisible(true);
        const bool Hidden = Mode == 3 ? Code_In(XML_Code_Dev, {6, 11, 15, 20}) : XML_Code_Dev == 15;
        Btn_SaveConfManual->SetVisible(!Hidden);
    }

    P_TreeView->SetVisible(Mode == 2 || Mode == 3);
    P_View_Wireless->SetVisible(Mode == 4 || Mode == 5);
    if (Mode == 2) {
        L_ScanProgress->SetCaption(Lang(Text_Progress));
        L_Num_Slave->SetVisible(false);
        VST->SetVisible(false);
        L_AvailableDevice->SetVisible(true);
        LB_AvailableDevice->SetVisible(true);
    } else if (Mode == 3) {
        L_ScanProgress->SetCaption(Lang(Text_Num_Slaves));
        L_Num_Slave->SetVisible(true);
        VST->SetVisible(true);
        L_AvailableDevice->SetVisible(false);
        LB_AvailableDevice->SetVisible(false);
    }
    for (TPanel *P : {P_TreeView, P_View_Wireless})
        if (P->Visible())
            P->BringToFront();
}

void TFScanDecode::CB_HardwareTypeChange(TObject *) { Move_Object_Type_Form(); }

void TFScanDecode::Move_Object_Type_Form()
{
    const bool Two_Kinds = Form_Type == 1;
    const bool Wireless = Wireless_Chosen();
    const bool Serial = CB_HardwareType->ItemIndex() == 1;
    SetClientSize(Scan_Client_W, Two_Kinds ? Client_H_Wireless : Client_H_Wired);
    SetLeft((Screen->Width() - Width()) / 2);
    SetTop((Screen->Height() - Height()) / 2);

    std::vector<TControl *> Shown;
    int Y = 16 - Row_Step;
    auto Row = [&](TControl *Label, std::initializer_list<TControl *> Fields) {
        Y += Row_Step;
        Label->SetTop(Y);
        Shown.push_back(Label);
        for (TControl *F : Fields) {
            F->SetTop(Y - Field_Raise);
            Shown.push_back(F);
        }
    };
    auto Check = [&](TControl *Box, std::initializer_list<TControl *> Fields = {}) { Row(Box, Fields); };
    auto Section = [&](TLabel *Label) {
        Y += Section_Step;
        Label->SetTop(Y);
        Shown.push_back(Label);
    };

    if (Two_Kinds)
        Row(L_ScanMethod, {CB_ScanMethod});
    if (!Wireless)
        Row(L_ScanBy, {CB_ScanBy});
    Row(L_HardwareType, {CB_HardwareType});
    if (Serial) {
        Row(L_ComPort, {CB_ComPort, Btn_COM_List});
        Btn_COM_List->SetLeft(CB_ComPort->Left() + CB_ComPort->Width() + 6);
    } else {
        Row(L_IP, {E_IP1, L_Dot1, E_IP2, L_Dot2, E_IP3, L_Dot3, E_IP4});
        TEdit *IPs[] = {E_IP1, E_IP2, E_IP3, E_IP4};
        TLabel *Dots[] = {L_Dot1, L_Dot2, L_Dot3};
        for (int I = 0; I < 4; ++I)
            IPs[I]->SetLeft(Option_Field_X + I * IP_Step);
        for (int I = 0; I < 3; ++I) {
            Dots[I]->SetLeft(Option_Field_X + I * IP_Step + E_IP1->Width() + 6);
            Dots[I]->SetTop(Y);
        }
    }
    if (Wireless && !Serial) {
        Row(L_Port, {E_Port});
        if (Code_In(XML_Code_Dev, {12, 15, 18}))
            E_Port->SetText(QStringLiteral("10001"));
        E_Port->SetEnabled(!Code_In(XML_Code_Dev, {12, 15}));
    }
    Section(L_MBus_ParGen);
    if (Wireless) {
        Row(L_wMBus_Mode, {CB_wMBus_Mode});
        Row(L_wMBus_Radio_Channel, {CB_wMBus_Radio_Channel});
        Section(L_Option_Scan);
    } else {
        Row(L_MBus_Baud, {CB_MBus_Baud});
        Row(L_MBus_Parity, {CB_MBus_Parity});
        Section(L_Option_Scan);
        Check(CB_Opt_App_Reset);
        Check(CB_Opt_SND_NKE);
        Row(L_Opt_Cut_After, {E_Opt_Cut_After});
        Check(CB_Opt_Use_Fix_C_Field, {CB_Opt_Use_Fix_C_Field_Value});
    }
    Check(CB_Opt_Check_BCD_to_Int);
    Check(CB_Opt_Enable_Remote_Scan);

    for (int I = 0; I < P_Main->ControlCount(); ++I) {
        TControl *C = P_Main->Controls(I);
        C->SetVisible(std::find(Shown.begin(), Shown.end(), C) != Shown.end());
    }
}

void TFScanDecode::Move_Object_Select_Hardware()
{
    const bool Serial = CB_HardwareType->ItemIndex() == 1;
    if (Serial) {
        L_ComPort->SetBounds(L_IP->Left(), L_IP->Top(), L_ComPort->Width(), L_ComPort->Height());
        CB_ComPort->SetBounds(E_IP1->Left(), E_IP1->Top(), CB_ComPort->Width(), CB_ComPort->Height());
        Btn_COM_List->SetLeft(CB_ComPort->Left() + CB_ComPort->Width() + 6);
        Btn_COM_List->SetTop(CB_ComPort->Top());
    }
    for (TControl *C : std::initializer_list<TControl *>{L_IP, E_IP1, E_IP2, E_IP3, E_IP4, L_Dot1, L_Dot2, L_Dot3})
        C->SetVisible(!Serial);
    for (TControl *C : std::initializer_list<TControl *>{L_ComPort, CB_ComPort, Btn_COM_List})
        C->SetVisible(Serial);
}

void TFScanDecode::Update_List_of_COM_Port()
{
    CB_ComPort->Items()->Clear();
    // The system's serial devices by their paths.
    for (const QString &N : List_COM_Ports())
        CB_ComPort->Items()->Add(N);
    if (CB_ComPort->Items()->Count() > 0)
        CB_ComPort->SetItemIndex(0);
}
