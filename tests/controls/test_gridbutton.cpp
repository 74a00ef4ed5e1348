// The search panel's button and check box on a form: groups, the check
// style, the drop-down part, colour looks, the check box's mouse, keys and
// read-only state, and their painted faces.

#include "controls/drawing.h"
#include "controls/gridbutton.h"
#include "support/gui_kit.h"

#include <QStringList>

using namespace lwtest;

namespace {

class GridButtonTest : public ::testing::Test
{
protected:
    void SetUp() override { Application->ResetTerminated(); }
    void TearDown() override
    {
        for (TCustomForm *f : Forms)
            delete f;
        Forms.clear();
        ProcessMessages();
    }
    TForm *NewForm(int cw = 400, int ch = 120)
    {
        auto *f = new TForm(nullptr);
        f->SetBorderStyle(bsSingle);
        f->SetClientSize(cw, ch);
        Forms.push_back(f);
        return f;
    }
    TLoomGridButton *AddButton(TForm *f, int x, int y, const QString &caption, int w = 70)
    {
        auto *b = new TLoomGridButton(f);
        b->SetParent(f);
        b->SetBounds(x, y, w, 23);
        b->SetCaption(caption);
        b->OnClick = [this, caption](TObject *) { Log << QStringLiteral("click ") + caption; };
        return b;
    }
    TLoomCheckBox *AddCheckBox(TForm *f, int x, int y, const QString &caption)
    {
        auto *c = new TLoomCheckBox(f);
        c->SetParent(f);
        c->SetBounds(x, y, 110, 20);
        c->SetCaption(caption);
        c->OnClick = [this, c](TObject *) { Log << QStringLiteral("click %1").arg(int(c->State())); };
        return c;
    }

    std::vector<TCustomForm *> Forms;
    QStringList Log;
};

// A 12 x 12 glyph: a dark square on a key-coloured field.
void MakeGlyph(TBitmap &g)
{
    g.SetSize(12, 12);
    g.Canvas()->Brush()->SetColor(clFuchsia);
    g.Canvas()->FillRect(Rect(0, 0, 12, 12));
    g.Canvas()->Brush()->SetColor(0x804000);
    g.Canvas()->FillRect(Rect(2, 2, 10, 10));
}

} // namespace

TEST_F(GridButtonTest, NewButtonAndLooks)
{
    TLoomGridButton b(nullptr);
    EXPECT_EQ(b.Width(), 22);
    EXPECT_EQ(b.Height(), 23);
    EXPECT_EQ(b.ControlStyle, unsigned(csCaptureMouse | csDoubleClicks));
    EXPECT_TRUE(b.Flat());
    EXPECT_TRUE(b.Shaded());
    EXPECT_EQ(b.Spacing(), 4);
    EXPECT_EQ(b.Margin(), -1);
    EXPECT_EQ(b.ColorHot(), 0xCAC7C7u);
    EXPECT_EQ(b.ColorDown(), 0xD8D3D2u);
    EXPECT_EQ(b.ColorChecked(), TColor(clGray));
    EXPECT_EQ(b.Style(), tasButton);
    EXPECT_EQ(b.State(), bsUp);

    struct Row
    {
        int look;
        TColor color, colorTo, hot, hotTo, down, downTo, checked, checkedTo, borderDown, borderHot;
        bool rounded;
    } rows[] = {
        {0, 0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE5ECED, 0xE0E6E7, 0xD8E0E1, 0xFFFFFF, clNone, 0xAF987A, 0xC3CECE, true},
        {1, clBtnFace, clNone, 0xEED2C1, clNone, 0xE2B598, clNone, 0xE8E6E1, clNone, 0xC56A31, 0xC56A31, false},
        {2, 0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0, 0, false},
        {3, 0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0, 0, false},
        {4, 0xECE2E1, 0xB39698, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0, 0, false},
        {5, clBtnFace, clNone, clBtnFace, clNone, 0xD8D3D2, clNone, 0xCAC7C7, clNone, clNone, clNone, false},
        {6, 0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x7CE9FC, 0x4DE0FB, 0x7AE9FC, 0xB5E6F2, 0x9CDDED, 0x808080, 0x808080,
         false},
    };
    for (const Row &r : rows) {
        b.SetBorderColor(clRed);
        b.SetFlat(false);
        b.SetLook(r.look);
        EXPECT_EQ(b.Look(), 0) << "the look is not kept";
        EXPECT_EQ(b.Color(), r.color) << r.look;
        EXPECT_EQ(b.ColorTo(), r.colorTo) << r.look;
        EXPECT_EQ(b.ColorHot(), r.hot) << r.look;
        EXPECT_EQ(b.ColorHotTo(), r.hotTo) << r.look;
        EXPECT_EQ(b.ColorDown(), r.down) << r.look;
        EXPECT_EQ(b.ColorDownTo(), r.downTo) << r.look;
        EXPECT_EQ(b.ColorChecked(), r.checked) << r.look;
        EXPECT_EQ(b.ColorCheckedTo(), r.checkedTo) << r.look;
        EXPECT_EQ(b.BorderDownColor(), r.borderDown) << r.look;
        EXPECT_EQ(b.BorderHotColor(), r.borderHot) << r.look;
        EXPECT_EQ(b.Rounded(), r.rounded) << r.look;
        EXPECT_EQ(b.BorderColor(), clNone) << r.look;
        EXPECT_TRUE(b.Flat()) << r.look;
    }
    // A look outside the presets changes nothing.
    b.SetLook(2);
    b.SetLook(7);
    b.SetLook(-1);
    EXPECT_EQ(b.Color(), 0xFDEADAu);
    EXPECT_EQ(b.ColorHotTo(), 0x91D0FFu);
    // Following the desktop: the painter's theme has no colour scheme, so Look 1.
    b.SetAutoThemeAdapt(true);
    EXPECT_EQ(b.Color(), clBtnFace);
    EXPECT_EQ(b.ColorHot(), 0xEED2C1u);
    EXPECT_EQ(GridButtonColorScheme(), 0);
}

