#include "shell/main_layout.h"

#include "core/models.h"

#include <cstring>

namespace {

using K = TMainControlKind;

constexpr int Icon_Size = 50;
constexpr int Step_Label_Count = 9;
constexpr int L_Morvik_Designed_Top = 392;
constexpr int Shape1_Left = 10;
constexpr int Shape1_Below_Update = 51;
constexpr int Shape1_Width = 674;
constexpr int LL_Update_Left = 16;
constexpr int LL_Update_Below_Update = 62;

const char *const Step_Labels[Step_Label_Count] = {"L_Step_1", "L_Step_2", "L_Step_3", "L_Step_4", "L_Step_5",
                                                    "L_Step_6", "L_Step_7", "L_Step_8", "L_Step_9"};

} // namespace

const TMainControl *TMainLayout::Find(const char *Name) const
{
    for (const TMainControl &C : Controls)
        if (std::strcmp(C.Name, Name) == 0)
            return &C;
    return nullptr;
}

const std::vector<const char *> &Main_Step_Button_Names()
{
    static const std::vector<const char *> Names{
        "Btn_New", "Btn_Open", "Btn_Prm_Gen", "Btn_CreateBin",
        "Btn_ModM_SetAccess", "Btn_ModM_BACnet_SetAccess", "Btn_ModS_BACnet_SetAccess",
        "Btn_ModTCPM_SetAccess", "Btn_ModTCPM_BACnet_SetAccess", "Btn_ModTCPS_BACnet_SetAccess",
        "Btn_PROFIBUSs_BACnet_SetAccess", "Btn_CAN_BACnet_SetAccess", "Btn_CAN_Rec_Frame", "Btn_CAN_Rec_Info",
        "Btn_CAN_Send_Frame", "Btn_CAN_Send_Info", "Btn_CANopen_BACnet_SetAccess", "Btn_SDO_Server_CANopen",
        "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen", "Btn_CANopen_EDS", "Btn_MBus",
        "Btn_PROFINET_BACnet_SetAccess", "Btn_Ethernet_BACnet_SetAccess", "Btn_DeviceNetM_BACnet_SetAccess",
        "Btn_DNet_Net", "Btn_DNet_Offset", "Btn_DeviceNetS_BACnet_SetAccess", "Btn_EtherNetIP_BACnet_SetAccess",
        "Btn_J1939_BACnet_SetAccess", "Btn_J1939_Rec_Frame", "Btn_J1939_Send_Frame", "Btn_NMEA_BACnet_SetAccess",
        "Btn_NMEA_Rec_Frame", "Btn_NMEA_Send_Frame", "Btn_BACnet_Objects_Map", "Btn_PROFIBUS_GSD",
        "Btn_PROFINET_XML", "Btn_KNX_BACnet_SetAccess", "Btn_KNX_Access", "Btn_DMX_BACnet_SetAccess",
        "Btn_DMX_Default", "Btn_SNMP_Manager_BACnet_SetAccess", "Btn_SNMP_Manager_Access", "Btn_ScanDecode",
        "Btn_BACnet_EDE_File", "Btn_SNMP_Trap", "Btn_SNMP_MIB", "Btn_BACnet_BDT_Access", "Btn_PROFINET_Map"};
    return Names;
}

TMainLayout Main_Window_Layout(int Type)
{
    TMainLayout L;
    L.Type = Type;
    const std::vector<TWizardRow> Rows = Wizard_Rows(Type);
    L.Rows = int(Rows.size());
    L.Update_Top = Wizard_Row_Top(L.Rows);
    L.Client_Width = Main_Window_Client_Width;
    L.Client_Height = L.Update_Top + Main_Window_Height_Below_Update;

    auto &C = L.Controls;
    C.push_back({"L_SW_Code", K::Label, true, 16, 8});
    C.push_back({"L_SW_Desc", K::Label, true, 16, 42});
    C.push_back({"L_Begin", K::Label, true, 16, 84});
    C.push_back({"Shape2", K::Frame, true, 80, 70, 348, 36});
    C.push_back({"L_Name_Conf", K::Label, true, 87, 75});
    C.push_back({"L_Name_Conf_L2", K::Label, true, 87, 88});
    C.push_back({"Btn_Info", K::Icon_Button, true, 516, 8, Icon_Size, Icon_Size});
    C.push_back({"Btn_Opz", K::Icon_Button, true, 574, 8, Icon_Size, Icon_Size});
    C.push_back({"Btn_Close", K::Icon_Button, true, 632, 8, Icon_Size, Icon_Size});
    for (int K1 = 1; K1 <= Step_Label_Count; ++K1)
        C.push_back({Step_Labels[K1 - 1], K::Label, K1 <= L.Rows, Wizard_Step_Label_Left, Step_Label_Top(K1)});

    // Every step button, hidden at the first row until the model places it.
    for (const char *Name : Main_Step_Button_Names())
        C.push_back({Name, K::Step_Button, false, Wizard_Left_Column, Wizard_First_Row_Top, Wizard_Button_Width,
                     Wizard_Button_Height});
    auto Place = [&L](const TStepButton &B, int Row, int Left) {
        for (TMainControl &M : L.Controls)
            if (std::strcmp(M.Name, B.Name) == 0) {
                M.Visible = true;
                M.Left = Left;
                M.Top = Wizard_Row_Top(Row);
            }
    };
    for (int Row = 1; Row <= L.Rows; ++Row) {
        const TWizardRow &R = Rows[size_t(Row - 1)];
        Place(R.Left, Row, Wizard_Left_Column);
        if (R.Right.Present())
            Place(R.Right, Row, Wizard_Right_Column);
    }
    for (TMainControl &M : L.Controls)
        if (std::strcmp(M.Name, "Btn_ScanDecode") == 0) {
            M.Visible = Shows_Scan_Button(Type);
            M.Left = Btn_ScanDecode_Left;
            M.Top = Btn_ScanDecode_Top;
            M.Width = Btn_ScanDecode_Width;
            M.Height = Btn_ScanDecode_Height;
        }

    const bool Partner = Shows_Partner_Picture(Type);
    C.push_back({"L_Morvik", K::Label, !Partner, L_Morvik_Left,
                 Partner ? L_Morvik_Designed_Top : Step_Label_Top(L.Rows)});
    C.push_back({"I_Tarvel", K::Picture, Partner, I_Tarvel_Left, I_Tarvel_Top, I_Tarvel_Width, I_Tarvel_Height});
    C.push_back({"Shape1", K::Line, true, Shape1_Left, L.Update_Top + Shape1_Below_Update, Shape1_Width, 1});
    C.push_back({"LL_Update", K::Link_Label, false, LL_Update_Left, L.Update_Top + LL_Update_Below_Update});
    return L;
}

