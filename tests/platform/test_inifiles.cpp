#include "support/test_files.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/strings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/file_limit.h"

using lwtest::Read_File;
using lwtest::Write_File;

namespace {

QStringList Listed(const std::function<void(TStrings *)> &fill)
{
    TStringList sl;
    fill(&sl);
    return sl.ToStringList();
}

// Points the per-user store at a temporary folder for one test.
struct RegistryFixture : ::testing::Test {
    QTemporaryDir dir;
    QString store;
    void SetUp() override
    {
        store = dir.filePath(QStringLiteral("cfg/loomwright/registry.ini"));
        TRegistry::SetUserStoreFile(store);
        TRegistry::SetMachineStoreFile(QString());
    }
    void TearDown() override
    {
        TRegistry::SetUserStoreFile(QString());
        TRegistry::SetMachineStoreFile(QString());
    }
};

} // namespace

TEST(IniFile, KeepsFileOrderCommentsAndSavesAtomically)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("grid.ini"));
    Write_File(f, "; settings\n[Zeta]\nb = 2\na=1\n\n[alpha]\n# note\nx=  spaced value  \n[ZETA]\nc=3\nnoequals\n");
    TMemIniFile ini(f);
    EXPECT_EQ(Listed([&](TStrings *s) { ini.ReadSections(s); }), (QStringList{QStringLiteral("Zeta"), QStringLiteral("alpha")}));
    // A repeated section joins the first one; keys stay in file order.
    EXPECT_EQ(Listed([&](TStrings *s) { ini.ReadSection(QStringLiteral("zeta"), s); }),
              (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("ALPHA"), QStringLiteral("X"), QString()), QStringLiteral("spaced value"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Zeta"), QStringLiteral("B"), -1), 2);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Zeta"), QStringLiteral("missing"), -1), -1);
    EXPECT_EQ(Listed([&](TStrings *s) { ini.ReadSectionValues(QStringLiteral("Zeta"), s); }),
              (QStringList{QStringLiteral("b=2"), QStringLiteral("a=1"), QStringLiteral("c=3")}));

    ini.WriteString(QStringLiteral("Zeta"), QStringLiteral("A"), QStringLiteral("one"));  // in place
    ini.WriteInteger(QStringLiteral("New"), QStringLiteral("n"), 5);                      // at the end
    ini.DeleteKey(QStringLiteral("Zeta"), QStringLiteral("b"));
    EXPECT_EQ(lwtest::Read_File(f).left(10), QByteArray("; settings"));  // not written yet
    ini.UpdateFile();
    EXPECT_EQ(lwtest::Read_File(f), QByteArray("; settings\r\n\r\n[Zeta]\r\na=one\r\nc=3\r\nnoequals\r\n\r\n[alpha]\r\n# note\r\n"
                                       "x=spaced value\r\n\r\n[New]\r\nn=5\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left

    // A failed save raises, and the old file stays whole with no temporary
    // beside it: a full disk, which holds for root too, and a missing folder.
    const QString full = dir.filePath(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkdir(full));
    Write_File(full + QStringLiteral("/s.ini"), "[A]\r\nk=old\r\n");
    TMemIniFile big(full + QStringLiteral("/s.ini"));
    big.WriteString(QStringLiteral("A"), QStringLiteral("k"), QString(8192, u'x'));
    bool raised = false;
    lwtest::With_File_Size_Limit(4096, [&] {
        try {
            big.UpdateFile();
        } catch (const EFCreateError &) {
            raised = true;
        }
    });
    EXPECT_TRUE(raised);
    EXPECT_EQ(lwtest::Read_File(full + QStringLiteral("/s.ini")), QByteArray("[A]\r\nk=old\r\n"));
    EXPECT_EQ(QDir(full).entryList(QDir::Files | QDir::Hidden).size(), 1);
    TMemIniFile gone(dir.filePath(QStringLiteral("none/x.ini")));
    gone.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_THROW(gone.UpdateFile(), EFCreateError);
}

TEST(IniFile, TypesExistenceAndErasing)
{
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("t.ini"));
    TMemIniFile ini(f);  // a missing file is an empty one
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("S")));
    ini.WriteBool(QStringLiteral("S"), QStringLiteral("on"), true);
    ini.WriteString(QStringLiteral("S"), QStringLiteral("text"), QStringLiteral("two\r\nlines"));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("bad"), QStringLiteral("12x"));
    ini.WriteFloat(QStringLiteral("S"), QStringLiteral("f"), 2.5);
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("on"), false));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("off"), false));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("bad"), 7), 7);
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("f"), 0), 2.5);
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("text"), QString()), QStringLiteral("two  lines"));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("s"), QStringLiteral("ON")));
    ini.UpdateFile();
    TMemIniFile again(f);
    EXPECT_EQ(Listed([&](TStrings *s) { again.ReadSection(QStringLiteral("S"), s); }),
              (QStringList{QStringLiteral("on"), QStringLiteral("text"), QStringLiteral("bad"), QStringLiteral("f")}));
    again.EraseSection(QStringLiteral("s"));
    EXPECT_FALSE(again.SectionExists(QStringLiteral("S")));

    // Erasing a section in the middle keeps the later ones reachable by name.
    for (const char *s : {"A", "B", "C"})
        again.WriteString(QString::fromLatin1(s), QStringLiteral("k"), QString::fromLatin1(s));
    again.EraseSection(QStringLiteral("b"));
    EXPECT_FALSE(again.SectionExists(QStringLiteral("B")));
    EXPECT_EQ(again.ReadString(QStringLiteral("c"), QStringLiteral("k"), QString()), QStringLiteral("C"));
    again.WriteString(QStringLiteral("b"), QStringLiteral("k"), QStringLiteral("new"));
    EXPECT_EQ(Listed([&](TStrings *s) { again.ReadSections(s); }),
              (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("b")}));
    EXPECT_EQ(again.ReadString(QStringLiteral("A"), QStringLiteral("k"), QString()), QStringLiteral("A"));
    EXPECT_EQ(again.ReadString(QStringLiteral("B"), QStringLiteral("k"), QString()), QStringLiteral("new"));
}

