#include "support/strict_xml.h"
#include <gtest/gtest.h>

#include "platform/rtl/fileutils.h"
#include "platform/os/xmldoc.h"
#include "tables/pargen_check.h"
#include "tables/pargen_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString Saved(int Type, const TParGen_Controls &C)
{
    TXMLDocument Doc;
    Write_ParGen(Doc, Type, C);
    return Doc.SaveToXML();
}

TParGen_Values Defaults(int Type)
{
    TParGen_Values V;
    Default_ParGen(Type, V);
    return V;
}

TParGen_Values Loaded(int Type, const QString &Xml)
{
    TXMLDocument Doc;
    Doc.LoadFromXML(Xml);
    TParGen_Values V = Defaults(Type);
    Read_ParGen(Doc.DocumentElement(), Type, V);
    return V;
}

QStringList Element_Names(const QString &Xml)
{
    TXMLDocument Doc;
    Doc.LoadFromXML(Xml);
    QStringList Names;
    for (const IXMLNode N : Doc.DocumentElement().ChildNodes())
        Names << N.NodeName();
    return Names;
}

const char *Golden_19 =
    "<Par_Gen><BACnet_IP1>192</BACnet_IP1><BACnet_IP2>168</BACnet_IP2><BACnet_IP3>0</BACnet_IP3><BACnet_IP4>5</"
    "BACnet_IP4><BACnet_SM1>255</BACnet_SM1><BACnet_SM2>255</BACnet_SM2><BACnet_SM3>255</BACnet_SM3><BACnet_SM4>0</"
    "BACnet_SM4><BACnet_GAT1>192</BACnet_GAT1><BACnet_GAT2>168</BACnet_GAT2><BACnet_GAT3>0</BACnet_GAT3><BACnet_GAT4>1</"
    "BACnet_GAT4><BACnet_EN_GAT>0</BACnet_EN_GAT><BACnet_PORT>47808</BACnet_PORT><BACnet_NAME_STA>devicename1</"
    "BACnet_NAME_STA><BACnet_DEV_IDE>1</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>0</"
    "BACnet_Desc_Chars_Limit><BACnet_EN_BBMD>0</BACnet_EN_BBMD><BACnet_EN_FDR>0</BACnet_EN_FDR><BACnet_Type>0</"
    "BACnet_Type><BACnet_Ser_Baudrate>3</BACnet_Ser_Baudrate><BACnet_Ser_Parity>0</BACnet_Ser_Parity><BACnet_Ser_ID>0</"
    "BACnet_Ser_ID><BACnet_Ser_NAME_STA>devicename1</BACnet_Ser_NAME_STA><BACnet_Ser_Max_Master>1</"
    "BACnet_Ser_Max_Master><BACnet_Ser_Max_Info_Frames>1</BACnet_Ser_Max_Info_Frames><BACnet_Ser_DEV_IDE>1</"
    "BACnet_Ser_DEV_IDE><BACnet_Ser_Network>1</BACnet_Ser_Network><SNMP_Agent_IP1>192</SNMP_Agent_IP1><SNMP_Agent_IP2>"
    "168</SNMP_Agent_IP2><SNMP_Agent_IP3>0</SNMP_Agent_IP3><SNMP_Agent_IP4>10</SNMP_Agent_IP4><SNMP_Agent_SM1>255</"
    "SNMP_Agent_SM1><SNMP_Agent_SM2>255</SNMP_Agent_SM2><SNMP_Agent_SM3>255</SNMP_Agent_SM3><SNMP_Agent_SM4>0</"
    "SNMP_Agent_SM4><SNMP_Agent_GAT1>192</SNMP_Agent_GAT1><SNMP_Agent_GAT2>168</SNMP_Agent_GAT2><SNMP_Agent_GAT3>0</"
    "SNMP_Agent_GAT3><SNMP_Agent_GAT4>1</SNMP_Agent_GAT4><SNMP_Agent_EN_GAT>0</SNMP_Agent_EN_GAT></Par_Gen><!--"
    "SW_VERSION = 1.207-->";

} // namespace

