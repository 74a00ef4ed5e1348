#include "platform/qt/popupwindows_p.h"
#include "platform/qt/qt_bridge_p.h"
#include "platform/qt/handles_p.h"

#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/qt/native_widget.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <unordered_map>

namespace {

std::unordered_map<HWND, TWinControl *> g_windows;
std::unordered_map<const TWinControl *, HWND> g_handles;
std::uintptr_t g_nextHandle = 0x10000;
TWinControl *g_focus = nullptr;
bool g_settingQtFocus = false;
TControl *g_mouseControl = nullptr;

const QEvent::Type QueuedCallType = QEvent::Type(QEvent::User + 77);
const QEvent::Type LaterCallType = QEvent::Type(QEvent::User + 78);

class LaterCall : public QEvent
{
public:
    explicit LaterCall(std::function<void()> f) : QEvent(LaterCallType), fn(std::move(f)) {}
    std::function<void()> fn;
};


WPARAM MouseKeyFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    WPARAM w = 0;
    if (b & Qt::LeftButton)
        w |= MK_LBUTTON;
    if (b & Qt::RightButton)
        w |= MK_RBUTTON;
    if (b & Qt::MiddleButton)
        w |= MK_MBUTTON;
    if (m & Qt::ShiftModifier)
        w |= MK_SHIFT;
    if (m & Qt::ControlModifier)
        w |= MK_CONTROL;
    return w;
}

// Input to a window other than the innermost modal form (and what it owns)
// is dropped, as the platform disables the other windows.
bool BlockedByModal(TWinControl *c)
{
    if (!Application)
        return false;
    TCustomForm *modal = Application->TopModalForm();
    if (!modal || !lw::NativeWidgetIfMade(modal))
        return false;
    QWidget *w = lw::NativeWidgetIfMade(c);
    if (!w)
        return false;
    for (QWidget *p = w; p; p = p->parentWidget())
        if (p == lw::NativeWidgetIfMade(modal))
            return false;
    return true;
}

// A mouse press on one control is first told to the focused control, when
// that is another one: it gets CM_CANCELMODE with the pressed control in
// LParam, so a drop-down list or a tracking control that holds the focus
// closes or stops before the press lands elsewhere. False when the handler
// took the pressed control (or the window it sits in) away.
bool SendCancelMode(TWinControl *Window, TControl *Target)
{
    TWinControl *focused = lw::FocusedWindow();
    if (!focused || focused == Target)
        return true;
    const HWND window = Window->Handle();
    const bool windowed = Target->IsWindowed();
    TWinControl *parent = Target->Parent();
    const HWND parentWindow = parent ? parent->Handle() : nullptr;
    focused->Perform(CM_CANCELMODE, 0, LPARAM(Target));
    if (FindControl(window) != Window)
        return false;
    if (windowed)
        return g_handles.count(static_cast<const TWinControl *>(Target)) != 0;
    if (!parent || FindControl(parentWindow) != parent)
        return false;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (parent->Controls(i) == Target)
            return true;
    return false;
}

