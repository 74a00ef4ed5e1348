#include "platform/ui/extctrls.h"

#include "platform/ui/images.h"

#include <algorithm>

namespace {

// Width lines of a 3D frame: top and left in Top, bottom and right in Bottom;
// r shrinks by width on each side.
void Frame3D(TCanvas *c, TRect &r, TColor top, TColor bottom, int width)
{
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    for (int i = 0; i < width && r.Width() > 1 && r.Height() > 1; ++i) {
        const int l = r.Left, t = r.Top, rr = r.Right - 1, b = r.Bottom - 1;
        c->Pen()->SetColor(top);
        c->Polyline({TPoint(l, b), TPoint(l, t), TPoint(rr, t)});
        c->Pen()->SetColor(bottom);
        c->Polyline({TPoint(rr, t), TPoint(rr, b), TPoint(l - 1, b)});
        InflateRect(r, -1, -1);
    }
}

void BevelColors(TBevelCut cut, TColor &top, TColor &bottom)
{
    top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

} // namespace

// ---------------------------------------------------------------------------
// TCustomGroupBox

TCustomGroupBox::TCustomGroupBox(TComponent *AOwner) : TCustomControl(AOwner)
{
    ControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    SetBounds(0, 0, 185, 105);
    // A group box shows its parent's colour unless given its own.
    SetParentColor(true);
}

void TCustomGroupBox::AdjustClientRect(TRect &r)
{
    TCustomControl::AdjustClientRect(r);
    TCanvas *c = ScreenCanvas(); // measuring needs no window
    c->Font()->Assign(Font());
    r.Top += c->TextHeight(QStringLiteral("0"));
    InflateRect(r, -1, -1);
    if (Ctl3D())
        InflateRect(r, -1, -1);
}

void TCustomGroupBox::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        Invalidate();
        Realign();
        if (m.Msg == CM_FONTCHANGED)
            TCustomControl::Dispatch(m);
        return;
    case CM_DIALOGCHAR: {
        // "&x" in the caption moves the focus to the first control inside.
        const QString t = Caption();
        const int i = t.indexOf(QLatin1Char('&'));
        if (i >= 0 && i + 1 < t.size() && t.at(i + 1) != QLatin1Char('&') &&
            t.at(i + 1).toUpper() == QChar(char16_t(m.WParam)).toUpper() && CanFocus()) {
            SelectNext(this, true, true);
            m.Result = 1;
            return;
        }
        TCustomControl::Dispatch(m);
        return;
    }
    default:
        TCustomControl::Dispatch(m);
        return;
    }
}

void TCustomGroupBox::Paint()
{
    TCanvas *c = Canvas();
    c->Font()->Assign(Font());
    const int h = c->TextHeight(QStringLiteral("0"));
    TRect r(0, h / 2 - 1, Width(), Height());
    c->Brush()->SetStyle(bsSolid);
    if (Ctl3D()) {
        r.Left += 1;
        r.Top += 1;
        c->Brush()->SetColor(clBtnHighlight);
        c->FrameRect(r);
        OffsetRect(r, -1, -1);
        c->Brush()->SetColor(clBtnShadow);
    } else {
        c->Brush()->SetColor(clWindowFrame);
    }
    c->FrameRect(r);
    const QString text = Caption();
    if (!text.isEmpty()) {
        TRect tr(8, 0, 0, h);
        c->DrawText(text, tr, DT_CALCRECT | DT_LEFT | DT_SINGLELINE);
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        if (!IsEnabledInTree())
            c->Font()->SetColor(clGrayText);
        c->DrawText(text, tr, DT_LEFT | DT_SINGLELINE);
    }
}

// ---------------------------------------------------------------------------
// TCustomPanel

