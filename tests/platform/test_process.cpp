#include "platform/os/process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long long ProcessMsSince(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

QString WriteScript(const QTemporaryDir &dir, const QString &name, const QByteArray &body,
                    QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                               | QFile::ReadGroup | QFile::ExeGroup)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(body);
    f.close();
    f.setPermissions(perms);
    return path;
}

// Waits for a file that a detached program writes.
QByteArray WaitForFile(const QString &path, int ms = 5000)
{
    const auto start = Clock::now();
    while (ProcessMsSince(start) < ms) {
        QFile f(path);
        if (f.exists() && f.open(QIODevice::ReadOnly)) {
            QByteArray data = f.readAll();
            if (data.endsWith("END\n"))
                return data;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return QByteArray("<timeout>");
}

} // namespace

TEST(CommandLine, SplitsByTheWindowsRules)
{
    struct Case {
        QString line;
        QStringList args;
    };
    const Case cases[] = {
        // The documented examples of the Microsoft C runtime.
        {QStringLiteral(R"("abc" d e)"), {"abc", "d", "e"}},
        {QStringLiteral(R"(a\\\b d"e f"g h)"), {R"(a\\\b)", "de fg", "h"}},
        {QStringLiteral(R"(a\\\"b c d)"), {R"(a\"b)", "c", "d"}},
        {QStringLiteral(R"(a\\\\"b c" d e)"), {R"(a\\b c)", "d", "e"}},
        {QStringLiteral(R"(a"b"" c d)"), {R"(ab" c d)"}},
        // Further cases of the same rules.
        {QString(), {}},
        {QStringLiteral(" \t "), {}},
        {QStringLiteral(" \ta   b\t"), {"a", "b"}},
        {QStringLiteral(R"(a "" b)"), {"a", "", "b"}},
        {QStringLiteral(R"("C:\Program Files\Loom\Boot.exe" /job "C:\My Projects\job.xml")"),
         {R"(C:\Program Files\Loom\Boot.exe)", "/job", R"(C:\My Projects\job.xml)"}},
        {QStringLiteral(R"("C:\dir\\" next)"), {R"(C:\dir\)", "next"}},
        {QStringLiteral(R"(trailing\)"), {R"(trailing\)"}},
        {QStringLiteral(R"("unterminated quote)"), {"unterminated quote"}},
        {QStringLiteral(R"(\"quoted\")"), {R"("quoted")"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line.toStdString();
}

TEST(Process, ExitCodeIsStillActiveWhileRunningThenTheProgramsCode)
{
    QTemporaryDir dir;
    const QString script = WriteScript(dir, QStringLiteral("updater.sh"), "#!/bin/sh\nsleep 0.3\nexit 7\n");
    auto p = StartProgram(script, {});
    uint32_t code = 0;
    ASSERT_TRUE(GetExitCodeProcess(p.get(), code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_TRUE(p->Running());
    EXPECT_TRUE(p->WaitFor(10000));
    ASSERT_TRUE(GetExitCodeProcess(p.get(), code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(p->ExitCode(), 7u); // reading again gives the same

    uint32_t none = 0;
    EXPECT_FALSE(GetExitCodeProcess(nullptr, none));

    // A program ended by a signal reports 128 + the signal.
    auto killed = StartProgram(WriteScript(dir, QStringLiteral("k.sh"), "#!/bin/sh\nkill -TERM $$\n"), {});
    EXPECT_TRUE(killed->WaitFor(10000));
    EXPECT_EQ(killed->ExitCode(), 128u + 15u);
}

TEST(Process, ArgumentsReachTheProgramVerbatimWithoutAShell)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    const QString script = WriteScript(dir, QStringLiteral("echo args.sh"),
                                       "#!/bin/sh\nout=\"$1\"; shift\n"
                                       "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
                                       "echo END >> \"$out\"\n");
    const QString cmd = QStringLiteral("\"%1\" \"two words\" a\\\"b $HOME * ;touch_x `id` \"C:\\dir\\\\\"").arg(out);
    auto p = StartProgramCmd(script, cmd);
    ASSERT_TRUE(p->WaitFor(10000));
    EXPECT_EQ(p->ExitCode(), 0u);
    EXPECT_EQ(WaitForFile(out), QByteArray("two words\na\"b\n$HOME\n*\n;touch_x\n`id`\nC:\\dir\\\nEND\n"));
}

TEST(Process, StartFailureIsReportedAtOnce)
{
    QTemporaryDir dir;
    const QString notExec = WriteScript(dir, QStringLiteral("plain.sh"), "#!/bin/sh\nexit 0\n",
                                        QFile::ReadOwner | QFile::WriteOwner);
    const QString notProgram = WriteScript(dir, QStringLiteral("text.exe"), "this is not a program\n");
    const QString cases[] = {
        dir.filePath(QStringLiteral("missing/Boot_TCP.exe")),
        notExec,
        notProgram,
        dir.path(),
        QStringLiteral("no-such-program-loomwright-test"),
        QString(),
    };
    for (const QString &program : cases) {
        const auto start = Clock::now();
        try {
            StartProgram(program, {QStringLiteral("x")});
            ADD_FAILURE() << "started " << program.toStdString();
        } catch (const EOSError &e) {
            if (!program.isEmpty()) {
                EXPECT_TRUE(e.Message.contains(program)) << e.what();
            }
        }
        EXPECT_LT(ProcessMsSince(start), 1000) << program.toStdString();
    }
}

TEST(Process, HandleNeverKillsTheProgram)
{
    QTemporaryDir dir;
    const QString mark = dir.filePath(QStringLiteral("done.txt"));
    const QString script = WriteScript(dir, QStringLiteral("slow.sh"),
                                       "#!/bin/sh\nsleep 0.4\necho END > \"$1\"\n");
    {
        auto p = StartProgram(script, {mark});
        const auto start = Clock::now();
        EXPECT_FALSE(p->WaitFor(50));
        EXPECT_LT(ProcessMsSince(start), 350);
        EXPECT_EQ(p->ExitCode(), STILL_ACTIVE);
    } // the handle goes while the program runs
    EXPECT_EQ(WaitForFile(mark), QByteArray("END\n"));
}

TEST(Clock, TickCountWrapsAndSpansStayRight)
{
    EXPECT_EQ(TicksBetween(0xFFFFFF00u, 0x00000100u), 0x200u);
    EXPECT_EQ(TicksBetween(0xFFFFFFFFu - 999u, 149000u), 150000u);
    EXPECT_EQ(TicksBetween(5u, 5u), 0u);

    // The 150 s limit of an updater wait, measured across the wrap.
    uint32_t now = 0xFFFFFFFFu - 100u;
    SetTickCountSource([&] { return now; });
    const uint32_t start = GetTickCount();
    now += 149999u;
    EXPECT_LT(TicksSince(start), 150000u);
    now += 1u;
    EXPECT_GE(TicksSince(start), 150000u);
    SetTickCountSource(nullptr);

    const uint32_t t0 = GetTickCount();
    Sleep(30);
    const uint32_t span = TicksSince(t0);
    EXPECT_GE(span, 30u);
    EXPECT_LT(span, 5000u);
}

TEST(ShellOpen, OnlyWebAddressesAndExistingFilesOpen)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("opened.txt"));
    const QString opener = WriteScript(dir, QStringLiteral("fake-open"),
                                       QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1\"\necho END >> \"%1\"\n")
                                           .arg(log)
                                           .toUtf8());
    const QString before = SetShellOpenProgram(opener);
    const QString doc = WriteScript(dir, QStringLiteral("manual.pdf"), "%PDF", QFile::ReadOwner | QFile::WriteOwner);

    struct Case {
        QString target;
        bool opens;
        QByteArray passed;
    };
    const Case cases[] = {
        {QStringLiteral("https://www.example.com/download?type=19&v=1.207"), true,
         "https://www.example.com/download?type=19&v=1.207"},
        {QStringLiteral("HTTP://example.com"), true, "http://example.com"},
        {QStringLiteral("mailto:support@example.com"), true, "mailto:support@example.com"},
        {doc, true, doc.toUtf8()},
        {QStringLiteral("file://") + doc, true, doc.toUtf8()},
        {QStringLiteral("ftp://example.com/x"), false, {}},
        {QStringLiteral("javascript:alert(1)"), false, {}},
        {QStringLiteral("http://"), false, {}},
        {QStringLiteral("https://example.com/a b"), false, {}},
        {QStringLiteral("-h"), false, {}},
        {QStringLiteral("cmd.exe /c calc"), false, {}},
        {dir.path(), false, {}},
        {dir.filePath(QStringLiteral("missing.pdf")), false, {}},
        {QString(), false, {}},
    };
    for (const Case &c : cases) {
        QFile::remove(log);
        EXPECT_EQ(ShellOpen(c.target), c.opens) << c.target.toStdString();
        if (c.opens) {
            EXPECT_EQ(WaitForFile(log), c.passed + "\nEND\n") << c.target.toStdString();
        }
    }
    // Refused targets never started the handler.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(QFile::exists(log));

    // A handler that cannot start is reported as a failure.
    SetShellOpenProgram(dir.filePath(QStringLiteral("no-opener")));
    EXPECT_FALSE(ShellOpen(QStringLiteral("https://example.com")));
    SetShellOpenProgram(before);
}