std::vector<TMainText> Main_Window_Texts(int Type)
{
    std::vector<TMainText> T{{"L_Begin", 0}};
    for (int K1 = 1; K1 <= 8; ++K1)
        T.push_back({Step_Labels[K1 - 1], K1});
    T.push_back({"L_Step_9", 22});
    T.push_back({"Btn_Info", 12, true});
    T.push_back({"Btn_Opz", 13, true});
    T.push_back({"Btn_Close", 14, true});
    const std::vector<TMainText> Captions{
        {"Btn_New", 15}, {"Btn_Open", 16}, {"Btn_CreateBin", 17}, {"Btn_Prm_Gen", 20},
        {"Btn_ModM_SetAccess", 90}, {"Btn_ModM_BACnet_SetAccess", 91}, {"Btn_ModS_BACnet_SetAccess", 92},
        {"Btn_ModTCPM_SetAccess", 93}, {"Btn_ModTCPM_BACnet_SetAccess", 94}, {"Btn_ModTCPS_BACnet_SetAccess", 95},
        {"Btn_PROFIBUSs_BACnet_SetAccess", 96}, {"Btn_CAN_BACnet_SetAccess", 97}, {"Btn_CAN_Rec_Frame", 98},
        {"Btn_CAN_Rec_Info", 99}, {"Btn_CAN_Send_Frame", 100}, {"Btn_CAN_Send_Info", 101},
        {"Btn_CANopen_BACnet_SetAccess", 102}, {"Btn_SDO_Server_CANopen", 103}, {"Btn_SDO_Client_CANopen", 104},
        {"Btn_PDO_CANopen", 105}, {"Btn_MBus", 106}, {"Btn_PROFINET_BACnet_SetAccess", 107},
        {"Btn_Ethernet_BACnet_SetAccess", 108}, {"Btn_DeviceNetM_BACnet_SetAccess", 109}, {"Btn_DNet_Net", 110},
        {"Btn_DNet_Offset", 111}, {"Btn_DeviceNetS_BACnet_SetAccess", 112},
        {"Btn_EtherNetIP_BACnet_SetAccess", 113}, {"Btn_J1939_BACnet_SetAccess", 114},
        {"Btn_J1939_Rec_Frame", 115}, {"Btn_J1939_Send_Frame", 116}, {"Btn_NMEA_BACnet_SetAccess", 117},
        {"Btn_NMEA_Rec_Frame", 118}, {"Btn_NMEA_Send_Frame", 119}, {"Btn_BACnet_Objects_Map", 120},
        {"Btn_PROFIBUS_GSD", 121}, {"Btn_PROFINET_XML", 122}, {"Btn_KNX_BACnet_SetAccess", 940},
        {"Btn_KNX_Access", 941}, {"Btn_DMX_BACnet_SetAccess", 1057}, {"Btn_DMX_Default", 1058},
        {"Btn_SNMP_Manager_BACnet_SetAccess", 1093}, {"Btn_SNMP_Manager_Access", 1094},
        {"Btn_ScanDecode", 1228}, {"Btn_BACnet_EDE_File", 1277}, {"Btn_SNMP_Trap", 1917},
        {"Btn_SNMP_MIB", 1918}, {"Btn_BACnet_BDT_Access", 1919}};
    T.insert(T.end(), Captions.begin(), Captions.end());
    T.push_back({"Btn_PROFINET_Map", PROFINET_Map_Text(Type)});
    return T;
}

