// The page control's tab strip: strip background, the frame of the page area
// in the active page's colour, page border lines, every tab (fill, outline,
// bitmap, close box, image, caption) and the focus and hover outlines, painted
// over the platform strip after each paint message.

#include "controls/drawing.h"
#include "controls/pagecontrol.h"

#include <algorithm>
#include <initializer_list>

namespace {

void Line(TCanvas *c, int x1, int y1, int x2, int y2)
{
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
}

// Lines from point to point; each end point is left out, as LineTo does.
void Lines(TCanvas *c, std::initializer_list<TPoint> points)
{
    auto it = points.begin();
    c->MoveTo(it->X, it->Y);
    for (++it; it != points.end(); ++it)
        c->LineTo(it->X, it->Y);
}

void Pen(TCanvas *c, TColor color)
{
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(color);
}

void Fill(TCanvas *c, const TRect &r, TColor color)
{
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(color);
    c->FillRect(r);
}

// A rectangle of logical coordinates as a region of device pixels.
HRGN DeviceRectRgn(TCanvas *c, const TRect &r)
{
    const TPoint a = c->LPtoDP(r.TopLeft()), b = c->LPtoDP(r.BottomRight());
    return CreateRectRgn(a.X, a.Y, b.X, b.Y);
}

} // namespace

// ---------------------------------------------------------------------------
// Bitmap routines

void DrawBitmapTransparent(TCanvas *Canvas, TBitmap *Bitmap, int X, int Y, TColor TransparentColor, int SourceX,
                           int SourceY, int Width, int Height)
{
    StretchBitmapTransparent(Canvas, Bitmap, X, Y, Width, Height, TransparentColor, SourceX, SourceY, Width, Height);
}

void StretchBitmapTransparent(TCanvas *Canvas, TBitmap *Bitmap, int X, int Y, int DestWidth, int DestHeight,
                              TColor TransparentColor, int SourceX, int SourceY, int SourceWidth,
                              int SourceHeight)
{
    if (!Bitmap || Bitmap->Empty() || DestWidth <= 0 || DestHeight <= 0 || SourceWidth <= 0 || SourceHeight <= 0)
        return;
    // The part is copied (and stretched) first, so the source stays as it was.
    TBitmap part(DestWidth, DestHeight);
    part.Canvas()->StretchBlt(0, 0, DestWidth, DestHeight, Bitmap->Canvas(), SourceX, SourceY, SourceWidth,
                              SourceHeight, SRCCOPY);
    part.SetTransparentColor(ColorToRGB(TransparentColor));
    part.SetTransparent(true);
    Canvas->Draw(X, Y, &part);
}

void DrawVerticalTabBitmap(TBitmap *Bitmap, TCanvas *Canvas, int X, int Height, int Y)
{
    if (!Bitmap || Bitmap->Empty())
        return;
    const int w = Bitmap->Width(), h = Bitmap->Height(), half = h / 2;
    const TColor key = Bitmap->Canvas()->Pixels(0, h - 1);
    DrawBitmapTransparent(Canvas, Bitmap, X, Y, key, 0, 0, w, half);
    StretchBitmapTransparent(Canvas, Bitmap, X, Y + half, w, Height - h, key, 0, half - 1, w, 2);
    DrawBitmapTransparent(Canvas, Bitmap, X, Y + half + Height - h, key, 0, half, w, half);
}

void DrawHorizontalTabBitmap(TBitmap *Bitmap, TCanvas *Canvas, int X, int Width, int Y)
{
    if (!Bitmap || Bitmap->Empty())
        return;
    const int w = Bitmap->Width(), h = Bitmap->Height(), half = w / 2;
    const TColor key = Bitmap->Canvas()->Pixels(0, h - 1);
    DrawBitmapTransparent(Canvas, Bitmap, X, Y, key, 0, 0, half, h);
    StretchBitmapTransparent(Canvas, Bitmap, X + half, Y, Width - w, h, key, half - 1, 0, 2, h);
    DrawBitmapTransparent(Canvas, Bitmap, X + half + Width - w, Y, key, half, 0, half, h);
}

// ---------------------------------------------------------------------------
// Close box and focus frame

