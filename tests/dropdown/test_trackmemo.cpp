// The track bar and memo drop-downs: the track bar's keys on the edit, the
// drag on the edit, the track bar in the pop-up and its clamping; the memo's
// first line in the edit, Escape dropping what was typed in the memo, a
// click elsewhere keeping it, and the edit rewriting the lines when it can
// be typed into.

#include "dropdown/dropdown_kit.h"
#include "dropdown/dropdownbutton.h"
#include "dropdown/dropdownform.h"
#include "dropdown/trackmemo.h"
#include "dropdown/user_input.h"
#include "platform/ui/edits.h"
#include "platform/ui/trackbar.h"
#include "support/gui_kit.h"

#include <QGuiApplication>

using namespace lwtest;

TEST(TrackBarDropDown, UpLowersDownRaisesWithinTheLimits)
{
    ddtest::ControlOnForm<TLoomTrackBarDropDown> f;
    TLoomTrackBarDropDown *t = f.Control;
    int tracks = 0;
    t->OnTrackChange = [&](TObject *) { ++tracks; };
    EXPECT_EQ(t->Text(), QStringLiteral("0"));
    struct Row
    {
        int Frequency, From;
        WORD Key;
        int To;
    };
    for (const Row r : {Row{1, 10, VK_DOWN, 10}, Row{1, 9, VK_DOWN, 10}, Row{3, 1, VK_UP, 1}, Row{3, 4, VK_UP, 1},
                        Row{3, 0, VK_DOWN, 3}, Row{3, 8, VK_DOWN, 8}, Row{1, 5, VK_UP, 4}}) {
        t->SetFrequency(r.Frequency);
        t->SetPosition(r.From);
        PressKey(r.Key);
        EXPECT_EQ(t->Position(), r.To) << r.Frequency << " " << r.From;
        EXPECT_EQ(t->Text(), QString::number(r.To));
    }
    EXPECT_GT(tracks, 0);
    // The track bar clamps what is written.
    t->SetPosition(25);
    EXPECT_EQ(t->Position(), 10);
    t->SetMin(4);
    t->SetPosition(-3);
    EXPECT_EQ(t->Position(), 4);
    // A text that is no integer fails; Position stays.
    EXPECT_ANY_THROW(t->SetText(QStringLiteral("abc")));
    EXPECT_EQ(t->Position(), 4);
    t->SetText(QStringLiteral("7"));
    EXPECT_EQ(t->Position(), 7);
}

TEST(TrackBarDropDown, DraggingOnTheEditMovesByPageSizePixels)
{
    ddtest::ControlOnForm<TLoomTrackBarDropDown> f;
    TLoomTrackBarDropDown *t = f.Control;
    t->SetPosition(3);
    MouseDown(t, 40, 10);
    MouseMove(t, 45, 10, Qt::LeftButton);
    EXPECT_EQ(t->Position(), 5);
    for (int x = 46; x <= 50; ++x)
        MouseMove(t, x, 10, Qt::LeftButton);
    EXPECT_EQ(t->Position(), 5);
    MouseMove(t, 30, 10, Qt::LeftButton);
    EXPECT_EQ(t->Position(), 0);
    MouseUp(t, 30, 10);
    MouseMove(t, 60, 10);
    EXPECT_EQ(t->Position(), 0);
}

TEST(TrackBarDropDown, ThePopupTrackBarSetsTheValue)
{
    ddtest::ControlOnForm<TLoomTrackBarDropDown> f;
    TLoomTrackBarDropDown *t = f.Control;
    t->SetMax(20);
    t->SetPosition(6);
    Click(t->Button()->SpeedButton());
    ASSERT_TRUE(t->DroppedDown());
    TTrackBar *bar = t->TrackBar();
    ASSERT_TRUE(bar && bar->Showing());
    EXPECT_EQ(bar->Max(), 20);
    EXPECT_EQ(bar->Position(), 6);
    // A click right of the thumb pages up by PageSize.
    const TRect thumb = bar->ThumbRect();
    Click(bar, thumb.Right + 20, (thumb.Top + thumb.Bottom) / 2);
    EXPECT_EQ(t->Position(), 8);
    EXPECT_EQ(t->Text(), QStringLiteral("8"));
    // Activating another window keeps the value.
    ddtest::Hands().ActivateAnotherWindow();
    ddtest::Hands().WaitFor([&] { return !t->DroppedDown(); });
    EXPECT_FALSE(t->DroppedDown());
    EXPECT_EQ(t->Position(), 8);
    ddtest::Hands().Forget();
}

