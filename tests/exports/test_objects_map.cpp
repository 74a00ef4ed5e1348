// The BACnet objects map, byte for byte: the access-table map of type 19 and
// its relatives, the slave map and the M-Bus map, from hand-written project
// files in a temporary folder.
#include "exports/objects_map.h"
#include "platform/rtl/exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ObjectsMap : public ::testing::Test
{
protected:
    ObjectsMap()
    {
        Files.File_ParGen = P("ParGen.xml");
        Files.File_BACnet_1 = P("Slave_SetAccess.xml");
        Files.File_BACnet_2 = P("SNMP_BACnet_SetAccess.xml");
        Files.File_MBus = P("M_Bus.xml");
    }

    QString P(const char *Name) const { return QDir(Dir.path()).filePath(QLatin1String(Name)); }
    void Put(const char *Name, const QByteArray &Text) const
    {
        QFile F(P(Name));
        ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
        F.write(Text);
    }
    // The map the export writes for the type, or "<none>" when it writes no file.
    QByteArray Map(int Type) const
    {
        const QString Out = P("map.csv");
        QFile::remove(Out);
        Build_BACnet_Objects_Map(Out, Type, Files);
        QFile F(Out);
        if (!F.open(QIODevice::ReadOnly))
            return "<none>";
        return F.readAll();
    }

    QTemporaryDir Dir;
    TProject_Files Files;
};

QByteArray Lines(std::initializer_list<const char *> L)
{
    QByteArray Out;
    for (const char *S : L)
        Out += QByteArray(S) + "\r\n";
    return Out;
}

const char *const Access_Header = "Var Description; Istance; BACnet Data Type; BACnet Eng. Unit; Read/Write";
const char *const MBus_Header =
    "M-Bus ID Node; Var Description; Istance; BACnet Data Type; BACnet Eng. Unit;; Read/Write;";

// The object table of type 19 as its form writes it (the attributes the map
// does not read left out), with a 1252 character in a mnemonic.
const QByteArray Access_Table =
    "<BACnet_to_SNMP><BACnet_in_Read>"
    "<row Data_Type=\"ANALOG INPUT\" Eng_Unit=\"62\" Mnemonic=\"Room temperature sensor 1 of the hall\"/>"
    "<row Data_Type=\"ANALOG INPUT\" Eng_Unit=\"300\" Mnemonic=\"Flow; raw\"/>"
    "<row Data_Type=\"BIT STRING VALUE\" Eng_Unit=\"95\" Mnemonic=\"Bits\"/>"
    "<row Data_Type=\"Binary Input\" Eng_Unit=\"95\" Mnemonic=\"Caf\xC3\xA9 \xE2\x82\xAC \xE2\x86\x92\"/>"
    "</BACnet_in_Read><!--SW_VERSION = 1.207--><BACnet_in_Write>"
    "<row Data_Type=\"analog input\" Eng_Unit=\"98\" Mnemonic=\"Setpoint\"/>"
    "<row Data_Type=\"OCTET STRING\" Eng_Unit=\"x\" Mnemonic=\"Raw\"/>"
    "<row Data_Type=\"ACCUMULATOR\" Eng_Unit=\"95\" Mnemonic=\"Pulses\"/>"
    "</BACnet_in_Write></BACnet_to_SNMP>";

} // namespace

