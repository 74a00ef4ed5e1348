// Persistence of the string grid: the column state string (widths, order and
// hidden columns, refused whole when malformed), widths and positions in an
// INI file and in the per-user store, the visual properties file and the
// print settings section.

#include <sys/stat.h>
#include "grid/stringgrid.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/sysutils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString ReadFile(const QString &Name)
{
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

void WriteFile(const QString &Name, const QString &Text)
{
    QFile f(Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Text.toLatin1());
}

// Widths by real column, hidden ones included.
std::vector<int> RealWidths(TLoomStringGrid &g)
{
    std::vector<int> w;
    for (int c = 0; c < g.AllColCount(); ++c)
        w.push_back(g.AllColWidths(c));
    return w;
}

} // namespace

// ===========================================================================
// The column state string

TEST(ColumnState, NewGridAndGivingItToAnotherGrid)
{
    TLoomStringGrid a;
    ASSERT_EQ(a.ColCount(), 5);
    EXPECT_EQ(a.ColumnStatesToString(), "5#64,64,64,64,64#0,1,2,3,4#1,1,1,1,1");

    TLoomStringGrid b;
    b.SetColCount(3);
    b.SetColWidths(1, 99);
    b.StringToColumnStates(a.ColumnStatesToString());
    EXPECT_EQ(b.ColCount(), 5);
    EXPECT_EQ(RealWidths(b), std::vector<int>({64, 64, 64, 64, 64}));
    EXPECT_EQ(b.ColumnStatesToString(), a.ColumnStatesToString());
}

TEST(ColumnState, HiddenAndMovedColumnsComeBackWithTheirOwnWidths)
{
    TLoomStringGrid a;
    a.SetColCount(6);
    a.Loaded();
    for (int c = 0; c < 6; ++c)
        a.SetColWidths(c, 20 + 10 * c);
    a.MoveColumn(1, 4); // order 0,2,3,4,1,5
    a.HideColumn(2);    // real column 2: width 50, the column that stood at 3
    a.HideColumn(5);
    const QString state = a.ColumnStatesToString();
    EXPECT_EQ(state, "6#20,40,50,60,30,70#0,2,3,4,1,5#1,1,0,1,1,0");

    TLoomStringGrid b;
    b.StringToColumnStates(state);
    EXPECT_EQ(b.ColCount(), 4);
    EXPECT_EQ(b.NumHiddenColumns(), 2);
    EXPECT_TRUE(b.IsHiddenColumn(2));
    EXPECT_TRUE(b.IsHiddenColumn(5));
    // Each width stays on its own column, shown or hidden.
    EXPECT_EQ(RealWidths(b), std::vector<int>({20, 40, 50, 60, 30, 70}));
    EXPECT_EQ(b.ColumnStatesToString(), state);
    b.UnHideColumnsAll();
    EXPECT_EQ(b.ColWidths(2), 50);
    EXPECT_EQ(b.ColWidths(5), 70);
    // The recorded order puts the moved column back where it came from.
    b.ResetColumnOrder();
    EXPECT_EQ(b.ColumnAtPosition(1), 1);
}

TEST(ColumnState, ColumnsStoredInAnOrderAreMovedThere)
{
    TLoomStringGrid g;
    g.SetColCount(4);
    for (int c = 0; c < 4; ++c)
        g.SetCells(c, 0, QString::number(c));
    g.StringToColumnStates(QStringLiteral("4#10,20,30,40#2,0,-1,1#1,1,1,1"));
    // -1 is passed over and the index the list does not name (3) follows.
    EXPECT_EQ(g.Cells(0, 0), "2");
    EXPECT_EQ(g.Cells(1, 0), "0");
    EXPECT_EQ(g.Cells(2, 0), "1");
    EXPECT_EQ(g.Cells(3, 0), "3");
    EXPECT_EQ(g.ColumnStatesToString(), "4#10,20,30,40#2,0,1,3#1,1,1,1");
    // Without an order field nothing moves and no order is recorded.
    g.StringToColumnStates(QStringLiteral("4#5,6,7,8##1,0,1,1"));
    EXPECT_EQ(g.Cells(0, 0), "2");
    EXPECT_EQ(g.ColumnOrder()->Count(), 0);
    EXPECT_TRUE(g.IsHiddenColumn(1));
    EXPECT_EQ(RealWidths(g), std::vector<int>({5, 6, 7, 8}));
}

