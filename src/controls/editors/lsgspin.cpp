#include "controls/editors/lsgspin.h"

#include "controls/celltext.h"
#include "controls/theme.h"
#include "platform/rtl/dateutils.h"
#include "platform/ui/images.h"

#include <QImage>
#include <algorithm>
#include <limits>
#include <cmath>
#include <mutex>

namespace {

// The olive the arrow glyphs see through (bottom-left pixel).
const QRgb GlyphBack = qRgb(0x80, 0x80, 0x00);

QImage MakeSpinArrow(bool up)
{
    QImage img(9, 6, QImage::Format_RGB32);
    img.fill(GlyphBack);
    // A triangle 7 pixels wide at its base and 4 rows high.
    for (int row = 0; row < 4; ++row) {
        const int half = row;
        const int y = up ? 1 + row : 4 - row;
        for (int x = 4 - half; x <= 4 + half; ++x)
            img.setPixel(x, y, qRgb(0, 0, 0));
    }
    return img;
}

// 1-based position of the first Ch in S after the 1-based position After; 0 when none.
int PosAfter(QChar Ch, const QString &S, int After = 0)
{
    const int i = S.indexOf(Ch, After);
    return i < 0 ? 0 : i + 1;
}

} // namespace

void RegisterSpinBitmaps()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterResourceBitmap(QStringLiteral("LsgSpinUp"), [] { return MakeSpinArrow(true); });
        RegisterResourceBitmap(QStringLiteral("LsgSpinDown"), [] { return MakeSpinArrow(false); });
    });
}

// ---------------------------------------------------------------------------
// TLoomTimerSpeedButton

TLoomTimerSpeedButton::TLoomTimerSpeedButton(TComponent *AOwner) : TSpeedButton(AOwner) {}

TLoomTimerSpeedButton::~TLoomTimerSpeedButton() = default;

TLsgSpinButton *TLoomTimerSpeedButton::Pair() const
{
    return dynamic_cast<TLsgSpinButton *>(Parent());
}

void TLoomTimerSpeedButton::SetButtonDirection(TButtonDirection Value)
{
    FButtonDirection = Value;
    Invalidate();
}

void TLoomTimerSpeedButton::SetIsWinXP(bool Value)
{
    FIsWinXP = Value;
    Invalidate();
}

void TLoomTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TSpeedButton::MouseDown(Button, Shift, X, Y);
    if (FTimeBtnState & tbAllowTimer) {
        if (!FRepeatTimer) {
            FRepeatTimer = new TTimer(this);
            FRepeatTimer->SetEnabled(false);
            FRepeatTimer->SetOnTimer([this](TObject *Sender) { TimerExpired(Sender); });
        }
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->SetInterval(SpinRepeatDelay);
        FRepeatTimer->SetEnabled(true);
    }
    if (Parent())
        Parent()->Invalidate();
}

void TLoomTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TSpeedButton::MouseUp(Button, Shift, X, Y);
    if (FRepeatTimer)
        FRepeatTimer->SetEnabled(false);
    if (Parent())
        Parent()->Invalidate();
}

void TLoomTimerSpeedButton::TimerExpired(TObject *)
{
    FRepeatTimer->SetInterval(SpinRepeatInterval);
    if (State() == bsDown && MouseCapture()) {
        try {
            Click();
        } catch (...) {
            FRepeatTimer->SetEnabled(false);
            throw;
        }
    }
}

void TLoomTimerSpeedButton::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        FHasMouse = true;
        Invalidate();
        break;
    case CM_MOUSELEAVE:
        FHasMouse = false;
        Invalidate();
        break;
    default:
        break;
    }
    TSpeedButton::Dispatch(Message);
}

