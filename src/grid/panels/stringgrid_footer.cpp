// The floating footer: the settings that show a strip under the grid's cells
// (the grid's last row kept in view, a preview of one cell of the current
// row, a template filled from the current row, or the application's own
// painting) and the panel that paints it, shows the last row's hints and
// reports clicks on it.

#include "grid/stringgrid_p.h"

#include "controls/htmlengine.h"
#include "controls/htmlpicture.h"
#include "controls/htmltext.h"
#include "platform/rtl/sysutils.h"
#include "grid/panels/panels_p.h"

using namespace lwgrid;

// ===========================================================================
// Template

QString ExpandFooterTemplate(const QString &Template, const std::function<QString(int)> &Column, bool Html)
{
    QString rest = Template, result;
    for (;;) {
        const qsizetype open = rest.indexOf(QLatin1String("<#"));
        if (open < 0)
            break;
        const qsizetype close = rest.indexOf(u'>', open + 2);
        // An unclosed token ends the expansion: what follows stays as it is,
        // also for the HTML painter, which would take "<" for a tag.
        if (close < 0)
            return result + rest.left(open) + (Html ? EncodeHtmlEntities(rest.mid(open), false) : rest.mid(open));
        result += rest.left(open);
        int col = 0;
        if (TryStrToInt(rest.mid(open + 2, close - open - 2), col) && Column)
            result += Column(col);
        rest = rest.mid(close + 1);
    }
    return result + rest;
}

// ===========================================================================
// TFloatingFooter

TFloatingFooter::TFloatingFooter(TComponent *AGrid) : FGrid(AGrid) {}

TLoomStringGrid *TFloatingFooter::Grid() const
{
    auto *g = dynamic_cast<TLoomStringGrid *>(FGrid);
    return g && !(g->ComponentState() & csDestroying) ? g : nullptr;
}

void TFloatingFooter::Invalidate()
{
    if (TLoomStringGrid *g = Grid(); g && g->FooterPanel())
        g->FooterPanel()->Invalidate();
}

void TFloatingFooter::SetVisible(bool Value)
{
    FVisible = Value;
    TLoomStringGrid *g = Grid();
    if (!g)
        return;
    if (TFooterPanel *p = g->FooterPanel()) {
        p->SetHeight(Value ? std::max(0, FHeight - 1) : 0);
        p->SetVisible(Value);
        g->SetFixedFooters(p->Visible() && FFooterStyle == fsFixedLastRow ? 1 : 0);
    }
    g->SetHideLastRow(Value && FFooterStyle == fsFixedLastRow);
    g->Invalidate();
}

void TFloatingFooter::SetFooterStyle(TFooterStyle Value)
{
    FFooterStyle = Value;
    TLoomStringGrid *g = Grid();
    if (!g)
        return;
    // FixedFooters follows only the next write of Visible.
    g->SetHideLastRow(Value == fsFixedLastRow && FVisible);
    g->Invalidate();
    Invalidate();
}

void TFloatingFooter::SetColor(TColor Value)
{
    FColor = Value;
    Invalidate();
}

void TFloatingFooter::SetBorderColor(TColor Value)
{
    if (FBorderColor == Value)
        return;
    FBorderColor = Value;
    Invalidate();
}

void TFloatingFooter::SetCustomTemplate(const QString &Value)
{
    FCustomTemplate = Value;
    Invalidate();
}

void TFloatingFooter::SetColumn(int Value)
{
    FColumn = Value;
    Invalidate();
}

void TFloatingFooter::SetShowHint(bool Value)
{
    FShowHint = Value;
    if (TLoomStringGrid *g = Grid(); g && g->FooterPanel()) {
        TFooterPanel *p = g->FooterPanel();
        p->SetShowHint(Value);
        // The application asks a control for its hint only when it has one;
        // the text itself comes from the grid's OnGridHint.
        p->SetHint(Value ? QStringLiteral(" ") : QString());
    }
}

void TFloatingFooter::SetHeight(int Value)
{
    FHeight = Value;
    if (TLoomStringGrid *g = Grid(); g && g->FooterPanel() && Value > 0)
        g->FooterPanel()->SetHeight(Value - 1);
}

