// The column grid: the string grid's per-cell hooks answered from the column
// definitions, the definitions kept in step with the columns (count, insert,
// remove, move), editing decided by the column alone, data check-box
// columns, display text with the column's float format, column pop-up menus
// and filter lists.

#include "grid/columngrid.h"
#include "grid/grideditors.h"

#include "controls/celltext.h"
#include "grid/cellfont_p.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/menus.h"

#include <cmath>

ZAzoRadoroDero::ZAzoRadoroDero(TComponent *AOwner) : TLoomStringGrid(AOwner)
{
    FColumnCollection = CreateColumns();
    FColumnCollection->FNoRecursiveUpdate = true;
    SyncColumns();
    FColumnCollection->FNoRecursiveUpdate = false;
    FColMoving = false;
    FCellGraphic = std::make_unique<TCellGraphic>(true);
    FSaveCol = std::make_unique<TGridColumnItem>(nullptr);
}

ZAzoRadoroDero::~ZAzoRadoroDero()
{
    Include(csDestroying);
    FColumnCollection.reset();
    FCellGraphic.reset();
    FSaveCol.reset();
}

std::unique_ptr<TGridColumnCollection> ZAzoRadoroDero::CreateColumns()
{
    return std::make_unique<TGridColumnCollection>(this);
}

void ZAzoRadoroDero::SetColumns(TGridColumnCollection *Value) { FColumnCollection->Assign(Value); }

TGridColumnItem *ZAzoRadoroDero::GetColumnByName(const QString &Name) const
{
    for (int i = 0; i < FColumnCollection->Count(); ++i)
        if (FColumnCollection->Items(i)->Name == Name)
            return FColumnCollection->Items(i);
    return nullptr;
}

TGridColumnItem *ZAzoRadoroDero::ColumnOf(int ACol) const
{
    if (!FColumnCollection || ACol < 0 || ACol >= FColumnCollection->Count())
        return nullptr;
    return FColumnCollection->Items(ACol);
}

bool ZAzoRadoroDero::IsNormalCell(int ACol, int ARow) const
{
    auto *self = const_cast<ZAzoRadoroDero *>(this);
    return ColumnOf(ACol) && ACol >= FixedCols() && ACol < ColCount() + NumHiddenColumns() - self->FixedRightCols() &&
           ARow >= FixedRows() && ARow < RowCount() - self->FixedFooters();
}

// ===========================================================================
// Definitions in step with the columns

void ZAzoRadoroDero::SyncColumns()
{
    if (!FColumnCollection)
        return;
    const int n = ColCount() + NumHiddenColumns();
    while (FColumnCollection->Count() < n)
        FColumnCollection->Add();
    if (FColumnCollection->Count() > n) {
        while (FColumnCollection->Count() > n)
            delete FColumnCollection->Items(FColumnCollection->Count() - 1);
        FColumnCollection->CompactDefIdx();
    }
}

void ZAzoRadoroDero::UpdateColumnHeaders()
{
    if (FixedRows() <= 0)
        return;
    TStringList *headers = ColumnHeaders();
    headers->BeginUpdate();
    headers->Clear();
    for (int i = 0; i < FColumnCollection->Count(); ++i) {
        TGridColumnItem *item = FColumnCollection->Items(i);
        // An empty header takes the header cell's text (stored only).
        if (item->FHeader.isEmpty())
            item->FHeader = GridCells(i, 0);
        headers->Add(item->Header());
    }
    headers->EndUpdate();
}

void ZAzoRadoroDero::SizeChanged(int OldColCount, int OldRowCount)
{
    TLoomStringGrid::SizeChanged(OldColCount, OldRowCount);
    if (FSyncHeld || !FColumnCollection || (ComponentState() & csDestroying))
        return;
    FColumnCollection->FNoRecursiveUpdate = true;
    SyncColumns();
    FColumnCollection->FNoRecursiveUpdate = false;
}

void ZAzoRadoroDero::Loaded()
{
    TLoomStringGrid::Loaded();
    SyncColumns();
    FColumnCollection->SetOrganization();
}

