// Windows beyond painting: XOR feedback on the overlay, activation by click
// and its messages, and a control that wraps a native Qt editing widget.

#include "gui_test_controls.h"
#include "platform/qt/native_widget.h"

#include <QLineEdit>
#include <QWidget>

using namespace lwtest;

namespace {

// A control whose window is a native Qt line edit, as the standard edit
// controls are built.
class TNativeEdit : public TWinControl
{
public:
    explicit TNativeEdit(TComponent *AOwner) : TWinControl(AOwner)
    {
        SetTabStop(true);
        SetBounds(0, 0, 120, 22);
    }
    QLineEdit *Edit = nullptr;

protected:
    TNativeWindow *CreateNativeWindow(TNativeWindow *parent) override
    {
        Edit = new QLineEdit(lw::Q(parent));
        return lw::N(Edit);
    }
    LRESULT DialogCode() override { return DLGC_WANTCHARS | DLGC_WANTARROWS; }
};

class TActivationForm : public TForm
{
public:
    using TForm::TForm;
    LRESULT MouseActivateAnswer = MA_ACTIVATE;
    MessageLog Log;
    void WndProc(TMessage &m) override
    {
        Log.Messages.push_back(m);
        if (m.Msg == WM_MOUSEACTIVATE) {
            m.Result = MouseActivateAnswer;
            return;
        }
        TForm::WndProc(m);
    }
};

} // namespace

class GuiWindows : public GuiTest
{
};

TEST_F(GuiWindows, XorFeedbackOnTheOverlaySurvivesRepaintsAndErasesItself)
{
    TForm *f = NewForm();
    f->SetColor(clWhite);
    auto *a = new TLogBox(f);
    a->SetParent(f);
    a->SetBounds(0, 0, 100, 60);
    f->Show();
    Screenshot(f);
    TCanvas *ov = a->OverlayCanvas();
    ov->Pen()->SetMode(pmXor);
    ov->Pen()->SetColor(clWhite);
    ov->MoveTo(50, 0);
    ov->LineTo(50, 60);
    QImage shot = Screenshot(f);
    // The box's white inverted to black under the line, its red ellipse to cyan.
    EXPECT_EQ(shot.pixel(50, 3) & 0xFFFFFF, 0u);
    EXPECT_EQ(shot.pixel(50, 30) & 0xFFFFFF, 0x00FFFFu);
    a->Invalidate();
    shot = Screenshot(f);
    EXPECT_EQ(shot.pixel(50, 3) & 0xFFFFFF, 0u) << "a repaint keeps the feedback line";
    ov->MoveTo(50, 0);
    ov->LineTo(50, 60);
    shot = Screenshot(f);
    EXPECT_EQ(shot.pixel(50, 3) & 0xFFFFFF, 0xFFFFFFu) << "drawn twice, the line is gone";
    EXPECT_EQ(shot.pixel(50, 30) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(GuiWindows, AClickActivatesAFormUnlessItAnswersNoActivate)
{
    auto *f1 = new TActivationForm(nullptr);
    Forms.push_back(f1);
    f1->SetClientSize(200, 100);
    TForm *f2 = NewForm();
    f1->Show();
    f2->Show();
    ASSERT_EQ(Screen->ActiveForm(), f2);
    // On an X server the window manager's answers to both showings come
    // late: the clicks below are the user's, after them.
    QWidget *w2 = lw::NativeWidget(f2);
    WaitUntil([w2] { return w2->isActiveWindow(); }, 3000);
    ASSERT_EQ(Screen->ActiveForm(), f2);
    // The form losing activation is told which window gains it.
    const TMessage *act = f1->Log.Last(WM_ACTIVATE);
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->WParam, WPARAM(WA_INACTIVE));
    EXPECT_EQ(HWND(act->LParam), f2->Handle());

    int clicks = 0;
    f1->OnClick = [&](TObject *) { ++clicks; };
    f1->MouseActivateAnswer = MA_NOACTIVATE;
    Click(f1, 10, 10);
    EXPECT_EQ(Screen->ActiveForm(), f2);
    EXPECT_EQ(clicks, 1);

    f1->MouseActivateAnswer = MA_ACTIVATE;
    Click(f1, 10, 10);
    EXPECT_EQ(Screen->ActiveForm(), f1);
    EXPECT_TRUE(f1->Active());
    EXPECT_FALSE(f2->Active());
    EXPECT_EQ(clicks, 2);
}

TEST_F(GuiWindows, ANativeEditGetsTheKeysTheHandlersLeave)
{
    TForm *f = NewForm();
    auto *e = new TNativeEdit(f);
    e->SetParent(f);
    auto *ok = new TTestButton(f);
    ok->SetParent(f);
    ok->SetTop(60);
    ok->Default = true;
    ok->ModalResult = mrOk;
    e->OnKeyPress = [](TObject *, TKeyChar &k) {
        if (k == u'a')
            k = u'x';
        else if (k == u'#')
            k = 0;
    };
    bool eatDelete = false;
    e->OnKeyDown = [&](TObject *, WORD &key, TShiftState) {
        if (key == VK_DELETE && eatDelete)
            key = 0;
    };
    int r = RunModal(f, [&] {
        ASSERT_TRUE(e->Focused());
        TypeText(QStringLiteral("ab#c"));
        EXPECT_EQ(e->Edit->text(), QStringLiteral("xbc"));
        // Backspace deletes on its character, so dropping the character keeps the text.
        e->OnKeyPress = [](TObject *, TKeyChar &k) {
            if (k == 8)
                k = 0;
        };
        PressKey(VK_BACK);
        EXPECT_EQ(e->Edit->text(), QStringLiteral("xbc"));
        PressKey(VK_HOME);
        eatDelete = true;
        PressKey(VK_DELETE);
        EXPECT_EQ(e->Edit->text(), QStringLiteral("xbc"));
        eatDelete = false;
        PressKey(VK_DELETE);
        EXPECT_EQ(e->Edit->text(), QStringLiteral("bc"));
        // Enter is not wanted by the edit: the default button takes it.
        PressKey(VK_RETURN);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(ok->Clicks, 1);
}

TEST_F(GuiWindows, ANativeWindowTakesTheFocusOnAClick)
{
    TForm *f = NewForm();
    auto *box = new TLogBox(f);
    box->SetParent(f);
    auto *e = new TNativeEdit(f);
    e->SetParent(f);
    e->SetTop(60);
    f->Show();
    ASSERT_TRUE(box->Focused());
    Click(e, 5, 5);
    EXPECT_TRUE(e->Focused());
    EXPECT_EQ(f->ActiveControl(), e);
}
