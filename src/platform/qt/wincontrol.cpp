#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/edits.h"
#include "platform/ui/forms.h"
#include "platform/qt/handles_p.h"
#include "platform/qt/popupwindows_p.h"
#include "platform/qt/qt_bridge_p.h"
#include "platform/qt/wincontrol_p.h"
#include "platform/ui/ui_thread.h"
#include "platform/qt/native_widget.h"

#include <QCloseEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstring>

// TWinControl, its native part: the window and its widget, the window styles,
// region and alpha, visibility, the backing image and painting into it. The
// toolkit-free part is platform/ui/wincontrol.cpp.

// ---------------------------------------------------------------------------
// The window

void TWinControl::HandleNeeded()
{
    if (!lw::Q(m_widget))
        CreateHandle();
}

QWidget *lw::NativeWidget(TWinControl *Control)
{
    Control->HandleNeeded();
    return ControlInternals::Widget(Control);
}

QWidget *lw::NativeWidgetIfMade(const TWinControl *Control) { return ControlInternals::Widget(Control); }

void TWindowSurfaceDelete::operator()(TWindowSurface *Surface) const { delete Surface; }

TWindowSurface &ControlInternals::Surface(const TWinControl *Control)
{
    auto &s = const_cast<TWinControl *>(Control)->m_surface;
    if (!s)
        s.reset(new TWindowSurface);
    return *s;
}

TWindowSurface &lw::Surface(const TWinControl *Control) { return ControlInternals::Surface(Control); }

void lw::DrawOnBacking(TCanvas *Canvas, TWinControl *Control) { Canvas->SetImage(lw::BackingImage(Control)); }

void TWinControl::CreateHandle()
{
    if (lw::Q(m_widget))
        return;
    if (Parent()) {
        Parent()->HandleNeeded();
        if (lw::Q(m_widget))
            return; // created with the parent's window
    }
    ControlState |= csCreating;
    try {
        CreateWnd();
    } catch (...) {
        ControlState &= ~unsigned(csCreating);
        throw;
    }
    ControlState &= ~unsigned(csCreating);
    // Children get their windows with the parent's.
    for (TControl *c : std::vector<TControl *>(m_controls))
        if (c->IsWindowed())
            static_cast<TWinControl *>(c)->CreateHandle();
    Perform(WM_CREATE, 0, 0);
    ApplyGeometry();
    UpdateShowing();
}

TNativeWindow *TWinControl::CreateNativeWindow(TNativeWindow *)
{
    return nullptr;
}

void TWinControl::CreateWnd()
{
    TCreateParams p;
    CreateParams(p);
    m_style = p.Style;
    m_exStyle = p.ExStyle;
    m_classStyle = p.WindowClassStyle;
    m_alpha = p.AlphaBlend;

    QWidget *parentWidget = nullptr;
    const bool popup = (p.Style & WS_POPUP) != 0 || !Parent();
    m_isTopLevel = popup;
    if (!popup)
        parentWidget = lw::NativeWidget(Parent());
    else if (p.WndParent && p.WndParent != this)
        parentWidget = lw::NativeWidget(p.WndParent)->window();

    QWidget *native = lw::Q(CreateNativeWindow(lw::N(popup ? nullptr : parentWidget)));
    if (native) {
        m_nativeWindow = true;
        m_widget = lw::N(native);
        if (!popup && native->parentWidget() != parentWidget)
            native->setParent(parentWidget);
        auto *filter = new lw::NativeFilter(this);
        filter->setParent(native);
        native->installEventFilter(filter);
        native->setFocusPolicy(Qt::NoFocus);
        native->setAttribute(Qt::WA_NoMousePropagation);
    } else {
        m_nativeWindow = false;
        m_widget = lw::N(new lw::PaintedWindow(this, parentWidget, popup ? Qt::Window : Qt::Widget));
    }
    lw::RegisterWindow(this);
    ApplyStylesToWidget(p);
    m_needsPaint = true;
    m_paintAll = true;
}

