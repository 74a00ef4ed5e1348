#include "platform/ui/stdbuttons.h"

#include "platform/ui/images.h"

#include <QImage>
#include <algorithm>

namespace {

// The caption without its "&" markers, as DT_CALCRECT measures it.
TRect CaptionRect(TCanvas *c, const QString &caption, const TRect &area, UINT align)
{
    TRect r = area;
    c->DrawText(caption, r, DT_CALCRECT | DT_SINGLELINE);
    const int w = r.Width(), h = r.Height();
    int left = area.Left;
    if (align & DT_CENTER)
        left = area.Left + (area.Width() - w) / 2;
    else if (align & DT_RIGHT)
        left = area.Right - w;
    const int top = area.Top + (area.Height() - h) / 2;
    return TRect(left, top, left + w, top + h);
}

} // namespace

// ---------------------------------------------------------------------------
// TButtonControl

TButtonControl::TButtonControl(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetTabStop(true);
    // Clicks come from the BN_CLICKED round trip, not from the mouse-up itself.
    ControlStyle &= ~unsigned(csClickEvents | csDoubleClicks);
}

QChar TButtonControl::Accelerator() const
{
    const QString t = Caption();
    for (int i = 0; i + 1 < t.size(); ++i) {
        if (t.at(i) != QLatin1Char('&'))
            continue;
        if (t.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return t.at(i + 1);
    }
    return QChar();
}

void TButtonControl::NotifyClicked()
{
    HWND self = Handle();
    if (Parent()) {
        SendMessage(Parent()->Handle(), WM_COMMAND, MakeWParam(0, BN_CLICKED), LPARAM(self));
    } else {
        Perform(CN_COMMAND, MakeWParam(0, BN_CLICKED), LPARAM(self));
    }
}

void TButtonControl::MouseDown(TMouseButton b, TShiftState s, int x, int y)
{
    if (b == mbLeft && IsEnabledInTree()) {
        if (CanFocus() && !Focused())
            SetFocus();
        m_mouseDown = true;
        m_pressed = true;
        Invalidate();
    }
    TCustomControl::MouseDown(b, s, x, y);
}

void TButtonControl::MouseMove(TShiftState s, int x, int y)
{
    if (m_mouseDown) {
        const bool inside = ClientRect().Contains(TPoint(x, y));
        if (inside != m_pressed) {
            m_pressed = inside;
            Invalidate();
        }
    }
    TCustomControl::MouseMove(s, x, y);
}

void TButtonControl::MouseUp(TMouseButton b, TShiftState s, int x, int y)
{
    bool click = false;
    if (b == mbLeft && m_mouseDown) {
        m_mouseDown = false;
        m_pressed = false;
        Invalidate();
        click = ClientRect().Contains(TPoint(x, y));
    }
    HWND self = Handle();
    if (click)
        NotifyClicked();
    // The click may have closed and freed the form.
    if (FindControl(self) == this)
        TCustomControl::MouseUp(b, s, x, y);
}

void TButtonControl::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CN_COMMAND:
        if (HiWord(m.WParam) == BN_CLICKED)
            ButtonClicked();
        m.Result = 0;
        return;
    case BM_CLICK:
        NotifyClicked();
        return;
    case WM_KEYDOWN:
        if (DoKeyDown(m))
            return;
        if (WORD(m.WParam) == VK_SPACE && !(m.LParam & KF_REPEAT_BIT30) && !m_mouseDown) {
            m_spaceDown = true;
            m_pressed = true;
            Invalidate();
        }
        return;
    case WM_KEYUP:
        if (DoKeyUp(m))
            return;
        if (WORD(m.WParam) == VK_SPACE && m_spaceDown) {
            m_spaceDown = false;
            m_pressed = false;
            Invalidate();
            NotifyClicked();
        }
        return;
    case WM_CHAR:
        DoKeyPress(m);
        return;
    case CM_DIALOGCHAR: {
        const QChar a = Accelerator();
        if (!a.isNull() && a.toUpper() == QChar(char16_t(m.WParam)).toUpper() && CanFocus()) {
            if (!dynamic_cast<TButton *>(this)) {
                SetFocus();
                if (!Focused())
                    return;
            }
            ButtonClicked();
            m.Result = 1;
            return;
        }
        m.Result = 0;
        return;
    }
    case WM_KILLFOCUS:
        if (m_spaceDown) {
            m_spaceDown = false;
            m_pressed = false;
        }
        Invalidate();
        TCustomControl::Dispatch(m);
        return;
    case WM_SETFOCUS:
        Invalidate();
        TCustomControl::Dispatch(m);
        return;
    default:
        TCustomControl::Dispatch(m);
        return;
    }
}

