#include "controls/gridoptions.h"

#include <gtest/gtest.h>

namespace {
// Counts the calls of one notify event.
struct Counter {
    int n = 0;
    TNotifyEvent fn() { return [this](TObject *) { ++n; }; }
};
} // namespace

TEST(SearchFooter, DefaultsAndCaptions)
{
    TSearchFooter f(nullptr);
    EXPECT_EQ(f.Color(), TColor(0xFFFFFF));
    EXPECT_EQ(f.ColorTo(), clBtnFace);
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(f.AutoSearch);
    EXPECT_EQ(f.SearchColumn, -1);
    EXPECT_EQ(f.SearchDirection, sdTopBottom);
    for (bool b : {f.ShowClose(), f.ShowFindNext(), f.ShowFindPrev(), f.ShowHighLight(), f.ShowMatchCase()})
        EXPECT_TRUE(b);
    for (bool b : {f.AlwaysHighLight, f.SearchActiveColumnOnly, f.SearchMatchStart, f.SearchFixedCells,
                   f.SearchHiddenRows, f.AutoThemeAdapt()})
        EXPECT_FALSE(b);
    // At run time the captions come from the stored form.
    for (const QString &s : {f.FindNextCaption(), f.FindPrevCaption(), f.HighLightCaption(), f.MatchCaseCaption(),
                             f.HintClose(), f.HintFindNext(), f.HintFindPrev(), f.HintHighlight()})
        EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(f.Font()->Name(), TFont().Name());

    TSearchFooter d(nullptr, true);
    EXPECT_EQ(d.FindNextCaption(), QStringLiteral("Find &next"));
    EXPECT_EQ(d.FindPrevCaption(), QStringLiteral("Find &previous"));
    EXPECT_EQ(d.HighLightCaption(), QStringLiteral("Highlight"));
    EXPECT_EQ(d.MatchCaseCaption(), QStringLiteral("Match case"));
    EXPECT_EQ(d.HintClose(), QStringLiteral("Close"));
    EXPECT_EQ(d.HintFindNext(), QStringLiteral("Find next occurrence"));
    EXPECT_EQ(d.HintFindPrev(), QStringLiteral("Find previous occurrence"));
    EXPECT_EQ(d.HintHighlight(), QStringLiteral("Highlight occurrences"));
}

TEST(SearchFooter, ChangeEvents)
{
    TSearchFooter f(nullptr);
    Counter c;
    f.OnChange = c.fn();
    f.SetColorTo(0xF0F0F0);
    f.SetColorTo(0xF0F0F0); // every write of a colour or text fires
    f.SetHintClose(QStringLiteral("x"));
    EXPECT_EQ(c.n, 3);
    f.SetVisible(false); // the Show... settings and Visible only on a change
    f.SetShowFindNext(true);
    EXPECT_EQ(c.n, 3);
    f.SetVisible(true);
    f.SetShowMatchCase(false);
    EXPECT_EQ(c.n, 5);
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-11);
    f.SetFont(&font);
    EXPECT_EQ(c.n, 6);
    EXPECT_EQ(f.Font()->Name(), QStringLiteral("Arial"));
    EXPECT_NE(f.Font(), &font);
    f.AutoSearch = false; // plain field
    EXPECT_EQ(c.n, 6);
}

