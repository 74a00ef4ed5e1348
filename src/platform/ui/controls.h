#pragma once

#include "platform/ui/alignment.h"
#include "platform/ui/canvas.h"
#include "platform/rtl/classes.h"
#include "platform/ui/graphics.h"
#include "platform/ui/messages.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TWinControl;
class TCustomForm;
class TControl;
// The window system's window behind a windowed control: known only to the
// platform's native part (platform/qt/native_widget.h), which crosses into
// the control's state through ControlInternals.
class TNativeWindow;
// The pixels behind a painted window (its image, the XOR overlay, the region
// waiting for a paint, the window region): defined in platform/qt.
struct TWindowSurface;
struct TWindowSurfaceDelete
{
    void operator()(TWindowSurface *Surface) const;
};

// ---------------------------------------------------------------------------
// Control model. Every windowed control (TWinControl) owns a native window,
// created on demand (HandleNeeded) from its CreateParams. Input reaching it
// is translated into window messages and dispatched through the control's
// WndProc, so overriding WndProc sees what a user's input produces. Controls
// that paint themselves draw into a backing image through their Canvas, at any
// time; Invalidate asks for a WM_PAINT, and whatever the image holds reaches
// the screen on the next update. Windowless controls (TGraphicControl) are
// painted and hit-tested by their parent.

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

enum TAnchorKind : unsigned { akLeft = 1u, akTop = 2u, akRight = 4u, akBottom = 8u };
using TAnchors = unsigned;

enum TControlStyleItem : unsigned {
    csAcceptsControls = 1u << 0,
    csCaptureMouse = 1u << 1,
    csDesignInteractive = 1u << 2,
    csClickEvents = 1u << 3,
    csFramed = 1u << 4,
    csSetCaption = 1u << 5,
    csOpaque = 1u << 6,
    csDoubleClicks = 1u << 7,
    csFixedWidth = 1u << 8,
    csFixedHeight = 1u << 9,
    csNoDesignVisible = 1u << 10,
    csReplicatable = 1u << 11,
    csNoStdEvents = 1u << 12,
    csDisplayDragImage = 1u << 13,
    csReflector = 1u << 14,
    csActionClient = 1u << 15,
    csMenuEvents = 1u << 16,
    csNeedsBorderPaint = 1u << 17,
    csParentBackground = 1u << 18,
};
using TControlStyle = unsigned;

enum TControlStateItem : unsigned {
    csLButtonDown = 1u << 0,
    csClicked = 1u << 1,
    csPalette = 1u << 2,
    csReadingState = 1u << 3,
    csAlignmentNeeded = 1u << 4,
    csFocusing = 1u << 5,
    csCreating = 1u << 6,
    csPaintCopy = 1u << 7,
    csCustomPaint = 1u << 8,
    csDestroyingHandle = 1u << 9,
};
using TControlState = unsigned;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
// Text placement of captions (labels, panels, check boxes, edits).
using TLeftRight = TAlignment;
enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
// Letter case an edit field forces on what is typed or set.
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;

// Cursors: the platform's numbers (crDefault 0, negative for the stock ones).
using TCursor = int;
enum : TCursor {
    crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
    crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11,
    crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15, crMultiDrag = -16,
    crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20, crHandPoint = -21, crSizeAll = -22,
    crSize = -22,
};

// The character of a key press; a handler may replace it or set it to 0 to drop it.
using TKeyChar = char16_t;

using TMouseEvent = std::function<void(TObject *Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject *Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject *Sender, WORD &Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject *Sender, TKeyChar &Key)>;
using TMouseWheelEvent = std::function<void(TObject *Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool &Handled)>;
using TMouseWheelUpDownEvent = std::function<void(TObject *Sender, TShiftState Shift, TPoint MousePos, bool &Handled)>;
using TContextPopupEvent = std::function<void(TObject *Sender, TPoint MousePos, bool &Handled)>;