void ZAzoRadoroDero::Notification(TComponent *AComponent, TOperation Operation)
{
    TLoomStringGrid::Notification(AComponent, Operation);
    if (Operation != opRemove || !FColumnCollection)
        return;
    for (int i = 0; i < FColumnCollection->Count(); ++i) {
        TGridColumnItem *item = FColumnCollection->Items(i);
        if (item->EditLink == AComponent)
            item->EditLink = nullptr;
        if (item->ColumnPopup == AComponent)
            item->ColumnPopup = nullptr;
    }
}

void ZAzoRadoroDero::InsertCols(int ColIndex, int CCount)
{
    FSyncHeld = true;
    try {
        TLoomStringGrid::InsertCols(ColIndex, CCount);
    } catch (...) {
        FSyncHeld = false;
        throw;
    }
    FSyncHeld = false;
    if (CCount <= 0 || ColIndex < 0)
        return;
    FColumnCollection->FNoRecursiveUpdate = true;
    ColIndex = std::min(ColIndex, FColumnCollection->Count());
    for (int i = 0; i < CCount; ++i)
        FColumnCollection->GiveDefIdx(FColumnCollection->Insert(ColIndex));
    FColumnCollection->FNoRecursiveUpdate = false;
}

void ZAzoRadoroDero::RemoveCols(int ColIndex, int CCount)
{
    const int before = TotalColCount();
    FSyncHeld = true;
    try {
        TLoomStringGrid::RemoveCols(ColIndex, CCount);
    } catch (...) {
        FSyncHeld = false;
        throw;
    }
    FSyncHeld = false;
    // As many definitions go as columns went; each deletion runs the update.
    const int removed = before - TotalColCount();
    for (int i = 0; i < removed && ColIndex < FColumnCollection->Count(); ++i)
        FColumnCollection->Delete(ColIndex);
    if (removed > 0)
        FColumnCollection->CompactDefIdx();
}

// A grouped column leaves the grid; its definition waits in FSaveCol and
// comes back with the column.
void ZAzoRadoroDero::Group(int ColIndex)
{
    if (TGridColumnItem *item = ColumnOf(ColIndex))
        FSaveCol->Assign(item);
    TLoomStringGrid::Group(ColIndex);
}

void ZAzoRadoroDero::UnGroup()
{
    const int g = GroupColumn();
    TLoomStringGrid::UnGroup();
    if (g != -1)
        if (TGridColumnItem *item = ColumnOf(g))
            item->Assign(FSaveCol.get());
}

void ZAzoRadoroDero::ChangeScale(int M, int D)
{
    TLoomStringGrid::ChangeScale(M, D);
    if (M == D || D == 0)
        return;
    for (int i = 0; i < ColCount() && i < FColumnCollection->Count(); ++i) {
        TGridColumnItem *item = FColumnCollection->Items(i);
        item->Font()->SetSize(int(std::lround(double(item->Font()->Size()) * M / D)));
        item->HeaderFont()->SetSize(int(std::lround(double(item->HeaderFont()->Size()) * M / D)));
    }
}

void ZAzoRadoroDero::ColumnMoved(int FromIndex, int ToIndex)
{
    FColumnCollection->FNoRecursiveUpdate = true;
    const int top = TopRow();
    const int from = RealColIndex(FromIndex), to = RealColIndex(ToIndex);
    TLoomStringGrid::ColumnMoved(FromIndex, ToIndex);
    FColMoving = true;
    if (from < FColumnCollection->Count() && to < FColumnCollection->Count()) {
        // The definition travels with its column through a spare one.
        TGridColumnItem spare(nullptr);
        spare.Assign(FColumnCollection->Items(from));
        FColumnCollection->Delete(from);
        FColumnCollection->Insert(to)->Assign(&spare);
    }
    SetTopRow(top);
    FColMoving = false;
    FColumnCollection->FNoRecursiveUpdate = false;
    Invalidate();
    if (OnAfterColumnMoved)
        OnAfterColumnMoved(this, from, to);
}

// ===========================================================================
// The per-cell hooks

