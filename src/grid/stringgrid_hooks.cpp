// The per-cell hooks: how each cell looks and behaves, each with the grid's
// answer and then its event (the column grid answers most from its columns
// first), the cell font, the colours the base grid's painter starts from,
// and the notifications of the grid's own date pickers and cell button.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

#include "controls/celltext.h"
#include "grid/cellfont_p.h"
#include "platform/rtl/dateutils.h"
#include "platform/rtl/sysutils.h"
#include "grid/edit/editsession_p.h"

using namespace lwgrid;

void TLoomStringGrid::CanEditCell(int ACol, int ARow, bool &CanEdit) { Fire(OnCanEditCell, this, ARow, ACol, CanEdit); }

void TLoomStringGrid::SearchFooterAction(const QString &Value, int ACol, int ARow, TSearchAction SearchAction)
{
    Fire(OnSearchFooterAction, this, Value, ACol, ARow, SearchAction);
}

void TLoomStringGrid::ButtonClick(int ACol, int ARow) { Fire(OnButtonClick, this, ACol, ARow); }

void TLoomStringGrid::ExpandClick(int ACol, int ARow, bool Expanded)
{
    Fire(OnExpandClick, this, ACol, ARow, Expanded);
    // The row takes the height of the state the button just toggled to.
    if (ARow >= 0 && ARow < RowCount())
        SetRowHeights(ARow, GetExpandHeight(ACol, ARow, Expanded));
}

void TLoomStringGrid::ComboCloseUp(int ARow, int ACol) { Fire(OnComboCloseUp, this, ARow, ACol); }
void TLoomStringGrid::ComboDropDown(int ARow, int ACol) { Fire(OnComboDropDown, this, ARow, ACol); }

void TLoomStringGrid::GetCellCursor(int ACol, int ARow, int X, int Y)
{
    if (!OnGetCellCursor)
        return;
    TCursor cursor = Cursor();
    OnGetCellCursor(this, ACol, ARow, X, Y, cursor);
    ShowCursorShape(cursor);
}

void TLoomStringGrid::GetCellHint(int ACol, int ARow, QString &HintStr, QString &WideHintStr)
{
    Fire(OnGridHint, this, ARow, ACol, HintStr);
    Fire(OnGridWideHint, this, ARow, ACol, WideHintStr);
    if (!WideHintStr.isEmpty())
        HintStr = EncodeWideCellText(WideHintStr);
}

void TLoomStringGrid::GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush *ABrush, TFont *AFont)
{
    // The headers of the current cell's row and column.
    if (ActiveCellShow) {
        const int d = MapRealColToDisplay(ACol);
        if ((ARow == Row() && d + 1 == FixedCols() && FixedCols() > 0) ||
            (d == Col() && ARow + 1 == FixedRows() && FixedRows() > 0)) {
            AFont->Assign(this->d->FActiveCellFont.get());
            ABrush->SetColor(ActiveCellColor);
        }
    }
    if (HasCellProperties(ACol, ARow)) {
        const TCellProperties *p = CellProperties(ACol, ARow);
        switch (GetCellType(ACol, ARow)) {
        case ctIcon:
        case ctNone:
        case ctImageList:
        case ctEmpty:
        case ctImages:
        case ctComment:
            if (p->BrushColor() != clNone)
                ABrush->SetColor(p->BrushColor());
            break;
        default:
            break;
        }
        ApplyCellFont(p, AFont);
    }
    Fire(OnGetCellColor, this, ARow, ACol, AState, ABrush, AFont);
}

void TLoomStringGrid::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush *ABrush, TFont *AFont)
{
    Fire(OnGetCellPrintColor, this, ARow, ACol, AState, ABrush, AFont);
}

void TLoomStringGrid::GetCellBorder(int ACol, int ARow, TPen *APen, TCellBorders &Borders)
{
    if (d->FGrouping->HeaderUnderline && IsNode(ARow) && ACol > 0) {
        Borders = CellBorderBit(cbBottom);
        APen->SetColor(d->FGrouping->HeaderLineColor);
        APen->SetWidth(d->FGrouping->HeaderLineWidth);
    }
    if (d->FGrouping->SummaryLine && IsSummary(ARow) && ACol > 0) {
        Borders = CellBorderBit(cbTop);
        APen->SetColor(d->FGrouping->SummaryLineColor);
        APen->SetWidth(d->FGrouping->SummaryLineWidth);
    }
    Fire(OnGetCellBorder, this, ARow, ACol, APen, Borders);
}

