#pragma once

// The print preview window of a grid: one page at a time, laid out on the
// printer's page and resolution (so its pages are the printout's) and scaled
// into an image that fills the window as it is sized, or shown as large as
// on paper (100 %, the mouse wheel moving over it), with buttons to the
// previous and next page, to switch the scale, to print and to close. Page
// Up and Page Down turn the pages, Escape closes the window.

#include "grid/stringgrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/images.h"

class TImage;
class TLabel;
class TLbButton;
class TPanel;

class TGridPreviewForm : public TForm
{
public:
    TGridPreviewForm(TComponent *AOwner, TLoomStringGrid *Grid);
    LW_CLASSNAME(TGridPreviewForm)

    // Draws the page (1-based, kept within the pages) and shows its number.
    void ShowPage(int Page);
    int Page() const { return FPage; }
    int Pages() const { return FPages; }
    // The page as last drawn.
    const QImage &PageImage() const { return FImage.Image(); }
    // The page as large as on paper (true) or fitted into the window.
    bool FullSize() const { return FFullSize; }
    void SetFullSize(bool Full);

    TPanel *Pnl_Page = nullptr;
    TImage *Img_Page = nullptr;
    TLabel *L_Page = nullptr;
    TLbButton *Btn_Prev = nullptr;
    TLbButton *Btn_Next = nullptr;
    TLbButton *Btn_Zoom = nullptr;
    TLbButton *Btn_Print = nullptr;
    TLbButton *Btn_Close = nullptr;

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void Resize() override;

private:
    // The page's height over its width.
    double Aspect() const;
    // The size the page is drawn at.
    TPoint PageSize() const;
    // Places the controls and the page for the window's size.
    void Layout();
    void PlacePage();
    // Prints the grid; a printout that went to a PDF file names the file.
    void PrintGrid();

    TLoomStringGrid *FGrid;
    int FPage = 1;
    int FPages = 1;
    bool FFullSize = false;
    TPoint FScroll; // the page's point at the panel's top left corner, at 100 %
    TBitmap FImage;
};

// Shows the grid's preview modally.
void ShowPrintPreview(TLoomStringGrid *Grid);