void TWinControl::ApplyStylesToWidget(const TCreateParams &p)
{
    QWidget *w = lw::Q(m_widget);
    w->setMouseTracking(true);
    w->setAttribute(Qt::WA_Hover, false);
    if (m_isTopLevel && !dynamic_cast<TCustomForm *>(this)) {
        Qt::WindowFlags f = Qt::Tool | Qt::FramelessWindowHint;
        if (p.ExStyle & WS_EX_TOPMOST)
            f |= Qt::WindowStaysOnTopHint;
        if (p.ExStyle & WS_EX_NOACTIVATE) {
            f |= Qt::WindowDoesNotAcceptFocus;
            w->setAttribute(Qt::WA_ShowWithoutActivating);
        }
        w->setWindowFlags(f);
    }
    if (m_isTopLevel && (p.ExStyle & WS_EX_LAYERED))
        w->setWindowOpacity(m_alpha / 255.0);
    if (m_hasWindowRegion)
        w->setMask(lw::Surface(this).WindowRegion);
    w->setEnabled(true); // input to disabled controls is dropped by the translation
}

void TWinControl::DestroyWnd()
{
    QWidget *w = lw::Q(m_widget);
    m_widget = nullptr;
    lw::Surface(this).Backing = QImage();
    m_windowCanvas.reset();
    LwUnregisterControl(this);
    if (w) {
        // Children's windows go with ours; forget them first.
        w->hide();
        delete w;
    }
}

void TWinControl::DestroyHandle()
{
    if (!lw::Q(m_widget))
        return;
    ControlState |= csDestroyingHandle;
    DestroyChildHandles();
    if (lw::Q(m_widget)) {
        TMessage m{WM_DESTROY, 0, 0, 0};
        try {
            WndProc(m);
        } catch (...) {
        }
        DestroyWnd();
    }
    ControlState &= ~unsigned(csDestroyingHandle);
}

void TWinControl::RecreateWnd()
{
    if (!lw::Q(m_widget))
        return;
    const bool hadFocus = Focused();
    DestroyHandle();
    CreateHandle();
    if (hadFocus && CanFocus())
        SetFocus();
}

void TWinControl::SetWindowLong(int index, DWORD v)
{
    if (index == GWL_STYLE) {
        m_style = v;
    } else if (index == GWL_EXSTYLE) {
        const DWORD old = m_exStyle;
        m_exStyle = v;
        if (lw::Q(m_widget) && m_isTopLevel && ((old ^ v) & (WS_EX_TOPMOST | WS_EX_LAYERED))) {
            lw::Q(m_widget)->setWindowFlag(Qt::WindowStaysOnTopHint, (v & WS_EX_TOPMOST) != 0);
            lw::Q(m_widget)->setWindowOpacity((v & WS_EX_LAYERED) ? m_alpha / 255.0 : 1.0);
        }
    }
}

void TWinControl::SetLayeredAlpha(int a)
{
    m_alpha = std::clamp(a, 0, 255);
    if (lw::Q(m_widget) && m_isTopLevel)
        lw::Q(m_widget)->setWindowOpacity((m_exStyle & WS_EX_LAYERED) ? m_alpha / 255.0 : 1.0);
}

namespace {

// An ownerless window that comes up while a modal form runs (a hint, a tool
// tip, a sizing read-out) counts as a window of that form. The toolkit takes
// every other window for one the modal form blocks, and a blocked window
// that appears during a drag takes the drag's release away from the form,
// which then never learns that the button went up.
void FollowModalForm(TWinControl *c, QWidget *w)
{
    if (!w->isWindow() || w->parentWidget() || dynamic_cast<TCustomForm *>(c))
        return;
    TCustomForm *modal = Application ? Application->TopModalForm() : nullptr;
    QWidget *mw = modal ? lw::NativeWidgetIfMade(modal) : nullptr;
    w->winId();
    if (QWindow *win = w->windowHandle())
        win->setTransientParent(mw ? mw->windowHandle() : nullptr);
}

} // namespace

