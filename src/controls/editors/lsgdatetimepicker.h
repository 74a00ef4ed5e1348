#pragma once

// Date-time pickers with a look of their own: a flat one-pixel border
// instead of the 3D one when Ctl3D is off, and in the metro style their own
// drop-down button with the combo editor's border and button-area painting.
// TLsgDateTimePicker is the base of the grid's date cell editor.

#include "controls/editors/lsgcombo.h"
#include "platform/datetimepicker.h"

#include <QString>

// The look both pickers share (TLsgDateTimePicker and TCustomDateTimePicker).
class TFlatDateTimePicker : public TDateTimePicker
{
public:
    explicit TFlatDateTimePicker(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TFlatDateTimePicker)

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    virtual void SetBorderStyle(TBorderStyle Value);
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value);
    bool MetroStyle() const { return FMetroStyle; }
    void SetMetroStyle(bool Value);

    TColor ButtonColorDown = clNone;
    TColor ButtonBorderColor = clNone;
    TColor ButtonTextColor = clNone;
    TColor ButtonTextColorHot = clNone;
    TColor ButtonColor = clNone;
    TColor ButtonColorHot = clNone;
    TColor ButtonTextColorDown = clNone;

    bool HasFocus() const { return FHasFocus; }
    bool ButtonHover() const { return FButtonHover; }
    bool MouseInControl() const { return FMouseInControl; }

protected:
    void WndProc(TMessage &Message) override;
    void DoEnter() override;
    void DoExit() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;

    // The metro look is painted.
    virtual bool MetroActive() const = 0;
    // The flat border is drawn on non-client painting.
    virtual bool FlatBorderWanted() const = 0;
    // How far left of the button width the metro look blanks the platform's
    // button on a themed desktop.
    virtual int BlankOffset() const = 0;
    // Drawn on the window after the base painting, before the frame.
    virtual void PaintOutline(TCanvas *) {}
    // Mouse handling is off (at design time, for TLsgDateTimePicker).
    virtual bool MouseIgnored() const { return false; }

    bool ThemedActive() const;
    bool Hot() const;
    // The pen of the flat border.
    TColor FlatPenColor() const;
    void DrawFlatBorder();
    void DrawFrame();
    void PaintDropDownButton(TCanvas *DC);
    // What follows the base painting (blank, button, outline, frame).
    void PaintOver();

    TBorderStyle FBorderStyle = bsNone;
    TColor FBorderColor = clNone;
    bool FIsThemed = false;
    int FButtonWidth = 0;
    bool FButtonHover = false;
    bool FMouseInControl = false;
    bool FIsWinXP = false;
    bool FMetroStyle = false;
    TColor FFocusBorderColor = clNone;
    bool FDisabledBorder = false;
    bool FHasFocus = false;
    bool FFocusBorder = false;
};

class TLsgDateTimePicker : public TFlatDateTimePicker
{
public:
    explicit TLsgDateTimePicker(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TLsgDateTimePicker)

    // Reads 1.0.0.0; writes are ignored.
    QString Version() const;
    void SetVersion(const QString &) {}

    // A date on MinDate or MaxDate is kept; one outside them becomes the
    // nearer limit (whole days, both limits included; 0 is no limit).
    TDateTime LimitDate(TDateTime Value) const;

protected:
    bool MetroActive() const override;
    bool FlatBorderWanted() const override;
    int BlankOffset() const override { return 15; }
    bool MouseIgnored() const override { return HasState(csDesigning); }
};
