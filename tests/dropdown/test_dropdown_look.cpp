// The drop-down edit's own look, by pixel probes of the screen: the border
// it draws (custom, focus, disabled, flat), the highlighted value with typing
// off, the drop-down button, the pop-up's outline; the attached label in its
// fifteen places; copying one drop-down into another.

#include "dropdown/buttonappearance.h"
#include "dropdown/dropdown_kit.h"
#include "dropdown/dropdownbutton.h"
#include "platform/ui/edits.h"
#include "support/gui_kit.h"

using namespace lwtest;
using namespace ddtest;

namespace {

TColor Pixel(TWinControl *c, int x, int y)
{
    const QImage img = Screenshot(c);
    return QColorToColor(img.pixelColor(x, y));
}

TColor Pixel(TControl *windowless, int x, int y)
{
    TWinControl *p = windowless->Parent();
    const TRect nc = p->NonClientInsets();
    return Pixel(p, x + windowless->Left() + nc.Left, y + windowless->Top() + nc.Top);
}

} // namespace

TEST(DropDownLook, BordersItDrawsItself)
{
    DropDownOnForm f;
    TTestDropDown *dd = f.DropDown;
    auto *plain = new TEdit(f.Form.get());
    plain->SetParent(f.Form.get());
    plain->SetBounds(30, 120, 180, 21);
    // Neither colour set: the edit's own frame.
    plain->SetFocus();
    EXPECT_EQ(Pixel(dd, 0, 0), Pixel(plain, 0, 0));
    EXPECT_EQ(Pixel(dd, 1, 10), Pixel(plain, 1, 10));

    dd->SetBorderColor(clRed);
    EXPECT_EQ(Pixel(dd, 0, 0), clRed);
    EXPECT_EQ(Pixel(dd, 179, 20), clRed);
    EXPECT_NE(Pixel(dd, 1, 10), clRed);

    // A focus colour alone shows only while the edit has the focus.
    dd->SetBorderColor(clNone);
    dd->SetFocusBorderColor(clBlue);
    dd->SetFocus();
    EXPECT_EQ(Pixel(dd, 0, 10), clBlue);
    plain->SetFocus();
    EXPECT_NE(Pixel(dd, 0, 10), clBlue);

    // Disabled under themes: silver, whatever BorderColor says.
    dd->SetBorderColor(clRed);
    dd->SetEnabled(false);
    EXPECT_EQ(Pixel(dd, 0, 0), clSilver);
    dd->SetEnabled(true);

    // Flat and not hot: two frames in the parent's colour.
    dd->SetBorderColor(clNone);
    dd->SetFocusBorderColor(clNone);
    f.Form->SetColor(0x00FF80);
    dd->SetFlat(true);
    dd->Invalidate();
    EXPECT_EQ(Pixel(dd, 0, 5), TColor(0x00FF80));
    EXPECT_EQ(Pixel(dd, 1, 5), TColor(0x00FF80));
}

TEST(DropDownLook, FocusedValueWithTypingOff)
{
    DropDownOnForm f;
    TTestDropDown *dd = f.DropDown;
    dd->SetText(QStringLiteral("value"));
    dd->SetEditorEnabled(false);
    auto *other = new TEdit(f.Form.get());
    other->SetParent(f.Form.get());
    other->SetBounds(30, 120, 100, 21);
    other->SetFocus();
    dd->SetFocus();
    // Highlight in (2, 2, width - button width - 1, height - 2), black pen;
    // probed right of the text.
    EXPECT_EQ(Pixel(dd, 2, 2), clBlack);
    EXPECT_EQ(Pixel(dd, 120, 4), ColorToRGB(clHighlight));
    EXPECT_EQ(Pixel(dd, 180 - 17 - 3, 8), ColorToRGB(clHighlight));
    dd->SetFocusDraw(false);
    dd->Invalidate();
    EXPECT_NE(Pixel(dd, 120, 4), ColorToRGB(clHighlight));
}

