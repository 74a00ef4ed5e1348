#include "dropdown/user_input.h"

#include "platform/ui/forms.h"
#include "support/gui_kit.h"
#include "platform/qt/native_widget.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QWidget>
#include <memory>

namespace ddtest {

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool UserInput::WaitFor(const std::function<bool()> &Pred)
{
    return lwtest::WaitUntil(Pred, 10000);
}

namespace {

// The windowed control that shows Control, and the point in its widget.
QWidget *WidgetOf(TControl *Control, int &X, int &Y)
{
    TControl *c = Control;
    while (c && !c->IsWindowed()) {
        X += c->Left();
        Y += c->Top();
        c = c->Parent();
    }
    auto *w = static_cast<TWinControl *>(c);
    if (!dynamic_cast<TCustomForm *>(w)) {
        const TRect nc = w->NonClientInsets();
        X += nc.Left;
        Y += nc.Top;
    }
    return lw::NativeWidget(w);
}

void CentreIfUnset(TControl *c, int &x, int &y)
{
    if (x < 0)
        x = c->ClientWidth() / 2;
    if (y < 0)
        y = c->ClientHeight() / 2;
}

// ---- headless: the kit's events ----------------------------------------------------

class KitHands : public UserInput
{
public:
    void Click(TControl *Control, int X, int Y) override { lwtest::Click(Control, X, Y); }
    void Key(WORD Vk, TShiftState Shift) override { lwtest::PressKey(Vk, Shift); }

    void Drag(TControl *Control, int X, int Y, int DX, int DY) override
    {
        int x = X, y = Y;
        QWidget *w = WidgetOf(Control, x, y);
        // The screen points stay where the hand is, whatever the windows do.
        const QPointF local(x, y);
        const QPointF start = w->mapToGlobal(local);
        auto send = [w](QEvent::Type type, QPointF global, Qt::MouseButton b, Qt::MouseButtons held) {
            const QPointF at = global - QPointF(w->mapToGlobal(QPoint(0, 0)));
            QMouseEvent e(type, at, at, global, b, held, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &e);
        };
        send(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        const QPointF end = start + QPointF(DX, DY);
        send(QEvent::MouseMove, start + QPointF(DX / 2, DY / 2), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
        lwtest::ProcessMessages();
    }

    void ActivateAnotherWindow() override
    {
        m_other = std::make_unique<TForm>();
        m_other->SetBorderStyle(bsNone);
        m_other->SetBounds(600, 20, 80, 60);
        m_other->Show();
        lwtest::ProcessMessages();
    }

    void WaitForActive(TCustomForm *) override { lwtest::ProcessMessages(); }
    void Settle() override { lwtest::ProcessMessages(); }
    void Forget() override { m_other.reset(); }

private:
    std::unique_ptr<TForm> m_other;
};

// ---- a real X server: xdotool ------------------------------------------------------

QString KeyName(WORD vk)
{
    switch (vk) {
    case VK_RETURN: return QStringLiteral("Return");
    case VK_ESCAPE: return QStringLiteral("Escape");
    case VK_TAB: return QStringLiteral("Tab");
    case VK_UP: return QStringLiteral("Up");
    case VK_DOWN: return QStringLiteral("Down");
    case VK_LEFT: return QStringLiteral("Left");
    case VK_RIGHT: return QStringLiteral("Right");
    case VK_BACK: return QStringLiteral("BackSpace");
    default: break;
    }
    if (vk >= VK_F1 && vk <= VK_F12)
        return QStringLiteral("F%1").arg(vk - VK_F1 + 1);
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return QString(QChar(char16_t(vk))).toLower();
    return QString();
}

class XHands : public UserInput
{
public:
    ~XHands() override { Forget(); }

    void Forget() override
    {
        if (m_other) {
            m_other->kill();
            m_other->waitForFinished(2000);
            m_other.reset();
        }
    }

    void Click(TControl *Control, int X, int Y) override
    {
        CentreIfUnset(Control, X, Y);
        const TPoint s = Control->ClientToScreen(TPoint(X, Y));
        // (No --sync: it waits for a move, which never comes when the
        // pointer is there already; the server keeps the events in order.)
        Run({QStringLiteral("mousemove"), QString::number(s.X), QString::number(s.Y), QStringLiteral("click"),
             QStringLiteral("1")});
        Settle();
    }

    void Key(WORD Vk, TShiftState Shift) override
    {
        QString combo;
        if (Shift & ssCtrl)
            combo += QStringLiteral("ctrl+");
        if (Shift & ssAlt)
            combo += QStringLiteral("alt+");
        if (Shift & ssShift)
            combo += QStringLiteral("shift+");
        combo += KeyName(Vk);
        Run({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), combo});
        Settle();
    }

    void Drag(TControl *Control, int X, int Y, int DX, int DY) override
    {
        const TPoint s = Control->ClientToScreen(TPoint(X, Y));
        auto n = [](int v) { return QString::number(v); };
        Run({QStringLiteral("mousemove"), n(s.X), n(s.Y)});
        Settle();
        Run({QStringLiteral("mousedown"), QStringLiteral("1")});
        Settle();
        Run({QStringLiteral("mousemove"), n(s.X + DX / 2), n(s.Y + DY / 2)});
        Settle();
        Run({QStringLiteral("mousemove"), n(s.X + DX), n(s.Y + DY)});
        Settle();
        Run({QStringLiteral("mouseup"), QStringLiteral("1")});
        Settle();
    }

    void ActivateAnotherWindow() override
    {
        // The window system's activation of what the program made active
        // (a pop-up just opened) comes first: coming after the other
        // window's, it would take the focus back.
        if (TCustomForm *active = Screen ? Screen->ActiveForm() : nullptr)
            if (QWidget *w = lw::NativeWidgetIfMade(active))
                lwtest::WaitUntil([w] { return w->isActiveWindow(); }, 2000);
        if (!m_other) {
            m_other = std::make_unique<QProcess>();
            m_other->start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("ddtestother"),
                                                        QStringLiteral("-geometry"), QStringLiteral("+700+20"),
                                                        QStringLiteral("another application")});
            m_other->waitForStarted(5000);
        }
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--classname"),
                      QStringLiteral("ddtestother")});
        search.waitForFinished(10000);
        const QString id = QString::fromLatin1(search.readAllStandardOutput()).split(u'\n').value(0).trimmed();
        // A late activation of the program's may still take it back once.
        for (int i = 0; i < 3; ++i) {
            Run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
            Settle();
            if (!QGuiApplication::focusWindow())
                break;
        }
    }

    void WaitForActive(TCustomForm *Form) override
    {
        QWidget *w = lw::NativeWidget(Form);
        if (lwtest::WaitUntil([w] { return w->isActiveWindow(); }, 1000))
            return;
        // No window manager to ask: give the window the focus directly.
        Run({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(qulonglong(w->winId()))});
        WaitFor([w] { return w->isActiveWindow(); });
    }

    void Settle() override
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 150)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

private:
    static void Run(const QStringList &Args)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), Args);
        p.waitForFinished(10000);
    }
    std::unique_ptr<QProcess> m_other;
};

} // namespace

UserInput &Hands()
{
    static std::unique_ptr<UserInput> hands;
    if (!hands) {
        if (OnX11())
            hands = std::make_unique<XHands>();
        else
            hands = std::make_unique<KitHands>();
    }
    return *hands;
}

} // namespace ddtest
