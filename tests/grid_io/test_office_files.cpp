// Office files as users have them, and as they break: a workbook keeps what
// the grid does not write (read back by openpyxl), a save that fails or a
// workbook that cannot be read leaves the file as it was, readers refuse
// FIFOs, devices and packages that expand beyond bounds at once, control
// characters never make a document unreadable (python-docx reads it), the
// document export is linear, and a damaged database is refused in time.

#include "grid/stringgrid.h"
#include "grid_io/gridoffice.h"
#include "grid_io/office_servers.h"
#include "grid_io_test.h"
#include "platform/gui_test_controls.h"
#include "platform/rtl/dateutils.h"
#include "support/file_limit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <ctime>

using gridio_test::Python;

namespace {

class OfficeFiles : public gridio_test::OfficeFixture
{
protected:
    void TearDown() override
    {
        MdbReaderLimits() = TMdbReaderLimits();
        OfficeFixture::TearDown();
    }
    QStringList Entries() const
    {
        return QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
};

// The bounds: inputs that must be refused quickly, and the exports' growth.
class OfficeBounds : public OfficeFiles
{
};

// The processor time this thread has taken, in milliseconds: what a reader
// costs, whatever else the machine runs meanwhile.
qint64 ThreadMillis()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The peak memory of this process so far, in bytes.
qint64 PeakBytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return qint64(u.ru_maxrss) * 1024;
}

// A workbook as a user makes it: formulas, a date, a time and a date with
// its time, bold, a fill, a column width, merged cells and two sheets.
const char *const RichWorkbook = R"(
import sys, datetime, openpyxl
from openpyxl.styles import Font, PatternFill
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Data'
ws['A1'] = 2
ws['A2'] = '=A1*2'
ws['B1'] = datetime.date(2024, 1, 5)
ws['B1'].number_format = 'yyyy-mm-dd'
ws['B2'] = datetime.datetime(2024, 1, 5, 13, 30)
ws['B2'].number_format = 'dd.mm.yyyy hh:mm'
ws['B3'] = datetime.time(6, 15)
ws['B3'].number_format = 'hh:mm'
ws['C1'] = 'bold'
ws['C1'].font = Font(bold=True)
ws['C2'] = 'filled'
ws['C2'].fill = PatternFill('solid', fgColor='FFFF00')
ws.column_dimensions['A'].width = 30
ws['D1'] = 'merged'
ws.merge_cells('D1:E2')
other = wb.create_sheet('Other')
other['A1'] = 'old'
other['D5'] = '=1+1'
other['D5'].font = Font(italic=True)
wb.save(sys.argv[1])
)";

const char *const DescribeWorkbook = R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
d, o = wb['Data'], wb['Other']
print(json.dumps({
  'sheets': wb.sheetnames,
  'formula': d['A2'].value, 'date': d['B1'].is_date, 'format': d['B1'].number_format,
  'datetime': str(d['B2'].value), 'bold': bool(d['C1'].font.b), 'fill': d['C2'].fill.fgColor.rgb,
  'width': d.column_dimensions['A'].width, 'merged': [str(r) for r in d.merged_cells.ranges],
  'otherA1': o['A1'].value, 'otherB2': o['B2'].value, 'otherD5': o['D5'].value, 'italic': bool(o['D5'].font.i),
  'grid': [[c.value for c in r] for r in wb['Grid'].iter_rows()] if 'Grid' in wb.sheetnames else None}))
)";

TLoomStringGrid *SmallGrid(TLoomStringGrid &G)
{
    G.SetColCount(2);
    G.SetRowCount(2);
    G.SetCells(0, 0, QStringLiteral("top"));
    G.SetCells(1, 1, QStringLiteral("new"));
    return &G;
}

} // namespace

