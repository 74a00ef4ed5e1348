// The string grid as a whole: its values after construction, the owner
// form's resize chain, copying, loading, bounds, the column visibility table,
// the used-cell and save ranges, and the grid unit's services.

#include <sys/stat.h>
#include "grid/gridunit.h"
#include "grid/stringgrid.h"
#include "platform/gui_test_controls.h"
#include "platform/rtl/sysutils.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lwtest;

namespace {

class StringGridTest : public GuiTest
{
protected:
    // A shown form with one grid filling it.
    TLoomStringGrid *NewGrid(TForm **formOut = nullptr, int w = 400, int h = 250)
    {
        TForm *f = NewForm(w + 20, h + 20);
        auto *g = new TLoomStringGrid(f);
        g->SetParent(f);
        g->SetBounds(10, 10, w, h);
        f->Show();
        ProcessMessages();
        if (formOut)
            *formOut = f;
        return g;
    }
};

} // namespace

TEST_F(StringGridTest, ANewGridsValues)
{
    SetGridLinkCursor(crDefault);
    TLoomStringGrid g;
    struct Check
    {
        const char *name;
        QString actual, expected;
    } checks[] = {
        {"ColCount", QString::number(g.ColCount()), "5"},
        {"RowCount", QString::number(g.RowCount()), "10"},
        {"FixedCols", QString::number(g.FixedCols()), "1"},
        {"FixedRows", QString::number(g.FixedRows()), "1"},
        {"DefaultRowHeight", QString::number(g.DefaultRowHeight()), "22"},
        {"FixedRowHeight", QString::number(g.FixedRowHeight()), "22"},
        {"Width", QString::number(g.Width()), "400"},
        {"Height", QString::number(g.Height()), "250"},
        {"ScrollBars", QString::number(g.ScrollBars()), QString::number(ssBoth)},
        {"FloatFormat", g.FloatFormat, "%.2f"},
        {"CheckTrue", g.CheckTrue, "Y"},
        {"CheckFalse", g.CheckFalse, "N"},
        {"PasswordChar", g.PasswordChar, "*"},
        {"XMLEncoding", g.XMLEncoding, "ISO-8859-1"},
        {"FilterDropDownClear", g.FilterDropDownClear, "(All)"},
        {"SelectionColor", QString::number(g.SelectionColor(), 16), "eacab6"},
        {"SelectionTextColor", QString::number(g.SelectionTextColor(), 16), "0"},
        {"SelectionColorMixerFactor", QString::number(g.SelectionColorMixerFactor()), "50"},
        {"ShowSelection", QString::number(g.ShowSelection()), "1"},
        {"ActiveCellColor", QString::number(g.ActiveCellColor, 16), "808080"},
        {"DisabledFontColor", QString::number(g.DisabledFontColor, 16), "c0c0c0"},
        {"HintColor", QString::number(g.HintColor, 16), QString::number(clInfoBk, 16)},
        {"URLColor", QString::number(g.URLColor, 16), "ff0000"},
        {"BorderColor", QString::number(g.BorderColor(), 16), "b99d7f"},
        {"Look", QString::number(g.Look()), QString::number(glXP)},
        {"ScrollType", QString::number(g.ScrollType), QString::number(ssNormal)},
        {"ScrollWidth", QString::number(g.ScrollWidth), QString::number(GetSystemMetrics(SM_CXVSCROLL))},
        {"EnableHTML", QString::number(g.EnableHTML), "1"},
        {"XYOffset", QStringLiteral("%1,%2").arg(g.XYOffset.X).arg(g.XYOffset.Y), "2,2"},
        {"SaveFixedCells", QString::number(g.SaveFixedCells), "1"},
        {"SaveVirtCells/SaveWithHTML", QStringLiteral("%1%2").arg(g.SaveVirtCells).arg(g.SaveWithHTML), "11"},
        {"GroupColumn", QString::number(g.GroupColumn()), "-1"},
        {"PrintPageFrom/To", QStringLiteral("%1,%2").arg(g.PrintPageFrom).arg(g.PrintPageTo), "1,1"},
        {"FixedFont", g.FixedFont()->Name() + QString::number(g.FixedFont()->Style()), "Tahoma1"},
        {"NumHiddenColumns", QString::number(g.NumHiddenColumns()), "0"},
        {"TotalColCount", QString::number(g.TotalColCount()), "5"},
        {"NumHiddenRows", QString::number(g.NumHiddenRows()), "0"},
        {"ControlLook.CheckSize", QString::number(g.ControlLook()->CheckSize), "15"},
        {"ControlLook.ControlStyle", QString::number(g.ControlLook()->ControlStyle()), QString::number(csTheme)},
        {"FloatingFooter.Visible", QString::number(g.FloatingFooter()->Visible()), "0"},
        {"SortSettings.Column", QString::number(g.SortSettings()->Column), "-1"},
        {"Balloon.Enable", QString::number(g.Balloon()->Enable()), "0"},
        {"ShowModified.Color", QString::number(g.ShowModified()->Color(), 16), "ffff"},
        {"Grouping.HeaderLineWidth", QString::number(g.Grouping()->HeaderLineWidth), "2"},
        {"DragScroll delays", QStringLiteral("%1,%2").arg(g.DragScrollOptions()->Delays.InitialDelay)
                                  .arg(g.DragScrollOptions()->Delays.RepeatDelay), "1000,250"},
        {"NormalRowCount", QString::number(g.NormalRowCount()), "10"},
        {"UsedCells", QStringLiteral("%1").arg(g.UsedCells() == TGridRect(0, 0, 0, 0)), "1"},
    };
    for (const Check &c : checks)
        EXPECT_EQ(c.actual, c.expected) << c.name;
    // Owned helpers exist, the shared row check box is no cell's graphic.
    EXPECT_NE(g.FooterPanel(), nullptr);
    EXPECT_EQ(g.FooterPanel()->Height(), 0);
    EXPECT_NE(g.SearchPanel(), nullptr);
    EXPECT_NE(g.EditTrans(), nullptr);
    EXPECT_FALSE(g.EditTrans()->Visible());
    EXPECT_TRUE(g.RowCheckGraphic()->IsShared());
    EXPECT_TRUE(g.FilterList()->Sorted());
    EXPECT_TRUE(GridUnitStarted());
    EXPECT_EQ(GridLinkCursor(), crHandPoint); // links in every grid show the hand
}

