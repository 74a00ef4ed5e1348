#include "platform/ui/dialogs.h"

#include "platform/ui/application.h"
#include "platform/qt/qt_bridge_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

const TMsgDlgBtn kButtonOrder[] = {mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore,
                                   mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose};

QString ButtonCaption(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes: return QStringLiteral("&Yes");
    case mbNo: return QStringLiteral("&No");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Cancel");
    case mbAbort: return QStringLiteral("&Abort");
    case mbRetry: return QStringLiteral("&Retry");
    case mbIgnore: return QStringLiteral("&Ignore");
    case mbAll: return QStringLiteral("&All");
    case mbNoToAll: return QStringLiteral("N&o to All");
    case mbYesToAll: return QStringLiteral("Yes to &All");
    case mbHelp: return QStringLiteral("&Help");
    case mbClose: return QStringLiteral("&Close");
    }
    return QString();
}

class QtMessageBoxService : public TMessageBoxService
{
public:
    int Show(const TMessageBoxRequest &r) override
    {
        QMessageBox box;
        switch (r.Type) {
        case mtWarning: box.setIcon(QMessageBox::Warning); break;
        case mtError: box.setIcon(QMessageBox::Critical); break;
        case mtInformation: box.setIcon(QMessageBox::Information); break;
        case mtConfirmation: box.setIcon(QMessageBox::Question); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        box.setWindowTitle(r.Caption);
        // Plain text: a project name or path may hold "<". The box's label
        // wraps, a long path at its separators.
        box.setTextFormat(Qt::PlainText);
        box.setText(r.Text);
        std::vector<std::pair<QAbstractButton *, TMsgDlgBtn>> buttons;
        int index = 0;
        for (TMsgDlgBtn b : kButtonOrder) {
            if (!r.Buttons.Contains(b))
                continue;
            QPushButton *pb = box.addButton(ButtonCaption(b), QMessageBox::ActionRole);
            buttons.emplace_back(pb, b);
            if (index == r.DefaultButton)
                box.setDefaultButton(pb);
            ++index;
        }
        for (auto &p : buttons)
            if (p.second == mbCancel || (p.second == mbNo && !r.Buttons.Contains(mbCancel)))
                box.setEscapeButton(p.first);
        box.exec();
        for (auto &p : buttons)
            if (box.clickedButton() == p.first)
                return ButtonResult(p.second);
        return mrCancel;
    }
};

TMessageBoxService *g_service = nullptr;

class QtFileDialogService : public TFileDialogService
{
public:
    TFileDialogAnswer Execute(const TFileDialogRequest &r) override
    {
        QFileDialog dlg;
        dlg.setAcceptMode(r.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (!r.Title.isEmpty())
            dlg.setWindowTitle(r.Title);
        QStringList filters;
        for (int i = 0; i < r.FilterNames.size(); ++i) {
            QString masks = i < r.FilterMasks.size() ? r.FilterMasks[i] : QString();
            masks.replace(QLatin1Char(';'), QLatin1Char(' '));
            if (masks.isEmpty())
                masks = QStringLiteral("*");
            // The toolkit reads the masks from the last brackets of a filter
            // and shows the whole text: a description that already ends with
            // its masks, as "CSV (MS-DOS) (*.csv)" does, is shown as written
            // (masks apart by blanks, as the toolkit reads them). One that
            // ends with masks of its own over a single file name (the
            // PROFINET file's "PROFINET XML (*.xml)") is shown as written and
            // lists what its own masks match, not followed by the file name.
            const QString name = r.FilterNames[i].trimmed();
            const QString tail = QLatin1Char('(') + masks + QLatin1Char(')');
            const int open = name.endsWith(QLatin1Char(')')) ? int(name.lastIndexOf(QLatin1Char('('))) : -1;
            QString own = open >= 0 ? name.mid(open) : QString();
            own.replace(QLatin1Char(';'), QLatin1Char(' '));
            if (open >= 0 && own.compare(tail, Qt::CaseInsensitive) == 0)
                filters << name.left(open) + tail;
            else if (open >= 0 && own.contains(QLatin1Char('*')) && !masks.contains(QLatin1Char('*')))
                filters << name.left(open) + own;
            else
                filters << name + QLatin1Char(' ') + tail;
        }
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            int fi = std::clamp(r.FilterIndex, 1, int(filters.size()));
            dlg.selectNameFilter(filters[fi - 1]);
        }
        if (!r.InitialDir.isEmpty())
            dlg.setDirectory(r.InitialDir);
        if (!r.FileName.isEmpty())
            dlg.selectFile(r.FileName);
        if (!r.DefaultExt.isEmpty())
            dlg.setDefaultSuffix(r.DefaultExt);
        QFileDialog::Options opts;
        if (!(r.Options & ofOverwritePrompt))
            opts |= QFileDialog::DontConfirmOverwrite;
        dlg.setOptions(opts);
        if (r.Save)
            dlg.setFileMode(QFileDialog::AnyFile);
        else if (r.Options & ofAllowMultiSelect)
            dlg.setFileMode(QFileDialog::ExistingFiles);
        else if (r.Options & ofFileMustExist)
            dlg.setFileMode(QFileDialog::ExistingFile);
        else
            dlg.setFileMode(QFileDialog::AnyFile);
        TFileDialogAnswer a;
        if (dlg.exec() != QDialog::Accepted)
            return a;
        a.Accepted = true;
        a.Files = dlg.selectedFiles();
        a.FilterIndex = std::max(1, int(filters.indexOf(dlg.selectedNameFilter())) + 1);
        return a;
    }
};

TFileDialogService *g_fileService = nullptr;

} // namespace