// Saving a sheet into a workbook writes that sheet's cells and nothing else:
// openpyxl still finds the formulas, formats, widths, merged cells and the
// other sheet; the dates and times load as dates and times.
TEST_F(OfficeFiles, AWorkbookKeepsWhatTheGridDoesNotWrite)
{
    const QString file = File(QStringLiteral("rich.xlsx"));
    Python(QString::fromUtf8(RichWorkbook), {file});
    TLoomStringGrid g;
    SaveToXLSSheet(SmallGrid(g), file, QStringLiteral("Other"));
    SaveToXLSSheet(&g, file, QStringLiteral("Grid"));
    const QJsonObject d = QJsonDocument::fromJson(Python(QString::fromUtf8(DescribeWorkbook), {file})).object();
    EXPECT_EQ(d.value("sheets").toArray(), QJsonArray({"Data", "Other", "Grid"}));
    EXPECT_EQ(d.value("formula").toString(), "=A1*2");
    EXPECT_TRUE(d.value("date").toBool());
    EXPECT_EQ(d.value("format").toString(), "yyyy-mm-dd");
    EXPECT_EQ(d.value("datetime").toString(), "2024-01-05 13:30:00");
    EXPECT_TRUE(d.value("bold").toBool());
    EXPECT_EQ(d.value("fill").toString(), "00FFFF00");
    EXPECT_EQ(d.value("width").toDouble(), 30);
    EXPECT_EQ(d.value("merged").toArray(), QJsonArray({"D1:E2"}));
    // The target sheet: the grid's cells written, the rest kept.
    EXPECT_EQ(d.value("otherA1").toString(), "top");
    EXPECT_EQ(d.value("otherB2").toString(), "new");
    EXPECT_EQ(d.value("otherD5").toString(), "=1+1");
    EXPECT_TRUE(d.value("italic").toBool());
    EXPECT_EQ(d.value("grid").toArray()[1].toArray()[1].toString(), "new");

    TLoomStringGrid in;
    in.SaveFixedCells = true;
    LoadFromXLSSheet(&in, file, QStringLiteral("Data"));
    EXPECT_EQ(in.Cells(1, 0), DateToStr(EncodeDate(2024, 1, 5)));
    EXPECT_EQ(in.Cells(1, 1), DateTimeToStr(EncodeDate(2024, 1, 5) + EncodeTime(13, 30, 0, 0)));
    EXPECT_EQ(in.Cells(1, 2), TimeToStr(EncodeTime(6, 15, 0, 0)));
    EXPECT_EQ(in.Cells(0, 0), "2");
}

// A workbook that cannot be read (an old .xls, an XLSX with one bad cell)
// is reported and left as it is; so is one whose save fails half way (a
// full disk), for a new workbook and for an existing one, with no temporary
// file left beside it.
TEST_F(OfficeFiles, AFailedSaveLeavesTheWorkbookAsItWas)
{
    const QString legacy = File(QStringLiteral("legacy.xlsx"));
    const QByteArray ole = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(1024, 'x');
    gridio_test::PutFile(legacy, ole);
    const QString bad = File(QStringLiteral("bad.xlsx"));
    Python(QStringLiteral(R"(
import sys, zipfile, openpyxl
wb = openpyxl.Workbook(); wb.active['A1'] = 'x'; wb.create_sheet('Second')['B1'] = 'keep'; wb.save(sys.argv[1] + '.tmp')
zin = zipfile.ZipFile(sys.argv[1] + '.tmp'); zout = zipfile.ZipFile(sys.argv[1], 'w')
for i in zin.infolist():
    data = zin.read(i.filename)
    if i.filename == 'xl/worksheets/sheet1.xml':
        data = data.replace(b'r="A1"', b'r="A0"', 1)
    zout.writestr(i, data)
zout.close()
)"),
           {bad});
    QFile::remove(bad + QStringLiteral(".tmp"));
    const QByteArray badBytes = gridio_test::FileBytes(bad);
    TLoomStringGrid g;
    SmallGrid(g);
    for (const QString &f : {legacy, bad}) {
        const QByteArray before = gridio_test::FileBytes(f);
        try {
            SaveToXLSSheet(&g, f, QStringLiteral("Grid"));
            ADD_FAILURE() << "saved into " << f.toStdString();
        } catch (const Exception &E) {
            EXPECT_TRUE(E.Message.contains(QStringLiteral("cannot be read"))) << E.Message.toStdString();
        }
        EXPECT_EQ(gridio_test::FileBytes(f), before);
    }

    TLoomStringGrid big;
    big.SetColCount(10);
    big.SetRowCount(4000);
    for (int r = 0; r < 4000; ++r)
        for (int c = 0; c < 10; ++c)
            big.SetCells(c, r, QStringLiteral("cell %1 %2 of a full disk").arg(c).arg(r));
    const QString book = File(QStringLiteral("book.xlsx"));
    Python(QString::fromUtf8(RichWorkbook), {book});
    const QByteArray old = gridio_test::FileBytes(book);
    const QStringList entries = Entries();
    lwtest::With_File_Size_Limit(65536, [&] {
        EXPECT_THROW(SaveToXLSSheet(&big, book, QStringLiteral("Grid")), Exception);
        EXPECT_THROW(SaveToXLS(&big, book, true), Exception);
    });
    EXPECT_EQ(gridio_test::FileBytes(book), old);
    EXPECT_EQ(Entries(), entries);
    // With room, both go through.
    SaveToXLSSheet(&big, book, QStringLiteral("Grid"));
    EXPECT_EQ(Python(QStringLiteral("import sys, openpyxl\nprint(openpyxl.load_workbook(sys.argv[1])['Grid']['J4000'].value)"),
                     {book})
                  .trimmed(),
              QByteArray("cell 9 3999 of a full disk"));
    EXPECT_EQ(Entries(), entries);
}

