// The grid's small windows: the hint window of formatted and wide-encoded
// hints held on its monitor, the slim scroll indicator of ssMetro grids
// (thumb, paging, dragging) and the header drag button.

#include "controls/celltext.h"
#include "grid/gridwindows.h"
#include "grid/stringgrid.h"
#include "grid/stringgrid_test.h"
#include "platform/gui_test_controls.h"

#include <gtest/gtest.h>
#include <QImage>

using namespace lwtest;

namespace {

using GridWindowsTest = StringGridOnForm;

// A grid with the slim indicators; the vertical one along its right edge.
TLoomStringGrid *MetroGrid(StringGridOnForm *t, TLoomStringGrid *g)
{
    (void)t;
    g->SetScrollType(ssMetro);
    ProcessMessages();
    return g;
}

bool IsColour(const QImage &img, int x, int y, TColor c)
{
    const QRgb p = img.pixel(x, y);
    return qRed(p) == int(c & 0xFF) && qGreen(p) == int((c >> 8) & 0xFF) && qBlue(p) == int((c >> 16) & 0xFF);
}

} // namespace

// ---- the hint window ------------------------------------------------------------------

TEST_F(GridWindowsTest, TheHintWindowSizesToItsTextAndStaysTwoPixelsInsideTheMonitor)
{
    auto *hint = new THTMLHintWindow(nullptr);
    std::unique_ptr<THTMLHintWindow> own(hint);
    const TMonitor m = Screen->MonitorFromPoint(TPoint(0, 0));
    const QString html = QStringLiteral("<b>Bold</b> and plain hint text");
    const TRect need = hint->CalcHintRect(1008, html, nullptr);
    ASSERT_GT(need.Width(), 0);
    ASSERT_GT(need.Height(), 0);
    EXPECT_EQ(need.Left, 0);
    EXPECT_EQ(need.Top, 0);

    // A hint that fits stays where it was asked for: text plus 16 by 4.
    hint->ActivateHint(TRect(50, 60, 51, 61), html);
    EXPECT_EQ(hint->BoundsRect(), TRect(50, 60, 50 + need.Width() + 16, 60 + need.Height() + 4));
    EXPECT_TRUE(hint->Visible());
    EXPECT_EQ(hint->Caption(), html);

    // Past the right and bottom edges it moves back to end 2 pixels inside.
    const int right = m.Left() + m.Width();
    const int bottom = m.Top() + m.Height();
    hint->ActivateHint(TRect(right - 10, bottom - 3, right, bottom), html);
    EXPECT_EQ(hint->BoundsRect().Right, right - 2);
    EXPECT_EQ(hint->BoundsRect().Bottom, bottom - 2);
    EXPECT_EQ(hint->Width(), need.Width() + 16);
    hint->ReleaseHandle();
}

TEST_F(GridWindowsTest, AWideEncodedHintIsOneLineInTheGridFont)
{
    auto *hint = new THTMLHintWindow(nullptr);
    std::unique_ptr<THTMLHintWindow> own(hint);
    SetGridHintFontName(QStringLiteral("Tahoma"));
    const QString shortText = EncodeWideCellText(QStringLiteral("\u03a9 ok"));
    const QString longText = EncodeWideCellText(QString(300, QChar(0x03a9)) + QStringLiteral("\r\nsecond"));
    const TRect one = hint->CalcHintRect(100, shortText, nullptr);
    const TRect wide = hint->CalcHintRect(100, longText, nullptr);
    EXPECT_EQ(wide.Height(), one.Height()) << "a wide hint never wraps";
    EXPECT_GT(wide.Width(), 1000);
    hint->ActivateHint(TRect(10, 10, 11, 11), shortText);
    EXPECT_EQ(hint->WideCaption(), QStringLiteral("\u03a9 ok"));
    EXPECT_EQ(hint->Width(), one.Width() + 8) << "8 pixels of margin for wide text";
    EXPECT_EQ(hint->Height(), one.Height() + 4);
    hint->ReleaseHandle();
    SetGridHintFontName(QString());
}

TEST_F(GridWindowsTest, AGridLendsItsImagesToTheHintUntilTheNextGridHint)
{
    TLoomStringGrid *g = NewGrid(3, 3);
    TImageList images(nullptr);
    g->GridImages = &images;
    auto *hint = new THTMLHintWindow(nullptr);
    std::unique_ptr<THTMLHintWindow> own(hint);
    hint->ActivateHintData(TRect(10, 10, 20, 20), QStringLiteral("<b>x</b>"), g);
    EXPECT_EQ(hint->Images(), &images);
    hint->ActivateHintData(TRect(10, 10, 20, 20), QStringLiteral("<b>y</b>"), nullptr);
    EXPECT_EQ(hint->Images(), &images) << "a hint of another control keeps them";
    hint->ReleaseHandle();
    g->GridImages = nullptr;
}

// ---- the scroll indicator -------------------------------------------------------------

