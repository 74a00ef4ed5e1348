// Check boxes and radio buttons in string grid cells: data boxes and their
// texts, toggling (with its permission, notification and undo entry), the
// tri-state cycle, group propagation, the shared virtual box, the hit test of
// a click, radio columns and the radio-group step.

#include "controls/gridundo.h"
#include "grid/stringgrid_test.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

struct Change
{
    int col, row;
    bool state;
};

// Records OnCheckBoxChange.
struct ChangeLog
{
    std::vector<Change> changes;
    void Attach(TLoomStringGrid &g)
    {
        g.OnCheckBoxChange = [this](TObject *, int c, int r, bool s) { changes.push_back({c, r, s}); };
    }
};

// A grid that answers one shared virtual box for the normal cells of column
// 2, as the column grid does for its data check-box columns.
class VirtualBoxGrid : public TLoomStringGrid
{
public:
    VirtualBoxGrid() { FVirt.CellType = ctVirtCheckBox; }
    TCellGraphic *GetCellGraphic(int ACol, int ARow) override
    {
        if (ACol == 2 && ARow >= FixedRows() && !TLoomStringGrid::GetCellGraphic(ACol, ARow))
            return &FVirt;
        return TLoomStringGrid::GetCellGraphic(ACol, ARow);
    }
    TCellType GetCellType(int ACol, int ARow) override
    {
        if (ACol == 2 && ARow >= FixedRows() && !TLoomStringGrid::GetCellGraphic(ACol, ARow))
            return ctDataCheckBox;
        return TLoomStringGrid::GetCellType(ACol, ARow);
    }
    TCellGraphic FVirt{true};
};

// A grid with outline nodes set up by hand (the node operations come later).
class NodeGrid : public TLoomStringGrid
{
public:
    bool HasNodes() override { return true; }
    void MakeNode(int ARow, int Span, bool Collapsed)
    {
        TCellGraphic *n = CreateCellGraphic(0, ARow);
        n->CellType = ctNode;
        n->CellIndex = Span;
        n->CellBoolean = Collapsed;
        for (int r = ARow; r < ARow + Span; ++r)
            CellProperties(0, r)->SetNodeLevel(1);
    }
};

using CheckBoxTest = StringGridOnForm;

} // namespace

TEST(StringGridChecks, DataBoxTexts)
{
    TLoomStringGrid g;
    // Adding: a text that is one of the check texts stays; any other becomes
    // the text of the given state.
    struct AddCase
    {
        const char *before;
        bool state;
        const char *after;
    } adds[] = {{"N", true, "N"}, {"Y", false, "Y"}, {"", true, "Y"}, {"", false, "N"}, {"x", true, "Y"}};
    for (const AddCase &k : adds) {
        g.SetCells(1, 1, QString::fromLatin1(k.before));
        g.AddCheckBox(1, 1, k.state, true);
        EXPECT_EQ(g.Cells(1, 1), QString::fromLatin1(k.after)) << k.before << " " << k.state;
        EXPECT_TRUE(g.HasDataCheckBox(1, 1));
        EXPECT_TRUE(IsDataGraphicCell(&g, 1, 1));
    }
    // Toggling: the true text becomes the false text, anything else the true text.
    struct ToggleCase
    {
        const char *before, *after;
        bool state;
    } toggles[] = {{"Y", "N", false}, {"N", "Y", true}, {"", "Y", true}, {"maybe", "Y", true}, {"y", "Y", true}};
    ChangeLog log;
    log.Attach(g);
    for (const ToggleCase &k : toggles) {
        g.SetCells(1, 1, QString::fromLatin1(k.before));
        log.changes.clear();
        EXPECT_TRUE(g.ToggleCheckBox(1, 1));
        EXPECT_EQ(g.Cells(1, 1), QString::fromLatin1(k.after)) << k.before;
        ASSERT_EQ(log.changes.size(), 1u);
        EXPECT_EQ(log.changes[0].state, k.state) << k.before;
        EXPECT_EQ(g.IsChecked(1, 1), k.state);
    }
    // The per-cell check texts are used for reading and toggling.
    g.OnGetCheckTrue = [](TObject *, int, int, QString &v) { v = QStringLiteral("on"); };
    g.SetCells(1, 1, QStringLiteral("on"));
    EXPECT_TRUE(g.IsChecked(1, 1));
    g.ToggleCheckBox(1, 1);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("N"));

    // A cell without a box: false everywhere, nothing happens.
    EXPECT_FALSE(g.IsChecked(3, 3));
    bool st = true;
    EXPECT_FALSE(g.GetCheckBoxState(3, 3, st));
    EXPECT_FALSE(g.ToggleCheckBox(3, 3));
    EXPECT_FALSE(g.SetCheckBoxState(3, 3, true));
    EXPECT_FALSE(g.HasCheckBox(-1, 1));
    g.AddCheckBox(3, 3, true, false);
    EXPECT_FALSE(IsDataGraphicCell(&g, 3, 3));
    EXPECT_FALSE(g.HasDataCheckBox(3, 3));

    // Outside the grid: "Invalid cell", nothing changes.
    try {
        g.AddCheckBox(g.ColCount(), 1, true, true);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Invalid cell"));
    }
    EXPECT_THROW(g.AddRadioButton(1, g.RowCount()), Exception);
    EXPECT_THROW(g.AddCheckBox(1, g.RowCount(), cbChecked), Exception);
}

