#include "support/strict_xml.h"
#include "support/test_files.h"

#include "shell/boot_tcp.h"

#include "platform/os/process.h"
#include "platform/os/xmldoc.h"
#include "test_update_util.h"

#include <QFile>
#include <functional>
#include <pugixml.hpp>
#include <string>

using lwtest::Read_File;
using lwtest::Write_File;

namespace {

// ---- Element trees ----------------------------------------------------------------------

// One line per element: its path of names and its text. Whitespace between
// elements is not part of the tree.
void Flatten(const pugi::xml_node &N, const std::string &Path, std::string &Out)
{
    for (pugi::xml_node c = N.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const std::string P = Path + "/" + c.name();
        std::string Text;
        for (pugi::xml_node t = c.first_child(); t; t = t.next_sibling())
            if (t.type() == pugi::node_pcdata || t.type() == pugi::node_cdata)
                Text += t.value();
        Out += P + " = [" + Text + "]\n";
        Flatten(c, P, Out);
    }
}

std::string Tree_Of(const QByteArray &Xml)
{
    pugi::xml_document d;
    const pugi::xml_parse_result r = d.load_buffer(Xml.constData(), size_t(Xml.size()));
    if (!r)
        return std::string("not XML: ") + r.description();
    std::string Out;
    Flatten(d, "", Out);
    return Out;
}

// A golden job file with $M and $P standing for the MASTER and project folders.
std::string Golden(const char *Name, const std::function<void(QString &)> &Edit = {})
{
    QString Text = QString::fromUtf8(Read_File(QStringLiteral(LW_TEST_DATA_DIR "/update/") + QLatin1String(Name)));
    EXPECT_FALSE(Text.isEmpty()) << Name;
    Text.replace(QStringLiteral("$M/"), Master_Dir + QDir::separator());
    Text.replace(QStringLiteral("$P/"), Project_Dir + QDir::separator());
    if (Edit)
        Edit(Text);
    return Tree_Of(Text.toUtf8());
}

std::string Written_Job() { return Tree_Of(Read_File(Job_File_Path())); }

// Empty when the trees are equal; otherwise the first line that differs.
std::string Tree_Diff(const std::string &Got, const std::string &Want)
{
    const QStringList G = QString::fromStdString(Got).split('\n');
    const QStringList W = QString::fromStdString(Want).split('\n');
    for (int i = 0; i < std::max(G.size(), W.size()); ++i)
        if (G.value(i, "<end>") != W.value(i, "<end>"))
            return QStringLiteral("element %1: written %2, golden %3").arg(i).arg(G.value(i, "<end>"), W.value(i, "<end>")).toStdString();
    return {};
}

TBootTCP_State State_At(const char *Address)
{
    TBootTCP_State S;
    const QStringList P = QString::fromLatin1(Address).split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        S.E_IP[i] = P[i];
    return S;
}

} // namespace

// ---- Address ---------------------------------------------------------------------------

