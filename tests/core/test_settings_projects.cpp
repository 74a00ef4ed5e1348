// Settings file, program folders and the project rules behind the project
// dialogs.

#include "support/test_files.h"
#include "platform/rtl/fileutils.h"
#include "platform/os/xmldoc.h"
#include "core/language.h"
#include "core/models.h"
#include "core/projects.h"
#include "core/settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

using lwtest::Read_File;
using lwtest::Write_File;

namespace {

// A program folder of its own for each test.
class ProgramFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Reset_Shared_State();
        Create_Program_Folders(Dir.path(), 19);
    }
    void TearDown() override { Reset_Shared_State(); }
    QString P(const QString &Name) const { return Dir.path() + QLatin1Char('/') + Name; }

    QTemporaryDir Dir;
    TXMLDocument XML1;
};

} // namespace

TEST(ProgramFolders, ThreeFoldersForEveryModelAndTemplateOnlyForTheTemplateModels)
{
    for (const TModelInfo &M : Model_Table()) {
        QTemporaryDir D;
        Reset_Shared_State();
        Create_Program_Folders(D.path(), M.Type);
        const bool Templates = M.Type >= 1001 && M.Type <= 1003;
        SCOPED_TRACE(M.Type);
        EXPECT_TRUE(DirectoryExists(D.path() + "/MASTER"));
        EXPECT_TRUE(DirectoryExists(D.path() + "/PROJECTS"));
        EXPECT_TRUE(DirectoryExists(D.path() + "/LANGUAGE"));
        EXPECT_EQ(DirectoryExists(D.path() + "/TEMPLATE"), Templates);
        EXPECT_EQ(Template_Dir.isEmpty(), !Templates);
    }
    // A folder that cannot be made (a file holds its name) is passed over.
    QTemporaryDir D;
    Write_File(D.path() + "/PROJECTS", "x");
    Create_Program_Folders(D.path(), 19);
    EXPECT_TRUE(DirectoryExists(D.path() + "/MASTER"));
    EXPECT_FALSE(DirectoryExists(D.path() + "/PROJECTS"));
    Reset_Shared_State();
}

// The program folder is set up with the English language file, so English is
// always offered: it reads back as the built-in table, byte for byte of every
// text, blanks at either end kept; a file already there is left as it is.
TEST_F(ProgramFolder, TheLanguageFolderHoldsEnglishAsTheBuiltInTexts)
{
    const QByteArray File = Read_File(P("LANGUAGE/English.lng"));
    ASSERT_FALSE(File.isEmpty());
    EXPECT_TRUE(File.startsWith("\xEF\xBB\xBFSTR0 = \xC2\xB6" "Begin\xC2\xB6\r\n"));
    // Every text of the file over a table of other texts gives the built-in one.
    Fill_Default_Language();
    Fill_Default_Language_2();
    for (QString &T : Language_List)
        T = QStringLiteral("x");
    Apply_Language_Bytes(File);
    int Free = 0;
    for (int N = 0; N < Language_Text_Count; ++N) {
        if (Default_Language_Text(N).trimmed().isEmpty()) {
            ++Free;
            continue;
        }
        EXPECT_EQ(Lang(N), Default_Language_Text(N)) << N;
    }
    EXPECT_GT(Free, 0);
    EXPECT_EQ(Lang(11), QStringLiteral("Opened Configuration of the Converter : "));

    // Read from the folder as the options dialog's choice reads it.
    Language_Name = QStringLiteral("English");
    EXPECT_TRUE(Load_Language());
    EXPECT_EQ(Lang(9), QStringLiteral("None Configuration Opened "));

    // A file of the user's is kept at the next start.
    Write_File(P("LANGUAGE/English.lng"), "STR14 = Quit\r\n");
    Create_Program_Folders(Dir.path(), 19);
    EXPECT_EQ(Read_File(P("LANGUAGE/English.lng")), QByteArray("STR14 = Quit\r\n"));
    Fill_Default_Language();
    Fill_Default_Language_2();
}

TEST_F(ProgramFolder, MissingFileGivesEveryDefault)
{
    Project_Name = "old";
    Project_Dir = "/x";
    Last_IP_Address = "1.2.3.4";
    Language_Name = "Italiano";
    enable_internet = enable_update = enable_jump_field_tables = Double_Click_Auto_Size = true;
    const TSettings_Read R = Read_Settings(XML1);
    EXPECT_FALSE(R.Found);
    EXPECT_EQ(Project_Name, "");
    EXPECT_EQ(Project_Dir, "");
    EXPECT_EQ(Last_IP_Address, "192.168.2.205");
    EXPECT_EQ(Language_Name, "English");
    EXPECT_FALSE(enable_internet || enable_update || enable_jump_field_tables || Double_Click_Auto_Size);
}

