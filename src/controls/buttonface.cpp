#include "controls/buttonface.h"

#include <algorithm>
#include <mutex>

TColor BlendHotTrackColor(TColor Color, TColor HotTrackColor, int HotTrackStep)
{
    const TColor c = ColorToRGB(Color);
    const TColor h = ColorToRGB(HotTrackColor);
    const double t = double(HotTrackStep) / LbHotTrackSteps;
    auto mix = [t](int a, int b) { return int(a * (1.0 - t) + b * t); };
    return RGB(mix(GetRValue(c), GetRValue(h)), mix(GetGValue(c), GetGValue(h)), mix(GetBValue(c), GetBValue(h)));
}

void DrawGradientBands(TCanvas *Canvas, TColor FromColor, TColor ToColor, int Left, int Top, int Right, int Bottom)
{
    const TPenStyle saved = Canvas->Pen()->Style();
    Canvas->Pen()->SetStyle(psClear);
    const int extent = Bottom - Top;
    const int band = extent / 31 + 1;
    const TColor f = ColorToRGB(FromColor), t = ColorToRGB(ToColor);
    double r = GetRValue(f), g = GetGValue(f), b = GetBValue(f);
    const double dr = (GetRValue(t) - GetRValue(f)) / 31.0;
    const double dg = (GetGValue(t) - GetGValue(f)) / 31.0;
    const double db = (GetBValue(t) - GetBValue(f)) / 31.0;
    for (int i = 0; i <= 31; ++i) {
        Canvas->Brush()->SetColor(RGB(int(r), int(g), int(b)));
        const int top = Top + extent * i / 31;
        Canvas->FillRect(Rect(Left, top, Right, std::min(top + band, Bottom)));
        r += dr;
        g += dg;
        b += db;
    }
    Canvas->Pen()->SetStyle(saved);
}

void DrawGlyphTransparent(TCanvas *Canvas, TBitmap *Glyph, int X, int Y, int SourceX, int FrameHeight,
                          int FrameWidth, int SourceY)
{
    if (!Glyph || FrameWidth <= 0 || FrameHeight <= 0 || Glyph->Empty())
        return;
    TBitmap strip;
    TBitmap frame;
    try {
        strip.Assign(Glyph);
        strip.SetTransparent(false);
        frame.Assign(Glyph);
        frame.SetTransparent(false);
    } catch (const Exception &) {
        // A copy that fails leaves what was copied; the face is still drawn.
    }
    // The frame starts as the strip's top-left corner, so a source beyond the
    // strip shows the first frame.
    frame.SetSize(FrameWidth, FrameHeight);
    frame.Canvas()->Draw(-SourceX, -SourceY, &strip);
    frame.SetTransparentColor(frame.Canvas()->Pixels(0, FrameHeight - 1));
    frame.SetTransparent(true);
    Canvas->Draw(X, Y, &frame);
}

namespace {

void DrawArrow(TCanvas *Canvas, int X, int Y)
{
    RegisterLbButtonBitmaps();
    TBitmap arrow;
    try {
        arrow.LoadFromResourceName(QStringLiteral("LBARROW"));
    } catch (const Exception &) {
        return;
    }
    arrow.SetTransparentColor(arrow.Canvas()->Pixels(0, arrow.Height() - 1));
    arrow.SetTransparent(true);
    Canvas->Draw(X, Y, &arrow);
}

UINT AlignmentFlag(TAlignment a)
{
    switch (a) {
    case taLeftJustify: return DT_LEFT;
    case taRightJustify: return DT_RIGHT;
    default: return DT_CENTER;
    }
}

} // namespace

