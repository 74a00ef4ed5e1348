// The calculator drop-down as a user works it: key sequences clicked on the
// keypad and typed on the keyboard, with the display after each sequence;
// memory, percent, sign, division by zero; the keypad's layout and its
// press-and-release rule; the edit's own operator keys.

#include "dropdown/buttonappearance.h"
#include "dropdown/calculator.h"
#include "dropdown/dropdown_kit.h"
#include "dropdown/dropdownbutton.h"
#include "dropdown/dropdownform.h"
#include "dropdown/user_input.h"
#include "platform/ui/uxtheme.h"
#include "support/gui_kit.h"

using namespace lwtest;

namespace {

// The separators are set before the calculator first formats its display.
struct CalcOnForm : ddtest::FormatGuard, ddtest::ControlOnForm<TLoomCalculatorDropdown>
{
    CalcOnForm() : FormatGuard(u'.', u','), ControlOnForm(180), Calc(Control) {}
    void Open() { ASSERT_TRUE(ControlOnForm::Open()); }
    TCustomButtonPanel *Pad() const { return Calc->ButtonPanel(); }
    int KeyIndex(const QString &caption) const
    {
        for (int i = 0; i < Pad()->Buttons()->Count(); ++i)
            if (Pad()->Buttons()->Items(i)->Caption() == caption)
                return i;
        return -1;
    }
    TPoint KeyCentre(const QString &caption) const
    {
        const TRect r = Pad()->Buttons()->Items(KeyIndex(caption))->Rect();
        return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    void ClickKey(const QString &caption)
    {
        ASSERT_GE(KeyIndex(caption), 0) << caption.toStdString();
        const TPoint c = KeyCentre(caption);
        Click(Pad(), c.X, c.Y);
    }
    // Keys separated by blanks, clicked on the open keypad.
    void ClickKeys(const char *keys)
    {
        for (const QString &k : QString::fromLatin1(keys).split(u' ', Qt::SkipEmptyParts))
            ClickKey(k);
    }
    TLoomCalculatorDropdown *Calc;
};

struct Sequence
{
    const char *Keys;
    const char *Display;
};

} // namespace

TEST(Calculator, KeypadSequences)
{
    const Sequence rows[] = {
        {"1 2 + 3 =", "15.00"},
        {"1 2 + 3 = + 5 =", "20.00"},
        {"7 / 0 =", "Error"},
        {"7 / 0 = C", "0.00"},
        {"7 / 0 = C 4 + 1 =", "5.00"},
        {"7 8 . 5 3 9", "78.54"},
        {"7 8 . 5 3 9 1", "78.54"},
        {"5 +/-", "-5.00"},
        {"5 +/- +/-", "5.00"},
        {"5 +/- 3", "-53.00"},
        {"5 +/- . 3", "-5.30"},
        {"5 +/- . 2 5", "-5.25"},
        {"1 . 5 CE 7", "0.07"},
        {"1 . 5 C 7", "7.00"},
        {"2 0 0 + 1 0 %", "20.00"},
        {"2 0 0 + 1 0 % =", "220.00"},
        {"6 * 7 =", "42.00"},
        {"9 - 1 2 =", "-3.00"},
        {"9 sqrt", "3.00"},
        {"9 +/- sqrt", "Error"},
        {"4 1/x", "0.25"},
        {"0 1/x", "Error"},
        {"7 8 . 5 Back", "78.00"},
        {"7 + 8 Back", "8.00"},
        {"5 MS C MR", "5.00"},
        {"5 MS C 3 M+ C MR", "8.00"},
        {"5 MS MC MR", "0.00"},
        {"3 MS * MR =", "9.00"},
    };
    for (const Sequence &s : rows) {
        CalcOnForm f;
        f.Open();
        f.ClickKeys(s.Keys);
        EXPECT_EQ(f.Calc->Text(), QString::fromLatin1(s.Display)) << s.Keys;
        EXPECT_TRUE(f.Calc->DroppedDown()) << s.Keys;
    }
}

TEST(Calculator, TypedSequencesInTheOpenPopupAndTheClosedEdit)
{
    const Sequence rows[] = {
        {"12+3=", "15.00"},
        {"12+3=+5=", "20.00"},
        {"7/0=", "Error"},
        {"7/0=C", "0.00"},
        {"200+10%", "20.00"},
        {"200+10%=", "220.00"},
        {"6*7=", "42.00"},
        {"9-12=", "-3.00"},
        {"1.5+1=", "2.50"},
        {"1.25*4=", "5.00"},
    };
    for (const Sequence &s : rows) {
        CalcOnForm f;
        f.Open();
        TypeText(QString::fromLatin1(s.Keys));
        EXPECT_EQ(f.Calc->Text(), QString::fromLatin1(s.Display)) << "open " << s.Keys;
        EXPECT_TRUE(f.Calc->DroppedDown()) << s.Keys;
    }
    // The closed edit calculates with the same keys; the number typed
    // first replaces the selected display.
    for (const Sequence &s : rows) {
        CalcOnForm f;
        f.Calc->SelectAll();
        TypeText(QString::fromLatin1(s.Keys));
        EXPECT_EQ(f.Calc->Text(), QString::fromLatin1(s.Display)) << "closed " << s.Keys;
        EXPECT_FALSE(f.Calc->DroppedDown());
    }
}

TEST(Calculator, EnterEqualsAndClosesEscapeRestores)
{
    CalcOnForm f;
    f.Calc->SetValue(4);
    f.Open();
    TypeText(QStringLiteral("12+3"));
    PressKey(VK_RETURN);
    EXPECT_FALSE(f.Calc->DroppedDown());
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("15.00"));
    EXPECT_DOUBLE_EQ(f.Calc->Value(), 15);

