// The string grid's cell access across hidden rows, sorting and column
// order, its per-cell looks and zoom, the option objects it owns (values
// after creation, which writes notify, what a copy takes), the look's
// gradient colours, the stream records and the notifiers of changed cells.

#include "grid/gridstreamio.h"
#include "grid/stringgrid.h"
#include "platform/ui/edits.h"
#include "grid/stringgrid_private_p.h"

#include <gtest/gtest.h>

// The grouped state without grouping, for the column order's arithmetic.
struct TLoomStringGridAccess
{
    static int &GroupColumn(TLoomStringGrid &g) { return g.d->FGroupColumn; }
};

// ---- option objects -------------------------------------------------------------------

TEST(GridOptionObjects, ProgressAppearanceNotifiesRealChangesAndCopiesOnce)
{
    TGridProgressAppearance a;
    EXPECT_EQ(a.CompleteColor(), clRed);
    EXPECT_EQ(a.CompleteFontColor(), clBlue);
    EXPECT_EQ(a.UnCompleteColor(), clNone);
    EXPECT_EQ(a.UnCompleteFontColor(), clWindowText);
    EXPECT_EQ(a.Level0Color(), 0x00FF00);
    EXPECT_EQ(a.Level3ColorTo(), 0xCACAFF);
    EXPECT_EQ(a.Level1Perc(), 70);
    EXPECT_EQ(a.Level2Perc(), 90);
    EXPECT_EQ(a.Steps(), 11);
    EXPECT_EQ(a.Style(), psXP);
    EXPECT_TRUE(a.ShowPercentage());
    EXPECT_TRUE(a.CompletionSmooth());
    EXPECT_TRUE(a.ShowGradient());
    EXPECT_FALSE(a.ShowBorder());
    EXPECT_FALSE(a.Stacked());

    int changes = 0;
    a.OnChange = [&](TObject *) { ++changes; };
    a.SetCompleteColor(clRed);
    a.SetSteps(11);
    EXPECT_EQ(changes, 0);
    a.SetCompleteColor(clGreen);
    a.SetSteps(20);
    EXPECT_EQ(changes, 2);

    TGridProgressAppearance b;
    int bChanges = 0;
    b.OnChange = [&](TObject *) { ++bChanges; };
    b.Assign(&a);
    EXPECT_EQ(bChanges, 1);
    EXPECT_EQ(b.CompleteColor(), clGreen);
    EXPECT_EQ(b.Steps(), 20);
    b.Assign(&a); // nothing changes, still one notification
    EXPECT_EQ(bChanges, 2);
    TFont other;
    b.Assign(&other);
    EXPECT_EQ(bChanges, 2);
}

TEST(GridOptionObjects, GroupingCopyKeepsSummaryAndTheLines)
{
    TGrouping src, dst;
    src.MergeHeader = true;
    src.HeaderColor = clRed;
    src.ShowGroupCount = true;
    src.GroupCountFormat = QStringLiteral("[%d]");
    src.Summary = true;
    src.HeaderLineColor = clGreen;
    src.HeaderLineWidth = 5;
    src.SummaryLineColor = clGreen;
    src.SummaryLineWidth = 6;
    dst.Assign(&src);
    EXPECT_TRUE(dst.MergeHeader);
    EXPECT_EQ(dst.HeaderColor, clRed);
    EXPECT_TRUE(dst.ShowGroupCount);
    EXPECT_EQ(dst.GroupCountFormat, "[%d]");
    EXPECT_FALSE(dst.Summary);
    EXPECT_EQ(dst.HeaderLineColor, 0xFF0000);
    EXPECT_EQ(dst.HeaderLineWidth, 2);
    EXPECT_EQ(dst.SummaryLineColor, 0xFF0000);
    EXPECT_EQ(dst.SummaryLineWidth, 2);
}

