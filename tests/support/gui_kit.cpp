#include <gtest/gtest.h>

#include "support/gui_kit.h"

#include "platform/qt/qt_bridge_p.h"
#include "platform/qt/native_widget.h"
#include "support/xserver.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <cstdlib>
#include <memory>

namespace lwtest {

// ---- message boxes -----------------------------------------------------------

int MessageBoxRecorder::Show(const TMessageBoxRequest &r)
{
    if (OnShow)
        OnShow(r);
    const TMsgDlgBtn order[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore,
                                mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose};
    // The default button of the box, and whether a result is one of its buttons.
    int answer = mrOk;
    bool offered = false;
    int idx = 0;
    for (TMsgDlgBtn b : order) {
        if (!r.Buttons.Contains(b))
            continue;
        if (idx == r.DefaultButton)
            answer = ButtonResult(b);
        ++idx;
    }
    if (!Answers.empty()) {
        const int scripted = Answers.front();
        Answers.pop_front();
        for (TMsgDlgBtn b : order)
            offered = offered || (r.Buttons.Contains(b) && ButtonResult(b) == scripted);
        // A user can only press a button the box shows.
        if (offered)
            answer = scripted;
        else
            ADD_FAILURE() << "the box \"" << r.Text.toStdString() << "\" has no button for the answer " << scripted;
    }
    Boxes.push_back({r.Type, r.Buttons, r.Text, r.Caption, answer});
    return answer;
}

ScopedMessageBoxes::ScopedMessageBoxes()
{
    m_previous = MessageBoxService();
    SetMessageBoxService(&Recorder);
}

ScopedMessageBoxes::~ScopedMessageBoxes()
{
    SetMessageBoxService(m_previous);
}

TFileDialogAnswer FileDialogScript::Execute(const TFileDialogRequest &r)
{
    Requests.push_back(r);
    if (Answers.empty())
        return {};
    TFileDialogAnswer a = Answers.front();
    Answers.pop_front();
    return a;
}

ScopedFileDialogs::ScopedFileDialogs()
{
    m_previous = FileDialogService();
    SetFileDialogService(&Script);
}

ScopedFileDialogs::~ScopedFileDialogs()
{
    SetFileDialogService(m_previous);
}

// ---- loop ---------------------------------------------------------------------------

namespace {

// On an X server a window shown is mapped and exposed late, and only then
// painted: what a test reads of it (the places the painter noted, the
// pixels) waits for that. Each window is waited for once, a few seconds at
// most (a window the window manager never maps, such as a minimized one).
void WaitForShownWindows()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    std::vector<QWindow *> pending;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        QWindow *h = w->windowHandle();
        if (!w->isVisible() || (w->windowState() & Qt::WindowMinimized) || !h || h->isExposed() ||
            h->property("lwTestExposeWaited").toBool())
            continue;
        h->setProperty("lwTestExposeWaited", true);
        pending.push_back(h);
    }
    if (pending.empty())
        return;
    QElapsedTimer t;
    t.start();
    for (QWindow *h : pending) {
        QPointer<QWindow> guard(h);
        while (guard && !guard->isExposed() && guard->isVisible() && t.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

} // namespace

void ProcessMessages()
{
    WaitForShownWindows();
    Application->ProcessMessages();
}

bool WaitUntil(const std::function<bool()> &pred, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms)
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

int RunModal(TCustomForm *form, const std::function<void()> &actions)
{
    return RunModal(form, std::vector<std::function<void()>>{actions});
}

namespace {

struct ModalSteps
{
    std::vector<std::function<void()>> Steps;
    size_t Next = 0;
    bool Over = false; // the modal loop has returned: run nothing more
};

// Queues the next step. It waits while the form holds a modal result its
// loop has not yet acted on (the close, and any question, come first).
void QueueStep(const std::shared_ptr<ModalSteps> &s, HWND h)
{
    Application->QueueCall([s, h] {
        if (s->Over || s->Next >= s->Steps.size())
            return;
        auto *f = dynamic_cast<TCustomForm *>(FindControl(h));
        if (f && f->ModalResult() != mrNone) {
            QueueStep(s, h);
            return;
        }
        s->Steps[s->Next++]();
        if (s->Next < s->Steps.size())
            QueueStep(s, h);
    });
}

} // namespace

int RunModal(TCustomForm *form, std::vector<std::function<void()>> steps)
{
    auto s = std::make_shared<ModalSteps>();
    s->Steps = std::move(steps);
    QueueStep(s, form->Handle());
    // A form the actions leave open is closed after a while, as a failure;
    // generous, for a loaded machine under the sanitizers.
    HWND h = form->Handle();
    lw::Dispatcher *d = lw::Dispatcher::Instance();
    int watchdog = d->StartTimer(120000, [h] {
        auto *f = dynamic_cast<TCustomForm *>(FindControl(h));
        if (f && f->Modal()) {
            ADD_FAILURE() << "the actions left the modal form open";
            f->SetModalResult(mrCancel);
        }
    });
    int r = form->ShowModal();
    d->StopTimer(watchdog);
    s->Over = true;
    EXPECT_EQ(s->Next, s->Steps.size()) << "the form closed before all its steps ran";
    return r;
}

// ---- mouse ---------------------------------------------------------------------------

namespace {

// The widget that shows control c and the point (widget coordinates) of the
// client point (x, y).
QWidget *WidgetAt(TControl *c, int &x, int &y)
{
    if (x < 0)
        x = c->ClientWidth() / 2;
    if (y < 0)
        y = c->ClientHeight() / 2;
    TControl *w = c;
    while (w && !w->IsWindowed()) {
        x += w->Left();
        y += w->Top();
        w = w->Parent();
    }
    if (!w)
        return nullptr;
    auto *wc = static_cast<TWinControl *>(w);
    if (!dynamic_cast<TCustomForm *>(wc) || w != c) {
        // Client coordinates of the windowed control to its window's.
        TRect nc = dynamic_cast<TCustomForm *>(wc) ? TRect() : wc->NonClientInsets();
        x += nc.Left;
        y += nc.Top;
    }
    return lw::NativeWidget(wc);
}

void SendMouse(TControl *c, QEvent::Type type, int x, int y, Qt::MouseButton b, Qt::MouseButtons held,
               Qt::KeyboardModifiers mods)
{
    QWidget *w = WidgetAt(c, x, y);
    ASSERT_NE(w, nullptr) << "control has no window";
    QPointF local(x, y);
    QMouseEvent e(type, local, local, w->mapToGlobal(local), b, held, mods);
    QCoreApplication::sendEvent(w, &e);
}

Qt::KeyboardModifiers ModsOf(TShiftState s)
{
    Qt::KeyboardModifiers m;
    if (s & ssShift)
        m |= Qt::ShiftModifier;
    if (s & ssCtrl)
        m |= Qt::ControlModifier;
    if (s & ssAlt)
        m |= Qt::AltModifier;
    return m;
}

void QtKeyOf(WORD vk, TShiftState shift, int &key, QString &text, Qt::KeyboardModifiers &mods)
{
    mods = ModsOf(shift);
    text.clear();
    const bool sh = shift & ssShift, ctrl = shift & ssCtrl;
    if (vk >= 'A' && vk <= 'Z') {
        key = Qt::Key_A + (vk - 'A');
        if (ctrl)
            text = QChar(char16_t(vk - 'A' + 1));
        else
            text = QChar(char16_t(sh ? vk : vk + 32));
        return;
    }
    if (vk >= '0' && vk <= '9') {
        key = Qt::Key_0 + (vk - '0');
        text = QChar(char16_t(vk));
        return;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        key = Qt::Key_0 + (vk - VK_NUMPAD0);
        text = QChar(char16_t('0' + vk - VK_NUMPAD0));
        mods |= Qt::KeypadModifier;
        return;
    }
    if (vk >= VK_F1 && vk <= VK_F12) {
        key = Qt::Key_F1 + (vk - VK_F1);
        return;
    }
    switch (vk) {
    case VK_RETURN: key = Qt::Key_Return; text = QStringLiteral("\r"); return;
    case VK_ESCAPE: key = Qt::Key_Escape; text = QStringLiteral("\x1b"); return;
    case VK_TAB: key = sh ? Qt::Key_Backtab : Qt::Key_Tab; text = QStringLiteral("\t"); return;
    case VK_BACK: key = Qt::Key_Backspace; text = QStringLiteral("\b"); return;
    case VK_SPACE: key = Qt::Key_Space; text = QStringLiteral(" "); return;
    case VK_DELETE: key = Qt::Key_Delete; return;
    case VK_INSERT: key = Qt::Key_Insert; return;
    case VK_HOME: key = Qt::Key_Home; return;
    case VK_END: key = Qt::Key_End; return;
    case VK_PRIOR: key = Qt::Key_PageUp; return;
    case VK_NEXT: key = Qt::Key_PageDown; return;
    case VK_LEFT: key = Qt::Key_Left; return;
    case VK_RIGHT: key = Qt::Key_Right; return;
    case VK_UP: key = Qt::Key_Up; return;
    case VK_DOWN: key = Qt::Key_Down; return;
    case VK_DECIMAL: key = Qt::Key_Period; text = QStringLiteral("."); mods |= Qt::KeypadModifier; return;
    case VK_OEM_PERIOD: key = Qt::Key_Period; text = QStringLiteral("."); return;
    case VK_OEM_COMMA: key = Qt::Key_Comma; text = QStringLiteral(","); return;
    case VK_OEM_MINUS: key = Qt::Key_Minus; text = QStringLiteral("-"); return;
    case VK_SUBTRACT: key = Qt::Key_Minus; text = QStringLiteral("-"); mods |= Qt::KeypadModifier; return;
    case VK_ADD: key = Qt::Key_Plus; text = QStringLiteral("+"); mods |= Qt::KeypadModifier; return;
    case VK_SHIFT: key = Qt::Key_Shift; return;
    case VK_CONTROL: key = Qt::Key_Control; return;
    case VK_MENU: key = Qt::Key_Alt; return;
    default: key = Qt::Key_unknown; return;
    }
}

QWidget *KeyTarget()
{
    if (TWinControl *c = FindControl(GetFocus()))
        return lw::NativeWidget(c);
    if (Screen && Screen->ActiveForm())
        return lw::NativeWidget(Screen->ActiveForm());
    return nullptr;
}

void SendKey(QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    QWidget *w = KeyTarget();
    ASSERT_NE(w, nullptr) << "no window has the focus";
    QKeyEvent e(type, key, mods, text);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

void MouseMove(TControl *c, int x, int y, Qt::MouseButtons held)
{
    SendMouse(c, QEvent::MouseMove, x, y, Qt::NoButton, held, Qt::NoModifier);
}

void MouseDown(TControl *c, int x, int y, Qt::MouseButton b, Qt::KeyboardModifiers mods)
{
    SendMouse(c, QEvent::MouseButtonPress, x, y, b, b, mods);
}

void MouseUp(TControl *c, int x, int y, Qt::MouseButton b, Qt::KeyboardModifiers mods)
{
    SendMouse(c, QEvent::MouseButtonRelease, x, y, b, Qt::NoButton, mods);
}

void Click(TControl *c, int x, int y, Qt::MouseButton b, Qt::KeyboardModifiers mods)
{
    HWND owner = nullptr;
    for (TControl *p = c; p; p = p->Parent())
        if (p->IsWindowed()) {
            owner = static_cast<TWinControl *>(p)->Handle();
            break;
        }
    MouseMove(c, x, y);
    MouseDown(c, x, y, b, mods);
    // The press may have destroyed or hidden the control (a handler closed its form).
    if (owner && FindControl(owner))
        MouseUp(c, x, y, b, mods);
    ProcessMessages();
}

namespace {

// The screen point of a control's client point, and the top-level widget of
// its form; false (with a failure) where the point lies outside that window.
bool ScreenPoint(TControl *c, int x, int y, QPoint &global, QWidget *&window)
{
    TControl *top = c;
    while (top->Parent())
        top = top->Parent();
    auto *form = dynamic_cast<TWinControl *>(top);
    if (!form || !form->Visible()) {
        ADD_FAILURE() << qPrintable(c->Name()) << " is not on a shown window";
        return false;
    }
    const TPoint s = c->ClientToScreen(TPoint(x, y));
    const TPoint o = form->ClientOrigin();
    window = lw::NativeWidget(form);
    global = window->mapToGlobal(QPoint(s.X - o.X, s.Y - o.Y));
    const QPoint local = window->mapFromGlobal(global);
    if (!window->rect().contains(local)) {
        ADD_FAILURE() << qPrintable(c->Name()) << " at (" << local.x() << "," << local.y()
                      << ") lies outside its window " << window->width() << "x" << window->height();
        return false;
    }
    // What the window system finds under the point.
    QWidget *hit = window->childAt(local);
    if (!hit)
        hit = window;
    TControl *windowed = c;
    while (windowed && !windowed->IsWindowed())
        windowed = windowed->Parent();
    QWidget *own = windowed ? lw::NativeWidget(static_cast<TWinControl *>(windowed)) : nullptr;
    if (hit != own && !(own && own->isAncestorOf(hit))) {
        TWinControl *other = lw::ControlOfWidget(hit);
        ADD_FAILURE() << qPrintable(c->Name()) << ": its screen point lies on "
                      << (other ? qPrintable(other->Name().isEmpty() ? other->ClassName() : other->Name())
                                : "another window");
        return false;
    }
    return true;
}

bool OnXServer()
{
    return XServerRunning() && QGuiApplication::platformName() == QLatin1String("xcb");
}

void InjectMouse(QWidget *window, const QPoint &global, QEvent::Type type, Qt::MouseButtons held)
{
    const QPointF local = window->mapFromGlobal(global);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle(), local, QPointF(global), held,
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type);
}

} // namespace

void ReportNoWindowActive()
{
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
    ProcessMessages();
}

void ClickOnScreen(TControl *c, int x, int y)
{
    if (x < 0)
        x = c->ClientWidth() / 2;
    if (y < 0)
        y = c->ClientHeight() / 2;
    QPoint g;
    QWidget *window = nullptr;
    if (!ScreenPoint(c, x, y, g, window))
        return;
    if (OnXServer()) {
        RunXdotool(QStringLiteral("mousemove %1 %2\nclick 1\n").arg(g.x()).arg(g.y()));
        return;
    }
    InjectMouse(window, g, QEvent::MouseMove, Qt::NoButton);
    InjectMouse(window, g, QEvent::MouseButtonPress, Qt::LeftButton);
    // The press may have closed the window.
    if (window->isVisible())
        InjectMouse(window, g, QEvent::MouseButtonRelease, Qt::NoButton);
    ProcessMessages();
}

void DragOnScreen(TControl *c, TPoint from, TPoint to)
{
    QPoint a, b;
    QWidget *window = nullptr;
    if (!ScreenPoint(c, from.X, from.Y, a, window))
        return;
    b = a + QPoint(to.X - from.X, to.Y - from.Y);
    if (OnXServer()) {
        // At a hand's pace: the program sees the press, the moves and the release apart.
        RunXdotool(QStringLiteral("mousemove %1 %2\nsleep 0.2\nmousedown 1\nsleep 0.1\nmousemove %3 %4\nsleep 0.1\n"
                                  "mousemove %5 %6\nsleep 0.1\nmouseup 1\n")
                       .arg(a.x())
                       .arg(a.y())
                       .arg((a.x() + b.x()) / 2)
                       .arg((a.y() + b.y()) / 2)
                       .arg(b.x())
                       .arg(b.y()));
        return;
    }
    InjectMouse(window, a, QEvent::MouseMove, Qt::NoButton);
    InjectMouse(window, a, QEvent::MouseButtonPress, Qt::LeftButton);
    InjectMouse(window, (a + b) / 2, QEvent::MouseMove, Qt::LeftButton);
    InjectMouse(window, b, QEvent::MouseMove, Qt::LeftButton);
    InjectMouse(window, b, QEvent::MouseButtonRelease, Qt::NoButton);
    ProcessMessages();
}

void DoubleClick(TControl *c, int x, int y)
{
    MouseDown(c, x, y);
    MouseUp(c, x, y);
    SendMouse(c, QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    MouseUp(c, x, y);
    ProcessMessages();
}

void Wheel(TControl *c, int delta, int x, int y)
{
    QWidget *w = WidgetAt(c, x, y);
    ASSERT_NE(w, nullptr);
    QPointF local(x, y);
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
    ProcessMessages();
}

void KeyDown(WORD vk, TShiftState shift)
{
    int key;
    QString text;
    Qt::KeyboardModifiers mods;
    QtKeyOf(vk, shift, key, text, mods);
    SendKey(QEvent::KeyPress, key, mods, text);
}

void KeyUp(WORD vk, TShiftState shift)
{
    int key;
    QString text;
    Qt::KeyboardModifiers mods;
    QtKeyOf(vk, shift, key, text, mods);
    SendKey(QEvent::KeyRelease, key, mods, text);
}

void PressKey(WORD vk, TShiftState shift)
{
    KeyDown(vk, shift);
    if (KeyTarget())
        KeyUp(vk, shift);
    ProcessMessages();
}

void TypeText(const QString &text)
{
    for (QChar ch : text) {
        int key = Qt::Key_unknown;
        const char16_t u = ch.toUpper().unicode();
        if (u >= 0x20 && u < 0x7F)
            key = int(u);
        Qt::KeyboardModifiers mods = ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        SendKey(QEvent::KeyPress, key, mods, QString(ch));
        if (KeyTarget())
            SendKey(QEvent::KeyRelease, key, mods, QString(ch));
        ProcessMessages();
    }
}

void CloseBox(TCustomForm *form)
{
    QCloseEvent e;
    QCoreApplication::sendEvent(lw::NativeWidget(form), &e);
    ProcessMessages();
}

// ---- screen ---------------------------------------------------------------------------

TRect ScreenBounds(TControl *c)
{
    if (!c->Parent())
        return c->BoundsRect();
    TPoint p = c->Parent()->ClientToScreen(TPoint(c->Left(), c->Top()));
    return Bounds(p.X, p.Y, c->Width(), c->Height());
}

QString WindowCaption(TCustomForm *f)
{
    return lw::NativeWidgetIfMade(f) ? lw::NativeWidgetIfMade(f)->windowTitle() : f->Caption();
}

QImage Screenshot(TWinControl *c)
{
    QWidget *w = lw::NativeWidget(c);
    ProcessMessages();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool SavePng(const QImage &img, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return img.save(path, "PNG");
}

ImageDiff CompareImages(const QImage &actual, const QImage &expected, int tol)
{
    ImageDiff d;
    QImage a = actual.convertToFormat(QImage::Format_RGB32);
    QImage e = expected.convertToFormat(QImage::Format_RGB32);
    if (a.size() != e.size()) {
        d.Message = QStringLiteral("size %1x%2, expected %3x%4")
                        .arg(a.width()).arg(a.height()).arg(e.width()).arg(e.height());
        return d;
    }
    d.SizeMatches = true;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pe = reinterpret_cast<const QRgb *>(e.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            int dm = std::max({std::abs(qRed(pa[x]) - qRed(pe[x])), std::abs(qGreen(pa[x]) - qGreen(pe[x])),
                               std::abs(qBlue(pa[x]) - qBlue(pe[x]))});
            d.MaxChannelDelta = std::max(d.MaxChannelDelta, dm);
            if (dm > tol)
                ++d.DifferentPixels;
        }
    }
    return d;
}

::testing::AssertionResult MatchesGolden(const QImage &actual, const QString &name, int tol, double maxFraction)
{
    const QString golden = QStringLiteral(LW_TEST_DATA_DIR "/golden/") + name + QStringLiteral(".png");
    const char *update = std::getenv("LW_UPDATE_GOLDEN");
    if (update && *update == '1') {
        if (!SavePng(actual, golden))
            return ::testing::AssertionFailure() << "cannot write " << golden.toStdString();
        return ::testing::AssertionSuccess();
    }
    QImage expected(golden);
    if (expected.isNull())
        return ::testing::AssertionFailure() << "golden image missing: " << golden.toStdString()
                                             << " (run with LW_UPDATE_GOLDEN=1 to create it)";
    ImageDiff d = CompareImages(actual, expected, tol);
    const int allowed = int(maxFraction * actual.width() * actual.height());
    if (d.SizeMatches && d.DifferentPixels <= allowed)
        return ::testing::AssertionSuccess();
    const QString out = QDir::currentPath() + QLatin1Char('/') + name + QStringLiteral(".actual.png");
    SavePng(actual, out);
    if (!d.SizeMatches)
        return ::testing::AssertionFailure() << name.toStdString() << ": " << d.Message.toStdString()
                                             << "; actual saved as " << out.toStdString();
    return ::testing::AssertionFailure() << name.toStdString() << ": " << d.DifferentPixels
                                         << " pixels differ (allowed " << allowed << ", max channel delta "
                                         << d.MaxChannelDelta << "); actual saved as " << out.toStdString();
}

} // namespace lwtest