TEST(ParGenFile, Type19DefaultsWriteTheGoldenFile)
{
    const TParGen_Values V = Defaults(19);
    EXPECT_EQ(Saved(19, V), QString::fromLatin1(Golden_19));
    EXPECT_TRUE(lwtest::Strict_Xml(Saved(19, V).toUtf8(), QStringLiteral("ParGen.xml")));
    EXPECT_EQ(Element_Names(Saved(19, V)).size(), 41);
    EXPECT_FALSE(Check_ParGen(19, V).has_value());
}

TEST(ParGenFile, MstpMovesTheDescriptionLimitAfterTheNetwork)
{
    TParGen_Values V = Defaults(19);
    V.Set_Item_Index("CB_BACnet_Type", 1);
    V.Set_Checked("CB_BACnet_MSTP_Desc_Limit", true);
    const QString Xml = Saved(19, V);
    const QStringList Names = Element_Names(Xml);
    ASSERT_EQ(Names.size(), 41);
    EXPECT_EQ(Names.indexOf("BACnet_Desc_Chars_Limit"), Names.indexOf("BACnet_Ser_Network") + 1);
    EXPECT_TRUE(Xml.contains("<BACnet_Type>1</BACnet_Type>"));
    EXPECT_TRUE(Xml.contains("<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>"));
}

TEST(ParGenFile, PerTypeElementSets)
{
    // Type 20: BACnet_Type always "0", never the second interface.
    TParGen_Values V20 = Defaults(20);
    V20.Set_Item_Index("CB_BACnet_Type", 1);
    QString X = Saved(20, V20);
    EXPECT_TRUE(X.contains("<BACnet_Type>0</BACnet_Type>"));
    EXPECT_FALSE(X.contains("Eth2_"));
    EXPECT_TRUE(X.contains("<!--SW_VERSION = 2.001-->"));

    // Type 1 with the third BACnet type writes the second interface before M-Bus.
    TParGen_Values V1 = Defaults(1);
    V1.Set_Item_Index("CB_BACnet_Type", 2);
    const QStringList N1 = Element_Names(Saved(1, V1));
    EXPECT_EQ(N1.count("BACnet_Desc_Chars_Limit"), 1);
    EXPECT_LT(N1.indexOf("Eth2_EN_GAT"), N1.indexOf("Meter_Baud"));
    EXPECT_EQ(N1.indexOf("Eth2_IP1"), N1.indexOf("BACnet_Desc_Chars_Limit") + 1);

    // Type 1001: no type, no MS/TP, no description limit, no node-state code.
    const QStringList N1001 = Element_Names(Saved(1001, Defaults(1001)));
    for (const char *Absent : {"BACnet_Desc_Chars_Limit", "BACnet_Type", "BACnet_Ser_ID", "Meter_NS_Error_Code"})
        EXPECT_FALSE(N1001.contains(Absent)) << Absent;
    EXPECT_TRUE(N1001.contains("Wait_Answer"));
    EXPECT_FALSE(N1001.contains("wMBus_Mode"));

    // Type 1002: the description limit comes from the BACnet/IP box; PROFINET
    // without the input count, with the auto-calculation box.
    const QStringList N1002 = Element_Names(Saved(1002, Defaults(1002)));
    EXPECT_TRUE(N1002.contains("BACnet_Desc_Chars_Limit"));
    EXPECT_FALSE(N1002.contains("PROFINET_NB_IN"));
    EXPECT_TRUE(N1002.contains("PROFINET_AUTO_CALC_BYTE_USED"));
    EXPECT_LT(N1002.indexOf("Idle_Time"), N1002.indexOf("PROFINET_PORT"));

    // Type 21 carries the wireless elements; 17 writes the SNMPv3 item texts.
    EXPECT_TRUE(Element_Names(Saved(21, Defaults(21))).contains("wMBus_Radio_Channel"));
    const QString X17 = Saved(17, Defaults(17));
    EXPECT_TRUE(X17.contains("<SNMP_VER3_SECURITY_LEVEL>NoAuth NoPriv</SNMP_VER3_SECURITY_LEVEL>"));
    EXPECT_TRUE(X17.contains("<SNMP_Contact></SNMP_Contact>") || X17.contains("<SNMP_Contact/>"));
}