TEST(MemoDropDown, TheEditShowsTheFirstLine)
{
    ddtest::ControlOnForm<TLoomMemoDropDown> f;
    TLoomMemoDropDown *m = f.Control;
    m->SetEditorEnabled(false);
    TStringList lines;
    lines.Add(QStringLiteral("A"));
    lines.Add(QStringLiteral("B"));
    m->SetMemoText(&lines);
    EXPECT_EQ(m->Text(), QStringLiteral("A..."));
    lines.Clear();
    lines.Add(QStringLiteral("one line that is much too long to fit into the edit of this drop-down"));
    m->SetMemoText(&lines);
    EXPECT_TRUE(m->Text().endsWith(QStringLiteral("...")));
    EXPECT_LT(m->Text().size(), lines[0].size());
    lines.Clear();
    lines.Add(QStringLiteral("short"));
    m->SetMemoText(&lines);
    EXPECT_EQ(m->Text(), QStringLiteral("short"));

    // With the editor enabled the edit shows every line, and typing in it
    // rewrites the lines.
    m->SetEditorEnabled(true);
    lines.Add(QStringLiteral("second"));
    m->SetMemoText(&lines);
    EXPECT_TRUE(m->Text().contains(QStringLiteral("second")));
    m->SelectAll();
    TypeText(QStringLiteral("typed"));
    EXPECT_EQ(m->MemoText()->Count(), 1);
    EXPECT_EQ(m->MemoText()->Strings(0), QStringLiteral("typed"));
}

TEST(MemoDropDown, EscapeDropsTypingAClickElsewhereKeepsIt)
{
    ddtest::ControlOnForm<TLoomMemoDropDown> f;
    TLoomMemoDropDown *m = f.Control;
    m->SetEditorEnabled(false);
    int memoChanges = 0;
    m->OnMemoChange = [&](TObject *) { ++memoChanges; };
    TStringList lines;
    lines.Add(QStringLiteral("first"));
    m->SetMemoText(&lines);
    Click(m->Button()->SpeedButton());
    ASSERT_TRUE(m->DroppedDown());
    ASSERT_TRUE(m->Memo()->Focused());
    TypeText(QStringLiteral("more"));
    EXPECT_GT(memoChanges, 0);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(m->DroppedDown());
    EXPECT_EQ(m->MemoText()->Strings(0), QStringLiteral("first"));
    EXPECT_EQ(m->Text(), QStringLiteral("first"));

    Click(m->Button()->SpeedButton());
    ASSERT_TRUE(m->DroppedDown());
    m->Memo()->SelectAll();
    TypeText(QStringLiteral("kept"));
    PressKey(VK_RETURN);
    TypeText(QStringLiteral("two"));
    EXPECT_TRUE(m->DroppedDown()); // Enter is the memo's own
    ddtest::Hands().ActivateAnotherWindow();
    ddtest::Hands().WaitFor([&] { return !m->DroppedDown(); });
    EXPECT_FALSE(m->DroppedDown());
    ASSERT_EQ(m->MemoText()->Count(), 2);
    EXPECT_EQ(m->MemoText()->Strings(0), QStringLiteral("kept"));
    EXPECT_EQ(m->Text(), QStringLiteral("kept..."));
    ddtest::Hands().Forget();
}

TEST(TrackBarDropDown, AltUpOrDownClosesThePopupAndKeepsTheValue)
{
    for (const WORD key : {WORD(VK_UP), WORD(VK_DOWN)}) {
        ddtest::ControlOnForm<TLoomTrackBarDropDown> f;
        TLoomTrackBarDropDown *t = f.Control;
        t->SetPosition(7);
        QStringList events;
        t->OnTrackChange = [&](TObject *) { events << QStringLiteral("change"); };
        t->OnDropUp = [&](TObject *, bool) { events << QStringLiteral("up"); };
        ASSERT_TRUE(f.Open());
        ASSERT_TRUE(t->TrackBar()->Focused());
        PressKey(key, ssAlt);
        EXPECT_FALSE(t->DroppedDown()) << key;
        EXPECT_EQ(t->Position(), 7) << key;
        EXPECT_EQ(t->Text(), QStringLiteral("7")) << key;
        EXPECT_EQ(events, QStringList{QStringLiteral("up")}) << key;
    }
}

// The memo opens as it takes the focus; as the first control of a form it
// does so while the form appears, before the window system activates it.
TEST(MemoDropDown, AutoDropAsAFormsFirstControlStaysOpen)
{
    ddtest::SteppingClock clock;
    auto form = std::make_unique<TForm>();
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 400, 300);
    auto *m = new TLoomMemoDropDown(form.get());
    m->SetParent(form.get());
    m->SetBounds(20, 20, 160, 21);
    m->SetTabStop(true);
    m->AutoDrop = true;
    form->Show();
    // The window system's word that the form is active has arrived.
    ASSERT_TRUE(WaitUntil([] { return QGuiApplication::focusWindow() != nullptr; }));
    ddtest::Hands().Settle();
    ASSERT_TRUE(m->DroppedDown());
    EXPECT_TRUE(m->DropDownForm()->Visible());
    // Typing goes to the open memo.
    ASSERT_TRUE(WaitUntil([m] { return m->Memo()->Focused(); }));
    TypeText(QStringLiteral("abc"));
    EXPECT_TRUE(m->Memo()->Lines()->Text().contains(QStringLiteral("abc")));
    EXPECT_TRUE(m->DroppedDown());
}
