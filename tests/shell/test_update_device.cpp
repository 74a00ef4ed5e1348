#include "shell/update_device.h"

#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"
#include "platform/os/process.h"
#include "platform/os/xmldoc.h"
#include "shell/boot_tcp.h"
#include "test_update_util.h"

#include <QElapsedTimer>
#include <csignal>
#include <sys/types.h>

namespace {

class TRecording_Forms : public TUpdateForms
{
public:
    void Set_BACnetType(int Value) override { Calls << QStringLiteral("BACnetType=%1").arg(Value); }
    void Show_Boot_TCP() override
    {
        Calls << QStringLiteral("TCP");
        if (On_TCP)
            On_TCP();
    }
    void Show_Boot_Ser() override { Calls << QStringLiteral("Ser"); }
    QStringList Calls;
    std::function<void()> On_TCP;
};

} // namespace

// ---- Routing ------------------------------------------------------------------------------

TEST(UpdateDevice, RoutesEachModelToItsForm)
{
    struct Case
    {
        int Type;
        const char *ParGen; // BACnet_Type text; nullptr: no ParGen.xml
        QStringList Calls;
    };
    const Case Cases[] = {
        {19, "0", {"BACnetType=0", "TCP"}},
        {19, "1", {"BACnetType=1", "TCP"}},
        {1, "0", {"TCP"}},
        {1, "2", {"TCP"}},
        {1, "1", {"Ser"}},
        {1, "3", {"Ser"}},
        {1, nullptr, {"TCP"}},
        {1, "x", {"TCP"}},
        {20, "1", {"Ser"}},
        {20, "2", {"TCP"}},
        {9, "1", {"BACnetType=1", "TCP"}},
        {2016, "1", {"BACnetType=1", "TCP"}},
        {0, nullptr, {"BACnetType=0", "TCP"}},
        {10, "1", {"TCP"}},
        {13, "1", {"TCP"}},
        {14, "1", {"TCP"}},
        {1001, "1", {"TCP"}},
        {1003, "1", {"TCP"}},
    };
    for (const Case &C : Cases) {
        TUpdate_Env Env;
        Env.Use_Project_Files(C.Type);
        if (C.ParGen)
            Env.Put_ParGen(QByteArray("<BACnet_Type>") + C.ParGen + "</BACnet_Type>");
        int Builds = 0;
        Update_Build_Images = [&] { ++Builds; };
        TRecording_Forms Forms;
        Update_Device(Forms, C.Type);
        EXPECT_EQ(Forms.Calls, C.Calls) << C.Type << " " << (C.ParGen ? C.ParGen : "none");
        EXPECT_EQ(Builds, 1);
        EXPECT_TRUE(Env.Errors().isEmpty());
    }
}

TEST(UpdateDevice, BuildErrorsEndTheStepWithAnErrorBox)
{
    TUpdate_Env Env;
    Env.Use_Project_Files(19);
    TRecording_Forms Forms;
    Update_Build_Images = [] { throw Exception(QStringLiteral("The bank file \"bank1.bin\" cannot be written.")); };
    Update_Device(Forms, 19);
    EXPECT_TRUE(Forms.Calls.isEmpty());
    EXPECT_EQ(Env.Errors(), QStringList{QStringLiteral("The bank file \"bank1.bin\" cannot be written.")});

    // A "ParGen.xml" that is not XML stops the step too.
    Env.Clear_Errors();
    Update_Build_Images = [] {};
    Env.Put(QStringLiteral("ParGen.xml"), "<Par_Gen><BACnet_Type>1");
    Update_Device(Forms, 1);
    EXPECT_TRUE(Forms.Calls.isEmpty());
    EXPECT_EQ(Env.Errors().size(), 1);
}

// ---- Start_Program ----------------------------------------------------------------------

TEST(StartProgram, TheUpdaterGetsItsArgumentsAndItsExitEndsTheWait)
{
    TUpdate_Env Env;
    const QString Exe = Env.Put_Updater(QStringLiteral("TCP_52320_Update.exe"));
    int Sleeps = 0;
    Updater_Clock.Sleep = [&](uint32_t Ms) {
        ++Sleeps;
        Sleep(Ms);
    };
    QElapsedTimer T;
    T.start();
    Start_Program(Exe, QStringLiteral("10.0.0.1 2007 FW NO PW NO \"/m/a b.sim\" \"C:\\x\\\\\" 0"), false);
    EXPECT_LT(T.elapsed(), 5000);
    EXPECT_LT(Sleeps, 500); // no wait beyond the program's end
    EXPECT_EQ(Env.Updater_Args(QStringLiteral("TCP_52320_Update.exe")),
              (QStringList{"10.0.0.1", "2007", "FW", "NO", "PW", "NO", "/m/a b.sim", "C:\\x\\", "0"}));
}

