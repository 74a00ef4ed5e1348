// Fixed-width export and import, and the aligned text export: widths,
// cutting and padding, field positions, alignment, continuation lines, wide
// and many columns.

#include "controls/intlist.h"
#include "grid_io/grid_fixed.h"
#include "grid_io_test.h"

using namespace gridio_test;

namespace {

class GridFixed : public FilesTest
{
};

QList<int> Items(const TIntList &L)
{
    QList<int> v;
    for (int i = 0; i < L.Count(); ++i)
        v << L.Items(i);
    return v;
}

} // namespace

TEST_F(GridFixed, WidthsFromTheLongestTextCellsCutNeverWrapped)
{
    TLoomStringGrid g;
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    Fill(g, {{"abc", "hello"}, {"x", "12345"}, {"two\r\nlines", ""}});
    g.SetRowCount(3);
    TIntList widths;
    SaveToFixed(&g, Path("f.txt"), &widths);
    EXPECT_EQ(Items(widths), (QList<int>{4, 6})) << "longest first lines 3 and 5, plus one";
    EXPECT_EQ(FileBytes(Path("f.txt")), QByteArray("abc hello \r\nx   12345 \r\ntwo       \r\n"))
        << "cut to its width, a two-line cell stays on its row";

    TIntList narrow;
    narrow.Add(2);
    SaveToFixed(&g, Path("n.txt"), &narrow);
    EXPECT_EQ(Items(narrow), (QList<int>{2, 6})) << "the missing width is added";
    EXPECT_EQ(FileBytes(Path("n.txt")), QByteArray("abhello \r\nx 12345 \r\ntw      \r\n"));
}

TEST_F(GridFixed, FieldsAreCutAtTheirPositions)
{
    PutFile(Path("in.txt"), "0123456789abcdefghij\r\n"
                            "short line 12\r\n"
                            "  pad     |  x      \r\n"
                            "4\r\n5\r\n");
    TLoomStringGrid g;
    g.SetRowCount(2);
    TIntList pos;
    pos.Add(11);
    pos.Add(1);
    pos.Add(21);
    LoadFromFixed(&g, Path("in.txt"), &pos, false, -1);
    EXPECT_EQ(Items(pos), (QList<int>{1, 11, 21})) << "sorted in place";
    EXPECT_EQ(g.ColCount(), 3) << "the fixed column and two fields";
    EXPECT_EQ(g.Cells(0, 0), "0123456789");
    EXPECT_EQ(g.Cells(1, 0), "abcdefghij");
    EXPECT_EQ(g.Cells(1, 1), " 12") << "a line that ends early gives a shorter field";
    EXPECT_EQ(g.Cells(0, 2), "  pad     ");
    EXPECT_EQ(g.RowCount(), 5);

    TLoomStringGrid t;
    LoadFromFixed(&t, Path("in.txt"), &pos, true, 2);
    EXPECT_EQ(t.Cells(1, 1), "12");
    EXPECT_EQ(t.Cells(0, 2), "") << "MaxRows 2";

    TIntList one;
    one.Add(1);
    EXPECT_THROW(LoadFromFixed(&t, Path("in.txt"), &one, true, -1), ELoomGridError);
    try {
        LoadFromFixed(&t, Path("missing.txt"), &pos, true, -1);
        ADD_FAILURE();
    } catch (const ELoomGridError &E) {
        EXPECT_EQ(E.Message, "File " + Path("missing.txt") + " not found");
    }
    try {
        SaveToFixed(&t, Path("no/folder/f.txt"), &pos);
        ADD_FAILURE();
    } catch (const ELoomGridError &E) {
        EXPECT_EQ(E.Message, "Cannot Create file " + Path("no/folder/f.txt"));
    }
}

TEST_F(GridFixed, AlignedTextLaysCellsOutAsShown)
{
    TLoomStringGrid g;
    g.MultilineCells = true;
    Fill(g, {{"", "Name", "Qty", "Unit"}, {"1", "pump", "7", "pc"}, {"2", "two\r\nlines", "1234", "m"}});
    g.SetRowCount(3);
    for (int r = 0; r < 3; ++r)
        g.CellProperties(2, r)->SetAlignment(taRightJustify);
    g.CellProperties(3, 1)->SetAlignment(taCenter);
    SaveToASCII(&g, Path("a.txt"));
    EXPECT_EQ(FileBytes(Path("a.txt")), QByteArray("  Name   Qty Unit \r\n"
                                                   "1 pump     7  pc  \r\n"
                                                   "2 two   1234 m    \r\n"
                                                   "  lines\r\n"))
        << "a right-aligned 7 in a column of width 4: three blanks, 7 and the separating blank";

    AppendToASCII(&g, Path("a.txt"), true);
    const QByteArray u = FileBytes(Path("a.txt"));
    EXPECT_TRUE(u.startsWith("\xff\xfe"));
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(u.constData() + 2), (u.size() - 2) / 2)
                  .count(QStringLiteral("pump")),
              2);
}

// Widths above 255 and grids beyond 512 columns are laid out like any other.
TEST_F(GridFixed, WideColumnsAndManyColumnsStayAligned)
{
    TLoomStringGrid g;
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    g.SetColCount(600);
    g.SetRowCount(2);
    g.SetCells(0, 0, QString(300, u'w'));
    g.SetCells(1, 0, QStringLiteral("b"));
    g.SetCells(599, 1, QStringLiteral("end"));
    SaveToASCII(&g, Path("wide.txt"));
    const QList<QByteArray> lines = FileBytes(Path("wide.txt")).split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0].indexOf('b'), 301);
    EXPECT_EQ(lines[1].indexOf("end"), 301 + 2 + 597);
}