TEST_F(GridWindowsTest, TheIndicatorShowsAThumbOnlyWhenRowsAreOutOfView)
{
    TLoomStringGrid *g = MetroGrid(this, NewGrid(3, 5));
    TScrollControl *v = g->VertScrollControl();
    ASSERT_NE(v, nullptr);
    int pos = 0, size = 0;
    EXPECT_FALSE(v->ThumbRect(pos, size)) << "all rows in view";

    g->SetRowCount(60);
    ProcessMessages();
    ASSERT_TRUE(v->ThumbRect(pos, size));
    EXPECT_EQ(pos, g->RowHeights(0)) << "the track starts below the fixed row";
    EXPECT_GE(size, 20);
    const QImage shot = Screenshot(v);
    EXPECT_TRUE(IsColour(shot, 1, pos + size / 2, clSilver)) << "the thumb is painted in its colour";
    EXPECT_FALSE(IsColour(shot, 5, pos + size / 2, clSilver)) << "4 pixels thick";

    // A very long grid still shows 20 pixels; a thumb at the end stays inside.
    g->SetRowCount(100000);
    ASSERT_TRUE(v->ThumbRect(pos, size));
    EXPECT_EQ(size, 20);
    g->SetTopRow(g->RowCount() - g->VisibleRowCount());
    ASSERT_TRUE(v->ThumbRect(pos, size));
    EXPECT_LE(pos + size, v->Height());

    // No rows beyond the fixed one: nothing to show, a press does nothing.
    g->SetRowCount(1);
    g->SetFixedRows(0);
    EXPECT_FALSE(v->ThumbRect(pos, size));
    Click(v, 2, 10);
}

TEST_F(GridWindowsTest, PressesBesideTheThumbPageAndTheThumbDragsToTheEnd)
{
    TLoomStringGrid *g = MetroGrid(this, NewGrid(3, 60));
    TScrollControl *v = g->VertScrollControl();
    const int visible = g->VisibleRowCount();
    int pos = 0, size = 0;
    ASSERT_TRUE(v->ThumbRect(pos, size));

    // Above the thumb at the first data row: it stays.
    Click(v, 2, pos - 2);
    EXPECT_EQ(g->TopRow(), 1);
    // Below it: one page on; then above it: back to the first data row.
    Click(v, 2, pos + size + 5);
    EXPECT_EQ(g->TopRow(), 1 + visible);
    ASSERT_TRUE(v->ThumbRect(pos, size));
    Click(v, 2, pos - 1);
    EXPECT_EQ(g->TopRow(), 1);

    // Dragging the thumb follows the mouse and stops at the last page.
    ASSERT_TRUE(v->ThumbRect(pos, size));
    MouseDown(v, 2, pos + 2);
    EXPECT_TRUE(v->Dragging());
    MouseMove(v, 2, pos + 40, Qt::LeftButton);
    EXPECT_GT(g->TopRow(), 1);
    MouseMove(v, 2, v->Height() * 3, Qt::LeftButton);
    EXPECT_EQ(g->TopRow(), 60 - visible);
    MouseUp(v, 2, v->Height() * 3);
    EXPECT_FALSE(v->Dragging());

    // The horizontal one pages columns the same way.
    g->SetColCount(40);
    ProcessMessages();
    TScrollControl *h = g->HorzScrollControl();
    ASSERT_TRUE(h->ThumbRect(pos, size));
    Click(h, pos + size + 5, 2);
    EXPECT_EQ(g->LeftCol(), 1 + g->VisibleColCount());
}

// ---- the header drag button -------------------------------------------------------------

TEST_F(GridWindowsTest, TheHeaderDragButtonCentresAPlainCaptionAndRendersHtml)
{
    TLoomStringGrid *g = NewGrid(3, 3);
    auto *b = new THeaderDragButton(g);
    b->Grid = g;
    b->SetBounds(100, 100, 60, 22);
    b->SetVisible(true);
    b->SetCaption(QString());
    const QImage empty = Screenshot(b);
    // The columns where the caption left ink: first and last.
    auto inkColumns = [&empty](const QImage &img) {
        int first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixel(x, y) != empty.pixel(x, y)) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
        return std::make_pair(first, last);
    };
    b->SetCaption(QStringLiteral("A caption far too long for the button"));
    auto [f1, l1] = inkColumns(Screenshot(b));
    ASSERT_GE(f1, 0);
    EXPECT_GT(f1, 0);
    EXPECT_LT(l1, b->Width() - 1) << "cut with an ellipsis inside the button";

    b->SetCaption(QStringLiteral("B"));
    auto [f2, l2] = inkColumns(Screenshot(b));
    EXPECT_GT(f2, 20) << "a plain caption is centred";
    EXPECT_LT(l2, 40);
    b->SetCaption(QStringLiteral("<b>B</b></i>"));
    auto [f3, l3] = inkColumns(Screenshot(b));
    ASSERT_GE(f3, 0);
    EXPECT_LT(f3, 10) << "HTML starts at the left";
    (void)l3;
}
