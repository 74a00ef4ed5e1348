// Printing a grid: pages written as PDF and read back with poppler's pdfinfo
// and pdftotext, the layout's strips, fit to page and row heights, and the
// preview drawing one page into an image.

#include "grid/stringgrid.h"
#include "grid_io/gridprint.h"
#include "grid_io/gridpreviewform.h"
#include "controls/lbbutton.h"
#include "platform/ui/labels.h"
#include "platform/gui_test_controls.h"
#include "platform/ui/printers.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <algorithm>

using namespace lwtest;

namespace {

// Runs a poppler tool on a file and gives its output.
QString Poppler(const QString &Tool, const QStringList &Args)
{
    QProcess p;
    p.start(Tool, Args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(Tool, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString &File)
{
    const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto m = re.match(Poppler(QStringLiteral("pdfinfo"), {File}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of each page, as pdftotext lays it out.
QStringList PdfPageTexts(const QString &File)
{
    QStringList pages = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), File, QStringLiteral("-")})
                            .split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A grid of Rows x Cols whose cells read "R<row>C<col>" (row 0 the header "H<col>").
void Fill(TLoomStringGrid &G, int Cols, int Rows, const QString &Pad = QString())
{
    G.SetColCount(Cols);
    G.SetRowCount(Rows);
    G.SetFixedCols(0);
    for (int c = 0; c < Cols; ++c) {
        G.SetCells(c, 0, QStringLiteral("H%1").arg(c) + Pad);
        for (int r = 1; r < Rows; ++r)
            G.SetCells(c, r, QStringLiteral("R%1C%2").arg(r).arg(c) + Pad);
    }
}

class GridPrintTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        Printer()->OutputFileName = Pdf();
        Printer()->Resolution = 300;
    }
    void TearDown() override
    {
        Printer()->OutputFileName.clear();
        Printer()->Resolution = 1200;
        GuiTest::TearDown();
    }
    QString Pdf() const { return FDir.filePath(QStringLiteral("grid.pdf")); }
    QTemporaryDir FDir;
};

} // namespace

// Three pages numbered "1/3" .. "3/3" at the bottom right, every cell on its
// page in its row, header repeated, the page count also in the grid's state.
TEST_F(GridPrintTest, PagesNumbersAndCellsInPdf)
{
    TLoomStringGrid g;
    const int rows = 10;
    Fill(g, 3, rows);
    g.PrintSettings()->PageNr = ppBottomRight;
    g.PrintSettings()->RepeatFixedRows = true;
    // Breaks after rows 3 and 6.
    g.OnPrintNewPage = [](TObject *, int ARow, bool &NewPage) { NewPage = ARow == 4 || ARow == 7; };
    Print(&g);
    ASSERT_EQ(g.PrintNrOfPages, 3);
    EXPECT_EQ(PdfPages(Pdf()), 3);
    const QStringList pages = PdfPageTexts(Pdf());
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_TRUE(pages[p].contains(QRegularExpression(QStringLiteral("\\b%1/3\\s*$").arg(p + 1),
                                                         QRegularExpression::MultilineOption)))
            << pages[p].toStdString();
        // The header row comes again at the top of every page.
        EXPECT_TRUE(pages[p].contains(QRegularExpression(QStringLiteral("H0\\s+H1\\s+H2"))));
    }
    // Each row on its page, its cells in order on one line.
    const int first[] = {1, 4, 7}, last[] = {3, 6, 9};
    for (int p = 0; p < 3; ++p) {
        for (int r = 1; r < rows; ++r) {
            const bool here = r >= first[p] && r <= last[p];
            EXPECT_EQ(pages[p].contains(QRegularExpression(
                          QStringLiteral("R%1C0\\s+R%1C1\\s+R%1C2").arg(r))), here) << p << " " << r;
        }
    }
}

