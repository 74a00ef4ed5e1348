#pragma once

// Rows and columns moved under an open cell editor, by a program or a timer:
// the value typed into the editor lands in the cell it was typed into, or
// nowhere, and no other cell changes. Shared by the grid's and the drop-down
// editors' tests.

#include "grid/stringgrid.h"
#include "support/gui_kit.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace edit_layout {

// The edited cell is (2, 4); each operation moves it or the cells around it.
struct TLayoutOp
{
    const char *Name;
    std::function<void(TLoomStringGrid *)> Run;
};

inline const std::vector<TLayoutOp> &LayoutOps()
{
    static const std::vector<TLayoutOp> ops = {
        {"a row above removed", [](TLoomStringGrid *g) { g->RemoveRows(2, 1); }},
        {"a row inserted above", [](TLoomStringGrid *g) { g->InsertRows(2, 1); }},
        {"rows sorted", [](TLoomStringGrid *g) { g->Sort(1, sdDescending); }},
        {"a row above hidden", [](TLoomStringGrid *g) { g->HideRow(2); }},
        {"a row above moved below", [](TLoomStringGrid *g) { g->MoveRow(2, 6); }},
        {"rows filtered", [](TLoomStringGrid *g) { g->NarrowDown(QStringLiteral("keep"), 3); }},
        {"the row swapped", [](TLoomStringGrid *g) { g->SwapRows(4, 1); }},
        {"a column on the left removed", [](TLoomStringGrid *g) { g->RemoveCols(1, 1); }},
        {"a column inserted on the left", [](TLoomStringGrid *g) { g->InsertCols(1, 1); }},
        {"a column on the left hidden", [](TLoomStringGrid *g) { g->HideColumn(1); }},
        {"a column on the left moved right", [](TLoomStringGrid *g) { g->MoveColumn(1, 3); }},
        {"the column swapped", [](TLoomStringGrid *g) { g->SwapColumns(2, 1); }},
    };
    return ops;
}

// Every cell's text, row by row, with every row and column shown again.
inline QStringList Table(TLoomStringGrid *g)
{
    g->RemoveAllFilters();
    g->UnHideRowsAll();
    g->UnHideColumnsAll();
    QStringList t;
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c)
            t << g->Cells(c, r);
    return t;
}

// A grid of 4 columns and 7 rows (one fixed of each) on a shown form; Text
// gives the texts of columns 1 and 2; column 3 holds "keep", row 2 "drop".
inline TLoomStringGrid *LayoutGrid(TForm *Form, const std::function<QString(int ACol, int ARow)> &Text)
{
    auto *g = new TLoomStringGrid(Form);
    g->SetParent(Form);
    g->SetBounds(5, 5, 440, 190);
    g->SetColCount(4);
    g->SetRowCount(7);
    g->SetDefaultColWidth(110);
    g->SetOptions(g->Options() | goEditing);
    for (int r = 1; r < 7; ++r) {
        for (int c = 1; c < 3; ++c)
            g->SetCells(c, r, Text(c, r));
        g->SetCells(3, r, r == 2 ? QStringLiteral("drop") : QStringLiteral("keep"));
    }
    Form->Show();
    lwtest::ProcessMessages();
    return g;
}

// For each operation: a grid as MakeGrid makes it, the editor opened on
// (2, 4) with F2, Type's keys, the operation, then Enter. The cells must be
// those of the same operation on an unedited grid, where the edited cell
// holds either its text or Typed (Typed when Committed).
inline void ExpectTheValueLandsInItsCellOrNowhere(const std::function<TLoomStringGrid *()> &MakeGrid,
                                                  const std::function<void()> &Type, const QString &Typed,
                                                  bool Committed)
{
    for (const TLayoutOp &op : LayoutOps()) {
        SCOPED_TRACE(op.Name);
        TLoomStringGrid *ref = MakeGrid();
        const QString original = ref->Cells(2, 4);
        op.Run(ref);
        const QStringList untouched = Table(ref);
        const auto at = untouched.indexOf(original);
        ASSERT_GE(at, 0);
        QStringList written = untouched;
        written[at] = Typed;

        TLoomStringGrid *g = MakeGrid();
        g->SetFocus();
        g->FocusCell(2, 4);
        lwtest::ProcessMessages();
        lwtest::PressKey(VK_F2);
        ASSERT_TRUE(g->EditMode());
        Type();
        op.Run(g);
        lwtest::ProcessMessages();
        lwtest::PressKey(VK_RETURN);
        lwtest::ProcessMessages();
        if (g->EditMode())
            lwtest::PressKey(VK_ESCAPE);
        const QStringList cells = Table(g);
        if (Committed)
            EXPECT_EQ(cells, written);
        else
            EXPECT_EQ(cells, untouched);
    }
}

} // namespace edit_layout