void TLoomTimerSpeedButton::Paint()
{
    TCanvas *c = Canvas();
    const TRect r = ClientRect();
    const int L = r.Left, T = r.Top;
    const bool pressed = State() == bsDown;
    TLsgSpinButton *pair = Pair();
    if (pair && pair->ButtonColor != clNone) {
        const TColor face = pressed ? pair->ButtonColorDown : (FHasMouse ? pair->ButtonColorHot : pair->ButtonColor);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(face);
        c->Pen()->SetColor(face);
        c->Rectangle(r);
        c->Brush()->SetColor(clBlack);
        c->Pen()->SetColor(clBlack);
        switch (FButtonDirection) {
        case bdLeft: c->Polygon({TPoint(L + 5, T + 5), TPoint(L + 3, T + 7), TPoint(L + 5, T + 9)}); break;
        case bdRight: c->Polygon({TPoint(L + 3, T + 5), TPoint(L + 5, T + 7), TPoint(L + 3, T + 9)}); break;
        case bdUp: c->Polygon({TPoint(L + 4, T + 4), TPoint(L + 8, T + 4), TPoint(L + 6, T + 2)}); break;
        case bdDown: c->Polygon({TPoint(L + 4, T + 2), TPoint(L + 8, T + 2), TPoint(L + 6, T + 4)}); break;
        }
        return;
    }
    if (FIsWinXP && UxThemeLoaded()) {
        if (HTHEME theme = OpenThemeData(Parent() ? Parent()->Handle() : nullptr, QStringLiteral("spin"))) {
            int part = SPNP_UP;
            switch (FButtonDirection) {
            case bdUp: part = SPNP_UP; break;
            case bdDown: part = SPNP_DOWN; break;
            case bdRight: part = SPNP_UPHORZ; break;
            case bdLeft: part = SPNP_DOWNHORZ; break;
            }
            const int state = pressed ? UPS_PRESSED : (FHasMouse ? UPS_HOT : UPS_NORMAL);
            DrawThemeBackground(theme, c->Handle(), part, state, &r, nullptr);
            CloseThemeData(theme);
            return;
        }
    }
    if (FButtonDirection == bdLeft || FButtonDirection == bdRight) {
        TRect a = r;
        UINT state = FButtonDirection == bdLeft ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT;
        if (pressed)
            state |= DFCS_PUSHED;
        if (Flat())
            state |= DFCS_FLAT;
        DrawFrameControl(c->Handle(), &a, DFC_SCROLL, state);
        return;
    }
    TSpeedButton::Paint();
}

// ---------------------------------------------------------------------------
// TLsgSpinButton

TLsgSpinButton::TLsgSpinButton(TComponent *AOwner) : TEmbeddedButtons(AOwner)
{
    ButtonBorderColor = 0;
    RegisterSpinBitmaps();
    FUpButton = CreateButton();
    FDownButton = CreateButton();
    FUpButton->SetButtonDirection(bdUp);
    FDownButton->SetButtonDirection(bdDown);
    SetUpGlyph(nullptr);
    SetDownGlyph(nullptr);
    FFocusedButton = FUpButton;
    SetBounds(0, 0, 15, 25);
}

TLoomTimerSpeedButton *TLsgSpinButton::CreateButton()
{
    auto *b = new TLoomTimerSpeedButton(this);
    b->OnClick = [this](TObject *Sender) { BtnClick(Sender); };
    b->OnMouseDown = [this](TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
        BtnMouseDown(Sender, Button, Shift, X, Y);
    };
    b->SetVisible(true);
    b->SetEnabled(true);
    b->SetTimeBtnState(tbAllowTimer);
    b->SetParent(this);
    return b;
}

void TLsgSpinButton::BtnClick(TObject *Sender)
{
    if (Sender == FUpButton) {
        if (OnUpClick)
            OnUpClick(this);
    } else if (Sender == FDownButton) {
        if (OnDownClick)
            OnDownClick(this);
    }
}

void TLsgSpinButton::BtnMouseDown(TObject *Sender, TMouseButton Button, TShiftState, int, int)
{
    if (Button != mbLeft)
        return;
    auto *btn = dynamic_cast<TLoomTimerSpeedButton *>(Sender);
    if (btn && TabStop() && CanFocus())
        SetFocusBtn(btn);
    FocusAfterClick();
}

