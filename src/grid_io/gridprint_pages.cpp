// The page routine and the printer and preview drivers.
#include "grid_io/gridprint_p.h"

#include "controls/celltext.h"
#include "controls/htmlengine.h"
#include "platform/rtl/dateutils.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

bool InHeader(TPrintPosition P) { return P == ppTopLeft || P == ppTopRight || P == ppTopCenter; }
bool InFooter(TPrintPosition P) { return P == ppBottomLeft || P == ppBottomRight || P == ppBottomCenter; }

// Restores a canvas's mapping mode and origins when a driver leaves.
class TMappingKeeper
{
public:
    explicit TMappingKeeper(TCanvas *C)
        : FCanvas(C), FMode(C->MapMode()), FWindow(C->WindowOrg()), FViewport(C->ViewportOrg())
    {
    }
    ~TMappingKeeper()
    {
        FCanvas->SetMapMode(FMode);
        FCanvas->SetWindowOrg(FWindow.X, FWindow.Y);
        FCanvas->SetViewportOrg(FViewport.X, FViewport.Y);
    }

private:
    TCanvas *FCanvas;
    int FMode;
    TPoint FWindow, FViewport;
};

// The job's start and end reach the grid's export notification also when
// the job fails.
class TJobNotification
{
public:
    explicit TJobNotification(TLoomStringGrid *G) : FGrid(G) { FGrid->ExportNotification(esExportStart, 0); }
    ~TJobNotification() { FGrid->ExportNotification(esExportDone, 0); }

private:
    TLoomStringGrid *FGrid;
};

} // namespace

TGridPageJob::TGridPageJob(TLoomStringGrid *Grid, TCanvas *Canvas, TPrintPass Pass, bool SelectionOnly, int Pages,
                           TPrinter *APrinter)
    : FGrid(Grid), FCanvas(Canvas), FPass(Pass), FSelectionOnly(SelectionOnly), FPages(Pages), FPrinter(APrinter),
      FSettings(Grid->PrintSettings()), FRange(Grid->PrintRect), FWorkFont(std::make_unique<TFont>()),
      FWorkBrush(std::make_unique<TBrush>()), FWorkPen(std::make_unique<TPen>())
{
}

TGridPageJob::~TGridPageJob() { FGrid->Fontscalefactor = 1.0; }

// ---------------------------------------------------------------------------
// Selection filter

bool TGridPageJob::RowPasses(int ARow)
{
    if (!FSelectionOnly)
        return true;
    if (ARow < FGrid->FixedRows() && FSettings->FixedCellsAlways)
        return true;
    TMouseActions *ma = FGrid->MouseActions();
    if (ma->DisjunctRowSelect())
        return FGrid->RowSelect(ma->RowSelectPersistent ? FGrid->RealRowIndex(ARow) : ARow);
    const TGridRect sel = FGrid->Selection();
    return ARow >= sel.Top && ARow <= sel.Bottom;
}

bool TGridPageJob::ColPasses(int ACol)
{
    if (!FSelectionOnly)
        return true;
    TMouseActions *ma = FGrid->MouseActions();
    if (ma->DisjunctRowSelect())
        return true;
    if (ACol < FGrid->FixedCols() && FSettings->FixedCellsAlways)
        return true;
    if (ma->DisjunctColSelect())
        return FGrid->ColSelect(ACol);
    const TGridRect sel = FGrid->Selection();
    return ACol >= sel.Left && ACol <= sel.Right;
}

bool TGridPageJob::PageDrawn() const
{
    const int n = FPageCounter + 1;
    return n >= FGrid->PrintPageFrom && n <= FGrid->PrintPageTo;
}

bool TGridPageJob::NextPageDrawn() const
{
    const int n = FPageCounter + 2;
    return n >= FGrid->PrintPageFrom && n <= FGrid->PrintPageTo;
}

int TGridPageJob::FontTextHeight(TFont *Font)
{
    FCanvas->Font()->Assign(Font);
    FCanvas->Font()->SetHeight(FGrid->MapFontHeight(Font->Size()));
    return FCanvas->TextHeight(QStringLiteral("gh"));
}

