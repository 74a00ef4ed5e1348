#include "platform/ui/forms.h"

#include "platform/ui/application.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/scrollbox.h"
#include "platform/qt/qt_bridge_p.h"

#include <QEventLoop>
#include <algorithm>

// The form's window (its flags, state, showing and the modal loop) and the
// screen (size, monitors, cursors) are the native part, in
// platform/qt/forms.cpp.

TScreen *Screen = nullptr;

// ---------------------------------------------------------------------------
// TCustomForm

TCustomForm::TCustomForm(TComponent *AOwner) : TWinControl(AOwner)
{
    SetVisibleValue(false);
    SetBoundsInternal(0, 0, 320, 240);
    ControlStyle = csAcceptsControls | csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    if (Screen)
        Screen->AddForm(this);
}

TCustomForm::~TCustomForm()
{
    Include(csDestroying);
    if (OnDestroy) {
        try {
            OnDestroy(this);
        } catch (...) {
            if (Application)
                Application->HandleException(this);
        }
    }
    if (m_modalLoop)
        m_modalLoop->exit(0);
    if (Application) {
        Application->PopModal(this);
        if (Application->MainForm() == this)
            Application->SetMainForm(nullptr);
    }
    if (Screen) {
        if (Screen->ActiveForm() == this)
            Screen->SetActiveForm(nullptr);
        Screen->RemoveForm(this);
    }
    TWinControl *f = lw::FocusedWindow();
    if (f && (f == this || ContainsControl(f)))
        lw::DropFocus(nullptr);
}

void TCustomForm::DoCreate()
{
    if (m_created)
        return;
    m_created = true;
    if (OnCreate)
        OnCreate(this);
}

void TCustomForm::SetBorderStyle(TFormBorderStyle v)
{
    if (m_borderStyle == v)
        return;
    const int cw = ClientWidth(), ch = ClientHeight();
    m_borderStyle = v;
    // The client area keeps its size; the frame changes around it.
    TRect nc = NonClientInsets();
    SetBoundsInternal(Left(), Top(), cw + nc.Left + nc.Right, ch + nc.Top + nc.Bottom);
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons v)
{
    if (m_borderIcons == v)
        return;
    m_borderIcons = v;
    RecreateWnd();
}

void TCustomForm::SetAlphaBlend(bool v)
{
    m_alphaBlend = v;
    SetWindowLong(GWL_EXSTYLE, v ? (ExStyle() | WS_EX_LAYERED) : (ExStyle() & ~DWORD(WS_EX_LAYERED)));
    SetLayeredAlpha(m_alphaBlendValue);
}

void TCustomForm::SetAlphaBlendValue(int v)
{
    m_alphaBlendValue = std::clamp(v, 0, 255);
    SetLayeredAlpha(m_alphaBlendValue);
}

TRect TCustomForm::NonClientInsets() const
{
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const int small = GetSystemMetrics(SM_CYSMCAPTION);
    switch (m_borderStyle) {
    case bsNone: return TRect(0, 0, 0, 0);
    case bsSingle:
    case bsDialog: return TRect(3, 3 + caption, 3, 3);
    case bsSizeable: return TRect(4, 4 + caption, 4, 4);
    case bsToolWindow: return TRect(3, 3 + small, 3, 3);
    case bsSizeToolWin: return TRect(4, 4 + small, 4, 4);
    }
    return TRect();
}

TPoint TCustomForm::ClientOrigin() const
{
    TRect nc = NonClientInsets();
    return TPoint(Left() + nc.Left, Top() + nc.Top);
}

void TCustomForm::SetBounds(int l, int t, int w, int h)
{
    if (m_fitting || !Screen || (!Visible() && !m_content) || m_windowState != wsNormal ||
        m_borderStyle == bsNone) {
        TWinControl::SetBounds(l, t, w, h);
        return;
    }
    FitWorkArea(l, t, w, h);
}

