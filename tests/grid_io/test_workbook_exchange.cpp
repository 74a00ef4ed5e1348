// Workbooks that go out and come back as they were, read by openpyxl: a
// sheet written over a shared formula keeps the cells that share it, a
// workbook loaded and saved unchanged keeps its types and formulas, sheet
// names follow the format's rules, the grids the program writes it reads
// again (one cell limit), sheets with prefixed parts load, a save into a
// workbook with large media keeps its memory bounded, and the export never
// writes through a linked folder.

#include "grid/stringgrid.h"
#include "grid_io/gridoffice.h"
#include "grid_io/office_servers.h"
#include "grid_io_test.h"
#include "platform/gui_test_controls.h"
#include "platform/rtl/atomic_file.h"
#include "platform/rtl/exceptions.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using gridio_test::FileBytes;
using gridio_test::Python;

namespace {

class WorkbookExchange : public gridio_test::OfficeFixture
{
};

// The large workbooks, a suite of their own so that they run beside the rest.
class WorkbookLimits : public WorkbookExchange
{
};

// A grid of the given rows, every cell saved and loaded (no fixed cells
// left out).
void Rows(TLoomStringGrid &G, const std::vector<QStringList> &R)
{
    G.SaveFixedCells = true;
    int cols = 1;
    for (const QStringList &r : R)
        cols = std::max(cols, int(r.size()));
    G.SetColCount(cols);
    G.SetRowCount(int(R.size()));
    for (int r = 0; r < int(R.size()); ++r)
        for (int c = 0; c < R[size_t(r)].size(); ++c)
            G.SetCells(c, r, R[size_t(r)][c]);
}

// A package of one or more sheets made by hand, as other programs write
// them: argv[2] is a JSON object of part name to XML text.
const char *const Package = R"(
import sys, json, zipfile
parts = json.loads(sys.argv[2])
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
z.writestr('[Content_Types].xml', '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>')
z.writestr('_rels/.rels', '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
z.writestr('xl/_rels/workbook.xml.rels', '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
for name, text in parts.items():
    z.writestr(name, text)
z.close()
)";

const char *const PlainWorkbookXml =
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)";

void MakePackage(const QString &File, const QJsonObject &Parts)
{
    Python(QString::fromUtf8(Package), {File, QString::fromUtf8(QJsonDocument(Parts).toJson(QJsonDocument::Compact))});
}

// The peak memory of this process so far, and its memory now, in bytes.
qint64 ResidentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> v = f.readAll().split(' ');
    return v.size() > 1 ? v[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

// B1 holds =A1*2 shared over B1:B3. A grid written into A1:B1 replaces B1;
// B2 and B3 keep their formulas, each moved to its own row.
TEST_F(WorkbookExchange, WritingOverASharedFormulaKeepsTheCellsThatShareIt)
{
    const QString file = File(QStringLiteral("shared.xlsx"));
    MakePackage(file, QJsonObject{
                          {"xl/workbook.xml", PlainWorkbookXml},
                          {"xl/worksheets/sheet1.xml",
                           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                           R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><f t="shared" ref="B1:B3" si="0">A1*2</f><v>2</v></c></row>)"
                           R"(<row r="2"><c r="A2"><v>2</v></c><c r="B2"><f t="shared" si="0"/><v>4</v></c></row>)"
                           R"(<row r="3"><c r="A3"><v>3</v></c><c r="B3"><f t="shared" si="0"/><v>6</v></c></row>)"
                           R"(</sheetData></worksheet>)"},
                      });
    TLoomStringGrid g;
    Rows(g, {{QStringLiteral("7"), QStringLiteral("new")}});
    SaveToXLSSheet(&g, file, QStringLiteral("S"));
    const QByteArray out = Python(QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['S']
print([ws[a].value for a in ('A1', 'B1', 'B2', 'B3', 'A3')])
)"),
                                  {file});
    EXPECT_EQ(out.trimmed(), QByteArray("[7, 'new', '=A2*2', '=A3*2', 3]"));
}

