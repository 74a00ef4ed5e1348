#include "grid_io/gridoffice.h"

#include "grid_io/grid_io_p.h"
#include "grid_io/office_servers.h"

#include "controls/celltext.h"
#include "platform/ui/forms.h"

#include <QFileInfo>

namespace {

// A spreadsheet application: the running one, or a new one that is quit
// again at the end.
class TSpreadsheetUse
{
public:
    explicit TSpreadsheetUse(bool UseRunning)
    {
        TOfficeServers &s = OfficeServers();
        if (UseRunning && s.RunningSpreadsheet)
            FApp = s.RunningSpreadsheet();
        if (!FApp) {
            if (s.NewSpreadsheet)
                FOwned = s.NewSpreadsheet();
            if (!FOwned)
                throw ELoomGridError(QStringLiteral("Excel OLE server not found"));
            FApp = FOwned.get();
        }
    }
    ~TSpreadsheetUse()
    {
        if (FOwned) {
            try {
                FOwned->Quit();
            } catch (...) {
            }
        }
    }
    TSpreadsheetApplication *operator->() const { return FApp; }

private:
    TSpreadsheetApplication *FApp = nullptr;
    std::unique_ptr<TSpreadsheetApplication> FOwned;
};

// A part of a used-range address ("$B$3" without its leading "$"): the row
// after its "$" (or the whole part), -1 when that is no number.
int AddressRow(const QString &Part)
{
    const qsizetype d = Part.indexOf(u'$');
    bool ok = false;
    const int r = (d >= 0 ? Part.mid(d + 1) : Part).toInt(&ok);
    return ok ? r : -1;
}

int AddressCol(const QString &Part)
{
    const qsizetype d = Part.indexOf(u'$');
    const int c = ColumnFromLetters(d >= 0 ? Part.left(d) : Part);
    return c > 0 ? c : -1;
}

QString WithoutLeadingDollar(const QString &S) { return S.startsWith(u'$') ? S.mid(1) : S; }

void LoadSheet(TLoomStringGrid *Grid, const QString &Filename, const QString *SheetName)
{
    lwgridio::THourGlass hourglass;
    struct TNotify
    {
        TLoomStringGrid *G;
        ~TNotify()
        {
            G->CellsChanged(TRect(0, 0, G->ColCount() - 1, G->RowCount() - 1));
            G->RecalcFooters();
        }
    } notify{Grid};
    TSpreadsheetUse app(false);
    TSpreadsheetWorkbook *book = app->OpenWorkBook(Filename);
    struct TCloseBook
    {
        TSpreadsheetWorkbook *B;
        ~TCloseBook()
        {
            try {
                B->Close(false);
            } catch (...) {
            }
        }
    } closeBook{book};

    TSpreadsheetSheet *sheet = nullptr;
    if (SheetName) {
        for (int i = 1; i <= book->SheetsCount(); ++i) {
            if (book->Sheets(i)->Name() == *SheetName)
                sheet = book->Sheets(i);
        }
        if (!sheet)
            throw ELoomGridError(QStringLiteral("Excel worksheet ") + *SheetName + QStringLiteral(" not found"));
    } else {
        sheet = app->ActiveSheet();
        if (!sheet)
            throw Exception(QStringLiteral("Incorrect XLS file"));
    }

    // The used area.
    const QString address = sheet->UsedRangeAddress();
    int firstRow, lastRow, firstCol, lastCol;
    const qsizetype colon = address.indexOf(u':');
    if (colon >= 0) {
        const QString a = WithoutLeadingDollar(address.left(colon));
        const QString b = WithoutLeadingDollar(address.mid(colon + 1));
        firstRow = AddressRow(a);
        lastRow = AddressRow(b);
        if (!a.contains(u'$')) {
            firstCol = 1; // whole rows
            lastCol = 256;
        } else {
            firstCol = AddressCol(a);
            lastCol = AddressCol(b);
        }
    } else if (!address.contains(u'$')) {
        firstRow = lastRow = firstCol = lastCol = 1;
    } else {
        const QString a = WithoutLeadingDollar(address);
        firstRow = lastRow = AddressRow(a);
        firstCol = lastCol = AddressCol(a);
    }
    if (firstRow == -1 || lastRow == -1 || firstCol == -1 || lastCol == -1)
        return;

    int colCount = lastCol - firstCol + 1;
    int rowCount = lastRow - firstRow + 1;
    // A used range no grid can hold is refused before the grid grows: a few
    // cells of a small package naming A1 and T1000000 must not take gigabytes.
    if (colCount < 1 || rowCount < 1 || (long long)(colCount) * rowCount > lwgridio::MaxWorkbookCells)
        throw Exception(QStringLiteral("Incorrect XLS file: the used range ") + address +
                        QStringLiteral(" holds more cells than a grid takes"));
    // The range read names the last column itself, wherever the area starts.
    const QString range = ColumnLetters(firstCol) + QString::number(firstRow) + u':' + ColumnLetters(lastCol) +
                          QString::number(lastRow);
    const int fixedCols = Grid->FixedCols(), fixedRows = Grid->FixedRows();
    const int colOrigin = Grid->SaveFixedCells || Grid->SaveFixedCols ? 0 : fixedCols;
    const int rowOrigin = Grid->SaveFixedCells || Grid->SaveFixedRows ? 0 : fixedRows;
    colCount += colOrigin;
    rowCount += rowOrigin;
    Grid->SetColCount(colCount);
    Grid->SetRowCount(rowCount);
    if (fixedCols < Grid->ColCount())
        Grid->SetFixedCols(fixedCols);
    if (fixedRows < Grid->RowCount())
        Grid->SetFixedRows(fixedRows);

    if (firstRow == lastRow && firstCol == lastCol) {
        QString text;
        try {
            text = sheet->RowsCellsText(firstRow, firstCol);
        } catch (const std::exception &) {
            throw Exception(QStringLiteral("Incorrect XLS file"));
        }
        Grid->SetCellTextFromLoad(colOrigin, rowOrigin, text);
        return;
    }
    TSheetArray values;
    try {
        values = sheet->RangeValue(range);
    } catch (const std::exception &) {
        throw Exception(QStringLiteral("Incorrect XLS file"));
    }
    for (int r = 1; r <= Grid->RowCount() - rowOrigin && r <= int(values.size()); ++r) {
        const std::vector<TSheetValue> &row = values[size_t(r - 1)];
        for (int c = 1; c <= Grid->ColCount() - colOrigin && c <= int(row.size()); ++c) {
            const TSheetValue &v = row[size_t(c - 1)];
            if (v.Kind == TSheetValue::Object || v.Kind == TSheetValue::Error)
                continue;
            Grid->SetCellTextFromLoad(colOrigin + c - 1, rowOrigin + r - 1, SheetValueText(v));
        }
    }
}

void SaveSheet(TLoomStringGrid *Grid, const QString &Filename, bool CreateNewSheet, const QString *SheetName)
{
    lwgridio::THourGlass hourglass;
    // A grid larger than a workbook may be when it is read again is refused
    // before anything is written.
    const long long cells = (long long)(std::max(0, Grid->RowCount() - Grid->SaveStartRow())) *
                            std::max(0, Grid->ColCount() - Grid->SaveStartCol());
    if (cells > lwgridio::MaxWorkbookCells)
        throw Exception(QStringLiteral("Cannot write %1: the grid's %2 cells are more than a workbook takes (%3)")
                            .arg(Filename)
                            .arg(cells)
                            .arg(lwgridio::MaxWorkbookCells));
    TSpreadsheetUse app(true);
    TSpreadsheetWorkbook *book = nullptr;
    TSpreadsheetSheet *sheet = nullptr;
    int firstRow = 1;
    bool inPlace = false;
    if (SheetName) {
        // A workbook that is there but cannot be read is reported and left as
        // it is: writing a new one over it would lose its other sheets.
        if (QFileInfo::exists(Filename) || QFileInfo(Filename).isSymLink()) {
            try {
                book = app->OpenWorkBook(Filename);
                inPlace = true;
            } catch (const std::exception &E) {
                throw Exception(QStringLiteral("Cannot write sheet ") + *SheetName + QStringLiteral(" into ") +
                                Filename + QStringLiteral(": the workbook cannot be read (") +
                                QString::fromUtf8(E.what()) + u')');
            }
        }
        if (!book) {
            try {
                book = app->AddWorkBook();
            } catch (const std::exception &) {
                return;
            }
        }
        // Sheet names are one name whatever their case, as in spreadsheets.
        for (int i = 1; i <= book->WorkSheetsCount() && !sheet; ++i) {
            if (book->WorkSheets(i)->Name().compare(*SheetName, Qt::CaseInsensitive) == 0)
                sheet = book->WorkSheets(i);
        }
        if (!sheet) {
            sheet = book->AddWorkSheet();
            sheet->SetName(*SheetName);
        }
    } else if (CreateNewSheet || app->WorkBooksCount() == 0) {
        book = app->AddWorkBook();
        sheet = book->WorkSheets(1);
    } else {
        book = app->ActiveWorkBook();
        sheet = app->ActiveSheet();
        firstRow = app->ActiveCellRow();
    }

    const int startRow = Grid->SaveStartRow(), startCol = Grid->SaveStartCol();
    TSheetArray values;
    Grid->ExportNotification(esExportStart, 0);
    for (int r = startRow; r < Grid->RowCount(); ++r) {
        std::vector<TSheetValue> row;
        for (int c = startCol; c < Grid->ColCount(); ++c)
            row.push_back(TSheetValue::OfText(
                RemoveCarriageReturns(Grid->GetCellTextForSave(Grid->RealColIndex(c), r))));
        values.push_back(std::move(row));
        Grid->ExportNotification(esExportNextRow, r);
    }
    Grid->ExportNotification(esExportDone, 0);
    const QString range = QStringLiteral("A") + QString::number(firstRow) + u':' +
                          ColumnLetters(Grid->ColCount() - startCol) +
                          QString::number(firstRow + Grid->RowCount() - startRow - 1);
    sheet->SetRangeValue(range, values);
    // A workbook that cannot be written is reported, never passed over.
    if (inPlace)
        book->Save();
    else
        book->SaveAs(Filename);
}

void ExportDocument(TLoomStringGrid *Grid, const QString &Filename, bool CreateNewDocument, bool Append,
                    const QString &Bookmark)
{
    lwgridio::THourGlass hourglass;
    TOfficeServers &s = OfficeServers();
    TWordApplication *app = s.RunningWordProcessor ? s.RunningWordProcessor() : nullptr;
    std::unique_ptr<TWordApplication> owned;
    if (!app) {
        if (s.NewWordProcessor)
            owned = s.NewWordProcessor();
        if (!owned)
            throw ELoomGridError(QStringLiteral("Word OLE server not found"));
        app = owned.get();
    }
    struct TQuit
    {
        TWordApplication *App;
        ~TQuit()
        {
            if (App) {
                try {
                    App->Quit();
                } catch (...) {
                }
            }
        }
    } quit{owned.get()};

    TWordDocument *doc = nullptr;
    if (Append)
        doc = app->OpenDocument(Filename);
    else if (CreateNewDocument || app->DocumentsCount() == 0)
        doc = app->AddDocument();
    else
        doc = app->ActiveDocument();
    doc->SetShowSpellingErrors(false);
    app->TypeText(Grid->Text());
    app->TypeParagraph();

    TDocRange where;
    if (Append && !Bookmark.isEmpty() && doc->BookmarkExists(Bookmark)) {
        where = doc->GotoBookmark(Bookmark);
    } else if (Append) {
        doc->AddParagraph();
        app->SelectionGoto(3, -1);
        const int end = app->SelectionEnd();
        where = doc->Range(end, end);
    } else {
        where = doc->Range(0, 0);
    }
    TWordTable *table = doc->AddTable(where, Grid->RowCount(), Grid->ColCount());
    Grid->ExportNotification(esExportStart, 0);
    for (int d = 1; d <= Grid->RowCount(); ++d) {
        for (int g = 1; g <= Grid->ColCount(); ++g) {
            const int rc = Grid->RealColIndex(g - 1);
            table->CellInsertAfter(d, g, Grid->GetCellTextForSave(rc, d - 1));
            TAlignment ha;
            TVAlignment va;
            Grid->ResolveCellAlignment(rc, d - 1, ha, va);
            if (ha == taRightJustify)
                table->SetCellAlignment(d, g, 2);
            else if (ha == taCenter)
                table->SetCellAlignment(d, g, 1);
        }
        Grid->ExportNotification(esExportNextRow, d);
    }
    Grid->ExportNotification(esExportDone, 0);
    doc->SaveAs(Filename);
}

} // namespace

