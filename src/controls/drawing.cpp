#include "controls/drawing.h"

#include "platform/ui/controls.h"
#include "platform/ui/images.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/uxtheme.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

int Nearest(double v)
{
    return int(Round(v));
}

int Clamp255(int v)
{
    return std::clamp(v, 0, 255);
}

void SetPenBrush(TCanvas *c, TColor color)
{
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(color);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(color);
}

void DrawLine(TCanvas *c, int x1, int y1, int x2, int y2)
{
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
}

const TColorTone &ToneOf(const TColorTones &t, int state)
{
    switch (state) {
    case bstHot: return t.Hover;
    case bstPressed: return t.Selected;
    case bstDisabled: return t.Disabled;
    default: return t.Background;
    }
}

// Opens the theme data of the window for the class, draws one part and
// closes the data again.
void DrawThemedPart(TCanvas *c, HWND wnd, const char *cls, int part, int state, const TRect &r)
{
    HTHEME theme = OpenThemeData(wnd, QString::fromLatin1(cls));
    if (!theme)
        return;
    DrawThemeBackground(theme, c->Handle(), part, state, &r, nullptr);
    CloseThemeData(theme);
}

} // namespace

// ---- colours ------------------------------------------------------------------

TColor DarkenColorByHalf(TColor Color)
{
    const TColor c = ColorToRGB(Color);
    return RGB(GetRValue(c) >> 1, GetGValue(c) >> 1, GetBValue(c) >> 1);
}

TColor ScaleColorPercent(TColor Color, int Percent)
{
    const TColor c = ColorToRGB(Color);
    auto ch = [Percent](int v) { return Clamp255(Nearest(v + double(v * Percent) / 100.0)); };
    return RGB(ch(GetRValue(c)), ch(GetGValue(c)), ch(GetBValue(c)));
}

TColor BlendColorInRange(TColor Color, TColor ColorTo, int Min, int Max, int Position)
{
    if (ColorTo == clNone || Max == Min)
        return Color;
    const TColor a = ColorToRGB(Color);
    const TColor b = ColorToRGB(ColorTo);
    auto ch = [&](int ca, int cb) {
        return Clamp255(ca + Nearest(double(cb - ca) / double(Max - Min) * Position));
    };
    return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

// ---- fills and frames -------------------------------------------------------------

void DrawTabGradient(TCanvas *Canvas, TColor FromColor, TColor ToColor, bool Horizontal, const TRect &R, int Steps)
{
    Steps = std::max(1, Steps);
    const TColor from = ColorToRGB(FromColor);
    const TColor to = ColorToRGB(ToColor);
    const double band = double(Horizontal ? R.Width() : R.Height()) / Steps;
    const int length = Nearest(band) + 1;
    for (int i = 0; i < Steps; ++i) {
        auto channel = [&](int f, int t) { return Clamp255(f + Nearest(double(i) * (t - f) / Steps)); };
        SetPenBrush(Canvas, RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
                                channel(GetBValue(from), GetBValue(to))));
        // The offset is kept to 16 bits, as the bands always were.
        const int offset = int(static_cast<int16_t>(Nearest(i * band)));
        if (Horizontal)
            Canvas->Rectangle(R.Left + offset, R.Top, R.Left + offset + length, R.Bottom);
        else
            Canvas->Rectangle(R.Left, R.Top + offset, R.Right, R.Top + offset + length);
    }
}

