// THTMLHintWindow: hints in the cell markup and wide-encoded hints, sized to
// their text and held on their monitor; the grid module's hint font name.

#include "grid/gridwindows.h"

#include "controls/celltext.h"
#include "controls/htmlengine.h"
#include "grid/stringgrid.h"
#include "platform/ui/canvas.h"

namespace {

QString &HintFontName()
{
    static QString name;
    return name;
}

// The widest hint text laid out.
constexpr int MaxHintTextWidth = 1008;
// Room around the text: wide texts, HTML texts, and vertically.
constexpr int WideMarginX = 8;
constexpr int HtmlMarginX = 16;
constexpr int MarginY = 4;
// The gap kept to the monitor's right and bottom edges.
constexpr int MonitorGap = 2;

} // namespace

QString GridHintFontName() { return HintFontName(); }
void SetGridHintFontName(const QString &Name) { HintFontName() = Name; }

void THTMLHintWindow::CreateParams(TCreateParams &Params)
{
    THintWindow::CreateParams(Params);
    Params.Style &= ~DWORD(WS_BORDER);
    // The window manager draws the shadow where it draws any.
    Params.WindowClassStyle |= CS_DROPSHADOW;
}

void THTMLHintWindow::ActivateHintData(const TRect &Rect, const QString &AHint, void *AData)
{
    if (auto *grid = dynamic_cast<TLoomStringGrid *>(static_cast<TObject *>(AData))) {
        FImages = grid->GridImages;
        FPictureContainer = dynamic_cast<TPictureContainer *>(grid->PictureContainer);
    }
    THintWindow::ActivateHintData(Rect, AHint, AData);
}

void THTMLHintWindow::Measure(const QString &Text, int Left, int MaxWidth, int &W, int &H, QString *Decoded)
{
    TCanvas *c = Canvas();
    c->Font()->Assign(Font());
    TRect r(Left, 0, Left + MaxWidth, 0);
    if (ClassifyCellText(Text, true) == ctkWide) {
        c->Font()->SetName(GridHintFontName());
        QString wide = DecodeWideCellText(Text);
        if (Decoded)
            *Decoded = wide;
        H = c->DrawTextEx(wide, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        W = r.Width();
        return;
    }
    THtmlCellParams p;
    p.Images = FImages;
    p.PictureContainer = FPictureContainer;
    p.MeasureOnly = true;
    THtmlCellResult res;
    r.Bottom = 4096;
    DrawHtmlCell(c, Text, r, p, res);
    W = res.XSize;
    H = res.YSize;
}

TRect THTMLHintWindow::CalcHintRect(int MaxWidth, const QString &AHint, void *)
{
    int w = 0, h = 0;
    Measure(AHint, 0, MaxWidth, w, h, nullptr);
    return TRect(0, 0, w, h);
}

void THTMLHintWindow::ActivateHint(const TRect &Rect, const QString &AHint)
{
    SetCaption(AHint);
    int w = 0, h = 0;
    const bool wide = ClassifyCellText(AHint, true) == ctkWide;
    Measure(AHint, Rect.Left, MaxHintTextWidth, w, h, wide ? &FWideCaption : nullptr);
    FTextWidth = w;
    FTextHeight = h;
    TRect r(Rect.Left, Rect.Top, Rect.Left + w + (wide ? WideMarginX : HtmlMarginX), Rect.Top + h + MarginY);
    if (Screen) {
        const TMonitor m = Screen->MonitorFromPoint(TPoint(r.Left, r.Top));
        if (r.Right > m.Left() + m.Width())
            OffsetRect(r, m.Left() + m.Width() - r.Width() - MonitorGap - r.Left, 0);
        if (r.Bottom > m.Top() + m.Height())
            OffsetRect(r, 0, m.Top() + m.Height() - r.Height() - MonitorGap - r.Top);
    }
    SetBounds(r.Left, r.Top, r.Width(), r.Height());
    SetVisibleValue(true);
    ShowWindow(SW_SHOWNOACTIVATE);
    Invalidate();
}

void THTMLHintWindow::Paint()
{
    TCanvas *c = Canvas();
    const TRect cr = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(cr);
    // A raised frame: light top and left, dark bottom and right.
    c->Pen()->SetColor(cl3DLight);
    c->MoveTo(cr.Left, cr.Bottom - 2);
    c->LineTo(cr.Left, cr.Top);
    c->LineTo(cr.Right - 1, cr.Top);
    c->Pen()->SetColor(cl3DDkShadow);
    c->MoveTo(cr.Left, cr.Bottom - 1);
    c->LineTo(cr.Right - 1, cr.Bottom - 1);
    c->LineTo(cr.Right - 1, cr.Top - 1);

    TRect tr(cr.Left + 4, 0, cr.Right - 4, 0);
    tr.Top = cr.Top + (cr.Height() - FTextHeight) / 2;
    tr.Bottom = tr.Top + FTextHeight + 8;
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsClear);
    if (ClassifyCellText(Caption(), true) == ctkWide) {
        c->Font()->SetName(GridHintFontName());
        QString wide = FWideCaption;
        c->DrawTextEx(wide, tr, DT_NOPREFIX | DT_SINGLELINE);
        return;
    }
    THtmlCellParams p;
    p.Images = FImages;
    p.PictureContainer = FPictureContainer;
    p.BiDiMode = int(BiDiMode());
    THtmlCellResult res;
    DrawHtmlCell(c, Caption(), tr, p, res);
}
