// The column grid: its column definitions (values after creation, copying,
// the collection kept in step with the column count), the per-cell hooks it
// answers from them, editing and data check boxes decided by the column,
// hidden columns addressed by real index, moved columns and filter lists.

#include "grid/columngrid.h"
#include "grid/grideditors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The editor's limits are asked by the in-place editor; the test asks them
// the same way.
struct EditorAskingGrid : ZAzoRadoroDero
{
    using ZAzoRadoroDero::GetEditLimit;
    using ZAzoRadoroDero::GetEditMask;
};

QStringList Headers(ZAzoRadoroDero &g)
{
    return g.ColumnHeaders()->ToStringList();
}

} // namespace

TEST(ColumnDefinitions, ValuesAfterCreationInAGridAndOutside)
{
    ZAzoRadoroDero g;
    ASSERT_EQ(g.ColCount(), 5);
    ASSERT_EQ(g.Columns()->Count(), 5);
    g.Font()->SetName(QStringLiteral("Tahoma"));
    for (int i = 0; i < 5; ++i) {
        TGridColumnItem *c = g.Columns()->Items(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(c->CheckTrue, "Y");
        EXPECT_EQ(c->CheckFalse, "N");
        EXPECT_EQ(c->DropDownCount, 8);
        EXPECT_EQ(c->SpinStep, 1);
        EXPECT_EQ(c->SpinMin, 0);
        EXPECT_EQ(c->SpinMax, 0);
        EXPECT_EQ(c->PrintColor, clWhite);
        EXPECT_EQ(c->PrintBorders, 0xFu);
        EXPECT_EQ(c->ColumnPopupType, cpFixedCellsRClick);
        EXPECT_EQ(c->Editor(), edNormal);
        EXPECT_EQ(c->Alignment(), taLeftJustify);
        EXPECT_EQ(c->Borders(), 0u);
        EXPECT_EQ(c->BorderPen()->Color(), clSilver);
        EXPECT_EQ(c->BorderPen()->Width(), 1);
        EXPECT_EQ(c->PrintBorderPen()->Color(), clBlack);
        EXPECT_TRUE(c->PrintBorderCustom);
        EXPECT_TRUE(c->PrintFontCustom);
        EXPECT_FALSE(c->ReadOnly);
        EXPECT_EQ(c->Color(), g.Color());
        EXPECT_EQ(c->Width(), g.ColWidths(i));
        EXPECT_EQ(c->DefIdx, 0);
        EXPECT_EQ(c->Collection(), g.Columns());
    }
    // A definition outside any grid: default font, colour 0, no width.
    TGridColumnItem spare(nullptr);
    EXPECT_EQ(spare.Color(), 0);
    EXPECT_EQ(spare.Width(), 0);
    spare.SetWidth(90); // stored nowhere, no error
    spare.SetHeader(QStringLiteral("x"));
    EXPECT_EQ(spare.Header(), "x");
    EXPECT_THROW(spare.AssignVisuals(g.Columns()->Items(0)), EInvalidCast);
}

TEST(ColumnDefinitions, DisplayNames)
{
    ZAzoRadoroDero g;
    EXPECT_EQ(g.Columns()->Items(3)->GetDisplayName(), "Column 3");
    g.Columns()->Items(3)->Name = QStringLiteral("ID");
    EXPECT_EQ(g.Columns()->Items(3)->GetDisplayName(), "Col 3: ID");
    // Names are found exactly as written.
    EXPECT_EQ(g.GetColumnByName(QStringLiteral("ID")), g.Columns()->Items(3));
    EXPECT_EQ(g.GetColumnByName(QStringLiteral("id")), nullptr);
}

TEST(ColumnDefinitions, AddRepeatsTheLastColumnsLookInsertStartsFresh)
{
    ZAzoRadoroDero g;
    g.SetColor(clYellow);
    TGridColumnItem *last = g.Columns()->Items(4);
    last->SetEditor(edComboList);
    last->ReadOnly = true;
    last->ComboItems()->Add(QStringLiteral("a"));
    last->DropDownCount = 3;
    last->SetColor(clRed);
    last->SetHeader(QStringLiteral("Kind"));
    last->Name = QStringLiteral("kind");
    last->Tag = 7;

    struct Case
    {
        const char *what;
        bool add;
    } cases[] = {{"Add", true}, {"Insert", false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        ZAzoRadoroDero h;
        h.SetColor(clYellow);
        h.Columns()->Items(4)->Assign(last);
        TGridColumnItem *n = k.add ? h.Columns()->Add() : h.Columns()->Insert(h.Columns()->Count());
        EXPECT_EQ(h.ColCount(), 6); // one more definition, one more column
        EXPECT_EQ(n->Editor(), k.add ? edComboList : edNormal);
        EXPECT_EQ(n->ReadOnly, k.add);
        EXPECT_EQ(n->ComboItems()->Count(), 0);
        EXPECT_EQ(n->DropDownCount, 8);
        EXPECT_EQ(n->Color(), clYellow); // the grid's, not the column's red
        EXPECT_EQ(n->Header(), "");
        EXPECT_EQ(n->Name, "");
        EXPECT_EQ(n->Tag, 0);
    }
}

TEST(ColumnDefinitions, AssignCopiesTheListsButNotTheWidthOrPopupType)
{
    ZAzoRadoroDero g;
    TGridColumnItem *a = g.Columns()->Items(1);
    TGridColumnItem *b = g.Columns()->Items(2);
    a->ComboItems()->Add(QStringLiteral("one"));
    a->Filter()->Add(QStringLiteral("Big=>100"));
    a->ColumnPopupType = cpAllCellsLClick;
    a->PrintFontCustom = false;
    a->SetFloatFormat(QStringLiteral("%.1f"));
    a->DefIdx = 4;
    a->SetWidth(120);
    b->SetWidth(33);
    b->Assign(a);
    EXPECT_EQ(b->ComboItems()->ToStringList(), QStringList{"one"});
    EXPECT_EQ(b->Filter()->ToStringList(), QStringList{"Big=>100"});
    EXPECT_EQ(b->FloatFormat(), "%.1f");
    EXPECT_EQ(b->DefIdx, 4);
    EXPECT_EQ(b->ColumnPopupType, cpFixedCellsRClick);
    EXPECT_TRUE(b->PrintFontCustom);
    EXPECT_EQ(b->Width(), 33);
    // The lists are copies.
    a->ComboItems()->Clear();
    EXPECT_EQ(b->ComboItems()->Count(), 1);
    // Another class is ignored.
    TFont f;
    b->Assign(&f);
    EXPECT_EQ(b->ComboItems()->Count(), 1);
}

TEST(ColumnDefinitions, HeaderGoesToRowZeroAndTheHeaderList)
{
    ZAzoRadoroDero g;
    g.Columns()->Items(2)->SetHeader(QStringLiteral("Address"));
    EXPECT_EQ(g.Cells(2, 0), "Address");
    ASSERT_EQ(Headers(g).size(), 5);
    EXPECT_EQ(Headers(g)[2], "Address");

    ZAzoRadoroDero noFixed;
    noFixed.SetFixedRows(0);
    noFixed.Columns()->Items(2)->SetHeader(QStringLiteral("Address"));
    EXPECT_EQ(noFixed.Cells(2, 0), "");
    EXPECT_EQ(noFixed.Columns()->Items(2)->Header(), "Address");
    EXPECT_EQ(Headers(noFixed)[2], "Address");
}

TEST(ColumnDefinitions, ColumnCountAndDefinitionsStayInStep)
{
    ZAzoRadoroDero g;
    g.Columns()->Items(4)->SetEditor(edDataCheckBox);
    g.Columns()->Items(4)->SetHeader(QStringLiteral("Four"));
    g.SetColCount(8);
    ASSERT_EQ(g.Columns()->Count(), 8);
    for (int i = 5; i < 8; ++i)
        EXPECT_EQ(g.Columns()->Items(i)->Editor(), edDataCheckBox) << i;
    TGridColumnItem *keep = g.Columns()->Items(5);
    g.SetColCount(6);
    ASSERT_EQ(g.Columns()->Count(), 6);
    EXPECT_EQ(g.Columns()->Items(5), keep);

    // Deleting definitions removes columns down to FixedCols + 1.
    ASSERT_EQ(g.FixedCols(), 1);
    g.Columns()->Delete(5);
    EXPECT_EQ(g.ColCount(), 5);
    while (g.Columns()->Count() > 1)
        g.Columns()->Delete(g.Columns()->Count() - 1);
    EXPECT_EQ(g.ColCount(), 2);
    EXPECT_EQ(g.Columns()->Count(), 1);
}

TEST(ColumnDefinitions, WritesThatRepaintAndThoseThatDoNot)
{
    ZAzoRadoroDero g;
    int repaints = 0;
    g.Columns()->OnUpdate = [&](TCollection *, TCollectionItem *) { ++repaints; };
    TGridColumnItem *c = g.Columns()->Items(2);
    c->SetColor(clRed);
    c->SetFixed(true);
    c->SetPassword(true);
    c->Font()->SetSize(14); // a change of the owned font itself
    EXPECT_EQ(repaints, 4);
    repaints = 0;
    c->ReadOnly = true;
    c->SetEditor(edComboList);
    c->SetEditor(edNormal);
    c->ComboItems()->Add(QStringLiteral("x"));
    EXPECT_EQ(repaints, 0);
}

TEST(ColumnDefinitions, ResetOrganizationPutsMovedColumnsBack)
{
    ZAzoRadoroDero g;
    g.SetColCount(6);
    for (int i = 0; i < 6; ++i)
        g.Columns()->Items(i)->Name = QString::number(i);
    g.Loaded();
    g.MoveColumn(1, 4);
    EXPECT_EQ(g.Columns()->Items(4)->Name, "1");
    g.Columns()->ResetOrganization();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g.Columns()->Items(i)->Name, QString::number(i)) << i;
}

TEST(ColumnDefinitions, ColumnsAddedOrInsertedAfterLoadingKeepTheResetFinite)
{
    // A column added at the end copies its neighbour's look, and one inserted
    // starts plain; each needs its own DefIdx or the reset never ends.
    ZAzoRadoroDero g;
    g.SetColCount(4);
    for (int i = 0; i < 4; ++i)
        g.Columns()->Items(i)->Name = QString::number(i);
    g.Loaded();
    g.SetColCount(5);
    g.Columns()->Items(4)->Name = "added";
    g.InsertCols(2, 1);
    g.Columns()->Items(2)->Name = "inserted";
    g.MoveColumn(5, 1);
    g.MoveColumn(0, 3);
    std::vector<int> seen;
    for (int i = 0; i < g.Columns()->Count(); ++i)
        seen.push_back(g.Columns()->Items(i)->DefIdx);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    g.Columns()->ResetOrganization();
    const QStringList want = {"0", "1", "inserted", "2", "3", "added"};
    for (int i = 0; i < want.size(); ++i)
        EXPECT_EQ(g.Columns()->Items(i)->Name, want[i]) << i;
    // Removing one closes the numbers up again.
    g.RemoveCols(2, 1);
    for (int i = 0; i < g.Columns()->Count(); ++i)
        EXPECT_EQ(g.Columns()->Items(i)->DefIdx, i) << i;
}

// ---- the grid's hooks ----------------------------------------------------------------

TEST(ColumnGrid, CanEditAnswersFromTheColumnAloneWhateverTheOptions)
{
    ZAzoRadoroDero g;
    g.SetOptions(g.Options() & ~TGridOptions(goEditing));
    g.Columns()->Items(3)->ReadOnly = true;
    g.Columns()->Items(2)->SetFixed(true);
    struct Case
    {
        int c, r;
        bool editable;
    } cases[] = {{4, 2, true}, {3, 2, false}, {2, 2, false}, {0, 2, false}, {4, 0, false}, {1, 5, true}};
    for (const Case &k : cases) {
        bool canEdit = false; // the permission passed in is not used
        g.CanEditCellEx(k.c, k.r, canEdit);
        EXPECT_EQ(canEdit, k.editable) << k.c << "," << k.r;
    }
    // The cell's own read-only flag, then the event, have their say.
    g.SetReadOnly(4, 3, true);
    bool canEdit = true;
    g.CanEditCellEx(4, 3, canEdit);
    EXPECT_FALSE(canEdit);
    g.OnCanEditCell = [](TObject *, int ARow, int, bool &Allow) { Allow = ARow != 6; };
    canEdit = false;
    g.CanEditCellEx(4, 6, canEdit);
    EXPECT_FALSE(canEdit);
    g.CanEditCellEx(4, 7, canEdit);
    EXPECT_TRUE(canEdit);
}

TEST(ColumnGrid, DataCheckBoxesCycleAndReadOnlyOnesStayAndLookDisabled)
{
    ZAzoRadoroDero g;
    TGridColumnItem *c = g.Columns()->Items(2);
    c->SetEditor(edDataCheckBox);
    EXPECT_EQ(g.GetCellType(2, 1), ctDataCheckBox);
    EXPECT_EQ(g.GetCellType(2, 0), ctEmpty); // the header row is no check box
    EXPECT_EQ(g.GetCellType(1, 1), ctEmpty);
    ASSERT_EQ(g.GetCellGraphic(2, 1), g.DataCheckGraphic());
    EXPECT_EQ(g.GetCellGraphic(2, 1)->CellType, ctVirtCheckBox);

    QStringList texts;
    QList<bool> states;
    g.OnCheckBoxChange = [&](TObject *, int, int, bool State) { states << State; };
    bool state = true;
    g.GetCheckBoxState(2, 1, state);
    EXPECT_FALSE(state); // empty: unchecked
    for (int i = 0; i < 3; ++i) {
        g.ToggleCellCheckBox(2, 1, true);
        texts << g.Cells(2, 1);
    }
    EXPECT_EQ(texts, (QStringList{"Y", "N", "Y"}));
    EXPECT_EQ(states, (QList<bool>{true, false, true}));
    g.SetCells(2, 3, QStringLiteral("yes"));
    g.GetCheckBoxState(2, 3, state);
    EXPECT_FALSE(state); // any other text shows unchecked
    g.ToggleCellCheckBox(2, 3, true);
    EXPECT_EQ(g.Cells(2, 3), "Y");
    EXPECT_TRUE(g.CheckBoxLooksEnabled(2, 1));

    // Read-only: no toggle, disabled look; CheckAlwaysActive brings both back,
    // NoDisabledCheckRadioLook only the look.
    c->ReadOnly = true;
    g.ToggleCellCheckBox(2, 1, true);
    EXPECT_EQ(g.Cells(2, 1), "Y");
    EXPECT_FALSE(g.CheckBoxLooksEnabled(2, 1));
    g.ControlLook()->NoDisabledCheckRadioLook = true;
    EXPECT_TRUE(g.CheckBoxLooksEnabled(2, 1));
    g.ToggleCellCheckBox(2, 1, true);
    EXPECT_EQ(g.Cells(2, 1), "Y");
    g.ControlLook()->NoDisabledCheckRadioLook = false;
    g.ControlLook()->CheckAlwaysActive = true;
    EXPECT_TRUE(g.CheckBoxLooksEnabled(2, 1));
    g.ToggleCellCheckBox(2, 1, true);
    EXPECT_EQ(g.Cells(2, 1), "N");
}

TEST(ColumnGrid, ColumnCheckValuesOverrideTheGridsForNormalCellsOnly)
{
    ZAzoRadoroDero g;
    TGridColumnItem *c = g.Columns()->Items(2);
    c->CheckTrue = QStringLiteral("1");
    c->CheckFalse = QStringLiteral("0");
    g.OnGetCheckTrue = [](TObject *, int, int, QString &Value) { Value = QStringLiteral("T"); };
    QString v;
    g.GetCheckTrue(2, 3, v);
    EXPECT_EQ(v, "1");
    g.GetCheckFalse(2, 3, v);
    EXPECT_EQ(v, "0");
    g.GetCheckTrue(2, 0, v);
    EXPECT_EQ(v, "T");
}

TEST(ColumnGrid, ComboEditorsAndTheirSettings)
{
    ZAzoRadoroDero g;
    TGridColumnItem *c = g.Columns()->Items(3);
    c->SetEditor(edComboList);
    c->ComboItems()->Add(QStringLiteral("AI"));
    c->DropDownCount = 5;
    c->SpinMax = 9;
    EXPECT_TRUE(g.HasComboBox(3, 2));
    EXPECT_FALSE(g.HasComboBox(3, 0));
    EXPECT_FALSE(g.HasComboBox(2, 2));
    TEditorType e = edNormal;
    g.GetCellEditorType(3, 2, e);
    EXPECT_EQ(e, edComboList);
    EXPECT_EQ(g.Combobox()->Items()->ToStringList(), QStringList{"AI"});
    EXPECT_EQ(g.Combobox()->DropDownCount(), 5);
    EXPECT_EQ(g.ControlLook()->DropDownCount, 5);
    // The spin limits reach the spin editor of a spin column.
    c->SetEditor(edSpinEdit);
    g.GetCellEditorType(3, 2, e);
    EXPECT_EQ(g.SpinEdit()->MaxValue(), 9);
    c->SetEditor(edComboList);
    // Refilled items reach the next edit.
    c->ComboItems()->Clear();
    c->ComboItems()->Add(QStringLiteral("BO"));
    g.GetCellEditorType(3, 2, e);
    EXPECT_EQ(g.Combobox()->Items()->ToStringList(), QStringList{"BO"});
    // The event has the last word.
    g.OnHasComboBox = [](TObject *, int, int ARow, bool &Has) { Has = Has && ARow != 4; };
    EXPECT_FALSE(g.HasComboBox(3, 4));
    EXPECT_TRUE(g.HasComboBox(3, 5));
}

TEST(ColumnGrid, LooksFromTheColumn)
{
    ZAzoRadoroDero g;
    TGridColumnItem *c = g.Columns()->Items(2);
    c->SetColor(clAqua);
    c->SetAlignment(taRightJustify);
    c->SetHeaderAlignment(taCenter);
    c->Font()->SetName(QStringLiteral("Courier"));
    c->HeaderFont()->SetColor(clMaroon);
    TBrush brush;
    TFont font;
    brush.SetColor(clWhite);
    g.GetCellColor(2, 3, 0, &brush, &font);
    EXPECT_EQ(brush.Color(), clAqua);
    EXPECT_EQ(font.Name(), "Courier");
    brush.SetColor(clWhite);
    g.GetCellColor(2, 0, 0, &brush, &font);
    EXPECT_EQ(brush.Color(), clWhite);
    EXPECT_EQ(font.Color(), clMaroon);
    TAlignment h = taLeftJustify;
    TVAlignment v = vtaTop;
    g.GetCellAlign(2, 3, h, v);
    EXPECT_EQ(h, taRightJustify);
    g.GetCellAlign(2, 0, h, v);
    EXPECT_EQ(h, taCenter);
    // A cell's own properties start with its column's look.
    g.SetColors(2, 4, clRed);
    EXPECT_EQ(g.Colors(2, 4), clRed);
    EXPECT_EQ(g.Alignments(2, 4), taRightJustify);
    EXPECT_EQ(g.FontNames(2, 4), "Courier");
    // Fixed columns take the grid's fixed colour.
    c->SetFixed(true);
    g.GetCellColor(2, 3, 0, &brush, &font);
    EXPECT_EQ(brush.Color(), g.FixedColor());
    bool fixed = false;
    g.IsFixedCell(2, 3, fixed);
    EXPECT_TRUE(fixed);
}

TEST(ColumnGrid, FloatFormatOfTheColumnFormatsNumbersOnly)
{
    ZAzoRadoroDero g;
    g.Columns()->Items(2)->SetFloatFormat(QStringLiteral("%.2f"));
    g.SetCells(2, 1, QStringLiteral("3.14159"));
    g.SetCells(2, 2, QStringLiteral("abc"));
    g.SetCells(2, 3, QStringLiteral("7"));
    EXPECT_EQ(g.GetFormattedCell(2, 1), "3.14");
    EXPECT_EQ(g.GetFormattedCell(2, 2), "abc");
    EXPECT_EQ(g.GetFormattedCell(2, 3), "7.00");
    EXPECT_EQ(g.GetFormattedCell(3, 1), g.Cells(3, 1));
    EXPECT_EQ(g.GetColFloatFormat(2), "%.2f");
    g.OnGetFloatFormat = [](TObject *, int, int ARow, bool &IsFloat, QString &) { IsFloat = ARow != 1; };
    EXPECT_EQ(g.GetFormattedCell(2, 1), "3.14159");
}

TEST(ColumnGrid, SizeLimitsOfTheColumn)
{
    ZAzoRadoroDero g;
    g.Columns()->Items(2)->MaxSize = 15;
    g.Columns()->Items(2)->MinSize = 5;
    g.Columns()->Items(3)->AutoMaxSize = 50;
    struct Case
    {
        bool autoSize;
        int c, in, out;
    } cases[] = {{false, 2, 80, 15}, {false, 2, 2, 5}, {false, 2, 10, 10}, {true, 2, 80, 80},
                 {true, 3, 80, 50},  {false, 3, 80, 80}};
    for (const Case &k : cases) {
        int w = k.in;
        if (k.autoSize)
            g.DoUpdateAutoColumnSize(k.c, w);
        else
            g.DoUpdateColumnSize(k.c, w);
        EXPECT_EQ(w, k.out) << k.autoSize << " " << k.c << " " << k.in;
    }
}

TEST(ColumnGrid, EditLimitAndMaskOfTheCurrentColumn)
{
    EditorAskingGrid g;
    g.Columns()->Items(2)->EditLength = 15;
    g.Columns()->Items(2)->EditMask = QStringLiteral("999");
    g.SetCol(2);
    EXPECT_EQ(g.GetEditLimit(), 15);
    EXPECT_EQ(g.GetEditMask(2, 1), "999");
    g.OnGetEditMask = [](TObject *, int, int, QString &Value) { Value = QStringLiteral("AAA"); };
    EXPECT_EQ(g.GetEditMask(2, 1), "AAA");
}

TEST(ColumnGrid, HiddenColumnsAreAddressedByRealIndex)
{
    ZAzoRadoroDero g;
    g.SetColCount(8);
    g.Columns()->Items(7)->SetHeader(QStringLiteral("Mnemonic"));
    g.Columns()->Items(5)->SetWidth(70);
    g.HideColumn(5);
    EXPECT_EQ(g.ColCount(), 7);
    EXPECT_EQ(g.Columns()->Count(), 8); // the hidden column keeps its definition
    EXPECT_EQ(g.AllColCount(), 8);
    EXPECT_EQ(g.RealColIndex(5), 6);
    EXPECT_EQ(g.DisplColIndex(7), 6);
    // Writes and reads take the real column.
    g.SetCells(7, 2, QStringLiteral("m"));
    g.SetCells(5, 2, QStringLiteral("hidden"));
    EXPECT_EQ(g.Cells(7, 2), "m");
    EXPECT_EQ(g.Cells(5, 2), "hidden");
    EXPECT_EQ(g.Columns()->Items(7)->Rows(0), "Mnemonic");
    EXPECT_EQ(g.ColumnByHeader(QStringLiteral("Mnemonic")), 7);
    EXPECT_EQ(g.ColumnByHeader(QStringLiteral("mnemonic")), -1);
    // The hidden column's width is remembered; writing it changes no shown
    // column, and showing the column again uses it.
    const int shown5 = g.ColWidths(5);
    EXPECT_EQ(g.Columns()->Items(5)->Width(), 70);
    g.Columns()->Items(5)->SetWidth(90);
    EXPECT_EQ(g.ColWidths(5), shown5);
    g.UnHideColumn(5);
    EXPECT_EQ(g.ColCount(), 8);
    EXPECT_EQ(g.ColWidths(5), 90);
    EXPECT_EQ(g.Cells(5, 2), "hidden");
}

TEST(ColumnGrid, WideColumnWidthsAreRememberedWhole)
{
    ZAzoRadoroDero g;
    g.SetAllColWidths(2, 40000);
    EXPECT_EQ(g.ColWidths(2), 40000);
    g.HideColumn(2);
    EXPECT_EQ(g.AllColWidths(2), 40000);
    g.UnHideColumn(2);
    EXPECT_EQ(g.ColWidths(2), 40000);
}

TEST(ColumnGrid, InsertAndRemoveColumnsCarryTheirDefinitions)
{
    ZAzoRadoroDero g;
    for (int i = 0; i < 5; ++i) {
        g.Columns()->Items(i)->Name = QString::number(i);
        g.SetCells(i, 1, QString::number(i));
    }
    g.InsertCols(2, 2);
    ASSERT_EQ(g.ColCount(), 7);
    ASSERT_EQ(g.Columns()->Count(), 7);
    QStringList names, cells;
    for (int i = 0; i < 7; ++i) {
        names << g.Columns()->Items(i)->Name;
        cells << g.Cells(i, 1);
    }
    EXPECT_EQ(names, (QStringList{"0", "1", "", "", "2", "3", "4"}));
    EXPECT_EQ(cells, (QStringList{"0", "1", "", "", "2", "3", "4"}));
    g.RemoveCols(1, 3);
    ASSERT_EQ(g.ColCount(), 4);
    ASSERT_EQ(g.Columns()->Count(), 4);
    names.clear();
    cells.clear();
    for (int i = 0; i < 4; ++i) {
        names << g.Columns()->Items(i)->Name;
        cells << g.Cells(i, 1);
    }
    EXPECT_EQ(names, (QStringList{"0", "2", "3", "4"}));
    EXPECT_EQ(cells, (QStringList{"0", "2", "3", "4"}));
}

TEST(ColumnGrid, MovingAColumnMovesItsDefinition)
{
    ZAzoRadoroDero g;
    g.SetColCount(7);
    TGridColumnItem *two = g.Columns()->Items(2);
    two->SetEditor(edComboList);
    two->ComboItems()->Add(QStringLiteral("c"));
    two->SetHeader(QStringLiteral("Two"));
    two->ColumnPopupType = cpAllCellsLClick;
    int from = -1, to = -1;
    g.OnAfterColumnMoved = [&](TObject *, int F, int T) {
        from = F;
        to = T;
    };
    g.MoveColumn(2, 5);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 5);
    TGridColumnItem *moved = g.Columns()->Items(5);
    EXPECT_EQ(moved->Editor(), edComboList);
    EXPECT_EQ(moved->ComboItems()->ToStringList(), QStringList{"c"});
    EXPECT_EQ(moved->Header(), "Two");
    EXPECT_EQ(moved->ColumnPopupType, cpFixedCellsRClick);
    EXPECT_EQ(g.Cells(5, 0), "Two");
    EXPECT_EQ(g.Columns()->Count(), 7);
    EXPECT_EQ(g.ColCount(), 7);
}

