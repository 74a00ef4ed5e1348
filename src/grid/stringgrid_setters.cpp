// The smaller services of the string grid the rest leans on: the setters of
// its look properties (what each repaints or passes on), the selection
// listener, the item list of the shared combo editor that an application
// fills per cell, and the footer row's calculation with its repaint.

#include "grid/stringgrid_p.h"

#include "controls/htmlengine.h"
#include "controls/theme.h"
#include "grid/grideditors.h"
#include "grid/panels/panels_p.h"
#include "grid/stringgrid_private_p.h"

#include <cmath>
#include <set>

using namespace lwgrid;

// ===========================================================================
// Setters

void TLoomStringGrid::SetShowDesignHelper(bool Value)
{
    if (ShowDesignHelper == Value)
        return;
    ShowDesignHelper = Value;
    Invalidate();
}

void TLoomStringGrid::SetShowModified(TShowModified *Value) { d->FShowModified->Assign(Value); }

void TLoomStringGrid::SetBalloon(TBalloonSettings *Value) { d->FBalloonSettings->Assign(Value); }

void TLoomStringGrid::SetProgressAppearance(TGridProgressAppearance *Value) { d->FProgressAppearance->Assign(Value); }

void TLoomStringGrid::SetBackGround(TBackGround *Value)
{
    d->FBackGround->Assign(Value);
    Invalidate();
}

void TLoomStringGrid::SetActiveCellFont(TFont *Value)
{
    d->FActiveCellFont->Assign(Value);
    Invalidate();
}

void TLoomStringGrid::SetRowIndicator(TBitmap *Value)
{
    d->FRowIndicator->Assign(Value);
    RepaintCell(0, Row());
}

void TLoomStringGrid::SetSelection(const TGridRect &Value)
{
    TBaseGrid::SetSelection(Value);
    d->RepaintSelectionLooks(Value);
}

void TLoomStringGrid::Private::RepaintSelectionLooks(const TGridRect &Value)
{
    if (q->ActiveCellShow) {
        q->InvalidateRow(0);
        q->InvalidateCol(0);
    }
    if (q->ActiveRowShow())
        q->InvalidateRow(Value.Bottom);
}

void TLoomStringGrid::SetHighlightColor(TColor Value)
{
    if (HighlightColor == Value)
        return;
    HighlightColor = Value;
    SetHtmlHighlightColors(HighlightColor, HighlightTextColor);
    Invalidate();
}

void TLoomStringGrid::SetHighlightTextColor(TColor Value)
{
    if (HighlightTextColor == Value)
        return;
    HighlightTextColor = Value;
    SetHtmlHighlightColors(HighlightColor, HighlightTextColor);
    Invalidate();
}

void TLoomStringGrid::SetAutoThemeAdapt(bool Value)
{
    if (AutoThemeAdapt == Value)
        return;
    AutoThemeAdapt = Value;
    d->FSearchFooter->SetAutoThemeAdapt(Value);
    if (Value) {
        AdaptToOfficeTheme();
        Invalidate();
    }
    if ((ComponentState() & (csDesigning | csLoading)) || !HandleAllocated())
        return;
    TThemeNotifier *n = SharedThemeNotifier(this);
    if (Value)
        n->RegisterWindow(Handle());
    else
        n->UnRegisterWindow(Handle());
}

void TLoomStringGrid::SetActiveCellShow(bool Value)
{
    ActiveCellShow = Value;
    Invalidate();
}

void TLoomStringGrid::SetActiveCellColor(TColor Value)
{
    ActiveCellColor = Value;
    Invalidate();
}

void TLoomStringGrid::SetActiveCellColorTo(TColor Value)
{
    ActiveCellColorTo = Value;
    Invalidate();
}

void TLoomStringGrid::SetXYOffset(const TPoint &Value)
{
    XYOffset = Value;
    Invalidate();
}

// ===========================================================================
// The shared combo editor's items