// ---------------------------------------------------------------------------
// TButton

TButton::TButton(TComponent *AOwner) : TButtonControl(AOwner)
{
    SetBounds(0, 0, 75, 25);
}

void TButton::SetDefault(bool v)
{
    if (m_default == v)
        return;
    m_default = v;
    TCustomForm *f = GetParentForm(this);
    TWinControl *focused = f ? f->ActiveControl() : nullptr;
    m_active = focused == this || (m_default && !dynamic_cast<TButton *>(focused));
    Invalidate();
}

LRESULT TButton::DialogCode()
{
    return DLGC_BUTTON | (m_active ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void TButton::Click()
{
    if (ModalResult != mrNone)
        if (TCustomForm *f = GetParentForm(this))
            f->SetModalResult(ModalResult);
    TButtonControl::Click();
}

void TButton::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_FOCUSCHANGED: {
        auto *c = reinterpret_cast<TControl *>(m.LParam);
        const bool active = dynamic_cast<TButton *>(c) ? c == this : m_default;
        if (active != m_active) {
            m_active = active;
            Invalidate();
        }
        return;
    }
    case CM_DIALOGKEY: {
        const WORD vk = WORD(m.WParam);
        const bool alt = (m.LParam & KF_ALTDOWN_BIT29) != 0 || GetKeyState(VK_MENU) < 0;
        if (!alt && GetKeyState(VK_CONTROL) >= 0 &&
            ((vk == VK_RETURN && m_active) || (vk == VK_ESCAPE && Cancel)) && CanFocus()) {
            Click();
            m.Result = 1;
            return;
        }
        m.Result = 0;
        return;
    }
    default:
        TButtonControl::Dispatch(m);
        return;
    }
}

void TButton::Paint()
{
    TCanvas *c = Canvas();
    TRect r = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
    if (m_active && IsEnabledInTree()) {
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(r);
        InflateRect(r, -1, -1);
    }
    UINT state = DFCS_BUTTONPUSH;
    if (m_pressed)
        state |= DFCS_PUSHED | DFCS_FLAT;
    if (!IsEnabledInTree())
        state |= DFCS_INACTIVE;
    TRect face = r;
    DrawFrameControl(c->Handle(), &face, DFC_BUTTON, state);
    if (m_pressed) {
        c->Brush()->SetColor(clBtnShadow);
        c->FrameRect(r);
    }
    c->Font()->Assign(Font());
    c->Font()->SetColor(IsEnabledInTree() ? clBtnText : clGrayText);
    c->Brush()->SetStyle(bsClear);
    TRect tr = r;
    if (m_pressed)
        OffsetRect(tr, 1, 1);
    const QString caption = Caption();
    c->DrawText(caption, tr, DT_CENTER | DT_VCENTER | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE));
    if (Focused()) {
        TRect fr = r;
        InflateRect(fr, -3, -3);
        c->Brush()->SetStyle(bsSolid);
        c->DrawFocusRect(fr);
    }
}

// ---------------------------------------------------------------------------
// TCheckBox

namespace {

// The 13-pixel box or circle and the caption of a check or radio button.
void PaintCheckLike(TButtonControl *self, TCanvas *c, TFont *font, const QString &caption, UINT frameState,
                    TLeftRight alignment, bool focused, bool enabled, TColor back, bool wordWrap)
{
    TRect r = self->ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(back);
    c->FillRect(r);
    const int box = 13;
    const int top = (r.Height() - box) / 2;
    TRect boxRect = alignment == taRightJustify ? Bounds(0, top, box, box) : Bounds(r.Right - box, top, box, box);
    if (!enabled)
        frameState |= DFCS_INACTIVE;
    DrawFrameControl(c->Handle(), &boxRect, DFC_BUTTON, frameState);
    TRect text = alignment == taRightJustify ? TRect(box + 4, 0, r.Right, r.Bottom) : TRect(0, 0, r.Right - box - 4, r.Bottom);
    c->Font()->Assign(font);
    if (!enabled)
        c->Font()->SetColor(clGrayText);
    c->Brush()->SetStyle(bsClear);
    const UINT align = alignment == taRightJustify ? DT_LEFT : DT_RIGHT;
    c->DrawText(caption, text, align | DT_VCENTER | (wordWrap ? DT_WORDBREAK : DT_SINGLELINE));
    if (focused && !caption.isEmpty()) {
        TRect fr = CaptionRect(c, caption, text, align);
        InflateRect(fr, 1, 1);
        fr.Left = std::max(fr.Left, text.Left - 1);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(back);
        c->DrawFocusRect(fr);
    }
}

TColor ParentBackColor(TControl *c)
{
    return c->ParentColor() && c->Parent() ? c->Parent()->Color() : c->Color();
}

} // namespace

