// Painting: the backing image, drawing outside the paint cycle, windowless
// children, the non-client frame, window regions and a golden screenshot.

#include "gui_test_controls.h"
#include "platform/qt/native_widget.h"

#include "platform/ui/edits.h"
#include "platform/ui/extctrls.h"

#include <QWidget>

using namespace lwtest;

namespace {

// A painted box with a sunken client edge (the non-client frame).
class TEdgeBox : public TLogBox
{
public:
    using TLogBox::TLogBox;

protected:
    void CreateParams(TCreateParams &p) override
    {
        TLogBox::CreateParams(p);
        p.ExStyle |= WS_EX_CLIENTEDGE;
    }
};

QRgb At(const QImage &img, TControl *c, int x, int y)
{
    TPoint p = c->ClientToScreen(TPoint(x, y));
    TPoint o = GetParentForm(c)->ClientOrigin();
    return img.pixel(p.X - o.X, p.Y - o.Y) & 0xFFFFFF;
}

QRgb Rgb(TColor c)
{
    return ColorToQColor(c).rgb() & 0xFFFFFF;
}

} // namespace

class GuiPaint : public GuiTest
{
};

TEST_F(GuiPaint, DrawingOutsideThePaintCycleShowsUntilTheNextInvalidate)
{
    TForm *f = NewForm();
    auto *a = new TLogBox(f);
    a->SetParent(f);
    a->SetBounds(10, 10, 60, 40);
    f->Show();
    QImage shot = Screenshot(f);
    EXPECT_EQ(At(shot, a, 1, 1), Rgb(clWhite));
    const int paints = a->Paints;

    a->Canvas()->Brush()->SetColor(clLime);
    a->Canvas()->FillRect(Rect(0, 0, 5, 5));
    shot = Screenshot(f);
    EXPECT_EQ(At(shot, a, 1, 1), Rgb(clLime));
    EXPECT_EQ(a->Paints, paints) << "showing the image does not repaint";

    a->Invalidate();
    shot = Screenshot(f);
    EXPECT_EQ(At(shot, a, 1, 1), Rgb(clWhite));
    EXPECT_GT(a->Paints, paints);
}

TEST_F(GuiPaint, WindowlessChildrenArePaintedByTheParentInZOrder)
{
    TForm *f = NewForm();
    f->SetColor(RGB(248, 247, 237));
    auto *frame = new TTestFrame(f);
    frame->SetParent(f);
    frame->SetBounds(20, 20, 40, 30);
    frame->PenColor = clRed;
    auto *over = new TTestFrame(f);
    over->SetParent(f);
    over->SetBounds(20, 20, 10, 10);
    over->PenColor = clBlue;
    f->Show();
    QImage shot = Screenshot(f);
    EXPECT_EQ(shot.pixel(0, 0) & 0xFFFFFF, qRgb(248, 247, 237) & 0xFFFFFF);
    // The rectangle leaves out its right and bottom edges.
    EXPECT_EQ(shot.pixel(59, 49) & 0xFFFFFF, Rgb(clRed));
    EXPECT_EQ(shot.pixel(60, 50) & 0xFFFFFF, qRgb(248, 247, 237) & 0xFFFFFF);
    // The later control is painted on top.
    EXPECT_EQ(shot.pixel(20, 20) & 0xFFFFFF, Rgb(clBlue));

    // Hidden: not painted.
    over->SetVisible(false);
    shot = Screenshot(f);
    EXPECT_EQ(shot.pixel(20, 20) & 0xFFFFFF, Rgb(clRed));
}

TEST_F(GuiPaint, ClientEdgeInsetsTheClientAreaAndIsPaintedAsFrame)
{
    TForm *f = NewForm();
    auto *e = new TEdgeBox(f);
    e->SetParent(f);
    e->SetBounds(10, 10, 60, 40);
    f->Show();
    EXPECT_EQ(e->ClientRect(), Rect(0, 0, 56, 36));
    EXPECT_EQ(e->ClientOrigin().X, f->ClientOrigin().X + 12);
    QImage shot = Screenshot(f);
    // Outer edge: shadow on the top-left, the client's white inside.
    EXPECT_EQ(shot.pixel(10, 10) & 0xFFFFFF, Rgb(clBtnShadow));
    EXPECT_EQ(shot.pixel(13, 13) & 0xFFFFFF, Rgb(clWhite));
    // The canvas draws in client coordinates.
    e->Canvas()->SetPixels(0, 0, clLime);
    shot = Screenshot(f);
    EXPECT_EQ(shot.pixel(12, 12) & 0xFFFFFF, Rgb(clLime));
}

