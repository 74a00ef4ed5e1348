#pragma once

// What the grid's special editor controls share (grideditors.cpp).

#include "grid/stringgrid.h"

#include <functional>

namespace lwgrid {

// The key tests the text editor and the special editors share.
inline bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// Typed control keys every kind lets through.
inline bool IsEditKey(char16_t c) { return c == 8 || c == 9 || c == 13 || c == 27; }
inline bool CtrlHeld() { return GetKeyState(VK_CONTROL) < 0; }

} // namespace lwgrid

struct TGridEditorCommon
{
    // The control lost the focus: the grid closes the edit (not while a close
    // is already hiding the control).
    static void Exit(TLoomStringGrid *g);
    // The control's text into the current cell, then the grid's validation.
    static bool Validate(TLoomStringGrid *g, const QString &Text);
    static QString NewCellText(TLoomStringGrid *g);
    static void NoAutoAdvance(TLoomStringGrid *g);
    // The end of an edit on a navigation key: the grid moves, an editor
    // opens on the new cell when the navigation says so; the key is used up.
    static void EndWithKey(TLoomStringGrid *g, WORD &Key, TShiftState Shift);
    // A validated Tab: to the next or previous cell.
    static void TabOn(TLoomStringGrid *g, TShiftState Shift);
    static void FocusGrid(TLoomStringGrid *g);
    // A click started the edit: the caret goes to the character under the mouse.
    static void CaretAtClick(TLoomStringGrid *g, TWinControl *Edit);
    // The cell the cursor walk goes to from the current cell: the next one
    // after its span or the one before, inside the data columns; -1 none.
    static int CellBeside(TLoomStringGrid *g, bool Forward);
    // Left at the start or Right at the end leaves the cell (validated);
    // Refused runs when the validation refuses.
    static bool CursorWalk(TLoomStringGrid *g, bool Forward, const QString &Text,
                           const std::function<void()> &Refused);
    // The first item beginning with Prefix (the grid's case rule), or -1.
    static int LookupMatch(TLoomStringGrid *g, TStrings *Items, const QString &Prefix);
    static QString Completed(const QString &Text, int PrefixLength, const QString &Candidate);
    static void FireEditChange(TLoomStringGrid *g, const QString &Text);
};