// ---------------------------------------------------------------------------
// Column widths

void TGridPageJob::MeasureColumns()
{
    const size_t n = size_t(std::max(FRange.Right + 1, 0));
    FWidths.assign(n, 0);
    FIndents.assign(n, 0);
    std::vector<int> rows;
    if (FSettings->RepeatFixedRows) {
        for (int r = 0; r < FGrid->FixedRows() && r < FRange.Top; ++r)
            rows.push_back(r);
    }
    for (int r = FRange.Top; r <= FRange.Bottom; ++r) {
        if (RowPasses(r))
            rows.push_back(r);
    }
    for (int c = FRange.Left; c <= FRange.Right; ++c) {
        if (c < 0 || !ColPasses(c))
            continue;
        if (FSettings->NoAutoSize) {
            FWidths[size_t(c)] = int(std::lround(FGrid->ColWidths(c) * FScreenFactor));
            continue;
        }
        int w = 0;
        const int rc = FGrid->RealColIndex(c);
        for (int r : rows) {
            if (FGrid->IsXMergedCell(rc, r))
                continue;
            w = std::max(w, FSettings->UseFixedWidth ? FSettings->FixedWidth : KeptMeasure(c, r).X);
        }
        FWidths[size_t(c)] = w;
    }
}

void TGridPageJob::FitToPage()
{
    int total = 0;
    for (int c = FRange.Left; c <= FRange.Right; ++c) {
        if (c >= 0 && ColPasses(c))
            total += FWidths[size_t(c)] + FGap;
    }
    if (FSettings->FitToPage != fpNever) {
        const int gaps = (FRange.Right - FRange.Left + 1) * FGap;
        double s = 1.0;
        if (total != gaps)
            s = double(FW - FSettings->RightSize - FSettings->LeftSize - gaps) / double(total - gaps);
        if (FSettings->FitToPage == fpShrink && s > 1.0)
            s = 1.0;
        if (FSettings->FitToPage == fpGrow && s < 1.0)
            s = 1.0;
        if (FSettings->FitToPage == fpCustom && s != 1.0 && FGrid->OnFitToPage) {
            bool allow = true;
            FGrid->OnFitToPage(FGrid, s, allow);
            if (!allow)
                s = 1.0;
        }
        if (s > 0 && s != 1.0) {
            for (int c = FRange.Left; c <= FRange.Right; ++c) {
                if (c >= 0)
                    FWidths[size_t(c)] = int(FWidths[size_t(c)] * s);
            }
            FScale = s;
        }
    }
    if (FGrid->OnPrintSetColumnWidth) {
        for (int c = std::max(FRange.Left, 0); c <= FRange.Right; ++c)
            FGrid->OnPrintSetColumnWidth(FGrid, c, FWidths[size_t(c)]);
    }
}

// ---------------------------------------------------------------------------
// Strips

