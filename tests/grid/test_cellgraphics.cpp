// Cell graphics of the string grid: who owns what a graphic holds, the
// per-kind operations and their edge cases, the sizes a graphic takes on
// screen and on paper, and the hit rectangles of buttons and expand cells.

#include "grid/stringgrid_test.h"
#include "platform/ui/images.h"

#include <gtest/gtest.h>

using namespace lwtest;

namespace {

using CellGraphicsTest = StringGridOnForm;

} // namespace

TEST(CellGraphics, KindOrdinalsAreFixed)
{
    EXPECT_EQ(int(ctNone), 2);
    EXPECT_EQ(int(ctNode), 8);
    EXPECT_EQ(int(ctRadio), 9);
    EXPECT_EQ(int(ctVirtCheckBox), 19);
    EXPECT_EQ(int(ctSummary), 22);
    EXPECT_EQ(int(ctRadioButton), 27);
    EXPECT_EQ(int(ctTriStateCheckBox), 28);
    EXPECT_EQ(int(ctBalloon), 29);
    EXPECT_EQ(int(ctExpand), 32);
}

// Objects a caller gives stay the caller's; objects the grid makes are freed
// with the cell, whatever becomes of the graphic (the sanitizers check both).
TEST(CellGraphics, OwnershipOfWhatAGraphicHolds)
{
    auto given = std::make_unique<TBitmap>();
    given->SetSize(4, 4);
    auto givenIcon = std::make_unique<TIcon>();
    {
        TLoomStringGrid g;
        g.AddBitmap(1, 1, given.get(), false, haLeft, vaTop);
        EXPECT_EQ(g.GetBitmap(1, 1), given.get());
        g.AddIcon(2, 1, givenIcon.get(), haLeft, vaTop);
        TBitmap *made = g.CreateBitmap(1, 2, true, haLeft, vaTop);
        EXPECT_EQ(g.GetBitmap(1, 2), made);
        EXPECT_TRUE(g.GetCellGraphic(1, 2)->CellCreated);
        g.CreateIcon(2, 2, haLeft, vaTop);
        g.CreatePicture(3, 2, false, noStretch, 0, haLeft, vaTop);
        g.CreateFilePicture(4, 2, false, noStretch, 0, haLeft, vaTop);
        g.CreateBitButton(1, 3, 20, 10, QStringLiteral("Go"), haLeft, vaTop);
        // A created bitmap turned into rotated text is still freed once.
        g.CreateBitmap(2, 3, false, haLeft, vaTop);
        g.SetRotated(2, 3, 90);
        EXPECT_EQ(g.GetCellType(2, 3), ctRotated);
        // Replacing and removing free the old graphic and its own objects.
        g.CreateBitmap(3, 3, false, haLeft, vaTop);
        g.AddComment(3, 3, QStringLiteral("replaced"));
        g.CreateBitmap(4, 3, false, haLeft, vaTop);
        EXPECT_TRUE(g.RemoveBitmap(4, 3));
        EXPECT_FALSE(g.RemoveBitmap(4, 3));
        // Removing a caller's bitmap leaves it alive.
        EXPECT_TRUE(g.RemoveBitmap(1, 1));
        EXPECT_EQ(given->Width(), 4);
        // The rest goes with the grid.
        g.ClearRect(1, 2, 1, 2);
        EXPECT_EQ(g.GetCellGraphic(1, 2), nullptr);
    }
    EXPECT_EQ(given->Height(), 4); // still the caller's, alive
}

TEST(CellGraphics, AssignCopiesValuesButNoReferences)
{
    TCellGraphic a, b;
    auto *list = new TStringList;
    a.CellType = ctRadio;
    a.SetCellBitmap(list, true);
    a.CellIndex = 3;
    a.CellText = QStringLiteral("t");
    a.CellVar = 7;
    a.CellCheckBoxState = cbGrayed;
    a.CellErrFrom = 2;
    a.CellErrLen = 4;
    b.Assign(&a);
    EXPECT_EQ(b.CellType, ctRadio);
    EXPECT_EQ(b.CellIndex, 3);
    EXPECT_EQ(b.CellText, QStringLiteral("t"));
    EXPECT_EQ(b.CellErrFrom, 2);
    EXPECT_EQ(b.CellErrLen, 4);
    EXPECT_EQ(b.CellBitmap(), nullptr); // one owner: a keeps the list
    EXPECT_FALSE(b.CellVar.isValid());
    EXPECT_EQ(b.CellCheckBoxState, cbUnchecked);
}

