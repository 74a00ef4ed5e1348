// The grid's feedback windows and the glow image: arrow windows, the focus
// glow window, the alpha mask and the ring mask with its blur.

#include "controls/gridauxwindows.h"

#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

// ===========================================================================
// TArrowWindow

std::array<TPoint, 7> TArrowWindow::Outline(TArrowDirection Direction)
{
    switch (Direction) {
    case arrUp: return {TPoint(5, 0), TPoint(10, 5), TPoint(7, 5), TPoint(7, 9), TPoint(3, 9), TPoint(3, 5), TPoint(0, 5)};
    case arrDown: return {TPoint(3, 0), TPoint(7, 0), TPoint(7, 4), TPoint(9, 4), TPoint(5, 8), TPoint(1, 4), TPoint(3, 4)};
    case arrLeft: return {TPoint(0, 3), TPoint(0, 7), TPoint(4, 7), TPoint(4, 10), TPoint(8, 5), TPoint(4, 0), TPoint(4, 3)};
    case arrRight:
    default: return {TPoint(0, 5), TPoint(4, 10), TPoint(4, 7), TPoint(8, 7), TPoint(8, 3), TPoint(4, 3), TPoint(4, 0)};
    }
}

void TArrowWindow::Init(TComponent *AOwner, TArrowDirection Direction)
{
    FDir = Direction;
    FArrow = Outline(Direction);
    SetColor(0x00FF00);
    if (auto *w = dynamic_cast<TWinControl *>(AOwner))
        SetParent(w);
    SetVisible(false);
}

void TArrowWindow::CreateParams(TCreateParams &Params)
{
    TPanel::CreateParams(Params);
    Params.Style = WS_POPUP;
}

void TArrowWindow::CreateWnd()
{
    TPanel::CreateWnd();
    SetWindowRgn(CreatePolygonRgn(FArrow.data(), int(FArrow.size()), WINDING), true);
}

void TArrowWindow::Paint()
{
    TCanvas *c = Canvas();
    c->Brush()->SetColor(Color());
    c->Pen()->SetColor(Color());
    c->Rectangle(ClientRect());
}

// ===========================================================================
// TGridFocusWindow

TGridFocusWindow::TGridFocusWindow(TComponent *AOwner) : TCustomControl(AOwner)
{
    SetBounds(Left(), Top(), 0, 0);
    SetColor(clRed);
}

void TGridFocusWindow::CreateParams(TCreateParams &Params)
{
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_DISABLED;
    Params.ExStyle |= WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
}

// ===========================================================================
// TNoActiveForm

void TNoActiveForm::CreateParams(TCreateParams &Params)
{
    TCustomForm::CreateParams(Params);
    Params.Style = WS_POPUP | WS_DISABLED | WS_BORDER;
    // The pointer passes through the picture to the window under it.
    Params.ExStyle |= WS_EX_TRANSPARENT;
    Params.WindowClassStyle |= CS_SAVEBITS;
}

void TNoActiveForm::Dispatch(TMessage &Message)
{
    if (Message.Msg == WM_MOUSEACTIVATE) {
        Message.Result = MA_NOACTIVATE;
        return;
    }
    TCustomForm::Dispatch(Message);
    if (Message.Msg == WM_ACTIVATE)
        Message.Result = 1;
}

// ===========================================================================
// TGridAlphaMask

TGridAlphaMask::TGridAlphaMask() { SetPixelFormat(pf32bit); }

void TGridAlphaMask::Assign(TPersistent *Source)
{
    if (auto *s = dynamic_cast<TGridAlphaMask *>(Source)) {
        FOpacity = s->FOpacity;
        SetPixelFormat(pf32bit);
        const int rows = std::min(Height(), s->Height());
        const int bytes = std::min(Width(), s->Width()) * 4;
        for (int y = 0; y < rows; ++y)
            std::copy_n(s->ScanLine(y), bytes, ScanLine(y));
        Changed();
    } else {
        TBitmap::Assign(Source);
    }
    SetPixelFormat(pf32bit);
}

void TGridAlphaMask::MergeMask(TBitmap *Mask, TBitmap *Bitmap, TColor)
{
    if (!Mask || !Bitmap || Bitmap->PixelFormat() != pf24bit)
        return;
    SetPixelFormat(pf32bit);
    SetSize(Bitmap->Width(), Bitmap->Height());
    const int w = std::min(Width(), Mask->Width());
    const int h = std::min(Height(), Mask->Height());
    // alpha x channel / 255 never ends on a half (255 is odd).
    auto scale = [](int ch, int a) { return (ch * a * 2 + 255) / 510; };
    for (int y = 0; y < h; ++y) {
        const unsigned char *m = Mask->ScanLine(y);
        const unsigned char *b = Bitmap->ScanLine(y);
        unsigned char *d = ScanLine(y);
        for (int x = 0; x < w; ++x) {
            const int a = m[x * 3 + 2];
            d[x * 4 + 0] = static_cast<unsigned char>(scale(b[x * 3 + 0], a));
            d[x * 4 + 1] = static_cast<unsigned char>(scale(b[x * 3 + 1], a));
            d[x * 4 + 2] = static_cast<unsigned char>(scale(b[x * 3 + 2], a));
            d[x * 4 + 3] = static_cast<unsigned char>(a);
        }
    }
    Changed();
}

