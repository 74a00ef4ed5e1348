// The grid's exchange with spreadsheets, documents and databases: XLSX and
// DOCX files checked against Python's openpyxl and python-docx, an Access
// database queried (checked against mdbtools' own mdb-export), and the
// exchange's rules against a recording spreadsheet.

#include "grid/stringgrid.h"
#include "grid_io/gridoffice.h"
#include "grid_io/office_servers.h"
#include "platform/gui_test_controls.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include "grid_io_test.h"

#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace lwtest;
using gridio_test::Python;

namespace {

QString RunTool(const QString &Program, const QStringList &Args)
{
    QProcess p;
    p.start(Program, Args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

const char *const ReadWorkbook = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {}
for ws in wb.worksheets:
    out[ws.title] = [[c.value for c in row] for row in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=ws.max_column)]
print(json.dumps(out))
)";

class OfficeTest : public gridio_test::OfficeFixture
{
};

} // namespace

// Numbers, texts and empty cells written as XLSX read back by openpyxl: a
// text that is a number becomes a number, other texts stay texts.
TEST_F(OfficeTest, XlsxWrittenReadByOpenpyxl)
{
    TLoomStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(3);
    g.SaveFixedCells = true;
    const QStringList row0{QStringLiteral("Name"), QStringLiteral("Value"), QString(), QStringLiteral("Note")};
    const QStringList row1{QStringLiteral("Pump"), QStringLiteral("12"), QString(), QStringLiteral("007")};
    const QStringList row2{QStringLiteral("Fan \u00e9\u4e2d"), QStringLiteral("-1.5"), QStringLiteral("x"), QString()};
    for (int c = 0; c < 4; ++c) {
        g.SetCells(c, 0, row0[c]);
        g.SetCells(c, 1, row1[c]);
        g.SetCells(c, 2, row2[c]);
    }
    const QString file = File(QStringLiteral("out.xlsx"));
    SaveToXLS(&g, file, true);
    const QJsonObject book = QJsonDocument::fromJson(Python(ReadWorkbook, {file})).object();
    ASSERT_EQ(book.keys().size(), 1);
    const QJsonArray rows = book.begin().value().toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toArray()[0].toString(), QStringLiteral("Name"));
    EXPECT_TRUE(rows[0].toArray()[2].isNull());
    EXPECT_TRUE(rows[1].toArray()[1].isDouble());
    EXPECT_EQ(rows[1].toArray()[1].toDouble(), 12);
    EXPECT_EQ(rows[1].toArray()[3].toString(), QStringLiteral("007"));
    EXPECT_EQ(rows[2].toArray()[0].toString(), QStringLiteral("Fan \u00e9\u4e2d"));
    EXPECT_EQ(rows[2].toArray()[1].toDouble(), -1.5);
    EXPECT_TRUE(rows[2].toArray()[3].isNull());
}

// A workbook written by openpyxl loads its sheets: names in order, the used
// range B3:AB7 into 27 columns after the fixed ones (the last column AB too),
// numbers, texts and empty cells in place.
TEST_F(OfficeTest, XlsxWrittenByOpenpyxlLoads)
{
    const QString file = File(QStringLiteral("in.xlsx"));
    Python(QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Points'
ws['A1'] = 'only'
wide = wb.create_sheet('Wide')
for r in range(3, 8):
    for c in range(2, 29):
        wide.cell(row=r, column=c, value='r%dc%d' % (r, c))
wide.cell(row=4, column=3).value = None
wide.cell(row=5, column=2, value=42)
wide.cell(row=6, column=2, value=2.25)
wb.save(sys.argv[1])
)"),
           {file});
    TLoomStringGrid g;
    const std::unique_ptr<TStringList> names = GetXLSSheets(&g, file);
    ASSERT_EQ(names->Count(), 2);
    EXPECT_EQ(names->Strings(0), QStringLiteral("Points"));
    EXPECT_EQ(names->Strings(1), QStringLiteral("Wide"));

    g.SetFixedCols(1);
    g.SetFixedRows(1);
    g.SaveFixedCells = false;
    LoadFromXLSSheet(&g, file, QStringLiteral("Wide"));
    EXPECT_EQ(g.ColCount(), 27 + 1);
    EXPECT_EQ(g.RowCount(), 5 + 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("r3c2"));
    EXPECT_EQ(g.Cells(27, 1), QStringLiteral("r3c28"));
    EXPECT_EQ(g.Cells(27, 5), QStringLiteral("r7c28"));
    EXPECT_EQ(g.Cells(2, 2), QString());
    EXPECT_EQ(g.Cells(1, 3), QStringLiteral("42"));
    EXPECT_EQ(g.Cells(1, 4), QStringLiteral("2.25"));

    // The active sheet, one cell.
    TLoomStringGrid one;
    LoadFromXLS(&one, file);
    EXPECT_EQ(one.Cells(one.FixedCols(), one.FixedRows()), QStringLiteral("only"));

    EXPECT_THROW(LoadFromXLSSheet(&g, file, QStringLiteral("Missing")), ELoomGridError);
    try {
        LoadFromXLSSheet(&g, file, QStringLiteral("Missing"));
    } catch (const ELoomGridError &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Excel worksheet Missing not found"));
    }
}

