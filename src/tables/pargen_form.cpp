#include "tables/pargen_form.h"

#include "controls/form_colors.h"
#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "platform/ui/combobox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"
#include "platform/rtl/fileutils.h"
#include "platform/ui/labels.h"
#include "platform/ui/scrollbox.h"
#include "platform/ui/stdbuttons.h"
#include "core/language.h"
#include "core/shared_state.h"
#include "tables/pargen_check.h"

TFParGen *FParGen = nullptr;

namespace {

constexpr int Group_Width = 296;
constexpr int Value_Left = 148;
constexpr int Edit_Height = 21;
constexpr int Combo_Height = 22;
constexpr int Check_Height = 17;
constexpr int Octet_Width = 30;

// Texts outside the text table keep these.
constexpr int Text_File_Unreadable = 2590;   // "Error! The file cannot be read: "
constexpr int Text_Overwrite = 2591;    // confirmation before replacing an unreadable file

int Octet_Left(int n) { return 16 + (n - 1) * (Octet_Width + 10); }

QString Octet_Name(const char *Prefix, const char *Kind, int n, const char *Suffix = "")
{
    return QLatin1String(Prefix) + QLatin1String(Kind) + QString::number(n) + QLatin1String(Suffix);
}

} // namespace

TFParGen::TFParGen(TComponent *AOwner, int AType) : TForm(AOwner), Type(AType)
{
    XML1 = new TXMLDocument(this);
    BeginLoading();
    Build();
    EndLoading();
    OnCreate = [this](TObject *S) { FormCreate(S); };
    OnShow = [this](TObject *S) { FormShow(S); };
    OnActivate = [this](TObject *S) { FormActivate(S); };
    DoCreate();
}

TFParGen::~TFParGen()
{
    if (FParGen == this)
        FParGen = nullptr;
}

// ---- building ------------------------------------------------------------------

TGroupBox *TFParGen::Add_Group(const QString &Name, int Height)
{
    auto *G = Make<TGroupBox>(this, this, Name, 8, 70, Group_Width, Height);
    m_controls[Name] = G;
    // Collapse and expand buttons in the top right corner; only one shows.
    const QString Base = Name.mid(3);
    for (int i = 0; i < 2; ++i) {
        auto *B = Make<TLbButton>(this, G, "Btn_" + Base + (i == 0 ? "_Collapse" : "_Expande"), QString(), 280, 10,
                                  11, 11);
        B->SetStyle(bsEncarta);
        B->SetColor(Form_Color);
        B->SetColorWhenDown(0x000080FF); // orange
        B->SetHotTrackColor(clSkyBlue);
        B->SetShowHint(true);
        if (i == 0)
            B->OnClick = [this](TObject *S) { Btn_GB_Collapse(S); };
        else
            B->OnClick = [this](TObject *S) { Btn_GB_Expande(S); };
        m_controls[B->Name()] = B;
        m_button_group[B] = Name;
    }
    return G;
}

TLabel *TFParGen::Add_Label(TWinControl *Parent, const QString &Name, const QString &Text, int Left, int Top)
{
    TLabel *L = TFormKit(this, Parent ? Parent : this).Text(Name, Left, Top, Text);
    if (!Name.isEmpty())
        m_controls[Name] = L;
    return L;
}

TEdit *TFParGen::Add_Edit(TGroupBox *G, const QString &Name, int Left, int Top, int Width, int MaxLength)
{
    auto *E = Make<TEdit>(this, G, Name, Left, Top, Width, Edit_Height);
    if (MaxLength > 0)
        E->SetMaxLength(MaxLength);
    E->OnChange = [this](TObject *S) { On_Change(S); };
    m_controls[Name] = E;
    return E;
}

TComboBox *TFParGen::Add_Combo(TGroupBox *G, const QString &Name, int Left, int Top, int Width)
{
    auto *C = Make<TComboBox>(this, G, Name);
    C->SetStyle(csDropDownList);
    C->SetBounds(Left, Top, Width, Combo_Height);
    for (const QString &Item : ParGen_Items(Name, Type))
        C->Items()->Add(Item);
    C->OnChange = [this](TObject *S) { On_Change(S); };
    m_controls[Name] = C;
    return C;
}

TCheckBox *TFParGen::Add_Check(TGroupBox *G, const QString &Name, const QString &Text, int Left, int Top, int Width)
{
    auto *C = Make<TCheckBox>(this, G, Name, Text, Left, Top, Width, Check_Height);
    C->OnClick = [this](TObject *S) { On_Click(S); };
    m_controls[Name] = C;
    return C;
}

// A row whose label is longer than the others: its field starts By pixels
// further right and ends where the others end, past the label's text.
void TFParGen::Field_Past_Label(const QString &Field, int By)
{
    if (auto *E = dynamic_cast<TControl *>(FindComponent(Field)))
        E->SetBounds(E->Left() + By, E->Top(), E->Width() - By, E->Height());
}

void TFParGen::Add_Row(TGroupBox *G, const QString &Label, const QString &Label_Text, const QString &Value, int Top,
                       bool Combo, int Width, int MaxLength)
{
    Add_Label(G, Label, Label_Text, 16, Top + 3);
    if (Combo)
        Add_Combo(G, Value, Value_Left, Top, Width);
    else
        Add_Edit(G, Value, Value_Left, Top, Width, MaxLength);
}

