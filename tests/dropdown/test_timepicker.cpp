// The time picker drop-down: Up and Down stepping the field under the
// caret, the seconds switch, typed times parsed when complete (and an
// impossible one leaving the value alone), and the clock in the pop-up:
// clicks and keys that set the time, Escape keeping the value, Enter taking
// the clock's, and the optional time picker following the clock.

#include "dropdown/dropdown_kit.h"
#include "dropdown/dropdownbutton.h"
#include "dropdown/dropdownform.h"
#include "dropdown/timepicker.h"
#include "dropdown/user_input.h"
#include "platform/ui/datetimepicker.h"
#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"
#include "support/gui_kit.h"

using namespace lwtest;

namespace {

struct TimePickerOnForm : ddtest::ControlOnForm<TLoomTimePickerDropDown>
{
    TimePickerOnForm() : ControlOnForm(120), Picker(Control)
    {
        Picker->SetEditorEnabled(true);
        Picker->Animation = false;
        Picker->OnTimeChange = [this](TObject *) { ++TimeChanges; };
    }
    void Open() { ASSERT_TRUE(ControlOnForm::Open()); }
    QString Shown() const
    {
        int h, m, s, ms;
        DecodeTime(Picker->Time(), h, m, s, ms);
        return QString::asprintf("%02d:%02d:%02d", h, m, s);
    }
    TLoomTimePickerDropDown *Picker;
    int TimeChanges = 0;
};

} // namespace

TEST(TimePicker, NewControlShowsMidnightInTheMask)
{
    TimePickerOnForm f;
    EXPECT_EQ(f.Picker->EditText(), QStringLiteral("00:00:00"));
    EXPECT_TRUE(f.Picker->ShowSeconds());
    TLoomTimePickerDropDown plain(nullptr);
    EXPECT_FALSE(plain.EditorEnabled());
    EXPECT_TRUE(plain.DropDownEnabled());
    // The clock's colours follow the control's style.
    EXPECT_EQ(plain.WatchAppearance()->BackgroundColor(), TColor(0xFFEFE3));
}

TEST(TimePicker, UpAndDownStepTheFieldUnderTheCaret)
{
    struct Row
    {
        const char *From;
        int Caret;
        WORD Key;
        const char *To;
    };
    const Row rows[] = {
        {"12:34:56", 6, VK_UP, "12:34:55"}, {"12:34:56", 3, VK_UP, "12:33:56"},
        {"12:34:56", 0, VK_UP, "11:34:56"}, {"12:34:56", 2, VK_DOWN, "13:34:56"},
        {"12:34:56", 8, VK_DOWN, "12:34:57"}, {"00:34:56", 0, VK_UP, "23:34:56"},
        {"23:34:56", 1, VK_DOWN, "00:34:56"}, {"12:59:56", 4, VK_DOWN, "12:00:56"},
        {"12:34:00", 7, VK_UP, "12:34:59"},
    };
    for (const Row &r : rows) {
        TimePickerOnForm f;
        const QStringList p = QString::fromLatin1(r.From).split(u':');
        f.Picker->SetTime(EncodeTime(p[0].toInt(), p[1].toInt(), p[2].toInt(), 0));
        f.Picker->SetSelStart(r.Caret);
        PressKey(r.Key);
        EXPECT_EQ(f.Shown(), QString::fromLatin1(r.To)) << r.From << " at " << r.Caret;
        EXPECT_EQ(f.Picker->Text(), QString::fromLatin1(r.To)) << r.From << " at " << r.Caret;
        EXPECT_EQ(f.Picker->SelStart(), r.Caret) << r.From;
        EXPECT_EQ(f.TimeChanges, 1) << r.From;
    }
    // Without seconds the field after the second separator does not exist.
    TimePickerOnForm f;
    f.Picker->SetShowSeconds(false);
    f.Picker->SetTime(EncodeTime(12, 34, 56, 0));
    f.Picker->SetSelStart(5);
    PressKey(VK_UP);
    EXPECT_EQ(f.Shown(), QStringLiteral("12:33:56"));
}

TEST(TimePicker, ShowSecondsRewritesTheTextNotTheTime)
{
    TimePickerOnForm f;
    const TDateTime t = EncodeTime(7, 5, 9, 0);
    f.Picker->SetTime(t);
    EXPECT_EQ(f.Picker->Text(), QStringLiteral("07:05:09"));
    f.Picker->SetShowSeconds(false);
    EXPECT_EQ(f.Picker->Text(), QStringLiteral("07:05"));
    EXPECT_EQ(f.Picker->Time(), t);
    f.Picker->SetShowSeconds(true);
    EXPECT_EQ(f.Picker->Text(), QStringLiteral("07:05:09"));
    EXPECT_EQ(f.TimeChanges, 0);
}

