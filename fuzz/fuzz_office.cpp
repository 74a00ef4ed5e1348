// fuzz-lib: lw_grid_io
// Reads arbitrary bytes as a workbook and as a document the way the
// spreadsheet and word-processor back-ends do: the bytes as the whole file,
// or as one XML part of an otherwise sound package. A document that opens is
// then worked on (a bookmark looked up, text typed, a table added, saved).
#include "grid_io/office_servers.h"
#include "grid_io/office_zip.h"
#include "platform/rtl/exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

const QByteArray WorkbookXml =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const QByteArray WorkbookRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\"/></Relationships>";
const QByteArray SheetXml =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>1.5</v></c></row></sheetData></worksheet>";
const QByteArray DocRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Target=\"word/document.xml\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\"/>"
    "</Relationships>";

void Workbook(const QByteArray &Bytes)
{
    try {
        const TXlsxWorkbookData d = ReadXlsxWorkbook(Bytes, QStringLiteral("fuzz.xlsx"));
        for (const TXlsxSheetData &s : d.Sheets)
            (void)s.Cells.size();
    } catch (const Exception &) {
    }
}

void Document(const QByteArray &Bytes)
{
    static QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.docx"));
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write(Bytes);
    f.close();
    try {
        std::unique_ptr<TWordApplication> app = NewDocxApplication();
        TWordDocument *doc = app->OpenDocument(in);
        app->TypeText(QStringLiteral("t"));
        app->TypeParagraph();
        TDocRange at = doc->BookmarkExists(QStringLiteral("b")) ? doc->GotoBookmark(QStringLiteral("b"))
                                                                 : doc->Range(0, 0);
        TWordTable *t = doc->AddTable(at, 2, 2);
        t->CellInsertAfter(2, 2, QStringLiteral("x"));
        t->SetCellAlignment(1, 1, 2);
        doc->AddParagraph();
        app->SelectionGoto(3, -1);
        (void)app->SelectionEnd();
        doc->SaveAs(dir.filePath(QStringLiteral("out.docx")));
    } catch (const Exception &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray part(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    try {
        switch (data[0] % 5) {
        case 0: Workbook(part); break;
        case 1:
            Workbook(WriteZip({{QStringLiteral("xl/workbook.xml"), WorkbookXml},
                               {QStringLiteral("xl/_rels/workbook.xml.rels"), WorkbookRels},
                               {QStringLiteral("xl/sharedStrings.xml"), QByteArray("<sst><si><t>a</t></si></sst>")},
                               {QStringLiteral("xl/worksheets/sheet1.xml"), part}}));
            break;
        case 2:
            Workbook(WriteZip({{QStringLiteral("xl/workbook.xml"), WorkbookXml},
                               {QStringLiteral("xl/_rels/workbook.xml.rels"), WorkbookRels},
                               {QStringLiteral("xl/sharedStrings.xml"), part},
                               {QStringLiteral("xl/worksheets/sheet1.xml"), SheetXml}}));
            break;
        case 3: Document(part); break;
        default:
            Document(WriteZip({{QStringLiteral("_rels/.rels"), DocRels}, {QStringLiteral("word/document.xml"), part}}));
            break;
        }
    } catch (const Exception &) {
    }
    return 0;
}