TEST(BootTCP, ValidIP)
{
    struct Case
    {
        const char *Text;
        bool Ok;
        int a, b, c, d;
    };
    const Case Cases[] = {
        {"192.168.2.205", true, 192, 168, 2, 205},
        {"  10 . 0 .0.  1 ", true, 10, 0, 0, 1},
        {"0.0.0.0", true, 0, 0, 0, 0},
        {"255.255.255.255", true, 255, 255, 255, 255},
        {"1.2.3", false, 0, 0, 0, 0},
        {"300.1.1.1", false, 0, 0, 0, 0},
        {"1.2.3.4.5", false, 0, 0, 0, 0}, // the fourth part "4.5" is not a number
        {"1.2.3.", false, 0, 0, 0, 0},
        {"a.2.3.4", false, 0, 0, 0, 0},
        {"-1.2.3.4", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        // Digits only: no sign, no blank inside a part, no letters.
        {"+1.2.3.4", false, 0, 0, 0, 0},
        {"1 2.3.4.5", false, 0, 0, 0, 0},
        {"0x1.2.3.4", false, 0, 0, 0, 0},
        {"1.2.3.4a", false, 0, 0, 0, 0},
        {"1.2.3.99999999999", false, 0, 0, 0, 0},
        {"010.0.0.001", true, 10, 0, 0, 1},
    };
    for (const Case &C : Cases) {
        int a, b, c, d;
        EXPECT_EQ(Valid_IP(QString::fromLatin1(C.Text), a, b, c, d), C.Ok) << C.Text;
        if (C.Ok) {
            EXPECT_EQ(a, C.a) << C.Text;
            EXPECT_EQ(b, C.b) << C.Text;
            EXPECT_EQ(c, C.c) << C.Text;
            EXPECT_EQ(d, C.d) << C.Text;
        }
    }
}

TEST(BootTCP, FormShowFillsTheFieldsFromAValidLastAddressOnly)
{
    TUpdate_Env Env;
    TBootTCP_State S = State_At("10.0.0.9");
    S.Esegui_Ping = true;
    S.Page = 2;
    S.LPing_Text = 69;
    Last_IP_Address = QStringLiteral("192.168.2.205");
    Boot_TCP_Form_Show(S);
    EXPECT_EQ(Boot_TCP_Address(S), QStringLiteral("192.168.2.205"));
    EXPECT_FALSE(S.Esegui_Ping);
    EXPECT_EQ(S.Page, 1);
    EXPECT_EQ(S.LPing_Text, -1);

    for (const char *Bad : {"1.2.3", "300.1.1.1", ""}) {
        TBootTCP_State T = State_At("10.0.0.9");
        Last_IP_Address = QString::fromLatin1(Bad);
        Boot_TCP_Form_Show(T);
        EXPECT_EQ(Boot_TCP_Address(T), QStringLiteral("10.0.0.9")) << Bad;
    }
    EXPECT_EQ(Boot_TCP_IP_Label(19), QStringLiteral("Insert the IP Address of  QR52307"));
    EXPECT_EQ(Boot_TCP_IP_Label(2016), QStringLiteral("Insert the IP Address of  RX-TV-QP7-LM"));
    EXPECT_TRUE(Boot_TCP_Model_Code(5).isEmpty());
}

// ---- Device check --------------------------------------------------------------------------

namespace {

// Replies from a script (the last entry repeats); every request costs
// Cost_Ms on the fake clock.
class TFake_Echo : public TEchoClient
{
public:
    TFake_Echo(uint32_t &Clock, std::vector<TEchoReply> Script, uint32_t Cost_Ms = 1)
        : m_clock(Clock), m_script(std::move(Script)), m_cost(Cost_Ms)
    {
    }
    TEchoReply Echo(const QString &Host, int TimeoutMs, int PacketSize, const std::function<void()> &) override
    {
        Hosts << Host;
        EXPECT_EQ(TimeoutMs, 400);
        EXPECT_EQ(PacketSize, 1024);
        m_clock += m_cost;
        if (Throw)
            throw EIcmpError(QStringLiteral("cannot resolve"));
        const size_t i = std::min(size_t(Requests++), m_script.size() - 1);
        return m_script[i];
    }
    int Requests = 0;
    bool Throw = false;
    QStringList Hosts;

private:
    uint32_t &m_clock;
    std::vector<TEchoReply> m_script;
    uint32_t m_cost;
};

const TEchoReply Reply{TEchoStatus::Replied, 1024, {}};
const TEchoReply Empty_Reply{TEchoStatus::Replied, 0, {}};
const TEchoReply Timeout{TEchoStatus::Timeout, 0, {}};
const TEchoReply Net_Error{TEchoStatus::Error, 0, QStringLiteral("unreachable")};

struct TFake_Clock
{
    uint32_t Now = 0xFFFFF000u; // close to the wrap of the counter
    int Pumps = 0;
    TDeviceCheckEnv Env()
    {
        return {[this] { return Now; }, [this](uint32_t Ms) { Now += Ms; }, [this] { ++Pumps; }};
    }
};

} // namespace

TEST(BootTCP, DeviceCheckOutcomes)
{
    struct Case
    {
        const char *Name;
        std::vector<TEchoReply> Script;
        uint32_t Cost;
        bool Found;
        int Text;
    };
    const Case Cases[] = {
        {"answers every request", {Reply}, 1, true, 69},
        {"never answers", {Timeout}, 400, false, 70},
        {"first reply good, last timed out", {Reply, Timeout}, 400, false, 70},
        {"late second reply", {Timeout, Timeout, Reply, Timeout, Reply}, 400, true, 69},
        {"reply without bytes", {Empty_Reply}, 1, false, 70},
        {"network error", {Net_Error}, 1, false, 70},
    };
    for (const Case &C : Cases) {
        TFake_Clock Clock;
        const uint32_t Start = Clock.Now;
        TFake_Echo Echo(Clock.Now, C.Script, C.Cost);
        TBootTCP_State S = State_At("127.0.0.1");
        S.Esegui_Ping = !C.Found;
        Boot_TCP_Device_Check(S, Echo, Clock.Env());
        EXPECT_EQ(S.Esegui_Ping, C.Found) << C.Name;
        EXPECT_EQ(S.LPing_Text, C.Text) << C.Name;
        EXPECT_EQ(S.LPing_Color, C.Found ? TColor(0x008000) : TColor(0x0000FF)) << C.Name;
        EXPECT_EQ(S.ping_, C.Found ? 1 : 2) << C.Name;
        EXPECT_GT(Clock.Pumps, 0) << C.Name;
        EXPECT_EQ(Echo.Hosts.value(0), QStringLiteral("127.0.0.1")) << C.Name;
        if (C.Found) {
            EXPECT_LE(uint32_t(Clock.Now - Start), 10000u) << C.Name;
        } else {
            // Tries until more than 10000 ms have passed, and not much longer.
            EXPECT_GT(uint32_t(Clock.Now - Start), 10000u) << C.Name;
            EXPECT_LT(uint32_t(Clock.Now - Start), 10000u + 500u) << C.Name;
        }
    }
    // Two replies end the check at once.
    TFake_Clock Clock;
    TFake_Echo Echo(Clock.Now, {Reply});
    TBootTCP_State S = State_At("127.0.0.1");
    Boot_TCP_Device_Check(S, Echo, Clock.Env());
    EXPECT_EQ(Echo.Requests, 2);
}

TEST(BootTCP, DeviceCheckErrorShowsText71AndNextRefuses)
{
    TUpdate_Env Env;
    Last_IP_Address = QStringLiteral("1.1.1.1");
    TFake_Clock Clock;
    TFake_Echo Echo(Clock.Now, {Reply});
    Echo.Throw = true;
    TBootTCP_State S = State_At("10.0.0.1");
    S.Esegui_Ping = true;
    Boot_TCP_Device_Check(S, Echo, Clock.Env());
    EXPECT_FALSE(S.Esegui_Ping);
    EXPECT_EQ(S.LPing_Text, 71);
    EXPECT_EQ(S.LPing_Color, TColor(0x0000FF));
    EXPECT_EQ(Lang(S.LPing_Text), QStringLiteral("Error!!! Check the Ip Address"));

    EXPECT_FALSE(Boot_TCP_Next(S));
    EXPECT_EQ(Env.Errors(), QStringList{QStringLiteral("Device not found in network")});
    EXPECT_EQ(S.Page, 1);
    EXPECT_EQ(Last_IP_Address, QStringLiteral("1.1.1.1"));

    Echo.Throw = false;
    Boot_TCP_Device_Check(S, Echo, Clock.Env());
    EXPECT_TRUE(Boot_TCP_Next(S));
    EXPECT_EQ(S.Page, 2);
    EXPECT_EQ(Last_IP_Address, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(Env.Errors().size(), 1);
}

// Next goes on only with a passed check of the address the fields show now,
// and an address that is not four numbers is never sent.
TEST(BootTCP, NextNeedsAPassedCheckOfTheAddressShown)
{
    TUpdate_Env Env;
    TFake_Clock Clock;
    TFake_Echo Echo(Clock.Now, {Reply});
    TBootTCP_State S = State_At("10.0.0.1");
    Boot_TCP_Device_Check(S, Echo, Clock.Env());
    ASSERT_TRUE(S.Esegui_Ping);
    S.E_IP[3] = QStringLiteral("2"); // edited after the check
    EXPECT_FALSE(Boot_TCP_Next(S));
    EXPECT_EQ(Env.Errors(), QStringList{QStringLiteral("Device not found in network")});
    EXPECT_EQ(S.Page, 1);
    Boot_TCP_Device_Check(S, Echo, Clock.Env());
    EXPECT_TRUE(Boot_TCP_Next(S));
    EXPECT_EQ(Last_IP_Address, QStringLiteral("10.0.0.2"));

    // Letters or blanks reach no resolver: text 71 at once, and no Next.
    for (const char *Bad : {"host", "1 0", "", "+1"}) {
        TBootTCP_State B = State_At("10.0.0.1");
        B.E_IP[0] = QString::fromLatin1(Bad);
        const int Before = Echo.Requests;
        Boot_TCP_Device_Check(B, Echo, Clock.Env());
        EXPECT_EQ(Echo.Requests, Before) << Bad;
        EXPECT_EQ(B.LPing_Text, Text_Check_Address) << Bad;
        EXPECT_FALSE(Boot_TCP_Next(B)) << Bad;
    }
    // Leading zeros are decimal: "010" is sent as 10, never as an octal 8.
    TBootTCP_State Z = State_At("010.0.0.001");
    Echo.Hosts.clear();
    Boot_TCP_Device_Check(Z, Echo, Clock.Env());
    EXPECT_EQ(Echo.Hosts.value(0), QStringLiteral("10.0.0.1"));
    EXPECT_TRUE(Boot_TCP_Next(Z));
    // The updater gets the address the check pinged: pasted blanks and
    // leading zeros never reach its command line, the job file or the memory.
    Z.E_IP[1] = QStringLiteral(" 00 ");
    Z.E_IP[2] = QStringLiteral("0 ");
    EXPECT_TRUE(Boot_TCP_Next(Z)) << "the same address";
    EXPECT_EQ(Last_IP_Address, QStringLiteral("10.0.0.1"));
    EXPECT_TRUE(Boot_TCP_Base_Command_Line(Z).startsWith(QStringLiteral("10.0.0.1 2007 ")))
        << Boot_TCP_Base_Command_Line(Z).toStdString();
    EXPECT_EQ(SplitCommandLine(Boot_TCP_Base_Command_Line(Z)).value(0), QStringLiteral("10.0.0.1"));
}

TEST(BootTCP, DeviceCheckAgainstLoopbackFindsTheDevice)
{
    TIcmpEchoClient Echo;
    TBootTCP_State S = State_At("127.0.0.1");
    int Pumps = 0;
    TDeviceCheckEnv Env;
    Env.Process_Messages = [&] { ++Pumps; };
    Boot_TCP_Device_Check(S, Echo, Env);
    EXPECT_EQ(S.LPing_Text, 69);
    EXPECT_TRUE(S.Esegui_Ping);
    EXPECT_GT(Pumps, 0);
}

// ---- Command lines -----------------------------------------------------------------------

TEST(BootTCP, PerModelCommandLines)
{
    TUpdate_Env Env;
    const QString M = Master_Dir + QDir::separator();
    const QString Bin = Join_Path(Project_Dir, QStringLiteral("bin"));
    TBootTCP_State S = State_At("192.168.0.10");
    S.BACnetType = 0;

    const QString L9 = Boot_TCP_Command_Line(S, 9);
    EXPECT_EQ(L9, QStringLiteral("192.168.0.10 2007 FW FR PW PR \"") + M + QStringLiteral("sim52320.sim\" \"") + Bin +
                      QDir::separator() + QStringLiteral("bank1.bin\" 0"));
    EXPECT_EQ(SplitCommandLine(L9),
              (QStringList{"192.168.0.10", "2007", "FW", "FR", "PW", "PR", M + "sim52320.sim",
                           Bin + QDir::separator() + "bank1.bin", "0"}));

    S.Options = TBootOptions{false, true, false, false};
    S.BACnetType = 1;
    const QString L10 = Boot_TCP_Command_Line(S, 10);
    EXPECT_EQ(L10, QStringLiteral("192.168.0.10 2007 NO FR NO NO \"") + M + QStringLiteral("sim52321.sim\" \"") + Bin +
                       QStringLiteral("\""));
    EXPECT_EQ(SplitCommandLine(L10),
              (QStringList{"192.168.0.10", "2007", "NO", "FR", "NO", "NO", M + "sim52321.sim", Bin}));

    // Type 18 passes the BACnet type; 13 and 14 the folder; the job-file models none.
    EXPECT_TRUE(Boot_TCP_Command_Line(S, 18).endsWith(QStringLiteral("bank1.bin\" 1")));
    EXPECT_TRUE(Boot_TCP_Command_Line(S, 18).contains(QStringLiteral("sim52312.sim")));
    EXPECT_TRUE(Boot_TCP_Command_Line(S, 13).endsWith(QStringLiteral("bin\"")));
    EXPECT_TRUE(Boot_TCP_Command_Line(S, 14).contains(QStringLiteral("sim52325.sim")));
    EXPECT_TRUE(Boot_TCP_Command_Line(S, 19).isEmpty());

    // A blank in a folder stays inside its argument.
    Master_Dir = QStringLiteral("/opt/Loom wright/MASTER");
    EXPECT_EQ(SplitCommandLine(Boot_TCP_Command_Line(S, 9)).value(6), QStringLiteral("/opt/Loom wright/MASTER/sim52320.sim"));
}

// ---- Job files ------------------------------------------------------------------------------

TEST(BootTCP, JobFilesMatchTheGoldenTrees)
{
    TUpdate_Env Env;
    Env.Use_Project_Files(19);
    TBootTCP_State S = State_At("192.168.2.205");

    Compile_XML_Parameter(S, 19);
    EXPECT_EQ(Tree_Diff(Written_Job(), Golden("type19.xml")), "");
    EXPECT_TRUE(lwtest::Strict_Xml_File(Job_File_Path()));
    S.BACnetType = 1;
    Compile_XML_Parameter(S, 19);
    EXPECT_EQ(Tree_Diff(Written_Job(), Golden("type19.xml", [](QString &T) { T.replace("0x13E", "0x13F"); })), "");

    S.BACnetType = 0;
    Compile_XML_Parameter(S, 0);
    EXPECT_EQ(Tree_Diff(Written_Job(), Golden("type0_all.xml")), "");
    S.BACnetType = 1;
    Compile_XML_Parameter(S, 0);
    EXPECT_EQ(Tree_Diff(Written_Job(), Golden("type0_all.xml",
                                              [](QString &T) {
                                                  T.replace("<Protection>0x84</Protection>", "<Protection>0xE5</Protection>");
                                                  T.replace("<Protection>0x496</Protection>", "<Protection>0x497</Protection>");
                                              })),
              "");

    S.BACnetType = 0;
    Compile_XML_Parameter(S, 20);
    EXPECT_EQ(Tree_Diff(Written_Job(), Golden("type20.xml")), "");

    S.Options.Read_Firm = false;
    Compile_XML_Parameter(S, 2016);
    EXPECT_EQ(Tree_Diff(Written_Job(), Golden("type2016.xml")), "");

    S.Options = TBootOptions{false, false, false, false};
    Compile_XML_Parameter(S, 0);
    EXPECT_EQ(Tree_Diff(Written_Job(), Golden("type0_none.xml")), "");
}

TEST(BootTCP, JobFileOfType1ListsBank2OnlyForBACnetIP)
{
    TUpdate_Env Env;
    Env.Use_Project_Files(1);
    TBootTCP_State S = State_At("192.168.2.205");
    S.BACnetType = 7; // not used by this model's job file

    Compile_XML_Parameter_056(S); // no "ParGen.xml": BACnet/IP
    EXPECT_EQ(Tree_Diff(Written_Job(), Golden("type1.xml")), "");

    Env.Put_ParGen("<BACnet_Type>2</BACnet_Type>");
    Compile_XML_Parameter_056(S);
    EXPECT_EQ(Tree_Diff(Written_Job(), Golden("type1_bacnet2.xml")), "");
}

TEST(BootTCP, JobFileOfType1001TakesTheNamesAddressFromParGen)
{
    TUpdate_Env Env;
    Env.Use_Project_Files(1001);
    TBootTCP_State S = State_At("192.168.2.205");

    Compile_XML_Parameter(S, 1001);
    EXPECT_EQ(Tree_Diff(Written_Job(), Golden("type1001_no_pargen.xml")), "");

    Env.Put_ParGen("<BACnet_IP1>10</BACnet_IP1><BACnet_IP2>01</BACnet_IP2><BACnet_IP3>x</BACnet_IP3>");
    Env.Put(QStringLiteral("M_Bus_Custom_SL.xml"), "<Root><Type_Converter><Index>3</Index></Type_Converter></Root>");
    Compile_XML_Parameter(S, 1001);
    EXPECT_EQ(Tree_Diff(Written_Job(), Golden("type1001_pargen.xml")), "");
}

TEST(BootTCP, ProtectionWordsOfTheOtherModels)
{
    TUpdate_Env Env;
    struct Case
    {
        int Type;
        int BACnet;
        QStringList Words;
    };
    const Case Cases[] = {
        {11, 1, {"0x2C1"}},
        {11, 0, {"0x8E"}},
        {3, 0, {"0x87", "0x4AF"}},
        {3, 1, {"0xFE", "0x4B0"}},
        {21, 0, {"0x17E", "0x17F", "0x180", "0x181"}},
        {1002, 0, {"0x1A4"}},
        {1003, 0, {"0x1CA"}},
    };
    for (const Case &C : Cases) {
        Env.Use_Project_Files(C.Type);
        TBootTCP_State S = State_At("10.0.0.1");
        S.BACnetType = C.BACnet;
        Compile_XML_Parameter(S, C.Type);
        TXMLDocument D;
        D.LoadFromFile(Job_File_Path());
        QStringList Got;
        for (IXMLNode N : D.DocumentElement().ChildNodes().FindNode(QStringLiteral("Protections")).ChildNodes())
            Got << N.Text();
        EXPECT_EQ(Got, C.Words) << C.Type;
    }
    // Variant index outside 1-4 takes the first word; 4 the last.
    for (const auto &[Index, Word] : {std::pair{"9", "0x1CA"}, std::pair{"4", "0x1CE"}, std::pair{"two", "0x1CA"}}) {
        Env.Use_Project_Files(1003);
        Env.Put(QStringLiteral("M_Bus_Custom_SL.xml"),
                QByteArray("<R><Type_Converter><Index>") + Index + "</Index></Type_Converter></R>");
        Compile_XML_Parameter(TBootTCP_State(), 1003);
        TXMLDocument D;
        D.LoadFromFile(Job_File_Path());
        EXPECT_EQ(D.DocumentElement().ChildNodes().FindNode(QStringLiteral("Protections")).ChildNodes()[0].Text(),
                  QString::fromLatin1(Word))
            << Index;
    }
}

TEST(BootTCP, JobFileErrorsKeepTheOldFile)
{
    TUpdate_Env Env;
    Env.Use_Project_Files(1001);
    TBootTCP_State S = State_At("10.0.0.1");
    Compile_XML_Parameter(S, 1001);
    const QByteArray Before = Read_File(Job_File_Path());
    ASSERT_FALSE(Before.isEmpty());

    Env.Put_ParGen("<BACnet_IP1>10</BACnet_IP1"); // not XML
    S.E_IP[3] = QStringLiteral("2");
    EXPECT_THROW(Compile_XML_Parameter(S, 1001), Exception);
    EXPECT_EQ(Read_File(Job_File_Path()), Before);
    // A hand-edited part beyond a byte is refused with the file and the limit.
    Env.Put_ParGen("<BACnet_IP1>10</BACnet_IP1><BACnet_IP4>300</BACnet_IP4>");
    try {
        Compile_XML_Parameter(S, 1001);
        ADD_FAILURE() << "no error";
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message, QStringLiteral("ParGen.xml: \"BACnet_IP4\" is 300 (limit 0 to 255)"));
    }
    EXPECT_EQ(Read_File(Job_File_Path()), Before);

    // A program folder that cannot be written.
    Program_Dir = Join_Path(Env.Dir.path(), QStringLiteral("missing"));
    Env.Use_Project_Files(19);
    EXPECT_THROW(Compile_XML_Parameter(S, 19), Exception);
}

// ---- Update button -------------------------------------------------------------------------

TEST(BootTCP, UpdateWritesTheJobFileAndStartsTheModelsUpdater)
{
    TUpdate_Env Env;
    TBootTCP_State S = State_At("10.1.2.3");

    Env.Use_Project_Files(2016);
    Env.Put_Updater(QStringLiteral("Ethernet_Update_Tarvel.exe"));
    Boot_TCP_Update(S, 2016);
    bool Ran = false;
    EXPECT_EQ(Env.Updater_Args(QStringLiteral("Ethernet_Update_Tarvel.exe"), &Ran), QStringList());
    EXPECT_TRUE(Ran);
    EXPECT_TRUE(Env.Updater_Saw_Job(QStringLiteral("Ethernet_Update_Tarvel.exe")));

    // Type 18 gets its command line and no job file.
    QFile::remove(Job_File_Path());
    S.BACnetType = 1;
    Env.Put_Updater(QStringLiteral("TCP_52312_Update.exe"));
    for (const QString &Path : {Join_Path(Master_Dir, QStringLiteral("sim52312.sim")),
                                Join_Path(Project_Dir, QStringLiteral("bin/bank1.bin"))}) {
        QFile File(Path);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    }
    Boot_TCP_Update(S, 18);
    const QStringList A = Env.Updater_Args(QStringLiteral("TCP_52312_Update.exe"));
    EXPECT_EQ(A.mid(0, 6), (QStringList{"10.1.2.3", "2007", "FW", "FR", "PW", "PR"}));
    EXPECT_EQ(A.value(6), Join_Path(Master_Dir, QStringLiteral("sim52312.sim")));
    EXPECT_EQ(A.value(8), QStringLiteral("1"));
    EXPECT_FALSE(Env.Updater_Saw_Job(QStringLiteral("TCP_52312_Update.exe")));

    // A missing updater is reported after the job file is written.
    Env.Use_Project_Files(19);
    EXPECT_THROW(Boot_TCP_Update(S, 19), EUpdaterStartError);
    EXPECT_TRUE(QFile::exists(Job_File_Path()));
}