TEST(GridOptionObjects, BalloonShowModifiedAndBackground)
{
    TBalloonSettings b, c;
    EXPECT_FALSE(b.Enable());
    EXPECT_EQ(b.InitialDelay, -1);
    EXPECT_EQ(b.TextColor, clNone);
    int events = 0;
    c.OnEnableChange = [&](TObject *) { ++events; };
    b.SetEnable(true);
    b.Transparency = 40;
    b.TextColor = clRed;
    c.Transparency = 7;
    c.Assign(&b);
    EXPECT_TRUE(c.Enable());
    EXPECT_EQ(events, 0); // copied without the event
    EXPECT_EQ(c.Transparency, 7);
    EXPECT_EQ(c.TextColor, clRed);
    c.SetEnable(false);
    EXPECT_EQ(events, 1);

    TShowModified m;
    EXPECT_FALSE(m.Enabled());
    EXPECT_EQ(m.Color(), clYellow);
    int changes = 0;
    m.OnChange = [&](TObject *) { ++changes; };
    m.SetEnabled(true);
    EXPECT_EQ(changes, 0);
    m.SetColor(clRed);
    EXPECT_EQ(changes, 1);

    TLoomStringGrid g;
    TBackGround *bg = g.BackGround();
    EXPECT_EQ(bg->Color(), clWindow);
    EXPECT_EQ(bg->ColorTo(), clBtnFace);
    EXPECT_EQ(bg->Display(), bdTile);
    EXPECT_EQ(bg->Cells(), bcNormal);
    TBackGround other(nullptr);
    other.SetTop(3);
    other.SetDisplay(bdGradientVert);
    other.SetColorTo(clRed);
    bg->Assign(&other);
    EXPECT_EQ(bg->Top(), 3);
    EXPECT_EQ(bg->Display(), bdGradientVert);
    EXPECT_EQ(bg->ColorTo(), clRed);
}

TEST(GridOptionObjects, HiddenRowRecord)
{
    TGridItem item(nullptr);
    EXPECT_EQ(item.Idx(), 0);
    item.SetIdx(4);
    item.SetHeight(30);
    EXPECT_EQ(item.Idx(), 4);
    EXPECT_EQ(item.Height(), 30);
    ASSERT_NE(item.Items(), nullptr);
}

TEST(GridOptionObjects, ControlLookGradientsReachTheGridAsTheyShould)
{
    TLoomStringGrid g;
    TControlLook *look = g.ControlLook();
    EXPECT_EQ(look->FixedGradient(fgHover, fgFrom), clGray);
    EXPECT_EQ(look->FixedGradient(fgHover, fgTo), clWhite);
    EXPECT_EQ(look->FixedGradient(fgDown, fgTo), clSilver);
    EXPECT_EQ(look->CheckSize, 15);
    EXPECT_EQ(look->RadioSize, 10);
    EXPECT_EQ(look->ControlStyle(), csTheme);

    // A real colour reaches the grid; clNone leaves the grid's colour.
    look->SetFixedGradient(fgHover, fgFrom, clRed);
    EXPECT_EQ(g.FixedGradientColor(fgHover, fgFrom), clRed);
    look->SetFixedGradient(fgHover, fgFrom, clNone);
    EXPECT_EQ(look->FixedGradient(fgHover, fgFrom), clNone);
    EXPECT_EQ(g.FixedGradientColor(fgHover, fgFrom), clRed);
    // Mirror colours always follow.
    look->SetFixedGradient(fgNormal, fgMirrorTo, clBlue);
    EXPECT_EQ(g.RAZGradientMirrorTo, clBlue);
    look->SetFixedGradient(fgNormal, fgMirrorTo, clNone);
    EXPECT_EQ(g.RAZGradientMirrorTo, clNone);

    // A copy takes the settings only: the grid keeps its colours.
    TControlLook src(nullptr);
    src.SetFixedGradient(fgNormal, fgFrom, clRed);
    src.SetFixedGradient(fgNormal, fgTo, clBlue);
    src.SetFlatButton(true);
    src.NoDisabledCheckRadioLook = true;
    const TColor before = g.RAZGradientFrom;
    look->Assign(&src);
    EXPECT_EQ(look->FixedGradient(fgNormal, fgFrom), clRed);
    EXPECT_EQ(look->FixedGradient(fgNormal, fgTo), clBlue);
    EXPECT_EQ(g.RAZGradientFrom, before);
    EXPECT_FALSE(look->FlatButton());
    EXPECT_FALSE(look->NoDisabledCheckRadioLook);
}

