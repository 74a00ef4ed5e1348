// The native part of forms and the screen: the form's window flags and
// state, showing it and its modal loop, its messages that reach the window;
// the screen's size, monitors and cursors. The rest is platform/ui/forms.cpp.

#include "platform/ui/forms.h"

#include "platform/ui/application.h"
#include "platform/qt/qt_bridge_p.h"
#include "platform/qt/native_widget.h"
#include "platform/qt/popupwindows_p.h"
#include "platform/ui/images.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

bool IsSizeable(TFormBorderStyle s) { return s == bsSizeable || s == bsSizeToolWin; }

} // namespace

// ---------------------------------------------------------------------------
// The form's window

void TCustomForm::SetFormStyle(TFormStyle v)
{
    if (m_formStyle == v)
        return;
    m_formStyle = v;
    if (QWidget *w = lw::NativeWidgetIfMade(this)) {
        const bool vis = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, v == fsStayOnTop);
        if (vis)
            w->show();
    }
    SetWindowLong(GWL_EXSTYLE, v == fsStayOnTop ? (ExStyle() | WS_EX_TOPMOST) : (ExStyle() & ~DWORD(WS_EX_TOPMOST)));
}

void TCustomForm::SetWindowState(TWindowState v)
{
    m_windowState = v;
    if (QWidget *w = lw::NativeWidgetIfMade(this)) {
        if (v == wsMinimized)
            w->showMinimized();
        else if (v == wsMaximized)
            w->showMaximized();
        else if (w->isVisible())
            w->showNormal();
    }
}

void TCustomForm::CreateWnd()
{
    TWinControl::CreateWnd();
    QWidget *w = lw::NativeWidgetIfMade(this);
    Qt::WindowFlags f = Qt::Window;
    const DWORD style = Style(), ex = ExStyle();
    if (m_borderStyle == bsNone) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style & WS_SYSMENU)
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style & WS_MINIMIZEBOX)
            f |= Qt::WindowMinimizeButtonHint;
        if ((style & WS_MAXIMIZEBOX) && IsSizeable(m_borderStyle))
            f |= Qt::WindowMaximizeButtonHint;
        if (m_borderStyle == bsDialog)
            f = (f & ~Qt::WindowType_Mask) | Qt::Dialog;
    }
    if (ex & WS_EX_TOOLWINDOW)
        f = (f & ~Qt::WindowType_Mask) | Qt::Tool;
    if (ex & WS_EX_TOPMOST)
        f |= Qt::WindowStaysOnTopHint;
    // The pointer passes through (a picture that follows it during a drag).
    if (ex & WS_EX_TRANSPARENT)
        f |= Qt::WindowTransparentForInput;
    w->setWindowFlags(f);
    w->setWindowTitle(Text());
    if (ex & WS_EX_LAYERED)
        w->setWindowOpacity(LayeredAlpha() / 255.0);
    if (!IsSizeable(m_borderStyle))
        w->setFixedSize(std::max(1, ClientWidth()), std::max(1, ClientHeight()));
}

void TCustomForm::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED:
        if (QWidget *w = lw::NativeWidgetIfMade(this))
            w->setWindowTitle(Text());
        return;
    case CM_DIALOGKEY:
        DoDialogKey(m);
        return;
    case WM_SIZE:
        if (QWidget *w = lw::NativeWidgetIfMade(this))
            if (!IsSizeable(m_borderStyle))
                w->setFixedSize(std::max(1, ClientWidth()), std::max(1, ClientHeight()));
        TWinControl::Dispatch(m);
        return;
    case WM_SETFOCUS:
        SetFocusedControl(this);
        DefaultHandler(m);
        return;
    case WM_CLOSE:
        Close();
        return;
    default:
        TWinControl::Dispatch(m);
        return;
    }
}

void TCustomForm::SetVisible(bool v)
{
    if (Visible() == v)
        return;
    if (v) {
        HandleNeeded();
        ApplyPosition();
        ApplyGeometry();
        TControl::SetVisible(true);
        // Sized and placed by OnShow, then fitted to the work area.
        DoShow();
        if (!Visible())
            return; // OnShow hid the form again
        SetBounds(Left(), Top(), Width(), Height());
        QWidget *w = lw::NativeWidgetIfMade(this);
        // The window system's activation of this showing is still to come.
        w->setProperty("lwSystemActivated", false);
        if (m_windowState == wsMaximized)
            w->showMaximized();
        else if (m_windowState == wsMinimized)
            w->showMinimized();
        else
            w->show();
        w->raise();
        if (!lw::IsOffscreen())
            w->activateWindow();
        Perform(CM_SHOWINGCHANGED, 0, 0);
        Activate();
    } else {
        DoHide();
        if (QWidget *w = lw::NativeWidgetIfMade(this))
            w->hide();
        TControl::SetVisible(false);
        Perform(CM_SHOWINGCHANGED, 0, 0);
        if (m_active) {
            Deactivate();
            TCustomForm *next = nullptr;
            if (Application) {
                TCustomForm *modal = Application->TopModalForm();
                if (modal && modal != this && modal->Visible())
                    next = modal;
                else if (Application->MainForm() && Application->MainForm() != this && Application->MainForm()->Visible())
                    next = Application->MainForm();
            }
            if (!next && Screen) {
                for (int i = Screen->FormCount() - 1; i >= 0; --i) {
                    TCustomForm *f = Screen->Forms(i);
                    if (f != this && f->Visible()) {
                        next = f;
                        break;
                    }
                }
            }
            if (next) {
                next->Activate();
            } else {
                TWinControl *foc = lw::FocusedWindow();
                if (foc && (foc == this || ContainsControl(foc)))
                    lw::SetFocusedWindow(nullptr);
            }
        }
    }
}