void DrawGradientSteps(TCanvas *Canvas, TColor FromColor, TColor ToColor, int Steps, TRect R, bool Horizontal)
{
    if (R.Top > R.Bottom)
        std::swap(R.Top, R.Bottom);
    if (R.Top == R.Bottom)
        return;
    if (FromColor == clNone || ToColor == clNone) {
        SetPenBrush(Canvas, FromColor == clNone && ToColor != clNone ? ToColor : FromColor);
        Canvas->Rectangle(R);
        return;
    }
    const TColor from = ColorToRGB(FromColor);
    const TColor to = ColorToRGB(ToColor);
    const int span = Horizontal ? R.Right - R.Left - 1 : R.Bottom - R.Top - 1;
    Steps = std::max(1, std::min(Steps, span));
    const double stepSize = double(span) / Steps;
    const double dr = double(GetRValue(to) - GetRValue(from)) / Steps;
    const double dg = double(GetGValue(to) - GetGValue(from)) / Steps;
    const double db = double(GetBValue(to) - GetBValue(from)) / Steps;
    const int bandLength = int(std::trunc(stepSize + 1));
    for (int i = 0; i <= Steps; ++i) {
        const int offset = int(std::trunc(i * stepSize));
        SetPenBrush(Canvas, RGB(Clamp255(GetRValue(from) + Nearest(i * dr)),
                                Clamp255(GetGValue(from) + Nearest(i * dg)),
                                Clamp255(GetBValue(from) + Nearest(i * db))));
        TRect band = R;
        if (Horizontal) {
            band.Left = R.Left + offset;
            band.Right = std::min(R.Right, R.Left + offset + bandLength);
        } else {
            band.Top = R.Top + offset;
            band.Bottom = std::min(R.Bottom, R.Top + offset + bandLength);
        }
        if (!band.IsEmpty())
            Canvas->Rectangle(band);
    }
}

void DrawGradientBackground(TCanvas *Canvas, TRect R, TColor Color, TColor ColorTo, TColor MirrorColor,
                            TColor MirrorColorTo, bool Vertical, TColor BorderColor, bool SideLinesOnly, bool Fill)
{
    if (Fill && Color != clNone) {
        if (MirrorColor == clNone && ColorTo == clNone) {
            SetPenBrush(Canvas, Color);
            Canvas->Pen()->SetWidth(1);
            Canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom + 1);
        } else if (MirrorColor == clNone) {
            DrawGradientSteps(Canvas, Color, ColorTo, 128, R, !Vertical);
        } else {
            TRect first = R;
            TRect second = R;
            if (Vertical) {
                first.Bottom = second.Top = R.Top + R.Height() / 2;
            } else {
                first.Right = second.Left = R.Left + R.Width() / 2;
            }
            DrawGradientSteps(Canvas, Color, ColorTo, 128, first, !Vertical);
            DrawGradientSteps(Canvas, MirrorColor, MirrorColorTo, 128, second, !Vertical);
        }
    }
    if (BorderColor != clNone) {
        if (SideLinesOnly) {
            Canvas->Pen()->SetStyle(psSolid);
            Canvas->Pen()->SetColor(BorderColor);
            DrawLine(Canvas, R.Left, R.Top, R.Left, R.Bottom);
            DrawLine(Canvas, R.Right - 1, R.Top, R.Right - 1, R.Bottom);
        } else {
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(BorderColor);
            Canvas->FrameRect(R);
        }
    }
}