void TWinControl::ShowWindow(int cmd)
{
    switch (cmd) {
    case SW_HIDE:
        if (lw::Q(m_widget))
            lw::Q(m_widget)->hide();
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        HandleNeeded();
        lw::Q(m_widget)->setAttribute(Qt::WA_ShowWithoutActivating);
        FollowModalForm(this, lw::Q(m_widget));
        lw::Q(m_widget)->show();
        break;
    default:
        HandleNeeded();
        FollowModalForm(this, lw::Q(m_widget));
        lw::Q(m_widget)->show();
        break;
    }
}

void TWinControl::SetWindowRgn(HRGN rgn, bool redraw)
{
    TWindowSurface &s = lw::Surface(this);
    if (rgn) {
        s.WindowRegion = RegionOf(rgn);
        m_hasWindowRegion = true;
        DeleteObject(rgn);
    } else {
        s.WindowRegion = QRegion();
        m_hasWindowRegion = false;
    }
    if (lw::Q(m_widget)) {
        if (m_hasWindowRegion)
            lw::Q(m_widget)->setMask(s.WindowRegion);
        else
            lw::Q(m_widget)->clearMask();
        if (redraw)
            Invalidate();
    }
}

void TWinControl::ApplyGeometry()
{
    if (!lw::Q(m_widget))
        return;
    if (m_isTopLevel) {
        TRect nc = NonClientInsets();
        if (auto *f = dynamic_cast<TCustomForm *>(this)) {
            // The window system draws a form's frame: the widget is the client area.
            const TFormBorderStyle bs = f->BorderStyle();
            if (bs != bsSizeable && bs != bsSizeToolWin)
                lw::Q(m_widget)->setFixedSize(std::max(1, ClientWidth()), std::max(1, ClientHeight()));
            lw::Q(m_widget)->setGeometry(Left() + nc.Left, Top() + nc.Top, ClientWidth(), ClientHeight());
        } else {
            lw::Q(m_widget)->setGeometry(Left(), Top(), Width(), Height());
        }
    } else {
        TRect pnc = Parent() ? Parent()->WidgetClientInsets() : TRect();
        lw::Q(m_widget)->setGeometry(pnc.Left + Left(), pnc.Top + Top(), Width(), Height());
        // A child shows only inside its parent's client area, never over the
        // parent's frame (its border, its scroll bars).
        QRegion mask;
        bool masked = m_hasWindowRegion;
        if (masked)
            mask = lw::Surface(this).WindowRegion;
        if (Parent() && (pnc.Left || pnc.Top || pnc.Right || pnc.Bottom)) {
            const TRect pc = Parent()->ClientRect();
            const QRect visible = QRect(-Left(), -Top(), pc.Width(), pc.Height()) & QRect(0, 0, Width(), Height());
            if (visible != QRect(0, 0, Width(), Height())) {
                mask = masked ? mask & QRegion(visible) : QRegion(visible);
                masked = true;
            }
        }
        if (masked)
            lw::Q(m_widget)->setMask(mask.isEmpty() ? QRegion(-1, -1, 1, 1) : mask); // wholly outside: nothing shows
        else if (!lw::Q(m_widget)->mask().isEmpty())
            lw::Q(m_widget)->clearMask();
    }
}

