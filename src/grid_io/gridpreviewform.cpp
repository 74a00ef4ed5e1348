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

// The room around the page and the button bar below it.
constexpr int Margin = 10;
constexpr int BarHeight = 48;

} // namespace

TGridPreviewForm::TGridPreviewForm(TComponent *AOwner, TLoomStringGrid *Grid) : TForm(AOwner), FGrid(Grid)
{
    TPrinter *p = Printer();
    if (!FGrid->PrintSettings()->UseDefaultOrientation)
        p->SetOrientation(FGrid->PrintSettings()->Orientation);
    SetCaption(QStringLiteral("Print preview"));
    KeyPreview = true;

    const TFormKit K(this);
    // The page lies in a panel that clips it: at 100 % it is larger than the
    // window and the mouse wheel moves it.
    Pnl_Page = K.Make<TPanel>(QStringLiteral("Pnl_Page"), Margin, Margin, 100, 100);
    Pnl_Page->SetBevelOuter(bvNone);
    Pnl_Page->SetShowCaption(false);
    Img_Page = K.On(Pnl_Page).Make<TImage>(QStringLiteral("Img_Page"), 0, 0, 10, 10);
    Btn_Prev = K.Make<TLbButton>(QStringLiteral("Btn_Prev"), QStringLiteral("<"), 0, 0, 40, 28);
    L_Page = K.Text(QStringLiteral("L_Page"), 0, 0);
    Btn_Next = K.Make<TLbButton>(QStringLiteral("Btn_Next"), QStringLiteral(">"), 0, 0, 40, 28);
    Btn_Zoom = K.Make<TLbButton>(QStringLiteral("Btn_Zoom"), QStringLiteral("100 %"), 0, 0, 70, 28);
    Btn_Print = K.Make<TLbButton>(QStringLiteral("Btn_Print"), QStringLiteral("Print"), 0, 0, 95, 28);
    Btn_Close = K.Make<TLbButton>(QStringLiteral("Btn_Close"), QStringLiteral("Close"), 0, 0, 95, 28);
    Btn_Prev->OnClick = [this](TObject *) { ShowPage(FPage - 1); };
    Btn_Next->OnClick = [this](TObject *) { ShowPage(FPage + 1); };
    Btn_Zoom->OnClick = [this](TObject *) { SetFullSize(!FFullSize); };
    Btn_Print->OnClick = [this](TObject *) { PrintGrid(); };
    Btn_Close->OnClick = [this](TObject *) { Close(); };
    // At 100 % the wheel moves down the page, with Shift across it.
    const auto wheel = [this](TObject *, TShiftState Shift, int Delta, TPoint, bool &Handled) {
        if (!FFullSize)
            return;
        const int step = -Delta * 40 / 120;
        if (Shift & ssShift)
            FScroll.X += step;
        else
            FScroll.Y += step;
        PlacePage();
        Handled = true;
    };
    // The wheel goes to the focused control first and on to its parents.
    OnMouseWheel = wheel;
    Pnl_Page->OnMouseWheel = wheel;

    // A first size that shows a portrait page whole at a readable scale,
    // within the screen; the page follows the window from then on.
    const int maxH = Screen ? std::max(400, Screen->WorkAreaHeight() - 80) : 800;
    const int pageH = std::min(maxH, 900) - BarHeight - 2 * Margin;
    const int pageW = int(std::lround(pageH / Aspect()));
    SetClientWidth(std::max(pageW + 2 * Margin, 520));
    SetClientHeight(pageH + BarHeight + 2 * Margin);
    SetPosition(poScreenCenter);
    Layout();
}

double TGridPreviewForm::Aspect() const
{
    TPrinter *p = Printer();
    return double(std::max(p->PageHeight(), 1)) / std::max(p->PageWidth(), 1);
}

TPoint TGridPreviewForm::PageSize() const
{
    TPrinter *p = Printer();
    if (FFullSize) {
        // The page as large as on paper, at the screen's 96 pixels per inch.
        const double scale = 96.0 / std::max(p->Resolution, 1);
        return TPoint(std::max(1, int(std::lround(p->PageWidth() * scale))),
                      std::max(1, int(std::lround(p->PageHeight() * scale))));
    }
    const int areaW = std::max(1, Pnl_Page->Width()), areaH = std::max(1, Pnl_Page->Height());
    const double aspect = Aspect();
    int w = areaW, h = int(std::lround(areaW * aspect));
    if (h > areaH) {
        h = areaH;
        w = std::max(1, int(std::lround(areaH / aspect)));
    }
    return TPoint(w, std::max(1, h));
}

void TGridPreviewForm::Layout()
{
    if (!Pnl_Page)
        return;
    const int w = ClientWidth(), h = ClientHeight();
    const int bar = std::max(Margin, h - BarHeight);
    Pnl_Page->SetBounds(Margin, Margin, std::max(1, w - 2 * Margin), std::max(1, bar - Margin - 4));
    const int y = bar + 10;
    Btn_Prev->SetBounds(Margin, y, 40, 28);
    L_Page->SetBounds(Margin + 50, y + 7, 110, 16);
    Btn_Next->SetBounds(Margin + 160, y, 40, 28);
    Btn_Zoom->SetBounds(Margin + 210, y, 70, 28);
    Btn_Print->SetBounds(std::max(Margin + 290, w - Margin - 200), y, 95, 28);
    Btn_Close->SetBounds(std::max(Margin + 390, w - Margin - 95), y, 95, 28);

    const TPoint size = PageSize();
    if (FImage.Width() != size.X || FImage.Height() != size.Y) {
        FImage.SetSize(size.X, size.Y);
        ShowPage(FPage);
    }
    PlacePage();
}

void TGridPreviewForm::PlacePage()
{
    const int areaW = Pnl_Page->Width(), areaH = Pnl_Page->Height();
    const int w = FImage.Width(), h = FImage.Height();
    FScroll.X = std::clamp(FScroll.X, 0, std::max(0, w - areaW));
    FScroll.Y = std::clamp(FScroll.Y, 0, std::max(0, h - areaH));
    // A page smaller than the room stands in its middle.
    const int left = w < areaW ? (areaW - w) / 2 : -FScroll.X;
    const int top = h < areaH ? (areaH - h) / 2 : -FScroll.Y;
    Img_Page->SetBounds(left, top, w, h);
}

void TGridPreviewForm::Resize()
{
    TForm::Resize();
    Layout();
}

void TGridPreviewForm::SetFullSize(bool Full)
{
    FFullSize = Full;
    FScroll = TPoint(0, 0);
    Btn_Zoom->SetCaption(Full ? QStringLiteral("Fit") : QStringLiteral("100 %"));
    Layout();
}

void TGridPreviewForm::ShowPage(int Page)
{
    FPage = std::clamp(Page, 1, std::max(FPages, 1));
    if (FImage.Width() <= 0 || FImage.Height() <= 0)
        return; // drawn when the window has its size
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
