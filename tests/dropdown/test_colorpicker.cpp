// The colour picker as a user meets it: picking from the list, the palette,
// the cube and the spectrum by mouse and by keys; the colour and its text in
// the edit; Escape bringing the old item back; typed search; and the panels'
// own layout and drawing by pixel probes (the cube's white cell 64, ties to
// the lower cell, the spectrum's lightness, the palette's size).

#include "dropdown/colorpicker.h"
#include "dropdown/dropdown_kit.h"
#include "dropdown/dropdownbutton.h"
#include "dropdown/dropdownform.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "support/gui_kit.h"

using namespace lwtest;

namespace {

struct PickerOnForm
{
    PickerOnForm()
    {
        Form = std::make_unique<TForm>();
        Form->SetBorderStyle(bsNone);
        Form->SetBounds(100, 100, 400, 300);
        Picker = new TLoomColorPickerDropDown(Form.get());
        Picker->SetParent(Form.get());
        Picker->SetBounds(20, 20, 180, 21);
        Picker->SetTabStop(true);
        Picker->AddDefaultColors();
        Picker->OnSelect = [this](TObject *) { Selects << Picker->ItemIndex(); };
        Picker->OnDropUp = [this](TObject *, bool cancelled) { Ups << (cancelled ? "cancel" : "ok"); };
        Form->Show();
        ddtest::Hands().WaitForActive(Form.get()); // the window system's activation first
        Picker->SetFocus();
    }
    void Open()
    {
        Click(Picker->Button()->SpeedButton());
        ASSERT_TRUE(Picker->DroppedDown());
    }
    TColor EditPixel(int x, int y) { return QColorToColor(Screenshot(Picker).pixelColor(x, y)); }
    TColor PopupPixel(TControl *c, int x, int y)
    {
        TDropDownForm *p = Picker->DropDownForm();
        const TPoint at = p->ScreenToClient(c->ClientToScreen(TPoint(x, y)));
        return QColorToColor(Screenshot(p).pixelColor(at.X, at.Y));
    }
    ddtest::SteppingClock Clock;
    std::unique_ptr<TForm> Form;
    TLoomColorPickerDropDown *Picker = nullptr;
    QList<int> Selects;
    QStringList Ups;
};

} // namespace

TEST(ColorPicker, SelectedColorFindsItsItemAndShowsIt)
{
    PickerOnForm f;
    TLoomColorPickerDropDown *p = f.Picker;
    EXPECT_EQ(p->Colors()->Count(), 16);
    p->SetSelectedColor(0x0000FF);
    EXPECT_EQ(p->ItemIndex(), 9);
    EXPECT_EQ(p->SelectedColorText(), QStringLiteral("Red"));
    EXPECT_EQ(f.Selects, QList<int>({9}));
    // The box: black frame, red inside, at 4 + 1 from the left, centred.
    const int top = 1 + (p->Height() - 14) / 2;
    EXPECT_EQ(f.EditPixel(5, top), clBlack);
    EXPECT_EQ(f.EditPixel(5 + 7, top + 7), TColor(0x0000FF));
    // A colour no item has keeps the item and its caption.
    p->SetSelectedColor(0x123456);
    EXPECT_EQ(p->ItemIndex(), 9);
    EXPECT_EQ(p->SelectedColorText(), QStringLiteral("Red"));
    EXPECT_EQ(f.EditPixel(5 + 7, top + 7), TColor(0x123456));
    p->AddDefaultColors();
    EXPECT_EQ(p->Colors()->Count(), 32);
}

TEST(ColorPicker, ValueTextForms)
{
    PickerOnForm f;
    TLoomColorPickerDropDown *p = f.Picker;
    p->SetColorSelectionStyle(csColorCube);
    struct Row
    {
        TColorValueText Form;
        TColor Color;
        const char *Text;
    };
    for (const Row r : {Row{cvtNone, 0xFF8000, ""}, Row{cvtHex, 0xFF8000, "FF8000"}, Row{cvtHex, 0x0000FF, "0000FF"},
                        Row{cvtHTML, 0xFF8000, "#0080FF"}, Row{cvtRGB, 0xFF8000, "Red:0,Green:128,Blue:255"},
                        Row{cvtWebName, 0x0000FF, "Red"}, Row{cvtWebName, 0x123456, "#563412"},
                        Row{cvtHTML, clWindowText, "#000000"}}) {
        p->ColorValueText = r.Form;
        p->SetSelectedColor(r.Color);
        EXPECT_EQ(p->SelectedColorText(), QString::fromLatin1(r.Text)) << r.Form << " " << std::hex << r.Color;
    }
}