// A grid wider than the page: strips of columns, pages numbered page-strip.
TEST_F(GridPrintTest, WideGridPrintsStripsNumberedPageDashStrip)
{
    TLoomStringGrid g;
    Fill(g, 8, 7, QStringLiteral("-wide-column-text"));
    g.PrintSettings()->PageNr = ppBottomCenter;
    g.OnPrintNewPage = [](TObject *, int ARow, bool &NewPage) { NewPage = ARow == 4; };
    Print(&g);
    const QStringList pages = PdfPageTexts(Pdf());
    ASSERT_EQ(pages.size(), 4);
    const QStringList numbers{QStringLiteral("1-1"), QStringLiteral("2-1"), QStringLiteral("1-2"),
                              QStringLiteral("2-2")};
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(pages[p].contains(numbers[p])) << p;
    // The first strip holds column 0, the second the last column.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("R1C0")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("R1C7")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("R1C7")));
    EXPECT_TRUE(pages[3].contains(QStringLiteral("R6C7")));
}

// One column wider than the page gets a strip of its own.
TEST_F(GridPrintTest, ColumnWiderThanPageIsAStripAlone)
{
    TLoomStringGrid g;
    Fill(g, 3, 3);
    g.SetCells(1, 1, QString(400, u'W'));
    int strips = 0;
    g.OnPrintPage = [&](TObject *, TCanvas *, int, int, int) { ++strips; };
    Print(&g);
    EXPECT_EQ(g.PrintNrOfPages, 3);
    EXPECT_EQ(g.PrintColStart, 2);
    EXPECT_EQ(g.PrintColEnd, 2);
    EXPECT_GE(strips, 3);
}

// Fit to page: a narrow grid keeps its widths when shrinking, and fills the
// width between the margins when always fitted.
TEST_F(GridPrintTest, FitToPage)
{
    TLoomStringGrid g;
    Fill(g, 3, 4);
    g.PrintSettings()->LeftSize = 100;
    g.PrintSettings()->RightSize = 100;
    const auto widths = [&] {
        std::vector<int> w;
        for (int c = 0; c < 3; ++c)
            w.push_back(g.PrintColWidth(c));
        return w;
    };
    Print(&g);
    const std::vector<int> natural = widths();
    const int page = g.PrintPageRect.Right;
    ASSERT_GT(page, 1000);

    g.PrintSettings()->FitToPage = fpShrink;
    Print(&g);
    EXPECT_EQ(widths(), natural);

    g.PrintSettings()->FitToPage = fpAlways;
    Print(&g);
    const std::vector<int> fitted = widths();
    int total = 0;
    for (int w : fitted)
        total += w + 20;
    EXPECT_GT(fitted[0], natural[0] * 3);
    EXPECT_LE(total, page - 200);
    EXPECT_GE(total, page - 200 - 3);
    EXPECT_EQ(g.PrintPageWidth, total);
}

// A custom fit offers the scale, and a refusal keeps the widths.
TEST_F(GridPrintTest, CustomFitAsksAndMayRefuse)
{
    TLoomStringGrid g;
    Fill(g, 3, 4);
    Print(&g);
    const int natural = g.PrintColWidth(1);
    g.PrintSettings()->FitToPage = fpCustom;
    double offered = 0;
    g.OnFitToPage = [&](TObject *, double &Scale, bool &Allow) {
        offered = Scale;
        Allow = false;
    };
    Print(&g);
    EXPECT_GT(offered, 1.0);
    EXPECT_EQ(g.PrintColWidth(1), natural);
}