TEST_F(StringGridTest, TwoGridsOnAFormDestroyedInEitherOrderWhileItResizes)
{
    // Each grid hooks its owner form's resize. Whichever goes first, even
    // from inside the resize that walks the grids, the form never calls a
    // destroyed grid (the sanitizers watch), its own handler keeps running,
    // and after both it has its own handler back.
    for (bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "first grid first" : "second grid first");
        TForm *f = NewForm(400, 300);
        int formResizes = 0;
        f->OnResize = [&](TObject *) { ++formResizes; };
        auto *a = new TLoomStringGrid(f);
        auto *b = new TLoomStringGrid(f);
        for (TLoomStringGrid *g : {a, b}) {
            g->SetParent(f);
            g->SizeWithForm = true;
        }
        a->SetBounds(0, 0, 200, 100);
        b->SetBounds(0, 150, 200, 100);
        f->Show();
        ProcessMessages();
        auto grow = [f](int dw, int dh) { f->SetBounds(f->Left(), f->Top(), f->Width() + dw, f->Height() + dh); };
        grow(20, 10);
        EXPECT_EQ(formResizes, 1);
        EXPECT_EQ(a->Width(), 220);
        EXPECT_EQ(b->Height(), 110);

        // The grid that stays destroys the other while it is being resized.
        TLoomStringGrid *gone = firstGoesFirst ? a : b;
        TLoomStringGrid *stays = firstGoesFirst ? b : a;
        stays->OnResize = [&](TObject *) { delete std::exchange(gone, nullptr); };
        grow(10, 0);
        EXPECT_EQ(gone, nullptr);
        EXPECT_EQ(formResizes, 2);
        grow(10, 0);
        EXPECT_EQ(stays->Width(), 240);
        EXPECT_EQ(formResizes, 3);
        stays->OnResize = nullptr;
        delete stays;
        grow(10, 0);
        EXPECT_EQ(formResizes, 4); // the form's own handler again
    }
    // A form whose grids are gone has its own handler back (none here).
    TForm *plain = NewForm();
    delete new TLoomStringGrid(plain);
    EXPECT_FALSE(plain->OnResize);
}

