// The header and footer bars of a drop-down's pop-up with their gradient
// buttons, as a user meets them: where the buttons sit, the grip's dots, a
// click reported with the button's index, modal results closing the pop-up
// (Space too, without OnClick); and gradient buttons on a form: groups,
// faces by state, the see-through background and sizing to the caption.

#include "dropdown/dropdown_kit.h"
#include "dropdown/dropdownbars.h"
#include "dropdown/dropdownbutton.h"
#include "dropdown/dropdowndraw.h"
#include "dropdown/loombutton.h"
#include "platform/rtl/exceptions.h"
#include "support/gui_kit.h"

using namespace lwtest;
using namespace ddtest;

namespace {

TColor PixelOf(TWinControl *c, int x, int y)
{
    return QColorToColor(Screenshot(c).pixelColor(x, y));
}

// A drop-down whose footer (or header) carries three buttons.
struct BarsOnForm : DropDownOnForm
{
    explicit BarsOnForm(bool footer = true)
    {
        ProcessMessages(); // the window system's activation first
        DropDown->SetFocus();
        TDropDownBarAppearance *look = footer ? static_cast<TDropDownBarAppearance *>(DropDown->DropDownFooter())
                                              : DropDown->DropDownHeader();
        look->SetVisible(true);
        for (const char *caption : {"One", "Two", "Three"})
            static_cast<TDropDownButton *>(look->ButtonCollection()->Add())->SetCaption(QString::fromLatin1(caption));
        DropDown->OnDropUp = [this](TObject *, bool cancelled) { Ups << (cancelled ? "cancel" : "ok"); };
        DropDown->OnDropDownFooterButtonClick = [this](TObject *s, int i) {
            EXPECT_EQ(s, DropDown);
            Clicks << i;
        };
        DropDown->OnDropDownHeaderButtonClick = DropDown->OnDropDownFooterButtonClick;
    }
    void Open()
    {
        Click(DropDown->Button()->SpeedButton());
        ASSERT_TRUE(DropDown->DroppedDown());
    }
    TLoomDropDownBar *Bar(bool footer = true) const
    {
        TDropDownForm *p = DropDown->DropDownForm();
        return footer ? static_cast<TLoomDropDownBar *>(p->Footer()) : p->Header();
    }
    QStringList Ups;
    QList<int> Clicks;
    SteppingClock Clock;
};

TFooterButton *FooterItem(TTestDropDown *dd, int i)
{
    return dd->DropDownFooter()->Buttons()->Items(i);
}

} // namespace

TEST(DropDownBars, FooterButtonsSitFlushRightBesideTheGrip)
{
    for (const bool sizeable : {true, false}) {
        SCOPED_TRACE(sizeable);
        BarsOnForm f;
        f.DropDown->SetDropDownSizeable(sizeable);
        f.Open();
        TLoomDropDownBar *bar = f.Bar();
        ASSERT_EQ(bar->ButtonCount(), 3);
        const int end = bar->ClientWidth() - (sizeable ? 14 : 2);
        TLoomButton *first = bar->CreatedButton(0), *second = bar->CreatedButton(1), *third = bar->CreatedButton(2);
        EXPECT_EQ(first->Left() + first->Width(), end);
        EXPECT_EQ(second->Left() + second->Width(), first->Left());
        EXPECT_EQ(third->Left() + third->Width(), second->Left());
        // Sized to the caption: its width + 8, its height + 4.
        TCanvas *c = first->Canvas();
        c->Font()->Assign(f.DropDown->ButtonAppearance()->Font());
        EXPECT_EQ(first->Width(), c->TextWidth(QStringLiteral("One")) + 8);
        EXPECT_EQ(first->Top(), std::max(2, (bar->ClientHeight() - 2 - first->Height()) / 2));
    }
}