TEST(GridOptionObjects, ControlLookOwnsAndCopiesItsDropDownLooks)
{
    TLoomStringGrid g, other;
    TControlLook *look = g.ControlLook();
    ASSERT_NE(look->DropDownHeader(), nullptr);
    ASSERT_NE(look->DropDownFooter(), nullptr);
    EXPECT_EQ(look->DropDownHeader()->GetOwner(), &g);
    EXPECT_EQ(look->DropDownFooter()->GetOwner(), &g);
    EXPECT_EQ(look->DropDownHeader()->Height, 22);
    EXPECT_TRUE(look->DropDownFooter()->SizeGrip);

    TControlLook *src = other.ControlLook();
    src->DropDownHeader()->Caption = QStringLiteral("Units");
    src->DropDownHeader()->Buttons()->Add()->SetCaption(QStringLiteral("Clear"));
    src->DropDownFooter()->SetVisible(false);
    src->DropDownFooter()->SizeGrip = false;
    int repaints = 0;
    look->OnChange = [&](TObject *) { ++repaints; };
    look->Assign(src);
    EXPECT_EQ(look->DropDownHeader()->Caption, QStringLiteral("Units"));
    ASSERT_EQ(look->DropDownHeader()->Buttons()->Count(), 1);
    EXPECT_EQ(look->DropDownHeader()->Buttons()->Items(0)->Caption(), QStringLiteral("Clear"));
    EXPECT_FALSE(look->DropDownFooter()->Visible());
    EXPECT_FALSE(look->DropDownFooter()->SizeGrip);
    // Copies, owned by this grid still; nothing is repainted.
    EXPECT_NE(look->DropDownHeader(), src->DropDownHeader());
    EXPECT_EQ(look->DropDownHeader()->GetOwner(), &g);
    EXPECT_EQ(repaints, 0);

    // A write copies the settings too.
    THeaderAppearance mine(nullptr);
    mine.Height = 30;
    look->SetDropDownHeader(&mine);
    EXPECT_EQ(look->DropDownHeader()->Height, 30);
    EXPECT_EQ(look->DropDownHeader()->Buttons()->Count(), 0);
}

// ---- cell access ------------------------------------------------------------------------

TEST(StringGridAccess, HiddenRowsByRealIndex)
{
    TLoomStringGrid g;
    for (int r = 0; r < 10; ++r)
        g.SetCells(1, r, QStringLiteral("r%1").arg(r));
    g.HideRow(3);
    EXPECT_EQ(g.AllCells(1, 3), "r3");
    EXPECT_EQ(g.AllCells(1, 4), g.Cells(1, 3));
    EXPECT_EQ(g.AllCells(-1, 3), "");
    EXPECT_EQ(g.AllGridCells(1, 3), "r3");
    // Writing past the stored entries grows the hidden row's list.
    TStringList *stored = g.GridItems()->Items(0)->Items();
    const int before = stored->Count();
    g.SetAllCells(before + 2, 3, QStringLiteral("x"));
    EXPECT_EQ(stored->Count(), before + 3);
    EXPECT_EQ(stored->Get(before + 2), "x");
    EXPECT_EQ(stored->Get(before + 1), "");
    EXPECT_THROW(g.AllGridCells(before + 5, 3), EListError);
    // Objects: a hidden row keeps its user object inside its properties.
    TObject mark;
    g.SetAllObjects(1, 5, &mark);
    EXPECT_EQ(g.AllObjects(1, 5), &mark);
    g.SetAllObjects(1, 3, &mark);
    EXPECT_EQ(g.AllObjects(1, 3), &mark);
    g.SetAllObjects(1, 3, nullptr);
    g.SetAllObjects(1, 5, nullptr);
    g.UnHideRow(3);
    EXPECT_EQ(g.Cells(1, 3), "r3");
}

