// The BACnet object area with its mnemonic pool, and the broadcast
// distribution table.
#include "builder_test_util.h"

#include "image_builder/bacnet_objects.h"
#include "image_builder/bdt.h"
#include "image_builder/build_error.h"
#include "image_builder/gen_par_a.h"

namespace {
QByteArray Row(const char *Type, const char *Mnemonic, int Position = 0, const char *Extra = "")
{
    return QStringLiteral("<row Data_Type=\"%1\" Eng_Unit=\"62\" Position=\"%2\" Bit=\"0\" Length=\"4\" Mnemonic=\"%3\" %4/>")
        .arg(QLatin1String(Type)).arg(Position).arg(QLatin1String(Mnemonic)).arg(QLatin1String(Extra))
        .toUtf8();
}

QByteArray Table(const QByteArray &Read, const QByteArray &Write)
{
    return "<BACnet_to_Modbus><BACnet_in_Read>" + Read + "</BACnet_in_Read><BACnet_in_Write>" + Write +
           "</BACnet_in_Write></BACnet_to_Modbus>";
}

// Reads the object table of the project as converter type Type and emits the
// area at offset 0 of Bank_Buf.
QByteArray Object_Area(int Type, bool Chars32 = false)
{
    Build_Converter_Type = Type;
    Desc_Chars_32 = Chars32;
    BACnet_Obj_Lists_Reset();
    Default_Gen_Par(Type);
    Clear_BACnet_Objects();
    Read_BACnet_Objects();
    EXPECT_EQ(Write_BACnet_Objects(0), 67584);
    return Buffer_Bytes(Bank_Buf, 0, 67584);
}

struct TRec { uint32_t Position, Eng_Unit, Length, Flags, Mnemonic_Addr, Instance, Bit; };
TRec BDT_Rec(const QByteArray &A, int I)
{
    const int o = I * 16;
    EXPECT_EQ(Get_U8(A, o + 15), 0u);
    return {Get_U32(A, o), Get_U16(A, o + 4), Get_U8(A, o + 6), Get_U8(A, o + 7), Get_U32(A, o + 8),
            Get_U16(A, o + 12), Get_U8(A, o + 14)};
}
} // namespace

TEST(BACnetObjects, OneReadRowRecordAndPool)
{
    TTest_Project p;
    p.Put(QStringLiteral("SNMP_BACnet_SetAccess.xml"), Table(Row("Analog Input", "T1"), ""));
    const QByteArray a = Object_Area(19);
    const TRec r = BDT_Rec(a, 0);
    EXPECT_EQ(r.Position, 0u);
    EXPECT_EQ(r.Eng_Unit, 62u);
    EXPECT_EQ(r.Length, 4u);
    EXPECT_EQ(r.Flags, 0u);
    EXPECT_EQ(r.Mnemonic_Addr, 0x57800u + 0x7FF1);
    EXPECT_EQ(r.Instance, 1u);
    EXPECT_EQ(r.Bit, 0u);
    EXPECT_EQ(a.mid(0x7FF0, 4), Hex_Bytes("00543100"));
    EXPECT_EQ(a.mid(16, 0x7FF0 - 16), QByteArray(0x7FF0 - 16, '\0')); // the other records stay zero
    EXPECT_EQ(Gen_Par.Obj_Count[0], 1u);

    p.Put(QStringLiteral("SNMP_BACnet_SetAccess.xml"), Table(Row("Analog Input", ""), ""));
    EXPECT_EQ(BDT_Rec(Object_Area(19), 0).Mnemonic_Addr, 0x57800u + 0x7FF0);
    // Type 0 puts the area at 0x4F800.
    EXPECT_EQ(BDT_Rec(Object_Area(0), 0).Mnemonic_Addr, 0x4F800u + 0x7FF0);
}

