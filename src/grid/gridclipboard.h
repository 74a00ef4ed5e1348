#pragma once

// The string grid's clipboard beyond its keys: a block of cells copied as
// TAB/CR text, with the rich text of its top-left cell (AllowRTFClipboard)
// and the cell stream (AllowFmtClipboard, "TLoomStringGrid Cells": colours,
// fonts, spans and graphics travel with the texts), and the paste at a cell
// that takes the richest format allowed and present. The grid's Ctrl+C,
// Ctrl+X and Ctrl+V run through these.

#include "grid/stringgrid.h"

#include <QString>
#include <QStringList>

#include <vector>

// The text block of a rectangle: its rows in order, TAB between the cells
// of a row, CR LF after every row when it has more than one. A cell of
// several lines is quoted with LF breaks. Disjunct: only the selected rows
// (or columns) of a disjunct selection. ClipTopLeft becomes the rectangle's
// top-left cell; the grid hears of the export's steps.
QString RectToClipboardText(TLoomStringGrid *Grid, const TGridRect &R, bool Disjunct);
// Puts Text on the clipboard, with the rich text and the cell stream of R
// as the grid's switches allow.
void CopyRectToClipboard(TLoomStringGrid *Grid, const TGridRect &R, const QString &Text);

// The save range copied, or copied and its editable cells emptied.
void CopyToClipBoard(TLoomStringGrid *Grid);
void CutToClipboard(TLoomStringGrid *Grid);

// Pastes with the top-left cell at (ACol, ARow): the cell stream when the
// grid takes it (AllowFmtClipboard), the grid grown to hold the block as
// allowed or rows inserted with the insert paste action; else the rich text
// into that one cell (AllowRTFClipboard); else the text (PasteTextAt).
// Returns the count of cells or fields; Cols and Rows the block. A cell
// stream that is not one raises EReadError and changes no cell.
int PasteClipboardAt(TLoomStringGrid *Grid, int ACol, int ARow, int &Cols, int &Rows);
// At the save range's first cell.
void PasteFromClipboard(TLoomStringGrid *Grid);

// The texts of a block of shown cells before a paste of the cell stream,
// which writes them past the undo history: RegisterChangedCells then
// registers those that changed as one undo step.
struct TCellTexts
{
    TGridRect Rect = TGridRect(-1, -1, -1, -1);
    std::vector<QString> Texts;
};
TCellTexts CellTextsOf(TLoomStringGrid *Grid, const TGridRect &R);
void RegisterChangedCells(TLoomStringGrid *Grid, const TCellTexts &Before);

// The selection's text block; a TAB/CR text written into the cells from the
// selection's top-left cell on, without events or undo, the grid grown to
// hold it.
QString GetSelectionAsText(TLoomStringGrid *Grid);
void SetSelectionAsText(TLoomStringGrid *Grid, const QString &Text);

// The fields of a pasted text by line (each line ended by CR, an LF after it
// skipped; fields split at TAB; quoted fields whole, as cell text);
// Remainder: the text ends with a line break, whose empty rest is no line.
std::vector<QStringList> SplitPastedFields(const QString &Text, bool &Remainder);
// A pasted field of several lines without its quotes, its LF (or vertical
// tab) breaks as CR LF.
QString UnquotePastedField(QString Field);
