#pragma once

// The string grid's drop-down cell editors: one member per drop-down kind,
// each the drop-down control itself with the grid's editor protocol added
// (validation on the navigation keys, Tab, Escape restoring the cell, the
// change relayed as OnEditChange, the end of the edit when the focus
// leaves). InstallGridDropDownEditors registers them with the grid.

#include "dropdown/calculator.h"
#include "dropdown/colorpicker.h"
#include "dropdown/detailpickers.h"
#include "dropdown/griddropdown.h"
#include "dropdown/multicolumn.h"
#include "dropdown/timepicker.h"
#include "dropdown/trackmemo.h"
#include "grid/griddropdowneditors.h"

class TLoomStringGrid;

// Makes the grid's drop-down editor kinds open their drop-downs.
void InstallGridDropDownEditors();

// What every member adds to its drop-down.
template <class Base>
class TGridDropDownMember : public Base, public TGridDropDownEditor
{
public:
    explicit TGridDropDownMember(TLoomStringGrid *Grid);
    bool Forced = false;
    bool WorkMode = true;

    TWinControl *Control() override { return this; }
    void TakeLooks(THeaderAppearance *Header, TFooterAppearance *Footer, TRAZStyle Style) override;
    void Load(int RC, int ARow, const QString &Text) override;
    void OpenDropDown() override { this->ShowDropDown(); }
    void CloseDropDown() override;
    QString Value() override { return this->Text(); }
    void Store(int RC, int ARow) override;
    TGridEditorKeys EditorKeys() const override;
    bool KeyLeft(WORD &Key, TShiftState Shift) override;
    void Settled(bool Accepted, uint16_t What) override;
    void Revert() override;
    bool EndingStep(WORD &Key, TShiftState Shift) override;

protected:
    // Escape: the control shows the cell's value again.
    virtual void Restore();
    // The keys it claims besides Tab (gk::...).
    virtual uint16_t ClaimedKeys() const { return gk::None; }
    // The caret goes where the click that opened the edit was.
    virtual bool CaretAtClick() const { return false; }
    void DoEnter() override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void DoExit() override;
    void Change() override;
    void WndProc(TMessage &Message) override;
    TLoomStringGrid *FGrid;
};

class TGridTrackbarDropDown : public TGridDropDownMember<TLoomTrackBarDropDown>
{
public:
    using TGridDropDownMember::TGridDropDownMember;
    LW_CLASSNAME(TGridTrackbarDropDown)
    void Load(int RC, int ARow, const QString &Text) override;

protected:
    bool CaretAtClick() const override { return true; }
    uint16_t ClaimedKeys() const override { return gk::Enter | gk::Escape; }
};

class TGridMemoDropDown : public TGridDropDownMember<TLoomMemoDropDown>
{
public:
    explicit TGridMemoDropDown(TLoomStringGrid *Grid);
    LW_CLASSNAME(TGridMemoDropDown)
    void Loaded() override;
    QString Value() override;
    void Store(int RC, int ARow) override;

protected:
    bool CaretAtClick() const override { return true; }
};

class TGridCalculatorDropDown : public TGridDropDownMember<TLoomCalculatorDropdown>
{
public:
    using TGridDropDownMember::TGridDropDownMember;
    LW_CLASSNAME(TGridCalculatorDropDown)

protected:
    bool CaretAtClick() const override { return true; }
    void BeforeValidate(uint16_t What) override;
};

class TGridTimepickerDropDown : public TGridDropDownMember<TLoomTimePickerDropDown>
{
public:
    explicit TGridTimepickerDropDown(TLoomStringGrid *Grid);
    LW_CLASSNAME(TGridTimepickerDropDown)
    void Load(int RC, int ARow, const QString &Text) override;
    QString Value() override;
};

class TGridDetailPickerDropDown : public TGridDropDownMember<TLoomDetailDropDown>
{
public:
    using TGridDropDownMember::TGridDropDownMember;
    LW_CLASSNAME(TGridDetailPickerDropDown)
    void Load(int RC, int ARow, const QString &Text) override;
    void Loaded() override;
};

class TGridGridDropDown : public TGridDropDownMember<TLoomMultiColumnDropDown>
{
public:
    using TGridDropDownMember::TGridDropDownMember;
    LW_CLASSNAME(TGridGridDropDown)
    void Load(int RC, int ARow, const QString &Text) override;
};

class TGridLoomGridDropDown : public TGridDropDownMember<TCustomLoomGridDropDown>
{
public:
    using TGridDropDownMember::TGridDropDownMember;
    LW_CLASSNAME(TGridLoomGridDropDown)
    void Load(int RC, int ARow, const QString &Text) override;
};

class TGridColorDropDown : public TGridDropDownMember<TLoomColorPickerDropDown>
{
public:
    explicit TGridColorDropDown(TLoomStringGrid *Grid);
    LW_CLASSNAME(TGridColorDropDown)
    void Load(int RC, int ARow, const QString &Text) override;
    QString Value() override { return QString::number(SelectedColor()); }
    void Store(int RC, int ARow) override;

protected:
    void Restore() override { SetSelectedColor(FLoaded); }
    uint16_t ClaimedKeys() const override { return gk::Enter | gk::Escape; }

private:
    TColor FLoaded = clNone;
};

class TGridImageDropDown : public TGridDropDownMember<TLoomImagePickerDropDown>
{
public:
    explicit TGridImageDropDown(TLoomStringGrid *Grid);
    LW_CLASSNAME(TGridImageDropDown)
    void Load(int RC, int ARow, const QString &Text) override;
    QString Value() override { return QString::number(ImageIndex()); }
    void Store(int RC, int ARow) override;

protected:
    void Restore() override { SetItemIndex(FLoaded); }

private:
    int FLoaded = -1;
};
