#pragma once

// The pointer's state over a string grid: the press and what it started (sizing,
// a selection drag, a pushed fixed cell or cell button, a form control in a cell),
// and what the pointer hovers.

#include "grid/stringgrid.h"

// Where a cell's HTML was laid out (for the press on its links and controls).
struct THtmlPlace
{
    TRect T;
    std::shared_ptr<TFont> Font;
    bool WordWrap = false;
};

// The two axes of a grid, for the code that is the same on both.
enum TGridAxis : unsigned char { gaCols, gaRows };

// A fixed column's (row's) border dragged to size it.
struct TFixedSizing
{
    bool Armed = false;  // the pointer is on a border that sizes
    bool Active = false; // the border is being dragged
    int Index = -1;      // the column (row) whose border it is; -1 none
    int Pos = 0;         // where the dotted line stands
};

struct TGridPointerState
{
    int FHoverlink = -1;
    int FHoverFixedX = -1;
    int FHoverFixedY = -1;
    int FMouseSelectStart = -1;
    int Colclicked = -1;
    int Rowclicked = -1;
    TPoint FPushedCellButton = TPoint(-1, -1);
    bool FMouseDown = false;
    int Clickposx = 0;
    int Clickposy = 0;
    bool FDoOnClick = false;
    bool FDblClk = false;
    bool FMouseDownMove = false;
    bool FMouseKeepDown = false;
    bool FMouseSelecting = false;
    // The standard grid's mouse operations only (the simulated click).
    bool FStandardMouse = false;
    TLoomStringGrid::TMouseSelectMode FMouseSelectMode = TLoomStringGrid::msNormal;
    bool FCellSelectorMode = false;
    // Fixed columns and fixed rows sized by dragging their borders: the
    // same steps on either axis.
    TFixedSizing FFixedSizing[2];
    TRect FPushedFixedCell;
    bool FFixedCellPushed = false;
    bool FMouseResize = false;
    // A fixed column or row was sized: the release fires no cell events.
    bool ColSizeFlg = false;
    // A row range drag scrolled the rows up.
    bool FSelectScrolledUp = false;
    int FOldKeepLeftCol = 0;
    // The current cell when the resize handle was pressed.
    TPoint FResizeCell{-1, -1};
    bool FSelectionClick = false;
    bool FSpinUpClick = false;
    bool FSpinDnClick = false;
    bool FDropDownDown = false;
    bool FNoMouseLeave = false;
    TPoint FHoverLinkCell = TPoint(-1, -1);
    int FHoverLink = -1;
    TPoint FHtmlDownPoint;
    // where the held HTML button (FCtrlDown) was pressed
    QHash<quint64, THtmlPlace> FHtmlPlaces;
    TPoint FHotFixedCell = TPoint(-1, -1);
    TPoint FHoverButton = TPoint(-1, -1);
    QString FAnchor;
    // How far from the border a sizing press lay: the new size is the
    // pointer's position less the cell's left (top) and this.
    int Clickposdx = 0;
    int Clickposdy = 0;
    bool FCtrlDown = false;
    // an embedded BUTTON is held down
    TPoint FCtrlXY = TPoint(-1, -1);
    QString FCtrlID;
    QString FCtrlType;
    bool FCtrlEditing = false;
    // an embedded control's editor is open
    TControlEdit *FControlEdit = nullptr;
    TControlCombo *FControlCombo = nullptr;
};

// The steps of sizing fixed columns and rows by their borders, once for both
// axes (stringgrid_fixedmouse.cpp).
namespace lwgrid {
// The grid line after fixed column (row) Index: the sizes and lines before it.
int FixedBorder(TLoomStringGrid *Grid, TGridAxis Axis, int Index);
// The dotted line that follows the pointer across (down) the grid, drawn by
// exclusive or: drawing it twice at the same place removes it.
void DrawFixedSizingLine(TLoomStringGrid *Grid, TGridAxis Axis, int At);
// The fixed border under the pointer arms the sizing of its axis; an active
// sizing's line follows the pointer.
void HoverFixedSizing(TLoomStringGrid *Grid, TGridPointerState &State, int X, int Y, bool OnCell);
} // namespace lwgrid
