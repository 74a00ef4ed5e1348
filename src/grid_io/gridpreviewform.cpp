#include "grid_io/gridpreviewform.h"

#include "grid_io/gridprint.h"

#include "controls/form_kit.h"
#include "controls/lbbutton.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/images.h"
#include "platform/ui/printers.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int PageWidthPx = 420;

} // namespace

TGridPreviewForm::TGridPreviewForm(TComponent *AOwner, TLoomStringGrid *Grid) : TForm(AOwner), FGrid(Grid)
{
    // The page keeps the printer's proportions.
    TPrinter *p = Printer();
    if (!FGrid->PrintSettings()->UseDefaultOrientation)
        p->SetOrientation(FGrid->PrintSettings()->Orientation);
    const double aspect = double(std::max(p->PageHeight(), 1)) / std::max(p->PageWidth(), 1);
    const int pageH = int(std::lround(PageWidthPx * aspect));
    SetCaption(QStringLiteral("Print preview"));
    SetClientWidth(PageWidthPx + 20);
    SetClientHeight(pageH + 60);
    SetPosition(poScreenCenter);
    KeyPreview = true;

    const TFormKit K(this);
    Img_Page = K.Make<TImage>(QStringLiteral("Img_Page"), 10, 10, PageWidthPx, pageH);
    Btn_Prev = K.Make<TLbButton>(QStringLiteral("Btn_Prev"), QStringLiteral("<"), 10, pageH + 20, 40, 28);
    L_Page = K.Text(QStringLiteral("L_Page"), 60, pageH + 27);
    Btn_Next = K.Make<TLbButton>(QStringLiteral("Btn_Next"), QStringLiteral(">"), 170, pageH + 20, 40, 28);
    Btn_Print = K.Make<TLbButton>(QStringLiteral("Btn_Print"), QStringLiteral("Print"), PageWidthPx - 190,
                                  pageH + 20, 95, 28);
    Btn_Close = K.Make<TLbButton>(QStringLiteral("Btn_Close"), QStringLiteral("Close"), PageWidthPx - 85,
                                  pageH + 20, 95, 28);
    Btn_Prev->OnClick = [this](TObject *) { ShowPage(FPage - 1); };
    Btn_Next->OnClick = [this](TObject *) { ShowPage(FPage + 1); };
    Btn_Print->OnClick = [this](TObject *) { PrintGrid(); };
    Btn_Close->OnClick = [this](TObject *) { Close(); };
    FImage.SetSize(PageWidthPx, pageH);
    ShowPage(1);
}

void TGridPreviewForm::ShowPage(int Page)
{
    FPage = std::clamp(Page, 1, std::max(FPages, 1));
    SetPreviewPage(FGrid, FPage);
    FPages = std::max(PreviewPrinterPage(FGrid, Printer(), FImage), 1);
    if (FPage > FPages)
        return ShowPage(FPages);
    Img_Page->Picture()->SetGraphic(&FImage);
    L_Page->SetCaption(QStringLiteral("Page %1 of %2").arg(FPage).arg(FPages));
    Btn_Prev->SetEnabled(FPage > 1);
    Btn_Next->SetEnabled(FPage < FPages);
}

void TGridPreviewForm::KeyDown(WORD &Key, TShiftState Shift)
{
    if (Shift == 0) {
        switch (Key) {
        case VK_ESCAPE: Key = 0; Close(); return;
        case VK_PRIOR: Key = 0; ShowPage(FPage - 1); return;
        case VK_NEXT: Key = 0; ShowPage(FPage + 1); return;
        default: break;
        }
    }
    TForm::KeyDown(Key, Shift);
}

void TGridPreviewForm::PrintGrid()
{
    TPrinter *p = Printer();
    try {
        Print(FGrid);
    } catch (const Exception &E) {
        MessageDlg(E.Message, mtError, mbOKOnly);
        return;
    }
    if (p->LastOutputIsFile())
        MessageDlg(QStringLiteral("The pages were saved as the PDF file %1").arg(p->LastOutput()), mtInformation,
                   mbOKOnly);
}

void ShowPrintPreview(TLoomStringGrid *Grid)
{
    TGridPreviewForm form(nullptr, Grid);
    form.ShowModal();
}
