// Date-time picker and month calendar: the check box, the notifications the
// parent sees, keyboard editing of the fields, the drop-down calendar.

#include "gui_test_controls.h"

#include "platform/ui/datetimepicker.h"

using namespace lwtest;

namespace {

struct Notice
{
    UINT Code;
    DWORD Flags;
    SYSTEMTIME St;
};

class GuiDatePicker : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        m_saved = FormatSettings;
        SetUSFormatSettings();
    }
    void TearDown() override
    {
        FormatSettings = m_saved;
        GuiTest::TearDown();
    }
    // A picker inside a host that records the WM_NOTIFY traffic.
    TDateTimePicker *NewPicker(TForm *f)
    {
        auto *host = new TLogBox(f);
        host->SetParent(f);
        host->SetBounds(0, 0, 280, 60);
        host->OnMessage = [this](TMessage &m) {
            if (m.Msg != WM_NOTIFY)
                return;
            auto *h = reinterpret_cast<NMHDR *>(m.LParam);
            Notice n{h->code, 0, {}};
            if (h->code == DTN_DATETIMECHANGE) {
                auto *c = reinterpret_cast<NMDATETIMECHANGE *>(m.LParam);
                n.Flags = c->dwFlags;
                n.St = c->st;
            }
            Notices.push_back(n);
        };
        auto *p = new TDateTimePicker(f);
        p->SetParent(host);
        p->SetBounds(10, 10, 200, 21);
        p->OnChange = [this](TObject *) { ++Changes; };
        return p;
    }
    std::vector<Notice> Notices;
    int Changes = 0;

private:
    TFormatSettings m_saved;
};

TEST_F(GuiDatePicker, TheCheckBoxIsToldToTheParent)
{
    TForm *f = NewForm();
    TDateTimePicker *p = NewPicker(f);
    p->SetDateTime(EncodeDate(2024, 3, 15));
    p->SetShowCheckbox(true);
    Changes = 0;
    f->Show();
    EXPECT_TRUE(p->Checked());

    Click(p, 8, 10); // the box
    EXPECT_FALSE(p->Checked());
    ASSERT_EQ(Notices.size(), 1u);
    EXPECT_EQ(Notices[0].Code, DTN_DATETIMECHANGE);
    EXPECT_EQ(Notices[0].Flags, DWORD(GDT_NONE));
    EXPECT_EQ(Changes, 1); // reflected back as CN_NOTIFY
    SYSTEMTIME st;
    EXPECT_EQ(p->Perform(DTM_GETSYSTEMTIME, 0, LPARAM(&st)), GDT_NONE);

    PressKey(VK_SPACE);
    EXPECT_TRUE(p->Checked());
    ASSERT_EQ(Notices.size(), 2u);
    EXPECT_EQ(Notices[1].Flags, DWORD(GDT_VALID));
    EXPECT_EQ(Notices[1].St.wYear, 2024);
    EXPECT_EQ(Notices[1].St.wMonth, 3);
    EXPECT_EQ(Notices[1].St.wDay, 15);
    EXPECT_EQ(p->Perform(DTM_GETSYSTEMTIME, 0, LPARAM(&st)), GDT_VALID);

    // Editing a field of an unchecked picker ticks it again.
    Click(p, 8, 10);
    EXPECT_FALSE(p->Checked());
    PressKey(VK_RIGHT); // from the box to the first field
    PressKey(VK_UP);
    EXPECT_TRUE(p->Checked());
    EXPECT_EQ(Notices.back().Flags, DWORD(GDT_VALID));

    // Values set from code fire OnChange but tell the parent nothing.
    Notices.clear();
    Changes = 0;
    p->SetDate(EncodeDate(2020, 1, 1));
    p->Perform(DTM_SETSYSTEMTIME, GDT_NONE, 0);
    EXPECT_FALSE(p->Checked());
    EXPECT_TRUE(Notices.empty());
    EXPECT_EQ(Changes, 2);
}