void TCustomForm::FitWorkArea(int l, int t, int w, int h)
{
    const TRect nc = NonClientInsets();
    const TRect area = Screen->WorkAreaRect();
    const int fw = std::min(w, area.Width()), fh = std::min(h, area.Height());
    if (!m_content && (fw < w || fh < h))
        WrapInScrolledArea();
    m_fitting = true;
    if (m_content) {
        // A side asked for at the size the form has now (a move, one side
        // set) keeps the content's size along it.
        const int cw = w == Width() ? m_content->Width() : std::max(0, w - nc.Left - nc.Right);
        const int ch = h == Height() ? m_content->Height() : std::max(0, h - nc.Top - nc.Bottom);
        m_content->SetBounds(m_content->Left(), m_content->Top(), cw, ch);
    }
    if (Visible()) {
        l = std::clamp(l, area.Left, std::max(area.Left, area.Right - fw));
        t = std::clamp(t, area.Top, std::max(area.Top, area.Bottom - fh));
    }
    TWinControl::SetBounds(l, t, fw, fh);
    m_fitting = false;
    if (m_scroller)
        m_scroller->UpdateScrollBars();
}

// The controls move, with their places, sizes and tab order, onto a control
// of the size asked for, which scrolls inside the form's client area.
void TCustomForm::WrapInScrolledArea()
{
    std::vector<TControl *> children;
    for (int i = 0; i < ControlCount(); ++i)
        children.push_back(Controls(i));
    std::vector<std::pair<TWinControl *, int>> order;
    for (TControl *c : children)
        if (c->IsWindowed())
            order.emplace_back(static_cast<TWinControl *>(c), static_cast<TWinControl *>(c)->TabOrder());
    std::sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    TWinControl *focused = m_activeControl;
    m_fitting = true;
    auto *box = new TScrollingWinControl(this);
    box->SetParent(this);
    box->SetBounds(0, 0, ClientWidth(), ClientHeight());
    box->SetAlign(alClient);
    auto *content = new TPanel(this);
    content->SetBevelOuter(bvNone);
    content->SetShowCaption(false);
    content->SetParentColor(true);
    content->SetBounds(0, 0, ClientWidth(), ClientHeight());
    content->SetParent(box);
    m_scroller = box;
    m_content = content;
    for (TControl *c : children)
        c->SetParent(content);
    for (size_t i = 0; i < order.size(); ++i)
        order[i].first->SetTabOrder(int(i));
    m_fitting = false;
    if (focused && focused->CanFocus() && m_active)
        SetWindowFocus();
}

void TCustomForm::CreateParams(TCreateParams &p)
{
    TWinControl::CreateParams(p);
    p.Style &= ~DWORD(WS_CHILD | WS_VISIBLE);
    p.WndParent = nullptr;
    switch (m_borderStyle) {
    case bsNone: p.Style |= WS_POPUP; break;
    case bsSingle: case bsToolWindow: p.Style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: case bsSizeToolWin: p.Style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog: p.Style |= WS_POPUP | WS_CAPTION; p.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE; break;
    }
    if (m_borderStyle != bsNone) {
        if (m_borderIcons & biSystemMenu)
            p.Style |= WS_SYSMENU;
        if ((m_borderIcons & biMinimize) && m_borderStyle != bsDialog)
            p.Style |= WS_MINIMIZEBOX;
        if ((m_borderIcons & biMaximize) && m_borderStyle != bsDialog)
            p.Style |= WS_MAXIMIZEBOX;
    }
    if (m_borderStyle == bsToolWindow || m_borderStyle == bsSizeToolWin)
        p.ExStyle |= WS_EX_TOOLWINDOW;
    if (m_formStyle == fsStayOnTop)
        p.ExStyle |= WS_EX_TOPMOST;
    if (m_alphaBlend) {
        p.ExStyle |= WS_EX_LAYERED;
        p.AlphaBlend = m_alphaBlendValue;
    }
}

void TCustomForm::DoDialogKey(TMessage &m)
{
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (!alt) {
        switch (WORD(m.WParam)) {
        case VK_TAB:
            if (GetKeyState(VK_CONTROL) >= 0) {
                SelectNext(m_activeControl, GetKeyState(VK_SHIFT) >= 0, true);
                m.Result = 1;
                return;
            }
            break;
        case VK_LEFT:
        case VK_UP:
            if (m_activeControl)
                m_activeControl->Parent()->SelectNext(m_activeControl, false, false);
            m.Result = 1;
            return;
        case VK_RIGHT:
        case VK_DOWN:
            if (m_activeControl)
                m_activeControl->Parent()->SelectNext(m_activeControl, true, false);
            m.Result = 1;
            return;
        default:
            break;
        }
    }
    TWinControl::Dispatch(m);
    if (m.Result == 0 && WORD(m.WParam) == VK_ESCAPE && EscapeCancels && Modal() &&
        (KeyboardStateToShiftState() & (ssShift | ssAlt | ssCtrl)) == 0) {
        Close();
        m.Result = 1;
    }
}

