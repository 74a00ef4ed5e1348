#include "exports/gsdml_export.h"

#include "core/language.h"
#include "exports/export_file_p.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/exceptions.h"

namespace {

constexpr int Text_Bad_Station_Name = 2460;
constexpr int Text_No_Station_Name = 2589;

TGSDML_Settings Read_Settings(const QString &ParGen_File, bool M_Bus)
{
    TGSDML_Settings S;
    TParGen_Reader P;
    P.Load(ParGen_File);
    // A hand-edited length the form would refuse gives a device description
    // no engineering tool takes: refused, naming the file and the setting.
    auto Length = [&](const char *Key) { return int(P.Int_In(QLatin1String(Key), 1439, 1, 1439)); };
    S.Input_Length = Length("PROFINET_NB_OUT");
    S.Output_Length = M_Bus ? S.Input_Length : Length("PROFINET_NB_IN");
    const QString *Name = P.Find(QStringLiteral("PROFINET_NAME_STA"));
    // A name the file gives is checked, an empty one too; without one the
    // model's default, which keeps the NameOfStation rules.
    S.Station_Given = Name != nullptr;
    S.Station_Name = S.Station_Given ? *Name : M_Bus ? QStringLiteral("devicestation") : QStringLiteral("dnslave");
    return S;
}

void Write_File(const QString &Path, const QString &ParGen_File, bool M_Bus)
{
    const TGSDML_Settings S = Read_Settings(ParGen_File, M_Bus);
    // The name goes into two attributes that engineering tools use as the
    // device's network name: one that breaks its rules is refused here
    // rather than in the tool.
    if (S.Station_Given && S.Station_Name.isEmpty())
        throw Exception(Lang(Text_No_Station_Name));
    if (S.Station_Given && !Is_PROFINET_Station_Name(S.Station_Name))
        throw Exception(Lang(Text_Bad_Station_Name) + QLatin1Char('"') + S.Station_Name + QLatin1Char('"'));
    Write_Export_Lines(Path, GSDML_Lines(M_Bus, S), TEncoding::UTF8, true);
}

QString Q(const char *S) { return QString::fromLatin1(S); }

} // namespace

TGSDML_Settings Read_Gen_Par_GSDML(const QString &ParGen_File) { return Read_Settings(ParGen_File, false); }
TGSDML_Settings Read_Gen_Par_GSDML_M_Bus(const QString &ParGen_File) { return Read_Settings(ParGen_File, true); }

