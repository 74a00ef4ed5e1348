#pragma once

// TLoomWatch: an analogue clock. A round, square or rounded face with hour
// and minute hands, tick marks, hour numbers and an AM/PM box. It shows a
// time the user sets by clicking (on the face for the hour, outside it for
// the minute, on the AM/PM box for the half of the day) or by keys, or it
// runs as a live clock on the system time. Hand moves can be animated, one
// step per tick of a timer; OnChange fires when a move reaches its target.
//
// Its look is TWatchAppearance: colours, fonts, marks and hand shapes, the
// colour sets that follow the component style and the twelve look presets
// of Style. The face without hands is drawn once into a cache; the hands
// are drawn over a copy of it. Files: watch.cpp (time model, input,
// animation), watch_look.cpp (appearance, colour sets, presets),
// watch_paint.cpp (drawing).

#include "controls/theme.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/dateutils.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/images.h"

#include <memory>

class TTimer;

// Ordinals are stored with forms: the orders are fixed.
enum TAMPMFrame : unsigned char { apRect, apRoundRect };
enum TWatchGradient : unsigned char { wgRadial, wgVertical, wgDiagonalForward, wgDiagonalBackward };
enum THourMarkStyle : unsigned char { hmsLine, hmsQuartDblLine };
enum TPointerStyle : unsigned char { psLine, psShortLine, psPointer, psLineArrow };
enum TWatchShape : unsigned char { wsCircle, wsRect, wsRoundRect };
enum TTickMarks : unsigned char { tmAll, tmHours, tmQuartHours, tmNone };
enum TWatchStyle : unsigned char {
    wsClassic, wsTower, wsFluorescent, wsEmerald, wsBlueStar, wsFuchsia, wsBlack, wsBlackWhite, wsGray,
    wsSuperNova, wsSports, wsSmooth
};

