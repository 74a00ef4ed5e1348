#include "controls/filepicture.h"

#include "platform/ui/images.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Writes a w x h bitmap file filled with one colour.
QString writeBitmap(const QTemporaryDir &dir, const char *name, int w, int h, TColor colour)
{
    TBitmap b(w, h);
    b.Canvas()->Brush()->SetColor(colour);
    b.Canvas()->FillRect(TRect(0, 0, w, h));
    const QString path = dir.filePath(QString::fromLatin1(name));
    b.SaveToFile(path);
    return path;
}
} // namespace

TEST(FilePicture, MeasuresOnSetAndReloadsOnDraw)
{
    QTemporaryDir dir;
    const QString red = writeBitmap(dir, "red.bmp", 4, 2, clRed);
    TFilePicture p;
    EXPECT_EQ(p.Width(), 0);
    p.SetFilename(red);
    EXPECT_EQ(p.Filename(), red);
    EXPECT_EQ(p.Width(), 4);
    EXPECT_EQ(p.Height(), 2);

    TBitmap target(20, 10);
    target.Canvas()->Brush()->SetColor(clWhite);
    target.Canvas()->FillRect(TRect(0, 0, 20, 10));
    p.DrawPicture(target.Canvas(), TRect(2, 2, 18, 8)); // stretched into the rectangle
    EXPECT_EQ(target.Canvas()->Pixels(2, 2), clRed);
    EXPECT_EQ(target.Canvas()->Pixels(17, 7), clRed);
    EXPECT_EQ(target.Canvas()->Pixels(1, 1), clWhite);
    EXPECT_EQ(target.Canvas()->Pixels(18, 8), clWhite);

    // Each draw loads the file again: a new picture under the same name shows.
    writeBitmap(dir, "red.bmp", 4, 2, clBlue);
    p.DrawPicture(target.Canvas(), TRect(0, 0, 2, 2));
    EXPECT_EQ(target.Canvas()->Pixels(0, 0), clBlue);

    TFilePicture none;
    none.DrawPicture(target.Canvas(), TRect(0, 0, 20, 10)); // no name: nothing drawn
    EXPECT_EQ(target.Canvas()->Pixels(19, 9), clWhite);
}

TEST(FilePicture, MissingFileRaisesAndAssignCopiesWithoutLoading)
{
    QTemporaryDir dir;
    const QString path = writeBitmap(dir, "a.bmp", 3, 5, clRed);
    TFilePicture p;
    p.SetFilename(path);
    EXPECT_THROW(p.SetFilename(dir.filePath(QStringLiteral("missing.bmp"))), Exception);
    EXPECT_EQ(p.Filename(), path); // the old picture stays
    EXPECT_EQ(p.Width(), 3);

    ASSERT_TRUE(QFile::remove(path));
    TFilePicture q;
    q.Assign(&p); // no load, so the missing file does not matter
    EXPECT_EQ(q.Filename(), path);
    EXPECT_EQ(q.Width(), 3);
    EXPECT_EQ(q.Height(), 5);
    TBitmap target(4, 4);
    EXPECT_THROW(q.DrawPicture(target.Canvas(), TRect(0, 0, 4, 4)), Exception);
}