TEST(DropDownBars, ButtonSizesFromItemsAndTheBarHeight)
{
    BarsOnForm f(false);
    THeaderButtons *items = f.DropDown->DropDownHeader()->Buttons();
    items->Items(0)->Height = 40; // taller than the 22-pixel header allows
    items->Items(1)->SetWidth(50);
    items->Items(2)->SetEnabled(false);
    f.DropDown->DropDownHeader()->ButtonAlignment = baLeft;
    f.Open();
    TLoomDropDownBar *bar = f.Bar(false);
    ASSERT_EQ(bar->ButtonCount(), 3);
    EXPECT_EQ(bar->CreatedButton(0)->Height(), 17); // 22 - 2 - 3
    EXPECT_EQ(bar->CreatedButton(1)->Width(), 50);
    EXPECT_FALSE(bar->CreatedButton(2)->Enabled());
    // From the left, without gaps.
    EXPECT_EQ(bar->CreatedButton(0)->Left(), 2);
    EXPECT_EQ(bar->CreatedButton(1)->Left(), bar->CreatedButton(0)->Left() + bar->CreatedButton(0)->Width());
    // A click reports the header button's index.
    Click(bar->CreatedButton(1));
    EXPECT_EQ(f.Clicks, QList<int>({1}));
    Click(bar->CreatedButton(2)); // disabled: nothing
    EXPECT_EQ(f.Clicks, QList<int>({1}));

    // The list refuses an index at its end.
    try {
        bar->ButtonList().Items(3);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Index out of bounds in list read access"));
    }
    TDbgList copy;
    copy.AssignList(bar->ButtonList());
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_THROW(copy.SetItems(3, nullptr), Exception);
}

TEST(DropDownBars, GripDotsAndCaption)
{
    BarsOnForm f;
    TFooterAppearance *look = f.DropDown->DropDownFooter();
    look->Buttons()->Clear();
    look->BorderColor = 0x00008000;
    look->Color = 0x00E0E0E0;
    look->ColorTo = clNone;
    f.DropDown->SetDropDownBorderWidth(0); // the bar draws its own frame
    f.Open();
    TLoomDropDownBar *bar = f.Bar();
    TDropDownForm *p = f.DropDown->DropDownForm();
    const TPoint at = TPoint(bar->Left(), bar->Top());
    const int x = bar->Width() - 1 - 16, y = bar->Height();
    // Light squares, each with a dark one a pixel up and left.
    for (const TPoint d : {TPoint(5, -4), TPoint(13, -12), TPoint(9, -8)}) {
        EXPECT_EQ(PixelOf(p, at.X + x + d.X + 1, at.Y + y + d.Y + 1), clWhite) << d.X << "," << d.Y;
        EXPECT_EQ(PixelOf(p, at.X + x + d.X - 1, at.Y + y + d.Y - 1), TColor(0x00008000)) << d.X << "," << d.Y;
    }
    // The plain fill, and the top line in the border colour.
    EXPECT_EQ(PixelOf(p, at.X + 40, at.Y + 10), TColor(0x00E0E0E0));
    EXPECT_EQ(PixelOf(p, at.X + 40, at.Y), TColor(0x00008000));
}

TEST(DropDownBars, ModalResultsCloseThePopup)
{
    struct Row
    {
        TModalResult Result;
        const char *Up; // nullptr: stays open
    };
    for (const Row row : {Row{mrOk, "ok"}, Row{mrCancel, "cancel"}, Row{mrRetry, nullptr}, Row{mrNo, "cancel"},
                          Row{mrYesToAll, "ok"}, Row{mrNone, nullptr}}) {
        SCOPED_TRACE(row.Result);
        BarsOnForm f;
        FooterItem(f.DropDown, 1)->ModalResult = row.Result;
        f.Open();
        TLoomButton *b = f.Bar()->CreatedButton(1);
        Click(b);
        EXPECT_EQ(f.DropDown->DropDownForm()->ModalResult(), row.Result);
        EXPECT_EQ(f.Clicks, QList<int>({1}));
        if (row.Up) {
            EXPECT_FALSE(f.DropDown->DroppedDown());
            EXPECT_EQ(f.Ups, QStringList({QString::fromLatin1(row.Up)}));
        } else {
            EXPECT_TRUE(f.DropDown->DroppedDown());
        }
    }
}

TEST(DropDownBars, SpaceOnAFooterButtonClosesWithoutOnClick)
{
    BarsOnForm f;
    FooterItem(f.DropDown, 0)->ModalResult = mrOk;
    f.Open();
    TLoomButton *b = f.Bar()->CreatedButton(0);
    b->SetTabStop(true);
    b->SetFocus();
    ASSERT_TRUE(b->Focused());
    PressKey(VK_SPACE);
    EXPECT_FALSE(f.DropDown->DroppedDown());
    EXPECT_EQ(f.Ups, QStringList({QStringLiteral("ok")}));
    EXPECT_TRUE(f.Clicks.isEmpty());
}

// ---- gradient buttons on a form ------------------------------------------------------