void TGridPageJob::LayOutStrip(int First)
{
    FStripFirst = First;
    // Fixed columns come again on a strip unless it starts with them.
    FRepeatedCols.clear();
    FRepeatedWidth = 0;
    const bool repeat = FGrid->FixedCols() > 0 && FSettings->RepeatFixedCols &&
                        !(First == FRange.Left && FRange.Left < FGrid->FixedCols());
    if (repeat) {
        for (int c = 0; c < FGrid->FixedCols() && c < First && c < int(FWidths.size()); ++c) {
            if (ColPasses(c)) {
                FRepeatedCols.push_back(c);
                FRepeatedWidth += FWidths[size_t(c)] + FGap;
            }
        }
    }
    int acc = FRepeatedWidth;
    int last = First;
    for (int c = First; c <= FRange.Right; ++c) {
        const int w = ColPasses(c) ? FWidths[size_t(c)] + FGap : 0;
        if (c > First && acc + w > FW - FSettings->RightSize)
            break;
        acc += w;
        last = c;
    }
    FStripLast = last;
    if (last < FRange.Right)
        FSeveralStrips = true;

    const int start = FSettings->Centered ? 0 : FSettings->LeftSize;
    int x = start;
    for (int c : FRepeatedCols) {
        FIndents[size_t(c)] = x;
        x += FWidths[size_t(c)] + FGap;
    }
    x = start;
    for (int c = First; c <= last; ++c) {
        FIndents[size_t(c)] = x;
        if (ColPasses(c))
            x += FWidths[size_t(c)] + FGap;
    }
    const int shift = FSettings->Centered && acc < FW ? (FW - acc) / 2 : 0;
    for (int c : FRepeatedCols)
        FIndents[size_t(c)] += shift;
    for (int c = First; c <= last; ++c)
        FIndents[size_t(c)] += shift + FRepeatedWidth;

    FGrid->PrintColStart = First;
    FGrid->PrintColEnd = last;
    FGrid->PrintPageWidth = acc;
    // The grid keeps the layout of the columns its own tables hold.
    for (int c = std::max(FRange.Left, 0); c <= FRange.Right && c < 512; ++c) {
        FGrid->SetPrintColWidth(c, FWidths[size_t(c)]);
        FGrid->SetPrintColOffset(c, FIndents[size_t(c)]);
    }
}

// ---------------------------------------------------------------------------
// Header and footer

namespace {

bool TitleIsHtml(TLoomStringGrid *G, TPrintSettings *S)
{
    return S->TitleText.isEmpty() && S->TitleLines()->Count() > 0 &&
           ClassifyCellText(S->TitleLines()->Text(), G->EnableHTML) == ctkHtml;
}

bool TitleLinesUsed(TPrintSettings *S) { return S->TitleText.isEmpty() && S->TitleLines()->Count() > 0; }

} // namespace

void TGridPageJob::ComputeHeaderFooter(bool StripFirstPage)
{
    const TPrintSettings *s = FSettings;
    const bool html = TitleIsHtml(FGrid, FSettings);
    const int lines = FSettings->TitleLines()->Count();
    const bool anyHeader = InHeader(s->Time) || InHeader(s->Date) || InHeader(s->PageNr) || InHeader(s->Title);
    const bool anyFooter = InFooter(s->Time) || InFooter(s->Date) || InFooter(s->PageNr) || InFooter(s->Title);
    if (anyHeader) {
        FE = FPad + FHh + s->HeaderSize;
        if (InHeader(s->Title) && TitleLinesUsed(FSettings)) {
            if (html && StripFirstPage && FHtmlTitleHeight > 0)
                FE += FHtmlTitleHeight + s->HeaderSize;
            else if (!html)
                FE += (lines - 1) * FHh;
        }
    } else {
        FE = s->HeaderSize;
    }
    if (anyFooter) {
        FF = 2 * FPad + 2 * FHf + s->FooterSize;
        if (InFooter(s->Title) && TitleLinesUsed(FSettings) && !html)
            FF += (lines - 1) * FHf;
    } else {
        FF = FPad + FHf + s->FooterSize;
    }
}

QString TGridPageJob::PageNumberText()
{
    QString t;
    const bool known = FPages > 0 && FPages != INT_MAX;
    if (FSeveralStrips)
        t = QString::number(FPageInStrip + 1) + u'-' + QString::number(FStripCounter + 1);
    else if (!FSettings->PageNumSep.isEmpty() && known && FPages > 1)
        t = QString::number(FPageCounter + FSettings->PageNumberOffset + 1) + FSettings->PageNumSep +
            QString::number(FPages + FSettings->MaxPagesOffset);
    else
        t = QString::number(FPageCounter + FSettings->PageNumberOffset + 1);
    FGrid->PrintGetPageNum(FPageCounter + 1, FStripCounter + 1, t);
    return t;
}