TEST(BACnetObjects, RecordOrderByTypeThenReadBeforeWrite)
{
    TTest_Project p;
    p.Put(QStringLiteral("SNMP_BACnet_SetAccess.xml"),
          Table(Row("Analog Input", "a", 1) + Row("Binary Input", "b", 2) + Row("analog input", "c", 3),
                Row("Analog Out", "d", 4) + Row("No Such Type", "e", 5) + Row("Analog Value", "f", 6)));
    const QByteArray a = Object_Area(19);
    // AI (1), AI (3), AO (4, write), BI (2), AV (6, write): the unknown row
    // gives no record but keeps its instance number.
    const struct { uint32_t pos, inst, flags; } want[] = {{1, 1, 0}, {3, 3, 0}, {4, 4, 1}, {2, 2, 0}, {6, 6, 1}};
    for (int i = 0; i < 5; ++i) {
        const TRec r = BDT_Rec(a, i);
        EXPECT_EQ(r.Position, want[i].pos) << i;
        EXPECT_EQ(r.Instance, want[i].inst) << i;
        EXPECT_EQ(r.Flags, want[i].flags) << i;
    }
    EXPECT_EQ(BDT_Rec(a, 5).Mnemonic_Addr, 0u);
    // The pool follows the record order: a, c, d, b, f.
    EXPECT_EQ(a.mid(0x7FF0, 11), QByteArray("\0a\0c\0d\0b\0f\0", 11));
    EXPECT_EQ(Gen_Par.Obj_Count[0], 2u);
    EXPECT_EQ(Gen_Par.Obj_Count[12], 1u);
}

TEST(BACnetObjects, MnemonicCutAndThirtyTwoCharacterMode)
{
    TTest_Project p;
    p.Put(QStringLiteral("SNMP_BACnet_SetAccess.xml"), Table(Row("Analog Input", "ABCDEFGHIJKLMNOPQRST"), ""));
    QByteArray a = Object_Area(19, false);
    EXPECT_EQ(a.mid(0x7FF0, 18), QByteArray("\0ABCDEFGHIJKLMNOP\0", 18));
    a = Object_Area(19, true);
    EXPECT_EQ(BDT_Rec(a, 0).Mnemonic_Addr, 0x57800u + 0x3FF1);
    EXPECT_EQ(a.mid(0x3FF0, 22), QByteArray("\0ABCDEFGHIJKLMNOPQRST\0", 22));
    // 1023 records, the pool, then 16400 zero bytes.
    EXPECT_EQ(a.mid(0x3FF0 + 0x8800), QByteArray(16400, '\0'));
}

TEST(BACnetObjects, SwapOnlyForItsConverterTypes)
{
    TTest_Project p;
    p.Put(QStringLiteral("SNMP_BACnet_SetAccess.xml"), Table(Row("Analog Input", "s", 0, "Swap=\"Y\""), ""));
    for (int type : {6, 9, 16, 18, 19, 17, 2016, 0})
        EXPECT_EQ(BDT_Rec(Object_Area(type), 0).Flags, (type == 17 || type == 2016 || type == 0) ? 0u : 2u) << type;
}

TEST(BACnetObjects, DirectionOfTheDMXModelReadsOneList)
{
    TTest_Project p;
    p.Put(QStringLiteral("SNMP_BACnet_SetAccess.xml"),
          Table(Row("Analog Input", "r", 1), Row("Analog Out", "w", 2) + Row("Analog Out", "w2", 3)));
    Build_Converter_Type = 18;
    Desc_Chars_32 = false;
    Default_Gen_Par(18);
    Clear_BACnet_Objects();
    BACnet_Obj_Lists = olWrite_Only;
    Read_BACnet_Objects();
    EXPECT_EQ(BACnet_Objects.Count, 2);
    EXPECT_EQ(BACnet_Objects.Recs[0].Instance, 1u); // write rows numbered from 1
    EXPECT_EQ(BACnet_Objects.Recs[1].Instance, 2u);
    BACnet_Obj_Lists_Reset();
}

TEST(BACnetObjects, SecondReaderSkipsBitStringAndKeepsPoolOffsets)
{
    TTest_Project p;
    p.Put(QStringLiteral("SNMP_BACnet_SetAccess.xml"),
          Table(Row("Bit String Value", "bits", 1) + Row("Analog Input", "ai", 2), Row("Octet String", "os", 3)));
    Object_Area(0);
    std::array<uint32_t, BACnet_Obj_Type_Count> k64 = {};
    Clear_BACnet_Objects_2();
    Read_BACnet_Objects_2(0x80000, k64);
    Bank_Buf_2.Len = 0;
    EXPECT_EQ(Write_BACnet_Objects_2(0, Bank_Buf_2), 67584);
    EXPECT_EQ(BACnet_Objects_2.Count, 2);
    EXPECT_EQ(k64[19], 0u);
    EXPECT_EQ(k64[0], 1u);
    EXPECT_EQ(k64[18], 1u);
    EXPECT_EQ(BACnet_Objects_2.Recs[0].Mnemonic_Addr, 0x80000u + 0x7FF1);
    EXPECT_EQ(BACnet_Objects.Recs[0].Mnemonic_Addr - 0x4F800, BACnet_Objects_2.Recs[0].Mnemonic_Addr - 0x80000);
    EXPECT_EQ(Gen_Par.Obj_Count[19], 1u);
}

