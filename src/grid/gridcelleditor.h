#pragma once

// The one protocol of the string grid's cell editors (the in-place text
// editor, the special editors and the drop-down editors). An editor answers
// its value, whether the user acted in it, and a short description of the
// keys it leaves to the grid;
// the grid's edit session decides Enter, Tab, Escape, the navigation keys
// that end the edit and the cursor walk from that description, once for
// every editor, and calls back the few steps that are the editor's own
// (showing a settled value, going back to the value it opened with).

#include "platform/ui/controls.h"

#include <QString>
#include <cstdint>

// The keys of a description, one bit each.
namespace gk {
enum : uint16_t {
    None = 0,
    Enter = 1,
    Tab = 2,
    Escape = 4,
    Page = 8,       // Page Up and Page Down
    End = 16,
    UpDown = 32,
    LeftRight = 64,
};
} // namespace gk

// How the session ends the edit on a key.
enum class TGridEditEnd : uint8_t {
    Done,          // the grid ends the edit by the key
    DoneReopen,    // Done; an editor opens on the new cell when Enter advances into editing
    DoneUnlessOpen, // Done, unless the editor's pop-up is open
    Hide,          // the editor is hidden and the grid takes the focus
    Focus,         // the grid takes the focus (its arrival ends the edit)
    Advance,       // Hide, then on to the next cell
    AdvanceOrDone, // Advance where Enter advances, else Done
    FocusAdvance,  // Focus, then on to the next cell where Enter advances
    Leave,         // the control goes away without the grid closing the edit
    GoOn,          // nothing ends here: the key goes on to the editor's own handling
    HideGoOn,      // the editor is hidden, then GoOn
};

// Where Tab goes on to the next cell instead of ending the edit like another key.
enum class TGridTabRule : uint8_t {
    Never,      // Tab ends the edit like another key
    WithTabs,   // when the grid's Tab option is on
    Wanted,     // when the grid wants Tab in its editors; else like another key, unvalidated
    OnlyWanted, // when the grid wants Tab in its editors; else the editor's own key
    WantedOrKept, // when the grid wants Tab in its editors; else kept, nothing done
};

struct TGridEditorKeys
{
    uint16_t Ends = gk::None;      // the keys that end the edit
    uint16_t Validates = gk::None; // of those, the ones that check the value first
    uint16_t PassOn = gk::None;    // of those, the ones that go on to the grid after the end
    uint16_t Claims = gk::None;    // the keys taken from the dialog's own navigation
    TGridTabRule Tab = TGridTabRule::Never;
    TGridTabRule ClaimTab = TGridTabRule::Never; // Tab taken from the dialog's navigation
    TGridEditEnd OnEnter = TGridEditEnd::Done;
    TGridEditEnd OnEscape = TGridEditEnd::Done;
    TGridEditEnd OnOther = TGridEditEnd::Done;
    bool CtrlOwn = false;    // with Ctrl held every key is the editor's own
    uint16_t CtrlOwnKeys = gk::None; // the keys that are the editor's own with Ctrl held
    bool PlainCheck = false; // the value is checked as it stands, the cell not taking it first
    bool SettleWalk = false; // the cursor walk shows the accepted value too (Settled)
    bool WalkLeavesHidden = false; // after the cursor walk the editor stays hidden unless the walk always edits
    bool KeepsEnterUp = false; // Enter's key-up goes on to the editor
    bool AltDownOwn = false; // Alt+Down opens the editor's list
};

class TGridCellEditor
{
public:
    virtual ~TGridCellEditor() = default;
    virtual TGridEditorKeys EditorKeys() const = 0;
    // The value as the text the cell takes.
    virtual QString EditValue() = 0;
    // Whether the user acted (typed, stepped, picked) is noted in the grid's
    // edit session by the editor as it happens; the session decides from it
    // and from the value whether an edit writes.

    // ---- the editor's own steps in the session's key decision
    // A key the session decides is about to be handled (Key may change);
    // false keeps it the editor's own (used up, the edit goes on).
    virtual bool KeyLeft(WORD &Key, TShiftState Shift) { (void)Key, (void)Shift; return true; }
    // Before the value is checked on the key What (gk::...).
    virtual void BeforeValidate(uint16_t What) { (void)What; }
    // After the check: Accepted, or refused and the session's settled text is shown.
    virtual void Settled(bool Accepted, uint16_t What) { (void)Accepted, (void)What; }
    // Escape: back to the value the editor opened with.
    virtual void Revert() {}
    // Before the end on a key other than Escape and a Tab that goes on: the
    // editor's own step; true when the edit is ended by it.
    virtual bool EndingStep(WORD &Key, TShiftState Shift) { (void)Key, (void)Shift; return false; }
    // The editor's pop-up is open (DoneUnlessOpen keeps the edit then).
    virtual bool PopupOpen() { return false; }
    // The control leaves without the grid closing the edit (TGridEditEnd::Leave).
    virtual void LeaveControl() {}
    // The caret at the start (AtEnd false) or the end of the text with no
    // selection: the cursor walk may leave the cell there.
    virtual bool CaretAtEdge(bool AtEnd) { (void)AtEnd; return false; }
};