TEST_F(GuiPaint, SetRedrawFalseHoldsPaintingBack)
{
    TForm *f = NewForm();
    auto *a = new TLogBox(f);
    a->SetParent(f);
    f->Show();
    Screenshot(f);
    const int paints = a->Paints;
    a->Perform(WM_SETREDRAW, 0, 0);
    a->Invalidate();
    Screenshot(f);
    EXPECT_EQ(a->Paints, paints);
    a->Perform(WM_SETREDRAW, 1, 0);
    Screenshot(f);
    EXPECT_GT(a->Paints, paints);
}

TEST_F(GuiPaint, WindowRegionsCombine)
{
    TForm *f = NewForm();
    auto *a = new TLogBox(f);
    a->SetParent(f);
    a->SetBounds(0, 0, 100, 100);
    HRGN outer = CreateRectRgn(0, 0, 100, 100);
    HRGN hole = CreateEllipticRgn(25, 25, 75, 75);
    CombineRgn(outer, outer, hole, RGN_DIFF);
    DeleteObject(hole);
    a->SetWindowRgn(outer, true);
    ASSERT_TRUE(a->HasWindowRegion());
    EXPECT_TRUE(lw::WindowRegion(a).contains(QPoint(5, 5)));
    EXPECT_FALSE(lw::WindowRegion(a).contains(QPoint(50, 50)));
    EXPECT_EQ(lw::NativeWidget(a)->mask(), lw::WindowRegion(a));
    a->SetWindowRgn(nullptr, true);
    EXPECT_FALSE(a->HasWindowRegion());
}

// A disabled edit of the window colour shows the face colour, also when its
// panel is what was disabled and its text did not change; enabled again it is
// white. An edit with a colour of its own keeps it.
TEST_F(GuiPaint, ADisabledEditShowsTheFaceColour)
{
    TForm *f = NewForm(300, 120);
    auto *own = new TEdit(f);
    own->SetParent(f);
    own->SetBounds(10, 10, 100, 22);
    auto *panel = new TPanel(f);
    panel->SetParent(f);
    panel->SetBounds(10, 50, 200, 40);
    auto *inner = new TEdit(f);
    inner->SetParent(panel);
    inner->SetBounds(100, 9, 72, 22);
    inner->SetText(QStringLiteral("none"));
    auto *yellow = new TEdit(f);
    yellow->SetParent(f);
    yellow->SetBounds(150, 10, 100, 22);
    yellow->SetColor(clYellow);
    f->Show();
    // A probe right of the text, clear of the caret.
    const auto Back = [](const QImage &shot, TControl *e) {
        return At(shot, e, e->ClientWidth() - 3, e->ClientHeight() / 2);
    };
    QImage shot = Screenshot(f);
    EXPECT_EQ(Back(shot, own), Rgb(clWindow));
    EXPECT_EQ(Back(shot, inner), Rgb(clWindow));

    own->SetEnabled(false);
    panel->SetEnabled(false);
    yellow->SetEnabled(false);
    inner->SetText(QStringLiteral("none"));
    shot = Screenshot(f);
    EXPECT_EQ(Back(shot, own), Rgb(clBtnFace));
    EXPECT_EQ(Back(shot, inner), Rgb(clBtnFace)) << "the panel was disabled";
    EXPECT_EQ(Back(shot, yellow), Rgb(clYellow));
    // No text pixel is drawn in the font's black: disabled text is grey.
    bool black = false;
    for (int y = 0; y < inner->ClientHeight(); ++y)
        for (int x = 0; x < inner->ClientWidth(); ++x)
            black = black || At(shot, inner, x, y) == Rgb(clBlack);
    EXPECT_FALSE(black);

    own->SetEnabled(true);
    panel->SetEnabled(true);
    shot = Screenshot(f);
    EXPECT_EQ(Back(shot, own), Rgb(clWindow));
    EXPECT_EQ(Back(shot, inner), Rgb(clWindow));
}

TEST_F(GuiPaint, ScreenshotOfASmallForm)
{
    TForm *f = NewForm(200, 120);
    f->SetColor(RGB(248, 247, 237));
    auto *label = new TTestLabel(f);
    label->SetParent(f);
    label->SetBounds(10, 8, 120, 16);
    label->SetCaption(QStringLiteral("Project name"));
    label->Font()->SetName(QStringLiteral("Tahoma"));
    label->Font()->SetHeight(-11);
    label->Font()->SetColor(clWindowText);
    auto *frame = new TTestFrame(f);
    frame->SetParent(f);
    frame->SetBounds(8, 30, 184, 82);
    frame->PenColor = clSilver;
    auto *box = new TEdgeBox(f);
    box->SetParent(f);
    box->SetBounds(20, 42, 90, 60);
    auto *btn = new TTestButton(f);
    btn->SetParent(f);
    btn->SetBounds(118, 77, 66, 25);
    btn->SetCaption(QStringLiteral("OK"));
    f->Show();
    QImage shot = Screenshot(f);
    ASSERT_EQ(shot.size(), QSize(200, 120));
    EXPECT_TRUE(MatchesGolden(shot, QStringLiteral("gui_small_form")));
}