TEST(CellGraphics, KindOperationsAndTheirEdgeCases)
{
    TLoomStringGrid g;
    // A graphic added to an empty cell leaves its text empty.
    g.AddComment(1, 1, QStringLiteral("note"));
    EXPECT_EQ(g.Cells(1, 1), QString());
    EXPECT_EQ(g.GetComment(1, 1), QStringLiteral("note"));
    g.SetComment(1, 1, QStringLiteral("other"));
    EXPECT_EQ(g.GetComment(1, 1), QStringLiteral("other"));
    EXPECT_EQ(g.GetCellGraphic(1, 1)->CellIndex, int(g.ControlLook()->CommentColor));

    // Image kinds need GridImages.
    g.SetCells(2, 1, QStringLiteral("keep"));
    g.AddImageIdx(2, 1, 3, haLeft, vaTop);
    int idx = -5;
    EXPECT_FALSE(g.GetImageIdx(2, 1, idx));
    EXPECT_EQ(idx, -5);
    EXPECT_EQ(g.GetCellType(2, 1), ctEmpty);
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("keep"));
    TImageList images;
    g.GridImages = &images;
    g.AddImageIdx(2, 1, 3, haLeft, vaTop);
    EXPECT_TRUE(g.GetImageIdx(2, 1, idx));
    EXPECT_EQ(idx, 3);
    EXPECT_EQ(g.CellGraphicHandle(2, 1), 3);
    g.AddDataImage(3, 1, 2, haLeft, vaTop);
    EXPECT_EQ(g.Cells(3, 1), QStringLiteral("2")); // an empty cell takes the index as its value
    EXPECT_TRUE(g.HasDataImage(3, 1));
    g.AddMultiImage(4, 1, 0, haLeft, vaTop);
    ASSERT_NE(g.GetCellImages(4, 1), nullptr);
    g.GetCellImages(4, 1)->Add(1);
    EXPECT_EQ(g.GetCellImages(4, 1)->Count(), 1);
    g.GridImages = nullptr;

    // RemoveDataImage always empties the text.
    g.SetCells(3, 2, QStringLiteral("9"));
    g.RemoveDataImage(3, 2);
    EXPECT_EQ(g.Cells(3, 2), QString());

    // Removing by kind.
    g.CreatePicture(1, 3, false, noStretch, 0, haLeft, vaTop);
    EXPECT_FALSE(g.RemoveBitmap(1, 3));
    EXPECT_TRUE(g.HasPicture(1, 3));
    g.AddBitButton(2, 3, 20, 10, QStringLiteral("B"), nullptr, haLeft, vaTop);
    EXPECT_TRUE(g.HasButton(2, 3));
    EXPECT_TRUE(g.RemoveButton(2, 3));
    EXPECT_FALSE(g.HasButton(2, 3));

    // Rotated angles stay in 0..360.
    for (auto [in, out] : {std::pair{-90, 270}, {720, 360}, {360, 360}, {45, 45}}) {
        g.SetRotated(3, 3, in);
        int a = 0;
        EXPECT_TRUE(g.IsRotated(3, 3, a));
        EXPECT_EQ(a, out) << in;
    }

    // Markers: on any graphic, or on a new empty one.
    g.AddCheckBox(4, 3, true, false);
    g.AddMarker(4, 3, 2, 3);
    int from = 0, len = 0;
    g.GetMarker(4, 3, from, len);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(len, 3);
    g.RemoveMarker(4, 3);
    EXPECT_TRUE(g.HasCheckBox(4, 3));
    g.GetMarker(4, 3, from, len);
    EXPECT_EQ(from + len, 0);
    g.AddMarker(1, 4, 1, 1);
    EXPECT_EQ(g.GetCellType(1, 4), ctEmpty);
    ASSERT_NE(g.GetCellGraphic(1, 4), nullptr);
    g.RemoveMarker(1, 4);
    EXPECT_EQ(g.GetCellGraphic(1, 4), nullptr);

    // Answers for cells without the kind.
    const TScrollProp none = g.GetScrollProp(2, 4);
    EXPECT_EQ(none.PageSize, -1);
    EXPECT_EQ(none.Range, -1);
    EXPECT_EQ(g.GetScrollPosition(2, 4), -1);
    EXPECT_EQ(g.GetShapeColor(2, 4), clNone);
    EXPECT_EQ(g.CellGraphicHandle(2, 4), -1);
    g.AddScrollBar(2, 4, true);
    EXPECT_TRUE(g.HasAutoRangeScrollBar(2, 4));
    EXPECT_EQ(g.GetScrollProp(2, 4).Range, 100);
    g.SetScrollProp(2, 4, TScrollProp{10, 50});
    g.SetScrollPosition(2, 4, 7);
    EXPECT_EQ(g.GetScrollProp(2, 4).PageSize, 10);
    EXPECT_EQ(g.GetScrollPosition(2, 4), 7);
    g.AddShape(3, 4, csCircle, clRed, clBlack, haLeft, vaTop);
    g.SetShapeColor(3, 4, clBlue);
    EXPECT_EQ(g.GetShapeColor(3, 4), clBlue);

    // Progress bars take the right alignment under AutoNumAlign.
    g.AutoNumAlign = true;
    g.AddProgress(4, 4, clGreen, clWhite);
    EXPECT_TRUE(g.HasProgress(4, 4));
    EXPECT_EQ(g.CellProperties(4, 4)->Alignment(), taRightJustify);
    EXPECT_EQ(g.GetCellGraphic(4, 4)->CellErrLen, 100);

    // A rating change asks its event.
    double rate = 3;
    EXPECT_TRUE(g.RatingChange(1, 1, rate));
    g.OnRatingChange = [](TObject *, int, int, double &r, bool &allow) {
        r = 2;
        allow = false;
    };
    EXPECT_FALSE(g.RatingChange(1, 1, rate));
    EXPECT_EQ(rate, 2);
}