TEST_F(StringGridTest, AFormDestroyedWithItsGridsLeavesNoHook)
{
    TForm *f = NewForm();
    f->OnResize = [](TObject *) {};
    new TLoomStringGrid(f);
    new TLoomStringGrid(f);
    Forms.clear();
    delete f; // the grids go with it, each unhooking itself
    TForm *g = NewForm();
    auto *grid = new TLoomStringGrid(g);
    grid->SetParent(g);
    g->SetBounds(0, 0, 300, 300);
    SUCCEED();
}

TEST(StringGrid, ColumnVisibilityTableMapsBothWays)
{
    TLoomStringGrid h;
    h.SetColCount(8);
    h.HideColumns(1, 2);
    EXPECT_EQ(h.MapRealColToDisplay(4), 2);
    EXPECT_EQ(h.MapDisplayColToReal(2), 4);
    EXPECT_EQ(h.MapRealColToDisplay(600), 600);
    EXPECT_EQ(h.MapDisplayColToReal(600), 600);
    EXPECT_EQ(h.MapDisplayColToReal(5), 7);
    EXPECT_EQ(h.MapDisplayColToReal(300), 302);
    // A displayed index that no shown column of the table has (two of the
    // 512 are hidden) is an error, never column 0.
    EXPECT_EQ(h.MapDisplayColToReal(509), 511);
    EXPECT_THROW(h.MapDisplayColToReal(510), ELoomGridError);
    try {
        h.RealColIndex(511);
        ADD_FAILURE() << "no error";
    } catch (const ELoomGridError &e) {
        EXPECT_EQ(e.Message, "Invalid column accessed");
    }
    h.SetColVisible(5, false);
    EXPECT_FALSE(h.IsColVisible(5));
    EXPECT_TRUE(h.IsColVisible(512));
}

TEST(StringGrid, UsedCellsAndTheSaveRange)
{
    TLoomStringGrid g;
    EXPECT_EQ(g.UsedCells(), TGridRect(0, 0, 0, 0));
    g.SetCells(3, 5, QStringLiteral("x"));
    EXPECT_EQ(g.UsedCells(), TGridRect(3, 5, 3, 5));
    g.SetCells(1, 8, QStringLiteral("y"));
    EXPECT_EQ(g.UsedCells(), TGridRect(1, 5, 3, 8));

    g.SetColCount(6);
    g.SetFixedRightCols(1);
    g.SaveFixedCells = false;
    EXPECT_EQ(g.SaveStartCol(), 1);
    EXPECT_EQ(g.SaveEndCol(), 4);
    EXPECT_EQ(g.SaveColCount(), 4);
    g.SaveFixedCols = true;
    EXPECT_EQ(g.SaveStartCol(), 0);
    EXPECT_EQ(g.SaveColCount(), 6);
    g.SetFixedFooters(2);
    EXPECT_EQ(g.SaveEndRow(), 7);
    EXPECT_EQ(g.SaveRowCount(), 7);
}

TEST(StringGrid, AssignCopiesSettingsSizesAndCells)
{
    TLoomStringGrid src;
    src.SetColCount(4);
    src.SetRowCount(6);
    src.SetColWidths(2, 90);
    src.Navigation()->AdvanceOnEnter = true;
    src.ScrollHints = shBoth;
    src.SetCells(1, 1, QStringLiteral("a"));
    src.SetCells(3, 5, QStringLiteral("two\r\nlines"));
    TLoomStringGrid dst;
    dst.Assign(&src);
    EXPECT_EQ(dst.ColCount(), 4);
    EXPECT_EQ(dst.RowCount(), 6);
    EXPECT_EQ(dst.ColWidths(2), 90);
    EXPECT_TRUE(dst.Navigation()->AdvanceOnEnter);
    EXPECT_EQ(dst.ScrollHints, shBoth);
    EXPECT_EQ(dst.Cells(1, 1), "a");
    EXPECT_EQ(dst.Cells(3, 5), "two"); // one line without multi-line cells
    dst.MultilineCells = true;
    dst.AssignCells(&src);
    EXPECT_EQ(dst.Cells(3, 5), "two\r\nlines");
    // Anything but a string grid is ignored.
    TBaseGrid other;
    dst.Assign(&other);
    EXPECT_EQ(dst.ColCount(), 4);
}