void TLoomStringGrid::GetCellPrintBorder(int ACol, int ARow, TPen *APen, TCellBorders &Borders)
{
    Fire(OnGetCellPrintBorder, this, ARow, ACol, APen, Borders);
}

void TLoomStringGrid::GetCellAlign(int ACol, int ARow, TAlignment &HAlign, TVAlignment &VAlign)
{
    if (ACol == 0 && d->FMouseActions->HotmailRowSelect())
        HAlign = taCenter;
    Fire(OnGetAlignment, this, ARow, ACol, HAlign, VAlign);
}

void TLoomStringGrid::GetColFormat(int ACol, TSortStyle &AStyle, QString &APrefix, QString &ASuffix)
{
    Fire(OnGetFormat, this, ACol, AStyle, APrefix, ASuffix);
}

void TLoomStringGrid::GetCellEditorType(int ACol, int ARow, TEditorType &AEditor)
{
    Fire(OnGetEditorType, this, ACol, ARow, AEditor);
}

void TLoomStringGrid::GetCellEditorEx(int ACol, int ARow, TEditorType &AEditor)
{
    Fire(OnGetEditorType, this, ACol, ARow, AEditor);
}

bool TLoomStringGrid::IsNoEditorCell(int ACol, int ARow)
{
    if (!OnGetEditorType)
        return false;
    TEditorType editor = edNormal;
    OnGetEditorType(this, ACol, ARow, editor);
    return editor == edNone;
}

void TLoomStringGrid::IsFixedCell(int ACol, int ARow, bool &IsFixed)
{
    if (IsFixed)
        return;
    IsFixed = (FixedRowAlways && RowCount() == d->FMinFixedRows) || (FixedColAlways && ColCount() == d->FMinFixedCols) ||
              ACol < FixedCols() || ARow < FixedRows();
    // A handler can make a normal cell fixed, never a fixed cell normal.
    if (!IsFixed)
        Fire(OnIsFixedCell, this, ARow, ACol, IsFixed);
}

void TLoomStringGrid::CanEditCellEx(int ACol, int ARow, bool &CanEdit)
{
    const TPoint b = BaseCell(ACol, ARow);
    if (HasCellProperties(b.X, b.Y) && CanEdit) {
        CanEdit = !CellProperties(b.X, b.Y)->ReadOnly();
        if (!(Options() & goEditing) && !d->EditingSwitchedOff() && !d->FMouseActions->RangeSelectAndEdit)
            CanEdit = false;
    }
    if (b.X < ColCount() + NumHiddenColumns())
        CanEditCell(b.X, b.Y, CanEdit);
    else
        CanEdit = true;
}

void TLoomStringGrid::IsPasswordCell(int ACol, int ARow, bool &IsPassword)
{
    Fire(OnIsPasswordCell, this, ARow, ACol, IsPassword);
}

void TLoomStringGrid::GetCellWordWrap(int ACol, int ARow, bool &WordWrap)
{
    Fire(OnGetWordWrap, this, ACol, ARow, WordWrap);
}

bool TLoomStringGrid::HasComboBox(int ACol, int ARow)
{
    if (OnHasComboBox) {
        bool has = false;
        OnHasComboBox(this, ACol, ARow, has);
        return has;
    }
    if (d->FControlLook->DropDownAlwaysVisible) {
        TEditorType editor = DefaultEditor;
        GetCellEditorEx(ACol, ARow, editor);
        return editor == edComboEdit || editor == edComboList;
    }
    return false;
}

bool TLoomStringGrid::HasSpinEdit(int ACol, int ARow)
{
    if (ACol < FixedCols() || ARow < FixedRows())
        return false;
    if (OnHasSpinEdit) {
        bool has = false;
        OnHasSpinEdit(this, ACol, ARow, has);
        return has;
    }
    if (d->FControlLook->SpinButtonsAlwaysVisible) {
        TEditorType editor = DefaultEditor;
        GetCellEditorType(ACol, ARow, editor);
        return editor == edSpinEdit || editor == edFloatSpinEdit || editor == edTimeSpinEdit ||
               editor == edDateSpinEdit;
    }
    return false;
}

void TLoomStringGrid::GetCheckTrue(int ACol, int ARow, QString &Value)
{
    Value = CheckTrue;
    Fire(OnGetCheckTrue, this, ACol, ARow, Value);
}

void TLoomStringGrid::GetCheckFalse(int ACol, int ARow, QString &Value)
{
    Value = CheckFalse;
    Fire(OnGetCheckFalse, this, ACol, ARow, Value);
}