void DrawRoundedFrame(TCanvas *Canvas, TColor Color, TColor ColorTo, TColor MirrorColor, TColor MirrorColorTo,
                      TColor TopLineColor, TColor BottomLineColor, TColor BorderColor, TColor EdgeColor,
                      TColor BackgroundColor, TRect Rc, int SegmentKind)
{
    const bool leftEnd = SegmentKind == 0 || SegmentKind == 1;
    const bool rightEnd = SegmentKind == 0 || SegmentKind == 2;
    const int li = (SegmentKind == 0 || SegmentKind == 1 || SegmentKind == 4) ? 2 : 0;
    const int ri = (SegmentKind == 0 || SegmentKind == 2 || SegmentKind == 4) ? 2 : 0;
    const int L = Rc.Left;
    const int T = Rc.Top;
    const int R = Rc.Right - 1;
    const int B = Rc.Bottom - 2;
    const int mid = T + (B - T) / 2;
    TPen *pen = Canvas->Pen();
    pen->SetStyle(psSolid);
    pen->SetWidth(1);

    pen->SetColor(TopLineColor);
    DrawLine(Canvas, L, T + 1, R, T + 1);
    if (leftEnd)
        DrawLine(Canvas, L + 1, T + 1, L + 1, mid);
    if (rightEnd)
        DrawLine(Canvas, R - 2, T + 1, R - 2, mid);

    pen->SetColor(BottomLineColor);
    DrawLine(Canvas, L, B - 1, R, B - 1);
    if (leftEnd)
        DrawLine(Canvas, L + 1, mid, L + 1, B - 1);
    if (rightEnd)
        DrawLine(Canvas, R - 2, mid, R - 2, B - 1);

    pen->SetColor(BorderColor);
    DrawLine(Canvas, L + li, T, R - ri, T);
    DrawLine(Canvas, L + li, B, R - ri, B);
    if (rightEnd)
        DrawLine(Canvas, R - 1, T + 2, R - 1, B - 1);
    if (leftEnd)
        DrawLine(Canvas, L, T + 2, L, B - 1);

    auto corner = [&](int x, int inner) {
        // inner is the column one step towards the middle of the button.
        Canvas->SetPixels(inner, T, EdgeColor);
        Canvas->SetPixels(inner, T + 1, EdgeColor);
        Canvas->SetPixels(x, T + 1, EdgeColor);
        Canvas->SetPixels(inner, B, EdgeColor);
        Canvas->SetPixels(inner, B - 1, EdgeColor);
        Canvas->SetPixels(x, B - 1, EdgeColor);
        Canvas->SetPixels(x, T, BackgroundColor);
        Canvas->SetPixels(x, B, BackgroundColor);
    };
    if (leftEnd)
        corner(L, L + 1);
    if (rightEnd)
        corner(R - 1, R - 2);

    const TRect inner(L + li, T + 2, R - ri, B - 1);
    if (ColorTo == clNone) {
        SetPenBrush(Canvas, Color);
        if (!inner.IsEmpty())
            Canvas->Rectangle(inner);
    } else if (MirrorColor == clNone) {
        DrawGradientSteps(Canvas, Color, ColorTo, 16, inner, false);
    } else {
        TRect upper = inner;
        TRect lower = inner;
        upper.Bottom = std::max(inner.Top, std::min(mid, inner.Bottom));
        lower.Top = upper.Bottom;
        DrawGradientSteps(Canvas, Color, ColorTo, 16, upper, false);
        DrawGradientSteps(Canvas, MirrorColor, MirrorColorTo, 16, lower, false);
    }
}

void FillRectWithColor(TCanvas *Canvas, const TRect &R, TColor Color)
{
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color);
    Canvas->FillRect(R);
}

// ---- value displays -----------------------------------------------------------------

void DrawProgressBar(TCanvas *Canvas, TRect R, TColor DoneColor, TColor DoneTextColor, TColor RestColor,
                     TColor RestTextColor, double Position, int MarginX, int MarginY, int Min, int Max,
                     const QString &Format, TColor BorderColor, bool ForPrinter)
{
    const TColor background = Canvas->Brush()->Color();
    SetPenBrush(Canvas, DoneColor);
    Canvas->Font()->SetColor(DoneTextColor);

    QString text;
    int percent = 0;
    const int rounded = Nearest(Position);
    if (Format.isEmpty()) {
        text = IntToStr(rounded) + QLatin1Char('%');
        percent = rounded;
    } else {
        // A user format that does not fit its value shows the bare number
        // rather than failing the paint.
        try {
            if (Format.contains(QLatin1Char('d')) || Format.contains(QLatin1Char('u')))
                text = ::Format(Format, {rounded});
            else
                text = ::Format(Format, {Position});
        } catch (const Exception &) {
            text = FloatToStr(Position);
        }
        // An empty range counts as nothing done.
        percent = Max == Min ? 0 : Nearest((Position - Min) * 100.0 / double(Max - Min));
    }
    percent = std::clamp(percent, 0, 100);

    InflateRect(R, -MarginX, -MarginY);
    const int width = R.Width();
    const int height = R.Height();
    TRect done = R;
    done.Right = R.Left + Nearest(double(percent) * width / 100.0);
    TRect rest = R;
    rest.Left = done.Right;

    const TSize ext = Canvas->TextExtent(text);
    const int x = R.Left + (width - ext.cx) / 2;
    const int y = ForPrinter ? R.Top + (height + ext.cy) / 2 : R.Top + (height - ext.cy) / 2;

    if (!done.IsEmpty())
        Canvas->TextRect(done, x, y, text);
    SetPenBrush(Canvas, RestColor);
    Canvas->Font()->SetColor(RestTextColor);
    if (!rest.IsEmpty())
        Canvas->TextRect(rest, x, y, text);

    InflateRect(R, 1, 1);
    if (BorderColor != clNone) {
        Canvas->Brush()->SetColor(BorderColor);
        Canvas->FrameRect(R);
    }
    InflateRect(R, 1, 1);
    Canvas->Brush()->SetColor(background);
    Canvas->FrameRect(R);
}

