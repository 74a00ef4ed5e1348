#pragma once

// TCustomDateTimePicker: the flat picker that also moves the caret to the
// next field by itself once a field has been typed (AutoTab); and on it
// TLoomDateTimePicker, one box that edits a date, a time, or both, the time
// in an embedded time picker at the right end of the date field, with an
// attached label.

#include "controls/editors/lsgcombo.h"
#include "controls/editors/lsgdatetimepicker.h"
#include "platform/ui/labels.h"

#include <QString>
#include <cstdint>
#include <memory>

// The registered message a picker posts to itself after a typed digit.
UINT DTPShiftFocusMessage();

class TCustomDateTimePicker : public TFlatDateTimePicker
{
public:
    explicit TCustomDateTimePicker(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TCustomDateTimePicker)

    bool AutoTab() const { return FAutoTab; }
    virtual void SetAutoTab(bool Value) { FAutoTab = Value; }

protected:
    // After a digit: moves to the next field when the digit changed the value.
    virtual void CheckAutoTab();
    // True: the metro look and the frame are not painted.
    virtual bool NoCustomPaint() const { return true; }

    void KeyPress(TKeyChar &Key) override;
    void WndProc(TMessage &Message) override;
    bool MetroActive() const override;
    bool FlatBorderWanted() const override { return !Ctl3D(); }
    int BlankOffset() const override { return 4; }
    void PaintOutline(TCanvas *DC) override;

    bool FAutoTab = false;
    uint16_t Fh = 0, Fm = 0, Fs = 0, Fms = 0;
};

enum TLoomDateTimeKind { dkDate, dkTime, dkDateTime };

class TLoomDateTimePicker : public TCustomDateTimePicker
{
public:
    explicit TLoomDateTimePicker(TComponent *AOwner = nullptr);
    ~TLoomDateTimePicker() override;
    LW_CLASSNAME(TLoomDateTimePicker)

    TLoomDateTimeKind Kind() const { return FKind; }
    void SetKind(TLoomDateTimeKind Value);
    // Date and time together; the time part's time is taken first.
    TDateTime DateTime();
    // Milliseconds are dropped; the time part gets the value too.
    void SetDateTime(TDateTime Value) override;
    TDateTime Date() const { return TCustomDateTimePicker::Date(); }
    // Keeps the time of day.
    void SetDate(TDateTime Value);
    TDateTime Time() const;
    void SetTime(TDateTime Value);
    QString TimeFormat() const { return FTimeFormat; }
    void SetTimeFormat(const QString &Value);
    void SetBorderStyle(TBorderStyle Value) override;
    void SetAutoTab(bool Value) override;
    // Reads 1.2.0.0; writes are ignored.
    QString Version() const { return QStringLiteral("1.2.0.0"); }
    void SetVersion(const QString &) {}
    // The embedded time part (null unless the kind has one).
    TCustomDateTimePicker *TimePicker() const { return FTimePicker; }

    // ---- the attached label
    TLabel *PickerLabel() const { return FLabel; }
    QString LabelCaption() const;
    void SetLabelCaption(const QString &Value);
    TFont *LabelFont() const { return FLabelFont.get(); }
    void SetLabelFont(TFont *Value);
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition Value);
    int LabelMargin() const { return FLabelMargin; }
    void SetLabelMargin(int Value);
    bool LabelTransparent() const { return FLabelTransparent; }
    void SetLabelTransparent(bool Value);
    bool FocusLabel() const { return FFocusLabel; }
    void SetFocusLabel(bool Value) { FFocusLabel = Value; }
    bool LabelAlwaysEnabled() const { return FLabelAlwaysEnabled; }
    void SetLabelAlwaysEnabled(bool Value);
    TNotifyEvent OnLabelClick;
    TNotifyEvent OnLabelDblClick;
    // The time part changed (after OnChange).
    TNotifyEvent OnTimeChange;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TWinControl *AParent) override;

protected:
    void CheckAutoTab() override;
    bool NoCustomPaint() const override { return false; }
    virtual void DoChange();
    virtual void DoClick();
    // The time part's key press, for descendants.
    virtual void TimePickerKeyPress(TObject *Sender, TKeyChar &Key);

    void Loaded() override;
    void CreateWnd() override;
    void WndProc(TMessage &Message) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void Resize() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    void CreateTimePicker();
    void LayoutTimePicker();
    void SetTimePickerEnabled();
    void PlaceLabel();
    void LabelFontChanged();
    void SetFocusLabelBold(bool Bold);

    TLoomDateTimeKind FKind = dkDateTime;
    QString FTimeFormat;
    uint16_t Fy = 0, Fmon = 0, Fd = 0; // the date before a typed digit
    TLabel *FLabel = nullptr;
    std::unique_ptr<TFont> FLabelFont;
    TLabelPosition FLabelPosition = lpLeftTop;
    int FLabelMargin = 4;
    bool FLabelTransparent = false;
    bool FFocusLabel = false;
    bool FLabelAlwaysEnabled = false;
    bool FParentFnt = false;
    bool FIgnoreTimePickerCheck = false;
    bool FFirstRun = true;
    TCustomDateTimePicker *FTimePicker = nullptr;
    // A key of the time part is being handed over (its fields are its own).
    bool m_timePartKey = false;
};