void TCustomForm::PaintWindow(TCanvas *)
{
    Paint();
}

void TCustomForm::Paint()
{
    if (OnPaint)
        OnPaint(this);
}

void TCustomForm::DoShow()
{
    if (OnShow)
        OnShow(this);
}

void TCustomForm::DoHide()
{
    if (OnHide)
        OnHide(this);
}

void TCustomForm::DoClose(TCloseAction &a)
{
    if (OnClose)
        OnClose(this, a);
}

void TCustomForm::ApplyPosition()
{
    auto centreOn = [this](const TRect &r) {
        SetBounds(r.Left + (r.Width() - Width()) / 2, r.Top + (r.Height() - Height()) / 2, Width(), Height());
    };
    switch (m_position) {
    case poScreenCenter:
    case poDesktopCenter:
        centreOn(TRect(0, 0, Screen ? Screen->Width() : 1024, Screen ? Screen->Height() : 768));
        break;
    case poMainFormCenter:
    case poOwnerFormCenter: {
        TCustomForm *ref = nullptr;
        if (m_position == poOwnerFormCenter)
            ref = dynamic_cast<TCustomForm *>(Owner());
        if (!ref && Application)
            ref = Application->MainForm();
        if (ref && ref != this)
            centreOn(ref->BoundsRect());
        else
            centreOn(TRect(0, 0, Screen ? Screen->Width() : 1024, Screen ? Screen->Height() : 768));
        break;
    }
    default:
        break;
    }
}

void TCustomForm::Hide()
{
    SetVisible(false);
}

void TCustomForm::Activate()
{
    if (m_active)
        return;
    TCustomForm *old = Screen ? Screen->ActiveForm() : nullptr;
    if (old == this)
        old = nullptr;
    HWND oldH = old && old->HandleAllocated() ? old->Handle() : nullptr;
    if (old) {
        old->Perform(WM_ACTIVATE, WA_INACTIVE, LPARAM(Handle()));
        old->Deactivate();
    }
    // The old form's deactivation may have activated a form already (a
    // pop-up that closes gives the focus back to its edit): the form the
    // user activates is the one that stays active.
    if (m_active)
        return;
    if (TCustomForm *other = Screen ? Screen->ActiveForm() : nullptr; other && other != this) {
        other->Perform(WM_ACTIVATE, WA_INACTIVE, LPARAM(Handle()));
        other->Deactivate();
    }
    m_active = true;
    Perform(WM_ACTIVATE, WA_ACTIVE, LPARAM(oldH));
    Perform(CM_ACTIVATE, 0, 0);
    if (Screen) {
        Screen->SetActiveForm(this);
        if (Screen->OnActiveFormChange)
            Screen->OnActiveFormChange(Screen);
    }
    if (OnActivate)
        OnActivate(this);
    if (m_active)
        SetWindowFocus();
}

void TCustomForm::Deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    if (Screen && Screen->ActiveForm() == this)
        Screen->SetActiveForm(nullptr);
    Perform(CM_DEACTIVATE, 0, 0);
    if (OnDeactivate)
        OnDeactivate(this);
}

void TCustomForm::SetWindowFocus()
{
    TWinControl *t = m_activeControl;
    if (!t || !t->CanFocus()) {
        t = FindNextControl(nullptr, true, true, false);
        m_activeControl = t;
    }
    lw::SetFocusedWindow(t ? t : this);
}

void TCustomForm::SetFocus()
{
    if (!m_active) {
        if (!(Visible() && Enabled()))
            throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
        Activate();
    } else {
        SetWindowFocus();
    }
}