TEST_F(ProgramFolder, EachElementIsReadOnItsOwn)
{
    struct Case
    {
        const char *Xml;
        const char *Project, *Ip, *Language;
        bool Internet, Update, Jump, Auto;
    };
    const Case Cases[] = {
        // Everything given.
        {"<Conf_Settings><lastproj><projectname>P1</projectname></lastproj><lastipadd><ipaddress>10.0.0.9</ipaddress>"
         "</lastipadd><lastlang><language>Italiano</language></lastlang><lastinternet><enable_internet>1"
         "</enable_internet><enable_update>1</enable_update><enable_jump_field_tables>1</enable_jump_field_tables>"
         "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>",
         "P1", "10.0.0.9", "Italiano", true, true, true, true},
        // Only "1" turns a flag on; without "lastinternet" all are off while the rest is read.
        {"<Conf_Settings><lastinternet><enable_internet>1</enable_internet><enable_update>yes</enable_update>"
         "<enable_jump_field_tables> 1</enable_jump_field_tables></lastinternet></Conf_Settings>",
         "", "192.168.2.205", "English", true, false, false, false},
        {"<Conf_Settings><lastproj><projectname>P2</projectname></lastproj><lastlang><language>Deutsch"
         "</language></lastlang></Conf_Settings>",
         "P2", "192.168.2.205", "Deutsch", false, false, false, false},
        // An empty element is an empty setting, not the default.
        {"<Conf_Settings><lastipadd><ipaddress></ipaddress></lastipadd><lastlang><language/></lastlang>"
         "</Conf_Settings>",
         "", "", "", false, false, false, false},
        // A group without its element gives the default; a declaration and a comment before the root load.
        {"<?xml version=\"1.0\"?><!-- c --><Conf_Settings><lastipadd/><lastproj/></Conf_Settings>",
         "", "192.168.2.205", "English", false, false, false, false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Xml);
        Write_File(P("Loomwright.xml"), C.Xml);
        const TSettings_Read R = Read_Settings(XML1);
        EXPECT_TRUE(R.Found);
        EXPECT_TRUE(R.Error.isEmpty());
        EXPECT_EQ(Project_Name, C.Project);
        EXPECT_EQ(Last_IP_Address, C.Ip);
        EXPECT_EQ(Language_Name, C.Language);
        EXPECT_EQ(enable_internet, C.Internet);
        EXPECT_EQ(enable_update, C.Update);
        EXPECT_EQ(enable_jump_field_tables, C.Jump);
        EXPECT_EQ(Double_Click_Auto_Size, C.Auto);
    }
}

TEST_F(ProgramFolder, FileThatIsNotXmlReadsAsMissingAndSaysWhy)
{
    Write_File(P("Loomwright.xml"), "<Conf_Settings><lastproj>");
    Language_Name = "Italiano";
    const TSettings_Read R = Read_Settings(XML1);
    EXPECT_TRUE(R.Found);
    EXPECT_TRUE(R.Error.contains("Loomwright.xml")) << qPrintable(R.Error);
    EXPECT_EQ(Language_Name, "English");
    EXPECT_EQ(Last_IP_Address, "192.168.2.205");
}

TEST_F(ProgramFolder, WrittenFileHoldsTheTreeInOrderAndReadsBack)
{
    Write_Settings(XML1);
    EXPECT_EQ(Read_File(P("Loomwright.xml")),
              QByteArray("<Conf_Settings><lastproj><projectname/></lastproj><lastipadd><ipaddress>192.168.2.205"
                         "</ipaddress></lastipadd><lastlang><language>English</language></lastlang><lastinternet>"
                         "<enable_internet>0</enable_internet><enable_update>0</enable_update>"
                         "<enable_jump_field_tables>0</enable_jump_field_tables><Double_Click_Auto_Size>0"
                         "</Double_Click_Auto_Size></lastinternet></Conf_Settings>"));

    Project_Name = " Plant <A>";
    Last_IP_Address = "";
    Language_Name = "Italiano";
    enable_update = Double_Click_Auto_Size = true;
    Version_Service = "http://versions.test:8080";
    Write_Settings(XML1);
    EXPECT_TRUE(Read_File(P("Loomwright.xml"))
                    .endsWith("</lastinternet><versionservice><address>http://versions.test:8080</address>"
                              "</versionservice></Conf_Settings>"));
    Reset_Shared_State();
    Set_Program_Dirs(Dir.path(), 19);
    Read_Settings(XML1);
    EXPECT_EQ(Project_Name, " Plant <A>");
    EXPECT_EQ(Last_IP_Address, "");
    EXPECT_EQ(Language_Name, "Italiano");
    EXPECT_FALSE(enable_internet);
    EXPECT_TRUE(enable_update);
    EXPECT_FALSE(enable_jump_field_tables);
    EXPECT_TRUE(Double_Click_Auto_Size);
    EXPECT_EQ(Version_Service, "http://versions.test:8080");
    // Without the element no service is configured.
    Write_File(P("Loomwright.xml"), "<Conf_Settings><versionservice/></Conf_Settings>");
    Read_Settings(XML1);
    EXPECT_EQ(Version_Service, "");
}