struct TSizeConstraints
{
    int MinWidth = 0, MinHeight = 0, MaxWidth = 0, MaxHeight = 0; // 0: no limit
};

struct TCreateParams
{
    QString Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    DWORD WindowClassStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    TWinControl *WndParent = nullptr; // owner window of a pop-up
    int AlphaBlend = 255;             // with WS_EX_LAYERED
};

// The hint a control is asked about (CM_HINTSHOW, LParam points here).
class THintWindow;
using THintWindowClass = std::function<THintWindow *()>;
struct THintInfo
{
    TControl *HintControl = nullptr;
    THintWindowClass HintWindowClass;
    TPoint HintPos;          // screen
    int HintMaxWidth = 0;
    TColor HintColor = clInfoBk;
    TRect CursorRect;        // client coordinates of HintControl
    TPoint CursorPos;        // client coordinates of HintControl
    int ReshowTimeout = 0;
    int HideTimeout = 0;
    QString HintStr;
    void *HintData = nullptr;
};

class TControl : public TComponent
{
public:
    explicit TControl(TComponent *AOwner = nullptr);
    ~TControl() override;
    LW_CLASSNAME(TControl)

    // ---- messages
    LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
    virtual void WndProc(TMessage &Message);
    // The entry of messages sent to the control (subclassing): when set, it
    // gets them in place of WndProc and passes on what it leaves alone.
    std::function<void(TMessage &Message)> WindowProc;
    // WindowProc when set, else WndProc.
    void CallWindowProc(TMessage &Message)
    {
        if (WindowProc)
            WindowProc(Message);
        else
            WndProc(Message);
    }
    // Runs the handler this class has for the message, or DefaultHandler.
    virtual void Dispatch(TMessage &Message);
    virtual void DefaultHandler(TMessage &Message);

    // ---- tree and geometry
    TWinControl *Parent() const { return m_parent; }
    virtual void SetParent(TWinControl *AParent);
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetLeft(int v) { SetBounds(v, m_top, m_width, m_height); }
    void SetTop(int v) { SetBounds(m_left, v, m_width, m_height); }
    void SetWidth(int v) { SetBounds(m_left, m_top, v, m_height); }
    void SetHeight(int v) { SetBounds(m_left, m_top, m_width, v); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const { return Bounds(m_left, m_top, m_width, m_height); }
    void SetBoundsRect(const TRect &r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }
    virtual void SetClientWidth(int v);
    virtual void SetClientHeight(int v);
    void SetClientSize(int w, int h);
    // Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(const TPoint &p) const;
    TPoint ScreenToClient(const TPoint &p) const;
    TPoint ClientToParent(const TPoint &p, TWinControl *AParent = nullptr) const;
    TPoint ParentToClient(const TPoint &p, TWinControl *AParent = nullptr) const;
    TAlign Align() const { return m_align; }
    void SetAlign(TAlign v);
    TAnchors Anchors() const { return m_anchors; }
    void SetAnchors(TAnchors v) { m_anchors = v; }
    TSizeConstraints Constraints;
    void BringToFront();
    void SendToBack();

    // ---- state and look
    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and every parent up to a shown form visible too.
    virtual bool Showing() const;
    bool Enabled() const { return m_enabled; }
    virtual void SetEnabled(bool v);
    // Enabled, and every parent enabled too.
    bool IsEnabledInTree() const;
    QString Caption() const { return GetText(); }
    void SetCaption(const QString &v) { SetText(v); }
    QString Text() const { return GetText(); }
    void SetText(const QString &v);
    TFont *Font() { return &m_font; }
    void SetFont(TFont *f) { m_font.Assign(f); }
    bool ParentFont() const { return m_parentFont; }
    void SetParentFont(bool v);
    TColor Color() const { return m_color; }
    void SetColor(TColor v);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool v);
    TCursor Cursor() const { return m_cursor; }
    void SetCursor(TCursor v);
    QString Hint() const { return m_hint; }
    void SetHint(const QString &v) { m_hint = v; }
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool v);
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool v);
    // A control whose hints come from its CM_HINTSHOW answer alone (a grid's
    // cell hints) is asked with ShowHint on even when its Hint is empty.
    virtual bool HintsWithoutText() const { return false; }
    TComponent *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(TComponent *v);
    TBiDiMode BiDiMode() const { return m_biDiMode; }
    void SetBiDiMode(TBiDiMode v) { m_biDiMode = v; }
    bool UseRightToLeftReading() const { return m_biDiMode != bdLeftToRight; }
    UINT DrawTextBiDiModeFlagsReadingOnly() const { return UseRightToLeftReading() ? UINT(DT_RTLREADING) : 0u; }
    TControlStyle ControlStyle = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    TControlState ControlState = 0;
    bool MouseCapture() const;
    void SetMouseCapture(bool v);

    // ---- painting
    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }

    // ---- mouse and actions
    virtual void Click();
    virtual void DblClick();
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TNotifyEvent OnResize;
    TContextPopupEvent OnContextPopup;

    // The TColor a control paints with: its Color, or the parent's when ParentColor.
    bool IsWindowed() const { return m_windowed; }