void TLsgSpinButton::SetFocusBtn(TLoomTimerSpeedButton *Btn)
{
    if (!Btn || Btn == FFocusedButton)
        return;
    FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() & ~unsigned(tbFocusRect));
    FFocusedButton = Btn;
    if (Focused())
        FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() | tbFocusRect);
    Invalidate();
}

void TLsgSpinButton::KeyDown(WORD &Key, TShiftState Shift)
{
    switch (Key) {
    case VK_SPACE: FFocusedButton->Click(); break;
    case VK_UP:
        SetFocusBtn(FUpButton);
        FUpButton->Click();
        break;
    case VK_DOWN:
        SetFocusBtn(FDownButton);
        FDownButton->Click();
        break;
    default: break;
    }
    TEmbeddedButtons::KeyDown(Key, Shift);
}

void TLsgSpinButton::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_SETFOCUS:
        FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() | tbFocusRect);
        FFocusedButton->Invalidate();
        break;
    case WM_KILLFOCUS:
        FFocusedButton->SetTimeBtnState(FFocusedButton->TimeBtnState() & ~unsigned(tbFocusRect));
        FFocusedButton->Invalidate();
        break;
    default: break;
    }
    TEmbeddedButtons::Dispatch(Message);
}

void TLsgSpinButton::SetDirection(TSpinDirection Value)
{
    if (Value == FDirection)
        return;
    FDirection = Value;
    RecreateWnd();
    if (FDirection == spHorizontal) {
        SetWidth(20);
        FUpButton->SetButtonDirection(bdRight);
        FDownButton->SetButtonDirection(bdLeft);
    } else {
        SetWidth(15);
        FUpButton->SetButtonDirection(bdUp);
        FDownButton->SetButtonDirection(bdDown);
    }
}

void TLsgSpinButton::SetIsWinXP(bool Value)
{
    FIsWinXP = Value;
    FUpButton->SetIsWinXP(Value);
    FDownButton->SetIsWinXP(Value);
}

TBitmap *TLsgSpinButton::UpGlyph() const { return FUpButton->Glyph(); }
TBitmap *TLsgSpinButton::DownGlyph() const { return FDownButton->Glyph(); }

void TLsgSpinButton::SetUpGlyph(TBitmap *Value)
{
    if (Value) {
        FUpButton->SetGlyph(Value);
        return;
    }
    TBitmap b;
    b.LoadFromResourceName(QStringLiteral("LsgSpinUp"));
    FUpButton->SetGlyph(&b);
    FUpButton->SetNumGlyphs(1);
    FUpButton->Invalidate();
}

void TLsgSpinButton::SetDownGlyph(TBitmap *Value)
{
    if (Value) {
        FDownButton->SetGlyph(Value);
        return;
    }
    TBitmap b;
    b.LoadFromResourceName(QStringLiteral("LsgSpinDown"));
    FDownButton->SetGlyph(&b);
    FDownButton->SetNumGlyphs(1);
    FDownButton->Invalidate();
}

int TLsgSpinButton::UpNumGlyphs() const { return FUpButton->NumGlyphs(); }
void TLsgSpinButton::SetUpNumGlyphs(int Value) { FUpButton->SetNumGlyphs(Value); }
int TLsgSpinButton::DownNumGlyphs() const { return FDownButton->NumGlyphs(); }
void TLsgSpinButton::SetDownNumGlyphs(int Value) { FDownButton->SetNumGlyphs(Value); }

void TLsgSpinButton::AdjustSize(int &W, int &H)
{
    if (!FUpButton || !FDownButton || HasState(csLoading))
        return;
    if (FDirection == spVertical) {
        W = std::max(W, 15);
        const int upH = H / 2;
        FUpButton->SetBounds(0, 0, W, upH);
        // The down button overlaps the up button's last row.
        FDownButton->SetBounds(0, upH - 1, W, H - upH + 1);
    } else {
        W = std::max(W, 20);
        const int half = W / 2;
        FDownButton->SetBounds(0, 0, half, H);
        FUpButton->SetBounds(half + 1, 0, half, H);
    }
}

void TLsgSpinButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    int w = AWidth, h = AHeight;
    AdjustSize(w, h);
    TEmbeddedButtons::SetBounds(ALeft, ATop, w, h);
}

void TLsgSpinButton::Loaded()
{
    TEmbeddedButtons::Loaded();
    int w = Width(), h = Height();
    AdjustSize(w, h);
    if (w != Width() || h != Height())
        SetBounds(Left(), Top(), w, h);
}

// ---------------------------------------------------------------------------
// TLsgSpinEdit

TLsgSpinEdit::TLsgSpinEdit(TComponent *AOwner) : TCustomMaskEdit(AOwner)
{
    SetText(QStringLiteral("0"));
    ControlStyle &= ~unsigned(csSetCaption);
    FButton = new TLsgSpinButton(this);
    FButton->SetWidth(15);
    FButton->SetHeight(17);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    FButton->SetFocusControl(this);
    FButton->OnUpClick = [this](TObject *Sender) { UpClick(Sender); };
    FButton->OnDownClick = [this](TObject *Sender) { DownClick(Sender); };
}

TLsgSpinEdit::~TLsgSpinEdit()
{
    // The owned pair goes with the owned components; forget it first.
    FButton = nullptr;
}

// ---- limits

int TLsgSpinEdit::CheckValue(int Value) const
{
    if (FMinValue == FMaxValue)
        return Value;
    return std::clamp(Value, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
}

double TLsgSpinEdit::CheckFloatValue(double Value) const
{
    if (FMinFloatValue == FMaxFloatValue)
        return Value;
    if (Value <= FMinFloatValue)
        return FMinFloatValue;
    if (Value >= FMaxFloatValue)
        return FMaxFloatValue;
    return Value;
}

TDateTime TLsgSpinEdit::CheckDateValue(TDateTime Value) const
{
    if (FMinDateValue == FMaxDateValue)
        return Value;
    if (Value < FMinDateValue)
        return FMinDateValue;
    if (Value > FMaxDateValue)
        return FMaxDateValue;
    return Value;
}

// ---- typed value

int TLsgSpinEdit::Value() const
{
    const QString t = Text().trimmed();
    if (t.isEmpty())
        return 0;
    int v = 0;
    return TryStrToInt(t, v) ? v : FMinValue;
}

void TLsgSpinEdit::SetValue(int Value)
{
    SetText(IntToStr(CheckValue(Value)));
    if (!FEditorEnabled)
        SelectAll();
}

double TLsgSpinEdit::FloatValue() const
{
    double v = 0;
    // Text that is no number reads as the float limit, not the integer one.
    return TryStrToFloat(Text(), v) ? v : FMinFloatValue;
}

void TLsgSpinEdit::SetFloatValue(double Value)
{
    Value = CheckFloatValue(Value);
    if (FPrecision != 0)
        SetText(FloatToStrF(Value, ffFixed, 15, FPrecision));
    else
        SetText(FloatToStr(Value));
}

TDateTime TLsgSpinEdit::DateValue() const
{
    const QString t = Text();
    if (t == QLatin1String("0") || t.isEmpty())
        return ::Date();
    TDateTime v = 0;
    return TryStrToDate(t, v) ? v : FMinDateValue;
}

void TLsgSpinEdit::SetDateValue(TDateTime Value)
{
    FDateValue = Value;
    if (HasState(csLoading))
        return;
    FDateValue = CheckDateValue(Value);
    const int caret = SelStart();
    SetText(DateToStr(FDateValue));
    SetSelStart(caret);
}

TDateTime TLsgSpinEdit::TimeValue() const
{
    TDateTime v = 0;
    return TryStrToTime(Text(), v) ? v : 0;
}

QString TLsgSpinEdit::TimeText(TDateTime Value) const
{
    return FShowSeconds ? FormatDateTime(FormatSettings.LongTimeFormat, Value)
                        : FormatDateTime(QStringLiteral("h:nn"), Value);
}

void TLsgSpinEdit::SetTimeValue(TDateTime Value)
{
    FTimeValue = Value;
    if (HasState(csLoading))
        return;
    FTimeValue = CheckDateValue(Value);
    const int caret = SelStart();
    SetText(TimeText(FTimeValue));
    SetSelStart(caret);
}

void TLsgSpinEdit::WriteBack()
{
    switch (FSpinType) {
    case sptNormal: SetValue(Value()); break;
    case sptFloat: SetFloatValue(FloatValue()); break;
    case sptDate: SetDateValue(DateValue()); break;
    case sptTime: SetTimeValue(TimeValue()); break;
    }
}

void TLsgSpinEdit::SetSpinType(TLsgSpinType Value)
{
    FSpinType = Value;
    WriteBack();
}

void TLsgSpinEdit::SetPrecision(int Value)
{
    FPrecision = Value;
    if (FSpinType == sptFloat)
        SetFloatValue(FloatValue());
}

// ---- look

void TLsgSpinEdit::SetEditAlign(TEditAlign Value)
{
    FEditAlign = Value;
    RecreateWnd();
}

void TLsgSpinEdit::RelayoutWidth()
{
    SetWidth(Width() + 1);
    SetWidth(Width() - 1);
}

void TLsgSpinEdit::SetDirection(TSpinDirection Value)
{
    if (Value == FDirection)
        return;
    FDirection = Value;
    FButton->SetDirection(Value);
    RelayoutWidth();
}

void TLsgSpinEdit::SetSpinFlat(bool Value)
{
    FButton->UpButton()->SetFlat(Value);
    FButton->DownButton()->SetFlat(Value);
    FSpinFlat = Value;
}

void TLsgSpinEdit::SetSpinTransparent(bool Value)
{
    FButton->UpButton()->SetTransparent(Value);
    FButton->DownButton()->SetTransparent(Value);
    FSpinTransparent = Value;
    RelayoutWidth();
}

void TLsgSpinEdit::SetIsWinXP(bool Value)
{
    FIsWinXP = Value;
    FButton->SetIsWinXP(Value);
}

// ---- stepping

int TLsgSpinEdit::SteppedValue(int64_t Step) const
{
    // Stepped in 64 bits: without limits the step stops at the ends of int.
    const int64_t v = int64_t(Value()) + Step;
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void TLsgSpinEdit::UpClick(TObject *) { IncrementValue(false); }
void TLsgSpinEdit::DownClick(TObject *) { DecrementValue(false); }

void TLsgSpinEdit::IncrementValue(bool Page)
{
    if (ReadOnly()) {
        MessageBeep(0);
        return;
    }
    switch (FSpinType) {
    case sptNormal: SetValue(SteppedValue(int64_t(FIncrement))); break;
    case sptFloat: SetFloatValue(FloatValue() + (Page ? FIncrementFloatPage : FIncrementFloat)); break;
    case sptDate: StepDate(1); break;
    case sptTime: StepTime(true); break;
    }
}

void TLsgSpinEdit::DecrementValue(bool Page)
{
    if (ReadOnly()) {
        MessageBeep(0);
        return;
    }
    switch (FSpinType) {
    case sptNormal: SetValue(SteppedValue(-int64_t(FIncrement))); break;
    case sptFloat: SetFloatValue(FloatValue() - (Page ? FIncrementFloatPage : FIncrementFloat)); break;
    case sptDate: StepDate(-1); break;
    case sptTime: StepTime(false); break;
    }
}

void TLsgSpinEdit::StepDate(int Sign)
{
    const QString fmt = FormatSettings.ShortDateFormat.toUpper();
    FUsDates = fmt.indexOf(u'M') + 1 < fmt.indexOf(u'D') + 1;
    const QString t = Text();
    const int c = SelStart();
    const int p1 = PosAfter(FormatSettings.DateSeparator, t);
    const int p2 = p1 > 0 ? PosAfter(FormatSettings.DateSeparator, t, p1) : 0;
    enum { Day, Month, Year } field = Year;
    if (FUsDates)
        field = c < p1 ? Month : (c < p2 ? Day : Year);
    else
        field = c < p1 ? Day : (c < p2 ? Month : Year);
    const TDateTime d = DateValue();
    TDateTime v = d;
    switch (field) {
    case Day: v = d + Sign; break;
    case Month: v = IncMonth(d, Sign); break;
    case Year: {
        int y = 0, m = 0, day = 0;
        DecodeDate(d, y, m, day);
        // 29 February steps to the 28th of a year without it.
        const int ny = y + Sign;
        if (!TryEncodeDate(ny, m, std::min(day, DaysInAMonth(ny, m)), v))
            return;
        v += std::fabs(d - std::trunc(d));
        break;
    }
    }
    SetDateValue(v);
}

void TLsgSpinEdit::StepTime(bool Up)
{
    const QString t = Text();
    const int c = SelStart();
    const int p1 = PosAfter(FormatSettings.TimeSeparator, t);
    const int p2 = p1 > 0 ? PosAfter(FormatSettings.TimeSeparator, t, p1) : 0;
    int h = 0, m = 0, s = 0;
    if (c < p1)
        h = FIncrementHours;
    else if (FShowSeconds && c >= p2)
        s = FIncrementSeconds;
    else
        m = FIncrementMinutes;
    TDateTime step = 0;
    // An increment beyond the clock's range steps nothing.
    if (!TryEncodeTime(h, m, s, 0, step))
        return;
    if (Up) {
        SetTimeValue(TimeValue() + step);
    } else {
        TDateTime v = TimeValue() + 1 - step;
        if (v > 1)
            v -= 1;
        SetTimeValue(v);
    }
}

// ---- typing

bool TLsgSpinEdit::IsValidInputChar(QChar &Key)
{
    const QChar ds = FormatSettings.DecimalSeparator;
    const QChar ts = FormatSettings.ThousandSeparator;
    const QChar dsep = FormatSettings.DateSeparator;
    const QChar tsep = FormatSettings.TimeSeparator;
    if (Key.unicode() == 8)
        return FEditorEnabled;
    bool ok = Key == ds || Key == ts || Key == tsep || Key == dsep || IsNumericChar(Key) || Key == u'-' ||
              (Key.unicode() < 32 && Key.unicode() != 13);
    auto separatorRule = [&](QChar sep) {
        if (sep == ds || sep == ts || sep == u'-' || sep == u'+')
            ok = ok && (FSpinType == sptNormal || FSpinType == sptFloat);
        else
            ok = false;
    };
    if (Key == tsep && FSpinType != sptTime)
        separatorRule(tsep);
    if (Key == dsep && FSpinType != sptDate)
        separatorRule(dsep);
    const QString text = Text();
    if (Key == u'-') {
        if (text.contains(u'-') && !SelText().contains(u'-'))
            ok = false;
        if (SelStart() != 0)
            ok = false;
    }
    if (FSpinType == sptNormal)
        ok = ok && (IsNumericChar(Key) || Key == u'-');
    if (FSpinType == sptFloat && Key.unicode() != 27 && Key.unicode() != 13 && Key.unicode() != 8) {
        if (Key == ts)
            ok = false;
        if (Key == ds && text.contains(ds) && !SelText().contains(ds))
            ok = false;
        const int f = PosAfter(ds, text);
        if (FPrecision > 0 && f > 0 && SelStart() >= f && SelLength() == 0 && ok)
            ok = text.size() < f + FPrecision;
    }
    if (FSpinType == sptTime && Key == tsep && text.contains(tsep))
        ok = ok && text.count(tsep) < 2;
    if (ok && !FEditorEnabled)
        ok = Key.unicode() < 32 && Key.unicode() != 8;
    return ok;
}

void TLsgSpinEdit::KeyPress(TKeyChar &Key)
{
    QChar ch(Key);
    if (Key != 0 && !IsValidInputChar(ch)) {
        Key = 0;
        MessageBeep(0);
        return;
    }
    Key = ch.unicode();
    TCustomMaskEdit::KeyPress(Key);
}

void TLsgSpinEdit::KeyDown(WORD &Key, TShiftState Shift)
{
    if (Key == VK_RETURN && FReturnIsTab) {
        Key = VK_TAB;
        PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    }
    if (Key == VK_DELETE && !FEditorEnabled)
        Key = 0;
    TCustomMaskEdit::KeyDown(Key, Shift);
}

void TLsgSpinEdit::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_KEYDOWN:
        // The step keys are the editor's: neither the edit nor the key events see them.
        switch (WORD(Message.WParam)) {
        case VK_PRIOR: IncrementValue(true); return;
        case VK_NEXT: DecrementValue(true); return;
        case VK_UP: IncrementValue(false); return;
        case VK_DOWN: DecrementValue(false); return;
        default: break;
        }
        break;
    case WM_CHAR:
        // The keypad's decimal key (scan code bit 6, key data bit 22) types the locale's separator.
        if (FExcelStyleDecimalSeparator && Message.WParam == WPARAM(u'.') && (Message.LParam & (LPARAM(1) << 22)))
            Message.WParam = FormatSettings.DecimalSeparator.unicode();
        break;
    default:
        if (RefusedTextChange(Message, FEditorEnabled, ReadOnly()))
            return;
        break;
    }
    TCustomMaskEdit::WndProc(Message);
}

