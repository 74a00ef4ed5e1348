#pragma once

// The small windows of the string grid: the hint window of formatted hints,
// the slim scroll indicators, the header button of drags, and the text box
// and combo that edit fixed cells (the picture of dragged cells is in
// controls/gridauxwindows.h).
//   gridhintwindow.cpp     THTMLHintWindow and the grid module's hint font
//   gridscrollcontrol.cpp  TScrollControl, THeaderDragButton
//   stringgrid_editlink.cpp TGridTransEdit, TGridTransCombo (with the editor link)

#include "controls/htmlpicture.h"
#include "platform/ui/application.h"
#include "platform/ui/colors.h"
#include "platform/ui/combobox.h"
#include "platform/ui/controls.h"
#include "platform/ui/edits.h"
#include "platform/ui/forms.h"
#include "platform/ui/images.h"

#include <QString>

class TLoomStringGrid;

// The font name of wide-encoded hints, shared by all grids of the process:
// the grid's cell-hint handling sets it to the grid's font name before every
// cell hint; the grid module's shutdown clears it.
QString GridHintFontName();
void SetGridHintFontName(const QString &Name);

// The hint window of hints in the HTML cell markup (with the grid's images
// and pictures) and of wide-encoded hints ("|\", drawn as one line of
// Unicode text). It sizes itself to the text and stays on its monitor.
class THTMLHintWindow : public THintWindow
{
public:
    explicit THTMLHintWindow(TComponent *AOwner = nullptr) : THintWindow(AOwner) {}
    LW_CLASSNAME(THTMLHintWindow)

    // AData is a TObject or null; a TLoomStringGrid lends its images and
    // picture container (kept for later hints of other controls).
    void ActivateHintData(const TRect &Rect, const QString &AHint, void *AData) override;
    // The size the text needs, as a rectangle from (0, 0).
    TRect CalcHintRect(int MaxWidth, const QString &AHint, void *AData) override;
    // Sizes the window to the text from Rect's top-left corner, keeps it 2
    // pixels inside the right and bottom edges of its monitor, shows it.
    void ActivateHint(const TRect &Rect, const QString &AHint) override;

    TImageList *Images() const { return FImages; }
    TPictureContainer *PictureContainer() const { return FPictureContainer; }
    int TextWidth() const { return FTextWidth; }
    int TextHeight() const { return FTextHeight; }
    QString WideCaption() const { return FWideCaption; }

protected:
    void CreateParams(TCreateParams &Params) override;
    void Paint() override;

private:
    // Measures Text in a rectangle of MaxWidth from Left: width and height.
    void Measure(const QString &Text, int Left, int MaxWidth, int &W, int &H, QString *Decoded);
    TImageList *FImages = nullptr;
    TPictureContainer *FPictureContainer = nullptr;
    int FTextWidth = 0;
    int FTextHeight = 0;
    QString FWideCaption;
};

enum TScrollDirection : unsigned char { sdVertical, sdHorizontal };

// The slim scroll indicator of ScrollType ssMetro, placed by its grid along
// the right (vertical) or bottom (horizontal) edge. It shows a thumb while
// rows (columns) are out of view; a press beside the thumb pages, a drag of
// the thumb scrolls. With a parent that is no string grid it does nothing.
class TScrollControl : public TCustomControl
{
public:
    explicit TScrollControl(TComponent *AOwner = nullptr, TScrollDirection ADirection = sdVertical);
    LW_CLASSNAME(TScrollControl)
    TScrollDirection Direction() const { return FDirection; }
    void SetDirection(TScrollDirection Value) { FDirection = Value; }
    int ScrollWidth = 4; // thumb thickness

    // The thumb along the track: position and size in pixels; false when
    // no thumb is shown (everything in view, or nothing to scroll).
    bool ThumbRect(int &Pos, int &Size);
    bool Dragging() const { return FDownOnScroller; }

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TLoomStringGrid *Grid() const;
    // Makes First the grid's top row (left column) and repaints.
    void ScrollTo(TLoomStringGrid *g, int First);
    TScrollDirection FDirection;
    bool FDownOnScroller = false;
    int FDownPos = 0;
    int FDownRow = 0;
};

// The header cell that follows the cursor while a column header is dragged.
// A caption holding "</" is painted as HTML with the grid's images; any
// other caption on one line, centred, cut with an ellipsis.
class THeaderDragButton : public TCustomControl
{
public:
    explicit THeaderDragButton(TComponent *AOwner = nullptr);
    LW_CLASSNAME(THeaderDragButton)
    bool Flat = false;
    TLoomStringGrid *Grid = nullptr;

protected:
    void CreateParams(TCreateParams &Params) override;
    void Paint() override;
};

// The text box and combo the grid shows over a fixed cell it edits. Enter
// does not close them; leaving them stops the edit (StopEdit).
template <class Box>
class TFixedCellBox : public Box
{
public:
    explicit TFixedCellBox(TComponent *AOwner = nullptr);
    int Col = 0;
    int Row() const { return FRow; }
    void SetRow(int Value) { FRow = Value; }
    // Validates the text (OnCellValidate) and writes it into the fixed cell;
    // refused: the cell becomes current again, the box keeps the focus, false.
    bool StopEdit();

protected:
    void KeyPress(TKeyChar &Key) override;
    void DoExit() override;

private:
    TLoomStringGrid *FGrid = nullptr;
    int FRow = 0;
};

class TGridTransEdit : public TFixedCellBox<TEdit>
{
public:
    using TFixedCellBox::TFixedCellBox;
    LW_CLASSNAME(TGridTransEdit)
};

class TGridTransCombo : public TFixedCellBox<TComboBox>
{
public:
    using TFixedCellBox::TFixedCellBox;
    LW_CLASSNAME(TGridTransCombo)
};