TEST(ColorPicker, ListByMouseAndByKeys)
{
    PickerOnForm f;
    TLoomColorPickerDropDown *p = f.Picker;
    f.Open();
    TLoomCustomItemSelector *list = p->ItemSelector();
    ASSERT_TRUE(list && list->Visible());
    // The click picks, closes accepted and fires OnSelect.
    const TPoint c = ddtest::Centre(list->Panel()->GetItemRect(12));
    Click(list->Panel(), c.X, c.Y);
    EXPECT_FALSE(p->DroppedDown());
    EXPECT_EQ(p->SelectedColor(), TColor(0xFF0000));
    EXPECT_EQ(p->SelectedColorText(), QStringLiteral("Blue"));
    EXPECT_EQ(f.Ups, QStringList({QStringLiteral("ok")}));
    EXPECT_EQ(f.Selects, QList<int>({12}));

    // Keys in the open list move the selection and keep it open; Escape
    // brings the item of the opening back, with OnSelect.
    f.Selects.clear();
    f.Open();
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_TRUE(p->DroppedDown());
    EXPECT_EQ(p->ItemIndex(), 14);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(p->DroppedDown());
    EXPECT_EQ(p->ItemIndex(), 12);
    EXPECT_EQ(f.Selects, QList<int>({13, 14, 12}));

    // Closed: Up and Down step through the colours, Home and End jump.
    PressKey(VK_UP);
    EXPECT_EQ(p->ItemIndex(), 11);
    PressKey(VK_END);
    EXPECT_EQ(p->ItemIndex(), 15);
    PressKey(VK_DOWN);
    EXPECT_EQ(p->ItemIndex(), 15);
    PressKey(VK_HOME);
    EXPECT_EQ(p->SelectedColor(), TColor(0x000000));

    // Enter on a hot item picks it.
    f.Open();
    const TPoint gray = ddtest::Centre(list->Panel()->GetItemRect(7));
    MouseMove(list->Panel(), gray.X, gray.Y);
    PressKey(VK_RETURN);
    EXPECT_FALSE(p->DroppedDown());
    EXPECT_EQ(p->ItemIndex(), 7);
}

TEST(ColorPicker, TypedSearchInTheOpenList)
{
    PickerOnForm f;
    TLoomColorPickerDropDown *p = f.Picker;
    f.Open();
    PressKey('R');
    PressKey('E');
    EXPECT_EQ(p->CurSearch(), QStringLiteral("RE"));
    EXPECT_EQ(p->ItemIndex(), 9); // Red
    EXPECT_TRUE(p->DroppedDown());
    EXPECT_TRUE(p->KeyTimer()->Enabled());
    p->KeyTimer()->Tick();
    EXPECT_TRUE(p->CurSearch().isEmpty());
    EXPECT_FALSE(p->KeyTimer()->Enabled());
}

TEST(ColorPicker, PaletteByMouseAndByKeys)
{
    PickerOnForm f;
    TLoomColorPickerDropDown *p = f.Picker;
    p->SetColorSelectionStyle(csDiscrete);
    f.Open();
    TCustomColorSelector *pal = p->ColorSelector();
    ASSERT_TRUE(pal && pal->Visible());
    EXPECT_EQ(pal->Width(), 165);
    EXPECT_EQ(pal->Height(), 84);
    EXPECT_FALSE(p->DropDownForm()->Sizeable);
    // The pop-up is the palette and its frame.
    EXPECT_EQ(p->DropDownForm()->Width(), 165 + 2 * p->DropDownBorderWidth());
    // Box 13 (row 2, column 4): its colour, its rectangle.
    const TRect box = pal->Items()->Items(13)->Rect;
    EXPECT_EQ(box, TRect(4 + 3 * 16, 4 + 12 + 4, 4 + 3 * 16 + 12, 4 + 12 + 4 + 12));
    Click(pal, box.Left + 5, box.Top + 5);
    EXPECT_FALSE(p->DroppedDown());
    EXPECT_EQ(p->SelectedColor(), TColor(0xDACEC2));
    EXPECT_EQ(p->ItemIndex(), -1);

    // Keys: Up in the first row with the pop-up open does nothing; Right and
    // Down move (the pop-up stays); Enter closes with that colour.
    f.Open();
    PressKey(VK_HOME);
    EXPECT_EQ(pal->ItemIndex(), 0);
    PressKey(VK_UP);
    EXPECT_EQ(pal->ItemIndex(), 0);
    PressKey(VK_RIGHT);
    PressKey(VK_DOWN);
    EXPECT_TRUE(p->DroppedDown());
    EXPECT_EQ(pal->ItemIndex(), 11);
    PressKey(VK_RETURN);
    EXPECT_FALSE(p->DroppedDown());
    EXPECT_EQ(p->SelectedColor(), TColor(0x7F7F7F));
    PressKey(VK_END);
    f.Open();
    PressKey(VK_DOWN); // from the last row: nothing
    EXPECT_EQ(pal->ItemIndex(), 59);

    // Selected box: red outer frame, light inner one.
    EXPECT_EQ(f.PopupPixel(pal, pal->Items()->Items(59)->Rect.Left, pal->Items()->Items(59)->Rect.Top + 5),
              TColor(0x0000FF));
    // Escape gives the palette its old colour back.
    PressKey(VK_LEFT);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(pal->SelectedColor(), TColor(0x064897));
}

