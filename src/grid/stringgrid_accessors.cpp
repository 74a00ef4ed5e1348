// The string grid's accessors of its private state: they read the private
// object, which the public header does not show.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

bool TLoomStringGrid::IsLoaded() const { return d->FLoaded; }
int TLoomStringGrid::WheelScrollLines() const { return d->FWheelScrollLines; }
int TLoomStringGrid::FixedRightCols() const { return d->FFixedRightCols; }
void TLoomStringGrid::SetFixedRightCols(int Value) { d->FFixedRightCols = Value; }
int TLoomStringGrid::FixedFooters() const { return d->FFixedFooters; }
void TLoomStringGrid::SetFixedFooters(int Value) { d->FFixedFooters = Value; }
bool TLoomStringGrid::UseAppStyles() { return d->FUseVCLStyles; }
int TLoomStringGrid::NumCellControls() const { return d->FNumCellControls; }
const TColorTones &TLoomStringGrid::ColorTones() const { return d->FTones; }
TOfficeTheme TLoomStringGrid::AdaptedOfficeTheme() const { return d->FOldOfficeTheme; }
int TLoomStringGrid::NumHiddenColumns() const { return d->FNumHidden; }
int TLoomStringGrid::NumHiddenRows() const { return d->FGridItems->Count(); }
TGridItems *TLoomStringGrid::GridItems() const { return d->FGridItems.get(); }
int TLoomStringGrid::LastRowCount() const { return d->FLastRowCount; }
int TLoomStringGrid::LastNormalRow() const { return RowCount() - d->FFixedFooters - 1; }
void TLoomStringGrid::StartUpdate() { ++d->FUpdateCount; }

void TLoomStringGrid::ResetUpdate()
{
    d->FUpdateCount = 0;
    // What was asked for while the lock ate a paint is not known.
    if (d->FPaintSkipped) {
        d->FPaintSkipped = false;
        Invalidate();
    }
}

bool TLoomStringGrid::LockUpdate() const { return d->FUpdateCount != 0; }
TGridFocusWindow *TLoomStringGrid::FocusWindow() const { return d->FFocusWindow; }
bool TLoomStringGrid::FocusWindowShown() const { return d->FFocusShown; }
bool TLoomStringGrid::Flat() const { return d->FFlat; }
bool TLoomStringGrid::IsFlatScrollBars() const { return d->FIsFlat; }
TScrollControl *TLoomStringGrid::VertScrollControl() const { return d->vscrlctrl; }
TScrollControl *TLoomStringGrid::HorzScrollControl() const { return d->hscrlctrl; }
int TLoomStringGrid::GroupColumn() const { return d->FGroupColumn; }
TFocusHelper *TLoomStringGrid::FocusHelper() const { return d->FFocusHelper.get(); }
TSearchFooter *TLoomStringGrid::SearchFooter() const { return d->FSearchFooter.get(); }
TFloatingFooter *TLoomStringGrid::FloatingFooter() const { return d->FFloatingFooter.get(); }
TPrintSettings *TLoomStringGrid::PrintSettings() const { return d->FPrintSettings.get(); }
THTMLSettings *TLoomStringGrid::HTMLSettings() const { return d->FHTMLSettings.get(); }
TSortSettings *TLoomStringGrid::SortSettings() const { return d->FSortSettings.get(); }
TDragDropSettings *TLoomStringGrid::DragDropSettings() const { return d->FDragDropSettings.get(); }
TDragScrollOptions *TLoomStringGrid::DragScrollOptions() const { return d->FDragScrollOptions.get(); }
TControlLook *TLoomStringGrid::ControlLook() const { return d->FControlLook.get(); }
TNavigation *TLoomStringGrid::Navigation() const { return d->FNavigation.get(); }
TColumnSize *TLoomStringGrid::ColumnSize() const { return d->FColumnSize.get(); }
TCellNode *TLoomStringGrid::CellNode() const { return d->FCellNode.get(); }
TBands *TLoomStringGrid::Bands() const { return d->FBands.get(); }
TSizeWhileTyping *TLoomStringGrid::SizeWhileTyping() const { return d->FSizeWhileTyping.get(); }
TMouseActions *TLoomStringGrid::MouseActions() const { return d->FMouseActions.get(); }
TGrouping *TLoomStringGrid::Grouping() const { return d->FGrouping.get(); }
TStringList *TLoomStringGrid::ColumnHeaders() const { return d->FColumnHeaders.get(); }
THTMLPictureCache *TLoomStringGrid::ImageCache() const { return d->FImageCache.get(); }
TFont *TLoomStringGrid::FixedFont() const { return d->FFixedFont.get(); }
TFont *TLoomStringGrid::ActiveCellFont() const { return d->FActiveCellFont.get(); }
TStringList *TLoomStringGrid::RowHeaders() const { return d->FRowHeaders.get(); }
TStringList *TLoomStringGrid::LookupItems() const { return d->FLookupItems.get(); }
TSortIndexList *TLoomStringGrid::SortIndexes() const { return d->FSortIndexes.get(); }
TIntList *TLoomStringGrid::MergedColumns() const { return d->FMergedColumns.get(); }
TBitmap *TLoomStringGrid::RowIndicator() const { return d->FRowIndicator.get(); }
TBackGround *TLoomStringGrid::BackGround() const { return d->FBackGround.get(); }
TGridProgressAppearance *TLoomStringGrid::ProgressAppearance() const { return d->FProgressAppearance.get(); }
TSyncGrid *TLoomStringGrid::SyncGrid() const { return d->FSyncGrid.get(); }
TFilter *TLoomStringGrid::Filter() const { return d->FFilter.get(); }
TBalloonSettings *TLoomStringGrid::Balloon() const { return d->FBalloonSettings.get(); }
TShowModified *TLoomStringGrid::ShowModified() const { return d->FShowModified.get(); }
TIntList *TLoomStringGrid::IgnoreColumns() const { return d->FIgnoreColumns.get(); }
TFilterDropDown *TLoomStringGrid::FilterDropDown() const { return d->FFilterDropDown.get(); }
TStringList *TLoomStringGrid::FilterList() const { return d->FFilterList.get(); }
TIntList *TLoomStringGrid::ColumnOrder() const { return d->FColumnOrder.get(); }
TControlList *TLoomStringGrid::ControlList() const { return d->FControlList.get(); }
TCellGraphic *TLoomStringGrid::RowCheckGraphic() const { return d->FCellGraphic.get(); }
TScrollBar *TLoomStringGrid::CellScrollBar() const { return d->FScrollBar; }
TScrollBar *TLoomStringGrid::PaintScrollBar() const { return d->FPaintScrollBar; }
TScrollStyle TLoomStringGrid::ScrollBars() const { return d->FScrollBars; }
int TLoomStringGrid::FixedRowHeight() const { return d->FFixedRowHeight; }
TColor TLoomStringGrid::BorderColor() const { return d->FBorderColor; }
TGridLook TLoomStringGrid::Look() const { return d->FLook; }
TRAZStyle TLoomStringGrid::Style() const { return d->FStyle; }
