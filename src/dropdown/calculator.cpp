#include "dropdown/calculator.h"

#include "dropdown/buttonappearance.h"
#include "dropdown/dropdowndraw.h"
#include "dropdown/dropdownform.h"
#include "platform/rtl/sysutils.h"

#include <cmath>

namespace {

// Operation codes of FPrevop (the keys' tags 10..13 map onto them).
enum : int { opNone = -1, opAdd = 0, opMultiply = 1, opSubtract = 2, opDivide = 3 };

const QString kError = QStringLiteral("Error");

bool IsDigitChar(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

TLoomCalculatorDropdown::TLoomCalculatorDropdown(TComponent *AOwner)
    : TLoomCustomDropDown(AOwner), FCalcButtonAppearance(std::make_unique<TButtonAppearance>())
{
    // The base applied its style with its own operation: the keys' colours
    // follow it now.
    TLoomCalculatorDropdown::SetComponentStyle(GetComponentStyle());
    SetDropDownColor(clWhite);
    SetDropDownWidth(230);
    FDropDownHeader->SetVisible(false);
    FDropDownFooter->SetVisible(false);
    SetEditType(etFloat);
    FPrevop = opNone;
    SetPrecision(2);
    FDecim = 0;
    FCalcClosed = true;
    FMVal = 0;
    if (!HasState(csDesigning))
        BuildPopup();
}

TLoomCalculatorDropdown::~TLoomCalculatorDropdown() = default;

void TLoomCalculatorDropdown::Notification(TComponent *AComponent, TOperation Operation)
{
    TLoomCustomDropDown::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FLoomButtonPanel)
        FLoomButtonPanel = nullptr;
}

void TLoomCalculatorDropdown::SetComponentStyle(TRAZStyle AStyle)
{
    TLoomCustomDropDown::SetComponentStyle(AStyle);
    if (!FCalcButtonAppearance)
        return;
    TLoomButtonAppearance *from = ButtonAppearance();
    TButtonAppearance *to = FCalcButtonAppearance.get();
    to->SetBorderColor(from->BorderColor());
    to->SetBorderColorHot(from->BorderColorHot());
    to->SetBorderColorDown(from->BorderColorDown());
    to->SetColor(from->Color());
    to->SetColorTo(from->ColorTo());
    to->SetColorDown(from->ColorDown());
    to->SetColorDownTo(from->ColorDownTo());
    to->SetColorHot(from->ColorHot());
    to->SetColorHotTo(from->ColorHotTo());
    if (AStyle == tsOffice2010Blue || AStyle == tsOffice2010Silver || AStyle == tsOffice2010Black) {
        to->SetGlowColorHot(from->ColorHot());
        to->SetGlowColorDown(from->ColorHot());
    } else {
        to->SetGlowColorHot(from->ColorDownTo());
        to->SetGlowColorDown(0xD5C244);
    }
}

// ===========================================================================
// The pop-up

void TLoomCalculatorDropdown::BuildPopup()
{
    TLoomCustomDropDown::BuildPopup();
    if (!DropDownForm())
        return;
    if (!FLoomButtonPanel) {
        FLoomButtonPanel = new TCustomButtonPanel(this);
        FLoomButtonPanel->SetParent(DropDownForm());
        FLoomButtonPanel->DropDown = this;
        FLoomButtonPanel->SetHeight(150);
        FLoomButtonPanel->InitButtons();
    }
    SetDropDownControl(FLoomButtonPanel);
    FLoomButtonPanel->OnButtonClick = [this](TObject *, int Index) { CalcButtonClick(Index); };
}

void TLoomCalculatorDropdown::PrepareDropDown()
{
    TLoomCustomDropDown::PrepareDropDown();
    if (DropDownForm())
        DropDownForm()->CancelOnDeActivate = false;
    if (FLoomButtonPanel) {
        // The pop-up is sized from the keypad's own height.
        FLoomButtonPanel->SetAlign(alNone);
        FLoomButtonPanel->SetHeight(150);
        FLoomButtonPanel->ButtonAppearance()->Assign(FCalcButtonAppearance.get());
        FLoomButtonPanel->SetColor(DropDownColor());
        FLoomButtonPanel->UpdateButtons();
    }
    FNewval = true;
    FDecim = 0;
    FCalcClosed = false;
    FOpenValue = GetText();
}

void TLoomCalculatorDropdown::ClosePopup(bool Cancel)
{
    if (Cancel && DropDownForm() && DropDownForm()->Visible()) {
        // The work done in the pop-up goes with it.
        FOldText = FOpenValue;
        FPrevop = opNone;
        FNewval = true;
    }
    TLoomCustomDropDown::ClosePopup(Cancel);
}

bool TLoomCalculatorDropdown::PopupShowing() const
{
    return !FCalcClosed && DropDownForm() && DropDownForm()->Visible();
}

// ===========================================================================
// Arithmetic

double TLoomCalculatorDropdown::TextNumber() const
{
    return StrToFloat(StripThousandSeparators(Text()));
}

double TLoomCalculatorDropdown::Value() const
{
    if (Text().isEmpty())
        const_cast<TLoomCalculatorDropdown *>(this)->SetText(QStringLiteral("0"));
    return TextToFloat(Text());
}

void TLoomCalculatorDropdown::ShowNumber(double Value)
{
    SetFloatText(Value);
    // The general format turns to exponent form past 15 digits; the display
    // keeps the plain decimal form.
    if (std::isfinite(Value) && Text().contains(u'E'))
        SetText(PlainNumber(Value));
}

void TLoomCalculatorDropdown::SetValue(double Value)
{
    SetText(PlainNumber(Value));
}

void TLoomCalculatorDropdown::SetShowThousandSeparator(bool Value)
{
    if (FShowThousandSeparator == Value)
        return;
    FShowThousandSeparator = Value;
    SetEditType(Value ? etMoney : etFloat);
    ShowNumber(GetFloatValue());
}

void TLoomCalculatorDropdown::Calculate()
{
    if (Text().isEmpty() || Text() == kError)
        SetText(QStringLiteral("0"));
    const long double x = TextNumber();
    long double result = 0;
    switch (FPrevop) {
    case opAdd:
        result = FPrevval + x;
        break;
    case opMultiply:
        result = FPrevval * x;
        break;
    case opSubtract:
        result = FPrevval - x;
        break;
    case opDivide:
        if (x == 0) {
            FPrevval = 0;
            SetText(kError);
            return;
        }
        result = FPrevval / x;
        break;
    default:
        try {
            result = TextNumber();
        } catch (const Exception &) {
            result = 0;
        }
        break;
    }
    // Overflow and invalid operations leave a running value of 0.
    FPrevval = std::isfinite(result) ? result : 0;
    ShowNumber(double(FPrevval));
    FNewval = true;
}

void TLoomCalculatorDropdown::CalcOperator(int Op)
{
    Calculate();
    FPrevop = Op;
}

void TLoomCalculatorDropdown::CalcEquals()
{
    Calculate();
    if (Text().isEmpty())
        SetText(QStringLiteral("0"));
    FPrevop = opNone;
    if (Text() != kError)
        FPrevval = TextNumber();
}

void TLoomCalculatorDropdown::CalcPercent()
{
    if (Text().isEmpty() || Text() == kError)
        SetText(QStringLiteral("0"));
    const long double x = TextNumber();
    SetText(PlainNumber(double(FPrevval * x / 100)));
}

void TLoomCalculatorDropdown::ClearAll()
{
    SetText(QStringLiteral("0"));
    FPrevval = 0;
    FPrevop = opNone;
}

// A digit extends the display away from zero, so a negative number keeps
// its sign while it grows (-5 then 3 is -53; -5, ".", 3 is -5.3).
void TLoomCalculatorDropdown::Digit(int D)
{
    const double v = GetFloatValue();
    if ((v == 0 && FDecim == 0) || FNewval) {
        SetText(QString::number(D));
        FNewval = false;
        return;
    }
    const double sign = (v < 0 || (v == 0 && Text().startsWith(u'-'))) ? -1 : 1;
    if (FDecim > 0) {
        ShowNumber(v + sign * D / FDecim);
        FDecim *= 10;
    } else {
        ShowNumber(v * 10 + sign * D);
    }
}

void TLoomCalculatorDropdown::CalcButtonClick(int Index)
{
    if (!FLoomButtonPanel || Index < 0 || Index >= FLoomButtonPanel->Buttons()->Count())
        return;
    BeforeCalcKey();
    const int tag = FLoomButtonPanel->Buttons()->Items(Index)->Tag;
    if ((tag >= 10 && tag <= 14) || (tag >= 16 && tag <= 18))
        FDecim = 0;
    const bool entry = (tag >= 0 && tag <= 9) || tag == 14 || tag == 15;
    if (entry && MaxLength() > 0 && Text().size() == MaxLength())
        return;
    const QChar ds = FormatSettings.DecimalSeparator;
    switch (tag) {
    case 10:
        CalcOperator(opAdd);
        break;
    case 11:
        CalcOperator(opSubtract);
        break;
    case 12:
        CalcOperator(opMultiply);
        break;
    case 13:
        CalcOperator(opDivide);
        break;
    case 14: {
        QString t = Text();
        if (t.contains(u'-'))
            t.remove(0, 1);
        else
            t.prepend(u'-');
        SetText(t);
        break;
    }
    case 15:
        if (!Text().contains(ds))
            SetText(Text() + ds);
        FDecim = 10;
        if (FNewval)
            SetText(QStringLiteral("0"));
        FNewval = false;
        break;
    case 16:
    case 30:
    case 32:
        ClearAll();
        break;
    case 17:
        CalcEquals();
        break;
    case 18:
        CalcPercent();
        break;
    case 31:
        if (FPrevop < 0) {
            // The last digit of the number as shown, whatever its size.
            QString t = PlainNumber(GetFloatValue());
            t.chop(1);
            if (t.isEmpty() || t == QLatin1String("-"))
                t = QStringLiteral("0");
            SetText(t);
        }
        break;
    case 33:
        FMVal = 0;
        break;
    case 34:
        ShowNumber(double(FMVal));
        break;
    case 35:
        FMVal = TextNumber();
        break;
    case 36:
        FMVal += TextNumber();
        break;
    case 37: {
        const double v = GetFloatValue();
        if (v >= 0)
            ShowNumber(std::sqrt(v));
        else
            SetText(kError);
        break;
    }
    case 38: {
        const double v = GetFloatValue();
        if (v != 0)
            ShowNumber(1 / v);
        else
            SetText(kError);
        break;
    }
    default:
        if (tag >= 0 && tag <= 9)
            Digit(tag);
        break;
    }
    SetModifiedState(true);
}

// ===========================================================================
// Keys

void TLoomCalculatorDropdown::CaretAfterFirst()
{
    SetSelStart(Prefix().size() + 1);
    SetSelLength(0);
}

void TLoomCalculatorDropdown::CalcKeyPress(TKeyChar &Key)
{
    const QChar ch(Key);
    if (!PopupShowing()) {
        if (Key == 13 || ch == u'=')
            CalcEquals();
        else if (ch == u'%')
            CalcPercent();
        else if (ch == u'*')
            CalcOperator(opMultiply);
        else if (ch == u'+')
            CalcOperator(opAdd);
        else if (ch == u'-')
            CalcOperator(opSubtract);
        else if (ch == u'/')
            CalcOperator(opDivide);
        else if (ch == u'C' || ch == u'c') {
            SetText(QStringLiteral("0"));
            FNewval = true;
            FPrevop = opNone;
        }
    }
    const QChar ds = FormatSettings.DecimalSeparator;
    if (!(IsDigitChar(ch) || ch == ds || Key == 8 || ch == u'-')) {
        Key = 0;
        return;
    }
    if ((Text() == QLatin1String("0") || FNewval) && IsDigitChar(ch)) {
        SetText(QString(ch));
        Key = 0;
        CaretAfterFirst();
        FNewval = false;
        return;
    }
    if (Text().size() == 1 && Key == 8) {
        SetText(QStringLiteral("0"));
        Key = 0;
        CaretAfterFirst();
        return;
    }
    if (ch == FormatSettings.ThousandSeparator) {
        Key = 0;
    } else if (ch == ds && Text().contains(ds)) {
        // The display always holds its separator: typing it moves behind
        // it, so the digits that follow are decimals (-5, ".", 3 is -5.3).
        SelectAfterDecimal();
        Key = 0;
    }
}

void TLoomCalculatorDropdown::PopupKeyPress(TObject *Sender, TKeyChar &Key)
{
    const bool alt = KeyIsDown(VK_MENU);
    TLoomCustomDropDown::PopupKeyPress(Sender, Key);
    // A key that closed the pop-up on its way down (Enter, Escape) was the
    // closed edit's to handle.
    if (!PopupShowing())
        return;
    BeforeCalcKey();
    const QChar ch(Key);
    const QChar ds = FormatSettings.DecimalSeparator;
    if (ch == ds && !Text().contains(ds))
        SetText(Text() + ds);
    if (IsDigitChar(ch) && MaxLength() > 0 && Text().size() == MaxLength())
        return;
    if (Key == 13) {
        CalcEquals();
        ClosePopup(false);
    } else if (Key == 27) {
        ClosePopup(true);
    } else if (ch == u'%') {
        CalcPercent();
    } else if (Key == 38 && alt) {
        ClosePopup(true);
    } else if (ch == u'*') {
        CalcOperator(opMultiply);
    } else if (ch == u'+') {
        CalcOperator(opAdd);
    } else if (ch == u'-') {
        CalcOperator(opSubtract);
    } else if (ch == u'/') {
        CalcOperator(opDivide);
    } else if (IsDigitChar(ch)) {
        if (Text() == QLatin1String("0") || FNewval)
            FNewval = false;
    } else if (ch == u'=') {
        CalcEquals();
    } else if (ch == u'C' || ch == u'c') {
        SetText(QStringLiteral("0"));
        FPrevval = 0;
        FNewval = true;
        FPrevop = opNone;
    }
}

void TLoomCalculatorDropdown::PopupKeyDown(TObject *Sender, WORD &Key, TShiftState Shift)
{
    TLoomCustomDropDown::PopupKeyDown(Sender, Key, Shift);
    if (Key == VK_TAB || Key == VK_F4) {
        ClosePopup(false);
    } else if (Key == VK_BACK) {
        QString t = Text();
        t.chop(1);
        SetText(Text() == kError || t.isEmpty() ? QStringLiteral("0") : t);
    }
}

void TLoomCalculatorDropdown::WndProc(TMessage &m)
{
    if (m.Msg == WM_CHAR && EditorEnabled() && !HasState(csDesigning)) {
        TKeyChar key = TKeyChar(m.WParam);
        CalcKeyPress(key);
        if (key == 0)
            return;
        m.WParam = key;
    }
    TLoomCustomDropDown::WndProc(m);
    if (m.Msg == WM_KEYDOWN && m.WParam == VK_DELETE && (Text().isEmpty() || Text() == kError))
        SetText(QStringLiteral("0"));
}

void TLoomCalculatorDropdown::DoEnter()
{
    if (AutoSelect && !KeyIsDown(VK_LBUTTON))
        SelectAll();
    TLoomCustomDropDown::DoEnter();
}