void DrawButtonFace(TCanvas *Canvas, int W, int H, TAlignment Alignment, const QString &CaptionIn,
                    TLbButtonLayout Layout, TFont *Font, TColor ShadowColor, TColor LightColor,
                    TColor HotTrackColor, TColor ColorWhenDown, TColor Color, TLbButtonStyle Style,
                    bool HasPopupMenu, bool WordWrap, bool Flat, bool Enabled, bool Hot, bool Down,
                    TBitmap *Glyph, int NumGlyphs, int HotTrackStep)
{
    QString caption = CaptionIn;

    // 1. Pressed state and its offset.
    if (!Enabled)
        Down = false;
    const int d = Down && Style != bsEncarta ? 1 : 0;

    // 2. Face colour.
    TColor F = ColorToRGB(Color);
    if (Enabled && HotTrackColor != clNone)
        F = BlendHotTrackColor(Color, HotTrackColor, HotTrackStep);
    if (Down && ColorWhenDown != clNone)
        F = ColorWhenDown;

    TPen *pen = Canvas->Pen();
    TBrush *brush = Canvas->Brush();

    // 3. Background.
    switch (Style) {
    case bsShape:
        brush->SetColor(LbTransparentKey);
        Canvas->Rectangle(-1, -1, W + 1, H + 1);
        break;
    case bsNormal:
    case bsEncarta:
    case bsOld:
        brush->SetColor(F);
        Canvas->Rectangle(-1, -1, W + 1, H + 1);
        break;
    case bsModern:
        DrawGradientBands(Canvas, LightColor, F, 2, 2, W - 2, H / 4 + d);
        DrawGradientBands(Canvas, F, LightColor, 2, H / 4 + d, W - 2, H - 1);
        break;
    case bsQuicken:
        break;
    }
    brush->SetStyle(bsClear);

    // 4. Edges.
    const bool edges = (Enabled && (!Flat || Hot || Down)) || (!Enabled && !Flat);
    pen->SetStyle(psSolid);
    switch (Style) {
    case bsNormal:
    case bsEncarta:
        if (edges) {
            pen->SetColor(Down ? ShadowColor : LightColor);
            Canvas->MoveTo(0, H - 1);
            Canvas->LineTo(0, 0);
            Canvas->LineTo(W - 1, 0);
            pen->SetColor(Down ? LightColor : ShadowColor);
            Canvas->LineTo(W - 1, H - 1);
            Canvas->LineTo(0, H - 1);
        }
        break;
    case bsOld:
        if (edges) {
            pen->SetColor(ShadowColor);
            if (Down) {
                Canvas->MoveTo(1, H - 3);
                Canvas->LineTo(1, 1);
                Canvas->LineTo(W - 2, 1);
            } else {
                Canvas->MoveTo(W - 2, 0);
                Canvas->LineTo(W - 2, H - 2);
                Canvas->LineTo(0, H - 2);
            }
            pen->SetColor(Down ? cl3DDkShadow : LightColor);
            Canvas->MoveTo(0, H - 1);
            Canvas->LineTo(0, 0);
            Canvas->LineTo(W - 1, 0);
            pen->SetColor(Down ? LightColor : cl3DDkShadow);
            Canvas->LineTo(W - 1, H - 1);
            Canvas->LineTo(-1, H - 1);
        }
        break;
    case bsModern:
        pen->SetColor(Down ? ShadowColor : F);
        Canvas->Rectangle(1, 1, W - 1, H - 1);
        pen->SetColor(ShadowColor);
        Canvas->RoundRect(0, 0, W, H, 6, 6);
        break;
    case bsQuicken:
        pen->SetStyle(psClear);
        brush->SetColor(F);
        Canvas->RoundRect(0, 1, W, H, 4, 4);
        brush->SetStyle(bsClear);
        pen->SetStyle(psSolid);
        pen->SetColor(ShadowColor);
        Canvas->MoveTo(4, 0);
        Canvas->LineTo(W - 5, 0);
        Canvas->MoveTo(4, H - 1);
        Canvas->LineTo(W - 5, H - 1);
        break;
    case bsShape:
        break;
    }

    // 5. Font; the pressed look of bsEncarta is bold instead of an offset.
    Canvas->Font()->Assign(Font);
    if (Style == bsEncarta && Down)
        Canvas->Font()->SetStyle(Canvas->Font()->Style() | fsBold);
    // Smoothed edges over the see-through key would leave a fringe of mixed colour.
    if (Style == bsShape)
        Canvas->Font()->SetQuality(fqNonAntialiased);

    // 6. Glyph frame.
    const bool hasGlyph = Glyph && !Glyph->Empty();
    const int GH = Glyph ? Glyph->Height() : 0;
    const int GW = hasGlyph && NumGlyphs != 0 ? Glyph->Width() / NumGlyphs : 0;
    int frameIndex = 1;
    if (Enabled) {
        frameIndex = 0;
        if (Hot && NumGlyphs > 3)
            frameIndex = 3;
        if (Down && NumGlyphs > 2)
            frameIndex = 2;
    }
    const int sourceX = frameIndex * GW;

    // 7. Caption format.
    const UINT format = DT_WORDBREAK | AlignmentFlag(Alignment);

    // 8. Text box and fitting.
    int A = W - 8;
    if (Style != bsShape && (Layout == blGlyphLeft || Layout == blGlyphRight) && GW > 0)
        A -= GW + 4;
    A = std::max(A, 0);
    if (!WordWrap)
        while (!caption.isEmpty() && Canvas->TextWidth(caption) > A)
            caption.chop(1);
    TRect calc(0, 0, A, 0);
    DrawText(Canvas->Handle(), caption, -1, &calc, DT_CALCRECT | DT_WORDBREAK);
    const int TH = calc.Height();
    const int TW = calc.Width();

    // 9. Placement and drawing.
    if (Style == bsShape) {
        DrawGlyphTransparent(Canvas, Glyph, (W - GW) / 2, (H - GH) / 2, sourceX, GH, GW, 0);
        TRect r(d, (H - TH) / 2 + d, W, H);
        DrawText(Canvas->Handle(), caption, -1, &r, DT_WORDBREAK | DT_CENTER);
    } else {
        int textLeft = d + 4, textTop = 0, glyphLeft = 0, glyphTop = 0;
        if (Layout == blGlyphLeft || Layout == blGlyphRight) {
            textTop = (H - TH) / 2 + d;
            glyphTop = (H - GH) / 2 + d;
            const int E = caption.isEmpty() ? 0 : TW + 4;
            if (Layout == blGlyphLeft) {
                if (GW > 0)
                    textLeft += GW + 4;
                glyphLeft = d + 4;
                if (!WordWrap) {
                    if (Alignment == taRightJustify)
                        glyphLeft = W - 4 - GW - E + d;
                    else if (Alignment == taCenter)
                        glyphLeft = (W - GW) / 2 + d - E / 2;
                }
            } else {
                glyphLeft = d + 4 + E;
                if (!WordWrap) {
                    if (Alignment == taRightJustify)
                        glyphLeft = W - 4 + d - GW;
                    else if (Alignment == taCenter)
                        glyphLeft = (W - GW) / 2 + d + E / 2;
                }
            }
        } else {
            const int B = TH + (GH > 0 ? GH + 4 : 0);
            switch (Alignment) {
            case taLeftJustify: glyphLeft = d + 4; break;
            case taRightJustify: glyphLeft = W - GW - 4 + d; break;
            case taCenter: glyphLeft = (W - GW) / 2 + d; break;
            }
            if (Layout == blGlyphTop) {
                glyphTop = (H - B) / 2 + d;
                textTop = (H - B) / 2 + GH + d;
            } else {
                textTop = (H - B) / 2 + d;
                glyphTop = (H - B) / 2 + TH + d;
            }
        }
        if (!Enabled)
            Canvas->Font()->SetColor(0x808080);
        TRect r(textLeft, textTop, textLeft + A, textTop + TH);
        DrawText(Canvas->Handle(), caption, -1, &r, format);
        DrawGlyphTransparent(Canvas, Glyph, glyphLeft, glyphTop, sourceX, GH, GW, 0);
    }

    // 10. Drop-down arrow.
    if (HasPopupMenu)
        DrawArrow(Canvas, W - 11, H / 2 - 1);
}