void TLoomPageControl::DrawCloseButton(TRect R, bool Active)
{
    DrawCloseBox(Canvas(), R, Active, lookNormal);
}

void TLoomPageControl::DrawCloseButtonHot(TRect R)
{
    DrawCloseBox(Canvas(), R, true, lookHot);
}

void TLoomPageControl::DrawCloseButtonDown(TRect R)
{
    DrawCloseBox(Canvas(), R, true, lookDown);
}

void TLoomPageControl::DrawCloseBox(TCanvas *C, TRect R, bool Active, CloseLook Look)
{
    const int lm = FTabMargin->LeftMargin(), tm = FTabMargin->TopMargin();
    // The normal look sits lower only on the active tab; hot and pressed
    // boxes belong to the active tab anyway.
    const int lower = Look != lookNormal || Active ? FLowerActive : 0;
    const TTabPosition pos = TabPosition();
    int x, y;
    switch (pos) {
    case tpLeft:
        x = R.Left + lm + lower;
        y = R.Bottom - tm + (FTabBackGroundActive->Empty() ? 0 : FTabOverlap);
        break;
    case tpRight:
        x = R.Left + lm - lower + 2;
        y = R.Top + tm;
        break;
    default:
        x = R.Left + lm;
        y = R.Top + tm + lower;
        break;
    }
    if (!FCloseGlyph->Empty()) {
        DrawCloseGlyph(C, x + 2, pos == tpLeft ? y - 13 : y + 2);
        return;
    }
    TColor fill = clWhite, box = 0x808080, cross = clBlack;
    if (Look == lookHot) {
        box = clBlack;
        cross = 0x808080;
    } else if (Look == lookDown) {
        fill = 0xC0C0C0;
        box = clBlack;
    }
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(fill);
    Pen(C, box);
    if (pos == tpLeft) {
        C->Rectangle(x + 2, y - 13, x + 14, y - 2);
        Pen(C, cross);
        Line(C, x + 5, y - 10, x + 11, y - 5);
        Line(C, x + 6, y - 10, x + 10, y - 5);
        Line(C, x + 5, y - 6, x + 11, y - 11);
        Line(C, x + 6, y - 6, x + 10, y - 11);
    } else {
        C->Rectangle(x + 2, y + 2, x + 14, y + 13);
        Pen(C, cross);
        Line(C, x + 5, y + 9, x + 11, y + 4);
        Line(C, x + 6, y + 9, x + 10, y + 4);
        Line(C, x + 5, y + 5, x + 11, y + 10);
        Line(C, x + 6, y + 5, x + 10, y + 10);
    }
}

void TLoomPageControl::DrawCloseGlyph(TCanvas *C, int X, int Y)
{
    TBitmap *g = FCloseGlyph.get();
    DrawBitmapTransparent(C, g, X, Y, g->Canvas()->Pixels(0, g->Height() - 1), 0, 0, std::min(12, g->Width()),
                          std::min(11, g->Height()));
}

void TLoomPageControl::DrawTabFocus(TCanvas *C, const TRect &R, bool Active, int Overlap)
{
    if (HasState(csDesigning) || !Active || !FShowFocus || !Focused())
        return;
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetStyle(psDot);
    if (Vertical())
        C->Rectangle(R.Left + 5, R.Top + 3, R.Right - 5, R.Bottom - 3 - Overlap);
    else
        C->Rectangle(R.Left + 5, R.Top + 3, R.Right - 5 - Overlap, R.Bottom - 3);
    C->Pen()->SetStyle(psSolid);
}

// ---------------------------------------------------------------------------
// The strip

