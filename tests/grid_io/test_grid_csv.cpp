// CSV: how each cell is written under the grid's settings, how the
// delimiter is found, what the reader makes of quotes, blanks, line breaks,
// short and long lines, the rows it adds, and files exchanged with Python's
// csv module (an independent reader and writer).

#include "grid/gridobjects.h"
#include "grid_io/grid_csv.h"
#include "grid_io_test.h"
#include "platform/rtl/streams.h"
#include "support/file_limit.h"

#include <QDir>

using namespace gridio_test;

namespace {

class GridCsv : public FilesTest
{
protected:
    // The file's bytes after saving one row of cells.
    QByteArray Written(const QStringList &Cells, const std::function<void(TLoomStringGrid &)> &Set = {},
                       bool Unicode = false)
    {
        TLoomStringGrid g;
        g.SetFixedRows(0);
        g.SetFixedCols(0);
        Fill(g, {Cells});
        g.SetRowCount(1);
        g.SetColCount(int(Cells.size()));
        if (Set)
            Set(g);
        SaveToCSV(&g, Path("w.csv"), Unicode);
        return FileBytes(Path("w.csv"));
    }
    std::vector<QStringList> Read(const QByteArray &Bytes, const std::function<void(TLoomStringGrid &)> &Set = {})
    {
        PutFile(Path("r.csv"), Bytes);
        TLoomStringGrid g;
        if (Set)
            Set(g);
        LoadFromCSV(&g, Path("r.csv"));
        return Table(g);
    }
};


} // namespace

