#pragma once

// The common controls' tool tip window ("Tooltips_Class32"): a pop-up that a
// window registers itself with as a tool. With TTF_SUBCLASS the tip follows
// the tool's mouse messages itself: the pointer resting on the tool for the
// initial delay shows the tip, which asks the tool's window for its text
// (WM_NOTIFY TTN_GETDISPINFOW when the text is LPSTR_TEXTCALLBACKW), and a
// press, leaving the tool or the auto-pop delay hides it again. The balloon
// style draws a title with an icon above the text.

#include "platform/ui/commctrl.h"
#include "platform/ui/controls.h"

#include <QString>
#include <vector>

class TTimer;

enum : UINT {
    TTM_ACTIVATE = WM_USER + 1,      // WParam 0 / 1
    TTM_SETDELAYTIME = WM_USER + 3,  // WParam TTDT_*, LParam milliseconds (-1: the default)
    TTM_GETTOOLCOUNT = WM_USER + 13,
    TTM_SETTIPBKCOLOR = WM_USER + 19, // WParam TColor
    TTM_SETTIPTEXTCOLOR = WM_USER + 20,
    TTM_GETDELAYTIME = WM_USER + 21,
    TTM_SETMAXTIPWIDTH = WM_USER + 24, // answers the previous width (-1: none)
    TTM_POP = WM_USER + 28,
    TTM_SETTITLEW = WM_USER + 33,    // WParam icon (TTI_*), LParam zero-terminated QChar text
    TTM_POPUP = WM_USER + 34,
    TTM_ADDTOOLW = WM_USER + 50,     // LParam TOOLINFOW*; answers 1
    TTM_DELTOOLW = WM_USER + 51,
};
enum : DWORD { TTS_ALWAYSTIP = 0x01, TTS_NOPREFIX = 0x02, TTS_BALLOON = 0x40 };
enum : UINT { TTF_IDISHWND = 0x0001, TTF_SUBCLASS = 0x0010 };
enum : WPARAM { TTDT_AUTOMATIC = 0, TTDT_RESHOW = 1, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3 };

// The text of a tool that asks its window each time.
inline const QChar *const LPSTR_TEXTCALLBACKW = reinterpret_cast<const QChar *>(std::intptr_t(-1));

struct TOOLINFOW
{
    UINT cbSize = sizeof(TOOLINFOW);
    UINT uFlags = 0;
    HWND hwnd = nullptr;   // the window that receives the notifications
    UINT_PTR uId = 0;      // with TTF_IDISHWND the tool's window
    TRect rect;
    void *hinst = nullptr;
    const QChar *lpszText = nullptr;
    LPARAM lParam = 0;
};

class TToolTipWindow : public TCustomControl
{
public:
    // Parent is the window that owns the tip; Style the TTS_* bits.
    TToolTipWindow(TWinControl *Parent, DWORD Style);
    ~TToolTipWindow() override;
    LW_CLASSNAME(TToolTipWindow)

    DWORD TipStyle() const { return m_tipStyle; }
    int ToolCount() const { return int(m_tools.size()); }
    QString Title() const { return m_title; }
    int TitleIcon() const { return m_icon; }
    // The shown tip's text, empty while hidden.
    QString TipText() const { return m_tipText; }
    bool TipShowing() const { return m_showing; }
    int Delay(WPARAM Which) const;
    // The timer that shows the tip after the initial delay (tests tick it).
    TTimer *ShowTimer() const { return m_showTimer; }

protected:
    void CreateParams(TCreateParams &Params) override;
    void Dispatch(TMessage &Message) override;
    void Paint() override;

private:
    static LRESULT HookProc(int Code, WPARAM WParam, LPARAM LParam);
    void ToolMessage(HWND Tool, UINT Msg);
    void Popup();
    void Pop();
    const TOOLINFOW *SubclassedTool(HWND Tool) const;

    DWORD m_tipStyle;
    std::vector<TOOLINFOW> m_tools;
    QString m_title;
    int m_icon = TTI_NONE;
    QString m_tipText;
    bool m_active = true;
    bool m_showing = false;
    HWND m_shownTool = nullptr;
    int m_initial = 500, m_reshow = 100, m_autoPop = 5000;
    int m_maxWidth = -1;
    TColor m_backColor = clInfoBk;
    TColor m_textColor = clInfoText;
    TTimer *m_showTimer = nullptr;
    TTimer *m_hideTimer = nullptr;
    TWinControl *m_tipParent = nullptr;
};

// Makes a tool tip window owned by Parent's window; nullptr without one.
HWND CreateToolTipWindow(HWND Parent, DWORD Style);
// Destroys a window made by CreateToolTipWindow; false for any other.
bool DestroyToolTipWindow(HWND ToolTip);