TEST(StringGridChecks, TwoStateAndTriStateBoxes)
{
    TLoomStringGrid g;
    g.SetOptions(g.Options() | goEditing);
    ChangeLog log;
    log.Attach(g);

    // A plain box on a read-only cell: a program toggle changes it, a user's
    // only with CheckAlwaysActive.
    g.AddCheckBox(1, 1, false, false);
    g.CellProperties(1, 1)->SetReadOnly(true);
    EXPECT_TRUE(g.ToggleCellCheckBox(1, 1, false));
    EXPECT_TRUE(g.IsChecked(1, 1));
    EXPECT_FALSE(g.ToggleCellCheckBox(1, 1, true));
    EXPECT_TRUE(g.IsChecked(1, 1));
    g.ControlLook()->CheckAlwaysActive = true;
    EXPECT_TRUE(g.ToggleCellCheckBox(1, 1, true));
    EXPECT_FALSE(g.IsChecked(1, 1));
    g.ControlLook()->CheckAlwaysActive = false;
    // The user's toggle asks the edit permission.
    g.AddCheckBox(2, 1, false, false);
    g.OnCanEditCell = [](TObject *, int, int c, bool &can) { can = c != 2; };
    EXPECT_FALSE(g.ToggleCellCheckBox(2, 1, true));
    g.OnCanEditCell = nullptr;

    // The tri-state cycle outside a group reports false each time.
    g.AddCheckBox(3, 1, cbUnchecked);
    log.changes.clear();
    const TCheckBoxState cycle[] = {cbGrayed, cbChecked, cbUnchecked, cbGrayed};
    for (TCheckBoxState expected : cycle) {
        EXPECT_TRUE(g.ToggleCheckBox(3, 1));
        TCheckBoxState s = cbUnchecked;
        EXPECT_TRUE(g.GetCheckBoxState(3, 1, s));
        EXPECT_EQ(s, expected);
    }
    ASSERT_EQ(log.changes.size(), 4u);
    for (const Change &c : log.changes)
        EXPECT_FALSE(c.state);
    EXPECT_TRUE(g.SetCheckBoxState(3, 1, cbChecked));
    EXPECT_FALSE(g.SetCheckBoxState(1, 1, cbChecked)); // tri-state cells only

    // The notifying set reports changes only; CheckAll walks the normal rows.
    g.AddCheckBoxColumn(4, false, true);
    EXPECT_EQ(g.Cells(4, 0), QString());
    EXPECT_EQ(g.Cells(4, 1), QStringLiteral("N"));
    g.SetCells(4, 2, QStringLiteral("Y"));
    log.changes.clear();
    g.CheckAll(4);
    EXPECT_EQ(log.changes.size(), size_t(g.RowCount() - 2));
    for (int r = 1; r < g.RowCount(); ++r)
        EXPECT_EQ(g.Cells(4, r), QStringLiteral("Y"));
    g.UnCheckAll(4);
    EXPECT_EQ(g.Cells(4, 3), QStringLiteral("N"));
    g.RemoveCheckBoxColumn(4);
    EXPECT_FALSE(g.HasCheckBox(4, 3));
    EXPECT_EQ(g.Cells(4, 3), QStringLiteral("N"));
}

// Undo entries of a toggled data box hold the texts before and after it,
// not the box's default state.
TEST(StringGridChecks, ToggleRegistersTheTextsForUndo)
{
    TLoomStringGrid g;
    auto *undo = new TLoomGridUndoRedo(&g);
    g.SetUndoRedo(undo);
    g.SetCells(1, 1, QStringLiteral("N"));
    g.AddCheckBox(1, 1, true, true); // default state true, text "N": unchecked
    ASSERT_TRUE(g.ToggleCheckBox(1, 1));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("Y"));
    ASSERT_EQ(undo->Items()->Count(), 1);
    EXPECT_EQ(undo->Items()->Items(0)->OrigValue(), QStringLiteral("N"));
    EXPECT_EQ(undo->Items()->Items(0)->Value(), QStringLiteral("Y"));
    undo->Undo();
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("N"));
    EXPECT_FALSE(g.IsChecked(1, 1));
    undo->Redo();
    EXPECT_TRUE(g.IsChecked(1, 1));
}