TEST_F(GridCsv, EachCellIsWrittenByTheQuotingRules)
{
    using S = std::function<void(TLoomStringGrid &)>;
    const S java = [](TLoomStringGrid &g) { g.JavaCSV = true; };
    const struct
    {
        const char *Name;
        QStringList Cells;
        S Set;
        QByteArray Line;
    } cases[] = {
        {"defaults", {"a", "b,c", ""}, {}, "a,\"b,c\",\"\"\r\n"},
        {"a quote", {"x\"y"}, {}, "\"x\"\"y\"\r\n"},
        {"two lines", {"l1\r\nl2"}, {}, "\"l1\x0bl2\"\r\n"},
        {"a quote and two lines", {"say \"x\"\r\nnext"}, {}, "\"say \"\"x\"\"\nnext\"\r\n"},
        {"a quote and the delimiter", {"a,\"b\""}, {}, "\"a,\"\"b\"\"\"\r\n"},
        {"leading blanks kept by quotes", {" a", "b "}, {}, "\" a\",b \r\n"},
        {"JavaCSV", {"l1\r\nl2", "", "^"}, java, "l1~l2,^,^\r\n"},
        {"JavaCSV quotes a cell holding the delimiter", {"a,b", "c"}, java, "\"a,b\",c\r\n"},
        {"always quotes", {"a", ""}, [](TLoomStringGrid &g) { g.AlwaysQuotes = true; }, "\"a\",\"\"\r\n"},
        {"empty cells unquoted", {"", "b", ""}, [](TLoomStringGrid &g) { g.QuoteEmptyCells = false; }, ",b,\r\n"},
        {"semicolons", {"a,b", "c;d"}, [](TLoomStringGrid &g) { g.Delimiter = u';'; }, "a,b;\"c;d\"\r\n"},
        {"OEM code page", {U("\xc3\xa9t\xc3\xa9")}, [](TLoomStringGrid &g) { g.OemConvert = true; }, "\x82t\x82\r\n"},
        {"ANSI", {U("\xc3\xa9t\xc3\xa9 \xe2\x82\xac")}, {}, "\xe9t\xe9 \x80\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Written(c.Cells, c.Set), c.Line) << c.Name;
    EXPECT_EQ(Written({U("\xe2\x82\xac")}, {}, true), QByteArray("\xef\xbb\xbf\xe2\x82\xac\r\n"));
}

TEST_F(GridCsv, TheDelimiterIsFoundInTheFirstTwoLines)
{
    const struct
    {
        const char *Line1, *Line2;
        char16_t Expected;
    } cases[] = {
        {"a;b;c", "d;e;f", u';'},
        {"a,b", "c;d;e", u';'},        // the third pass: the larger count
        {"a|b|c", "", u'|'},
        {"a\tb", "c\td", u'\t'},
        {"a,b;c", "d,e;f", u','},      // a tie keeps the earlier candidate
        {"\"x,,y\";b", "c;d", u';'},   // doubled commas are no delimiters
        {"one field", "another", 0},
        {"a-b+c", "d-e+f", u'-'},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DetectCSVDelimiter(QString::fromUtf8(c.Line1), QString::fromUtf8(c.Line2)), QChar(c.Expected))
            << c.Line1 << " / " << c.Line2;
}

TEST_F(GridCsv, ReadingQuotesBlanksLineBreaksAndBrokenFields)
{
    EXPECT_EQ(Read("a,\"b,c\",\"\"\r\n\"x\"\"y\",  z, \"q\"\r\n"),
              (std::vector<QStringList>{{"a", "b,c"}, {"x\"y", "z", "q"}}));
    // Character 11 in the grid's own files, line ends inside quotes in
    // others', come back as line breaks.
    EXPECT_EQ(Read("\"l1\x0bl2\",b\r\n\"m1\r\nm2\",\"n \"\"1\"\"\r\nn2\"\r\nlast,row\r\n"),
              (std::vector<QStringList>{{"l1\r\nl2", "b"}, {"m1\r\nm2", "n \"1\"\r\nn2"}, {"last", "row"}}));
    // A quote that never closes leaves its field empty; the line goes on.
    EXPECT_EQ(Read("a,b,c\r\nd,\"e,f\r\n"), (std::vector<QStringList>{{"a", "b", "c"}, {"d", "", "f"}}));
    EXPECT_EQ(Read("l1~l2,^,x\r\n", [](TLoomStringGrid &g) { g.JavaCSV = true; }),
              (std::vector<QStringList>{{"l1\r\nl2", "", "x"}}));
    EXPECT_EQ(Read("\xe9t\xe9;\x80\r\n"), (std::vector<QStringList>{{U("\xc3\xa9t\xc3\xa9"), U("\xe2\x82\xac")}}));
    EXPECT_EQ(Read("\x82t\x82\r\n", [](TLoomStringGrid &g) { g.OemConvert = true; }),
              (std::vector<QStringList>{{U("\xc3\xa9t\xc3\xa9")}}));
    EXPECT_EQ(Read("\xef\xbb\xbf\xe6\x97\xa5,b\r\n"), (std::vector<QStringList>{{U("\xe6\x97\xa5"), "b"}}));
}

TEST_F(GridCsv, TheGridTakesTheRowsItReadsAndKeepsItsColumns)
{
    PutFile(Path("rows.csv"), "h1,h2\r\n1,2\r\n3,4,5\r\n6\r\n");
    TLoomStringGrid g; // one fixed row
    g.SetColCount(4);
    g.SetRowCount(20);
    g.SaveFixedCells = false;
    g.LoadFirstRow = false;
    LoadFromCSV(&g, Path("rows.csv"));
    EXPECT_EQ(g.RowCount(), 4) << "from the first saved row on, as many rows as lines read";
    EXPECT_EQ(g.ColCount(), 4) << "never fewer columns";
    EXPECT_EQ(Table(g), (std::vector<QStringList>{{}, {"", "1", "2"}, {"", "3", "4", "5"}, {"", "6"}}));

    TLoomStringGrid wide;
    wide.SetColCount(2);
    LoadFromCSV(&wide, Path("rows.csv"), 2);
    EXPECT_EQ(wide.ColCount(), 2);
    EXPECT_EQ(wide.RowCount(), 2) << "MaxRows 2";
    LoadFromCSV(&wide, Path("rows.csv"));
    EXPECT_EQ(wide.ColCount(), 3);

    // InsertFromCSV adds after the last row, before a floating footer.
    PutFile(Path("three.csv"), "a\r\nb\r\nc\r\n");
    TLoomStringGrid ins;
    ins.SetRowCount(5);
    ins.SetCells(1, 4, QStringLiteral("last"));
    InsertFromCSV(&ins, Path("three.csv"));
    EXPECT_EQ(ins.RowCount(), 8);
    EXPECT_EQ(ins.Cells(1, 4), "last");
    EXPECT_EQ(ins.Cells(0, 5), "a");
    EXPECT_EQ(ins.Cells(0, 7), "c");
    ins.FloatingFooter()->SetVisible(true);
    ins.SetCells(0, 7, QStringLiteral("sum"));
    InsertFromCSV(&ins, Path("three.csv"));
    EXPECT_EQ(ins.RowCount(), 11);
    EXPECT_EQ(ins.Cells(0, 7), "a");
    EXPECT_EQ(ins.Cells(0, 10), "sum");
}

TEST_F(GridCsv, EmptyMissingAndAppendedFiles)
{
    TLoomStringGrid g;
    Fill(g, {{"keep"}});
    PutFile(Path("empty.csv"), "");
    LoadFromCSV(&g, Path("empty.csv"));
    InsertFromCSV(&g, Path("empty.csv"));
    EXPECT_EQ(Table(g), (std::vector<QStringList>{{"keep"}}));
    TMemoryStream none;
    try {
        LoadFromCSVStream(&g, &none);
        ADD_FAILURE();
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message, "File is empty");
    }
    EXPECT_THROW(LoadFromCSV(&g, Path("missing.csv")), EFOpenError);
    EXPECT_THROW(AppendToCSV(&g, Path("missing.csv")), EFOpenError);
    EXPECT_FALSE(QFile::exists(Path("missing.csv")));

    PutFile(Path("app.csv"), "old,line\r\n");
    AppendToCSV(&g, Path("app.csv"));
    EXPECT_EQ(FileBytes(Path("app.csv")), QByteArray("old,line\r\nkeep,\"\"\r\n\"\",\"\"\r\n"));

    TMemoryStream s;
    s.WriteBuffer(QByteArray("x;y\r\n"));
    s.SetPosition(0);
    LoadFromCSVStream(&g, &s);
    EXPECT_EQ(g.Cells(1, 0), "y");
}

TEST_F(GridCsv, PythonsCsvModuleReadsOurFiles)
{
    TLoomStringGrid g;
    Fill(g, {{"", "Name", "Note"},
             {"1", "pump, north", "say \"hi\""},
             {"2", U("\xce\xa9 \xe2\x82\xac"), ""},
             {"3", "two\r\nlines", "x\r\n\"y\""}});
    SaveToCSV(&g, Path("ours.csv"), true);
    const QByteArray out = Python(QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
        "    print(json.dumps(list(csv.reader(f))))\n"), {Path("ours.csv")});
    // Our files write a line break inside a cell as character 11 (one line
    // per row), unless the cell is quoted for a quote of its own.
    EXPECT_EQ(QString::fromUtf8(out).trimmed(),
              U("[[\"\", \"Name\", \"Note\"], [\"1\", \"pump, north\", \"say \\\"hi\\\"\"], "
                "[\"2\", \"\\u03a9 \\u20ac\", \"\"], [\"3\", \"two\\u000blines\", \"x\\n\\\"y\\\"\"]]"));
}

