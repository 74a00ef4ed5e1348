#pragma once

// The edit session of a string grid: the in-place editor's and the special editors'
// state while a cell is edited, and the editor controls the grid owns. The editor
// classes reach it through the grid's EditSession() and call its operations; the
// session asks the grid what it needs through the host the grid gives it.

#include "grid/gridcelleditor.h"
#include "grid/griddropdowneditors.h"
#include "grid/stringgrid.h"

#include <functional>
#include <map>

// What the editors hand back to the grid through the session: keys they
// leave, the edit limit, the cell they select, the edit link's window
// procedure, the cell's look. The grid fills it in when it is made.
struct TGridEditHost
{
    std::function<void(WORD &Key, TShiftState Shift)> KeyDown;
    std::function<void(TKeyChar &Key)> KeyPress;
    std::function<int()> EditLimit;
    std::function<bool(int ACol, int ARow)> CanSelectCell;
    // The cell's look computed into the grid's canvas (brush colour
    // answered, font left in the canvas), as every editor takes it.
    std::function<TColor(int ACol, int ARow)> CellLook;
    std::function<void(bool Active)> FormulaEditing;
    std::function<void(TWinControl *Control, TMessage &Message)> LinkControlMessage;
    std::function<TLoomRichEdit *()> GridRichEdit;
    // The open special editor's control (null when none is shown) and its text.
    std::function<TWinControl *()> SpecialControl;
    std::function<QString()> SpecialText;
};

class TGridEditSession
{
public:
    explicit TGridEditSession(TLoomStringGrid *Grid) : FGrid(Grid) {}
    void SetHost(TGridEditHost Host) { FHost = std::move(Host); }

    // ---- hand-backs to the grid
    void PassKeyDown(WORD &Key, TShiftState Shift) { FHost.KeyDown(Key, Shift); }
    void PassKeyPress(TKeyChar &Key) { FHost.KeyPress(Key); }
    int EditLimit() const { return FHost.EditLimit(); }
    TColor CellLook(int ACol, int ARow) const { return FHost.CellLook(ACol, ARow); }
    void FormulaEditing(bool Active) { FHost.FormulaEditing(Active); }
    TLoomRichEdit *GridRichEdit() const { return FHost.GridRichEdit(); }

    // ---- loading: text put into an editor by the grid is no user change
    // (no OnEditChange). A guard holds it for its scope.
    bool Loading() const { return FNoEditChange; }
    void EndLoading() { FNoEditChange = false; }
    class TLoading
    {
    public:
        explicit TLoading(TGridEditSession *Session) : FSession(Session) { FSession->FNoEditChange = true; }
        ~TLoading() { FSession->FNoEditChange = false; }
        TLoading(const TLoading &) = delete;
        TLoading &operator=(const TLoading &) = delete;

    private:
        TGridEditSession *FSession;
    };
    // The text the in-place editor was loaded with: an edit that leaves it
    // as it was writes nothing back.
    void NoteLoaded(const QString &Text) { FEditLoadText = Text.isNull() ? QStringLiteral("") : Text; }
    // The start character typed to open the editor is spent.
    void ForgetStartChar() { FStartEditChar = QChar(); }

    // ---- the cell's texts
    // The cell's text when the edit began (what Escape restores).
    const QString &CellCache() const { return FCellCache; }
    // The value validation settled on (a handler may change it).
    const QString &NewCellText() const { return FNewCellText; }
    const QString &OldCellText() const { return FOldCellText; }
    bool LastValidationPassed() const { return FLastValidation; }
    void ForgetRefusal() { FLastValidation = true; }

    // ---- validating: the editor's text goes into the cell for a check
    // that must not close or reload the editor.
    template <typename F> auto Validating(F &&Step) { return WithFlag(FValidating, Step); }
    // A special editor's value checked before it closes: an editor left as
    // it was opened passes and writes nothing (what it shows may be its
    // reading of the cell: "abc" as 0, an unreadable date as today).
    bool Validate(const QString &Text);
    // A refused value: the editor shows the settled text, keeps the text
    // before, and Enter does not move on.
    void Refused(const QString &OldText)
    {
        FOldCellText = OldText;
        FNoAutoAdvance = true;
    }
    void HoldAdvance() { FNoAutoAdvance = true; }
    void ReleaseAdvance() { FNoAutoAdvance = false; }

    // ---- the user's action in a special editor
    // The user typed, stepped or picked: the value is written on close even
    // where it equals the editor's reading of the cell.
    void NoteUserAction() { FSpecialActed = true; }
    // Escape in a special editor: back to the value it opened with, as if
    // untouched; answers that value.
    QString RevertSpecial()
    {
        FSpecialActed = false;
        return FSpecialLoadText;
    }