// A named sheet saved into an existing workbook: the other sheets stay.
TEST_F(OfficeTest, XlsxSheetSavedIntoWorkbook)
{
    const QString file = File(QStringLiteral("book.xlsx"));
    Python(QStringLiteral("import sys, openpyxl\nwb = openpyxl.Workbook()\nwb.active.title = 'Keep'\n"
                          "wb.active['B2'] = 'kept'\nwb.save(sys.argv[1])\n"),
           {file});
    TLoomStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetCells(1, 1, QStringLiteral("new"));
    SaveToXLSSheet(&g, file, QStringLiteral("Grid"));
    const QJsonObject book = QJsonDocument::fromJson(Python(ReadWorkbook, {file})).object();
    EXPECT_EQ(book.value(QStringLiteral("Keep")).toArray()[1].toArray()[1].toString(), QStringLiteral("kept"));
    // The fixed cells are saved too: the grid's cell (1, 1) is B2.
    EXPECT_EQ(book.value(QStringLiteral("Grid")).toArray()[1].toArray()[1].toString(), QStringLiteral("new"));
}

// Files the spreadsheet back-end cannot open say so.
TEST_F(OfficeTest, UnreadableWorkbooksSaySo)
{
    TLoomStringGrid g;
    const QString legacy = File(QStringLiteral("old.xls"));
    QFile f(legacy);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0'));
    f.close();
    try {
        LoadFromXLS(&g, legacy);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("only XLSX workbooks"))) << e.Message.toStdString();
    }
    try {
        LoadFromXLS(&g, File(QStringLiteral("none.xlsx")));
        FAIL();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("none.xlsx")));
    }
}

// The grid as a table of a new document, read back by python-docx.
TEST_F(OfficeTest, DocxTableReadByPythonDocx)
{
    TLoomStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(3);
    g.SetCells(0, 0, QStringLiteral("Id"));
    g.SetCells(1, 0, QStringLiteral("Name"));
    g.SetCells(2, 1, QStringLiteral("12"));
    g.SetCells(1, 2, QStringLiteral("Fan & <pump>"));
    g.OnGetAlignment = [](TObject *, int, int ACol, TAlignment &HA, TVAlignment &) {
        if (ACol == 2)
            HA = taRightJustify;
    };
    const QString file = File(QStringLiteral("grid.docx"));
    SaveToDOC(&g, file, true);
    const QJsonObject doc = QJsonDocument::fromJson(Python(QStringLiteral(R"(
import json, sys, docx
d = docx.Document(sys.argv[1])
t = d.tables[0]
print(json.dumps({'rows': [[c.text for c in r.cells] for r in t.rows],
                  'align': str(t.cell(1, 2).paragraphs[0].alignment),
                  'body': [p.tag.split('}')[1] for p in d.element.body]}))
)"),
                                                               {file}))
                                 .object();
    const QJsonArray rows = doc.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toArray()[1].toString(), QStringLiteral("Name"));
    EXPECT_EQ(rows[1].toArray()[2].toString(), QStringLiteral("12"));
    EXPECT_EQ(rows[2].toArray()[1].toString(), QStringLiteral("Fan & <pump>"));
    EXPECT_TRUE(doc.value(QStringLiteral("align")).toString().startsWith(QStringLiteral("RIGHT")));
    // The table comes first in the new document.
    EXPECT_EQ(doc.value(QStringLiteral("body")).toArray()[0].toString(), QStringLiteral("tbl"));
}

