#pragma once

// The graphic a cell of the string grid can carry beside or instead of its
// text (a check box, an image, a progress bar ...), and its kinds. A cell's
// properties own the graphic they hold; a shared graphic (one object the grid
// answers for many cells) is never stored in a cell.
//
// Payload. The two reference slots hold either an object or a plain colour,
// by kind; they are kept apart here (CellBitmap / CellBitmapColor, CellIcon /
// CellIconColor) so a colour is never taken for an object. An object the
// graphic owns is freed with it (and when it is replaced), whatever kind the
// graphic has by then; an object given by a caller stays the caller's.

#include "controls/basegrid.h"
#include "platform/ui/stdbuttons.h"

#include <QString>
#include <QVariant>
#include <cstdint>

class TCanvas;

// Ordinals are stored (grid streams): the order is fixed.
enum TCellType : unsigned char {
    ctBitmap, ctIcon, ctNone, ctImageList, ctCheckBox, ctDataCheckBox, ctRotated, ctDataImage, ctNode, ctRadio,
    ctEmpty, ctImages, ctPicture, ctFilePicture, ctValue, ctProgress, ctComment, ctButton, ctBitButton,
    ctVirtCheckBox, ctRowCheckBox, ctProgressPie, ctSummary, ctRangeIndicator, ctXPProgress, ctInterface,
    ctScrollbar, ctRadioButton, ctTriStateCheckBox, ctBalloon, ctShape, ctRating, ctExpand
};

enum TCellVAlign : unsigned char { vaTop, vaBottom, vaCenter, vaUnderText, vaAboveText, vaFull };
enum TCellHAlign : unsigned char { haLeft, haRight, haCenter, haBeforeText, haAfterText, haFull };

// How a picture fills its cell (kept in the low byte of CellAngle).
enum TStretchMode : unsigned char { noStretch, Stretch, StretchWithAspectRatio, Shrink, ShrinkWithAspectRatio };

struct TScrollProp
{
    int PageSize = 0;
    int Range = 0;
};

// An object that paints and measures a cell itself (ctInterface cells).
class IGridCellInterface
{
public:
    virtual ~IGridCellInterface() = default;
    virtual void Draw(TCanvas *Canvas, const TRect &R, TObject *Grid, bool Selected, int ARow, int ACol) = 0;
    virtual int GetExtentX() = 0;
    virtual int GetExtentY() = 0;
    // True: painted before the cell text.
    virtual bool IsBackground() = 0;
};

class TCellGraphic : public TCellGraphicObject
{
public:
    explicit TCellGraphic(bool Shared = false) : TCellGraphicObject(Shared) {}
    ~TCellGraphic() override;
    TCellGraphic(const TCellGraphic &) = delete;
    TCellGraphic &operator=(const TCellGraphic &) = delete;
    LW_CLASSNAME(TCellGraphic)

    // Copies kind, alignments, index, transparent flag, value, angle, Boolean,
    // marker start and length, text and the created flag; never the
    // referenced objects (they keep one owner), the variant or the tri-state.
    void Assign(TPersistent *Source) override;

    // The object slots. Set... with Owned true hands the object to the
    // graphic; a previously owned object is freed first.
    TObject *CellBitmap() const { return FCellBitmap; }
    void SetCellBitmap(TObject *Value, bool Owned = false);
    TObject *CellIcon() const { return FCellIcon; }
    void SetCellIcon(TObject *Value, bool Owned = false);
    bool OwnsBitmap() const { return FOwnsBitmap; }
    bool OwnsIcon() const { return FOwnsIcon; }
    // Lets go of the bitmap slot's object without freeing it.
    TObject *TakeCellBitmap();

    // Text angle in degrees, kept in 0..360 (360 itself stays).
    void SetAngle(int AAngle);
    // Size of a ctPicture or ctFilePicture in the room cw x rh; (0, 0) for
    // other kinds.
    TPoint GetPictureSize(int cw, int rh, bool HasText) const;

    TCellType CellType = ctNone;
    TColor CellBitmapColor = clNone; // colour kept in the bitmap slot, by kind
    TColor CellIconColor = clNone;   // colour kept in the icon slot, by kind
    TCellVAlign CellVAlign = vaTop;
    TCellHAlign CellHAlign = haLeft;
    int CellIndex = 0;
    bool CellTransparent = false;
    bool CellCreated = false;
    bool CellBoolean = false;
    int CellAngle = 0;
    double CellValue = 0;
    int CellErrFrom = 0;
    int CellErrLen = 0;
    QString CellText;
    QVariant CellVar;
    TCheckBoxState CellCheckBoxState = cbUnchecked;

private:
    void FreeBitmap();
    void FreeIcon();

    TObject *FCellBitmap = nullptr;
    TObject *FCellIcon = nullptr;
    bool FOwnsBitmap = false;
    bool FOwnsIcon = false;
};

// The kinds whose state is a check box (two-state, data, virtual, row, tri-state).
bool IsCheckBoxKind(TCellType Kind);