TEST(ColumnGrid, FilterListsComeFromTheColumnsFilterLines)
{
    ZAzoRadoroDero g;
    g.AutoFilterDisplay = true;
    TGridColumnItem *c = g.Columns()->Items(2);
    EXPECT_FALSE(g.GetColumnFilter(2));
    c->Filter()->Add(QStringLiteral("Big=>100"));
    c->Filter()->Add(QStringLiteral("Small"));
    c->FilterCaseSensitive = true;
    ASSERT_TRUE(g.GetColumnFilter(2));
    EXPECT_EQ(g.FilterList()->ToStringList(), (QStringList{"Big", "Small"}));
    QString picked;
    int done = 0;
    g.OnFilterSelect = [&](TObject *, int Column, int, const QString &Name, QString &Condition) {
        picked = QStringLiteral("%1:%2:%3").arg(Column).arg(Name, Condition);
    };
    g.OnFilterDone = [&](TObject *) { ++done; };
    g.SetFilterColumn(2);
    g.FilterListSelect(0);
    EXPECT_EQ(picked, "2:Big:>100");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(c->Header(), "Big");
    EXPECT_EQ(g.Filter()->GetColFilter(2)->Condition, ">100");
    EXPECT_TRUE(g.Filter()->GetColFilter(2)->CaseSensitive);
    EXPECT_EQ(g.FilterColumn(), -1);
    // An entry beyond the lines does nothing.
    g.SetFilterColumn(2);
    g.FilterListSelect(5);
    EXPECT_EQ(done, 1);
}

TEST(ColumnGrid, ConstructThenLoadedRecordsTheOrganization)
{
    ZAzoRadoroDero g;
    g.SetColCount(6);
    g.Loaded();
    ASSERT_EQ(g.Columns()->Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g.Columns()->Items(i)->DefIdx, i);
    EXPECT_EQ(g.ColumnOrder()->Count(), 6);
    EXPECT_EQ(g.Version(), "1.0.0.0");
}
