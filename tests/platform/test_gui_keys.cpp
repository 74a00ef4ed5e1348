// Keyboard input through the translation path: dialog keys, key preview,
// replaced and dropped characters, key data and accelerators.

#include "gui_test_controls.h"

using namespace lwtest;

namespace {

struct DialogForm
{
    TForm *Form;
    TLogBox *Box;
    TTestButton *Ok;
    TTestButton *Cancel;
};

} // namespace

class GuiKeys : public GuiTest
{
protected:
    DialogForm MakeDialog(MessageLog *log = nullptr)
    {
        DialogForm d;
        d.Form = NewForm();
        d.Box = new TLogBox(d.Form, log);
        d.Box->SetParent(d.Form);
        d.Box->SetBounds(10, 10, 100, 40);
        d.Ok = new TTestButton(d.Form);
        d.Ok->SetParent(d.Form);
        d.Ok->SetBounds(10, 100, 75, 25);
        d.Ok->SetCaption(QStringLiteral("OK"));
        d.Ok->Default = true;
        d.Ok->ModalResult = mrOk;
        d.Cancel = new TTestButton(d.Form);
        d.Cancel->SetParent(d.Form);
        d.Cancel->SetBounds(100, 100, 75, 25);
        d.Cancel->SetCaption(QStringLiteral("Cancel"));
        d.Cancel->Cancel = true;
        d.Cancel->ModalResult = mrCancel;
        d.Form->SetActiveControl(d.Box);
        return d;
    }
};

TEST_F(GuiKeys, EnterReachesTheDefaultButtonAndEscapeTheCancelButton)
{
    MessageLog log;
    DialogForm d = MakeDialog(&log);
    int chars = 0;
    d.Box->OnKeyPress = [&](TObject *, TKeyChar &) { ++chars; };

    EXPECT_EQ(RunModal(d.Form, [] { PressKey(VK_RETURN); }), mrOk);
    EXPECT_EQ(d.Ok->Clicks, 1);
    EXPECT_EQ(d.Cancel->Clicks, 0);
    // The dialog took the key: the focused control saw neither the key nor its character.
    EXPECT_EQ(log.Count(WM_KEYDOWN), 0);
    EXPECT_EQ(chars, 0);

    // The same form again (forms are shown many times).
    EXPECT_EQ(RunModal(d.Form, [] { PressKey(VK_ESCAPE); }), mrCancel);
    EXPECT_EQ(d.Cancel->Clicks, 1);
    EXPECT_EQ(d.Ok->Clicks, 1);
}

TEST_F(GuiKeys, AControlThatWantsAllKeysKeepsEnter)
{
    MessageLog log;
    DialogForm d = MakeDialog(&log);
    d.Box->DlgCode = DLGC_WANTALLKEYS;
    int r = RunModal(d.Form, [&] {
        PressKey(VK_RETURN);
        EXPECT_EQ(d.Ok->Clicks, 0);
        ASSERT_NE(log.Last(WM_KEYDOWN), nullptr);
        EXPECT_EQ(log.Last(WM_KEYDOWN)->WParam, WPARAM(VK_RETURN));
        ASSERT_NE(log.Last(WM_CHAR), nullptr);
        EXPECT_EQ(log.Last(WM_CHAR)->WParam, WPARAM(13));
        d.Form->SetModalResult(mrAbort);
    });
    EXPECT_EQ(r, mrAbort);
}

TEST_F(GuiKeys, KeyPreviewSeesKeysFirstAndMayReplaceOrDropCharacters)
{
    MessageLog log;
    DialogForm d = MakeDialog(&log);
    d.Box->DlgCode = DLGC_WANTCHARS;
    QStringList order;
    QString typed;
    d.Form->KeyPreview = true;
    d.Form->OnKeyDown = [&](TObject *, WORD &key, TShiftState) {
        order << QStringLiteral("form %1").arg(key);
        if (key == 'X')
            key = 0;
    };
    d.Box->OnKeyDown = [&](TObject *, WORD &key, TShiftState) { order << QStringLiteral("box %1").arg(key); };
    d.Form->OnKeyPress = [&](TObject *, TKeyChar &k) {
        if (k == u'a')
            k = u'b';
        else if (k == u'd')
            k = 0;
    };
    d.Box->OnKeyPress = [&](TObject *, TKeyChar &k) { typed += QChar(k); };
    d.Form->Show();

    TypeText(QStringLiteral("adc"));
    EXPECT_EQ(typed, QStringLiteral("bc"));
    // The window procedure sees the character as the handlers left it.
    ASSERT_NE(log.Last(WM_CHAR), nullptr);
    EXPECT_EQ(log.Last(WM_CHAR)->WParam, WPARAM(u'c'));

    order.clear();
    PressKey('X');
    // Taken by the form: the control's KeyDown does not run, but the
    // character still comes, as the platform translates keys before dispatch.
    EXPECT_EQ(order, QStringList({"form 88"}));
    EXPECT_EQ(typed, QStringLiteral("bcx"));
}