namespace {

// One block or segment of a styled bar: a tube-like gradient across its
// thickness, or a plain fill.
void StyledBlock(TCanvas *c, const TRect &r, TColor color, TColor colorTo, const ProgressBarLook &look)
{
    if (r.IsEmpty())
        return;
    if (!look.ShowGradient) {
        SetPenBrush(c, color);
        c->Rectangle(r);
        return;
    }
    TRect first = r;
    TRect second = r;
    if (look.Vertical)
        first.Right = second.Left = r.Left + r.Width() / 2;
    else
        first.Bottom = second.Top = r.Top + r.Height() / 2;
    if (!first.IsEmpty())
        DrawGradientSteps(c, colorTo, color, look.Steps, first, look.Vertical);
    if (!second.IsEmpty())
        DrawGradientSteps(c, color, colorTo, look.Steps, second, look.Vertical);
}

// The part of the bar from start to end pixels along its length (measured
// from the left, or from the bottom of a vertical bar), inset across it.
TRect AlongBar(const TRect &bar, bool vertical, int start, int end, int inset)
{
    if (vertical)
        return TRect(bar.Left + inset, bar.Bottom - inset - end, bar.Right - inset, bar.Bottom - inset - start);
    return TRect(bar.Left + inset + start, bar.Top + inset, bar.Left + inset + end, bar.Bottom - inset);
}

} // namespace

void DrawStyledProgressBar(TCanvas *Canvas, TRect R, int Percent, const ProgressBarLook &L)
{
    Percent = std::clamp(Percent, 0, 100);
    int size = L.Vertical ? R.Height() : R.Width();
    const TColor frame = L.ShowBorder ? L.BorderColor : L.UnCompleteColor;

    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(L.UnCompleteColor);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetColor(frame);
    Canvas->Rectangle(R);
    size -= 2;

    if (Percent > 0 && size > 0) {
        auto len = [size](int p) { return Nearest(double(p) * size / 100.0); };
        if (L.Stacked) {
            const int e1 = len(std::min(Percent, L.Level1Perc));
            StyledBlock(Canvas, AlongBar(R, L.Vertical, 0, e1, 1), L.Level0Color, L.Level0ColorTo, L);
            if (Percent >= L.Level1Perc) {
                const int e2 = std::max(e1, len(std::min(Percent, L.Level2Perc)));
                StyledBlock(Canvas, AlongBar(R, L.Vertical, e1, e2, 1), L.Level1Color, L.Level1ColorTo, L);
                if (Percent >= L.Level2Perc) {
                    const int e3 = std::max(e2, len(Percent));
                    StyledBlock(Canvas, AlongBar(R, L.Vertical, e2, e3, 1), L.Level3Color, L.Level3ColorTo, L);
                }
            }
        } else {
            TColor color, colorTo;
            if (Percent < L.Level1Perc) {
                color = L.Level0Color;
                colorTo = L.Level0ColorTo;
            } else if (Percent < L.Level2Perc) {
                color = L.Level1Color;
                colorTo = L.Level1ColorTo;
            } else if (Percent > 99) {
                color = L.Level3Color;
                colorTo = L.Level3ColorTo;
            } else {
                color = L.Level2Color;
                colorTo = L.Level2ColorTo;
            }
            const int t = len(Percent);
            if (L.CompletionSmooth) {
                StyledBlock(Canvas, AlongBar(R, L.Vertical, 0, t, 1), color, colorTo, L);
            } else if (t > 9) {
                const int full = t / 9;
                for (int i = 0; i < full; ++i)
                    StyledBlock(Canvas, AlongBar(R, L.Vertical, i * 9, i * 9 + 7, 2), color, colorTo, L);
                const int rem = t % 9;
                if (rem > 2)
                    StyledBlock(Canvas, AlongBar(R, L.Vertical, full * 9, full * 9 + rem - 1, 2), color, colorTo, L);
            } else if (t > 1) {
                StyledBlock(Canvas, AlongBar(R, L.Vertical, 0, t - 1, 2), color, colorTo, L);
            }
        }
    }

    if (L.ShowPercentage) {
        const QString text = IntToStr(Percent) + QLatin1Char('%');
        if (L.Font)
            Canvas->Font()->Assign(L.Font);
        Canvas->Font()->SetColor(L.FontColor);
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->SetBkMode(TRANSPARENT);
        const TSize ext = Canvas->TextExtent(text);
        const int cx = R.Left + R.Width() / 2;
        const int cy = R.Top + R.Height() / 2;
        if (L.Vertical) {
            const int old = Canvas->Font()->Orientation();
            Canvas->Font()->SetOrientation(900);
            Canvas->TextOut(cx - ext.cy / 2, cy + ext.cx / 2, text);
            Canvas->Font()->SetOrientation(old);
        } else {
            Canvas->TextOut(R.Left + (R.Width() - ext.cx) / 2, R.Top + (R.Height() - ext.cy) / 2, text);
        }
    }

    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetColor(frame);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(R);
}