TEST_F(GridButtonTest, GroupMembersAreExclusive)
{
    TForm *f = NewForm();
    TLoomGridButton *a = AddButton(f, 10, 10, QStringLiteral("A"));
    TLoomGridButton *b = AddButton(f, 90, 10, QStringLiteral("B"));
    TLoomGridButton *other = AddButton(f, 170, 10, QStringLiteral("Other"));
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    other->SetGroupIndex(2);
    other->SetDown(true);
    f->Show();

    Click(a);
    EXPECT_TRUE(a->Down());
    EXPECT_EQ(a->State(), bsExclusive);
    Click(b);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down()) << "the group's other button went up";
    EXPECT_EQ(a->State(), bsUp);
    EXPECT_TRUE(other->Down()) << "another group is left alone";
    EXPECT_EQ(Log, (QStringList{QStringLiteral("click A"), QStringLiteral("click B")}));

    // Without AllowAllUp the down button stays down, by code and by click.
    b->SetDown(false);
    EXPECT_TRUE(b->Down());
    Click(b);
    EXPECT_TRUE(b->Down());
    // AllowAllUp reaches the whole group.
    a->SetAllowAllUp(true);
    EXPECT_TRUE(b->AllowAllUp());
    Click(b);
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(a->Down());
    // Setting one down by code raises the other.
    a->SetDown(true);
    b->SetDown(true);
    EXPECT_FALSE(a->Down());

    // A plain button without a group never stays down.
    TLoomGridButton *plain = AddButton(f, 250, 10, QStringLiteral("Plain"));
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    // Pressed and released outside: no click, the group button keeps its state.
    Log.clear();
    MouseDown(a);
    EXPECT_EQ(a->State(), bsDown);
    MouseMove(a, 200, 90, Qt::LeftButton);
    EXPECT_EQ(a->State(), bsUp);
    MouseUp(a, 200, 90);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(GridButtonTest, ACheckButtonTogglesOnEveryClickInside)
{
    TForm *f = NewForm();
    TLoomGridButton *b = AddButton(f, 10, 10, QStringLiteral("&Highlight"), 90);
    b->SetStyle(tasCheck);
    f->Show();
    Click(b);
    EXPECT_TRUE(b->Down());
    Click(b);
    EXPECT_FALSE(b->Down());
    Click(b);
    EXPECT_TRUE(b->Down());
    // Released outside: it stays as it was, and no click.
    MouseDown(b);
    MouseMove(b, 150, 80, Qt::LeftButton);
    MouseUp(b, 150, 80);
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(Log.size(), 3);
    // Code sets it either way; the accelerator clicks it.
    b->SetDown(false);
    EXPECT_FALSE(b->Down());
    PressKey('H', ssAlt);
    EXPECT_EQ(Log.size(), 4);
    // A double click reaches OnDblClick only while the button is down.
    TLoomGridButton *g = AddButton(f, 120, 10, QStringLiteral("Group"));
    g->SetGroupIndex(5);
    int dbl = 0;
    g->OnDblClick = [&](TObject *) { ++dbl; };
    b->OnDblClick = g->OnDblClick;
    DoubleClick(g);
    EXPECT_EQ(dbl, 1) << "the first click put it down";
    b->SetDown(true);
    DoubleClick(b);
    EXPECT_EQ(dbl, 1) << "the first click raised the check button";
}