void ZAzoRadoroDero::GetCellDrawProperties(int ACol, int ARow, TFont *AFont, TBrush *ABrush, TColor &ColorTo,
                                           TColor &MirrorColor, TColor &MirrorColorTo, TAlignment &HAlign,
                                           TVAlignment &VAlign, bool &WordWrap, TCellGradientDirection &GD)
{
    TGridColumnItem *item = ColumnOf(ACol);
    if (!item) {
        TLoomStringGrid::GetCellDrawProperties(ACol, ARow, AFont, ABrush, ColorTo, MirrorColor, MirrorColorTo, HAlign,
                                               VAlign, WordWrap, GD);
        return;
    }
    AFont->Assign(item->Font());
    ABrush->SetColor(item->Color());
    ColorTo = clNone;
    HAlign = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
    VAlign = VAlignment;
    WordWrap = TLoomStringGrid::WordWrap();
    GD = GradientVertical;
    if (IsFixed(ACol, ARow) || (item->ShowBands() && Bands()->Active())) {
        ABrush->SetColor(clNone);
        ColorTo = clNone;
    }
}

QString ZAzoRadoroDero::GetFormattedCell(int ACol, int ARow)
{
    TGridColumnItem *item = ColumnOf(ACol);
    if (!item)
        return TLoomStringGrid::GetFormattedCell(ACol, ARow);
    QString format = item->FloatFormat();
    const QString text = Cells(ACol, ARow);
    const int kind = NumberTextKind(text);
    bool isFloat = kind == ntkInteger || kind == ntkDecimal;
    if (OnGetFloatFormat)
        OnGetFloatFormat(this, ACol, ARow, isFloat, format);
    if (format.isEmpty() || !isFloat)
        return text;
    double v = 0;
    if (!TryStrToFloat(text.trimmed(), v))
        return text;
    return Format(format, {v}); // a format that takes no float raises
}

QString ZAzoRadoroDero::GetColFloatFormat(int ACol)
{
    TGridColumnItem *item = ColumnOf(ACol);
    if (item && !item->FloatFormat().isEmpty())
        return item->FloatFormat();
    return FloatFormat;
}

TCellType ZAzoRadoroDero::GetCellType(int ACol, int ARow)
{
    const TCellType t = TLoomStringGrid::GetCellType(ACol, ARow);
    if (!(ComponentState() & csDestroying) && t == ctEmpty && IsNormalCell(ACol, ARow) &&
        ColumnOf(ACol)->Editor() == edDataCheckBox)
        return ctDataCheckBox;
    return t;
}

TCellGraphic *ZAzoRadoroDero::GetCellGraphic(int ACol, int ARow)
{
    TCellGraphic *g = TLoomStringGrid::GetCellGraphic(ACol, ARow);
    if (!(ComponentState() & csDestroying) && !g && IsNormalCell(ACol, ARow) &&
        ColumnOf(ACol)->Editor() == edDataCheckBox) {
        FCellGraphic->CellType = ctVirtCheckBox;
        FCellGraphic->CellTransparent = ControlLook()->ControlStyle() == csFlat;
        return FCellGraphic.get();
    }
    return g;
}

namespace {

void ClampToSizes(int &AWidth, int Min, int Max)
{
    if (Min > 0 && AWidth < Min)
        AWidth = Min;
    if (Max > 0 && AWidth > Max)
        AWidth = Max;
}

} // namespace

void ZAzoRadoroDero::DoUpdateColumnSize(int ACol, int &AWidth)
{
    if (TGridColumnItem *item = ColumnOf(ACol))
        ClampToSizes(AWidth, item->MinSize, item->MaxSize);
    TLoomStringGrid::DoUpdateColumnSize(ACol, AWidth);
}

void ZAzoRadoroDero::DoUpdateAutoColumnSize(int ACol, int &AWidth)
{
    if (TGridColumnItem *item = ColumnOf(ACol))
        ClampToSizes(AWidth, item->AutoMinSize, item->AutoMaxSize);
    TLoomStringGrid::DoUpdateAutoColumnSize(ACol, AWidth);
}

void ZAzoRadoroDero::ColumnHeadersChanged()
{
    TStringList *headers = ColumnHeaders();
    for (int i = 0; i < headers->Count() && i < FColumnCollection->Count(); ++i)
        FColumnCollection->Items(i)->FHeader = headers->Get(i);
}

void ZAzoRadoroDero::RecalcFooters()
{
    TLoomStringGrid::RecalcFooters();
    FColumnCollection->FNoRecursiveUpdate = true;
    SyncColumns();
    FColumnCollection->FNoRecursiveUpdate = false;
}