void TLoomStringGrid::SetComboIndex(int ACol, int ARow, int Value)
{
    // The application fills the items for the cell.
    GetEditorProp(ACol, ARow, nullptr);
    if (Value >= 0 && Value < Combobox()->Items()->Count())
        SetCells(ACol, ARow, Combobox()->Items()->Get(Value));
}

int TLoomStringGrid::GetComboIndex(int ACol, int ARow)
{
    GetEditorProp(ACol, ARow, nullptr);
    return Combobox()->Items()->IndexOf(Cells(ACol, ARow));
}

// ===========================================================================
// The footer row

void TLoomStringGrid::UpdateFooter()
{
    if (d->FPanels->FooterPanel())
        d->FPanels->FooterPanel()->Invalidate();
}

void TLoomStringGrid::RowsChanged() { CalcFooter(-1); }

void TLoomStringGrid::CalcFooter(int ACol) { CalcFooterCells(ACol); }

void TLoomStringGrid::CalcFooterCells(int ACol)
{
    TFloatingFooter *ff = d->FFloatingFooter.get();
    if (!ff || !ff->Visible() || ff->FooterStyle() != fsFixedLastRow || !ff->EnableCalculation || d->FPanels->CalculatingFooter())
        return;
    if (RowCount() < 1)
        return;
    const auto calculating = d->FPanels->BeginFooterCalculation();
    const int R = RowCount() - 1;
    const int h = ff->CalculateHiddenRows ? NumHiddenRows() : 0;
    // The data rows, by real index: every row below the fixed ones but the
    // footer row itself, the hidden ones too when they are counted.
    const int footerReal = RealRowIndex(R);
    std::vector<int> rows;
    for (int r = FixedRows(); r < TotalRowCount(); ++r) {
        if (r == footerReal)
            continue;
        if (IsHiddenRow(r) && !ff->CalculateHiddenRows)
            continue;
        rows.push_back(r);
    }
    const int first = ACol == -1 ? 0 : ACol;
    const int last = ACol == -1 ? TotalColCount() - 1 : ACol;
    for (int c = first; c <= last; ++c) {
        int calc = HasCellProperties(c, R) ? int(CellProperties(c, R)->CalcType()) : acNONE;
        if (calc == acNONE)
            calc = ff->GetColumnCalc(c);
        if (calc == acNONE || calc == acSPREAD)
            continue;
        if (calc == acCOUNT) {
            SetInts(c, R, int(rows.size()));
            continue;
        }
        if (calc == acCUSTOM) {
            QString v;
            if (OnFooterCalc)
                OnFooterCalc(this, c, h + RowCount() - 1, v);
            else if (ff->OnCalcFooter)
                ff->OnCalcFooter(this, c, h + RowCount() - 1, v);
            SetCells(c, R, v);
            continue;
        }
        // Cells that hold no number are passed over.
        std::vector<double> values;
        std::set<QString> distinct;
        for (int r : rows) {
            const QString text = AllCells(c, r);
            distinct.insert(text.toLower());
            if (text.trimmed().isEmpty())
                continue;
            try {
                values.push_back(AllFloats(c, r));
            } catch (const ELoomGridError &) {
            }
        }
        double sum = 0;
        for (double v : values)
            sum += v;
        double result = 0;
        switch (calc) {
        case acSUM: result = sum; break;
        case acAVG: result = rows.empty() ? 0 : sum / double(rows.size()); break;
        case acMIN:
            result = values.empty() ? 0 : *std::min_element(values.begin(), values.end());
            break;
        case acMAX:
            result = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
            break;
        case acDISTINCT: result = double(distinct.size()); break;
        case acSTDDEV: {
            if (values.empty())
                break;
            const double avg = sum / double(values.size());
            double sq = 0;
            for (double v : values)
                sq += (v - avg) * (v - avg);
            result = std::sqrt(sq / double(values.size()));
            break;
        }
        default: continue;
        }
        SetFloats(c, R, result);
    }
}