// ---------------------------------------------------------------------------
// The button's bitmaps, drawn here: two 18-pixel frames (normal, then the
// disabled picture embossed in grey and white); olive marks the see-through
// pixels, the bottom-left one included.

namespace {

constexpr TColor GlyphKey = clOlive;

using TArtist = void (*)(TCanvas *c);

void Thick(TCanvas *c, TColor color, int width, std::initializer_list<TPoint> pts)
{
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(color);
    c->Pen()->SetWidth(width);
    bool first = true;
    for (const TPoint &p : pts) {
        if (first)
            c->MoveTo(p.X, p.Y);
        else
            c->LineTo(p.X, p.Y);
        first = false;
    }
    c->Pen()->SetWidth(1);
}

void Tick(TCanvas *c, int dx, int dy)
{
    Thick(c, clGreen, 3, {Point(3 + dx, 9 + dy), Point(7 + dx, 13 + dy), Point(15 + dx, 4 + dy)});
    Thick(c, clLime, 1, {Point(3 + dx, 9 + dy), Point(7 + dx, 13 + dy), Point(15 + dx, 4 + dy)});
}

void ArtOk(TCanvas *c) { Tick(c, 0, 0); }

void ArtCross(TCanvas *c)
{
    Thick(c, clMaroon, 3, {Point(4, 4), Point(14, 14)});
    Thick(c, clMaroon, 3, {Point(14, 4), Point(4, 14)});
    Thick(c, clRed, 1, {Point(4, 4), Point(14, 14)});
    Thick(c, clRed, 1, {Point(14, 4), Point(4, 14)});
}

void ArtHelp(TCanvas *c)
{
    // A question mark: an open hook, a stem and a dot.
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(clBlack);
    c->Pen()->SetWidth(3);
    c->Arc(5, 2, 13, 10, 13, 7, 5, 5);
    Thick(c, clBlack, 3, {Point(12, 8), Point(9, 11), Point(9, 13)});
    c->Pen()->SetColor(clYellow);
    c->Pen()->SetWidth(1);
    c->Arc(5, 2, 13, 10, 13, 7, 5, 5);
    Thick(c, clYellow, 1, {Point(12, 8), Point(9, 11), Point(9, 13)});
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clYellow);
    c->Rectangle(8, 14, 11, 17);
}