// An interface's IP, mask and gateway rows: a label line, then four octet
// edits with dots between them. Labels[0..1] name the IP and mask labels;
// the gateway line is its check box.
void TFParGen::Add_Address(TGroupBox *G, const QString &, const QStringList &Labels, const QString &Gat_Box,
                           const std::function<QString(const char *, int)> &Edit_Name, int Top)
{
    const char *Kinds[3] = {"IP", "SM", "GAT"};
    const int Label_Tops[3] = {Top, Top + 50, Top + 102};
    const int Edit_Tops[3] = {Top + 18, Top + 68, Top + 132};
    Add_Label(G, Labels[0], "IP Address", 16, Label_Tops[0]);
    Add_Label(G, Labels[1], "SubNet Mask", 16, Label_Tops[1]);
    Add_Check(G, Gat_Box, "GATEWAY", 16, Label_Tops[2]);
    for (int k = 0; k < 3; ++k)
        for (int n = 1; n <= 4; ++n) {
            TEdit *E = Add_Edit(G, Edit_Name(Kinds[k], n), Octet_Left(n), Edit_Tops[k], Octet_Width, 3);
            E->OnKeyPress = [this](TObject *S, TKeyChar &Key) { KeyPress_Octet(S, Key); };
            if (n < 4)
                Add_Label(G, QString(), ".", Octet_Left(n) + Octet_Width + 3, Edit_Tops[k] + 4);
        }
}

