// Per-cell objects beside the outline nodes: expand cells (a button toggling
// the row between two heights), balloons (a title, a text and an icon shown
// as a balloon tip, on a cell or on its check box or radio button) and radio
// groups (one button per item of a list). Columns are real, rows displayed.

#include "grid/stringgrid_p.h"
#include "grid/stringgrid_private_p.h"

using namespace lwgrid;

bool TLoomStringGrid::HasCellTypeIn(int ACol, int ARow, std::initializer_list<TCellType> Types)
{
    if (ACol < 0 || ARow < 0)
        return false;
    TCellGraphic *g = d->BaseCellGraphic(ACol, ARow);
    return g && std::find(Types.begin(), Types.end(), g->CellType) != Types.end();
}

// ===========================================================================
// Expand cells: CellIndex the contracted height, CellAngle the expanded one,
// CellVar the state.

void TLoomStringGrid::AddExpand(int ACol, int ARow, int ExpandedHeight)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctExpand);
    g->CellIndex = ARow < RowCount() ? RowHeights(ARow) : DefaultRowHeight();
    g->CellAngle = ExpandedHeight;
    g->CellVar = false;
}

void TLoomStringGrid::RemoveExpand(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctExpand); }

bool TLoomStringGrid::HasExpand(int ACol, int ARow) { return HasCellTypeIn(ACol, ARow, {ctExpand}); }

bool TLoomStringGrid::ToggleExpand(int ACol, int ARow)
{
    TCellGraphic *g = d->BaseCellGraphic(ACol, ARow);
    if (!g)
        return false;
    g->CellVar = !g->CellVar.toBool();
    return g->CellVar.toBool();
}

bool TLoomStringGrid::GetExpandState(int ACol, int ARow)
{
    TCellGraphic *g = d->BaseCellGraphic(ACol, ARow);
    return g && g->CellVar.toBool();
}

int TLoomStringGrid::GetExpandHeight(int ACol, int ARow, bool Expanded)
{
    TCellGraphic *g = d->BaseCellGraphic(ACol, ARow);
    if (!g)
        return DefaultRowHeight();
    return Expanded ? g->CellAngle : g->CellIndex;
}

// ===========================================================================
// Balloons: the icon in CellIndex, a list of title and text (owned) in the
// bitmap slot; on a check box or radio button CellAngle 1 marks it attached.

namespace {

bool CarriesBalloon(TCellType Kind) { return Kind == ctCheckBox || Kind == ctDataCheckBox || Kind == ctRadioButton; }

} // namespace

void TLoomStringGrid::AddBalloon(int ACol, int ARow, const QString &Title, const QString &Text, TBalloonIcon Icon)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (g && !CarriesBalloon(g->CellType))
        return; // a graphic of another kind takes no balloon
    if (g) {
        g->CellAngle = 1;
    } else {
        g = d->NewCellGraphic(ACol, ARow, ctBalloon);
        g->CellAngle = 0;
    }
    auto *list = new TStringList;
    list->Add(Title);
    list->Add(Text);
    g->CellIndex = int(Icon);
    g->SetCellBitmap(list, true);
}

void TLoomStringGrid::RemoveBalloon(int ACol, int ARow)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g)
        return;
    if (CarriesBalloon(g->CellType)) {
        if (g->CellAngle == 1) {
            g->CellAngle = 0;
            g->SetCellBitmap(nullptr);
        }
        return;
    }
    RemoveCellGraphicOfType(ACol, ARow, ctBalloon);
}

bool TLoomStringGrid::HasBalloon(int ACol, int ARow) { return HasCellTypeIn(ACol, ARow, {ctBalloon}); }

bool TLoomStringGrid::IsBalloon(int ACol, int ARow, QString &Title, QString &Text, TBalloonIcon &Icon)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g || !(g->CellType == ctBalloon || (CarriesBalloon(g->CellType) && g->CellAngle == 1)))
        return false;
    auto *list = dynamic_cast<TStrings *>(g->CellBitmap());
    Title = list && list->Count() > 0 ? list->Get(0) : QString();
    Text = list && list->Count() > 1 ? list->Get(1) : QString();
    Icon = TBalloonIcon(std::clamp(g->CellIndex, int(biNone), int(biError)));
    return true;
}

// ===========================================================================
// Radio groups: the item list in the bitmap slot (owned when the grid made
// it: CellCreated), the selected index in CellIndex, the layout in
// CellBoolean (true: horizontal), the item count given in CellAngle.

void TLoomStringGrid::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, TStrings *sl)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctRadio);
    g->SetCellBitmap(sl, false);
    g->CellAngle = sl ? sl->Count() : 0;
    g->CellBoolean = DirRadio != 0;
    g->CellIndex = IdxRadio;
    g->CellCreated = false;
}

TStrings *TLoomStringGrid::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio)
{
    TCellGraphic *g = d->NewCellGraphic(ACol, ARow, ctRadio);
    auto *list = new TStringList;
    g->SetCellBitmap(list, true);
    g->CellAngle = 0;
    g->CellBoolean = DirRadio != 0;
    g->CellIndex = IdxRadio;
    g->CellCreated = true;
    return list;
}

void TLoomStringGrid::RemoveRadio(int ACol, int ARow) { RemoveCellGraphicOfType(ACol, ARow, ctRadio); }

bool TLoomStringGrid::IsRadio(int ACol, int ARow) { return HasCellTypeIn(ACol, ARow, {ctRadio}); }

bool TLoomStringGrid::GetRadioIdx(int ACol, int ARow, int &IdxRadio)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g)
        return false;
    IdxRadio = g->CellIndex;
    return g->CellType == ctRadio;
}

bool TLoomStringGrid::SetRadioIdx(int ACol, int ARow, int IdxRadio)
{
    TCellGraphic *g = GetCellGraphic(ACol, ARow);
    if (!g)
        return false;
    g->CellIndex = IdxRadio;
    if (IdxRadio == -1)
        SetCells(ACol, ARow, QString());
    d->RepaintDisplayedCell(ACol, ARow);
    return g->CellType == ctRadio;
}

TStrings *TLoomStringGrid::GetRadioStrings(int ACol, int ARow)
{
    TCellGraphic *g = d->GraphicOfKind(ACol, ARow, ctRadio, true);
    return g ? dynamic_cast<TStrings *>(g->CellBitmap()) : nullptr;
}