TEST(ColumnState, MalformedStringsAreRefusedWholeAndChangeNothing)
{
    const char *const bad[] = {
        "3#64,64#0,1,2#1,1,1",              // fewer widths than columns
        "3#64,64,64,64#0,1,2#1,1,1",        // more widths
        "3#64,x,64#0,1,2#1,1,1",            // a width that is no number
        "3#64, 64,64#0,1,2#1,1,1",          // blanks
        "3#64,-5,64#0,1,2#1,1,1",           // negative width
        "3#64,40000,64#0,1,2#1,1,1",        // beyond the width store
        "3#64,64,64#0,0,1#1,1,1",           // an index twice
        "3#64,64,64#0,1,5#1,1,1",           // an index beyond the columns
        "3#64,64,64#0,1,2,3#1,1,1",         // more order entries than columns
        "3#64,64,64#0,1,2#1,1",             // fewer flags
        "3#64,64,64#0,1,2#1,2,1",           // a flag that is neither 0 nor 1
        "3#64,64,64#0,1,2#0,0,0",           // no column shown
        "x#64,64,64#0,1,2#1,1,1",           // a count that is no number
        "0###",                             // no columns
        "70000#1#0#1",                      // too many columns
        "3#64,64,64#0,1,2",                 // three fields
        "3#64,64,64#0,1,2#1,1,1#1",         // five fields
        "#",                                //
    };
    TLoomStringGrid g;
    g.SetColCount(4);
    g.SetColWidths(1, 33);
    g.HideColumn(2);
    const QString before = g.ColumnStatesToString();
    for (const char *s : bad) {
        SCOPED_TRACE(s);
        EXPECT_THROW(g.StringToColumnStates(QString::fromLatin1(s)), ELoomGridError);
        EXPECT_EQ(g.ColumnStatesToString(), before);
        EXPECT_EQ(g.ColCount(), 3);
    }
    // A text without "#" is no state string: nothing happens.
    g.StringToColumnStates(QStringLiteral("3,64"));
    EXPECT_EQ(g.ColumnStatesToString(), before);
}

// ===========================================================================
// Widths and positions in the store ColumnSize names

class ColumnStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TRegistry::SetUserStoreFile(dir.filePath(QStringLiteral("user.ini")));
    }
    void TearDown() override { TRegistry::SetUserStoreFile(QString()); }
    QString Ini() const { return dir.filePath(QStringLiteral("cols.ini")); }
    QTemporaryDir dir;
};

TEST_F(ColumnStore, WidthsSavedWhenDestroyedAndLoadedWithTheGrid)
{
    for (TColumnSizeLocation where : {clIniFile, clRegistry}) {
        SCOPED_TRACE(int(where));
        const QString key = where == clIniFile ? Ini() : QStringLiteral("Software\\Loomwright\\Test");
        {
            auto g = std::make_unique<TLoomStringGrid>();
            g->SetColCount(3);
            g->ColumnSize()->Save = true;
            g->ColumnSize()->Key = key;
            g->ColumnSize()->Section = QStringLiteral("grid");
            g->ColumnSize()->Location = where;
            g->SetColWidths(0, 11);
            g->SetColWidths(1, 22);
            g->SetColWidths(2, 33);
        }
        if (where == clIniFile) {
            TMemIniFile ini(key);
            EXPECT_EQ(ini.ReadInteger(QStringLiteral("grid"), QStringLiteral("Col0"), -1), 11);
            EXPECT_EQ(ini.ReadInteger(QStringLiteral("grid"), QStringLiteral("Col2"), -1), 33);
        } else {
            TRegistry reg;
            ASSERT_TRUE(reg.OpenKeyReadOnly(key + QStringLiteral("\\grid")));
            EXPECT_EQ(reg.ReadInteger(QStringLiteral("Col1")), 22);
        }
        TLoomStringGrid h;
        h.SetColCount(3);
        h.ColumnSize()->Save = true;
        h.ColumnSize()->Key = key;
        h.ColumnSize()->Section = QStringLiteral("grid");
        h.ColumnSize()->Location = where;
        h.Loaded();
        EXPECT_EQ(RealWidths(h), std::vector<int>({11, 22, 33}));
    }
}