// Row heights: the tallest measured cell plus an eighth, and grid heights
// converted from screen pixels less 4 with NoAutoSizeRow.
TEST_F(GridPrintTest, RowHeights)
{
    TLoomStringGrid g;
    Fill(g, 2, 4);
    g.OnCustomCellSize = [](TObject *, TCanvas *, int, int ARow, TPoint &Size, bool) {
        if (ARow == 2)
            Size.Y = 80;
    };
    std::map<int, int> heights;
    g.OnPrintSetRowHeight = [&](TObject *, int ARow, int &Height) { heights[ARow] = Height; };
    Print(&g);
    EXPECT_EQ(heights[2], 90);

    // Offsets of the last row with one and with three rows of 24 and of 48
    // pixels: the pad and spacing cancel out, the contents heights remain.
    g.OnCustomCellSize = nullptr;
    g.PrintSettings()->NoAutoSizeRow = true;
    const auto bottomAfter = [&](int Rows, int Pixels) {
        g.SetRowCount(Rows);
        for (int r = 0; r < Rows; ++r)
            g.SetRowHeights(r, Pixels);
        int y = 0;
        g.OnPrintPageDone = [&](TObject *, TCanvas *, int, int Offset, int, int, int) { y = Offset; };
        Print(&g);
        return y;
    };
    const int d24 = bottomAfter(1, 24) - bottomAfter(3, 24);
    const int d48 = bottomAfter(1, 48) - bottomAfter(3, 48);
    EXPECT_EQ(d48 - d24, 2 * ((127 - 4) - (64 - 4)));
}

// 10,000 rows print, page by page, to the last row; the page count of the
// PDF is the one counted.
TEST_F(GridPrintTest, TenThousandRows)
{
    TLoomStringGrid g;
    Fill(g, 4, 10001);
    g.PrintSettings()->PageNr = ppBottomRight;
    Print(&g);
    EXPECT_GT(g.PrintNrOfPages, 100);
    EXPECT_EQ(PdfPages(Pdf()), g.PrintNrOfPages);
    const QStringList pages = PdfPageTexts(Pdf());
    ASSERT_EQ(pages.size(), g.PrintNrOfPages);
    EXPECT_TRUE(pages.last().contains(QStringLiteral("R10000C3")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("%1/%1").arg(g.PrintNrOfPages)));
}

// A row taller than an empty page is placed alone, cut at the page, and the
// job ends; the next row starts the next page.
TEST_F(GridPrintTest, RowTallerThanPageEnds)
{
    TLoomStringGrid g;
    Fill(g, 2, 4);
    g.MultilineCells = true;
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("line%1").arg(i);
    g.SetCells(1, 2, lines.join(QStringLiteral("\r\n")));
    Print(&g);
    EXPECT_EQ(g.PrintNrOfPages, 3);
    const QStringList pages = PdfPageTexts(Pdf());
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("line0")));
    EXPECT_FALSE(pages[1].contains(QStringLiteral("line299")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("R3C0")));
}

// FastPrint skips the counting pass and leaves no row out of a strip.
TEST_F(GridPrintTest, FastPrintPrintsEveryRow)
{
    TLoomStringGrid g;
    Fill(g, 3, 400);
    Print(&g);
    const int pages = g.PrintNrOfPages;
    ASSERT_GE(pages, 5);
    g.FastPrint = true;
    Print(&g);
    EXPECT_EQ(PdfPages(Pdf()), pages);
    EXPECT_TRUE(PdfPageTexts(Pdf()).join(QString()).contains(QStringLiteral("R399C2")));
}

// Columns past 511 print: the layout is sized by the range.
TEST_F(GridPrintTest, ColumnsPast511Print)
{
    TLoomStringGrid g;
    g.SetColCount(600);
    g.SetRowCount(3);
    g.SetCells(515, 1, QStringLiteral("far515"));
    g.SetCells(590, 2, QStringLiteral("far590"));
    PrintRect(&g, TGridRect(505, 0, 599, 2));
    const QString all = PdfPageTexts(Pdf()).join(QString());
    EXPECT_TRUE(all.contains(QStringLiteral("far515")));
    EXPECT_TRUE(all.contains(QStringLiteral("far590")));
    EXPECT_THROW(g.PrintColWidth(515), ELoomGridError);
}

// An empty page range from OnPrintStart prints nothing and writes no file.
TEST_F(GridPrintTest, PrintStartMayCancel)
{
    TLoomStringGrid g;
    Fill(g, 2, 5);
    int asked = 0;
    g.OnPrintStart = [&](TObject *, int NrOfPages, int &From, int &To) {
        asked = NrOfPages;
        From = 0;
        To = 0;
    };
    Print(&g);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(Pdf()));
}