void TGridPageJob::DrawHeaderFooter()
{
    TPrintSettings *s = FSettings;
    QString texts[7];
    const auto add = [&](TPrintPosition p, const QString &item) {
        if (p == ppNone)
            return;
        if (p == ppTopLeft || p == ppBottomLeft)
            texts[p] = item + u' ' + texts[p];
        else
            texts[p] = texts[p] + u' ' + item;
    };
    const TDateTime now = Now();
    add(s->Time, FormatDateTime(QStringLiteral("hh:nn"), now));
    add(s->Date, FormatDateTime(s->DateFormat, now));
    if (s->PageNr != ppNone)
        add(s->PageNr, s->PagePrefix + u' ' + PageNumberText() + u' ' + s->PageSuffix);
    const bool html = TitleIsHtml(FGrid, FSettings);
    if (s->Title != ppNone && !html) {
        QString title = s->TitleText;
        if (title.isEmpty() && s->TitleLines()->Count() > 0)
            title = s->TitleLines()->Strings(0);
        if (!title.isEmpty()) {
            QString &t = texts[s->Title];
            if (t.isEmpty())
                t = title;
            else if (s->Title == ppTopLeft || s->Title == ppBottomLeft)
                t = title + u' ' + t;
            else
                t = t + u' ' + title;
        }
    }

    TFont oldFont;
    oldFont.Assign(FCanvas->Font());
    TBrush oldBrush;
    oldBrush.Assign(FCanvas->Brush());
    FCanvas->Brush()->SetStyle(bsClear);
    const auto xFor = [&](TPrintPosition p, const QString &text) {
        const int w = FCanvas->TextWidth(text);
        if (p == ppTopLeft || p == ppBottomLeft)
            return s->LeftSize;
        if (p == ppTopRight || p == ppBottomRight)
            return FW - w - s->RightSize - 20;
        return (FW - w) / 2;
    };
    const bool moreLines = !html && TitleLinesUsed(FSettings) && s->TitleText.isEmpty();
    // Header.
    FCanvas->Font()->Assign(s->HeaderFont());
    FCanvas->Font()->SetHeight(FGrid->MapFontHeight(s->HeaderFont()->Size()));
    for (TPrintPosition p : {ppTopLeft, ppTopRight, ppTopCenter}) {
        if (!texts[p].isEmpty())
            FCanvas->TextOut(xFor(p, texts[p]), -s->HeaderSize, texts[p]);
    }
    if (moreLines && InHeader(s->Title)) {
        for (int i = 1; i < s->TitleLines()->Count(); ++i) {
            const QString line = s->TitleLines()->Strings(i);
            FCanvas->TextOut(xFor(s->Title, line), -s->HeaderSize - i * FHh, line);
        }
    }
    // Footer.
    FCanvas->Font()->Assign(s->FooterFont());
    FCanvas->Font()->SetHeight(FGrid->MapFontHeight(s->FooterFont()->Size()));
    const int fy = FB + FHf + FPad + s->FooterSize;
    for (TPrintPosition p : {ppBottomLeft, ppBottomRight, ppBottomCenter}) {
        if (!texts[p].isEmpty())
            FCanvas->TextOut(xFor(p, texts[p]), fy, texts[p]);
    }
    if (moreLines && InFooter(s->Title)) {
        for (int i = 1; i < s->TitleLines()->Count(); ++i) {
            const QString line = s->TitleLines()->Strings(i);
            FCanvas->TextOut(xFor(s->Title, line), fy - i * FHf, line);
        }
    }
    // An HTML title: all lines as one text, in device units.
    FHtmlTitleHeight = 0;
    if (html && s->Title != ppNone) {
        QString text;
        for (int i = 0; i < s->TitleLines()->Count(); ++i)
            text += s->TitleLines()->Strings(i);
        const bool top = InHeader(s->Title);
        FCanvas->Font()->Assign(top ? s->HeaderFont() : s->FooterFont());
        const TRect box = top ? TRect(s->LeftSize, -s->HeaderSize, FW, -s->HeaderSize - FB)
                              : TRect(s->LeftSize, FB + s->FooterSize, FW, FB);
        int measured = 0;
        InDeviceUnits(box, [&](const TRect &d) {
            THtmlCellResult res;
            DrawHtmlCell(FCanvas, text, d, HtmlParams(), res);
            measured = res.YSize;
        });
        const int dpi = std::max(FCanvas->LogPixelsY(), 1);
        FHtmlTitleHeight = top ? measured * 96 / dpi : 0;
    }
    FCanvas->Font()->Assign(&oldFont);
    FCanvas->Brush()->Assign(&oldBrush);
}