TCustomPanel::TCustomPanel(TComponent *AOwner) : TCustomControl(AOwner)
{
    ControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csOpaque | csDoubleClicks;
    BevelOuter = bvRaised;
    BevelInner = bvNone;
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::SetBevelWidth(int v)
{
    v = std::max(1, v);
    if (m_bevelWidth == v)
        return;
    m_bevelWidth = v;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut v)
{
    BevelInner = v;
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut v)
{
    BevelOuter = v;
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment v)
{
    m_alignment = v;
    Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment v)
{
    m_verticalAlignment = v;
    Invalidate();
}

void TCustomPanel::SetShowCaption(bool v)
{
    m_showCaption = v;
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle v)
{
    if (m_borderStyle == v)
        return;
    m_borderStyle = v;
    Realign();
    Invalidate();
}

void TCustomPanel::AdjustClientRect(TRect &r)
{
    TCustomControl::AdjustClientRect(r); // BorderWidth
    int bevel = 0;
    if (BevelOuter != bvNone)
        bevel += m_bevelWidth;
    if (BevelInner != bvNone)
        bevel += m_bevelWidth;
    if (m_borderStyle == bsSingle)
        bevel += 1;
    InflateRect(r, -bevel, -bevel);
}

void TCustomPanel::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED:
        Invalidate();
        return;
    default:
        TCustomControl::Dispatch(m);
        return;
    }
}

void TCustomPanel::Paint()
{
    TCanvas *c = Canvas();
    TRect r = ClientRect();
    if (m_borderStyle == bsSingle) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(r);
        InflateRect(r, -1, -1);
    }
    TColor top, bottom;
    if (BevelOuter != bvNone) {
        BevelColors(BevelOuter, top, bottom);
        Frame3D(c, r, top, bottom, m_bevelWidth);
    }
    Frame3D(c, r, Color(), Color(), BorderWidth());
    if (BevelInner != bvNone) {
        BevelColors(BevelInner, top, bottom);
        Frame3D(c, r, top, bottom, m_bevelWidth);
    }
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    if (m_showCaption && !Caption().isEmpty()) {
        c->Font()->Assign(Font());
        if (!IsEnabledInTree())
            c->Font()->SetColor(clGrayText);
        c->Brush()->SetStyle(bsClear);
        UINT flags = DT_EXPANDTABS | DT_SINGLELINE;
        flags |= m_alignment == taCenter ? DT_CENTER : m_alignment == taRightJustify ? DT_RIGHT : DT_LEFT;
        flags |= m_verticalAlignment == taVerticalCenter ? DT_VCENTER
                 : m_verticalAlignment == taAlignBottom ? DT_BOTTOM
                                                        : DT_TOP;
        const QString text = Caption();
        c->DrawText(text, r, flags | DrawTextBiDiModeFlagsReadingOnly());
    }
    if (OnPaint)
        OnPaint(this);
}

// ---------------------------------------------------------------------------
// TShape

TShape::TShape(TComponent *AOwner)
    : TGraphicControl(AOwner), m_pen(std::make_unique<TPen>()), m_brush(std::make_unique<TBrush>())
{
    ControlStyle |= csReplicatable;
    SetBounds(0, 0, 65, 65);
    m_pen->OnChange = [this](TObject *) { Invalidate(); };
    m_brush->OnChange = [this](TObject *) { Invalidate(); };
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType v)
{
    if (m_shape == v)
        return;
    m_shape = v;
    Invalidate();
}

void TShape::Paint()
{
    TCanvas *c = Canvas();
    c->SetPen(m_pen.get());
    c->SetBrush(m_brush.get());
    const int pw = m_pen->Style() == psClear ? 0 : m_pen->Width();
    int x = pw / 2, y = x;
    int w = Width() - pw + 1, h = Height() - pw + 1;
    if (pw == 0) {
        --w;
        --h;
    }
    if (m_shape == stSquare || m_shape == stRoundSquare || m_shape == stCircle) {
        if (w < h) {
            y += (h - w) / 2;
            h = w;
        } else {
            x += (w - h) / 2;
            w = h;
        }
    }
    switch (m_shape) {
    case stRectangle:
    case stSquare:
        c->Rectangle(x, y, x + w, y + h);
        break;
    case stRoundRect:
    case stRoundSquare: {
        const int s = std::min(w, h) / 4;
        c->RoundRect(x, y, x + w, y + h, s, s);
        break;
    }
    case stEllipse:
    case stCircle:
        c->Ellipse(x, y, x + w, y + h);
        break;
    }
}

