// The clock's drawing: the face (background, border, tick marks, numbers,
// AM/PM box) into a cache, the hands over a copy of it, and the AM/PM roll.
// Angles are clock angles: 0 at 12 o'clock, growing clockwise.

#include "dropdown/watch.h"

#include "dropdown/dropdowndraw.h"
#include "platform/os/process.h"
#include "platform/rtl/sysutils.h"

#include <cmath>

namespace {

bool IsSet(TColor C)
{
    return C != clNone;
}

// The point at a clock angle (degrees) and distance from the centre.
TPoint At(TPoint C, double Degrees, double Distance)
{
    const double r = Degrees * M_PI / 180;
    return TPoint(int(Round(C.X + Distance * std::sin(r))), int(Round(C.Y - Distance * std::cos(r))));
}

void Line(TCanvas *C, TPoint A, TPoint B, int DX = 0, int DY = 0)
{
    C->MoveTo(A.X + DX, A.Y + DY);
    C->LineTo(B.X + DX, B.Y + DY);
}

void SetPen(TCanvas *C, TColor Color, int Width)
{
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetColor(Color);
    C->Pen()->SetWidth(Width);
}

} // namespace

void TLoomWatch::Paint()
{
    RepaintAll();
}

void TLoomWatch::ShowOnWindow(TBitmap *Bitmap)
{
    Canvas()->Draw(0, 0, Bitmap);
}

void TLoomWatch::RepaintAll()
{
    const TRect client = ClientRect();
    FBKGCache->SetSize(client.Width(), client.Height());
    TCanvas *cache = FBKGCache->Canvas();
    // The face outside its shape shows what the window held.
    cache->CopyRect(client, Canvas(), client);
    DrawBackground(cache, client);
    DrawTickMarks(cache);
    DrawNumbers(cache);
    DrawAMPM(cache);
    ShowOnWindow(FBKGCache.get());
    DrawHands(Canvas());
}

void TLoomWatch::RedrawHands()
{
    if (FBKGCache->Width() != Width() || FBKGCache->Height() != Height()) {
        Invalidate();
        return;
    }
    TBitmap frame;
    frame.SetSize(FBKGCache->Width(), FBKGCache->Height());
    frame.Canvas()->Draw(0, 0, FBKGCache.get());
    DrawHands(frame.Canvas());
    ShowOnWindow(&frame);
}

void TLoomWatch::DrawBackground(TCanvas *C, const TRect &R)
{
    const TWatchAppearance *a = FAppearance.get();
    const TWatchShape shape = a->Shape();
    const TRect f = shape == wsCircle ? GetWatchRect() : R;
    HRGN clip = nullptr;
    if (shape == wsCircle)
        clip = CreateEllipticRgn(f.Left - 1, f.Top - 1, f.Right + 2, f.Bottom + 2);
    else if (shape == wsRoundRect)
        clip = CreateRoundRectRgn(f.Left - 1, f.Top - 1, f.Right + 2, f.Bottom + 2, 20, 20);
    if (clip)
        SelectObject(C->Handle(), clip);
    if (IsSet(a->BackgroundColor()) && IsSet(a->BackgroundColorTo())) {
        DrawGradient(C, a->BackgroundColor(), a->BackgroundColorTo(), a->BackgroundGradient() == wgRadial, f, 80);
    } else if (IsSet(a->BackgroundColor())) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(a->BackgroundColor());
        C->FillRect(f);
    }
    if (IsSet(a->BorderColor()) && a->BorderWidth() > 0) {
        SetPen(C, a->BorderColor(), a->BorderWidth());
        C->Brush()->SetStyle(bsClear);
        if (shape == wsCircle)
            C->Ellipse(f);
        else if (shape == wsRect)
            C->Rectangle(R);
        else
            C->RoundRect(R, 20, 20);
    }
    if (clip) {
        C->SelectClipRgn(nullptr);
        DeleteObject(clip);
    }
    TGraphic *picture = a->Picture()->Graphic();
    if (picture && !picture->Empty()) {
        TBitmap layer;
        layer.SetSize(R.Width(), R.Height());
        layer.Canvas()->Brush()->SetColor(clWhite);
        layer.Canvas()->FillRect(TRect(0, 0, R.Width(), R.Height()));
        layer.Canvas()->Draw(0, 0, picture);
        layer.SetTransparentColor(layer.Canvas()->Pixels(0, R.Height() - 1));
        layer.SetTransparent(true);
        C->Draw(R.Left, R.Top, &layer);
    }
}

