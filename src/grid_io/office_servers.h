#pragma once

// The spreadsheet, word-processor and database applications the grid
// exchanges cells with, as three small interfaces holding exactly what the
// grid asks of them, and the servers that provide them. The default servers
// are this system's own back-ends: workbooks as XLSX files, documents as
// DOCX files, databases as Access MDB files read through mdbtools (read-only
// queries). Tests put their own servers in place.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// ---- Spreadsheet application --------------------------------------------------

// A cell value as the spreadsheet hands it over.
struct TSheetValue
{
    // Date: a number whose cell the workbook formats as a date or time.
    enum TKind : unsigned char { Empty, Text, Number, Boolean, Error, Object, Date };
    TKind Kind = Empty;
    QString Str;       // Text; the error's text for Error
    double Num = 0;    // Number; Boolean 1 or 0; Date as days since 1899-12-30
    static TSheetValue OfText(const QString &S) { return TSheetValue{Text, S, 0}; }
    static TSheetValue OfNumber(double V) { return TSheetValue{Number, QString(), V}; }
};
// A value as text: numbers as the platform writes them, dates and times as
// its date and time texts, booleans "True" or "False", texts and error
// texts as they are.
QString SheetValueText(const TSheetValue &V);
// A range's values: rows by columns, from the range's top left cell.
using TSheetArray = std::vector<std::vector<TSheetValue>>;

class TSpreadsheetSheet
{
public:
    virtual ~TSpreadsheetSheet() = default;
    virtual QString Name() = 0;
    virtual void SetName(const QString &Value) = 0;
    // Address of UsedRange: "$B$3:$D$7", or "$A$1" for one cell.
    virtual QString UsedRangeAddress() = 0;
    // Range(Address).Value, read and written ("B3:D7").
    virtual TSheetArray RangeValue(const QString &Address) = 0;
    virtual void SetRangeValue(const QString &Address, const TSheetArray &Value) = 0;
    // The text of Cells(Row, Col) of Rows (1-based).
    virtual QString RowsCellsText(int Row, int Col) = 0;
};

class TSpreadsheetWorkbook
{
public:
    virtual ~TSpreadsheetWorkbook() = default;
    // Sheets and WorkSheets, items 1-based.
    virtual int SheetsCount() = 0;
    virtual TSpreadsheetSheet *Sheets(int Index) = 0;
    virtual int WorkSheetsCount() = 0;
    virtual TSpreadsheetSheet *WorkSheets(int Index) = 0;
    virtual TSpreadsheetSheet *AddWorkSheet() = 0;
    virtual void SetSaved(bool Value) = 0;
    virtual void Save() = 0;
    virtual void SaveAs(const QString &FileName) = 0;
    virtual void Close(bool SaveChanges) = 0;
};

class TSpreadsheetApplication
{
public:
    virtual ~TSpreadsheetApplication() = default;
    // WorkBooks.Open, WorkBooks.Add, WorkBooks.Count.
    virtual TSpreadsheetWorkbook *OpenWorkBook(const QString &FileName) = 0;
    virtual TSpreadsheetWorkbook *AddWorkBook() = 0;
    virtual int WorkBooksCount() = 0;
    virtual TSpreadsheetWorkbook *ActiveWorkBook() = 0;
    virtual TSpreadsheetSheet *ActiveSheet() = 0;
    // Row of ActiveCell.
    virtual int ActiveCellRow() = 0;
    virtual void Quit() = 0;
};

// ---- Word processor -----------------------------------------------------------

// A range of a document, by character positions.
struct TDocRange
{
    int Start = 0, End = 0;
};

class TWordTable
{
public:
    virtual ~TWordTable() = default;
    // Cell(Row, Column).Range.InsertAfter and its ParagraphFormat.Alignment
    // (0 left, 1 centre, 2 right); 1-based.
    virtual void CellInsertAfter(int Row, int Column, const QString &Text) = 0;
    virtual void SetCellAlignment(int Row, int Column, int Alignment) = 0;
};

class TWordDocument
{
public:
    virtual ~TWordDocument() = default;
    virtual void SetShowSpellingErrors(bool Value) = 0;
    // Bookmarks.Exists and Goto(what -1, name).
    virtual bool BookmarkExists(const QString &Name) = 0;
    virtual TDocRange GotoBookmark(const QString &Name) = 0;
    // Paragraphs.Add, Range(start, end), Tables.Add(Range, numRows, numColumns).
    virtual void AddParagraph() = 0;
    virtual TDocRange Range(int Start, int End) = 0;
    virtual TWordTable *AddTable(const TDocRange &Range, int NumRows, int NumColumns) = 0;
    virtual void SaveAs(const QString &FileName) = 0;
};