// The preview draws the asked page alone into the image; the counting pass
// fires no page events.
TEST_F(GridPrintTest, PreviewDrawsPageTwoAlone)
{
    TLoomStringGrid g;
    Fill(g, 3, 300);
    QImage img(420, 594, QImage::Format_RGB32);
    img.fill(Qt::white);
    TCanvas canvas(&img);
    const TRect page(0, 0, 420, 594);
    std::set<int> drawnRows;
    std::vector<int> pageEvents, doneEvents;
    g.OnCustomCellDraw = [&](TObject *, TCanvas *, int, int ARow, TGridDrawState, const TRect &, bool Printing) {
        EXPECT_TRUE(Printing);
        drawnRows.insert(ARow);
    };
    g.OnPrintPage = [&](TObject *, TCanvas *, int PageNr, int, int) { pageEvents.push_back(PageNr); };
    g.OnPrintPageDone = [&](TObject *, TCanvas *, int, int, int LastPage, int, int) {
        doneEvents.push_back(LastPage);
    };
    PrintPreview(&g, &canvas, page);
    const int pages = g.PrintNrOfPages;
    ASSERT_GE(pages, 3);
    // Drawing passes fire the page events once per page, counting passes none.
    EXPECT_EQ(int(doneEvents.size()), pages);

    drawnRows.clear();
    SetPreviewPage(&g, 2);
    img.fill(Qt::white);
    PrintPreview(&g, &canvas, page);
    ASSERT_FALSE(drawnRows.empty());
    // Page 2 holds neither the first rows nor the last.
    EXPECT_GT(*drawnRows.begin(), 1);
    EXPECT_LT(*drawnRows.rbegin(), 299);
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 128;
    EXPECT_GT(dark, 500);
    EXPECT_FALSE(g.IsPrintPreview);
}

// Header and footer: the page number text with prefix and suffix, title and
// the offset settings; the page-number event may replace the text.
TEST_F(GridPrintTest, HeaderFooterTexts)
{
    TLoomStringGrid g;
    Fill(g, 2, 3);
    TPrintSettings *s = g.PrintSettings();
    s->PageNr = ppTopRight;
    s->PagePrefix = QStringLiteral("Page");
    s->PageNumberOffset = 4;
    s->Title = ppTopLeft;
    s->TitleText = QStringLiteral("Point list");
    s->Date = ppBottomLeft;
    s->DateFormat = QStringLiteral("yyyy");
    Print(&g);
    QString text = PdfPageTexts(Pdf()).value(0);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Point list.*Page 5"))));
    EXPECT_TRUE(text.contains(QString::number(QDate::currentDate().year())));
    g.OnPrintGetPageNum = [](TObject *, int PageNum, int PageColNum, QString &Text) {
        Text = QStringLiteral("p%1s%2").arg(PageNum).arg(PageColNum);
    };
    Print(&g);
    EXPECT_TRUE(PdfPageTexts(Pdf()).value(0).contains(QStringLiteral("Page p1s1")));
}

// Cancel from the event ends the job after the current page.
TEST_F(GridPrintTest, CancelEndsAfterPage)
{
    TLoomStringGrid g;
    Fill(g, 3, 400);
    g.OnPrintCancel = [](TObject *, int PageNr, bool &Cancel) { Cancel = PageNr == 2; };
    Print(&g);
    EXPECT_EQ(PdfPages(Pdf()), 2);
}