// ---------------------------------------------------------------------------
// Frame lines

void TGridPageJob::DrawFrame(int Bottom)
{
    const TPrintBorders b = FSettings->Borders;
    const bool rect = b == pbAround || b == pbAroundVertical || b == pbAroundHorizontal;
    const bool bottom = b == pbDouble || b == pbHorizontal || b == pbAroundHorizontal;
    const bool fixedLines = (b == pbDouble || b == pbVertical || b == pbAroundVertical) && !FRepeatedCols.empty();
    if (!rect && !bottom && !fixedLines)
        return;
    const int left = FRepeatedCols.empty() ? FIndents[size_t(FStripFirst)] : FIndents[size_t(FRepeatedCols.front())];
    const int right = FIndents[size_t(FStripLast)] + (ColPasses(FStripLast) ? FWidths[size_t(FStripLast)] + FGap : 0);
    const int top = -FE - FSettings->TitleSpacing;
    const int bot = Bottom + FPad / 2;
    TBrush old;
    old.Assign(FCanvas->Brush());
    FCanvas->Brush()->SetStyle(bsClear);
    if (rect)
        FCanvas->Rectangle(left, top, right, bot);
    if (bottom) {
        FCanvas->MoveTo(left, bot);
        FCanvas->LineTo(right, bot);
    }
    if (fixedLines) {
        for (int c : FRepeatedCols) {
            FCanvas->MoveTo(FIndents[size_t(c)], top);
            FCanvas->LineTo(FIndents[size_t(c)], bot);
        }
    }
    FCanvas->Brush()->Assign(&old);
}

// ---------------------------------------------------------------------------
// The pages

void TGridPageJob::NotifyRow(int ARow)
{
    if (Drawing() && PageDrawn())
        FGrid->ExportNotification(FAllRows ? esExportNewRow : esExportSelRow, ARow);
}

void TGridPageJob::StartNextPage()
{
    if (NextPageDrawn()) {
        if (FPass == pnPrint && PageDrawn() && FPrinter) {
            FPrinter->NewPage();
            FCanvas->SetMapMode(MM_LOMETRIC);
        }
        if (Drawing() && FGrid->OnPrintPage)
            FGrid->OnPrintPage(FGrid, FCanvas, FPageCounter + 2, FW, FB);
    }
}

