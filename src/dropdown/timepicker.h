#pragma once

// TLoomTimePickerDropDown: a masked 24-hour time edit ("HH:mm:ss", or
// "HH:mm" without seconds, with the program's time separator) whose pop-up
// shows an analogue clock and, on request, a standard time picker under it.
// Time is the value; the edit text is always written from it, and text the
// user types is parsed back when it is complete. Up and Down step the field
// under the caret; clicks and keys on the clock set the time in the pop-up.

#include "dropdown/customdropdown.h"
#include "dropdown/watch.h"

#include <memory>

class TDateTimePicker;
class TPanel;

class TLoomTimePickerDropDown : public TLoomCustomDropDown
{
public:
    explicit TLoomTimePickerDropDown(TComponent *AOwner = nullptr);
    ~TLoomTimePickerDropDown() override;
    LW_CLASSNAME(TLoomTimePickerDropDown)

    TDateTime Time() const { return FTime; }
    void SetTime(TDateTime Value);
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool Value);
    bool ShowTimePicker = false;
    bool ShowWatchAMPM = true;
    bool ShowWatchNumbers = true;
    bool Animation = true;
    int AnimationFactor = 10;
    TWatchAppearance *WatchAppearance() const { return FWatchAppearance.get(); }
    void SetWatchAppearance(TWatchAppearance *Value) { FWatchAppearance->Assign(Value); }
    TWatchSettings *WatchSettings() const { return FWatchSettings.get(); }
    void SetWatchSettings(TWatchSettings *Value) { FWatchSettings->Assign(Value); }
    TNotifyEvent OnTimeChange;

    // The pop-up's parts, once made.
    TLoomWatch *Watch() const { return FLoomWatch; }
    TDateTimePicker *TimePicker() const { return FDateTimePicker; }
    TPanel *PanelCtrl() const { return FPanelCtrl; }

    void SetComponentStyle(TRAZStyle AStyle) override;
    void ClosePopup(bool Cancel) override;
    // Reads a typed time ("12:30:00", blanks as zeros); false for a text
    // that is incomplete or no time of day (25:00, 99:20:30).
    bool ReadTypedTime(const QString &S, TDateTime &Value) const;
    // Reads a stored time of day: hours of one or two digits, minutes, and
    // seconds when given ("7:30:00", "07:30", "12:20"), whatever the mask.
    static bool ReadTimeText(const QString &S, TDateTime &Value);
    // A text that is no time of day gives way to the last valid Time.
    void FixTypedTime();

protected:
    void DoExit() override;
    void BuildPopup() override;
    void PrepareDropDown() override;
    void PopupHidden(TObject *Sender) override;
    void PopupKeyDown(TObject *Sender, WORD &Key, TShiftState Shift) override;
    void PopupKeyUp(TObject *Sender, WORD &Key, TShiftState Shift) override;
    void ControlKeyDown(TObject *Sender, WORD &Key, TShiftState Shift) override;
    void ControlKeyUp(TObject *Sender, WORD &Key, TShiftState Shift) override;
    void ControlKeyPress(TObject *Sender, TKeyChar &Key) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void Change() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    QString FormatTime(TDateTime Value) const;
    QString EditMaskFor(bool Seconds) const;
    // Writes the edit text unparsed.
    void WriteText(const QString &S);
    void SetHourField(int Value);
    void SetMinuteField(int Value);
    void SetSecondField(int Value);
    void SetField(int Hour, int Minute, int Second);
    void WatchChanged();
    void PickerChanged();

    TDateTime FTime = 0;
    // Time when the pop-up opened: a cancelled close brings it back.
    TDateTime FTimeAtDropDown = 0;
    TLoomWatch *FLoomWatch = nullptr;
    TPanel *FPanelCtrl = nullptr;
    TDateTimePicker *FDateTimePicker = nullptr;
    std::unique_ptr<TWatchAppearance> FWatchAppearance;
    std::unique_ptr<TWatchSettings> FWatchSettings;
    bool FShowSeconds = true;
    bool FInternalCall = false;
};