    // ---- the keys of an open cell editor, decided here once for every
    // editor from its description (TGridEditorKeys)
    // A key-down in the editor: true when the session took it (Key 0: used
    // up; otherwise it goes on to the editor's default handling); false
    // leaves it to the editor's own handling.
    bool EditorKeyDown(TGridCellEditor &E, WORD &Key, TShiftState Shift);
    // A key-up in the editor: true when the cursor walk left the cell; the
    // key-up of Enter, whose key-down ended the edit, is used up (Key 0).
    bool EditorKeyUp(TGridCellEditor &E, WORD &Key, TShiftState Shift);
    // The dialog's want-special-key query: true when the editor claims the key.
    bool EditorClaims(const TGridCellEditor &E, TMessage &Message) const;

    // ---- ending
    // A close in progress hides the control itself: the focus it loses
    // then must not close a second time.
    bool ClosingBlocked() const { return FBlockKill; }
    // The editor is gone without the grid closing it (focus left the grid):
    // the grid is no longer editing; the cell is selected again.
    void EditorLeft(int ACol, int ARow)
    {
        FEditing = false;
        FEditMode = false;
        FHost.CanSelectCell(ACol, ARow);
    }
    void LeaveEditMode() { FEditMode = false; }
    // Enter in a multi-line editor ends the typing in it.
    void StopTyping() { FEditing = false; }
    // A press on another cell while an editor is open ends the edit as Enter
    // would: true when the value was refused (the press is then refused, and
    // the editor stays on its cell with the refused text).
    bool PressRefused();

    // Rows or columns are about to be inserted, removed, moved, hidden,
    // sorted or filtered: an open edit ends first, on the cell it was typed
    // into, as Enter ends it; a value the validation refuses is dropped and
    // the cell keeps its text. Answers whether an edit was ended.
    bool EndBeforeLayoutChange();

    // ---- the edit link's control, subclassed while it edits in place
    void SubclassLinkControl(TWinControl *Control);
    void RestoreLinkControl(TWinControl *Control)
    {
        Control->WindowProc = std::exchange(FGridControlWndProc, nullptr);
    }
    void LinkFocusChanged() { FInvokedFocusChange = true; }
    bool IsInplaceRichEdit(const TLoomRichEdit *Edit) const { return Edit && Edit == FInplaceRichEdit; }

    // ---- what the grid's other concerns ask and set
    bool InEditMode() const { return FEditMode; }
    void EnterEditMode() { FEditMode = true; }
    TEditorType CurrentEditor() const { return FCurrentEditor; }
    // Editing was switched off for a cell the user may not edit; the grid's
    // editing option comes back on the next editable cell.
    bool EditingSwitchedOff() const { return FEditDisable; }
    // The key that opens the editor, which the editor starts with, and the
    // cell's text it opens over.
    void SetStartChar(QChar Ch) { FStartEditChar = Ch; }
    void NoteEditText(const QString &Text) { FEditText = Text; }
    // An editor moving the focus keeps the grid's focus handling out.
    bool FocusBlocked() const { return FBlockFocus; }
    bool FocusChangeInvoked() const { return FInvokedFocusChange; }
    // A press that only drops a list down opens no edit.
    void Deactivate() { FEditActive = false; }
    // A press being handled (an edit it opens starts with it), and the
    // grid's own move of the current cell (no edit start on the way).
    template <typename F> auto Pressing(F &&Step) { return WithFlag(FEditStart, Step); }
    template <typename F> auto MovingCell(F &&Step) { return WithFlag(FDisableChange, Step); }
    TLoomRichEdit *InplaceRichEdit() const { return FInplaceRichEdit; }
    void AdoptInplaceRichEdit(TLoomRichEdit *Edit) { FInplaceRichEdit = Edit; }
    TComponent *EditLink() const { return FEditLink; }
    bool SpecialEditorOpen() const { return FSpecialEditor; }
    TDateTime OriginalDateTime() const { return FOriginalDateTime; }
    int ComboSelection() const { return FComboIdx; }
    int FixedEditCol() const { return FFixedColEdit; }
    int FixedEditRow() const { return FFixedRowEdit; }
    bool MovingCurrentCell() const { return FDisableChange; }

    // ---- opening an edit
    // The cell's text is kept for Escape; loading holds until the editor
    // has its text (or opens none).
    void BeginOpening(const QString &CellText)
    {
        FNoEditChange = true;
        FCellCache = CellText;
    }
    void KeepCellText(const QString &CellText) { FCellCache = CellText; }
    void OpeningRefused() { FNoEditChange = false; }
    void Opened(bool TextEditor)
    {
        FEditMode = true;
        FLastValidation = true;
        if (TextEditor)
            FShowEditProcess = true;
    }
    // The cell the edit starts on, its text and the grid's modified mark.
    void RememberStart(int ACol, int ARow, const QString &CellText, bool Modified)
    {
        FOldCol = ACol;
        FOldRow = ARow;
        FOldCellText = CellText;
        FOldModifiedValue = Modified;
    }
    void BeginLoading() { FNoEditChange = true; }
    void StartTyping() { FEditing = true; }
    bool Typing() const { return FEditing; }
    bool IsValidating() const { return FValidating; }
    // A grid going away drops its edit without validating.
    void Abandon()
    {
        FEditMode = FEditing = false;
        FEditLoadText = QString();
    }
    // The editor closed by a key: the grid's focus handling stays out while
    // it moves on.
    template <typename F> auto ClosingByKey(F &&Step)
    {
        FEditing = false;
        return WithFlag(FBlockFocus, Step);
    }

