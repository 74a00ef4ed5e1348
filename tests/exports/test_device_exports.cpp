// The device-description exports from hand-written project files: the EDE
// file on its three paths, the register map, the GSD and the GSDML file, each
// read back by an independent reader (Python's csv, xmllint) as well as
// compared byte for byte. The golden files made from projects that the forms
// wrote are checked where those forms are tested (tests/mbus, tests/shell).
#include "export_reader.h"
#include "support/test_files.h"

#include "exports/ede_export.h"
#include "exports/gsd_export.h"
#include "exports/gsdml_export.h"
#include "core/language.h"
#include "exports/register_map.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/exceptions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace lwtest;

namespace {

QByteArray Crlf_Lines(std::initializer_list<const char *> L)
{
    QByteArray Out;
    for (const char *S : L)
        Out += QByteArray(S) + "\r\n";
    return Out;
}

class DeviceExports : public ::testing::Test
{
protected:
    DeviceExports()
    {
        QDir(Dir.path()).mkdir(QStringLiteral("TEMPLATE"));
        P.Type = 19;
        P.Name = QStringLiteral("Plant");
        P.Template_Dir = Path("TEMPLATE");
        P.Stamp = DateTimeFromQt(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
        P.Files = TProject_Files();
        P.Files.File_ParGen = Path("ParGen.xml");
        P.Files.File_BACnet_1 = Path("BACnet_SetAccess.xml");
        P.Files.File_MBus = Path("M_Bus.xml");
        P.Files.File_MBus_Custom_SL = Path("M_Bus_Custom_SL.xml");
    }

    QString Path(const char *Name) const { return QDir(Dir.path()).filePath(QLatin1String(Name)); }
    void Put(const char *Name, const QByteArray &Text) const { Write_File(Path(Name), Text); }

    // The EDE file of the project, written and read back.
    QByteArray EDE()
    {
        const QString Out = Path("out.csv");
        QFile::remove(Out);
        Create_BACnet_EDE_File(Out, P);
        return Read_File(Out);
    }
    // Its object lines, without the seven header lines.
    QByteArray EDE_Objects()
    {
        const QByteArray All = EDE();
        int At = 0;
        for (int k = 0; k < 7; ++k)
            At = All.indexOf("\r\n", At) + 2;
        return All.mid(At);
    }
    QByteArray Map(int Type)
    {
        const QString Out = Path("map.csv");
        Create_PROFINET_Map_File(Out, Type, P.Files.File_MBus_Custom_SL, P.Template_Dir);
        return Read_File(Out);
    }

    QTemporaryDir Dir;
    TEDE_Project P;
};

const char *const EDE_Header_19 = "PROJECT_NAME; MorvikCorp-QR52307-Plant;;;;;;\r\n"
                                  "VERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
                                  "TIMESTAMP_OF_LAST_CHANGE;09:07:03 05/03/2024;;;;;;\r\n"
                                  "AUTHOR_OF_LAST_CHANGE;MorvikCorp;;;;;;\r\n"
                                  "VERSION_OF_LAYOUT;2;;;;;;\r\n"
                                  "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
                                  "# keyname;device obj.-instance;object-name;object-type;object-instance;"
                                  "description;unit-code;\r\n";

// The object table of the BACnet forms, with a Windows-1252 letter.
const QByteArray EDE_Access_Table =
    "<BACnet_to_Modbus><BACnet_in_Read>"
    "<row Data_Type=\"ANALOG INPUT\" Eng_Unit=\"62\" Mnemonic=\"Room temperature sensor 1\"/>"
    "<row Data_Type=\"BIT STRING VALUE\" Eng_Unit=\"95\" Mnemonic=\"Bits\"/>"
    "<row Data_Type=\" binary input \" Eng_Unit=\"95\" Mnemonic=\"Door\"/>"
    "</BACnet_in_Read><BACnet_in_Write>"
    "<row Data_Type=\"Analog Out\" Eng_Unit=\"98\" Mnemonic=\"Set point\"/>"
    "<row Data_Type=\"Analog Input\" Eng_Unit=\"x1\" Mnemonic=\"Caf\xC3\xA9\"/>"
    "</BACnet_in_Write></BACnet_to_Modbus>";

const QByteArray ParGen_100 = "<Par_Gen><BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>100</BACnet_DEV_IDE>"
                              "<BACnet_Ser_DEV_IDE>7</BACnet_Ser_DEV_IDE></Par_Gen>";

} // namespace

TEST_F(DeviceExports, EdeOfTheAccessTableReadsBackIntoItsColumns)
{
    Put("ParGen.xml", ParGen_100);
    Put("BACnet_SetAccess.xml", EDE_Access_Table);
    // Unknown names ("BIT STRING VALUE") are analog inputs and count with
    // them; names are trimmed and taken in any case; the unit is as stored.
    const QByteArray Objects = Crlf_Lines({"100_Room temperature sensor 1_0;100;Room temperature;0;0;Room temperature;62;",
                                     "100_Bits_1;100;Bits;0;1;Bits;95;", "100_Door_0;100;Door;3;0;Door;95;",
                                     "100_Set point_0;100;Set point;1;0;Set point;98;",
                                     "100_Caf\xE9_2;100;Caf\xE9;0;2;Caf\xE9;x1;"});
    EXPECT_EQ(EDE(), QByteArray(EDE_Header_19) + Objects);

    // Python's csv reads 7 header rows and one row per object, 7 fields and
    // the empty one after the last ";".
    const std::vector<QStringList> Rows = Csv_Rows(Path("out.csv"));
    ASSERT_EQ(Rows.size(), 12u);
    EXPECT_EQ(Rows[0], QStringList({"PROJECT_NAME", " MorvikCorp-QR52307-Plant", "", "", "", "", "", ""}));
    EXPECT_EQ(Rows[6][6], "unit-code");
    EXPECT_EQ(Rows[7], QStringList({"100_Room temperature sensor 1_0", "100", "Room temperature", "0", "0",
                                    "Room temperature", "62", ""}));
    EXPECT_EQ(Rows[11], QStringList({"100_Caf\u00e9_2", "100", "Caf\u00e9", "0", "2", "Caf\u00e9", "x1", ""}));
    for (const QStringList &R : Rows)
        EXPECT_EQ(R.size(), 8) << R.join('|').toStdString();
}

TEST_F(DeviceExports, EdeDeviceInstanceNamesAndModels)
{
    Put("BACnet_SetAccess.xml", EDE_Access_Table);
    struct
    {
        const char *ParGen;
        const char *First_Line;
    } Cases[] = {
        // MS/TP (1) takes the serial instance; 2 does not on this path.
        {"<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>100</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>7</BACnet_Ser_DEV_IDE></Par_Gen>",
         "7_Room temperature sensor 1_0;7;Room temperature;0;0;Room temperature;62;"},
        {"<Par_Gen><BACnet_Type>2</BACnet_Type><BACnet_DEV_IDE>100</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>7</BACnet_Ser_DEV_IDE></Par_Gen>",
         "100_Room temperature sensor 1_0;100;Room temperature;0;0;Room temperature;62;"},
        // 32-character names when the limit is exactly "1"; the key keeps the whole mnemonic.
        {"<Par_Gen><BACnet_DEV_IDE>100</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>",
         "100_Room temperature sensor 1_0;100;Room temperature sensor 1;0;0;Room temperature sensor 1;62;"},
        // No instance (a project without one, after one that had it): keys begin with "_".
        {"<Par_Gen/>", "_Room temperature sensor 1_0;;Room temperature;0;0;Room temperature;62;"},
        {nullptr, "_Room temperature sensor 1_0;;Room temperature;0;0;Room temperature;62;"},
    };
    for (const auto &C : Cases) {
        if (C.ParGen)
            Put("ParGen.xml", C.ParGen);
        else
            QFile::remove(Path("ParGen.xml"));
        EXPECT_TRUE(EDE_Objects().startsWith(QByteArray(C.First_Line) + "\r\n")) << (C.ParGen ? C.ParGen : "none");
    }

    // The models without an object table give the header alone; the model
    // code is empty where a model has none.
    for (int Type : {20, 1002, 1003}) {
        P.Type = Type;
        EXPECT_EQ(EDE_Objects(), "") << Type;
    }
    P.Type = 1002;
    EXPECT_TRUE(EDE().startsWith("PROJECT_NAME; MorvikCorp--Plant;;;;;;\r\n"));
    EXPECT_EQ(EDE_Model_Code(20), "ZQR001");
    EXPECT_EQ(EDE_Model_Code(16), "QR52332");
    EXPECT_EQ(EDE_Model_Code(2016), "");
    // Without the table file: the header alone.
    P.Type = 19;
    QFile::remove(Path("BACnet_SetAccess.xml"));
    EXPECT_EQ(EDE_Objects(), "");
}

TEST_F(DeviceExports, EdeOfTheMBusNetwork)
{
    // A wireless meter first in the file; a wired primary and a wired
    // secondary one; a second wireless meter at address -1.
    Put("ParGen.xml", "<Par_Gen><BACnet_Type>2</BACnet_Type><BACnet_DEV_IDE>555</BACnet_DEV_IDE>"
                      "<BACnet_Ser_DEV_IDE>100</BACnet_Ser_DEV_IDE></Par_Gen>");
    Put("M_Bus.xml",
        "<M-Bus_Network>"
        "<Nodo Enable_Node=\"1\" MBus_Type=\"0\" wMBus_Add=\"305441741\" Descrizione=\"Water\" Node_State=\"1\" "
        "NS_VarType=\"1\" Ident_Num=\"129\"><Variabile Enable=\"1\" Desc=\"Volume\" Type=\"2\" BACnet_EngUnits=\"80\"/></Nodo>"
        "<Nodo Enable_Node=\"1\" MBus_Type=\"1\" Node_ID_Type=\"0\" ID_Primary=\"5\" Descrizione=\"Boiler heat meter\" "
        "Node_State=\"1\" Ident_Num=\"1\">"
        "<Variabile Enable=\"1\" Desc=\"VIFE 131\" Type=\"19\" Dim=\"2\" VIFE=\"131\"/>"
        "<Variabile Enable=\"1\" Desc=\"VIFE 135\" Type=\"19\" VIFE=\"135\"/>"
        "<Variabile Enable=\"1\" Desc=\"VIFE 150\" Type=\"19\" VIFE=\"150\"/>"
        "<Variabile Enable=\"0\" Desc=\"Off\" Type=\"0\"/>"
        "<Variabile Enable=\"1\" Desc=\"Name\" Type=\"21\" Dim=\"7\" Length=\"12\"/>"
        "<Variabile Enable=\"1\" Desc=\"When\" Type=\"20\"/></Nodo>"
        "<Nodo Enable_Node=\"1\" MBus_Type=\"0\" wMBus_Add=\"-1\" Descrizione=\"Heat\">"
        "<Variabile Enable=\"1\" Desc=\"Flow\" Type=\"30\"/>"
        "<Variabile Enable=\"1\" Desc=\"Power\" Type=\"5\" BACnet_EngUnits=\"48\"/></Nodo>"
        "<Nodo Enable_Node=\"0\" MBus_Type=\"1\" Descrizione=\"Off\"><Variabile Enable=\"1\" Desc=\"X\" Type=\"0\"/></Nodo>"
        "<Nodo Enable_Node=\"1\" MBus_Type=\"2\" Descrizione=\"Other\"><Variabile Enable=\"1\" Desc=\"X\" Type=\"0\"/></Nodo>"
        "<Nodo Enable_Node=\"1\" MBus_Type=\"1\" Node_ID_Type=\"1\" ID_Secondary=\"87\" Descrizione=\"Gas\" "
        "Var_List_Type=\"1\"><Variabile Enable=\"1\" Desc=\"Pos AI\" BACnet_DataType=\"0\"/>"
        "<Variabile Enable=\"1\" Desc=\"Pos DT\" BACnet_DataType=\"1\"/>"
        "<Variabile Enable=\"1\" Desc=\"Pos none\" BACnet_DataType=\"3\"/></Nodo>"
        "</M-Bus_Network>");
    const QByteArray Meters = Crlf_Lines({
        "100_P-5_NS_Boiler heat m_0;100;NS_Boiler heat m;48;0;NS_Boiler heat m;95;",
        "100_P-5_IN_Boiler heat m_1;100;IN_Boiler heat m;48;1;IN_Boiler heat m;95;",
        "100_P-5_VIFE 131_0;100;VIFE 131;0;0;VIFE 131;95;",
        "100_P-5_VIFE 135_2;100;VIFE 135;48;2;VIFE 135;95;",
        "100_P-5_Name_0;100;Name;40;0;Name;95;",
        "100_P-5_When_0;100;When;44;0;When;95;",
        "100_S-87_Pos AI_1;100;Pos AI;0;1;Pos AI;95;",
        "100_S-87_Pos DT_1;100;Pos DT;44;1;Pos DT;95;",
        "100_W-1234ABCD_NS_Water_2;100;NS_Water;0;2;NS_Water;95;",
        "100_W-1234ABCD_Volume_3;100;Volume;0;3;Volume;80;",
        "100_W-FFFFFFFF_Power_4;100;Power;0;4;Power;48;",
    });
    P.Type = 21;
    EXPECT_EQ(EDE_Objects(), Meters + Crlf_Lines({"100_Dev100_ApReS_0;100;Dev100_ApReS;14;0;Dev100_ApReS;95;",
                                            "100_Dev100_Addr_1;100;Dev100_Addr;14;1;Dev100_Addr;95;",
                                            "100_Dev100_ExCom_2;100;Dev100_ExCom;14;2;Dev100_ExCom;95;",
                                            "100_Dev100_ResCo_3;100;Dev100_ResCo;14;3;Dev100_ResCo;95;"}));
    EXPECT_TRUE(EDE().startsWith("PROJECT_NAME; MorvikCorp-QR52304-Plant;;;;;;\r\n"));
    EXPECT_EQ(Csv_Rows(Path("out.csv")).size(), 7u + 11u + 4u);

    // 32-character names, also for the commands, which are never cut.
    Put("ParGen.xml", "<Par_Gen><BACnet_DEV_IDE>100</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    P.Type = 1;
    const QByteArray Long = EDE_Objects();
    EXPECT_TRUE(Long.startsWith("100_P-5_NS_Boiler heat meter_0;100;NS_Boiler heat meter;48;0;")) << Long.toStdString();
    EXPECT_TRUE(Long.endsWith(Crlf_Lines({"100_Device100_AppReset_SUBCODE_0;100;Device100_AppReset_SUBCODE;14;0;Device100_AppReset_SUBCODE;95;",
                                    "100_Device100_Address_1;100;Device100_Address;14;1;Device100_Address;95;",
                                    "100_Device100_Execute_Command_2;100;Device100_Execute_Command;14;2;Device100_Execute_Command;95;",
                                    "100_Device100_Reset_Converter_3;100;Device100_Reset_Converter;14;3;Device100_Reset_Converter;95;"})))
        << Long.toStdString();

    // No network and no settings: the four commands of device 1.
    QFile::remove(Path("M_Bus.xml"));
    QFile::remove(Path("ParGen.xml"));
    EXPECT_EQ(EDE_Objects(), Crlf_Lines({"_Dev1_ApReS_0;;Dev1_ApReS;14;0;Dev1_ApReS;95;", "_Dev1_Addr_1;;Dev1_Addr;14;1;Dev1_Addr;95;",
                                   "_Dev1_ExCom_2;;Dev1_ExCom;14;2;Dev1_ExCom;95;", "_Dev1_ResCo_3;;Dev1_ResCo;14;3;Dev1_ResCo;95;"}));

    // A network that is not XML: an error that names it, and no file.
    Put("M_Bus.xml", "<M-Bus_Network>");
    QFile::remove(Path("out.csv"));
    EXPECT_THROW(Create_BACnet_EDE_File(Path("out.csv"), P), Exception);
    EXPECT_FALSE(QFile::exists(Path("out.csv")));
}

namespace {

QByteArray Template_Var(const char *Frame, const char *Type, const char *Split1, const char *Split4, const char *Desc,
                        const char *Units, const char *Options)
{
    return QByteArray("<Var><FrameNumber>") + Frame + "</FrameNumber><ObjectType>" + Type + "</ObjectType><Units>" +
           Units + "</Units><Options>" + Options + "</Options><ON_Split1>" + Split1 +
           "</ON_Split1><ON_Split2>'</ON_Split2><ON_Split3>'</ON_Split3><ON_Split4>" + Split4 +
           "</ON_Split4><Description>" + Desc + "</Description></Var>";
}

// A device of the list, with Enables marks for its template's variables
// outside frame 0 (each "1" unless given).
QByteArray Device(const char *Template, const char *Id_Type, const char *Id, const char *NS, const char *IN,
                  const char *MSB, const char *SST, const char *Third, int Enables = 5, const char *Mark = "1")
{
    QByteArray Vars;
    for (int i = 0; i < Enables; ++i)
        Vars += QByteArray("<Var><Enable>") + Mark + "</Enable></Var>";
    return QByteArray("<Device><Template>") + Template + "</Template><Description>d</Description><ID_Type>" + Id_Type +
           "</ID_Type><ID_MBus>" + Id + "</ID_MBus><Node_State>" + NS + "</Node_State><Identification_Number>" + IN +
           "</Identification_Number><MSB>" + MSB + "</MSB><SST>" + SST + "</SST><Third_Field>" + Third +
           "</Third_Field><List_Vars>" + Vars + "</List_Vars></Device>";
}

} // namespace

class TemplateExports : public DeviceExports
{
protected:
    TemplateExports()
    {
        Put("TEMPLATE/Meter.xml",
            "<Template><List_Variables>" + Template_Var("0", "48", "NS_", "'", "Node state", "95", "0") +
                Template_Var("0", "48", "IN_", "'", "Ident", "95", "0") +
                Template_Var("1", "2", "AHU-", "'Temp", "Supply air", "62", "3") +
                Template_Var("1", "4", "Fan_", "'", "Fan", "95", "1") +
                Template_Var("2", "13", "Mode_", "'", "Mode", "95", "0") +
                Template_Var("2", "30", "Door_", "'", "Door", "95", "0") +
                Template_Var("3", "23", "Acc_", "'", "Pulses", "95", "1") + "</List_Variables></Template>");
        Put("TEMPLATE/Plain.xml",
            "<Template><List_Variables>" + Template_Var("1", "0", "T_", "'", "Temp", "62", "0") +
                "</List_Variables></Template>");
        // A device whose template is missing, one whose name differs in case.
        Put("M_Bus_Custom_SL.xml", "<Configuration_MBus_BACnet><List_Devices>" +
                                       Device("Meter.xml", "0", "5", "1", "1", "7", "12", "5") +
                                       Device("Missing.xml", "0", "6", "1", "1", "1", "1", "1") +
                                       Device("METER.XML", "1", "12345678", "0", "1", "", "3", "12") +
                                       Device("Plain.xml", "0", "9", "0", "0", "1", "2", "3") +
                                       "</List_Devices></Configuration_MBus_BACnet>");
        Put("ParGen.xml", "<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>200</BACnet_DEV_IDE>"
                          "<BACnet_Ser_DEV_IDE>7</BACnet_Ser_DEV_IDE></Par_Gen>");
    }
};

TEST_F(TemplateExports, EdeOfTheTemplateDevices)
{
    P.Type = 1001;
    // The device instance is always the IP one; the first header variable
    // follows the node state, the later ones the identification number;
    // object types the image does not count keep instance 0; names are
    // never cut.
    EXPECT_EQ(EDE_Objects(),
              Crlf_Lines({"200_MVK_Reset_Converter_0;200;Device_200_MVK_Reset_Converter;5;0;MVK_Reset_Converter;95;",
                    "200_P-5_NS_07'12'005'_0;200;NS_07'12'005';48;0;Node state;95;",
                    "200_P-5_IN_07'12'005'_1;200;IN_07'12'005';48;1;Ident;95;",
                    "200_P-5_AHU-07'12'005'Temp_0;200;AHU-07'12'005'Temp;2;0;Supply air;62;",
                    "200_P-5_Fan_07'12'005'_0;200;Fan_07'12'005';4;0;Fan;95;",
                    "200_P-5_Mode_07'12'005'_0;200;Mode_07'12'005';13;0;Mode;95;",
                    "200_P-5_Door_07'12'005'_0;200;Door_07'12'005';30;0;Door;95;",
                    "200_P-5_Acc_07'12'005'_0;200;Acc_07'12'005';23;0;Pulses;95;",
                    "200_S-12345678_IN_'03'012'_2;200;IN_'03'012';48;2;Ident;95;",
                    "200_S-12345678_AHU-'03'012'Temp_1;200;AHU-'03'012'Temp;2;1;Supply air;62;",
                    "200_S-12345678_Fan_'03'012'_1;200;Fan_'03'012';4;1;Fan;95;",
                    "200_S-12345678_Mode_'03'012'_1;200;Mode_'03'012';13;1;Mode;95;",
                    "200_S-12345678_Door_'03'012'_0;200;Door_'03'012';30;0;Door;95;",
                    "200_S-12345678_Acc_'03'012'_1;200;Acc_'03'012';23;1;Pulses;95;",
                    "200_P-9_T_01'02'003'_0;200;T_01'02'003';0;0;Temp;62;"}));
    EXPECT_TRUE(EDE().startsWith("PROJECT_NAME; MorvikCorp--Plant;;;;;;\r\n"));
    EXPECT_EQ(Csv_Rows(Path("out.csv")).back(),
              QStringList({"200_P-9_T_01'02'003'_0", "200", "T_01'02'003'", "0", "0", "Temp", "62", ""}));

    // Without a device list: the reset object alone.
    QFile::remove(Path("M_Bus_Custom_SL.xml"));
    EXPECT_EQ(EDE_Objects(), Crlf_Lines({"200_MVK_Reset_Converter_0;200;Device_200_MVK_Reset_Converter;5;0;MVK_Reset_Converter;95;"}));
}

TEST_F(TemplateExports, RegisterMapOfBothModels)
{
    // Every item the image places, where it places it: a binary object takes
    // one byte.
    const QByteArray Map_1002 = Crlf_Lines({"Registers; ID Type; ID; Description;ReadWrite;",
                                            "0-3;Primary;5;Node State;Read Only;",
                                            "4-7;Primary;5;Identification Number;Read Only;",
                                            "8-11;Primary;5;AHU-07'12'005'Temp, Supply air;Read/Write*;",
                                            "12-12;Primary;5;Fan_07'12'005', Fan;Read/Write;",
                                            "13-16;Primary;5;Mode_07'12'005', Mode;Read Only;",
                                            "17-20;Primary;5;Door_07'12'005', Door;Read Only;",
                                            "21-24;Primary;5;Acc_07'12'005', Pulses;Read/Write;",
                                            "25-28;Secondary;12345678;Identification Number;Read Only;",
                                            "29-32;Secondary;12345678;AHU-00'03'012'Temp, Supply air;Read/Write*;",
                                            "33-33;Secondary;12345678;Fan_00'03'012', Fan;Read/Write;",
                                            "34-37;Secondary;12345678;Mode_00'03'012', Mode;Read Only;",
                                            "38-41;Secondary;12345678;Door_00'03'012', Door;Read Only;",
                                            "42-45;Secondary;12345678;Acc_00'03'012', Pulses;Read/Write;",
                                            "46-49;Primary;9;T_01'02'003', Temp;Read Only;"});
    EXPECT_EQ(Map(1002), Map_1002);
    const std::vector<QStringList> Rows = Csv_Rows(Path("map.csv"));
    ASSERT_EQ(Rows.size(), 15u);
    EXPECT_EQ(Rows[0], QStringList({"Registers", " ID Type", " ID", " Description", "ReadWrite", ""}));
    EXPECT_EQ(Rows[3], QStringList({"8-11", "Primary", "5", "AHU-07'12'005'Temp, Supply air", "Read/Write*", ""}));

    // Modbus TCP counts 16-bit registers, and every item starts on one: a
    // one-byte value fills its register.
    const QByteArray Map_1003 = Map(1003);
    QByteArray Expected = Map_1002;
    for (const auto &[From, To] : std::initializer_list<std::pair<const char *, const char *>>{
             {"\n0-3;", "\n0-1;"}, {"\n4-7;", "\n2-3;"}, {"\n8-11;", "\n4-5;"}, {"\n12-12;", "\n6-6;"},
             {"\n13-16;", "\n7-8;"}, {"\n17-20;", "\n9-10;"}, {"\n21-24;", "\n11-12;"}, {"\n25-28;", "\n13-14;"},
             {"\n29-32;", "\n15-16;"}, {"\n33-33;", "\n17-17;"}, {"\n34-37;", "\n18-19;"}, {"\n38-41;", "\n20-21;"},
             {"\n42-45;", "\n22-23;"}, {"\n46-49;", "\n24-25;"}})
        Expected.replace(From, To);
    EXPECT_EQ(Map_1003, Expected);

    // A variable the device list disables is no item, as in the image.
    Put("M_Bus_Custom_SL.xml", "<Configuration_MBus_BACnet><List_Devices>" +
                                   Device("Plain.xml", "0", "9", "1", "0", "1", "2", "3", 1, "0") +
                                   "</List_Devices></Configuration_MBus_BACnet>");
    EXPECT_EQ(Map(1002), Crlf_Lines({"Registers; ID Type; ID; Description;ReadWrite;"}));

    // A hand-edited list with fewer marks than the template's variables is
    // refused as the build refuses it, naming the list and the device's row;
    // the map file keeps what it held.
    Put("M_Bus_Custom_SL.xml", "<Configuration_MBus_BACnet><List_Devices>" +
                                   Device("Plain.xml", "0", "9", "1", "0", "1", "2", "3", 1) +
                                   Device("Meter.xml", "0", "5", "1", "1", "7", "12", "5", 4) +
                                   "</List_Devices></Configuration_MBus_BACnet>");
    Put("map.csv", "old");
    try {
        Map(1002);
        ADD_FAILURE() << "written";
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message, "M_Bus_Custom_SL.xml, row 2: the device lists fewer variables than its template "
                             "\"Meter.xml\" holds; open and save the M-Bus configuration again");
    }
    EXPECT_EQ(Read_File(Path("map.csv")), "old");

    QFile::remove(Path("M_Bus_Custom_SL.xml"));
    EXPECT_EQ(Map(1002), Crlf_Lines({"Registers; ID Type; ID; Description;ReadWrite;"}));
}

TEST_F(DeviceExports, GsdModulesSlotsAndFrames)
{
    struct
    {
        int In, Out;
        std::vector<const char *> Modules; // the module lines
    } Cases[] = {
        {64, 130,
         {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01", "Module=\"DI  (PORT2)    \" 0x42,0x3F,0x00,0x02",
          "Module=\"DI  (PORT3)    \" 0x42,0x01,0x00,0x03", "Module=\"DO  (PORT4)    \" 0x82,0x3F,0x00,0x04"}},
        {0, 1, {"Module=\"DI  (PORT1)    \" 0x42,0x00,0x00,0x01"}},
        {10, 0, {"Module=\"DO  (PORT1)    \" 0x82,0x09,0x00,0x01"}},
        {0, 0, {}},
    };
    for (const auto &C : Cases) {
        const QStringList L = GSD_Lines(C.In, C.Out);
        QStringList Modules;
        for (const QString &Line : L)
            if (Line.startsWith("Module="))
                Modules << Line;
        QStringList Expected;
        for (const char *M : C.Modules)
            Expected << M;
        EXPECT_EQ(Modules, Expected) << C.In << "/" << C.Out;
        EXPECT_TRUE(L.contains(QStringLiteral("Max_Module=%1").arg(C.Modules.size())));
    }
    // 130/64 whole, and its module and slot blocks.
    GSD_NB_IN = 64;
    GSD_NB_OUT = 130;
    const QString Out = Path("slave.gsd");
    Save_GSD_File(Out);
    const QByteArray Gsd = Read_File(Out);
    Expect_Golden_Bytes(Gsd, QStringLiteral("PROFIBUS_130_64.gsd"));
    for (const char *Part : {"\r\nMax_Input_Len=130\r\nMax_Output_Len=64\r\nMax_Data_Len=194\r\n",
                             "\r\nModule=\"DI  (PORT3)    \" 0x42,0x01,0x00,0x03\r\n3\r\nEndModule\r\n",
                             "\r\nSlotDefinition\r\nSlot(1) = \"Slot 1\" 1 1\r\nSlot(2) = \"Slot 2\" 2 2\r\n"
                             "Slot(3) = \"Slot 3\" 3 3\r\nSlot(4) = \"Slot 4\" 4 4\r\nEndSlotDefinition\r\n\r\n\r\n\r\n\r\n"})
        EXPECT_TRUE(Gsd.contains(Part)) << Part;
    EXPECT_TRUE(Gsd.startsWith(";\r\n;********************** BACnet / PROFIBUS Slave - Converter *************************\r\n"));
    // The independent check: 85-character frames, as many modules and slots as Max_Module.
    const TReader_Run R = Read_Export("gsd", Out);
    EXPECT_EQ(R.Exit, 0) << R.Err.toStdString();
    EXPECT_EQ(R.Out.trimmed(), "frames=18 modules=4 slots=4");

    // Module numbers past 255 keep all their hexadecimal digits.
    EXPECT_TRUE(GSD_Lines(0, 300 * 64).contains("Module=\"DI  (PORT300)    \" 0x42,0x3F,0x00,0x12C"));
}

TEST_F(DeviceExports, GsdmlSettingsAndLayout)
{
    struct
    {
        const char *ParGen; // nullptr: no file
        bool M_Bus;
        int In, Out;
        const char *Name;
    } Cases[] = {
        {nullptr, false, 1439, 1439, "dnslave"},
        {nullptr, true, 1439, 1439, "devicestation"},
        {"<Par_Gen><PROFINET_NB_IN>100</PROFINET_NB_IN><PROFINET_NB_OUT>20</PROFINET_NB_OUT></Par_Gen>", false, 20, 100,
         "dnslave"},
        {"<Par_Gen><PROFINET_NB_IN>100</PROFINET_NB_IN><PROFINET_NB_OUT>20</PROFINET_NB_OUT></Par_Gen>", true, 20, 20,
         "devicestation"},
        {"<Par_Gen><PROFINET_NB_OUT>x</PROFINET_NB_OUT></Par_Gen>", false, 1439, 1439, "dnslave"},
        {"<Par_Gen><PROFINET_NAME_STA>plant-4.hall</PROFINET_NAME_STA></Par_Gen>", true, 1439, 1439, "plant-4.hall"},
    };
    for (const auto &C : Cases) {
        if (C.ParGen)
            Put("ParGen.xml", C.ParGen);
        else
            QFile::remove(Path("ParGen.xml"));
        const QString Out = Path("device.xml");
        if (C.M_Bus)
            Write_GSDML_File_M_Bus(Out, Path("ParGen.xml"));
        else
            Write_GSDML_File(Out, Path("ParGen.xml"));
        const QByteArray X = Read_File(Out);
        const std::string Case = C.ParGen ? C.ParGen : "no file";
        EXPECT_TRUE(X.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << Case;
        EXPECT_TRUE(X.contains(QStringLiteral("<Input><DataItem DataType=\"OctetString\" Length=\"%1\" ").arg(C.In).toUtf8()))
            << Case;
        EXPECT_TRUE(X.contains(QStringLiteral("<Output><DataItem DataType=\"OctetString\" Length=\"%1\" ").arg(C.Out).toUtf8()))
            << Case;
        EXPECT_TRUE(X.contains(QStringLiteral("ImplementationType=\"%1\" DNS_CompatibleName=\"%1\" ").arg(C.Name).toUtf8()))
            << Case;
        EXPECT_TRUE(X.contains("<IOConfigData MaxInputLength=\"1440\" MaxOutputLength=\"1440\" MaxDataLength=\"2880\"/>"));
        EXPECT_EQ(Xmllint_Errors(Out), "") << Case;
    }

    // Both models whole, with the defaults.
    QFile::remove(Path("ParGen.xml"));
    Write_GSDML_File(Path("9.xml"), Path("ParGen.xml"));
    Expect_Golden_Bytes(Read_File(Path("9.xml")), QStringLiteral("GSDML_9.xml"));
    Write_GSDML_File_M_Bus(Path("1002.xml"), Path("ParGen.xml"));
    Expect_Golden_Bytes(Read_File(Path("1002.xml")), QStringLiteral("GSDML_1002.xml"));
    const QByteArray M = Read_File(Path("1002.xml"));
    EXPECT_TRUE(M.contains("<Text TextId=\"IDT_NAME_M_PB1\" Value=\"MBUS master \"/>"));
    EXPECT_TRUE(M.contains("<Text Value=\"Continue operation\" TextId=\"IDT_ASSIGN_do_continue_counting\"/>"));
    EXPECT_EQ(M.count("\r\n"), M.count("\n"));
}

TEST_F(DeviceExports, StationNamesOutsideTheRulesAreRefused)
{
    struct
    {
        QString Name;
        bool Valid;
    } Cases[] = {
        {"plant-4", true},
        {"a.b-c.d9", true},
        {QString(63, 'a') + "." + QString(63, 'b'), true},
        {QString(64, 'a'), false},                                        // a label of 64
        {QString(63, 'a') + "." + QString(63, 'b') + "." + QString(63, 'c') + "." + QString(49, 'd'), false}, // 241
        {"DNSLAVE", false},
        {"dnslave", true},
        {" plant", false},
        {"plant_4", false},
        {"-plant", false},
        {"plant-", false},
        {"plant..hall", false},
        {"plant\"<&", false},
        {"caf\u00e9", false},
        {"", false},
        // What a port or an IP address would be.
        {"hall-7.gw", true},
        {"port-001", false},
        {"port-001-00002.hall", false},
        {"port-01", true},
        {"port-0011", true},
        {"hall.port-001", true},
        {"1.2.3.4", false},
        {"192.168.001.999", false},
        {"1.2.3", true},
        {"1.2.3.4.5", true},
        {"1.2.3.4a", true},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(Is_PROFINET_Station_Name(C.Name), C.Valid) << C.Name.toStdString();

    // A refused name from the settings writes nothing and says why.
    Fill_Default_Language();
    Fill_Default_Language_2();
    Put("ParGen.xml", "<Par_Gen><PROFINET_NAME_STA>Plant &quot;4&quot;</PROFINET_NAME_STA></Par_Gen>");
    try {
        Write_GSDML_File(Path("bad.xml"), Path("ParGen.xml"));
        ADD_FAILURE() << "written";
    } catch (const Exception &E) {
        EXPECT_TRUE(E.Message.startsWith(QStringLiteral("Error! The PROFINET Name of Station (General Parameters)")));
        EXPECT_TRUE(E.Message.endsWith(QStringLiteral("\"n.n.n.n\": \"Plant \"4\"\""))) << E.Message.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path("bad.xml")));
    // An empty or blank name is refused too, not replaced by the default.
    for (const char *Name : {"", "   "}) {
        Put("ParGen.xml", QByteArray("<Par_Gen><PROFINET_NAME_STA>") + Name + "</PROFINET_NAME_STA></Par_Gen>");
        try {
            Write_GSDML_File(Path("bad.xml"), Path("ParGen.xml"));
            ADD_FAILURE() << "written: " << Name;
        } catch (const Exception &E) {
            // The empty name says so and where it is set.
            if (!*Name)
                EXPECT_EQ(E.Message, "Error! The PROFINET Name of Station is empty: set it in the General Parameters");
        }
        EXPECT_THROW(Write_GSDML_File_M_Bus(Path("bad.xml"), Path("ParGen.xml")), Exception) << Name;
        EXPECT_FALSE(QFile::exists(Path("bad.xml")));
    }
}

// Values a hand-edited "ParGen.xml" can hold but the forms refuse: each
// stops the export with the file and the setting named, and the file chosen
// keeps what it held.
TEST_F(DeviceExports, HandEditedCountsAndLengthsAreRefused)
{
    const struct
    {
        const char *Key, *Value;
        bool GSD; // else GSDML
        bool Refused;
    } Cases[] = {
        {"PROFIBUS_SLAVE_NB_IN", "2147483647", true, true}, {"PROFIBUS_SLAVE_NB_OUT", "2147483647", true, true},
        {"PROFIBUS_SLAVE_NB_IN", "-1", true, true},         {"PROFIBUS_SLAVE_NB_OUT", "245", true, true},
        {"PROFIBUS_SLAVE_NB_IN", "0", true, false},         {"PROFIBUS_SLAVE_NB_OUT", "244", true, false},
        {"PROFINET_NB_IN", "2147483647", false, true},      {"PROFINET_NB_OUT", "-1", false, true},
        {"PROFINET_NB_OUT", "0", false, true},              {"PROFINET_NB_IN", "1440", false, true},
        {"PROFINET_NB_IN", "1", false, false},              {"PROFINET_NB_OUT", "1439", false, false},
    };
    for (const auto &C : Cases) {
        SCOPED_TRACE(std::string(C.Key) + "=" + C.Value);
        Put("ParGen.xml", QByteArray("<Par_Gen><") + C.Key + ">" + C.Value + "</" + C.Key + "></Par_Gen>");
        const QString Out = Path("out");
        Write_File(Out, "old");
        QString Message;
        try {
            if (C.GSD) {
                Read_GSD_Counts(Path("ParGen.xml"));
                Save_GSD_File(Out);
            } else {
                Write_GSDML_File(Out, Path("ParGen.xml"));
            }
        } catch (const Exception &E) {
            Message = E.Message;
        }
        if (C.Refused) {
            EXPECT_TRUE(Message.startsWith(QStringLiteral("ParGen.xml")) && Message.contains(QLatin1String(C.Key)) &&
                        Message.contains(QLatin1String(C.Value)))
                << qPrintable(Message);
            EXPECT_EQ(Read_File(Out), "old");
        } else {
            EXPECT_EQ(Message, "");
            EXPECT_NE(Read_File(Out), "old");
        }
    }
    // Counts set by hand past the settings file are refused as well.
    GSD_NB_IN = 2147483647;
    GSD_NB_OUT = 0;
    Write_File(Path("out"), "old");
    EXPECT_THROW(Save_GSD_File(Path("out")), Exception);
    EXPECT_EQ(Read_File(Path("out")), "old");
    GSD_NB_IN = 0;
}

TEST_F(DeviceExports, GsdmlFileNames)
{
    const TDateTime Day = EncodeDate(2024, 3, 5);
    EXPECT_EQ(GSDML_Fixed_Part_1(9), "GSDML-V2.31-Morvik-QR52320");
    EXPECT_EQ(GSDML_Fixed_Part_1(1002), "GSDML-V2.31-Morvik-QR52330");
    EXPECT_EQ(GSDML_Fixed_Part_2(Day), "-20240305.xml");
    struct
    {
        int Type;
        const char *User, *Name;
    } Cases[] = {
        {9, "plant4", "GSDML-V2.31-Morvik-QR52320_plant4-20240305.xml"},
        {1002, "", "GSDML-V2.31-Morvik-QR52330-20240305.xml"},
        {1002, "   ", "GSDML-V2.31-Morvik-QR52330-20240305.xml"},
        {9, "_hall", "GSDML-V2.31-Morvik-QR52320_hall-20240305.xml"},
        {9, " a b ", "GSDML-V2.31-Morvik-QR52320_ a b -20240305.xml"},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(GSDML_File_Name(GSDML_Fixed_Part_1(C.Type), C.User, GSDML_Fixed_Part_2(Day)), C.Name) << C.User;
}

// What the EDE cannot hold as written is refused, the file left as it was:
// a project name outside Windows-1252 (it would read "?"), and a hand-edited
// mnemonic with a double quote or a ";" (a quote-aware reader would merge or
// split its fields), named with the file and the row.
TEST_F(DeviceExports, EdeRefusesTextsItCannotWrite)
{
    Fill_Default_Language();
    Fill_Default_Language_2();
    Put("ParGen.xml", ParGen_100);
    Put("BACnet_SetAccess.xml", EDE_Access_Table);
    const QString Out = Path("out.csv");
    Write_File(Out, "old");
    P.Name = QStringLiteral("Plant \u4E00");
    try {
        Create_BACnet_EDE_File(Out, P);
        ADD_FAILURE() << "written";
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message, "Error! The device cannot store a character of this text (it takes Windows-1252 only): "
                             "the project name \"Plant \u4E00\"");
    }
    EXPECT_EQ(Read_File(Out), "old");
    P.Name = QStringLiteral("Plant \u00C9");
    for (const char *Mnemonic : {"Set &quot;point&quot;", "Set;point"}) {
        SCOPED_TRACE(Mnemonic);
        Put("BACnet_SetAccess.xml", QByteArray("<BACnet_to_Modbus><BACnet_in_Read>"
                                               "<row Data_Type=\"ANALOG INPUT\" Eng_Unit=\"62\" Mnemonic=\"Door\"/>"
                                               "<row Data_Type=\"ANALOG INPUT\" Eng_Unit=\"62\" Mnemonic=\"") +
                                        Mnemonic + "\"/></BACnet_in_Read></BACnet_to_Modbus>");
        try {
            Create_BACnet_EDE_File(Out, P);
            ADD_FAILURE() << "written";
        } catch (const Exception &E) {
            EXPECT_TRUE(E.Message.contains("BACnet_SetAccess.xml") && E.Message.contains("row 2") &&
                        E.Message.contains("A \";\" or a double quote is not allowed"))
                << E.Message.toStdString();
        }
        EXPECT_EQ(Read_File(Out), "old");
    }
}
