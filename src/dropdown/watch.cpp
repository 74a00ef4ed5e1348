// The clock's time model: the time shown, the hour and minute setters with
// their animated and immediate paths, clicks and keys, the live mode on the
// system clock, and the geometry both input and drawing use.

#include "dropdown/watch.h"

#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs.h"

#include <QScopedValueRollback>
#include <cmath>

namespace {

// A one-millisecond tick arrives every 10 to 16 ms on the desktops the
// animation's pace was set on; a real 1 ms tick would run it ten times as fast.
constexpr int kAnimationIntervalMs = 10;
constexpr int kWatchIntervalMs = 100;

} // namespace

TLoomWatch::TLoomWatch(TComponent *AOwner)
    : TCustomControl(AOwner), FAppearance(std::make_unique<TWatchAppearance>()),
      FSettings(std::make_unique<TWatchSettings>()), FBKGCache(std::make_unique<TBitmap>())
{
    FAppearance->OnChange = [this](TObject *) { Invalidate(); };
    FSettings->OnChange = [this](TObject *) { SettingsChanged(); };
    FWatchTimer = new TTimer(this);
    FWatchTimer->SetEnabled(false);
    FWatchTimer->SetInterval(kWatchIntervalMs);
    FWatchTimer->SetOnTimer([this](TObject *) { RedrawHands(); });
    FAnimationTimer = new TTimer(this);
    FAnimationTimer->SetEnabled(false);
    FAnimationTimer->SetInterval(kAnimationIntervalMs);
    FAnimationTimer->SetOnTimer([this](TObject *) { AnimationStep(); });
    SetBounds(Left(), Top(), 180, 180);
    DoubleBuffered = true;
    // Round faces leave corners that show the parent's colour.
    SetParentColor(true);
}

TLoomWatch::~TLoomWatch()
{
    FWatchTimer->SetEnabled(false);
    FAnimationTimer->SetEnabled(false);
}

void TLoomWatch::SetComponentStyle(TRAZStyle AStyle)
{
    FAppearance->ApplyComponentStyle(AStyle);
}

void TLoomWatch::SetShowAMPM(bool Value)
{
    if (FShowAMPM == Value)
        return;
    FShowAMPM = Value;
    Invalidate();
}

void TLoomWatch::SetShowNumbers(bool Value)
{
    if (FShowNumbers == Value)
        return;
    FShowNumbers = Value;
    Invalidate();
}

// ===========================================================================
// Time

TDateTime TLoomWatch::CurrentTime() const
{
    if (FSettings->Auto())
        return Now() + FSettings->TimeOffset() / 1440.0;
    return FTime;
}

void TLoomWatch::DecodeCurrent(int &H, int &M, int &S, int &MS) const
{
    DecodeTime(CurrentTime(), H, M, S, MS);
}

void TLoomWatch::SetTime(TDateTime Value)
{
    if (FTime == Value)
        return;
    InternalSetTime(Value);
    RedrawHands();
}

void TLoomWatch::InternalSetTime(TDateTime Value)
{
    if (FTime == Value)
        return;
    FTime = Value;
    int h, m, s, ms;
    DecodeTime(Value, h, m, s, ms);
    QScopedValueRollback<bool> internal(FInternalSet, true);
    SetAM(h < 12);
}

void TLoomWatch::SetAM(bool Value)
{
    if (FAM == Value)
        return;
    FAM = Value;
    if (Animation && FShowAMPM && FAppearance->AMPMColor() != clNone && !FInternalSet)
        PlayAMPMRoll(!Value);
    RepaintAll();
}

void TLoomWatch::SettingsChanged()
{
    FWatchTimer->SetEnabled(FSettings->Auto());
    if (FSettings->Auto()) {
        const TDateTime now = Now();
        int h, m, s, ms;
        DecodeTime(now, h, m, s, ms);
        SetTime(now);
        QScopedValueRollback<bool> internal(FInternalSet, true);
        SetAM(h < 12);
    }
    Invalidate();
}

bool TLoomWatch::Immediate() const
{
    return !Animation || FInternalCall || HasState(csLoading) || HasState(csDesigning);
}

