// Every grid file format saved and loaded again into a new grid, as tables of
// cells: plain text, quotes, delimiters, line breaks inside cells, non-Latin
// text, empty cells and hidden columns. A case a format cannot carry is
// named with the reason (an 8-bit code page, a layout without line breaks).

#include "controls/intlist.h"
#include "grid_io/grid_binstream.h"
#include "grid_io/grid_csv.h"
#include "grid_io/grid_fixed.h"
#include "grid_io/grid_textfile.h"
#include "grid_io/grid_xml.h"
#include "grid_io_test.h"
#include "platform/rtl/streams.h"

using namespace gridio_test;

namespace {

struct Case
{
    const char *Name;
    std::vector<QStringList> Rows;
    bool HideColumn = false;
};


std::vector<Case> Cases()
{
    return {
        {"plain", {{"", "Name", "Value"}, {"1", "pump", "12.5"}, {"2", "valve b", "x"}}},
        {"quotes", {{"", "q"}, {"1", "say \"hi\""}, {"2", "\""}, {"3", "\"\"\""}, {"4", "a \"b\" c"}}},
        {"delimiters", {{"", "a,b", "c;d"}, {"1", "e\tf", "g|h"}, {"2", "i#j", "k,\"l\",m"}}},
        {"line breaks", {{"", "l1\r\nl2", "x"}, {"1", "a\r\n\r\nb", "c\r\nd\"e"}}},
        {"non-Latin", {{"", U("\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1"), U("\xe6\x97\xa5\xe6\x9c\xac")},
                       {"1", U("\xe2\x82\xac 5"), U("\xd0\x96")}}},
        {"empty cells", {{"", "", "c"}, {"1", "", ""}, {"", "b", ""}, {"3", "", "z"}}},
        {"hidden columns", {{"", "shown", "hidden", "last"}, {"1", "a", "b", "c"}, {"2", "d", "e", "f"}}, true},
    };
}

void Prepare(TLoomStringGrid &G, const Case &C)
{
    Fill(G, C.Rows);
    if (C.HideColumn) {
        G.HideColumn(2);
        G.SaveHiddenCells = true;
    }
}

// A format: save a grid to a file (or stream), load it into another grid.
struct TFileFormat
{
    const char *Name;
    std::function<void(TLoomStringGrid &, const QString &)> Save;
    std::function<void(TLoomStringGrid &, const QString &)> Load;
    // The cases it cannot carry, with the reason.
    std::map<std::string, const char *> Cannot;
};

std::vector<TFileFormat> Formats()
{
    const char *ansi = "Windows-1252 holds no Greek, Japanese or Cyrillic letters";
    return {
        {"text file, UTF-16", [](TLoomStringGrid &g, const QString &f) { SaveToFile(&g, f, true); },
         [](TLoomStringGrid &g, const QString &f) { LoadFromFile(&g, f); }, {}},
        {"text file, ANSI", [](TLoomStringGrid &g, const QString &f) { SaveToFile(&g, f, false); },
         [](TLoomStringGrid &g, const QString &f) { LoadFromFile(&g, f); }, {{"non-Latin", ansi}}},
        {"binary file", [](TLoomStringGrid &g, const QString &f) { SaveToBinFile(&g, f); },
         [](TLoomStringGrid &g, const QString &f) { LoadFromBinFile(&g, f); }, {}},
        {"CSV, UTF-8", [](TLoomStringGrid &g, const QString &f) { SaveToCSV(&g, f, true); },
         [](TLoomStringGrid &g, const QString &f) { LoadFromCSV(&g, f); }, {}},
        {"CSV, ANSI", [](TLoomStringGrid &g, const QString &f) { SaveToCSV(&g, f, false); },
         [](TLoomStringGrid &g, const QString &f) { LoadFromCSV(&g, f); }, {{"non-Latin", ansi}}},
        {"CSV, semicolons and JavaCSV",
         [](TLoomStringGrid &g, const QString &f) {
             g.Delimiter = u';';
             g.JavaCSV = true;
             SaveToCSV(&g, f, true);
         },
         [](TLoomStringGrid &g, const QString &f) {
             g.Delimiter = u';';
             g.JavaCSV = true;
             LoadFromCSV(&g, f);
         },
         {}},
        {"XML", [](TLoomStringGrid &g, const QString &f) { SaveToXML(&g, f, "list", "row", nullptr, true); },
         [](TLoomStringGrid &g, const QString &f) { LoadFromXML(&g, f); },
         {}},
        {"fixed width",
         [](TLoomStringGrid &g, const QString &f) {
             TIntList widths;
             SaveToFixed(&g, f, &widths);
             // The widths become the start positions the reader takes.
             QByteArray pos = "1";
             int at = 1;
             for (int i = 0; i < widths.Count(); ++i)
                 pos += "," + QByteArray::number(at += widths.Items(i));
             PutFile(f + ".pos", pos);
         },
         [](TLoomStringGrid &g, const QString &f) {
             TIntList pos;
             for (const QByteArray &p : FileBytes(f + ".pos").split(','))
                 pos.Add(p.toInt());
             LoadFromFixed(&g, f, &pos, true, -1);
         },
         {{"non-Latin", ansi},
          {"line breaks", "a fixed-width row is one line: a line break is written as a blank"}}},
    };
}

} // namespace