bool TranslateMouse(TWinControl *c, QMouseEvent *e)
{
    if (BlockedByModal(c))
        return true;
    const bool form = dynamic_cast<TCustomForm *>(c) != nullptr;
    TRect nc = form ? TRect() : c->NonClientInsets();
    QPoint wp = e->position().toPoint();
    TPoint cp(wp.x() - nc.Left, wp.y() - nc.Top);
    TPoint screen = c->ClientToScreen(cp);
    SetCursorPosForTests(screen);

    SetKeyStateDown(VK_LBUTTON, e->buttons() & Qt::LeftButton);
    SetKeyStateDown(VK_RBUTTON, e->buttons() & Qt::RightButton);
    SetKeyStateDown(VK_MBUTTON, e->buttons() & Qt::MiddleButton);
    SetKeyStateDown(VK_SHIFT, e->modifiers() & Qt::ShiftModifier);
    SetKeyStateDown(VK_CONTROL, e->modifiers() & Qt::ControlModifier);
    SetKeyStateDown(VK_MENU, e->modifiers() & Qt::AltModifier);

    TControl *target = GetCaptureControl();
    TPoint tp;
    if (target) {
        tp = target->ScreenToClient(screen);
    } else {
        target = c->ControlAtPos(cp, false);
        if (target) {
            tp = TPoint(cp.X - target->Left(), cp.Y - target->Top());
        } else {
            target = c;
            tp = cp;
        }
    }
    if (!target->IsEnabledInTree())
        return true;

    UINT msg = 0;
    const Qt::MouseButton b = e->button();
    const bool dblStyle = (target->ControlStyle & csDoubleClicks) != 0;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        msg = b == Qt::RightButton ? WM_RBUTTONDOWN : b == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
        break;
    case QEvent::MouseButtonDblClick:
        if (b == Qt::RightButton)
            msg = dblStyle ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
        else if (b == Qt::MiddleButton)
            msg = dblStyle ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
        else
            msg = dblStyle ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        break;
    case QEvent::MouseButtonRelease:
        msg = b == Qt::RightButton ? WM_RBUTTONUP : b == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP;
        break;
    default:
        msg = WM_MOUSEMOVE;
        break;
    }
    const WPARAM w = MouseKeyFlags(e->buttons(), e->modifiers());
    const LPARAM l = MakeLParam(tp.X, tp.Y);

    // The window says where the mouse is: a part other than its client area
    // (a sizing corner, nowhere) takes the event instead of the client.
    if (!GetCaptureControl()) {
        bool nonClient = false;
        GuardedCall(c, [&] {
            const LRESULT hit = c->Perform(WM_NCHITTEST, 0, MakeLParam(screen.X, screen.Y));
            if (hit != HTCLIENT)
                nonClient = lw::NonClientMouse(c, e, screen, hit);
        });
        if (nonClient)
            return true;
    }

    c->m_passToNative = false;
    bool gone = false;
    GuardedCall(target, [&] {
        lw::TrackMouseControl(target);
        if (msg == WM_MOUSEMOVE) {
            c->m_mouseControl = target != c && !target->IsWindowed() ? target : nullptr;
            HWND h = c->Handle();
            c->Perform(WM_SETCURSOR, WPARAM(h), MakeLParam(HTCLIENT, int(msg)));
            if (Application)
                Application->HintMouseMessage(target, tp);
        } else if (msg != WM_LBUTTONUP && msg != WM_RBUTTONUP && msg != WM_MBUTTONUP) {
            if (Application)
                Application->CancelHint();
            // A press in an inactive form activates it unless it answers MA_NOACTIVATE.
            TCustomForm *form = GetParentForm(c);
            if (form && !form->Active() && form->Visible()) {
                const LRESULT r = form->Perform(WM_MOUSEACTIVATE, WPARAM(form->Handle()), MakeLParam(HTCLIENT, int(msg)));
                if (r != MA_NOACTIVATE && r != MA_NOACTIVATEANDEAT)
                    form->Activate();
                if (r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT)
                    return;
            }
            if (!SendCancelMode(c, target)) {
                gone = true;
                return;
            }
        }
        target->Perform(msg, w, l);
    });
    if (gone)
        return true;
    return target == c ? !c->m_passToNative : true;
}

bool TranslateWheel(TWinControl *c, QWheelEvent *e)
{
    if (BlockedByModal(c))
        return true;
    TWinControl *target = lw::FocusedWindow();
    if (!target || GetParentForm(target) != GetParentForm(c))
        target = c;
    const bool form = dynamic_cast<TCustomForm *>(c) != nullptr;
    TRect nc = form ? TRect() : c->NonClientInsets();
    QPoint wp = e->position().toPoint();
    TPoint screen = c->ClientToScreen(TPoint(wp.x() - nc.Left, wp.y() - nc.Top));
    int delta = e->angleDelta().y();
    if (delta == 0)
        return true;
    const WPARAM w = MakeWParam(int(MouseKeyFlags(e->buttons(), e->modifiers())), delta);
    const LPARAM l = MakeLParam(screen.X, screen.Y);
    target->m_passToNative = false;
    GuardedCall(target, [&] { target->Perform(WM_MOUSEWHEEL, w, l); });
    return target == c ? !c->m_passToNative : true;
}