void ZAzoRadoroDero::GetCellColor(int ACol, int ARow, TGridDrawState AState, TBrush *ABrush, TFont *AFont)
{
    TGridColumnItem *item = ColumnOf(ACol);
    if (item && ACol >= FixedCols() && ACol < ColCount() + NumHiddenColumns() - FixedRightCols() &&
        ARow < RowCount() - FixedFooters()) {
        if (item->Fixed())
            ABrush->SetColor(FixedColor());
        else if (ARow >= FixedRows() && !(item->ShowBands() && Bands()->Active()))
            ABrush->SetColor(item->Color());
        AFont->Assign(ARow < FixedRows() ? item->HeaderFont() : item->Font());
        if (HasCellProperties(ACol, ARow)) {
            const TCellProperties *p = CellProperties(ACol, ARow);
            if (p->BrushColor() != clNone)
                ABrush->SetColor(p->BrushColor());
            if (p->FontColor() != clNone)
                AFont->SetColor(p->FontColor());
        }
    }
    TLoomStringGrid::GetCellColor(ACol, ARow, AState, ABrush, AFont);
}

void ZAzoRadoroDero::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush *ABrush, TFont *AFont)
{
    if (TGridColumnItem *item = ColumnOf(ACol)) {
        const bool fixedCell = ACol < FixedCols() || ARow < FixedRows() ||
                               ACol >= ColCount() + NumHiddenColumns() - FixedRightCols() ||
                               ARow >= RowCount() - FixedFooters();
        if (fixedCell) {
            AFont->Assign(PrintSettings()->FixedFont());
        } else {
            const TCellProperties *p = HasCellProperties(ACol, ARow) ? CellProperties(ACol, ARow) : nullptr;
            if (item->Fixed())
                ABrush->SetColor(FixedColor());
            else if (!(item->ShowBands() && Bands()->Active() && Bands()->Print))
                ABrush->SetColor(item->PrintColor);
            if (p && p->BrushColor() != clNone)
                ABrush->SetColor(p->BrushColor());
            if (item->PrintFontCustom) {
                AFont->Assign(item->PrintFont());
                if (p)
                    ApplyCellFont(p, AFont);
            } else {
                AFont->Assign(PrintSettings()->Font());
            }
        }
    }
    TLoomStringGrid::GetCellPrintColor(ACol, ARow, AState, ABrush, AFont);
}

void ZAzoRadoroDero::GetCellBorder(int ACol, int ARow, TPen *APen, TCellBorders &Borders)
{
    TGridColumnItem *item = ColumnOf(ACol);
    if (item && ACol >= FixedCols() && ARow >= FixedRows()) {
        Borders = item->Borders();
        APen->Assign(item->BorderPen());
    }
    TLoomStringGrid::GetCellBorder(ACol, ARow, APen, Borders);
}

void ZAzoRadoroDero::GetCellPrintBorder(int ACol, int ARow, TPen *APen, TCellBorders &Borders)
{
    TGridColumnItem *item = ColumnOf(ACol);
    if (item && item->PrintBorderCustom && ACol >= FixedCols() && ARow >= FixedRows()) {
        Borders = item->PrintBorders;
        APen->Assign(item->PrintBorderPen());
    }
    TLoomStringGrid::GetCellPrintBorder(ACol, ARow, APen, Borders);
}

void ZAzoRadoroDero::GetCellAlign(int ACol, int ARow, TAlignment &HAlign, TVAlignment &VAlign)
{
    if (TGridColumnItem *item = ColumnOf(ACol)) {
        HAlign = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
        if (HasCellProperties(ACol, ARow))
            HAlign = CellProperties(ACol, ARow)->Alignment();
    }
    TLoomStringGrid::GetCellAlign(ACol, ARow, HAlign, VAlign);
}

void ZAzoRadoroDero::GetColFormat(int ACol, TSortStyle &AStyle, QString &APrefix, QString &ASuffix)
{
    if (TGridColumnItem *item = ColumnOf(ACol)) {
        AStyle = item->SortStyle;
        APrefix = item->SortPrefix;
        ASuffix = item->SortSuffix;
    }
    TLoomStringGrid::GetColFormat(ACol, AStyle, APrefix, ASuffix);
}