int TGridPageJob::Run()
{
    FGrid->Fontscalefactor = 1.0;
    FScale = 1.0;
    FCanvas->Pen()->SetColor(clBlack);
    FCanvas->Pen()->SetStyle(FSettings->BorderStyle);
    FCanvas->Pen()->SetWidth(FSettings->Borders == pbDouble ? 10 : 2);

    const int screenDpi = std::max(ScreenCanvas()->LogPixelsX(), 1);
    FScreenFactor = 254.0 / screenDpi;
    FResRatio = double(std::max(FCanvas->LogPixelsX(), 1)) / screenDpi;
    FHh = FontTextHeight(FSettings->HeaderFont());
    FHf = FontTextHeight(FSettings->FooterFont());
    FHc = FontTextHeight(FSettings->Font());
    FPad = FHc / 8;
    FGw = FCanvas->TextWidth(QStringLiteral("g")) / 2;
    FGap = FSettings->UseFixedWidth ? 0 : FSettings->ColumnSpacing + 20;

    // The page.
    if (FPass == pnPrint) {
        const TRect clip = FCanvas->ClipRect();
        FW = clip.Right - clip.Left;
        FB = clip.Bottom;
    } else if (FPass == pnCountPrinter) {
        FW = FGrid->PrevRect.Width();
        FB = -FGrid->PrevRect.Height();
    } else {
        const TRect d = FGrid->PrevRect;
        const TPoint a = FCanvas->DPtoLP(TPoint(d.Left, d.Top));
        const TPoint b = FCanvas->DPtoLP(TPoint(d.Right, d.Bottom));
        FW = b.X - a.X;
        FB = b.Y - a.Y;
    }
    FGrid->PrintPageRect = TRect(0, 0, FW, FB);

    const int lastDataRow = FGrid->RowCount() - FGrid->FixedFooters() - 1;
    FAllRows = !FSelectionOnly && FRange.Top <= FGrid->FixedRows() && FRange.Bottom >= lastDataRow;

    MeasureColumns();
    FitToPage();

    int first = std::max(FRange.Left, 0);
    while (first <= FRange.Right && !FCancel) {
        LayOutStrip(first);
        FPageInStrip = 0;
        FHtmlTitleHeight = 0;
        ComputeHeaderFooter(true);
        if (Drawing() && FGrid->OnPrintPage)
            FGrid->OnPrintPage(FGrid, FCanvas, FPageCounter + 1, FW, FB);
        int row = std::max(FRange.Top, 0);
        bool stripDone = false;
        while (!stripDone && !FCancel) {
            // A page.
            int y = -FE;
            if (Drawing() && PageDrawn()) {
                DrawHeaderFooter();
                if (FHtmlTitleHeight > 0 && InHeader(FSettings->Title)) {
                    ComputeHeaderFooter(FPageInStrip == 0);
                    y = -FE;
                }
            }
            y -= FSettings->TitleSpacing;
            const bool repeatRows = row != 0 && (FPageCounter > 0 || FRange.Top >= FGrid->FixedRows()) &&
                                    FSettings->RepeatFixedRows && FGrid->FixedRows() > 0;
            if (repeatRows) {
                for (int r = 0; r < FGrid->FixedRows(); ++r) {
                    if (!FRepeatedCols.empty())
                        PrintRow(y, FRepeatedCols.front(), FRepeatedCols.back(), r);
                    y -= PrintRow(y, FStripFirst, FStripLast, r);
                }
            }
            bool placed = false;
            while (row <= FRange.Bottom) {
                if (!RowPasses(row)) {
                    ++row;
                    continue;
                }
                const int h = PrintedRowHeight(row);
                // A row taller than an empty page is placed alone, cut at the page.
                if (!(y - h > FB + FF) && placed)
                    break;
                const bool tooTall = !(y - h > FB + FF);
                int saved = 0;
                if (tooTall && Drawing() && PageDrawn()) {
                    saved = FCanvas->SaveDC();
                    FCanvas->IntersectClipRect(0, y, FW, FB + FF);
                }
                if (!FRepeatedCols.empty())
                    PrintRow(y, FRepeatedCols.front(), FRepeatedCols.back(), row);
                y -= PrintRow(y, FStripFirst, FStripLast, row);
                if (saved)
                    FCanvas->RestoreDC(saved);
                NotifyRow(row);
                placed = true;
                ++row;
                if (FGrid->OnPrintNewPage) {
                    bool newPage = false;
                    FGrid->OnPrintNewPage(FGrid, row, newPage);
                    if (newPage)
                        break;
                }
                if (tooTall)
                    break;
            }
            if (Drawing()) {
                if (FGrid->OnPrintPageDone)
                    FGrid->OnPrintPageDone(FGrid, FCanvas, row, y, FPageCounter + 1, FW, FB);
                if (FGrid->OnPrintCancel)
                    FGrid->OnPrintCancel(FGrid, FPageCounter + 1, FCancel);
            }
            if (Drawing() && PageDrawn())
                DrawFrame(y);
            // Nothing after the last page to draw is needed: with FastPrint the
            // layout ends there.
            if (FGrid->FastPrint && FPageCounter + 1 >= FGrid->PrintPageTo) {
                FCancel = FCancel || Drawing();
                row = FRange.Bottom + 1;
            }
            const bool moreRows = row <= FRange.Bottom;
            const bool moreStrips = FStripLast < FRange.Right;
            if (!FCancel && (moreRows || moreStrips))
                StartNextPage();
            ++FPageCounter;
            ++FPageInStrip;
            if (!moreRows)
                stripDone = true;
            else
                ComputeHeaderFooter(false);
        }
        first = FStripLast + 1;
        ++FStripCounter;
    }
    FGrid->Fontscalefactor = 1.0;
    return FPageCounter;
}