// ===========================================================================
// Ring mask and blur

void MakeRoundRectMask(TBitmap *Bitmap, int Width, int Height, int PenWidth, int Corner, int Radius)
{
    Bitmap->SetPixelFormat(pf24bit);
    Bitmap->SetSize(Width, Height);
    TCanvas *cv = Bitmap->Canvas();
    cv->Brush()->SetStyle(bsSolid);
    cv->Brush()->SetColor(clBlack);
    cv->FillRect(TRect(0, 0, Width, Height));
    if (PenWidth < 1) {
        cv->Pen()->SetStyle(psSolid);
        cv->Pen()->SetWidth(1);
        cv->Pen()->SetColor(clWhite);
        cv->Brush()->SetColor(clWhite);
    } else {
        cv->Pen()->SetStyle(psSolid);
        cv->Pen()->SetWidth(PenWidth);
        cv->Pen()->SetColor(clWhite);
        cv->Brush()->SetColor(clBlack);
    }
    const int c = PenWidth / 2;
    cv->RoundRect(c + 2, c + 2, Width - c - 2, Height - c - 2, Corner, Corner);
    cv->Pen()->SetWidth(1);
    if (Radius > 0)
        BlurBitmap(Bitmap, Radius);
}

namespace {

// Blurs n pixels of 3 bytes spaced Stride bytes apart.
void BlurLine(unsigned char *const *Pixels, int n, const std::vector<double> &w, int s, std::vector<unsigned char> &buf)
{
    buf.resize(size_t(n) * 3);
    for (int x = 0; x < n; ++x)
        for (int ch = 0; ch < 3; ++ch) {
            double sum = 0;
            for (int k = -s; k <= s; ++k)
                sum += w[size_t(k + s)] * Pixels[std::clamp(x - k, 0, n - 1)][ch];
            // The normalised weights of a uniform line add up to its value;
            // rounding noise must not take a whole step off it.
            sum += 1e-9;
            buf[size_t(x) * 3 + size_t(ch)] =
                sum >= 255 ? 255 : sum < 0 ? 0 : static_cast<unsigned char>(sum);
        }
    for (int x = 0; x < n; ++x)
        std::copy_n(&buf[size_t(x) * 3], 3, Pixels[x]);
}

} // namespace

void BlurBitmap(TBitmap *Bitmap, double Radius)
{
    if (!Bitmap || Bitmap->PixelFormat() != pf24bit)
        throw EInvalidGraphicOperation(QStringLiteral("Blur only works for 24-bit bitmaps"));
    const int W = Bitmap->Width(), H = Bitmap->Height();
    if (W <= 0 || H <= 0 || Radius <= 0)
        return;
    double all[21];
    double total = 0;
    for (int k = -10; k <= 10; ++k) {
        all[k + 10] = std::exp(-(double(k) / Radius) * (double(k) / Radius) / 2);
        total += all[k + 10];
    }
    for (double &v : all)
        v /= total;
    int s = 10;
    double tail = 0;
    while (tail < 1.0 / 510 && s > 1) {
        tail += 2 * all[s + 10];
        --s;
    }
    std::vector<double> w(size_t(2 * s + 1));
    double sum = 0;
    for (int k = -s; k <= s; ++k)
        sum += all[k + 10];
    for (int k = -s; k <= s; ++k)
        w[size_t(k + s)] = all[k + 10] / sum;

    std::vector<unsigned char> buf;
    std::vector<unsigned char *> px;
    // Rows: the outer 21 of each edge; the uniform inside copies row 15.
    px.resize(size_t(W));
    for (int y = 0; y < H; ++y) {
        if (y > 20 && y < H - 20)
            continue;
        unsigned char *line = Bitmap->ScanLine(y);
        for (int x = 0; x < W; ++x)
            px[size_t(x)] = line + x * 3;
        BlurLine(px.data(), W, w, s, buf);
    }
    for (int y = 21; y <= H - 21; ++y)
        std::copy_n(Bitmap->ScanLine(15), size_t(W) * 3, Bitmap->ScanLine(y));
    // Columns likewise, the inside copying column 15 of its row.
    px.resize(size_t(H));
    for (int x = 0; x < W; ++x) {
        if (x > 20 && x < W - 20)
            continue;
        for (int y = 0; y < H; ++y)
            px[size_t(y)] = Bitmap->ScanLine(y) + x * 3;
        BlurLine(px.data(), H, w, s, buf);
    }
    if (W > 15)
        for (int y = 0; y < H; ++y) {
            unsigned char *line = Bitmap->ScanLine(y);
            for (int x = 21; x <= W - 21; ++x)
                std::copy_n(line + 15 * 3, 3, line + x * 3);
        }
}