bool TranslateKey(TWinControl *c, QKeyEvent *e, bool down)
{
    if (lw::g_bypassNative)
        return false;
    if (BlockedByModal(c))
        return true;
    const Qt::KeyboardModifiers mods = e->modifiers();
    const WORD vk = QtKeyToVirtualKey(e->key(), unsigned(mods), e->text());
    SetKeyStateDown(VK_SHIFT, mods & Qt::ShiftModifier);
    SetKeyStateDown(VK_CONTROL, mods & Qt::ControlModifier);
    SetKeyStateDown(VK_MENU, mods & Qt::AltModifier);
    if (vk)
        SetKeyStateDown(vk, down);

    TWinControl *target = lw::FocusedWindow();
    if (!target || (target != c && GetParentForm(target) != GetParentForm(c)))
        target = c;
    if (!target->IsEnabledInTree())
        return true;
    const bool keypad = (mods & Qt::KeypadModifier) != 0;
    const bool alt = (mods & Qt::AltModifier) != 0;
    const bool ctrl = (mods & Qt::ControlModifier) != 0;
    const bool sys = (alt && !ctrl) || vk == VK_F10;
    const LPARAM kd = VirtualKeyToKeyData(vk, keypad, alt, !down, e->isAutoRepeat());
    const HWND h = target->Handle();
    auto alive = [h] { return FindControl(h) != nullptr; };
    const bool native = target == c && lw::NativeWidgetIfMade(c) && !dynamic_cast<lw::PaintedWindow *>(lw::NativeWidgetIfMade(c));

    if (!down) {
        target->m_passToNative = false;
        GuardedCall(target, [&] {
            if (!vk)
                return;
            if (target->Perform(CN_KEYUP, vk, kd) != 0)
                return;
            if (alive())
                target->Perform(sys ? WM_SYSKEYUP : WM_KEYUP, vk, kd);
        });
        return native ? !(alive() && target->m_passToNative) : true;
    }

    bool dialogHandled = false;
    bool keyPassed = vk == 0;
    QString outText;
    QString inText;
    for (QChar ch : e->text())
        if (ch.unicode() != 0x7F && !(ctrl && alt && ch.unicode() < 32))
            inText += ch;
    GuardedCall(target, [&] {
        if (vk) {
            if (target->Perform(sys ? CN_SYSKEYDOWN : CN_KEYDOWN, vk, kd) != 0) {
                dialogHandled = true;
                return;
            }
            if (!alive())
                return;
            target->m_passToNative = false;
            target->Perform(sys ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, kd);
            keyPassed = alive() && target->m_passToNative;
        }
        for (QChar ch : inText) {
            if (!alive())
                return;
            if (sys) {
                if (target->Perform(CN_SYSCHAR, ch.unicode(), kd) == 0 && alive())
                    target->Perform(WM_SYSCHAR, ch.unicode(), kd);
                continue;
            }
            if (target->Perform(CN_CHAR, ch.unicode(), kd) != 0)
                continue;
            if (!alive())
                return;
            target->m_passToNative = false;
            TMessage m{WM_CHAR, ch.unicode(), kd, 0};
            target->CallWindowProc(m);
            if (alive() && target->m_passToNative && m.WParam != 0)
                outText += QChar(char16_t(m.WParam));
        }
    });
    if (!native || !alive())
        return true;
    if (dialogHandled)
        return true;
    if (keyPassed && outText == inText)
        return false; // Qt's own handling of the original event
    if (!outText.isEmpty()) {
        // The characters changed or the key itself was taken: give the
        // window the characters that remain.
        int key = Qt::Key_unknown;
        if (outText == QLatin1String("\b"))
            key = Qt::Key_Backspace;
        else if (outText == QLatin1String("\r"))
            key = Qt::Key_Return;
        QKeyEvent synth(QEvent::KeyPress, key, mods & ~Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier), outText);
        lw::g_bypassNative = true;
        QCoreApplication::sendEvent(lw::NativeWidgetIfMade(c), &synth);
        lw::g_bypassNative = false;
    }
    return true;
}

} // namespace

HWND LwHandleOf(const TWinControl *c)
{
    auto it = g_handles.find(c);
    return it == g_handles.end() ? nullptr : it->second;
}

TWinControl *LwLookupWindow(HWND h)
{
    auto it = g_windows.find(h);
    return it == g_windows.end() ? nullptr : it->second;
}

void LwUnregisterControl(const TWinControl *c)
{
    auto it = g_handles.find(c);
    if (it == g_handles.end())
        return;
    g_windows.erase(it->second);
    g_handles.erase(it);
}

namespace lw {

bool g_bypassNative = false;

HWND RegisterWindow(TWinControl *c)
{
    g_nextHandle += 4;
    HWND h = reinterpret_cast<HWND>(g_nextHandle);
    g_windows[h] = c;
    g_handles[c] = h;
    return h;
}

void UnregisterWindow(HWND h)
{
    auto it = g_windows.find(h);
    if (it == g_windows.end())
        return;
    g_handles.erase(it->second);
    g_windows.erase(it);
}

TWinControl *ControlOfWidget(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *p = dynamic_cast<PaintedWindow *>(w))
            return p->Control;
    return nullptr;
}