// The preview window: page 1 first, the next button turns to page 2 and
// draws it, the previous button is off on the first page.
TEST_F(GridPrintTest, PreviewWindowTurnsPages)
{
    TLoomStringGrid g;
    Fill(g, 3, 10);
    g.OnPrintNewPage = [](TObject *, int ARow, bool &NewPage) { NewPage = ARow == 4 || ARow == 7; };
    TGridPreviewForm form(nullptr, &g);
    form.Show();
    ProcessMessages();
    EXPECT_EQ(form.L_Page->Caption(), QStringLiteral("Page 1 of 3"));
    EXPECT_FALSE(form.Btn_Prev->Enabled());
    const QImage first = form.PageImage();
    Click(form.Btn_Next);
    ProcessMessages();
    EXPECT_EQ(form.Page(), 2);
    EXPECT_EQ(form.L_Page->Caption(), QStringLiteral("Page 2 of 3"));
    EXPECT_NE(form.PageImage(), first);
    Click(form.Btn_Next);
    ProcessMessages();
    EXPECT_EQ(form.L_Page->Caption(), QStringLiteral("Page 3 of 3"));
    EXPECT_FALSE(form.Btn_Next->Enabled());
    form.Hide();
}

// The preview lays out the printer's page: a 200-row grid shows as many
// pages as the printout, page 2 (turned with Page Down) holds the rows of the
// PDF's page 2, Page Up turns back, the Print button names the PDF it wrote,
// and Escape closes the window.
TEST_F(GridPrintTest, PreviewPagesAreThePrintout)
{
    TLoomStringGrid g;
    Fill(g, 4, 201);
    Print(&g);
    const int pdfPages = PdfPages(Pdf());
    ASSERT_GE(pdfPages, 3);
    QSet<int> pdfRows; // rows on the PDF's page 2
    const QString page2 = Poppler(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                                   QStringLiteral("-layout"), Pdf(), QStringLiteral("-")});
    for (const auto &m : QRegularExpression(QStringLiteral("\\bR(\\d+)C0\\b")).globalMatch(page2))
        pdfRows.insert(m.captured(1).toInt());
    ASSERT_FALSE(pdfRows.isEmpty()) << page2.toStdString();
    QFile::remove(Pdf());

    // The rows the preview lays out on each page it draws: a page ends before
    // the row the page event names.
    std::map<int, int> nextRow;
    g.OnPrintPageDone = [&](TObject *, TCanvas *, int LastRow, int, int LastPage, int, int) {
        if (g.IsPrintPreview)
            nextRow[LastPage] = LastRow;
    };
    ScopedMessageBoxes boxes;
    TGridPreviewForm form(nullptr, &g);
    QImage first;
    const int result = RunModal(
        &form, {[&] {
                    EXPECT_EQ(form.L_Page->Caption(), QStringLiteral("Page 1 of %1").arg(pdfPages));
                    first = form.PageImage();
                    nextRow.clear();
                    PressKey(VK_NEXT);
                },
                [&] {
                    EXPECT_EQ(form.L_Page->Caption(), QStringLiteral("Page 2 of %1").arg(pdfPages));
                    ASSERT_TRUE(nextRow.count(1) && nextRow.count(2));
                    EXPECT_EQ(nextRow[1], *std::min_element(pdfRows.begin(), pdfRows.end()));
                    EXPECT_EQ(nextRow[2] - 1, *std::max_element(pdfRows.begin(), pdfRows.end()));
                    EXPECT_EQ(nextRow[2] - nextRow[1], int(pdfRows.size()));
                    EXPECT_NE(form.PageImage(), first);
                    PressKey(VK_PRIOR);
                },
                [&] {
                    EXPECT_EQ(form.L_Page->Caption(), QStringLiteral("Page 1 of %1").arg(pdfPages));
                    EXPECT_EQ(form.PageImage(), first);
                    Click(form.Btn_Print);
                },
                [&] {
                    ASSERT_EQ(boxes->Count(), 1);
                    EXPECT_TRUE(boxes->Last().Text.contains(Pdf())) << boxes->Last().Text.toStdString();
                    EXPECT_EQ(PdfPages(Pdf()), pdfPages);
                    PressKey(VK_ESCAPE);
                }});
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(form.Visible());
}