    // Escape brings back the value the pop-up opened with: keys clicked
    // and digits typed are dropped.
    f.Open();
    f.ClickKeys("9");
    TypeText(QStringLiteral("5"));
    EXPECT_NE(f.Calc->Text(), QStringLiteral("15.00"));
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(f.Calc->DroppedDown());
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("15.00"));
}

TEST(Calculator, TabAndAClickElsewhereCloseKeepingTheDisplay)
{
    CalcOnForm f;
    f.Open();
    f.ClickKeys("4 + 5 =");
    PressKey(VK_TAB);
    EXPECT_FALSE(f.Calc->DroppedDown());
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("9.00"));

    f.Open();
    f.ClickKeys("* 3 =");
    ddtest::Hands().ActivateAnotherWindow();
    ddtest::Hands().WaitFor([&] { return !f.Calc->DroppedDown(); });
    EXPECT_FALSE(f.Calc->DroppedDown());
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("27.00"));
    ddtest::Hands().Forget();
}

TEST(Calculator, ClearInTheEditKeepsTheRunningValueTheKeypadClearsIt)
{
    CalcOnForm f;
    f.Calc->SelectAll();
    TypeText(QStringLiteral("5+"));
    TypeText(QStringLiteral("C"));
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("0.00"));
    // Nothing pending: "=" shows the running value 5 again.
    TypeText(QStringLiteral("="));
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("0.00"));
    f.Open();
    f.ClickKeys("5 + C =");
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("0.00"));
}

TEST(Calculator, MaxLengthStopsEntryButNotOperators)
{
    CalcOnForm f;
    f.Open();
    f.ClickKeys("1 2");
    f.Calc->SetMaxLength(5);
    f.Calc->SetModifiedState(false);
    f.ClickKeys("3 +/- .");
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("12.00"));
    EXPECT_FALSE(f.Calc->GetModifiedState());
    f.ClickKeys("+ =");
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("24.00"));
    EXPECT_TRUE(f.Calc->GetModifiedState());
}

TEST(Calculator, ThousandSeparatorShowsTheMoneyFormAndMemoryReadsThroughIt)
{
    CalcOnForm f;
    f.Calc->SetValue(1234.5);
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("1234.50"));
    f.Calc->SetShowThousandSeparator(true);
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("1,234.50"));
    f.Open();
    f.ClickKeys("MS C MR");
    EXPECT_DOUBLE_EQ(f.Calc->Memory(), 1234.5);
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("1,234.50"));
    EXPECT_DOUBLE_EQ(f.Calc->Value(), 1234.5);
}

