#pragma once

// The grid's cells to and from spreadsheets, word-processor documents and
// databases, through the servers of office_servers.h (by default XLSX, DOCX
// and Access MDB files). Failures reach the caller as exceptions:
// ELoomGridError for the grid's own messages ("Excel OLE server not found",
// "Excel worksheet ... not found"), Exception for "Incorrect XLS file" and for
// what a back-end reports (a file it cannot open says so).

#include "grid/stringgrid.h"

#include <memory>

// The names of the workbook's sheets, in order.
std::unique_ptr<TStringList> GetXLSSheets(TLoomStringGrid *Grid, const QString &FileName);
// The active sheet, or the named one, into the grid.
void LoadFromXLS(TLoomStringGrid *Grid, const QString &Filename);
void LoadFromXLSSheet(TLoomStringGrid *Grid, const QString &Filename, const QString &SheetName);
// The grid's cells into a workbook: a new one (or the running application's
// active sheet from its active cell's row), or the named sheet of the file.
void SaveToXLS(TLoomStringGrid *Grid, const QString &Filename, bool CreateNewSheet);
void SaveToXLSSheet(TLoomStringGrid *Grid, const QString &Filename, const QString &SheetName);
// The grid as a table in a document: at the start of a new (or the active)
// document, or appended to a file at a bookmark or at its end.
void SaveToDOC(TLoomStringGrid *Grid, const QString &Filename, bool CreateNewDocument);
void AppendToDoc(TLoomStringGrid *Grid, const QString &Filename, const QString &Bookmark);
// A query's records into the grid, field names in the last fixed row.
void LoadFromMDBTable(TLoomStringGrid *Grid, const QString &Filename, const QString &Table);
void LoadFromMDBSQL(TLoomStringGrid *Grid, const QString &Filename, const QString &SQL);

// The grid's hook for a dropped workbook file.
void InstallOfficeHooks();