class TWordApplication
{
public:
    virtual ~TWordApplication() = default;
    // Documents.Open, Documents.Add, Documents.Count.
    virtual TWordDocument *OpenDocument(const QString &FileName) = 0;
    virtual TWordDocument *AddDocument() = 0;
    virtual int DocumentsCount() = 0;
    virtual TWordDocument *ActiveDocument() = 0;
    // Selection: TypeText, TypeParagraph, Goto(what, which), End.
    virtual void TypeText(const QString &Text) = 0;
    virtual void TypeParagraph() = 0;
    virtual void SelectionGoto(int What, int Which) = 0;
    virtual int SelectionEnd() = 0;
    virtual void Quit() = 0;
};

// ---- Database components ------------------------------------------------------

class TDbConnection
{
public:
    virtual ~TDbConnection() = default;
    virtual void Open(const QString &ConnectionText) = 0;
    virtual void Close() = 0;
};

class TDbRecordSet
{
public:
    virtual ~TDbRecordSet() = default;
    virtual void SetActiveConnection(TDbConnection *Connection) = 0;
    virtual void Open(const QString &SQL) = 0;
    // Fields: Count, and by 0-based index Name, ActualSize and Value.
    virtual int FieldsCount() = 0;
    virtual QString FieldName(int Index) = 0;
    virtual int FieldActualSize(int Index) = 0;
    virtual QString FieldValue(int Index) = 0;
    virtual int RecordCount() = 0;
    virtual bool Eof() = 0;
    virtual void MoveNext() = 0;
    virtual void Close() = 0;
};

// ---- The servers --------------------------------------------------------------

// Each yields a new object (nullptr: the server is not there); the running
// ones give the instance already running, or nullptr, and stay its owner's.
struct TOfficeServers
{
    std::function<std::unique_ptr<TSpreadsheetApplication>()> NewSpreadsheet;
    std::function<TSpreadsheetApplication *()> RunningSpreadsheet;
    std::function<std::unique_ptr<TWordApplication>()> NewWordProcessor;
    std::function<TWordApplication *()> RunningWordProcessor;
    std::function<std::unique_ptr<TDbConnection>()> NewConnection;
    std::function<std::unique_ptr<TDbRecordSet>()> NewRecordSet;
};

// The servers in use, set to this system's back-ends at first.
TOfficeServers &OfficeServers();
// This system's back-ends.
TOfficeServers DefaultOfficeServers();

std::unique_ptr<TSpreadsheetApplication> NewXlsxApplication();
std::unique_ptr<TWordApplication> NewDocxApplication();
std::unique_ptr<TDbConnection> NewMdbConnection();
// The bounds of the child process that reads a database: a child that runs
// longer, grows by more memory or sends more record bytes is ended, and the
// file is reported as unreadable.
// The wait for the child ends at once when the user cancels: it is asked
// about every 50 ms (by default the windows are painted meanwhile and Escape
// cancels); the child is then ended and the read reports it was cancelled.
struct TMdbReaderLimits
{
    int Milliseconds = 30000;
    qint64 MemoryBytes = 512ll * 1024 * 1024;
    qint64 MaxRecordBytes = 256ll * 1024 * 1024;
    std::function<bool()> Cancelled;
    // Run in the child before the library reads (tests: a library that hangs).
    std::function<void()> Child_Start;
};
TMdbReaderLimits &MdbReaderLimits();
// What the child sends back, read: Kind 'K' rows, 'E' the file cannot be
// opened, 'Q' the query failed, 'N' no records. Raises Exception for a
// broken answer and for one with more fields or records than a grid holds
// (counted as they are read).
struct TMdbAnswer
{
    char Kind = 'E';
    QString Error;
    QStringList Names;
    std::vector<QStringList> Rows;
};
TMdbAnswer ParseMdbAnswer(const QString &FileName, const QByteArray &Data);
std::unique_ptr<TDbRecordSet> NewMdbRecordSet();

// The workbook reader of the XLSX back-end, on the file's bytes: the sheets
// by name with their cells; raises Exception for a file it cannot read or
// one that expands beyond what a grid takes (see TXmlBudget).
struct TXlsxSheetData
{
    QString Name;
    QString Part; // its part in the package ("xl/worksheets/sheet1.xml")
    std::map<std::pair<int, int>, TSheetValue> Cells; // by (row, column), 1-based
};
struct TXlsxWorkbookData
{
    std::vector<TXlsxSheetData> Sheets;
    int ActiveSheet = 0;
};
TXlsxWorkbookData ReadXlsxWorkbook(const QByteArray &Bytes, const QString &FileName);

// Spreadsheet column letters of a 1-based column (1 "A", 27 "AA", 28 "AB"),
// and back (0 for a text that holds no column letters).
QString ColumnLetters(int Column);
int ColumnFromLetters(const QString &Letters);