void TFParGen::Build()
{
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetColor(Form_Color);
    EscapeCancels = true;
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);

    const TTitle Title = Make_Title(TFormKit(this), {.Panel_Height = 64,
                                                     .Panel_Width = ParGen_Client_Width,
                                                     .Panel_Align_Top = false,
                                                     .Panel_Color = clWhite,
                                                     .Code_Top = 6,
                                                     .Desc_Top = 40,
                                                     .Code_Font_Height = -24,
                                                     .Color = clGray});
    m_controls["P_Title"] = Title.P_Title;
    m_controls["L_SW_Code"] = Title.L_SW_Code;
    m_controls["L_SW_Desc"] = Title.L_SW_Desc;
    Title.L_SW_Desc->SetWordWrap(true);
    Title.L_SW_Desc->SetWidth(ParGen_Client_Width - 16 - 8);

    auto Dev = [](const char *Prefix) {
        return [Prefix](const char *k, int n) { return Octet_Name(Prefix, k, n); };
    };

    // BACnet/IP
    TGroupBox *G = Add_Group("GB_BACnet", 413);
    Add_Address(G, "BACnet", {"L_BACnet_IP", "L_BACnet_SM"}, "CB_EN_GAT", Dev("E_"), 22);
    Add_Row(G, "L_BACnet_Port", "Port", "E_PORT", 188, false);
    Add_Row(G, "L_BACnet_Dev_Name", "Device Name", "E_BACnet_Name_Station", 222, false, 130, 15);
    Add_Row(G, "L_BACnet_Dev_Ident", "Device Identifier", "E_BACnet_Dev_Ide", 256, false);
    Add_Check(G, "CB_BACnet_IP_Desc_Limit", "BACnet description up to 32 chars", 16, 313, 260);
    Add_Check(G, "CB_BACnet_IP_EN_BBMD", "Enable BBMD", 16, 347);
    Add_Check(G, "CB_BACnet_IP_EN_FDR", "Accept FDR", 16, 381);

    // BACnet MS/TP
    G = Add_Group("GB_BACnet_Serial", 350);
    Add_Row(G, "L_BACnet_Serial_Baud", "Baudrate", "CB_BACnet_Ser_Baud", 21, true);
    Add_Row(G, "L_BACnet_Serial_Parity", "Parity", "CB_BACnet_Ser_Parity", 58, true);
    Add_Row(G, "L_BACnet_Serial_MAC_Add", "MAC Address", "E_BACnet_Ser_ID", 95, false);
    Add_Row(G, "L_BACnet_Serial_Dev_Name", "Device Name", "E_BACnet_Ser_Name_Station", 132, false, 130, 15);
    Add_Row(G, "L_BACnetSer_MaxMaster", "Max Master", "E_BACnet_Ser_MaxMaster", 169, false);
    Add_Row(G, "L_BACnetSer_MaxInfoFrames", "Max Info Frames", "E_BACnet_Ser_MaxInfoFrames", 206, false);
    Add_Row(G, "L_BACnet_Ser_Dev_Ide", "Device Instance", "E_BACnet_Ser_Dev_Ide", 243, false);
    Add_Row(G, "L_BACnet_Ser_Network", "Network", "E_BACnet_Ser_Network", 280, false);
    Add_Check(G, "CB_BACnet_MSTP_Desc_Limit", "BACnet description up to 32 chars", 16, 318, 260);

    // BACnet type
    G = Add_Group("GB_BACnet_Type", 58);
    Add_Row(G, "L_BACnet_Type_Type", "Type", "CB_BACnet_Type", 21, true);

    // Second Ethernet interface
    G = Add_Group("GB_Eth2", 190);
    Add_Address(G, "Eth2", {"L_Eth2_IP", "L_Eth2_SM"}, "CB_Eth2_GAT", Dev("E_Eth2_"), 22);

    // M-Bus
    G = Add_Group("GB_MBus", 178);
    Add_Row(G, "L_MBus_Baud", "Baudrate", "CB_Baud_Mbus", 21, true);
    Add_Row(G, "L_MBus_Parity", "Parity", "CB_Parity_Mbus", 55, true);
    Add_Row(G, "L_MBus_Cyclic_Delay", "Cyclic Delay (s)", "E_CD_Mbus", 89, false);
    Add_Label(G, "L_MBus_NodeState_1", "Node State value when", 16, 126);
    Add_Label(G, "L_MBus_NodeState_2", "slave is not present", 16, 145);
    Add_Edit(G, "E_NSE_MBus", Value_Left, 142, 130);
    Add_Check(G, "CB_MBus_WaitAnswer", "Wait Answer (ms)", 16, 126, 128);
    Add_Edit(G, "E_MBus_WaitAnswer", Value_Left, 124, 130);
    Add_Check(G, "CB_MBus_IdleTime", "Idle Time (ms)", 16, 160, 128);
    Add_Edit(G, "E_MBus_IdleTime", Value_Left, 158, 130);
    Add_Check(G, "CB_MBus_Fix_CField", "Use Fix C Field", 16, 179, 128);
    Add_Combo(G, "CB_MBus_Fix_CField_Val", Value_Left, 177, 130);
    Add_Label(G, "L_MBus_Ext_TimeOut", "Extention TimeOut ms", 16, 213);
    Add_Edit(G, "E_MBus_Ext_TimeOut", Value_Left, 210, 130);

    G = Add_Group("GB_wMBus", 92);
    Add_Row(G, "L_wMBus_Mode", "Mode", "CB_wMBus_Mode", 21, true);
    Add_Row(G, "L_wMBus_Radio_Channel", "Radio Channel", "CB_wMBus_Radio_Channel", 55, true);

    G = Add_Group("GB_Sel_Dev_Wire_Present", 58);
    Add_Row(G, "L_SD_Wire_Present_MBus", "M-Bus on Wire", "CB_SD_Wire_Present_MBus", 21, true);

    // Modbus master and slave
    G = Add_Group("GB_Modbus_Master", 295);
    Add_Row(G, "L_Modbus_Master_Serial", "Serial", "CB_Serial_Modbus_Master", 21, true);
    Add_Row(G, "L_Modbus_Master_Baud", "Baudrate", "CB_Baud_Modbus_Master", 55, true);
    Add_Row(G, "L_Modbus_Master_Parity", "Parity", "CB_Par_Modbus_Master", 89, true);
    Add_Row(G, "L_Modbus_Master_Stop_Bit", "Stop Bits", "CB_StopBits_Modbus_Master", 123, true);
    Add_Row(G, "L_Modbus_Master_TimeOut", "TimeOut (ms)", "E_TO_Modbus_Master", 157, false);
    Add_Row(G, "L_Modbus_Master_Cyclic_Delay", "Cyclic Delay (ms)", "E_CD_Modbus_Master", 191, false);
    Add_Check(G, "CB_Modbus_Master_Slaves_Present", "Modbus Slaves Present", 16, 227);
    Add_Row(G, "L_Modbus_Master_Array_Pos", "Slave Present Array Position", "E_Modbus_Master_Array_Pos", 259, false);
    Field_Past_Label("E_Modbus_Master_Array_Pos", 8);

    G = Add_Group("GB_Modbus_Slave", 159);
    Add_Row(G, "L_Modbus_Slave_Serial", "Serial", "CB_Serial_Modbus_Slave", 21, true);
    Add_Row(G, "L_Modbus_Slave_Baud", "Baudrate", "CB_Baud_Modbus_Slave", 55, true);
    Add_Row(G, "L_Modbus_Slave_Parity", "Parity", "CB_Par_Modbus_Slave", 89, true);
    Add_Row(G, "L_Modbus_Slave_ID_Dev", "ID Device", "E_ID_Modbus_Slave", 123, false);

    // Modbus TCP master: time-out on the first line beside the address label.
    G = Add_Group("GB_Modbus_TCP_Master", 258);
    Add_Label(G, "L_Modbus_TCP_Master_TimeOut", "TimeOut (ms)", 150, 24);
    Add_Edit(G, "E_TO_Modbus_TCP_Master", 228, 21, 60);
    Add_Address(G, "Modbus_TCP_Master", {"L_Modbus_TCP_Master_IP", "L_Modbus_TCP_Master_SM"},
                "CB_Modbus_TCP_Master_GAT_En", Dev("E_Modbus_TCP_Master_"), 24);
    Add_Edit(G, "E_Port_Modbus_TCP_Master", Value_Left, 188, 130)->SetVisible(false);
    Add_Row(G, "L_Modbus_TCP_Master_Cyclic_Delay", "Cyclic Delay (ms)", "E_CD_Modbus_TCP_Master", 222, false);

    G = Add_Group("GB_Modbus_TCP_Slave", 224);
    Add_Address(G, "Modbus_TCP_Slave", {"L_Modbus_TCP_Slave_IP", "L_Modbus_TCP_Slave_SM"},
                "CB_Modbus_TCP_Slave_GAT_En", Dev("E_Modbus_TCP_Slave_"), 22);
    Add_Row(G, "L_Modbus_TCP_Slave_Port", "Port", "E_Port_Modbus_TCP_Slave", 188, false);

    // Fieldbuses
    G = Add_Group("GB_PROFIBUS_Slave", 159);
    Add_Row(G, "L_PROFIBUS_Slave_ID_Dev", "ID Device", "E_ID_DEV_PROFI_Slave", 21, false);
    Add_Row(G, "L_PROFIBUS_Slave_Baud", "Baudrate", "CB_Baud_PROFI_Slave", 55, true);
    Add_Row(G, "L_PROFIBUS_Slave_NByteIn", "Number Byte IN", "E_B_IN_PROFI_Slave", 89, false);
    Add_Row(G, "L_PROFIBUS_Slave_NByteOut", "Number Byte OUT", "E_B_OUT_PROFI_Slave", 123, false);

    G = Add_Group("GB_CAN", 58);
    Add_Row(G, "L_CAN_Baud", "Baudrate", "CAN_Baud", 21, true);

    G = Add_Group("GB_CANopen", 193);
    Add_Row(G, "L_CANopen_ID_Dev", "Device ID", "E_ID_CANopen", 21, false);
    Add_Row(G, "L_CANopen_Baud", "Baudrate", "CB_Baud_CANopen", 55, true);
    Add_Check(G, "CB_Set_Ope_CANopen", "Set Operational State at Start-Up", 16, 91, 260);
    Add_Check(G, "CB_Net_Ope_CANopen", "Network Start at Start-up. Delay (s)", 16, 125, 210);
    Add_Edit(G, "E_NO_Delay_CANopen", 232, 123, 46);
    Add_Row(G, "L_CANopen_TimeOut", "SDO Client TimeOut (1/10 ms)", "E_SDO_TO_CANopen", 157, false);
    Field_Past_Label("E_SDO_TO_CANopen", 20);

    G = Add_Group("GB_PROFINET", 346);
    Add_Row(G, "L_PROFINET_Port", "Port", "E_PORT_PROFINET", 21, false);
    Add_Address(G, "PROFINET", {"L_PROFINET_IP", "L_PROFINET_SM"}, "CB_PROFINET_En_Gat", Dev("E_PROFINET_"), 55);
    Add_Row(G, "L_PROFINET_NameStation", "Name of Station", "E_PROFINET_Name", 242, false, 130, 15);
    Add_Check(G, "CB_PROFINET_Auto_Calc_Bytes", "Auto Calculation of Bytes Used", 16, 279, 260);
    Add_Row(G, "L_PROFINET_NByteIn", "Number Byte Input", "E_B_IN_PROFINET", 276, false);
    Add_Row(G, "L_PROFINET_NByteOut", "Number Byte Output", "E_B_OUT_PROFINET", 310, false);

    G = Add_Group("GB_DNET_Master", 92);
    Add_Row(G, "L_DNET_Master_ID_Dev", "ID Device", "E_ID_DNET_Master", 21, false);
    Add_Row(G, "L_DNET_Master_Baud", "Baudrate", "CB_Baud_DNET_Master", 55, true);

    G = Add_Group("GB_DNET_Slave", 159);
    Add_Row(G, "L_DNET_Slave_ID_Dev", "ID Device", "E_ID_DNET_Slave", 21, false);
    Add_Row(G, "L_DNET_Slave_Baud", "Baudrate", "CB_Baud_DNET_Slave", 55, true);
    Add_Row(G, "L_DNET_Slave_NByteIn", "Number Byte IN", "E_NB_IN_DNET_Slave", 89, false);
    Add_Row(G, "L_DNET_Slave_NByteOut", "Number Byte OUT", "E_NB_OUT_DNET_Slave", 123, false);

    G = Add_Group("GB_EtherNetIP", 292);
    Add_Address(G, "EtherNetIP", {"L_EtherNetIP_IP", "L_EtherNetIP_SM"}, "CB_EtherNetIP_GAT_En", Dev("E_EtherNetIP_"),
                22);
    Add_Row(G, "L_EtherNetIP_Port", "Port", "E_Port_EtherNetIP", 188, false);
    Add_Row(G, "L_EtherNetIP_NByteIn", "Number Byte Input", "E_B_IN_EtherNetIP", 222, false);
    Add_Row(G, "L_EtherNetIP_NByteOut", "Number Byte Output", "E_B_OUT_EtherNetIP", 256, false);

    G = Add_Group("GB_J1939", 124);
    Add_Row(G, "L_J1939_Baud", "Baudrate", "CB_Baud_J1939", 21, true);
    Add_Row(G, "L_J1939_TimeOut", "TimeOut (s)", "E_TO_J1939", 55, false);
    Add_Check(G, "CB_En_Peer_J1939", "Enable Peer to Peer", 16, 92);

    G = Add_Group("GB_NMEA2000", 124);
    Add_Row(G, "L_NMEA2000_Baud", "Baudrate", "CB_Baud_NMEA2000", 21, true);
    Add_Row(G, "L_NMEA2000_TimeOut", "TimeOut (s)", "E_TO_NMEA2000", 55, false);
    Add_Check(G, "CB_En_Peer_NMEA2000", "Enable Peer to Peer", 16, 92);

    G = Add_Group("GB_Ethernet", 57);
    Add_Row(G, "L_Ethernet_Port", "Port", "E_Port_Ethernet", 21, false);

    G = Add_Group("GB_KNX", 91);
    Add_Row(G, "L_KNX_Type", "Type", "CB_KNX_Type", 21, true);
    Add_Row(G, "L_KNX_ID_Dev", "ID Device", "E_ID_DEV_KNX", 55, false);

    G = Add_Group("GB_DMX", 91);
    Add_Row(G, "L_DMX_DMX", "DMX", "CB_DMX_DMX", 21, true);
    Add_Row(G, "L_DMX_Num_Channal", "Channel Number", "E_DMX_Num_Channel", 55, false);

    G = Add_Group("GB_SNMP", 179);
    G->SetCaption(" SNMP ");
    Add_Row(G, "L_SNMP_Name_of_Station", "Name of Station", "E_SNMP_Name_of_Station", 21, false, 130, 15);
    Add_Row(G, "L_SNMP_Contact", "Contact", "E_SNMP_Contact", 55, false, 130, 16);
    Add_Row(G, "L_SNMP_Location", "Location", "E_SNMP_Location", 89, false, 130, 16);
    Add_Label(G, "L_PROFI_SNMP_Version", "Version", 16, 147);
    // The three boxes share the row from past the label: each holds its
    // language caption ("Version 1" ...) whole.
    Add_Check(G, "CB_PROFI_SNMP_Ver1", "1", 94, 147, 64);
    Add_Check(G, "CB_PROFI_SNMP_Ver2", "2", 160, 147, 64);
    Add_Check(G, "CB_PROFI_SNMP_Ver3", "3", 226, 147, 64);
    Add_Row(G, "L_PROFI_SNMP_User", "User", "E_PROFI_SNMP_User", 179, false, 130, 19);
    Add_Row(G, "L_PROFI_SNMP_Secure_Lev", "Security Level", "CB_PROFI_SNMP_Secure_Lev", 213, true);
    Add_Row(G, "L_PROFI_SNMP_Auth_Pass", "Authority", "E_PROFI_SNMP_Auth_Pass", 247, false, 130, 15);
    Add_Row(G, "L_PROFI_SNMP_Auth_Mode", "Authority Mode", "CB_PROFI_SNMP_Auth_Mode", 281, true);
    Add_Row(G, "L_PROFI_SNMP_Priv_Pass", "Privacy", "E_PROFI_SNMP_Priv_Pass", 315, false, 130, 15);
    Add_Row(G, "L_PROFI_SNMP_Priv_Mode", "Privacy Mode", "CB_PROFI_SNMP_Priv_Mode", 349, true);

    G = Add_Group("GB_SNMP_Manager", 190);
    Add_Address(G, "SNMP_Manager", {"L_SNMP_Manager_IP_Add", "L_SNMP_Manager_SM_Add"}, "CB_SNMP_Manager_En_GAT",
                [](const char *k, int n) { return Octet_Name("E_", k, n, "_SNMP_Manager"); }, 22);

    Btn_OK = Make<TLbButton>(this, this, "Btn_OK", 16, 0, 132, 28);
    Btn_OK->OnClick = [this](TObject *S) { Btn_OK_Click(S); };
    Btn_Cancel = Make<TLbButton>(this, this, "Btn_Cancel", 164, 0, 132, 28);
    Btn_Cancel->OnClick = [this](TObject *S) { Btn_Cancel_Click(S); };
    // Escape is the Cancel button, with its question after a change; Enter
    // in a field is OK.
    Btn_Cancel->SetCancel(true);
    Btn_OK->SetDefault(true);
    m_controls["Btn_OK"] = Btn_OK;
    m_controls["Btn_Cancel"] = Btn_Cancel;

    // Lengths and case of the free-text edits.
    Edit("E_PROFINET_Name")->SetCharCase(ecLowerCase);
    Edit("E_PORT_PROFINET")->SetEnabled(false);
    Edit("E_Port_EtherNetIP")->SetEnabled(false);
    Combo("CB_Baud_PROFI_Slave")->SetEnabled(false);
    Combo("CB_KNX_Type")->SetEnabled(false);
}