void ZAzoRadoroDero::EditorSettingsFrom(const TGridColumnItem *Item)
{
    // The open combo keeps its list while other cells are asked about.
    TGridCombo *combo = Combobox();
    if (!(EditMode() && EditCtrl == combo)) {
        combo->Items()->Assign(Item->ComboItems());
        combo->SetDropDownCount(Item->DropDownCount);
    }
    ControlLook()->DropDownCount = Item->DropDownCount;
    switch (Item->Editor()) {
    case edSpinEdit: case edFloatSpinEdit: case edTimeSpinEdit: case edDateSpinEdit:
        SpinEdit()->SetMinValue(Item->SpinMin);
        SpinEdit()->SetMaxValue(Item->SpinMax);
        SpinEdit()->SetIncrement(Item->SpinStep);
        break;
    default:
        break;
    }
    SetEditLink(Item->EditLink);
}

void ZAzoRadoroDero::GetCellEditorType(int ACol, int ARow, TEditorType &AEditor)
{
    if (TGridColumnItem *item = ColumnOf(ACol)) {
        if (ACol >= FixedCols() && ARow >= FixedRows()) {
            AEditor = item->Editor();
            EditorSettingsFrom(item);
        }
        // The column's format stays the grid's from then on.
        if (!item->FloatFormat().isEmpty())
            FloatFormat = item->FloatFormat();
    }
    TLoomStringGrid::GetCellEditorType(ACol, ARow, AEditor);
}

void ZAzoRadoroDero::GetCellEditorEx(int ACol, int ARow, TEditorType &AEditor)
{
    GetCellEditorType(ACol, ARow, AEditor);
}

void ZAzoRadoroDero::IsFixedCell(int ACol, int ARow, bool &IsFixed)
{
    if (ACol >= 0 && ACol < ColCount()) {
        TGridColumnItem *item = ColumnOf(RealColIndex(ACol));
        if (item && ACol >= FixedCols() && ARow >= FixedRows())
            IsFixed = item->Fixed();
    }
    TLoomStringGrid::IsFixedCell(ACol, ARow, IsFixed);
}

void ZAzoRadoroDero::CanEditCellEx(int ACol, int ARow, bool &CanEdit)
{
    // The column alone decides; the permission passed in is not used.
    CanEdit = false;
    TGridColumnItem *item = ColumnOf(ACol);
    if (!(ComponentState() & csLoading) && item && ACol >= FixedCols() && ARow >= FixedRows())
        CanEdit = !(item->ReadOnly || item->Fixed());
    if (HasCellProperties(ACol, ARow) && CanEdit)
        CanEdit = !CellProperties(ACol, ARow)->ReadOnly();
    const TPoint b = BaseCell(ACol, ARow);
    if (OnCanEditCell)
        OnCanEditCell(this, b.Y, b.X, CanEdit);
}

void ZAzoRadoroDero::IsPasswordCell(int ACol, int ARow, bool &IsPassword)
{
    if (TGridColumnItem *item = ColumnOf(ACol))
        IsPassword = item->Password();
    TLoomStringGrid::IsPasswordCell(ACol, ARow, IsPassword);
}

bool ZAzoRadoroDero::HasComboBox(int ACol, int ARow)
{
    bool has = false;
    TGridColumnItem *item = ColumnOf(ACol);
    if (item && ACol >= FixedCols() && ARow >= FixedRows())
        has = item->Editor() == edComboEdit || item->Editor() == edComboList;
    if (OnHasComboBox)
        OnHasComboBox(this, ACol, ARow, has);
    return has;
}

void ZAzoRadoroDero::GetCheckTrue(int ACol, int ARow, QString &Value)
{
    TLoomStringGrid::GetCheckTrue(ACol, ARow, Value);
    if (IsNormalCell(ACol, ARow))
        Value = ColumnOf(ACol)->CheckTrue;
}

void ZAzoRadoroDero::GetCheckFalse(int ACol, int ARow, QString &Value)
{
    TLoomStringGrid::GetCheckFalse(ACol, ARow, Value);
    if (IsNormalCell(ACol, ARow))
        Value = ColumnOf(ACol)->CheckFalse;
}