namespace {

struct ButtonsOnForm
{
    ButtonsOnForm()
    {
        Form = std::make_unique<TForm>();
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(100, 100, 300, 100);
        Form->SetColor(0x00C0FFC0);
        for (int i = 0; i < 3; ++i) {
            auto *b = new TLoomButton(Form.get());
            b->SetParent(Form.get());
            b->SetAppearance(&Look);
            b->SetCaption(QStringLiteral("B%1").arg(i));
            b->SetBounds(10 + 60 * i, 10, 50, 22);
            b->OnClick = [this, i](TObject *) { Clicked << i; };
            Buttons.push_back(b);
        }
        Form->Show();
    }
    TLoomButtonAppearance Look;
    std::unique_ptr<TForm> Form;
    std::vector<TLoomButton *> Buttons;
    QList<int> Clicked;
};

} // namespace

TEST(GradientButton, GroupOfButtonsToggles)
{
    ButtonsOnForm f;
    for (TLoomButton *b : f.Buttons)
        b->GroupIndex = 1;
    Click(f.Buttons[0]);
    EXPECT_TRUE(f.Buttons[0]->Down());
    Click(f.Buttons[2]);
    EXPECT_FALSE(f.Buttons[0]->Down());
    EXPECT_TRUE(f.Buttons[2]->Down());
    EXPECT_EQ(f.Buttons[2]->State(), TLoomButton::StateChecked);
    // The last one down stays down unless all may be up.
    Click(f.Buttons[2]);
    EXPECT_TRUE(f.Buttons[2]->Down());
    f.Buttons[2]->AllowAllUp = true;
    Click(f.Buttons[2]);
    EXPECT_FALSE(f.Buttons[2]->Down());
    EXPECT_EQ(f.Clicked, QList<int>({0, 2, 2, 2}));

    // A push button without a group never stays down; a toggle button does.
    TLoomButton *plain = f.Buttons[1];
    plain->GroupIndex = 0;
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    plain->SetStyle(1);
    Click(plain);
    EXPECT_TRUE(plain->Down());
    Click(plain);
    EXPECT_FALSE(plain->Down());
}

TEST(GradientButton, FacesByStateOverTheParentsBackground)
{
    ButtonsOnForm f;
    TLoomButton *b = f.Buttons[0];
    TForm *form = f.Form.get();
    auto face = [&] { return PixelOf(form, b->Left() + 25, b->Top() + 18); };
    auto edge = [&] { return PixelOf(form, b->Left(), b->Top() + 10); };
    // Colour and ColorTo clNone, no border: the form shows through.
    EXPECT_EQ(face(), TColor(0x00C0FFC0));
    EXPECT_EQ(edge(), TColor(0x00C0FFC0));
    // A plain face with ColorTo clNone, and its border.
    f.Look.SetColor(0x00FF0000);
    f.Look.SetBorderColor(0x000000FF);
    b->Invalidate();
    EXPECT_EQ(face(), TColor(0x00FF0000));
    EXPECT_EQ(edge(), TColor(0x000000FF));
    // Hot under the mouse: the hot colour, solid.
    MouseMove(b, 25, 11);
    EXPECT_EQ(face(), TColor(f.Look.ColorHot()));
    EXPECT_EQ(edge(), TColor(f.Look.BorderColorHot()));
    // Pressed and still over it.
    MouseDown(b, 25, 11);
    EXPECT_EQ(face(), TColor(f.Look.ColorDown()));
    MouseUp(b, 25, 11);
    // Disabled.
    b->SetEnabled(false);
    EXPECT_EQ(face(), TColor(f.Look.ColorDisabled()));
    EXPECT_EQ(edge(), TColor(f.Look.BorderColorDisabled()));
    // Without an appearance only the background shows.
    b->SetEnabled(true);
    b->SetAppearance(nullptr);
    EXPECT_EQ(face(), TColor(0x00C0FFC0));
    const int w = b->Width();
    b->SizeToContent();
    EXPECT_EQ(b->Width(), w);
}

TEST(GradientButton, EnterClicksWithoutOnClickAndAcceleratorClicks)
{
    ButtonsOnForm f;
    TLoomButton *b = f.Buttons[1];
    b->SetTabStop(true);
    b->ModalResult = mrYes;
    b->SetFocus();
    PressKey(VK_RETURN);
    EXPECT_EQ(f.Form->ModalResult(), mrYes);
    EXPECT_TRUE(f.Clicked.isEmpty());
    b->SetCaption(QStringLiteral("&Go"));
    f.Buttons[0]->SetFocus();
    PressKey('G', ssAlt);
    EXPECT_EQ(f.Clicked, QList<int>({1}));
}