TEST(StringGridChecks, SharedVirtualBoxAndRowCheckBox)
{
    {
        VirtualBoxGrid g;
        auto *undo = new TLoomGridUndoRedo(&g);
        g.SetUndoRedo(undo);
        ChangeLog log;
        log.Attach(g);
        g.SetCells(2, 1, QStringLiteral("N"));
        EXPECT_TRUE(g.HasCheckBox(2, 1));
        EXPECT_TRUE(g.HasDataCheckBox(2, 1));
        EXPECT_TRUE(g.ToggleCheckBox(2, 1));
        EXPECT_EQ(g.Cells(2, 1), QStringLiteral("Y"));
        EXPECT_EQ(undo->Items()->Items(0)->OrigValue(), QStringLiteral("N"));
        EXPECT_TRUE(g.ToggleCheckBox(2, 3)); // empty text: becomes checked
        EXPECT_EQ(g.Cells(2, 3), QStringLiteral("Y"));
        EXPECT_TRUE(g.SetCheckBoxState(2, 4, false));
        EXPECT_EQ(g.Cells(2, 4), QStringLiteral("N"));
        EXPECT_TRUE(g.SetCheckBoxStateNotify(2, 4, true));
        ASSERT_EQ(log.changes.size(), 3u);
        EXPECT_TRUE(log.changes[2].state);
        // The shared box is never stored nor freed with a cell.
        EXPECT_THROW(g.SetGraphicObjects(2, 5, &g.FVirt), EInvalidOperation);
        EXPECT_FALSE(g.RemoveCellGraphic(2, 1));
        g.ClearRect(2, 1, 2, 5);
        EXPECT_EQ(g.FVirt.CellType, ctVirtCheckBox);
    }
    // The row check box of the row-selection column.
    TLoomStringGrid g;
    g.MouseActions()->SetHotmailRowSelect(true);
    ChangeLog log;
    log.Attach(g);
    EXPECT_EQ(g.GetCellType(0, 3), ctRowCheckBox);
    EXPECT_TRUE(g.SetCheckBoxStateNotify(0, 3, true));
    EXPECT_TRUE(g.RowSelect(3));
    EXPECT_TRUE(g.IsChecked(0, 3));
    EXPECT_TRUE(g.GetCellGraphic(0, 3)->CellBoolean);
    EXPECT_EQ(g.GetCellGraphic(0, 0)->CellAngle, 1); // some rows selected, not all
    EXPECT_TRUE(g.SetCheckBoxStateNotify(0, 3, true));
    EXPECT_EQ(log.changes.size(), 1u);
    EXPECT_FALSE(g.RemoveCellGraphic(0, 3));
}

TEST(StringGridChecks, GroupPropagation)
{
    NodeGrid g;
    g.Grouping()->AutoCheckGroup = true;
    g.MakeNode(1, 4, false); // node row 1 owns rows 2..4
    g.AddCheckBox(1, 1, cbUnchecked);
    for (int r = 2; r <= 4; ++r)
        g.AddCheckBox(1, r, false, false);
    ChangeLog log;
    log.Attach(g);

    EXPECT_TRUE(g.ToggleCheckBox(1, 1));
    EXPECT_EQ(log.changes.back().state, true); // a node's box reports its state
    for (int r = 2; r <= 4; ++r)
        EXPECT_TRUE(g.IsChecked(1, r)) << r;
    // One child unchecked grays the node; all checked again checks it.
    g.ToggleCheckBox(1, 3);
    TCheckBoxState s = cbUnchecked;
    g.GetCheckBoxState(1, 1, s);
    EXPECT_EQ(s, cbGrayed);
    g.ToggleCheckBox(1, 3);
    g.GetCheckBoxState(1, 1, s);
    EXPECT_EQ(s, cbChecked);
    // A grayed node box becomes checked.
    g.SetCheckBoxState(1, 1, cbGrayed);
    g.ToggleCheckBox(1, 1);
    g.GetCheckBoxState(1, 1, s);
    EXPECT_EQ(s, cbChecked);
}