int TFloatingFooter::GetColumnCalc(int ACol) const
{
    TLoomStringGrid *g = Grid();
    if (!g || g->RowCount() < 1)
        return acNONE;
    const int r = g->RowCount() - 1;
    return g->HasCellProperties(ACol, r) ? int(g->CellProperties(ACol, r)->CalcType()) : int(acNONE);
}

void TFloatingFooter::SetColumnCalc(int ACol, int CalcType)
{
    TLoomStringGrid *g = Grid();
    if (!g || g->RowCount() < 1)
        return;
    g->CellProperties(ACol, g->RowCount() - 1)->SetCalcType(TColumnCalcType(CalcType));
    g->CalcFooter(ACol);
}

void TFloatingFooter::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TFloatingFooter *>(Source);
    if (!s)
        return;
    CalculateHiddenRows = s->CalculateHiddenRows;
    FColor = s->FColor;
    FColumn = s->FColumn;
    FCustomTemplate = s->FCustomTemplate;
    FFooterStyle = s->FFooterStyle;
    SetVisible(s->FVisible);
    SetShowHint(s->FShowHint);
}

// ===========================================================================
// TFooterPanel

namespace {

// Looks whose scrollable columns get a white line at their start.
bool RaisedLook(TGridLook L) { return L == glSoft || L == glRAZ || L == glXP || L == glVista; }

// The grid's space of one column: its width and its line.
int ColumnExtent(TLoomStringGrid *g, int c)
{
    const int w = g->ColWidths(c);
    return w > 0 ? w + g->GridLineWidth() : 0;
}

} // namespace

TFooterPanel::TFooterPanel(TComponent *AOwner, const TFooterPaintSources *Sources)
    : TCustomPanel(AOwner), FSources(Sources)
{
    SetAlign(alBottom);
    SetHeight(0);
    SetBorderWidth(0);
    SetBevelOuter(bvNone);
    SetShowCaption(false);
}

TLoomStringGrid *TFooterPanel::Grid() const
{
    auto *g = dynamic_cast<TLoomStringGrid *>(Owner());
    return g && !(g->ComponentState() & csDestroying) ? g : nullptr;
}

void TFooterPanel::CreateWnd()
{
    TCustomPanel::CreateWnd();
    TLoomStringGrid *g = Grid();
    if (!g)
        return;
    SetHeight(g->FloatingFooter()->Visible() ? g->FloatingFooter()->Height() : 0);
    Fire(g->OnCreatedFloatingFooter, g);
}

int TFooterPanel::ColumnAt(int X)
{
    TLoomStringGrid *g = Grid();
    if (!g)
        return -1;
    if (g->BiDiMode() == bdRightToLeft)
        X = ClientWidth() - X;
    int sum = 0;
    int c = 0;
    for (; c < g->FixedCols() && c < g->ColCount() && sum < X; ++c)
        sum += ColumnExtent(g, c);
    int found = g->LeftCol() - 1;
    for (c = g->LeftCol(); c < g->ColCount() && sum < X; ++c) {
        sum += ColumnExtent(g, c);
        found = c;
    }
    if (c >= g->ColCount() && sum < X)
        return -1;
    return found;
}