// A classic tab that is not the active one stands back from the strip's far
// edge by the pixels the platform raises a selected tab, with its caption, so
// the active tab is the tallest of its row. Tabs of the inner rows of a
// multi-line strip and bitmap tabs keep their whole rectangle.
TRect TLoomPageControl::BackTabRect(int PageIndex, int TabsLeft, int TabsTop, int TabsRight, int TabsBottom)
{
    TRect r = PageTabRect(PageIndex);
    if (FTabStyle != tsClassic || !FTabBackGround->Empty())
        return r;
    constexpr int Back = 2;
    switch (TabPosition()) {
    case tpTop:
        if (r.Bottom >= TabsBottom && r.Height() > 2 * Back)
            r.Top += Back;
        break;
    case tpBottom:
        // The active tab's outline already lies a pixel below the rectangle.
        if (r.Top <= TabsTop && r.Height() > 2 * Back)
            r.Bottom -= Back - 1;
        break;
    case tpLeft:
        if (r.Right >= TabsRight && r.Width() > 2 * Back)
            r.Left += Back;
        break;
    case tpRight:
        if (r.Left <= TabsLeft && r.Width() > 2 * Back)
            r.Right -= Back;
        break;
    }
    return r;
}

void TLoomPageControl::PaintTabs(TCanvas *C)
{
    // 1. Drawing starts from the parent's colour and the control's font.
    DoubleBuffered = true;
    const int W = ClientWidth(), H = ClientHeight();
    const TTabPosition pos = TabPosition();
    const bool vertical = Vertical();
    const int lm = FTabMargin->LeftMargin(), tm = FTabMargin->TopMargin();
    const int ov = FTabOverlap;
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Parent() ? Parent()->Color() : clBtnFace);
    C->Font()->Assign(Font());
    C->Pen()->SetMode(pmCopy);
    Pen(C, clBlack);

    // 2. Extents of the strip; the platform's tabs are erased.
    int tabsTop = TabRect(0).Top, tabsBottom = 0, tabsLeft = W, tabsRight = 0;
    bool anyTab = false;
    for (int i = PageCount() - 1; i >= 0; --i) {
        TLoomTabSheet *s = FPages[size_t(i)];
        if (!s->PageSlot.TabVisible || !s->PageSlot.TabShowing)
            continue;
        anyTab = true;
        TRect r = PageTabRect(i);
        tabsTop = std::min(tabsTop, r.Top);
        tabsBottom = std::max(tabsBottom, r.Bottom);
        tabsLeft = std::min(tabsLeft, r.Left);
        tabsRight = std::max(tabsRight, r.Right);
        r.Right += 2;
        switch (pos) {
        case tpTop: r.Left -= 2; r.Top -= 2; break;
        case tpBottom: r.Left -= 2; r.Bottom += 2; break;
        case tpLeft: r.Left -= 2; r.Top -= 2; r.Bottom += 2; r.Right -= 2; break;
        case tpRight: r.Top -= 2; r.Bottom += 2; break;
        }
        C->FillRect(r);
    }

    // 3. Without tabs the strip is 2 pixels along its edge.
    if (!anyTab) {
        switch (pos) {
        case tpTop: tabsBottom = 2; break;
        case tpBottom: tabsTop = H - 2; break;
        case tpLeft: tabsRight = 2; break;
        case tpRight: tabsLeft = W - 2; break;
        }
    }

    // 4. The scroll-button area of a one-row strip.
    if (!MultiLine()) {
        if (pos == tpTop) {
            Fill(C, TRect(W - 35, 0, W, tabsBottom), Color());
            Pen(C, clWhite);
            Line(C, std::max(W - 35, tabsRight), tabsBottom, W, tabsBottom);
        } else if (pos == tpBottom) {
            Fill(C, TRect(W - 35, tabsTop, W, H), Color());
            Pen(C, cl3DDkShadow);
            Line(C, std::max(W - 35, tabsRight), tabsTop - 1, W, tabsTop - 1);
        }
    }

    // 5. Strip background.
    switch (pos) {
    case tpLeft: Fill(C, TRect(0, 0, tabsRight, H - 1), FTabBackGroundColor); break;
    case tpRight: Fill(C, TRect(tabsLeft, 0, W, H - 1), FTabBackGroundColor); break;
    case tpBottom: Fill(C, TRect(0, tabsTop, W, H), FTabBackGroundColor); break;
    case tpTop: Fill(C, TRect(0, 0, W, tabsBottom), FTabBackGroundColor); break;
    }

    // 6. The frame of the page area in the active page's colour.
    TLoomTabSheet *act = FActivePage;
    const bool framed = act && (act->FColorTo != clNone || act->Color() != Color());
    if (framed) {
        const int f = FTabSheet3D ? 1 : 0;
        TRect bands[4], solid;
        switch (pos) {
        case tpTop:
            bands[0] = TRect(1, tabsBottom + f, W - 1, tabsBottom + 4);
            bands[1] = TRect(1, H - 4, W - 1, H - 1);
            bands[2] = TRect(1, tabsBottom + f, 4, H - 1);
            bands[3] = TRect(W - 4, tabsBottom + f, W - 1, H - 1);
            solid = TRect(1, tabsBottom + 1, W - 1, tabsBottom + 4);
            break;
        case tpBottom:
            bands[0] = TRect(1, tabsTop - 4, W - 1, tabsTop - f);
            bands[1] = TRect(1, 1, W - 1, 4);
            bands[2] = TRect(1, 1, 4, tabsTop - f);
            bands[3] = TRect(W - 4, 1, W - 1, tabsTop - f);
            solid = TRect(1, 1, W - 1, 4);
            break;
        case tpLeft:
            bands[0] = TRect(tabsRight + f, 1, tabsRight + 4, H - 1);
            bands[1] = TRect(W - 4, 1, W - 1, H - 1);
            bands[2] = TRect(tabsRight + f, 1, W - 1, 4);
            bands[3] = TRect(tabsRight + f, H - 4, W - 1, H - 1);
            solid = TRect(tabsRight + f, 1, W - 1, 4);
            break;
        case tpRight:
            bands[0] = TRect(tabsLeft - 4, 1, tabsLeft - f, H - 2);
            bands[1] = TRect(1, 1, 4, H - 2);
            bands[2] = TRect(1, 1, tabsLeft - f, 4);
            bands[3] = TRect(1, H - 4, tabsLeft - f, H - 2);
            solid = TRect(1, 1, tabsLeft - f, 4);
            break;
        }
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        for (const TRect &b : bands) {
            HRGN band = DeviceRectRgn(C, b);
            CombineRgn(clip, clip, band, RGN_OR);
            DeleteObject(band);
        }
        const int saved = C->SaveDC();
        ExtSelectClipRgn(C, clip, RGN_AND);
        C->Brush()->SetStyle(bsSolid);
        if (act->FColorTo != clNone) {
            DrawTabGradient(C, act->Color(), act->FColorTo, false, ClientRect(), 16);
            C->Brush()->SetColor(act->Color());
            Pen(C, act->Color());
            C->Rectangle(solid);
        } else {
            C->Brush()->SetColor(act->Color());
            Pen(C, act->Color());
            C->Rectangle(ClientRect());
        }
        C->RestoreDC(saved);
        DeleteObject(clip);
    }

    // 7. Page border lines; 8. rounded corners away from the strip.
    if (!FTabSheet3D) {
        const int tb = tabsBottom, tt = tabsTop, tl = tabsLeft, tr = tabsRight;
        Pen(C, FTabSheetBorderColor);
        switch (pos) {
        case tpTop:
            Line(C, 0, tb, 0, H);
            Line(C, 0, H - 1, W, H - 1);
            Line(C, W - 1, H - 2, W - 1, tb);
            Line(C, 0, tb, W, tb);
            if (!framed) {
                Pen(C, Color());
                Line(C, 1, H - 2, W - 1, H - 2);
                Line(C, W - 2, H - 2, W - 2, tb);
            }
            break;
        case tpBottom:
            Line(C, 0, 0, 0, tt);
            Line(C, 0, tt - 1, W, tt - 1);
            Line(C, W - 1, tt - 1, W - 1, 0);
            Line(C, 0, 0, W, 0);
            if (!framed) {
                Pen(C, Color());
                Line(C, 1, tt - 2, W - 1, tt - 2);
                Line(C, W - 2, tt - 2, W - 2, 0);
            }
            break;
        case tpLeft:
            Line(C, tr, 0, tr, H);
            Line(C, tr, H - 2, W - 2, H - 2);
            Line(C, W - 2, H, W - 2, 0);
            Line(C, W - 2, 0, tr, 0);
            Pen(C, Color());
            Line(C, tr, H - 1, W - 1, H - 1);
            Line(C, W - 1, H - 1, W - 1, -1);
            break;
        case tpRight:
            Line(C, 0, 0, 0, H);
            Line(C, 0, H, tl, H);
            Line(C, tl - 1, H, tl - 1, 0);
            Line(C, tl - 1, 0, 0, 0);
            Pen(C, Color());
            Line(C, 0, H - 1, tl, H - 1);
            if (!framed)
                Line(C, tl - 2, H - 3, tl - 2, 0);
            break;
        }
        if (FRoundEdges) {
            const TColor border = FTabSheetBorderColor;
            switch (pos) {
            case tpTop:
                Pen(C, Color());
                Lines(C, {{0, H - 4}, {0, H - 1}, {4, H - 1}});
                Lines(C, {{W - 4, H - 1}, {W - 1, H - 1}, {W - 1, H - 5}});
                Pen(C, border);
                Line(C, 1, H - 4, 1, H - 2);
                Line(C, 2, H - 2, 4, H - 2);
                Line(C, W - 4, H - 2, W - 2, H - 2);
                Line(C, W - 2, H - 3, W - 2, H - 5);
                break;
            case tpBottom:
                Pen(C, Color());
                Lines(C, {{0, 3}, {0, 0}, {5, 0}});
                Lines(C, {{W - 1, 3}, {W - 1, 0}, {W - 5, 0}});
                Pen(C, border);
                Line(C, 1, 3, 1, 1);
                Line(C, 2, 1, 5, 0);
                Line(C, W - 2, 3, W - 2, 1);
                Line(C, W - 3, 1, W - 5, 1);
                break;
            case tpLeft:
                Pen(C, Color());
                Lines(C, {{W - 5, H - 2}, {W - 2, H - 2}, {W - 2, H - 6}});
                Lines(C, {{W - 2, 3}, {W - 2, 0}, {W - 6, 0}});
                Pen(C, border);
                Line(C, W - 5, H - 3, W - 3, H - 3);
                Line(C, W - 3, H - 4, W - 3, H - 6);
                Line(C, W - 3, 3, W - 3, 1);
                Line(C, W - 4, 1, W - 6, 1);
                break;
            case tpRight:
                Pen(C, Color());
                Lines(C, {{0, 3}, {0, 0}, {5, 0}});
                Lines(C, {{0, H - 5}, {0, H - 2}, {4, H - 2}});
                Pen(C, border);
                Line(C, 1, 3, 1, 1);
                Line(C, 2, 1, 5, 0);
                Line(C, 1, H - 5, 1, H - 3);
                Line(C, 2, H - 3, 4, H - 3);
                break;
            }
        }
    }

    // 9. The page edge along the strip in the page colour, so the active tab
    // opens into the page.
    int J = 0;
    if (!FTabSheet3D && !FTabSplitLine && PageCount() > 0) {
        TColor joint = Color();
        if (framed)
            joint = pos == tpBottom && act->FColorTo != clNone ? act->FColorTo : act->Color();
        Pen(C, joint);
        switch (pos) {
        case tpTop: Line(C, 2, tabsBottom, tabsRight + ov, tabsBottom); break;
        case tpBottom: Line(C, 2, tabsTop - 1, tabsRight + ov, tabsTop - 1); break;
        case tpLeft:
            Line(C, tabsRight, 2, tabsRight,
                 tabsBottom + ov + (FTabStyle == tsClassic && !FTabBackGround->Empty() ? 2 : 0));
            break;
        case tpRight: Line(C, tabsLeft - 1, tabsBottom + ov - 1, tabsLeft - 1, 2); break;
        }
        J = 1;
    }

    // Close box, image, caption and focus frame of one tab at its text position.
    TFont rotated;
    auto content = [&](TLoomTabSheet *s, const TRect &tabRect, const TRect &R, bool active, int tx, int ty,
                       bool deferred) {
        if (s->FShowClose)
            DrawCloseBox(C, tabRect, active, lookNormal);
        if (FImages && s->FImageIndex >= 0) {
            switch (pos) {
            case tpLeft:
                FImages->Draw(C, tx, ty - 14, s->FImageIndex, true);
                ty -= FImages->Height();
                break;
            case tpRight:
                FImages->Draw(C, tx - 14, ty, s->FImageIndex, true);
                ty += FImages->Height();
                break;
            default:
                FImages->Draw(C, tx - 2, ty, s->FImageIndex, true);
                tx += FImages->Width();
                break;
            }
        }
        if (vertical) {
            // Left tabs read upward, right tabs downward.
            rotated.Assign(active ? FActiveFont.get() : Font());
            rotated.SetOrientation(pos == tpLeft ? -2700 : -900);
            C->Font()->Assign(&rotated);
            C->Font()->SetColor(s->FTextColor);
        } else if ((pos == tpTop && active) || pos == tpBottom) {
            C->Font()->Assign(FActiveFont.get());
            if (deferred)
                C->Font()->SetColor(s->FTextColor);
        } else {
            C->Font()->Assign(Font());
            C->Font()->SetColor(s->FTextColor);
        }
        if (!s->FTabEnable)
            C->Font()->SetColor(0x808080);
        C->Brush()->SetStyle(bsClear);
        if (deferred && pos == tpBottom)
            ty -= 2;
        if (vertical) {
            C->TextOut(tx, ty, s->Caption());
        } else {
            TRect tr(tx, ty, tabRect.Right, tabRect.Bottom);
            C->DrawText(s->Caption(), tr, DT_NOCLIP | DT_SINGLELINE);
        }
        C->Font()->Assign(Font());
        DrawTabFocus(C, R, active, deferred ? ov : 0);
    };

    // 10. The tabs, last page first.
    TBitmap work;
    struct
    {
        TLoomTabSheet *Sheet = nullptr;
        TRect TabRect, R;
        int tx = 0, ty = 0;
    } deferred;
    for (int i = PageCount() - 1; i >= 0; --i) {
        TLoomTabSheet *s = FPages[size_t(i)];
        if (!s->PageSlot.TabVisible || !s->PageSlot.TabShowing)
            continue;
        const bool active = s == act;
        TRect R = active ? PageTabRect(i) : BackTabRect(i, tabsLeft, tabsTop, tabsRight, tabsBottom);
        const TRect tabRect = R;

        // a. Fill colours.
        TColor from, to;
        TGradientDirection dir;
        if (active && FActiveColor != clNone) {
            from = FActiveColor;
            to = FActiveColorTo;
            dir = s->FTabGradientDirection;
        } else if (i == FHoverTab && (FTabHoverColor != clNone || FTabHoverColorTo != clNone)) {
            from = FTabHoverColor;
            to = FTabHoverColorTo;
            dir = s->FHoverGradientDirection;
        } else {
            from = s->FTabColor;
            to = s->FTabColorTo;
            dir = s->FTabGradientDirection;
        }
        const bool gradient = to != clNone && from != clNone;
        const bool horizontal = dir == gdHorizontal;
        auto fill = [&](const TRect &solidRect, const TRect &gradientRect) {
            if (gradient)
                DrawTabGradient(C, from, to, horizontal, gradientRect, 16);
            else if (from != clNone)
                Fill(C, solidRect, from);
        };

        // b. Text position.
        const int lower = active ? FLowerActive : 0;
        int tx = 0, ty = 0;
        switch (pos) {
        case tpLeft:
            tx = R.Left + 1 + lower;
            ty = R.Bottom - 4 - (s->FShowClose ? 13 : 0);
            break;
        case tpRight:
            tx = R.Right - 1 - lower;
            ty = R.Top + 4 + (s->FShowClose ? 13 : 0);
            break;
        case tpTop:
            tx = R.Left + 4 + (s->FShowClose ? 14 : 0);
            ty = R.Top + 1 + lower;
            break;
        case tpBottom:
            R.Bottom += 1;
            tx = R.Left + 4 + (s->FShowClose ? 14 : 0);
            ty = active ? R.Top + 1 + lower : R.Top;
            break;
        }

        if (FTabBackGround->Empty()) {
            // c. Fill and outline.
            TRect g = R;
            switch (pos) {
            case tpLeft:
                R.Left -= 1;
                g = R;
                g.Right -= 1;
                if (!horizontal)
                    g.Bottom -= 1;
                fill(R, g);
                break;
            case tpRight:
                if (!active && !horizontal)
                    g.Bottom -= 1;
                fill(R, g);
                R.Right += 1;
                break;
            case tpTop:
                R.Top -= 1;
                g = R;
                g.Bottom -= 1;
                if (horizontal)
                    g.Right -= 1;
                fill(R, g);
                break;
            case tpBottom:
                if (horizontal)
                    g.Right -= 1;
                else
                    g.Bottom -= 1;
                fill(R, g);
                break;
            }
            C->Brush()->SetStyle(bsClear);
            Pen(C, FTabBorderColor);
            const bool last = vertical ? tabsBottom - 3 < R.Bottom : tabsRight - 3 < R.Right;
            const bool precedesActive = act && FindNextPage(s, true, true) == act;
            const bool separator = !active && (!precedesActive || last);
            const int l = R.Left, t = R.Top, r = R.Right, b = R.Bottom;
            if (FTabStyle == tsDotNet) {
                if (active) {
                    switch (pos) {
                    case tpLeft: Lines(C, {{r, t}, {l, t}, {l, b}, {r, b}}); break;
                    case tpRight: Lines(C, {{l - 1, t}, {r - 1, t}, {r - 1, b}, {l - 1, b}}); break;
                    case tpTop: Lines(C, {{l, b}, {l, t}, {r, t}, {r, b}}); break;
                    case tpBottom: Lines(C, {{l, t - 1}, {l, b}, {r, b}, {r, t - 1}}); break;
                    }
                } else {
                    switch (pos) {
                    case tpLeft: Line(C, r, t, r, b); break;
                    case tpRight: Line(C, l - 1, t, l - 1, b); break;
                    case tpTop: Line(C, l, b, r, b); break;
                    case tpBottom: Line(C, l, t - 1, r, t - 1); break;
                    }
                    if (separator) {
                        Pen(C, FActiveColor);
                        if (vertical) {
                            Line(C, l + 2, b - 2, r - 2, b - 2);
                            Line(C, l + 2, b - 3, r - 2, b - 3);
                        } else {
                            Line(C, r - 2, b - 3, r - 2, t + 2);
                            Line(C, r - 3, b - 3, r - 3, t + 2);
                        }
                    }
                }
            } else if (active) {
                switch (pos) {
                case tpLeft: Lines(C, {{r - 1, t}, {l, t}, {l, b}, {r, b}}); break;
                case tpRight: Lines(C, {{l, t}, {r - 1, t}, {r - 1, b}, {l - 1, b}}); break;
                case tpTop: Lines(C, {{l, b - 1}, {l, t}, {r, t}, {r, b}}); break;
                case tpBottom: Lines(C, {{l, t}, {l, b}, {r, b}, {r, t - 1}}); break;
                }
            } else {
                // Inner rows of a multi-line strip do not join the page.
                switch (pos) {
                case tpLeft:
                    if (r < tabsRight)
                        J = 0;
                    C->Rectangle(l, t, r + J, H - 5 < b ? b : b + 1);
                    break;
                case tpRight:
                    if (tabsLeft < l)
                        J = 0;
                    C->Rectangle(l - J, t, r, H - 5 < b ? b : b + 1);
                    break;
                case tpTop:
                    if (b < tabsBottom)
                        J = 0;
                    C->Rectangle(l, t, W - 5 < r ? r : r + 1, b + J);
                    break;
                case tpBottom:
                    if (tabsTop < t)
                        J = 0;
                    C->Rectangle(l, t - J, W - 5 < r ? r : r + 1, b);
                    ty += 2;
                    break;
                }
                if (!FTabSheet3D && !FTabSplitLine)
                    J = 1;
            }
        } else {
            // d. A bitmap instead.
            switch (pos) {
            case tpLeft: tx -= 2; ty -= 3; break;
            case tpRight: tx -= TabHeight() / 3; ty -= 3; break;
            case tpBottom: ty += 3; break;
            case tpTop: break;
            }
            if (!(active && !FTabBackGroundActive->Empty())) {
                work.Assign(FTabBackGround.get());
                const int height = R.Bottom + ov - R.Top + 3, width = R.Right + ov - R.Left + 2;
                switch (pos) {
                case tpLeft: DrawVerticalTabBitmap(&work, C, R.Left, height, R.Top); break;
                case tpRight: DrawVerticalTabBitmap(&work, C, R.Left - 1, height, R.Top - 2); break;
                case tpBottom: DrawHorizontalTabBitmap(&work, C, R.Left - 2, width, R.Top - 1); break;
                case tpTop: DrawHorizontalTabBitmap(&work, C, R.Left - 1, width, R.Top - 2); break;
                }
            }
        }

        // f. Margins.
        tx += lm;
        if (pos == tpLeft) {
            ty -= tm;
            if (!FTabBackGroundActive->Empty())
                ty += ov + 3;
        } else {
            ty += tm;
        }
        if (active && !FTabBackGround->Empty() && !FTabBackGroundActive->Empty()) {
            // Drawn last, over its neighbours.
            deferred.Sheet = s;
            deferred.TabRect = tabRect;
            deferred.R = R;
            deferred.tx = tx;
            deferred.ty = ty;
            continue;
        }
        content(s, tabRect, R, active, tx, ty, false);
    }

    // 11. The active bitmap tab.
    if (deferred.Sheet) {
        const TRect &R = deferred.R;
        const bool lower = FLowerActive >= 1;
        work.Assign(FTabBackGroundActive.get());
        const int height = R.Bottom + ov - R.Top + 3, width = R.Right + ov - R.Left + 2;
        switch (pos) {
        case tpTop: DrawHorizontalTabBitmap(&work, C, R.Left - 2, width, lower ? R.Top - 1 : R.Top - 2); break;
        case tpBottom: DrawHorizontalTabBitmap(&work, C, R.Left - 2, width, lower ? R.Top - 3 : R.Top - 1); break;
        case tpLeft: DrawVerticalTabBitmap(&work, C, lower ? R.Left + 1 : R.Left, height, R.Top); break;
        case tpRight: DrawVerticalTabBitmap(&work, C, lower ? R.Left - 3 : R.Left - 1, height, R.Top - 2); break;
        }
        content(deferred.Sheet, deferred.TabRect, R, true, deferred.tx, deferred.ty, true);
    }

    // 12. The hover outline.
    if (FHoverTab >= 0 && FHoverTab < PageCount() && FTabHoverBorder != clNone && FPages[size_t(FHoverTab)] != act &&
        FPages[size_t(FHoverTab)]->PageSlot.TabShowing) {
        TRect R = BackTabRect(FHoverTab, tabsLeft, tabsTop, tabsRight, tabsBottom);
        C->Brush()->SetStyle(bsClear);
        Pen(C, FTabHoverBorder);
        switch (pos) {
        case tpBottom:
            if (W - 5 < R.Right)
                R.Right -= 1;
            Lines(C, {{R.Left, R.Top + 1}, {R.Left, R.Bottom}, {R.Right, R.Bottom}, {R.Right, R.Top}});
            break;
        case tpLeft:
            R.Left -= 1;
            R.Top -= 2;
            if (H - 5 < R.Bottom)
                R.Bottom -= 1;
            Lines(C, {{R.Right - 1, R.Top + 2}, {R.Left, R.Top + 2}, {R.Left, R.Bottom}, {R.Right, R.Bottom}});
            break;
        case tpRight:
            R.Left += 1;
            if (H - 5 < R.Bottom)
                R.Bottom -= 1;
            Lines(C, {{R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left - 1, R.Bottom}});
            break;
        case tpTop:
            R.Top -= 1;
            if (W - 5 < R.Right)
                R.Right -= 1;
            Lines(C, {{R.Left, R.Bottom - 2}, {R.Left, R.Top}, {R.Right, R.Top}, {R.Right, R.Bottom - 1}});
            break;
        }
    }

    // The scroll buttons of a one-row strip stay on top of the tabs.
    PaintScrollButtons(C);
    C->Brush()->SetStyle(bsSolid);
    Pen(C, clBlack);
    C->Font()->Assign(Font());
}