TEST(StringGrid, TheTextStreamHoldsSizesWidthsAndNonEmptyCells)
{
    TLoomStringGrid g;
    g.SaveFixedCells = false;
    g.SetCells(1, 1, QStringLiteral("x"));
    TMemoryStream s;
    g.SaveToStream(&s);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(s.Memory()), int(s.Size() / 2));
    EXPECT_TRUE(text.startsWith(QLatin1String("4,9\r\ncw 0,64\r\n")));
    EXPECT_TRUE(text.endsWith(QLatin1String("cw 4,64\r\n0,0,x\r\n")));
}

namespace {

// Grid text as the stream carries it: UTF-16 little-endian units.
void PutText(TMemoryStream &s, const QString &text)
{
    s.WriteBuffer(QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2));
    s.SetPosition(0);
}

} // namespace

TEST(StringGrid, TheTextStreamReadsBackAndStopsAtTheFirstOtherLine)
{
    TLoomStringGrid g; // one fixed row and column: loads go to (col + 1, row + 1)
    g.SaveFixedCells = false;
    g.MultilineCells = true;
    TMemoryStream s;
    PutText(s, QStringLiteral("3,4\r\ncw 2,90\r\ncw 99,5\r\n0,0,a\r\n2,3,two\tlines\b\r\nnot a cell\r\n"));
    int loads = 0;
    g.OnLoadCell = [&](TObject *, int, int, QString &v) { ++loads, v += u'!'; };
    g.LoadFromStream(&s);
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.ColWidths(2), 90);
    EXPECT_EQ(g.Cells(1, 1), "a!");
    EXPECT_EQ(g.Cells(3, 4), "two\rlines\n!");
    EXPECT_EQ(loads, 2);
    // Left at the start of the line that is not a cell line.
    EXPECT_EQ(s.Position(), 2 * qsizetype(QStringLiteral("3,4\r\ncw 2,90\r\ncw 99,5\r\n0,0,a\r\n2,3,two\tlines\b\r\n").size()));
}

// Damaged grid text raises a clear error; nothing is taken from a bad size
// line, and a bad cell line leaves the cells before it in place.
TEST(StringGrid, DamagedTextStreamsRaiseAndKeepTheGrid)
{
    struct Case
    {
        const char *Text;
        bool Convert; // a number that is no number, else a value out of range
        int Cols, Rows;
    } cases[] = {
        {"x,4\r\n", true, 5, 10},
        {"3\r\n", true, 5, 10},
        {"-3,4\r\n", false, 5, 10},
        {"70000,4\r\n", false, 5, 10},
        {"3,2147483647\r\n", false, 5, 10},
        {"3,4\r\ncw 1,-5\r\n", false, 4, 5},
        {"3,4\r\ncw 1,99999\r\n", false, 4, 5},
        {"3,4\r\ncw\r\n", true, 4, 5},
        {"3,4\r\n0,0,a\r\n3,0,b\r\n", false, 4, 5},
        {"3,4\r\n0,0,a\r\n0,-1,b\r\n", false, 4, 5},
        {"3,4\r\n0,0,a\r\n0,2147483647,b\r\n", false, 4, 5},
        {"3,4\r\n0,0,a\r\n0,y,b\r\n", true, 4, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text);
        TLoomStringGrid g;
        g.SaveFixedCells = false;
        TMemoryStream s;
        PutText(s, QString::fromLatin1(c.Text));
        try {
            g.LoadFromStream(&s);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError &) {
            EXPECT_TRUE(c.Convert);
        } catch (const ELoomGridError &e) {
            EXPECT_FALSE(c.Convert);
            EXPECT_TRUE(e.Message.startsWith(QLatin1String("Grid text: "))) << e.what();
        }
        EXPECT_EQ(g.ColCount(), c.Cols);
        EXPECT_EQ(g.RowCount(), c.Rows);
        EXPECT_EQ(g.ColWidths(1), 64);
        if (c.Rows == 5 && QByteArray(c.Text).contains("0,0,a")) {
            EXPECT_EQ(g.Cells(1, 1), "a");
        }
    }
    // A stream cut inside a unit or a line still ends cleanly.
    TLoomStringGrid g;
    g.SaveFixedCells = false;
    TMemoryStream s;
    QByteArray bytes(reinterpret_cast<const char *>(u"2,2\r\n0,0,ab"), 22);
    bytes.append('x');
    s.WriteBuffer(bytes);
    s.SetPosition(0);
    g.LoadFromStream(&s);
    EXPECT_EQ(g.Cells(1, 1), "ab");
}