int PrintGridPages(TLoomStringGrid *Grid, TCanvas *Canvas, TPrintPass Pass, bool SelectionOnly, int Pages,
                   TPrinter *APrinter)
{
    TGridPageJob job(Grid, Canvas, Pass, SelectionOnly, Pages, APrinter);
    return job.Run();
}

// ---------------------------------------------------------------------------
// Drivers

bool PrintGridRect(TLoomStringGrid *Grid, const TGridRect &Range, bool SelectionOnly, TPrinter *APrinter)
{
    TJobNotification notify(Grid);
    Grid->PrintRect = Range;
    TPrintSettings *s = Grid->PrintSettings();
    if (!s->UseDefaultOrientation)
        APrinter->SetOrientation(s->Orientation);
    {
        TCanvas *measure = APrinter->Canvas();
        const int dx = std::max(measure->LogPixelsX(), 1), dy = std::max(measure->LogPixelsY(), 1);
        Grid->PrevRect = TRect(0, 0, int(std::lround(254.0 / dx * APrinter->PageWidth())),
                               int(std::lround(254.0 / dy * APrinter->PageHeight())));
    }
    APrinter->Title = s->JobName;
    int pages = INT_MAX;
    if (!Grid->FastPrint) {
        TCanvas *measure = APrinter->Canvas();
        TMappingKeeper keep(measure);
        measure->SetMapMode(MM_LOMETRIC);
        Grid->PrintPageFrom = 1;
        Grid->PrintPageTo = INT_MAX;
        pages = PrintGridPages(Grid, measure, pnCountPrinter, SelectionOnly, -1);
    }
    int from = 1, to = pages;
    Grid->PrintPageFrom = from;
    Grid->PrintPageTo = to;
    Grid->PrintNrOfPages = pages;
    // The job begins only once the pages to print are known: a range left
    // empty prints nothing and opens no job.
    if (Grid->OnPrintStart) {
        Grid->OnPrintStart(Grid, pages, from, to);
        if (from == 0 || to == 0 || to < from)
            return false;
        Grid->PrintPageFrom = from;
        Grid->PrintPageTo = to;
    }
    Grid->PrintNrOfPages = to;
    APrinter->BeginDoc();
    try {
        TCanvas *c = APrinter->Canvas();
        TMappingKeeper keep(c);
        c->SetMapMode(MM_LOMETRIC);
        PrintGridPages(Grid, c, pnPrint, SelectionOnly, pages, APrinter);
    } catch (...) {
        APrinter->Abort();
        throw;
    }
    APrinter->EndDoc();
    return true;
}

void PreviewGridRect(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &Displayrect, bool SelectionOnly,
                     const TGridRect &Range)
{
    struct TPreviewFlag
    {
        TLoomStringGrid *G;
        ~TPreviewFlag() { G->IsPrintPreview = false; }
    } flag{Grid};
    TJobNotification notify(Grid);
    Grid->PrintRect = Range;
    TMappingKeeper keep(Canvas);
    Canvas->SetMapMode(MM_LOMETRIC);
    // The page's origin is the display rectangle's corner.
    Canvas->SetViewportOrg(Displayrect.Left, Displayrect.Top);
    Grid->PrevRect = Displayrect;
    int pages = 1;
    if (!Grid->FastPrint) {
        const int from = Grid->PrintPageFrom, to = Grid->PrintPageTo;
        pages = PrintGridPages(Grid, Canvas, pnCountPreview, SelectionOnly, -1);
        Grid->PrintPageFrom = from;
        Grid->PrintPageTo = to;
        Grid->PrintNrOfPages = pages;
    }
    Grid->IsPrintPreview = true;
    int from = 1, to = pages;
    if (Grid->OnPrintStart)
        Grid->OnPrintStart(Grid, pages, from, to);
    if (from > 0 && to > 0 && to >= from) {
        Grid->PrevRect = Displayrect;
        PrintGridPages(Grid, Canvas, pnDrawPreview, SelectionOnly, pages);
    }
}