void ArtNo(TCanvas *c)
{
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(clRed);
    c->Pen()->SetWidth(2);
    c->Ellipse(2, 2, 17, 17);
    c->Pen()->SetWidth(1);
    Thick(c, clRed, 2, {Point(5, 13), Point(14, 4)});
}

void ArtClose(TCanvas *c)
{
    // The door frame with the dark opening, and the door swung open.
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clNavy);
    c->Rectangle(5, 1, 15, 17);
    c->Brush()->SetColor(clMaroon);
    c->Polygon({Point(5, 1), Point(10, 3), Point(10, 17), Point(5, 16)});
    c->SetPixels(9, 10, clYellow);
    c->Pen()->SetColor(clGray);
    c->MoveTo(2, 16);
    c->LineTo(17, 16);
}

void Arrowhead(TCanvas *c, std::initializer_list<TPoint> pts)
{
    c->Pen()->SetColor(clGreen);
    c->Brush()->SetColor(clGreen);
    c->Polygon(std::vector<TPoint>(pts));
}

void ArtRetry(TCanvas *c)
{
    c->Brush()->SetStyle(bsClear);
    c->Pen()->SetColor(clGreen);
    c->Pen()->SetWidth(2);
    c->Arc(3, 3, 15, 15, 15, 9, 3, 9);  // upper half, right to left
    c->Arc(3, 3, 15, 15, 3, 9, 15, 9);  // lower half, left to right
    c->Pen()->SetWidth(1);
    Arrowhead(c, {Point(1, 8), Point(6, 8), Point(3, 12)});
    Arrowhead(c, {Point(12, 9), Point(17, 9), Point(14, 5)});
}