TCheckBox::TCheckBox(TComponent *AOwner) : TButtonControl(AOwner)
{
    SetBounds(0, 0, 97, 17);
    SetParentColor(true);
}

void TCheckBox::SetState(TCheckBoxState v)
{
    if (m_state == v)
        return;
    m_state = v;
    Invalidate();
    if (ClicksDisabled == 0)
        Click();
}

void TCheckBox::SetAlignment(TLeftRight v)
{
    if (v == taCenter)
        v = taRightJustify;
    m_alignment = v;
    Invalidate();
}

void TCheckBox::Toggle()
{
    switch (m_state) {
    case cbUnchecked: SetState(AllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TCheckBox::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case BM_GETCHECK:
        m.Result = m_state == cbChecked ? BST_CHECKED : m_state == cbGrayed ? BST_INDETERMINATE : BST_UNCHECKED;
        return;
    case BM_SETCHECK:
        // The window's own state, as the platform's message sets it: no click.
        m_state = m.WParam == BST_CHECKED ? cbChecked : m.WParam == BST_INDETERMINATE ? cbGrayed : cbUnchecked;
        Invalidate();
        return;
    default:
        TButtonControl::Dispatch(m);
        return;
    }
}

void TCheckBox::Paint()
{
    UINT state = DFCS_BUTTONCHECK;
    if (m_state == cbChecked)
        state |= DFCS_CHECKED;
    else if (m_state == cbGrayed)
        state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (m_pressed)
        state |= DFCS_PUSHED;
    PaintCheckLike(this, Canvas(), Font(), Caption(), state, m_alignment, Focused(), IsEnabledInTree(),
                   ParentBackColor(this), WordWrap);
}

// ---------------------------------------------------------------------------
// TRadioButton

TRadioButton::TRadioButton(TComponent *AOwner) : TButtonControl(AOwner)
{
    SetBounds(0, 0, 113, 17);
    SetParentColor(true);
    SetTabStop(false);
}

void TRadioButton::SetChecked(bool v)
{
    if (m_checked == v)
        return;
    m_checked = v;
    SetTabStop(v);
    Invalidate();
    if (!v)
        return;
    if (TWinControl *p = Parent())
        for (int i = 0; i < p->ControlCount(); ++i)
            if (auto *r = dynamic_cast<TRadioButton *>(p->Controls(i)))
                if (r != this)
                    r->SetChecked(false);
    if (ClicksDisabled == 0)
        Click();
}

void TRadioButton::SetAlignment(TLeftRight v)
{
    if (v == taCenter)
        v = taRightJustify;
    m_alignment = v;
    Invalidate();
}

void TRadioButton::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case BM_GETCHECK:
        m.Result = m_checked ? BST_CHECKED : BST_UNCHECKED;
        return;
    case BM_SETCHECK:
        m_checked = m.WParam == BST_CHECKED;
        Invalidate();
        return;
    case WM_SETFOCUS: {
        TButtonControl::Dispatch(m);
        // Moving into a radio button with the arrow keys checks it, as the platform's group does.
        const bool arrow = GetKeyState(VK_UP) < 0 || GetKeyState(VK_DOWN) < 0 || GetKeyState(VK_LEFT) < 0 ||
                           GetKeyState(VK_RIGHT) < 0;
        if (arrow && !m_checked)
            NotifyClicked();
        return;
    }
    default:
        TButtonControl::Dispatch(m);
        return;
    }
}

void TRadioButton::Paint()
{
    UINT state = DFCS_BUTTONRADIO;
    if (m_checked)
        state |= DFCS_CHECKED;
    if (m_pressed)
        state |= DFCS_PUSHED;
    PaintCheckLike(this, Canvas(), Font(), Caption(), state, m_alignment, Focused(), IsEnabledInTree(),
                   ParentBackColor(this), WordWrap);
}

// ---------------------------------------------------------------------------
// TSpeedButton

