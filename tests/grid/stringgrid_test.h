#pragma once

// A shown string grid on a form of its own, for the grid tests.

#include "grid/stringgrid.h"
#include "platform/gui_test_controls.h"

class StringGridOnForm : public GuiTest
{
protected:
    TLoomStringGrid *NewGrid(int cols, int rows, int w = 400, int h = 250)
    {
        TForm *f = NewForm(w + 20, h + 20);
        auto *g = new TLoomStringGrid(f);
        g->SetParent(f);
        g->SetColCount(cols);
        g->SetRowCount(rows);
        g->SetBounds(10, 10, w, h);
        f->Show();
        lwtest::ProcessMessages();
        return g;
    }
};

// A 5 x 6 grid whose data cells hold their column's letter and their row
// ("a1" .. "d5"), focused, with presses that move to the cell first.
class StringGridLettered : public StringGridOnForm
{
protected:
    void SetUp() override
    {
        StringGridOnForm::SetUp();
        G = NewGrid(5, 6);
        for (int r = 1; r < 6; ++r)
            for (int c = 1; c < 5; ++c)
                G->SetCells(c, r, QStringLiteral("%1%2").arg(QChar(u'a' + c - 1)).arg(r));
        G->SetFocus();
        lwtest::ProcessMessages();
    }
    TPoint Mid(int c, int r)
    {
        const TRect cr = G->CellRect(c, r);
        return TPoint((cr.Left + cr.Right) / 2, (cr.Top + cr.Bottom) / 2);
    }
    // The pointer shows what a press would do from the move after the one
    // that decided it, as the window system asks for the cursor first.
    void Hover(int x, int y)
    {
        lwtest::MouseMove(G, x, y);
        lwtest::MouseMove(G, x, y);
    }
    void ClickAt(const TPoint &p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Hover(p.X, p.Y);
        lwtest::Click(G, p.X, p.Y, Qt::LeftButton, mods);
    }

    TLoomStringGrid *G = nullptr;
};