protected:
    virtual QString GetText() const { return m_text; }
    virtual void SetTextValue(const QString &v); // stores and sends CM_TEXTCHANGED
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    virtual void Resize();
    virtual void Changed() {}
    // Called when the control's font changed (after CM_FONTCHANGED).
    virtual void FontChanged();
    void Loaded() override;
    // Asks the parent to lay out aligned and anchored children again.
    void RequestAlign();
    virtual void VisibleChanging() {}

    bool m_windowed = false;
    // Sets Visible without the notifications (windows that show themselves).
    void SetVisibleValue(bool v) { m_visible = v; }

    // Shared by the windowed and windowless kinds; not for general use.
public:
    void SetBoundsInternal(int l, int t, int w, int h);
    void MouseCaptureReleased();
    int m_anchorRight = 0, m_anchorBottom = 0; // distances kept for akRight/akBottom

private:
    void HandleMouseMessage(TMessage &m);
    void ParentFontChanged();
    void ParentColorChanged();

    TWinControl *m_parent = nullptr;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    TAlign m_align = alNone;
    TAnchors m_anchors = akLeft | akTop;
    bool m_visible = true;
    bool m_enabled = true;
    QString m_text;
    TFont m_font;
    bool m_parentFont = true;
    TColor m_color = clBtnFace;
    bool m_parentColor = false;
    TCursor m_cursor = crDefault;
    QString m_hint;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    TComponent *m_popupMenu = nullptr;
    TBiDiMode m_biDiMode = bdLeftToRight;
    bool m_inFontChange = false;

    friend class TWinControl;
    friend class TCustomForm;
    friend struct ControlInternals;
};

class TWinControl : public TControl
{
public:
    explicit TWinControl(TComponent *AOwner = nullptr);
    ~TWinControl() override;
    LW_CLASSNAME(TWinControl)

    // ---- the window
    HWND Handle();
    bool HandleAllocated() const { return m_widget != nullptr; }
    void HandleNeeded();
    virtual void CreateHandle();
    virtual void DestroyHandle();
    void RecreateWnd();
    // The window styles the control was created with.
    DWORD Style() const { return m_style; }
    DWORD ExStyle() const { return m_exStyle; }
    DWORD GetWindowLong(int Index) const;
    void SetWindowLong(int Index, DWORD Value);
    void ShowWindow(int Cmd);
    void SetWindowPos(HWND InsertAfter, int X, int Y, int W, int H, UINT Flags);
    // Window region: only the region's pixels belong to the window (nullptr
    // removes it). The region is taken over, as the platform does.
    void SetWindowRgn(HRGN Region, bool Redraw = true);
    bool HasWindowRegion() const { return m_hasWindowRegion; }
    // Layered windows: constant alpha 0..255.
    void SetLayeredAlpha(int Alpha);
    int LayeredAlpha() const { return m_alpha; }

