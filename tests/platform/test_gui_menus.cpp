// Pop-up menus: items picked by mouse and keyboard while Popup runs, sub-menus,
// radio items, right-click pop-ups, the raw menu calls and shortcut texts.

#include "gui_test_controls.h"

#include "platform/ui/menus.h"

using namespace lwtest;

namespace {

TMenuItem *AddItem(TMenuItem *parent, const QString &caption, QStringList *log = nullptr)
{
    auto *it = new TMenuItem(nullptr);
    it->SetCaption(caption);
    if (log)
        it->OnClick = [log, caption](TObject *) { *log << caption; };
    parent->Add(it);
    return it;
}

// Runs actions inside the open menu (from the queue), then pops it up.
void PopupWith(TPopupMenu *m, int x, int y, const std::function<void(TPopupMenuWindow *)> &actions)
{
    bool ran = false;
    Application->QueueCall([&] {
        ran = true;
        TPopupMenuWindow *w = TPopupMenu::ActivePopupWindow();
        ASSERT_NE(w, nullptr) << "the menu is not open";
        actions(w);
        // A menu the actions left open is closed, as a failure.
        if (TPopupMenu::ActivePopupWindow()) {
            ADD_FAILURE() << "the actions left the menu open";
            PressKey(VK_ESCAPE);
        }
    });
    m->Popup(x, y);
    EXPECT_TRUE(ran);
    ProcessMessages(); // the chosen item's click comes from the queue
}

void ClickItem(TPopupMenuWindow *w, int index)
{
    const TRect r = w->ItemRect(index);
    MouseMove(w, r.Left + 10, r.Top + 3);
    Click(w, r.Left + 10, r.Top + 3);
}

} // namespace

class GuiMenus : public GuiTest
{
};

TEST_F(GuiMenus, PopupRunsUntilAnItemIsPickedThenClicksIt)
{
    TForm *f = NewForm();
    f->Show();
    TPopupMenu menu(f);
    QStringList log;
    AddItem(menu.Items(), QStringLiteral("&Open"), &log);
    AddItem(menu.Items(), QStringLiteral("-"));
    TMenuItem *save = AddItem(menu.Items(), QStringLiteral("&Save"), &log);
    TMenuItem *hidden = AddItem(menu.Items(), QStringLiteral("Hidden"), &log);
    hidden->Visible = false;
    TMenuItem *off = AddItem(menu.Items(), QStringLiteral("&Disabled"), &log);
    off->Enabled = false;
    int popups = 0;
    menu.OnPopup = [&](TObject *) { ++popups; };

    // Mouse.
    PopupWith(&menu, 100, 100, [&](TPopupMenuWindow *w) {
        EXPECT_EQ(w->Left(), 100);
        EXPECT_TRUE(w->ItemRect(3).IsEmpty()) << "hidden items take no room";
        ClickItem(w, 4); // disabled: nothing
        EXPECT_NE(TPopupMenu::ActivePopupWindow(), nullptr);
        ClickItem(w, 1); // separator: nothing
        EXPECT_TRUE(log.isEmpty());
        ClickItem(w, 2);
    });
    EXPECT_EQ(log, QStringList{"&Save"});
    EXPECT_EQ(menu.ChosenItem(), save);
    EXPECT_EQ(popups, 1);

    // Keyboard: arrows skip the separator; Enter picks; the accelerator picks at once.
    log.clear();
    PopupWith(&menu, 50, 50, [&](TPopupMenuWindow *w) {
        PressKey(VK_DOWN);
        EXPECT_EQ(w->HotIndex(), 0);
        PressKey(VK_DOWN);
        EXPECT_EQ(w->HotIndex(), 2);
        PressKey(VK_RETURN);
    });
    PopupWith(&menu, 50, 50, [&](TPopupMenuWindow *) { PressKey('O'); });
    EXPECT_EQ(log, (QStringList{"&Save", "&Open"}));

    // Escape and a press outside cancel.
    log.clear();
    PopupWith(&menu, 50, 50, [&](TPopupMenuWindow *) { PressKey(VK_ESCAPE); });
    PopupWith(&menu, 50, 50, [&](TPopupMenuWindow *) { Click(f, 250, 150); });
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(menu.ChosenItem(), nullptr);
}

