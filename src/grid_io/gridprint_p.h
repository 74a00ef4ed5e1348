#pragma once

// One run of the page routine: the layout values, the page and strip
// counters, and the measuring and printing of rows and cells.

#include "grid_io/gridprint.h"
#include "controls/htmlengine.h"
#include "platform/ui/printers.h"

#include <algorithm>
#include <memory>
#include <vector>

class TGridPageJob
{
public:
    TGridPageJob(TLoomStringGrid *Grid, TCanvas *Canvas, TPrintPass Pass, bool SelectionOnly, int Pages,
                 TPrinter *APrinter);
    ~TGridPageJob();
    int Run();

    // ---- rows and cells (gridprint_cells.cpp)
    // The contents height of a row and the height it takes on the page.
    int RowHeight(int ARow);
    int PrintedRowHeight(int ARow) { return RowHeight(ARow) + 2 * FPad + FSettings->RowSpacing; }
    // Width and height of a cell's contents (display column).
    TPoint CellMeasure(int ACol, int ARow);
    // The same, measured once per run while the column-width scale is 1
    // (the column widths and the row heights ask for the same cells).
    TPoint KeptMeasure(int ACol, int ARow);
    // Prints the passing cells of the row between the two display columns
    // with their top at Y; returns the printed row height.
    int PrintRow(int Y, int AFirst, int ALast, int ARow);

private:
    // ---- layout (gridprint_pages.cpp)
    bool RowPasses(int ARow);
    bool ColPasses(int ACol);
    bool Drawing() const { return FPass == pnDrawPreview || FPass == pnPrint; }
    bool PageDrawn() const;
    int FontTextHeight(TFont *Font);
    void MeasureColumns();
    void FitToPage();
    void LayOutStrip(int First);
    void ComputeHeaderFooter(bool StripFirstPage);
    void DrawHeaderFooter();
    void DrawFrame(int Bottom);
    QString PageNumberText();
    bool NextPageDrawn() const;
    void StartNextPage();
    void NotifyRow(int ARow);

    // ---- cells (gridprint_cells.cpp)
    void CellFont(int ACol, int ARow, TFont *Font, TBrush *Brush, TColor &ColorTo, TAlignment &HA,
                  TVAlignment &VA, bool &WW, TGridDrawState &State);
    QString CellText(int ARow, int RealCol, int &Kind);
    void PrintCell(int ACol, int ARow, const TRect &Cell, bool CutAtFooter, int AFirst);
    void PrintCellText(const QString &Text, int Kind, TRect R, TAlignment HA, TVAlignment VA, bool WW, int Angle,
                       bool Merged, TFont *Font);
    TRect PrintCellGraphic(int ACol, int ARow, TCellGraphic *G, TRect Cell, TAlignment HA, bool HasText,
                           TColor BrushColor);
    // Runs Draw in device pixels (no mapping) on the device rectangle of a
    // logical one: what draws pixel by pixel (pictures, check boxes, HTML)
    // draws there.
    template <class F> void InDeviceUnits(const TRect &Logical, F Draw)
    {
        const TPoint a = FCanvas->LPtoDP(TPoint(Logical.Left, Logical.Top));
        const TPoint b = FCanvas->LPtoDP(TPoint(Logical.Right, Logical.Bottom));
        const TRect d(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y));
        const int saved = FCanvas->SaveDC();
        FCanvas->SetMapMode(MM_TEXT);
        FCanvas->SetWindowOrg(0, 0);
        FCanvas->SetViewportOrg(0, 0);
        Draw(d);
        FCanvas->RestoreDC(saved);
    }
    int ColumnRight(int ACol, int Span) const;
    // The HTML engine's settings for the page.
    THtmlCellParams HtmlParams() const;

public:
    TLoomStringGrid *FGrid;
    TCanvas *FCanvas;
    TPrintPass FPass;
    bool FSelectionOnly;
    int FPages;
    TPrinter *FPrinter;
    TPrintSettings *FSettings;
    TGridRect FRange;

    double FScreenFactor = 1;  // 0.1 mm per screen pixel
    double FScale = 1.0;       // the column-width scale
    double FResRatio = 1.0;    // canvas to screen resolution, for the HTML engine
    int FHh = 0, FHf = 0, FHc = 0, FPad = 0, FGw = 0, FGap = 0;
    int FW = 0, FB = 0, FE = 0, FF = 0;
    int FHtmlTitleHeight = 0;
    std::vector<int> FWidths, FIndents; // by display column, sized by the range
    int FStripFirst = 0, FStripLast = 0;
    std::vector<int> FRepeatedCols;    // fixed columns repeated on this strip
    int FRepeatedWidth = 0;
    int FPageCounter = 0, FStripCounter = 0, FPageInStrip = 0;
    bool FSeveralStrips = false, FCancel = false;
    bool FAllRows = true;
    int FLastRow = -1, FLastRowHeight = 0;
    std::vector<TPoint> FMeasures; // by range row and column; X < 0 not measured yet
    std::unique_ptr<TFont> FWorkFont;
    std::unique_ptr<TBrush> FWorkBrush;
    std::unique_ptr<TPen> FWorkPen;
};