int ZAzoRadoroDero::GetEditLimit()
{
    int limit = TLoomStringGrid::GetEditLimit();
    const int c = Col();
    if (c >= FixedCols() && c < FColumnCollection->Count())
        if (TGridColumnItem *item = ColumnOf(RealColIndex(c)))
            limit = item->EditLength;
    return limit;
}

QString ZAzoRadoroDero::GetEditMask(int ACol, int ARow)
{
    QString mask;
    if (ACol < FColumnCollection->Count() && ACol >= FixedCols())
        if (TGridColumnItem *item = ColumnOf(RealColIndex(ACol)))
            mask = item->EditMask;
    const QString own = TLoomStringGrid::GetEditMask(ACol, ARow);
    return own.isEmpty() ? mask : own;
}

// ===========================================================================
// Column pop-up menus

void ZAzoRadoroDero::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TLoomStringGrid::MouseDown(Button, Shift, X, Y);
    int c = -1, r = -1;
    MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0 || c >= FColumnCollection->Count())
        return;
    TGridColumnItem *item = FColumnCollection->Items(c);
    TPopupMenu *menu = item->ColumnPopup;
    if (!menu)
        return;
    const TColumnPopupType t = item->ColumnPopupType;
    bool fixedType = false, normalType = false;
    if (Button == mbLeft) {
        if (t != cpFixedCellsLClick && t != cpNormalCellsLClick && t != cpAllCellsLClick)
            return;
        fixedType = t == cpFixedCellsLClick || t == cpAllCellsLClick;
        normalType = t == cpNormalCellsLClick || t == cpAllCellsLClick;
    } else if (Button == mbRight) {
        if (t != cpFixedCellsRClick && t != cpNormalCellsRClick && t != cpAllCellsRClick)
            return;
        fixedType = t == cpFixedCellsRClick || t == cpAllCellsRClick;
        normalType = t == cpNormalCellsRClick || t == cpAllCellsRClick;
    } else {
        return;
    }
    if (OnColumnPopup)
        OnColumnPopup(this, c, r, menu);
    if (!menu)
        return;
    if ((r < FixedRows() && fixedType) || (r >= FixedRows() && normalType)) {
        const TRect rect = CellRect(c, r);
        const TPoint p = ClientToScreen(TPoint(rect.Left, rect.Bottom));
        menu->Popup(p.X, p.Y);
    }
}

// ===========================================================================
// Filter lists

namespace {

QString BeforeEquals(const QString &Line)
{
    const int i = Line.indexOf(u'=');
    return i < 0 ? Line : Line.left(i);
}

QString AfterEquals(const QString &Line)
{
    const int i = Line.indexOf(u'=');
    return i < 0 ? Line : Line.mid(i + 1);
}

} // namespace

bool ZAzoRadoroDero::GetColumnFilter(int ACol)
{
    FilterList()->SetSorted(false);
    TLoomStringGrid::GetColumnFilter(ACol);
    TGridColumnItem *item = ColumnOf(ACol);
    if (!item || item->Filter()->Count() == 0)
        return false;
    FilterList()->Clear();
    for (int i = 0; i < item->Filter()->Count(); ++i)
        FilterList()->Add(BeforeEquals(item->Filter()->Get(i)));
    return true;
}

void ZAzoRadoroDero::FilterListSelect(int ItemIndex)
{
    const int f = FilterColumn();
    TGridColumnItem *item = ColumnOf(f);
    if (item && ItemIndex >= 0 && ItemIndex < item->Filter()->Count()) {
        const QString line = item->Filter()->Get(ItemIndex);
        const QString name = BeforeEquals(line);
        QString condition = AfterEquals(line);
        if (AutoFilterDisplay)
            item->SetHeader(name);
        if (AutoFilterUpdate)
            SetFilterActive(false);
        if (OnFilterSelect)
            OnFilterSelect(this, f, ItemIndex, name, condition);
        TFilterData *data = Filter()->GetColFilter(f);
        data->Condition = condition;
        data->CaseSensitive = item->FilterCaseSensitive;
        if (AutoFilterUpdate) {
            SetFilterActive(true);
            if (RowCount() != FixedRows() && !(RowCount() == 1 && FixedRowAlways))
                SetRow(FixedRows());
            if (OnFilterDone)
                OnFilterDone(this);
        }
    }
    SetFilterColumn(-1);
}
