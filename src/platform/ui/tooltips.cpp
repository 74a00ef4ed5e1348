// The tool tip window of the common controls: tools, title, delays, the
// mouse watch of subclassed tools through the thread's message hook, and the
// balloon's painting.

#include "platform/ui/tooltips.h"

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dialogs.h"

#include <algorithm>

namespace {

std::vector<TToolTipWindow *> &LiveTips()
{
    static std::vector<TToolTipWindow *> tips;
    return tips;
}

HHOOK &TipHook()
{
    static HHOOK hook = nullptr;
    return hook;
}

QString ZeroTerminated(const QChar *p)
{
    if (!p || p == LPSTR_TEXTCALLBACKW)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(p));
}

constexpr int DefaultInitial = 500, DefaultReshow = 100, DefaultAutoPop = 5000;
constexpr int Margin = 6, TitleGap = 4, IconSize = 16;

} // namespace

TToolTipWindow::TToolTipWindow(TWinControl *Parent, DWORD Style) : TCustomControl(nullptr), m_tipStyle(Style)
{
    m_tipParent = Parent;
    SetVisibleValue(false);
    SetColor(m_backColor);
    if (Screen)
        Font()->Assign(Screen->HintFont());
    m_showTimer = new TTimer(this);
    m_showTimer->SetEnabled(false);
    m_showTimer->OnTimer = [this](TObject *) {
        m_showTimer->SetEnabled(false);
        Popup();
    };
    m_hideTimer = new TTimer(this);
    m_hideTimer->SetEnabled(false);
    m_hideTimer->OnTimer = [this](TObject *) { Pop(); };
    LiveTips().push_back(this);
    if (!TipHook())
        TipHook() = SetWindowsHookEx(WH_CALLWNDPROC, &TToolTipWindow::HookProc, nullptr, GetCurrentThreadId());
}

TToolTipWindow::~TToolTipWindow()
{
    auto &tips = LiveTips();
    tips.erase(std::remove(tips.begin(), tips.end(), this), tips.end());
    if (tips.empty() && TipHook()) {
        UnhookWindowsHookEx(TipHook());
        TipHook() = nullptr;
    }
}

void TToolTipWindow::CreateParams(TCreateParams &Params)
{
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | (m_tipStyle & 0xFFFF);
    Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    Params.WndParent = m_tipParent;
}

int TToolTipWindow::Delay(WPARAM Which) const
{
    switch (Which) {
    case TTDT_RESHOW: return m_reshow;
    case TTDT_AUTOPOP: return m_autoPop;
    default: return m_initial;
    }
}

const TOOLINFOW *TToolTipWindow::SubclassedTool(HWND Tool) const
{
    for (const TOOLINFOW &t : m_tools)
        if ((t.uFlags & TTF_SUBCLASS) && (t.uFlags & TTF_IDISHWND) && reinterpret_cast<HWND>(t.uId) == Tool)
            return &t;
    return nullptr;
}

