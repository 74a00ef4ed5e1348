#include "controls/theme.h"

#include "platform/ui/application.h"
#include "platform/ui/forms.h"

#include <atomic>

namespace {

const QString Office14 = QStringLiteral("Software\\Microsoft\\Office\\14.0\\Common");
const QString Office12 = QStringLiteral("Software\\Microsoft\\Office\\12.0\\Common");

TThemeNotifier *g_shared = nullptr;
std::atomic<int> g_monitorThreads{0};

} // namespace

// ---------------------------------------------------------------------------
// Detection

int ReadOfficeThemeValue(const QString &Key)
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.KeyExists(Key) || !reg.OpenKeyReadOnly(Key))
        return -1;
    int v = -1;
    try {
        if (reg.ValueExists(QStringLiteral("Theme")) && reg.GetDataType(QStringLiteral("Theme")) == rdInteger)
            v = reg.ReadInteger(QStringLiteral("Theme"));
    } catch (const Exception &) {
        v = -1;
    }
    reg.CloseKey();
    return v;
}

int CurrentXPColorScheme()
{
    if (!IsWinXPOrLater() || !LoadUxThemeEntries())
        return 0;
    if (!IsThemeActive() || !IsComCtlVersion6())
        return 0;
    QString file, scheme, size;
    if (!GetCurrentThemeName(&file, &scheme, &size) || scheme.isEmpty())
        return 0;
    if (QStringLiteral("NormalColor").contains(scheme))
        return 1;
    if (QStringLiteral("HomeStead").contains(scheme))
        return 2;
    if (QStringLiteral("Metallic").contains(scheme))
        return 3;
    return 0;
}

TOfficeTheme CurrentOfficeTheme()
{
    int v = ReadOfficeThemeValue(Office14);
    if (v != -1) {
        switch (v) {
        case 1: return ot2010Blue;
        case 2: return ot2010Silver;
        case 3: return ot2010Black;
        default: return ot2003Blue;
        }
    }
    v = ReadOfficeThemeValue(Office12);
    if (v != -1) {
        switch (v) {
        case 1: return ot2007Blue;
        case 2: return ot2007Silver;
        case 3: return ot2007Black;
        default: return ot2003Blue;
        }
    }
    switch (CurrentXPColorScheme()) {
    case 1: return ot2003Blue;
    case 2: return ot2003Olive;
    case 3: return ot2003Silver;
    default: return ot2003Classic;
    }
}

int InstalledOfficeVersion()
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (reg.KeyExists(Office14 + QStringLiteral("\\General")))
        return 2;
    if (reg.KeyExists(Office12 + QStringLiteral("\\General")))
        return 1;
    return 0;
}

bool IsWinXPOrLater() { return true; }
bool IsComCtlVersion6() { return true; }
bool IsGetLocaleInfoExAvailable() { return true; }

QString DefaultUIFontName()
{
    return IsGetLocaleInfoExAvailable() ? QStringLiteral("Segoe UI") : QStringLiteral("Tahoma");
}

// ---------------------------------------------------------------------------
// THandleList

void THandleList::DeleteValue(HWND h)
{
    const int i = IndexOf(h);
    if (i >= 0)
        Delete(i);
}

// ---------------------------------------------------------------------------
// TRegMonitorThread

TRegMonitorThread::TRegMonitorThread()
    : FReg(std::make_unique<TRegistry>(KEY_READ)), FEvent(std::make_shared<TEvent>(true, false)),
      FWinList(std::make_unique<THandleList>())
{
    ++g_monitorThreads;
}

TRegMonitorThread::~TRegMonitorThread()
{
    if (FWatch >= 0)
        RegRemoveChangeWatch(FWatch);
    --g_monitorThreads;
}

int RegMonitorThreadCount()
{
    return g_monitorThreads;
}

int TRegMonitorThread::Filter()
{
    if (FFilter == 0)
        FFilter = 15;
    return FFilter;
}

void TRegMonitorThread::AddWindow(HWND h)
{
    std::lock_guard<std::mutex> lock(FListLock);
    if (!FWinList->HasValue(h))
        FWinList->Add(h);
}

void TRegMonitorThread::RemoveWindow(HWND h)
{
    std::lock_guard<std::mutex> lock(FListLock);
    FWinList->DeleteValue(h);
}

std::vector<HWND> TRegMonitorThread::Windows() const
{
    std::lock_guard<std::mutex> lock(FListLock);
    std::vector<HWND> out;
    for (int i = 0; i < FWinList->Count(); ++i)
        out.push_back(FWinList->Items(i));
    return out;
}

void TRegMonitorThread::Stop()
{
    // Once terminated, the thread may end and free itself at any moment, so
    // nothing of this object is touched after Terminate.
    const std::shared_ptr<TEvent> Event = FEvent;
    Terminate();
    Event->SetEvent();
}

void TRegMonitorThread::InitMonitor()
{
    FReg->SetRootKey(FRootKey);
    if (!FReg->OpenKeyReadOnly(FKey))
        throw Exception(QStringLiteral("Unable to open registry key ") + FKey);
    Filter();
    // The store reports every change this program makes below the key, on
    // the thread that made it; the event wakes this thread.
    std::shared_ptr<TEvent> ev = FEvent;
    FWatch = RegWatchChanges(FRootKey, FKey, [ev] { ev->SetEvent(); });
}