TEST(StringGridAccess, CurrentCellTextsAndLines)
{
    TLoomStringGrid g;
    g.SetCol(2);
    g.SetRow(3);
    g.SetCurrentCell(QStringLiteral("here"));
    EXPECT_EQ(g.Cells(2, 3), "here");
    EXPECT_EQ(g.CurrentCell(), "here");
    EXPECT_EQ(g.GetCurrentCellText(), "here");
    g.SetCells(1, 1, QStringLiteral("<B>bold</B> text"));
    EXPECT_EQ(g.StrippedCells(1, 1), "bold text");
    g.SetCells(1, 2, QStringLiteral("a\rb\rc"));
    EXPECT_EQ(g.LinesInCell(1, 2), 3);
    EXPECT_EQ(g.UnSortedRowIndex(4), 4); // never sorted
    EXPECT_EQ(g.SortedRowIndex(4), 4);
    EXPECT_EQ(g.UnSortedCells(1, 2), g.Cells(1, 2));
}

TEST(StringGridAccess, CellControlsAreCountedOncePerCell)
{
    TLoomStringGrid g;
    auto *first = new TEdit(&g);
    auto *second = new TEdit(&g);
    g.SetCellControls(2, 2, first);
    g.SetCellControls(2, 2, second);
    EXPECT_EQ(g.NumCellControls(), 1);
    EXPECT_EQ(g.ControlList()->Count(), 1);
    EXPECT_EQ(g.CellControls(2, 2), second);
    EXPECT_EQ(second->Parent(), &g);
    g.SetCellControls(2, 2, nullptr);
    EXPECT_EQ(g.NumCellControls(), 0);
    EXPECT_EQ(g.ControlList()->Count(), 0);
    g.SetCellControls(2, 2, nullptr); // nothing held: no change, never below 0
    EXPECT_EQ(g.NumCellControls(), 0);
    EXPECT_EQ(g.CellControls(3, 3), nullptr);
}

TEST(StringGridAccess, ColumnOrderRecordedMovedAndReset)
{
    TLoomStringGrid g;
    g.SetColCount(3);
    g.SetFixedCols(0);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(g.ColumnPosition(c), c);
        EXPECT_EQ(g.ColumnAtPosition(c), c);
        g.SetCells(c, 0, QStringLiteral("H%1").arg(c));
    }
    g.MoveColumn(0, 2);
    EXPECT_EQ(g.ColumnAtPosition(2), 0);
    EXPECT_EQ(g.ColumnPosition(0), 2);
    EXPECT_EQ(g.OriginalCells(0, 0), "H0");
    EXPECT_EQ(g.ColumnByHeader(QStringLiteral("H0")), 2);
    EXPECT_EQ(g.ColumnByHeader(QStringLiteral("h0")), -1);
    g.ResetColumnOrder();
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(g.Cells(c, 0), QStringLiteral("H%1").arg(c));
    // Grouped on column 1: positions from it on count one less, entries one more.
    g.MoveColumn(0, 2);
    TLoomStringGridAccess::GroupColumn(g) = 1;
    EXPECT_EQ(g.ColumnPosition(0), 2);
    EXPECT_EQ(g.ColumnPosition(2), 0);
    EXPECT_EQ(g.ColumnAtPosition(2), 0);
    EXPECT_EQ(g.ColumnAtPosition(0), 2);
    // Columns added after the order was recorded have no entry.
    TLoomStringGridAccess::GroupColumn(g) = -1;
    g.SetColCount(5);
    EXPECT_EQ(g.ColumnPosition(4), 4);
}