TEST_F(GridButtonTest, TheDropDownPartFiresOnlyOnDropDown)
{
    TForm *f = NewForm();
    TLoomGridButton *b = AddButton(f, 10, 10, QStringLiteral("Find"), 80);
    b->SetDropDownButton(true);
    int drops = 0;
    b->OnDropDown = [&](TObject *) { ++drops; };
    f->Show();
    Click(b, b->Width() - 5, 10);
    EXPECT_EQ(drops, 1);
    EXPECT_TRUE(Log.isEmpty()) << "no click from the drop-down part";
    EXPECT_EQ(b->State(), bsUp);
    Click(b, b->Width() - 12, 10);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(Log, QStringList{QStringLiteral("click Find")});
}

TEST_F(GridButtonTest, GlyphGetsAGreyCopyAndAShadow)
{
    TBitmap g;
    MakeGlyph(g);
    TLoomGridButton b(nullptr);
    b.SetGlyph(&g);
    ASSERT_EQ(b.GlyphDisabled()->Width(), 12);
    // (0x00 + 0x40 + 0x80) / 3 = 0x40: half of it plus 96 = 0x80.
    EXPECT_EQ(b.GlyphDisabled()->Canvas()->Pixels(5, 5), 0x808080u);
    // The key (255, 0, 255): 170 / 2 + 96 = 181.
    EXPECT_EQ(b.GlyphDisabled()->Canvas()->Pixels(0, 11), RGB(181, 181, 181));
    EXPECT_EQ(b.GlyphShade()->Canvas()->Pixels(5, 5), TColor(clGray));
    EXPECT_EQ(b.GlyphShade()->Canvas()->Pixels(0, 0), TColor(clFuchsia));
    // A disabled glyph given stays.
    TBitmap mine(12, 12);
    b.SetGlyphDisabled(&mine);
    b.SetGlyph(&g);
    EXPECT_EQ(b.GlyphDisabled()->Canvas()->Pixels(5, 5), TColor(clWhite));
}

TEST_F(GridButtonTest, APictureDrawnOnIsGreyedAndShadedAnew)
{
    // Buttons with one picture share its grey and shade; once the picture is
    // drawn on, a button given it must not get the old picture's.
    TBitmap g;
    MakeGlyph(g);
    TLoomGridButton first(nullptr), same(nullptr);
    first.SetGlyph(&g);
    same.SetGlyph(&g);
    EXPECT_EQ(same.GlyphDisabled()->Canvas()->Pixels(5, 5), 0x808080u);
    EXPECT_EQ(same.GlyphShade()->Canvas()->Pixels(5, 5), TColor(clGray));
    g.Canvas()->Brush()->SetColor(clFuchsia);
    g.Canvas()->FillRect(Rect(4, 4, 7, 7));
    TLoomGridButton second(nullptr);
    second.SetGlyph(&g);
    EXPECT_EQ(second.GlyphDisabled()->Canvas()->Pixels(5, 5), RGB(181, 181, 181));
    EXPECT_EQ(second.GlyphShade()->Canvas()->Pixels(5, 5), TColor(clFuchsia)) << "the key colour stays";
    EXPECT_EQ(first.GlyphDisabled()->Canvas()->Pixels(5, 5), 0x808080u);
    EXPECT_EQ(first.GlyphShade()->Canvas()->Pixels(5, 5), TColor(clGray));
}