TEST(TimePicker, TypedTimesAreParsedWhenComplete)
{
    TimePickerOnForm f;
    f.Picker->SetShowSeconds(false);
    f.Picker->SetTime(EncodeTime(1, 2, 0, 0));
    f.Picker->SelectAll();
    TypeText(QStringLiteral("0730"));
    EXPECT_EQ(f.Shown(), QStringLiteral("07:30:00"));

    // A blank first hour digit leaves four characters: not parsed.
    f.Picker->SetEditText(QStringLiteral(" 8:45"));
    EXPECT_EQ(f.Shown(), QStringLiteral("07:30:00"));
    f.Picker->SetEditText(QStringLiteral("08:45"));
    EXPECT_EQ(f.Shown(), QStringLiteral("08:45:00"));

    // A complete but impossible time changes nothing and raises nothing.
    f.Picker->SetSelStart(0);
    f.Picker->SelectAll();
    EXPECT_NO_THROW(TypeText(QStringLiteral("2500")));
    EXPECT_EQ(f.Picker->Text(), QStringLiteral("25:00"));
    EXPECT_EQ(f.Shown(), QStringLiteral("08:45:00"));
    EXPECT_NO_THROW(f.Picker->SetEditText(QStringLiteral("12:61")));
    EXPECT_EQ(f.Shown(), QStringLiteral("08:45:00"));
    EXPECT_EQ(f.TimeChanges, 0);
    // Leaving the edit puts the last valid time back on the screen.
    auto *other = new TEdit(f.Form.get());
    other->SetParent(f.Form.get());
    other->SetBounds(20, 80, 80, 21);
    Click(other);
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(f.Picker->Text(), QStringLiteral("08:45"));
    f.Picker->SetFocus();

    // With seconds, eight characters are needed.
    f.Picker->SetShowSeconds(true);
    f.Picker->SetEditText(QStringLiteral("09:10:11"));
    EXPECT_EQ(f.Shown(), QStringLiteral("09:10:11"));
}

TEST(TimePicker, ClockClicksAndEnterSetTheTimeEscapeKeepsIt)
{
    TimePickerOnForm f;
    f.Picker->SetTime(EncodeTime(3, 20, 0, 0));
    f.Open();
    TLoomWatch *w = f.Picker->Watch();
    ASSERT_TRUE(w && w->Showing());
    EXPECT_EQ(w->Time(), f.Picker->Time());
    const TPoint c = w->GetWatchCenter();
    const int r = w->GetRadius();
    // A click on the 9 of the face follows into Time at once (without
    // animation the clock tells every change it is asked for).
    Click(w, c.X - r / 2, c.Y);
    EXPECT_EQ(f.Shown(), QStringLiteral("09:20:00"));
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(f.Picker->DroppedDown());
    EXPECT_EQ(f.Shown(), QStringLiteral("03:20:00"));
    EXPECT_EQ(f.Picker->Text(), QStringLiteral("03:20:00"));

    f.Open();
    Click(w, c.X - r / 2, c.Y);
    // Keys in the pop-up go to the clock: PageUp a full hour.
    PressKey(VK_PRIOR);
    PressKey(VK_RETURN);
    EXPECT_FALSE(f.Picker->DroppedDown());
    EXPECT_EQ(f.Shown(), QStringLiteral("10:20:00"));
    EXPECT_EQ(f.Picker->Text(), QStringLiteral("10:20:00"));
}

TEST(TimePicker, AClickElsewhereKeepsTheClocksTime)
{
    TimePickerOnForm f;
    f.Picker->SetTime(EncodeTime(3, 20, 0, 0));
    f.Open();
    TLoomWatch *w = f.Picker->Watch();
    const TPoint c = w->GetWatchCenter();
    Click(w, c.X, c.Y - w->GetRadius() + 2); // outside the minute ring: the 12
    Click(w, c.X + w->GetRadius() + 8, c.Y); // outside the face: minute 15
    ddtest::Hands().ActivateAnotherWindow();
    ddtest::Hands().WaitFor([&] { return !f.Picker->DroppedDown(); });
    EXPECT_FALSE(f.Picker->DroppedDown());
    EXPECT_EQ(f.Shown(), QStringLiteral("00:15:00"));
    EXPECT_EQ(f.Picker->Text(), QStringLiteral("00:15:00"));
    ddtest::Hands().Forget();
}

TEST(TimePicker, TheOptionalTimePickerFollowsTheClock)
{
    TimePickerOnForm f;
    f.Picker->SetTime(EncodeTime(3, 20, 0, 0));
    f.Picker->ShowTimePicker = true;
    f.Open();
    TDateTimePicker *tp = f.Picker->TimePicker();
    ASSERT_TRUE(tp && tp->Visible());
    EXPECT_EQ(f.Picker->DropDownForm()->Height(), 2 * f.Picker->DropDownBorderWidth() + 170 + tp->Height());
    EXPECT_EQ(f.Picker->PanelCtrl()->Height(), 170 + tp->Height());
    TLoomWatch *w = f.Picker->Watch();
    const TPoint c = w->GetWatchCenter();
    Click(w, c.X + w->GetRadius() / 2, c.Y);
    int h, m, s, ms;
    DecodeTime(tp->Time(), h, m, s, ms);
    EXPECT_EQ(h, 3 + 0); // 3 o'clock: unchanged
    Click(w, c.X, c.Y + w->GetRadius() / 2);
    DecodeTime(tp->Time(), h, m, s, ms);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(f.TimeChanges, 1);
    EXPECT_EQ(f.Shown(), QStringLiteral("06:20:00"));
}