void TToolTipWindow::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case TTM_ADDTOOLW:
        if (auto *ti = reinterpret_cast<const TOOLINFOW *>(Message.LParam)) {
            m_tools.push_back(*ti);
            Message.Result = 1;
        }
        return;
    case TTM_DELTOOLW:
        if (auto *ti = reinterpret_cast<const TOOLINFOW *>(Message.LParam))
            m_tools.erase(std::remove_if(m_tools.begin(), m_tools.end(),
                                        [ti](const TOOLINFOW &t) { return t.hwnd == ti->hwnd && t.uId == ti->uId; }),
                         m_tools.end());
        return;
    case TTM_GETTOOLCOUNT:
        Message.Result = LRESULT(m_tools.size());
        return;
    case TTM_SETTITLEW:
        m_title = ZeroTerminated(reinterpret_cast<const QChar *>(Message.LParam));
        m_icon = Message.WParam <= WPARAM(TTI_ERROR) ? int(Message.WParam) : TTI_NONE;
        Message.Result = 1;
        Invalidate();
        return;
    case TTM_SETDELAYTIME: {
        const int ms = int(Message.LParam);
        switch (Message.WParam) {
        case TTDT_INITIAL: m_initial = ms < 0 ? DefaultInitial : ms; break;
        case TTDT_RESHOW: m_reshow = ms < 0 ? DefaultReshow : ms; break;
        case TTDT_AUTOPOP: m_autoPop = ms < 0 ? DefaultAutoPop : ms; break;
        default:
            m_initial = ms < 0 ? DefaultInitial : ms;
            m_reshow = m_initial / 5;
            m_autoPop = m_initial * 10;
            break;
        }
        return;
    }
    case TTM_GETDELAYTIME:
        Message.Result = Delay(Message.WParam);
        return;
    case TTM_SETMAXTIPWIDTH:
        Message.Result = m_maxWidth;
        m_maxWidth = int(Message.LParam);
        return;
    case TTM_SETTIPBKCOLOR:
        m_backColor = TColor(Message.WParam);
        SetColor(m_backColor);
        return;
    case TTM_SETTIPTEXTCOLOR:
        m_textColor = TColor(Message.WParam);
        Invalidate();
        return;
    case TTM_ACTIVATE:
        m_active = Message.WParam != 0;
        if (!m_active)
            Pop();
        return;
    case TTM_POP:
        Pop();
        return;
    case TTM_POPUP:
        if (!m_tools.empty() && !m_shownTool)
            m_shownTool = reinterpret_cast<HWND>(m_tools.front().uId);
        Popup();
        return;
    case WM_MOUSEACTIVATE:
        Message.Result = MA_NOACTIVATE;
        return;
    default:
        TCustomControl::Dispatch(Message);
    }
}

LRESULT TToolTipWindow::HookProc(int Code, WPARAM WParam, LPARAM LParam)
{
    const auto *cwp = reinterpret_cast<const CWPSTRUCT *>(LParam);
    if (Code == HC_ACTION && cwp && cwp->hwnd) {
        const std::vector<TToolTipWindow *> tips = LiveTips();
        for (TToolTipWindow *tip : tips) {
            const auto &live = LiveTips();
            if (std::find(live.begin(), live.end(), tip) != live.end() && tip->SubclassedTool(cwp->hwnd))
                tip->ToolMessage(cwp->hwnd, cwp->message);
        }
    }
    return CallNextHookEx(TipHook(), Code, WParam, LParam);
}

void TToolTipWindow::ToolMessage(HWND Tool, UINT Msg)
{
    switch (Msg) {
    case WM_MOUSEMOVE:
        if (!m_active || (m_showing && m_shownTool == Tool))
            return;
        m_shownTool = Tool;
        m_showTimer->SetEnabled(false);
        m_showTimer->SetInterval(std::max(1, m_showing ? m_reshow : m_initial));
        m_showTimer->SetEnabled(true);
        return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case CM_MOUSELEAVE:
        m_showTimer->SetEnabled(false);
        Pop();
        return;
    default:
        return;
    }
}

