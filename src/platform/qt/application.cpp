#include "platform/ui/application.h"

#include "platform/ui/dialogs.h"
#include "platform/ui/fonts.h"
#include "platform/qt/qt_bridge_p.h"
#include "platform/rtl/sanitizer.h"
#include "platform/qt/native_widget.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeyEvent>
#include <QThread>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

TApplication *Application = nullptr;

void GuardedCall(TObject *Sender, const std::function<void()> &Fn)
{
    try {
        Fn();
    } catch (...) {
        if (Application)
            Application->HandleException(Sender);
    }
}

QString GetShortHint(const QString &Hint)
{
    int i = Hint.indexOf(QLatin1Char('|'));
    return i < 0 ? Hint : Hint.left(i);
}

QString GetLongHint(const QString &Hint)
{
    int i = Hint.indexOf(QLatin1Char('|'));
    return i < 0 ? Hint : Hint.mid(i + 1);
}

// ---------------------------------------------------------------------------

TApplication::TApplication(TComponent *AOwner) : TComponent(AOwner)
{
    Title = QStringLiteral("Loomwright");
}

TApplication::~TApplication()
{
    CancelHint();
    delete m_hintWindow;
    m_hintWindow = nullptr;
}

namespace {

// A start allocates some 12 MB (the windows, their controls and images) a
// page at a time, and a fault for each page costs more than the work done in
// it. The heap is grown once and its pages made present in one call, on huge
// pages where the system grants them for the asking (one fault per 2 MB), and
// kept: allocations up to twice its size come from it. Where the system
// cannot do this, nothing changes.
void Prepare_Start_Heap()
{
// The address sanitizer's allocator keeps a heap of its own: a block freed
// there is quarantined, not reused, so growing the heap would only cost time.
#if defined(__GLIBC__) && defined(MADV_POPULATE_WRITE) && !defined(LW_ADDRESS_SANITIZER)
    constexpr size_t Start_Heap = size_t(16) << 20;
    mallopt(M_MMAP_THRESHOLD, int(Start_Heap * 2));
    mallopt(M_TRIM_THRESHOLD, int(Start_Heap * 2));
    auto *volatile Block = static_cast<char *>(malloc(Start_Heap));
    if (!Block)
        return;
    const auto Inside = [Block](uintptr_t Unit) {
        const uintptr_t From = (uintptr_t(Block) + Unit - 1) & ~(Unit - 1);
        const uintptr_t To = (uintptr_t(Block) + Start_Heap) & ~(Unit - 1);
        return std::pair{reinterpret_cast<void *>(From), To > From ? size_t(To - From) : 0};
    };
#ifdef MADV_HUGEPAGE
    if (const auto [At, Size] = Inside(uintptr_t(2) << 20); Size > 0)
        madvise(At, Size, MADV_HUGEPAGE);
#endif
    if (const auto [At, Size] = Inside(uintptr_t(sysconf(_SC_PAGESIZE))); Size > 0)
        madvise(At, Size, MADV_POPULATE_WRITE);
    free(Block);
#endif
}

// A session without XDG_RUNTIME_DIR (a root shell, an X server started by
// hand) makes the toolkit choose a folder itself and say so at every start.
// The program chooses the same kind of folder, private to its user, quietly:
// <temp>/runtime-<uid>, made when missing; where that name is taken by
// something else, a fresh private folder.
void Prepare_Runtime_Dir()
{
    const char *Set = std::getenv("XDG_RUNTIME_DIR");
    if (Set && *Set)
        return;
    const char *Tmp = std::getenv("TMPDIR");
    const std::string Base = Tmp && *Tmp ? Tmp : "/tmp";
    const std::string Dir = Base + "/runtime-" + std::to_string(getuid());
    mkdir(Dir.c_str(), 0700);
    struct stat St;
    if (lstat(Dir.c_str(), &St) == 0 && S_ISDIR(St.st_mode) && St.st_uid == getuid()) {
        if ((St.st_mode & 0777) == 0700 || chmod(Dir.c_str(), 0700) == 0) {
            setenv("XDG_RUNTIME_DIR", Dir.c_str(), 1);
            return;
        }
    }
    std::string Fresh = Base + "/runtime-" + std::to_string(getuid()) + "-XXXXXX";
    if (mkdtemp(Fresh.data()))
        setenv("XDG_RUNTIME_DIR", Fresh.c_str(), 1);
}

} // namespace

void TApplication::Start(int &argc, char **argv)
{
    if (!qApp) {
        Prepare_Runtime_Dir();
        Prepare_Start_Heap();
        new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
    }
    PreparePlatformFonts();
    if (!Screen)
        Screen = new TScreen(nullptr);
    if (!Application)
        Application = new TApplication(nullptr);
}

