#pragma once

// The print preview window of a grid: one page at a time, drawn by the
// preview driver into an image of the printer's page shape, with buttons to
// the previous and next page, to print and to close.

#include "grid/stringgrid.h"
#include "platform/ui/forms.h"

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
    const QImage &PageImage() const { return FImage; }

    TImage *Img_Page = nullptr;
    TLabel *L_Page = nullptr;
    TLbButton *Btn_Prev = nullptr;
    TLbButton *Btn_Next = nullptr;
    TLbButton *Btn_Print = nullptr;
    TLbButton *Btn_Close = nullptr;

private:
    TLoomStringGrid *FGrid;
    int FPage = 1;
    int FPages = 1;
    QImage FImage;
};

// Shows the grid's preview modally.
void ShowPrintPreview(TLoomStringGrid *Grid);