TEST(DropDownLook, TheDropDownButton)
{
    DropDownOnForm f;
    TTestDropDown *dd = f.DropDown;
    TDropDownEditButton *b = dd->Button();
    TLoomDropDownSpeedButton *face = b->SpeedButton();
    // Inside the edit's right edge, the button width wide.
    EXPECT_EQ(b->Width(), 17);
    EXPECT_EQ(b->Left(), dd->ClientWidth() - 17);
    EXPECT_EQ(b->Height(), dd->ClientHeight());

    // Own colours: the fill, the edit's border colour down the left edge,
    // the arrow at fixed places whatever the size.
    dd->SetBorderColor(clBlue);
    b->ButtonColor = clYellow;
    b->ButtonTextColor = clRed;
    dd->SetDropDownButtonWidth(30);
    face->Invalidate();
    EXPECT_EQ(b->Width(), 30);
    EXPECT_EQ(Pixel(face, 20, 3), clYellow);
    EXPECT_EQ(Pixel(face, 0, 3), clBlue);
    EXPECT_EQ(Pixel(face, 8, 8), clRed);
    EXPECT_EQ(Pixel(face, 8, 9), clRed);
    EXPECT_EQ(Pixel(face, 12, 8), clYellow);

    // A read-only edit shows its button disabled.
    b->ButtonColor = clNone;
    EXPECT_TRUE(face->Enabled());
    dd->SetReadOnly(true);
    Screenshot(dd);
    EXPECT_FALSE(face->Enabled());
    dd->SetReadOnly(false);
    Screenshot(dd);
    EXPECT_TRUE(face->Enabled());
}

TEST(DropDownLook, ThePopupsOutline)
{
    DropDownOnForm f;
    TTestDropDown *dd = f.DropDown;
    dd->SetDropDownColor(clWhite);
    dd->SetDropDownColorTo(clNone);
    dd->SetDropDownBorderColor(clRed);
    dd->SetDropDownBorderWidth(3);
    // The bare pop-up: no bars, no content.
    dd->DropDownHeader()->SetVisible(false);
    dd->DropDownFooter()->SetVisible(false);
    dd->Content->SetVisible(false);
    dd->ShowDropDown();
    ASSERT_TRUE(dd->DroppedDown());
    TDropDownForm *p = dd->DropDownForm();
    EXPECT_EQ(p->Width(), 180) << "the edit's width";
    EXPECT_EQ(p->Height(), 50) << "2 x 3 raised to the least height";
    // A 3 pixels wide outline starting one pixel in, the fill inside it.
    const int y = 25;
    EXPECT_NE(Pixel(p, 0, y), clRed);
    EXPECT_EQ(Pixel(p, 1, y), clRed);
    EXPECT_EQ(Pixel(p, 3, y), clRed);
    EXPECT_EQ(Pixel(p, 4, y), clWhite);
    dd->HideDropDown(false);
    dd->SetDropDownBorderWidth(0);
    dd->ShowDropDown();
    EXPECT_EQ(Pixel(p, 0, y), clWhite) << "no outline: the fill reaches the edge";
    dd->HideDropDown(false);

    // The bare background takes no clicks: the content keeps the focus.
    dd->SetDropDownBorderWidth(4);
    dd->DropDownHeader()->SetVisible(true);
    dd->Content->SetVisible(true);
    dd->ShowDropDown();
    ASSERT_TRUE(dd->Content->Focused());
    int presses = 0;
    p->OnMouseDown = [&](TObject *, TMouseButton, TShiftState, int, int) { ++presses; };
    Click(p, 1, 40);
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(dd->DroppedDown());
    EXPECT_TRUE(dd->Content->Focused());

    // A sizeable pop-up sizes from its own bottom-right corner (10 pixels).
    p->Sizeable = true;
    const int w = p->Width(), h = p->Height();
    MouseDown(p, w - 2, h - 2);
    MouseMove(p, w - 2 + 20, h - 2 + 10, Qt::LeftButton);
    MouseUp(p, w - 2 + 20, h - 2 + 10);
    ProcessMessages();
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(p->Width(), w + 20);
    EXPECT_EQ(p->Height(), h + 10);
}