void TApplication::Shutdown()
{
    if (Application) {
        TApplication *a = Application;
        a->CancelHint();
        a->DestroyComponents();
        Application = nullptr;
        delete a;
    }
    if (Screen) {
        delete Screen;
        Screen = nullptr;
    }
}

void TApplication::FormCreated(TCustomForm *f)
{
    if (!m_mainForm)
        m_mainForm = f;
    f->DoCreate();
}

void TApplication::Run()
{
    if (m_mainForm && !m_mainForm->Visible())
        m_mainForm->Show();
    QEventLoop loop;
    m_runLoop = &loop;
    while (!m_terminated)
        loop.exec();
    m_runLoop = nullptr;
}

void TApplication::ProcessMessages()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::ProcessNonInputMessages()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

namespace {
// Holds the user's input back while a wait goes on, noting Escape.
class TEscapeWatch : public QObject
{
public:
    bool Escape = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                Escape = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }
};
} // namespace

bool TApplication::ProcessMessagesUntilEscape()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return false; // only the windows' thread has windows and keys
    TEscapeWatch watch;
    app->installEventFilter(&watch);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    app->removeEventFilter(&watch);
    return watch.Escape;
}

void TApplication::HandleMessage()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TApplication::Terminate()
{
    m_terminated = true;
    if (m_runLoop)
        m_runLoop->exit(0);
    for (TCustomForm *f : m_modalStack)
        if (f->m_modalLoop)
            f->m_modalLoop->exit(0);
}

void TApplication::PopModal(TCustomForm *f)
{
    auto it = std::find(m_modalStack.begin(), m_modalStack.end(), f);
    if (it != m_modalStack.end())
        m_modalStack.erase(it);
}

void TApplication::HandleException(TObject *Sender)
{
    try {
        throw;
    } catch (const Exception &e) {
        if (OnException) {
            try {
                OnException(Sender, e);
            } catch (...) {
            }
            return;
        }
        ShowException(e.Message);
    } catch (const std::exception &e) {
        const Exception wrapped(QString::fromUtf8(e.what()));
        if (OnException) {
            try {
                OnException(Sender, wrapped);
            } catch (...) {
            }
            return;
        }
        ShowException(wrapped.Message);
    } catch (...) {
        ShowException(QStringLiteral("Unknown exception"));
    }
}

void TApplication::ShowException(const QString &Message)
{
    QString msg = Message.trimmed();
    // A message that does not end in punctuation gets a full stop.
    if (!msg.isEmpty() && msg.back() > QLatin1Char('.'))
        msg += QLatin1Char('.');
    try {
        MessageBox(msg, Title, MB_OK | MB_ICONSTOP);
    } catch (...) {
    }
}

QString TApplication::ExeName() const
{
    return QCoreApplication::applicationFilePath();
}

int TApplication::MessageBox(const QString &Text, const QString &Caption, unsigned Flags)
{
    return ::MessageBox(nullptr, Text, Caption, Flags);
}

void TApplication::BringToFront()
{
    if (m_mainForm && lw::NativeWidgetIfMade(m_mainForm))
        lw::NativeWidgetIfMade(m_mainForm)->raise();
}

void TApplication::QueueCall(std::function<void()> Fn)
{
    lw::Dispatcher::Instance()->QueueLater(std::move(Fn));
}

// ---------------------------------------------------------------------------
// Hints

void TApplication::SetShowHint(bool v)
{
    m_showHint = v;
    if (!v)
        CancelHint();
}

void TApplication::HideHint()
{
    if (m_hintHideTimer) {
        lw::Dispatcher::Instance()->StopTimer(m_hintHideTimer);
        m_hintHideTimer = 0;
    }
    if (m_hintWindow)
        m_hintWindow->ReleaseHandle();
}

void TApplication::CancelHint()
{
    if (m_hintTimer) {
        lw::Dispatcher::Instance()->StopTimer(m_hintTimer);
        m_hintTimer = 0;
    }
    HideHint();
    m_hintControl = nullptr;
}