void TWinControl::SetBounds(int l, int t, int w, int h)
{
    const int ow = Width(), oh = Height();
    const int ocw = ClientWidth(), och = ClientHeight();
    TControl::SetBounds(l, t, w, h);
    ApplyGeometry();
    if (Width() != ow || Height() != oh) {
        m_needsPaint = true;
        m_paintAll = true;
        const int ncw = ClientWidth(), nch = ClientHeight();
        // Anchored children follow the change of the client area.
        if (!HasState(csLoading) && (ncw != ocw || nch != och)) {
            const int dx = ncw - ocw, dy = nch - och;
            DisableAlign();
            for (TControl *c : m_controls) {
                if (c->Align() != alNone)
                    continue;
                const TAnchors a = c->Anchors();
                int cl = c->Left(), ct = c->Top(), cw = c->Width(), ch = c->Height();
                if (a & akRight) {
                    if (a & akLeft)
                        cw += dx;
                    else
                        cl += dx;
                } else if (!(a & akLeft)) {
                    cl += dx / 2;
                }
                if (a & akBottom) {
                    if (a & akTop)
                        ch += dy;
                    else
                        ct += dy;
                } else if (!(a & akTop)) {
                    ct += dy / 2;
                }
                if (cl != c->Left() || ct != c->Top() || cw != c->Width() || ch != c->Height()) {
                    const int ar = c->m_anchorRight, ab = c->m_anchorBottom;
                    c->SetBounds(cl, ct, cw, ch);
                    c->m_anchorRight = ar;
                    c->m_anchorBottom = ab;
                }
            }
            EnableAlign();
        }
        Perform(WM_SIZE, SIZE_RESTORED, MakeLParam(ClientWidth(), ClientHeight()));
        // Children that did not move keep the clip to the old client area:
        // they follow the new one.
        if (ncw != ocw || nch != och)
            for (TControl *c : std::vector<TControl *>(m_controls))
                if (c->IsWindowed())
                    static_cast<TWinControl *>(c)->ApplyGeometry();
    }
}

void TWinControl::InsertControl(TControl *c)
{
    c->m_parent = this;
    m_controls.push_back(c);
    if (c->IsWindowed()) {
        auto *wc = static_cast<TWinControl *>(c);
        m_tabList.push_back(wc);
        if (lw::Q(m_widget))
            wc->CreateHandle();
    }
    TRect cr = ClientRect();
    c->m_anchorRight = cr.Width() - (c->Left() + c->Width());
    c->m_anchorBottom = cr.Height() - (c->Top() + c->Height());
    Perform(CM_CONTROLCHANGE, WPARAM(c), 1);
    if (c->Align() != alNone)
        Realign();
    InvalidateRect(nullptr);
}

// ---------------------------------------------------------------------------
// Visibility and state

bool TWinControl::Showing() const
{
    if (!Visible() || !lw::Q(m_widget))
        return false;
    if (m_isTopLevel)
        return lw::Q(m_widget)->isVisible();
    return Parent() && Parent()->Showing();
}

void TWinControl::UpdateShowing()
{
    if (!lw::Q(m_widget))
        return;
    if (m_isTopLevel) {
        if (!dynamic_cast<TCustomForm *>(this)) {
            if (Visible())
                FollowModalForm(this, lw::Q(m_widget));
            lw::Q(m_widget)->setVisible(Visible());
        }
        return;
    }
    lw::Q(m_widget)->setVisible(Visible());
}

void TWinControl::SetVisible(bool v)
{
    if (Visible() == v)
        return;
    if (!v) {
        if (TCustomForm *f = GetParentForm(this))
            if (f != this)
                f->DefocusControl(this, false);
    }
    TControl::SetVisible(v);
    if (lw::Q(m_widget))
        UpdateShowing();
    else if (v && Parent() && Parent()->HandleAllocated())
        CreateHandle();
    Perform(CM_SHOWINGCHANGED, 0, 0);
}

void TWinControl::ShowCursorShape(TCursor Cursor)
{
    if (lw::Q(m_widget))
        lw::Q(m_widget)->setCursor(CursorToQCursor(Cursor));
}

// ---------------------------------------------------------------------------
// Painting

void TWinControl::EnsureBacking()
{
    TWindowSurface &s = lw::Surface(this);
    HandleNeeded();
    if (m_nativeWindow)
        return;
    QSize sz;
    if (m_isTopLevel && dynamic_cast<TCustomForm *>(this))
        sz = QSize(std::max(1, ClientWidth()), std::max(1, ClientHeight()));
    else
        sz = QSize(std::max(1, Width()), std::max(1, Height()));
    if (s.Backing.size() != sz) {
        s.Overlay = QImage();
        QImage img(sz, QImage::Format_RGB32);
        img.fill(ColorToQColor(Color()));
        s.Backing = img;
        m_needsPaint = true;
        m_paintAll = true;
        if (m_windowCanvas) {
            m_windowCanvas->SetImage(&s.Backing);
            ResetWindowCanvas();
        }
    }
}

