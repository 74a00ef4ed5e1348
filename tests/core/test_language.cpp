#include "support/test_files.h"
#include "platform/rtl/exceptions.h"
#include "core/language.h"
#include "core/shared_state.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using lwtest::Read_File;
using lwtest::Write_File;

namespace {

const QString Pil = QString(QChar(0x00B6));

void Fill()
{
    Fill_Default_Language();
    Fill_Default_Language_2();
}

QByteArray Utf16(const QString &S, bool Big)
{
    QByteArray B = Big ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (QChar C : S) {
        const char Hi = char(C.unicode() >> 8), Lo = char(C.unicode() & 0xFF);
        if (Big)
            B.append(Hi).append(Lo);
        else
            B.append(Lo).append(Hi);
    }
    return B;
}

} // namespace

TEST(TextTable, BuiltInTableHas2600EntriesInTwoSteps)
{
    Language_List.clear();
    Language_Count = 0;
    Fill_Default_Language();
    EXPECT_EQ(Language_List.size(), 1400);
    EXPECT_EQ(Language_Count, 0);
    Fill_Default_Language_2();
    EXPECT_EQ(Language_List.size(), 2600);
    EXPECT_EQ(Language_Count, 2600);
    // A second fill starts again rather than appending.
    Fill();
    EXPECT_EQ(Language_List.size(), 2600);
    EXPECT_EQ(Lang(-1), QString());
    EXPECT_EQ(Lang(2600), QString());
    EXPECT_EQ(Default_Language_Text(2600), QString());
}

TEST(TextTable, QuotedTextsMatchExactly)
{
    Fill();
    struct Case { int N; const char16_t *Text; };
    const Case Cases[] = {
        {0, u"Begin"},
        {1, u"Step 1"},
        {8, u"Step 8"},
        {22, u"Step 9"},
        {9, u"None Configuration Opened "},
        {11, u"Opened Configuration of the Converter : "},
        {15, u"New Configuration"},
        {16, u"Open Configuration"},
        {17, u"Update Device"},
        {18, u"Error! Project not Valid"},
        {20, u"Set Communication"},
        {21, u"The File already exists! Do you want to overwrite the file?"},
        {30, u"Error! Name project is not valid"},
        {31, u"Error! Name project is not valid because directory already exists"},
        {32, u"Error! Name Project is not valid"},
        {44, u" / "},
        {89, u"Error! Select the COM port to use for the Update"},
        {120, u"Objects Map"},
        {1041, u"Row Already used. Do you want to overwrite the values?"},
        {1042, u"Error in the Copy values!!! Copy a valid row before Paste it"},
        {1043, u"Error!!! Copy a valid row before Paste it"},
        {1228, u"Scan && Decode"},
        {1278, u"M_Bus network configuration already exists for this configuration. Do you want to continue?"},
        {1606, u"Error! File Extension not Valie (It must be .xml)"},
        {1607, u"Error! Template Name is not valid"},
        {1928, u"PROFINET Map"},
        {128, u" BACnet "},
        {267, u"Do you want to exit without saving changes?"},
        {2332, u"Error!! Too many charaters used for User, AuthPass and PrivPass"},
        {1980, u"Modbus Map"},
        {467, u"!! [BACnet in Read] Length with variable \"Analog Input\" must be between 1 and 4"},
        {997, u"!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7"},
    };
    for (const Case &C : Cases) {
        EXPECT_EQ(Lang(C.N), QString::fromUtf16(C.Text)) << C.N;
        EXPECT_EQ(Default_Language_Text(C.N), QString::fromUtf16(C.Text)) << C.N;
    }
}

TEST(TextTable, FreeNumbersHoldOneBlank)
{
    Fill();
    for (int N : {23, 24, 1003, 1016, 1358, 1399, 1492, 1599, 2569, 2599})
        EXPECT_EQ(Lang(N), QStringLiteral(" ")) << N;
    // Every entry holds something: a text or the blank of a free number.
    for (int N = 0; N < Language_Text_Count; ++N)
        ASSERT_FALSE(Lang(N).isEmpty()) << N;
}