TEST_F(GuiDatePicker, FieldsAreEditedFromTheKeyboard)
{
    TForm *f = NewForm();
    TDateTimePicker *p = NewPicker(f);
    p->SetFormat(QStringLiteral("dd/MM/yyyy"));
    p->SetDateTime(EncodeDate(2024, 1, 31) + EncodeTime(10, 20, 30, 0));
    f->Show();
    p->SetFocus();
    EXPECT_EQ(p->DisplayText(), QStringLiteral("31/01/2024"));
    struct Step
    {
        std::vector<WORD> Keys;
        QString Typed;
        QString Expect;
    };
    const Step steps[] = {
        {{VK_UP}, QString(), QStringLiteral("01/01/2024")},          // day wraps inside the month
        {{VK_DOWN}, QString(), QStringLiteral("31/01/2024")},
        {{VK_RIGHT, VK_UP}, QString(), QStringLiteral("29/02/2024")}, // the day shrinks to February's
        {{}, QStringLiteral("12"), QStringLiteral("29/12/2024")},     // two digits make the month
        {{}, QStringLiteral("3"), QStringLiteral("29/03/2024")},      // a third starts again
        {{VK_RIGHT}, QStringLiteral("199"), QStringLiteral("29/03/2024")}, // the year waits for 4 digits
        {{}, QStringLiteral("9"), QStringLiteral("29/03/1999")},
        {{VK_HOME}, QStringLiteral("4"), QStringLiteral("04/03/1999")},
        {{VK_END, VK_DOWN}, QString(), QStringLiteral("04/03/1998")},
    };
    for (const Step &s : steps) {
        for (WORD k : s.Keys)
            PressKey(k);
        if (!s.Typed.isEmpty())
            TypeText(s.Typed);
        EXPECT_EQ(p->DisplayText(), s.Expect);
    }
    // The time of day stays; every user change was told to the parent.
    int h = 0, m = 0, sec = 0, ms = 0;
    DecodeTime(p->DateTime(), h, m, sec, ms);
    EXPECT_EQ(h * 10000 + m * 100 + sec, 102030);
    ASSERT_FALSE(Notices.empty());
    EXPECT_EQ(Notices.back().Code, DTN_DATETIMECHANGE);
    EXPECT_EQ(Notices.back().St.wYear, 1998);
    EXPECT_EQ(Notices.back().St.wHour, 10);

    // MinDate and MaxDate bound what the keys reach.
    p->SetMinDate(EncodeDate(1998, 3, 1));
    p->SetMaxDate(EncodeDate(1998, 3, 31));
    PressKey(VK_DOWN);
    EXPECT_EQ(p->Date(), EncodeDate(1998, 3, 1));
    EXPECT_THROW(p->SetMinDate(EncodeDate(1999, 1, 1)), EInvalidOperation);
}

TEST_F(GuiDatePicker, TimeKindUsesTheLocaleTimeFields)
{
    TForm *f = NewForm();
    TDateTimePicker *p = NewPicker(f);
    p->SetKind(dtkTime);
    p->SetDateTime(EncodeDate(2024, 5, 6) + EncodeTime(13, 5, 9, 0));
    f->Show();
    p->SetFocus();
    EXPECT_EQ(p->DisplayText(), QStringLiteral("1:05:09 PM"));
    PressKey(VK_UP); // hours step within the half day
    EXPECT_EQ(p->DisplayText(), QStringLiteral("2:05:09 PM"));
    PressKey(VK_RIGHT);
    TypeText(QStringLiteral("59"));
    PressKey(VK_RIGHT);
    PressKey(VK_RIGHT);
    TypeText(QStringLiteral("a"));
    EXPECT_EQ(p->DisplayText(), QStringLiteral("2:59:09 AM"));
    EXPECT_EQ(p->Date(), EncodeDate(2024, 5, 6));
    EXPECT_EQ(p->Text(), p->DisplayText());
}