    // ---- the editing option following the cell's permission
    void NoteEditingRefused(bool Refused)
    {
        if (!FEditDisable)
            FEditDisable = Refused;
    }
    void EditingSwitchedOn() { FEditDisable = false; }
    void SwitchEditingOff()
    {
        FEditMode = false;
        FEditDisable = true;
        FEditChange = true;
    }
    void NoteOptionsSwitch() { FEditChange = true; }

    // ---- a validation run over the edited value
    // Starts one unless none is due (no typing since the last, or one is
    // running): the value is the settled text until a handler changes it.
    bool BeginValidation(const QString &NewValue)
    {
        if (!FEditing || FValidating)
            return false;
        FEditing = false;
        FValidating = true;
        FNewCellText = NewValue;
        return true;
    }
    // A refused value keeps the editor open on it, with the text before.
    void EndValidation(bool Valid, const QString &TextBefore)
    {
        if (!Valid) {
            FEditing = true;
            FOldCellText = TextBefore;
        }
        FValidating = false;
    }
    void SettleValue(const QString &Value) { FNewCellText = Value; }
    void MarkRefused() { FLastValidation = false; }
    // The text as loaded into the editor counts as unchanged.
    bool AsLoaded(const QString &Value) const { return Value == FEditLoadText && !FEditLoadText.isNull(); }
    // The cell the edit started on (-1: the current cell) and the grid's
    // modified mark then.
    int StartCol() const { return FOldCol; }
    int StartRow() const { return FOldRow; }
    bool ModifiedAtStart() const { return FOldModifiedValue; }

    // ---- the fixed-cell editors and the cell they edit
    TGridTransEdit *FixedEdit() const { return FEditTrans; }
    TGridTransCombo *FixedCombo() const { return FComboTrans; }
    void NoteFixedEditCell(int ACol, int ARow)
    {
        FFixedColEdit = ACol;
        FFixedRowEdit = ARow;
    }
    // A message of the subclassed edit link control to its own procedure;
    // false when it has none kept.
    bool PassToLinkControl(TMessage &Message)
    {
        if (!FGridControlWndProc)
            return false;
        FGridControlWndProc(Message);
        return true;
    }
    // The fixed-cell editors, made with the grid's run-time controls.
    void MakeFixedEditors();
    void DropFixedEditors();
    // A special editor or the custom link going away.
    void Forget(TComponent *Component);
    // The editing option switched for a cell asks no repaint of its own.
    bool TakeOptionsSwitch() { return std::exchange(FEditChange, false); }
    TGridCombo *Combo() const { return FEditCombo; }


    // ---- the special editors' controls
    // Each kind's one control, made hidden and disabled on the grid on first use.
    TGridCombo *MakeCombo();
    TGridCheckBox *MakeCheck();
    TGridEditBtn *MakeEditBtn();
    TGridUnitEditBtn *MakeUnitEditBtn();
    TGridButton *MakeButton();
    // The second answer tells a control made just now (the grid then sets
    // it up once).
    TGridSpin *MakeSpin(bool &Made);
    TGridDatePicker *MakeDatePicker(bool &Made);
    TGridDateTimePicker *MakeDateAndTimePicker(bool &Made);
    // A drop-down editor of the kind, made through the factory on first use
    // (null where none is made for the kind).
    TGridDropDownEditor *DropDownEditor(TEditorType Kind);
    // The controls as made so far (null: not made, or forgotten).
    TGridSpin *Spin() const { return FSpinEdit; }
    TGridCheckBox *Check() const { return FEditCheck; }
    TGridEditBtn *EditBtn() const { return FEditBtn; }
    TGridUnitEditBtn *UnitEditBtn() const { return FUnitEditBtn; }
    TGridButton *Button() const { return FGridButton; }
    TGridDatePicker *DatePicker() const { return FDateTimePicker; }
    TGridDateTimePicker *DateAndTimePicker() const { return FDateAndTimePicker; }
    TGridDropDownEditor *MadeDropDownEditor(TEditorType Kind) const
    {
        auto it = FDropDownEditors.find(Kind);
        return it != FDropDownEditors.end() ? it->second : nullptr;
    }