// ---- focus

void TLsgSpinEdit::DoEnter()
{
    if (AutoSelect && (!LeftMouseButtonDown() || !FEditorEnabled))
        SelectAll();
    TCustomMaskEdit::DoEnter();
}

void TLsgSpinEdit::DoExit()
{
    TCustomMaskEdit::DoExit();
    switch (FSpinType) {
    case sptNormal: {
        const int v = Value();
        if (CheckValue(v) != v)
            SetValue(v);
        break;
    }
    case sptFloat: {
        const double v = FloatValue();
        if (CheckFloatValue(v) != v)
            SetFloatValue(v);
        break;
    }
    case sptDate: {
        const TDateTime v = DateValue();
        if (CheckDateValue(v) != v)
            SetDateValue(v);
        break;
    }
    case sptTime: {
        const TDateTime v = TimeValue();
        if (CheckDateValue(v) != v)
            SetTimeValue(v);
        break;
    }
    }
}

// ---- window and layout

void TLsgSpinEdit::CreateParams(TCreateParams &Params)
{
    TCustomMaskEdit::CreateParams(Params);
    // Multi-line so that the formatting rectangle can leave room for the arrows.
    Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
    Params.Style &= ~DWORD(ES_RIGHT | ES_CENTER);
    if (FEditAlign == eaRight)
        Params.Style |= ES_RIGHT;
    else if (FEditAlign == eaCenter)
        Params.Style |= ES_CENTER;
}

void TLsgSpinEdit::CreateWnd()
{
    TCustomMaskEdit::CreateWnd();
    SetEditRect();
}

void TLsgSpinEdit::SetEditRect()
{
    const int k = BorderStyle() == bsNone ? 3 : 0;
    SetButtonEditRect(this, FButton, k, 2 + k);
}

int TLsgSpinEdit::GetMinHeight()
{
    const int h = EmbeddedEditMinHeight(Font());
    if (BorderStyle() == bsSingle)
        return h + 4 * GetSystemMetrics(SM_CYBORDER) + 2;
    return h + 2;
}

void TLsgSpinEdit::Resize()
{
    if (!FitEmbeddedButton(this, FButton, GetMinHeight()))
        return;
    SetEditRect();
    TCustomMaskEdit::Resize();
}

void TLsgSpinEdit::Loaded()
{
    TCustomMaskEdit::Loaded();
    // The text is built again from the values stored while loading.
    if (FSpinType == sptDate)
        SetText(DateToStr(FDateValue));
    else if (FSpinType == sptTime)
        SetText(TimeText(FTimeValue));
    SetSpinType(FSpinType);
    if (FButton)
        FButton->SetBounds(FButton->Left(), FButton->Top(), FButton->Width(), FButton->Height());
}