TEST(IniFile, EncodingsAndWriteThrough)
{
    QTemporaryDir dir;
    const QString ansi = dir.filePath(QStringLiteral("ansi.ini"));
    Write_File(ansi, "[S]\r\nname=Caf\xE9\r\n");
    TIniFile ini(ansi);  // writes through
    EXPECT_EQ(ini.ReadString(QStringLiteral("S"), QStringLiteral("name"), QString()), QStringLiteral("Caf\u00E9"));
    ini.WriteString(QStringLiteral("S"), QStringLiteral("sym"), QStringLiteral("\u20AC"));
    // Written at once, still in Windows-1252.
    EXPECT_EQ(lwtest::Read_File(ansi), QByteArray("[S]\r\nname=Caf\xE9\r\nsym=\x80\r\n"));

    const QString bom = dir.filePath(QStringLiteral("bom.ini"));
    Write_File(bom, QByteArray("\xFF\xFE[\0S\0]\0\n\0k\0=\0\xAC\x20", 16));
    TMemIniFile u(bom);
    EXPECT_EQ(u.ReadString(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("\u20AC"));
    u.UpdateFile();
    EXPECT_TRUE(lwtest::Read_File(bom).startsWith(QByteArray("\xFF\xFE[\0", 4)));

    const QString fresh = dir.filePath(QStringLiteral("new.ini"));
    TMemIniFile n(fresh);
    n.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("\u00E9"));
    n.UpdateFile();
    EXPECT_EQ(lwtest::Read_File(fresh), QByteArray("[S]\r\nk=\xC3\xA9\r\n"));  // UTF-8, no BOM
}