TEST(StartProgram, AProgramThatKeepsRunningIsWaitedForUntilTheLimitAndLeftRunning)
{
    TUpdate_Env Env;
    const QString Pid_File = Join_Path(Program_Dir, QStringLiteral("pid"));
    const QString Exe = Env.Put_Updater(QStringLiteral("Ethernet_Update.exe"),
                                        "echo $$ > '" + QFile::encodeName(Pid_File) + "'\nexec sleep 60");
    uint32_t Now = 0xFFFFFFFFu - 50000u; // the counter wraps during the wait
    const uint32_t Start = Now;
    Updater_Clock.Tick = [&] { return Now; };
    Updater_Clock.Sleep = [&](uint32_t Ms) { Now += Ms; };
    Start_Program(Exe, QString(), false);
    EXPECT_GE(uint32_t(Now - Start), Updater_Wait_Limit_Ms);
    EXPECT_LE(uint32_t(Now - Start), Updater_Wait_Limit_Ms + 10);

    // Still running: the configurator never kills it. The test ends it.
    // The shell creates the file before it writes the number: wait for the line.
    QByteArray Line;
    for (int i = 0; i < 500 && !Line.endsWith('\n'); ++i) {
        QFile f(Pid_File);
        if (f.open(QIODevice::ReadOnly))
            Line = f.readAll();
        if (!Line.endsWith('\n'))
            Sleep(10);
    }
    const pid_t Pid = pid_t(Line.trimmed().toLongLong());
    ASSERT_GT(Pid, 0);
    EXPECT_EQ(::kill(Pid, 0), 0);
    ::kill(Pid, SIGTERM);
}

TEST(StartProgram, AMissingUpdaterIsReported)
{
    TUpdate_Env Env;
    const QString Missing = Join_Path(Program_Dir, QStringLiteral("Ethernet_Update.exe"));
    try {
        Start_Program(Missing, QString(), false);
        FAIL() << "no error";
    } catch (const EUpdaterStartError &e) {
        EXPECT_TRUE(e.Message.startsWith(QStringLiteral("Error! The update program cannot be started")))
            << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains(QStringLiteral("Ethernet_Update.exe")));
    }
    EXPECT_EQ(Lang(Updater_Start_Error_Text), QStringLiteral("Error! The update program cannot be started"));
}

// ---- End to end --------------------------------------------------------------------------

TEST(UpdateDevice, Type19ProjectToBankFileJobFileAndUpdater)
{
    TUpdate_Env Env;
    ASSERT_NO_FATAL_FAILURE(Env.Use_Type19_Project());
    // The Ethernet form as its handlers will run: show, check, next, update.
    TBootTCP_State Form;
    TRecording_Forms Forms;
    Forms.On_TCP = [&] {
        Boot_TCP_Form_Show(Form);
        TIcmpEchoClient Echo;
        Boot_TCP_Device_Check(Form, Echo);
        ASSERT_EQ(Form.LPing_Text, Text_Device_Found);
        ASSERT_TRUE(Boot_TCP_Next(Form));
        Boot_TCP_Update(Form, 19);
    };
    Update_Device(Forms, 19);
    ASSERT_TRUE(Env.Errors().isEmpty()) << Env.Errors().join('\n').toStdString();
    EXPECT_EQ(Forms.Calls, (QStringList{"BACnetType=0", "TCP"}));

    Env.Expect_Type19_Updated();
    TXMLDocument Job;
    Job.LoadFromFile(Job_File_Path());
    const IXMLNodeList Top = Job.DocumentElement().ChildNodes();
    EXPECT_EQ(Top.FindNode(QStringLiteral("Protections")).ChildNodes()[0].Text(), QStringLiteral("0x13E"));
    EXPECT_EQ(Last_IP_Address, QStringLiteral("127.0.0.1"));
}