TMessageBoxService *MessageBoxService()
{
    static QtMessageBoxService qtService;
    return g_service ? g_service : &qtService;
}

void SetMessageBoxService(TMessageBoxService *s) { g_service = s; }

TModalResult ButtonResult(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrHelp;
    case mbClose: return mrClose;
    }
    return mrNone;
}

TMsgDlgButtons ButtonsOfFlags(unsigned f)
{
    switch (f & 0xF) {
    case MB_OKCANCEL: return mbOKCancel;
    case MB_ABORTRETRYIGNORE: return mbAbortRetryIgnore;
    case MB_YESNOCANCEL: return mbYesNoCancel;
    case MB_YESNO: return mbYesNo;
    case MB_RETRYCANCEL: return {mbRetry, mbCancel};
    default: return mbOKOnly;
    }
}

TMsgDlgType TypeOfFlags(unsigned f)
{
    switch (f & 0xF0) {
    case MB_ICONERROR: return mtError;
    case MB_ICONQUESTION: return mtConfirmation;
    case MB_ICONWARNING: return mtWarning;
    case MB_ICONINFORMATION: return mtInformation;
    default: return mtCustom;
    }
}

static int ShowRequest(TMessageBoxRequest &r)
{
    if (Application)
        Application->CancelHint();
    // The box is modal: a mouse capture would otherwise keep the input.
    if (GetCaptureControl())
        ReleaseCapture();
    return MessageBoxService()->Show(r);
}

// The box of a MessageDlg; Default names its default button (-1: OK, else
// Yes, else the first).
static int ShowMessageDlg(const QString &Caption, const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                          int Default)
{
    TMessageBoxRequest r;
    r.Type = DlgType;
    r.Buttons = Buttons.Empty() ? mbOKOnly : Buttons;
    r.Text = Msg;
    r.Caption = Caption;
    int idx = 0, def = -1, first = -1, asked = -1;
    for (TMsgDlgBtn b : kButtonOrder) {
        if (!r.Buttons.Contains(b))
            continue;
        if (first < 0)
            first = idx;
        if (b == mbOK || (b == mbYes && def < 0))
            def = idx;
        if (int(b) == Default)
            asked = idx;
        ++idx;
    }
    r.DefaultButton = asked >= 0 ? asked : def >= 0 ? def : std::max(0, first);
    return ShowRequest(r);
}

static QString MessageDlgCaption(TMsgDlgType DlgType)
{
    switch (DlgType) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: return QStringLiteral("Confirm");
    default: return Application ? Application->Title : QString();
    }
}

int MessageDlg(const QString &Caption, const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int)
{
    return ShowMessageDlg(Caption, Msg, DlgType, Buttons, -1);
}

int MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int)
{
    return ShowMessageDlg(MessageDlgCaption(DlgType), Msg, DlgType, Buttons, -1);
}

int MessageDlg(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int, TMsgDlgBtn DefaultButton)
{
    return ShowMessageDlg(MessageDlgCaption(DlgType), Msg, DlgType, Buttons, int(DefaultButton));
}

void ShowMessage(const QString &Msg)
{
    TMessageBoxRequest r;
    r.Type = mtCustom;
    r.Buttons = mbOKOnly;
    r.Text = Msg;
    r.Caption = Application ? Application->Title : QString();
    ShowRequest(r);
}

int MessageBox(HWND, const QString &Text, const QString &Caption, unsigned Flags)
{
    TMessageBoxRequest r;
    r.Type = TypeOfFlags(Flags);
    r.Buttons = ButtonsOfFlags(Flags);
    r.Text = Text;
    r.Caption = Caption.isNull() ? QStringLiteral("Error") : Caption;
    r.DefaultButton = (Flags & MB_DEFBUTTON3) ? 2 : (Flags & MB_DEFBUTTON2) ? 1 : 0;
    return ShowRequest(r);
}

// ---------------------------------------------------------------------------
// File dialogs

TFileDialogService *FileDialogService()
{
    static QtFileDialogService qtService;
    return g_fileService ? g_fileService : &qtService;
}

void SetFileDialogService(TFileDialogService *s) { g_fileService = s; }

void ParseFilter(const QString &Filter, QStringList &Names, QStringList &Masks)
{
    Names.clear();
    Masks.clear();
    if (Filter.isEmpty())
        return;
    const QStringList parts = Filter.split(QLatin1Char('|'));
    for (int i = 0; i < parts.size(); i += 2) {
        if (parts[i].isEmpty() && i + 1 >= parts.size())
            break;
        Names << parts[i];
        Masks << (i + 1 < parts.size() ? parts[i + 1] : QString());
    }
}

bool TOpenDialog::Execute()
{
    TFileDialogRequest r;
    r.Save = IsSave();
    r.Title = Title;
    r.InitialDir = InitialDir;
    r.FileName = FileName;
    ParseFilter(Filter, r.FilterNames, r.FilterMasks);
    r.FilterIndex = FilterIndex;
    // "*.mib" and ".mib" both name the extension "mib".
    QString ext = DefaultExt;
    while (ext.startsWith(QLatin1Char('*')) || ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    r.DefaultExt = ext;
    r.Options = Options;
    if (Application)
        Application->CancelHint();
    TFileDialogAnswer a = FileDialogService()->Execute(r);
    if (!a.Accepted || a.Files.isEmpty())
        return false;
    Files = a.Files;
    if (!ext.isEmpty()) {
        for (QString &f : Files)
            if (QFileInfo(f).suffix().isEmpty() && !f.endsWith(QLatin1Char('.')))
                f += QLatin1Char('.') + ext;
    }
    FileName = Files.first();
    FilterIndex = a.FilterIndex;
    return true;
}

// ---------------------------------------------------------------------------
// TTimer

TTimer::TTimer(TComponent *AOwner) : TComponent(AOwner)
{
    UpdateTimer();
}

TTimer::~TTimer()
{
    m_enabled = false;
    UpdateTimer();
}

void TTimer::SetEnabled(bool v)
{
    if (m_enabled == v)
        return;
    m_enabled = v;
    UpdateTimer();
}

void TTimer::SetInterval(int v)
{
    if (m_interval == v)
        return;
    m_interval = v;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent e)
{
    OnTimer = std::move(e);
    UpdateTimer();
}

void TTimer::Tick()
{
    if (OnTimer)
        OnTimer(this);
}

void TTimer::UpdateTimer()
{
    if (m_timerId) {
        lw::Dispatcher::Instance()->StopTimer(m_timerId);
        m_timerId = 0;
    }
    if (m_enabled && m_interval > 0 && !HasState(csDestroying) && QCoreApplication::instance())
        m_timerId = lw::Dispatcher::Instance()->StartTimer(m_interval, [this] { Tick(); });
}
