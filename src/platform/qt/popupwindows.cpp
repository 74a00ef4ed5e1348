#include "platform/ui/popupwindows.h"

#include "platform/qt/popupwindows_p.h"
#include "platform/qt/qt_bridge_p.h"
#include "platform/ui/forms.h"
#include "platform/qt/native_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>

#if __has_include(<xcb/xcb.h>) && QT_CONFIG(xcb)
#include <xcb/xcb.h>
#define LW_X11_FOCUS_QUERY 1
#endif

namespace {

// The sizing hit codes (HTLEFT .. HTBOTTOMRIGHT), their edges and cursors.
struct SizingCode
{
    int Hit;
    Qt::Edges Edges;
    int Wmsz;
    TCursor Cursor;
};

constexpr int HTLEFT_ = 10;
const SizingCode kSizing[] = {
    {HTLEFT_, Qt::LeftEdge, WMSZ_LEFT, crSizeWE},
    {HTLEFT_ + 1, Qt::RightEdge, WMSZ_RIGHT, crSizeWE},
    {HTLEFT_ + 2, Qt::TopEdge, WMSZ_TOP, crSizeNS},
    {HTLEFT_ + 3, Qt::TopEdge | Qt::LeftEdge, WMSZ_TOPLEFT, crSizeNWSE},
    {HTLEFT_ + 4, Qt::TopEdge | Qt::RightEdge, WMSZ_TOPRIGHT, crSizeNESW},
    {HTLEFT_ + 5, Qt::BottomEdge, WMSZ_BOTTOM, crSizeNS},
    {HTLEFT_ + 6, Qt::BottomEdge | Qt::LeftEdge, WMSZ_BOTTOMLEFT, crSizeNESW},
    {HTBOTTOMRIGHT, Qt::BottomEdge | Qt::RightEdge, WMSZ_BOTTOMRIGHT, crSizeNWSE},
};

const SizingCode *SizingOf(LRESULT hit)
{
    for (const SizingCode &s : kSizing)
        if (s.Hit == hit)
            return &s;
    return nullptr;
}

TWinControl *TopLevelOf(TWinControl *c)
{
    while (c && c->Parent())
        c = c->Parent();
    return c;
}

// The window follows the mouse until the button is released, where no
// window manager sizes it (no window manager, or the headless platform).
class WindowSizer : public QObject
{
public:
    WindowSizer(TWinControl *Window, const SizingCode &Code, const TPoint &Start)
        : m_window(Window->Handle()), m_code(Code), m_start(Start), m_bounds(Window->BoundsRect())
    {
        qApp->installEventFilter(this);
    }
    ~WindowSizer() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseMove:
            Follow(static_cast<QMouseEvent *>(e));
            return true;
        case QEvent::MouseButtonRelease:
            Follow(static_cast<QMouseEvent *>(e));
            Finish();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }

    void Finish();

private:
    void Follow(QMouseEvent *e)
    {
        TWinControl *w = FindControl(m_window);
        if (!w) {
            Finish();
            return;
        }
        const QPoint g = e->globalPosition().toPoint();
        const int dx = g.x() - m_start.X, dy = g.y() - m_start.Y;
        TRect r = m_bounds;
        if (m_code.Edges & Qt::LeftEdge)
            r.Left += dx;
        if (m_code.Edges & Qt::RightEdge)
            r.Right += dx;
        if (m_code.Edges & Qt::TopEdge)
            r.Top += dy;
        if (m_code.Edges & Qt::BottomEdge)
            r.Bottom += dy;
        if (r.Right < r.Left + 1)
            r.Right = r.Left + 1;
        if (r.Bottom < r.Top + 1)
            r.Bottom = r.Top + 1;
        TRect asked = r;
        w->Perform(WM_SIZING, WPARAM(m_code.Wmsz), LPARAM(&asked));
        if (FindControl(m_window) == w)
            w->SetBounds(asked.Left, asked.Top, asked.Width(), asked.Height());
    }

    HWND m_window;
    SizingCode m_code;
    TPoint m_start;
    TRect m_bounds;
};

WindowSizer *g_sizer = nullptr;

void WindowSizer::Finish()
{
    if (g_sizer == this)
        g_sizer = nullptr;
    deleteLater();
}

} // namespace

HWND GetParent(HWND Wnd)
{
    TWinControl *c = FindControl(Wnd);
    if (!c)
        return nullptr;
    if (c->Parent())
        return c->Parent()->Handle();
    QWidget *w = lw::NativeWidgetIfMade(c);
    TWinControl *owner = w && w->parentWidget() ? lw::ControlOfWidget(w->parentWidget()) : nullptr;
    return owner ? owner->Handle() : nullptr;
}

