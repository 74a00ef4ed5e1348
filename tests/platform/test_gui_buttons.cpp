// Standard buttons and containers driven as a user drives them: check boxes,
// radio groups, push buttons on modal forms, speed-button groups, panels,
// group boxes and images.

#include "gui_test_controls.h"

#include "platform/ui/extctrls.h"
#include "platform/ui/images.h"
#include "platform/ui/stdbuttons.h"

using namespace lwtest;

namespace {

// A form that notes the WM_COMMAND notifications its children send.
class TCommandForm : public TForm
{
public:
    using TForm::TForm;
    std::vector<TMessage> Commands;
    void WndProc(TMessage &m) override
    {
        if (m.Msg == WM_COMMAND)
            Commands.push_back(m);
        TForm::WndProc(m);
    }
};

} // namespace

class GuiButtons : public GuiTest
{
};

TEST_F(GuiButtons, CheckBoxFiresOnClickOnceForEveryChangeFromCodeOrUser)
{
    auto *f = NewForm<TCommandForm>();
    auto *cb = new TCheckBox(f);
    cb->SetParent(f);
    cb->SetCaption(QStringLiteral("&Auto"));
    cb->SetBounds(10, 10, 120, 17);
    QStringList log;
    cb->OnClick = [&](TObject *) { log << QString::number(cb->State()); };
    f->Show();

    cb->SetChecked(true);
    EXPECT_EQ(log, QStringList{QStringLiteral("1")}) << "setting Checked fires OnClick once";
    cb->SetChecked(true);
    EXPECT_EQ(log.size(), 1) << "no change, no click";
    cb->ClicksDisabled = 1;
    cb->SetChecked(false);
    cb->ClicksDisabled = 0;
    EXPECT_EQ(log.size(), 1);
    EXPECT_FALSE(cb->Checked());
    EXPECT_TRUE(f->Commands.empty()) << "a change from code sends no notification";

    // The user's click: the parent sees BN_CLICKED from the box, then the box toggles.
    Click(cb, 5, 8);
    ASSERT_EQ(f->Commands.size(), 1u);
    EXPECT_EQ(HiWord(f->Commands[0].WParam), int(BN_CLICKED));
    EXPECT_EQ(HWND(f->Commands[0].LParam), cb->Handle());
    EXPECT_TRUE(cb->Checked());
    EXPECT_TRUE(cb->Focused());
    EXPECT_EQ(log.size(), 2);

    // A press that leaves the box before the release is no click.
    MouseDown(cb, 5, 8);
    MouseUp(cb, 200, 8);
    EXPECT_TRUE(cb->Checked());

    // Space bar toggles on release; the accelerator toggles too; AllowGrayed cycles three states.
    cb->AllowGrayed = true;
    PressKey(VK_SPACE);
    EXPECT_EQ(cb->State(), cbUnchecked);
    PressKey(VK_SPACE);
    EXPECT_EQ(cb->State(), cbGrayed);
    cb->Perform(CM_DIALOGCHAR, 'a', 0);
    EXPECT_EQ(cb->State(), cbChecked);
    EXPECT_EQ(log, (QStringList{"1", "1", "0", "2", "1"}));
    EXPECT_EQ(cb->Perform(BM_GETCHECK, 0, 0), LRESULT(BST_CHECKED));
}

