// The date-time pickers on a form: automatic field advance, the embedded
// time part of the combined picker, its check box and label, the range
// limit of dates, and the looks.

#include "editor_test.h"

#include "controls/editors/loomdatetimepicker.h"
#include "controls/editors/lsgdatetimepicker.h"
#include "controls/theme.h"
#include "platform/ui/edits.h"

#include <QStringList>

using namespace lwtest;

namespace {

// A picker that notes the keys its key-down handling sees.
class TKeyLogPicker : public TLoomDateTimePicker
{
public:
    using TLoomDateTimePicker::TLoomDateTimePicker;
    std::vector<WORD> Keys;

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override
    {
        Keys.push_back(Key);
        TLoomDateTimePicker::KeyDown(Key, Shift);
    }
};

class DatePickerTest : public EditorTest
{
protected:
    static QString Stamp(TDateTime v) { return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss.zzz"), v); }
    TKeyLogPicker *MakePicker(TLoomDateTimeKind Kind = dkDateTime)
    {
        Form = NewForm(360, 160);
        auto *p = new TKeyLogPicker(Form);
        p->SetParent(Form);
        p->SetBounds(90, 20, 220, 21);
        p->SetKind(Kind);
        Other = new TLsgDateTimePicker(Form);
        Other->SetParent(Form);
        Other->SetBounds(90, 100, 150, 21);
        Form->Show();
        p->SetFocus();
        ProcessMessages();
        return p;
    }
    TForm *Form = nullptr;
    TLsgDateTimePicker *Other = nullptr;
};

} // namespace

TEST_F(DatePickerTest, AutoTabLeavesTheDayFieldOnceItIsTyped)
{
    TKeyLogPicker *p = MakePicker();
    p->SetFormat(QStringLiteral("dd/MM/yyyy"));
    p->SetAutoTab(true);
    p->SetDateTime(EncodeDate(2024, 3, 20) + EncodeTime(8, 30, 0, 0));
    ASSERT_EQ(p->CurrentField(), 0);

    TypeText(QStringLiteral("1"));
    EXPECT_EQ(p->CurrentField(), 0) << "a second digit may follow";
    TypeText(QStringLiteral("5"));
    EXPECT_EQ(p->CurrentField(), 1) << "the day is complete: on to the month";
    TypeText(QStringLiteral("04"));
    EXPECT_EQ(p->CurrentField(), 2);
    TypeText(QStringLiteral("2025"));
    // The year ends the format: the focus goes to the time part.
    ASSERT_NE(p->TimePicker(), nullptr);
    EXPECT_TRUE(p->TimePicker()->Focused());
    EXPECT_EQ(p->Date(), EncodeDate(2025, 4, 15));

    // Typing the value a field already holds moves nothing.
    p->SetFocus();
    PressKey(VK_HOME);
    TypeText(QStringLiteral("15"));
    EXPECT_EQ(p->CurrentField(), 0);

    // Without AutoTab the caret stays.
    p->SetAutoTab(false);
    TypeText(QStringLiteral("16"));
    EXPECT_EQ(p->CurrentField(), 0);
    EXPECT_EQ(p->Date(), EncodeDate(2025, 4, 16));
}

TEST_F(DatePickerTest, AutoTabWithTheLocaleFormatAndInTimes)
{
    TKeyLogPicker *p = MakePicker();
    p->SetAutoTab(true);
    p->SetDateTime(EncodeDate(2024, 3, 20));
    // The locale's short date format, day first: day and month move on, the
    // year goes to the time part.
    TypeText(QStringLiteral("9"));
    EXPECT_EQ(p->CurrentField(), 1);
    TypeText(QStringLiteral("7"));
    EXPECT_EQ(p->CurrentField(), 2);
    TypeText(QStringLiteral("2030"));
    EXPECT_TRUE(p->TimePicker()->Focused());

    // In the time part (AutoTab passed on): a digit that changes the hour
    // moves to the minutes, one that changes nothing stays.
    TCustomDateTimePicker *t = p->TimePicker();
    EXPECT_TRUE(t->AutoTab());
    ASSERT_EQ(t->CurrentField(), 0);
    TypeText(QStringLiteral("0"));
    TypeText(QStringLiteral("0"));
    EXPECT_EQ(t->CurrentField(), 0) << "0:00 was already the hour";
    TypeText(QStringLiteral("7"));
    EXPECT_EQ(t->CurrentField(), 1);
    EXPECT_EQ(Stamp(p->DateTime()), QStringLiteral("09/07/2030 07:00:00.000"));
}

TEST_F(DatePickerTest, TheTimePartHoldsTheTimeOfTheValue)
{
    TKeyLogPicker *p = MakePicker();
    p->SetDateTime(EncodeDate(2024, 5, 6) + EncodeTime(13, 5, 9, 750));
    EXPECT_EQ(Stamp(p->DateTime()), QStringLiteral("06/05/2024 13:05:09.000")) << "milliseconds dropped";
    TCustomDateTimePicker *t = p->TimePicker();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->Visible());
    EXPECT_EQ(t->Parent(), p);
    EXPECT_EQ(t->Left() + t->Width(), p->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL)) << "flush right";

    // The user changes only the time: the value follows, and every key of
    // the time part reached the picker's key handling too.
    Click(t, 4, t->Height() / 2);
    ASSERT_TRUE(t->Focused());
    p->Keys.clear();
    PressKey(VK_UP);
    EXPECT_EQ(p->Keys, std::vector<WORD>{VK_UP});
    EXPECT_EQ(Stamp(p->Time()), QStringLiteral("30/12/1899 14:05:09.000"));
    EXPECT_EQ(Stamp(p->DateTime()), QStringLiteral("06/05/2024 14:05:09.000"));
    EXPECT_EQ(p->Date(), EncodeDate(2024, 5, 6));

    // A new date keeps the time of day.
    p->SetDate(EncodeDate(2020, 1, 2));
    EXPECT_EQ(Stamp(p->DateTime()), QStringLiteral("02/01/2020 14:05:09.000"));

    // Only the combined kind has a time part.
    p->SetKind(dkDate);
    EXPECT_EQ(p->TimePicker(), nullptr);
    EXPECT_EQ(p->Kind(), dkDate);
    p->SetKind(dkDateTime);
    // The time part is made again (the old one is gone, so its address may
    // come back): it sits in the picker and holds the value's time.
    ASSERT_NE(p->TimePicker(), nullptr);
    EXPECT_EQ(p->TimePicker()->Parent(), p);
    EXPECT_EQ(Stamp(p->TimePicker()->Time()), QStringLiteral("30/12/1899 14:05:09.000"));
    EXPECT_EQ(Stamp(p->DateTime()), QStringLiteral("02/01/2020 14:05:09.000")) << "the clock's time taken";
}