TEST(CellGraphics, PlacesOutsideTheGridStoreNothingAndLeakNothing)
{
    TLoomStringGrid g;
    for (const TPoint p : {TPoint(-1, -1), TPoint(1, -5), TPoint(-3, 1)}) {
        SCOPED_TRACE(p.X * 100 + p.Y);
        EXPECT_NE(g.CreatePicture(p.X, p.Y, false, TStretchMode(0), 0, haLeft, vaTop), nullptr);
        EXPECT_NE(g.CreateBitButton(p.X, p.Y, 10, 10, QStringLiteral("b"), haLeft, vaTop), nullptr);
        EXPECT_NE(g.CreateBitmap(p.X, p.Y, false, haLeft, vaTop), nullptr);
        EXPECT_NE(g.CreateFilePicture(p.X, p.Y, false, TStretchMode(0), 0, haLeft, vaTop), nullptr);
        g.AddProgress(p.X, p.Y, clBlue, clWhite);
        g.AddComment(p.X, p.Y, QStringLiteral("c"));
        EXPECT_EQ(g.GetCellGraphic(p.X, p.Y), nullptr);
    }
}

TEST(CellGraphics, PictureSizesByStretchMode)
{
    TLoomStringGrid g;
    TPicture *pic = g.CreatePicture(1, 1, false, StretchWithAspectRatio, 0, haLeft, vaTop);
    pic->Bitmap()->SetSize(200, 100);
    TCellGraphic *gr = g.GetCellGraphic(1, 1);
    struct Case
    {
        TStretchMode mode;
        int padding, w, h, ew, eh;
    } cases[] = {
        {StretchWithAspectRatio, 0, 100, 100, 100, 50}, {ShrinkWithAspectRatio, 0, 300, 300, 200, 100},
        {ShrinkWithAspectRatio, 0, 100, 100, 100, 50},  {noStretch, 0, 10, 10, 200, 100},
        {Stretch, 0, 30, 40, 30, 40},                   {Shrink, 0, 100, 40, 100, 40},
        {Shrink, 0, 300, 300, 200, 100},                {Stretch, 5, 30, 40, 25, 35},
    };
    for (const Case &k : cases) {
        gr->CellAngle = k.mode;
        gr->CellIndex = k.padding;
        const TPoint p = g.CalcPrintGraphicSize(1, 1, k.w, k.h, 1.0);
        EXPECT_EQ(p.X, k.ew) << int(k.mode) << " in " << k.w << "x" << k.h;
        EXPECT_EQ(p.Y, k.eh) << int(k.mode) << " in " << k.w << "x" << k.h;
    }
    // The print factor divides, rounding halves to even.
    gr->CellAngle = noStretch;
    gr->CellIndex = 0;
    pic->Bitmap()->SetSize(5, 7);
    EXPECT_EQ(g.CalcPrintGraphicSize(1, 1, 0, 0, 2.0), TPoint(2, 4));
}

