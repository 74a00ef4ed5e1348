#pragma once

#include "platform/ui/forms.h"

#include <QString>
#include <functional>
#include <vector>

using TExceptionEvent = std::function<void(TObject *Sender, const Exception &E)>;
using TShowHintEvent = std::function<void(QString &HintStr, bool &CanShow, THintInfo &HintInfo)>;

// The application: forms in creation order, the message loop, the standard
// error box for exceptions that escape an event handler, and the hint
// machinery (one hint window at a time, of HintWindowClass).
class TApplication : public TComponent
{
public:
    explicit TApplication(TComponent *AOwner = nullptr);
    ~TApplication() override;
    LW_CLASSNAME(TApplication)

    // Creates the Qt application (when there is none yet), the Application and
    // Screen objects, and registers the bundled fonts. Call once at start.
    static void Start(int &argc, char **argv);
    // Destroys the forms, Application and Screen (tests and program end).
    static void Shutdown();

    void Initialize() {}
    // Creates a form owned by the application; the first form created becomes
    // the main form. The form's creation handler runs before this returns.
    template <class T> void CreateForm(T *&Reference)
    {
        T *f = new T(this);
        Reference = f;
        FormCreated(f);
    }
    void FormCreated(TCustomForm *f);

    // The message loop; it ends when the main form closes or Terminate is called.
    void Run();
    void ProcessMessages();
    // Handles what is pending except the user's input (keys, mouse, closing
    // a window), so a long operation keeps the windows painted without the
    // user closing or editing what it works on.
    void ProcessNonInputMessages();
    // The same during a wait the user may end: the windows are painted, the
    // user's other input is dropped (nothing is edited or closed meanwhile),
    // and true is returned when Escape was pressed.
    bool ProcessMessagesUntilEscape();
    // Waits for and handles one batch of events.
    void HandleMessage();
    void Terminate();
    bool Terminated() const { return m_terminated; }
    // Resets Terminated (tests run several loops in one process).
    void ResetTerminated() { m_terminated = false; }

    // Call inside a catch block: shows the standard error box with the
    // exception's text (or OnException when set) and returns.
    void HandleException(TObject *Sender);
    void ShowException(const QString &Message);
    TExceptionEvent OnException;

    TCustomForm *MainForm() const { return m_mainForm; }
    void SetMainForm(TCustomForm *f) { m_mainForm = f; }
    QString Title;
    QString ExeName() const;
    int MessageBox(const QString &Text, const QString &Caption, unsigned Flags);
    void BringToFront();

    // Runs Fn from the message loop after the messages already queued; unlike
    // a posted message, input that arrives meanwhile may go first.
    void QueueCall(std::function<void()> Fn);

    // ---- hints
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool v);
    TColor HintColor = clInfoBk;
    int HintPause = 500;
    int HintShortPause = 50;
    int HintHidePause = 2500;
    THintWindowClass HintWindowClass;
    TShowHintEvent OnShowHint;
    TNotifyEvent OnHint;
    QString Hint; // the long part of the hint under the mouse
    void CancelHint();
    void HideHint();
    // Shows the hint of the control under the given screen point now.
    void ActivateHint(const TPoint &CursorPos);
    THintWindow *CurrentHintWindow() const { return m_hintWindow; }
    TControl *HintControl() const { return m_hintControl; }

    // Platform glue: the mouse moved over a control (client coordinates).
    void HintMouseMessage(TControl *Control, const TPoint &ClientPos);
    void HintTimerExpired(int Which);

    // The modal loops running now (innermost last).
    int ModalLevel() const { return int(m_modalStack.size()); }
    TCustomForm *TopModalForm() const { return m_modalStack.empty() ? nullptr : m_modalStack.back(); }
    void PushModal(TCustomForm *f) { m_modalStack.push_back(f); }
    void PopModal(TCustomForm *f);

private:
    bool m_terminated = false;
    TCustomForm *m_mainForm = nullptr;
    std::vector<TCustomForm *> m_modalStack;
    QEventLoop *m_runLoop = nullptr;

    bool m_showHint = true;
    THintWindow *m_hintWindow = nullptr;
    TControl *m_hintControl = nullptr;
    TControl *m_hintPending = nullptr;
    TPoint m_hintCursor;
    int m_hintTimer = 0;
    int m_hintHideTimer = 0;

    friend class TCustomForm;
};

extern TApplication *Application;

// The part of a hint before "|" (the short hint) and after it (the long one).
QString GetShortHint(const QString &Hint);
QString GetLongHint(const QString &Hint);

// The pop-up window that shows a hint (CM_HINTSHOW lets a control change the
// class through THintInfo::HintWindowClass).
class THintWindow : public TCustomControl
{
public:
    explicit THintWindow(TComponent *AOwner = nullptr);
    LW_CLASSNAME(THintWindow)
    virtual TRect CalcHintRect(int MaxWidth, const QString &AHint, void *AData);
    // Shows the window at Rect (screen coordinates) with the text.
    virtual void ActivateHint(const TRect &Rect, const QString &AHint);
    virtual void ActivateHintData(const TRect &Rect, const QString &AHint, void *AData);
    void ReleaseHandle();

protected:
    void CreateParams(TCreateParams &Params) override;
    void Paint() override;
};

// Runs Fn; an exception that escapes it goes to the application's standard
// error box and does not travel further. Every event dispatch from the
// message loop goes through here.
void GuardedCall(TObject *Sender, const std::function<void()> &Fn);
