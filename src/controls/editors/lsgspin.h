#pragma once

// The spin editor: a single-line masked edit with an embedded pair of arrow
// buttons that steps an integer, a float, a date or a time of day. The value
// lives in the text; the typed accessors convert with FormatSettings and fall
// back to a fixed value instead of raising. The pair's arrow buttons repeat
// their click while they are held down.

#include "controls/editors/editcommon.h"
#include "platform/rtl/dateutils.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/maskedit.h"
#include "platform/ui/stdbuttons.h"

#include <QString>

enum TLsgSpinType { sptNormal, sptFloat, sptDate, sptTime };
enum TSpinDirection { spVertical, spHorizontal };
enum TEditAlign { eaLeft, eaRight, eaCenter };
enum TButtonDirection { bdLeft, bdRight, bdUp, bdDown };
enum TTimeBtnStateItem : unsigned { tbFocusRect = 1u << 0, tbAllowTimer = 1u << 1 };
using TTimeBtnState = unsigned;

// A held arrow steps once after SpinRepeatDelay ms, then every SpinRepeatInterval ms.
constexpr int SpinRepeatDelay = 400;
constexpr int SpinRepeatInterval = 100;

// Registers the arrow bitmaps "LsgSpinUp" and "LsgSpinDown" (9 x 6, a black
// triangle on olive, the colour speed buttons see through); later calls do nothing.
void RegisterSpinBitmaps();

class TLsgSpinButton;

// An arrow button that repeats its click while it is held down.
class TLoomTimerSpeedButton : public TSpeedButton
{
public:
    explicit TLoomTimerSpeedButton(TComponent *AOwner = nullptr);
    ~TLoomTimerSpeedButton() override;
    LW_CLASSNAME(TLoomTimerSpeedButton)

    TTimeBtnState TimeBtnState() const { return FTimeBtnState; }
    void SetTimeBtnState(TTimeBtnState Value) { FTimeBtnState = Value; }
    TButtonDirection ButtonDirection() const { return FButtonDirection; }
    void SetButtonDirection(TButtonDirection Value);
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value);
    bool HasMouse() const { return FHasMouse; }
    // The repeat timer: none before the first press.
    TTimer *RepeatTimer() const { return FRepeatTimer; }

    void Paint() override;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Dispatch(TMessage &Message) override;

private:
    void TimerExpired(TObject *Sender);
    TLsgSpinButton *Pair() const;

    TTimer *FRepeatTimer = nullptr; // owned
    TTimeBtnState FTimeBtnState = 0;
    TButtonDirection FButtonDirection = bdUp;
    bool FIsWinXP = false;
    bool FHasMouse = false;
};

// The window that holds the two arrow buttons. Only ButtonColor,
// ButtonColorHot and ButtonColorDown are painted.
class TLsgSpinButton : public TEmbeddedButtons, public TEditButtonColors
{
public:
    explicit TLsgSpinButton(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TLsgSpinButton)

    TSpinDirection Direction() const { return FDirection; }
    void SetDirection(TSpinDirection Value);
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value);
    TBitmap *UpGlyph() const;
    // A bitmap becomes the glyph; none loads "LsgSpinUp".
    void SetUpGlyph(TBitmap *Value);
    TBitmap *DownGlyph() const;
    void SetDownGlyph(TBitmap *Value);
    int UpNumGlyphs() const;
    void SetUpNumGlyphs(int Value);
    int DownNumGlyphs() const;
    void SetDownNumGlyphs(int Value);
    TLoomTimerSpeedButton *UpButton() const { return FUpButton; }
    TLoomTimerSpeedButton *DownButton() const { return FDownButton; }
    TLoomTimerSpeedButton *FocusedButton() const { return FFocusedButton; }

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void Loaded() override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void Dispatch(TMessage &Message) override;
    LRESULT DialogCode() override { return DLGC_WANTARROWS; }

private:
    TLoomTimerSpeedButton *CreateButton();
    void BtnClick(TObject *Sender);
    void BtnMouseDown(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SetFocusBtn(TLoomTimerSpeedButton *Btn);
    void AdjustSize(int &W, int &H);

    TLoomTimerSpeedButton *FUpButton = nullptr;
    TLoomTimerSpeedButton *FDownButton = nullptr;
    TLoomTimerSpeedButton *FFocusedButton = nullptr;
    TSpinDirection FDirection = spVertical;
    bool FIsWinXP = false;
};

class TLsgSpinEdit : public TCustomMaskEdit
{
public:
    explicit TLsgSpinEdit(TComponent *AOwner = nullptr);
    ~TLsgSpinEdit() override;
    LW_CLASSNAME(TLsgSpinEdit)