void TToolTipWindow::Popup()
{
    const TOOLINFOW *tool = nullptr;
    for (const TOOLINFOW &t : m_tools)
        if (reinterpret_cast<HWND>(t.uId) == m_shownTool || t.hwnd == m_shownTool)
            tool = &t;
    if (!tool)
        return;
    const TOOLINFOW info = *tool;
    QString text;
    if (info.lpszText == LPSTR_TEXTCALLBACKW) {
        NMTTDISPINFOW disp;
        disp.hdr.hwndFrom = Handle();
        disp.hdr.idFrom = info.uId;
        disp.hdr.code = TTN_GETDISPINFOW;
        SendMessage(info.hwnd, WM_NOTIFY, WPARAM(info.uId), LPARAM(&disp));
        text = ZeroTerminated(disp.lpszText);
    } else {
        text = ZeroTerminated(info.lpszText);
    }
    if (text.isEmpty()) {
        Pop();
        return;
    }
    m_tipText = text;
    NMHDR shown;
    shown.hwndFrom = Handle();
    shown.idFrom = info.uId;
    shown.code = TTN_SHOW;
    SendMessage(info.hwnd, WM_NOTIFY, WPARAM(info.uId), LPARAM(&shown));

    // The size of the title line and the text.
    TCanvas *c = Canvas();
    c->Font()->Assign(Font());
    const int maxWidth = m_maxWidth > 0 ? m_maxWidth : (Screen ? Screen->Width() : 1024);
    TRect tr(0, 0, maxWidth, 0);
    c->DrawText(m_tipText, tr, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    int w = tr.Width(), h = tr.Height();
    if (!m_title.isEmpty() || m_icon != TTI_NONE) {
        c->Font()->SetStyle(fsBold);
        const int titleW = c->TextWidth(m_title) + (m_icon != TTI_NONE ? IconSize + TitleGap : 0);
        const int titleH = std::max(c->TextHeight(QStringLiteral("Ag")), m_icon != TTI_NONE ? IconSize : 0);
        c->Font()->SetStyle(TFontStyles(0));
        w = std::max(w, titleW);
        h += titleH + TitleGap;
    }
    const TPoint at = GetCursorPos();
    SetBounds(at.X, at.Y + 20, w + 2 * Margin, h + 2 * Margin);
    m_showing = true;
    SetVisibleValue(true);
    ShowWindow(SW_SHOWNOACTIVATE);
    Invalidate();
    m_hideTimer->SetEnabled(false);
    if (m_autoPop > 0) {
        m_hideTimer->SetInterval(m_autoPop);
        m_hideTimer->SetEnabled(true);
    }
}

void TToolTipWindow::Pop()
{
    m_hideTimer->SetEnabled(false);
    if (!m_showing)
        return;
    m_showing = false;
    m_tipText.clear();
    SetVisibleValue(false);
    if (HandleAllocated())
        ShowWindow(SW_HIDE);
    for (const TOOLINFOW &t : m_tools)
        if (reinterpret_cast<HWND>(t.uId) == m_shownTool) {
            NMHDR popped;
            popped.hwndFrom = Handle();
            popped.idFrom = t.uId;
            popped.code = TTN_POP;
            SendMessage(t.hwnd, WM_NOTIFY, WPARAM(t.uId), LPARAM(&popped));
            break;
        }
}

void TToolTipWindow::Paint()
{
    TCanvas *c = Canvas();
    const TRect r = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(m_backColor);
    c->Pen()->SetColor(clBlack);
    if (m_tipStyle & TTS_BALLOON)
        c->RoundRect(r.Left, r.Top, r.Right, r.Bottom, 8, 8);
    else
        c->Rectangle(r);
    c->Brush()->SetStyle(bsClear);
    c->Font()->Assign(Font());
    c->Font()->SetColor(m_textColor);
    int y = Margin;
    if (!m_title.isEmpty() || m_icon != TTI_NONE) {
        int x = Margin;
        if (m_icon != TTI_NONE) {
            static const TColor iconColors[] = {clNone, TColor(0xC06000), TColor(0x00C0FF), TColor(0x0000D0)};
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(iconColors[m_icon]);
            c->Pen()->SetColor(iconColors[m_icon]);
            c->Ellipse(x, y, x + IconSize, y + IconSize);
            c->Brush()->SetStyle(bsClear);
            x += IconSize + TitleGap;
        }
        c->Font()->SetStyle(fsBold);
        c->TextOut(x, y, m_title);
        const int titleH = std::max(c->TextHeight(QStringLiteral("Ag")), m_icon != TTI_NONE ? IconSize : 0);
        c->Font()->SetStyle(TFontStyles(0));
        y += titleH + TitleGap;
    }
    TRect tr(Margin, y, r.Right - Margin, r.Bottom - Margin);
    QString text = m_tipText;
    c->DrawText(text, tr, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

HWND CreateToolTipWindow(HWND Parent, DWORD Style)
{
    TWinControl *owner = Parent ? FindControl(Parent) : nullptr;
    if (!owner)
        return nullptr;
    auto *tip = new TToolTipWindow(owner, Style);
    return tip->Handle();
}

bool DestroyToolTipWindow(HWND ToolTip)
{
    auto *tip = dynamic_cast<TToolTipWindow *>(ToolTip ? FindControl(ToolTip) : nullptr);
    if (!tip)
        return false;
    delete tip;
    return true;
}