TEST_F(GuiButtons, RadioButtonsAreExclusiveWithinTheirParentOnly)
{
    TForm *f = NewForm(300, 200);
    auto *g1 = new TGroupBox(f);
    g1->SetParent(f);
    g1->SetBounds(5, 5, 140, 120);
    auto *g2 = new TGroupBox(f);
    g2->SetParent(f);
    g2->SetBounds(150, 5, 140, 120);
    TRadioButton *r[3];
    int clicks[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        r[i] = new TRadioButton(f);
        r[i]->SetParent(g1);
        r[i]->SetBounds(8, 20 + i * 24, 100, 17);
        r[i]->SetCaption(QStringLiteral("Option %1").arg(i));
        r[i]->OnClick = [&clicks, i](TObject *) { ++clicks[i]; };
    }
    auto *other = new TRadioButton(f);
    other->SetParent(g2);
    other->SetBounds(8, 20, 100, 17);
    other->SetChecked(true);
    f->Show();

    r[0]->SetChecked(true);
    EXPECT_TRUE(r[0]->Checked());
    EXPECT_TRUE(other->Checked()) << "another parent is another group";
    Click(r[2], 5, 8);
    EXPECT_FALSE(r[0]->Checked());
    EXPECT_FALSE(r[1]->Checked());
    EXPECT_TRUE(r[2]->Checked());
    EXPECT_TRUE(other->Checked());
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[2], 1);
    Click(r[2], 5, 8);
    EXPECT_EQ(clicks[2], 1) << "clicking the checked one changes nothing";
    r[2]->SetChecked(false);
    EXPECT_EQ(clicks[2], 1) << "unchecking fires no click";
    EXPECT_FALSE(r[0]->Checked() || r[1]->Checked() || r[2]->Checked());

    // Moving through the group with the arrow keys checks the button reached.
    r[1]->SetChecked(true);
    r[1]->SetFocus();
    PressKey(VK_DOWN);
    EXPECT_TRUE(r[2]->Focused());
    EXPECT_TRUE(r[2]->Checked());
    EXPECT_FALSE(r[1]->Checked());
}