TMainClick Main_Click(const QString &Button, bool Project_Open, int Type)
{
    using A = TMainAction;
    const QByteArray B = Button.toLatin1();
    const char *N = B.constData();
    auto Is = [N](const char *Name) { return std::strcmp(N, Name) == 0; };

    if (Is("Btn_New"))
        return {A::New_Project};
    if (Is("Btn_Open"))
        return {A::Open_Project};
    if (Is("Btn_Close"))
        return {A::Close};
    if (Is("Btn_Info"))
        return {A::Show_About, "TFAbout"};
    if (Is("Btn_Opz"))
        return {A::Show_Options, "TFSoftOptions"};
    bool Known = false;
    for (const char *Name : Main_Step_Button_Names())
        Known = Known || Is(Name);
    if (!Known)
        return {A::None};
    if (!Project_Open)
        return {A::No_Project};

    struct TRowAction
    {
        const char *Button;
        A Action;
        const char *Target;
    };
    static const TRowAction Table[] = {
        {"Btn_Prm_Gen", A::Show_Par_Gen, "TFParGen"},
        {"Btn_BACnet_Objects_Map", A::Export_Csv, "Build_BACnet_Objects_Map"},
        {"Btn_BACnet_EDE_File", A::Export_Csv, "Create_BACnet_EDE_File"},
        {"Btn_PROFINET_Map", A::Export_Csv, "Create_PROFINET_Map_File"},
        {"Btn_ModM_SetAccess", A::Show_Form, "TFSetAccess"},
        {"Btn_ModM_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess"},
        {"Btn_ModTCPM_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess"},
        {"Btn_ModTCPM_SetAccess", A::Show_Form, "TFSetAccessTCP"},
        {"Btn_ModS_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_ModTCPS_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_PROFIBUSs_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_CAN_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_CANopen_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_PROFINET_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_DeviceNetM_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_DeviceNetS_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_EtherNetIP_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_J1939_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_NMEA_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_Ethernet_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_KNX_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_DMX_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_SNMP_Manager_BACnet_SetAccess", A::Show_Form, "TFBACnetSetAccess_ModSlave"},
        {"Btn_PROFIBUS_GSD", A::Export_Call, "Build_GSD_File"},
        {"Btn_CAN_Rec_Frame", A::Show_Form, "TFCAN_Rec_Frames"},
        {"Btn_CAN_Rec_Info", A::Show_Form, "TF_Rec_Info"},
        {"Btn_CAN_Send_Frame", A::Show_Form, "TFCAN_Send_Frame"},
        {"Btn_CAN_Send_Info", A::Show_Form, "TF_Sen_Info"},
        {"Btn_SDO_Server_CANopen", A::Show_Form, "TFSet_SDO_Server_Access"},
        {"Btn_SDO_Client_CANopen", A::Show_Form, "TFSet_SDO_Client_Access"},
        {"Btn_PDO_CANopen", A::Show_Form, "TFSet_PDO_Access"},
        {"Btn_CANopen_EDS", A::Export_EDS, "Write_EDS_File"},
        {"Btn_PROFINET_XML", A::Export_PROFINET_XML, "Build_PROFINET_XML"},
        {"Btn_DNet_Net", A::Show_Form, "TFDNet"},
        {"Btn_DNet_Offset", A::Show_Form, "TFDefOffset"},
        {"Btn_J1939_Rec_Frame", A::Show_Form, "TFReceiveJ1939"},
        {"Btn_J1939_Send_Frame", A::Show_Form, "TFTransmitJ1939"},
        {"Btn_NMEA_Rec_Frame", A::Show_Form, "TFReceiveNMEA"},
        {"Btn_NMEA_Send_Frame", A::Show_Form, "TFTransmitNMEA"},
        {"Btn_KNX_Access", A::Show_Form, "TFKNXAccess"},
        {"Btn_DMX_Default", A::Show_Form, "TFDMXDefVal"},
        {"Btn_SNMP_Manager_Access", A::Show_Form, "TFSNMPManagerAccess"},
        {"Btn_SNMP_Trap", A::Show_Form, "TFSNMP_Trap_Access"},
        {"Btn_SNMP_MIB", A::Export_Call, "Build_SNMP_MIB_File"},
        {"Btn_ScanDecode", A::Scan, "TFScanDecode"},
        {"Btn_BACnet_BDT_Access", A::Show_Form, "TFBACnet_BDT"},
        {"Btn_CreateBin", A::Update_Device, nullptr},
    };
    if (Is("Btn_MBus"))
        return {A::Show_Form, MBus_Form(Type)};
    for (const TRowAction &R : Table)
        if (Is(R.Button))
            return {R.Action, R.Target};
    return {A::None};
}

QString With_Csv_Extension(const QString &File_Name)
{
    if (File_Name.right(4).compare(QLatin1String(".csv"), Qt::CaseInsensitive) == 0)
        return File_Name;
    return File_Name + QStringLiteral(".csv");
}