    // ---- opening and closing a special editor
    // The application's edit link for the cells; false when it is the one
    // already set.
    bool AttachEditLink(TComponent *Link)
    {
        if (FEditLink == Link)
            return false;
        FEditLink = Link;
        return true;
    }
    // The combo's item the application prefers for an empty cell (-1: none).
    void PreferComboItem(int Index) { FComboIdx = Index; }
    // The key that opened the editor goes into the control it opened.
    void PassStartChar(TWinControl *Control);
    // The date and time the date-and-time editor opened with.
    void NoteOriginalDateTime(TDateTime Value) { FOriginalDateTime = Value; }
    // A special editor (or a custom link) is opening over the cell.
    void BeginSpecial()
    {
        FEditing = true;
        FSpecialEditor = true;
        FEditActive = true;
        FEditLoadText = QString();
    }
    void Activate() { FEditActive = true; }
    bool Active() const { return FEditActive; }
    // The special editor is loaded: what it shows now (Text) counts as
    // untouched; Shown is the control the grid edits with.
    void SpecialOpened(TWinControl *Shown, const QString &Text);
    // A close starts: no second close from the focus the control loses;
    // answers whether an edit was open.
    bool BeginClosingSpecial()
    {
        FSpecialEditor = false;
        FBlockKill = true;
        FStartEditChar = QChar();
        return FEditActive;
    }
    // The value read back differs from the loaded one, or the user acted.
    bool SpecialChanged(const QString &Text) const { return !SpecialUnchanged(Text); }
    void EndClosingSpecial()
    {
        FBlockKill = false;
        FEditActive = false;
    }

private:
    bool TabRuleHolds(TGridTabRule Rule) const;
    // The end of the edit on a key by the description's way; false when
    // the key goes on to the editor's own handling.
    bool EndOnKey(TGridCellEditor &E, TGridEditEnd How, uint16_t What, WORD &Key, TShiftState Shift);
    template <typename F> static auto WithFlag(bool &Flag, F &Step)
    {
        Flag = true;
        struct TEnd
        {
            bool &Flag;
            ~TEnd() { Flag = false; }
        } end{Flag};
        return Step();
    }
    bool SpecialUnchanged(const QString &Text) const
    {
        return !FSpecialActed && Text == FSpecialLoadText;
    }

    TLoomStringGrid *FGrid;
    TGridEditHost FHost;
    // The fixed-cell editors (made on first use).
    TGridTransEdit *FEditTrans = nullptr;
    TGridTransCombo *FComboTrans = nullptr;
    bool FEditMode = false;
    bool FEditDisable = false;
    bool FEditChange = false;
    int FComboIdx = -1;
    bool FLastValidation = true;
    TEditorType FCurrentEditor = edNormal;
    bool FNoEditChange = false;
    TGridCombo *FEditCombo = nullptr;
    TGridCheckBox *FEditCheck = nullptr;
    TGridEditBtn *FEditBtn = nullptr;
    TGridUnitEditBtn *FUnitEditBtn = nullptr;
    TGridButton *FGridButton = nullptr;
    TGridSpin *FSpinEdit = nullptr;
    TGridDatePicker *FDateTimePicker = nullptr;
    TGridDateTimePicker *FDateAndTimePicker = nullptr;
    TComponent *FEditLink = nullptr;
    // The drop-down editors, one per kind, made on first use.
    std::map<TEditorType, TGridDropDownEditor *> FDropDownEditors;
    TDateTime FOriginalDateTime = 0;
    // The special editor's text after loading, and whether the user acted in
    // it since (typed, stepped, picked): a close without an action that finds
    // the text unchanged writes nothing into the cell, so what the editor
    // shows of a cell it cannot read ("abc" as 0) never replaces it, while a
    // value the user entered is written even when it equals that reading.
    QString FSpecialLoadText;
    bool FSpecialActed = false;
    QString FOldCellText;
    QString FNewCellText;
    QString FEditText;
    QString FCellCache;
    // The text the editor was loaded with: an edit that leaves it as it was
    // writes nothing back.
    QString FEditLoadText;
    QChar FStartEditChar;
    int FOldCol = -1;
    int FOldRow = -1;
    bool FOldModifiedValue = false;
    bool FBlockKill = false;
    bool FEditing = false;
    bool FSpecialEditor = false;
    bool FEditActive = false;
    bool FValidating = false;
    bool FShowEditProcess = false;
    bool FNoAutoAdvance = false;
    bool FBlockFocus = false;
    bool FDisableChange = false;
    bool FInvokedFocusChange = false;
    bool FEditStart = false;
    std::function<void(TMessage &Message)> FGridControlWndProc;
    int FFixedColEdit = -1;
    int FFixedRowEdit = -1;
    TLoomRichEdit *FInplaceRichEdit = nullptr;
};