TCanvas *TWinControl::WindowCanvas()
{
    EnsureBacking();
    if (!m_windowCanvas) {
        m_windowCanvas = std::make_unique<TCanvas>(m_nativeWindow ? nullptr : &lw::Surface(this).Backing);
        m_windowCanvas->Font()->Assign(Font());
        m_windowCanvas->OnChange = [this](TObject *) {
            if (lw::Q(m_widget) && !(ControlState & csCustomPaint))
                lw::Q(m_widget)->update();
        };
        ResetWindowCanvas();
    }
    return m_windowCanvas.get();
}

TCanvas *TWinControl::WindowDC()
{
    TWindowSurface &s = lw::Surface(this);
    EnsureBacking();
    if (!m_windowDC) {
        m_windowDC = std::make_unique<TCanvas>(m_nativeWindow ? nullptr : &s.Backing);
        m_windowDC->OnChange = [this](TObject *) {
            if (lw::Q(m_widget) && !(ControlState & csCustomPaint))
                lw::Q(m_widget)->update();
        };
    }
    m_windowDC->SetImage(m_nativeWindow ? nullptr : &s.Backing);
    return m_windowDC.get();
}

TCanvas *TWinControl::OverlayCanvas()
{
    TWindowSurface &s = lw::Surface(this);
    EnsureBacking();
    if (s.Overlay.size() != s.Backing.size()) {
        s.Overlay = QImage(s.Backing.size(), QImage::Format_RGB32);
        s.Overlay.fill(Qt::black);
    }
    if (!m_overlayCanvas) {
        m_overlayCanvas = std::make_unique<TCanvas>(&s.Overlay);
        m_overlayCanvas->OnChange = [this](TObject *) {
            if (lw::Q(m_widget))
                lw::Q(m_widget)->update();
        };
    }
    m_overlayCanvas->SetImage(&s.Overlay);
    TRect nc = WidgetClientInsets();
    m_overlayCanvas->SetViewportOrg(nc.Left, nc.Top);
    return m_overlayCanvas.get();
}

void TWinControl::ResetWindowCanvas()
{
    // Outside the paint cycle the canvas draws on the client area.
    if (!m_windowCanvas)
        return;
    TCanvas *c = m_windowCanvas.get();
    TRect nc = dynamic_cast<TCustomForm *>(this) ? TRect() : NonClientInsets();
    c->SelectClipRgn(nullptr);
    c->SetWindowOrg(0, 0);
    c->SetViewportOrg(nc.Left, nc.Top);
    QRegion clip(QRect(nc.Left, nc.Top, ClientWidth(), ClientHeight()));
    c->SelectClipRgn(&clip);
}

void TWinControl::PaintToBacking()
{
    TWindowSurface &s = lw::Surface(this);
    if (m_nativeWindow || !m_redraw)
        return;
    EnsureBacking();
    TCanvas *c = WindowCanvas();
    const bool form = dynamic_cast<TCustomForm *>(this) != nullptr;
    TRect nc = form ? TRect() : NonClientInsets();
    // A paint of a part clips to it and leaves the frame unless asked for.
    const bool all = m_paintAll;
    QRegion area(QRect(nc.Left, nc.Top, ClientWidth(), ClientHeight()));
    if (!all)
        area = area.intersected(s.Dirty.translated(nc.Left, nc.Top));
    const bool frame = all || m_frameDirty;
    auto done = [this, &s] {
        m_needsPaint = false;
        m_paintAll = false;
        m_frameDirty = false;
        s.Dirty = QRegion();
    };
    ControlState |= csCustomPaint;
    try {
        c->SelectClipRgn(nullptr);
        c->SetWindowOrg(0, 0);
        c->SetViewportOrg(nc.Left, nc.Top);
        c->SelectClipRgn(&area);
        c->Font()->Assign(Font());
        if (!area.isEmpty()) {
            Perform(WM_ERASEBKGND, WPARAM(c), 0);
            TMessage pm{WM_PAINT, WPARAM(c), 0, 0};
            WndProc(pm);
        }
        if (frame && (nc.Left || nc.Top || nc.Right || nc.Bottom)) {
            c->SelectClipRgn(nullptr);
            c->SetViewportOrg(0, 0);
            Perform(WM_NCPAINT, WPARAM(c), 0);
        }
    } catch (...) {
        ControlState &= ~unsigned(csCustomPaint);
        ResetWindowCanvas();
        done();
        throw;
    }
    ControlState &= ~unsigned(csCustomPaint);
    ResetWindowCanvas();
    done();
}