void TApplication::HintMouseMessage(TControl *Control, const TPoint &)
{
    if (!m_showHint)
        return;
    // No hint starts while a mouse button is held: a drag (a column sized by
    // its border, a selection) runs without a window coming up under it. The
    // first move after the release starts the wait again.
    if (GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0) {
        CancelHint();
        return;
    }
    TControl *hc = Control;
    while (hc && !(hc->ShowHint() && (hc->HintsWithoutText() || !GetShortHint(hc->Hint()).isEmpty())))
        hc = hc->Parent();
    if (hc == m_hintControl)
        return;
    const bool wasShowing = m_hintWindow && lw::NativeWidgetIfMade(m_hintWindow) && lw::NativeWidgetIfMade(m_hintWindow)->isVisible();
    CancelHint();
    m_hintControl = hc;
    if (!hc)
        return;
    m_hintTimer = lw::Dispatcher::Instance()->StartTimer(wasShowing ? HintShortPause : HintPause, [this] {
        if (m_hintTimer) {
            lw::Dispatcher::Instance()->StopTimer(m_hintTimer);
            m_hintTimer = 0;
        }
        ActivateHint(GetCursorPos());
    });
}

void TApplication::HintTimerExpired(int) { ActivateHint(GetCursorPos()); }

void TApplication::ActivateHint(const TPoint &CursorPos)
{
    TControl *hc = m_hintControl;
    if (!hc)
        return;
    THintInfo info;
    info.HintControl = hc;
    info.HintWindowClass = HintWindowClass;
    info.HintPos = TPoint(CursorPos.X, CursorPos.Y + 20);
    info.HintMaxWidth = Screen ? Screen->Width() : 1024;
    info.HintColor = HintColor;
    info.CursorRect = hc->ClientRect();
    info.CursorPos = hc->ScreenToClient(CursorPos);
    info.HintStr = GetShortHint(hc->Hint());
    info.HideTimeout = HintHidePause;
    bool canShow = hc->Perform(CM_HINTSHOW, 0, LPARAM(&info)) == 0;
    if (OnShowHint)
        OnShowHint(info.HintStr, canShow, info);
    Hint = GetLongHint(hc->Hint());
    if (OnHint)
        OnHint(this);
    if (!canShow || info.HintStr.isEmpty())
        return;
    // The window is made anew each time, so a changed class takes effect.
    delete m_hintWindow;
    m_hintWindow = info.HintWindowClass ? info.HintWindowClass() : new THintWindow(nullptr);
    m_hintWindow->SetColor(info.HintColor);
    TRect r = m_hintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
    OffsetRect(r, info.HintPos.X, info.HintPos.Y);
    m_hintWindow->ActivateHintData(r, info.HintStr, info.HintData);
    if (info.HideTimeout > 0) {
        m_hintHideTimer = lw::Dispatcher::Instance()->StartTimer(info.HideTimeout, [this] { HideHint(); });
    }
}

// ---------------------------------------------------------------------------
// THintWindow

THintWindow::THintWindow(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetColor(clInfoBk);
    if (Screen)
        Font()->Assign(Screen->HintFont());
    Font()->SetColor(clInfoText);
    SetVisibleValue(false);
}

void THintWindow::CreateParams(TCreateParams &p)
{
    TCustomControl::CreateParams(p);
    p.Style = WS_POPUP | WS_BORDER;
    p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    p.WndParent = nullptr;
}

TRect THintWindow::CalcHintRect(int MaxWidth, const QString &AHint, void *)
{
    TRect r(0, 0, MaxWidth, 0);
    TCanvas *c = Canvas();
    c->Font()->Assign(Font());
    c->DrawText(AHint, r, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DrawTextBiDiModeFlagsReadingOnly());
    r.Right += 6;
    r.Bottom += 2;
    return r;
}

void THintWindow::ActivateHint(const TRect &Rect, const QString &AHint)
{
    SetCaption(AHint);
    // CalcHintRect gives the text's size and the side margins; the window
    // adds room below the text (its top margin and border), and stays on
    // the screen.
    TRect r = Rect;
    r.Bottom += 4;
    if (Screen) {
        if (r.Right > Screen->Width())
            OffsetRect(r, Screen->Width() - r.Right, 0);
        if (r.Bottom > Screen->Height())
            OffsetRect(r, 0, Screen->Height() - r.Bottom);
        if (r.Left < 0)
            OffsetRect(r, -r.Left, 0);
        if (r.Top < 0)
            OffsetRect(r, 0, -r.Top);
    }
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
    SetVisibleValue(true);
    ShowWindow(SW_SHOWNOACTIVATE);
    Invalidate();
}

void THintWindow::ActivateHintData(const TRect &Rect, const QString &AHint, void *)
{
    ActivateHint(Rect, AHint);
}

void THintWindow::ReleaseHandle()
{
    SetVisibleValue(false);
    if (HandleAllocated())
        ShowWindow(SW_HIDE);
}

void THintWindow::Paint()
{
    TCanvas *c = Canvas();
    TRect r = ClientRect();
    r.Left += 2;
    r.Top += 2;
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsClear);
    QString text = Caption();
    c->DrawText(text, r, DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DrawTextBiDiModeFlagsReadingOnly());
}