TEST_F(StringGridTest, IntegralHeightRoundsToWholeRows)
{
    TLoomStringGrid *g = NewGrid();
    g->IntegralHeight = true;
    g->SetBounds(0, 0, 600, 100);
    EXPECT_EQ(g->Height(), 92); // 100 - (98 mod 22) + 2
    g->IntegralHeight = false;
    g->SetBounds(0, 0, 600, 100);
    EXPECT_EQ(g->Height(), 100);
}

TEST_F(StringGridTest, LoadedRecordsMinimaAndMovesTheAlwaysShownEditor)
{
    TForm *f = NewForm();
    auto *g = new TLoomStringGrid(f);
    EXPECT_FALSE(g->IsLoaded()); // a grid made in code is not loaded until its form says so
    f->BeginLoading();
    g->SetParent(f);
    g->SetFixedRows(2);
    g->SetOptions(g->Options() | goAlwaysShowEditor);
    g->ColumnHeaders()->Add(QStringLiteral("#"));
    g->ColumnHeaders()->Add(QStringLiteral("Name"));
    f->EndLoading();
    EXPECT_TRUE(g->IsLoaded());
    EXPECT_FALSE(g->Options() & goAlwaysShowEditor);
    EXPECT_TRUE(g->Navigation()->AlwaysEdit);
    EXPECT_EQ(g->MinRowHeight, 22);
    EXPECT_EQ(g->MinColWidth, 10);
    EXPECT_EQ(g->Cells(1, 0), "Name");
    // With FixedRowAlways, a grid that holds only its recorded fixed rows
    // counts every cell as fixed.
    g->FixedRowAlways = true;
    g->SetRowCount(3);
    EXPECT_FALSE(g->IsFixed(2, 2));
    EXPECT_TRUE(g->IsFixed(2, 1));
}

TEST_F(StringGridTest, AGridLoadedWithAutoSizeFitsItsColumnsToTheirText)
{
    TForm *f = NewForm();
    auto *g = new TLoomStringGrid(f);
    f->BeginLoading();
    g->SetParent(f);
    g->AutoSize = true;
    g->SetCells(0, 1, QStringLiteral("a fixed cell with a long text"));
    g->SetCells(1, 1, QStringLiteral("iii"));
    g->SetCells(2, 0, QStringLiteral("H"));
    g->SetCells(2, 3, QStringLiteral("first\r\nWWWWWWWWWWWWWWWWWWWW"));
    f->EndLoading();
    EXPECT_EQ(g->ColWidths(0), 64); // fixed columns are left alone
    EXPECT_LT(g->ColWidths(1), 30);
    EXPECT_GT(g->ColWidths(2), 150); // the widest line counts
    EXPECT_LT(g->ColWidths(3), 20);  // no text: only the margins stay
    // A grid loaded without AutoSize keeps its widths.
    TForm *f2 = NewForm();
    auto *plain = new TLoomStringGrid(f2);
    f2->BeginLoading();
    plain->SetCells(1, 1, QStringLiteral("a long text that would not fit"));
    f2->EndLoading();
    EXPECT_EQ(plain->ColWidths(1), 64);
}