void TLoomWatch::DrawTickMarks(TCanvas *C)
{
    const TWatchAppearance *a = FAppearance.get();
    const TTickMarks marks = a->TickMarks();
    if (marks == tmNone)
        return;
    const TPoint c = GetWatchCenter();
    const double ro = GetRadius() - a->BorderWidth() / 2;
    const double ri = a->HourMarkLength() > 0 ? ro - a->HourMarkLength() : 0.9 * ro;
    SetPen(C, a->HourColor(), a->HourMarkWidth());
    for (int q = 0; q < 4; ++q) {
        const double deg = q * 90;
        const TPoint from = At(c, deg, ri), to = At(c, deg, ro);
        if (a->HourMarkStyle() == hmsQuartDblLine) {
            // Shifted across the mark: vertically at 3 and 9, horizontally at 12 and 6.
            const bool side = q % 2 == 1;
            const int dx = side ? 0 : 2, dy = side ? 2 : 0;
            Line(C, from, to, -dx, -dy);
            Line(C, from, to, dx, dy);
        } else {
            Line(C, from, to);
        }
    }
    if (marks == tmAll || marks == tmHours)
        for (int h = 1; h < 12; ++h)
            if (h % 3 != 0)
                Line(C, At(c, h * 30, ri), At(c, h * 30, ro));
    if (marks == tmAll) {
        SetPen(C, a->MinuteColor(), a->MinuteMarkWidth());
        const double mi = a->MinuteMarkLength() > 0 ? ro - a->MinuteMarkLength() : 0.95 * ro;
        for (int m = 0; m < 60; ++m)
            if (m % 5 != 0)
                Line(C, At(c, m * 6, mi), At(c, m * 6, ro));
    }
}

void TLoomWatch::DrawNumbers(TCanvas *C)
{
    const TWatchAppearance *a = FAppearance.get();
    if (!FShowNumbers || (a->TickMarks() != tmAll && a->TickMarks() != tmQuartHours))
        return;
    const TPoint c = GetWatchCenter();
    const double ro = GetRadius() - a->BorderWidth() / 2;
    const int l = a->HourMarkLength() > 0 ? a->HourMarkLength() : int(Round(ro - 0.9 * ro)) + 2;
    C->Font()->Assign(a->HourFont());
    C->Brush()->SetStyle(bsClear);
    for (int i = 1; i <= 12; ++i) {
        if (a->TickMarks() == tmQuartHours && i % 3 != 0)
            continue;
        const QString text = QString::number(i);
        const TSize size = C->TextExtent(text);
        const int d = i == 10 ? int(Round(0.2 * size.cy)) : i == 11 ? int(Round(0.15 * size.cy)) : 0;
        const double rho = ro - (l + 2) - l + l / 2 - d;
        const double rad = i * 30 * M_PI / 180;
        const int ax = c.X + int(Round(rho * std::sin(rad))) + 1;
        const int ay = c.Y - int(Round(rho * std::cos(rad))) + 1;
        C->TextOut(ax - size.cx / 2 - 1, ay - size.cy / 2 - 1, text);
    }
}

void TLoomWatch::DrawAMPMFrame(TCanvas *C, const TRect &R)
{
    if (FAppearance->AMPMFrame() == apRect)
        C->Rectangle(R);
    else
        C->RoundRect(R, 5, 5);
}