TEST_F(ProgramFolder, FailedWriteRaisesAndKeepsTheOldFile)
{
    // The program folder's path runs through the old settings file itself,
    // which stops the write for root too.
    Write_File(P("Loomwright.xml"), "<Conf_Settings/>");
    Set_Program_Dirs(P("Loomwright.xml"), 19);
    try {
        Write_Settings(XML1);
        ADD_FAILURE() << "no error";
    } catch (const EFCreateError &E) {
        EXPECT_TRUE(E.Message.contains(P("Loomwright.xml/Loomwright.xml"))) << E.what();
    }
    EXPECT_EQ(Read_File(P("Loomwright.xml")), QByteArray("<Conf_Settings/>"));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Loomwright.xml"});
}

TEST_F(ProgramFolder, SettingsFileThatIsNoRegularFileReadsAsMissingAndSaysWhy)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(P("Loomwright.xml")).constData(), 0600), 0);
    Language_Name = "Italiano";
    const TSettings_Read R = Read_Settings(XML1);
    EXPECT_TRUE(R.Found);
    EXPECT_TRUE(R.Error.contains(P("Loomwright.xml")) && R.Error.contains("not a regular file")) << qPrintable(R.Error);
    EXPECT_EQ(Language_Name, "English");
}

// The language name becomes a file name in LANGUAGE: a name that would leave
// the folder is refused as a project name is, and the built-in texts stay.
TEST_F(ProgramFolder, LanguageNameThatWouldLeaveItsFolderIsRefused)
{
    for (const char *Name : {"../Secret", "..", "a/b", "a\\b", "/etc/x"}) {
        SCOPED_TRACE(Name);
        Write_File(P("Loomwright.xml"), QByteArray("<Conf_Settings><lastlang><language>") + Name +
                                       "</language></lastlang></Conf_Settings>");
        Read_Settings(XML1);
        EXPECT_EQ(Language_Name, "English");
    }
    Write_File(P("Secret.lng"), "STR1 = Stolen\r\n");
    Language_Name = "../Secret";
    EXPECT_TRUE(Load_Language());
    EXPECT_EQ(Language_Name, "English");
    EXPECT_EQ(Lang(1), Default_Language_Text(1));
}

TEST(ProjectNames, NamesThatWouldLeaveTheirFolderAreRefused)
{
    const char *Bad[] = {"", ".", "..", "../x", "..\\x", "a/b", "a\\b", "a:b", "a*", "a?", "a\"b", "a<b", "a>b",
                         "a|b", "a\tb", "a\nb", "a\x7f"};
    for (const char *N : Bad)
        EXPECT_FALSE(Is_Safe_Entry_Name(QString::fromLatin1(N))) << N;
    const char *Good[] = {"Plant", " lead", "a.b", "...", "Ünïcode", "trail "};
    for (const char *N : Good)
        EXPECT_TRUE(Is_Safe_Entry_Name(QString::fromUtf8(N))) << N;
}

TEST_F(ProgramFolder, CreateProjectTexts30To32AndTheFoldersMade)
{
    struct Case
    {
        QString Name;
        int Result;
    };
    ASSERT_TRUE(CreateDir(P("PROJECTS/Taken")));
    const Case Cases[] = {
        {"", 32}, {"Taken", 31}, {"..", 30}, {"../Outside", 30}, {"a/b", 30}, {"x:y", 30},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Name.toStdString());
        EXPECT_EQ(Create_Project(C.Name), C.Result);
        EXPECT_TRUE(Project_Dir.isEmpty());
        EXPECT_TRUE(Project_Name.isEmpty());
    }
    EXPECT_FALSE(DirectoryExists(P("Outside")));

    // The name is used exactly as typed, leading blank included.
    EXPECT_EQ(Create_Project(" Plant"), 0);
    EXPECT_TRUE(DirectoryExists(P("PROJECTS/ Plant")));
    EXPECT_TRUE(DirectoryExists(P("PROJECTS/ Plant/bin")));
    EXPECT_EQ(Project_Name, " Plant");
    EXPECT_EQ(Project_Dir, P("PROJECTS/ Plant"));
    EXPECT_EQ(Project_Files.File_ParGen, P("PROJECTS/ Plant/ParGen.xml"));
    EXPECT_EQ(Project_Files.File_BDT, P("PROJECTS/ Plant/BACnet_BDT.xml"));
    EXPECT_EQ(Project_Files.File_SNMP_Manager, P("PROJECTS/ Plant/SNMP_Manager.xml"));
    EXPECT_EQ(Project_Files.File_BACnet_1, P("PROJECTS/ Plant/SNMP_BACnet_SetAccess.xml"));
    EXPECT_EQ(Project_Files.File_BACnet_2, Project_Files.File_BACnet_1);
    EXPECT_TRUE(Project_Files.File_MBus.isEmpty()) << "fields of other models stay as they were";

    // A folder that cannot be made (PROJECTS missing) gives text 30.
    ASSERT_TRUE(QDir(P("PROJECTS")).removeRecursively());
    EXPECT_EQ(Create_Project("Other"), 30);
    EXPECT_EQ(Project_Name, " Plant");
}

