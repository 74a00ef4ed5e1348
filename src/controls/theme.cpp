#include "controls/theme.h"

#include "platform/application.h"
#include "platform/forms.h"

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
    Terminate();
    FEvent->SetEvent();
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

void TRegMonitorThread::Execute()
{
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
// Theme painter

struct TThemeData
{
    enum Class { Button, ComboBox, Spin, Header, Progress } cls;
};

namespace {

// The binding is loaded at start, as the program's start-up does.
std::atomic<bool> g_loaded{true};

// Colours of the painter's look.
constexpr TColor ThemeBorder = 0x707070;
constexpr TColor ThemeBorderHot = 0xB17F3C;
constexpr TColor ThemeBorderDisabled = 0xB5B2AD;
constexpr TColor ThemeBoxBorder = 0x8F8F8F;
constexpr TColor ThemeMark = 0x3F3F3F;
constexpr TColor ThemeMarkDisabled = 0xA0A0A0;

struct TFaceColours
{
    TColor top, bottom, border;
};

// States 1..4: normal, hot, pressed, disabled.
TFaceColours FaceColours(int state)
{
    switch (state) {
    case 2: return {0xFEF8F0, 0xF7E4CC, ThemeBorderHot};
    case 3: return {0xF6E5C4, 0xE9C991, 0x8B5E2C};
    case 4: return {0xF4F4F4, 0xF4F4F4, ThemeBorderDisabled};
    default: return {0xF2F2F2, 0xDDDDDD, ThemeBorder};
    }
}

void FillVertical(TCanvas *c, const TRect &r, TColor top, TColor bottom)
{
    const int h = r.Height();
    for (int y = 0; y < h; ++y) {
        const int t = h > 1 ? y * 256 / (h - 1) : 0;
        auto mix = [t](int a, int b) { return a + (b - a) * t / 256; };
        c->Brush()->SetColor(RGB(mix(GetRValue(top), GetRValue(bottom)), mix(GetGValue(top), GetGValue(bottom)),
                                 mix(GetBValue(top), GetBValue(bottom))));
        c->FillRect(Rect(r.Left, r.Top + y, r.Right, r.Top + y + 1));
    }
}

void Frame(TCanvas *c, const TRect &r, TColor colour)
{
    c->Brush()->SetColor(colour);
    c->FrameRect(r);
}

// A raised face with a one-pixel border and soft corners.
void Face(TCanvas *c, const TRect &r, int state)
{
    const TFaceColours f = FaceColours(state);
    FillVertical(c, Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1), f.top, f.bottom);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(f.border);
    c->Brush()->SetStyle(bsClear);
    c->RoundRect(r.Left, r.Top, r.Right, r.Bottom, 3, 3);
}

// A small filled triangle pointing up, down, left or right, centred in r.
void Arrow(TCanvas *c, const TRect &r, int dir, bool enabled)
{
    const TColor colour = enabled ? ThemeMark : ThemeMarkDisabled;
    const int cx = r.Left + r.Width() / 2, cy = r.Top + r.Height() / 2;
    for (int i = 0; i < 3; ++i) {
        c->Pen()->SetColor(colour);
        switch (dir) {
        case 0: // up
            c->MoveTo(cx - i, cy - 1 + i);
            c->LineTo(cx + i + 1, cy - 1 + i);
            break;
        case 1: // down
            c->MoveTo(cx - i, cy + 1 - i);
            c->LineTo(cx + i + 1, cy + 1 - i);
            break;
        case 2: // left
            c->MoveTo(cx - 1 + i, cy - i);
            c->LineTo(cx - 1 + i, cy + i + 1);
            break;
        default: // right
            c->MoveTo(cx + 1 - i, cy - i);
            c->LineTo(cx + 1 - i, cy + i + 1);
            break;
        }
    }
}

// Check box (13 x 13 box centred in r) or radio button circle.
void Box(TCanvas *c, const TRect &r, bool radio, int mark, int state)
{
    const int size = std::min({13, r.Width(), r.Height()});
    const int x = r.Left + (r.Width() - size) / 2, y = r.Top + (r.Height() - size) / 2;
    const TRect b = Bounds(x, y, size, size);
    const bool disabled = state == 4;
    const TColor fill = disabled ? 0xF4F4F4 : state == 2 ? 0xFFF6E8 : state == 3 ? 0xF2DEC2 : clWhite;
    const TColor border = disabled ? ThemeBorderDisabled : state == 2 || state == 3 ? ThemeBorderHot : ThemeBoxBorder;
    const TColor ink = disabled ? ThemeMarkDisabled : ThemeMark;
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(border);
    c->Brush()->SetColor(fill);
    if (radio) {
        c->Ellipse(b);
        if (mark) {
            c->Pen()->SetColor(ink);
            c->Brush()->SetColor(ink);
            c->Ellipse(b.Left + 4, b.Top + 4, b.Right - 4, b.Bottom - 4);
        }
        return;
    }
    c->Rectangle(b);
    if (mark == 1) {
        // A tick, two pixels thick.
        c->Pen()->SetColor(ink);
        for (int t = 0; t < 2; ++t) {
            c->MoveTo(b.Left + 3, b.Top + 6 + t);
            c->LineTo(b.Left + 5, b.Top + 8 + t);
            c->LineTo(b.Left + 10, b.Top + 3 + t);
        }
    } else if (mark == 2) {
        c->Brush()->SetColor(ink);
        c->FillRect(Rect(b.Left + 3, b.Top + 3, b.Right - 3, b.Bottom - 3));
    }
}

bool DrawButtonPart(TCanvas *c, const TRect &r, int part, int state)
{
    switch (part) {
    case BP_PUSHBUTTON:
        if (state < 1 || state > 5)
            return false;
        Face(c, r, state == PBS_DEFAULTED ? PBS_NORMAL : state);
        if (state == PBS_DEFAULTED)
            Frame(c, Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1), ThemeBorderHot);
        return true;
    case BP_RADIOBUTTON:
        if (state < 1 || state > 8)
            return false;
        Box(c, r, true, state > 4 ? 1 : 0, (state - 1) % 4 + 1);
        return true;
    case BP_CHECKBOX:
        if (state < 1 || state > 12)
            return false;
        Box(c, r, false, (state - 1) / 4, (state - 1) % 4 + 1);
        return true;
    default:
        return false;
    }
}