TEST(DropDownLook, TheLabelInItsPlaces)
{
    DropDownOnForm f;
    TTestDropDown *dd = f.DropDown;
    dd->SetBounds(150, 100, 180, 21);
    dd->SetLabelCaption(QStringLiteral("Caption"));
    TLabel *l = dd->EditLabel();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Parent(), dd->Parent());
    const int L = 150, T = 100, W = 180, H = 21, m = 4;
    const int lw = l->Width(), lh = l->Height();
    ASSERT_GT(lw, 10);

    enum Top { AtTop, Centre, AtBottom, Above, Below };
    enum Left { BeforeCaption, AtLeft, MarginLeft, Centred, After, RightAligned };
    struct Place
    {
        TLabelPosition Position;
        Top Vertical;
        Left Horizontal;
    };
    const Place places[] = {
        {lpLeftTop, AtTop, BeforeCaption},        {lpLeftCenter, Centre, BeforeCaption},
        {lpLeftBottom, AtBottom, BeforeCaption},  {lpTopLeft, Above, AtLeft},
        {lpBottomLeft, Below, AtLeft},            {lpLeftTopLeft, AtTop, MarginLeft},
        {lpLeftCenterLeft, Centre, MarginLeft},   {lpLeftBottomLeft, AtBottom, MarginLeft},
        {lpTopCenter, Above, Centred},            {lpBottomCenter, Below, Centred},
        {lpRightTop, AtTop, After},               {lpRightCenter, Centre, After},
        {lpRighBottom, AtBottom, After},          {lpTopRight, Above, RightAligned},
        {lpBottomRight, Below, RightAligned},
    };
    for (const Place &p : places) {
        SCOPED_TRACE(int(p.Position));
        dd->SetLabelPosition(p.Position);
        const int top[] = {T, T + (H - lh) / 2, T + H - lh, T - lh - m, T + H + m};
        const int left[] = {L - lw - m, L, L - m, L + (W - lw) / 2, L + W + m, L + W - lw};
        EXPECT_EQ(l->Top(), top[p.Vertical]);
        EXPECT_EQ(l->Left(), left[p.Horizontal]);
    }

    // A label wider than the edit, centred above it; it follows the edit.
    dd->SetBounds(150, 100, 20, 21);
    dd->SetLabelPosition(lpTopCenter);
    EXPECT_EQ(l->Left(), 150 + (20 - lw) / 2);
    dd->SetLabelMargin(10);
    dd->SetBounds(200, 150, 20, 21);
    EXPECT_EQ(l->Top(), 150 - lh - 10);
    dd->Hide();
    EXPECT_FALSE(l->Visible());
    dd->Show();
    EXPECT_TRUE(l->Visible());
    int clicks = 0;
    dd->OnLabelClick = [&](TObject *) { ++clicks; };
    Click(l);
    EXPECT_EQ(clicks, 1);
}

TEST(DropDownCopy, AssignAndVersion)
{
    TLoomCustomDropDown a, b;
    a.SetDropDownColor(0x112233);
    a.SetDropDownBorderWidth(3);
    a.SetDropDownWidth(250);
    a.SetEditType(etFloat);
    a.SetPrecision(3);
    a.SetPrefix(QStringLiteral("$"));
    a.SetDropPosition(dpUp);
    a.SetDropDownButtonWidth(25);
    a.SetDropDownButtonHint(QStringLiteral("open"));
    a.SetDropButtonCaption(QStringLiteral("..."));
    a.SetSelectionColorStyle(scWindowsVista);
    a.DropDownHeader()->Caption = QStringLiteral("Head");
    a.ButtonAppearance()->SetColorHot(0x445566);
    a.SetEditorEnabled(false);
    b.Assign(&a);
    EXPECT_EQ(b.DropDownColor(), TColor(0x112233));
    EXPECT_EQ(b.DropDownBorderWidth(), 3);
    EXPECT_EQ(b.DropDownWidth(), 250);
    EXPECT_EQ(b.EditType(), etFloat);
    EXPECT_EQ(b.Precision(), 3);
    EXPECT_EQ(b.Prefix(), QStringLiteral("$"));
    EXPECT_EQ(b.DropPosition(), dpUp);
    EXPECT_EQ(b.DropDownButtonWidth(), 25);
    EXPECT_EQ(b.Button()->Width(), 25);
    EXPECT_EQ(b.DropDownButtonHint(), QStringLiteral("open"));
    EXPECT_TRUE(b.Button()->ShowHint());
    EXPECT_EQ(b.DropButtonCaption(), QStringLiteral("..."));
    EXPECT_EQ(b.SelectionColor(), TColor(0xFDF8F1));
    EXPECT_EQ(b.DropDownHeader()->Caption, QStringLiteral("Head"));
    EXPECT_EQ(b.ButtonAppearance()->ColorHot(), TColor(0x445566));
    EXPECT_FALSE(b.EditorEnabled());
    // Field copies: the text keeps its form until the next write.
    EXPECT_EQ(b.Text(), QString());

    TLoomButtonAppearance foreign;
    b.Assign(&foreign); // not a drop-down: ignored
    EXPECT_EQ(b.DropDownColor(), TColor(0x112233));

    EXPECT_EQ(b.Version(), QStringLiteral("1.2.1.4"));
    b.SetVersion(QStringLiteral("9.9"));
    EXPECT_EQ(b.Version(), QStringLiteral("1.2.1.4"));
}