TEST_F(GuiKeys, KeyDataMarksTheNumericKeypad)
{
    struct Case
    {
        WORD vk;
        WPARAM expectedVk;
        bool keypad;
    };
    const Case cases[] = {
        {VK_DECIMAL, VK_DECIMAL, true},
        {VK_OEM_PERIOD, VK_OEM_PERIOD, false},
        {VK_NUMPAD5, VK_NUMPAD5, true},
        {'5', '5', false},
    };
    MessageLog log;
    DialogForm d = MakeDialog(&log);
    d.Box->DlgCode = DLGC_WANTCHARS;
    d.Form->Show();
    for (const Case &c : cases) {
        log.Messages.clear();
        PressKey(c.vk);
        const TMessage *down = log.Last(WM_KEYDOWN);
        const TMessage *ch = log.Last(WM_CHAR);
        ASSERT_NE(down, nullptr) << c.vk;
        ASSERT_NE(ch, nullptr) << c.vk;
        EXPECT_EQ(down->WParam, c.expectedVk);
        EXPECT_EQ((down->LParam & KF_KEYPAD_BIT22) != 0, c.keypad) << c.vk;
        EXPECT_EQ((ch->LParam & KF_KEYPAD_BIT22) != 0, c.keypad) << c.vk;
        EXPECT_EQ(down->LParam & 0xFFFF, 1); // repeat count
        const TMessage *up = log.Last(WM_KEYUP);
        ASSERT_NE(up, nullptr);
        EXPECT_NE(up->LParam & KF_UP_BIT31, 0);
    }
}

TEST_F(GuiKeys, ModifiersAreVisibleThroughGetKeyStateDuringTheHandler)
{
    DialogForm d = MakeDialog();
    bool ctrlDown = false;
    TShiftState shift = 0;
    d.Box->OnKeyDown = [&](TObject *, WORD &key, TShiftState s) {
        if (key == 'C') {
            ctrlDown = GetKeyState(VK_CONTROL) < 0;
            shift = s;
        }
    };
    d.Form->Show();
    PressKey('C', ssCtrl);
    EXPECT_TRUE(ctrlDown);
    EXPECT_EQ(shift, TShiftState(ssCtrl));
    PressKey(VK_SHIFT);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST_F(GuiKeys, TabAndShiftTabFollowTheTabOrder)
{
    TForm *f = NewForm();
    TLogBox *a = new TLogBox(f), *b = new TLogBox(f), *skip = new TLogBox(f), *c = new TLogBox(f);
    for (TLogBox *x : {a, b, skip, c})
        x->SetParent(f);
    skip->SetTabStop(false);
    c->SetTabOrder(0); // c, a, b, skip
    f->Show();
    EXPECT_TRUE(c->Focused()) << "the first control in tab order gets the focus";
    PressKey(VK_TAB);
    EXPECT_TRUE(a->Focused());
    PressKey(VK_TAB);
    EXPECT_TRUE(b->Focused());
    PressKey(VK_TAB);
    EXPECT_TRUE(c->Focused()) << "skips the control without a tab stop and wraps";
    PressKey(VK_TAB, ssShift);
    EXPECT_TRUE(b->Focused());

    // A control that wants Tab keeps the focus and gets the key.
    MessageLog log;
    b->Log = &log;
    b->DlgCode = DLGC_WANTTAB;
    PressKey(VK_TAB);
    EXPECT_TRUE(b->Focused());
    ASSERT_NE(log.Last(WM_KEYDOWN), nullptr);
    EXPECT_EQ(log.Last(WM_KEYDOWN)->WParam, WPARAM(VK_TAB));
}

TEST_F(GuiKeys, AcceleratorsClickThroughDialogChar)
{
    MessageLog log;
    DialogForm d = MakeDialog(&log);
    auto *apply = new TTestButton(d.Form);
    apply->SetParent(d.Form);
    apply->SetCaption(QStringLiteral("&Apply"));
    d.Form->Show();

    // The focused control does not want characters: "a" is an accelerator.
    PressKey('A');
    EXPECT_EQ(apply->Clicks, 1);
    EXPECT_EQ(log.Count(WM_CHAR), 0);

    // A control that wants characters gets them; Alt+letter still works.
    d.Box->DlgCode = DLGC_WANTCHARS;
    PressKey('A');
    EXPECT_EQ(apply->Clicks, 1);
    EXPECT_EQ(log.Count(WM_CHAR), 1);
    PressKey('A', ssAlt);
    EXPECT_EQ(apply->Clicks, 2);
    EXPECT_GE(log.Count(WM_SYSKEYDOWN), 1);
}