TWinControl *FocusedWindow() { return g_focus; }

void SetFocusedWindow(TWinControl *c)
{
    TWinControl *old = g_focus;
    if (old == c)
        return;
    HWND oldH = old ? LwHandleOf(old) : nullptr;
    HWND newH = c ? c->Handle() : nullptr;
    g_focus = c;
    if (old && FindControl(oldH))
        old->Perform(WM_KILLFOCUS, WPARAM(newH), 0);
    if (g_focus != c || !c)
        return;
    if (QWidget *w = lw::NativeWidgetIfMade(c)) {
        g_settingQtFocus = true;
        w->setFocus(Qt::OtherFocusReason);
        g_settingQtFocus = false;
    }
    c->Perform(WM_SETFOCUS, WPARAM(oldH), 0);
}

void DropFocus(TWinControl *c)
{
    g_focus = c;
}

void ForgetControl(TControl *c)
{
    if (g_focus == c)
        g_focus = nullptr;
    if (g_mouseControl == c)
        g_mouseControl = nullptr;
    if (Screen && Screen->ActiveControl() == c)
        Screen->SetActiveControl(nullptr);
}

void TrackMouseControl(TControl *c)
{
    if (g_mouseControl == c)
        return;
    TControl *old = g_mouseControl;
    g_mouseControl = c;
    if (old)
        old->Perform(CM_MOUSELEAVE, 0, 0);
    if (c && g_mouseControl == c)
        c->Perform(CM_MOUSEENTER, 0, 0);
}

bool IsOffscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// ---------------------------------------------------------------------------

PaintedWindow::PaintedWindow(TWinControl *control, QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), Control(control)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Mouse input is the control's: the translation routes it to windowless
    // children and capture itself, so Qt must not hand it on to the parent.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
}

bool PaintedWindow::event(QEvent *e)
{
    if (Control && ControlInternals::HandleEvent(Control, e))
        return true;
    return QWidget::event(e);
}

namespace {

// Opaque children cut holes in a window's paint region, and an image drawn
// through such a clip takes Qt's span path, which farms the rows out to a
// pool of threads it first has to start. Drawn one rectangle of the region at
// a time, each clip is a plain rectangle and the image is copied directly.
void Blit(QPainter &p, const QRegion &region, const QImage &img)
{
    if (region.rectCount() <= 1) {
        p.drawImage(0, 0, img);
        return;
    }
    for (const QRect &r : region) {
        p.setClipRect(r);
        p.drawImage(r.topLeft(), img, r);
    }
}

} // namespace

void PaintedWindow::paintEvent(QPaintEvent *e)
{
    if (!Control)
        return;
    if (Control->m_needsPaint) {
        TWinControl *c = Control;
        GuardedCall(c, [c] { c->Perform(WM_PAINT, 0, 0); });
    }
    if (!Control)
        return;
    QPainter p(this);
    const QImage *backing = lw::BackingImage(Control);
    if (!backing)
        return;
    const QImage *overlay = lw::OverlayImage(Control);
    if (!overlay) {
        Blit(p, e->region(), *backing);
        return;
    }
    // XOR feedback lines on top of the image.
    QImage shown = backing->copy();
    const QImage &ov = *overlay;
    const int h = std::min(shown.height(), ov.height()), w = std::min(shown.width(), ov.width());
    for (int y = 0; y < h; ++y) {
        auto *d = reinterpret_cast<QRgb *>(shown.scanLine(y));
        auto *o = reinterpret_cast<const QRgb *>(ov.constScanLine(y));
        for (int x = 0; x < w; ++x)
            d[x] = 0xFF000000u | ((d[x] ^ o[x]) & 0xFFFFFFu);
    }
    Blit(p, e->region(), shown);
}

bool NativeFilter::eventFilter(QObject *watched, QEvent *e)
{
    if (Control && watched == lw::NativeWidgetIfMade(Control))
        return ControlInternals::HandleEvent(Control, e);
    return false;
}

Dispatcher *Dispatcher::Instance()
{
    static Dispatcher *d = nullptr;
    if (!d)
        d = new Dispatcher();
    return d;
}

void Dispatcher::Queue(std::function<void()> fn)
{
    m_queue.push_back(std::move(fn));
    QCoreApplication::postEvent(this, new QEvent(QueuedCallType));
}