// ---- access by name -----------------------------------------------------------------

TControl *TFParGen::Control(const QString &Name) const
{
    const auto It = m_controls.find(Name);
    return It == m_controls.end() ? nullptr : It->second;
}

TEdit *TFParGen::Edit(const QString &Name) const { return dynamic_cast<TEdit *>(Control(Name)); }
TComboBox *TFParGen::Combo(const QString &Name) const { return dynamic_cast<TComboBox *>(Control(Name)); }
TCheckBox *TFParGen::Check(const QString &Name) const { return dynamic_cast<TCheckBox *>(Control(Name)); }
TGroupBox *TFParGen::Group(const QString &Name) const { return dynamic_cast<TGroupBox *>(Control(Name)); }

QString TFParGen::Text(const QString &Name) const
{
    const TEdit *E = Edit(Name);
    return E ? E->Text() : QString();
}

void TFParGen::Set_Text(const QString &Name, const QString &Value)
{
    if (TEdit *E = Edit(Name))
        E->SetText(Value);
}

bool TFParGen::Checked(const QString &Name) const
{
    const TCheckBox *C = Check(Name);
    return C && C->Checked();
}

void TFParGen::Set_Checked(const QString &Name, bool Value)
{
    if (TCheckBox *C = Check(Name))
        C->SetChecked(Value);
}