void TFooterPanel::Paint()
{
    TLoomStringGrid *g = Grid();
    TCanvas *cv = Canvas();
    const TRect cr = ClientRect();
    cv->Brush()->SetStyle(bsSolid);
    if (!g) {
        cv->Brush()->SetColor(Color());
        cv->FillRect(cr);
        return;
    }
    TFloatingFooter *ff = g->FloatingFooter();
    const bool rtl = g->BiDiMode() == bdRightToLeft;
    const int cw = cr.Width();
    auto mirror = [&](TRect r) { return rtl ? TRect(cw - r.Right, r.Top, cw - r.Left, r.Bottom) : r; };

    // The strip covers the fixed columns and those from LeftCol on.
    int width = 0;
    for (int c = 0; c < g->FixedCols() && c < g->ColCount(); ++c)
        width += ColumnExtent(g, c);
    for (int c = g->LeftCol(); c < g->ColCount(); ++c)
        width += ColumnExtent(g, c);
    const TRect strip(0, 0, width, cr.Bottom);
    cv->Brush()->SetColor(g->Color());
    cv->FillRect(mirror(TRect(width, 0, std::max(width, cr.Right), cr.Bottom)));
    cv->Brush()->SetColor(ff->Color());

    // The cell painter clips rectangles above and left of the grid's fixed
    // cells, so a cell is painted into a bitmap at a place the grid would
    // show it and copied from there. The last row is painted as a row, not
    // as the row the footer hides.
    auto paintCell = [&](int ACol, int ARow, const TRect &R, TGridDrawState State) {
        if (R.Width() <= 0 || R.Height() <= 0)
            return;
        const int ox = g->FixedColsWidth(), oy = g->FixedRowsHeight();
        TBitmap bmp(ox + R.Width(), oy + R.Height());
        const TRect at(ox, oy, ox + R.Width(), oy + R.Height());
        const bool hidden = g->HideLastRow();
        g->SetHideLastRow(false);
        try {
            g->PaintCellExt(bmp.Canvas(), ACol, ARow, at, State);
            // The frame paints no contents off the grid; they go inside the
            // lines as on the grid.
            TRect content = at;
            if (State & gdFixed) {
                content.Right -= 1;
                content.Bottom -= 2;
            } else {
                InflateRect(content, -g->GridLineWidth(), -g->GridLineWidth());
            }
            g->DrawCellContents(bmp.Canvas(), ACol, ARow, content, State);
        } catch (...) {
            g->SetHideLastRow(hidden);
            throw;
        }
        g->SetHideLastRow(hidden);
        cv->CopyRect(mirror(R), bmp.Canvas(), at);
    };

    switch (ff->FooterStyle()) {
    case fsFixedLastRow: {
        cv->FillRect(mirror(strip));
        const int R = g->RowCount() - 1;
        if (R < 0)
            break;
        const TGridOptions opts = g->Options();
        const bool vert = (opts & goFixedVertLine) != 0;
        const bool horz = (opts & goFixedHorzLine) != 0;
        const bool raised = RaisedLook(g->Look()) && !g->Flat();
        const int top = horz ? 1 : 0;
        const int rowH = g->RowHeights(R);
        auto line = [&](TColor Color, int x1, int y1, int x2, int y2) {
            cv->Pen()->SetColor(Color);
            if (rtl) {
                x1 = cw - 1 - x1;
                x2 = cw - 1 - x2;
            }
            PenLine(cv, x1, y1, x2, y2);
        };
        // One column's lines, then its cell.
        auto column = [&](int c, int x, bool fixed) {
            const int ext = ColumnExtent(g, c);
            if (ext <= 0)
                return;
            if (vert && raised)
                line(clWhite, x, cr.Bottom - 1, x, -1);
            if (horz)
                line(g->GridLineColor(), x, 0, x + ext, 0);
            if (vert)
                line(!fixed && g->Look() == glVista ? g->GridLineColor() : TColor(0x808080), x + ext - 1, 0,
                     x + ext - 1, cr.Bottom);
            const int rc = g->RealColIndex(c);
            if (!g->IsBaseCell(c, R))
                return;
            int w = 0;
            const int span = std::max(1, g->CellSpan(c, R).X + 1);
            for (int i = 0; i < span && c + i < g->ColCount(); ++i)
                w += ColumnExtent(g, c + i);
            TRect cell(x, top, x + w - g->GridLineWidth(), top + rowH);
            if (horz && raised)
                ++cell.Left;
            if (fixed) {
                paintCell(c, R, cell, gdFixed);
                return;
            }
            TBrush brush;
            brush.SetColor(clNone);
            TFont font;
            Fire(g->OnGetCellColor, g, R, rc, TGridDrawState(0), &brush, &font);
            auto fill = [&](TColor Color) {
                cv->Brush()->SetColor(Color);
                cv->FillRect(mirror(cell));
            };
            if (brush.Color() != clNone)
                fill(brush.Color());
            if (g->HasCellProperties(rc, R) && g->CellProperties(rc, R)->BrushColor() != clNone)
                fill(g->CellProperties(rc, R)->BrushColor());
            if (g->OnFooterPaint)
                g->OnFooterPaint(this, c, cv, mirror(cell));
            else
                paintCell(c, R, cell, gdFixed);
        };
        int x = 0;
        for (int c = 0; c < g->FixedCols() && c < g->ColCount(); ++c) {
            column(c, x, true);
            x += ColumnExtent(g, c);
        }
        for (int c = g->LeftCol(); c < g->ColCount(); ++c) {
            column(c, x, false);
            x += ColumnExtent(g, c);
        }
        break;
    }
    case fsColumnPreview:
    case fsCustomPreview: {
        cv->FillRect(mirror(strip));
        // A sunken frame.
        const TRect f = mirror(strip);
        cv->Pen()->SetColor(TColor(0x808080));
        PenLine(cv, f.Left, f.Bottom - 1, f.Right - 1, f.Bottom - 1);
        PenLine(cv, f.Right - 1, f.Bottom - 1, f.Right - 1, f.Top - 1);
        cv->Pen()->SetColor(clWhite);
        PenLine(cv, f.Left, f.Bottom - 1, f.Left, f.Top);
        PenLine(cv, f.Left, f.Top, f.Right - 1, f.Top);
        const auto paintPreview = [&] {
            if (g->OnFooterPaint) {
                g->OnFooterPaint(this, ff->Column(), cv, f);
            } else if (ff->FooterStyle() == fsColumnPreview) {
                const int row = g->Row();
                const int col = ff->Column();
                if (col >= 0 && col < g->ColCount() && row >= 0 && row < g->RowCount())
                    paintCell(col, row, strip, 0);
            } else {
                cv->Brush()->SetStyle(bsClear);
                cv->Font()->Assign(g->Font());
                if (g->ComponentState() & csDesigning) {
                    cv->TextOut(f.Left + 2, f.Top + 2, ff->CustomTemplate());
                } else {
                    const int row = g->Row();
                    const QString text = ExpandFooterTemplate(ff->CustomTemplate(), [&](int c) {
                        if (c < 0 || c >= g->TotalColCount() || row < 0 || row >= g->RowCount())
                            return QString();
                        const QString s = g->Cells(c, row);
                        // Cell data stays plain text unless the grid lays out HTML.
                        return g->EnableHTML ? s : EncodeHtmlEntities(s, false);
                    }, true);
                    THtmlCellParams params = FSources ? FSources->HtmlCellSources() : THtmlCellParams();
                    params.URLColor = g->URLColor;
                    params.BiDiMode = rtl ? 1 : 0;
                    THtmlCellResult result;
                    TRect tr = f;
                    tr.Top += 2;
                    DrawHtmlCell(cv, text, tr, params, result);
                }
                cv->Brush()->SetStyle(bsSolid);
            }
        };
        if (FSources)
            FSources->WithoutSelectionText(paintPreview);
        else
            paintPreview();
        break;
    }
    case fsCustomPaint:
        if (g->OnFooterPaint)
            g->OnFooterPaint(this, ff->Column(), cv, mirror(cr));
        break;
    }

    if (ff->BorderColor() != clNone) {
        const TRect b = mirror(TRect(0, 0, width, 1));
        cv->Pen()->SetColor(ff->BorderColor());
        PenLine(cv, b.Left, 0, b.Right, 0);
    }
}