void Dispatcher::QueueLater(std::function<void()> fn)
{
    QCoreApplication::postEvent(this, new LaterCall(std::move(fn)));
}

void Dispatcher::RunQueuedBeforeInput()
{
    // Bounded, so that a message that posts itself again cannot keep the
    // input out for ever.
    for (int n = 0; n < 1000 && !m_queue.empty(); ++n) {
        auto fn = std::move(m_queue.front());
        m_queue.pop_front();
        if (fn)
            GuardedCall(nullptr, fn);
    }
}

int Dispatcher::StartTimer(int ms, std::function<void()> fn)
{
    Timer t;
    t.Interval = std::max(1, ms);
    t.Fn = std::move(fn);
    if (m_manual) {
        t.Due = m_now + t.Interval;
    } else {
        t.QtId = startTimer(t.Interval);
        if (!t.QtId)
            return 0;
    }
    const int id = m_nextId++;
    if (m_nextId <= 0)
        m_nextId = 1;
    if (t.QtId)
        m_byQtId[t.QtId] = id;
    m_timers[id] = std::move(t);
    return id;
}

void Dispatcher::StopTimer(int id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    if (it->second.QtId) {
        killTimer(it->second.QtId);
        m_byQtId.erase(it->second.QtId);
    }
    m_timers.erase(it);
}

void Dispatcher::SetManualClock(bool on)
{
    if (on == m_manual)
        return;
    m_manual = on;
    // Running timers move to the other clock with a full interval ahead.
    for (auto &[id, t] : m_timers) {
        if (on) {
            if (t.QtId) {
                killTimer(t.QtId);
                m_byQtId.erase(t.QtId);
                t.QtId = 0;
            }
            t.Due = m_now + t.Interval;
        } else {
            t.QtId = startTimer(t.Interval);
            if (t.QtId)
                m_byQtId[t.QtId] = id;
        }
    }
}

void Dispatcher::AdvanceClock(int ms)
{
    if (!m_manual || ms <= 0)
        return;
    const int64_t target = m_now + ms;
    for (;;) {
        // The next timer to come; a handler may stop or start timers.
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.Due <= target && (next == m_timers.end() || it->second.Due < next->second.Due))
                next = it;
        if (next == m_timers.end())
            break;
        m_now = next->second.Due;
        next->second.Due += next->second.Interval;
        auto fn = next->second.Fn;
        GuardedCall(nullptr, fn);
    }
    m_now = target;
}

void Dispatcher::customEvent(QEvent *e)
{
    if (e->type() == QueuedCallType && !m_queue.empty()) {
        auto fn = std::move(m_queue.front());
        m_queue.pop_front();
        if (fn)
            GuardedCall(nullptr, fn);
    } else if (e->type() == LaterCallType) {
        auto fn = std::move(static_cast<LaterCall *>(e)->fn);
        if (fn)
            GuardedCall(nullptr, fn);
    }
}

void Dispatcher::timerEvent(QTimerEvent *e)
{
    auto q = m_byQtId.find(e->timerId());
    if (q == m_byQtId.end())
        return;
    auto it = m_timers.find(q->second);
    if (it == m_timers.end())
        return;
    auto fn = it->second.Fn; // the handler may stop its own timer
    GuardedCall(nullptr, fn);
}

} // namespace lw

// ---------------------------------------------------------------------------
// A windowed control: the toolkit's events

bool ControlInternals::HandleEvent(TWinControl *self, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // New input (not an event the translation made itself) comes after
        // every message posted before it.
        if (!lw::g_bypassNative) {
            const HWND h = self->Handle();
            lw::Dispatcher::Instance()->RunQueuedBeforeInput();
            if (FindControl(h) != self) {
                e->accept();
                return true;
            }
        }
        break;
    default:
        break;
    }
    const bool taken = HandleInput(self, e);
    // A taken event is accepted, or Qt would offer it to the parent window too.
    if (taken)
        e->accept();
    return taken;
}

