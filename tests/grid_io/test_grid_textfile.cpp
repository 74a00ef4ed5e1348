// The grid text file byte for byte in both encodings, what a reader makes of
// fixed cells, line breaks and lines outside the grid, and the messages for
// damaged files (the grid unchanged then).

#include "grid_io/grid_textfile.h"
#include "grid_io_test.h"

using namespace gridio_test;

namespace {

class ProgressGrid : public TLoomStringGrid
{
public:
    std::vector<std::pair<int, int>> Calls;
    void ExportNotification(TGridExportState AState, int ARow) override { Calls.emplace_back(int(AState), ARow); }
};

class GridTextFile : public FilesTest
{
};

} // namespace

TEST_F(GridTextFile, LinesInWindows1252OrUtf16WithItsMark)
{
    ProgressGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetColWidths(2, 90);
    g.SetCells(1, 0, QStringLiteral("a,b,c"));
    g.SetCells(0, 1, QString::fromUtf8("\xc3\xa9\xe2\x82\xac")); // é€
    g.SetCells(2, 2, QStringLiteral("l1\r\nl2"));
    g.SetCells(1, 2, QStringLiteral("t\tab"));
    g.SetCells(1, 1, QStringLiteral("lf\nalone"));
    std::vector<short> progress;
    g.OnFileProgress = [&](TObject *, short p) { progress.push_back(p); };
    SaveToFile(&g, Path("g.txt"));
    EXPECT_EQ(FileBytes(Path("g.txt")), QByteArray("3,3\r\n"
                                                  "cw 0,64\r\ncw 1,64\r\ncw 2,90\r\n"
                                                  "1,0,a,b,c\r\n"
                                                  "0,1,\xe9\x80\r\n"
                                                  "1,1,lf\x08" "alone\r\n"
                                                  "1,2,t\tab\r\n"
                                                  "2,2,l1\x09\x08l2\r\n"));
    EXPECT_EQ(progress, (std::vector<short>{0, 50, 100}));
    EXPECT_EQ(g.Calls, (std::vector<std::pair<int, int>>{
                           {esExportStart, 0}, {esExportNextRow, 0}, {esExportNextRow, 1}, {esExportNextRow, 2},
                           {esExportDone, -1}}));

    SaveToFile(&g, Path("u.txt"), true);
    const QByteArray u = FileBytes(Path("u.txt"));
    ASSERT_TRUE(u.startsWith(QByteArray("\xff\xfe" "3\0,\0" "3\0\r\0\n\0", 10)));
    EXPECT_TRUE(u.contains(QByteArray("0\0,\0" "1\0,\0\xe9\0\xac\x20\r\0\n\0", 16)));
}

TEST_F(GridTextFile, AGridWithoutTextGivesItsSizeAndWidthsOnly)
{
    TLoomStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(4);
    SaveToFile(&g, Path("e.txt"));
    EXPECT_EQ(FileBytes(Path("e.txt")), QByteArray("2,4\r\ncw 0,64\r\ncw 1,64\r\n"));
}

// Without SaveFixedCells the file holds the data cells at their grid
// places; a grid with the same fixed rows and columns takes them back.
TEST_F(GridTextFile, FixedCellsLeftOutComeBackIntoTheSameFixedLayout)
{
    TLoomStringGrid a;
    a.SaveFixedCells = false;
    Fill(a, {{"h0", "h1", "h2"}, {"r1", "x", "y"}, {"r2", "z", ""}});
    SaveToFile(&a, Path("f.txt"));
    EXPECT_TRUE(FileBytes(Path("f.txt")).startsWith("2,2\r\ncw 1,64\r\ncw 2,64\r\n1,1,x\r\n"));
    TLoomStringGrid b;
    b.SaveFixedCells = false;
    b.SetCells(0, 0, QStringLiteral("kept"));
    LoadFromFile(&b, Path("f.txt"));
    EXPECT_EQ(b.ColCount(), 3);
    EXPECT_EQ(b.RowCount(), 3);
    EXPECT_EQ(Table(b), (std::vector<QStringList>{{"kept"}, {"", "x", "y"}, {"", "z"}}));
}

TEST_F(GridTextFile, ReadingLineBreaksCountsAndLinesOutsideTheGrid)
{
    PutFile(Path("r.txt"), QByteArray(" +3,2\r\n"
                                      "cw 1,120\r\n"
                                      "cw 7,50\r\n"                // no column 7: passed over
                                      "0,0,a\x09\x08" "b\r\n"      // two lines
                                      "1,0,tab\tcr\x09" "x\x08\r\n" // the tab becomes a CR
                                      "2,0,one,two,three\r\n"
                                      "3,0,outside\r\n"
                                      "-1,1,negative\r\n"
                                      "x,1,no number\r\n"
                                      "2,1\r\n"
                                      "\r\n"
                                      "1,1,last\r\n"));
    TLoomStringGrid g;
    LoadFromFile(&g, Path("r.txt"));
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.ColWidths(1), 120);
    EXPECT_EQ(g.Cells(0, 0), "a") << "only the first line without multi-line cells";
    EXPECT_EQ(Table(g), (std::vector<QStringList>{{"a", "tab", "one,two,three"}, {"", "last"}}));

    TLoomStringGrid m;
    m.MultilineCells = true;
    LoadFromFile(&m, Path("r.txt"));
    EXPECT_EQ(m.Cells(0, 0), "a\r\nb");
    EXPECT_EQ(m.Cells(1, 0), "tab\rcr\rx\n");
}

TEST_F(GridTextFile, ADamagedFileNamesItselfAndLeavesTheGridAlone)
{
    struct Bad
    {
        QByteArray Bytes;
        QString Message; // %1: the file
        bool Convert;    // EConvertError, else ELoomGridError
    } bad[] = {
        {"0,5\r\n1,1,x\r\n", "File contains no data or corrupt file %1", false},
        {"2\r\n", "File contains no data or corrupt file %1", false},
        {"two,3\r\n", "File contains no data or corrupt file %1", false},
        {"99999999,99999999\r\n", "File contains no data or corrupt file %1", false},
        {"2,2\r\n0,0,x\r\ncw 1,wide\r\n", "%1, line 3: 'wide' is not a valid integer value", true},
        {"2,2\r\ncw 1,-5\r\n", "%1, line 2: column width -5 out of range 0..32767", true},
    };
    for (const Bad &b : bad) {
        SCOPED_TRACE(b.Bytes.toStdString());
        PutFile(Path("bad.txt"), b.Bytes);
        TLoomStringGrid g;
        Fill(g, {{"keep", "me"}});
        try {
            LoadFromFile(&g, Path("bad.txt"));
            ADD_FAILURE() << "no error";
        } catch (const EConvertError &E) {
            EXPECT_TRUE(b.Convert);
            EXPECT_EQ(E.Message, b.Message.arg(Path("bad.txt")));
        } catch (const ELoomGridError &E) {
            EXPECT_FALSE(b.Convert);
            EXPECT_EQ(E.Message, b.Message.arg(Path("bad.txt")));
        }
        EXPECT_EQ(Table(g), (std::vector<QStringList>{{"keep", "me"}}));
        EXPECT_EQ(g.ColCount(), 2);
    }
    TLoomStringGrid g;
    EXPECT_THROW(LoadFromFile(&g, Path("missing.txt")), EFOpenError);
    EXPECT_THROW(SaveToFile(&g, Path("no/such/folder/x.txt")), EFCreateError);
}