TEST(SearchFooter, AssignCopiesTheListedSettingsOnly)
{
    TSearchFooter src(nullptr, true);
    src.AlwaysHighLight = true;
    src.SetColor(0x123456);
    src.SetColorTo(0x654321);
    src.SetShowClose(false);
    src.SetShowHighLight(false);
    src.SearchActiveColumnOnly = true;
    src.SearchMatchStart = true;
    src.SearchColumn = 4;
    src.SearchDirection = sdLeftRight;
    src.SearchHiddenRows = true;
    src.SetVisible(true);
    src.Font()->SetName(QStringLiteral("Arial"));
    src.AutoSearch = false;
    src.SearchFixedCells = true;
    src.SetAutoThemeAdapt(true);
    src.LastSearch = QStringLiteral("abc");

    TSearchFooter dst(nullptr);
    Counter c;
    dst.OnChange = c.fn();
    dst.Assign(&src);
    EXPECT_EQ(c.n, 0);
    EXPECT_TRUE(dst.AlwaysHighLight);
    EXPECT_EQ(dst.Color(), TColor(0x123456));
    EXPECT_EQ(dst.ColorTo(), TColor(0x654321));
    EXPECT_EQ(dst.FindNextCaption(), src.FindNextCaption());
    EXPECT_EQ(dst.HintHighlight(), src.HintHighlight());
    EXPECT_EQ(dst.MatchCaseCaption(), src.MatchCaseCaption());
    EXPECT_FALSE(dst.ShowClose());
    EXPECT_FALSE(dst.ShowHighLight());
    EXPECT_TRUE(dst.SearchActiveColumnOnly);
    EXPECT_TRUE(dst.SearchMatchStart);
    EXPECT_EQ(dst.SearchColumn, 4);
    EXPECT_EQ(dst.SearchDirection, sdLeftRight);
    EXPECT_TRUE(dst.SearchHiddenRows);
    EXPECT_TRUE(dst.Visible());
    EXPECT_EQ(dst.Font()->Name(), QStringLiteral("Arial"));
    // Not copied:
    EXPECT_TRUE(dst.AutoSearch);
    EXPECT_FALSE(dst.SearchFixedCells);
    EXPECT_FALSE(dst.AutoThemeAdapt());
    EXPECT_TRUE(dst.LastSearch.isEmpty());

    TBands other;
    dst.Assign(&other); // another class: nothing, no error
    EXPECT_TRUE(dst.Visible());
}

TEST(Navigation, DefaultsSettersAndAssign)
{
    TNavigation n;
    EXPECT_EQ(n.AdvanceDirection(), adLeftRight);
    EXPECT_EQ(n.TabAdvanceDirection, adLeftRight);
    EXPECT_EQ(n.HomeEndKey, heFirstLastColumn);
    EXPECT_EQ(n.InsertPosition, pInsertBefore);
    EXPECT_EQ(n.ClipboardPasteAction, paReplace);
    EXPECT_EQ(n.CursorAdvance, caDefault);
    for (bool b : {n.AdvanceOnEnterLoop, n.AdvanceAutoEdit, n.AdvanceSkipReadOnlyCells, n.AllowCtrlEnter,
                   n.SkipDisabledRows, n.AllowClipboardRowGrow, n.AllowClipboardColGrow, n.EditSelectAll,
                   n.ComboGetUpDown, n.CursorWalkAlwaysEdit, n.LeftRightRowSelect, n.CopyHTMLTagsToClipboard,
                   n.SkipFixedCells})
        EXPECT_TRUE(b);
    for (bool b : {n.AllowInsertRow, n.AllowDeleteRow, n.AlwaysEdit, n.AdvanceOnEnter, n.AdvanceInsert(),
                   n.AutoGotoWhenSorted(), n.AutoGotoIncremental, n.AutoComboDropSize, n.AllowClipboardShortCuts,
                   n.AllowSmartClipboard, n.AllowRTFClipboard, n.AllowFmtClipboard, n.AllowClipboardAlways,
                   n.KeepHorizScroll, n.AdvanceAuto(), n.AppendOnArrowDown, n.CursorWalkEditor, n.CursorMoveRows,
                   n.MoveRowOnSort, n.KeepScrollOnSort, n.MoveScrollOnly, n.ImproveMaskSel, n.LineFeedOnEnter,
                   n.TabToNextAtEnd})
        EXPECT_FALSE(b);

    Counter c;
    n.OnChange = c.fn();
    n.SetAdvanceDirection(adLeftRight);
    n.SetAdvanceDirection(adTopBottom);
    n.SetAdvanceInsert(true);
    n.SetAdvanceInsert(true);
    EXPECT_EQ(c.n, 2);
    n.SetAutoGotoWhenSorted(true);
    n.SetAdvanceAuto(true); // turns AdvanceOnEnter on, no event
    EXPECT_TRUE(n.AdvanceOnEnter);
    EXPECT_EQ(c.n, 2);
    n.AdvanceOnEnter = false;
    n.SetAdvanceAuto(true); // only a change to true does it
    EXPECT_FALSE(n.AdvanceOnEnter);

    n.TabAdvanceDirection = adTopBottomInCol;
    n.KeepScrollOnSort = true;
    n.AllowClipboardRowGrow = false;
    n.HomeEndKey = heFirstLastCell;
    TNavigation m;
    Counter cm;
    m.OnChange = cm.fn();
    m.Assign(&n);
    EXPECT_EQ(cm.n, 0);
    EXPECT_EQ(m.AdvanceDirection(), adTopBottom);
    EXPECT_EQ(m.TabAdvanceDirection, adTopBottomInCol);
    EXPECT_TRUE(m.AdvanceInsert());
    EXPECT_TRUE(m.AdvanceAuto());
    EXPECT_TRUE(m.AutoGotoWhenSorted());
    EXPECT_FALSE(m.AllowClipboardRowGrow);
    EXPECT_EQ(m.HomeEndKey, heFirstLastCell);
    EXPECT_FALSE(m.KeepScrollOnSort); // not copied
}