    // ---- children
    int ControlCount() const { return int(m_controls.size()); }
    TControl *Controls(int Index) const { return m_controls.at(size_t(Index)); }
    bool ContainsControl(TControl *c) const;
    TControl *ControlAtPos(const TPoint &Pos, bool AllowDisabled, bool AllowWinControls = false) const;
    void InsertControl(TControl *c);
    void RemoveControl(TControl *c);
    void DisableAlign() { ++m_alignDisabled; }
    void EnableAlign();
    void Realign();
    void PaintControls(TCanvas *Canvas, TControl *First);
    // Paints the window and its children onto the canvas at X, Y (the
    // screen's look).
    void PaintTo(TCanvas *Canvas, int X, int Y);

    // ---- focus and keys
    virtual void SetFocus();
    bool Focused() const;
    virtual bool CanFocus() const;
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool v);
    int TabOrder() const;
    void SetTabOrder(int v);
    void GetTabOrderList(std::vector<TWinControl *> &List);
    // Gives the windowed children their tab order by their place on screen:
    // row by row from the top (a control whose middle lies within the height
    // of the row's first control shares its row), left to right within a
    // row; then the same inside every child.
    void SortTabOrderByPlace();
    TWinControl *FindNextControl(TWinControl *CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);
    void SelectNext(TWinControl *CurControl, bool GoForward, bool CheckTabStop);
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // ---- look
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool v);
    bool ParentCtl3D = true;
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int v);
    bool DoubleBuffered = false;
    TBevelCut BevelInner = bvNone;
    TBevelCut BevelOuter = bvNone;
    TBevelKind BevelKind = bkNone;
    TRect ClientRect() const override;
    TPoint ClientOrigin() const override;
    // Non-client frame widths inside the window (border styles, Ctl3D).
    virtual TRect NonClientInsets() const;
    // The client area's offset inside the window's widget (a form's widget
    // is its client area; other windows include their frame).
    TRect WidgetClientInsets() const;

    // Window timers: WM_TIMER with WParam = id every Elapse ms until KillTimer.
    // Shows the cursor over this window until the next WM_SETCURSOR decides
    // again (SetCursor of a moment); the Cursor property stays as it is.
    void ShowCursorShape(TCursor Cursor);
    bool SetTimer(UINT_PTR Id, int Elapse);
    bool KillTimer(UINT_PTR Id);

    // ---- painting
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    // Puts what was drawn on the window's canvas on the screen at once,
    // without painting it again: a frame of an animation that holds the
    // thread reaches the screen before the next one is drawn.
    void ShowDrawnNow();
    // Asks for the rectangle (client coordinates) to be painted again; the
    // next paint clips to what was asked for. Null asks for everything.
    void InvalidateRect(const TRect *r);
    // Asks for the frame (border, scroll bars) to be painted again.
    void InvalidateFrame();
    // ScrollWindowEx: moves the pixels of Area (client coordinates) by DX, DY
    // in the window's image, the area's pending repaints with them, and asks
    // for the part the move uncovered.
    void ScrollClient(int DX, int DY, const TRect &Area);
    // A canvas over the whole window, frame included (the platform's window
    // DC): for painting the non-client border outside WM_NCPAINT.
    TCanvas *WindowDC();
    // A canvas for XOR feedback (sizing lines): what is drawn here is combined
    // with the window's image by exclusive or when shown, so drawing the same
    // line twice removes it, whatever was repainted in between. Client
    // coordinates; draw with Pen.Mode pmXor (or pmNot).
    TCanvas *OverlayCanvas();
    // Sends the message to every child control (CM_BUTTONPRESSED groups ...).
    void Broadcast(TMessage &Message);
    bool Redrawing() const { return m_redraw; }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;
    bool Showing() const override;

    // For native windows: whether the last dispatched message reached the
    // default handler (so Qt's own handling should run).
    bool m_passToNative = false;
    TControl *m_mouseControl = nullptr; // windowless child under the mouse

