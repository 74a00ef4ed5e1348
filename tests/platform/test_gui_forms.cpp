// Forms: modal results, the close box, nested modal forms, the error box for
// exceptions in handlers, geometry and the application loop.

#include "gui_test_controls.h"

#include "platform/ui/dialogs.h"
#include "platform/qt/native_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <type_traits>

#include <QWidget>

using namespace lwtest;

class GuiForms : public GuiTest
{
};

TEST_F(GuiForms, CloseBoxGivesCancelAndCloseQueryCanRefuse)
{
    TForm *f = NewForm();
    auto *ok = new TTestButton(f);
    ok->SetParent(f);
    ok->ModalResult = mrOk;
    bool allow = false;
    QStringList events;
    f->OnCloseQuery = [&](TObject *, bool &can) {
        events << QStringLiteral("query");
        can = allow;
    };
    f->OnClose = [&](TObject *, TCloseAction &a) {
        events << QStringLiteral("close %1").arg(int(a));
    };
    bool checked = false;
    int r = RunModal(f, [&] {
        CloseBox(f);
        // The loop asks OnCloseQuery once this handler has returned.
        Application->QueueCall([&] {
            checked = true;
            EXPECT_TRUE(f->Modal()) << "a refused close leaves the form open";
            EXPECT_EQ(f->ModalResult(), mrNone);
            EXPECT_TRUE(f->Visible());
            allow = true;
            CloseBox(f);
        });
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(r, mrCancel);
    EXPECT_EQ(events, QStringList({"query", "query", QStringLiteral("close %1").arg(int(caHide))}));
    EXPECT_FALSE(f->Visible());
    EXPECT_FALSE(f->Modal());

    // Shown again: a button's modal result closes it.
    EXPECT_EQ(RunModal(f, [&] { Click(ok); }), mrOk);
}

TEST_F(GuiForms, AModalFormOpenedFromAModalFormReturnsItsOwnResult)
{
    TForm *outer = NewForm();
    TForm *inner = NewForm(150, 80);
    auto *open = new TTestButton(outer);
    open->SetParent(outer);
    auto *yes = new TTestButton(inner);
    yes->SetParent(inner);
    yes->ModalResult = mrYes;
    auto *outerCancel = new TTestButton(outer);
    outerCancel->SetParent(outer);
    outerCancel->SetTop(40);
    outerCancel->Cancel = true;
    outerCancel->ModalResult = mrCancel;
    int innerResult = -1;
    bool outerStillModal = false;
    open->OnClick = [&](TObject *) {
        innerResult = RunModal(inner, [&] {
            // Input to the outer form is blocked while the inner one is modal.
            Click(outerCancel);
            EXPECT_EQ(outerCancel->Clicks, 0);
            Click(yes);
        });
        outerStillModal = outer->Modal() && outer->ModalResult() == mrNone;
    };
    int r = RunModal(outer, [&] {
        Click(open);
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(innerResult, mrYes);
    EXPECT_TRUE(outerStillModal);
    EXPECT_EQ(r, mrCancel);
    EXPECT_FALSE(inner->Visible());
}

TEST_F(GuiForms, AnExceptionInAClickHandlerShowsTheErrorBoxAndTheLoopGoesOn)
{
    TForm *f = NewForm();
    Application->Title = QStringLiteral("Loomwright");
    auto *bad = new TTestButton(f);
    bad->SetParent(f);
    bad->OnClick = [](TObject *) { throw Exception(QStringLiteral("Error!!! Too many varaibles selected for M-Bus!!!")); };
    auto *bad2 = new TTestButton(f);
    bad2->SetParent(f);
    bad2->SetTop(40);
    bad2->OnClick = [](TObject *) { throw EConvertError(QStringLiteral("'abc' is not a valid integer value")); };
    auto *ok = new TTestButton(f);
    ok->SetParent(f);
    ok->SetTop(80);
    ok->ModalResult = mrOk;
    int r = RunModal(f, [&] {
        Click(bad);
        ASSERT_EQ(Boxes->Count(), 1);
        EXPECT_EQ(Boxes->Last().Type, mtError);
        EXPECT_EQ(Boxes->Last().Buttons, mbOKOnly);
        EXPECT_EQ(Boxes->Last().Caption, QStringLiteral("Loomwright"));
        // Ends in punctuation: no full stop added.
        EXPECT_EQ(Boxes->Last().Text, QStringLiteral("Error!!! Too many varaibles selected for M-Bus!!!"));
        Click(bad2);
        ASSERT_EQ(Boxes->Count(), 2);
        EXPECT_EQ(Boxes->Last().Text, QStringLiteral("'abc' is not a valid integer value."));
        Click(ok);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(bad->Clicks, 1);
}

TEST_F(GuiForms, OnExceptionReplacesTheStandardBox)
{
    TForm *f = NewForm();
    auto *bad = new TTestButton(f);
    bad->SetParent(f);
    bad->OnClick = [](TObject *) { throw EListError(QStringLiteral("List index out of bounds (5)")); };
    f->Show();
    QString seen;
    Application->OnException = [&](TObject *, const Exception &e) { seen = e.ClassName() + QStringLiteral(": ") + e.Message; };
    Click(bad);
    Application->OnException = nullptr;
    EXPECT_EQ(seen, QStringLiteral("EListError: List index out of bounds (5)"));
    EXPECT_EQ(Boxes->Count(), 0);
}

TEST_F(GuiForms, ClientSizeFrameAndPosition)
{
    struct Case
    {
        TFormBorderStyle style;
        int dw, dh; // frame width and height around the client area
    };
    const Case cases[] = {{bsNone, 0, 0}, {bsSingle, 6, 25}, {bsDialog, 6, 25}, {bsSizeable, 8, 27}, {bsToolWindow, 6, 22}};
    for (const Case &c : cases) {
        TForm *f = NewForm();
        f->SetBorderStyle(c.style);
        f->SetClientSize(331, 162);
        EXPECT_EQ(f->ClientWidth(), 331) << c.style;
        EXPECT_EQ(f->ClientHeight(), 162) << c.style;
        EXPECT_EQ(f->Width(), 331 + c.dw) << c.style;
        EXPECT_EQ(f->Height(), 162 + c.dh) << c.style;
        f->SetPosition(poScreenCenter);
        f->SetCaption(QStringLiteral("New Project"));
        f->Show();
        EXPECT_EQ(f->Left(), (Screen->Width() - f->Width()) / 2);
        EXPECT_EQ(f->Top(), (Screen->Height() - f->Height()) / 2);
        EXPECT_EQ(lw::NativeWidget(f)->size(), QSize(331, 162));
        EXPECT_EQ(WindowCaption(f), QStringLiteral("New Project"));
        f->Hide();
    }
}

TEST_F(GuiForms, StylesReachTheWindow)
{
    TForm *f = NewForm();
    f->SetBorderStyle(bsNone);
    f->SetFormStyle(fsStayOnTop);
    f->SetAlphaBlend(true);
    f->SetAlphaBlendValue(192);
    f->Show();
    EXPECT_TRUE(f->ExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(f->ExStyle() & WS_EX_LAYERED);
    EXPECT_TRUE(f->Style() & WS_POPUP);
    EXPECT_TRUE(lw::NativeWidget(f)->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(lw::NativeWidget(f)->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_NEAR(lw::NativeWidget(f)->windowOpacity(), 192 / 255.0, 0.01);
}

namespace {
class TMainForm : public TForm
{
public:
    explicit TMainForm(TComponent *o) : TForm(o)
    {
        SetClientSize(200, 100);
        OnCreate = [this](TObject *) { ++Created; };
    }
    int Created = 0;
};
} // namespace

TEST_F(GuiForms, RunEndsWhenTheMainFormCloses)
{
    TMainForm *main = nullptr;
    Application->CreateForm(main);
    Forms.push_back(main);
    EXPECT_EQ(Application->MainForm(), main);
    EXPECT_EQ(main->Created, 1);
    int shows = 0;
    main->OnShow = [&](TObject *) { ++shows; };
    Application->QueueCall([&] { CloseBox(main); });
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(shows, 1);
    EXPECT_FALSE(main->Visible());
}

TEST_F(GuiForms, MessageBoxesGoThroughTheService)
{
    Boxes->Answer(mrNo);
    EXPECT_EQ(MessageDlg(QStringLiteral("The File already exists! Do you want to overwrite the file?"),
                         mtConfirmation, mbYesNoCancel),
              mrNo);
    EXPECT_EQ(Boxes->Last().Type, mtConfirmation);
    EXPECT_EQ(Boxes->Last().Buttons, mbYesNoCancel);
    // Without a scripted answer the default button answers: Yes.
    EXPECT_EQ(Application->MessageBox(QStringLiteral("Continue?"), QStringLiteral("Loomwright"), MB_YESNO | MB_ICONWARNING), IDYES);
    EXPECT_EQ(Boxes->Last().Type, mtWarning);
    EXPECT_EQ(Boxes->Last().Buttons, mbYesNo);
    EXPECT_EQ(MessageBox(nullptr, QStringLiteral("Error! Project not Valid"), QStringLiteral("Error"), MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(Boxes->Last().Type, mtError);
    EXPECT_EQ(Boxes->Count(), 3);
}

TEST_F(GuiForms, ButtonsAreASetThatStreamingAddsTo)
{
    static_assert((TMsgDlgButtons() << mbYes << mbNo) == mbYesNo);
    static_assert((mbYesNoCancel >> mbCancel) == mbYesNo);
    static_assert(!std::is_convertible_v<unsigned, TMsgDlgButtons>, "a number is no set of buttons");
    Boxes->Answer(mrYes);
    EXPECT_EQ(MessageDlg(QStringLiteral("Do you want to exit without saving changes?"), mtConfirmation,
                         TMsgDlgButtons() << mbYes << mbNo, 0),
              mrYes);
    EXPECT_EQ(Boxes->Last().Buttons, mbYesNo);
    // An empty set shows OK.
    MessageDlg(QStringLiteral("x"), mtError, TMsgDlgButtons());
    EXPECT_EQ(Boxes->Last().Buttons, mbOKOnly);
}

// The real box: a long path wraps inside it, and text is never markup.
TEST_F(GuiForms, QtMessageBoxWrapsALongPathAndShowsPlainText)
{
    TMessageBoxService *Recorder = MessageBoxService();
    SetMessageBoxService(nullptr);
    const QString Path = QStringLiteral("Error! The file cannot be read: ") +
                         QStringLiteral("/home/engineer/Loomwright/PROJECTS/").repeated(6) + QStringLiteral("<b>ParGen</b>.xml");
    QSize Box_Size;
    QString Shown;
    int Label_Width = 0, Label_Needs = 0;
    bool Plain = false;
    QTimer::singleShot(0, [&] {
        for (QWidget *W : QApplication::topLevelWidgets())
            if (auto *Box = qobject_cast<QMessageBox *>(W); Box && Box->isVisible()) {
                Box_Size = Box->size();
                if (auto *L = Box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                    Shown = L->text();
                    Plain = L->textFormat() == Qt::PlainText;
                    Label_Width = L->width();
                    Label_Needs = L->minimumSizeHint().width(); // its longest piece that cannot wrap
                }
                Box->buttons().first()->click();
            }
    });
    MessageDlg(Path, mtError, mbOKOnly);
    SetMessageBoxService(Recorder);
    ASSERT_TRUE(Box_Size.isValid());
    EXPECT_LE(Box_Size.width(), Screen->Width());
    EXPECT_LE(Label_Needs, Label_Width) << "the path is cut, not wrapped";
    EXPECT_EQ(Shown, Path);
    EXPECT_TRUE(Plain);
}

TEST_F(GuiForms, SaveDialogKeepsTheNameAddsTheExtensionAndNeverAsksToOverwrite)
{
    ScopedFileDialogs dialogs;
    TSaveDialog sd(nullptr);
    sd.Filter = QStringLiteral("CSV (MS-DOS) (*.csv)|*.csv|Management Information Base (*.mib)|*.mib");
    sd.FilterIndex = 2;
    sd.DefaultExt = QStringLiteral("*.mib");
    sd.InitialDir = QStringLiteral("/tmp/projects/P1");
    sd.FileName = QStringLiteral("first");
    dialogs->Accept(QStringLiteral("/tmp/projects/P1/agent"), 2);
    ASSERT_TRUE(sd.Execute());
    ASSERT_EQ(dialogs->Requests.size(), 1u);
    const TFileDialogRequest &r = dialogs->Requests[0];
    EXPECT_TRUE(r.Save);
    EXPECT_EQ(r.FilterNames, QStringList({"CSV (MS-DOS) (*.csv)", "Management Information Base (*.mib)"}));
    EXPECT_EQ(r.FilterMasks, QStringList({"*.csv", "*.mib"}));
    EXPECT_EQ(r.FilterIndex, 2);
    EXPECT_EQ(r.DefaultExt, QStringLiteral("mib"));
    EXPECT_EQ(r.InitialDir, QStringLiteral("/tmp/projects/P1"));
    EXPECT_FALSE(r.Options & ofOverwritePrompt);
    EXPECT_EQ(sd.FileName, QStringLiteral("/tmp/projects/P1/agent.mib"));

    // Cancelled: false, and the last name is kept for the next call.
    dialogs->Cancel();
    EXPECT_FALSE(sd.Execute());
    EXPECT_EQ(dialogs->Requests[1].FileName, QStringLiteral("/tmp/projects/P1/agent.mib"));
    EXPECT_EQ(sd.FileName, QStringLiteral("/tmp/projects/P1/agent.mib"));

    // A name with an extension keeps it.
    dialogs->Accept(QStringLiteral("/tmp/x/list.csv"), 1);
    ASSERT_TRUE(sd.Execute());
    EXPECT_EQ(sd.FileName, QStringLiteral("/tmp/x/list.csv"));
    EXPECT_EQ(sd.FilterIndex, 1);
}

// The toolkit's own dialog lists each filter by its description as written:
// masks already in it are not repeated, a bare description shows its masks,
// and a description with brackets of its own over one file name (the
// PROFINET export's) does not show the name.
TEST_F(GuiForms, TheSaveDialogListsEachFilterByItsDescription)
{
    TSaveDialog sd(nullptr);
    sd.Filter = QStringLiteral("CSV (MS-DOS) (*.csv)|*.csv|XML File|*.xml|Texts (*.txt;*.log)|*.txt;*.log|"
                               "PROFINET XML (*.xml)|GSDML-V2.31-MorvikCorp-TK52320-20250101.xml");
    QStringList Shown;
    QTimer Look;
    Look.setInterval(20);
    QObject::connect(&Look, &QTimer::timeout, [&] {
        auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        if (auto *types = dlg->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                Shown << types->itemText(i);
        dlg->reject();
    });
    Look.start();
    EXPECT_FALSE(sd.Execute());
    EXPECT_EQ(Shown,
              QStringList({"CSV (MS-DOS) (*.csv)", "XML File (*.xml)", "Texts (*.txt *.log)", "PROFINET XML (*.xml)"}));
}

TEST_F(GuiForms, TimerFiresUntilDisabled)
{
    TTimer t(nullptr);
    int ticks = 0;
    t.SetInterval(5);
    t.OnTimer = [&](TObject *) {
        ++ticks;
        if (ticks == 2)
            t.SetEnabled(false); // as the update check does while it runs
    };
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 2; }));
    WaitUntil([] { return false; }, 30);
    EXPECT_EQ(ticks, 2);
}