TSpeedButton::TSpeedButton(TComponent *AOwner) : TGraphicControl(AOwner), m_glyph(std::make_unique<TBitmap>())
{
    SetBounds(0, 0, 23, 22);
    ControlStyle = csCaptureMouse | csDoubleClicks;
    m_glyph->OnChange = [this](TObject *) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetGlyph(TBitmap *v)
{
    if (v)
        m_glyph->Assign(v);
    else
        m_glyph->SetSize(0, 0);
    // A strip of square frames tells its own frame count.
    if (v && v->Height() > 0 && v->Width() % v->Height() == 0) {
        const int n = v->Width() / v->Height();
        if (n >= 1 && n <= 4)
            m_numGlyphs = n;
    }
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int v)
{
    m_numGlyphs = std::clamp(v, 1, 4);
    Invalidate();
}

void TSpeedButton::SetGroupIndex(int v)
{
    if (m_groupIndex == v)
        return;
    m_groupIndex = v;
    UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool v)
{
    if (m_allowAllUp == v)
        return;
    m_allowAllUp = v;
    UpdateExclusive();
}

void TSpeedButton::SetFlat(bool v)
{
    m_flat = v;
    Invalidate();
}

void TSpeedButton::SetTransparent(bool v)
{
    m_transparent = v;
    Invalidate();
}

void TSpeedButton::SetDown(bool v)
{
    if (m_groupIndex == 0)
        v = false;
    if (v == m_down)
        return;
    if (m_down && !m_allowAllUp)
        return;
    m_down = v;
    if (v) {
        m_state = bsExclusive;
    } else {
        m_state = bsUp;
    }
    Invalidate();
    if (v)
        UpdateExclusive();
}

void TSpeedButton::UpdateExclusive()
{
    if (m_groupIndex == 0 || !Parent())
        return;
    TMessage m{CM_BUTTONPRESSED, WPARAM(m_groupIndex), LPARAM(static_cast<TObject *>(this)), 0};
    Parent()->Broadcast(m);
}

void TSpeedButton::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_BUTTONPRESSED: {
        // Other buttons of the group may be of another class.
        auto *sender = dynamic_cast<TSpeedButton *>(reinterpret_cast<TObject *>(m.LParam));
        if (int(m.WParam) == m_groupIndex && sender && sender != this) {
            if (sender->m_down && m_down) {
                m_down = false;
                m_state = bsUp;
                Invalidate();
            }
            m_allowAllUp = sender->m_allowAllUp;
        }
        return;
    }
    case CM_ENABLEDCHANGED:
        if (!Enabled()) {
            m_mouseIn = false;
            m_state = bsDisabled;
        } else if (m_state == bsDisabled) {
            m_state = m_down && m_groupIndex != 0 ? bsExclusive : bsUp;
        }
        Invalidate();
        return;
    case CM_MOUSEENTER:
        TGraphicControl::Dispatch(m);
        if (!m_mouseIn && Enabled()) {
            m_mouseIn = true;
            if (m_flat)
                Invalidate();
        }
        return;
    case CM_MOUSELEAVE:
        TGraphicControl::Dispatch(m);
        if (m_mouseIn) {
            m_mouseIn = false;
            if (m_flat)
                Invalidate();
        }
        return;
    default:
        TGraphicControl::Dispatch(m);
        return;
    }
}

void TSpeedButton::MouseDown(TMouseButton b, TShiftState s, int x, int y)
{
    TGraphicControl::MouseDown(b, s, x, y);
    if (b == mbLeft && Enabled()) {
        if (!m_down) {
            m_state = bsDown;
            Invalidate();
        }
        m_dragging = true;
    }
}

void TSpeedButton::MouseMove(TShiftState s, int x, int y)
{
    TGraphicControl::MouseMove(s, x, y);
    if (!m_dragging)
        return;
    TButtonState ns = bsUp;
    if (!m_down)
        ns = bsUp;
    else
        ns = bsExclusive;
    if (ClientRect().Contains(TPoint(x, y)))
        ns = m_down ? bsExclusive : bsDown;
    if (ns != m_state) {
        m_state = ns;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton b, TShiftState s, int x, int y)
{
    TGraphicControl::MouseUp(b, s, x, y);
    if (!m_dragging || b != mbLeft)
        return;
    m_dragging = false;
    const bool doClick = ClientRect().Contains(TPoint(x, y));
    if (m_groupIndex == 0) {
        m_state = bsUp;
        m_mouseIn = m_mouseIn && doClick;
        Invalidate();
    } else if (doClick) {
        SetDown(!m_down);
        if (m_down)
            m_state = bsExclusive;
        else if (m_state != bsUp) {
            m_state = bsUp;
            Invalidate();
        }
    } else {
        m_state = m_down ? bsExclusive : bsUp;
        Invalidate();
    }
    if (doClick)
        Click();
}

void TSpeedButton::Click()
{
    TGraphicControl::Click();
}

void TSpeedButton::DrawGlyph(TCanvas *c, int x, int y, TButtonState state)
{
    if (!m_glyph || m_glyph->Empty())
        return;
    const int fw = m_glyph->Width() / m_numGlyphs;
    const int fh = m_glyph->Height();
    int frame = 0;
    switch (state) {
    case bsDisabled: frame = 1; break;
    case bsDown: frame = 2; break;
    case bsExclusive: frame = 3; break;
    default: frame = 0; break;
    }
    if (frame >= m_numGlyphs)
        frame = 0;
    QImage src = m_glyph->Image().convertToFormat(QImage::Format_ARGB32);
    QImage img = src.copy(frame * fw, 0, fw, fh);
    // The bottom-left pixel of the strip gives the transparent colour.
    const QRgb key = src.pixel(0, fh - 1) & 0xFFFFFFu;
    const bool grey = state == bsDisabled && m_numGlyphs < 2;
    for (int yy = 0; yy < img.height(); ++yy) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(yy));
        for (int xx = 0; xx < img.width(); ++xx) {
            if ((line[xx] & 0xFFFFFFu) == key) {
                line[xx] = 0;
            } else if (grey) {
                const int g = qGray(line[xx]);
                const int v = g < 160 ? 128 : 255;
                line[xx] = qRgba(v, v, v, 255);
            }
        }
    }
    c->DrawImage(TRect(x, y, x + fw, y + fh), img, QRect(0, 0, fw, fh));
}