TEST_F(StringGridTest, WindowCreationTakesTheDesktopsWheelLines)
{
    SetWheelScrollLinesForTests(5);
    EXPECT_EQ(NewGrid()->WheelScrollLines(), 5);
    SetWheelScrollLinesForTests(-1); // a page: the rows the grid shows
    TLoomStringGrid *g = NewGrid();
    EXPECT_EQ(g->WheelScrollLines(), g->VisibleRowCount());
    SetWheelScrollLinesForTests(0);
}

TEST(GridUnit, LocaleMessagesAndFileVersions)
{
    GridUnitStartUp();
    EXPECT_EQ(GetDecimalSeparatorChar(), FormatSettings.DecimalSeparator);
    EXPECT_EQ(GetThousandSeparatorChar(), FormatSettings.ThousandSeparator);
    EXPECT_EQ(GetDateSeparatorChar(), FormatSettings.DateSeparator);
    EXPECT_EQ(GetTimeSeparatorChar(), FormatSettings.TimeSeparator);
    EXPECT_EQ(GetShortDateFormat(), FormatSettings.ShortDateFormat);
    EXPECT_EQ(GetLongTimeFormat(), FormatSettings.LongTimeFormat);
    EXPECT_EQ(GridEditDoneMessage(), RegisterWindowMessage(QStringLiteral("GridEditDone")));
    EXPECT_EQ(DTPShiftFocusMessage(), RegisterWindowMessage(QStringLiteral("dtpshiftfocus")));
    EXPECT_GE(GridEditDoneMessage(), 0xC000u);
    EXPECT_TRUE(DatePickersAvailable());

    QTemporaryDir dir;
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return dir.filePath(name);
    };
    // A module whose fixed version information says 4.70.
    QByteArray pe = "MZ" + QByteArray(60, '\0');
    pe += QByteArray::fromHex("bd04effe" "00000100" "46000400" "00000000");
    EXPECT_EQ(GetFileVersionMS(write(QStringLiteral("v470.dll"), pe)), (4 << 16) | 70);
    EXPECT_EQ(GetFileVersionMS(write(QStringLiteral("plain.txt"), "no version here")), -1);
    EXPECT_EQ(GetFileVersionMS(write(QStringLiteral("bare.dll"), "MZ no resource")), -1);
    EXPECT_EQ(GetFileVersionMS(dir.filePath(QStringLiteral("missing.dll"))), -1);
    // A FIFO or a device under the name gives -1 at once: never a wait for a
    // writer, nor a read without end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.dll"))).constData(), 0600), 0);
    EXPECT_EQ(GetFileVersionMS(dir.filePath(QStringLiteral("fifo.dll"))), -1);
    EXPECT_EQ(GetFileVersionMS(QStringLiteral("/dev/zero")), -1);
    EXPECT_GE(GetFileVersionMS(QStringLiteral("COMCTL32.DLL")), (4 << 16) | 70);

    TEdit e;
    e.SetParent(nullptr);
    SetTransparentExStyle(&e);
    EXPECT_TRUE(e.GetWindowLong(GWL_EXSTYLE) & WS_EX_TRANSPARENT);
}

namespace {

class TFrameGrid : public TLoomStringGrid
{
public:
    using TLoomStringGrid::TLoomStringGrid;
    int Moves = 0;
    void MoveFocusWindow() override { ++Moves; }
};

} // namespace

TEST_F(StringGridTest, TheActiveGridsFrameFollowsMovingWindows)
{
    TForm *f = NewForm();
    auto *g = new TFrameGrid(f);
    g->SetParent(f);
    f->Show();
    // Without an active grid the hook only passes messages on.
    f->SetBounds(f->Left() + 5, f->Top(), f->Width(), f->Height());
    EXPECT_EQ(g->Moves, 0);
    SetActiveGrid(g);
    f->SetBounds(f->Left() + 5, f->Top(), f->Width(), f->Height());
    EXPECT_GE(g->Moves, 1);
    const int moves = g->Moves;
    g->Perform(WM_WINDOWPOSCHANGING, 0, 0);
    EXPECT_EQ(g->Moves, moves + 1);
    g->Perform(WM_KEYDOWN, 0, 0); // other messages change nothing
    EXPECT_EQ(g->Moves, moves + 1);
    delete g; // a destroyed grid is no longer active
    EXPECT_EQ(ActiveGrid(), nullptr);
}