protected:
    virtual void CreateParams(TCreateParams &Params);
    virtual void CreateWnd();
    virtual void DestroyWnd();
    // A control that wraps a window of the toolkit returns it here (Parent is
    // the window of the control's parent, or null for a top-level window).
    // The default window is a painted window with a backing image.
    virtual TNativeWindow *CreateNativeWindow(TNativeWindow *Parent);
    virtual void KeyDown(WORD &Key, TShiftState Shift);
    virtual void KeyUp(WORD &Key, TShiftState Shift);
    virtual void KeyPress(TKeyChar &Key);
    virtual void DoEnter();
    virtual void DoExit();
    virtual void AlignControls(TControl *AControl, TRect &Rect);
    virtual void AdjustClientRect(TRect &Rect);
    virtual void PaintWindow(TCanvas *Canvas);
    virtual void PaintNonClient(TCanvas *Canvas);
    // Keys the window wants for itself (WM_GETDLGCODE answer).
    virtual LRESULT DialogCode() { return 0; }
    void Dispatch(TMessage &Message) override;
    void DefaultHandler(TMessage &Message) override;
    TCanvas *WindowCanvas();
    bool m_isTopLevel = false;

public:
    bool DoKeyDown(TMessage &Message);
    bool DoKeyUp(TMessage &Message);
    bool DoKeyPress(TMessage &Message);
    void UpdateShowing();
    void ApplyGeometry();
    void PaintToBacking();
    void EnsureBacking();
    void ResetWindowCanvas();
    void ChildBoundsChanged();
    bool m_needsPaint = true;
    // What the pending paint covers: everything, or the surface's dirty
    // client region and, with m_frameDirty, the frame.
    bool m_paintAll = true;
    bool m_frameDirty = false;
    int m_lastClientW = -1, m_lastClientH = -1;

private:
    void DestroyChildHandles();
    void ApplyStylesToWidget(const TCreateParams &p);

    TNativeWindow *m_widget = nullptr;
    bool m_nativeWindow = false;
    std::vector<TControl *> m_controls; // z-order: first is bottom
    std::vector<TWinControl *> m_tabList;
    bool m_tabStop = false;
    bool m_ctl3D = true;
    int m_borderWidth = 0;
    int m_alignDisabled = 0;
    bool m_aligning = false;
    DWORD m_style = 0, m_exStyle = 0, m_classStyle = 0;
    bool m_hasWindowRegion = false;
    int m_alpha = 255;
    bool m_redraw = true;
    std::unique_ptr<TCanvas> m_windowCanvas;
    std::unique_ptr<TCanvas> m_windowDC;
    std::unique_ptr<TCanvas> m_overlayCanvas;
    std::unique_ptr<TWindowSurface, TWindowSurfaceDelete> m_surface; // made on first use
    std::map<UINT_PTR, int> m_timers; // id -> Qt timer id
    TControl *m_captureChild = nullptr;      // windowless child holding the capture
    bool m_mouseInside = false;

    friend class TControl;
    friend class TCustomForm;
    friend struct ControlInternals;
};

// A windowed control that paints itself through Canvas and Paint.
class TCustomControl : public TWinControl
{
public:
    explicit TCustomControl(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TCustomControl)
    TCanvas *Canvas() { return WindowCanvas(); }

protected:
    virtual void Paint() {}
    void PaintWindow(TCanvas *Canvas) override;
};

// A windowless control: its parent paints it (with Canvas moved to the
// control's origin and clipped to its bounds) and routes the mouse to it.
class TGraphicControl : public TControl
{
public:
    explicit TGraphicControl(TComponent *AOwner = nullptr);
    ~TGraphicControl() override;
    LW_CLASSNAME(TGraphicControl)
    // Valid while the control has a parent with a backing image; drawing
    // outside Paint lands in the parent's image at the control's place.
    TCanvas *Canvas();
    virtual void Paint() {}
    void PaintOn(TCanvas *ParentCanvas);

protected:
    void Dispatch(TMessage &Message) override;

private:
    std::unique_ptr<TCanvas> m_canvas;
};