void DrawProgressPie(TCanvas *Canvas, TRect R, TColor Color, int Percent, bool ForPrinter)
{
    constexpr TColor grey = 0x808080;
    const int w = R.Width();
    const int h = R.Height();
    const int cx = R.Left + w / 2;
    const int cy = R.Top + h / 2;
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetColor(grey);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Ellipse(R);
    DrawLine(Canvas, cx, R.Top, cx, cy);
    const double a = Percent / 100.0 * 2.0 * M_PI;
    DrawLine(Canvas, cx, cy, cx + Nearest((w + 1) * 0.5 * std::sin(a)), cy - Nearest((h + 1) * 0.5 * std::cos(a)));
    if (Percent != 0) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(Color);
        Canvas->FloodFill(cx + 1, ForPrinter ? R.Top - 2 : R.Top + 2, grey, fsBorder);
    }
}

void DrawCenteredValueBar(TCanvas *Canvas, TRect R, int Value, int Max, bool ShowValue, TColor NegativeColor,
                          TColor PositiveColor)
{
    if (Max <= 0)
        return;
    InflateRect(R, -2, -2);
    const int half = R.Width() / 2;
    Value = std::clamp(Value, -Max, Max);
    const int len = Nearest(double(half) * Value / Max);
    const int cx = R.Left + half;
    if (len < 0) {
        SetPenBrush(Canvas, NegativeColor);
        Canvas->Rectangle(cx + len, R.Top, cx, R.Bottom);
    } else if (len > 0) {
        SetPenBrush(Canvas, PositiveColor);
        Canvas->Rectangle(cx, R.Top, cx + len, R.Bottom);
    }
    if (ShowValue) {
        // The value is written over the middle of the bar in the canvas's font.
        Canvas->SetBkMode(TRANSPARENT);
        Canvas->Brush()->SetStyle(bsClear);
        const QString text = IntToStr(Value);
        const TSize ext = Canvas->TextExtent(text);
        Canvas->TextOut(R.Left + (R.Width() - ext.cx) / 2, R.Top + (R.Height() - ext.cy) / 2, text);
    }
}

// ---- glyphs -----------------------------------------------------------------------------

void DrawComboButtonGlyph(TCanvas *Canvas, HWND Wnd, TRect R, int Look, int State, const TColorTones &Tones)
{
    TRect g(R.Right - 17 - 2, R.Top + 1, R.Right - 2, R.Bottom - 1);
    const bool disabled = State == bstDisabled;
    switch (Look) {
    case blThemed:
        DrawThemedPart(Canvas, Wnd, "combobox", CP_DROPDOWNBUTTON, disabled ? 4 : 1, g);
        break;
    case blClassic:
    case blFlat:
        DrawFrameControl(Canvas->Handle(), &g, DFC_SCROLL,
                         DFCS_SCROLLCOMBOBOX | (disabled ? DFCS_INACTIVE : 0u) | (Look == blFlat ? DFCS_FLAT : 0u));
        break;
    case blTones: {
        g.Left += 3;
        SetPenBrush(Canvas, ToneOf(Tones, State).BrushColor);
        Canvas->Rectangle(g);
        Canvas->Pen()->SetColor(Tones.Background.BorderColor);
        DrawLine(Canvas, g.Left + 1, g.Top, g.Left + 1, g.Bottom);
        SetPenBrush(Canvas, Tones.Background.TextColor);
        Canvas->Polygon({{g.Left + 5, g.Top + 8}, {g.Left + 11, g.Top + 8}, {g.Left + 8, g.Top + 11}});
        break;
    }
    default:
        break;
    }
}