TEST_F(GuiDatePicker, TheCalendarDropsDownAndHandsBackTheDay)
{
    TForm *f = NewForm();
    TDateTimePicker *p = NewPicker(f);
    p->SetDateTime(EncodeDate(2024, 2, 28) + 0.5);
    int drops = 0, closes = 0;
    p->OnDropDown = [&](TObject *) {
        ++drops;
        EXPECT_NE(p->Perform(DTM_GETMONTHCAL, 0, 0), 0);
    };
    p->OnCloseUp = [&](TObject *) { ++closes; };
    f->Show();
    p->SetFocus();
    PressKey(VK_F4);
    ASSERT_TRUE(p->DroppedDown());
    EXPECT_EQ(drops, 1);
    PressKey(VK_RIGHT);
    PressKey(VK_DOWN);
    EXPECT_EQ(p->Calendar()->Date(), EncodeDate(2024, 3, 7));
    EXPECT_EQ(p->Date(), EncodeDate(2024, 2, 28)); // not yet taken
    PressKey(VK_RETURN);
    EXPECT_FALSE(p->DroppedDown());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(p->DateTime(), EncodeDate(2024, 3, 7) + 0.5);
    std::vector<UINT> codes;
    for (auto &n : Notices)
        codes.push_back(n.Code);
    EXPECT_EQ(codes, (std::vector<UINT>{DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_CLOSEUP}));

    // Escape closes without taking the day.
    PressKey(VK_DOWN, ssAlt);
    ASSERT_TRUE(p->DroppedDown());
    PressKey(VK_LEFT);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(p->DroppedDown());
    EXPECT_EQ(p->Date(), EncodeDate(2024, 3, 7));
}

TEST_F(GuiDatePicker, TheMonthCalendarMovesByKeysAndClicks)
{
    TForm *f = NewForm(300, 260);
    auto *c = new TMonthCalendar(f);
    c->SetParent(f);
    c->SetDate(EncodeDate(2024, 1, 31));
    int changes = 0, clicks = 0;
    c->OnChange = [&](TObject *) { ++changes; };
    c->OnClick = [&](TObject *) { ++clicks; };
    f->Show();
    c->SetFocus();
    struct K
    {
        WORD Key;
        TShiftState Shift;
        TDateTime Expect;
    };
    const K keys[] = {{VK_RIGHT, 0, EncodeDate(2024, 2, 1)},  {VK_UP, 0, EncodeDate(2024, 1, 25)},
                      {VK_NEXT, 0, EncodeDate(2024, 2, 25)},  {VK_END, 0, EncodeDate(2024, 2, 29)},
                      {VK_HOME, 0, EncodeDate(2024, 2, 1)},   {VK_PRIOR, ssCtrl, EncodeDate(2023, 2, 1)},
                      {VK_LEFT, 0, EncodeDate(2023, 1, 31)}};
    for (const K &k : keys) {
        PressKey(k.Key, k.Shift);
        EXPECT_EQ(c->Date(), k.Expect) << k.Key;
    }
    EXPECT_EQ(changes, 7);
    // Clicking a day selects it; the point maps back to the same day.
    TDateTime at = 0;
    ASSERT_TRUE(c->DateAtPos(c->ClientWidth() / 2, c->ClientHeight() / 2, at));
    Click(c, c->ClientWidth() / 2, c->ClientHeight() / 2);
    EXPECT_EQ(c->Date(), at);
    EXPECT_EQ(clicks, 1);
    // Limits hold.
    c->MinDate = EncodeDate(2023, 1, 10);
    c->SetDate(EncodeDate(2022, 5, 5));
    EXPECT_EQ(c->Date(), EncodeDate(2023, 1, 10));
    TRect r;
    c->Perform(MCM_GETMINREQRECT, 0, LPARAM(&r));
    EXPECT_EQ(r.Width(), c->MinSize().cx);
}

} // namespace