// The form a control sits on (nullptr when it is not on one).
TCustomForm *GetParentForm(TControl *Control);
// Paints what the parent shows under a windowed control (the parent's own
// painting and its windowless children), clipped to the parent's client
// area, into Canvas at the control's window origin: the background of a
// see-through control. Nothing without a parent.
void PaintParentBackground(TWinControl *Control, TCanvas *Canvas);
// The control of a window handle, or nullptr when the window is gone.
TWinControl *FindControl(HWND Handle);

// Messages to a window by handle. SendMessage runs the window procedure at
// once; PostMessage queues behind the current handler, in order, and is
// dropped when the window is destroyed before delivery. A posted key message
// (WM_KEYDOWN, WM_CHAR ...) is offered as CN_KEYDOWN, CN_CHAR ... first, as
// the keyboard's are, so a posted Tab moves the focus like a typed one.
LRESULT SendMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
bool PostMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

// Key state from the input seen so far: bit 0x8000 while down, 0x0001 toggled.
short GetKeyState(int VirtKey);
short GetAsyncKeyState(int VirtKey);
TShiftState KeyboardStateToShiftState();
// Platform glue and the test kit record key transitions here.
void SetKeyStateDown(int VirtKey, bool Down);

// Mouse capture of the application (nullptr when none).
TControl *GetCaptureControl();
void SetCaptureControl(TControl *Control);
HWND GetCapture();
void ReleaseCapture();
HWND GetFocus();
TPoint GetCursorPos();
void SetCursorPosForTests(const TPoint &p);

// What a right click that no OnContextPopup handled does: shows the PopupMenu
// of the control or of the nearest parent that has one (set by the menus).
using TContextPopupHandler = bool (*)(TControl *Control, TComponent *Menu, const TPoint &ScreenPos);
void SetContextPopupHandler(TContextPopupHandler Handler);

// Metrics of the platform (GetSystemMetrics).
enum : int { SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4,
             SM_CXBORDER = 5, SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8,
             SM_CXEDGE = 45, SM_CYEDGE = 46, SM_CXFRAME = 32, SM_CYFRAME = 33,
             SM_CYSMCAPTION = 51, SM_CXDOUBLECLK = 36, SM_CYDOUBLECLK = 37 };
int GetSystemMetrics(int Index);
// Desktop settings (SystemParametersInfo): SPI_GETWHEELSCROLLLINES writes the
// lines one wheel notch scrolls (-1: a page) to the int PvParam points at.
enum : unsigned { SPI_GETWHEELSCROLLLINES = 0x68 };
bool SystemParametersInfo(unsigned Action, unsigned Param, void *PvParam, unsigned WinIni);
// Tests: the lines per wheel notch the desktop answers; 0 goes back to the
// desktop's own setting.
void SetWheelScrollLinesForTests(int Lines);
void MessageBeep(unsigned Type);
// Beeps sounded so far (tests count them).
unsigned MessageBeepCount();

// Tests: every timer (TTimer and window timers) runs on a manual clock that
// only AdvanceTimerClock moves, instead of real time. Switching back puts the
// running timers on real time again, each a full interval ahead.
void SetManualTimerClock(bool On);
// Moves the manual clock on; each timer fires as its time comes, in time order.
void AdvanceTimerClock(int Milliseconds);

// Key translation (Qt key + modifiers to a virtual-key code and key data).
WORD QtKeyToVirtualKey(int QtKey, unsigned QtModifiers, const QString &Text);
LPARAM VirtualKeyToKeyData(WORD Vk, bool Keypad, bool Alt, bool Up, bool Repeat);
