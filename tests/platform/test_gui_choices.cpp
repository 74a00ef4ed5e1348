// Combo boxes, list boxes, check-list boxes and scroll bars driven as a user
// drives them, with the notifications their parent sees.

#include "gui_test_controls.h"

#include "platform/ui/combobox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/scrollbar.h"

using namespace lwtest;

namespace {

// A form that notes the notifications (WM_COMMAND, WM_HSCROLL, WM_VSCROLL) of its
// children; Codes lists their codes (high word for commands, low word for scrolling).
class TNotifyForm : public TForm
{
public:
    using TForm::TForm;
    std::vector<TMessage> Notes;
    QStringList Codes(UINT msg = WM_COMMAND) const
    {
        QStringList l;
        for (const TMessage &m : Notes)
            if (m.Msg == msg)
                l << QString::number(msg == WM_COMMAND ? HiWord(m.WParam) : LoWord(m.WParam));
        return l;
    }
    void WndProc(TMessage &m) override
    {
        if (m.Msg == WM_COMMAND || m.Msg == WM_HSCROLL || m.Msg == WM_VSCROLL)
            Notes.push_back(m);
        TForm::WndProc(m);
    }
};

QString S(int v)
{
    return QString::number(v);
}

} // namespace

class GuiChoices : public GuiTest
{
protected:
    TComboBox *NewCombo(TWinControl *parent, TComboBoxStyle style, const QStringList &items)
    {
        auto *c = new TComboBox(parent);
        c->SetParent(parent);
        c->SetStyle(style);
        c->SetBounds(10, 10, 120, 21);
        c->Items()->AddStrings(items);
        return c;
    }
};

TEST_F(GuiChoices, ComboItemIndexOutOfRangeGivesMinusOneAndTextFollowsTheIndex)
{
    TForm *f = NewForm();
    const QStringList items{"1200", "9600", "19200"};
    for (TComboBoxStyle style : {csDropDownList, csDropDown}) {
        TComboBox *c = NewCombo(f, style, items);
        struct Case
        {
            int write, index;
            const char *text;
        };
        const Case cases[] = {{1, 1, "9600"}, {3, -1, ""}, {2, 2, "19200"}, {-5, -1, ""}, {0, 0, "1200"}, {100, -1, ""}, {-1, -1, ""}};
        for (const Case &k : cases) {
            c->SetItemIndex(k.write);
            EXPECT_EQ(c->ItemIndex(), k.index) << "write " << k.write;
            EXPECT_EQ(c->Text(), QString::fromLatin1(k.text)) << "write " << k.write;
            EXPECT_EQ(c->Perform(CB_GETCURSEL, 0, 0), LRESULT(k.index));
        }
        QString s;
        EXPECT_EQ(c->Perform(CB_GETLBTEXT, 2, LPARAM(&s)), 5);
        EXPECT_EQ(s, QStringLiteral("19200"));
        EXPECT_EQ(c->Perform(CB_GETLBTEXT, 3, LPARAM(&s)), CB_ERR);
        EXPECT_EQ(c->Perform(CB_SETCURSEL, 7, 0), CB_ERR);

        // Text picks the matching item; a text that is no item leaves none selected.
        c->SetText(QStringLiteral("9600"));
        EXPECT_EQ(c->ItemIndex(), 1);
        c->SetText(QStringLiteral("4800"));
        EXPECT_EQ(c->ItemIndex(), -1);
        EXPECT_EQ(c->Text(), style == csDropDown ? QStringLiteral("4800") : QString());

        // The selection follows its item when lines come and go.
        c->SetItemIndex(1);
        c->Items()->Insert(0, QStringLiteral("300"));
        EXPECT_EQ(c->ItemIndex(), 2);
        c->Items()->Delete(0);
        EXPECT_EQ(c->ItemIndex(), 1);
        c->Items()->Delete(1);
        EXPECT_EQ(c->ItemIndex(), -1);
        c->Items()->Clear();
        EXPECT_EQ(c->ItemIndex(), -1);
        EXPECT_EQ(c->Text(), QString());
    }
}