std::unique_ptr<TStringList> GetXLSSheets(TLoomStringGrid *Grid, const QString &FileName)
{
    (void)Grid;
    lwgridio::THourGlass hourglass;
    TSpreadsheetUse app(false);
    TSpreadsheetWorkbook *book = app->OpenWorkBook(FileName);
    auto names = std::make_unique<TStringList>();
    for (int i = 1; i <= book->WorkSheetsCount(); ++i)
        names->Add(book->WorkSheets(i)->Name());
    book->SetSaved(true);
    return names;
}

void LoadFromXLS(TLoomStringGrid *Grid, const QString &Filename) { LoadSheet(Grid, Filename, nullptr); }

void LoadFromXLSSheet(TLoomStringGrid *Grid, const QString &Filename, const QString &SheetName)
{
    LoadSheet(Grid, Filename, &SheetName);
}

void SaveToXLS(TLoomStringGrid *Grid, const QString &Filename, bool CreateNewSheet)
{
    SaveSheet(Grid, Filename, CreateNewSheet, nullptr);
}

void SaveToXLSSheet(TLoomStringGrid *Grid, const QString &Filename, const QString &SheetName)
{
    SaveSheet(Grid, Filename, false, &SheetName);
}

void SaveToDOC(TLoomStringGrid *Grid, const QString &Filename, bool CreateNewDocument)
{
    ExportDocument(Grid, Filename, CreateNewDocument, false, QString());
}