// A workbook written by openpyxl (dates, times, booleans, numbers, texts and
// formulas without a stored result) loaded into a grid and saved back as it
// is: openpyxl sees no difference, and the grid shows the formulas' text.
TEST_F(WorkbookExchange, ALoadedSheetSavedUnchangedStaysAsItWas)
{
    const QString file = File(QStringLiteral("typed.xlsx"));
    Python(QStringLiteral(R"(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = 'Data'
ws['A1'] = datetime.date(2024, 1, 5)
ws['A1'].number_format = 'yyyy-mm-dd'
ws['A2'] = datetime.time(6, 15)
ws['A3'] = datetime.datetime(2024, 1, 5, 13, 30)
ws['A4'] = True
ws['A5'] = False
ws['A6'] = 2.5
ws['A7'] = 'text'
ws['B1'] = '=A6*2'
ws['B2'] = '=SUM(A6:A7)'
ws['C7'] = 12
wb.save(sys.argv[1])
)"),
           {file});
    const QString describe = QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['Data']
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            print(c.coordinate, repr(c.value), c.data_type, c.number_format)
)");
    const QByteArray before = Python(describe, {file});
    TLoomStringGrid g;
    g.SaveFixedCells = true;
    LoadFromXLSSheet(&g, file, QStringLiteral("Data"));
    EXPECT_EQ(g.Cells(1, 0), QStringLiteral("=A6*2"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("=SUM(A6:A7)"));
    EXPECT_EQ(g.Cells(0, 3), QStringLiteral("True"));
    SaveToXLSSheet(&g, file, QStringLiteral("Data"));
    EXPECT_EQ(Python(describe, {file}), before);
    // A changed cell is still written.
    g.SetCells(0, 6, QStringLiteral("changed"));
    SaveToXLSSheet(&g, file, QStringLiteral("Data"));
    const QByteArray after = Python(describe, {file});
    EXPECT_TRUE(after.contains("A7 'changed'")) << after.toStdString();
    EXPECT_TRUE(after.contains("B1 '=A6*2'")) << after.toStdString();
}