void TCustomForm::SetActiveControl(TWinControl *c)
{
    if (m_activeControl == c) {
        if (c && m_active && lw::FocusedWindow() != c)
            SetWindowFocus();
        return;
    }
    if (c && !(c != this && GetParentForm(c) == this && (HasState(csLoading) || c->CanFocus())))
        throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
    m_activeControl = c;
    if (!HasState(csLoading) && m_active)
        SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl *c)
{
    const bool wasActive = m_active;
    SetActiveControl(c);
    if (!wasActive && Visible())
        SetFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl *c)
{
    if (Screen)
        Screen->SetActiveControl(c);
    // The control the focus reaches comes into view.
    if (m_scroller && c && c != m_scroller && m_scroller->ContainsControl(c))
        m_scroller->ScrollInView(c);
    if (m_focusedControl == c)
        return true;
    TWinControl *old = m_focusedControl;
    m_focusedControl = c;
    if (c && c != this)
        m_activeControl = c;
    if (old && old != this) {
        for (TWinControl *p = old; p && p != this && !(c && p->ContainsControl(c)); p = p->Parent()) {
            HWND h = p->Handle();
            p->Perform(CM_EXIT, 0, 0);
            if (!FindControl(h))
                break;
        }
    }
    if (c && c != this) {
        std::vector<TWinControl *> chain;
        for (TWinControl *p = c; p && p != this && !(old && old != this && p->ContainsControl(old)); p = p->Parent())
            chain.push_back(p);
        std::reverse(chain.begin(), chain.end());
        for (TWinControl *p : chain)
            p->Perform(CM_ENTER, 0, 0);
    }
    Perform(CM_FOCUSCHANGED, 0, LPARAM(c));
    if (Screen && Screen->OnActiveControlChange)
        Screen->OnActiveControlChange(Screen);
    return true;
}

void TCustomForm::DefocusControl(TWinControl *c, bool removing)
{
    if (!c)
        return;
    if (m_activeControl && (m_activeControl == c || c->ContainsControl(m_activeControl)))
        m_activeControl = nullptr;
    if (m_focusedControl && (m_focusedControl == c || c->ContainsControl(m_focusedControl)))
        m_focusedControl = nullptr;
    TWinControl *foc = lw::FocusedWindow();
    if (foc && (foc == c || c->ContainsControl(foc))) {
        if (removing || HasState(csDestroying))
            lw::DropFocus(this);
        else
            lw::SetFocusedWindow(this);
    }
}

void TCustomForm::SetModalResult(TModalResult v)
{
    m_modalResult = v;
    if (v != mrNone && m_modalLoop)
        m_modalLoop->exit(0);
}

bool TCustomForm::CloseQuery()
{
    bool can = true;
    if (OnCloseQuery)
        OnCloseQuery(this, can);
    return can;
}

void TCustomForm::Close()
{
    if (m_inModal) {
        SetModalResult(mrCancel);
        return;
    }
    if (!CloseQuery())
        return;
    TCloseAction action = (Application && Application->MainForm() == this) ? caFree : caHide;
    DoClose(action);
    if (action == caNone)
        return;
    if (Application && Application->MainForm() == this) {
        Hide();
        Application->Terminate();
        return;
    }
    switch (action) {
    case caHide:
    case caMinimize:
        Hide();
        break;
    case caFree:
        Hide();
        Release();
        break;
    default:
        break;
    }
}

void TCustomForm::CloseModal()
{
    try {
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            DoClose(action);
        }
        if (action == caNone)
            m_modalResult = mrNone;
        else if (action == caFree)
            Release();
    } catch (...) {
        m_modalResult = mrNone;
        if (Application)
            Application->HandleException(this);
    }
}

void TCustomForm::Release()
{
    HWND h = Handle();
    lw::Dispatcher::Instance()->Queue([h, this] {
        if (FindControl(h) == this)
            delete this;
    });
}

// ---------------------------------------------------------------------------
// TScreen

TScreen::TScreen(TComponent *AOwner) : TComponent(AOwner)
{
    m_hintFont.SetName(QStringLiteral("Tahoma"));
    m_iconFont.SetName(QStringLiteral("Tahoma"));
}

TMonitor TScreen::MonitorFromRect(const TRect &r) const
{
    return MonitorFromPoint(TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
}

void TScreen::AddForm(TCustomForm *f)
{
    m_forms.push_back(f);
}

void TScreen::RemoveForm(TCustomForm *f)
{
    m_forms.erase(std::remove(m_forms.begin(), m_forms.end(), f), m_forms.end());
    if (m_activeForm == f)
        m_activeForm = nullptr;
}