TEST(LanguageFile, LineRules)
{
    struct Case { QString Line; int N; QString Expected; };
    const QString X = QStringLiteral("x");
    const Case Cases[] = {
        {"STR19 = Nuova versione /#/ comment", 19, "Nuova versione"},
        {"STR128 = " + Pil + " BACnet " + Pil, 128, " BACnet "},
        {"STR9 =  Hello  ", 9, "Hello"},
        {"STR9 = " + Pil + "Hello ", 9, "Hello"},
        {"STR9 = " + Pil + "Hello " + Pil, 9, "Hello "},
        {"STR9 = " + Pil + "  Hello" + Pil + "tail", 9, "  Hello"},
        {"STR9 = He" + Pil + "llo", 9, "He"},
        {"STR23 = " + Pil + Pil, 23, ""},
        {"STR12=x", 1, "x"},
        {"   STR12 = x", 12, "x"},
        {"\tSTR12 = x\t", 12, "x"},
        {"STR12  = x", 12, "x"},
        {"STR 12 = x", 12, "x"},
        {"STR2599 = last", 2599, "last"},
        {"STR0 = zero", 0, "zero"},
        {"STR5 = a = b", 5, "a = b"},
        {"STR5 = " + Pil + " /#/ x " + Pil, 5, ""}, // the comment starts inside the pilcrows
        {"STR5 = /#/ only a comment", 5, "Step 5"},
        {"STR2600 = x", 2599, " "},
        {"STR-1 = x", 0, "Begin"},
        {"str12 = x", 12, "Information"},
        {"STR1=x", 1, "Step 1"},
        {"STR12 x", 12, "Information"},
        {"STR12 = ", 12, "Information"},
        {"STRab = x", 12, "Information"},
        {"STR99999999999 = x", 12, "Information"},
        {"STR0x10 = x", 16, "Open Configuration"},
        {"STR = x", 0, "Begin"},
        {"=", 0, "Begin"},
    };
    for (const Case &C : Cases) {
        Fill();
        Apply_Language_Lines({C.Line});
        EXPECT_EQ(Lang(C.N), C.Expected) << C.Line.toStdString();
        EXPECT_EQ(Language_List.size(), 2600) << C.Line.toStdString();
    }
}

TEST(LanguageFile, LaterLinesWinAndOtherEntriesStayEnglish)
{
    Fill();
    Apply_Language_Lines({"; header", "", "STR13 = Opzioni", "STR13 = Opzioni 2", "STR14 = Chiudi"});
    EXPECT_EQ(Lang(13), QStringLiteral("Opzioni 2"));
    EXPECT_EQ(Lang(14), QStringLiteral("Chiudi"));
    EXPECT_EQ(Lang(12), QStringLiteral("Information"));

    // Before the first fill nothing is a valid number: the lines change nothing.
    Language_List.clear();
    Language_Count = 0;
    Apply_Language_Lines({"STR13 = x"});
    EXPECT_TRUE(Language_List.isEmpty());
}

TEST(LanguageFile, EncodingsAndLineEnds)
{
    const QString Text = QStringLiteral("STR13 = Opci\u00F3n \u20AC /#/ c\r\nSTR14 = ") + Pil + QStringLiteral(" Fin ") +
                         Pil + QStringLiteral("\rSTR15 = Nuevo\nSTR16 = Abrir");
    struct Case { const char *Name; QByteArray Bytes; };
    // Windows-1252 without a BOM: 0xF3 = ó, 0x80 = €, 0xB6 = pilcrow.
    const QByteArray Ansi("STR13 = Opci\xF3n \x80 /#/ c\r\nSTR14 = \xB6 Fin \xB6\rSTR15 = Nuevo\nSTR16 = Abrir");
    const Case Cases[] = {{"utf8-bom", QByteArray("\xEF\xBB\xBF") + Text.toUtf8()},
                          {"utf16le", Utf16(Text, false)},
                          {"utf16be", Utf16(Text, true)},
                          {"cp1252", Ansi}};
    for (const Case &C : Cases) {
        Fill();
        Apply_Language_Bytes(C.Bytes);
        EXPECT_EQ(Lang(13), QStringLiteral("Opci\u00F3n \u20AC")) << C.Name;
        EXPECT_EQ(Lang(14), QStringLiteral(" Fin ")) << C.Name;
        EXPECT_EQ(Lang(15), QStringLiteral("Nuevo")) << C.Name;
        EXPECT_EQ(Lang(16), QStringLiteral("Abrir")) << C.Name;
    }
}

class LoadLanguage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Saved_Dir = Language_Dir;
        Saved_Name = Language_Name;
        Language_Dir = Dir.path();
    }
    void TearDown() override
    {
        Language_Dir = Saved_Dir;
        Language_Name = Saved_Name;
    }
    QTemporaryDir Dir;
    QString Saved_Dir, Saved_Name;
};

TEST_F(LoadLanguage, ChosenFileIsApplied)
{
    Write_File(Language_File_Path(QStringLiteral("Italiano")), "STR13 = Opzioni\r\n");
    Write_File(Language_File_Path(QStringLiteral("English")), "STR13 = From English file\r\n");
    Language_Name = QStringLiteral("Italiano");
    EXPECT_TRUE(Load_Language());
    EXPECT_EQ(Lang(13), QStringLiteral("Opzioni"));
    EXPECT_EQ(Language_Name, QStringLiteral("Italiano"));
    EXPECT_EQ(Language_List.size(), 2600);

    // Every load starts again from the built-in texts.
    Write_File(Language_File_Path(QStringLiteral("Italiano")), "STR14 = Chiudi\r\n");
    EXPECT_TRUE(Load_Language());
    EXPECT_EQ(Lang(13), QStringLiteral("Options"));
    EXPECT_EQ(Lang(14), QStringLiteral("Chiudi"));
}

