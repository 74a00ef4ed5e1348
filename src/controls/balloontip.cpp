// The balloon tool tip: delays, asking the tool for its text, layout,
// window shape and painting.

#include "controls/balloontip.h"

#include "platform/ui/canvas.h"
#include "platform/ui/commctrl.h"

#include <algorithm>

namespace {

constexpr int Pad = 8;        // text inset inside the body
constexpr int IconSize = 16;  // title icon
constexpr int Corner = 12;    // body corner diameter

void SetFontFor(TCanvas *C, TFont *Base, bool Bold)
{
    C->Font()->Assign(Base);
    C->Font()->SetStyle(Bold ? TFontStyles(fsBold) : TFontStyles(0));
}

// The icons of TTI_INFO, TTI_WARNING and TTI_ERROR.
void DrawTipIcon(TCanvas *C, int Icon, int x, int y)
{
    const TRect r(x, y, x + IconSize, y + IconSize);
    C->Pen()->SetWidth(1);
    QString mark;
    TColor fill = clBlue;
    switch (Icon) {
    case TTI_WARNING:
        fill = 0x00C8FF; // amber
        C->Brush()->SetColor(fill);
        C->Pen()->SetColor(0x0090C0);
        C->Polygon({TPoint(x + 8, y), TPoint(x + 15, y + 15), TPoint(x, y + 15)});
        mark = QStringLiteral("!");
        break;
    case TTI_ERROR:
        fill = 0x0000D0; // red
        C->Brush()->SetColor(fill);
        C->Pen()->SetColor(0x000080);
        C->Ellipse(r);
        mark = QStringLiteral("x");
        break;
    default:
        fill = 0xD07000; // blue
        C->Brush()->SetColor(fill);
        C->Pen()->SetColor(0x804000);
        C->Ellipse(r);
        mark = QStringLiteral("i");
        break;
    }
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetStyle(fsBold);
    C->Font()->SetColor(Icon == TTI_WARNING ? clBlack : clWhite);
    TRect t = r;
    if (Icon == TTI_WARNING)
        t.Top += 3;
    C->DrawText(mark, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    C->Brush()->SetStyle(bsSolid);
}

} // namespace

TBalloonToolTip::TBalloonToolTip(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetVisible(false);
    SetBounds(0, 0, 0, 0);
    FShowTimer = new TTimer(this);
    FShowTimer->SetEnabled(false);
    FShowTimer->OnTimer = [this](TObject *) {
        FShowTimer->SetEnabled(false);
        Appear();
    };
    FHideTimer = new TTimer(this);
    FHideTimer->SetEnabled(false);
    FHideTimer->OnTimer = [this](TObject *) { Pop(); };
}

TBalloonToolTip::~TBalloonToolTip() = default;

void TBalloonToolTip::CreateParams(TCreateParams &Params)
{
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_DISABLED;
    Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
}

void TBalloonToolTip::SetTool(TWinControl *Tool) { FTool = Tool; }

void TBalloonToolTip::SetDelays(int Initial, int Reshow, int AutoHide)
{
    FInitial = Initial < 0 ? 500 : Initial;
    FReshow = Reshow < 0 ? 100 : Reshow;
    FAutoHide = AutoHide < 0 ? 5000 : AutoHide;
}

void TBalloonToolTip::SetTitle(int Icon, const QString &Title)
{
    FIcon = Icon;
    FTitle = Title;
}

void TBalloonToolTip::SetTipColors(TColor Text, TColor Back)
{
    FTextColor = Text;
    FBackColor = Back;
}

void TBalloonToolTip::SetMaxTipWidth(int Width) { FMaxWidth = std::max(40, Width); }

void TBalloonToolTip::SetTransparency(unsigned char Value)
{
    FTransparency = Value;
    if (Value != 0)
        SetWindowLong(GWL_EXSTYLE, GetWindowLong(GWL_EXSTYLE) | WS_EX_LAYERED);
    if (GetWindowLong(GWL_EXSTYLE) & WS_EX_LAYERED)
        SetLayeredAlpha(255 - Value);
}

TColor TBalloonToolTip::TextColor() const { return FTextColor == clNone ? clInfoText : FTextColor; }
TColor TBalloonToolTip::BackColor() const { return FBackColor == clNone ? clInfoBk : FBackColor; }

void TBalloonToolTip::RelayMove(const TPoint &Screen, bool NewPlace)
{
    if (!FTool)
        return;
    if (FShowing && !NewPlace)
        return;
    if (FShowing)
        Pop();
    FAt = Screen;
    FShowTimer->SetEnabled(false);
    FShowTimer->SetInterval(std::max(1, FShownBefore ? FReshow : FInitial));
    FShowTimer->SetEnabled(true);
}

void TBalloonToolTip::Pop()
{
    FShowTimer->SetEnabled(false);
    FHideTimer->SetEnabled(false);
    if (!FShowing)
        return;
    FShowing = false;
    ShowWindow(SW_HIDE);
    Notify(TTN_POP);
}

void TBalloonToolTip::Notify(UINT Code)
{
    if (!FTool || !FTool->HandleAllocated())
        return;
    NMTTDISPINFOW info;
    info.hdr.hwndFrom = HandleAllocated() ? Handle() : nullptr;
    info.hdr.code = Code;
    FTool->Perform(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    if (Code == TTN_GETDISPINFOW)
        FText = info.lpszText ? QString(info.lpszText) : QString();
}

void TBalloonToolTip::Appear()
{
    Notify(TTN_GETDISPINFOW);
    if (OnShowing)
        OnShowing(this);
    if (FText.isEmpty())
        return;

    // Lay the title and the text out within the widest the tip may be.
    TCanvas *C = ScreenCanvas();
    SetFontFor(C, Font(), false);
    TRect tr(0, 0, FMaxWidth - 2 * Pad, 0);
    C->DrawText(FText, tr, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    int w = tr.Width(), h = tr.Height();
    const bool titled = !FTitle.trimmed().isEmpty() || FIcon != TTI_NONE;
    int titleH = 0;
    if (titled) {
        SetFontFor(C, Font(), true);
        const TSize t = C->TextExtent(FTitle);
        titleH = std::max(t.cy, FIcon != TTI_NONE ? IconSize : 0) + 4;
        w = std::max(w, t.cx + (FIcon != TTI_NONE ? IconSize + 6 : 0));
    }
    w = std::min(w, FMaxWidth - 2 * Pad);
    const int W = std::max(w + 2 * Pad, StemLeft + StemWidth + Corner);
    const int H = StemHeight + titleH + h + 2 * Pad;

    // The stem's tip sits on the pointer.
    const TPoint at(FAt.X - StemLeft - StemWidth / 2, FAt.Y);
    SetBounds(at.X, at.Y, W, H);
    HRGN shape = CreateRoundRectRgn(0, StemHeight, W + 1, H + 1, Corner, Corner);
    const TPoint stem[3] = {TPoint(StemLeft, StemHeight + 1), TPoint(StemLeft + StemWidth / 2, 0),
                            TPoint(StemLeft + StemWidth, StemHeight + 1)};
    HRGN s = CreatePolygonRgn(stem, 3, WINDING);
    CombineRgn(shape, shape, s, RGN_OR);
    DeleteObject(s);
    SetWindowRgn(shape, true);

    FShowing = true;
    FShownBefore = true;
    Notify(TTN_SHOW);
    ShowWindow(SW_SHOWNOACTIVATE);
    Invalidate();
    FHideTimer->SetInterval(std::max(1, FAutoHide));
    FHideTimer->SetEnabled(true);
}

void TBalloonToolTip::Paint()
{
    TCanvas *C = Canvas();
    const TRect body = Body();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(BackColor());
    C->Pen()->SetColor(clGray);
    C->Pen()->SetWidth(1);
    C->RoundRect(body.Left, body.Top, body.Right, body.Bottom, Corner, Corner);
    C->Polygon({TPoint(StemLeft, StemHeight + 1), TPoint(StemLeft + StemWidth / 2, 0),
                TPoint(StemLeft + StemWidth, StemHeight + 1)});
    // The stem's base opens into the body.
    C->Pen()->SetColor(BackColor());
    C->MoveTo(StemLeft + 1, StemHeight);
    C->LineTo(StemLeft + StemWidth, StemHeight);

    int y = body.Top + Pad;
    int x = body.Left + Pad;
    const bool titled = !FTitle.trimmed().isEmpty() || FIcon != TTI_NONE;
    if (titled) {
        if (FIcon != TTI_NONE) {
            DrawTipIcon(C, FIcon, x, y);
            x += IconSize + 6;
        }
        SetFontFor(C, Font(), true);
        C->Font()->SetColor(TextColor());
        C->Brush()->SetStyle(bsClear);
        C->TextOut(x, y + (IconSize - C->TextHeight(QStringLiteral("Ag"))) / 2, FTitle);
        y += std::max(C->TextHeight(QStringLiteral("Ag")), FIcon != TTI_NONE ? IconSize : 0) + 4;
    }
    SetFontFor(C, Font(), false);
    C->Font()->SetColor(TextColor());
    C->Brush()->SetStyle(bsClear);
    TRect tr(body.Left + Pad, y, body.Right - Pad, body.Bottom - Pad);
    C->DrawText(FText, tr, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    C->Brush()->SetStyle(bsSolid);
}