TEST_F(GuiChoices, ComboNotificationsReachTheParentAndFireTheEvents)
{
    auto *f = NewForm<TNotifyForm>();
    TComboBox *c = NewCombo(f, csDropDownList, {"COM1", "COM2", "COM3", "COM4"});
    QStringList events;
    c->OnClick = [&](TObject *) { events << "click"; };
    c->OnChange = [&](TObject *) { events << "change " + S(c->ItemIndex()); };
    c->OnDropDown = [&](TObject *) { events << "dropdown"; };
    c->OnCloseUp = [&](TObject *) { events << "closeup " + S(c->ItemIndex()); };
    f->Show();

    // A click on the combo drops the list; a click on an item picks it and closes.
    Click(c);
    ASSERT_TRUE(c->DroppedDown());
    EXPECT_TRUE(c->Focused());
    TComboDropList *list = c->DropList();
    EXPECT_TRUE(list->Showing());
    EXPECT_EQ(list->Items()->Count(), 4);
    const TRect r = list->ItemRect(2);
    MouseMove(list, r.Left + 5, r.Top + 3);
    EXPECT_EQ(list->ItemIndex(), 2) << "the highlight follows the pointer";
    EXPECT_EQ(c->ItemIndex(), -1) << "nothing is picked before the click";
    Click(list, r.Left + 5, r.Top + 3);
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_FALSE(list->Showing());
    EXPECT_EQ(c->ItemIndex(), 2);
    EXPECT_EQ(f->Codes(), (QStringList{S(CBN_DROPDOWN), S(CBN_SELENDOK), S(CBN_SELCHANGE), S(CBN_CLOSEUP)}));
    for (const TMessage &m : f->Notes)
        EXPECT_EQ(HWND(m.LParam), c->Handle());
    EXPECT_EQ(events, (QStringList{"dropdown", "click", "change 2", "closeup 2"}));

    // Arrow keys pick while closed; OnSelect takes the place of OnChange when set.
    f->Notes.clear();
    events.clear();
    c->OnSelect = [&](TObject *) { events << "select " + S(c->ItemIndex()); };
    PressKey(VK_DOWN);
    PressKey(VK_DOWN); // already the last item: nothing
    PressKey(VK_HOME);
    EXPECT_EQ(c->ItemIndex(), 0);
    EXPECT_EQ(f->Codes(), (QStringList{S(CBN_SELCHANGE), S(CBN_SELCHANGE)}));
    EXPECT_EQ(events, (QStringList{"click", "select 3", "click", "select 0"}));

    // F4 drops, Escape closes without picking.
    f->Notes.clear();
    events.clear();
    PressKey(VK_F4);
    EXPECT_TRUE(c->DroppedDown());
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(c->ItemIndex(), 0);
    EXPECT_EQ(f->Codes(), (QStringList{S(CBN_DROPDOWN), S(CBN_SELENDCANCEL), S(CBN_CLOSEUP)}));

    // A typed letter picks the next item that starts with it.
    f->Notes.clear();
    c->Items()->Add(QStringLiteral("LPT1"));
    TypeText(QStringLiteral("l"));
    EXPECT_EQ(c->Text(), QStringLiteral("LPT1"));
    EXPECT_EQ(f->Codes(), QStringList{S(CBN_SELCHANGE)});

    // Changes from code notify nobody.
    f->Notes.clear();
    events.clear();
    c->SetItemIndex(1);
    c->SetText(QStringLiteral("COM3"));
    EXPECT_TRUE(f->Notes.empty());
    EXPECT_TRUE(events.isEmpty());
}

// Letters typed quickly into a list with nothing chosen yet search from the
// first item on.
TEST_F(GuiChoices, ComboListTypedLettersWithNoItemChosenFindTheFirstMatch)
{
    auto *f = NewForm<TNotifyForm>();
    TComboBox *c = NewCombo(f, csDropDownList, {"Analog Input", "Binary Value", "Binary Input"});
    f->Show();
    c->SetFocus();
    ASSERT_EQ(c->ItemIndex(), -1);
    TypeText(QStringLiteral("bi"));
    EXPECT_EQ(c->ItemIndex(), 1);
    TypeText(QStringLiteral("x"));
    EXPECT_EQ(c->ItemIndex(), 1) << "no item starts with the letters: the choice stays";
}