void TSpeedButton::Paint()
{
    TCanvas *c = Canvas();
    TRect r = ClientRect();
    const TButtonState state = Enabled() ? m_state : bsDisabled;
    const bool pressed = state == bsDown || state == bsExclusive;
    if (!m_flat || !m_transparent || pressed) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(state == bsExclusive && !m_flat ? clBtnHighlight : Color());
        c->FillRect(r);
    }
    if (!m_flat) {
        TRect face = r;
        UINT fs = DFCS_BUTTONPUSH | DFCS_ADJUSTRECT;
        if (pressed)
            fs |= DFCS_PUSHED;
        if (state == bsExclusive) {
            DrawEdge(c->Handle(), &face, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
            // A down button shows a light checked face.
            for (int yy = face.Top; yy < face.Bottom; ++yy)
                for (int xx = face.Left + ((yy - face.Top) & 1); xx < face.Right; xx += 2)
                    c->SetPixels(xx, yy, clBtnHighlight);
        } else {
            DrawFrameControl(c->Handle(), &face, DFC_BUTTON, fs);
        }
    } else if (pressed || (m_mouseIn && Enabled())) {
        TRect face = r;
        DrawEdge(c->Handle(), &face, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    // Glyph and caption as one block, centred (or from Margin).
    const int gw = m_glyph && !m_glyph->Empty() ? m_glyph->Width() / m_numGlyphs : 0;
    const int gh = m_glyph && !m_glyph->Empty() ? m_glyph->Height() : 0;
    c->Font()->Assign(Font());
    const QString caption = Caption();
    TRect tr(0, 0, r.Width(), 0);
    if (!caption.isEmpty())
        c->DrawText(caption, tr, DT_CALCRECT | DT_SINGLELINE);
    const int tw = caption.isEmpty() ? 0 : tr.Width(), th = caption.isEmpty() ? 0 : tr.Height();
    const int space = gw > 0 && tw > 0 ? Spacing : 0;
    const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
    const int off = pressed ? 1 : 0;
    int gx, gy, tx, ty;
    if (horizontal) {
        const int total = gw + space + tw;
        int start = Margin >= 0 ? Margin : (r.Width() - total) / 2;
        if (Layout == blGlyphLeft) {
            gx = start;
            tx = start + gw + space;
        } else {
            tx = Margin >= 0 ? r.Width() - Margin - total : start;
            gx = tx + tw + space;
        }
        gy = (r.Height() - gh) / 2;
        ty = (r.Height() - th) / 2;
    } else {
        const int total = gh + space + th;
        int start = Margin >= 0 ? Margin : (r.Height() - total) / 2;
        if (Layout == blGlyphTop) {
            gy = start;
            ty = start + gh + space;
        } else {
            ty = start;
            gy = start + th + space;
        }
        gx = (r.Width() - gw) / 2;
        tx = (r.Width() - tw) / 2;
    }
    DrawGlyph(c, gx + off, gy + off, state);
    if (!caption.isEmpty()) {
        c->Brush()->SetStyle(bsClear);
        TRect text(tx + off, ty + off, tx + off + tw, ty + off + th);
        if (state == bsDisabled) {
            TRect lt = text;
            OffsetRect(lt, 1, 1);
            c->Font()->SetColor(clBtnHighlight);
            c->DrawText(caption, lt, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            c->Font()->SetColor(clBtnShadow);
        }
        c->DrawText(caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}