TEST_F(RegistryFixture, CurrentUserStoreRoundTrip)
{
    {
        TRegistry reg;
        EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
        EXPECT_FALSE(reg.KeyExists(QStringLiteral("Software\\Loom")));
        EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Loom"), false));
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Loom\\Grid"), true));
        EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\Loom\\Grid"));
        reg.WriteInteger(QStringLiteral("Theme"), 3);
        reg.WriteString(QStringLiteral("Title"), QStringLiteral("  padded \\ two\nlines "));
        reg.WriteString(QString(), QStringLiteral("default"));
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("Columns"), true));  // relative to the open key
        EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\Loom\\Grid\\Columns"));
    }
    EXPECT_TRUE(QFile::exists(store));

    TRegistry reg(KEY_READ);
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("software\\loom")));  // a parent of a stored key
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\Loom\\Grid")));
    EXPECT_TRUE(reg.ValueExists(QStringLiteral("theme")));
    EXPECT_EQ(reg.GetDataType(QStringLiteral("Theme")), rdInteger);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Theme")), 3);
    EXPECT_EQ(reg.ReadString(QStringLiteral("Title")), QStringLiteral("  padded \\ two\nlines "));
    EXPECT_EQ(reg.ReadString(QString()), QStringLiteral("default"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Missing")), QString());
    EXPECT_TRUE(reg.HasSubKeys());
    EXPECT_EQ(Listed([&](TStrings *s) { reg.GetKeyNames(s); }), QStringList{QStringLiteral("Columns")});
    EXPECT_EQ(Listed([&](TStrings *s) { reg.GetValueNames(s); }),
              (QStringList{QStringLiteral("Theme"), QStringLiteral("Title"), QString()}));

    struct Err {
        std::function<void()> f;
        const char *msg;
    };
    for (const Err &e : {Err{[&] { reg.ReadInteger(QStringLiteral("Missing")); }, "Failed to get data for 'Missing'"},
                         Err{[&] { reg.ReadInteger(QStringLiteral("Title")); }, "Invalid data type for 'Title'"},
                         Err{[&] { reg.ReadString(QStringLiteral("Theme")); }, "Invalid data type for 'Theme'"},
                         Err{[&] { reg.WriteInteger(QStringLiteral("Theme"), 1); }, "Failed to set data for 'Theme'"}}) {
        try {
            e.f();
            ADD_FAILURE() << e.msg;
        } catch (const ERegistryException &x) {
            EXPECT_EQ(x.Message, QString::fromUtf8(e.msg));
        }
    }
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("Theme")));  // read-only

    TRegistry w;
    ASSERT_TRUE(w.OpenKey(QStringLiteral("Software\\Loom\\Grid"), false));
    EXPECT_TRUE(w.DeleteValue(QStringLiteral("Theme")));
    EXPECT_FALSE(w.ValueExists(QStringLiteral("Theme")));
    w.CloseKey();
    EXPECT_THROW(w.WriteString(QStringLiteral("x"), QStringLiteral("y")), ERegistryException);  // no key open
    EXPECT_TRUE(w.DeleteKey(QStringLiteral("Software\\Loom")));
    EXPECT_FALSE(w.KeyExists(QStringLiteral("Software\\Loom\\Grid\\Columns")));
}

TEST_F(RegistryFixture, LocalMachineIsReadOnlyAndIniViewUsesSubKeys)
{
    TRegistry lm;
    lm.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(lm.OpenKey(QStringLiteral("Software\\X"), true));  // never created
    EXPECT_FALSE(lm.CreateKey(QStringLiteral("Software\\X")));
    const QString machine = dir.filePath(QStringLiteral("machine.ini"));
    Write_File(machine, "[Software\\X]\nVersion=dword:7\nPath=sz:\"/opt/x\"\n");
    TRegistry::SetMachineStoreFile(machine);
    ASSERT_TRUE(lm.OpenKey(QStringLiteral("Software\\X"), false));
    EXPECT_EQ(lm.ReadInteger(QStringLiteral("Version")), 7);
    EXPECT_EQ(lm.ReadString(QStringLiteral("Path")), QStringLiteral("/opt/x"));
    EXPECT_THROW(lm.WriteString(QStringLiteral("Path"), QStringLiteral("y")), ERegistryException);
    EXPECT_FALSE(QFile::exists(store));

    TRegistryIniFile ini(QStringLiteral("Software\\Loom\\Grid1"));
    ini.WriteInteger(QStringLiteral("Widths"), QStringLiteral("Col0"), 64);
    ini.WriteString(QStringLiteral("Widths"), QStringLiteral("Name"), QStringLiteral("main"));
    ini.WriteInteger(QStringLiteral("Positions"), QStringLiteral("Col0"), 2);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Widths"), QStringLiteral("Col0"), -1), 64);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Widths"), QStringLiteral("Col1"), -1), -1);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Widths"), QStringLiteral("Col0"), QString()), QStringLiteral("64"));
    EXPECT_EQ(Listed([&](TStrings *s) { ini.ReadSections(s); }),
              (QStringList{QStringLiteral("Widths"), QStringLiteral("Positions")}));
    EXPECT_EQ(Listed([&](TStrings *s) { ini.ReadSectionValues(QStringLiteral("Widths"), s); }),
              (QStringList{QStringLiteral("Col0=64"), QStringLiteral("Name=main")}));
    ini.EraseSection(QStringLiteral("Widths"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Widths")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Positions"), QStringLiteral("Col0")));
}

TEST_F(RegistryFixture, ChangeWatchSeesChangesBelowItsKey)
{
    int calls = 0;
    const int h = RegWatchChanges(HKEY_CURRENT_USER, QStringLiteral("Software\\Office"), [&] { ++calls; });
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Office\\14.0\\Common"), true));  // creating counts
    EXPECT_EQ(calls, 1);
    reg.WriteInteger(QStringLiteral("Theme"), 2);
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\OfficeTools"), true));  // a sibling, not below
    reg.WriteInteger(QStringLiteral("Theme"), 2);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("\\Software\\Office")));
    EXPECT_EQ(calls, 3);
    RegRemoveChangeWatch(h);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Office"), true));
    EXPECT_EQ(calls, 3);
}