// Appending: at a bookmark when the document has it, else at the end.
TEST_F(OfficeTest, DocxAppendAtBookmarkOrEnd)
{
    const QString file = File(QStringLiteral("report.docx"));
    Python(QStringLiteral(R"(
import sys, docx
from docx.oxml.ns import qn
from docx.oxml import OxmlElement
d = docx.Document()
d.add_paragraph('Before')
p = d.add_paragraph('')
b = OxmlElement('w:bookmarkStart'); b.set(qn('w:id'), '0'); b.set(qn('w:name'), 'Here')
e = OxmlElement('w:bookmarkEnd'); e.set(qn('w:id'), '0')
p._p.append(b); p._p.append(e)
d.add_paragraph('After')
d.save(sys.argv[1])
)"),
           {file});
    TLoomStringGrid g;
    g.SetColCount(2);
    g.SetRowCount(2);
    g.SetCells(1, 1, QStringLiteral("cell"));
    const QString order = QStringLiteral(R"(
import sys, docx
d = docx.Document(sys.argv[1])
out = []
for el in d.element.body:
    tag = el.tag.split('}')[1]
    if tag == 'p':
        t = ''.join(x.text or '' for x in el.iter() if x.tag.endswith('}t'))
        if t: out.append(t)
    elif tag == 'tbl':
        out.append('TABLE')
print('|'.join(out))
)");
    AppendToDoc(&g, file, QStringLiteral("Here"));
    EXPECT_EQ(QString::fromUtf8(Python(order, {file})).trimmed(), QStringLiteral("Before|TABLE|After"));
    AppendToDoc(&g, file, QStringLiteral("Nowhere"));
    EXPECT_EQ(QString::fromUtf8(Python(order, {file})).trimmed(), QStringLiteral("Before|TABLE|After|TABLE"));
}

// An Access database: a table and a query into the grid, compared with what
// mdbtools' mdb-export gives for the same table.
TEST_F(OfficeTest, MdbQueriesLoad)
{
    const QString mdb = QStringLiteral(LW_TEST_DATA_DIR "/grid_io/fruit.mdb");
    ASSERT_TRUE(QFile::exists(mdb));
    const QStringList csv = RunTool(QStringLiteral("mdb-export"),
                                    {QStringLiteral("-Q"), QStringLiteral("-d"), QStringLiteral("|"), mdb,
                                     QStringLiteral("Fruit")})
                                .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(csv.size(), 10);
    TLoomStringGrid g;
    g.SetFixedCols(1);
    g.SetFixedRows(1);
    LoadFromMDBTable(&g, mdb, QStringLiteral("Fruit"));
    const QStringList header = csv[0].split(u'|');
    EXPECT_EQ(g.ColCount(), header.size() + 1);
    EXPECT_EQ(g.RowCount(), csv.size());
    for (int c = 0; c < header.size(); ++c)
        EXPECT_EQ(g.Cells(c + 1, 0), header[c]);
    for (int r = 1; r < csv.size(); ++r) {
        const QStringList fields = csv[r].split(u'|');
        for (int c = 0; c < fields.size(); ++c)
            EXPECT_EQ(g.Cells(c + 1, r), fields[c]) << r << " " << c;
    }

    // A query with no records leaves the header row alone.
    TLoomStringGrid h;
    h.SetFixedRows(1);
    h.SetRowCount(2);
    LoadFromMDBSQL(&h, mdb, QStringLiteral("SELECT Fruit FROM Fruit WHERE Fruit = 'Durian'"));
    EXPECT_EQ(h.Cells(h.FixedCols(), 0), QStringLiteral("Fruit"));
    EXPECT_EQ(h.RowCount(), 2);
    EXPECT_EQ(h.Cells(h.FixedCols(), 1), QString());

    // What the back-end cannot open is named in the message.
    try {
        LoadFromMDBTable(&g, File(QStringLiteral("missing.mdb")), QStringLiteral("Fruit"));
        FAIL();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("missing.mdb")));
    }
    EXPECT_THROW(LoadFromMDBTable(&g, mdb, QStringLiteral("NoSuchTable")), Exception);
}