TEST(ParGenFile, ReadRules)
{
    struct Case
    {
        int Type;
        const char *Xml;
        const char *Control;
        int Expect_Index; // -2: check the checkbox; -3: check the text
        const char *Expect;
    };
    const Case Cases[] = {
        {19, "<Par_Gen><BACnet_EN_GAT>1</BACnet_EN_GAT></Par_Gen>", "CB_EN_GAT", -2, "1"},
        {19, "<Par_Gen><BACnet_EN_GAT>true</BACnet_EN_GAT></Par_Gen>", "CB_EN_GAT", -2, "0"},
        {19, "<Par_Gen><BACnet_EN_GAT>1 </BACnet_EN_GAT></Par_Gen>", "CB_EN_GAT", -2, "0"},
        {19, "<Par_Gen><BACnet_Ser_Parity>abc</BACnet_Ser_Parity></Par_Gen>", "CB_BACnet_Ser_Parity", 0, ""},
        {19, "<Par_Gen><BACnet_Ser_Baudrate>5</BACnet_Ser_Baudrate></Par_Gen>", "CB_BACnet_Ser_Baud", 5, ""},
        // Out of the list: the default position, never a list without a selection.
        {19, "<Par_Gen><BACnet_Ser_Baudrate>99</BACnet_Ser_Baudrate></Par_Gen>", "CB_BACnet_Ser_Baud", 3, ""},
        {19, "<Par_Gen><BACnet_Ser_Baudrate>0x2</BACnet_Ser_Baudrate></Par_Gen>", "CB_BACnet_Ser_Baud", 3, ""},
        {9, "<Par_Gen><PROFINET_PORT>1234</PROFINET_PORT></Par_Gen>", "E_PORT_PROFINET", -3, "34964"},
        {12, "<Par_Gen><EtherNetIP_PORT>1</EtherNetIP_PORT></Par_Gen>", "E_Port_EtherNetIP", -3, "44818"},
        {17, "<Par_Gen><SNMP_VER3_SECURITY_LEVEL>auth priv</SNMP_VER3_SECURITY_LEVEL></Par_Gen>",
         "CB_PROFI_SNMP_Secure_Lev", 2, ""},
        {17, "<Par_Gen><SNMP_VER3_SECURITY_LEVEL>Auth</SNMP_VER3_SECURITY_LEVEL></Par_Gen>",
         "CB_PROFI_SNMP_Secure_Lev", 0, ""},
        {17, "<Par_Gen><SNMP_VER3_PRIVACY_MODE> aes </SNMP_VER3_PRIVACY_MODE></Par_Gen>", "CB_PROFI_SNMP_Priv_Mode", 1,
         ""},
        // Type 20 never reads the BACnet type.
        {20, "<Par_Gen><BACnet_Type>1</BACnet_Type></Par_Gen>", "CB_BACnet_Type", 0, ""},
        // A leading comment does not hide the root.
        {19, "<!--x--><Par_Gen><BACnet_PORT>47809</BACnet_PORT></Par_Gen>", "E_PORT", -3, "47809"},
        // Text is taken as it stands, without trimming.
        {19, "<Par_Gen><BACnet_NAME_STA> a b </BACnet_NAME_STA></Par_Gen>", "E_BACnet_Name_Station", -3, " a b "},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Xml);
        const TParGen_Values V = Loaded(C.Type, C.Xml);
        if (C.Expect_Index == -2)
            EXPECT_EQ(V.Checked(C.Control), QString(C.Expect) == "1");
        else if (C.Expect_Index == -3)
            EXPECT_EQ(V.Text(C.Control), QString(C.Expect));
        else
            EXPECT_EQ(V.Item_Index(C.Control), C.Expect_Index);
    }
}