TEST(MouseActions, DefaultsAndSideEffects)
{
    TMouseActions m(nullptr);
    EXPECT_TRUE(m.AutoSizeColOnDblClick);
    EXPECT_TRUE(m.PreciseNodeClick);
    EXPECT_EQ(m.WheelIncrement, 0);
    EXPECT_EQ(m.WheelAction(), waMoveSelection);
    EXPECT_EQ(m.FixedRowsEdit, fceNone);
    EXPECT_EQ(m.FixedColsEditor, fceEdit);
    EXPECT_EQ(m.FixedComboValues()->Count(), 0);
    for (bool b : {m.AllColumnSize, m.RowSelect, m.DirectEdit, m.DisjunctRowSelect(), m.CheckAllCheck,
                   m.HotmailRowSelect(), m.EditOnDblClickOnly(), m.SizeFixedRow})
        EXPECT_FALSE(b);

    Counter change, invalidate, disable;
    m.OnChange = change.fn();
    m.OnInvalidate = invalidate.fn();
    m.OnDisableEdit = disable.fn();
    m.SetWheelAction(waMoveSelection);
    m.SetWheelAction(waScroll);
    EXPECT_EQ(change.n, 1);

    m.SetHotmailRowSelect(true);
    EXPECT_TRUE(m.DisjunctRowSelect());
    EXPECT_TRUE(m.CheckAllCheck);
    EXPECT_EQ(invalidate.n, 1);
    m.SetHotmailRowSelect(false); // leaves the others on, still invalidates
    EXPECT_TRUE(m.DisjunctRowSelect());
    EXPECT_EQ(invalidate.n, 2);

    m.SetEditOnDblClickOnly(false);
    EXPECT_EQ(disable.n, 0);
    m.SetEditOnDblClickOnly(true);
    EXPECT_EQ(disable.n, 1);

    // At run time the disjunct modes combine; at design time one excludes the others.
    m.SetDisjunctColSelect(true);
    EXPECT_TRUE(m.DisjunctRowSelect());
    EXPECT_TRUE(m.DisjunctColSelect());
    m.OnIsDesigning = [](TObject *, bool &d) { d = true; };
    m.SetDisjunctCellSelect(true);
    EXPECT_TRUE(m.DisjunctCellSelect());
    EXPECT_FALSE(m.DisjunctRowSelect());
    EXPECT_FALSE(m.DisjunctColSelect());
    m.SetDisjunctRowSelectDirect(true); // no side effects
    EXPECT_TRUE(m.DisjunctCellSelect());

    TStringList values;
    values.Add(QStringLiteral("a"));
    values.Add(QStringLiteral("b"));
    m.SetFixedComboValues(&values);
    values.Clear();
    EXPECT_EQ(m.FixedComboValues()->Count(), 2);
}