bool ControlInternals::HandleInput(TWinControl *self, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return TranslateMouse(self, static_cast<QMouseEvent *>(e));
    case QEvent::Wheel:
        return TranslateWheel(self, static_cast<QWheelEvent *>(e));
    case QEvent::KeyPress:
        return TranslateKey(self, static_cast<QKeyEvent *>(e), true);
    case QEvent::KeyRelease:
        return TranslateKey(self, static_cast<QKeyEvent *>(e), false);
    case QEvent::ShortcutOverride:
        // Keys are the controls' own; no Qt shortcut takes them first.
        e->accept();
        return true;
    case QEvent::Leave:
        if (self->m_isTopLevel)
            lw::TrackMouseControl(nullptr);
        return false;
    case QEvent::FocusIn:
        if (!g_settingQtFocus && lw::FocusedWindow() != self && self->CanFocus()) {
            // The window system focusing a form that is not active, while a
            // pop-up it owns is, or with a late activation (see
            // WindowActivate): the focus stays where the program has it.
            TCustomForm *form = GetParentForm(self);
            if (form && !form->Active()) {
                const QWidget *fw = lw::NativeWidgetIfMade(form);
                if (lw::ActiveOwnedForm(form) || (fw && fw->property("lwLateActivation").toBool()))
                    return false;
            }
            GuardedCall(self, [self] { self->SetFocus(); });
        }
        return false;
    case QEvent::Close:
        if (auto *f = dynamic_cast<TCustomForm *>(self)) {
            e->ignore();
            if (!BlockedByModal(self))
                GuardedCall(f, [f] { f->Close(); });
            return true;
        }
        return false;
    case QEvent::WindowDeactivate:
        if (self->m_isTopLevel) {
            GuardedCall(self, [self] { lw::WindowDeactivated(self); });
        }
        return false;
    case QEvent::WindowActivate:
        // The window system's word comes late: a form hidden since then
        // (a pop-up closed at once) is not activated again.
        if (auto *f = dynamic_cast<TCustomForm *>(self)) {
            QWidget *w = lw::Q(self->m_widget);
            const bool first = w && !w->property("lwSystemActivated").toBool();
            if (w)
                w->setProperty("lwSystemActivated", true);
            // The window system's activation of a form comes late. Its first
            // one after the form's showing, and any that comes while the
            // program has since shown and made another form active (a pop-up
            // opened as the form appeared or opened again, a second form
            // shown) that the window system has not yet activated, answers
            // what happened before: the program's active form stays active,
            // and the window system is told.
            TCustomForm *active = Screen ? Screen->ActiveForm() : nullptr;
            QWidget *aw = active && active != f && active->Visible() ? lw::NativeWidgetIfMade(active) : nullptr;
            // A modal form on top answers for itself: only a window it owns
            // (its own pop-up) may have become active since its showing.
            const bool modalOnTop = Application && Application->TopModalForm() == f && lw::ActiveOwnedForm(f) != active;
            const bool late = aw && (first || !aw->property("lwSystemActivated").toBool()) && !BlockedByModal(self) &&
                              !modalOnTop;
            if (w)
                w->setProperty("lwLateActivation", late);
            if (late) {
                aw->activateWindow();
                return false;
            }
            if (!f->Active() && f->Visible() && !BlockedByModal(self))
                GuardedCall(f, [f] { f->Activate(); });
        }
        return false;
    case QEvent::Resize:
        // A pop-up (a frameless tool window) is sized by the program and by
        // the user's drag on its grip, never by the window manager: a size
        // the window system reports late is an echo of an earlier request,
        // and taking it would undo the size asked for since. Other frameless
        // forms take what the window system reports, as framed ones do.
        if (self->m_isTopLevel && self->m_widget) {
            const QWidget *w = lw::Q(self->m_widget);
            if ((w->windowFlags() & Qt::FramelessWindowHint) && w->windowType() == Qt::Tool &&
                !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                return false;
        }
        if (self->m_isTopLevel && self->m_widget && !(self->ControlState & csCreating)) {
            auto *re = static_cast<QResizeEvent *>(e);
            TRect nc = dynamic_cast<TCustomForm *>(self) ? self->NonClientInsets() : TRect();
            int w = re->size().width() + nc.Left + nc.Right;
            int h = re->size().height() + nc.Top + nc.Bottom;
            if (w != self->Width() || h != self->Height()) {
                GuardedCall(self, [self, w, h] { self->SetBounds(self->Left(), self->Top(), w, h); });
            }
        }
        return false;
    default:
        return false;
    }
}

UINT RegisterWindowMessage(const QString &Name)
{
    static std::unordered_map<QString, UINT> names;
    const QString key = Name.toUpper();
    auto it = names.find(key);
    if (it != names.end())
        return it->second;
    const UINT id = 0xC000u + UINT(names.size());
    names.emplace(key, id);
    return id;
}
