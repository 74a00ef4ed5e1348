#pragma once

// TLoomCalculatorDropdown: a number edit whose pop-up is a pocket
// calculator. The edit text is the calculator's display and the whole state
// of the number being entered: every operation reads the number back from
// the text and writes its result through the Text setter, which formats it
// with Precision decimals, so the display's rounding is part of the
// arithmetic. Operators typed into the closed edit calculate too.

#include "dropdown/calckeypad.h"
#include "dropdown/customdropdown.h"

#include <memory>

class TLoomCalculatorDropdown : public TLoomCustomDropDown
{
public:
    explicit TLoomCalculatorDropdown(TComponent *AOwner = nullptr);
    ~TLoomCalculatorDropdown() override;
    LW_CLASSNAME(TLoomCalculatorDropdown)

    // The number shown (0 for a text that is none); writing shows it.
    double Value() const;
    void SetValue(double Value);
    // As the "=" key.
    void CalcResult() { CalcEquals(); }

    TButtonAppearance *CalcButtonAppearance() const { return FCalcButtonAppearance.get(); }
    void SetCalcButtonAppearance(TButtonAppearance *Value) { FCalcButtonAppearance->Assign(Value); }
    bool ShowThousandSeparator() const { return FShowThousandSeparator; }
    void SetShowThousandSeparator(bool Value);
    TCustomButtonPanel *ButtonPanel() const { return FLoomButtonPanel; }
    double Memory() const { return FMVal; }

    void SetComponentStyle(TRAZStyle AStyle) override;
    // Escape (a cancelled close) shows the value the pop-up opened with.
    void ClosePopup(bool Cancel) override;

protected:
    void BuildPopup() override;
    void PrepareDropDown() override;
    void PopupKeyPress(TObject *Sender, TKeyChar &Key) override;
    void PopupKeyDown(TObject *Sender, WORD &Key, TShiftState Shift) override;
    // Called before every keypad click and every calculating key of the
    // pop-up, so a descendant can act first.
    virtual void BeforeCalcKey() {}
    void WndProc(TMessage &Message) override;
    void DoEnter() override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    // The keypad's click: the key's tag decides.
    void CalcButtonClick(int Index);
    // A character typed into the edit; set to 0 when it is taken.
    void CalcKeyPress(TKeyChar &Key);
    void Calculate();
    void CalcOperator(int Op);
    void CalcEquals();
    void CalcPercent();
    void ClearAll();
    void Digit(int D);
    // Shows a number in the edit's format, never in exponent form.
    void ShowNumber(double Value);
    // The display read as a number (thousand separators out); a text that
    // is none raises the conversion error.
    double TextNumber() const;
    bool PopupShowing() const;
    void CaretAfterFirst();

    TCustomButtonPanel *FLoomButtonPanel = nullptr;
    std::unique_ptr<TButtonAppearance> FCalcButtonAppearance;
    int FDecim = 0;
    bool FNewval = false;
    long double FPrevval = 0;
    int FPrevop = -1;
    bool FCalcClosed = true;
    long double FMVal = 0;
    bool FShowThousandSeparator = false;
    QString FOpenValue; // the value shown when the pop-up opened
};