TEST(Calculator, DeleteOnErrorShowsZero)
{
    CalcOnForm f;
    f.Open();
    f.ClickKeys("1 / 0 =");
    PressKey(VK_ESCAPE);
    f.Calc->SetText(QStringLiteral("Error"));
    f.Calc->SetSelStart(5);
    PressKey(VK_DELETE);
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("0.00"));
}

TEST(CalculatorKeypad, LayoutOfTheCalculatorKeys)
{
    CalcOnForm f;
    f.Open();
    TCustomButtonPanel *pad = f.Pad();
    ASSERT_EQ(pad->Buttons()->Count(), 28);
    EXPECT_EQ(pad->Height(), 150);
    // Keys of one group share their border line; groups are 4 apart.
    const int w = (pad->ClientWidth() - 16 - 8) / 6, h = (150 - 16 - 4) / 5;
    auto rect = [&](const char *caption) { return pad->Buttons()->Items(f.KeyIndex(QString::fromLatin1(caption)))->Rect(); };
    EXPECT_EQ(rect("MC"), TRect(8, 8 + h + 4, 8 + w, 8 + 2 * h + 4));
    EXPECT_EQ(rect("7").Left, 8 + w + 4);
    EXPECT_EQ(rect("8").Left, rect("7").Right - 1);
    EXPECT_EQ(rect("/").Left, rect("9").Right + 4);
    EXPECT_EQ(rect("MR").Top, rect("MC").Bottom - 1);
    EXPECT_EQ(rect("=").Right, rect("sqrt").Right);
    EXPECT_EQ(rect("C").Right, rect("sqrt").Right);
    EXPECT_EQ(rect("Back").Left, 8 + w + 4);
    EXPECT_EQ(rect("CE").Left, rect("Back").Right + 4);
    EXPECT_EQ(rect("").Top, 8);
    // About 34 by 26 in the 230-wide pop-up.
    EXPECT_NEAR(w, 34, 1);
    EXPECT_EQ(h, 26);
    // Special keys carry their colour; names are identifiers only.
    EXPECT_TRUE(pad->Buttons()->Items(f.KeyIndex(QStringLiteral("=")))->FSpecial);
    EXPECT_FALSE(pad->Buttons()->Items(f.KeyIndex(QStringLiteral("5")))->FSpecial);
    EXPECT_EQ(pad->Buttons()->Items(27)->FName, QStringLiteral("BTN_sqrt"));
}

TEST(CalculatorKeypad, PressReleasedOnAnotherKeyClicksNothing)
{
    CalcOnForm f;
    f.Open();
    TCustomButtonPanel *pad = f.Pad();
    QList<int> clicks;
    auto bound = pad->OnButtonClick;
    pad->OnButtonClick = [&](TObject *s, int i) {
        clicks << i;
        bound(s, i);
    };
    const TPoint seven = f.KeyCentre(QStringLiteral("7")), eight = f.KeyCentre(QStringLiteral("8"));
    MouseDown(pad, seven.X, seven.Y);
    EXPECT_EQ(pad->DownButton(), f.KeyIndex(QStringLiteral("7")));
    MouseMove(pad, eight.X, eight.Y, Qt::LeftButton);
    MouseUp(pad, eight.X, eight.Y);
    EXPECT_EQ(pad->DownButton(), -1);
    EXPECT_EQ(clicks, QList<int>({-1}));
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("0.00"));
    f.ClickKey(QStringLiteral("8"));
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("8.00"));
}

TEST(CalculatorKeypad, HotTrackingSkipsDisabledKeysAndFacesDiffer)
{
    CalcOnForm f;
    f.Open();
    TCustomButtonPanel *pad = f.Pad();
    const int five = f.KeyIndex(QStringLiteral("5")), six = f.KeyIndex(QStringLiteral("6"));
    pad->Buttons()->Items(six)->FEnabled = false;
    const TPoint c5 = f.KeyCentre(QStringLiteral("5")), c6 = f.KeyCentre(QStringLiteral("6"));
    MouseMove(pad, c5.X, c5.Y);
    EXPECT_EQ(pad->HotButton(), five);
    MouseMove(pad, c6.X, c6.Y);
    EXPECT_EQ(pad->HotButton(), -1);
    MouseDown(pad, c6.X, c6.Y);
    EXPECT_EQ(pad->DownButton(), -1);
    MouseUp(pad, c6.X, c6.Y);

    // The normal, hot and pressed faces are told apart by their pixels.
    auto face = [&](int i) {
        ProcessMessages();
        const TRect r = pad->Buttons()->Items(i)->Rect();
        return Screenshot(pad).pixelColor(r.Left + 3, r.Top + r.Height() / 2);
    };
    const QColor normal = face(five);
    MouseMove(pad, c5.X, c5.Y);
    const QColor hot = face(five);
    MouseDown(pad, c5.X, c5.Y);
    const QColor pressed = face(five);
    MouseUp(pad, c5.X, c5.Y);
    EXPECT_NE(normal, hot);
    EXPECT_NE(hot, pressed);
    EXPECT_NE(normal, pressed);
}