void DrawPushButtonGlyph(TCanvas *Canvas, HWND Wnd, TRect R, int Look, int State, const TColorTones &Tones)
{
    switch (Look) {
    case blThemed:
        DrawThemedPart(Canvas, Wnd, "button", BP_PUSHBUTTON, std::clamp(State, 0, 3) + 1, R);
        break;
    case blClassic:
    case blFlat: {
        UINT flags = DFCS_BUTTONPUSH;
        if (State == bstHot)
            flags |= DFCS_HOT;
        else if (State == bstPressed)
            flags |= DFCS_PUSHED;
        else if (State == bstDisabled)
            flags |= DFCS_INACTIVE;
        if (Look == blFlat)
            flags |= DFCS_FLAT;
        DrawFrameControl(Canvas->Handle(), &R, DFC_BUTTON, flags);
        break;
    }
    case blTones: {
        const TColorTone &tone = ToneOf(Tones, State);
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(tone.BrushColor);
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Pen()->SetColor(tone.BorderColor);
        Canvas->Rectangle(R);
        break;
    }
    default:
        break;
    }
}

void DrawSpinButtonGlyphs(TCanvas *Canvas, HWND Wnd, TRect R, int Look, int State, const TColorTones &Tones)
{
    const TRect g(R.Right - 15 - 1, R.Top - 1, R.Right - 1, R.Bottom - 1);
    const int mid = g.Top + g.Height() / 2;
    const bool disabled = State == bstDisabled;
    TRect up(g.Left, g.Top, g.Right, mid);
    TRect down(g.Left, mid + 1, g.Right, g.Bottom);
    switch (Look) {
    case blThemed:
        down.Top = mid;
        DrawThemedPart(Canvas, Wnd, "spin", SPNP_UP, disabled ? 4 : 1, up);
        DrawThemedPart(Canvas, Wnd, "spin", SPNP_DOWN, disabled ? 4 : 1, down);
        break;
    case blClassic:
    case blFlat: {
        const UINT extra = (disabled ? DFCS_INACTIVE : 0u) | (Look == blFlat ? DFCS_FLAT : 0u);
        DrawFrameControl(Canvas->Handle(), &up, DFC_SCROLL, DFCS_SCROLLUP | extra);
        DrawFrameControl(Canvas->Handle(), &down, DFC_SCROLL, DFCS_SCROLLDOWN | extra);
        break;
    }
    case blTones: {
        SetPenBrush(Canvas, ToneOf(Tones, State).BrushColor);
        Canvas->Rectangle(up);
        Canvas->Rectangle(down);
        SetPenBrush(Canvas, clBlack);
        Canvas->Polygon({{g.Left + 5, g.Top + 5}, {g.Left + 9, g.Top + 5}, {g.Left + 7, g.Top + 3}});
        Canvas->Polygon({{g.Left + 5, mid + 2}, {g.Left + 9, mid + 2}, {g.Left + 7, mid + 4}});
        break;
    }
    default:
        break;
    }
}

void DrawSmallTriangle(TCanvas *Canvas, int X, int Y, TColor Color)
{
    SetPenBrush(Canvas, Color);
    Canvas->Polygon({{X - 3, Y}, {X + 3, Y}, {X, Y + 3}});
}

