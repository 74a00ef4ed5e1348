#pragma once

// What the panels of equal cells (the item selector's, the palette's) share:
// how the cells are laid out in rows, and which cell is selected and which
// is hot.

#include "platform/ui/canvas.h"

#include <algorithm>
#include <functional>

// Lays Count cells of Cell's size out from Origin, Columns to a row, Gap
// pixels between the cells of a row and, after a row for which GapAfter(its
// last cell) holds, between it and the next. Place gets each cell; the
// answer is where the cells end (the widest row's right, the last row's
// bottom).
inline TPoint LayCellsOut(int Count, TPoint Origin, TSize Cell, int Columns, int Gap,
                          const std::function<bool(int Index)> &GapAfter,
                          const std::function<void(int Index, const TRect &R)> &Place)
{
    int x = Origin.X, y = Origin.Y, column = 0, widest = 0;
    bool rowGap = false;
    for (int i = 0; i < Count; ++i) {
        Place(i, TRect(x, y, x + Cell.cx, y + Cell.cy));
        ++column;
        if (i == Count - 1)
            break;
        rowGap = rowGap || GapAfter(i);
        if (column < Columns) {
            x += Cell.cx + Gap;
        } else {
            widest = std::max(widest, x);
            x = Origin.X;
            y += Cell.cy + (rowGap ? Gap : 0);
            rowGap = false;
            column = 0;
        }
    }
    return TPoint(std::max(widest, x) + Cell.cx, y + Cell.cy);
}

// A disabled cell is never selected nor hot; the cell a mark leaves is
// repainted through the panel, which paints the new one.

class TCellChoice
{
public:
    using TCellTest = std::function<bool(int Index)>;
    using TCellAction = std::function<void(int Index)>;

    TCellChoice(TCellTest Disabled, TCellAction Invalidate)
        : m_disabled(std::move(Disabled)), m_invalidate(std::move(Invalidate)) {}

    int Index() const { return m_index; }
    int Hot() const { return m_hot; }
    // Moves the selection to Value (-1: none); false, and nothing changes,
    // for a disabled cell.
    bool Select(int Value)
    {
        if (m_disabled(Value))
            return false;
        if (m_index >= 0 && m_index != Value) {
            const int old = m_index;
            m_index = -1;
            m_invalidate(old);
        }
        m_index = Value;
        return true;
    }
    // Moves the hot mark; false when it stays where it is.
    bool SetHot(int Value)
    {
        if (Value == m_hot || m_disabled(Value))
            return false;
        const int old = m_hot;
        m_hot = Value;
        if (old >= 0)
            m_invalidate(old);
        return true;
    }
    // A new layout: no cell is hot (nothing to repaint, all is repainted).
    void ForgetHot() { m_hot = -1; }

private:
    TCellTest m_disabled;
    TCellAction m_invalidate;
    int m_index = -1;
    int m_hot = -1;
};