TEST_F(ColumnStore, PositionsRoundTripAndMissingOrEmptyNamesChangeNothing)
{
    TLoomStringGrid a;
    a.SetColCount(4);
    a.Loaded();
    a.ColumnSize()->Key = Ini();
    a.ColumnSize()->Section = QStringLiteral("pos");
    a.ColumnSize()->Location = clIniFile;
    for (int c = 0; c < 4; ++c)
        a.SetCells(c, 0, QString::number(c));
    a.MoveColumn(0, 2); // 1,2,0,3
    a.SaveColPositions();

    TLoomStringGrid b;
    b.SetColCount(4);
    b.Loaded();
    for (int c = 0; c < 4; ++c)
        b.SetCells(c, 0, QString::number(c));
    b.HideColumn(3);
    b.ColumnSize()->Key = Ini();
    b.ColumnSize()->Location = clIniFile;
    b.LoadColPositions(); // no section: nothing
    EXPECT_EQ(b.Cells(0, 0), "0");
    b.ColumnSize()->Section = QStringLiteral("other");
    b.LoadColPositions(); // no "Pos0": nothing
    EXPECT_EQ(b.Cells(0, 0), "0");
    b.ColumnSize()->Section = QStringLiteral("pos");
    b.LoadColPositions();
    EXPECT_EQ(b.Cells(0, 0), "1");
    EXPECT_EQ(b.Cells(1, 0), "2");
    EXPECT_EQ(b.Cells(2, 0), "0");
    EXPECT_TRUE(b.IsHiddenColumn(3)); // hidden columns stay hidden
    EXPECT_EQ(b.ColumnAtPosition(2), 0);

    // With an empty key or section no store is touched.
    TLoomStringGrid c;
    c.ColumnSize()->Location = clIniFile;
    c.ColumnSize()->Section = QStringLiteral("s");
    c.SaveColSizes();
    c.SaveColPositions();
    c.LoadColSizes();
    c.LoadColPositions();
    c.ColumnSize()->Key = Ini();
    c.ColumnSize()->Section.clear();
    c.SaveColSizes();
    c.ColumnSize()->Location = clRegistry;
    c.SaveColSizes();
    EXPECT_FALSE(QFile::exists(TRegistry::UserStoreFile()));
    EXPECT_FALSE(ReadFile(Ini()).contains(QLatin1String("[s]")));
}

// ===========================================================================
// Visual properties

class VisualProps : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString File(const char *Name = "look.txt") const { return dir.filePath(QLatin1String(Name)); }
    // The file a default grid writes, with Edit applied to its lines.
    QString Written(const std::function<void(QStringList &)> &Edit)
    {
        TLoomStringGrid g;
        g.SaveVisualProps(File("base.txt"));
        QStringList lines = ReadFile(File("base.txt")).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        Edit(lines);
        WriteFile(File(), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        return File();
    }
    static void Replace(QStringList &L, const QString &Key, const QString &Line)
    {
        for (QString &l : L)
            if (l.startsWith(Key + u'='))
                l = Line;
    }
    static void Remove(QStringList &L, const QString &Key)
    {
        L.removeIf([&](const QString &l) { return l.startsWith(Key + u'='); });
    }
    QTemporaryDir dir;
};

