#pragma once

#include "platform/rtl/classes.h"
#include "platform/ui/forms.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

// ---- message boxes ------------------------------------------------------------
// Every message box of the program goes through one service. The real one
// shows a Qt message box; tests put a recorder in its place that notes each
// box and answers from a script.

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
                  mbYesToAll, mbHelp, mbClose };
// A set of buttons: "TMsgDlgButtons() << mbYes << mbNo" adds Yes and No. It
// is a type of its own, so a number cannot pass for a set.
class TMsgDlgButtons
{
public:
    constexpr TMsgDlgButtons() = default;
    constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> Buttons)
    {
        for (TMsgDlgBtn b : Buttons)
            m_bits |= Bit(b);
    }
    // The set with b added / taken out.
    constexpr TMsgDlgButtons operator<<(TMsgDlgBtn b) const { return FromBits(m_bits | Bit(b)); }
    constexpr TMsgDlgButtons operator>>(TMsgDlgBtn b) const { return FromBits(m_bits & ~Bit(b)); }
    constexpr TMsgDlgButtons operator+(TMsgDlgButtons o) const { return FromBits(m_bits | o.m_bits); }
    constexpr bool Contains(TMsgDlgBtn b) const { return (m_bits & Bit(b)) != 0; }
    constexpr bool Empty() const { return m_bits == 0; }
    constexpr bool operator==(const TMsgDlgButtons &) const = default;

private:
    static constexpr unsigned Bit(TMsgDlgBtn b) { return 1u << unsigned(b); }
    static constexpr TMsgDlgButtons FromBits(unsigned Bits)
    {
        TMsgDlgButtons r;
        r.m_bits = Bits;
        return r;
    }
    unsigned m_bits = 0;
};
inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};
inline constexpr TMsgDlgButtons mbOKOnly{mbOK};

// MessageBox flags and answers.
enum : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5, MB_ICONHAND = 0x10, MB_ICONERROR = 0x10, MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20, MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30,
    MB_ICONASTERISK = 0x40, MB_ICONINFORMATION = 0x40, MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100,
    MB_DEFBUTTON3 = 0x200, MB_APPLMODAL = 0x0, MB_SYSTEMMODAL = 0x1000, MB_TASKMODAL = 0x2000,
    MB_TOPMOST = 0x40000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// One box as the service sees it: the kind (its icon), the buttons in the
// order shown, the text and caption. The answer is a modal result
// (mrYes ... which are also the ID* values).
struct TMessageBoxRequest
{
    TMsgDlgType Type = mtInformation;
    TMsgDlgButtons Buttons = mbOKOnly;
    QString Text;
    QString Caption;
    int DefaultButton = 0; // index into the shown buttons
};

class TMessageBoxService
{
public:
    virtual ~TMessageBoxService() = default;
    virtual int Show(const TMessageBoxRequest &Request) = 0;
};

// The service in use (the Qt one unless replaced). Set nullptr to restore the Qt one.
TMessageBoxService *MessageBoxService();
void SetMessageBoxService(TMessageBoxService *Service);

// The modal result of the button that answers a box, and the reverse.
TModalResult ButtonResult(TMsgDlgBtn b);
// The buttons of a MessageBox flag word, in the order shown.
TMsgDlgButtons ButtonsOfFlags(unsigned Flags);
TMsgDlgType TypeOfFlags(unsigned Flags);

int MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
// The same with DefaultButton as the box's default (a button it shows; else
// the usual one: OK, else Yes, else the first).
int MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, TMsgDlgBtn DefaultButton);
int MessageDlg(const QString &Caption, const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx);
void ShowMessage(const QString &Msg);
// The Windows-style box: flags MB_*; returns ID*.
int MessageBox(HWND Owner, const QString &Text, const QString &Caption, unsigned Flags);

// ---- file dialogs -----------------------------------------------------------------