bool DrawArrowButton(TCanvas *c, const TRect &r, int dir, int state)
{
    if (state < 1 || state > 4)
        return false;
    Face(c, r, state);
    TRect a = r;
    if (state == 3)
        OffsetRect(a, 1, 1);
    Arrow(c, a, dir, state != 4);
    return true;
}

bool DrawHeaderPart(TCanvas *c, const TRect &r, int part, int state)
{
    if (part != HP_HEADERITEM && part != HP_HEADERITEMRIGHT)
        return false;
    if (state < 1 || state > 3)
        return false;
    const TColor top = state == HIS_HOT ? 0xFEF8F0 : state == HIS_PRESSED ? 0xE8D8C0 : clWhite;
    const TColor bottom = state == HIS_HOT ? 0xF7E4CC : state == HIS_PRESSED ? 0xDCC6A4 : 0xEBEBEB;
    FillVertical(c, r, top, bottom);
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetColor(0xD5D5D5);
    c->MoveTo(r.Left, r.Bottom - 1);
    c->LineTo(r.Right, r.Bottom - 1);
    if (part == HP_HEADERITEM) {
        c->MoveTo(r.Right - 1, r.Top);
        c->LineTo(r.Right - 1, r.Bottom - 1);
    }
    return true;
}

bool DrawProgressPart(TCanvas *c, const TRect &r, int part)
{
    switch (part) {
    case PP_BAR:
    case PP_BARVERT:
        c->Brush()->SetColor(0xE6E6E6);
        c->FillRect(r);
        Frame(c, r, 0xBCBCBC);
        return true;
    case PP_CHUNK:
    case PP_CHUNKVERT:
        if (part == PP_CHUNK)
            FillVertical(c, r, 0x3CD55C, 0x18A33A);
        else
            FillVertical(c, r, 0x18A33A, 0x18A33A);
        return true;
    default:
        return false;
    }
}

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

HTHEME OpenThemeData(HWND, const QString &ClassList)
{
    if (!g_loaded)
        return nullptr;
    static TThemeData classes[] = {{TThemeData::Button}, {TThemeData::ComboBox}, {TThemeData::Spin},
                                   {TThemeData::Header}, {TThemeData::Progress}};
    static const char *names[] = {"button", "combobox", "spin", "header", "progress"};
    for (const QString &name : ClassList.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        for (int i = 0; i < 5; ++i)
            if (name.trimmed().compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
                return &classes[i];
    return nullptr;
}

bool CloseThemeData(HTHEME Theme)
{
    return Theme != nullptr;
}

bool DrawThemeBackground(HTHEME Theme, HDC DC, int PartId, int StateId, const TRect *Rect, const TRect *ClipRect)
{
    if (!Theme || !DC || !Rect)
        return false;
    const int saved = DC->SaveDC();
    if (ClipRect)
        DC->IntersectClipRect(ClipRect->Left, ClipRect->Top, ClipRect->Right, ClipRect->Bottom);
    bool ok = false;
    const TRect &r = *Rect;
    switch (Theme->cls) {
    case TThemeData::Button: ok = DrawButtonPart(DC, r, PartId, StateId); break;
    case TThemeData::ComboBox: ok = PartId == CP_DROPDOWNBUTTON && DrawArrowButton(DC, r, 1, StateId); break;
    case TThemeData::Spin: {
        static const int dirs[] = {0, 1, 3, 2}; // up, down, right (horizontal up), left
        ok = PartId >= SPNP_UP && PartId <= SPNP_DOWNHORZ && DrawArrowButton(DC, r, dirs[PartId - 1], StateId);
        break;
    }
    case TThemeData::Header: ok = DrawHeaderPart(DC, r, PartId, StateId); break;
    case TThemeData::Progress: ok = DrawProgressPart(DC, r, PartId); break;
    }
    DC->RestoreDC(saved);
    return ok;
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
