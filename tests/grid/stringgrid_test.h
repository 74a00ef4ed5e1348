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