TEST_F(VisualProps, FileRoundTripGivesAnotherGridTheSameLook)
{
    TLoomStringGrid a;
    a.SetColor(0x123456);
    a.HintColor = clNone;
    a.SetSelectionColor(clRed);
    a.SetURLShow(true);
    a.SetActiveRowShow(true);
    a.Font()->SetName(QStringLiteral("Arial"));
    a.Font()->SetSize(12);
    a.Font()->SetStyle(fsBold | fsUnderline);
    a.ActiveCellFont()->SetColor(clGreen);
    a.FixedFont()->SetStyle(fsItalic);
    a.Balloon()->Transparency = 120;
    a.Bands()->SetActive(true);
    a.Bands()->SetPrimaryColor(0x00FFEE);
    a.ControlLook()->SetControlStyle(csFlat);
    a.ControlLook()->CheckSize = 19;
    a.SetLook(glOffice2007);
    a.Grouping()->HeaderLineWidth = 5;
    a.Grouping()->SummaryLine = true;
    a.SetGridLineColor(clBlue);
    a.BackGround()->SetDisplay(bdGradientVert);
    a.BackGround()->SetCells(bcAll);
    a.BackGround()->SetTop(7);
    a.SaveVisualProps(File());
    const QString text = ReadFile(File());
    EXPECT_TRUE(text.startsWith(QLatin1String("Color=$00123456\r\nHintColor=clNone\r\n")));
    EXPECT_TRUE(text.contains(QLatin1String("\r\nFont.Style=fsBold,fsUnderline\r\n")));
    EXPECT_TRUE(text.contains(QLatin1String("\r\nLook=glOffice2007\r\n")));
    EXPECT_TRUE(text.endsWith(QLatin1String("\r\nBackGround.ColorTo=") + ColorToString(a.BackGround()->ColorTo()) +
                              QLatin1String("\r\n")));

    TLoomStringGrid b;
    b.LoadVisualProps(File());
    b.SaveVisualProps(File("again.txt"));
    EXPECT_EQ(ReadFile(File("again.txt")), text);
    EXPECT_EQ(b.Look(), glOffice2007);
    EXPECT_EQ(b.Font()->Size(), 12);
    EXPECT_EQ(b.BackGround()->Cells(), bcAll);
}

TEST_F(VisualProps, ValuesAsTheyAreRead)
{
    TLoomStringGrid g;
    g.HintColor = clYellow;
    g.LoadVisualProps(Written([](QStringList &L) {
        Remove(L, QStringLiteral("HintColor"));
        Replace(L, QStringLiteral("URLShow"), QStringLiteral("urlshow=TrUe"));
        Replace(L, QStringLiteral("URLShowInText"), QStringLiteral("URLShowInText=1"));
        Replace(L, QStringLiteral("Font.Style"), QStringLiteral("Font.Style=fsItalic,fsBold"));
        Replace(L, QStringLiteral("Look"), QStringLiteral("Look="));
        Replace(L, QStringLiteral("ControlLook.ControlStyle"), QStringLiteral("ControlLook.ControlStyle=CSRAZ"));
        Replace(L, QStringLiteral("BackGround.Display"), QStringLiteral("BackGround.Display=bdNothing"));
        Replace(L, QStringLiteral("Balloon.BackgroundColor"), QStringLiteral("Balloon.BackGroundColor=clRed"));
    }));
    EXPECT_EQ(g.HintColor, clNone);
    EXPECT_TRUE(g.URLShow);
    EXPECT_FALSE(g.URLShowInText);
    EXPECT_EQ(g.Font()->Style(), fsBold | fsItalic);
    EXPECT_EQ(g.Look(), glXP); // an empty look leaves it
    EXPECT_EQ(g.ControlLook()->ControlStyle(), csRAZ);
    EXPECT_EQ(g.BackGround()->Display(), bdTile);
    EXPECT_EQ(g.Balloon()->BackgroundColor, clRed);
}

