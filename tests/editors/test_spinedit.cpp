// The spin editor on a form: stepping by keys and arrow clicks within the
// limits of each kind, the character rules, focus, auto-repeat on a test
// clock, and its looks.

#include "editor_test.h"

#include "controls/editors/lsgspin.h"

using namespace lwtest;

namespace {

class SpinEditTest : public EditorTest
{
protected:
    void MakeForm()
    {
        Form = NewForm();
        Spin = new TLsgSpinEdit(Form);
        Spin->SetParent(Form);
        Spin->SetBounds(10, 10, 120, 22);
        Next = new TLsgSpinEdit(Form);
        Next->SetParent(Form);
        Next->SetBounds(10, 50, 120, 22);
        Form->Show();
        Spin->SetFocus();
        ProcessMessages();
    }
    // The caret at Pos, nothing selected (as the keys put it).
    void CaretAt(int Pos)
    {
        PressKey(VK_HOME);
        for (int i = 0; i < Pos; ++i)
            PressKey(VK_RIGHT);
    }
    TForm *Form = nullptr;
    TLsgSpinEdit *Spin = nullptr;
    TLsgSpinEdit *Next = nullptr;
};

} // namespace

TEST_F(SpinEditTest, KeysStepEachKindWithinItsLimits)
{
    MakeForm();
    struct Case
    {
        const char *Name;
        std::function<void(TLsgSpinEdit *)> Setup;
        int Caret; // -1: where the setup left it
        WORD Key;
        const char *Expect;
    };
    const Case cases[] = {
        {"int at the default maximum", [](TLsgSpinEdit *s) { s->SetValue(100); }, -1, VK_UP, "100"},
        {"int at the default minimum", [](TLsgSpinEdit *s) { s->SetValue(0); }, -1, VK_DOWN, "0"},
        {"int page keys step the same", [](TLsgSpinEdit *s) { s->SetValue(50); }, -1, VK_PRIOR, "51"},
        {"int without limits",
         [](TLsgSpinEdit *s) {
             s->SetMinValue(0);
             s->SetMaxValue(0);
             s->SetValue(1000);
         },
         -1, VK_UP, "1001"},
        {"int step clamps, never wraps",
         [](TLsgSpinEdit *s) {
             s->SetMinValue(-10);
             s->SetMaxValue(10);
             s->SetIncrement(5);
             s->SetValue(8);
         },
         -1, VK_UP, "10"},
        {"int below the minimum", [](TLsgSpinEdit *s) {
             s->SetMinValue(-10);
             s->SetMaxValue(10);
             s->SetIncrement(5);
             s->SetValue(-8);
         }, -1, VK_NEXT, "-10"},
        {"float to the maximum",
         [](TLsgSpinEdit *s) {
             s->SetSpinType(sptFloat);
             s->SetFloatValue(99.95);
         },
         -1, VK_UP, "100"},
        {"float page step below the minimum",
         [](TLsgSpinEdit *s) {
             s->SetSpinType(sptFloat);
             s->SetFloatValue(0.5);
         },
         -1, VK_NEXT, "0"},
        {"float with a precision",
         [](TLsgSpinEdit *s) {
             s->SetSpinType(sptFloat);
             s->SetPrecision(2);
             s->SetFloatValue(1.25);
         },
         -1, VK_UP, "1.35"},
        {"date: the day",
         [](TLsgSpinEdit *s) {
             s->SetSpinType(sptDate);
             s->SetDateValue(EncodeDate(2024, 1, 31));
         },
         0, VK_UP, "01/02/2024"},
        {"date: 31 January plus a month is the last day of February",
         [](TLsgSpinEdit *s) {
             s->SetSpinType(sptDate);
             s->SetDateValue(EncodeDate(2024, 1, 31));
         },
         3, VK_UP, "29/02/2024"},
        {"date: a year from 29 February lands on the 28th",
         [](TLsgSpinEdit *s) {
             s->SetSpinType(sptDate);
             s->SetDateValue(EncodeDate(2024, 2, 29));
         },
         7, VK_UP, "28/02/2025"},
        {"date: the upper limit holds",
         [](TLsgSpinEdit *s) {
             s->SetSpinType(sptDate);
             s->SetMinDateValue(EncodeDate(2024, 1, 1));
             s->SetMaxDateValue(EncodeDate(2024, 12, 31));
             s->SetDateValue(EncodeDate(2024, 12, 31));
         },
         0, VK_UP, "31/12/2024"},
        {"date: the lower limit holds",
         [](TLsgSpinEdit *s) {
             s->SetSpinType(sptDate);
             s->SetMinDateValue(EncodeDate(2024, 1, 1));
             s->SetMaxDateValue(EncodeDate(2024, 12, 31));
             s->SetDateValue(EncodeDate(2024, 6, 15));
         },
         8, VK_DOWN, "01/01/2024"},
        {"time: 23:30 plus an hour is 0:30",
         [](TLsgSpinEdit *s) {
             s->SetSpinType(sptTime);
             s->SetTimeValue(EncodeTime(23, 30, 0, 0));
         },
         0, VK_UP, "0:30:00"},
        {"time: 0:10 minus 15 minutes is 23:55",
         [](TLsgSpinEdit *s) {
             s->SetSpinType(sptTime);
             s->SetIncrementMinutes(15);
             s->SetTimeValue(EncodeTime(0, 10, 0, 0));
         },
         2, VK_DOWN, "23:55:00"},
        {"time: the seconds field",
         [](TLsgSpinEdit *s) {
             s->SetSpinType(sptTime);
             s->SetTimeValue(EncodeTime(23, 59, 59, 0));
         },
         6, VK_UP, "0:00:00"},
        {"time without seconds",
         [](TLsgSpinEdit *s) {
             s->SetSpinType(sptTime);
             s->SetShowSeconds(false);
             s->SetTimeValue(EncodeTime(23, 30, 0, 0));
         },
         0, VK_UP, "0:30"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        delete Spin;
        Spin = new TLsgSpinEdit(Form);
        Spin->SetParent(Form);
        Spin->SetBounds(10, 10, 120, 22);
        Spin->SetFocus();
        c.Setup(Spin);
        if (c.Caret >= 0)
            CaretAt(c.Caret);
        PressKey(c.Key);
        EXPECT_EQ(Spin->Text(), QString::fromLatin1(c.Expect));
    }
}

TEST_F(SpinEditTest, ArrowClicksStepAndHeldArrowsRepeatOnTheClock)
{
    SetManualTimerClock(true);
    MakeForm();
    Spin->SetMaxValue(1000);
    Spin->SetValue(0);
    TLoomTimerSpeedButton *up = Spin->Button()->UpButton();
    TLoomTimerSpeedButton *down = Spin->Button()->DownButton();
    Click(up);
    EXPECT_EQ(Spin->Value(), 1);
    Click(down);
    Click(down);
    EXPECT_EQ(Spin->Value(), 0) << "clamped at the minimum";

    // Held: once after 400 ms, then every 100 ms, plus the click on release.
    MouseDown(up);
    AdvanceTimerClock(SpinRepeatDelay - 1);
    EXPECT_EQ(Spin->Value(), 0);
    AdvanceTimerClock(1);
    EXPECT_EQ(Spin->Value(), 1);
    AdvanceTimerClock(SpinRepeatInterval - 1);
    EXPECT_EQ(Spin->Value(), 1);
    AdvanceTimerClock(1);
    EXPECT_EQ(Spin->Value(), 2);
    AdvanceTimerClock(250);
    EXPECT_EQ(Spin->Value(), 4);
    MouseUp(up);
    EXPECT_EQ(Spin->Value(), 5);
    AdvanceTimerClock(1000);
    EXPECT_EQ(Spin->Value(), 5) << "released: no more steps";

    // Held but dragged off the button: the repeat pauses and the release clicks nothing.
    MouseDown(down);
    MouseMove(down, down->Width() + 30, 2, Qt::LeftButton);
    AdvanceTimerClock(1000);
    EXPECT_EQ(Spin->Value(), 5);
    MouseUp(down, down->Width() + 30, 2);
    EXPECT_EQ(Spin->Value(), 5);
    EXPECT_TRUE(Spin->Focused()) << "the arrows give the focus to the editor";
}

TEST_F(SpinEditTest, TypedCharactersFollowTheKindsRules)
{
    MakeForm();
    Beeps();
    // Integer: digits and a leading minus only.
    PressKey(VK_BACK);
    TypeText(QStringLiteral("1a2.-"));
    EXPECT_EQ(Spin->Text(), QStringLiteral("12"));
    EXPECT_EQ(Beeps(), 3u);
    PressKey(VK_HOME);
    TypeText(QStringLiteral("-"));
    EXPECT_EQ(Spin->Text(), QStringLiteral("-12"));
    PressKey(VK_HOME);
    TypeText(QStringLiteral("-"));
    EXPECT_EQ(Spin->Text(), QStringLiteral("-12")) << "one minus only";
    EXPECT_EQ(Beeps(), 1u);
    PressKey(VK_RETURN);
    EXPECT_EQ(Beeps(), 1u) << "Enter typed as a character is refused";

    // Float with two decimals: no third after the separator, one separator only.
    Spin->SetSpinType(sptFloat);
    Spin->SetPrecision(2);
    Spin->SetText(QStringLiteral("1.25"));
    PressKey(VK_END);
    TypeText(QStringLiteral("7"));
    EXPECT_EQ(Spin->Text(), QStringLiteral("1.25"));
    PressKey(VK_HOME);
    TypeText(QStringLiteral("3,."));
    EXPECT_EQ(Spin->Text(), QStringLiteral("31.25")) << "thousand and second separators refused";
    EXPECT_EQ(Beeps(), 3u);

    // Editing switched off: nothing typed, deleted or pasted gets in.
    Spin->SetEditorEnabled(false);
    PressKey(VK_END);
    TypeText(QStringLiteral("9"));
    PressKey(VK_BACK);
    PressKey(VK_HOME);
    PressKey(VK_DELETE);
    Spin->Perform(WM_CUT, 0, 0);
    EXPECT_EQ(Spin->Text(), QStringLiteral("31.25"));
    EXPECT_EQ(Beeps(), 2u);
    PressKey(VK_UP);
    EXPECT_EQ(Spin->Text(), QStringLiteral("31.35")) << "the arrows still step";

    // The keypad's decimal key types the locale's separator.
    Spin->SetEditorEnabled(true);
    Spin->SetPrecision(0);
    FormatSettings.DecimalSeparator = u',';
    FormatSettings.ThousandSeparator = u'.';
    Spin->SetExcelStyleDecimalSeparator(true);
    Spin->SetText(QStringLiteral("4"));
    PressKey(VK_END);
    PressKey(VK_DECIMAL);
    TypeText(QStringLiteral("5"));
    EXPECT_EQ(Spin->Text(), QStringLiteral("4,5"));
    EXPECT_DOUBLE_EQ(Spin->FloatValue(), 4.5);
}

TEST_F(SpinEditTest, TextThatIsNoNumberReadsAsTheKindsFallback)
{
    MakeForm();
    // An emptied float editor steps from its own lower limit.
    Spin->SetSpinType(sptFloat);
    Spin->SetMinFloatValue(-3);
    Spin->SetMaxFloatValue(3);
    Spin->SetFloatValue(1);
    PressKey(VK_END);
    PressKey(VK_BACK);
    EXPECT_EQ(Spin->Text(), QString());
    EXPECT_DOUBLE_EQ(Spin->FloatValue(), -3.0);
    PressKey(VK_UP);
    EXPECT_EQ(Spin->Text(), QStringLiteral("-2.9"));

    // An empty integer editor reads 0; "0" in a date editor reads today.
    Spin->SetSpinType(sptNormal);
    PressKey(VK_END);
    for (int i = 0; i < 4; ++i)
        PressKey(VK_BACK);
    EXPECT_EQ(Spin->Value(), 0);
    Spin->SetText(QStringLiteral("0"));
    Spin->SetSpinType(sptDate);
    EXPECT_EQ(Spin->Text(), DateToStr(Date()));
    Spin->SetText(QStringLiteral("31/31/31"));
    Spin->SetMinDateValue(EncodeDate(2000, 1, 1));
    EXPECT_EQ(Spin->DateValue(), EncodeDate(2000, 1, 1));
}

TEST_F(SpinEditTest, LeavingLimitsTheValueAndEnterCanActAsTab)
{
    MakeForm();
    PressKey(VK_BACK);
    TypeText(QStringLiteral("150"));
    PressKey(VK_TAB);
    EXPECT_TRUE(Next->Focused());
    EXPECT_EQ(Spin->Text(), QStringLiteral("100"));

    Next->SetReturnIsTab(true);
    PressKey(VK_RETURN);
    ProcessMessages();
    EXPECT_TRUE(Spin->Focused()) << "Enter became Tab";
    EXPECT_EQ(Spin->SelLength(), 3) << "entering by key selects the text";
}

TEST_F(SpinEditTest, ReadOnlyEditorBeepsInsteadOfStepping)
{
    MakeForm();
    Spin->SetValue(7);
    Spin->SetReadOnly(true);
    Beeps();
    PressKey(VK_UP);
    Click(Spin->Button()->DownButton());
    EXPECT_EQ(Spin->Text(), QStringLiteral("7"));
    EXPECT_EQ(Beeps(), 2u);
}

TEST_F(SpinEditTest, LayoutKeepsTheArrowsInsideTheRightEdge)
{
    MakeForm();
    Spin->SetBounds(10, 10, 120, 30);
    TLsgSpinButton *b = Spin->Button();
    EXPECT_EQ(b->BoundsRect(), TRect(120 - 15 - 5, 0, 120 - 5, 25));
    EXPECT_EQ(b->UpButton()->BoundsRect(), TRect(0, 0, 15, 12));
    EXPECT_EQ(b->DownButton()->BoundsRect(), TRect(0, 11, 15, 25));
    TRect fr;
    Spin->Perform(EM_GETRECT, 0, LPARAM(&fr));
    EXPECT_EQ(fr.Right, Spin->ClientWidth() - 15 - 2);

    // Too low a height grows to the font's minimum.
    Spin->SetHeight(8);
    EXPECT_GT(Spin->Height(), 8);

    Spin->SetDirection(spHorizontal);
    EXPECT_EQ(b->Width(), 20);
    EXPECT_EQ(b->UpButton()->ButtonDirection(), bdRight);
    EXPECT_EQ(b->DownButton()->Left(), 0);
    EXPECT_EQ(b->UpButton()->Left(), 11);
    Click(b->UpButton());
    EXPECT_EQ(Spin->Value(), 1);
}

TEST_F(SpinEditTest, GoldenLooks)
{
    Form = NewForm(300, 130);
    auto add = [&](int x, int y, const std::function<void(TLsgSpinEdit *)> &look) {
        auto *s = new TLsgSpinEdit(Form);
        s->SetParent(Form);
        s->SetBounds(x, y, 130, 22);
        look(s);
        return s;
    };
    add(10, 10, [](TLsgSpinEdit *) {});
    add(150, 10, [](TLsgSpinEdit *s) { s->SetIsWinXP(true); });
    add(10, 45, [](TLsgSpinEdit *s) {
        s->Button()->ButtonColor = 0xF0D0B0;
        s->Button()->ButtonColorHot = 0xE0B080;
        s->Button()->ButtonColorDown = 0xC08040;
        s->SetEditAlign(eaRight);
    });
    add(150, 45, [](TLsgSpinEdit *s) {
        s->SetDirection(spHorizontal);
        s->SetSpinType(sptFloat);
        s->SetPrecision(2);
    });
    add(10, 80, [](TLsgSpinEdit *s) {
        s->SetSpinFlat(true);
        s->SetSpinType(sptTime);
        s->SetTimeValue(EncodeTime(13, 45, 0, 0));
    });
    TLsgSpinEdit *pressed = add(150, 80, [](TLsgSpinEdit *s) {
        s->SetBorderStyle(bsNone);
        s->SetSpinType(sptDate);
        s->SetDateValue(EncodeDate(2024, 2, 29));
    });
    Form->Show();
    ProcessMessages();
    MouseDown(pressed->Button()->DownButton());
    EXPECT_TRUE(MatchesGolden(Screenshot(Form), QStringLiteral("spinedit_looks")));
    MouseUp(pressed->Button()->DownButton());
}