void TLoomWatch::SetHour(uint8_t Value)
{
    int h, m, s, ms;
    DecodeCurrent(h, m, s, ms);
    if (Value == h)
        return;
    // A change asked for from outside is its own target: it is notified
    // when it is reached, at once or at the last animation step.
    if (!FInternalCall)
        FCurrentHourTo = Value;
    if (Immediate()) {
        InternalSetTime(EncodeTime(Value, m, s, ms));
        RedrawHands();
        if (Value == FCurrentHourTo && OnChange)
            OnChange(this);
        return;
    }
    FCurrentHourTo = Value;
    FHourAnimating = true;
    FAnimationTimer->SetEnabled(true);
}

void TLoomWatch::SetMinute(uint8_t Value)
{
    if (Value >= 60)
        throw Exception(QStringLiteral("Invalid time"));
    int h, m, s, ms;
    DecodeCurrent(h, m, s, ms);
    if (Value == m)
        return;
    if (!FInternalCall)
        FCurrentMinuteTo = Value;
    if (!Immediate()) {
        FCurrentMinuteTo = Value;
        FHourAnimating = false;
        FMinuteFrom = uint8_t(m);
        FAnimationTimer->SetEnabled(true);
        return;
    }
    if (!Animation)
        FMinuteFrom = uint8_t(m);
    // Passing 12 o'clock forward carries into the hour; backward does not borrow.
    if (Value == 0 && FMinuteFrom > 30) {
        h = h == 23 ? 0 : h + 1;
        FMinuteFrom = 0;
    }
    InternalSetTime(EncodeTime(h, Value, s, ms));
    RedrawHands();
    if (Value == FCurrentMinuteTo && OnChange)
        OnChange(this);
}

void TLoomWatch::SetHourInternal(int Value)
{
    QScopedValueRollback<bool> internal(FInternalCall, true);
    SetHour(uint8_t(Value));
}

void TLoomWatch::SetMinuteInternal(int Value)
{
    QScopedValueRollback<bool> internal(FInternalCall, true);
    SetMinute(uint8_t(Value));
}

void TLoomWatch::JumpToHour(int Value)
{
    FCurrentHourTo = uint8_t(Value);
    SetHourInternal(Value);
}

void TLoomWatch::AnimationStep()
{
    if (!Animation || HasState(csLoading) || HasState(csDesigning))
        return;
    int h, m, s, ms;
    DecodeCurrent(h, m, s, ms);
    const int factor = std::max(1, AnimationFactor);
    if (FHourAnimating) {
        const int t = FCurrentHourTo;
        const int step = std::max<int>(1, int(Round(std::abs(t - h) / double(factor))));
        if (h == t) {
            SetHourInternal(t);
            FAnimationTimer->SetEnabled(false);
            return;
        }
        SetHourInternal(h < t ? std::min(t, h + step) : std::max(t, h - step));
        return;
    }
    const int t = FCurrentMinuteTo;
    const bool throughTwelve = t == 0 && m > 30;
    int step = int(Round((throughTwelve ? std::abs(60 - m) : std::abs(t - m)) / double(factor)));
    step = std::max(1, step);
    if (m == t) {
        SetMinuteInternal(t);
        FAnimationTimer->SetEnabled(false);
        return;
    }
    int next = (m < t || throughTwelve) ? m + step : m - step;
    if (next >= 60)
        next = 0;
    SetMinuteInternal(next);
}

// ===========================================================================
// Input

int TLoomWatch::AngleToMinute(int X, int Y) const
{
    const TPoint c = GetWatchCenter();
    double dy = std::abs(c.Y - Y), dx = std::abs(c.X - X);
    if (dy == 0)
        dy = 1;
    if (dx == 0)
        dx = 1;
    const int f = int(Round(std::atan(dy / dx) * 180 / M_PI / 6));
    int r;
    if (X >= c.X && Y >= c.Y)
        r = f + 15;
    else if (X <= c.X && Y >= c.Y)
        r = 30 + (15 - f);
    else if (X <= c.X && Y <= c.Y)
        r = 45 + f;
    else
        r = 15 - f;
    return r < 0 || r > 59 ? 0 : r;
}