TEST_F(GuiMenus, SubMenusRadioItemsAndAutoCheck)
{
    TForm *f = NewForm();
    f->Show();
    TPopupMenu menu(f);
    QStringList log;
    TMenuItem *units = AddItem(menu.Items(), QStringLiteral("&Units"));
    TMenuItem *c = AddItem(units, QStringLiteral("&Celsius"), &log);
    TMenuItem *k = AddItem(units, QStringLiteral("&Kelvin"), &log);
    for (TMenuItem *it : {c, k}) {
        it->RadioItem = true;
        it->AutoCheck = true;
        it->GroupIndex = 1;
    }
    c->SetChecked(true);
    TMenuItem *grid = AddItem(menu.Items(), QStringLiteral("&Grid"), &log);
    grid->AutoCheck = true;
    grid->ShortCut = ShortCut('G', ssCtrl);

    PopupWith(&menu, 10, 10, [&](TPopupMenuWindow *w) {
        ClickItem(w, 0); // opens the sub-menu
        TPopupMenuWindow *sub = w->SubMenu();
        ASSERT_NE(sub, nullptr);
        EXPECT_GE(sub->Left(), w->Left() + w->Width() - 3);
        ClickItem(sub, 1);
    });
    EXPECT_EQ(log, QStringList{"&Kelvin"});
    EXPECT_TRUE(k->Checked());
    EXPECT_FALSE(c->Checked()) << "radio items of a group exclude each other";

    // Keyboard into and out of the sub-menu.
    PopupWith(&menu, 10, 10, [&](TPopupMenuWindow *w) {
        PressKey(VK_DOWN);
        PressKey(VK_RIGHT);
        ASSERT_NE(w->SubMenu(), nullptr);
        EXPECT_EQ(w->SubMenu()->HotIndex(), 0);
        PressKey(VK_LEFT);
        EXPECT_EQ(w->SubMenu(), nullptr);
        PressKey(VK_DOWN);
        PressKey(VK_RETURN);
    });
    EXPECT_TRUE(grid->Checked()) << "AutoCheck toggles";

    // Shortcuts run the item without opening the menu.
    EXPECT_TRUE(menu.IsShortCut('G', ssCtrl));
    EXPECT_FALSE(grid->Checked());
    EXPECT_FALSE(menu.IsShortCut('G', 0));
}

TEST_F(GuiMenus, RightClickShowsThePopupMenuOfTheControlOrItsParent)
{
    TForm *f = NewForm();
    auto *box = new TLogBox(f);
    box->SetParent(f);
    box->SetBounds(10, 10, 80, 40);
    TPopupMenu menu(f);
    QStringList log;
    AddItem(menu.Items(), QStringLiteral("Copy"), &log);
    f->SetPopupMenu(&menu);
    f->Show();
    TPoint shown;
    menu.OnPopup = [&](TObject *) {
        Application->QueueCall([&] {
            TPopupMenuWindow *w = TPopupMenu::ActivePopupWindow();
            ASSERT_NE(w, nullptr);
            shown = TPoint(w->Left(), w->Top());
            ClickItem(w, 0);
        });
    };
    Click(box, 20, 15, Qt::RightButton);
    ProcessMessages();
    EXPECT_EQ(log, QStringList{"Copy"});
    EXPECT_EQ(menu.PopupComponent, box);
    EXPECT_EQ(shown, box->ClientToScreen(TPoint(20, 15)));

    // A handled OnContextPopup keeps the menu shut.
    menu.OnPopup = [&](TObject *) { ADD_FAILURE() << "the menu opened"; };
    box->OnContextPopup = [](TObject *, TPoint, bool &handled) { handled = true; };
    Click(box, 20, 15, Qt::RightButton);
    EXPECT_EQ(log.size(), 1);
}