void TCustomForm::Show()
{
    SetVisible(true);
    if (QWidget *w = lw::NativeWidgetIfMade(this))
        w->raise();
    // A pop-up that opened as the form appeared (its first control's) keeps
    // the activation.
    if (!m_active && !lw::ActiveOwnedForm(this))
        Activate();
}

int TCustomForm::ShowModal()
{
    if (Visible() || !Enabled() || m_inModal)
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    if (Application)
        Application->CancelHint();
    if (GetCaptureControl())
        ReleaseCapture();
    m_modalResult = mrNone;
    m_inModal = true;
    if (Application)
        Application->PushModal(this);
    HWND self = Handle();
    try {
        lw::NativeWidgetIfMade(this)->setWindowModality(Qt::ApplicationModal);
        Show();
        QEventLoop loop;
        m_modalLoop = &loop;
        for (;;) {
            if (m_modalResult == mrNone && !(Application && Application->Terminated()))
                loop.exec();
            if (!FindControl(self))
                return mrCancel; // destroyed while modal
            if (Application && Application->Terminated())
                m_modalResult = mrCancel;
            if (m_modalResult != mrNone) {
                CloseModal();
                if (m_modalResult != mrNone)
                    break;
            }
        }
        m_modalLoop = nullptr;
    } catch (...) {
        m_modalLoop = nullptr;
        m_inModal = false;
        if (Application)
            Application->PopModal(this);
        throw;
    }
    const TModalResult r = m_modalResult;
    m_inModal = false;
    if (Application)
        Application->PopModal(this);
    Hide();
    if (QWidget *w = lw::NativeWidgetIfMade(this))
        w->setWindowModality(Qt::NonModal);
    return r;
}

// ---------------------------------------------------------------------------
// The screen

TScreen::~TScreen()
{
    if (m_cursor != crDefault && qGuiApp)
        QGuiApplication::restoreOverrideCursor();
}

int TScreen::Width() const
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1024;
}

int TScreen::Height() const
{
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 768;
}

TRect TScreen::WorkAreaRect() const
{
    if (m_workArea.Width() > 0 && m_workArea.Height() > 0)
        return m_workArea;
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? TRect::FromQRect(s->availableGeometry()) : TRect(0, 0, 1024, 768);
}

int TScreen::MonitorCount() const
{
    return std::max(1, int(QGuiApplication::screens().size()));
}

TMonitor TScreen::Monitors(int i) const
{
    TMonitor m;
    auto screens = QGuiApplication::screens();
    if (i < 0 || i >= screens.size()) {
        m.BoundsRect = TRect(0, 0, Width(), Height());
        m.WorkareaRect = WorkAreaRect();
        return m;
    }
    m.MonitorNum = i;
    m.Primary = screens[i] == QGuiApplication::primaryScreen();
    m.BoundsRect = TRect::FromQRect(screens[i]->geometry());
    m.WorkareaRect = TRect::FromQRect(screens[i]->availableGeometry());
    return m;
}

TMonitor TScreen::MonitorFromPoint(const TPoint &p) const
{
    auto screens = QGuiApplication::screens();
    int best = 0;
    long long bestDist = -1;
    for (int i = 0; i < screens.size(); ++i) {
        QRect g = screens[i]->geometry();
        if (g.contains(p.X, p.Y))
            return Monitors(i);
        long long dx = std::max({0, g.left() - p.X, p.X - g.right()});
        long long dy = std::max({0, g.top() - p.Y, p.Y - g.bottom()});
        long long d = dx * dx + dy * dy;
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return Monitors(best);
}

void TScreen::SetCursor(TCursor v)
{
    if (m_cursor == v)
        return;
    if (m_cursor != crDefault)
        QGuiApplication::restoreOverrideCursor();
    m_cursor = v;
    if (v != crDefault)
        QGuiApplication::setOverrideCursor(CursorToQCursor(v));
}

struct TCursorShape
{
    QCursor Cursor;
};

const TCursorShape *TScreen::CursorShape(TCursor Index) const
{
    auto it = m_cursors.find(Index);
    return it == m_cursors.end() ? nullptr : it->second.get();
}

void TScreen::SetCursorImage(TCursor Index, const TGraphic &Image, int HotX, int HotY)
{
    auto shape = std::make_shared<TCursorShape>();
    shape->Cursor = QCursor(QPixmap::fromImage(Image.ToImage()), HotX, HotY);
    m_cursors[Index] = std::move(shape);
}

QCursor CursorToQCursor(TCursor c)
{
    if (const TCursorShape *added = Screen ? Screen->CursorShape(c) : nullptr)
        return added->Cursor;
    // A program cursor that was never drawn shows the arrow.
    if (c > 0)
        return QCursor(Qt::ArrowCursor);
    switch (c) {
    case crNone: return QCursor(Qt::BlankCursor);
    case crCross: return QCursor(Qt::CrossCursor);
    case crIBeam: return QCursor(Qt::IBeamCursor);
    case crSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS: return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE: return QCursor(Qt::SizeHorCursor);
    case crUpArrow: return QCursor(Qt::UpArrowCursor);
    case crHourGlass: case crSQLWait: return QCursor(Qt::WaitCursor);
    case crDrag: case crMultiDrag: return QCursor(Qt::DragMoveCursor);
    case crNoDrop: case crNo: return QCursor(Qt::ForbiddenCursor);
    case crHSplit: return QCursor(Qt::SplitHCursor);
    case crVSplit: return QCursor(Qt::SplitVCursor);
    case crAppStart: return QCursor(Qt::BusyCursor);
    case crHelp: return QCursor(Qt::WhatsThisCursor);
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    case crSizeAll: return QCursor(Qt::SizeAllCursor);
    default: return QCursor(Qt::ArrowCursor);
    }
}