// Numbers typed into a number list give those numbers: the text typed so far
// wins over stepping on a repeated first digit, in the closed combo, its open
// list and a list box alike, wherever the choice stood. Stepping on a
// repeated letter is kept for texts no item starts with.
TEST_F(GuiChoices, TypedNumbersPickThemselvesAndARepeatedLetterStillSteps)
{
    QStringList numbers;
    for (int i = 0; i <= 2000; ++i)
        numbers << S(i);
    const QStringList words{"apple", "avocado", "banana", "almond"};
    struct Case
    {
        const QStringList *items;
        int start; // the item chosen before typing
        const char *typed;
        const char *picked;
    };
    const Case cases[] = {
        {&numbers, -1, "11", "11"},     {&numbers, -1, "22", "22"},    {&numbers, -1, "110", "110"},
        {&numbers, -1, "1100", "1100"}, {&numbers, -1, "12", "12"},    {&numbers, 5, "11", "11"},
        {&numbers, 0, "1", "1"},        {&numbers, 12, "1", "1"},      {&numbers, -1, "2000", "2000"},
        {&numbers, 1100, "12", "12"},   {&words, -1, "aa", "avocado"}, {&words, -1, "aaa", "almond"},
        {&words, 1, "a", "almond"},     {&words, -1, "ab", "apple"},   {&words, -1, "al", "almond"},
    };
    enum Where { Closed, Open, List };
    for (Where where : {Closed, Open, List})
        for (const Case &k : cases) {
            const QString what = QStringLiteral("%1 typed \"%2\" from %3").arg(int(where)).arg(k.typed).arg(k.start);
            TForm *f = NewForm(300, 300);
            QString picked;
            if (where == List) {
                auto *lb = new TListBox(f);
                lb->SetParent(f);
                lb->SetBounds(0, 0, 150, 200);
                lb->Items()->AddStrings(*k.items);
                lb->SetItemIndex(k.start);
                f->Show();
                lb->SetFocus();
                TypeText(QString::fromLatin1(k.typed));
                picked = lb->ItemIndex() >= 0 ? lb->Items()->Strings(lb->ItemIndex()) : QString();
            } else {
                TComboBox *c = NewCombo(f, csDropDownList, *k.items);
                c->SetItemIndex(k.start);
                f->Show();
                c->SetFocus();
                if (where == Open) {
                    PressKey(VK_F4);
                    ASSERT_TRUE(c->DroppedDown()) << what.toStdString();
                }
                TypeText(QString::fromLatin1(k.typed));
                if (where == Open) {
                    EXPECT_EQ(c->DropList()->ItemIndex(), c->ItemIndex()) << what.toStdString();
                    PressKey(VK_RETURN);
                    EXPECT_FALSE(c->DroppedDown());
                }
                picked = c->Text();
            }
            EXPECT_EQ(picked, QString::fromLatin1(k.picked)) << what.toStdString();
            Forms.pop_back();
            delete f;
        }
}