// A sheet name is one name whatever its case, and a name the format forbids
// is refused with a message before anything is written.
TEST_F(WorkbookExchange, SheetNamesFollowTheFormat)
{
    const QString file = File(QStringLiteral("names.xlsx"));
    Python(QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.Workbook(); wb.active.title = 'Points'; wb.active['C3'] = 'kept'; wb.create_sheet('Other'); wb.save(sys.argv[1])
)"),
           {file});
    TLoomStringGrid g;
    Rows(g, {{QStringLiteral("first")}});
    SaveToXLSSheet(&g, file, QStringLiteral("points"));
    EXPECT_EQ(Python(QStringLiteral(R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1]); print(wb.sheetnames, wb['Points']['A1'].value, wb['Points']['C3'].value)
)"),
                     {file})
                  .trimmed(),
              QByteArray("['Points', 'Other'] first kept"));

    const QByteArray bytes = FileBytes(file);
    const QString fresh = File(QStringLiteral("fresh.xlsx"));
    for (const QString &name : {QString(32, u'n'), QStringLiteral("a[b]"), QStringLiteral("a:b"), QStringLiteral("a*b"),
                                QStringLiteral("a?b"), QStringLiteral("a/b"), QStringLiteral("a\\b"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        for (const QString &f : {file, fresh}) {
            try {
                SaveToXLSSheet(&g, f, name);
                ADD_FAILURE() << "written";
            } catch (const Exception &E) {
                EXPECT_TRUE(E.Message.contains(QStringLiteral("Invalid worksheet name"))) << E.Message.toStdString();
            }
        }
        EXPECT_EQ(FileBytes(file), bytes);
        EXPECT_FALSE(QFile::exists(fresh));
    }
}

// What the export writes, the load reads: a 300,000-cell text grid goes out
// and comes back whole, and a grid above the limit is refused unwritten;
// a plain 200,000 x 5 numeric workbook loads.
TEST_F(WorkbookLimits, WhatTheProgramWritesItReads)
{
    TLoomStringGrid g;
    g.SaveFixedCells = true;
    g.SetColCount(5);
    g.SetRowCount(60000);
    for (int r = 0; r < 60000; ++r)
        for (int c = 0; c < 5; ++c)
            g.SetCells(c, r, QStringLiteral("text %1 %2").arg(c).arg(r));
    const QString file = File(QStringLiteral("texts.xlsx"));
    SaveToXLS(&g, file, true);
    TLoomStringGrid back;
    back.SaveFixedCells = true;
    LoadFromXLS(&back, file);
    ASSERT_EQ(back.RowCount(), 60000);
    ASSERT_EQ(back.ColCount(), 5);
    EXPECT_EQ(back.Cells(4, 59999), QStringLiteral("text 4 59999"));
    EXPECT_EQ(back.Cells(2, 31000), QStringLiteral("text 2 31000"));

    // A grid larger than the limit is refused before anything is written.
    TLoomStringGrid huge;
    huge.SaveFixedCells = true;
    huge.SetColCount(100);
    huge.SetRowCount(40001);
    const QString big = File(QStringLiteral("big.xlsx"));
    EXPECT_THROW(SaveToXLS(&huge, big, true), Exception);
    EXPECT_FALSE(QFile::exists(big));
}

TEST_F(WorkbookLimits, APlainMillionCellWorkbookLoads)
{
    TLoomStringGrid back;
    back.SaveFixedCells = true;
    const QString numbers = File(QStringLiteral("numbers.xlsx"));
    Python(QStringLiteral(R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
z.writestr('[Content_Types].xml', '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
z.writestr('xl/workbook.xml', '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="N" sheetId="1" r:id="rId1"/></sheets></workbook>')
z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
rows = ''.join('<row r="%d">%s</row>' % (r, ''.join('<c r="%s%d"><v>%d</v></c>' % (c, r, r * 10 + i) for i, c in enumerate('ABCDE'))) for r in range(1, 200001))
z.writestr('xl/worksheets/sheet1.xml', '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>' + rows + '</sheetData></worksheet>')
z.close()
)"),
           {numbers});
    LoadFromXLS(&back, numbers);
    ASSERT_EQ(back.RowCount(), 200000);
    EXPECT_EQ(back.Cells(4, 199999), QStringLiteral("2000004"));
}

// Parts that bind the format's namespace to a prefix load as any others.
TEST_F(WorkbookExchange, PrefixedPartsLoad)
{
    const QString file = File(QStringLiteral("prefixed.xlsx"));
    MakePackage(
        file,
        QJsonObject{
            {"xl/workbook.xml",
             R"(<x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><x:sheets><x:sheet name="Pre" sheetId="1" rel:id="rId1"/></x:sheets></x:workbook>)"},
            {"xl/sharedStrings.xml",
             R"(<x:sst xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:si><x:t>shared</x:t></x:si></x:sst>)"},
            {"xl/worksheets/sheet1.xml",
             R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
             R"(<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1"><x:v>4.5</x:v></x:c></x:row>)"
             R"(<x:row r="2"><x:c r="B2" t="inlineStr"><x:is><x:t>inline</x:t></x:is></x:c></x:row>)"
             R"(</x:sheetData></x:worksheet>)"},
        });
    TLoomStringGrid g;
    g.SaveFixedCells = true;
    LoadFromXLSSheet(&g, file, QStringLiteral("Pre"));
    EXPECT_EQ(gridio_test::Table(g), (std::vector<QStringList>{{QStringLiteral("shared"), QStringLiteral("4.5")},
                                                               {QString(), QStringLiteral("inline")}}));
}

// A 5 MB workbook whose media parts expand to about a gigabyte takes a
// sheet within bounded memory: the media are copied as they are stored.
// The save runs in a child process, whose peak memory is its own.
TEST_F(WorkbookLimits, SavingIntoAWorkbookWithLargePartsStaysBounded)
{
    const QString file = File(QStringLiteral("media.xlsx"));
    Python(QStringLiteral(R"(
import sys, os, zipfile, openpyxl
wb = openpyxl.Workbook(); wb.active.title = 'S'; wb.active['A1'] = 'old'; wb.save(sys.argv[1])
z = zipfile.ZipFile(sys.argv[1], 'a', zipfile.ZIP_DEFLATED)
for i in range(6):
    z.writestr('xl/media/image%d.bin' % i, b'\0' * (160 << 20))
z.writestr('xl/media/noise.bin', os.urandom(4 << 20))
z.close()
)"),
           {file});
    ASSERT_GT(QFileInfo(file).size(), 4 << 20);
    ASSERT_LT(QFileInfo(file).size(), 8 << 20);
    const qint64 resident = ResidentBytes();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 1;
        try {
            std::unique_ptr<TSpreadsheetApplication> app = NewXlsxApplication();
            TSpreadsheetWorkbook *book = app->OpenWorkBook(file);
            book->Sheets(1)->SetRangeValue(QStringLiteral("A1:B1"), {{TSheetValue::OfText(QStringLiteral("new")),
                                                                      TSheetValue::OfNumber(5)}});
            book->Save();
            code = 0;
        } catch (...) {
        }
        _exit(code);
    }
    int status = 0;
    rusage usage{};
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(qint64(usage.ru_maxrss) * 1024 - resident, 200ll << 20);
    EXPECT_EQ(Python(QStringLiteral(R"(
import sys, zipfile, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])['S']
z = zipfile.ZipFile(sys.argv[1])
print(ws['A1'].value, ws['B1'].value, sorted(i.file_size for i in z.infolist() if i.filename.startswith('xl/media/')))
)"),
                     {file})
                  .trimmed(),
              QByteArray("new 5 [4194304, 167772160, 167772160, 167772160, 167772160, 167772160, 167772160]"));
}

// Inside the project's folder the export never writes through a linked
// folder: the link is refused before the library makes any file there.
TEST_F(WorkbookExchange, TheExportWritesNothingThroughALinkedFolder)
{
    static QString root;
    root = FDir.path();
    QString (*old)() = SetWriteRootSource([] { return root; });
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    ASSERT_TRUE(QFile::link(elsewhere.path(), File(QStringLiteral("linked"))));
    // Every file made in the folder behind the link, even one removed again.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(elsewhere.path()).constData(), IN_CREATE), 0);
    TLoomStringGrid g;
    Rows(g, {{QStringLiteral("a"), QStringLiteral("b")}});
    try {
        SaveToXLS(&g, File(QStringLiteral("linked/book.xlsx")), true);
        ADD_FAILURE() << "written";
    } catch (const Exception &E) {
        EXPECT_TRUE(E.Message.contains(QStringLiteral("symbolic link"))) << E.Message.toStdString();
    }
    SetWriteRootSource(old);
    char events[4096];
    EXPECT_LE(read(watch, events, sizeof events), 0) << "a file was made behind the link";
    close(watch);
    EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}