void TLoomWatch::DrawAMPM(TCanvas *C)
{
    if (!FShowAMPM)
        return;
    const TWatchAppearance *a = FAppearance.get();
    const TRect box = GetAMPMRect();
    if (IsSet(a->AMPMColor())) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(a->AMPMColor());
    } else {
        C->Brush()->SetStyle(bsClear);
    }
    SetPen(C, IsSet(a->AMPMBorderColor()) ? a->AMPMBorderColor() : clBlack, 1);
    if (!IsSet(a->AMPMBorderColor()))
        C->Pen()->SetStyle(psClear);
    if (IsSet(a->AMPMColor()) || IsSet(a->AMPMBorderColor()))
        DrawAMPMFrame(C, box);
    C->Font()->Assign(a->AMPMFont());
    C->Brush()->SetStyle(bsClear);
    TRect r = box;
    C->DrawText(FAM ? QStringLiteral("AM") : QStringLiteral("PM"), r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

void TLoomWatch::DrawCenterPoint(TCanvas *C)
{
    const TWatchAppearance *a = FAppearance.get();
    const int s = a->CenterPointSize();
    if (s <= 0)
        return;
    const TPoint c = GetWatchCenter();
    auto square = [&](int side) {
        const int l = int(Round(c.X - side / 2.0)), t = int(Round(c.Y - side / 2.0));
        return TRect(l, t, l + side, t + side);
    };
    if (IsSet(a->CenterPointColor())) {
        SetPen(C, a->CenterPointColor(), 1);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(a->CenterPointColor());
        C->Ellipse(square(s));
    }
    int w = 0;
    C->Brush()->SetStyle(bsClear);
    if (IsSet(a->CenterPointOuterBorderColor())) {
        w = int(Round(0.2 * s));
        SetPen(C, a->CenterPointOuterBorderColor(), w);
        C->Ellipse(square(s));
    }
    if (IsSet(a->CenterPointBorderColor())) {
        SetPen(C, a->CenterPointBorderColor(), int(Round(0.1 * s)));
        C->Ellipse(square(s - w));
    }
}

void TLoomWatch::DrawHands(TCanvas *C)
{
    const TWatchAppearance *a = FAppearance.get();
    int h, m, s, ms;
    DecodeCurrent(h, m, s, ms);
    // The live clock's half of the day follows the hour, without the roll.
    if (FSettings->Auto() && FAM != (h < 12)) {
        FAM = h < 12;
        Invalidate();
    }
    const TPoint c = GetWatchCenter();
    const double r = GetRadius();
    const double hourDeg = 30 * (h % 12) + 6.0 * m / 12;
    const double minuteDeg = 6.0 * m;
    const double secondDeg = 6.0 * s;
    auto lineHand = [&](double deg, double back, double fwd, int dx, int dy) {
        Line(C, At(c, deg + 180, back * r), At(c, deg, fwd * r), dx, dy);
    };
    auto kite = [&](double deg, double tip, TColor color, int dx, int dy) {
        std::vector<TPoint> p = {At(c, deg + 180, 0.1 * r), At(c, deg - 90, 0.05 * r), At(c, deg, tip * r),
                                 At(c, deg + 90, 0.05 * r)};
        for (TPoint &pt : p) {
            pt.X += dx;
            pt.Y += dy;
        }
        SetPen(C, color, 1);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(color);
        C->Polygon(p);
    };
    if (a->PointerStyle() == psPointer) {
        if (IsSet(a->HourPointerShadow()))
            kite(hourDeg, 0.5, a->HourPointerShadow(), 1, 3);
        kite(hourDeg, 0.5, a->HourPointer(), 0, 0);
        if (IsSet(a->MinutePointerShadow()))
            kite(minuteDeg, 0.7, a->MinutePointerShadow(), 1, 3);
        kite(minuteDeg, 0.7, a->MinutePointer(), 0, 0);
    } else {
        // The short-line and arrow shapes are drawn as lines until they get
        // a look of their own: a clock without hands tells no time.
        if (IsSet(a->HourPointerShadow())) {
            SetPen(C, a->HourPointerShadow(), a->HourPointerSize());
            lineHand(hourDeg, 0.1, 0.46, -1, 3);
        }
        if (IsSet(a->MinutePointerShadow())) {
            SetPen(C, a->MinutePointerShadow(), a->MinutePointerSize());
            lineHand(minuteDeg, 0.1, 0.65, 0, 3);
        }
        SetPen(C, a->HourPointer(), a->HourPointerSize());
        lineHand(hourDeg, 0.1, 0.5, 0, 0);
        SetPen(C, a->MinutePointer(), a->MinutePointerSize());
        lineHand(minuteDeg, 0.1, 0.7, 0, 0);
    }
    if (FSettings->Auto() && FSettings->Second()) {
        SetPen(C, a->SecondPointer(), a->SecondPointerSize());
        lineHand(secondDeg, 0.2, 0.9, 0, 0);
    }
    DrawCenterPoint(C);
}

void TLoomWatch::PlayAMPMRoll(bool ToPM)
{
    const TWatchAppearance *a = FAppearance.get();
    const TRect box = GetAMPMRect();
    const int w = box.Width() - 2, h = box.Height() - 2;
    if (w <= 0 || h <= 0 || FBKGCache->Width() == 0)
        return;
    TBitmap strip;
    strip.SetSize(w, 2 * h);
    TCanvas *s = strip.Canvas();
    s->Brush()->SetColor(a->AMPMColor());
    s->FillRect(TRect(0, 0, w, 2 * h));
    s->Font()->Assign(a->AMPMFont());
    s->Brush()->SetStyle(bsClear);
    TRect upper(0, 0, w, h), lower(0, h, w, 2 * h);
    s->DrawText(QStringLiteral("AM"), upper, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    s->DrawText(QStringLiteral("PM"), lower, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const TRect inner(box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1);
    for (int i = 1; i <= h; ++i) {
        TBitmap frame;
        frame.SetSize(FBKGCache->Width(), FBKGCache->Height());
        TCanvas *f = frame.Canvas();
        f->Draw(0, 0, FBKGCache.get());
        const int offset = ToPM ? i : h - i;
        f->CopyRect(inner, s, TRect(0, offset, w, offset + h));
        SetPen(f, a->AMPMBorderColor(), 1);
        f->Brush()->SetStyle(bsClear);
        DrawAMPMFrame(f, box);
        DrawHands(f);
        ShowOnWindow(&frame);
        ShowDrawnNow();
        Sleep(10);
    }
}