TEST(GridRoundTrip, EveryFormatGivesBackTheSameCells)
{
    QTemporaryDir dir;
    for (const TFileFormat &f : Formats()) {
        for (const Case &c : Cases()) {
            const auto cannot = f.Cannot.find(c.Name);
            if (cannot != f.Cannot.end())
                continue;
            SCOPED_TRACE(std::string(f.Name) + " / " + c.Name);
            TLoomStringGrid a;
            Prepare(a, c);
            const QString file = dir.filePath(QString::fromLatin1(f.Name).replace(u' ', u'_').replace(u',', u'_'));
            f.Save(a, file);
            TLoomStringGrid b;
            b.MultilineCells = true;
            f.Load(b, file);
            std::vector<QStringList> expected = c.Rows;
            for (QStringList &r : expected)
                while (!r.isEmpty() && r.back().isEmpty())
                    r.removeLast();
            while (!expected.empty() && expected.back().isEmpty())
                expected.pop_back();
            EXPECT_EQ(Table(b), expected);
        }
    }
}

// Without SaveHiddenCells a hidden column stays out of every file; the
// columns shown keep their order.
TEST(GridRoundTrip, HiddenColumnsStayOutUnlessAskedFor)
{
    QTemporaryDir dir;
    const std::vector<QStringList> shown = {{"", "shown", "last"}, {"1", "a", "c"}};
    for (const TFileFormat &f : Formats()) {
        if (QByteArray(f.Name) == "binary file")
            continue; // a cell stream carries the cells as stored
        SCOPED_TRACE(f.Name);
        TLoomStringGrid a;
        Fill(a, {{"", "shown", "hidden", "last"}, {"1", "a", "b", "c"}});
        a.HideColumn(2);
        const QString file = dir.filePath(QStringLiteral("hidden"));
        f.Save(a, file);
        TLoomStringGrid b;
        f.Load(b, file);
        EXPECT_EQ(Table(b), shown);
    }
}

// A cell an 8-bit page cannot hold refuses the save in every writer, naming
// the cell; a file already there keeps its bytes, an appended one too.
TEST(GridRoundTrip, An8BitSaveNamesTheCellItCannotHold)
{
    QTemporaryDir dir;
    const std::vector<std::pair<const char *, std::function<void(TLoomStringGrid &, const QString &)>>> writers{
        {"text file", [](TLoomStringGrid &g, const QString &f) { SaveToFile(&g, f, false); }},
        {"CSV", [](TLoomStringGrid &g, const QString &f) { SaveToCSV(&g, f, false); }},
        {"CSV append", [](TLoomStringGrid &g, const QString &f) { AppendToCSV(&g, f, false); }},
        {"aligned text", [](TLoomStringGrid &g, const QString &f) { SaveToASCII(&g, f, false); }},
        {"aligned text append", [](TLoomStringGrid &g, const QString &f) { AppendToASCII(&g, f, false); }},
        {"fixed width",
         [](TLoomStringGrid &g, const QString &f) {
             TIntList widths;
             SaveToFixed(&g, f, &widths);
         }},
    };
    for (const auto &[name, save] : writers) {
        SCOPED_TRACE(name);
        TLoomStringGrid g;
        Fill(g, {{"", "a", "b"}, {"1", "x", "y"}, {"2", "z", U("\xce\xa9mega")}});
        const QString file = dir.filePath(QStringLiteral("old.txt"));
        PutFile(file, "old line\r\n");
        try {
            save(g, file);
            ADD_FAILURE() << "saved";
        } catch (const ELoomGridError &E) {
            EXPECT_TRUE(E.Message.contains(QStringLiteral("the cell at column 2, row 2 holds \"\u03A9\"")))
                << E.Message.toStdString();
        }
        EXPECT_EQ(FileBytes(file), "old line\r\n");
    }
}