TEST_F(CellGraphicsTest, ScreenAndPrintSizesAndHitRectangles)
{
    TLoomStringGrid *g = NewGrid(5, 5);
    g->AddRating(1, 1, 5, clYellow, clSilver);
    EXPECT_EQ(g->GetCellGraphicSize(1, 1), TPoint(90, 16)); // haFull keeps the rating's width
    g->AddCheckBox(2, 1, false, false);
    EXPECT_EQ(g->GetCellGraphicSize(2, 1), TPoint(15, 15));
    g->AddRadioButton(3, 1);
    EXPECT_EQ(g->GetCellGraphicSize(3, 1), TPoint(10, 10));
    EXPECT_EQ(g->CalcPrintGraphicSize(3, 1, 0, 0, 1), TPoint(10, 10));
    g->AddProgressPie(4, 1, clRed, 40);
    EXPECT_EQ(g->GetCellGraphicSize(4, 1), TPoint(20, 20));
    EXPECT_EQ(g->GetCellGraphicSize(1, 2), TPoint(0, 0));
    // A bitmap beside text takes its width only; alone both.
    TBitmap *bmp = g->CreateBitmap(1, 2, false, haLeft, vaTop);
    bmp->SetSize(12, 9);
    EXPECT_EQ(g->GetCellGraphicSize(1, 2), TPoint(12, 9));
    g->SetCells(1, 2, QStringLiteral("text"));
    EXPECT_EQ(g->GetCellGraphicSize(1, 2), TPoint(0, 0));
    g->GetCellGraphic(1, 2)->CellHAlign = haBeforeText;
    EXPECT_EQ(g->GetCellGraphicSize(1, 2), TPoint(12, 0));
    // vaFull and haFull take the cell's height and width.
    g->AddButton(2, 2, 30, 12, QString(), haFull, vaFull);
    const TRect r = g->CellRect(2, 2);
    EXPECT_EQ(g->GetCellGraphicSize(2, 2), TPoint(r.Width(), r.Height()));
    EXPECT_EQ(g->CalcPrintGraphicSize(2, 2, 0, 0, 1), TPoint(30, 12));
    EXPECT_EQ(g->CalcPrintGraphicSize(1, 1, 0, 0, 1), TPoint(0, 0)); // no print size for a rating
    g->AddShape(3, 2, csCircle, clRed, clBlack, haLeft, vaTop);
    EXPECT_EQ(g->CalcPrintGraphicSize(3, 2, 0, 0, 1), TPoint(18, 18));

    // The button rectangle: where the painter drew it, bw x bh.
    g->AddButton(3, 3, 30, 12, QStringLiteral("Go"), haLeft, vaTop);
    g->GetCellGraphic(3, 3)->CellValue = double((4 << 16) | 5);
    const TRect cr = g->CellRect(3, 3);
    EXPECT_EQ(g->CellButtonRect(3, 3), TRect(cr.Left + 5, cr.Top + 4, cr.Left + 35, cr.Top + 16));
    EXPECT_EQ(g->CellButtonRect(4, 3), TRect(0, 0, 0, 0));
    // The expand button sits at the top right.
    TCellGraphic *e = g->CreateCellGraphic(4, 3);
    e->CellType = ctExpand;
    const TRect er = g->CellRect(4, 3);
    EXPECT_EQ(g->ExpandButtonRect(4, 3), TRect(er.Right - 13, er.Top + 2, er.Right - 2, er.Top + 13));
    EXPECT_EQ(g->ExpandButtonRect(4, 4), TRect(0, 0, 0, 0));
}