void TFooterPanel::Dispatch(TMessage &Message)
{
    TLoomStringGrid *g = Grid();
    if (g && Message.Msg == CM_HINTSHOW && Message.LParam) {
        auto *info = reinterpret_cast<THintInfo *>(Message.LParam);
        const int col = ColumnAt(info->CursorPos.X);
        const bool show = g->FloatingFooter()->ShowHint();
        if (col >= 0) {
            info->HintStr.clear();
            if (g->OnGridHint)
                g->OnGridHint(g, g->RowCount() - 1, col, info->HintStr);
        }
        FLastHintX = show && col >= 0 ? col : -1;
        Message.Result = show && col >= 0 ? 0 : 1;
        return;
    }
    if (Message.Msg == CM_MOUSELEAVE)
        FLastHintX = -1;
    TCustomPanel::Dispatch(Message);
}

void TFooterPanel::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomPanel::MouseMove(Shift, X, Y);
    // Another column asks for its own hint.
    if (FLastHintX >= 0 && ColumnAt(X) != FLastHintX && Application) {
        Application->CancelHint();
        FLastHintX = -1;
    }
}

void TFooterPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomPanel::MouseUp(Button, Shift, X, Y);
    TLoomStringGrid *g = Grid();
    if (!g)
        return;
    Fire(g->OnClick, g);
    Fire(g->OnClickCell, g, g->RowCount() - 1, ColumnAt(X));
}