bool WindowSizingActive()
{
    return g_sizer != nullptr;
}

namespace lw {

bool NonClientMouse(TWinControl *Window, QMouseEvent *e, const TPoint &Screen, LRESULT HitCode)
{
    if (HitCode == HTNOWHERE)
        return true;
    const SizingCode *s = SizingOf(HitCode);
    if (!s)
        return false;
    switch (e->type()) {
    case QEvent::MouseMove:
        Window->ShowCursorShape(s->Cursor);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (e->button() == Qt::LeftButton)
            Window->Perform(WM_NCLBUTTONDOWN, WPARAM(HitCode), MakeLParam(Screen.X, Screen.Y));
        break;
    default:
        break;
    }
    return true;
}

void StartWindowSizing(TWinControl *Window, int HitCode, const TPoint &Screen)
{
    const SizingCode *s = SizingOf(HitCode);
    TWinControl *top = TopLevelOf(Window);
    QWidget *w = top ? lw::NativeWidgetIfMade(top) : nullptr;
    if (!s || !w)
        return;
    // A frameless window (a pop-up) follows the mouse itself: the window
    // manager would size it by its own rules (fixed-size hints, late
    // configure events), and its sizes are not taken back (qt_bridge).
    if (!(w->window()->windowFlags() & Qt::FramelessWindowHint))
        if (QWindow *wh = w->window()->windowHandle())
            if (wh->startSystemResize(s->Edges))
                return;
    if (g_sizer)
        g_sizer->Finish();
    ReleaseCapture();
    g_sizer = new WindowSizer(top, *s, Screen);
}

namespace {

// True when the X server's input focus is on a shown window of this
// application. Qt reports that no window of the application is active when
// the focus left one and its arrival elsewhere has not been read within a
// short wait, which a busy machine or a window manager that hands the focus
// over in two steps outlasts: the focus may never have left.
bool InputFocusStillOurs()
{
#ifdef LW_X11_FOCUS_QUERY
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    xcb_get_input_focus_reply_t *r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!r)
        return false;
    const xcb_window_t focus = r->focus;
    free(r);
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return false;
    for (const QWindow *w : QGuiApplication::topLevelWindows())
        if (w->isVisible() && w->handle() && w->winId() == focus)
            return true;
#endif
    return false;
}

// While Qt holds no window of the application active but the focus is still
// on one of them, the window system is asked again now and then: Qt tells no
// later loss of a focus it does not know of, so a move of the focus to
// another program is told from here. An arrival Qt reads ends the watch.
void WatchUnreadFocus(TCustomForm *Form)
{
    QPointer<QWidget> w = NativeWidgetIfMade(Form);
    if (!w)
        return;
    QTimer::singleShot(250, w, [w] {
        auto *f = w ? dynamic_cast<TCustomForm *>(ControlOfWidget(w)) : nullptr;
        if (!f || QApplication::activeWindow() || !f->Active() || !f->Visible())
            return;
        if (InputFocusStillOurs())
            WatchUnreadFocus(f);
        else
            f->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
    });
}

} // namespace

void WindowDeactivated(TWinControl *Window)
{
    auto *f = dynamic_cast<TCustomForm *>(Window);
    // The window system may still hold a form active whose pop-up took the
    // activation from it since: the pop-up is the one to be told.
    if (f && !f->Active())
        f = ActiveOwnedForm(f);
    if (!f || !f->Active())
        return;
    // A form shown and made active that the window system has not activated
    // yet: the deactivation is of what was active before it.
    if (QWidget *w = NativeWidgetIfMade(f))
        if (!w->property("lwSystemActivated").toBool())
            return;
    // Between two windows of the application the platform's own activation
    // has told the forms already.
    if (QWidget *now = QApplication::activeWindow()) {
        if (ControlOfWidget(now))
            return;
    } else if (InputFocusStillOurs()) {
        // The arrival is still to be read: what it activates is told then.
        WatchUnreadFocus(f);
        return;
    }
    f->Perform(WM_ACTIVATE, WA_INACTIVE, 0);
}

TCustomForm *ActiveOwnedForm(TCustomForm *Owner)
{
    TCustomForm *active = Screen ? Screen->ActiveForm() : nullptr;
    if (!active || active == Owner || !active->Visible() || !active->HandleAllocated() || !Owner->HandleAllocated())
        return nullptr;
    return GetParent(active->Handle()) == Owner->Handle() ? active : nullptr;
}

} // namespace lw
