// The combo editor on a form: button width limits and hover, the attached
// label's places, border and focus colours, the flat look's colours, the
// close-up event and the looks.

#include "editor_test.h"

#include "controls/editors/lsgcombo.h"
#include "controls/theme.h"

using namespace lwtest;

namespace {

class ComboTest : public EditorTest
{
protected:
    void MakeForm()
    {
        Form = NewForm(420, 200);
        Combo = new TLsgComboBox(Form);
        Combo->SetParent(Form);
        Combo->SetBounds(150, 80, 120, 21);
        for (const char *s : {"READ", "WRITE", "NONE"})
            Combo->Items()->Add(QString::fromLatin1(s));
        Other = new TLsgComboBox(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 10, 80, 21);
        Form->Show();
        Other->SetFocus();
        ProcessMessages();
    }
    // The colour the screen shows at a point of the combo's window.
    TColor PixelAt(TControl *c, int x, int y)
    {
        const QImage shot = Screenshot(Form);
        const TPoint p = c->Parent()->ClientToScreen(TPoint(c->Left() + x, c->Top() + y));
        const TPoint o = Form->ClientOrigin();
        const QRgb v = shot.pixel(p.X - o.X, p.Y - o.Y);
        return RGB(qRed(v), qGreen(v), qBlue(v));
    }
    TForm *Form = nullptr;
    TLsgComboBox *Combo = nullptr;
    TLsgComboBox *Other = nullptr;
};

} // namespace

TEST_F(ComboTest, ButtonWidthTakesOnly14To32AndBoundsTheHoverArea)
{
    MakeForm();
    EXPECT_EQ(Combo->ButtonWidth(), GetSystemMetrics(SM_CXVSCROLL) + 2);
    for (int w : {13, 33, 0, -5})
        Combo->SetButtonWidth(w);
    EXPECT_EQ(Combo->ButtonWidth(), 19);
    Combo->SetButtonWidth(14);
    EXPECT_EQ(Combo->ButtonWidth(), 14);
    Combo->SetButtonWidth(32);
    EXPECT_EQ(Combo->ButtonWidth(), 32);

    // The pointer is over the button area strictly right of Width - ButtonWidth
    // (client coordinates of the mouse message).
    Combo->SetButtonWidth(16);
    MouseMove(Combo, Combo->Width() - 16, 5);
    EXPECT_TRUE(Combo->MouseInControl());
    EXPECT_FALSE(Combo->ButtonHover());
    MouseMove(Combo, Combo->Width() - 15, 5);
    EXPECT_TRUE(Combo->ButtonHover());
    MouseMove(Form, 5, 190);
    EXPECT_FALSE(Combo->ButtonHover()) << "leaving ends the hover";
    EXPECT_FALSE(Combo->MouseInControl());
}