TEST_F(ProgramFolder, SetFilesWithoutAProjectHoldsNoFolder)
{
    Set_Files(19);
    EXPECT_EQ(Project_Files.File_ParGen, "ParGen.xml");
    EXPECT_EQ(Project_Files.File_SNMP_Manager, "SNMP_Manager.xml");
    Project_Dir = P("PROJECTS/X");
    Set_Files(8);
    EXPECT_EQ(Project_Files.File_PDO, P("PROJECTS/X/PDO_CANopen.xml"));
    EXPECT_EQ(Project_Files.File_SNMP_Manager, "SNMP_Manager.xml") << "type 8 leaves type 19's field";
}

TEST_F(ProgramFolder, TemplateNames)
{
    Create_Program_Folders(Dir.path(), 1001);
    Write_File(P("TEMPLATE/old.xml"), "<a/>");
    struct Case
    {
        QString Typed;
        int Result;
        QString File;
    };
    const Case Cases[] = {
        {"plant.XML", 0, "plant.XML"}, {"plant", 0, "plant.xml"}, {"  plant  ", 0, "plant.xml"},
        {"plant.txt", 1606, ""},      {"plant.", 1606, ""},       {"", 1607, ""},
        {"   ", 1607, ""},            {"../x", 1607, ""},         {"a/b.xml", 1607, ""},
        {"old", 1605, ""},
        // Device lists find templates without regard to letter case, so
        // "OLD.xml" would stand for "old.xml".
        {"OLD.xml", 1605, ""},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Typed.toStdString());
        QString Name = "unchanged";
        EXPECT_EQ(Check_Template_Name(C.Typed, Name), C.Result);
        EXPECT_EQ(Name, C.Result == 0 ? P("TEMPLATE/" + C.File) : QString("unchanged"));
    }
}

TEST_F(ProgramFolder, OpenDialogListAndSelection)
{
    for (const char *N : {"beta", "Alpha", "gamma"})
        ASSERT_TRUE(CreateDir(P("PROJECTS/") + N));
    Write_File(P("PROJECTS/file.xml"), "x");
    const QStringList SL = Load_Existing_Configuration();
    EXPECT_EQ(SL, QStringList({"Alpha", "beta", "gamma"})) << "folders only, sorted without regard to case";

    EXPECT_EQ(Open_Conf_Selection(SL), 0) << "no project open: the first folder";
    Project_Dir = P("PROJECTS/GAMMA");
    EXPECT_EQ(Open_Project_Folder_Name(), "GAMMA");
    EXPECT_EQ(Open_Conf_Selection(SL), 2) << "case is ignored";
    EXPECT_EQ(Open_Conf_Selection({}), -1);
    EXPECT_EQ(Search_Open_Conf(SL, "delta"), -1);
}

TEST_F(ProgramFolder, OpeningAProjectNeedsItsFolder)
{
    ASSERT_TRUE(CreateDir(P("PROJECTS/Plant")));
    EXPECT_TRUE(Open_Project_Named("Plant"));
    EXPECT_EQ(Project_Dir, P("PROJECTS/Plant"));
    EXPECT_EQ(Project_Files.File_ParGen, P("PROJECTS/Plant/ParGen.xml"));

    // A folder deleted since it was listed, an empty name, a name leaving PROJECTS: no project open.
    for (const char *N : {"Gone", "", ".."}) {
        EXPECT_FALSE(Open_Project_Named(N)) << N;
        EXPECT_EQ(Project_Name, N);
        EXPECT_TRUE(Project_Dir.isEmpty());
        EXPECT_EQ(Project_Files.File_ParGen, "ParGen.xml");
    }

    // The remembered project: reopened when its folder exists; otherwise the name stays remembered.
    Project_Name = "Plant";
    EXPECT_TRUE(Reopen_Remembered_Project());
    Project_Name = "Deleted";
    EXPECT_FALSE(Reopen_Remembered_Project());
    EXPECT_EQ(Project_Name, "Deleted");
    EXPECT_TRUE(Project_Dir.isEmpty());
    Project_Name = "";
    EXPECT_FALSE(Reopen_Remembered_Project());
}
