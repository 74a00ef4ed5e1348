#pragma once

// Which cell of a panel of cells (the item selector's, the palette's) is
// selected and which is hot. A disabled cell is never either; the cell a
// mark leaves is repainted through the panel, which paints the new one.

#include <functional>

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