int TFParGen::Item_Index(const QString &Name) const
{
    const TComboBox *C = Combo(Name);
    return C ? C->ItemIndex() : -1;
}

void TFParGen::Set_Item_Index(const QString &Name, int Index)
{
    if (TComboBox *C = Combo(Name))
        C->SetItemIndex(Index);
}

// ---- life cycle ----------------------------------------------------------------------

void TFParGen::FormCreate(TObject *)
{
    if (TLabel *L = dynamic_cast<TLabel *>(Control("L_SW_Code")))
        L->SetCaption(SW_Code);
    Combo("CB_BACnet_Type")->SetItemIndex(0);
    if (Type == 20)
        Combo("CB_BACnet_Type")->SetEnabled(false);
    Combo("CB_BACnet_Ser_Baud")->SetItemIndex(Type == 1 ? 7 : 5);
    for (const char *Name : {"L_PROFINET_Port", "E_PORT_PROFINET", "L_PROFINET_NByteIn", "E_B_IN_PROFINET",
                             "L_PROFINET_NByteOut", "E_B_OUT_PROFINET"})
        Control(QLatin1String(Name))->SetVisible(true);
    Group("GB_PROFINET")->SetHeight(Edit("E_B_OUT_PROFINET")->Top() + Edit("E_B_OUT_PROFINET")->Height() + 15);
    for (const QString &G : ParGen_Group_Names())
        Group(G)->SetVisible(false);
    Collapse_Expand_Creation();
    Set_Lang();
    RePosition_Objects();
}