TEST_F(LoadLanguage, MissingFileFallsBackToEnglish)
{
    Write_File(Language_File_Path(QStringLiteral("English")), "STR13 = From English file\r\n");
    Language_Name = QStringLiteral("Klingon");
    EXPECT_TRUE(Load_Language());
    EXPECT_EQ(Language_Name, QStringLiteral("English"));
    EXPECT_EQ(Lang(13), QStringLiteral("From English file"));
}

TEST_F(LoadLanguage, NoFileAtAllKeepsTheBuiltInTexts)
{
    Language_Name = QStringLiteral("Klingon");
    EXPECT_TRUE(Load_Language());
    EXPECT_EQ(Language_Name, QStringLiteral("English"));
    EXPECT_EQ(Lang(13), QStringLiteral("Options"));
    EXPECT_EQ(Language_List.size(), 2600);
}

TEST_F(LoadLanguage, AFolderNamedLikeTheFileIsNotALanguageFile)
{
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Deutsch.lng")));
    Language_Name = QStringLiteral("Deutsch");
    EXPECT_TRUE(Load_Language());
    EXPECT_EQ(Language_Name, QStringLiteral("English"));
    EXPECT_EQ(Lang(18), QStringLiteral("Error! Project not Valid"));
}

TEST_F(LoadLanguage, ExtensionInAnyCaseIsTheLanguagesFile)
{
    Write_File(Dir.filePath(QStringLiteral("Deutsch.LNG")), "STR13 = Optionen\r\n");
    Write_File(Dir.filePath(QStringLiteral("Polski.Lng")), "STR13 = Opcje\r\n");
    EXPECT_EQ(Language_File_Path(QStringLiteral("Deutsch")), Dir.filePath(QStringLiteral("Deutsch.LNG")));
    Language_Name = QStringLiteral("Deutsch");
    EXPECT_TRUE(Load_Language());
    EXPECT_EQ(Language_Name, QStringLiteral("Deutsch"));
    EXPECT_EQ(Lang(13), QStringLiteral("Optionen"));
    Language_Name = QStringLiteral("Polski");
    EXPECT_TRUE(Load_Language());
    EXPECT_EQ(Lang(13), QStringLiteral("Opcje"));
    // The name itself keeps its case; ".lng" itself comes first.
    Write_File(Dir.filePath(QStringLiteral("Deutsch.lng")), "STR13 = Einstellungen\r\n");
    EXPECT_EQ(Language_File_Path(QStringLiteral("Deutsch")), Dir.filePath(QStringLiteral("Deutsch.lng")));
    Language_Name = QStringLiteral("deutsch");
    EXPECT_TRUE(Load_Language());
    EXPECT_EQ(Language_Name, QStringLiteral("English"));
}

// A file that opens but cannot be read (here one whose reading fails with an
// input/output error, whoever runs the test) is reported with its path.
TEST_F(LoadLanguage, FileThatCannotBeReadIsReported)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), Dir.filePath(QStringLiteral("Broken.lng"))));
    Language_Name = QStringLiteral("Broken");
    QString Failure;
    EXPECT_FALSE(Load_Language(&Failure));
    EXPECT_TRUE(Failure.startsWith(Dir.filePath(QStringLiteral("Broken.lng")) + u'\n')) << Failure.toStdString();
    EXPECT_EQ(Language_Name, QStringLiteral("Broken"));
    EXPECT_EQ(Lang(13), QStringLiteral("Options"));
    EXPECT_EQ(Language_List.size(), 2600);
}

TEST_F(LoadLanguage, UnreadableFileIsReportedAndLeavesTheTableWhole)
{
    Fill();
    EXPECT_THROW(Read_Language_File(Dir.filePath(QStringLiteral("missing.lng"))), EFOpenError);
    EXPECT_EQ(Language_List.size(), 2600);
    EXPECT_EQ(Lang(13), QStringLiteral("Options"));
}

// Texts the program adds to the table lie in free blocks (2130-2199 and
// 2544-2599), so a language file's text of a form's block never replaces one
// of them.
TEST(TextTable, TheProgramsOwnTextsLieInAFreeBlock)
{
    const std::pair<int, const char *> Own[] = {
        {2590, "Error! The file cannot be read: "},
        {2596, "Error! The update program cannot be started"},
        {2597, "Error! The language file cannot be read: "},
        {2588, "This converter model has no objects map export"},
        {2598, "No version service is configured"},
        {2186, "Error! The update is not started: the configuration to send is missing: "},
        {2187, "Error! The update is not started: the firmware image is missing: "},
    };
    for (const auto &[N, Text] : Own)
        EXPECT_EQ(Default_Language_Text(N), QString::fromLatin1(Text)) << N;
    // 879 belongs to the J1939 texts.
    EXPECT_EQ(Default_Language_Text(879), QStringLiteral(" "));
}