TEST_F(GridButtonTest, CheckBoxMouseKeysAndReadOnly)
{
    TForm *f = NewForm();
    TLoomCheckBox *c = AddCheckBox(f, 10, 10, QStringLiteral("&Match case"));
    TLoomCheckBox *other = AddCheckBox(f, 10, 40, QStringLiteral("Other"));
    EXPECT_FALSE(c->TabStop());
    TLoomCheckBox fresh(nullptr);
    EXPECT_EQ(fresh.Caption(), QStringLiteral("TLoomCheckBox"));
    EXPECT_EQ(fresh.Width(), 98);
    EXPECT_EQ(fresh.Height(), 20);
    f->Show();

    // A click toggles and clicks once; the press takes the focus.
    Click(c);
    EXPECT_TRUE(c->Checked());
    EXPECT_TRUE(c->Focused());
    EXPECT_EQ(Log, QStringList{QStringLiteral("click 1")});
    // Pressed and released outside: nothing.
    MouseDown(c);
    EXPECT_TRUE(c->Down());
    MouseMove(c, 200, 90, Qt::LeftButton);
    EXPECT_FALSE(c->Down());
    MouseUp(c, 200, 90);
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(Log.size(), 1);
    // Space toggles on release.
    KeyDown(VK_SPACE);
    EXPECT_TRUE(c->Down());
    EXPECT_TRUE(c->Checked());
    KeyUp(VK_SPACE);
    EXPECT_FALSE(c->Checked());
    EXPECT_EQ(Log.size(), 2);
    // The accelerator toggles (its change clicks).
    other->SetFocus();
    PressKey('M', ssAlt);
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(Log.size(), 3);

    // Read-only: clicks and Space still click, the state stays; the accelerator does nothing.
    Log.clear();
    c->SetReadOnly(true);
    Click(c);
    PressKey(VK_SPACE);
    PressKey('M', ssAlt);
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(Log, (QStringList{QStringLiteral("click 1"), QStringLiteral("click 1")}));

    // A grayed box becomes checked; a change by code clicks too.
    c->SetReadOnly(false);
    c->SetState(cbGrayed);
    Log.clear();
    Click(c);
    EXPECT_EQ(c->State(), cbChecked);
    EXPECT_EQ(Log, QStringList{QStringLiteral("click 1")});
    c->SetChecked(false);
    EXPECT_EQ(Log.last(), QStringLiteral("click 0"));
}

TEST_F(GridButtonTest, ReturnIsTabMovesTheFocusOn)
{
    TForm *f = NewForm();
    TLoomCheckBox *a = AddCheckBox(f, 10, 10, QStringLiteral("A"));
    TLoomCheckBox *b = AddCheckBox(f, 10, 40, QStringLiteral("B"));
    a->SetTabStop(true);
    b->SetTabStop(true);
    a->SetReturnIsTab(true);
    f->Show();
    a->SetFocus();
    PressKey(VK_RETURN);
    ProcessMessages();
    EXPECT_TRUE(b->Focused());
    EXPECT_FALSE(a->Checked());
}