void PaintParentBackground(TWinControl *Control, TCanvas *Canvas)
{
    TWinControl *p = Control ? Control->Parent() : nullptr;
    if (!p || !Canvas)
        return;
    p->EnsureBacking();
    if (p->m_needsPaint)
        p->PaintToBacking();
    const QImage *img = lw::BackingImage(p);
    if (!img)
        return;
    const TRect pin = p->WidgetClientInsets();
    TRect client = p->ClientRect();
    OffsetRect(client, pin.Left, pin.Top);
    TRect src = Bounds(pin.Left + Control->Left(), pin.Top + Control->Top(), Control->Width(), Control->Height());
    TRect part;
    if (!IntersectRect(part, src, client))
        return;
    // The control's window origin lies outside its client area by its frame.
    const TRect cin = Control->WidgetClientInsets();
    const TPoint d = Canvas->LPtoDP(TPoint(part.Left - src.Left - cin.Left, part.Top - src.Top - cin.Top));
    Canvas->DrawImage(Bounds(d.X, d.Y, part.Width(), part.Height()), *img, part.ToQRect());
}

void TWinControl::PaintTo(TCanvas *Canvas, int X, int Y)
{
    QWidget *w = lw::NativeWidget(this);
    if (m_needsPaint)
        PaintToBacking();
    const TPoint at = Canvas->LPtoDP(TPoint(X, Y));
    if (QPainter *external = Canvas->ExternalPainter()) {
        w->render(external, QPoint(at.X, at.Y), QRegion(), QWidget::DrawChildren);
    } else if (QImage *image = Canvas->Image()) {
        QPainter p(image);
        w->render(&p, QPoint(at.X, at.Y), QRegion(), QWidget::DrawChildren);
    }
}

void TWinControl::Invalidate()
{
    Check_UI_Thread(this);
    m_needsPaint = true;
    m_paintAll = true;
    m_frameDirty = false;
    lw::Surface(this).Dirty = QRegion();
    if (lw::Q(m_widget))
        lw::Q(m_widget)->update();
}

void TWinControl::InvalidateRect(const TRect *r)
{
    TWindowSurface &s = lw::Surface(this);
    Check_UI_Thread(this);
    if (!r) {
        Invalidate();
        return;
    }
    if (m_needsPaint && m_paintAll)
        return;
    const QRect q = r->ToQRect().intersected(QRect(0, 0, ClientWidth(), ClientHeight()));
    if (q.isEmpty())
        return;
    s.Dirty += q;
    // Many scattered parts cost more to track than one paint of everything.
    if (s.Dirty.rectCount() > 64) {
        Invalidate();
        return;
    }
    m_needsPaint = true;
    if (lw::Q(m_widget)) {
        const TRect in = WidgetClientInsets();
        lw::Q(m_widget)->update(q.translated(in.Left, in.Top));
    }
}

void TWinControl::InvalidateFrame()
{
    if (m_needsPaint && m_paintAll)
        return;
    m_frameDirty = true;
    m_needsPaint = true;
    if (lw::Q(m_widget))
        lw::Q(m_widget)->update();
}

