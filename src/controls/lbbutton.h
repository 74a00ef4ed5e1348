#pragma once

// The push button of every form: an owner-drawn window with six face styles,
// ten colour presets, eleven standard kinds, a hot-track colour that can fade
// out, a glyph strip and a drop-down arrow for an attached pop-up menu.

#include "controls/buttonface.h"
#include "platform/ui/forms.h"

#include <QString>
#include <functional>
#include <memory>

// Ordinals are stored in form values: the order is fixed.
enum TLbColorStyle : unsigned char {
    lcsCustom, lcsGold, lcsChrome, lcsBlue, lcsRed, lcsUltraFlat1, lcsUltraFlat2, lcsUltraFlatXP, lcsAqua,
    lcsDefault, lcsQuicken
};
enum TLbButtonKind : unsigned char {
    bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll
};

// One row of the colour presets.
struct TLbColorPreset
{
    TColor Color;
    TColor LightColor;
    TColor ShadowColor;
    TColor ColorWhenDown;
    TColor HotTrackColor;
    bool Flat;
    TLbButtonStyle Style;
    TColor FontColor;
};
// False for lcsCustom, which has no row.
bool GetColorStylePreset(TLbColorStyle Style, TLbColorPreset &Preset);

// What a standard kind brings.
struct TLbKindInfo
{
    TModalResult ModalResult;
    const char *Resource; // glyph strip in the resource table
    const char16_t *Caption;
};
// Null for bkCustom.
const TLbKindInfo *LbButtonKindInfo(TLbButtonKind Kind);

// ---------------------------------------------------------------------------
// The fade's tick source. It ticks on the user-interface thread; the default
// one is a message-loop timer. Tests install a clock they step by hand.
class TLbFadeClock
{
public:
    virtual ~TLbFadeClock() = default;
    // Ticks every IntervalMs until Stop.
    virtual void Start(int IntervalMs, std::function<void()> Tick) = 0;
    virtual void Stop() = 0;
    virtual bool Running() const = 0;
};
using TLbFadeClockFactory = std::function<std::unique_ptr<TLbFadeClock>()>;
// An empty factory restores the message-loop timer. Affects fades created later.
void SetLbFadeClockFactory(TLbFadeClockFactory Factory);

// Milliseconds between two fade steps.
constexpr int LbFadeInterval = 30;

// The fade's ticker: created suspended; while resumed it calls FNotify every
// 30 ms on the user-interface thread.
class TLbButtonThread : public TObject
{
public:
    TLbButtonThread();
    ~TLbButtonThread() override;
    LW_CLASSNAME(TLbButtonThread)

    void Resume();
    void Suspend();
    bool Suspended() const;
    void Terminate();
    bool Terminated() const { return FTerminated; }

    TNotifyEvent FNotify;

private:
    void DoEvent();
    std::unique_ptr<TLbFadeClock> FClock;
    bool FTerminated = false;
};

// ---------------------------------------------------------------------------
class TLbButton : public TCustomControl
{
public:
    explicit TLbButton(TComponent *AOwner = nullptr);
    ~TLbButton() override;
    LW_CLASSNAME(TLbButton)

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    bool Default() const { return FDefault; }
    void SetDefault(bool Value) { FDefault = Value; }
    // Always reads lcsCustom; writing another value applies its preset.
    TLbColorStyle ColorStyle() const { return FDummyStyle; }
    void SetColorStyle(TLbColorStyle Value);
    TColor ColorWhenDown() const { return FColorWhenDown; }
    void SetColorWhenDown(TColor Value) { FColorWhenDown = Value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TBitmap *Glyph() const { return FGlyph.get(); }
    // Copies the bitmap (nullptr empties the glyph); Kind becomes bkCustom.
    void SetGlyph(TBitmap *Value);
    TColor HotTrackColor() const { return FHotTrackColor; }
    void SetHotTrackColor(TColor Value) { FHotTrackColor = Value; }
    TFont *HotTrackFont() const { return FHTFont.get(); }
    void SetHotTrackFont(TFont *Value) { FHTFont->Assign(Value); }
    TLbButtonKind Kind() const { return FKind; }
    void SetKind(TLbButtonKind Value);
    TLbButtonLayout Layout() const { return FLayout; }
    void SetLayout(TLbButtonLayout Value);
    TColor LightColor() const { return FLightColor; }
    void SetLightColor(TColor Value);
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value);
    bool SlowDecease() const { return FSlowDecease; }
    void SetSlowDecease(bool Value);
    TLbButtonStyle Style() const { return FStyle; }
    void SetStyle(TLbButtonStyle Value);
    bool UseHotTrackFont() const { return FUseHTFont; }
    void SetUseHotTrackFont(bool Value) { FUseHTFont = Value; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    // OnClick and OnMouseEnter are the inherited events.
    TNotifyEvent OnMouseExit;

    void Click() override;
    void SetEnabled(bool Value) override;

    // State, for the look and for tests.
    bool IsDown() const { return bDown; }
    bool CursorOnButton() const { return bCursorOnButton; }
    int HotTrackStep() const { return FHotTrackStep; }
    TLbButtonThread *FadeThread() const { return FThread.get(); }

protected:
    void CreateParams(TCreateParams &Params) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage &Message) override;

private:
    void DoClick();
    void FadeStep();
    void PaintNow();
    void CreateFadeThread();
    void FreeFadeThread();
    DWORD StyleExFlags() const;
    bool HotLook();
    TCustomForm *FindOwnerForm();

    TAlignment FAlignment = taCenter;
    TColor FShadowColor = 0x808080;
    TColor FColorWhenDown = clNone;
    bool FFlat = false;
    bool FWordWrap = false;
    std::unique_ptr<TBitmap> FGlyph;
    TColor FHotTrackColor = clNone;
    std::unique_ptr<TFont> FHTFont;
    TLbButtonKind FKind = bkCustom;
    TLbButtonLayout FLayout = blGlyphLeft;
    TColor FLightColor = 0xFFFFFF;
    TModalResult FModalResult = mrNone;
    int FNumGlyphs = 0;
    bool FUseHTFont = false;
    TLbColorStyle FDummyStyle = lcsCustom;
    TLbButtonStyle FStyle = bsNormal;
    bool FDefault = false;
    bool FCancel = false;
    bool FSlowDecease = false;
    bool bDown = false;
    bool bCursorOnButton = false;
    // A left press is being tracked: releasing inside clicks.
    bool FMousePressed = false;
    // Enter or Space went down on this button: its release clicks.
    WORD FKeyPressed = 0;
    std::unique_ptr<TLbButtonThread> FThread;
    int FHotTrackStep = 0;
    // Cleared by the destructor: a handler may free the button.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