// ---------------------------------------------------------------------------
// The exchange's rules, against a spreadsheet that records what it is asked.

namespace {

struct TRecorded
{
    QString UsedRange = QStringLiteral("$A$1");
    QString AskedRange, WrittenRange;
    TSheetArray Written;
    int OpenBooks = 0;
    int ActiveRow = 1;
    QString SavedAs;
    bool Quit = false;
};

class TFakeSheet : public TSpreadsheetSheet
{
public:
    explicit TFakeSheet(TRecorded *R) : FR(R) {}
    QString Name() override { return QStringLiteral("Sheet1"); }
    void SetName(const QString &) override {}
    QString UsedRangeAddress() override { return FR->UsedRange; }
    TSheetArray RangeValue(const QString &Address) override
    {
        FR->AskedRange = Address;
        TSheetArray a(5, std::vector<TSheetValue>(3));
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                a[r][c] = TSheetValue::OfText(QStringLiteral("%1,%2").arg(r).arg(c));
        return a;
    }
    void SetRangeValue(const QString &Address, const TSheetArray &Value) override
    {
        FR->WrittenRange = Address;
        FR->Written = Value;
    }
    QString RowsCellsText(int Row, int Col) override { return QStringLiteral("cell %1 %2").arg(Row).arg(Col); }

private:
    TRecorded *FR;
};

class TFakeBook : public TSpreadsheetWorkbook
{
public:
    explicit TFakeBook(TRecorded *R) : FR(R), FSheet(R) {}
    int SheetsCount() override { return 1; }
    TSpreadsheetSheet *Sheets(int) override { return &FSheet; }
    int WorkSheetsCount() override { return 1; }
    TSpreadsheetSheet *WorkSheets(int) override { return &FSheet; }
    TSpreadsheetSheet *AddWorkSheet() override { return &FSheet; }
    void SetSaved(bool) override {}
    void Save() override {}
    void SaveAs(const QString &FileName) override { FR->SavedAs = FileName; }
    void Close(bool) override {}

private:
    TRecorded *FR;
    TFakeSheet FSheet;
};

class TFakeSpreadsheet : public TSpreadsheetApplication
{
public:
    explicit TFakeSpreadsheet(TRecorded *R) : FR(R), FBook(R) {}
    TSpreadsheetWorkbook *OpenWorkBook(const QString &) override { return &FBook; }
    TSpreadsheetWorkbook *AddWorkBook() override { return &FBook; }
    int WorkBooksCount() override { return FR->OpenBooks; }
    TSpreadsheetWorkbook *ActiveWorkBook() override { return &FBook; }
    TSpreadsheetSheet *ActiveSheet() override { return FBook.Sheets(1); }
    int ActiveCellRow() override { return FR->ActiveRow; }
    void Quit() override { FR->Quit = true; }

private:
    TRecorded *FR;
    TFakeBook FBook;
};

} // namespace

// Used ranges into grid sizes and the range read.
TEST_F(OfficeTest, UsedRangeRules)
{
    TRecorded rec;
    OfficeServers().NewSpreadsheet = [&] { return std::make_unique<TFakeSpreadsheet>(&rec); };
    struct Case
    {
        QString Used, Asked;
        bool SaveFixed;
        int Cols, Rows;
        QString FirstCell;
    } cases[] = {
        {QStringLiteral("$B$3:$D$7"), QStringLiteral("B3:D7"), false, 3 + 1, 5 + 1, QStringLiteral("0,0")},
        {QStringLiteral("$B$3:$D$7"), QStringLiteral("B3:D7"), true, 3, 5, QStringLiteral("0,0")},
        {QStringLiteral("$Z$1:$AC$5"), QStringLiteral("Z1:AC5"), false, 4 + 1, 5 + 1, QStringLiteral("0,0")},
        {QStringLiteral("$B$3:$AB$7"), QStringLiteral("B3:AB7"), false, 27 + 1, 5 + 1, QStringLiteral("0,0")},
    };
    for (const Case &k : cases) {
        TLoomStringGrid g;
        g.SetFixedCols(1);
        g.SetFixedRows(1);
        g.SaveFixedCells = k.SaveFixed;
        rec.UsedRange = k.Used;
        LoadFromXLS(&g, QStringLiteral("x.xlsx"));
        EXPECT_EQ(rec.AskedRange, k.Asked) << k.Used.toStdString();
        EXPECT_EQ(g.ColCount(), k.Cols) << k.Used.toStdString();
        EXPECT_EQ(g.RowCount(), k.Rows) << k.Used.toStdString();
        const int origin = k.SaveFixed ? 0 : 1;
        EXPECT_EQ(g.Cells(origin, origin), k.FirstCell);
        EXPECT_TRUE(rec.Quit);
    }
    // A used range no grid can hold is refused and the grid keeps its size.
    TLoomStringGrid big;
    const int rows = big.RowCount();
    rec.UsedRange = QStringLiteral("$A$1:$XFD$1048576");
    EXPECT_THROW(LoadFromXLS(&big, QStringLiteral("x.xlsx")), Exception);
    EXPECT_EQ(big.RowCount(), rows);
    // One cell: read through Cells.
    TLoomStringGrid one;
    rec.UsedRange = QStringLiteral("$A$1");
    LoadFromXLS(&one, QStringLiteral("x.xlsx"));
    EXPECT_EQ(one.Cells(one.FixedCols(), one.FixedRows()), QStringLiteral("cell 1 1"));
}