// A field whose writer stores a changed value and notifies (Notify true) or
// only stores.
#define LW_WATCH_FIELD(Type, Name, Initial, Notify)                        \
public:                                                                    \
    Type Name() const { return F##Name; }                                  \
    void Set##Name(Type Value)                                             \
    {                                                                      \
        if (F##Name == Value)                                              \
            return;                                                        \
        F##Name = Value;                                                   \
        if (Notify)                                                        \
            Changed();                                                     \
    }                                                                      \
                                                                           \
private:                                                                   \
    Type F##Name = Initial;

class TWatchAppearance : public TPersistent
{
public:
    TWatchAppearance();
    ~TWatchAppearance() override;
    LW_CLASSNAME(TWatchAppearance)
    // Every property, both fonts and the picture.
    void Assign(TPersistent *Source) override;

    TFont *AMPMFont() const { return FAMPMFont.get(); }
    void SetAMPMFont(TFont *Value) { FAMPMFont->Assign(Value); }
    TFont *HourFont() const { return FHourFont.get(); }
    void SetHourFont(TFont *Value) { FHourFont->Assign(Value); }
    TPicture *Picture() const { return FPicture.get(); }
    void SetPicture(TPicture *Value) { FPicture->Assign(Value); }
    TNotifyEvent OnChange;

    // The colour set of a component style (tsCustom changes only the shared
    // part: outer centre ring and font colours).
    void ApplyComponentStyle(TRAZStyle AStyle);

    LW_WATCH_FIELD(TColor, AMPMBorderColor, clBlack, false)
    LW_WATCH_FIELD(TColor, AMPMColor, clWhite, false)
    LW_WATCH_FIELD(TAMPMFrame, AMPMFrame, apRect, true)
    LW_WATCH_FIELD(TColor, BorderColor, clBlack, true)
    LW_WATCH_FIELD(int, BorderWidth, 4, true)
    LW_WATCH_FIELD(TColor, BackgroundColor, clWhite, true)
    LW_WATCH_FIELD(TColor, BackgroundColorTo, clNone, true)
    LW_WATCH_FIELD(TWatchGradient, BackgroundGradient, wgVertical, true)
    LW_WATCH_FIELD(TColor, CenterPointBorderColor, clNone, true)
    LW_WATCH_FIELD(TColor, CenterPointOuterBorderColor, clNone, true)
    LW_WATCH_FIELD(TColor, CenterPointColor, clBlack, true)
    LW_WATCH_FIELD(uint8_t, CenterPointSize, 4, true)
    LW_WATCH_FIELD(TColor, HourColor, clBlack, true)
    LW_WATCH_FIELD(uint8_t, HourMarkLength, 0, true)
    LW_WATCH_FIELD(uint8_t, HourMarkWidth, 1, true)
    LW_WATCH_FIELD(THourMarkStyle, HourMarkStyle, hmsLine, true)
    LW_WATCH_FIELD(TColor, HourPointer, clBlack, true)
    LW_WATCH_FIELD(TColor, HourPointerShadow, clBtnShadow, true)
    LW_WATCH_FIELD(uint8_t, HourPointerSize, 4, true)
    LW_WATCH_FIELD(TColor, MinuteColor, clGray, true)
    LW_WATCH_FIELD(TColor, MinutePointer, clBlack, true)
    LW_WATCH_FIELD(TColor, MinutePointerShadow, clBtnShadow, true)
    LW_WATCH_FIELD(uint8_t, MinutePointerSize, 3, true)
    LW_WATCH_FIELD(uint8_t, MinuteMarkLength, 0, true)
    LW_WATCH_FIELD(uint8_t, MinuteMarkWidth, 1, true)
    LW_WATCH_FIELD(TPointerStyle, PointerStyle, psLine, true)
    LW_WATCH_FIELD(TColor, SecondPointer, clRed, true)
    LW_WATCH_FIELD(uint8_t, SecondPointerSize, 1, true)
    LW_WATCH_FIELD(TWatchShape, Shape, wsCircle, true)
    LW_WATCH_FIELD(int, Size, 0, true)
    LW_WATCH_FIELD(TTickMarks, TickMarks, tmAll, true)

private:
    void Changed();
    std::unique_ptr<TFont> FAMPMFont;
    std::unique_ptr<TFont> FHourFont;
    std::unique_ptr<TPicture> FPicture;
};

class TWatchSettings : public TPersistent
{
public:
    LW_CLASSNAME(TWatchSettings)
    // Second and TimeOffset directly, Auto through its writer.
    void Assign(TPersistent *Source) override;

    TNotifyEvent OnChange;
    LW_WATCH_FIELD(bool, Auto, false, true)
    LW_WATCH_FIELD(int, TimeOffset, 0, true)
    LW_WATCH_FIELD(bool, Second, true, true)

private:
    void Changed()
    {
        if (OnChange)
            OnChange(this);
    }
};

#undef LW_WATCH_FIELD

class TLoomWatch : public TCustomControl, public IRAZStyle
{
public:
    explicit TLoomWatch(TComponent *AOwner = nullptr);
    ~TLoomWatch() override;
    LW_CLASSNAME(TLoomWatch)

    bool Animation = true;
    // Divisor of an animation step; 1 or more.
    int AnimationFactor = 10;
    TWatchAppearance *Appearance() const { return FAppearance.get(); }
    void SetAppearance(TWatchAppearance *Value) { FAppearance->Assign(Value); }
    TWatchSettings *Settings() const { return FSettings.get(); }
    void SetSettings(TWatchSettings *Value) { FSettings->Assign(Value); }
    TDateTime Time() const { return FTime; }
    void SetTime(TDateTime Value);
    bool ShowAMPM() const { return FShowAMPM; }
    void SetShowAMPM(bool Value);
    bool ShowNumbers() const { return FShowNumbers; }
    void SetShowNumbers(bool Value);
    TWatchStyle Style() const { return FStyle; }
    // A different look resets the appearance and applies the preset.
    void SetStyle(TWatchStyle Value);
    TNotifyEvent OnChange;

    void SetComponentStyle(TRAZStyle AStyle) override;

    // The time shown: the system's plus TimeOffset with Auto, else Time.
    TDateTime CurrentTime() const;
    bool AM() const { return FAM; }
    void SetHour(uint8_t Value);
    // Raises "Invalid time" for 60 and more.
    void SetMinute(uint8_t Value);
    // The keys the time picker hands over.
    virtual void HandleKeyDown(WORD Key);

    // ---- geometry
    TRect GetWatchRect() const;
    TPoint GetWatchCenter() const;
    int GetRadius() const;
    // All -1 without the AM/PM box.
    TRect GetAMPMRect();
    int AngleToMinute(int X, int Y) const;
    int AngleToHour(int X, int Y) const;

    // ---- painting
    void RepaintAll();
    void RedrawHands();

    TTimer *AnimationTimer() const { return FAnimationTimer; }
    TTimer *WatchTimer() const { return FWatchTimer; }
    // One animation step (a tick of the animation timer).
    void AnimationStep();

protected:
    void Paint() override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    LRESULT DialogCode() override;

private:
    void InternalSetTime(TDateTime Value);
    void SetAM(bool Value);
    void SettingsChanged();
    void DecodeCurrent(int &H, int &M, int &S, int &MS) const;
    void SetHourInternal(int Value);
    void SetMinuteInternal(int Value);
    // A key's jump: no animation, notified.
    void JumpToHour(int Value);
    bool Immediate() const;

    // ---- drawing (watch_paint.cpp)
    void DrawBackground(TCanvas *ACanvas, const TRect &R);
    void DrawTickMarks(TCanvas *ACanvas);
    void DrawNumbers(TCanvas *ACanvas);
    void DrawAMPM(TCanvas *ACanvas);
    void DrawAMPMFrame(TCanvas *ACanvas, const TRect &R);
    void DrawHands(TCanvas *ACanvas);
    void DrawCenterPoint(TCanvas *ACanvas);
    void PlayAMPMRoll(bool ToPM);
    // The window's pixels, kept between paints.
    void ShowOnWindow(TBitmap *Bitmap);

    std::unique_ptr<TWatchAppearance> FAppearance;
    std::unique_ptr<TWatchSettings> FSettings;
    std::unique_ptr<TBitmap> FBKGCache;
    TTimer *FWatchTimer = nullptr;
    TTimer *FAnimationTimer = nullptr;
    TDateTime FTime = 0;
    bool FAM = true;
    bool FShowAMPM = true;
    bool FShowNumbers = true;
    TWatchStyle FStyle = wsClassic;
    uint8_t FCurrentHourTo = 0;
    uint8_t FCurrentMinuteTo = 0;
    uint8_t FMinuteFrom = 0;
    bool FHourAnimating = false;
    bool FInternalCall = false;
    bool FInternalSet = false;
};