// ---- per-cell looks ---------------------------------------------------------------------

TEST(StringGridLooks, CellValuesRowColoursAndZoom)
{
    TLoomStringGrid g;
    EXPECT_EQ(g.Colors(2, 2), clNone);
    EXPECT_FALSE(g.HasCellProperties(2, 2)); // a read creates nothing
    g.SetColors(2, 2, clRed);
    EXPECT_EQ(g.Colors(2, 2), clRed);
    g.SetFontSizes(3, 2, 14);
    EXPECT_EQ(g.FontSizes(3, 2), 14);
    g.SetReadOnly(4, 2, true);
    EXPECT_TRUE(g.ReadOnly(4, 2));
    g.SetRowColor(2, clNone);
    for (int c = 1; c < g.ColCount(); ++c)
        EXPECT_EQ(g.Colors(c, 2), clNone) << c;
    g.SetRowColor(5, clAqua);
    EXPECT_EQ(g.Colors(3, 5), clAqua);
    EXPECT_FALSE(g.HasCellProperties(0, 5)); // fixed columns are left alone

    g.SetColWidths(2, 0);
    const int w = g.ColWidths(1);
    for (int i = 0; i < 5; ++i)
        g.Zoom(2);
    EXPECT_EQ(g.ColWidths(1), w + 10);
    EXPECT_EQ(g.ColWidths(2), 0);
    g.Zoom(2); // an eleventh step is ignored
    EXPECT_EQ(g.ColWidths(1), w + 10);
    EXPECT_EQ(g.ZoomFactor, 10);

    g.HideColumn(3);
    EXPECT_EQ(g.AllColCount(), g.ColCount() + 1);
}

// ---- stream records and notifiers --------------------------------------------------

TEST(GridStreamRecords, FieldsInOrderWithoutEmptyTexts)
{
    TGridCellIO cell;
    cell.Col = 3;
    cell.Row = 7;
    TGridRecordFields f = cell.Fields();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].first, "Col");
    EXPECT_EQ(f[2].first, "HasProp");
    cell.Cell = QStringLiteral("x");
    f = cell.Fields();
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[2], (std::pair<QString, QString>(QStringLiteral("Cell"), QStringLiteral("x"))));

    TLoomStringGrid g;
    TGridCellPropIO props(&g);
    EXPECT_EQ(props.CellProperties()->OwnerGrid(), &g);
    TGridSLIO sl;
    sl.Strings()->Add(QStringLiteral("a"));
    EXPECT_EQ(sl.Strings()->Count(), 1);
}

namespace {

struct LoggingNotifier : TGridChangeNotifier
{
    LoggingNotifier(QStringList &Log, QString Name) : TGridChangeNotifier(nullptr), log(Log), name(std::move(Name)) {}
    void CellsChanged(const TRect &) override { log << name; }
    QStringList &log;
    QString name;
};

} // namespace

TEST(GridChangeNotifiers, CalledInOrderAfterTheEventAndForgottenWhenFreed)
{
    TLoomStringGrid g;
    QStringList log;
    g.OnCellsChanged = [&](TObject *, const TRect &) { log << QStringLiteral("event"); };
    LoggingNotifier a(log, QStringLiteral("a"));
    auto *b = new LoggingNotifier(log, QStringLiteral("b"));
    g.RegisterNotifier(&a);
    g.RegisterNotifier(b);
    g.RegisterNotifier(&a); // once only
    g.CellsChanged(TRect(0, 0, 1, 1));
    EXPECT_EQ(log, (QStringList{"event", "a", "b"}));
    delete b;
    log.clear();
    g.CellsChanged(TRect(0, 0, 1, 1));
    EXPECT_EQ(log, (QStringList{"event", "a"}));
    g.UnRegisterNotifier(&a);
    log.clear();
    g.CellsChanged(TRect(0, 0, 1, 1));
    EXPECT_EQ(log, QStringList{"event"});
}