TEST_F(GridCsv, FilesWrittenByPythonsCsvModuleLoad)
{
    const std::vector<QStringList> rows = {{"id", "name", "note"},
                                           {"1", "pump, north", "say \"hi\""},
                                           {"2", U("caf\xc3\xa9 \xe2\x82\xac"), ""},
                                           {"3", "two\r\nlines", "semi;colon"}};
    const QString write = QStringLiteral(
        "import csv, json, sys\n"
        "rows = json.loads(sys.stdin.buffer.read().decode('utf-8'))\n"
        "with open(sys.argv[1], 'w', newline='', encoding=sys.argv[2]) as f:\n"
        "    csv.writer(f, delimiter=sys.argv[3]).writerows(rows)\n");
    QByteArray json = "[";
    for (const QStringList &r : rows) {
        json += json.size() > 1 ? ",[" : "[";
        for (int i = 0; i < r.size(); ++i)
            json += (i ? ",\"" : "\"") + r[i].toUtf8().replace("\\", "\\\\").replace("\"", "\\\"").replace("\r", "\\r").replace("\n", "\\n") + "\"";
        json += "]";
    }
    json += "]";
    const struct
    {
        const char *Name, *Encoding, *Delimiter;
    } files[] = {
        {"cp1252.csv", "cp1252", ","},
        {"bom.csv", "utf-8-sig", ","},
        {"semicolons.csv", "cp1252", ";"},
        {"tabs.csv", "utf-8-sig", "\t"},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.Name);
        Python(write, {Path(f.Name), f.Encoding, f.Delimiter}, json);
        TLoomStringGrid g;
        LoadFromCSV(&g, Path(f.Name));
        std::vector<QStringList> expected = rows;
        expected[2].removeLast();
        EXPECT_EQ(Table(g), expected);
    }
}

// A write that fails half way (a full disk) leaves the old file whole and no
// temporary file behind.
TEST_F(GridCsv, AFailedWriteLeavesTheOldFileWhole)
{
    PutFile(Path("old.csv"), "old\r\n");
    TLoomStringGrid g;
    g.SetColCount(10);
    g.SetRowCount(3000);
    for (int r = 0; r < 3000; ++r)
        for (int c = 0; c < 10; ++c)
            g.SetCells(c, r, QStringLiteral("cell %1 %2").arg(c).arg(r));
    lwtest::With_File_Size_Limit(65536, [&] { EXPECT_THROW(SaveToCSV(&g, Path("old.csv")), EFCreateError); });
    EXPECT_EQ(FileBytes(Path("old.csv")), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}
