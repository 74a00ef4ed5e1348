#include "shell/boot_ser.h"

#include "platform/os/process.h"
#include "test_update_util.h"

namespace {

struct TPorts
{
    explicit TPorts(QStringList L) { Boot_Ser_Port_Source = [L] { return L; }; }
    ~TPorts() { Boot_Ser_Port_Source = nullptr; }
};

} // namespace

TEST(BootSer, PortListAndNext)
{
    TUpdate_Env Env;
    TBootSer_State S;
    {
        TPorts P({"COM1", "COM4"});
        Boot_Ser_Form_Show(S);
        EXPECT_EQ(S.Ports, (QStringList{"COM1", "COM4"}));
        EXPECT_EQ(S.Port(), QStringLiteral("COM1"));
        EXPECT_TRUE(Boot_Ser_Next(S));
        EXPECT_EQ(S.Page, 2);
    }
    {
        // Every showing refreshes the list and starts on the first page.
        TPorts P({});
        Boot_Ser_Form_Show(S);
        EXPECT_EQ(S.Page, 1);
        EXPECT_EQ(S.ItemIndex, -1);
        EXPECT_FALSE(Boot_Ser_Next(S));
        EXPECT_EQ(S.Page, 1);
        EXPECT_EQ(Env.Errors(), QStringList{QStringLiteral("Error! Select the COM port to use for the Update")});
    }
}

TEST(BootSer, CommandLine)
{
    TUpdate_Env Env;
    const QString Fw = Join_Path(Master_Dir, QStringLiteral("sim52302_Ser.sim"));
    const QString Bank = Join_Path(Join_Path(Project_Dir, QStringLiteral("bin")), QStringLiteral("bank1.bin"));
    TBootSer_State S;
    S.Ports = QStringList{"COM3"};
    S.ItemIndex = 0;
    EXPECT_EQ(Boot_Ser_Command_Line(S), "\\\\.\\COM3 FW FR PW PR \"" + Fw + "\" \"" + Bank + "\"");

    S.Ports = QStringList{"/dev/ttyUSB0"};
    S.Options = TBootOptions{false, false, false, false};
    const QString L = Boot_Ser_Command_Line(S);
    EXPECT_EQ(L, "/dev/ttyUSB0 NO NO NO NO \"" + Fw + "\" \"" + Bank + "\"");
    EXPECT_EQ(SplitCommandLine(L), (QStringList{"/dev/ttyUSB0", "NO", "NO", "NO", "NO", Fw, Bank}));
}

TEST(BootSer, UpdateStartsTheSerialUpdaterForTypes1And20Only)
{
    TUpdate_Env Env;
    Env.Put_Updater(QStringLiteral("Ser_52302_Update.exe"));
    TBootSer_State S;
    S.Ports = QStringList{"/dev/ttyS1"};
    S.ItemIndex = 0;
    S.Options.Read_Firm = false;

    bool Ran = true;
    Boot_Ser_Update(S, 19);
    Env.Updater_Args(QStringLiteral("Ser_52302_Update.exe"), &Ran);
    EXPECT_FALSE(Ran);

    Boot_Ser_Update(S, 20);
    const QStringList A = Env.Updater_Args(QStringLiteral("Ser_52302_Update.exe"), &Ran);
    EXPECT_TRUE(Ran);
    EXPECT_EQ(A.mid(0, 5), (QStringList{"/dev/ttyS1", "FW", "NO", "PW", "PR"}));
    EXPECT_EQ(A.size(), 7);
}