TEST(CalculatorKeypad, CustomPanelsKeepTheirKeysAndResizingPlacesAgain)
{
    TForm form;
    form.SetBounds(0, 0, 300, 200);
    auto *pad = new TCustomButtonPanel(&form);
    pad->SetParent(&form);
    pad->SetButtonPanelType(plCustom);
    pad->SetBounds(0, 0, 230, 150);
    pad->InitButtons();
    EXPECT_EQ(pad->Buttons()->Count(), 0);
    TButtonItem *b = pad->Buttons()->Add();
    b->FLeft = 5;
    b->FWidth = 20;
    b->FHeight = 20;
    pad->SetWidth(260);
    EXPECT_EQ(b->Rect(), TRect(5, 0, 25, 20));

    pad->Buttons()->Clear();
    pad->SetButtonPanelType(plCalculator);
    pad->InitButtons();
    ASSERT_EQ(pad->Buttons()->Count(), 28);
    const int before = pad->Buttons()->Items(27)->Rect().Right;
    pad->SetWidth(320);
    EXPECT_GT(pad->Buttons()->Items(27)->Rect().Right, before);
    // Too narrow for keys: they get no width and draw nothing.
    pad->SetWidth(20);
    EXPECT_LE(pad->Buttons()->Items(8)->FWidth, 0);
}

TEST(Calculator, StyleColoursReachTheKeys)
{
    CalcOnForm f;
    TButtonAppearance *a = f.Calc->CalcButtonAppearance();
    EXPECT_EQ(a->Color(), f.Calc->ButtonAppearance()->Color());
    EXPECT_EQ(a->GlowColorDown(), TColor(0xD5C244));
    f.Calc->SetComponentStyle(tsOffice2010Blue);
    EXPECT_EQ(a->GlowColorHot(), f.Calc->ButtonAppearance()->ColorHot());
    EXPECT_EQ(a->GlowColorDown(), f.Calc->ButtonAppearance()->ColorHot());
    f.Open();
    EXPECT_EQ(f.Pad()->ButtonAppearance()->ColorHot(), a->ColorHot());
    EXPECT_EQ(f.Pad()->Color(), clWhite);
}

// From 1e18 up a number keeps its plain decimal form: its significant
// digits, then zeros.
TEST(Calculator, LargeNumbersKeepThePlainDecimalForm)
{
    const Sequence rows[] = {
        {"1000000*1000000*1000000=", "1000000000000000000.00"},
        {"1000000*1000000*1000000*10=", "10000000000000000000.00"},
        {"1000000*1000000*1000000*1000=", "1000000000000000000000.00"},
        {"0-1000000*1000000*1000000=", "-1000000000000000000.00"},
        {"123456789*1000000000000=", "123456789000000000000.00"},
        {"999999999999999+1=", "1000000000000000.00"},
    };
    for (const Sequence &s : rows) {
        CalcOnForm f;
        f.Open();
        TypeText(QString::fromLatin1(s.Keys));
        EXPECT_EQ(f.Calc->Text(), QString::fromLatin1(s.Display)) << s.Keys;
    }
    // Without decimals, and what is set from outside.
    CalcOnForm f;
    f.Calc->SetPrecision(0);
    f.Calc->SetValue(1e18);
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("1000000000000000000"));
    f.Open();
    TypeText(QStringLiteral("*10="));
    EXPECT_EQ(f.Calc->Text(), QStringLiteral("10000000000000000000"));
}