// Export ranges: 28 saved columns end at AB; into the running application's
// open workbook from its active cell's row.
TEST_F(OfficeTest, ExportRanges)
{
    TRecorded rec;
    OfficeServers().NewSpreadsheet = [&] { return std::make_unique<TFakeSpreadsheet>(&rec); };
    TLoomStringGrid g;
    g.SetColCount(29);
    g.SetFixedCols(1);
    g.SetRowCount(4);
    g.SetFixedRows(1);
    g.SaveFixedCells = false;
    g.SetCells(28, 3, QStringLiteral("a\r\nb"));
    SaveToXLS(&g, QStringLiteral("out.xlsx"), true);
    EXPECT_EQ(rec.WrittenRange, QStringLiteral("A1:AB3"));
    ASSERT_EQ(rec.Written.size(), 3u);
    EXPECT_EQ(rec.Written[2][27].Str, QStringLiteral("a\nb"));
    EXPECT_EQ(rec.SavedAs, QStringLiteral("out.xlsx"));

    TFakeSpreadsheet running(&rec);
    rec.OpenBooks = 1;
    rec.ActiveRow = 5;
    rec.Quit = false;
    OfficeServers().RunningSpreadsheet = [&] { return &running; };
    SaveToXLS(&g, QStringLiteral("out.xlsx"), false);
    EXPECT_EQ(rec.WrittenRange, QStringLiteral("A5:AB7"));
    EXPECT_FALSE(rec.Quit); // the running application stays
}

// No spreadsheet or word processor: the grid's messages.
TEST_F(OfficeTest, MissingServers)
{
    OfficeServers().NewSpreadsheet = nullptr;
    OfficeServers().NewWordProcessor = [] { return std::unique_ptr<TWordApplication>(); };
    TLoomStringGrid g;
    const auto message = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const ELoomGridError &e) {
            return e.Message;
        }
        return QString();
    };
    EXPECT_EQ(message([&] { LoadFromXLS(&g, QStringLiteral("a.xlsx")); }), QStringLiteral("Excel OLE server not found"));
    EXPECT_EQ(message([&] { SaveToXLS(&g, QStringLiteral("a.xlsx"), true); }),
              QStringLiteral("Excel OLE server not found"));
    EXPECT_EQ(message([&] { SaveToDOC(&g, QStringLiteral("a.docx"), true); }),
              QStringLiteral("Word OLE server not found"));
}

// A dropped workbook file loads through the grid's hook.
TEST_F(OfficeTest, DroppedWorkbookHook)
{
    InstallOfficeHooks();
    ASSERT_TRUE(GridIOHooks().LoadFromXLS);
    const QString file = File(QStringLiteral("drop.xlsx"));
    Python(QStringLiteral("import sys, openpyxl\nwb = openpyxl.Workbook()\nwb.active['A1'] = 'dropped'\n"
                          "wb.save(sys.argv[1])\n"),
           {file});
    TLoomStringGrid g;
    GridIOHooks().LoadFromXLS(&g, file);
    EXPECT_EQ(g.Cells(g.FixedCols(), g.FixedRows()), QStringLiteral("dropped"));
}
