#pragma once

// Desktop theme detection: the shared look types, the office colour theme the
// user chose (read from the per-user store), the notifier that tells windows
// when that choice changes (message 2993), and the theme library binding,
// whose themed parts the platform's painter draws.

#include "controls/colortones.h"
#include "platform/ui/canvas.h"
#include "platform/rtl/classes.h"
#include "platform/ui/controls.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/threads.h"
#include "platform/ui/uxtheme.h"

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

// Ordinals are stored: the order is fixed.
enum TRAZStyle : unsigned char {
    tsOffice2003Blue, tsOffice2003Silver, tsOffice2003Olive, tsOffice2003Classic, tsOffice2007Luna,
    tsOffice2007Obsidian, tsWindowsXP, tsWhidbey, tsCustom, tsOffice2007Silver, tsWindowsVista, tsWindows7,
    tsTerminal, tsOffice2010Blue, tsOffice2010Silver, tsOffice2010Black
};

enum TOfficeTheme : unsigned char {
    ot2003Blue, ot2003Silver, ot2003Olive, ot2003Classic, ot2007Blue, ot2007Silver, ot2007Black, ot2010Blue,
    ot2010Silver, ot2010Black, otUnknown
};

// A component that takes a look implements this (found with dynamic_cast).
class IRAZStyle
{
public:
    static constexpr const char *IID = "{11AC2DDC-C087-4298-AB6E-EA1B5017511B}";
    virtual ~IRAZStyle() = default;
    virtual void SetComponentStyle(TRAZStyle AStyle) = 0;
};

class IRAZTones
{
public:
    static constexpr const char *IID = "{1F492643-6699-4F25-8B34-3233FA735036}";
    virtual ~IRAZTones() = default;
    virtual void SetColorTones(const TColorTones &ATones) = 0;
};

// ---------------------------------------------------------------------------
// Detection.

// The office theme from the per-user store: "Theme" under
// Software\Microsoft\Office\14.0\Common, then 12.0; without either, the
// desktop's colour scheme (none: ot2003Classic). Never otUnknown.
TOfficeTheme CurrentOfficeTheme();
// The integer "Theme" of the key under HKEY_CURRENT_USER; -1 when the key
// or the value is missing or is not an integer.
int ReadOfficeThemeValue(const QString &Key);
// 0 none, 1 NormalColor, 2 HomeStead, 3 Metallic.
int CurrentXPColorScheme();
// 2 when an office 14.0 key exists, 1 for 12.0, else 0.
int InstalledOfficeVersion();

// The platform profile the controls see: a themed desktop of the newer kind.
bool IsWinXPOrLater();
bool IsComCtlVersion6();
bool IsGetLocaleInfoExAvailable();
// "Segoe UI" when IsGetLocaleInfoExAvailable, else "Tahoma".
QString DefaultUIFontName();

// Sent to the notifier's window and every registered window when the office
// theme key changes. WParam: the root key; LParam: the key path as a
// zero-ended UTF-16 text, valid during the call.
constexpr UINT WM_OFFICETHEMECHANGED = 2993;

// ---------------------------------------------------------------------------
// The notifier.

class THandleList : public TList
{
public:
    LW_CLASSNAME(THandleList)
    int Add(HWND h) { return TList::Add(h); }
    void Insert(int Index, HWND h) { TList::Insert(Index, h); }
    using TList::Delete;
    // Removes the first equal entry; nothing when absent.
    void DeleteValue(HWND h);
    bool HasValue(HWND h) const { return IndexOf(h) >= 0; }
    HWND Items(int Index) const { return static_cast<HWND>(TList::Items(Index)); }
    void SetItems(int Index, HWND h) { TList::SetItems(Index, h); }
};

// Watches a key of the store and sends WM_OFFICETHEMECHANGED when it changes.
// The thread only waits; the messages are sent on the user-interface thread.
class TRegMonitorThread : public TThread
{
public:
    TRegMonitorThread();
    ~TRegMonitorThread() override;
    LW_CLASSNAME(TRegMonitorThread)

    QString Key() const { return FKey; }
    void SetKey(const QString &Value) { FKey = Value; }
    HKEY RootKey() const { return FRootKey; }
    void SetRootKey(HKEY Value) { FRootKey = Value; }
    // Kept for the record: the watch always covers the keys below.
    bool WatchSub() const { return FWatchSub; }
    void SetWatchSub(bool Value) { FWatchSub = Value; }
    // Reading 0 turns it into 15 first.
    int Filter();
    void SetFilter(int Value) { FFilter = Value; }
    HWND Wnd() const { return FWnd; }
    void SetWnd(HWND Value) { FWnd = Value; }

    // The registered windows. The user-interface thread changes the list
    // while this thread runs, so every use goes through these.
    void AddWindow(HWND h);
    void RemoveWindow(HWND h);
    std::vector<HWND> Windows() const;

    // Ends the thread without waiting for it.
    void Stop();
    // Starts watching the key now, before the thread runs, so a change made
    // between Start and the thread's first step is not missed. False when
    // the key cannot be opened (the thread then reports it as before).
    bool WatchNow();

protected:
    void Execute() override;

private:
    void InitMonitor();
    void SendChange();

    std::unique_ptr<TRegistry> FReg;
    std::shared_ptr<TEvent> FEvent;
    QString FKey;
    HKEY FRootKey = HKEY_CURRENT_USER;
    bool FWatchSub = false;
    int FFilter = 0;
    HWND FWnd = nullptr;
    std::unique_ptr<THandleList> FWinList;
    mutable std::mutex FListLock;
    int FWatch = -1;
};

// Monitor threads not yet ended (they free themselves after Stop).
int RegMonitorThreadCount();

class TThemeNotifierWindow : public TWinControl
{
public:
    explicit TThemeNotifierWindow(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TThemeNotifierWindow)
    TNotifyEvent OnOfficeThemeChange;

protected:
    void WndProc(TMessage &Message) override;
};

class TThemeNotifier : public TComponent
{
public:
    explicit TThemeNotifier(TComponent *AOwner = nullptr);
    ~TThemeNotifier() override;
    LW_CLASSNAME(TThemeNotifier)

    // Adds the window once; nothing without a monitor thread.
    void RegisterWindow(HWND Handle);
    void UnRegisterWindow(HWND Handle);
    TNotifyEvent OnOfficeThemeChange;

    TRegMonitorThread *RegMonitorThread() const { return FThread; }
    TThemeNotifierWindow *NotifierWindow() const { return FNotifier; }

private:
    void NotifyThemeChange(TObject *Sender);
    TRegMonitorThread *FThread = nullptr; // frees itself when it ends
    TThemeNotifierWindow *FNotifier = nullptr;
};

// The one notifier of the program, created on first use: owned by the main
// form when its window exists, else by AOwner.
TThemeNotifier *SharedThemeNotifier(TComponent *AOwner);

// ---------------------------------------------------------------------------
// Theme library binding. Themes are available and active; the platform's
// painter (platform/uxtheme.h) draws the parts the controls use.

// Loads the binding once; later calls do nothing. Returns whether it is loaded.
bool LoadUxThemeEntries();
void FreeUxTheme();
bool UxThemeLoaded();
// Both false while the binding is not loaded.
bool IsThemeActive();
bool IsAppThemed();
// The painter's theme: no colour scheme of its own (so the office theme
// falls back to the classic one). False while the binding is not loaded.
bool GetCurrentThemeName(QString *FileName, QString *ColorScheme, QString *SizeName);