    // ---- limits and steps
    int MinValue() const { return FMinValue; }
    void SetMinValue(int Value) { FMinValue = Value; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int Value) { FMaxValue = Value; }
    double MinFloatValue() const { return FMinFloatValue; }
    void SetMinFloatValue(double Value) { FMinFloatValue = Value; }
    double MaxFloatValue() const { return FMaxFloatValue; }
    void SetMaxFloatValue(double Value) { FMaxFloatValue = Value; }
    // Limits of dates and of times; equal limits set none.
    TDateTime MinDateValue() const { return FMinDateValue; }
    void SetMinDateValue(TDateTime Value) { FMinDateValue = Value; }
    TDateTime MaxDateValue() const { return FMaxDateValue; }
    void SetMaxDateValue(TDateTime Value) { FMaxDateValue = Value; }
    int Increment() const { return FIncrement; }
    void SetIncrement(int Value) { FIncrement = Value; }
    double IncrementFloat() const { return FIncrementFloat; }
    void SetIncrementFloat(double Value) { FIncrementFloat = Value; }
    double IncrementFloatPage() const { return FIncrementFloatPage; }
    void SetIncrementFloatPage(double Value) { FIncrementFloatPage = Value; }
    int IncrementSeconds() const { return FIncrementSeconds; }
    void SetIncrementSeconds(int Value) { FIncrementSeconds = Value; }
    int IncrementMinutes() const { return FIncrementMinutes; }
    void SetIncrementMinutes(int Value) { FIncrementMinutes = Value; }
    int IncrementHours() const { return FIncrementHours; }
    void SetIncrementHours(int Value) { FIncrementHours = Value; }

    // ---- the value, by kind
    // Empty text: 0; text that is no integer: MinValue.
    int Value() const;
    void SetValue(int Value);
    // Text that is no number (the empty text too): MinFloatValue.
    double FloatValue() const;
    void SetFloatValue(double Value);
    // "0" or empty: today; text that is no date: MinDateValue.
    TDateTime DateValue() const;
    void SetDateValue(TDateTime Value);
    // Text that is no time: 0.
    TDateTime TimeValue() const;
    void SetTimeValue(TDateTime Value);

    // ---- behaviour and look
    TLsgSpinType SpinType() const { return FSpinType; }
    void SetSpinType(TLsgSpinType Value);
    int Precision() const { return FPrecision; }
    void SetPrecision(int Value);
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
    TSpinDirection Direction() const { return FDirection; }
    void SetDirection(TSpinDirection Value);
    TEditAlign EditAlign() const { return FEditAlign; }
    void SetEditAlign(TEditAlign Value);
    bool ReturnIsTab() const { return FReturnIsTab; }
    void SetReturnIsTab(bool Value) { FReturnIsTab = Value; }
    bool IsWinXP() const { return FIsWinXP; }
    void SetIsWinXP(bool Value);
    bool ExcelStyleDecimalSeparator() const { return FExcelStyleDecimalSeparator; }
    void SetExcelStyleDecimalSeparator(bool Value) { FExcelStyleDecimalSeparator = Value; }
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool Value) { FShowSeconds = Value; }
    bool SpinFlat() const { return FSpinFlat; }
    void SetSpinFlat(bool Value);
    bool SpinTransparent() const { return FSpinTransparent; }
    void SetSpinTransparent(bool Value);
    // Read by the grid: an empty editor writes an empty cell.
    bool AllowEmptyValue() const { return FAllowEmptyValue; }
    void SetAllowEmptyValue(bool Value) { FAllowEmptyValue = Value; }
    // Set by each date step: the short date format has the month first.
    bool UsDates() const { return FUsDates; }
    TLsgSpinButton *Button() const { return FButton; }

    virtual void IncrementValue(bool Page);
    // The value one step on, held within the range of int.
    int SteppedValue(int64_t Step) const;
    virtual void DecrementValue(bool Page);
    // Whether a typed character is taken (it may be replaced).
    virtual bool IsValidInputChar(QChar &Key);
    virtual void UpClick(TObject *Sender);
    virtual void DownClick(TObject *Sender);

protected:
    void Loaded() override;
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    void WndProc(TMessage &Message) override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;

private:
    int CheckValue(int Value) const;
    double CheckFloatValue(double Value) const;
    TDateTime CheckDateValue(TDateTime Value) const;
    void StepDate(int Sign);
    void StepTime(bool Up);
    void WriteBack(); // the value of the kind through its setter
    int GetMinHeight();
    void SetEditRect();
    void RelayoutWidth();
    QString TimeText(TDateTime Value) const;

    int FMinValue = 0;
    int FMaxValue = 100;
    double FMinFloatValue = 0.0;
    double FMaxFloatValue = 100.0;
    TDateTime FMinDateValue = 0;
    TDateTime FMaxDateValue = 0;
    TDateTime FDateValue = 0;
    TDateTime FTimeValue = 0;
    int FIncrement = 1;
    double FIncrementFloat = 0.1;
    TLsgSpinButton *FButton = nullptr;
    bool FEditorEnabled = true;
    TSpinDirection FDirection = spVertical;
    TLsgSpinType FSpinType = sptNormal;
    int FPrecision = 0;
    bool FReturnIsTab = false;
    bool FIsWinXP = false;
    bool FExcelStyleDecimalSeparator = false;
    bool FUsDates = false;
    bool FShowSeconds = true;
    int FIncrementSeconds = 1;
    int FIncrementMinutes = 1;
    int FIncrementHours = 1;
    TEditAlign FEditAlign = eaLeft;
    bool FSpinFlat = false;
    bool FSpinTransparent = false;
    bool FAllowEmptyValue = false;
    double FIncrementFloatPage = 1.0;
};
