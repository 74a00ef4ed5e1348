// The editors' events relayed to the grid's events for the current cell:
// the memo drop-down's text written into the cell as it changes, the
// drop-down editors' header and footer buttons, the colour and image
// picked in the picker editors, and the unit picked in the unit editor.

#include "grid/stringgrid_p.h"

using namespace lwgrid;

void TLoomStringGrid::MemoDropDownChange(const QString &Text) { SetEditText(Col(), Row(), Text); }

void TLoomStringGrid::DropDownHeaderButtonClick(int ButtonIndex)
{
    Fire(OnDropDownHeaderButtonClick, this, Col(), Row(), ButtonIndex);
}

void TLoomStringGrid::DropDownFooterButtonClick(int ButtonIndex)
{
    Fire(OnDropDownFooterButtonClick, this, Col(), Row(), ButtonIndex);
}

void TLoomStringGrid::ColorSelectedInEditor(TColor Color, const QString &Text)
{
    Fire(OnColorSelected, this, RealCol(), Row(), Color, Text);
}

void TLoomStringGrid::ImageSelectedInEditor(int ImageIndex)
{
    Fire(OnImageSelected, this, RealCol(), Row(), ImageIndex);
}

void TLoomStringGrid::UnitChanged(TObject *, const QString &NewUnit)
{
    Fire(OnUnitChanged, this, Col(), Row(), NewUnit);
}