TEST(ColorPicker, CubeCellsAndTheWhiteCell)
{
    PickerOnForm f;
    TLoomColorPickerDropDown *p = f.Picker;
    p->SetColorSelectionStyle(csColorCube);
    p->ColorValueText = cvtRGB;
    p->SetSelectedColor(0x00FF00);
    f.Open();
    TLoomColorCubePanel *cube = p->ColorCubePanel();
    ASSERT_TRUE(cube && cube->Visible());
    EXPECT_EQ(cube->Width(), 182);
    EXPECT_EQ(cube->Height(), 160);
    // Rows 7 to 13 wide, 127 cells; cell 64 is the white one at (91, 80).
    EXPECT_EQ(cube->CubeCells(1).Center, TPoint(55, 20));
    EXPECT_EQ(cube->CubeCells(127).Center, TPoint(127, 140));
    EXPECT_EQ(cube->CubeCells(64).Center, TPoint(91, 80));
    EXPECT_EQ(cube->CubeCells(64).Color, TColor(0xFFFFFF));
    EXPECT_EQ(f.PopupPixel(cube, 91, 80 - 4), clWhite);
    EXPECT_EQ(f.PopupPixel(cube, 55, 20 + 5), TColor(0x663300));
    // Halfway between two cells of a row: the lower number.
    EXPECT_EQ(cube->CellAt(91 + 6, 80), 64);
    EXPECT_EQ(cube->CellAt(91 + 7, 80), 65);
    EXPECT_EQ(cube->CellAt(2, 2), -1);
    // The hint of a cell under the mouse.
    MouseMove(cube, 55, 20);
    EXPECT_EQ(cube->Hint(), QStringLiteral("Red: 0,  Green: 51,  Blue: 102"));
    EXPECT_EQ(cube->HotIndex(), 1);

    Click(cube, 91, 80);
    EXPECT_FALSE(p->DroppedDown());
    EXPECT_EQ(p->SelectedColor(), TColor(0xFFFFFF));
    EXPECT_EQ(p->ItemIndex(), -1);
    EXPECT_EQ(p->SelectedColorText(), QStringLiteral("Red:255,Green:255,Blue:255"));
    // White is also a colour item: its OnSelect, then the -1 one.
    EXPECT_EQ(f.Selects.mid(f.Selects.size() - 2), QList<int>({15, -1}));

    cube->SetSelectedColor(0x123456);
    EXPECT_EQ(cube->SelectedIndex(), -1);
}

TEST(ColorPicker, SpectrumPressPicksThePixelUnderThePointer)
{
    PickerOnForm f;
    TLoomColorPickerDropDown *p = f.Picker;
    p->SetColorSelectionStyle(csSpectrum);
    p->ColorValueText = cvtHTML;
    f.Open();
    TLoomColorSpectrumPanel *sp = p->SpectrumPanel();
    ASSERT_TRUE(sp && sp->Visible());
    EXPECT_EQ(sp->Width(), 150);
    EXPECT_EQ(sp->Height(), 174);
    TImage *img = sp->SpectrumImage();
    EXPECT_EQ(img->Left(), 11);
    EXPECT_EQ(img->Top(), 10);
    EXPECT_EQ(sp->SelectedRect(), TRect(10, 146, 11 + 64 - 2, 166));
    EXPECT_EQ(sp->HotRect(), TRect(11 + 64 - 2 + 4, 146, 11 + 128 + 1, 166));
    // Light at the top, the pure hue in the middle, dark at the bottom.
    EXPECT_EQ(f.PopupPixel(sp, 11 + 0, 10 + 64), TColor(0x0000FF));
    const TColor top = f.PopupPixel(sp, 11 + 0, 10), bottom = f.PopupPixel(sp, 11 + 0, 10 + 127);
    EXPECT_GT(top & 0xFF00, 0xF000u);
    EXPECT_LT(bottom & 0xFF, 0x10u);
    // Green a third of the way across.
    const TColor green = f.PopupPixel(sp, 11 + 43, 10 + 64);
    EXPECT_GT((green >> 8) & 0xFF, 0xF0u);
    EXPECT_LT(green & 0xFF, 0x20u);

    // A press without a move before it picks the colour under the pointer,
    // not the hot colour it has not got yet.
    ASSERT_EQ(sp->HotColor(), clNone);
    MouseDown(img, 0, 64);
    EXPECT_EQ(p->SelectedColor(), TColor(0x0000FF));
    EXPECT_EQ(p->SelectedColorText(), QStringLiteral("#FF0000"));
    EXPECT_FALSE(p->DroppedDown());
    MouseUp(img, 0, 64);
}
