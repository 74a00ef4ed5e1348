// Focus changes: the messages name the other window, and the enter/exit
// notifications follow the control tree.

#include "gui_test_controls.h"

using namespace lwtest;

class GuiFocus : public GuiTest
{
};

TEST_F(GuiFocus, AFocusChangeNamesTheWindowThatGainsTheFocus)
{
    TForm *f = NewForm();
    MessageLog la, lb;
    auto *a = new TLogBox(f, &la);
    auto *b = new TLogBox(f, &lb);
    a->SetParent(f);
    b->SetParent(f);
    b->SetLeft(100);
    f->Show();
    ASSERT_TRUE(a->Focused());
    QStringList order;
    a->OnExit = [&](TObject *) { order << QStringLiteral("a exit"); };
    b->OnEnter = [&](TObject *) { order << QStringLiteral("b enter"); };
    la.Messages.clear();

    b->SetFocus();
    ASSERT_NE(la.Last(WM_KILLFOCUS), nullptr);
    EXPECT_EQ(HWND(la.Last(WM_KILLFOCUS)->WParam), b->Handle());
    ASSERT_NE(lb.Last(WM_SETFOCUS), nullptr);
    EXPECT_EQ(HWND(lb.Last(WM_SETFOCUS)->WParam), a->Handle());
    EXPECT_EQ(order, QStringList({"a exit", "b enter"}));
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(GetFocus(), b->Handle());
    EXPECT_EQ(Screen->ActiveControl(), b);
    EXPECT_EQ(f->ActiveControl(), b);

    // The same through user input: a click on a control that takes the focus.
    auto *btn = new TTestButton(f);
    btn->SetParent(f);
    btn->SetTop(150);
    lb.Messages.clear();
    Click(btn);
    ASSERT_NE(lb.Last(WM_KILLFOCUS), nullptr);
    EXPECT_EQ(HWND(lb.Last(WM_KILLFOCUS)->WParam), btn->Handle());
    EXPECT_EQ(btn->Clicks, 1);
}

TEST_F(GuiFocus, EnterAndExitWalkUpAndDownTheTree)
{
    TForm *f = NewForm();
    auto *p1 = new TLogBox(f);
    auto *p2 = new TLogBox(f);
    for (TLogBox *p : {p1, p2}) {
        p->SetParent(f);
        p->SetTabStop(false);
        p->SetBounds(p == p1 ? 0 : 150, 0, 140, 100);
    }
    auto *a = new TLogBox(f);
    auto *b = new TLogBox(f);
    a->SetParent(p1);
    b->SetParent(p2);
    QStringList order;
    for (auto [c, n] : {std::pair{p1, "p1"}, {p2, "p2"}, {a, "a"}, {b, "b"}}) {
        const QString name = QString::fromLatin1(n);
        c->OnEnter = [&order, name](TObject *) { order << name + QStringLiteral(" enter"); };
        c->OnExit = [&order, name](TObject *) { order << name + QStringLiteral(" exit"); };
    }
    f->SetActiveControl(a);
    f->Show();
    EXPECT_EQ(order, QStringList({"p1 enter", "a enter"}));
    order.clear();
    PressKey(VK_TAB);
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(order, QStringList({"a exit", "p1 exit", "p2 enter", "b enter"}));
}

TEST_F(GuiFocus, HidingOrDisablingTheFocusedControlMovesTheFocusAway)
{
    TForm *f = NewForm();
    auto *a = new TLogBox(f);
    a->SetParent(f);
    f->Show();
    ASSERT_TRUE(a->Focused());
    a->SetEnabled(false);
    EXPECT_FALSE(a->Focused());
    EXPECT_FALSE(a->CanFocus());
    EXPECT_THROW(f->SetActiveControl(a), EInvalidOperation);
    a->SetEnabled(true);
    a->SetFocus();
    EXPECT_TRUE(a->Focused());
    delete a;
    EXPECT_EQ(f->ActiveControl(), nullptr);
    EXPECT_EQ(FindControl(GetFocus()), f);
}

TEST_F(GuiFocus, ActivatingAnotherFormMovesTheFocusAndFiresDeactivate)
{
    TForm *f1 = NewForm();
    TForm *f2 = NewForm();
    MessageLog l1;
    auto *a = new TLogBox(f1, &l1);
    a->SetParent(f1);
    auto *b = new TLogBox(f2);
    b->SetParent(f2);
    QStringList order;
    f1->OnDeactivate = [&](TObject *) { order << QStringLiteral("f1 deactivate"); };
    f2->OnActivate = [&](TObject *) { order << QStringLiteral("f2 activate"); };
    f2->OnShow = [&](TObject *) { order << QStringLiteral("f2 show"); };
    f1->Show();
    ASSERT_TRUE(a->Focused());
    f2->Show();
    EXPECT_EQ(order, QStringList({"f2 show", "f1 deactivate", "f2 activate"}));
    EXPECT_TRUE(b->Focused());
    EXPECT_EQ(HWND(l1.Last(WM_KILLFOCUS)->WParam), b->Handle());
    EXPECT_EQ(Screen->ActiveForm(), f2);
    f2->Hide();
    EXPECT_EQ(Screen->ActiveForm(), f1);
    EXPECT_TRUE(a->Focused());
}
