#pragma once

// The controls the string grid places over a cell for its special editor
// kinds, each over an in-cell editor of the control foundation or a platform
// control. Each knows its grid: it ends the edit when the focus leaves it,
// validates its value through the grid before a navigation key goes on,
// hands the navigation keys back to the grid, reports its changes as grid
// events and puts the caret where the user clicked. The grid owns one of
// each and reuses it for every cell (stringgrid_editors.cpp opens and closes
// them). Each is a cell editor (gridcelleditor.h): the grid's edit session
// decides its Enter, Tab, Escape and cursor walk from its key description.

#include "controls/editors/loomdatetimepicker.h"
#include "controls/editors/lsgcombo.h"
#include "controls/editors/lsgdatetimepicker.h"
#include "controls/editors/lsgedit.h"
#include "controls/editors/lsgspin.h"
#include "grid/gridcelleditor.h"
#include "platform/ui/stdbuttons.h"

#include <QString>

class TLoomStringGrid;

// The grid an editor is created for: the owner, which must be a string grid
// (any other owner raises EInvalidCast).
TLoomStringGrid *GridOfEditorOwner(TComponent *AOwner);

// The combo of the edComboEdit and edComboList cells.
class TGridCombo : public TLsgComboBox, public TGridCellEditor
{
public:
    explicit TGridCombo(TComponent *AOwner);
    LW_CLASSNAME(TGridCombo)

    // Widens the drop-down list to the widest item, measured on the grid.
    void SizeDropDownWidth();
    // Completes the typed text from the items and the grid's lookup list.
    void DoChange();
    // Enter typed in the combo.
    TNotifyEvent OnReturnKey;

    bool Forced = false;
    bool WorkMode = true;
    int ItemIdx = -1;
    bool ItemChange = false;