TEST_F(ComboTest, TheLabelStandsInEachOfItsThirteenPlaces)
{
    MakeForm();
    Combo->SetLabelMargin(6);
    Combo->SetLabelCaption(QStringLiteral("&Mode"));
    TLabel *L = Combo->ComboLabel();
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->Parent(), Form);
    EXPECT_EQ(L->FocusControl(), Combo);
    const int cl = Combo->Left(), ct = Combo->Top(), cw = Combo->Width(), ch = Combo->Height();
    const int lw = L->Width(), lh = L->Height(), m = 6;
    struct Case
    {
        TLabelPosition Pos;
        int Left, Top;
    };
    const Case cases[] = {
        {lpLeftTop, cl - lw - m, ct},
        {lpLeftCenter, cl - lw - m, ct + (ch - lh) / 2},
        {lpLeftBottom, cl - lw - m, ct + ch - lh},
        {lpTopLeft, cl, ct - lh - m},
        {lpBottomLeft, cl, ct + ch + m},
        {lpLeftTopLeft, cl - m, ct},
        {lpLeftCenterLeft, cl - m, ct + (ch - lh) / 2},
        {lpLeftBottomLeft, cl - m, ct + ch - lh},
        {lpTopCenter, cl + (cw - lw) / 2, ct - lh - m},
        {lpBottomCenter, cl + (cw - lw) / 2, ct + ch + m},
        {lpRightTop, cl + cw + m, ct},
        {lpRightCenter, cl + cw + m, ct + (ch - lh) / 2},
        {lpRighBottom, cl + cw + m, ct + ch - lh},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.Pos));
        Combo->SetLabelPosition(c.Pos);
        EXPECT_EQ(L->Left(), c.Left);
        EXPECT_EQ(L->Top(), c.Top);
    }
    // The right-bottom label's bottom is level with the combo's.
    EXPECT_EQ(L->Top() + L->Height(), ct + ch);

    // The label follows the combo's place, visibility and enabled state.
    Combo->SetLeft(200);
    EXPECT_EQ(L->Left(), 200 + cw + m);
    Combo->SetEnabled(false);
    EXPECT_FALSE(L->Enabled());
    Combo->SetEnabled(true);
    Combo->SetLabelAlwaysEnabled(true);
    Combo->SetEnabled(false);
    EXPECT_TRUE(L->Enabled());
    Combo->SetVisible(false);
    EXPECT_FALSE(L->Visible());
    Combo->SetVisible(true);
    EXPECT_TRUE(L->Visible());
}

TEST_F(ComboTest, BorderAndFocusBorderColours)
{
    MakeForm();
    Combo->SetBorderColor(0x0000C0);
    Combo->SetFocusBorderColor(0xC00000);
    ProcessMessages();
    EXPECT_EQ(PixelAt(Combo, 0, 0), 0x0000C0u);
    Combo->SetFocus();
    ProcessMessages();
    EXPECT_TRUE(Combo->HasFocus());
    EXPECT_EQ(PixelAt(Combo, 0, 0), 0xC00000u);
    PressKey(VK_TAB);
    EXPECT_FALSE(Combo->HasFocus());
    EXPECT_EQ(PixelAt(Combo, 0, 0), 0x0000C0u);

    // Only a focus colour: no painted frame while the focus is elsewhere.
    Combo->SetBorderColor(clNone);
    ProcessMessages();
    const TColor plain = PixelAt(Other, 0, 0);
    EXPECT_EQ(PixelAt(Combo, 0, 0), plain);
    Combo->SetFocus();
    ProcessMessages();
    EXPECT_EQ(PixelAt(Combo, 0, 0), 0xC00000u);
}

TEST_F(ComboTest, DisabledThemedComboGetsTheFixedFrameWithoutDisabledBorder)
{
    MakeForm();
    ASSERT_TRUE(IsThemeActive());
    Combo->SetEnabled(false);
    ProcessMessages();
    const TColor normal = PixelAt(Combo, 0, 0);
    EXPECT_NE(normal, DisabledFrameColor);
    Combo->SetDisabledBorder(false);
    Combo->Invalidate();
    ProcessMessages();
    EXPECT_EQ(PixelAt(Combo, 0, 0), DisabledFrameColor);
    EXPECT_EQ(PixelAt(Combo, Combo->Width() - 1, Combo->Height() - 1), DisabledFrameColor);
}

TEST_F(ComboTest, FlatColoursComeBackAfterDisabling)
{
    MakeForm();
    Combo->SetColor(0xE0FFE0);
    Combo->SetFlatParentColor(false);
    Combo->SetFlat(true);
    EXPECT_FALSE(Combo->Ctl3D());
    Combo->SetColor(0xE0FFE0);
    Combo->SetEnabled(false);
    EXPECT_EQ(Combo->Color(), Form->Color()) << "disabled takes the parent's colour";
    Combo->SetEnabled(true);
    EXPECT_EQ(Combo->Color(), 0xE0FFE0u);
    EXPECT_FALSE(Combo->ParentColor());

    // With FlatParentColor the flat combo takes the parent's colour.
    Other->SetFlat(true);
    EXPECT_EQ(Other->Color(), Form->Color());
    Other->SetFlat(false);
    EXPECT_EQ(Other->Color(), clWindow);
}