TEST_F(GuiChoices, ComboEditFieldTypesCompletesAndSendsEditChange)
{
    auto *f = NewForm<TNotifyForm>();
    TComboBox *c = NewCombo(f, csDropDown, {"Celsius", "Fahrenheit", "Kelvin"});
    int changes = 0;
    c->OnChange = [&](TObject *) { ++changes; };
    f->Show();
    c->SetFocus();
    EXPECT_EQ(c->EditHandle(), c->Handle());

    TypeText(QStringLiteral("f"));
    EXPECT_EQ(c->Text(), QStringLiteral("Fahrenheit")) << "completed from the first match";
    EXPECT_EQ(c->SelStart(), 1);
    EXPECT_EQ(c->SelLength(), 9);
    EXPECT_EQ(c->ItemIndex(), 1);
    TypeText(QStringLiteral("x"));
    EXPECT_EQ(c->Text(), QStringLiteral("Fx")) << "the typed letter replaces the completion";
    EXPECT_EQ(c->ItemIndex(), -1);
    PressKey(VK_BACK);
    PressKey(VK_BACK);
    EXPECT_EQ(c->Text(), QString());
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(f->Codes(), QStringList(4, S(CBN_EDITCHANGE)));

    // Without completion the text is kept as typed; an exact match selects the item.
    c->AutoComplete = false;
    TypeText(QStringLiteral("kelvin"));
    EXPECT_EQ(c->Text(), QStringLiteral("kelvin"));
    EXPECT_EQ(c->ItemIndex(), 2);

    // Selection messages of the edit field.
    c->Perform(CB_SETEDITSEL, 0, MakeLParam(1, 3));
    DWORD s = 0, e = 0;
    c->Perform(EM_GETSEL, WPARAM(&s), LPARAM(&e));
    EXPECT_EQ(s, 1u);
    EXPECT_EQ(e, 3u);
    EXPECT_EQ(c->SelText(), QStringLiteral("el"));
    const LRESULT pos = c->Perform(EM_POSFROMCHAR, 3, 0);
    EXPECT_EQ(LoWord(std::uintptr_t(c->Perform(EM_CHARFROMPOS, 0, MakeLParam(GetXLParam(pos), 5)))), 3);
    c->SetMaxLength(4);
    EXPECT_EQ(c->Text(), QStringLiteral("kelv"));
    TComboBoxInfo info;
    ASSERT_TRUE(GetComboBoxInfo(c->Handle(), &info));
    EXPECT_EQ(info.hwndItem, c->Handle());
    EXPECT_EQ(info.hwndList, c->DropList()->Handle());
    // The button stands inside the sunken edge the combo paints in its client area.
    EXPECT_EQ(c->ClientWidth(), c->Width());
    EXPECT_EQ(info.rcButton.Right, c->ClientWidth() - kComboEdge);
}

TEST_F(GuiChoices, OwnerDrawComboPaintsItsItemsThroughTheCanvas)
{
    TForm *f = NewForm(200, 150);
    TComboBox *c = NewCombo(f, csOwnerDrawFixed, {"red", "lime", "blue"});
    c->SetItemHeight(18);
    const TColor colours[] = {clRed, clLime, clBlue};
    std::vector<TOwnerDrawState> states;
    c->OnDrawItem = [&](TWinControl *ctl, int index, TRect rect, TOwnerDrawState state) {
        states.push_back(state);
        TCanvas *cv = static_cast<TComboBox *>(ctl)->Canvas();
        cv->Brush()->SetColor(index >= 0 ? colours[index] : clWhite);
        cv->FillRect(rect);
    };
    c->SetItemIndex(1);
    f->Show();
    EXPECT_EQ(c->Height(), 18 + 6) << "the field's height comes from ItemHeight";
    QImage shot = Screenshot(f);
    const TRect field = c->FieldRect();
    EXPECT_EQ(shot.pixel(c->Left() + 2 + field.Left + 10, c->Top() + 2 + field.Height() / 2) & 0xFFFFFF, 0x00FF00u);
    ASSERT_FALSE(states.empty());
    EXPECT_TRUE(states.back() & odComboBoxEdit);

    c->SetDroppedDown(true);
    TComboDropList *list = c->DropList();
    QImage img = Screenshot(list);
    for (int i = 0; i < 3; ++i) {
        const TRect r = list->ItemRect(i);
        const QRgb want = ColorToQColor(colours[i]).rgb() & 0xFFFFFF;
        EXPECT_EQ(img.pixel(r.Left + 1 + 20, r.Top + 1 + r.Height() / 2) & 0xFFFFFF, want) << i;
    }
    EXPECT_EQ(list->ItemRect(1).Height(), 18);
    c->SetDroppedDown(false);
}

