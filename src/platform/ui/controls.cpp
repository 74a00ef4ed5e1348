#include "platform/ui/controls.h"

#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "platform/rtl/threads.h"
#include "platform/ui/ui_thread.h"
#include "platform/qt/handles_p.h"
#include "platform/qt/qt_bridge_p.h"
#include "platform/qt/wincontrol_p.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <array>

namespace {

std::array<unsigned char, 256> g_keyState{}; // 0x80 down, 0x01 toggled
TControl *g_capture = nullptr;
TPoint g_cursorPos;

TShiftState ShiftFromKeyState()
{
    TShiftState s = 0;
    if (g_keyState[VK_SHIFT] & 0x80)
        s |= ssShift;
    if (g_keyState[VK_CONTROL] & 0x80)
        s |= ssCtrl;
    if (g_keyState[VK_MENU] & 0x80)
        s |= ssAlt;
    return s;
}

TShiftState ShiftFromMouseWParam(WPARAM w)
{
    TShiftState s = 0;
    if (w & MK_SHIFT)
        s |= ssShift;
    if (w & MK_CONTROL)
        s |= ssCtrl;
    if (w & MK_LBUTTON)
        s |= ssLeft;
    if (w & MK_RBUTTON)
        s |= ssRight;
    if (w & MK_MBUTTON)
        s |= ssMiddle;
    if (g_keyState[VK_MENU] & 0x80)
        s |= ssAlt;
    return s;
}


int ScanCodeOf(WORD vk, bool keypad)
{
    if (keypad) {
        switch (vk) {
        case VK_NUMPAD7: case VK_HOME: return 0x47;
        case VK_NUMPAD8: case VK_UP: return 0x48;
        case VK_NUMPAD9: case VK_PRIOR: return 0x49;
        case VK_SUBTRACT: return 0x4A;
        case VK_NUMPAD4: case VK_LEFT: return 0x4B;
        case VK_NUMPAD5: case VK_CLEAR: return 0x4C;
        case VK_NUMPAD6: case VK_RIGHT: return 0x4D;
        case VK_ADD: return 0x4E;
        case VK_NUMPAD1: case VK_END: return 0x4F;
        case VK_NUMPAD2: case VK_DOWN: return 0x50;
        case VK_NUMPAD3: case VK_NEXT: return 0x51;
        case VK_NUMPAD0: case VK_INSERT: return 0x52;
        case VK_DECIMAL: case VK_DELETE: return 0x53;
        case VK_MULTIPLY: return 0x37;
        case VK_DIVIDE: return 0x35;
        case VK_RETURN: return 0x1C;
        default: break;
        }
    }
    static const char *letters = "\x1E\x30\x2E\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19\x10\x13\x1F\x14\x16\x2F\x11\x2D\x15\x2C";
    if (vk >= 'A' && vk <= 'Z')
        return (unsigned char)letters[vk - 'A'];
    if (vk >= '1' && vk <= '9')
        return 0x02 + (vk - '1');
    if (vk == '0')
        return 0x0B;
    if (vk >= VK_F1 && vk <= VK_F10)
        return 0x3B + (vk - VK_F1);
    switch (vk) {
    case VK_F11: return 0x57;
    case VK_F12: return 0x58;
    case VK_ESCAPE: return 0x01;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_RETURN: return 0x1C;
    case VK_CONTROL: return 0x1D;
    case VK_SHIFT: return 0x2A;
    case VK_MENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_CAPITAL: return 0x3A;
    case VK_NUMLOCK: return 0x45;
    case VK_SCROLL: return 0x46;
    case VK_HOME: return 0x47;
    case VK_UP: return 0x48;
    case VK_PRIOR: return 0x49;
    case VK_LEFT: return 0x4B;
    case VK_RIGHT: return 0x4D;
    case VK_END: return 0x4F;
    case VK_DOWN: return 0x50;
    case VK_NEXT: return 0x51;
    case VK_INSERT: return 0x52;
    case VK_DELETE: return 0x53;
    case VK_OEM_1: return 0x27;
    case VK_OEM_PLUS: return 0x0D;
    case VK_OEM_COMMA: return 0x33;
    case VK_OEM_MINUS: return 0x0C;
    case VK_OEM_PERIOD: return 0x34;
    case VK_OEM_2: return 0x35;
    case VK_OEM_3: return 0x29;
    case VK_OEM_4: return 0x1A;
    case VK_OEM_5: return 0x2B;
    case VK_OEM_6: return 0x1B;
    case VK_OEM_7: return 0x28;
    default: return 0;
    }
}

bool IsExtendedKey(WORD vk, bool keypad)
{
    switch (vk) {
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT: case VK_LEFT: case VK_RIGHT:
    case VK_UP: case VK_DOWN: case VK_INSERT: case VK_DELETE:
        return !keypad;
    case VK_DIVIDE: case VK_RCONTROL: case VK_RMENU:
        return true;
    case VK_RETURN:
        return keypad;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Key translation

WORD QtKeyToVirtualKey(int key, unsigned mods, const QString &text)
{
    const bool keypad = (mods & Qt::KeypadModifier) != 0;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return WORD('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? WORD(VK_NUMPAD0 + (key - Qt::Key_0)) : WORD('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return WORD(VK_F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : VK_OEM_PERIOD;
    case Qt::Key_Comma: return keypad ? VK_DECIMAL : VK_OEM_COMMA;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : VK_OEM_MINUS;
    case Qt::Key_Plus: return keypad ? VK_ADD : VK_OEM_PLUS;
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Asterisk: return keypad ? WORD(VK_MULTIPLY) : WORD('8');
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : VK_OEM_2;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash: case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return VK_OEM_7;
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: break;
    }
    // Letters of other alphabets: the upper-case character when it is ASCII.
    if (text.size() == 1) {
        QChar c = text.at(0).toUpper();
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            return WORD(c.unicode());
    }
    return 0;
}

LPARAM VirtualKeyToKeyData(WORD vk, bool keypad, bool alt, bool up, bool repeat)
{
    LPARAM kd = 1;
    kd |= LPARAM(ScanCodeOf(vk, keypad) & 0xFF) << 16;
    if (IsExtendedKey(vk, keypad))
        kd |= KF_EXTENDED_BIT24;
    if (alt)
        kd |= KF_ALTDOWN_BIT29;
    if (repeat || up)
        kd |= KF_REPEAT_BIT30;
    if (up)
        kd |= KF_UP_BIT31;
    return kd;
}

short GetKeyState(int vk)
{
    unsigned char s = g_keyState[size_t(vk & 0xFF)];
    short r = 0;
    if (s & 0x80)
        r = short(0x8000);
    if (s & 0x01)
        r = short(r | 1);
    return r;
}

short GetAsyncKeyState(int vk)
{
    return short(GetKeyState(vk) & short(0x8000));
}

TShiftState KeyboardStateToShiftState()
{
    TShiftState s = ShiftFromKeyState();
    if (g_keyState[VK_LBUTTON] & 0x80)
        s |= ssLeft;
    if (g_keyState[VK_RBUTTON] & 0x80)
        s |= ssRight;
    if (g_keyState[VK_MBUTTON] & 0x80)
        s |= ssMiddle;
    return s;
}

void SetKeyStateDown(int vk, bool down)
{
    auto set = [down](int k) {
        unsigned char &s = g_keyState[size_t(k & 0xFF)];
        if (down) {
            if (!(s & 0x80))
                s ^= 0x01; // toggles on each press
            s |= 0x80;
        } else {
            s &= ~0x80;
        }
    };
    set(vk);
    switch (vk) {
    case VK_SHIFT: set(VK_LSHIFT); break;
    case VK_CONTROL: set(VK_LCONTROL); break;
    case VK_MENU: set(VK_LMENU); break;
    case VK_LSHIFT: case VK_RSHIFT: set(VK_SHIFT); break;
    case VK_LCONTROL: case VK_RCONTROL: set(VK_CONTROL); break;
    case VK_LMENU: case VK_RMENU: set(VK_MENU); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Capture, focus, cursor

TControl *GetCaptureControl() { return g_capture; }

void SetCaptureControl(TControl *c)
{
    if (g_capture == c)
        return;
    TControl *old = g_capture;
    g_capture = c;
    if (old)
        old->Perform(WM_CAPTURECHANGED, 0, 0);
}

HWND GetCapture()
{
    TControl *c = g_capture;
    while (c && !c->IsWindowed())
        c = c->Parent();
    return c ? static_cast<TWinControl *>(c)->Handle() : nullptr;
}

void ReleaseCapture() { SetCaptureControl(nullptr); }

HWND GetFocus()
{
    TWinControl *c = lw::FocusedWindow();
    return c && c->HandleAllocated() ? c->Handle() : nullptr;
}

TPoint GetCursorPos() { return g_cursorPos; }
void SetCursorPosForTests(const TPoint &p) { g_cursorPos = p; }

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN: return Screen ? Screen->Width() : 1024;
    case SM_CYSCREEN: return Screen ? Screen->Height() : 768;
    case SM_CXVSCROLL: case SM_CYHSCROLL: return 17;
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 16;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    default: return 0;
    }
}

namespace {
int g_wheelLinesForTests = 0;
}

bool SystemParametersInfo(unsigned Action, unsigned, void *PvParam, unsigned)
{
    if (Action != SPI_GETWHEELSCROLLLINES || !PvParam)
        return false;
    *static_cast<int *>(PvParam) = g_wheelLinesForTests != 0 ? g_wheelLinesForTests : lw::DesktopWheelScrollLines();
    return true;
}

void SetWheelScrollLinesForTests(int Lines) { g_wheelLinesForTests = Lines; }

namespace {
TContextPopupHandler g_contextPopup = nullptr;
}

void SetContextPopupHandler(TContextPopupHandler h)
{
    g_contextPopup = h;
}

namespace {
std::atomic<unsigned> g_beeps{0};
}

void MessageBeep(unsigned)
{
    ++g_beeps;
    lw::DesktopBeep();
}

unsigned MessageBeepCount() { return g_beeps; }

void SetManualTimerClock(bool On) { lw::Dispatcher::Instance()->SetManualClock(On); }

void AdvanceTimerClock(int Milliseconds) { lw::Dispatcher::Instance()->AdvanceClock(Milliseconds); }

TCustomForm *GetParentForm(TControl *c)
{
    while (c && c->Parent())
        c = c->Parent();
    return dynamic_cast<TCustomForm *>(c);
}

// ---------------------------------------------------------------------------
// TControl

TControl::TControl(TComponent *AOwner) : TComponent(AOwner)
{
    m_font.OnChange = [this](TObject *) {
        if (m_inFontChange)
            return;
        m_parentFont = false;
        Perform(CM_FONTCHANGED, 0, 0);
    };
}

TControl::~TControl()
{
    if (g_capture == this)
        g_capture = nullptr;
    lw::ForgetControl(this);
    if (Application && Application->HintControl() == this)
        Application->CancelHint();
    if (m_parent)
        m_parent->RemoveControl(this);
}

namespace {

// The installed WH_CALLWNDPROC hooks, the newest first (the chain order).
struct CallWndProcHook
{
    HOOKPROC Proc;
};
std::vector<CallWndProcHook *> &CallWndProcHooks()
{
    static std::vector<CallWndProcHook *> hooks;
    return hooks;
}

void RunCallWndProcHooks(TControl *c, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    auto &hooks = CallWndProcHooks();
    if (hooks.empty())
        return;
    HWND hwnd = nullptr;
    if (auto *w = dynamic_cast<TWinControl *>(c); w && w->HandleAllocated())
        hwnd = w->Handle();
    CWPSTRUCT cwp{LParam, WParam, Msg, hwnd};
    hooks.front()->Proc(HC_ACTION, 1, reinterpret_cast<LPARAM>(&cwp));
}

} // namespace

DWORD GetCurrentThreadId()
{
    return DWORD(reinterpret_cast<std::uintptr_t>(QThread::currentThreadId()));
}

HHOOK SetWindowsHookEx(int IdHook, HOOKPROC Proc, void *, DWORD ThreadId)
{
    if (IdHook != WH_CALLWNDPROC || !Proc || ThreadId != GetCurrentThreadId())
        return nullptr;
    auto *h = new CallWndProcHook{Proc};
    CallWndProcHooks().insert(CallWndProcHooks().begin(), h);
    return reinterpret_cast<HHOOK>(h);
}

bool UnhookWindowsHookEx(HHOOK Hook)
{
    auto &hooks = CallWndProcHooks();
    auto *h = reinterpret_cast<CallWndProcHook *>(Hook);
    auto it = std::find(hooks.begin(), hooks.end(), h);
    if (it == hooks.end())
        return false;
    hooks.erase(it);
    delete h;
    return true;
}

LRESULT CallNextHookEx(HHOOK Hook, int Code, WPARAM WParam, LPARAM LParam)
{
    auto &hooks = CallWndProcHooks();
    auto it = std::find(hooks.begin(), hooks.end(), reinterpret_cast<CallWndProcHook *>(Hook));
    if (it == hooks.end() || ++it == hooks.end())
        return 0;
    return (*it)->Proc(Code, WParam, LParam);
}

void Check_UI_Thread(const TControl *C)
{
    if (IsMainThread())
        return;
    // A control changed from a worker thread corrupts the toolkit's state
    // long before anything shows; stop at the first such call.
    const QString Name = C ? C->Name() : QString();
    qFatal("control %s used outside the user-interface thread", qPrintable(Name));
}

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    Check_UI_Thread(this);
    RunCallWndProcHooks(this, Msg, WParam, LParam);
    TMessage m{Msg, WParam, LParam, 0};
    CallWindowProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage &m)
{
    Dispatch(m);
}

void TControl::DefaultHandler(TMessage &) {}

void TControl::HandleMouseMessage(TMessage &m)
{
    const int x = GetXLParam(m.LParam), y = GetYLParam(m.LParam);
    TShiftState shift = ShiftFromMouseWParam(m.WParam);
    switch (m.Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (ControlStyle & csCaptureMouse)
            SetMouseCapture(true);
        if (ControlStyle & csClickEvents)
            ControlState |= csClicked;
        if (m.Msg == WM_LBUTTONDBLCLK) {
            if (ControlStyle & csClickEvents)
                DblClick();
            shift |= ssDouble;
        }
        MouseDown(mbLeft, shift, x, y);
        break;
    case WM_LBUTTONUP: {
        const bool clicked = (ControlState & csClicked) != 0;
        ControlState &= ~unsigned(csClicked);
        if (ControlStyle & csCaptureMouse)
            SetMouseCapture(false);
        if (clicked && ClientRect().Contains(TPoint(x, y)))
            Click();
        MouseUp(mbLeft, shift, x, y);
        break;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        MouseDown(mbRight, shift | (m.Msg == WM_RBUTTONDBLCLK ? unsigned(ssDouble) : 0u), x, y);
        break;
    case WM_RBUTTONUP: {
        MouseUp(mbRight, shift, x, y);
        bool handled = false;
        if (OnContextPopup)
            OnContextPopup(this, TPoint(x, y), handled);
        if (!handled && g_contextPopup) {
            for (TControl *c = this; c; c = c->Parent())
                if (c->PopupMenu()) {
                    g_contextPopup(this, c->PopupMenu(), ClientToScreen(TPoint(x, y)));
                    break;
                }
        }
        break;
    }
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        MouseDown(mbMiddle, shift | (m.Msg == WM_MBUTTONDBLCLK ? unsigned(ssDouble) : 0u), x, y);
        break;
    case WM_MBUTTONUP:
        MouseUp(mbMiddle, shift, x, y);
        break;
    case WM_MOUSEMOVE:
        MouseMove(shift, x, y);
        break;
    default:
        break;
    }
}

void TControl::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
        if (!(ControlStyle & csNoStdEvents))
            HandleMouseMessage(m);
        DefaultHandler(m);
        return;
    case WM_MOUSEWHEEL:
        m.Result = Perform(CM_MOUSEWHEEL, m.WParam, m.LParam);
        if (!m.Result)
            DefaultHandler(m);
        return;
    case CM_MOUSEWHEEL: {
        TShiftState shift = ShiftFromMouseWParam(WPARAM(LoWord(m.WParam)));
        TPoint pos(GetXLParam(m.LParam), GetYLParam(m.LParam));
        if (DoMouseWheel(shift, GetWheelDelta(m.WParam), pos))
            m.Result = 1;
        else if (m_parent)
            m.Result = m_parent->Perform(CM_MOUSEWHEEL, m.WParam, m.LParam);
        return;
    }
    case CM_MOUSEENTER:
        if (m.LParam == 0 && OnMouseEnter)
            OnMouseEnter(this);
        return;
    case CM_MOUSELEAVE:
        if (m.LParam == 0 && OnMouseLeave)
            OnMouseLeave(this);
        return;
    case CM_FONTCHANGED:
        FontChanged();
        return;
    case CM_PARENTFONTCHANGED:
        ParentFontChanged();
        return;
    case CM_PARENTCOLORCHANGED:
        ParentColorChanged();
        return;
    case CM_COLORCHANGED:
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
        Invalidate();
        return;
    case CM_PARENTSHOWHINTCHANGED:
        if (m_parentShowHint && m_parent)
            m_showHint = m_parent->ShowHint();
        return;
    case CM_HITTEST:
        m.Result = HTCLIENT;
        return;
    case CM_HINTSHOW:
    case CM_DESIGNHITTEST:
    case CM_CURSORCHANGED:
    case CM_SHOWINGCHANGED:
    case CM_BUTTONPRESSED:
    case CM_CANCELMODE:
    case CM_SYSFONTCHANGED:
        return;
    case WM_CAPTURECHANGED:
        MouseCaptureReleased();
        return;
    case WM_SETTEXT:
        SetText(m.LParam ? *reinterpret_cast<const QString *>(m.LParam) : QString());
        m.Result = 1;
        return;
    case WM_GETTEXTLENGTH:
        m.Result = GetText().size();
        return;
    case WM_CANCELMODE:
        if (MouseCapture())
            SetMouseCapture(false);
        return;
    default:
        DefaultHandler(m);
        return;
    }
}

void TControl::MouseCaptureReleased()
{
    ControlState &= ~unsigned(csClicked);
}

void TControl::SetParent(TWinControl *AParent)
{
    if (m_parent == AParent)
        return;
    if (AParent == this)
        throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
    if (m_parent)
        m_parent->RemoveControl(this);
    if (AParent) {
        AParent->InsertControl(this);
        if (m_parentFont)
            ParentFontChanged();
        if (m_parentColor)
            ParentColorChanged();
        if (m_parentShowHint)
            m_showHint = AParent->ShowHint();
    }
}

// A control's area in its parent asks the parent for a paint.
static void InvalidateBoundsInParent(TControl *c)
{
    const TRect r(c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height());
    c->Parent()->InvalidateRect(&r);
}

void TControl::SetBounds(int l, int t, int w, int h)
{
    if (Constraints.MinWidth > 0 && w < Constraints.MinWidth)
        w = Constraints.MinWidth;
    if (Constraints.MaxWidth > 0 && w > Constraints.MaxWidth)
        w = Constraints.MaxWidth;
    if (Constraints.MinHeight > 0 && h < Constraints.MinHeight)
        h = Constraints.MinHeight;
    if (Constraints.MaxHeight > 0 && h > Constraints.MaxHeight)
        h = Constraints.MaxHeight;
    if (w < 0)
        w = 0;
    if (h < 0)
        h = 0;
    if (l == m_left && t == m_top && w == m_width && h == m_height)
        return;
    const bool sized = w != m_width || h != m_height;
    // The parent repaints where the control was and where it goes.
    if (m_visible && m_parent)
        InvalidateBoundsInParent(this);
    SetBoundsInternal(l, t, w, h);
    if (m_parent) {
        TRect cr = m_parent->ClientRect();
        m_anchorRight = cr.Width() - (m_left + m_width);
        m_anchorBottom = cr.Height() - (m_top + m_height);
        if (m_align != alNone || m_visible)
            m_parent->Realign();
        InvalidateBoundsInParent(this);
    }
    if (sized && !m_windowed)
        Resize();
    // The thread hook hears of every window that moved or was sized.
    if (m_windowed)
        RunCallWndProcHooks(this, WM_WINDOWPOSCHANGED, 0, 0);
}

void TControl::SetBoundsInternal(int l, int t, int w, int h)
{
    m_left = l;
    m_top = t;
    m_width = std::max(0, w);
    m_height = std::max(0, h);
}

TRect TControl::ClientRect() const
{
    return TRect(0, 0, m_width, m_height);
}

void TControl::SetClientWidth(int v)
{
    TRect cr = ClientRect();
    SetWidth(m_width - cr.Width() + v);
}

void TControl::SetClientHeight(int v)
{
    TRect cr = ClientRect();
    SetHeight(m_height - cr.Height() + v);
}

void TControl::SetClientSize(int w, int h)
{
    TRect cr = ClientRect();
    SetBounds(m_left, m_top, m_width - cr.Width() + w, m_height - cr.Height() + h);
}

TPoint TControl::ClientOrigin() const
{
    if (!m_parent)
        return TPoint(m_left, m_top);
    TPoint p = m_parent->ClientOrigin();
    return TPoint(p.X + m_left, p.Y + m_top);
}

TPoint TControl::ClientToScreen(const TPoint &p) const
{
    TPoint o = ClientOrigin();
    return TPoint(p.X + o.X, p.Y + o.Y);
}

TPoint TControl::ScreenToClient(const TPoint &p) const
{
    TPoint o = ClientOrigin();
    return TPoint(p.X - o.X, p.Y - o.Y);
}

TPoint TControl::ClientToParent(const TPoint &p, TWinControl *AParent) const
{
    if (!AParent)
        AParent = m_parent;
    if (!AParent)
        throw EInvalidOperation(QStringLiteral("Control has no parent window"));
    TPoint s = ClientToScreen(p);
    return AParent->ScreenToClient(s);
}

TPoint TControl::ParentToClient(const TPoint &p, TWinControl *AParent) const
{
    if (!AParent)
        AParent = m_parent;
    if (!AParent)
        throw EInvalidOperation(QStringLiteral("Control has no parent window"));
    return ScreenToClient(AParent->ClientToScreen(p));
}

void TControl::SetAlign(TAlign v)
{
    if (m_align == v)
        return;
    m_align = v;
    if (m_parent)
        m_parent->Realign();
}

void TControl::RequestAlign()
{
    if (m_parent)
        m_parent->Realign();
}

void TControl::BringToFront()
{
    if (!m_parent)
        return;
    auto &v = m_parent->m_controls;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.push_back(this);
    if (m_windowed) {
        lw::RaiseNativeWindow(static_cast<TWinControl *>(this), true);
    }
    m_parent->InvalidateRect(nullptr);
}

void TControl::SendToBack()
{
    if (!m_parent)
        return;
    auto &v = m_parent->m_controls;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.insert(v.begin(), this);
    if (m_windowed) {
        lw::RaiseNativeWindow(static_cast<TWinControl *>(this), false);
    }
    m_parent->InvalidateRect(nullptr);
}

void TControl::SetVisible(bool v)
{
    if (m_visible == v)
        return;
    VisibleChanging();
    m_visible = v;
    Perform(CM_VISIBLECHANGED, WPARAM(v), 0);
    if (m_parent) {
        m_parent->Realign();
        InvalidateBoundsInParent(this);
    }
}

bool TControl::Showing() const
{
    return m_visible && m_parent && m_parent->Showing();
}

void TControl::SetEnabled(bool v)
{
    if (m_enabled == v)
        return;
    m_enabled = v;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

bool TControl::IsEnabledInTree() const
{
    for (const TControl *c = this; c; c = c->m_parent)
        if (!c->m_enabled)
            return false;
    return true;
}

void TControl::SetText(const QString &v)
{
    if (GetText() == v)
        return;
    SetTextValue(v);
}

void TControl::SetTextValue(const QString &v)
{
    m_text = v;
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool v)
{
    if (m_parentFont == v)
        return;
    m_parentFont = v;
    if (v && m_parent)
        ParentFontChanged();
}

void TControl::ParentFontChanged()
{
    if (!m_parentFont || !m_parent)
        return;
    m_inFontChange = true;
    m_font.Assign(m_parent->Font());
    m_inFontChange = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::FontChanged()
{
    Invalidate();
    if (m_windowed) {
        TWinControl *w = static_cast<TWinControl *>(this);
        for (int i = 0; i < w->ControlCount(); ++i)
            w->Controls(i)->Perform(CM_PARENTFONTCHANGED, 0, 0);
    }
}

void TControl::SetColor(TColor v)
{
    if (m_color == v)
        return;
    m_color = v;
    m_parentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
    if (m_windowed) {
        TWinControl *w = static_cast<TWinControl *>(this);
        for (int i = 0; i < w->ControlCount(); ++i)
            w->Controls(i)->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    }
}

void TControl::SetParentColor(bool v)
{
    if (m_parentColor == v)
        return;
    m_parentColor = v;
    if (v)
        ParentColorChanged();
}

void TControl::ParentColorChanged()
{
    if (!m_parentColor || !m_parent)
        return;
    m_color = m_parent->Color();
    Perform(CM_COLORCHANGED, 0, 0);
    if (m_windowed) {
        TWinControl *w = static_cast<TWinControl *>(this);
        for (int i = 0; i < w->ControlCount(); ++i)
            w->Controls(i)->Perform(CM_PARENTCOLORCHANGED, 0, 0);
    }
}

void TControl::SetCursor(TCursor v)
{
    if (m_cursor == v)
        return;
    m_cursor = v;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool v)
{
    m_showHint = v;
    m_parentShowHint = false;
    if (m_windowed) {
        TWinControl *w = static_cast<TWinControl *>(this);
        for (int i = 0; i < w->ControlCount(); ++i)
            w->Controls(i)->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
    }
}

void TControl::SetParentShowHint(bool v)
{
    m_parentShowHint = v;
    if (v && m_parent)
        m_showHint = m_parent->ShowHint();
}

void TControl::SetPopupMenu(TComponent *v)
{
    if (m_popupMenu)
        m_popupMenu->RemoveFreeNotification(this);
    m_popupMenu = v;
    if (v)
        v->FreeNotification(this);
}

bool TControl::MouseCapture() const { return g_capture == this; }

void TControl::SetMouseCapture(bool v)
{
    if (v)
        SetCaptureControl(this);
    else if (g_capture == this)
        SetCaptureControl(nullptr);
}

void TControl::Invalidate()
{
    Check_UI_Thread(this);
    if (m_parent && m_visible)
        InvalidateBoundsInParent(this);
}

void TControl::Update()
{
    if (m_parent)
        m_parent->Update();
}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::Click()
{
    if (OnClick)
        OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick)
        OnDblClick(this);
}

void TControl::MouseDown(TMouseButton b, TShiftState s, int x, int y)
{
    if (OnMouseDown)
        OnMouseDown(this, b, s, x, y);
}

void TControl::MouseMove(TShiftState s, int x, int y)
{
    if (OnMouseMove)
        OnMouseMove(this, s, x, y);
}

void TControl::MouseUp(TMouseButton b, TShiftState s, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, b, s, x, y);
}

bool TControl::DoMouseWheel(TShiftState s, int delta, TPoint pos)
{
    bool handled = false;
    if (OnMouseWheel)
        OnMouseWheel(this, s, delta, pos, handled);
    if (!handled) {
        if (delta < 0)
            handled = DoMouseWheelDown(s, pos);
        else if (delta > 0)
            handled = DoMouseWheelUp(s, pos);
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState s, TPoint pos)
{
    bool handled = false;
    if (OnMouseWheelDown)
        OnMouseWheelDown(this, s, pos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState s, TPoint pos)
{
    bool handled = false;
    if (OnMouseWheelUp)
        OnMouseWheelUp(this, s, pos, handled);
    return handled;
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

void TControl::Loaded()
{
    TComponent::Loaded();
    if (m_parent) {
        TRect cr = m_parent->ClientRect();
        m_anchorRight = cr.Width() - (m_left + m_width);
        m_anchorBottom = cr.Height() - (m_top + m_height);
        m_parent->Realign();
    }
    // Its aligned children were loaded while it still was: place them now,
    // as a window built from a form description is.
    if (m_windowed)
        static_cast<TWinControl *>(this)->Realign();
}

// ---------------------------------------------------------------------------
// TGraphicControl

TGraphicControl::TGraphicControl(TComponent *AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::Dispatch(TMessage &m)
{
    if (m.Msg == WM_PAINT) {
        if (m.WParam)
            Paint();
        return;
    }
    TControl::Dispatch(m);
}

TCanvas *TGraphicControl::Canvas()
{
    if (!m_canvas) {
        m_canvas = std::make_unique<TCanvas>();
        m_canvas->OnChange = [this](TObject *) {
            if (Parent())
                lw::UpdateNativeWindow(Parent());
        };
    }
    TWinControl *p = Parent();
    if (p && !(ControlState & csCustomPaint)) {
        p->EnsureBacking();
        lw::DrawOnBacking(m_canvas.get(), p);
        m_canvas->SelectClipRgn(nullptr);
        TRect nc = p->WidgetClientInsets();
        m_canvas->SetViewportOrg(nc.Left + Left(), nc.Top + Top());
        m_canvas->SetWindowOrg(0, 0);
        TRect clip = p->ClientRect();
        OffsetRect(clip, -Left(), -Top());
        TRect mine(0, 0, Width(), Height());
        IntersectRect(clip, clip, mine);
        m_canvas->IntersectClipRect(clip.Left, clip.Top, clip.Right, clip.Bottom);
    }
    return m_canvas.get();
}

void TGraphicControl::PaintOn(TCanvas *pc)
{
    Canvas(); // makes sure the canvas exists
    ControlState |= csCustomPaint;
    m_canvas->SetImage(pc->Image());
    m_canvas->SelectClipRgn(nullptr);
    TPoint org = pc->ViewportOrg();
    m_canvas->SetViewportOrg(org.X + Left(), org.Y + Top());
    m_canvas->SetWindowOrg(0, 0);
    QRegion clip = pc->ClipRegion();
    clip &= QRect(org.X + Left(), org.Y + Top(), Width(), Height());
    m_canvas->SelectClipRgn(&clip);
    try {
        TMessage m{WM_PAINT, WPARAM(m_canvas.get()), 0, 0};
        WndProc(m);
    } catch (...) {
        ControlState &= ~unsigned(csCustomPaint);
        throw;
    }
    ControlState &= ~unsigned(csCustomPaint);
}

// ---------------------------------------------------------------------------
// Free functions on handles

TWinControl *FindControl(HWND h)
{
    return LwLookupWindow(h);
}

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM w, LPARAM l)
{
    TWinControl *c = FindControl(wnd);
    return c ? c->Perform(msg, w, l) : 0;
}

bool PostMessage(HWND wnd, UINT msg, WPARAM w, LPARAM l)
{
    if (!FindControl(wnd))
        return false;
    lw::Dispatcher::Instance()->Queue([wnd, msg, w, l] {
        TWinControl *c = FindControl(wnd);
        if (!c)
            return;
        // Key messages from the queue pass the key pre-translation first, as
        // the keyboard's do: a posted Tab or Enter can be a dialog key.
        UINT pre = 0;
        switch (msg) {
        case WM_KEYDOWN: pre = CN_KEYDOWN; break;
        case WM_SYSKEYDOWN: pre = CN_SYSKEYDOWN; break;
        case WM_KEYUP: pre = CN_KEYUP; break;
        case WM_CHAR: pre = CN_CHAR; break;
        case WM_SYSCHAR: pre = CN_SYSCHAR; break;
        default: break;
        }
        if (pre && (c->Perform(pre, w, l) != 0 || FindControl(wnd) != c))
            return;
        c->Perform(msg, w, l);
    });
    return true;
}
