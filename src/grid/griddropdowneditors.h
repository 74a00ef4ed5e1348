#pragma once

// The grid's drop-down cell editors. The nine drop-down editor kinds
// (edTrackbarDropDown .. edLoomGridDropDown) are edited by controls of the
// drop-down family, which sits above the grid: it registers a factory here
// (InstallGridDropDownEditors in dropdown/gridcelleditors.h) and the grid
// makes one editor per kind on first use. Without a factory those kinds are
// edited as text.
//
// TGridEditorCommon is the protocol every special editor shares with the
// grid: validation on navigation keys, Tab, the end of an edit.

#include "controls/gridtypes.h"
#include "grid/gridcelleditor.h"
#include "controls/theme.h"
#include "platform/ui/controls.h"

#include <QString>
#include <functional>

class TLoomStringGrid;
class THeaderAppearance;
class TFooterAppearance;
class TStrings;

class TGridDropDownEditor : public TGridCellEditor
{
public:
    virtual ~TGridDropDownEditor() = default;
    virtual TWinControl *Control() = 0;
    // The grid's header and footer looks, its style, and the relays of the
    // bars' buttons.
    virtual void TakeLooks(THeaderAppearance *Header, TFooterAppearance *Footer, TRAZStyle Style) = 0;
    // Loads the cell's value (the control placed, not yet focused).
    virtual void Load(int RC, int ARow, const QString &Text) = 0;
    // After the focus (and the pop-up, when it opens at once).
    virtual void Loaded() {}
    virtual void OpenDropDown() = 0;
    virtual void CloseDropDown() = 0;
    // The value as the text the edit compares with the loaded one.
    virtual QString Value() = 0;
    QString EditValue() override { return Value(); }
    // Writes the value into cell (RC, ARow).
    virtual void Store(int RC, int ARow) = 0;
};

using TGridDropDownEditorFactory = std::function<TGridDropDownEditor *(TLoomStringGrid *Grid, TEditorType Kind)>;
TGridDropDownEditorFactory &GridDropDownEditorFactory();
bool IsDropDownEditorKind(TEditorType Kind);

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
    static bool CursorWalk(TLoomStringGrid *g, bool Forward, TGridCellEditor &E,
                           const std::function<void()> &Refused);
    // The first item beginning with Prefix (the grid's case rule), or -1.
    static int LookupMatch(TLoomStringGrid *g, TStrings *Items, const QString &Prefix);
    static QString Completed(const QString &Text, int PrefixLength, const QString &Candidate);
    static void FireEditChange(TLoomStringGrid *g, const QString &Text);
    // A cell editor's key-down, key-up and want-special-key query, decided by
    // the grid's edit session from the editor's key description; false
    // leaves the key to the editor.
    static bool KeyDown(TLoomStringGrid *g, TGridCellEditor &E, WORD &Key, TShiftState Shift);
    static bool KeyUp(TLoomStringGrid *g, TGridCellEditor &E, WORD &Key, TShiftState Shift);
    static bool Claims(TLoomStringGrid *g, const TGridCellEditor &E, TMessage &Message);
    // The user typed, stepped or picked in the open editor: its value is
    // written also where it equals the editor's reading of the cell.
    static void NoteUserAction(TLoomStringGrid *g);
};