TEST_F(VisualProps, ABadFileIsRefusedWholeAndFilesThatCannotBeUsedAreNamed)
{
    const std::pair<const char *, const char *> bad[] = {
        {"Font.Size", nullptr},                       // missing integer
        {"Font.Size", "Font.Size=big"},               //
        {"Balloon.Transparency", "Balloon.Transparency=300"},
        {"GridLineColor", "GridLineColor=clNoSuchColour"},
    };
    for (const auto &entry : bad) {
        const char *key = entry.first;
        const char *line = entry.second;
        SCOPED_TRACE(key);
        TLoomStringGrid g;
        g.SetColor(clAqua);
        const QString file = Written([&](QStringList &L) {
            Replace(L, QStringLiteral("Color"), QStringLiteral("Color=clRed"));
            if (line)
                Replace(L, QLatin1String(key), QLatin1String(line));
            else
                Remove(L, QLatin1String(key));
        });
        try {
            g.LoadVisualProps(file);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError &e) {
            EXPECT_TRUE(e.Message.startsWith(QLatin1String(key))) << e.Message.toStdString();
        }
        EXPECT_EQ(g.Color(), clAqua); // nothing before the bad value was applied
    }
    TLoomStringGrid g;
    try {
        g.LoadVisualProps(File("missing.txt"));
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Cannot open file ") + File("missing.txt"));
    }
    // A FIFO or a device is refused like a missing file, never waited on or
    // read without end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(File("fifo.txt")).constData(), 0600), 0);
    for (const QString &odd : {File("fifo.txt"), QStringLiteral("/dev/zero")}) {
        try {
            g.LoadVisualProps(odd);
            ADD_FAILURE() << odd.toStdString();
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message, QStringLiteral("Cannot open file ") + odd);
        }
    }
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/look.txt"));
    try {
        g.SaveVisualProps(nowhere);
        ADD_FAILURE();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Cannot Create ") + nowhere);
    }
}

// ===========================================================================
// Print settings

TEST_F(VisualProps, PrintSettingsRoundTripKeepOtherSections)
{
    const QString ini = File("print.ini");
    WriteFile(ini, QStringLiteral("[mine]\r\nkeep=1\r\n"));
    TLoomStringGrid a;
    TPrintSettings *s = a.PrintSettings();
    s->ColumnSpacing = 3;
    s->Centered = false;
    s->RepeatFixedRows = true;
    s->Borders = pbAroundVertical;
    s->BorderColor = 0x0000FF;
    s->BorderStyle = psDot;
    s->Date = ppBottomRight;
    s->DateFormat = QStringLiteral("yyyy-mm-dd");
    s->LeftSize = 250;
    s->FitToPage = fpShrink;
    s->HeaderFont()->SetName(QStringLiteral("Courier New"));
    s->HeaderFont()->SetSize(14);
    s->HeaderFont()->SetStyle(fsBold | fsStrikeOut);
    s->Orientation = poLandscape;
    s->TitleLines()->Add(QStringLiteral("A"));
    s->TitleLines()->Add(QStringLiteral("B"));
    s->PrintGraphics = true;
    a.SavePrintSettings(ini, QStringLiteral("print"));
    TMemIniFile file(ini);
    EXPECT_EQ(file.ReadString(QStringLiteral("mine"), QStringLiteral("keep"), QString()), "1");
    EXPECT_EQ(file.ReadString(QStringLiteral("print"), QStringLiteral("TitleLines"), QString()), "A\\nB");
    EXPECT_EQ(file.ReadString(QStringLiteral("print"), QStringLiteral("Centered"), QString()), "N");
    EXPECT_EQ(file.ReadString(QStringLiteral("print"), QStringLiteral("HeaderFontStyle"), QString()), "9");

    TLoomStringGrid b;
    b.LoadPrintSettings(ini, QStringLiteral("print"));
    TPrintSettings *t = b.PrintSettings();
    EXPECT_EQ(t->ColumnSpacing, 3);
    EXPECT_EQ(t->RowSpacing, 0);
    EXPECT_FALSE(t->Centered);
    EXPECT_TRUE(t->RepeatFixedRows);
    EXPECT_EQ(t->Borders, pbAroundVertical);
    EXPECT_EQ(t->BorderColor, 0x0000FFu);
    EXPECT_EQ(t->BorderStyle, psDot);
    EXPECT_EQ(t->Date, ppBottomRight);
    EXPECT_EQ(t->DateFormat, "yyyy-mm-dd");
    EXPECT_EQ(t->LeftSize, 250);
    EXPECT_EQ(t->FitToPage, fpShrink);
    EXPECT_EQ(t->HeaderFont()->Name(), "Courier New");
    EXPECT_EQ(t->HeaderFont()->Size(), 14);
    EXPECT_EQ(t->HeaderFont()->Style(), fsBold | fsStrikeOut);
    EXPECT_EQ(t->Orientation, poLandscape);
    EXPECT_EQ(t->TitleLines()->ToStringList(), QStringList({"A", "B"}));
    EXPECT_TRUE(t->PrintGraphics);
}

