// CSV: how each cell is written under the grid's settings, how the
// delimiter is found, what the reader makes of quotes, blanks, line breaks,
// short and long lines, the rows it adds, and files exchanged with Python's
// csv module (an independent reader and writer).

#include "grid/gridobjects.h"
#include "controls/intlist.h"
#include "grid_io/grid_csv.h"
#include "grid_io/grid_fixed.h"
#include "grid_io/grid_textfile.h"
#include "grid_io_test.h"
#include "platform/rtl/streams.h"
#include "support/file_limit.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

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
        {"semicolons", {"a,b", "c;d"}, [](TLoomStringGrid &g) { g.Delimiter = u';'; }, "\"a,b\";\"c;d\"\r\n"},
        {"another delimiter is quoted", {"x;y", "p|q", "t\tu"}, {}, "\"x;y\",\"p|q\",\"t\tu\"\r\n"},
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
        {"a-b+c", "d-e+f", 0},          // hyphens and signs are text
        {"\"a;b\",c", "\"d;e\",f", u','}, // quoted text holds no delimiter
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
    // A quote that never closes is text, its field ending where an unquoted
    // one would; the rows after it stay rows.
    EXPECT_EQ(Read("a,b,c\r\nd,\"e,f\r\n"), (std::vector<QStringList>{{"a", "b", "c"}, {"d", "\"e", "f"}}));
    EXPECT_EQ(Read("a,\"b\r\nc,d\r\ne,f\r\n"), (std::vector<QStringList>{{"a", "\"b"}, {"c", "d"}, {"e", "f"}}));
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