QStringList GSDML_Lines(bool M_Bus, const TGSDML_Settings &S)
{
    auto By = [M_Bus](const char *Bacnet, const char *Mbus) { return Q(M_Bus ? Mbus : Bacnet); };
    const QString NS = QStringLiteral("http://www.profibus.com/GSDML/2003/11/DeviceProfile");
    QStringList L;
    auto Add = [&L](int Depth, const QString &Line) { L << QString(Depth, QLatin1Char('\t')) + Line; };
    Add(0, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    Add(0, QStringLiteral("<!-- A fieldbus integration example. -->"));
    Add(0, QStringLiteral("<ISO15745Profile xmlns=\"") + NS +
               QStringLiteral("\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\"") + NS +
               QStringLiteral(" ..\\xsd\\GSDML-DeviceProfile-v2.31.xsd\">"));
    Add(1, Q("<ProfileHeader>"));
    Add(2, Q("<ProfileIdentification>PROFINET Device Profile</ProfileIdentification>"));
    Add(2, Q("<ProfileRevision>1.00</ProfileRevision>"));
    Add(2, Q("<ProfileName>Device Profile for PROFINET Devices</ProfileName>"));
    Add(2, Q("<ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>"));
    Add(2, Q("<ProfileClassID>Device</ProfileClassID>"));
    Add(2, Q("<ISO15745Reference>"));
    Add(3, Q("<ISO15745Part>4</ISO15745Part>"));
    Add(3, Q("<ISO15745Edition>1</ISO15745Edition>"));
    Add(3, Q("<ProfileTechnology>GSDML</ProfileTechnology>"));
    Add(2, Q("</ISO15745Reference>"));
    Add(1, Q("</ProfileHeader>"));
    Add(1, Q("<ProfileBody>"));
    Add(2, QStringLiteral("<DeviceIdentity VendorID=\"0x2C47\" DeviceID=\"") + By("0x008C", "0xF0AD") +
               QStringLiteral("\">"));
    Add(3, Q("<InfoText TextId=\"IDT_INFO_Device\"/>"));
    Add(3, Q("<VendorName Value=\"MorvikCorp\"/>"));
    Add(2, Q("</DeviceIdentity>"));
    Add(2, Q("<DeviceFunction>"));
    Add(3, QStringLiteral("<Family MainFamily=\"Gateway\" ProductFamily=\"") + By("QR52320", "QR52330") +
               QStringLiteral("\"/>"));
    Add(2, Q("</DeviceFunction>"));
    Add(2, Q("<ApplicationProcess>"));
    Add(3, Q("<DeviceAccessPointList>"));
    Add(4, QStringLiteral("<DeviceAccessPointItem PNIO_Version=\"V2.3\" RequiredSchemaVersion=\"V2.25\" ID=\"IDD_1\" "
                          "PhysicalSlots=\"0..4\" ModuleIdentNumber=\"0x00000001\" MinDeviceInterval=\"64\" "
                          "ImplementationType=\"") +
               S.Station_Name + QStringLiteral("\" DNS_CompatibleName=\"") + S.Station_Name +
               QStringLiteral("\" FixedInSlots=\"0\" ObjectUUID_LocalIndex=\"1\" MultipleWriteSupported=\"true\" "
                              "MaxSupportedRecordSize=\"8192\" ParameterizationSpeedupSupported=\"true\" "
                              "PowerOnToCommReady=\"350\" DeviceAccessSupported=\"true\" SharedDeviceSupported=\"true\" "
                              "CheckDeviceID_Allowed=\"false\" NameOfStationNotTransferable=\"true\">"));
    Add(5, Q("<ModuleInfo>"));
    Add(6, Q("<Name TextId=\"IDT_NAME_DAP1\"/>"));
    Add(6, Q("<InfoText TextId=\"IDT_INFO_DAP1\"/>"));
    Add(6, Q("<VendorName Value=\"MorvikCorp\"/>"));
    Add(6, QStringLiteral("<OrderNumber Value=\"") + By("QR52320-A1", "QR52330-B2") + QStringLiteral("\"/>"));
    Add(5, Q("</ModuleInfo>"));
    Add(5, Q("<SubslotList>"));
    for (const char *Sub : {"SubslotNumber=\"0\" TextId=\"IDT_SUBSLOT_1\"",
                            "SubslotNumber=\"32768\" TextId=\"IDT_SUBSLOT_Interface\"",
                            "SubslotNumber=\"32769\" TextId=\"IDT_SUBSLOT_Port1\"",
                            "SubslotNumber=\"32770\" TextId=\"IDT_SUBSLOT_Port2\""})
        Add(6, QStringLiteral("<SubslotItem ") + Q(Sub) + QStringLiteral("/>"));
    Add(5, Q("</SubslotList>"));
    Add(5, Q("<IOConfigData MaxInputLength=\"1440\" MaxOutputLength=\"1440\" MaxDataLength=\"2880\"/>"));
    Add(5, Q("<UseableModules>"));
    Add(6, Q("<ModuleItemRef ModuleItemTarget=\"IDM_1\" FixedInSlots=\"1\"/>"));
    Add(5, Q("</UseableModules>"));
    Add(5, Q("<VirtualSubmoduleList>"));
    Add(6, Q("<VirtualSubmoduleItem ID=\"IDS_V1\" SubmoduleIdentNumber=\"0x00000000\">"));
    Add(7, Q("<IOData IOPS_Length=\"1\" IOCS_Length=\"1\"/>"));
    Add(7, Q("<ModuleInfo>"));
    Add(8, Q("<Name TextId=\"IDT_NAME_VS1\"/>"));
    Add(8, Q("<InfoText TextId=\"IDT_INFO_VS1\"/>"));
    Add(7, Q("</ModuleInfo>"));
    Add(6, Q("</VirtualSubmoduleItem>"));
    Add(5, Q("</VirtualSubmoduleList>"));
    Add(5, Q("<SystemDefinedSubmoduleList>"));
    Add(6, Q("<InterfaceSubmoduleItem ID=\"IDS_I\" SubmoduleIdentNumber=\"0x00000001\" SubslotNumber=\"32768\" "
             "TextId=\"IDT_NAME_IS\" SupportedRT_Classes=\"RT_CLASS_1\" SupportedProtocols=\"SNMP;LLDP\" "
             "SupportedMibs=\"MIB2\">"));
    Add(7, Q("<ApplicationRelations>"));
    Add(8, Q("<TimingProperties SendClock=\"32\" ReductionRatio=\"1 2 4 8 16 32 64 128 256 512\"/>"));
    Add(7, Q("</ApplicationRelations>"));
    Add(6, Q("</InterfaceSubmoduleItem>"));
    Add(6, Q("<PortSubmoduleItem ID=\"IDS_P1\" SubmoduleIdentNumber=\"0x00000002\" SubslotNumber=\"32769\" "
             "TextId=\"IDT_NAME_PS1\" MaxPortRxDelay=\"350\" MaxPortTxDelay=\"160\"/>"));
    Add(6, Q("<PortSubmoduleItem ID=\"IDS_P2\" SubmoduleIdentNumber=\"0x00000002\" SubslotNumber=\"32770\" "
             "TextId=\"IDT_NAME_PS2\" MaxPortRxDelay=\"350\" MaxPortTxDelay=\"160\"/>"));
    Add(5, Q("</SystemDefinedSubmoduleList>"));
    Add(5, Q("<!-- This element tells the engineering tool that the DAP supports fieldbus integration (slot "
             "clusters). -->"));
    Add(5, Q("<!-- FieldbusIntegrationSlots MaxSupported=\"127\" Range=\"100..9999\"/ -->"));
    Add(4, Q("</DeviceAccessPointItem>"));
    Add(3, Q("</DeviceAccessPointList>"));
    Add(3, Q("<ModuleList>"));
    Add(4, Q("<!-- The \"normal\" module carrying the FAP. -->"));
    Add(4, Q("<ModuleItem ID=\"IDM_1\" ModuleIdentNumber=\"0x00000001\">"));
    Add(5, Q("<ModuleInfo>"));
    Add(6, Q("<Name TextId=\"IDT_NAME_M1\"/>"));
    Add(6, Q("<InfoText TextId=\"IDT_INFO_M1\"/>"));
    Add(6, Q("<OrderNumber Value=\"12345-0040-M\"/>"));
    Add(5, Q("</ModuleInfo>"));
    Add(5, Q("<VirtualSubmoduleList>"));
    Add(6, Q("<VirtualSubmoduleItem ID=\"IDM_1\" SubmoduleIdentNumber=\"0x00000001\">"));
    Add(7, Q("<IOData IOPS_Length=\"1\" IOCS_Length=\"1\">"));
    Add(8, QStringLiteral("<Input><DataItem DataType=\"OctetString\" Length=\"%1\" TextId=\"IDT_Input_1\"/></Input>")
               .arg(S.Input_Length));
    Add(8, QStringLiteral("<Output><DataItem DataType=\"OctetString\" Length=\"%1\" TextId=\"IDT_Output_1\"/></Output>")
               .arg(S.Output_Length));
    Add(7, Q("</IOData>"));
    Add(7, Q("<RecordDataList>"));
    Add(8, Q("<ParameterRecordDataItem Index=\"128\" Length=\"2\">"));
    Add(9, Q("<Name TextId=\"IDT_NAME_M1_IDT_REF_channel\"/>"));
    Add(9, Q("<Const ByteOffset=\"0\" Data=\"0x00,0x00\"/>"));
    Add(9, Q("<Ref TextId=\"IDT_REF_reaction_to_cpu_stop\" Visible=\"true\" DataType=\"BitArea\" ByteOffset=\"0\" "
             "BitOffset=\"0\" BitLength=\"2\" DefaultValue=\"2\" AllowedValues=\"0..2\" "
             "ValueItemTarget=\"IDV_reaction_to_cpu_stop\" ID=\"IDT_REF_reaction_to_cpu_stop\"/>"));
    Add(9, Q("<MenuList>"));
    Add(10, Q("<MenuItem ID=\"IDT_NAME_M1_IDT_REF_channel\">"));
    Add(11, Q("<Name TextId=\"IDT_NAME_M1_IDT_REF_channel\"/>"));
    Add(11, Q("<MenuRef MenuTarget=\"IDT_NAME_M1_Base_Parameters\"/>"));
    Add(10, Q("</MenuItem>"));
    Add(10, Q("<MenuItem ID=\"IDT_NAME_M1_Base_Parameters\">"));
    Add(11, Q("<Name TextId=\"IDT_NAME_M1_Base_Parameters\"/>"));
    Add(11, Q("<ParameterRef ParameterTarget=\"IDT_REF_reaction_to_cpu_stop\"/>"));
    Add(10, Q("</MenuItem>"));
    Add(9, Q("</MenuList>"));
    Add(8, Q("</ParameterRecordDataItem>"));
    Add(7, Q("</RecordDataList>"));
    Add(7, Q("<ModuleInfo>"));
    Add(8, Q("<Name TextId=\"IDT_NAME_M1\"/>"));
    Add(8, Q("<InfoText TextId=\"IDT_INFO_M1\"/>"));
    Add(7, Q("</ModuleInfo>"));
    Add(6, Q("</VirtualSubmoduleItem>"));
    Add(5, Q("</VirtualSubmoduleList>"));
    Add(4, Q("</ModuleItem>"));
    Add(3, Q("</ModuleList>"));
    Add(3, Q("<ValueList>"));
    Add(4, Q("<ValueItem ID=\"IDV_reaction_to_cpu_stop\">"));
    Add(5, Q("<Assignments>"));
    Add(6, Q("<Assign TextId=\"IDT_ASSIGN_do_set_substitude_values\" Content=\"0\"/>"));
    Add(6, Q("<Assign TextId=\"IDT_ASSIGN_do_values_will_hold\" Content=\"1\"/>"));
    Add(6, Q("<Assign TextId=\"IDT_ASSIGN_do_continue_counting\" Content=\"2\"/>"));
    Add(5, Q("</Assignments>"));
    Add(4, Q("</ValueItem>"));
    Add(3, Q("</ValueList>"));
    Add(3, Q("<CategoryList>"));
    Add(4, Q("<CategoryItem ID=\"IDC_DI\" TextId=\"IDT_CATEGORY_DI\">"));
    Add(5, Q("<InfoText TextId=\"IDT_INFO_DI\"/>"));
    Add(4, Q("</CategoryItem>"));
    Add(4, Q("<CategoryItem ID=\"IDC_DO\" TextId=\"IDT_CATEGORY_DO\">"));
    Add(5, Q("<InfoText TextId=\"IDT_INFO_DO\"/>"));
    Add(4, Q("</CategoryItem>"));
    Add(3, Q("</CategoryList>"));
    Add(3, Q("<ExternalTextList>"));
    Add(4, Q("<PrimaryLanguage>"));
    struct TText
    {
        const char *Id, *Bacnet, *Mbus; // Mbus nullptr: the same text
    };
    static const TText Texts[] = {
        {"IDT_INFO_Device", "Morvik Gateways", nullptr},
        {"IDT_NAME_DAP1", "BACdev", "MBmaster"},
        {"IDT_INFO_DAP1", "Profinet BACNET Adapter", "Profinet MBUS master Adapter"},
        {"IDT_SUBSLOT_1", "Subslot 1", nullptr},
        {"IDT_SUBSLOT_Interface", "Interface", nullptr},
        {"IDT_SUBSLOT_Port1", "Port 1", nullptr},
        {"IDT_SUBSLOT_Port2", "Port 2", nullptr},
        {"IDT_RECORD_NAME_Head", "Parameters of head module", nullptr},
        {"IDT_REF_Power", "Percent power", nullptr},
        {"IDT_NAME_VS1", "Submodule V1", nullptr},
        {"IDT_INFO_VS1", "Description of submodule V1", nullptr},
        {"IDT_NAME_IS", "I", nullptr},
        {"IDT_NAME_PS1", "P1", nullptr},
        {"IDT_NAME_PS2", "P2", nullptr},
        {"IDT_NAME_M1", "Module", nullptr},
        {"IDT_INFO_M1", "device BACNET", "dispositivo MBUS"},
        {"IDT_NAME_FAP", "FAP for BACNET", "FAP for MBUS"},
        {"IDT_INFO_FAP", "Description of FAP for BACNET", "Description of FAP for MBUS"},
        {"IDT_RECORD_NAME_SlotCluster", "Parameters of the FAP", nullptr},
        {"IDT_REF_SlotClusterBegin", "Beginning of slot cluster", nullptr},
        {"IDT_NAME_M_PB1", "BACNET", "MBUS master "},
        {"IDT_INFO_M_PB1", "Description of BACNET", "Description of MBUS master"},
        {"IDT_NAME_S_PB1", "Module of a BACNET", "Module of a MBUS master"},
        {"IDT_INFO_S_PB1", "Description of module of a BACNET", "Description of module of a MBUS master"},
        {"IDT_PB_Input", "Digital input BACNET", "Digital input MBUS master"},
        {"IDT_PB_InputBit0", "Digital input bit BACNET", "Digital input bit MBUS master"},
        {"IDT_NAME_S1", "Submodule 1", nullptr},
        {"IDT_INFO_S1", "Description of submodule 1", nullptr},
        {"IDT_Input_1", "Input byte", nullptr},
        {"IDT_Output_1", "Output word", nullptr},
        {"IDT_CATEGORY_DI", "Digital Input", nullptr},
        {"IDT_INFO_DI", "Description of digital input", nullptr},
        {"IDT_CATEGORY_DO", "Digital output", nullptr},
        {"IDT_INFO_DO", "Description of digital output", nullptr},
        {"IDT_NAME_M1_IDT_REF_channel", "Canale x", nullptr},
        {"IDT_REF_reaction_to_cpu_stop", "Reaction to CPU STOP", nullptr},
        {"IDT_NAME_M1_Base_Parameters", "Base Parameters", nullptr},
        {"IDT_ASSIGN_do_set_substitude_values", "Output substitute value", nullptr},
        {"IDT_ASSIGN_do_values_will_hold", "Keep last value", nullptr},
        {"IDT_ASSIGN_do_continue_counting", "Continue operation", nullptr}};
    const int Count = int(sizeof(Texts) / sizeof(Texts[0]));
    for (int k = 0; k < Count; ++k) {
        const TText &T = Texts[k];
        const QString Id = Q(T.Id), Value = T.Mbus ? By(T.Bacnet, T.Mbus) : Q(T.Bacnet);
        // The last three carry their attributes the other way round.
        Add(5, k < Count - 3 ? QStringLiteral("<Text TextId=\"%1\" Value=\"%2\"/>").arg(Id, Value)
                             : QStringLiteral("<Text Value=\"%2\" TextId=\"%1\"/>").arg(Id, Value));
    }
    Add(4, Q("</PrimaryLanguage>"));
    Add(3, Q("</ExternalTextList>"));
    Add(2, Q("</ApplicationProcess>"));
    Add(1, Q("</ProfileBody>"));
    Add(0, Q("</ISO15745Profile>"));
    return L;
}

void Write_GSDML_File(const QString &Path, const QString &ParGen_File) { Write_File(Path, ParGen_File, false); }
void Write_GSDML_File_M_Bus(const QString &Path, const QString &ParGen_File) { Write_File(Path, ParGen_File, true); }

QString GSDML_Fixed_Part_1(int Type)
{
    return Type == 1002 ? QStringLiteral("GSDML-V2.31-Morvik-QR52330") : QStringLiteral("GSDML-V2.31-Morvik-QR52320");
}

QString GSDML_Fixed_Part_2(TDateTime Day)
{
    int Y, M, D;
    DecodeDate(Day, Y, M, D);
    return QStringLiteral("-%1%2%3.xml")
        .arg(Y)
        .arg(M, 2, 10, QLatin1Char('0'))
        .arg(D, 2, 10, QLatin1Char('0'));
}

QString GSDML_File_Name(const QString &Fix1, const QString &User_Part, const QString &Fix2)
{
    if (User_Part.trimmed().isEmpty())
        return Fix1 + Fix2;
    return Fix1 + (User_Part.startsWith(QLatin1Char('_')) ? QString() : QStringLiteral("_")) + User_Part + Fix2;
}