void DrawCellShape(TCanvas *Canvas, int X, int Y, int W, int H, int Shape, TColor FillColor, TColor BorderColor)
{
    if (Shape < csRectangle || Shape > csHalfStar)
        return;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(FillColor);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetColor(BorderColor);
    if (Shape == csCircle || Shape == csSquare || Shape == csRoundSquare)
        W = H = std::min(W, H);
    const int w2 = W / 2;
    const int h2 = H / 2;
    const int we = W / 2 * 2; // rounded down to even
    const int he = H / 2 * 2;
    auto star = [&](std::initializer_list<int> ks) {
        const int cx = X + w2;
        const int cy = Y + h2;
        std::vector<TPoint> pts;
        for (int k : ks) {
            const double a = k * 36.0 * M_PI / 180.0;
            const double rx = (k % 2 == 0) ? w2 : w2 / 3;
            const double ry = (k % 2 == 0) ? h2 : h2 / 3;
            pts.push_back({cx + Nearest(std::sin(a) * rx), cy - Nearest(std::cos(a) * ry)});
        }
        Canvas->Polygon(pts);
    };
    switch (Shape) {
    case csRectangle:
    case csSquare:
        Canvas->Rectangle(X + 1, Y + 1, X + W - 1, Y + H - 1);
        break;
    case csCircle:
    case csEllips:
        Canvas->Ellipse(X, Y, X + W, Y + H);
        break;
    case csTriangleLeft:
        Canvas->Polygon({{X + W, Y}, {X + W, Y + H}, {X, Y + h2}});
        break;
    case csTriangleRight:
        Canvas->Polygon({{X, Y}, {X, Y + H}, {X + W, Y + h2}});
        break;
    case csTriangleUp:
        Canvas->Polygon({{X, Y + H}, {X + W, Y + H}, {X + w2, Y}});
        break;
    case csTriangleDown:
        Canvas->Polygon({{X, Y}, {X + W, Y}, {X + w2, Y + H}});
        break;
    case csDiamond:
        Canvas->Polygon({{X, Y + h2}, {X + w2, Y}, {X + 2 * w2, Y + h2}, {X + w2, Y + 2 * h2}});
        break;
    case csLineVert:
        Canvas->FillRect(TRect(X + w2, Y, X + w2 + 1, Y + H));
        break;
    case csLineHorz:
        Canvas->FillRect(TRect(X, Y + h2, X + W, Y + h2 + 1));
        break;
    case csRoundRect:
    case csRoundSquare:
        Canvas->RoundRect(X, Y, X + W, Y + H, 10, 10);
        break;
    case csStar:
        star({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        break;
    case csHalfStar:
        star({0, 5, 6, 7, 8, 9});
        break;
    case csArrowUp:
        Canvas->Polygon({{X, Y + h2}, {X + we / 2, Y}, {X + we, Y + h2}, {X + 3 * (we / 4), Y + h2},
                         {X + 3 * (we / 4), Y + H}, {X + we / 4, Y + H}, {X + we / 4, Y + h2}});
        break;
    case csArrowDown:
        Canvas->Polygon({{X, Y + h2}, {X + we / 2, Y + H}, {X + we, Y + h2}, {X + 3 * (we / 4), Y + h2},
                         {X + 3 * (we / 4), Y}, {X + we / 4, Y}, {X + we / 4, Y + h2}});
        break;
    case csArrowLeft:
        Canvas->Polygon({{X, Y + he / 2}, {X + w2, Y}, {X + w2, Y + he / 4}, {X + W, Y + he / 4},
                         {X + W, Y + 3 * (he / 4)}, {X + w2, Y + 3 * (he / 4)}, {X + w2, Y + he}});
        break;
    case csArrowRight:
        Canvas->Polygon({{X + W, Y + he / 2}, {X + w2, Y}, {X + w2, Y + he / 4}, {X, Y + he / 4},
                         {X, Y + 3 * (he / 4)}, {X + w2, Y + 3 * (he / 4)}, {X + w2, Y + he}});
        break;
    default:
        break;
    }
}

// ---- bitmaps ------------------------------------------------------------------------------

void DrawTransparentBitmap(TCanvas *Canvas, TBitmap *Bitmap, TColor BackgroundColor, const TRect &R)
{
    if (!Bitmap || Bitmap->Width() <= 0 || Bitmap->Height() <= 0)
        return;
    QImage work = Bitmap->ToImage().convertToFormat(QImage::Format_RGB32);
    const QRgb key = work.pixel(0, 0);
    const QRgb back = ColorToQColor(BackgroundColor).rgb();
    for (int y = 0; y < work.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(work.scanLine(y));
        for (int x = 0; x < work.width(); ++x)
            if (line[x] == key)
                line[x] = back;
    }
    TBitmap out;
    out.LoadFromImage(work);
    Canvas->Draw(R.Left, R.Top, &out);
}

namespace {

// A node glyph: a framed square with a minus, and a plus when closed.
QImage NodeGlyph(int size, bool open, bool leaf)
{
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(QColor(0xFF, 0x00, 0xFF)); // the key colour, top-left
    QPainter p(&img);
    const int box = leaf ? 9 : size;
    const int o = (size - box) / 2;
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::white);
    p.drawRect(o, o, box - 1, box - 1);
    p.setPen(Qt::black);
    const int c = o + box / 2;
    p.drawLine(o + 2, c, o + box - 3, c);
    if (!open)
        p.drawLine(c, o + 2, c, o + box - 3);
    return img;
}

void EnsureNodeGlyphs()
{
    static const bool done = [] {
        struct G { const char *name; int size; bool open; bool leaf; };
        for (const G &g : {G{"LSGLEAFCLOSE", 16, false, true}, G{"LSGLEAFOPEN", 16, true, true},
                           G{"XPNODEC", 9, false, false}, G{"XPNODEO", 9, true, false}}) {
            const QString name = QString::fromLatin1(g.name);
            if (!ResourceBitmapExists(name))
                RegisterResourceBitmap(name, [g] { return NodeGlyph(g.size, g.open, g.leaf); });
        }
        return true;
    }();
    (void)done;
}

} // namespace

void DrawResourceBitmap(TCanvas *Canvas, TColor BackgroundColor, const TRect &R, const QString &ResourceName)
{
    EnsureNodeGlyphs();
    const QImage img = FindResourceBitmap(ResourceName);
    if (img.isNull())
        return;
    TBitmap bmp;
    bmp.LoadFromImage(img);
    DrawTransparentBitmap(Canvas, &bmp, BackgroundColor, R);
}

void DrawErrorZigzag(TWinControl *Owner, TCanvas *Canvas, const QString &Text, TRect R, int YOffset, int ErrorPos,
                     int ErrorLength)
{
    // Character positions as a borderless single-line edit in the owner's
    // font lays them out: the left edge of each character, on the top line.
    TCanvas *measure = ScreenCanvas();
    measure->Font()->Assign(Owner ? Owner->Font() : Canvas->Font());
    const int n = int(Text.size());
    auto posX = [&](int i) { return i <= 0 ? 0 : measure->TextWidth(Text.left(std::min(i, n))); };
    ErrorPos = std::max(0, ErrorPos);
    const int lastX = posX(n - 1);
    const int sx = ErrorPos >= n ? lastX + 4 : posX(ErrorPos);
    const int sy = 0;
    const int endIndex = ErrorPos + ErrorLength - 1;
    const int ex = ErrorPos + ErrorLength >= n ? lastX + 4 : posX(endIndex);
    const int ey = sy;

    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetColor(clRed);
    Canvas->Pen()->SetWidth(2);
    Canvas->MoveTo(R.Left + sx, R.Top + sy + YOffset + 3);
    int d = 0;
    int x = sx;
    for (; x <= ex; x += 3) {
        Canvas->LineTo(R.Left + x + 3, R.Top + ey + YOffset + d);
        d = 3 - d;
    }
    Canvas->LineTo(R.Left + x + 3, R.Top + ey + YOffset + d);
}

// ---- layered windows ----------------------------------------------------------------------

bool CallUpdateLayeredWindow(HWND Wnd, HDC Dst, const TPoint *DstPos, const TSize *Size, HDC Src,
                             const TPoint *SrcPos, TColor Key, const BLENDFUNCTION *Blend, DWORD Flags)
{
    return UpdateLayeredWindow(Wnd, Dst, DstPos, Size, Src, SrcPos, Key, Blend, Flags);
}

bool CallSetLayeredWindowAttributes(HWND Wnd, TColor Key, BYTE Alpha, DWORD Flags)
{
    return SetLayeredWindowAttributes(Wnd, Key, Alpha, Flags);
}