// ---------------------------------------------------------------------------
// TBevel

TBevel::TBevel(TComponent *AOwner) : TGraphicControl(AOwner)
{
    ControlStyle |= csReplicatable;
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape v)
{
    m_shape = v;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle v)
{
    m_style = v;
    Invalidate();
}

void TBevel::Paint()
{
    TCanvas *c = Canvas();
    const TColor first = m_style == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor second = m_style == bsLowered ? clBtnHighlight : clBtnShadow;
    const int w = Width(), h = Height();
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetMode(pmCopy);
    auto line = [&](TColor col, int x1, int y1, int x2, int y2) {
        c->Pen()->SetColor(col);
        c->MoveTo(x1, y1);
        c->LineTo(x2, y2);
    };
    switch (m_shape) {
    case bsBox: {
        TRect r(0, 0, w, h);
        Frame3D(c, r, first, second, 1);
        break;
    }
    case bsFrame: {
        TRect r(0, 0, w - 1, h - 1);
        TRect r2(1, 1, w, h);
        Frame3D(c, r2, second, second, 1);
        Frame3D(c, r, first, first, 1);
        break;
    }
    case bsTopLine:
        line(first, 0, 0, w, 0);
        line(second, 0, 1, w, 1);
        break;
    case bsBottomLine:
        line(first, 0, h - 2, w, h - 2);
        line(second, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, h);
        line(second, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(first, w - 2, 0, w - 2, h);
        line(second, w - 1, 0, w - 1, h);
        break;
    case bsSpacer:
        break;
    }
}

// ---------------------------------------------------------------------------
// TImage

TImage::TImage(TComponent *AOwner) : TGraphicControl(AOwner), m_picture(std::make_unique<TPicture>())
{
    SetBounds(0, 0, 105, 105);
    m_picture->OnChange = [this](TObject *) { PictureChanged(); };
}

TImage::~TImage()
{
    m_picture->OnChange = nullptr;
}

void TImage::SetPicture(TPicture *v)
{
    m_picture->Assign(v);
}

void TImage::SetStretch(bool v)
{
    m_stretch = v;
    Invalidate();
}

void TImage::SetCenter(bool v)
{
    m_center = v;
    Invalidate();
}

void TImage::SetProportional(bool v)
{
    m_proportional = v;
    Invalidate();
}

void TImage::SetTransparent(bool v)
{
    m_transparent = v;
    if (TGraphic *g = m_picture->Graphic())
        if (!dynamic_cast<TIcon *>(g))
            g->SetTransparent(v);
    Invalidate();
}

void TImage::SetAutoSize(bool v)
{
    m_autoSize = v;
    PictureChanged();
}

void TImage::PictureChanged()
{
    TGraphic *g = m_picture->Graphic();
    if (g && !dynamic_cast<TIcon *>(g) && g->Transparent() != m_transparent)
        g->SetTransparent(m_transparent);
    if (m_autoSize && g && !g->Empty())
        SetBounds(Left(), Top(), g->Width(), g->Height());
    Invalidate();
}

TRect TImage::DestRect() const
{
    const int pw = m_picture->Width(), ph = m_picture->Height();
    const int cw = Width(), ch = Height();
    int w = pw, h = ph;
    if (m_stretch || (m_proportional && (pw > cw || ph > ch))) {
        if (m_proportional && pw > 0 && ph > 0) {
            // Fit inside, keeping the aspect.
            if (qint64(cw) * ph > qint64(ch) * pw) {
                h = ch;
                w = int(qint64(pw) * ch / ph);
            } else {
                w = cw;
                h = int(qint64(ph) * cw / pw);
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    int x = 0, y = 0;
    if (m_center) {
        x = (cw - w) / 2;
        y = (ch - h) / 2;
    }
    return TRect(x, y, x + w, y + h);
}

void TImage::Paint()
{
    TGraphic *g = m_picture->Graphic();
    if (!g || g->Empty())
        return;
    Canvas()->StretchDraw(DestRect(), g);
}