TEST_F(ComboTest, FocusColourLastsWhileFocused)
{
    MakeForm();
    Combo->Init();
    Combo->SetFocusColor(0xC0FFFF);
    Combo->SetFocusLabel(true);
    Combo->SetLabelCaption(QStringLiteral("Mode"));
    Combo->SetFocus();
    ProcessMessages();
    EXPECT_EQ(Combo->Color(), 0xC0FFFFu);
    EXPECT_TRUE(Combo->ComboLabel()->Font()->Style() & fsBold);
    PressKey(VK_TAB);
    EXPECT_EQ(Combo->Color(), clWindow);
    EXPECT_FALSE(Combo->ComboLabel()->Font()->Style() & fsBold);
}

TEST_F(ComboTest, ClosingTheListFiresDropUp)
{
    MakeForm();
    int drops = 0;
    Combo->OnDropUp = [&](TObject *Sender) {
        EXPECT_EQ(Sender, Combo);
        ++drops;
    };
    Combo->SetFocus();
    PressKey(VK_F4);
    EXPECT_TRUE(Combo->DroppedDown());
    EXPECT_EQ(drops, 0);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ(drops, 1);

    Combo->SelectItem(QStringLiteral("WRITE"));
    EXPECT_EQ(Combo->ItemIndex(), 1);
    Combo->SelectItem(QStringLiteral("nothing"));
    EXPECT_EQ(Combo->ItemIndex(), 1);
}

TEST_F(ComboTest, GoldenLooks)
{
    Form = NewForm(400, 170);
    auto add = [&](int x, int y, const QString &label, const std::function<void(TLsgComboBox *)> &look) {
        auto *c = new TLsgComboBox(Form);
        c->SetParent(Form);
        c->SetBounds(x, y, 110, 21);
        c->Items()->Add(QStringLiteral("READ"));
        c->Items()->Add(QStringLiteral("WRITE"));
        c->SetItemIndex(0);
        look(c);
        c->SetLabelCaption(label);
        return c;
    };
    add(80, 10, QStringLiteral("Plain"), [](TLsgComboBox *) {});
    add(270, 10, QStringLiteral("Flat"), [](TLsgComboBox *c) {
        c->SetFlat(true);
        c->SetFlatLineColor(0x008000);
    });
    add(80, 50, QStringLiteral("Border"), [](TLsgComboBox *c) { c->SetBorderColor(0x0000C0); });
    add(270, 50, QStringLiteral("Button"), [](TLsgComboBox *c) {
        c->ButtonColor = 0xF0D0B0;
        c->ButtonColorHot = 0xE0B080;
        c->ButtonColorDown = 0xC08040;
        c->ButtonBorderColor = 0x804000;
        c->ButtonTextColor = 0x400000;
        c->ButtonTextColorDown = 0xFFFFFF;
    });
    add(80, 90, QStringLiteral("Off"), [](TLsgComboBox *c) {
        c->SetDisabledBorder(false);
        c->SetEnabled(false);
    });
    add(270, 90, QStringLiteral("Vista"), [](TLsgComboBox *c) {
        c->SetIsVista(true);
        c->SetFlat(true);
    });
    TLsgComboBox *focused = add(80, 130, QStringLiteral("Focus"), [](TLsgComboBox *c) {
        c->SetFocusBorder(true);
        c->SetFlat(true);
        c->SetFocusColor(0xC0FFFF);
        c->SetStyle(csDropDownList);
    });
    add(270, 130, QStringLiteral("Right"), [](TLsgComboBox *c) { c->SetLabelPosition(lpRightCenter); })
        ->SetLeft(200);
    Form->Show();
    focused->SetFocus();
    ProcessMessages();
    EXPECT_TRUE(MatchesGolden(Screenshot(Form), QStringLiteral("combo_looks")));
}
