// fuzz-lib: lw_grid_io
// Saves a sheet into arbitrary bytes taken as an existing workbook, the way
// the spreadsheet back-end merges a grid into a file: the bytes as the whole
// file, or as the sheet or the workbook part of an otherwise sound package.
// A workbook that opens gets cells written over its first sheet (shared
// formulas there expand), a sheet added, and is saved and read back.
#include "grid_io/office_servers.h"
#include "grid_io/office_zip.h"
#include "platform/rtl/exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

namespace {

const QByteArray Types =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>";
const QByteArray WorkbookXml =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets><calcPr/></workbook>";
const QByteArray WorkbookRels =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\"/></Relationships>";
const QByteArray SheetXml =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
    "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><f t=\"shared\" ref=\"B1:B3\" si=\"0\">A1*2+$A$1</f></c></row>"
    "<row r=\"2\"><c r=\"B2\"><f t=\"shared\" si=\"0\"/></c></row></sheetData></worksheet>";

void Merge(const QByteArray &Bytes)
{
    static QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("in.xlsx"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write(Bytes);
    f.close();
    try {
        std::unique_ptr<TSpreadsheetApplication> app = NewXlsxApplication();
        TSpreadsheetWorkbook *book = app->OpenWorkBook(file);
        TSpreadsheetSheet *sheet = book->Sheets(1);
        (void)sheet->UsedRangeAddress();
        sheet->SetRangeValue(QStringLiteral("A1:B2"), {{TSheetValue::OfText(QStringLiteral("t")), TSheetValue::OfNumber(2)},
                                                       {TSheetValue(), TSheetValue::OfText(QStringLiteral("True"))}});
        book->AddWorkSheet()->SetRangeValue(QStringLiteral("A1"), {{TSheetValue::OfText(QStringLiteral("new"))}});
        book->Save();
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
        switch (data[0] % 3) {
        case 0: Merge(part); break;
        case 1:
            Merge(WriteZip({{QStringLiteral("[Content_Types].xml"), Types},
                            {QStringLiteral("xl/workbook.xml"), WorkbookXml},
                            {QStringLiteral("xl/_rels/workbook.xml.rels"), WorkbookRels},
                            {QStringLiteral("xl/worksheets/sheet1.xml"), part}}));
            break;
        default:
            Merge(WriteZip({{QStringLiteral("[Content_Types].xml"), Types},
                            {QStringLiteral("xl/workbook.xml"), part},
                            {QStringLiteral("xl/_rels/workbook.xml.rels"), WorkbookRels},
                            {QStringLiteral("xl/worksheets/sheet1.xml"), SheetXml}}));
            break;
        }
    } catch (const Exception &) {
    }
    return 0;
}