TEST_F(VisualProps, PrintSettingsFromAnEmptySectionAndOutOfRangeValues)
{
    const QString ini = File("print.ini");
    WriteFile(ini, QStringLiteral("[empty]\r\n[odd]\r\nBorders=9\r\nDate=7\r\nTime=3\r\nFontStyle=2\r\n"
                                  "BorderStyle=-1\r\nFitToPage=x\r\nOrientation=2\r\n"));
    TLoomStringGrid g;
    TPrintSettings *s = g.PrintSettings();
    s->Date = ppTopLeft;
    g.LoadPrintSettings(ini, QStringLiteral("empty"));
    EXPECT_EQ(s->ColumnSpacing, 20);
    EXPECT_EQ(s->RowSpacing, 20);
    EXPECT_EQ(s->TitleSpacing, 20);
    EXPECT_EQ(s->HeaderSize, 100);
    EXPECT_EQ(s->FooterSize, 100);
    EXPECT_EQ(s->LeftSize, 100);
    EXPECT_EQ(s->RightSize, 100);
    EXPECT_TRUE(s->Centered);
    EXPECT_FALSE(s->UseDisplayFont);
    for (TFont *f : {s->Font(), s->HeaderFont(), s->FooterFont()}) {
        EXPECT_EQ(f->Name(), "Arial");
        EXPECT_EQ(f->Size(), 10);
    }
    EXPECT_EQ(s->Borders, pbNoborder);
    EXPECT_EQ(s->Date, ppNone);
    EXPECT_EQ(s->PageNr, ppNone);
    EXPECT_EQ(s->Title, ppNone);
    EXPECT_EQ(s->Time, ppNone);
    EXPECT_TRUE(s->TitleLines()->ToStringList().isEmpty());

    s->Borders = pbDouble;
    s->BorderStyle = psDash;
    s->FitToPage = fpGrow;
    s->Orientation = poLandscape;
    s->Date = ppTopLeft;
    s->Font()->SetStyle(fsBold);
    g.LoadPrintSettings(ini, QStringLiteral("odd"));
    EXPECT_EQ(s->Borders, pbDouble);     // 9 is no border kind
    EXPECT_EQ(s->BorderStyle, psDash);   // -1 is no pen style
    EXPECT_EQ(s->FitToPage, fpNever);    // no number: the default 0 is taken
    EXPECT_EQ(s->Orientation, poLandscape);
    EXPECT_EQ(s->Date, ppNone);          // 7 prints nothing
    EXPECT_EQ(s->Time, ppTopCenter);
    EXPECT_EQ(s->Font()->Style(), fsBold | fsItalic); // styles are only added
}
