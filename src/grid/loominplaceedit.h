#pragma once

// TLoomInplaceEdit: the string grid's text editor over the platform's
// in-place edit. It filters typed and pasted characters by the cell's editor
// kind, validates the text before a key leaves the cell or when the focus
// goes to another window, walks to the neighbouring cell with the cursor
// keys, completes typed text from the grid's lookup list and reports the end
// of the edit to the grid. The grid makes one (CreateEditor) and reuses it
// for every text cell.

#include "grid/gridcelleditor.h"
#include "platform/ui/grids.h"

class TLoomStringGrid;

class TLoomInplaceEdit : public TInplaceEdit, public TGridCellEditor
{
public:
    explicit TLoomInplaceEdit(TComponent *AOwner);
    LW_CLASSNAME(TLoomInplaceEdit)

    // Right-aligned text; the grid sets it from the cell's alignment.
    bool VAlign() const { return FValign; }
    void SetVAlign(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    // Maximum text length, below 1 none.
    int LengthLimit() const { return FLengthLimit; }
    void SetLengthLimit(int Value) { FLengthLimit = short(Value); }
    // Column (as displayed) and row of the cell being edited.
    int EditCol() const { return FColE; }
    int EditRow() const { return FRowE; }

    void UpdateContents() override;

    // The cell-editor protocol: the grid's edit session decides Enter, Tab,
    // Escape and the cursor walk from the description.
    TGridEditorKeys EditorKeys() const override;
    QString EditValue() override { return Text(); }
    void BeforeValidate(uint16_t What) override;
    void Settled(bool Accepted, uint16_t What) override;
    void Revert() override;
    bool CaretAtEdge(bool AtEnd) override;

protected:
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    void BoundsChanged() override;
    void Change() override;
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void KeyUp(WORD &Key, TShiftState Shift) override;
    void DblClick() override;
    LRESULT DialogCode() override;
    void WndProc(TMessage &Message) override;

private:
    // The key-down message before the platform makes a key-down of it;
    // false swallows the key.
    bool KeyDownMessage(WORD Key, TShiftState Shift);
    // One typed character by the editor kind; 0 drops it.
    void FilterChar(TKeyChar &Key, bool Keypad);
    void Paste();
    void ClipboardCopyCut(UINT Msg, TMessage &Message);
    void FocusLost(HWND NewFocus);
    // A refused validation: the validated text back, the editor stays open.
    void Refuse(const QString &Typed, bool WalkOrUpDown, const QString &OldText);
    void LookupComplete();
    // SizeWhileTyping: the column widened, a word-wrapped row grown, to the typed text.
    void SizeToText();

    TLoomStringGrid *FGrid = nullptr;
    // The text and the cell's old text as a check began (a refusal shows them).
    QString FCheckText, FCheckOld;
    int FSelKeyDown = 0;
    int FOldSelStart = 0;
    short FLengthLimit = 0;
    bool FValign = false;
    bool FWordWrap = false;
    bool GotKey = false;
    bool FGotFocus = false;
    bool Workmode = true;
    int FColE = -1, FRowE = -1;
    bool FAltBack = false;
    bool FKeypadChar = false;
    bool FEnterRefused = false;
    bool FMovePending = false;
    bool FProperCasePending = false;
};