TEST_F(CheckBoxTest, ClickInsideAndOutsideTheBox)
{
    TLoomStringGrid *g = NewGrid(5, 5);
    g->AddCheckBox(1, 1, false, false);
    const TRect r = g->CellRect(1, 1);
    // Without the precise check every point of the cell counts.
    EXPECT_TRUE(g->IsInCheckBox(1, 1, r.Right - 1, r.Bottom - 1));
    EXPECT_FALSE(g->IsInCheckBox(2, 1, r.Left + 3, r.Top + 3)); // no box there
    g->MouseActions()->PreciseCheckBoxCheck = true;
    const int c = g->ControlLook()->CheckSize;
    struct Case
    {
        int x, y;
        bool in;
    } cases[] = {
        {r.Left + 2, r.Top + 2, true},          {r.Left + 1, r.Top + 5, false},
        {r.Left + 2 + c - 1, r.Top + 2 + c - 1, true}, {r.Left + 2 + c, r.Top + 5, false},
        {r.Left + 5, r.Top + 2 + c, false},     {r.Left + 5, r.Top + 1, false},
    };
    for (const Case &k : cases)
        EXPECT_EQ(g->IsInCheckBox(1, 1, k.x, k.y), k.in) << k.x - r.Left << "," << k.y - r.Top;
    // Radio buttons are hit-tested with the check size too.
    g->AddRadioButton(3, 1);
    const TRect r3 = g->CellRect(3, 1);
    EXPECT_TRUE(g->IsInCheckBox(3, 1, r3.Left + 2 + c - 1, r3.Top + 2));
    // Centred vertically and right-aligned (the box stands left of the text).
    g->VAlignment = vtaCenter;
    g->DefaultAlignment = taRightJustify;
    g->AddCheckBox(2, 2, false, false);
    g->CellProperties(2, 2)->SetAlignment(taRightJustify);
    const TRect r2 = g->CellRect(2, 2);
    const int top = r2.Top + (r2.Height() - c) / 2;
    EXPECT_TRUE(g->IsInCheckBox(2, 2, r2.Right - c - 2, top));
    EXPECT_FALSE(g->IsInCheckBox(2, 2, r2.Right - c - 2, top - 1));
    g->SetCells(2, 2, QStringLiteral("abc"));
    const int tw = g->GetCellTextSize(2, 2).X;
    ASSERT_GT(tw, 0);
    EXPECT_FALSE(g->IsInCheckBox(2, 2, r2.Right - 3, top + 1));
    EXPECT_TRUE(g->IsInCheckBox(2, 2, r2.Right - c - 2 - tw, top + 1));
}

TEST(StringGridChecks, RadioButtonsAndRadioGroups)
{
    TLoomStringGrid g;
    g.AddRadioButtonColumn(2);
    EXPECT_FALSE(g.HasRadioButton(2, 0));
    EXPECT_TRUE(g.HasRadioButton(2, 1));
    EXPECT_TRUE(g.HasControlGraphic(2, 1));
    EXPECT_EQ(g.GetRadioButtonColumnIndex(2), -1);
    EXPECT_TRUE(g.SetRadioButtonChecked(2, 3, false));
    EXPECT_EQ(g.GetRadioButtonColumnIndex(2), 3);
    EXPECT_TRUE(g.SetRadioButtonChecked(2, 5, false));
    EXPECT_FALSE(g.IsRadioButtonChecked(2, 3));
    EXPECT_EQ(g.GetRadioButtonColumnIndex(2), 5);
    g.SetRadioButtonColumnIndex(2, 4);
    EXPECT_EQ(g.GetRadioButtonColumnIndex(2), 4);
    g.SetRadioButtonColumnIndex(2, -1);
    EXPECT_EQ(g.GetRadioButtonColumnIndex(2), -1);
    EXPECT_FALSE(g.SetRadioButtonChecked(3, 3, false)); // no radio button there
    g.RemoveRadioButtonColumn(2);
    EXPECT_FALSE(g.HasRadioButton(2, 1));

    // A radio group steps through its items; a text that is no item starts at the first.
    TCellGraphic *grp = g.CreateCellGraphic(1, 1);
    grp->CellType = ctRadio;
    auto *items = new TStringList;
    items->Add(QStringLiteral("a"));
    items->Add(QStringLiteral("b"));
    grp->SetCellBitmap(items, true);
    grp->CellIndex = -1;
    g.SetCells(1, 1, QStringLiteral("zz"));
    const char *expected[] = {"a", "b", "a"};
    for (const char *e : expected) {
        CycleRadioGroup(&g, 1, 1, false);
        EXPECT_EQ(g.Cells(1, 1), QString::fromLatin1(e));
    }
    EXPECT_EQ(grp->CellIndex, 0);
    EXPECT_EQ(grp->CellVar.toInt(), 0);
    // An index of -2 or below follows the text.
    grp->CellIndex = -2;
    g.SetCells(1, 1, QStringLiteral("a"));
    CycleRadioGroup(&g, 1, 1, false);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("b"));
    EXPECT_EQ(grp->CellIndex, -2);
}
