#include "platform/ui/uxtheme.h"

#include <QStringList>
#include <algorithm>
#include <vector>

struct TThemeData
{
    QString className;
};

namespace {

const char *const kClasses[] = {"button", "combobox", "spin", "header", "progress", "edit"};

struct Face
{
    TColor top, bottom, border, glyph;
};

// The look of a push-like face per state (1 normal, 2 hot, 3 pressed, 4 disabled).
Face FaceFor(int state)
{
    switch (state) {
    case 2: return {RGB(0xEA, 0xF6, 0xFD), RGB(0xBE, 0xE6, 0xFD), RGB(0x3C, 0x7F, 0xB1), RGB(0x00, 0x00, 0x00)};
    case 3: return {RGB(0xC4, 0xE5, 0xF6), RGB(0x98, 0xD1, 0xEF), RGB(0x2C, 0x62, 0x8B), RGB(0x00, 0x00, 0x00)};
    case 4: return {RGB(0xF4, 0xF4, 0xF4), RGB(0xF4, 0xF4, 0xF4), RGB(0xAD, 0xB2, 0xB5), RGB(0xA0, 0xA0, 0xA0)};
    default: return {RGB(0xF2, 0xF2, 0xF2), RGB(0xD5, 0xD5, 0xD5), RGB(0x70, 0x70, 0x70), RGB(0x00, 0x00, 0x00)};
    }
}

TColor Mix(TColor a, TColor b, int num, int den)
{
    if (den <= 0)
        return a;
    auto ch = [&](int ca, int cb) { return ca + (cb - ca) * num / den; };
    return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
}

// A vertical two-colour face with a one-pixel border.
void PaintFace(TCanvas *c, const TRect &r, const Face &f)
{
    const int h = r.Height();
    for (int y = 0; y < h; ++y) {
        c->Brush()->SetColor(Mix(f.top, f.bottom, y, std::max(1, h - 1)));
        c->FillRect(TRect(r.Left, r.Top + y, r.Right, r.Top + y + 1));
    }
    c->Brush()->SetColor(f.border);
    c->FrameRect(r);
}

// A filled arrow of size s centred in r; dir 0 down, 1 up, 2 right, 3 left.
void PaintArrow(TCanvas *c, const TRect &r, int dir, TColor color)
{
    const int s = std::max(2, std::min(r.Width(), r.Height()) / 4);
    const int cx = r.Left + r.Width() / 2;
    const int cy = r.Top + r.Height() / 2;
    std::vector<TPoint> pts;
    switch (dir) {
    case 0: pts = {{cx - s, cy - s / 2}, {cx + s, cy - s / 2}, {cx, cy + s / 2 + 1}}; break;
    case 1: pts = {{cx - s, cy + s / 2}, {cx + s, cy + s / 2}, {cx, cy - s / 2 - 1}}; break;
    case 2: pts = {{cx - s / 2, cy - s}, {cx - s / 2, cy + s}, {cx + s / 2 + 1, cy}}; break;
    default: pts = {{cx + s / 2, cy - s}, {cx + s / 2, cy + s}, {cx - s / 2 - 1, cy}}; break;
    }
    c->Brush()->SetColor(color);
    c->Pen()->SetColor(color);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Polygon(pts);
}

// A tick three pixels thick, seven wide, centred in the box, in the brush colour.
void PaintTick(TCanvas *c, const TRect &box)
{
    const int x = box.Left + (box.Width() - 7) / 2;
    const int y = box.Top + (box.Height() - 7) / 2 - 1;
    for (int i = 0; i < 7; ++i) {
        const int top = i < 3 ? y + 2 + i : y + 4 - (i - 2);
        c->FillRect(TRect(x + i, top, x + i + 1, top + 3));
    }
}

void PaintPart(TCanvas *c, const QString &cls, int part, int state, const TRect &r)
{
    c->Brush()->SetStyle(bsSolid);
    if (cls == QLatin1String("button")) {
        if (part == BP_PUSHBUTTON) {
            PaintFace(c, r, FaceFor(state));
            return;
        }
        // Check boxes and radio buttons: states come in fours (normal, hot,
        // pressed, disabled); check boxes are unchecked 1-4, checked 5-8 and
        // mixed 9-12, radios unchecked 1-4 and checked 5-8. Each mark must
        // read on its own: a tick, a dot, a small square for mixed.
        const int look = ((state - 1) % 4) + 1;
        const int group = (state - 1) / 4; // 0 unchecked, 1 checked, 2 mixed
        const bool disabled = look == 4;
        const Face f = FaceFor(look);
        c->Brush()->SetColor(disabled ? RGB(0xF4, 0xF4, 0xF4) : clWhite);
        c->Pen()->SetColor(f.border);
        c->Pen()->SetWidth(1);
        c->Pen()->SetStyle(psSolid);
        if (part == BP_RADIOBUTTON)
            c->Ellipse(r);
        else
            c->Rectangle(r);
        const TColor mark = disabled ? RGB(0xA0, 0xA0, 0xA0) : RGB(0x20, 0x40, 0x80);
        c->Brush()->SetColor(mark);
        c->Pen()->SetColor(mark);
        if (part == BP_RADIOBUTTON) {
            if (group >= 1) {
                TRect in = r;
                InflateRect(in, -3, -3);
                c->Ellipse(in);
            }
        } else if (group == 1) {
            PaintTick(c, r);
        } else if (group == 2) {
            TRect in = r;
            InflateRect(in, -std::max(3, r.Width() / 4), -std::max(3, r.Height() / 4));
            c->FillRect(in);
        }
        return;
    }
    if (cls == QLatin1String("combobox")) {
        PaintFace(c, r, FaceFor(state));
        PaintArrow(c, r, 0, FaceFor(state).glyph);
        return;
    }
    if (cls == QLatin1String("spin")) {
        PaintFace(c, r, FaceFor(state));
        const int dir = part == SPNP_UP ? 1 : part == SPNP_DOWN ? 0 : part == SPNP_UPHORZ ? 2 : 3;
        PaintArrow(c, r, dir, FaceFor(state).glyph);
        return;
    }
    if (cls == QLatin1String("header")) {
        Face f = FaceFor(state == 1 ? 1 : state);
        f.top = clWhite;
        f.bottom = RGB(0xF0, 0xF0, 0xF0);
        PaintFace(c, r, f);
        return;
    }
    if (cls == QLatin1String("progress")) {
        if (part == PP_CHUNK || part == PP_CHUNKVERT) {
            c->Brush()->SetColor(RGB(0x06, 0xB0, 0x25));
            c->FillRect(r);
        } else {
            PaintFace(c, r, Face{RGB(0xF3, 0xF3, 0xF3), RGB(0xE6, 0xE6, 0xE6), RGB(0xBC, 0xBC, 0xBC), clBlack});
        }
        return;
    }
    // "edit" and anything else: a white field with a thin border.
    PaintFace(c, r, Face{clWhite, clWhite, RGB(0xAB, 0xAD, 0xB3), clBlack});
}

} // namespace

HTHEME OpenThemeData(HWND, const QString &ClassList)
{
    for (const QString &part : ClassList.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed().toLower();
        for (const char *known : kClasses)
            if (name == QLatin1String(known))
                return new TThemeData{name};
    }
    return nullptr;
}

HRESULT CloseThemeData(HTHEME Theme)
{
    delete Theme;
    return S_OK;
}

HRESULT DrawThemeBackground(HTHEME Theme, HDC DC, int PartId, int StateId, const TRect *Rect, const TRect *Clip)
{
    if (!Theme || !DC || !Rect)
        return E_HANDLE;
    if (Rect->IsEmpty())
        return S_OK;
    // The canvas's pen, brush and clip are the caller's: they come back unchanged.
    const int saved = DC->SaveDC();
    if (Clip)
        DC->IntersectClipRect(Clip->Left, Clip->Top, Clip->Right, Clip->Bottom);
    PaintPart(DC, Theme->className, PartId, StateId, *Rect);
    DC->RestoreDC(saved);
    return S_OK;
}

QString ThemeClassName(HTHEME Theme)
{
    return Theme ? Theme->className : QString();
}
