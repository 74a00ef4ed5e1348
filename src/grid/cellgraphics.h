#pragma once

// The graphic a cell of the string grid can carry beside or instead of its
// text (a check box, an image, a progress bar ...), and its kinds. A cell's
// properties own the graphic they hold; a shared graphic (one object the grid
// answers for many cells) is never stored in a cell.

#include "controls/basegrid.h"

// Ordinals are stored (grid streams): the order is fixed.
enum TCellType : unsigned char {
    ctBitmap, ctIcon, ctNone, ctImageList, ctCheckBox, ctDataCheckBox, ctRotated, ctDataImage, ctNode, ctRadio,
    ctEmpty, ctImages, ctPicture, ctFilePicture, ctValue, ctProgress, ctComment, ctButton, ctBitButton,
    ctVirtCheckBox, ctRowCheckBox, ctProgressPie, ctSummary, ctRangeIndicator, ctXPProgress, ctInterface,
    ctScrollbar, ctRadioButton, ctTriStateCheckBox, ctBalloon, ctShape, ctRating, ctExpand
};

enum TCellVAlign : unsigned char { vaTop, vaBottom, vaCenter, vaUnderText, vaAboveText, vaFull };
enum TCellHAlign : unsigned char { haLeft, haRight, haCenter, haBeforeText, haAfterText, haFull };

class TCellGraphic : public TCellGraphicObject
{
public:
    explicit TCellGraphic(bool Shared = false) : TCellGraphicObject(Shared) {}
    LW_CLASSNAME(TCellGraphic)

    TCellType CellType = ctNone;
    TCellVAlign CellVAlign = vaTop;
    TCellHAlign CellHAlign = haLeft;
    int CellIndex = 0;
    bool CellTransparent = false;
    bool CellBoolean = false;
    int CellAngle = 0;
    QString CellText;
};