void TFParGen::Load_File()
{
    m_unreadable = false;
    const QString Path = Project_Files.File_ParGen;
    m_loading = true;
    if (!FileExists(Path)) {
        Default_ParGen(Type, *this);
    } else {
        try {
            XML1->LoadFromFile(Path);
            Read_ParGen(XML1->DocumentElement(), Type, *this);
        } catch (const Exception &E) {
            // Show the defaults rather than what another project left on
            // screen, and do not replace the file without asking.
            m_unreadable = true;
            m_loading = false;
            MessageDlg(Lang(Text_File_Unreadable) + Path + "\n" + E.Message, mtError, TMsgDlgButtons() << mbOK, 0);
            m_loading = true;
            Default_ParGen(Type, *this);
        }
    }
    m_loading = false;
}

void TFParGen::FormShow(TObject *)
{
    Load_File();
    Is_Change = false;
    RePosition_Objects();
}

void TFParGen::FormActivate(TObject *)
{
    if (Top() < 0)
        SetTop(0);
}

bool TFParGen::Controllo_Dati()
{
    const auto Error = Check_ParGen(Type, *this);
    if (!Error)
        return true;
    MessageDlg(Error->Message, mtError, TMsgDlgButtons() << mbOK, 0);
    return false;
}

void TFParGen::Btn_OK_Click(TObject *)
{
    if (!Controllo_Dati())
        return;
    if (m_unreadable &&
        MessageDlg(Lang(Text_Overwrite), mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes)
        return;
    try {
        Write_ParGen(*XML1, Type, *this);
        XML1->SaveToFile(Project_Files.File_ParGen);
    } catch (const Exception &E) {
        MessageDlg(E.Message, mtError, TMsgDlgButtons() << mbOK, 0);
        return;
    }
    m_unreadable = false;
    SetModalResult(mrOk);
}

void TFParGen::Btn_Cancel_Click(TObject *)
{
    if (Is_Change && MessageDlg(Lang(267), mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes)
        return;
    SetModalResult(mrCancel);
}

void TFParGen::DoClose(TCloseAction &Action)
{
    if (ModalResult() == mrNone)
        SetModalResult(mrCancel);
    TForm::DoClose(Action);
}

void TFParGen::On_Change(TObject *Sender)
{
    Is_Change = true;
    const TControl *C = dynamic_cast<const TControl *>(Sender);
    if (!C)
        return;
    const QString &N = C->Name();
    if (N == u"CB_BACnet_Type" || N == u"CB_KNX_Type" || N == u"CB_SD_Wire_Present_MBus" ||
        N == u"CB_PROFI_SNMP_Secure_Lev")
        RePosition_Objects();
}

void TFParGen::On_Click(TObject *Sender)
{
    Is_Change = true;
    const TControl *C = dynamic_cast<const TControl *>(Sender);
    if (!C)
        return;
    if (C->Name() == u"CB_PROFINET_Auto_Calc_Bytes") {
        TEdit *Out = Edit("E_B_OUT_PROFINET");
        if (Checked("CB_PROFINET_Auto_Calc_Bytes")) {
            Out->SetEnabled(false);
            try {
                Out->SetText(QString::number(Used_Bytes_Configuration()));
            } catch (const Exception &E) {
                MessageDlg(E.Message, mtError, TMsgDlgButtons() << mbOK, 0);
            }
        } else {
            Out->SetEnabled(true);
        }
    } else if (C->Name() == u"CB_PROFI_SNMP_Ver3") {
        RePosition_Objects();
    }
}

int TFParGen::Used_Bytes_Configuration()
{
    return ::Used_Bytes_Configuration(Project_Files.File_MBus_Custom_SL, Template_Dir, Type);
}

// "." never enters an octet; it moves on along the chain of a live interface.
void TFParGen::KeyPress_Octet(TObject *Sender, char16_t &Key)
{
    if (Key != u'.')
        return;
    Key = 0;
    const TControl *From = dynamic_cast<const TControl *>(Sender);
    if (!From)
        return;
    for (const TParGen_Address_Chain &Chain : ParGen_Address_Chains(Type)) {
        for (int i = 0; i < 12; ++i) {
            if (Chain.Controls[i] != From->Name())
                continue;
            if (!Chain.Active || i == 11)
                return;
            if (TEdit *Next = Edit(Chain.Controls[i + 1]); Next && Next->CanFocus())
                Next->SetFocus();
            return;
        }
    }
}

// ---- layout ----------------------------------------------------------------------------

void TFParGen::Collapse_Expand_Creation()
{
    Collapse_State = TParGen_Collapse_State();
    for (const auto &[Button, G] : m_button_group) {
        Button->SetBounds(280, 10, 11, 11);
        Button->SetVisible(Button->Name().endsWith(u"_Collapse"));
    }
}

void TFParGen::Apply_Layout(const TParGen_Layout &L)
{
    // The places are the design's: a scrolled window starts from its top.
    if (TScrollingWinControl *Area = ScrolledArea())
        Area->VertScrollBar().SetPosition(0);
    // Rows the last pass cut off come back before this pass decides.
    for (TControl *C : m_cut_rows)
        C->SetVisible(true);
    m_cut_rows.clear();
    for (const TParGen_Control_Op &Op : L.Ops) {
        TControl *C = Control(Op.Control);
        if (!C)
            continue;
        if (Op.Top >= 0)
            C->SetTop(Op.Top);
        if (Op.Left >= 0)
            C->SetLeft(Op.Left);
        if (Op.Visible >= 0)
            C->SetVisible(Op.Visible == 1);
    }
    for (const QString &G : L.Hidden)
        Group(G)->SetVisible(false);
    for (const TParGen_Group_Place &P : L.Shown) {
        TGroupBox *G = Group(P.Group);
        G->SetBounds(8, P.Top, Group_Width, P.Height);
        G->SetVisible(true);
        // What the group's height does not show is hidden, out of Tab's way.
        for (int I = 0; I < G->ControlCount(); ++I) {
            TControl *C = G->Controls(I);
            if (C->Visible() && C->Top() + C->Height() > G->ClientHeight()) {
                C->SetVisible(false);
                m_cut_rows.push_back(C);
            }
        }
    }
    if (L.BACnet_Caption)
        Group("GB_BACnet")->SetCaption(Lang(L.BACnet_Caption));
    Btn_OK->SetTop(L.Buttons_Top);
    Btn_Cancel->SetTop(L.Buttons_Top);
    SetClientSize(L.Client_Width, L.Client_Height);
    // Groups and rows move with every pass: Tab follows where they stand.
    SortTabOrderByPlace();
}

void TFParGen::RePosition_Objects()
{
    TParGen_Layout_Input In;
    In.Type = Type;
    In.BACnet_Type = Item_Index("CB_BACnet_Type");
    In.Wire_Present = Item_Index("CB_SD_Wire_Present_MBus");
    In.SNMP_V3 = Checked("CB_PROFI_SNMP_Ver3");
    In.Secure_Level = Item_Index("CB_PROFI_SNMP_Secure_Lev");
    Apply_Layout(Layout_ParGen(In, Collapse_State));
}

void TFParGen::Btn_GB_Collapse(TObject *Sender)
{
    const auto It = m_button_group.find(static_cast<TControl *>(Sender));
    if (It != m_button_group.end() && It->first->Name().endsWith(u"_Collapse")) {
        const QString G = It->second;
        Group(G)->SetHeight(ParGen_Collapsed_Height);
        for (const QString &C : ParGen_First_Row(G))
            Control(C)->SetVisible(false);
        It->first->SetVisible(false);
        Control("Btn_" + G.mid(3) + "_Expande")->SetVisible(true);
        Collapse_State.Collapse(G);
    }
    RePosition_Objects();
}

void TFParGen::Btn_GB_Expande(TObject *Sender)
{
    const auto It = m_button_group.find(static_cast<TControl *>(Sender));
    if (It != m_button_group.end() && It->first->Name().endsWith(u"_Expande")) {
        const QString G = It->second;
        for (const QString &C : ParGen_First_Row(G))
            Control(C)->SetVisible(true);
        It->first->SetVisible(false);
        Control("Btn_" + G.mid(3) + "_Collapse")->SetVisible(true);
        Collapse_State.Expand(G);
        if (G == u"GB_BACnet_Type")
            Group(G)->SetHeight(Collapse_State.Kept_Height(G));
    }
    RePosition_Objects();
}

// ---- texts ---------------------------------------------------------------------------------

// Text 124 stands under the model's code in the title panel: on one line at
// its place, or wrapped into the room below the code, in a smaller type when
// a language needs more than that room at the form's size. A text too long
// even then shows what fits, and all of it in its hint.
void TFParGen::Fit_Description()
{
    auto *Desc = dynamic_cast<TLabel *>(Control("L_SW_Desc"));
    const TControl *Code = Control("L_SW_Code");
    const TControl *Title = Control("P_Title");
    if (!Desc || !Code || !Title)
        return;
    const int Design_Top = 40;
    const int Room_Top = Code->Top() + Code->Height();
    const int Room_Bottom = Title->Height() - 2;
    constexpr int Design_Height = 11, Least_Height = 8;
    Desc->SetAutoSize(true);
    Desc->SetHint(QString());
    Desc->SetShowHint(false);
    for (int H = Design_Height; H >= Least_Height; --H) {
        Desc->Font()->SetHeight(-H);
        Desc->AdjustBounds();
        if (Design_Top + Desc->Height() <= Room_Bottom) {
            Desc->SetTop(Design_Top);
            return;
        }
        if (Desc->Height() <= Room_Bottom - Room_Top) {
            Desc->SetTop(Room_Bottom - Desc->Height());
            return;
        }
    }
    Desc->SetAutoSize(false);
    Desc->SetBounds(Desc->Left(), Room_Top, Desc->Width(), Room_Bottom - Room_Top);
    Desc->SetHint(Desc->Caption());
    Desc->SetShowHint(true);
}

void TFParGen::Set_Lang()
{
    SetCaption(Lang(123));
    struct Row
    {
        const char *Names;
        std::initializer_list<int> Texts;
    };
    // Controls in order, and their text numbers.
    const Row Rows[] = {
        {"L_SW_Desc Btn_OK Btn_Cancel", {124, 125, 126}},
        {"GB_BACnet L_BACnet_IP L_BACnet_SM CB_EN_GAT L_BACnet_Port L_BACnet_Dev_Name L_BACnet_Dev_Ident",
         {128, 129, 130, 131, 132, 133, 134}},
        {"GB_BACnet_Serial L_BACnet_Serial_Baud L_BACnet_Serial_Parity L_BACnet_Serial_MAC_Add L_BACnet_Serial_Dev_Name",
         {135, 136, 137, 138, 139}},
        {"L_BACnet_Ser_Dev_Ide L_BACnetSer_MaxMaster L_BACnetSer_MaxInfoFrames L_BACnet_Ser_Network",
         {1049, 1051, 1052, 1055}},
        {"GB_BACnet_Type L_BACnet_Type_Type", {140, 141}},
        {"CB_BACnet_IP_Desc_Limit CB_BACnet_MSTP_Desc_Limit CB_BACnet_IP_EN_BBMD CB_BACnet_IP_EN_FDR",
         {1152, 1153, 1920, 1921}},
        {"GB_Modbus_Master L_Modbus_Master_Serial L_Modbus_Master_Baud L_Modbus_Master_Parity L_Modbus_Master_Stop_Bit "
         "L_Modbus_Master_TimeOut L_Modbus_Master_Cyclic_Delay",
         {142, 143, 144, 145, 146, 147, 148}},
        {"CB_Modbus_Master_Slaves_Present L_Modbus_Master_Array_Pos", {2312, 2313}},
        {"GB_Modbus_Slave L_Modbus_Slave_Serial L_Modbus_Slave_Baud L_Modbus_Slave_Parity L_Modbus_Slave_ID_Dev",
         {149, 150, 151, 152, 153}},
        {"GB_Modbus_TCP_Master L_Modbus_TCP_Master_TimeOut L_Modbus_TCP_Master_Cyclic_Delay", {154, 155, 156}},
        {"L_Modbus_TCP_Master_IP L_Modbus_TCP_Master_SM CB_Modbus_TCP_Master_GAT_En", {1997, 1998, 1999}},
        {"GB_Modbus_TCP_Slave L_Modbus_TCP_Slave_Port", {157, 158}},
        {"GB_DNET_Master L_DNET_Master_ID_Dev L_DNET_Master_Baud", {159, 160, 161}},
        {"GB_PROFIBUS_Slave L_PROFIBUS_Slave_ID_Dev L_PROFIBUS_Slave_Baud L_PROFIBUS_Slave_NByteIn "
         "L_PROFIBUS_Slave_NByteOut",
         {162, 163, 164, 165, 166}},
        {"GB_CAN L_CAN_Baud", {167, 168}},
        {"GB_CANopen L_CANopen_ID_Dev L_CANopen_Baud CB_Set_Ope_CANopen CB_Net_Ope_CANopen L_CANopen_TimeOut",
         {169, 170, 171, 172, 173, 174}},
        {"GB_PROFINET L_PROFINET_Port L_PROFINET_NByteIn L_PROFINET_NByteOut", {175, 176, 177, 178}},
        {"L_PROFINET_IP L_PROFINET_SM CB_PROFINET_En_Gat L_PROFINET_NameStation CB_PROFINET_Auto_Calc_Bytes",
         {1900, 1901, 1902, 1903, 1926}},
        {"GB_DNET_Slave L_DNET_Slave_ID_Dev L_DNET_Slave_Baud L_DNET_Slave_NByteIn L_DNET_Slave_NByteOut",
         {179, 180, 181, 182, 183}},
        {"GB_EtherNetIP L_EtherNetIP_Port L_EtherNetIP_NByteIn L_EtherNetIP_NByteOut", {184, 185, 186, 187}},
        {"L_EtherNetIP_IP L_EtherNetIP_SM CB_EtherNetIP_GAT_En", {2317, 2318, 2319}},
        {"GB_J1939 L_J1939_Baud L_J1939_TimeOut CB_En_Peer_J1939", {188, 189, 190, 191}},
        {"GB_NMEA2000 L_NMEA2000_Baud L_NMEA2000_TimeOut CB_En_Peer_NMEA2000", {192, 193, 194, 195}},
        {"GB_Ethernet L_Ethernet_Port", {196, 197}},
        {"GB_MBus L_MBus_Baud L_MBus_Parity L_MBus_Cyclic_Delay L_MBus_NodeState_1 L_MBus_NodeState_2",
         {198, 199, 200, 201, 202, 203}},
        {"CB_MBus_WaitAnswer CB_MBus_IdleTime CB_MBus_Fix_CField L_MBus_Ext_TimeOut", {1286, 1287, 2316, 2338}},
        {"GB_KNX L_KNX_ID_Dev", {938, 939}},
        {"GB_DMX L_DMX_Num_Channal L_DMX_DMX", {1059, 1060, 1071}},
        {"GB_SNMP_Manager L_SNMP_Manager_IP_Add L_SNMP_Manager_SM_Add CB_SNMP_Manager_En_GAT", {1077, 1078, 1079, 1080}},
        {"GB_wMBus L_wMBus_Mode L_wMBus_Radio_Channel", {1221, 1222, 1223}},
        {"GB_Sel_Dev_Wire_Present L_SD_Wire_Present_MBus", {1224, 1225}},
        {"L_PROFI_SNMP_Version CB_PROFI_SNMP_Ver1 CB_PROFI_SNMP_Ver2 CB_PROFI_SNMP_Ver3 L_PROFI_SNMP_User "
         "L_PROFI_SNMP_Secure_Lev L_PROFI_SNMP_Auth_Pass L_PROFI_SNMP_Auth_Mode L_PROFI_SNMP_Priv_Pass "
         "L_PROFI_SNMP_Priv_Mode",
         {1933, 1934, 1935, 1936, 1937, 1938, 1939, 1940, 1941, 1942}},
        {"GB_Eth2 L_Eth2_IP L_Eth2_SM CB_Eth2_GAT", {1981, 1982, 1983, 1984}},
    };
    for (const Row &R : Rows) {
        const QStringList Names = QString::fromLatin1(R.Names).split(u' ');
        int i = 0;
        for (int Text_No : R.Texts) {
            if (TControl *C = Control(Names[i++]))
                C->SetCaption(Lang(Text_No));
        }
    }
    Fit_Description();
    // The wired M-Bus choice is the one list whose items are translated.
    TComboBox *Wire = Combo("CB_SD_Wire_Present_MBus");
    Wire->Items()->Clear();
    Wire->Items()->Add(Lang(1226));
    Wire->Items()->Add(Lang(1227));
    Wire->SetItemIndex(0);
    for (const QString &G : ParGen_Hinted_Groups()) {
        Control("Btn_" + G.mid(3) + "_Collapse")->SetHint(Lang(204));
        Control("Btn_" + G.mid(3) + "_Expande")->SetHint(Lang(205));
    }
}