TEST_F(GuiChoices, ComboDroppedWidthAndTheOpenListMessage)
{
    TForm *f = NewForm(300, 200);
    struct Probe : TComboBox
    {
        using TComboBox::TComboBox;
        HWND ListSeen = nullptr;
        void WndProc(TMessage &m) override
        {
            if (m.Msg == WM_CTLCOLORLISTBOX)
                ListSeen = HWND(m.LParam);
            TComboBox::WndProc(m);
        }
    };
    auto *c = new Probe(f);
    c->SetParent(f);
    c->SetStyle(csDropDownList);
    c->SetBounds(10, 10, 100, 21);
    for (int i = 0; i < 20; ++i)
        c->Items()->Add(QStringLiteral("Item %1").arg(i));
    c->SetDropDownCount(5);
    f->Show();
    EXPECT_EQ(c->Perform(CB_SETDROPPEDWIDTH, 60, 0), 100) << "never narrower than the combo";
    EXPECT_EQ(c->Perform(CB_SETDROPPEDWIDTH, 180, 0), 180);
    c->Perform(CB_SHOWDROPDOWN, 1, 0);
    TComboDropList *list = c->DropList();
    EXPECT_EQ(c->ListSeen, list->Handle());
    EXPECT_EQ(list->Width(), 180);
    EXPECT_EQ(list->VisibleItemCount(), 5);
    EXPECT_EQ(list->Top(), ScreenBounds(c).Bottom);
    EXPECT_EQ(c->Perform(CB_GETDROPPEDSTATE, 0, 0), 1);
    // The wheel scrolls the open list; a focus change closes it.
    c->SetItemIndex(0);
    Wheel(c, -120);
    EXPECT_EQ(list->TopIndex(), 3);
    auto *other = new TLogBox(f);
    other->SetParent(f);
    other->SetTop(100);
    other->SetFocus();
    EXPECT_FALSE(c->DroppedDown());
}

TEST_F(GuiChoices, ListBoxSelectsByMouseAndKeysAndNotifiesItsParent)
{
    auto *f = NewForm<TNotifyForm>(200, 200);
    auto *lb = new TListBox(f);
    lb->SetParent(f);
    lb->SetBounds(0, 0, 150, 100);
    for (int i = 0; i < 20; ++i)
        lb->Items()->Add(QStringLiteral("Device %1").arg(i));
    int clicks = 0, dbl = 0;
    lb->OnClick = [&](TObject *) { ++clicks; };
    lb->OnDblClick = [&](TObject *) { ++dbl; };
    f->Show();

    const TRect r3 = lb->ItemRect(3);
    Click(lb, r3.Left + 4, r3.Top + 2);
    EXPECT_EQ(lb->ItemIndex(), 3);
    EXPECT_TRUE(lb->Focused());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f->Codes(), QStringList{S(LBN_SELCHANGE)});
    DoubleClick(lb, r3.Left + 4, r3.Top + 2);
    EXPECT_EQ(dbl, 1);

    PressKey(VK_END);
    EXPECT_EQ(lb->ItemIndex(), 19);
    EXPECT_EQ(lb->TopIndex(), 20 - lb->VisibleItemCount()) << "the list scrolls to the item";
    PressKey(VK_UP);
    EXPECT_EQ(lb->ItemIndex(), 18);
    EXPECT_EQ(lb->Perform(LB_GETCURSEL, 0, 0), 18);

    // Code: out of range gives -1 and fires nothing.
    const int before = clicks;
    lb->SetItemIndex(25);
    EXPECT_EQ(lb->ItemIndex(), -1);
    lb->SetItemIndex(2);
    EXPECT_EQ(clicks, before);
    lb->SetTopIndex(100);
    EXPECT_EQ(lb->TopIndex(), 20 - lb->VisibleItemCount());
    EXPECT_EQ(lb->ItemAtPos(TPoint(5, 1), true), lb->TopIndex());
    lb->Items()->Delete(2);
    EXPECT_EQ(lb->ItemIndex(), -1) << "deleting the selected line leaves none selected";

    // Extended multi-selection: Ctrl adds, Shift extends from the anchor.
    lb->SetMultiSelect(true);
    lb->SetTopIndex(0);
    auto clickItem = [&](int i, Qt::KeyboardModifiers mods) {
        const TRect r = lb->ItemRect(i);
        Click(lb, r.Left + 4, r.Top + 2, Qt::LeftButton, mods);
    };
    clickItem(1, Qt::NoModifier);
    clickItem(3, Qt::ControlModifier);
    EXPECT_EQ(lb->SelCount(), 2);
    clickItem(5, Qt::ShiftModifier);
    EXPECT_EQ(lb->SelCount(), 3) << "from the anchor (3) to 5";
    EXPECT_TRUE(lb->Selected(4));
    EXPECT_FALSE(lb->Selected(1));
    EXPECT_THROW(lb->Selected(50), EListError);
}