TEST_F(GuiButtons, ButtonModalResultClosesTheModalFormAndKeysReachDefaultAndCancel)
{
    struct Case
    {
        const char *name;
        int expect;
        std::function<void(TButton *ok, TButton *cancel, TButton *plain)> act;
    };
    const Case cases[] = {
        {"click OK", mrOk, [](TButton *ok, TButton *, TButton *) { Click(ok); }},
        {"Enter reaches the default button", mrOk, [](TButton *, TButton *, TButton *) { PressKey(VK_RETURN); }},
        {"Escape reaches the cancel button", mrCancel, [](TButton *, TButton *, TButton *) { PressKey(VK_ESCAPE); }},
        {"Enter clicks the focused button", mrRetry,
         [](TButton *, TButton *, TButton *plain) {
             plain->SetFocus();
             PressKey(VK_RETURN);
         }},
        {"space bar clicks the focused button", mrCancel,
         [](TButton *, TButton *cancel, TButton *) {
             cancel->SetFocus();
             PressKey(VK_SPACE);
         }},
        {"accelerator", mrRetry, [](TButton *, TButton *, TButton *) { PressKey('R', ssAlt); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TForm *f = NewForm(300, 120);
        auto *ok = new TButton(f);
        ok->SetParent(f);
        ok->SetCaption(QStringLiteral("OK"));
        ok->SetDefault(true);
        ok->ModalResult = mrOk;
        auto *cancel = new TButton(f);
        cancel->SetParent(f);
        cancel->SetLeft(80);
        cancel->SetCaption(QStringLiteral("Cancel"));
        cancel->Cancel = true;
        cancel->ModalResult = mrCancel;
        auto *plain = new TButton(f);
        plain->SetParent(f);
        plain->SetLeft(160);
        plain->SetCaption(QStringLiteral("&Retry"));
        int plainClicks = 0;
        plain->OnClick = [&](TObject *) {
            ++plainClicks;
            f->SetModalResult(mrRetry);
        };
        auto *edit = new TLogBox(f); // takes the focus first, wants no keys
        edit->SetParent(f);
        edit->SetTop(50);
        edit->SetTabOrder(0);
        const int r = RunModal(f, [&] { c.act(ok, cancel, plain); });
        EXPECT_EQ(r, c.expect);
        EXPECT_FALSE(f->Visible());
    }
}

TEST_F(GuiButtons, SpeedButtonGroupsKeepOneButtonDown)
{
    TForm *f = NewForm(200, 60);
    TSpeedButton *b[3];
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
        b[i] = new TSpeedButton(f);
        b[i]->SetParent(f);
        b[i]->SetBounds(5 + i * 25, 5, 23, 22);
        b[i]->SetGroupIndex(1);
        b[i]->OnClick = [&](TObject *) { ++clicks; };
    }
    auto *lone = new TSpeedButton(f);
    lone->SetParent(f);
    lone->SetBounds(100, 5, 23, 22);
    f->Show();

    Click(b[0]);
    EXPECT_TRUE(b[0]->Down());
    EXPECT_EQ(b[0]->State(), bsExclusive);
    Click(b[1]);
    EXPECT_FALSE(b[0]->Down());
    EXPECT_TRUE(b[1]->Down());
    Click(b[1]);
    EXPECT_TRUE(b[1]->Down()) << "without AllowAllUp the last down button stays down";
    EXPECT_EQ(clicks, 3);
    b[2]->SetAllowAllUp(true);
    EXPECT_TRUE(b[0]->AllowAllUp()) << "AllowAllUp is shared by the group";
    Click(b[1]);
    EXPECT_FALSE(b[1]->Down());
    b[2]->SetDown(true);
    EXPECT_TRUE(b[2]->Down());
    EXPECT_EQ(clicks, 4) << "setting Down from code is no click";

    // Without a group a speed button never stays down; a press outside is no click.
    lone->SetDown(true);
    EXPECT_FALSE(lone->Down());
    int loneClicks = 0;
    lone->OnClick = [&](TObject *) { ++loneClicks; };
    MouseDown(lone);
    EXPECT_EQ(lone->State(), bsDown);
    MouseMove(lone, 40, 40, Qt::LeftButton);
    MouseUp(lone, 40, 40);
    EXPECT_EQ(loneClicks, 0);
    EXPECT_EQ(lone->State(), bsUp);
    Click(lone);
    EXPECT_EQ(loneClicks, 1);
}

TEST_F(GuiButtons, SpeedButtonGlyphUsesItsFramesAndTheBottomLeftColourIsTransparent)
{
    TForm *f = NewForm(60, 40);
    f->SetColor(clWhite);
    auto *b = new TSpeedButton(f);
    b->SetParent(f);
    b->SetFlat(true);
    b->SetBounds(0, 0, 24, 24);
    // Two 8x8 frames: red (up) and blue (disabled), each with a green key pixel at bottom-left.
    TBitmap strip(16, 8);
    strip.Canvas()->Brush()->SetColor(clRed);
    strip.Canvas()->FillRect(TRect(0, 0, 8, 8));
    strip.Canvas()->Brush()->SetColor(clBlue);
    strip.Canvas()->FillRect(TRect(8, 0, 16, 8));
    strip.Canvas()->SetPixels(0, 7, clLime);
    strip.Canvas()->SetPixels(8, 7, clLime);
    b->SetGlyph(&strip);
    EXPECT_EQ(b->NumGlyphs(), 2);
    f->Show();
    QImage shot = Screenshot(f);
    EXPECT_EQ(shot.pixel(12, 12) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shot.pixel(8, 15) & 0xFFFFFF, 0xFFFFFFu) << "the key colour shows the background";
    b->SetEnabled(false);
    shot = Screenshot(f);
    EXPECT_EQ(shot.pixel(12, 12) & 0xFFFFFF, 0x0000FFu) << "disabled frame";
}

TEST_F(GuiButtons, PanelAndGroupBoxNarrowTheAreaOfAlignedChildren)
{
    struct Case
    {
        TBevelCut outer, inner;
        int bevelWidth, borderWidth;
        TBorderStyle border;
        int inset;
    };
    const Case cases[] = {
        {bvRaised, bvNone, 1, 0, bsNone, 1},
        {bvNone, bvNone, 1, 0, bsNone, 0},
        {bvRaised, bvLowered, 2, 3, bsNone, 7},
        {bvLowered, bvNone, 1, 0, bsSingle, 2},
    };
    for (const Case &c : cases) {
        TForm *f = NewForm(200, 100);
        auto *p = new TPanel(f);
        p->SetParent(f);
        p->SetBounds(0, 0, 100, 60);
        p->SetBevelOuter(c.outer);
        p->SetBevelInner(c.inner);
        p->SetBevelWidth(c.bevelWidth);
        p->SetBorderWidth(c.borderWidth);
        p->SetBorderStyle(c.border);
        auto *child = new TLogBox(f);
        child->SetParent(p);
        child->SetAlign(alClient);
        EXPECT_EQ(child->BoundsRect(), TRect(c.inset, c.inset, 100 - c.inset, 60 - c.inset)) << c.inset;
    }

    TForm *f = NewForm(200, 100);
    auto *g = new TGroupBox(f);
    g->SetParent(f);
    g->SetBounds(0, 0, 120, 80);
    g->SetCaption(QStringLiteral("Group"));
    auto *child = new TLogBox(f);
    child->SetParent(g);
    child->SetAlign(alClient);
    ScreenCanvas()->Font()->Assign(g->Font());
    const int th = ScreenCanvas()->TextHeight(QStringLiteral("0"));
    EXPECT_EQ(child->BoundsRect(), TRect(2, th + 2, 118, 78));
}

TEST_F(GuiButtons, PanelPaintsBevelsCaptionAndThePaintHook)
{
    TForm *f = NewForm(120, 60);
    auto *p = new TPanel(f);
    p->SetParent(f);
    p->SetBounds(0, 0, 120, 60);
    p->SetColor(clWhite);
    p->SetCaption(QStringLiteral("Panel"));
    int hooks = 0;
    p->OnPaint = [&](TObject *) {
        ++hooks;
        p->Canvas()->Brush()->SetColor(clRed);
        p->Canvas()->FillRect(TRect(100, 40, 110, 50));
    };
    f->Show();
    QImage shot = Screenshot(f);
    EXPECT_GE(hooks, 1);
    EXPECT_EQ(QColor(shot.pixel(0, 30)), ColorToQColor(clBtnHighlight)) << "raised: light left edge";
    EXPECT_EQ(QColor(shot.pixel(119, 30)), ColorToQColor(clBtnShadow)) << "raised: dark right edge";
    EXPECT_EQ(shot.pixel(105, 45) & 0xFFFFFF, 0xFF0000u);
    // The caption is drawn in the middle.
    int dark = 0;
    for (int x = 40; x < 80; ++x)
        for (int y = 22; y < 38; ++y)
            if (qGray(shot.pixel(x, y)) < 100)
                ++dark;
    EXPECT_GT(dark, 10);
}

TEST_F(GuiButtons, ImagePlacesItsPictureByStretchCenterAndProportional)
{
    struct Case
    {
        bool stretch, center, proportional;
        int pw, ph;
        TRect expect;
    };
    // The image is 100 x 50.
    const Case cases[] = {
        {false, false, false, 20, 10, TRect(0, 0, 20, 10)},
        {false, true, false, 20, 10, TRect(40, 20, 60, 30)},
        {true, false, false, 20, 10, TRect(0, 0, 100, 50)},
        {true, false, true, 20, 20, TRect(0, 0, 50, 50)},
        {true, true, true, 20, 20, TRect(25, 0, 75, 50)},
        {false, false, true, 200, 50, TRect(0, 0, 100, 25)},
        {false, true, true, 10, 10, TRect(45, 20, 55, 30)},
    };
    TForm *f = NewForm(120, 60);
    auto *img = new TImage(f);
    img->SetParent(f);
    img->SetBounds(0, 0, 100, 50);
    int clicks = 0;
    img->OnClick = [&](TObject *) { ++clicks; };
    f->Show();
    for (const Case &c : cases) {
        TBitmap bmp(c.pw, c.ph);
        bmp.Canvas()->Brush()->SetColor(clRed);
        bmp.Canvas()->FillRect(TRect(0, 0, c.pw, c.ph));
        img->Picture()->SetGraphic(&bmp);
        img->SetStretch(c.stretch);
        img->SetCenter(c.center);
        img->SetProportional(c.proportional);
        EXPECT_EQ(img->DestRect(), c.expect) << c.pw << "x" << c.ph << " " << c.stretch << c.center << c.proportional;
    }
    QImage shot = Screenshot(f);
    EXPECT_EQ(shot.pixel(50, 25) & 0xFFFFFF, 0xFF0000u);
    Click(img, 5, 5);
    EXPECT_EQ(clicks, 1);

    // Transparent: the bitmap's transparent colour shows the form.
    f->SetColor(clWhite);
    TBitmap key(10, 10);
    key.Canvas()->Brush()->SetColor(clLime);
    key.Canvas()->FillRect(TRect(0, 0, 10, 10));
    key.Canvas()->Brush()->SetColor(clBlue);
    key.Canvas()->FillRect(TRect(3, 3, 7, 7));
    img->SetStretch(false);
    img->SetCenter(false);
    img->SetProportional(false);
    img->Picture()->SetGraphic(&key);
    img->SetTransparent(true);
    shot = Screenshot(f);
    EXPECT_EQ(shot.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(5, 5) & 0xFFFFFF, 0x0000FFu);
}