TEST_F(ObjectsMap, AccessTableMapOfType19)
{
    Put("SNMP_BACnet_SetAccess.xml", Access_Table);
    // Counters run on from the read table into the write table; octet and bit
    // strings get no instance; "€" is one byte in 1252, "→" none ("?").
    const QByteArray Read_Rows = Lines({"Room temperature; 0; ANALOG INPUT; degrees-Celsius;Read;",
                                        "Flow; raw; 1; ANALOG INPUT; unknown (300);Read;",
                                        "Bits; ; BIT STRING VALUE; no-units;Read;",
                                        "Caf\xE9 \x80 ?; 0; Binary Input; no-units;Read;"});
    const QByteArray Write_Rows = Lines({"Setpoint; 2; analog input; percent;Write;", "Raw; ; OCTET STRING; unknown (-1);Write;",
                                         "Pulses; 0; ACCUMULATOR; no-units;Write;"});
    EXPECT_EQ(Map(19), Lines({Access_Header}) + Read_Rows + Write_Rows);

    // Names of up to 32 characters only when "BACnet_Desc_Chars_Limit" is exactly "1".
    Put("ParGen.xml", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    EXPECT_TRUE(Map(19).contains("\r\nRoom temperature sensor 1 of the; 0; ANALOG INPUT;"));
    for (const char *Other : {"0", " 1", "yes", ""}) {
        Put("ParGen.xml", QByteArray("<Par_Gen><BACnet_Desc_Chars_Limit>") + Other + "</BACnet_Desc_Chars_Limit></Par_Gen>");
        EXPECT_EQ(Map(19), Lines({Access_Header}) + Read_Rows + Write_Rows) << Other;
    }
    // The same branch serves the other access-table types.
    EXPECT_EQ(Map(0), Map(16));

    // No table file: the header alone; a file without a list: no rows for it.
    QFile::remove(P("SNMP_BACnet_SetAccess.xml"));
    EXPECT_EQ(Map(19), Lines({Access_Header}));
    Put("SNMP_BACnet_SetAccess.xml", "<BACnet_to_SNMP><BACnet_in_Write><row Data_Type=\"ANALOG INPUT\" "
                                     "Eng_Unit=\"62\" Mnemonic=\"W\"/></BACnet_in_Write></BACnet_to_SNMP>");
    EXPECT_EQ(Map(19), Lines({Access_Header, "W; 0; ANALOG INPUT; degrees-Celsius;Write;"}));
}

TEST_F(ObjectsMap, DmxDirectionAndTheSlaveMap)
{
    Put("SNMP_BACnet_SetAccess.xml", Access_Table);
    const QByteArray Map_19 = Map(19);
    const QByteArray Read_Only = Map_19.left(Map_19.indexOf("Setpoint"));
    const QByteArray Write_Only =
        Lines({Access_Header, "Setpoint; 0; analog input; percent;Write;", "Raw; ; OCTET STRING; unknown (-1);Write;",
               "Pulses; 0; ACCUMULATOR; no-units;Write;"});
    // Type 18 lists one direction: "DMX_DMX" 0 the read table, anything else
    // (or no settings at all) the write table.
    EXPECT_EQ(Map(18), Write_Only);
    struct
    {
        const char *ParGen;
        bool Read;
    } const Dmx[] = {{"<DMX_DMX>0</DMX_DMX>", true},
                     {"<DMX_DMX>1</DMX_DMX>", false},
                     {"<DMX_DMX>abc</DMX_DMX>", false},
                     {"", false}};
    for (const auto &D : Dmx) {
        Put("ParGen.xml", QByteArray("<Par_Gen>") + D.ParGen + "</Par_Gen>");
        EXPECT_EQ(Map(18), D.Read ? Read_Only : Write_Only) << D.ParGen;
    }

    // Types 2 and 4 read the first slot, both tables, 16 characters whatever
    // the settings say.
    Put("ParGen.xml", "<Par_Gen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit><DMX_DMX>0</DMX_DMX></Par_Gen>");
    Put("Slave_SetAccess.xml", "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"BINARY VALUE\" Eng_Unit=\"95\" "
                               "Mnemonic=\"Pump running state\"/></BACnet_in_Read><BACnet_in_Write><row "
                               "Data_Type=\"BINARY VALUE\" Eng_Unit=\"95\" Mnemonic=\"Pump\"/></BACnet_in_Write>"
                               "</BACnet_to_Modbus>");
    const QByteArray Slave = Lines({Access_Header, "Pump running sta; 0; BINARY VALUE; no-units;Read;",
                                    "Pump; 1; BINARY VALUE; no-units;Write;"});
    EXPECT_EQ(Map(2), Slave);
    EXPECT_EQ(Map(4), Slave);
}

TEST_F(ObjectsMap, MBusMap)
{
    Put("M_Bus.xml",
        "<M-Bus_Network>"
        "<Nodo Enable_Node=\"1\" ID_Primary=\"5\" ID_Secondary=\"9\" Descrizione=\"Heat meter\" Node_State=\"1\" "
        "NS_VarType=\"0\" Ident_Num=\"1\" Node_ID_Type=\"0\" Var_List_Type=\"0\">"
        "<Variabile Enable=\"1\" Desc=\"Heat energy total kWh\" Type=\"0\" Dim=\"2\" BACnet_EngUnits=\"18\"/>"
        "<Variabile Enable=\"1\" Desc=\"Heat meter flow\" Type=\"8\" Dim=\"2\" BACnet_EngUnits=\"300\"/>"
        "<Variabile Enable=\"0\" Desc=\"Off\" Type=\"0\" Dim=\"2\"/>"
        "<Variabile Enable=\"1\" Desc=\"Serial\" Type=\"3\" Dim=\"7\" BACnet_DataType=\"1\"/>"
        "<Variabile Enable=\"1\" Desc=\"Battery\" Type=\"19\" VIFE=\"50\"/>"
        "<Variabile Enable=\"1\" Desc=\"No VIFE\" Type=\"19\" VIFE=\"0\"/>"
        "<Variabile Enable=\"1\" Desc=\"Volts\" Type=\"19\" VIFE=\"38\" BACnet_EngUnits=\"5\"/>"
        "<Variabile Enable=\"1\" Desc=\"Errors\" Type=\"19\" VIFE=\"18\"/>"
        "<Variabile Enable=\"1\" Desc=\"Decoder code\" Type=\"19\" VIFE=\"131\"/>"
        "<Variabile Enable=\"1\" Desc=\"Time\" Type=\"20\"/>"
        "<Variabile Enable=\"1\" Desc=\"Fab\" Type=\"23\"/>"
        "<Variabile Enable=\"1\" Desc=\"None\" Type=\"26\"/>"
        "</Nodo>"
        "<Nodo Enable_Node=\"0\" ID_Primary=\"6\" Descrizione=\"Off\" Node_State=\"1\">"
        "<Variabile Enable=\"1\" Desc=\"E\" Type=\"0\"/></Nodo>"
        "<Nodo ID_Primary=\"7\" Descrizione=\"Quiet\" Node_State=\"1\" Ident_Num=\"1\">"
        "<Variabile Enable=\"0\" Desc=\"E\" Type=\"0\"/><Variabile Desc=\"E\" Type=\"0\"/></Nodo>"
        "<Nodo Node_ID_Type=\"1\" ID_Primary=\"1\" ID_Secondary=\"12345678\" Descrizione=\"Boiler room 14c\" "
        "Node_State=\"1\" NS_VarType=\"1\" Ident_Num=\"129\" Var_List_Type=\"1\" MBus_Type=\"0\" wMBus_Add=\"99\">"
        "<Variabile Enable=\"1\" Desc=\"A\" Type=\"20\" BACnet_DataType=\"0\"/>"
        "<Variabile Enable=\"1\" Desc=\"B\" Type=\"0\" BACnet_DataType=\"1\"/>"
        "<Variabile Enable=\"1\" Desc=\"C\" Type=\"0\" BACnet_DataType=\"2\"/>"
        "<Variabile Enable=\"1\" Desc=\"D\" Type=\"0\" BACnet_DataType=\"3\"/>"
        "<Variabile Enable=\"1\" Desc=\"E\" Type=\"0\" BACnet_DataType=\"3\" Dim=\"7\"/>"
        "</Nodo></M-Bus_Network>");
    const QByteArray Expected = Lines({
        MBus_Header,
        "Primary ID Node - 5; NS_Heat meter; 0; Positive Integer Value Object; no-units; Read;",
        "Primary ID Node - 5; IN_Heat meter; 1; Positive Integer Value Object; no-units; Read;",
        "Primary ID Node - 5; Heat energy tota; 0; Analog Input Object; watt-hours; Read;",
        "Primary ID Node - 5; Heat meter flow; 1; Analog Input Object; unknown (300); Read;",
        "Primary ID Node - 5; Serial; 0; CharacterString Value Object; no-units; Read;",
        "Primary ID Node - 5; Battery; 0; DateTime Value Object; no-units; Read;",
        "Primary ID Node - 5; Volts; 2; Analog Input Object; volts; Read;",
        "Primary ID Node - 5; Errors; 2; Positive Integer Value Object; no-units; Read;",
        "Primary ID Node - 5; Time; 1; DateTime Value Object; no-units; Read;",
        "Primary ID Node - 5; Fab; 3; Positive Integer Value Object; no-units; Read;",
        "Secondary ID Node - 12345678; NS_Boiler room 1; 3; Analog Input Object; no-units; Read;",
        "Secondary ID Node - 12345678; IN_Boiler room 1; 4; Analog Input Object; no-units; Read;",
        "Secondary ID Node - 12345678; A; 5; Analog Input Object; no-units; Read;",
        "Secondary ID Node - 12345678; B; 2; DateTime Value Object; no-units; Read;",
        "Secondary ID Node - 12345678; C; 4; Positive Integer Value Object; no-units; Read;",
        "Secondary ID Node - 12345678; E; 1; CharacterString Value Object; no-units; Read;",
        "; AppReset_SUBCODE; 0; Multi State Value Object; no-units; Write;",
        "; Address; 1; Multi State Value Object; no-units; Write;",
        "; Execute_Command; 2; Multi State Value Object; no-units; Write;",
        "; Reset_Converter; 3; Multi State Value Object; no-units; Write;",
    });
    EXPECT_EQ(Map(1), Expected);
    // The wireless converter lists its meters the same way, by "ID_Primary" or
    // "ID_Secondary", never by their radio address.
    EXPECT_EQ(Map(21), Expected);
    EXPECT_EQ(Map(20), Expected);

    // Without a network: the header and the converter's four commands.
    QFile::remove(P("M_Bus.xml"));
    const QByteArray Empty = Map(1);
    EXPECT_TRUE(Empty.startsWith(QByteArray(MBus_Header) + "\r\n; AppReset_SUBCODE; 0;"));
    EXPECT_EQ(Empty.count("\r\n"), 5);
}

TEST_F(ObjectsMap, TypesWithoutAMapAndFilesThatCannotBeRead)
{
    Put("SNMP_BACnet_SetAccess.xml", Access_Table);
    Put("M_Bus.xml", "<M-Bus_Network/>");
    Put("map.csv", "old");
    for (int Type : {1003, 1001, 5, 10, 15}) {
        EXPECT_FALSE(Has_BACnet_Objects_Map(Type));
        Build_BACnet_Objects_Map(P("map.csv"), Type, Files);
        QFile F(P("map.csv"));
        ASSERT_TRUE(F.open(QIODevice::ReadOnly));
        EXPECT_EQ(F.readAll(), "old") << Type;
    }
    EXPECT_EQ(Map(1003), "<none>") << "not even an empty file";

    // A project file that is not XML: the message names it and its line, and
    // the old map stays.
    Put("SNMP_BACnet_SetAccess.xml", "<BACnet_to_SNMP>\n<BACnet_in_Read>\n</BACnet_to_SNMP>");
    Put("map.csv", "old");
    try {
        Build_BACnet_Objects_Map(P("map.csv"), 19, Files);
        ADD_FAILURE() << "no error";
    } catch (const Exception &E) {
        EXPECT_TRUE(E.Message.contains(QStringLiteral("SNMP_BACnet_SetAccess.xml"))) << qPrintable(E.Message);
        EXPECT_TRUE(E.Message.contains(QStringLiteral("line 3"))) << qPrintable(E.Message);
    }
    QFile F(P("map.csv"));
    ASSERT_TRUE(F.open(QIODevice::ReadOnly));
    EXPECT_EQ(F.readAll(), "old");

    // A map that cannot be written is reported.
    Put("SNMP_BACnet_SetAccess.xml", Access_Table);
    EXPECT_THROW(Build_BACnet_Objects_Map(P("map.csv/x.csv"), 19, Files), EFCreateError);
}