// ---------------------------------------------------------------------------
// The operations

namespace {

TGridRect WholeGrid(TLoomStringGrid *G) { return TGridRect{0, 0, G->ColCount() - 1, G->RowCount() - 1}; }

// Where a finished job's pages went, or nothing when no job ran.
QString PrintedTo(TLoomStringGrid *G, const TGridRect &Range, bool SelectionOnly)
{
    TPrinter *p = Printer();
    return PrintGridRect(G, Range, SelectionOnly, p) ? p->LastOutput() : QString();
}

} // namespace

QString Print(TLoomStringGrid *Grid) { return PrintedTo(Grid, WholeGrid(Grid), false); }
QString PrintSelection(TLoomStringGrid *Grid) { return PrintedTo(Grid, Grid->Selection(), false); }
QString PrintRect(TLoomStringGrid *Grid, const TGridRect &Gridrect) { return PrintedTo(Grid, Gridrect, false); }
QString PrintSelectedRows(TLoomStringGrid *Grid) { return PrintedTo(Grid, WholeGrid(Grid), true); }
QString PrintSelectedCols(TLoomStringGrid *Grid) { return PrintedTo(Grid, WholeGrid(Grid), true); }

void PrintPreview(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &Displayrect)
{
    PreviewGridRect(Grid, Canvas, Displayrect, false, WholeGrid(Grid));
}
void PrintPreviewRect(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &Displayrect, const TGridRect &Gridrect)
{
    PreviewGridRect(Grid, Canvas, Displayrect, false, Gridrect);
}
void PrintPreviewSelection(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &Displayrect)
{
    PreviewGridRect(Grid, Canvas, Displayrect, false, Grid->Selection());
}
void PrintPreviewSelectedRows(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &Displayrect)
{
    PreviewGridRect(Grid, Canvas, Displayrect, true, WholeGrid(Grid));
}
void PrintPreviewSelectedCols(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &Displayrect)
{
    PreviewGridRect(Grid, Canvas, Displayrect, true, WholeGrid(Grid));
}

void PrintDraw(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &DrawRect)
{
    PrintDrawRect(Grid, Canvas, DrawRect, WholeGrid(Grid));
}

void PrintDrawRect(TLoomStringGrid *Grid, TCanvas *Canvas, const TRect &DrawRect, const TGridRect &Gridrect)
{
    Grid->PrintRect = Gridrect;
    Grid->PrevRect = DrawRect;
    Grid->PrintPageFrom = Grid->PrintPageTo = Grid->PrintNrOfPages = 1;
    TMappingKeeper keep(Canvas);
    Canvas->SetMapMode(MM_LOMETRIC);
    PrintGridPages(Grid, Canvas, pnPrint, false, 1);
}

void SetPreviewPage(TLoomStringGrid *Grid, int Page) { Grid->PrintPageFrom = Grid->PrintPageTo = Page; }

int PreviewPrinterPage(TLoomStringGrid *Grid, TPrinter *APrinter, TBitmap &Image)
{
    TPrintSettings *s = Grid->PrintSettings();
    if (!s->UseDefaultOrientation)
        APrinter->SetOrientation(s->Orientation);
    Image.Image().fill(Qt::white);
    TPrinterPageImage page(APrinter, &Image);
    PreviewGridRect(Grid, page.Canvas(), page.Page(), false, WholeGrid(Grid));
    return Grid->PrintNrOfPages;
}