enum TOpenOption : unsigned {
    ofReadOnly = 1u << 0, ofOverwritePrompt = 1u << 1, ofHideReadOnly = 1u << 2,
    ofNoChangeDir = 1u << 3, ofShowHelp = 1u << 4, ofNoValidate = 1u << 5,
    ofAllowMultiSelect = 1u << 6, ofExtensionDifferent = 1u << 7, ofPathMustExist = 1u << 8,
    ofFileMustExist = 1u << 9, ofCreatePrompt = 1u << 10, ofShareAware = 1u << 11,
    ofNoReadOnlyReturn = 1u << 12, ofNoTestFileCreate = 1u << 13, ofNoNetworkButton = 1u << 14,
    ofNoLongNames = 1u << 15, ofOldStyleDialog = 1u << 16, ofNoDereferenceLinks = 1u << 17,
    ofEnableIncludeNotify = 1u << 18, ofEnableSizing = 1u << 19, ofDontAddToRecent = 1u << 20,
    ofForceShowHidden = 1u << 21,
};
using TOpenOptions = unsigned;

class TOpenDialog;

// What a file dialog hands to the service, and what comes back.
struct TFileDialogRequest
{
    bool Save = false;
    QString Title;
    QString InitialDir;
    QString FileName;          // preset name
    QStringList FilterNames;   // "CSV (MS-DOS) (*.csv)"
    QStringList FilterMasks;   // "*.csv"
    int FilterIndex = 1;       // 1-based
    QString DefaultExt;        // without dot
    TOpenOptions Options = 0;
};
struct TFileDialogAnswer
{
    bool Accepted = false;
    QStringList Files;         // full paths as chosen
    int FilterIndex = 1;
};

class TFileDialogService
{
public:
    virtual ~TFileDialogService() = default;
    virtual TFileDialogAnswer Execute(const TFileDialogRequest &Request) = 0;
};
TFileDialogService *FileDialogService();
void SetFileDialogService(TFileDialogService *Service);

// Splits "Name|*.ext|Name2|*.e2" into names and masks (a trailing name
// without a mask gets an empty mask).
void ParseFilter(const QString &Filter, QStringList &Names, QStringList &Masks);

class TOpenDialog : public TComponent
{
public:
    explicit TOpenDialog(TComponent *AOwner = nullptr) : TComponent(AOwner) {}
    LW_CLASSNAME(TOpenDialog)

    // Shows the dialog; true when the user chose a file. FileName keeps the
    // choice (and is kept between calls); the default extension is added to a
    // name typed without one. There is no overwrite prompt unless
    // ofOverwritePrompt is set.
    virtual bool Execute();

    QString FileName;
    QStringList Files;
    QString Filter;
    int FilterIndex = 1;
    QString InitialDir;
    QString DefaultExt;
    QString Title;
    TOpenOptions Options = ofHideReadOnly | ofEnableSizing;

protected:
    virtual bool IsSave() const { return false; }
};

class TSaveDialog : public TOpenDialog
{
public:
    explicit TSaveDialog(TComponent *AOwner = nullptr) : TOpenDialog(AOwner) {}
    LW_CLASSNAME(TSaveDialog)

protected:
    bool IsSave() const override { return true; }
};

// ---- timer -----------------------------------------------------------------------

// Fires OnTimer every Interval ms while Enabled (and Interval > 0 and a
// handler is set), from the message loop.
class TTimer : public TComponent
{
public:
    explicit TTimer(TComponent *AOwner = nullptr);
    ~TTimer() override;
    LW_CLASSNAME(TTimer)

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v);
    int Interval() const { return m_interval; }
    void SetInterval(int v);
    TNotifyEvent OnTimer;
    void SetOnTimer(TNotifyEvent e);
    // Runs the handler once as if the interval had elapsed (tests).
    void Tick();

private:
    void UpdateTimer();
    bool m_enabled = true;
    int m_interval = 1000;
    int m_timerId = 0;
};
