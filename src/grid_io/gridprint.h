#pragma once

// Printing and print preview of a string grid: the cells are laid out on
// pages in tenths of a millimetre (y upwards) by the grid's PrintSettings,
// split into strips of columns and pages of rows, with header, footer and
// frame lines, and drawn on the application's printer (a system printer or
// a PDF file), into a preview canvas or onto any canvas. The grid's print
// state (PrintRect, PrintNrOfPages, PrintPageFrom/To ...) keeps the values of
// the last job.

#include "grid/stringgrid.h"

class QImage;
class TBitmap;
class TPrinter;

// On the application's printer (Printer()): the whole grid, the selection
// rectangle, a cell rectangle, and the cells whose row and column pass the
// selection (selected rows or columns, disjunct selections too). Each says
// where the pages went: the PDF file's path or the printer's name; empty when
// the print-start event left nothing to print.
QString Print(TLoomStringGrid *Grid);
QString PrintSelection(TLoomStringGrid *Grid);
QString PrintRect(TLoomStringGrid *Grid, const TGridRect &Gridrect);
QString PrintSelectedRows(TLoomStringGrid *Grid);
QString PrintSelectedCols(TLoomStringGrid *Grid);

// The same ranges drawn as pages into Displayrect (device pixels) of a
// screen canvas: the pages from PrintPageFrom to PrintPageTo (one page after
// PreviewPage).
void PrintPreview(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &Displayrect);
void PrintPreviewRect(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &Displayrect, const TGridRect &Gridrect);
void PrintPreviewSelection(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &Displayrect);
void PrintPreviewSelectedRows(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &Displayrect);
void PrintPreviewSelectedCols(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &Displayrect);

// The first page of the whole grid or of a cell rectangle onto any canvas;
// the page is the canvas's clip box.
void PrintDraw(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &DrawRect);
void PrintDrawRect(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &DrawRect, const TGridRect &Gridrect);

// The page the next preview draws.
void SetPreviewPage(TLoomStringGrid *Grid, int Page);

// The whole grid's page PrintPageFrom as the printer prints it, scaled into
// Image (white, the page in its top left corner): the layout runs on the
// printer's page size and resolution, so the preview's pages and page breaks
// are the printout's. Returns the number of pages.
int PreviewPrinterPage(TLoomStringGrid *Grid, TPrinter *APrinter, TBitmap &Image);

// The passes of the page routine: the drawing passes draw the pages from
// PrintPageFrom to PrintPageTo, the counting passes only lay out.
enum TPrintPass : unsigned char { pnDrawPreview, pnPrint, pnCountPrinter, pnCountPreview };

// The drivers and the page routine; PrintGridPages returns the pages laid
// out. The canvas is in MM_LOMETRIC. Printer is the printer whose pages the
// print pass turns (none when drawing onto a canvas). PrintGridRect is false
// when the print-start event left no page to print (no job ran).
bool PrintGridRect(TLoomStringGrid *Grid, const TGridRect &Range, bool SelectionOnly, TPrinter *APrinter);
void PreviewGridRect(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &Displayrect, bool SelectionOnly,
                     const TGridRect &Range);
int PrintGridPages(TLoomStringGrid *Grid, TCanvas *Canvas, TPrintPass Pass, bool SelectionOnly, int Pages,
                   TPrinter *APrinter = nullptr);