TEST(MouseActions, AssignLeavesFourSettings)
{
    TMouseActions src(nullptr);
    src.SetWheelAction(waScroll);
    src.WheelIncrement = 3;
    src.RowSelect = true;
    src.AutoSizeColOnDblClick = false;
    src.FixedColsEdit = fceDblClick;
    src.SetDisjunctColSelect(true);
    src.SizeFixedRow = true;
    src.SetHotmailRowSelect(true);
    src.SetEditOnDblClickOnly(true);
    src.FixedComboValues()->Add(QStringLiteral("x"));

    TMouseActions dst(nullptr);
    Counter c;
    dst.OnChange = c.fn();
    dst.OnInvalidate = c.fn();
    dst.OnDisableEdit = c.fn();
    dst.Assign(&src);
    EXPECT_EQ(c.n, 0);
    EXPECT_EQ(dst.WheelAction(), waScroll);
    EXPECT_EQ(dst.WheelIncrement, 3);
    EXPECT_TRUE(dst.RowSelect);
    EXPECT_FALSE(dst.AutoSizeColOnDblClick);
    EXPECT_EQ(dst.FixedColsEdit, fceDblClick);
    EXPECT_TRUE(dst.DisjunctColSelect());
    EXPECT_TRUE(dst.DisjunctRowSelect()); // set by the source's Hotmail mode, copied as a setting
    EXPECT_TRUE(dst.CheckAllCheck);
    EXPECT_FALSE(dst.SizeFixedRow);
    EXPECT_FALSE(dst.HotmailRowSelect());
    EXPECT_FALSE(dst.EditOnDblClickOnly());
    EXPECT_EQ(dst.FixedComboValues()->Count(), 0);
}

TEST(SyncGridAndFocusHelper, GridNeverItsOwner)
{
    TComponent owner, other;
    TSyncGrid s(&owner);
    EXPECT_EQ(s.Grid(), nullptr);
    s.SetGrid(&owner);
    EXPECT_EQ(s.Grid(), nullptr);
    s.SetGrid(&other);
    EXPECT_EQ(s.Grid(), &other);
    s.SetGrid(&owner); // ignored, keeps the grid
    EXPECT_EQ(s.Grid(), &other);

    TSyncGrid t(&other); // copying onto the grid it would follow: ignored too
    t.Assign(&s);
    EXPECT_EQ(t.Grid(), nullptr);
    s.ScrollVertical = s.MoveColumn = true;
    TSyncGrid u(nullptr);
    u.Assign(&s);
    EXPECT_EQ(u.Grid(), &other);
    EXPECT_TRUE(u.ScrollVertical);
    EXPECT_TRUE(u.MoveColumn);
    EXPECT_FALSE(u.SelectionRow);

    TFocusHelper f(&owner), g(nullptr);
    EXPECT_FALSE(f.Enabled);
    f.Enabled = true;
    g.Assign(&f);
    EXPECT_TRUE(g.Enabled);
}

TEST(Bands, LengthsColoursAndEvents)
{
    TBands b;
    EXPECT_FALSE(b.Active());
    EXPECT_EQ(b.PrimaryColor(), clInfoBk);
    EXPECT_EQ(b.SecondaryColor(), clWindow);
    EXPECT_EQ(b.PrimaryLength(), 1);
    EXPECT_EQ(b.SecondaryLength(), 1);
    EXPECT_EQ(b.TotalLength(), 2);
    EXPECT_FALSE(b.Print);

    Counter c;
    b.OnChange = c.fn();
    b.SetPrimaryLength(3); // inactive: no event
    EXPECT_EQ(b.TotalLength(), 4);
    b.SetPrimaryColor(clRed);
    EXPECT_EQ(c.n, 0);
    b.SetActive(true);
    b.SetActive(true);
    EXPECT_EQ(c.n, 1);
    b.SetSecondaryLength(2);
    EXPECT_EQ(b.TotalLength(), 5);
    b.SetSecondaryLength(2);
    b.SetSecondaryColor(clWindow); // unchanged
    EXPECT_EQ(c.n, 2);

    TBands src;
    src.SetPrimaryLength(2);
    src.SetSecondaryLength(3);
    src.Print = true;
    TBands dst;
    Counter d;
    dst.OnChange = d.fn();
    dst.Assign(&src);
    EXPECT_EQ(dst.TotalLength(), 5);
    EXPECT_TRUE(dst.Print);
    EXPECT_EQ(d.n, 0);
}
