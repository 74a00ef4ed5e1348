#include "platform/ui/popupwindows.h"

#include "platform/qt/popupwindows_p.h"
#include "platform/qt/qt_bridge_p.h"
#include "platform/ui/forms.h"
#include "platform/qt/native_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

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
    if (QWidget *now = QApplication::activeWindow())
        if (ControlOfWidget(now))
            return;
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