TEST_F(GridButtonTest, GoldenButtonsAndCheckBoxes)
{
    TForm *f = NewForm(560, 150);
    f->SetColor(0xF4F0EC);
    f->Font()->SetName(QStringLiteral("Tahoma"));
    TBitmap g;
    MakeGlyph(g);
    // Row 1: the seven looks, each down in a check style but the first.
    for (int look = 0; look < 7; ++look) {
        TLoomGridButton *b = AddButton(f, 6 + look * 78, 8, QStringLiteral("Look %1").arg(look), 74);
        b->SetLook(look);
        b->SetGlyph(&g);
        if (look > 0) {
            b->SetStyle(tasCheck);
            b->SetDown(true);
        }
    }
    // Row 2: a group member down, the drop-down button, a disabled one, glyph
    // layouts and a non-flat button.
    TLoomGridButton *grouped = AddButton(f, 6, 40, QStringLiteral("Group"), 74);
    grouped->SetGroupIndex(3);
    grouped->SetLook(2);
    grouped->SetDown(true);
    TLoomGridButton *drop = AddButton(f, 84, 40, QStringLiteral("Next"), 74);
    drop->SetLook(1);
    drop->SetDropDownButton(true);
    TLoomGridButton *off = AddButton(f, 162, 40, QStringLiteral("&Close"), 74);
    off->SetGlyph(&g);
    off->SetEnabled(false);
    TLoomGridButton *top = AddButton(f, 240, 34, QStringLiteral("Top"), 50);
    top->SetHeight(36);
    top->SetGlyph(&g);
    top->SetLayout(blGlyphTop);
    top->SetLook(6);
    TLoomGridButton *right = AddButton(f, 296, 40, QStringLiteral("Right"), 74);
    right->SetGlyph(&g);
    right->SetLayout(blGlyphRight);
    right->SetMargin(4);
    TLoomGridButton *raised = AddButton(f, 376, 40, QStringLiteral("Raised"), 74);
    raised->SetFlat(false);
    TLoomGridButton *hot = AddButton(f, 456, 40, QStringLiteral("Hot"), 74);
    hot->SetLook(4);
    hot->SetGlyph(&g);
    // Row 3: check boxes in their states and places.
    TLoomCheckBox *boxes[] = {AddCheckBox(f, 6, 90, QStringLiteral("Unchecked")),
                              AddCheckBox(f, 116, 90, QStringLiteral("Checked")),
                              AddCheckBox(f, 226, 90, QStringLiteral("Grayed")),
                              AddCheckBox(f, 336, 90, QStringLiteral("Disabled")),
                              AddCheckBox(f, 446, 90, QStringLiteral("Box right"))};
    boxes[1]->SetChecked(true);
    boxes[2]->SetState(cbGrayed);
    boxes[3]->SetChecked(true);
    boxes[3]->SetEnabled(false);
    boxes[4]->SetAlignment(taLeftJustify);
    boxes[4]->SetChecked(true);
    TLoomCheckBox *see = AddCheckBox(f, 6, 120, QStringLiteral("See-through, with a very long caption"));
    see->SetTransparent(true);
    see->SetEllipsis(true);
    see->SetWidth(150);
    f->Show();
    MouseMove(hot, 20, 10);
    ProcessMessages();
    EXPECT_TRUE(hot->MouseInControl());
    EXPECT_TRUE(MatchesGolden(Screenshot(f), QStringLiteral("gridbutton_faces")));

    // The themed boxes (14 pixels at the top left, 4 down) read apart: the
    // tick of a checked box leaves the inside's upper left corner empty, the
    // mixed mark of a grayed box fills it, a disabled box is lighter.
    ASSERT_TRUE(IsThemedComCtl6());
    auto box = [](TLoomCheckBox *c) { return Screenshot(c).copy(0, 4, 14, 14); };
    const QImage un = box(boxes[0]), on = box(boxes[1]), grayed = box(boxes[2]), dim = box(boxes[3]);
    EXPECT_EQ(on.pixel(3, 3), un.pixel(3, 3));
    EXPECT_NE(on.pixel(5, 7), un.pixel(5, 7));
    EXPECT_NE(grayed.pixel(3, 3), un.pixel(3, 3));
    EXPECT_NE(grayed, on);
    EXPECT_NE(dim, on);
    EXPECT_GT(qGray(dim.pixel(5, 7)), qGray(on.pixel(5, 7)));
}

TEST(GridButtonDrawing, ButtonGradientWithBorder)
{
    TBitmap b(10, 32);
    DrawButtonGradient(b.Canvas(), 0x000000, 0xFFFFFF, false, Rect(0, 0, 10, 32), 16, clRed);
    EXPECT_EQ(b.Canvas()->Pixels(0, 10), TColor(clRed));
    EXPECT_EQ(b.Canvas()->Pixels(9, 10), TColor(clRed));
    EXPECT_EQ(b.Canvas()->Pixels(5, 0), TColor(clRed));
    EXPECT_EQ(b.Canvas()->Pixels(5, 4), RGB(32, 32, 32));
    EXPECT_EQ(b.Canvas()->Pixels(5, 30), 0xEFEFEFu);
    TBitmap n(10, 32);
    DrawButtonGradient(n.Canvas(), 0x000000, 0xFFFFFF, false, Rect(0, 0, 10, 32), 16, clNone);
    EXPECT_EQ(n.Canvas()->Pixels(0, 0), 0u) << "no frame with clNone";
}
