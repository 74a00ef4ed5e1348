#pragma once

#include "platform/ui/controls.h"

#include <map>
#include <memory>

class QEventLoop;
class TGraphic;
class TScrollingWinControl;
// The window system's cursor of a number the program added: platform/qt.
struct TCursorShape;

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TBorderIcon : unsigned { biSystemMenu = 1u, biMinimize = 2u, biMaximize = 4u, biHelp = 8u };
using TBorderIcons = unsigned;
enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };

using TModalResult = int;
enum : TModalResult {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
    mrClose = 8, mrHelp = 9, mrTryAgain = 10, mrContinue = 11, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14,
};
// The spelling some code uses.
constexpr TModalResult mrOK = mrOk;

using TCloseEvent = std::function<void(TObject *Sender, TCloseAction &Action)>;
using TCloseQueryEvent = std::function<void(TObject *Sender, bool &CanClose)>;

// A top-level window. Forms are created once and shown many times: Hide and
// Close keep the object and its controls; Show and ShowModal show it again.
// Width and Height include a frame whose size depends on BorderStyle (as on
// the platform); ClientWidth/ClientHeight are the area the controls use.
// A shown form keeps inside the screen's work area: moved into it, and when
// its size asks for more than the work area, its controls show at their
// places in a scrolled area (ScrolledArea) as large as the work area allows.
class TCustomForm : public TWinControl
{
public:
    explicit TCustomForm(TComponent *AOwner = nullptr);
    ~TCustomForm() override;
    LW_CLASSNAME(TCustomForm)

    // Fires OnCreate; TApplication::CreateForm calls it after construction.
    virtual void DoCreate();

    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle v);
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(TBorderIcons v);
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition v) { m_position = v; }
    TFormStyle FormStyle() const { return m_formStyle; }
    void SetFormStyle(TFormStyle v);
    bool AlphaBlend() const { return m_alphaBlend; }
    void SetAlphaBlend(bool v);
    int AlphaBlendValue() const { return m_alphaBlendValue; }
    void SetAlphaBlendValue(int v);
    TWindowState WindowState() const { return m_windowState; }
    void SetWindowState(TWindowState v);
    bool KeyPreview = false;
    // A modal form with this set closes as its close box does (result Cancel)
    // on an Escape that none of its controls takes, so a dialog whose Cancel
    // button is hidden or missing can still be left from the keyboard.
    bool EscapeCancels = false;
    TWinControl *ActiveControl() const { return m_activeControl; }
    void SetActiveControl(TWinControl *c);
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult v);
    TCanvas *Canvas() { return WindowCanvas(); }

    void Show();
    void Hide();
    void Close();
    int ShowModal();
    bool CloseQuery();
    // Destroys the form once the current handler has returned.
    void Release();
    bool Active() const { return m_active; }
    bool Modal() const { return m_modalLoop != nullptr || m_inModal; }
    // The scrolled area holding the controls once the form needed more room
    // than the work area had; null before.
    TScrollingWinControl *ScrolledArea() const { return m_scroller; }

    // Focus inside the form.
    void FocusControl(TWinControl *c);
    bool SetFocusedControl(TWinControl *c);
    TWinControl *FocusedControl() const { return m_focusedControl; }
    void DefocusControl(TWinControl *c, bool Removing);
    void SetFocus() override;
    bool CanFocus() const override { return Visible() && Enabled(); }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnPaint;

    TRect NonClientInsets() const override;
    TPoint ClientOrigin() const override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetVisible(bool v) override;
    bool Showing() const override { return Visible() && HandleAllocated(); }

    // Activation of the form (the platform's WM_ACTIVATE); called by Show,
    // by the modal loop and when the user activates the window.
    void Activate();
    void Deactivate();
    void SetWindowFocus();

protected:
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    void Dispatch(TMessage &Message) override;
    void PaintWindow(TCanvas *Canvas) override;
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction &Action);
    virtual void Paint();