// Without a printer the pages go to a PDF named after the job in the home
// folder; a second printout under the same name takes a new name and leaves
// the first file as it was, and each print says where its pages went.
TEST_F(GridPrintTest, WithoutAPrinterAnEarlierPrintoutIsKept)
{
    if (!TPrinter::Printers().isEmpty())
        GTEST_SKIP() << "a system printer is installed";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    Printer()->OutputFileName.clear();
    TLoomStringGrid g;
    Fill(g, 3, 5);
    g.PrintSettings()->JobName = QStringLiteral("Plant points");
    const QString first = Print(&g);
    EXPECT_EQ(first, QDir(home.path()).filePath(QStringLiteral("Plant points.pdf")));
    const QByteArray firstBytes = [&] {
        QFile f(first);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(firstBytes.isEmpty());
    g.SetCells(0, 1, QStringLiteral("changed"));
    const QString second = Print(&g);
    EXPECT_EQ(second, QDir(home.path()).filePath(QStringLiteral("Plant points (2).pdf")));
    QFile f(first);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), firstBytes);
    EXPECT_TRUE(PdfPageTexts(second).join(QString()).contains(QStringLiteral("changed")));
    // A print the start event cancels says it printed nothing.
    g.OnPrintStart = [](TObject *, int, int &From, int &) { From = 0; };
    EXPECT_TRUE(Print(&g).isEmpty());
    qputenv("HOME", oldHome);
}

// The preview's page fills the window as the user sizes it, the button bar
// stays below it; the zoom button shows the page as large as on paper (the
// wheel moving down it) and back; Page Down and Escape keep their work.
TEST_F(GridPrintTest, PreviewPageFollowsTheWindowAndShowsFullSize)
{
    TLoomStringGrid g;
    Fill(g, 3, 10);
    g.OnPrintNewPage = [](TObject *, int ARow, bool &NewPage) { NewPage = ARow == 4 || ARow == 7; };
    TGridPreviewForm form(nullptr, &g);
    form.Show();
    ProcessMessages();
    const auto inside = [&](TControl *C) {
        return C->Left() >= 0 && C->Top() >= 0 && C->Left() + C->Width() <= form.ClientWidth() &&
               C->Top() + C->Height() <= form.ClientHeight();
    };
    int previous = 0;
    for (const TPoint &size : {TPoint(560, 420), TPoint(1000, 740), TPoint(640, 500)}) {
        SCOPED_TRACE(testing::Message() << size.X << "x" << size.Y);
        form.SetBounds(0, 0, size.X, size.Y);
        ProcessMessages();
        const QImage &page = form.PageImage();
        // Fitted: as wide or as high as the room for it.
        EXPECT_TRUE(page.width() == form.Pnl_Page->Width() || page.height() == form.Pnl_Page->Height())
            << page.width() << "x" << page.height() << " in " << form.Pnl_Page->Width() << "x"
            << form.Pnl_Page->Height();
        EXPECT_GE(page.height(), form.ClientHeight() - 100);
        EXPECT_NE(page.width(), previous);
        previous = page.width();
        for (TControl *c : {static_cast<TControl *>(form.Pnl_Page), static_cast<TControl *>(form.Btn_Print),
                            static_cast<TControl *>(form.Btn_Close), static_cast<TControl *>(form.Btn_Zoom)})
            EXPECT_TRUE(inside(c)) << c->Name().toStdString();
        EXPECT_LE(form.Pnl_Page->Top() + form.Pnl_Page->Height(), form.Btn_Print->Top());
    }
    const int fitted = form.PageImage().width();
    Click(form.Btn_Zoom);
    ProcessMessages();
    EXPECT_EQ(form.PageImage().width(), int(std::lround(Printer()->PageWidth() * 96.0 / Printer()->Resolution)));
    EXPECT_GT(form.PageImage().height(), form.Pnl_Page->Height());
    const int top = form.Img_Page->Top();
    Wheel(form.Img_Page, -240);
    EXPECT_EQ(form.Img_Page->Top(), top - 80) << "the wheel moves down the page";
    PressKey(VK_NEXT);
    EXPECT_EQ(form.L_Page->Caption(), QStringLiteral("Page 2 of 3"));
    Click(form.Btn_Zoom);
    ProcessMessages();
    EXPECT_EQ(form.PageImage().width(), fitted);
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(form.Visible());
}
