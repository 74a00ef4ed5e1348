#pragma once

// Date-time pickers with a look of their own: a flat one-pixel border
// instead of the 3D one when Ctl3D is off, and in the metro style their own
// drop-down button with the combo editor's border and button-area painting.
// TLsgDateTimePicker is the base of the grid's date cell editor.

#include "controls/editors/lsgcombo.h"
#include "platform/ui/datetimepicker.h"

#include <QString>

// The look both pickers share (TLsgDateTimePicker and TCustomDateTimePicker).
class TFlatDateTimePicker : public TFramedEdit<TDateTimePicker>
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

protected:
    void WndProc(TMessage &Message) override;

    // The metro look is painted.
    virtual bool MetroActive() const = 0;
    // The flat border is drawn on non-client painting.
    virtual bool FlatBorderWanted() const = 0;
    // How far left of the button width the metro look blanks the platform's
    // button on a themed desktop.
    virtual int BlankOffset() const = 0;
    // Drawn on the window after the base painting, before the frame.
    virtual void PaintOutline(TCanvas *) {}
    // The pen of the flat border.
    TColor FlatPenColor() const;
    void DrawFlatBorder();
    void DrawFrame() override;
    void PaintDropDownButton(TCanvas *DC);
    // What follows the base painting (blank, button, outline, frame).
    void PaintOver();

    TBorderStyle FBorderStyle = bsNone;
    TColor FBorderColor = clNone;
    bool FMetroStyle = false;
    TColor FFocusBorderColor = clNone;
    bool FDisabledBorder = false;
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