void ArtIgnore(TCanvas *c)
{
    c->Pen()->SetColor(clGreen);
    c->Brush()->SetColor(clGreen);
    c->Ellipse(8, 1, 12, 5);
    Thick(c, clGreen, 2, {Point(10, 6), Point(9, 11)});
    Thick(c, clGreen, 2, {Point(9, 11), Point(5, 16)});
    Thick(c, clGreen, 2, {Point(9, 11), Point(13, 16)});
    Thick(c, clGreen, 2, {Point(5, 9), Point(10, 7), Point(14, 9)});
}

void ArtAll(TCanvas *c)
{
    Thick(c, clGreen, 2, {Point(1, 7), Point(4, 10), Point(10, 3)});
    Thick(c, clGreen, 3, {Point(5, 12), Point(9, 16), Point(16, 7)});
    Thick(c, clLime, 1, {Point(5, 12), Point(9, 16), Point(16, 7)});
}

QImage MakeKindStrip(TArtist art, int frameHeight)
{
    const int fw = 18;
    TBitmap bmp(fw * 2, frameHeight);
    TCanvas *c = bmp.Canvas();
    c->Brush()->SetColor(GlyphKey);
    c->FillRect(Rect(0, 0, fw * 2, frameHeight));
    art(c);
    c->Brush()->SetColor(GlyphKey);
    c->FillRect(Rect(fw, 0, fw * 2, frameHeight)); // what the art spilled
    // Disabled frame: white one pixel down-right of every drawn pixel, then grey.
    const TColor key = ColorToRGB(GlyphKey);
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < frameHeight; ++y)
            for (int x = 0; x < fw; ++x) {
                if (c->Pixels(x, y) == key)
                    continue;
                if (pass == 0 && x + 1 < fw && y + 1 < frameHeight)
                    c->SetPixels(fw + x + 1, y + 1, clWhite);
                if (pass == 1)
                    c->SetPixels(fw + x, y, clGray);
            }
    c->SetPixels(0, frameHeight - 1, GlyphKey);
    c->SetPixels(fw, frameHeight - 1, GlyphKey);
    return bmp.Image();
}

QImage MakeArrow()
{
    TBitmap bmp(5, 3);
    TCanvas *c = bmp.Canvas();
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 5, 3));
    for (int x = 0; x < 5; ++x)
        c->SetPixels(x, 0, clBlack);
    for (int x = 1; x < 4; ++x)
        c->SetPixels(x, 1, clBlack);
    c->SetPixels(2, 2, clBlack);
    return bmp.Image();
}

} // namespace

void RegisterLbButtonBitmaps()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct Entry
        {
            const char *name;
            TArtist art;
            int height;
        };
        static const Entry entries[] = {
            {"LBOK", ArtOk, 18},       {"LBCANCEL", ArtCross, 18}, {"LBHELP", ArtHelp, 18},
            {"LBYES", ArtOk, 18},      {"LBNO", ArtNo, 18},        {"LBCLOSE", ArtClose, 18},
            {"LBABORT", ArtCross, 18}, {"LBRETRY", ArtRetry, 18},  {"LBIGNORE", ArtIgnore, 18},
            {"LBALL", ArtAll, 19},
        };
        for (const Entry &e : entries) {
            const TArtist art = e.art;
            const int h = e.height;
            RegisterResourceBitmap(QString::fromLatin1(e.name), [art, h] { return MakeKindStrip(art, h); });
        }
        RegisterResourceBitmap(QStringLiteral("LBARROW"), MakeArrow);
    });
}