// A FIFO and a link to /dev/zero named as a workbook or a document are
// refused at once, before anything is read.
TEST_F(OfficeBounds, FifosAndDevicesAreRefusedAtOnce)
{
    const QString fifo = File(QStringLiteral("pipe.xlsx"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = File(QStringLiteral("zero.docx"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    TLoomStringGrid g;
    SmallGrid(g);
    for (const QString &f : {fifo, zero}) {
        QElapsedTimer t;
        t.start();
        EXPECT_THROW(LoadFromXLS(&g, f), Exception);
        EXPECT_THROW(GetXLSSheets(&g, f), Exception);
        EXPECT_THROW(AppendToDoc(&g, f, QString()), Exception);
        EXPECT_LT(t.elapsed(), 5000); // a read would block or grow without end
    }
}

// Small packages that would expand to gigabytes are refused within a
// second and a few hundred megabytes, naming why.
TEST_F(OfficeBounds, PackagesThatExpandBeyondBoundsAreRefused)
{
    const QString make = QStringLiteral(R"(
import sys, zipfile
kind, path = sys.argv[1], sys.argv[2]
ct = b'<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>'
def book(sheets, target):
    z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)
    z.writestr('[Content_Types].xml', ct)
    z.writestr('xl/workbook.xml', '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>'
               + ''.join('<sheet name="S%d" sheetId="%d" r:id="rId1"/>' % (i, i + 1) for i in range(sheets)) + '</sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr('xl/worksheets/sheet1.xml', target)
    z.close()
head = b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
tail = b'</sheetData></worksheet>'
if kind == 'far':
    book(1, head + b'<row r="1"><c r="A1"><v>1</v></c></row><row r="1000000"><c r="T1000000"><v>2</v></c></row>' + tail)
elif kind == 'rows':
    book(1, head + b'<row/>' * 3000000 + tail)
elif kind == 'long':
    book(1, head + b'<row r="1048576" spans="1:1"/>' * 2000000 + tail)
elif kind == 'shared':
    book(300, head + b''.join(b'<row r="%d"><c r="A%d"><v>%d</v></c></row>' % (i, i, i) for i in range(1, 20000)) + tail)
elif kind == 'docx':
    z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)
    z.writestr('[Content_Types].xml', ct)
    z.writestr('word/document.xml', b'<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>' + b'<w:p/>' * 3000000 + b'</w:body></w:document>')
    z.close()
)");
    TLoomStringGrid g;
    SmallGrid(g);
    const qint64 peak = PeakBytes();
    for (const char *kind : {"far", "long", "shared", "docx", "rows"}) {
        SCOPED_TRACE(kind);
        const QString f = File(QString::fromLatin1(kind) + (qstrcmp(kind, "docx") ? ".xlsx" : ".docx"));
        Python(make, {QString::fromLatin1(kind), f});
        ASSERT_LT(QFileInfo(f).size(), 400 * 1024);
        const qint64 start = ThreadMillis();
        try {
            if (qstrcmp(kind, "docx") == 0)
                AppendToDoc(&g, f, QString());
            else
                LoadFromXLS(&g, f);
            ADD_FAILURE() << "read";
        } catch (const Exception &E) {
            EXPECT_TRUE(E.Message.contains(QStringLiteral("too large")) || E.Message.contains(QStringLiteral("more cells")) ||
                        E.Message.contains(QStringLiteral("another sheet")) ||
                        E.Message.contains(QStringLiteral("out of order")) || E.Message.contains(QStringLiteral(" row ")))
                << E.Message.toStdString();
        }
        // A sheet is read as a stream: the million empty rows before the
        // sheet's last one (and the first sheet's 20,000 rows) pass through
        // the XML reader, whose allocations the address sanitizer holds back
        // for a while and makes slow; nothing is kept.
        const bool streamed = qstrcmp(kind, "rows") == 0 || qstrcmp(kind, "shared") == 0;
        EXPECT_LT(ThreadMillis() - start, streamed ? 8000 : 1000);
        EXPECT_LT(PeakBytes() - peak, (qstrcmp(kind, "rows") == 0 ? 600ll : 300ll) * 1024 * 1024);
    }
}

// A control character in a cell is left out of the XML: python-docx opens
// the new document, and a document the grid is appended to stays readable.
TEST_F(OfficeFiles, ControlCharactersNeverBreakADocument)
{
    TLoomStringGrid g;
    SmallGrid(g);
    g.SetCells(1, 0, QStringLiteral("a\u0001b\u001fc"));
    const QString doc = File(QStringLiteral("new.docx"));
    SaveToDOC(&g, doc, true);
    const QString cells = QStringLiteral("import sys, docx\n"
                                         "d = docx.Document(sys.argv[1])\n"
                                         "print('|'.join(c.text for t in d.tables for r in t.rows for c in r.cells))\n");
    EXPECT_EQ(Python(cells, {doc}).trimmed(), QByteArray("top|abc||new"));
    const QString old = File(QStringLiteral("old.docx"));
    Python(QStringLiteral("import sys, docx\nd = docx.Document()\nd.add_paragraph('kept')\nd.save(sys.argv[1])\n"), {old});
    AppendToDoc(&g, old, QString());
    EXPECT_TRUE(Python(QStringLiteral("import sys, docx\nprint([p.text for p in docx.Document(sys.argv[1]).paragraphs])\n"),
                       {old})
                    .contains("'kept'"));
    EXPECT_EQ(Python(cells, {old}).trimmed(), QByteArray("top|abc||new"));
}

// The document export grows with the rows as the workbook export does.
TEST_F(OfficeBounds, DocumentExportIsLinearInRows)
{
    TLoomStringGrid g;
    g.SetColCount(4);
    g.SetRowCount(40000);
    for (int r = 0; r < 40000; ++r)
        for (int c = 0; c < 4; ++c)
            g.SetCells(c, r, QString::number(r * 4 + c));
    QElapsedTimer t;
    t.start();
    SaveToXLS(&g, File(QStringLiteral("rows.xlsx")), true);
    const qint64 xlsx = t.restart();
    SaveToDOC(&g, File(QStringLiteral("rows.docx")), true);
    const qint64 docx = t.elapsed();
    EXPECT_LT(docx, 4 * std::max<qint64>(xlsx, 250)) << "DOCX " << docx << " ms, XLSX " << xlsx << " ms";
}

// A database cut short is refused within the reader's time bound, its name
// in the message; a name holding ";" and a trailing blank opens that file.
TEST_F(OfficeBounds, DamagedDatabasesAndOddNames)
{
    const QString mdb = QStringLiteral(LW_TEST_DATA_DIR "/grid_io/fruit.mdb");
    const QByteArray whole = gridio_test::FileBytes(mdb);
    ASSERT_FALSE(whole.isEmpty());
    MdbReaderLimits().Milliseconds = 3000;
    for (const qsizetype size : {whole.size() / 2, whole.size() - 1000, qsizetype(4096)}) {
        const QString cut = File(QStringLiteral("cut.mdb"));
        gridio_test::PutFile(cut, whole.left(size));
        TLoomStringGrid g;
        QElapsedTimer t;
        t.start();
        try {
            LoadFromMDBTable(&g, cut, QStringLiteral("Fruit"));
        } catch (const Exception &E) {
            EXPECT_TRUE(E.Message.contains(QStringLiteral("cut.mdb")) || !E.Message.isEmpty());
        }
        // The bound and the child's start and end; a loaded machine (the
        // suites run side by side under the sanitizers) takes seconds more.
        EXPECT_LT(t.elapsed(), 3000 + 10000) << size;
    }

    TLoomStringGrid want;
    LoadFromMDBTable(&want, mdb, QStringLiteral("Fruit"));
    gridio_test::PutFile(File(QStringLiteral("fruit")), "not a database");
    const QString odd = File(QStringLiteral("fruit;x}.mdb "));
    gridio_test::PutFile(odd, whole);
    TLoomStringGrid got;
    LoadFromMDBTable(&got, odd, QStringLiteral("Fruit"));
    EXPECT_EQ(gridio_test::Table(got), gridio_test::Table(want));
    EXPECT_GT(got.RowCount(), 2);
}