TEST(ParGenFile, SecondInterfaceTakesTheFileOrItsDefaultsUnderEveryBACnetType)
{
    // What an earlier opening left in the edits never stays: the file's
    // values, else the defaults, so the MS/TP check of these edits passes.
    for (const char *Type : {"1", "2"}) {
        TParGen_Values V = Defaults(1);
        V.Set_Text("E_Eth2_IP4", "77");
        V.Set_Text("E_Eth2_IP1", "");
        TXMLDocument Doc;
        Doc.LoadFromXML(QString("<Par_Gen><BACnet_Type>%1</BACnet_Type></Par_Gen>").arg(Type));
        Read_ParGen(Doc.DocumentElement(), 1, V);
        EXPECT_EQ(V.Text("E_Eth2_IP4"), "10") << Type;
        EXPECT_EQ(V.Text("E_Eth2_IP1"), "192") << Type;
        Doc.LoadFromXML(QString("<Par_Gen><BACnet_Type>%1</BACnet_Type><Eth2_IP4>20</Eth2_IP4></Par_Gen>").arg(Type));
        Read_ParGen(Doc.DocumentElement(), 1, V);
        EXPECT_EQ(V.Text("E_Eth2_IP4"), "20") << Type;
    }
}

TEST(ParGenFile, RoundTripDropsOtherTypesElements)
{
    TParGen_Values V = Loaded(19, "<Par_Gen><ModbusM_TIMEOUT>5</ModbusM_TIMEOUT><SNMP_Agent_IP4>33</SNMP_Agent_IP4>"
                                  "<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></Par_Gen>");
    const QString X = Saved(19, V);
    EXPECT_FALSE(X.contains("ModbusM_TIMEOUT"));
    EXPECT_TRUE(X.contains("<SNMP_Agent_IP4>33</SNMP_Agent_IP4>"));
    EXPECT_TRUE(X.contains("<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>"));
    EXPECT_TRUE(V.Checked("CB_BACnet_MSTP_Desc_Limit")); // both boxes show the stored setting
}

TEST(ParGenFile, UsedBytesOfTheTemplateConfiguration)
{
    QTemporaryDir Dir;
    const QString Templates = Dir.path() + "/TEMPLATE";
    QDir().mkpath(Templates);
    auto Put = [](const QString &Path, const QByteArray &Text) {
        QFile F(Path);
        ASSERT_TRUE(F.open(QIODevice::WriteOnly));
        F.write(Text);
    };
    const QString Conf = Dir.path() + "/M_Bus_Custom_SL.xml";
    EXPECT_EQ(Used_Bytes_Configuration(Conf, Templates), 0);

    Put(Templates + "/empty.xml", "<Template><List_Variables/></Template>");
    Put(Templates + "/vars.xml",
        "<Template><List_Variables>"
        "<V><FrameNumber>0</FrameNumber><ObjectType>2</ObjectType></V>"
        "<V><FrameNumber>1</FrameNumber><ObjectType>2</ObjectType></V>"
        "<V><FrameNumber>1</FrameNumber><ObjectType>3</ObjectType></V>"
        "<V><FrameNumber>2</FrameNumber><ObjectType>13</ObjectType></V>"
        "<V><FrameNumber>2</FrameNumber><ObjectType>23</ObjectType></V>"
        "</List_Variables></Template>");
    Put(Conf, "<Conf><List_Devices>"
              "<D><Template>empty.xml</Template><Node_State>1</Node_State><Identification_Number>1</Identification_Number></D>"
              "<D><Template>missing.xml</Template><Node_State>1</Node_State><Identification_Number>1</Identification_Number></D>"
              "<D><Template>../escape.xml</Template><Node_State>1</Node_State></D>"
              "<D><Template>vars.xml</Template><Node_State>0</Node_State><Identification_Number>0</Identification_Number></D>"
              "</List_Devices></Conf>");
    // Where the image puts them: the empty template's two switches have no
    // variable to show; vars.xml's four variables (a binary one of a byte,
    // a register on Modbus), its switches off.
    EXPECT_EQ(Used_Bytes_Configuration(Conf, Templates, 1002), 4 + 1 + 4 + 4);
    EXPECT_EQ(Used_Bytes_Configuration(Conf, Templates, 1003), 4 + 2 + 4 + 4);

    Put(Templates + "/vars.xml", "<Template><List_Variables>");
    EXPECT_THROW(Used_Bytes_Configuration(Conf, Templates), EXMLDocError);
}
