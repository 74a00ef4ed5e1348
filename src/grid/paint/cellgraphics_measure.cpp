// Measuring cell texts: the size a cell's text needs as the painter lays it
// out (plain, multi-line, word-wrapped, HTML, rich and rotated text).

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "grid/loomrichedit.h"

#include "controls/celltext.h"
#include "controls/htmlengine.h"

#include <cmath>
#include <numbers>

using namespace lwgrid;

TPoint TLoomStringGrid::GetCellTextSize(int ACol, int ARow)
{
    const TSize s = GetCellTextSize(ACol, ARow, false, false);
    return TPoint(s.cx, s.cy);
}

TSize TLoomStringGrid::GetCellTextSize(int ACol, int ARow, bool VS, bool SB)
{
    return CalcCellTextSize(ACol, DisplColIndex(ACol), VS, SB, ARow);
}

TSize TLoomStringGrid::CalcCellTextSize(int ACol, int DCol, bool VS, bool SB, int ARow)
{
    // Measured on the screen's canvas, so that a grid without a window
    // measures as it will paint.
    TCanvas *C = ScreenCanvas();
    QString text = GetFormattedCell(ACol, ARow);
    int kind = ClassifyCellText(text, EnableHTML);
    TGridDrawState state = 0;
    TBrush brush;
    GetFontProperties(DCol, ACol, ARow, state, C->Font(), &brush, true);
    const bool fixed = DCol < FixedCols() || ARow < FixedRows();
    if (fixed && ActiveCellShow && (d->FActiveCellFont->Style() & fsBold))
        C->Font()->SetStyle(C->Font()->Style() | fsBold);
    if (ZoomFactor != 0)
        C->Font()->SetSize(C->Font()->Size() + ZoomFactor);
    if (kind == ctkFormula) {
        text = GetCellTextForFilter(ACol, ARow);
        kind = ClassifyCellText(text, EnableHTML);
    }
    if (kind == ctkWide) {
        text = DecodeWideCellText(text);
        kind = ctkPlain;
    }

    TRect R = DCol >= 0 && DCol < ColCount() && ARow >= 0 && ARow < RowCount() ? CellRect(DCol, ARow) : TRect();
    if (R.IsEmpty()) {
        // A cell scrolled out of view measures in its own size.
        const int w = DCol >= 0 && DCol < ColCount() ? ColWidths(DCol) : DefaultColWidth();
        const int h = ARow >= 0 && ARow < RowCount() ? RowHeights(ARow) : DefaultRowHeight();
        R = TRect(0, 0, w, h);
    }
    if (XYOffsetTopLeftOnly) {
        R.Left += XYOffset.X;
        R.Top += XYOffset.Y;
    } else {
        InflateRect(R, -XYOffset.X, -XYOffset.Y);
    }
    if (VS)
        R.Right -= 17;

    if (kind == ctkHtml) {
        R.Bottom = 65535;
        if (!SB)
            R.Right = 65535;
        THtmlCellParams hp = d->HtmlCellSources();
        hp.MeasureOnly = true;
        hp.WordWrap = SB;
        THtmlCellResult res;
        DrawHtmlCell(C, text, R, hp, res);
        return TSize(res.XSize + 2, res.YSize + 2);
    }
    // Rich text measures its plain text in the font at its start; the size
    // is then what the hidden rich edit asks for laid out in the cell.
    TLoomRichEdit *rich = nullptr;
    if (kind == ctkRichText && !(ComponentState() & csDesigning)) {
        rich = RichEdit();
        rich->SetBounds(0, 0, 0, 0);
        rich->SetWordWrap(false);
        text = RichCellPlainText(text);
        rich->SetSelStart(0);
        RichFormatToFont(rich->SelFormat(), C->Font());
    }

    TSize size;
    int angle = 0;
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    const bool rotated = g && g->CellType == ctRotated;
    if (rotated)
        angle = g->CellAngle;
    if (SB) {
        InflateRect(R, -2, -2);
        if (EditMode() && DisplColIndex(ACol) == Col() && ARow == Row() && text.endsWith(u'\n'))
            text += u'w';
        TRect m = R;
        const UINT fmt = DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX | DT_EDITCONTROL |
                         (rotated ? DT_SINGLELINE : DT_WORDBREAK);
        const int h = C->DrawTextEx(text, m, fmt);
        size = TSize(R.Width(), h);
    } else {
        // Line breaks start new lines where the painter honours them: with
        // MultilineCells, and in a word-wrapped cell.
        bool ww = WordWrap();
        if (HasCellProperties(ACol, ARow))
            ww = CellProperties(ACol, ARow)->WordWrap();
        GetCellWordWrap(ACol, ARow, ww);
        const bool split = MultilineCells || ww;
        int widest = 0, lines = 0;
        QString rest = text;
        do {
            QString line = SplitFirstLine(rest, split);
            if (URLShow && !URLFull && kind == ctkPlain)
                StripUrlScheme(line);
            widest = std::max(widest, C->TextWidth(line));
            ++lines;
        } while (split && !rest.isEmpty());
        size = TSize(widest, C->TextHeight(QStringLiteral("gh")) * lines);
    }
    if (rich) {
        rich->SetBounds(0, 0, R.Width(), R.Height());
        rich->SetWordWrap(WordWrap());
        rich->Perform(EM_REQUESTRESIZE, 0, 0);
        size = TSize(rich->ReqWidth(), rich->ReqHeight() + 4);
    }
    if (rotated) {
        const double a = angle * std::numbers::pi / 180.0;
        const double w = size.cx, h = size.cy;
        const int sw = std::abs(std::abs(int(std::trunc(h * std::sin(a)))) - std::abs(int(std::trunc(w * std::cos(a)))));
        const int sh = std::abs(std::abs(int(std::trunc(h * std::cos(a)))) - std::abs(int(std::trunc(w * std::sin(a)))));
        size = TSize(sw + 12, sh + 12);
    }
    return size;
}