    // ---- what the grid keeps about the open edit
    // Loads a list-style combo: the item of the cell's text, Fallback when
    // the text is none of the items (-1 leaves nothing selected).
    void LoadListValue(const QString &CellText, int Fallback);
    // The user picked an item (keys, wheel, list) since the combo opened.
    bool UserChose() const;
    // What the edit writes into its cell: for the list style the chosen item;
    // a cell whose text is none of the items keeps it until an item is chosen.
    QString EditValue() override;
    TGridEditorKeys EditorKeys() const override;
    void Settled(bool Accepted, uint16_t What) override;
    void Revert() override;
    bool EndingStep(WORD &Key, TShiftState Shift) override;
    bool CaretAtEdge(bool AtEnd) override;

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void KeyUp(WORD &Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;
    void Change() override;
    void Select() override;
    void WndProc(TMessage &Message) override;

private:
    bool ListStyle() const { return Style() == csDropDownList; }
    // Selects the item equal to the cell's text (none when there is none).
    void SelectCellItem(const QString &CellText);
    void Wheel(int Delta);
    void FireComboChange();

    TLoomStringGrid *FGrid;
    QString FLoadedText;      // the cell text the list style opened on
    int FLoadIndex = -1;      // the item it showed then
    bool FUserChose = false;
};

// The spin editor of the edSpinEdit, edFloatSpinEdit, edTimeSpinEdit and
// edDateSpinEdit cells.
class TGridSpin : public TLsgSpinEdit, public TGridCellEditor
{
public:
    explicit TGridSpin(TComponent *AOwner);
    LW_CLASSNAME(TGridSpin)
    void ReCreate();
    void UpClick(TObject *Sender) override;
    void DownClick(TObject *Sender) override;
    // A step by key, button or wheel: the user's value.
    void IncrementValue(bool Page) override;
    void DecrementValue(bool Page) override;
    TGridEditorKeys EditorKeys() const override;
    QString EditValue() override;
    void Settled(bool Accepted, uint16_t What) override;
    void Revert() override;

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void DoExit() override;
    void Change() override;
    void WndProc(TMessage &Message) override;

private:
    void FireSpinClick(bool Up);
    TLoomStringGrid *FGrid;
};

// The edit with a button of the edEditBtn, edNumericEditBtn, edFloatEditBtn
// and edMaskEditBtn cells.
class TGridEditBtn : public TLsgEditBtn, public TGridCellEditor
{
public:
    explicit TGridEditBtn(TComponent *AOwner);
    LW_CLASSNAME(TGridEditBtn)
    void ReCreate();
    // The grid's editor is hidden after a button click.
    bool StopEditAfterClick = false;
    bool WorkMode = true;
    TGridEditorKeys EditorKeys() const override;
    QString EditValue() override;
    bool KeyLeft(WORD &Key, TShiftState Shift) override;
    void Settled(bool Accepted, uint16_t What) override;
    void Revert() override;
    bool CaretAtEdge(bool AtEnd) override;

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void KeyUp(WORD &Key, TShiftState Shift) override;
    void DoExit() override;
    void DblClick() override;
    void Change() override;
    void WndProc(TMessage &Message) override;

private:
    void Paste();
    void LookupComplete();
    void FilterChar(TKeyChar &Key);
    TLoomStringGrid *FGrid;
    int FSelKeyDown = 0;
};

// The value-and-unit editor of the edUnitEditBtn, edNumericUnitEditBtn and
// edFloatUnitEditBtn cells.
class TGridUnitEditBtn : public TLsgUnitEditBtn, public TGridCellEditor
{
public:
    explicit TGridUnitEditBtn(TComponent *AOwner);
    LW_CLASSNAME(TGridUnitEditBtn)
    void ReCreate();
    TGridEditorKeys EditorKeys() const override;
    QString EditValue() override;
    void Settled(bool Accepted, uint16_t What) override;
    void Revert() override;

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void DoExit() override;
    void WndProc(TMessage &Message) override;

private:
    TLoomStringGrid *FGrid;
};

// The date or time picker of the edDateEdit, edDateEditUpDown and
// edTimeEdit cells.
class TGridDatePicker : public TLsgDateTimePicker, public TGridCellEditor
{
public:
    explicit TGridDatePicker(TComponent *AOwner);
    LW_CLASSNAME(TGridDatePicker)
    void ReCreate();
    bool Weeknumbers = false;
    bool ShowToday = true;
    bool ShowTodayCircle = true;
    bool OldDropped() const { return FOldDropped; }
    // The value the picker opened with (Esc on a cell it could not read).
    TDateTime OpenValue = 0;
    TGridEditorKeys EditorKeys() const override;
    QString EditValue() override;
    void BeforeValidate(uint16_t What) override;
    void Settled(bool Accepted, uint16_t What) override;
    void Revert() override;
    bool PopupOpen() override;

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void DoExit() override;
    void WndProc(TMessage &Message) override;

private:
    TLoomStringGrid *FGrid;
    uint16_t Fy = 0, Fm = 0, Fd = 0, Fth = 0, Ftm = 0, Fts = 0, Ftms = 0;
    bool FOldDropped = false;
};

// The date and time picker of the edDateTimeEdit cells.
class TGridDateTimePicker : public TLoomDateTimePicker, public TGridCellEditor
{
public:
    explicit TGridDateTimePicker(TComponent *AOwner);
    LW_CLASSNAME(TGridDateTimePicker)
    TGridEditorKeys EditorKeys() const override;
    QString EditValue() override;
    void Revert() override;

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void TimePickerKeyPress(TObject *Sender, TKeyChar &Key) override;

private:
    TLoomStringGrid *FGrid;
};

// The check box of the edCheckBox cells.
class TGridCheckBox : public TCheckBox, public TGridCellEditor
{
public:
    explicit TGridCheckBox(TComponent *AOwner);
    LW_CLASSNAME(TGridCheckBox)
    void ReCreate();
    TGridEditorKeys EditorKeys() const override;
    QString EditValue() override;

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void DoExit() override;

private:
    TLoomStringGrid *FGrid;
};

// The push button of the edButton cells.
class TGridButton : public TButton, public TGridCellEditor
{
public:
    explicit TGridButton(TComponent *AOwner);
    LW_CLASSNAME(TGridButton)
    void ReCreate();
    TGridEditorKeys EditorKeys() const override;
    QString EditValue() override;
    void LeaveControl() override;

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyUp(WORD &Key, TShiftState Shift) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoExit() override;
    void WndProc(TMessage &Message) override;

private:
    // Caption := the grid's ellipsis answer, written into the cell.
    void TakeEllipsis();
    TLoomStringGrid *FGrid;
};

// The combo and edit the grid shows over the form controls embedded in a
// cell's HTML (stringgrid_cellcontrols.cpp). Enter ends the edit and gives
// the grid the focus; Tab ends it and goes on to the cell's next control, or
// to the next cell with Navigation.AdvanceAuto.
class TControlCombo : public TLsgComboBox
{
public:
    explicit TControlCombo(TComponent *AOwner = nullptr) : TLsgComboBox(AOwner) {}
    LW_CLASSNAME(TControlCombo)

protected:
    void WndProc(TMessage &Message) override;
    void KeyPress(TKeyChar &Key) override;
};

class TControlEdit : public TMaskEdit
{
public:
    explicit TControlEdit(TComponent *AOwner = nullptr) : TMaskEdit(AOwner) {}
    LW_CLASSNAME(TControlEdit)

protected:
    void WndProc(TMessage &Message) override;
    void KeyPress(TKeyChar &Key) override;
};