void TWinControl::ScrollClient(int DX, int DY, const TRect &Area)
{
    TWindowSurface &s = lw::Surface(this);
    const QRect a = Area.ToQRect().intersected(QRect(0, 0, ClientWidth(), ClientHeight()));
    if (a.isEmpty() || (DX == 0 && DY == 0))
        return;
    if (m_needsPaint && m_paintAll)
        return;
    const TRect in = WidgetClientInsets();
    if (m_nativeWindow || s.Backing.isNull() || !m_redraw || std::abs(DX) >= a.width() || std::abs(DY) >= a.height() ||
        s.Backing.depth() != 32 || !QRect(QPoint(0, 0), s.Backing.size()).contains(a.translated(in.Left, in.Top))) {
        const TRect r(a.left(), a.top(), a.right() + 1, a.bottom() + 1);
        InvalidateRect(&r);
        return;
    }
    // The pixels that stay in the area move; rows in the order that keeps
    // the source intact.
    const QRect dst = a.translated(DX, DY).intersected(a);
    const QRect src = dst.translated(-DX, -DY);
    const int bytes = dst.width() * 4;
    auto copyRow = [&](int i) {
        const uchar *from = s.Backing.constScanLine(src.top() + in.Top + i) + (src.left() + in.Left) * 4;
        uchar *to = s.Backing.scanLine(dst.top() + in.Top + i) + (dst.left() + in.Left) * 4;
        std::memmove(to, from, size_t(bytes));
    };
    if (DY > 0)
        for (int i = dst.height() - 1; i >= 0; --i)
            copyRow(i);
    else
        for (int i = 0; i < dst.height(); ++i)
            copyRow(i);
    // Parts still waiting for a paint move with their pixels.
    const QRegion ar(a);
    const QRegion inside = s.Dirty.intersected(ar);
    s.Dirty = s.Dirty.subtracted(ar).united(inside.translated(DX, DY).intersected(ar));
    s.Dirty += ar.subtracted(QRegion(dst));
    m_needsPaint = true;
    if (lw::Q(m_widget))
        lw::Q(m_widget)->update(a.translated(in.Left, in.Top));
}

void TWinControl::ShowDrawnNow()
{
    if (!m_widget || !lw::Q(m_widget)->isVisible() || m_nativeWindow)
        return;
    // The image as drawn: a pending paint would draw over the frame.
    const bool pending = m_needsPaint;
    m_needsPaint = false;
    lw::Q(m_widget)->repaint();
    m_needsPaint = pending;
}

void TWinControl::Update()
{
    if (lw::Q(m_widget) && m_needsPaint && lw::Q(m_widget)->isVisible()) {
        try {
            Perform(WM_PAINT, 0, 0);
        } catch (...) {
            Application->HandleException(this);
        }
        lw::Q(m_widget)->update();
    }
}

// ===========================================================================
// Balloon tips of edit fields

void ShowEditBalloon(TWinControl *Control, TPoint At, const TEditBalloonTip &Tip)
{
    QWidget *w = Control ? lw::NativeWidgetIfMade(Control) : nullptr;
    if (!w || !w->isVisible())
        return;
    const QString shown = Tip.Title.isEmpty() ? Tip.Text : Tip.Title + QStringLiteral("\n") + Tip.Text;
    QToolTip::showText(w->mapToGlobal(QPoint(At.X, At.Y)), shown, w);
}

void HideEditBalloon() { QToolTip::hideText(); }

// ===========================================================================
// What the toolkit-free part asks of the window

void lw::UpdateNativeWindow(TWinControl *Control)
{
    if (QWidget *w = lw::NativeWidgetIfMade(Control))
        w->update();
}

void lw::StartNativeWindowSizing(TWinControl *Control, int HitCode, const TPoint &Screen)
{
    lw::StartWindowSizing(Control, HitCode, Screen);
}

int lw::StartLoopTimer(int Ms, std::function<void()> Fn) { return Dispatcher::Instance()->StartTimer(Ms, std::move(Fn)); }

void lw::StopLoopTimer(int Id) { Dispatcher::Instance()->StopTimer(Id); }

void lw::RaiseNativeWindow(TWinControl *Control, bool Front)
{
    if (QWidget *w = lw::NativeWidgetIfMade(Control))
        Front ? w->raise() : w->lower();
}

int lw::DesktopWheelScrollLines() { return QApplication::wheelScrollLines(); }

void lw::DesktopBeep() { QApplication::beep(); }