private:
    void ApplyPosition();
    // Bounds asked for (the size the controls need) fitted to the work area.
    void FitWorkArea(int ALeft, int ATop, int AWidth, int AHeight);
    void WrapInScrolledArea();
    void CloseModal();
    void DoDialogKey(TMessage &m);

    TFormBorderStyle m_borderStyle = bsSizeable;
    TBorderIcons m_borderIcons = biSystemMenu | biMinimize | biMaximize;
    TPosition m_position = poDesigned;
    TFormStyle m_formStyle = fsNormal;
    bool m_alphaBlend = false;
    int m_alphaBlendValue = 255;
    TWindowState m_windowState = wsNormal;
    TWinControl *m_activeControl = nullptr;
    TWinControl *m_focusedControl = nullptr;
    TModalResult m_modalResult = mrNone;
    QEventLoop *m_modalLoop = nullptr;
    bool m_inModal = false;
    bool m_active = false;
    bool m_created = false;
    bool m_closing = false;
    bool m_fitting = false;
    TScrollingWinControl *m_scroller = nullptr;
    TWinControl *m_content = nullptr; // the design-sized control inside m_scroller

    friend class TApplication;
    friend class TScreen;
};

class TForm : public TCustomForm
{
public:
    explicit TForm(TComponent *AOwner = nullptr) : TCustomForm(AOwner) {}
    LW_CLASSNAME(TForm)
};

struct TMonitor
{
    int MonitorNum = 0;
    bool Primary = true;
    TRect BoundsRect;
    TRect WorkareaRect;
    int Left() const { return BoundsRect.Left; }
    int Top() const { return BoundsRect.Top; }
    int Width() const { return BoundsRect.Width(); }
    int Height() const { return BoundsRect.Height(); }
};

// The screen: monitors and their work areas, the forms, the active form and
// control, and the cursor the whole application shows (Cursor != crDefault
// overrides every control's cursor).
class TScreen : public TComponent
{
public:
    explicit TScreen(TComponent *AOwner = nullptr);
    ~TScreen() override;
    LW_CLASSNAME(TScreen)

    int Width() const;
    int Height() const;
    TRect WorkAreaRect() const;
    // A work area in place of the screen's own (a screen with a panel the
    // window system does not report); an empty rectangle returns to it.
    void SetWorkAreaRect(const TRect &R) { m_workArea = R; }
    int WorkAreaLeft() const { return WorkAreaRect().Left; }
    int WorkAreaTop() const { return WorkAreaRect().Top; }
    int WorkAreaWidth() const { return WorkAreaRect().Width(); }
    int WorkAreaHeight() const { return WorkAreaRect().Height(); }
    int MonitorCount() const;
    TMonitor Monitors(int Index) const;
    TMonitor MonitorFromPoint(const TPoint &p) const;
    TMonitor MonitorFromRect(const TRect &r) const;
    int PixelsPerInch() const { return 96; }

    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor v);
    // A cursor the program draws itself (a cursor resource), under its
    // number: the image with its transparency, the hot spot inside it.
    void SetCursorImage(TCursor Index, const TGraphic &Image, int HotX, int HotY);
    bool HasCursor(TCursor Index) const { return m_cursors.count(Index) != 0; }
    // The cursor added under the number, or null.
    const TCursorShape *CursorShape(TCursor Index) const;

    TCustomForm *ActiveForm() const { return m_activeForm; }
    TWinControl *ActiveControl() const { return m_activeControl; }
    int FormCount() const { return int(m_forms.size()); }
    TCustomForm *Forms(int Index) const { return m_forms.at(size_t(Index)); }
    TFont *HintFont() { return &m_hintFont; }
    TFont *IconFont() { return &m_iconFont; }

    // Platform glue.
    void AddForm(TCustomForm *f);
    void RemoveForm(TCustomForm *f);
    void SetActiveForm(TCustomForm *f) { m_activeForm = f; }
    void SetActiveControl(TWinControl *c) { m_activeControl = c; }
    TNotifyEvent OnActiveControlChange;
    TNotifyEvent OnActiveFormChange;

private:
    TCursor m_cursor = crDefault;
    TRect m_workArea;
    std::map<TCursor, std::shared_ptr<const TCursorShape>> m_cursors;
    std::vector<TCustomForm *> m_forms;
    TCustomForm *m_activeForm = nullptr;
    TWinControl *m_activeControl = nullptr;
    TFont m_hintFont;
    TFont m_iconFont;
};

extern TScreen *Screen;