TEST_F(DatePickerTest, TheCheckBoxEnablesTheTimePart)
{
    Form = NewForm(360, 100);
    auto *p = new TLoomDateTimePicker(Form);
    p->BeginLoading();
    p->SetParent(Form);
    p->SetBounds(20, 20, 220, 21);
    p->SetShowCheckbox(true);
    p->SetChecked(false);
    p->EndLoading();
    int dropped = 0, closed = 0;
    p->OnDropDown = [&](TObject *) { ++dropped; };
    p->OnCloseUp = [&](TObject *) { ++closed; };
    Form->Show();
    p->SetFocus();
    ProcessMessages();
    ASSERT_NE(p->TimePicker(), nullptr);
    EXPECT_FALSE(p->TimePicker()->Enabled()) << "unchecked after loading";
    PressKey(VK_SPACE);
    EXPECT_TRUE(p->Checked());
    EXPECT_TRUE(p->TimePicker()->Enabled());
    PressKey(VK_SPACE);
    EXPECT_FALSE(p->TimePicker()->Enabled());
    PressKey(VK_RIGHT);
    PressKey(VK_F4);
    ASSERT_NE(p->Calendar(), nullptr);
    const TRect r = ScreenBounds(p);
    EXPECT_EQ(TPoint(p->Calendar()->Left(), p->Calendar()->Top()), TPoint(r.Left, r.Bottom)) << "below the box";
    PressKey(VK_ESCAPE);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(DatePickerTest, TheLabelIsPlacedAndReportsClicks)
{
    TKeyLogPicker *p = MakePicker();
    QStringList log;
    p->OnLabelClick = [&](TObject *Sender) { log.append(Sender == p ? "click" : "?"); };
    p->SetLabelCaption(QStringLiteral("A very long caption of the picker, wider than the box"));
    TLabel *L = p->PickerLabel();
    ASSERT_NE(L, nullptr);
    p->SetLabelPosition(lpTopCenter);
    EXPECT_GT(L->Width(), p->Width());
    EXPECT_LT(L->Left(), p->Left());
    EXPECT_GT(L->Left() + L->Width(), p->Left() + p->Width());
    EXPECT_EQ(L->Left(), p->Left() + (p->Width() - L->Width()) / 2);
    EXPECT_EQ(L->Top(), p->Top() - L->Height() - 4);
    Click(L);
    EXPECT_EQ(log, QStringList{"click"});
    p->SetVisible(false);
    EXPECT_FALSE(L->Visible());
}

TEST_F(DatePickerTest, DatesOnTheLimitsAreKeptAndOthersClamped)
{
    MakePicker();
    const TDateTime lo = EncodeDate(2024, 1, 1), hi = EncodeDate(2024, 12, 31);
    Other->SetMinDate(lo);
    Other->SetMaxDate(hi);
    EXPECT_EQ(Other->LimitDate(lo), lo);
    EXPECT_EQ(Other->LimitDate(hi), hi);
    EXPECT_EQ(Other->LimitDate(hi + 0.5), hi + 0.5) << "a time on the last day";
    EXPECT_EQ(Other->LimitDate(hi + 3), hi);
    EXPECT_EQ(Other->LimitDate(lo - 1), lo);
    EXPECT_EQ(Other->LimitDate(EncodeDate(2024, 6, 1)), EncodeDate(2024, 6, 1));

    // The keys reach the limits and stop there.
    Other->SetFormat(QStringLiteral("dd/MM/yyyy"));
    Other->SetDate(Other->LimitDate(hi));
    Other->SetFocus();
    PressKey(VK_END); // the year
    PressKey(VK_UP);
    EXPECT_EQ(Other->Date(), hi);
    Other->SetDate(Other->LimitDate(lo - 30));
    EXPECT_EQ(Other->Date(), lo);
    PressKey(VK_DOWN);
    EXPECT_EQ(Other->Date(), lo);
}

TEST_F(DatePickerTest, WithoutCtl3DOrMetroThePickerLooksLikeThePlatforms)
{
    Form = NewForm(200, 100);
    auto *plain = new TDateTimePicker(Form);
    plain->SetParent(Form);
    plain->SetBounds(10, 10, 150, 21);
    auto *own = new TLsgDateTimePicker(Form);
    own->SetParent(Form);
    own->SetBounds(10, 45, 150, 21);
    for (TDateTimePicker *p : {plain, static_cast<TDateTimePicker *>(own)})
        p->SetDateTime(EncodeDate(2024, 2, 29));
    auto *focus = new TEdit(Form);
    focus->SetParent(Form);
    focus->SetBounds(10, 75, 50, 21);
    Form->Show();
    focus->SetFocus();
    ProcessMessages();
    const QImage shot = Screenshot(Form);
    EXPECT_EQ(shot.copy(10, 10, 150, 21), shot.copy(10, 45, 150, 21));
    EXPECT_EQ(own->Version(), QStringLiteral("1.0.0.0"));

    // Ctl3D off without a border colour: no flat border either.
    own->SetCtl3D(false);
    plain->SetCtl3D(false);
    ProcessMessages();
    const QImage flat = Screenshot(Form);
    EXPECT_EQ(flat.copy(10, 10, 150, 21), flat.copy(10, 45, 150, 21));
}

TEST_F(DatePickerTest, GoldenLooks)
{
    ASSERT_TRUE(IsThemeActive());
    Form = NewForm(400, 175);
    auto add = [&](int x, int y, const std::function<void(TLsgDateTimePicker *)> &look) {
        auto *p = new TLsgDateTimePicker(Form);
        p->SetParent(Form);
        p->SetBounds(x, y, 170, 21);
        p->SetDateTime(EncodeDate(2024, 2, 29));
        look(p);
        return p;
    };
    add(10, 10, [](TLsgDateTimePicker *) {});
    add(200, 10, [](TLsgDateTimePicker *p) {
        // Flat: on this themed desktop the outline takes the fixed colour.
        p->SetCtl3D(false);
        p->SetBorderStyle(bsSingle);
        p->SetBorderColor(0x0000C0);
    });
    add(10, 45, [](TLsgDateTimePicker *p) {
        p->SetMetroStyle(true);
        p->SetBorderColor(0x808080);
    });
    add(200, 45, [](TLsgDateTimePicker *p) {
        p->SetMetroStyle(true);
        p->SetBorderColor(0x808080);
        p->ButtonColor = 0xF0D0B0;
        p->ButtonBorderColor = 0x804000;
        p->ButtonTextColor = 0x400000;
    });
    add(10, 80, [](TLsgDateTimePicker *p) {
        p->SetMetroStyle(true);
        p->SetEnabled(false);
    });
    add(200, 80, [](TLsgDateTimePicker *p) {
        p->SetKind(dtkTime);
        p->SetMetroStyle(true);
        p->SetBorderColor(0x808080);
    });
    auto *both = new TLoomDateTimePicker(Form);
    both->SetParent(Form);
    both->SetBounds(60, 130, 220, 21);
    both->SetFormat(QStringLiteral("dd/MM/yyyy"));
    both->SetDateTime(EncodeDate(2024, 2, 29) + EncodeTime(17, 45, 0, 0));
    both->SetLabelCaption(QStringLiteral("When"));
    both->SetLabelPosition(lpLeftCenter);
    Form->Show();
    ProcessMessages();
    EXPECT_TRUE(MatchesGolden(Screenshot(Form), QStringLiteral("datepickers_looks")));
}