TEST(BACnetObjects, BadTablesAreBuildErrorsNamingFileRowAndLimit)
{
    TTest_Project p;
    QByteArray many;
    for (int i = 0; i < 1024; ++i)
        many += Row("Analog Input", "", i);
    struct Case { QByteArray file; bool chars32; const char *expect; } cases[] = {
        {Table("<row Data_Type=\"Analog Input\" Eng_Unit=\"1\" Position=\"0\" Bit=\"0\" Mnemonic=\"m\"/>", ""), false,
         "SNMP_BACnet_SetAccess.xml (BACnet_in_Read), row 1: the attribute \"Length\" is missing"},
        {Table(Row("Analog Input", "a") +
                   "<row Data_Type=\"Binary Input\" Eng_Unit=\"x\" Position=\"0\" Bit=\"0\" Length=\"1\" Mnemonic=\"\"/>",
               ""),
         false, "row 2: the attribute \"Eng_Unit\" is not a number: \"x\""},
        {Table("", "<row Eng_Unit=\"1\"/>"), false, "(BACnet_in_Write), row 1: the attribute \"Data_Type\" is missing"},
        {"<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>", false, "\"BACnet_in_Write\" is missing"},
        {"<BACnet_to_Modbus><BACnet_in_Read>", false, "SNMP_BACnet_SetAccess.xml: the file is not valid XML"},
        {Table(many, ""), true, "row 1024: more BACnet objects than the object area holds (limit 1023 objects)"},
    };
    for (const Case &c : cases) {
        p.Put(QStringLiteral("SNMP_BACnet_SetAccess.xml"), c.file);
        Desc_Chars_32 = c.chars32;
        Build_Converter_Type = 19;
        Clear_BACnet_Objects();
        try {
            Read_BACnet_Objects();
            ADD_FAILURE() << "no error for " << c.expect;
        } catch (const EBuildError &e) {
            EXPECT_TRUE(e.Message.contains(QLatin1String(c.expect))) << e.Message.toStdString();
        }
    }
    Desc_Chars_32 = false;
}

TEST(BDT, EntriesFromTheFixture)
{
    TTest_Project p;
    p.Copy_Fixture(QStringLiteral("typical"));
    Default_Gen_Par(0);
    Clear_BDT();
    Read_BDT();
    EXPECT_EQ(Gen_Par.BDT_Addr, 0x68800u);
    EXPECT_EQ(Write_BDT(0x19000, Bank_Buf), 0x19000 + 120);
    QByteArray expect = Hex_Bytes("0100C0BA 1401A8C0 FFFFFFFF"   // enabled, lower-case y
                                  "0000C1BA 0100000A 00FFFFFF"   // disabled keeps its values
                                  "01000000 00000000 00000000"); // invalid address, mask, port
    expect += QByteArray(7 * 12, '\0');
    EXPECT_EQ(Buffer_Bytes(Bank_Buf, 0x19000, 120), expect);
}

// A peer without "Enable" is enabled, as the table form shows it.
TEST(BDT, APeerWithoutEnableIsEnabled)
{
    TTest_Project p;
    p.Put(QStringLiteral("BACnet_BDT.xml"),
          "<BACnet_BDT><row IP_Address=\"10.0.0.1\" SubNet_Mask=\"255.0.0.0\" Port=\"1\"/></BACnet_BDT>");
    Clear_BDT();
    Read_BDT();
    Write_BDT(0, Bank_Buf);
    EXPECT_EQ(Buffer_Bytes(Bank_Buf, 0, 12), Hex_Bytes("01000100 0100000A 000000FF"));
}

TEST(BDT, MissingFileAndTooManyRows)
{
    TTest_Project p;
    Clear_BDT();
    Read_BDT();
    Write_BDT(0, Bank_Buf);
    EXPECT_EQ(Buffer_Bytes(Bank_Buf, 0, 120), QByteArray(120, '\0'));
    QByteArray rows;
    for (int i = 0; i < 11; ++i)
        rows += "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" SubNet_Mask=\"255.0.0.0\" Port=\"1\"/>";
    p.Put(QStringLiteral("BACnet_BDT.xml"), "<BACnet_BDT>" + rows + "</BACnet_BDT>");
    try {
        Read_BDT();
        FAIL();
    } catch (const EBuildError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("BACnet_BDT.xml, row 11: more than 10 rows (limit 10 entries)"));
    }
}