TEST_F(GuiMenus, RawMenusReturnOrPostTheChosenCommand)
{
    TForm *f = NewForm();
    auto *box = new TLogBox(f);
    box->SetParent(f);
    MessageLog posted;
    box->OnMessage = [&](TMessage &m) {
        if (m.Msg == WM_COMMAND)
            posted.Messages.push_back(m);
    };
    f->Show();
    HMENU m = CreatePopupMenu();
    AppendMenu(m, MF_STRING, 1, QStringLiteral("mA"));
    AppendMenu(m, MF_SEPARATOR, 0, QString());
    AppendMenu(m, MF_STRING | MF_CHECKED, 2, QStringLiteral("µA"));
    AppendMenu(m, MF_GRAYED, 3, QStringLiteral("A"));

    UINT r = 0;
    Application->QueueCall([] {
        PressKey(VK_UP); // the grayed item is reachable but cannot be picked
        PressKey(VK_RETURN);
        PressKey(VK_UP);
        PressKey(VK_RETURN);
    });
    r = TrackPopupMenu(m, TPM_LEFTBUTTON | TPM_RETURNCMD, 30, 30, 0, box->Handle(), nullptr);
    EXPECT_EQ(r, 2u);
    EXPECT_TRUE(posted.Messages.empty());

    Application->QueueCall([] { PressKey(VK_DOWN); PressKey(VK_RETURN); });
    r = TrackPopupMenu(m, TPM_LEFTBUTTON, 30, 30, 0, box->Handle(), nullptr);
    EXPECT_EQ(r, 1u);
    ProcessMessages();
    ASSERT_EQ(posted.Messages.size(), 1u);
    EXPECT_EQ(LoWord(posted.Messages[0].WParam), 1);
    EXPECT_EQ(HiWord(posted.Messages[0].WParam), 0);

    Application->QueueCall([] { PressKey(VK_ESCAPE); });
    EXPECT_EQ(TrackPopupMenu(m, TPM_RETURNCMD, 30, 30, 0, box->Handle(), nullptr), 0u);
    EXPECT_TRUE(DestroyMenu(m));
}

TEST(Menus, ShortCutTextRoundTrips)
{
    struct Case
    {
        WORD key;
        TShiftState shift;
        const char *text;
    };
    const Case cases[] = {
        {'S', ssCtrl, "Ctrl+S"}, {VK_DELETE, ssShift, "Shift+Del"}, {VK_F5, 0, "F5"},
        {VK_INSERT, ssCtrl, "Ctrl+Ins"}, {'1', ssAlt | ssCtrl, "Ctrl+Alt+1"}, {VK_RETURN, 0, "Enter"},
    };
    for (const Case &c : cases) {
        const TShortCut sc = ShortCut(c.key, c.shift);
        EXPECT_EQ(ShortCutToText(sc), QString::fromLatin1(c.text));
        EXPECT_EQ(TextToShortCut(QString::fromLatin1(c.text)), sc) << c.text;
        WORD k;
        TShiftState s;
        ShortCutToKey(sc, k, s);
        EXPECT_EQ(k, c.key);
        EXPECT_EQ(s, c.shift);
    }
    EXPECT_EQ(TextToShortCut(QStringLiteral("Ctrl+Nothing")), scNone);
    EXPECT_EQ(ShortCutToText(scNone), QString());
}

TEST_F(GuiMenus, APopupFromAModalFormTakesClicks)
{
    TForm *f = NewForm(200, 120);
    TPopupMenu menu(f);
    QStringList log;
    AddItem(menu.Items(), QStringLiteral("One"), &log);
    AddItem(menu.Items(), QStringLiteral("Two"), &log);
    const int r = RunModal(f, [&] {
        PopupWith(&menu, 40, 40, [&](TPopupMenuWindow *w) { ClickItem(w, 1); });
        f->SetModalResult(mrOk);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(log, QStringList{"Two"});
}