int TLoomWatch::AngleToHour(int X, int Y) const
{
    const int c = int(Round(AngleToMinute(X, Y) / 5.0));
    if (c == 0 || c == 12)
        return FAM ? 0 : 12;
    return FAM ? c : c + 12;
}

void TLoomWatch::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (FSettings->Auto())
        return;
    const TRect face = GetWatchRect();
    HRGN ellipse = CreateEllipticRgn(face.Left, face.Top, face.Right, face.Bottom);
    const bool inside = PtInRegion(ellipse, X, Y);
    DeleteObject(ellipse);
    if (!inside) {
        SetMinute(uint8_t(AngleToMinute(X, Y)));
        return;
    }
    const TRect box = GetAMPMRect();
    if (X >= box.Left && X < box.Right && Y >= box.Top && Y < box.Bottom) {
        if (Animation)
            SetAM(!FAM);
        int h, m, s, ms;
        DecodeCurrent(h, m, s, ms);
        FCurrentHourTo = uint8_t(h >= 12 ? h - 12 : h + 12);
        SetHourInternal(FCurrentHourTo);
        return;
    }
    SetHour(uint8_t(AngleToHour(X, Y)));
}

void TLoomWatch::HandleKeyDown(WORD Key)
{
    if (FSettings->Auto())
        return;
    int h, m, s, ms;
    DecodeCurrent(h, m, s, ms);
    switch (Key) {
    case 'A':
        if (h > 11)
            SetHour(uint8_t(h - 12));
        break;
    case 'P':
        if (h < 12)
            SetHour(uint8_t(h + 12));
        break;
    case VK_PRIOR:
        if (h <= 22)
            SetHour(uint8_t(h + 1));
        else
            JumpToHour(0);
        break;
    case VK_NEXT:
        if (h > 0)
            SetHour(uint8_t(h - 1));
        else
            JumpToHour(23);
        break;
    case VK_HOME:
        JumpToHour(12);
        break;
    case VK_LEFT:
        if (m > 0) {
            SetMinute(uint8_t(m - 1));
        } else {
            SetTime(EncodeTime(h == 0 ? 23 : h - 1, 59, s, ms));
            if (OnChange)
                OnChange(this);
        }
        break;
    case VK_RIGHT:
        SetMinute(uint8_t(m < 59 ? m + 1 : 0));
        break;
    case VK_END:
        SetMinute(0);
        break;
    default:
        break;
    }
}

LRESULT TLoomWatch::DialogCode()
{
    return TabStop() ? DLGC_WANTARROWS | DLGC_WANTALLKEYS : 0;
}

// The hand cursor tells the AM/PM box is a switch.
void TLoomWatch::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (HasState(csDesigning))
        return;
    const TRect box = GetAMPMRect();
    const bool over = X >= box.Left && X < box.Right && Y >= box.Top && Y < box.Bottom;
    SetCursor(over ? crHandPoint : crDefault);
}

// ===========================================================================
// Geometry

TRect TLoomWatch::GetWatchRect() const
{
    const int w = Width(), h = Height();
    int s = FAppearance->Size();
    if (s <= 0)
        s = std::min(w, h) - 20;
    else
        s = std::min({s, w, h});
    const int left = (w - s) / 2, top = (h - s) / 2;
    return TRect(left, top, left + s, top + s);
}

TPoint TLoomWatch::GetWatchCenter() const
{
    const TRect r = GetWatchRect();
    return TPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
}

int TLoomWatch::GetRadius() const
{
    return GetWatchRect().Width() / 2;
}

TRect TLoomWatch::GetAMPMRect()
{
    if (!FShowAMPM)
        return TRect(-1, -1, -1, -1);
    TCanvas *c = FBKGCache->Canvas();
    c->Font()->Assign(FAppearance->AMPMFont());
    const TSize t = c->TextExtent(QStringLiteral("AM"));
    const TPoint centre = GetWatchCenter();
    const int w = t.cx + 8;
    const int left = centre.X - w / 2;
    const int top = centre.Y + int(Round((GetRadius() - t.cy) / 3.0));
    return TRect(left, top, left + w, top + t.cy);
}
