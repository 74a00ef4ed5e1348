#pragma once

// The print preview window of a grid: one page at a time, laid out on the
// printer's page and resolution (so its pages are the printout's) and scaled
// into an image, with buttons to the previous and next page, to print and to
// close. Page Up and Page Down turn the pages, Escape closes the window.

#include "grid/stringgrid.h"
#include "platform/ui/forms.h"
#include "platform/ui/images.h"

class TImage;
class TLabel;
class TLbButton;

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

    TImage *Img_Page = nullptr;
    TLabel *L_Page = nullptr;
    TLbButton *Btn_Prev = nullptr;
    TLbButton *Btn_Next = nullptr;
    TLbButton *Btn_Print = nullptr;
    TLbButton *Btn_Close = nullptr;

protected:
    void KeyDown(WORD &Key, TShiftState Shift) override;

private:
    // Prints the grid; a printout that went to a PDF file names the file.
    void PrintGrid();

    TLoomStringGrid *FGrid;
    int FPage = 1;
    int FPages = 1;
    TBitmap FImage;
};

// Shows the grid's preview modally.
void ShowPrintPreview(TLoomStringGrid *Grid);