bool TLoomStringGrid::GetColumnFilter(int ACol)
{
    d->FFilterList->Clear();
    d->FFilterList->SetSorted(false); // OnGetColumnFilter's entries keep their order
    if (FilterDropDownAuto && (ACol >= FixedCols() || FilterDropDownColumns == fdAll)) {
        d->FFilterList->SetSorted(true); // every value once
        auto add = [this](const QString &Text) {
            // A value with a blank shows as itself and filters with quotes.
            d->FFilterList->Add(Text.contains(u' ') ? Text + QLatin1Char('=') + QLatin1Char('"') + Text + QLatin1Char('"')
                                                 : Text);
        };
        for (int r = FixedRows(); r <= RowCount() - d->FFixedFooters - 1; ++r)
            add(Cells(ACol, r).trimmed());
        if (!FilterIncremental)
            for (int i = 0; i < d->FGridItems->Count(); ++i) {
                TStringList *items = d->FGridItems->Items(i)->Items();
                add(ACol < items->Count() ? items->Get(ACol) : QString());
            }
        d->FFilterList->SetSorted(false);
        if (!FilterDropDownClear.isEmpty())
            d->FFilterList->Insert(0, FilterDropDownClear);
    }
    Fire(OnGetColumnFilter, this, ACol, static_cast<TStrings *>(d->FFilterList.get()));
    return d->FFilterList->Count() > 0;
}

TFont *TLoomStringGrid::GetCellFont(int ACol, int ARow)
{
    if (!HasCellProperties(ACol, ARow))
        return Font();
    const TCellProperties *p = CellProperties(ACol, ARow);
    d->cf->SetName(p->FontName());
    d->cf->SetSize(p->FontSize());
    d->cf->SetStyle(p->FontStyle());
    d->cf->SetColor(p->FontColor());
    return d->cf.get();
}

void TLoomStringGrid::GetCellDrawProperties(int ACol, int ARow, TFont *AFont, TBrush *ABrush, TColor &ColorTo,
                                            TColor &MirrorColor, TColor &MirrorColorTo, TAlignment &HAlign,
                                            TVAlignment &VAlign, bool &WordWrap, TCellGradientDirection &GD)
{
    TBaseGrid::GetCellDrawProperties(ACol, ARow, AFont, ABrush, ColorTo, MirrorColor, MirrorColorTo, HAlign, VAlign,
                                     WordWrap, GD);
    TGridDrawState state = 0;
    GetVisualProperties(ACol, ARow, state, false, false, false, ABrush, ColorTo, MirrorColor, MirrorColorTo, AFont,
                        HAlign, VAlign, WordWrap, GD);
    // The string grid paints these backgrounds itself.
    if (IsFixed(ACol, ARow) || d->FBands->Active() || d->FBackGround->Display() == bdGradientHorz ||
        d->FBackGround->Display() == bdGradientVert || (state & gdSelected)) {
        ABrush->SetColor(clNone);
        ColorTo = clNone;
    }
}

// ===========================================================================
// Notifications of the owned date pickers and cell button (current cell)

void TLoomStringGrid::GridButtonClicked() { Fire(OnButtonClick, this, Col(), Row()); }

void TLoomStringGrid::DateTimeChanged(double ADateTime) { Fire(OnDateTimeChange, this, Col(), Row(), ADateTime); }

void TLoomStringGrid::DatePickerChanged(bool TimeKind, double Value)
{
    Fire(OnEditChange, this, Col(), Row(), TimeKind ? TimeToStr(Value) : DateToStr(Value));
}

void TLoomStringGrid::DatePickerCloseUp()
{
    Fire(OnDatePickerCloseUp, this, Row(), Col());
    if (d->FMouseActions->DirectDateClose)
        HideInplaceEdit();
}

void TLoomStringGrid::DatePickerDropDown()
{
    // The calendar's look (today mark, week numbers, size) comes with the
    // date editors; the event fires last.
    Fire(OnDatePickerDropDown, this, Row(), Col());
}

// ===========================================================================
// Column sizing (the column grid answers these from its columns)

void TLoomStringGrid::DoUpdateColumnSize(int ACol, int &AWidth) { Fire(OnUpdateColumnSize, this, ACol, AWidth); }

void TLoomStringGrid::DoUpdateAutoColumnSize(int ACol, int &AWidth) { Fire(OnUpdateColumnSize, this, ACol, AWidth); }