void TRegMonitorThread::SendChange()
{
    // Runs on the user-interface thread, so the windows cannot go away meanwhile.
    const std::u16string path = FKey.toStdU16String();
    const LPARAM lp = LPARAM(path.c_str());
    if (FWnd && FindControl(FWnd))
        SendMessage(FWnd, WM_OFFICETHEMECHANGED, WPARAM(FRootKey), lp);
    for (HWND h : Windows()) {
        // A window unregistered by an earlier receiver is skipped.
        bool still = false;
        {
            std::lock_guard<std::mutex> lock(FListLock);
            still = FWinList->HasValue(h);
        }
        if (still && FindControl(h))
            SendMessage(h, WM_OFFICETHEMECHANGED, WPARAM(FRootKey), lp);
    }
}

bool TRegMonitorThread::WatchNow()
{
    try {
        if (FWatch < 0)
            InitMonitor();
        return true;
    } catch (const Exception &) {
        return false;
    }
}

void TRegMonitorThread::Execute()
{
    if (FWatch < 0)
        InitMonitor();
    while (!Terminated()) {
        if (FEvent->WaitFor(INFINITE) != wrSignaled)
            continue;
        if (Terminated())
            break;
        // Reset before sending, so a change made while the windows react is
        // not lost.
        FEvent->ResetEvent();
        Synchronize([this] { SendChange(); });
    }
}

// ---------------------------------------------------------------------------
// TThemeNotifierWindow, TThemeNotifier

TThemeNotifierWindow::TThemeNotifierWindow(TComponent *AOwner) : TWinControl(AOwner) {}

void TThemeNotifierWindow::WndProc(TMessage &m)
{
    if (m.Msg == WM_OFFICETHEMECHANGED && OnOfficeThemeChange)
        OnOfficeThemeChange(this);
    TWinControl::WndProc(m);
}

TThemeNotifier::TThemeNotifier(TComponent *AOwner) : TComponent(AOwner)
{
    if (HasState(csDesigning) || (AOwner && AOwner->HasState(csDesigning)))
        return;
    const int v = InstalledOfficeVersion();
    if (v != 1 && v != 2)
        return;
    FNotifier = new TThemeNotifierWindow(this);
    HWND wnd = nullptr;
    if (auto *parent = dynamic_cast<TWinControl *>(AOwner)) {
        FNotifier->SetVisible(false);
        FNotifier->SetParent(parent);
        wnd = FNotifier->Handle();
    }
    FNotifier->OnOfficeThemeChange = [this](TObject *s) { NotifyThemeChange(s); };
    FThread = new TRegMonitorThread();
    FThread->FreeOnTerminate = true;
    FThread->SetWnd(wnd);
    FThread->SetFilter(4); // a value was written
    FThread->SetKey(v == 2 ? Office14 : Office12);
    FThread->SetRootKey(HKEY_CURRENT_USER);
    FThread->SetWatchSub(true);
    if (!FThread->WatchNow()) {
        // The key cannot be watched: a thread started now would only end and
        // free itself, leaving this notifier a dangling pointer.
        delete FThread;
        FThread = nullptr;
        return;
    }
    FThread->Start();
}

TThemeNotifier::~TThemeNotifier()
{
    if (FThread)
        FThread->Stop();
    FThread = nullptr;
    if (g_shared == this)
        g_shared = nullptr;
}

void TThemeNotifier::RegisterWindow(HWND Handle)
{
    if (FThread)
        FThread->AddWindow(Handle);
}

void TThemeNotifier::UnRegisterWindow(HWND Handle)
{
    if (FThread)
        FThread->RemoveWindow(Handle);
}

void TThemeNotifier::NotifyThemeChange(TObject *)
{
    if (OnOfficeThemeChange)
        OnOfficeThemeChange(this);
}

TThemeNotifier *SharedThemeNotifier(TComponent *AOwner)
{
    if (!g_shared) {
        TComponent *owner = AOwner;
        if (Application && Application->MainForm() && Application->MainForm()->HandleAllocated())
            owner = Application->MainForm();
        g_shared = new TThemeNotifier(owner);
    }
    return g_shared;
}

// ---------------------------------------------------------------------------
// Theme library binding

namespace {

// The binding is loaded at start, as the program's start-up does.
std::atomic<bool> g_loaded{true};

} // namespace

bool LoadUxThemeEntries()
{
    g_loaded = true;
    return true;
}

void FreeUxTheme()
{
    g_loaded = false;
}

bool UxThemeLoaded()
{
    return g_loaded;
}

bool IsThemeActive()
{
    return g_loaded;
}

bool IsAppThemed()
{
    return g_loaded;
}

bool GetCurrentThemeName(QString *FileName, QString *ColorScheme, QString *SizeName)
{
    if (!g_loaded)
        return false;
    if (FileName)
        *FileName = QStringLiteral("Loomwright");
    if (ColorScheme)
        ColorScheme->clear();
    if (SizeName)
        *SizeName = QStringLiteral("NormalSize");
    return true;
}