// What the grid saves with the default settings comes back cell for cell,
// alone in a file or beside other columns: signs, dates, hyphens, phone
// numbers and other delimiters in the text split nothing.
TEST_F(GridCsv, DefaultSettingsRoundTrip)
{
    const std::vector<QStringList> columns = {
        {"-1", "-2.5", "-300", "-4"},
        {"2024-01-05", "2023-12-31", "1999-02-28", "2024-02-29"},
        {"well-known", "cross-over", "x-ray", "self-made"},
        {"a;b", "c; d", "e;", ";f"},
        {"+49 30 1234-56", "+1-555-0100", "(030) 12 34", "0800-123"},
        {"a|b", "tab\there", "+", "-"},
    };
    const auto roundTrip = [&](const std::vector<int> &Which) {
        TLoomStringGrid g;
        g.SetFixedRows(0);
        g.SetFixedCols(0);
        g.SetColCount(int(Which.size()));
        g.SetRowCount(4);
        for (int k = 0; k < int(Which.size()); ++k)
            for (int r = 0; r < 4; ++r)
                g.SetCells(k, r, columns[size_t(Which[size_t(k)])][r]);
        SaveToCSV(&g, Path("rt.csv"));
        TLoomStringGrid back;
        back.SetFixedRows(0);
        back.SetFixedCols(0);
        LoadFromCSV(&back, Path("rt.csv"));
        return Table(back) == Table(g);
    };
    for (int k = 0; k < int(columns.size()); ++k)
        EXPECT_TRUE(roundTrip({k})) << "column " << k << " alone";
    EXPECT_TRUE(roundTrip({0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(roundTrip({3, 0}));
}

// A file Python writes as UTF-8 without a byte-order mark, as Linux programs
// do, loads with its letters; so do the grid's own text and fixed files.
TEST_F(GridCsv, Utf8WithoutAMarkIsRecognised)
{
    Python(QStringLiteral("import csv, sys\n"
                          "with open(sys.argv[1], 'w', newline='', encoding='utf-8') as f:\n"
                          "    csv.writer(f).writerows([['caf\\u00e9 \\u2264 5 \\u00b0C', '\\u0416\\u0443\\u043a'], ['x', 'y']])\n"),
           {Path("py.csv")});
    ASSERT_FALSE(FileBytes(Path("py.csv")).startsWith("\xef\xbb\xbf"));
    TLoomStringGrid g;
    LoadFromCSV(&g, Path("py.csv"));
    EXPECT_EQ(Table(g), (std::vector<QStringList>{{U("caf\xc3\xa9 \xe2\x89\xa4 5 \xc2\xb0" "C"), U("\xd0\x96\xd1\x83\xd0\xba")},
                                                  {"x", "y"}}));
    // Bytes that are no UTF-8 stay Windows-1252.
    EXPECT_EQ(Read("caf\xe9,\x80\r\n"), (std::vector<QStringList>{{U("caf\xc3\xa9"), U("\xe2\x82\xac")}}));

    const QString beetle = U("\xd0\x96\xd1\x83\xd0\xba");
    PutFile(Path("grid.txt"), "1,1\r\n0,0," + beetle.toUtf8() + "\r\n");
    TLoomStringGrid text;
    text.SetFixedRows(0);
    text.SetFixedCols(0);
    LoadFromFile(&text, Path("grid.txt"));
    EXPECT_EQ(text.Cells(0, 0), beetle);
    PutFile(Path("fixed.txt"), beetle.toUtf8() + " 12\r\n");
    TLoomStringGrid fixed;
    fixed.SetFixedRows(0);
    fixed.SetFixedCols(0);
    TIntList positions(0, 0);
    positions.Add(1);
    positions.Add(4);
    positions.Add(7);
    LoadFromFixed(&fixed, Path("fixed.txt"), &positions);
    EXPECT_EQ(fixed.Cells(0, 0), beetle);
    EXPECT_EQ(fixed.Cells(1, 0), "12");
}

// An 8-bit save of a letter the page lacks is refused with the cell named,
// the old file kept; a Unicode save takes it. An append keeps the file's
// encoding, so its old lines keep their letters.
TEST_F(GridCsv, NoCharacterIsLostWithoutAWord)
{
    for (const char *text : {"\xe2\x89\xa5", "\xd0\x96\xd1\x83\xd0\xba"}) {
        PutFile(Path("old.csv"), "old\r\n");
        TLoomStringGrid g;
        Fill(g, {{"a", "b"}, {"c", U(text)}});
        try {
            SaveToCSV(&g, Path("old.csv"));
            ADD_FAILURE() << "saved";
        } catch (const ELoomGridError &E) {
            EXPECT_TRUE(E.Message.contains(QStringLiteral("column 1, row 1"))) << E.Message.toStdString();
            EXPECT_TRUE(E.Message.contains(U(text).left(1))) << E.Message.toStdString();
        }
        EXPECT_EQ(FileBytes(Path("old.csv")), QByteArray("old\r\n"));
        SaveToCSV(&g, Path("old.csv"), true);
        EXPECT_TRUE(FileBytes(Path("old.csv")).contains(U(text).toUtf8()));
    }

    const QByteArray utf8 = U("\xd0\x96\xd1\x83\xd0\xba,caf\xc3\xa9\r\n").toUtf8();
    PutFile(Path("u.csv"), utf8);
    TLoomStringGrid g;
    g.SetFixedRows(0);
    g.SetFixedCols(0);
    Fill(g, {{"new", U("\xc3\xa9t\xc3\xa9")}});
    g.SetRowCount(1);
    AppendToCSV(&g, Path("u.csv"));
    EXPECT_EQ(FileBytes(Path("u.csv")), utf8 + U("new,\xc3\xa9t\xc3\xa9\r\n").toUtf8());
}

// Every cell is saved as the grid gives it for saving, whatever reads it
// fastest: the save and display hooks, number formats, markup, merged cells
// and check boxes all reach the file (read back by Python's csv module).
TEST_F(GridCsv, EveryCellIsSavedAsTheGridGivesIt)
{
    struct Case
    {
        const char *Name;
        std::function<void(TLoomStringGrid &)> Set;
    };
    const Case cases[] = {
        {"plain", {}},
        {"save hook", [](TLoomStringGrid &G) { G.OnSaveCell = [](TObject *, int, int, QString &V) { V += u'!'; }; }},
        {"display hook",
         [](TLoomStringGrid &G) {
             G.OnGetDisplText = [](TObject *, int, int, QString &V) { V = u'[' + V + u']'; };
         }},
        {"display hook, stored texts saved",
         [](TLoomStringGrid &G) {
             G.SaveVirtCells = false;
             G.OnGetDisplText = [](TObject *, int, int, QString &V) { V = u'[' + V + u']'; };
         }},
        {"number format",
         [](TLoomStringGrid &G) {
             G.OnGetFloatFormat = [](TObject *, int, int, bool &IsFloat, QString &F) {
                 IsFloat = true;
                 F = QStringLiteral("%.2f");
             };
         }},
        {"markup as text", [](TLoomStringGrid &G) { G.EnableHTML = false; }},
        {"links shown", [](TLoomStringGrid &G) { G.URLShowInText = true; }},
    };
    for (const Case &c : cases) {
        TLoomStringGrid g;
        g.SetFixedRows(0);
        g.SetFixedCols(0);
        Fill(g, {{"alpha", "3.5", "<B>bold</B> text", "www.example.org"},
                 {"{\\rtf1 plain}", "merged", "", "caf\u00e9"},
                 {"a < b", "=1</2", "<I>", "x"}});
        g.MergeCells(1, 1, 2, 1);
        g.AddCheckBox(3, 0, true, false);
        if (c.Set)
            c.Set(g);
        QStringList expected;
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 4; ++k)
                expected << g.GetCellTextForSave(k, r);
        SaveToCSV(&g, Path("hooks.csv"), true);
        const QByteArray out = Python(QStringLiteral("import csv, json, sys\n"
                                                     "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                                     "    print(json.dumps([c for row in csv.reader(f) for c in row]))\n"),
                                      {Path("hooks.csv")});
        QStringList read;
        for (const QJsonValue &v : QJsonDocument::fromJson(out).array())
            read << v.toString();
        EXPECT_EQ(read, expected) << c.Name;
    }
}