void AppendToDoc(TLoomStringGrid *Grid, const QString &Filename, const QString &Bookmark)
{
    ExportDocument(Grid, Filename, false, true, Bookmark);
}

void LoadFromMDBTable(TLoomStringGrid *Grid, const QString &Filename, const QString &Table)
{
    LoadFromMDBSQL(Grid, Filename, QStringLiteral("SELECT * FROM ") + Table);
}

void LoadFromMDBSQL(TLoomStringGrid *Grid, const QString &Filename, const QString &SQL)
{
    TOfficeServers &s = OfficeServers();
    std::unique_ptr<TDbConnection> conn = s.NewConnection ? s.NewConnection() : nullptr;
    if (!conn)
        throw Exception(QStringLiteral("Class not registered: ADODB.Connection"));
    // The name in braces is taken as it is: a ";" or a blank at its end is
    // part of it.
    QString name = Filename;
    name.replace(QStringLiteral("}"), QStringLiteral("}}"));
    conn->Open(QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};DBQ={") + name + u'}');
    std::unique_ptr<TDbRecordSet> rs = s.NewRecordSet ? s.NewRecordSet() : nullptr;
    if (!rs)
        throw Exception(QStringLiteral("Class not registered: ADODB.RecordSet"));
    rs->SetActiveConnection(conn.get());
    rs->Open(SQL);
    const int n = rs->FieldsCount();
    const int fixedCols = Grid->FixedCols(), fixedRows = Grid->FixedRows();
    if (int64_t(n) + fixedCols > lwgridio::MaxFileCols ||
        int64_t(rs->RecordCount()) + fixedRows > lwgridio::MaxFileRows)
        throw Exception(QStringLiteral("Cannot read database %1: %2 fields and %3 records do not fit a grid of "
                                       "%4 columns and %5 rows")
                            .arg(Filename)
                            .arg(n)
                            .arg(rs->RecordCount())
                            .arg(lwgridio::MaxFileCols)
                            .arg(lwgridio::MaxFileRows));
    Grid->SetColCount(n + fixedCols);
    if (fixedRows > 0) {
        for (int i = 0; i < n; ++i)
            Grid->SetCells(fixedCols + i, fixedRows - 1, rs->FieldName(i));
    }
    if (rs->RecordCount() > 0)
        Grid->SetRowCount(fixedRows + rs->RecordCount());
    int row = fixedRows;
    while (!rs->Eof()) {
        if (row >= Grid->RowCount())
            Grid->SetRowCount(row + 1);
        for (int i = 0; i < n; ++i)
            Grid->SetCellTextFromLoad(fixedCols + i, row, rs->FieldActualSize(i) > 0 ? rs->FieldValue(i) : QString());
        ++row;
        rs->MoveNext();
    }
    rs->Close();
    conn->Close();
}

void InstallOfficeHooks()
{
    GridIOHooks().LoadFromXLS = [](TLoomStringGrid *Grid, const QString &FileName) { LoadFromXLS(Grid, FileName); };
}