TEST_F(GuiChoices, OwnerDrawListBoxDrawsWithThePreparedCanvas)
{
    TForm *f = NewForm(200, 200);
    auto *lb = new TListBox(f);
    lb->SetParent(f);
    lb->SetBounds(0, 0, 150, 100);
    lb->SetStyle(lbOwnerDrawVariable);
    lb->OnMeasureItem = [](TWinControl *, int index, int &h) { h = 10 + index * 5; };
    lb->Items()->AddStrings(QStringList{"a", "b", "c"});
    std::vector<TColor> brushSeen;
    lb->OnDrawItem = [&](TWinControl *ctl, int index, TRect rect, TOwnerDrawState st) {
        TCanvas *cv = static_cast<TListBox *>(ctl)->Canvas();
        brushSeen.push_back(cv->Brush()->Color());
        if (!(st & odSelected)) {
            cv->Brush()->SetColor(index == 0 ? clRed : clBlue);
        }
        cv->FillRect(rect);
    };
    lb->SetItemIndex(1);
    f->Show();
    QImage shot = Screenshot(f);
    EXPECT_EQ(lb->ItemRect(0), TRect(0, 0, lb->ClientWidth(), 10));
    EXPECT_EQ(lb->ItemRect(2), TRect(0, 25, lb->ClientWidth(), 45));
    EXPECT_EQ(shot.pixel(20, 2 + 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(QColor(shot.pixel(20, 2 + 17)), ColorToQColor(clHighlight)) << "selected: the highlight brush";
    EXPECT_EQ(shot.pixel(20, 2 + 35) & 0xFFFFFF, 0x0000FFu);
    ASSERT_GE(brushSeen.size(), 3u);
    EXPECT_EQ(brushSeen[1], clHighlight);
    EXPECT_EQ(brushSeen[0], clWindow);
}

TEST_F(GuiChoices, CheckListBoxTogglesByClickAndSpaceOnly)
{
    TForm *f = NewForm(200, 200);
    auto *cl = new TCheckListBox(f);
    cl->SetParent(f);
    cl->SetBounds(0, 0, 150, 100);
    cl->Items()->AddStrings(QStringList{"Modbus", "BACnet", "KNX"});
    int checks = 0;
    cl->OnClickCheck = [&](TObject *) { ++checks; };
    f->Show();

    cl->SetChecked(1, true);
    EXPECT_EQ(checks, 0) << "code fires nothing";
    const TRect r0 = cl->ItemRect(0);
    Click(cl, r0.Left + 6, r0.Top + 4); // on the box
    EXPECT_TRUE(cl->Checked(0));
    EXPECT_EQ(cl->ItemIndex(), 0);
    EXPECT_EQ(checks, 1);
    Click(cl, r0.Left + 60, r0.Top + 4); // on the text: selects only
    EXPECT_TRUE(cl->Checked(0));
    EXPECT_EQ(checks, 1);
    PressKey(VK_DOWN);
    PressKey(VK_SPACE);
    EXPECT_FALSE(cl->Checked(1));
    EXPECT_EQ(checks, 2);
    cl->SetItemEnabled(2, false);
    const TRect r2 = cl->ItemRect(2);
    Click(cl, r2.Left + 6, r2.Top + 4);
    EXPECT_FALSE(cl->Checked(2)) << "a disabled item keeps its state";
    cl->AllowGrayed = true;
    Click(cl, r0.Left + 6, r0.Top + 4);
    Click(cl, r0.Left + 6, r0.Top + 4);
    EXPECT_EQ(cl->State(0), cbGrayed);
    // Check states follow their lines.
    cl->Items()->Insert(0, QStringLiteral("CAN"));
    EXPECT_FALSE(cl->Checked(0));
    EXPECT_EQ(cl->State(1), cbGrayed);
}

TEST_F(GuiChoices, ScrollBarSendsScrollCodesThroughItsParent)
{
    auto *f = NewForm<TNotifyForm>(300, 100);
    auto *sb = new TScrollBar(f);
    sb->SetParent(f);
    sb->SetBounds(0, 0, 200, 17);
    sb->SetParams(10, 0, 100);
    sb->SetPageSize(20);
    sb->LargeChange = 20;
    sb->SmallChange = 2;
    QStringList log;
    sb->OnScroll = [&](TObject *, TScrollCode code, int &pos) { log << S(code) + ":" + S(pos); };
    int changes = 0;
    sb->OnChange = [&](TObject *) { ++changes; };
    f->Show();

    const TScrollBarLayout l = sb->Layout();
    Click(sb, l.LineDown.Left + 3, 8);
    EXPECT_EQ(sb->Position(), 12);
    Click(sb, l.LineUp.Left + 3, 8);
    EXPECT_EQ(sb->Position(), 10);
    Click(sb, l.Track.Right - 3, 8); // page right of the thumb
    EXPECT_EQ(sb->Position(), 30);
    EXPECT_EQ(f->Codes(WM_HSCROLL),
              (QStringList{S(SB_LINEDOWN), S(SB_ENDSCROLL), S(SB_LINEUP), S(SB_ENDSCROLL), S(SB_PAGEDOWN), S(SB_ENDSCROLL)}));
    EXPECT_EQ(HWND(f->Notes[0].LParam), sb->Handle());
    EXPECT_EQ(changes, 3);

    // Dragging the thumb tracks, then ends with the position.
    const TScrollBarLayout l2 = sb->Layout();
    const int x0 = l2.Thumb.Left + 2;
    MouseDown(sb, x0, 8);
    MouseMove(sb, l2.Track.Right + 50, 8, Qt::LeftButton);
    MouseUp(sb, l2.Track.Right + 50, 8);
    EXPECT_EQ(sb->Position(), 81) << "Max - PageSize + 1 is as far as the thumb goes";
    EXPECT_TRUE(log.contains(S(scTrack) + ":81"));
    EXPECT_TRUE(log.contains(S(scPosition) + ":81"));

    // Keys: Home and End; OnScroll may change where it goes.
    sb->OnScroll = [](TObject *, TScrollCode code, int &pos) {
        if (code == scTop)
            pos = 5;
    };
    PressKey(VK_HOME);
    EXPECT_EQ(sb->Position(), 5);
    PressKey(VK_END);
    EXPECT_EQ(sb->Position(), 81);

    // Code: clamped, no scroll notification; a reversed range is refused.
    f->Notes.clear();
    sb->SetPosition(500);
    EXPECT_EQ(sb->Position(), 100);
    EXPECT_TRUE(f->Notes.empty());
    EXPECT_THROW(sb->SetParams(0, 10, 5), EInvalidOperation);
    EXPECT_EQ(sb->Min(), 0);
    sb->SetKind(sbVertical);
    EXPECT_EQ(sb->Width(), 17);
    EXPECT_EQ(sb->Height(), 200);
}

TEST_F(GuiChoices, TheDropListTakesClicksWhileItsFormIsModal)
{
    TForm *f = NewForm(200, 120);
    TComboBox *c = NewCombo(f, csDropDownList, {"7", "8"});
    const int r = RunModal(f, [&] {
        Click(c);
        ASSERT_TRUE(c->DroppedDown());
        const TRect item = c->DropList()->ItemRect(1);
        Click(c->DropList(), item.Left + 5, item.Top + 3);
        EXPECT_EQ(c->ItemIndex(), 1);
        f->SetModalResult(mrOk);
    });
    EXPECT_EQ(r, mrOk);
}
