#include "shell/logos.h"

#include "controls/form_colors.h"
#include "platform/ui/canvas.h"

#include <algorithm>

namespace {

constexpr TColor Maker_Blue = 0x00804010;
constexpr TColor Maker_Thread = 0x0030A0F0;
constexpr TColor Partner_Green = 0x00707A10;

std::unique_ptr<TBitmap> Blank(int Width, int Height)
{
    auto B = std::make_unique<TBitmap>(std::max(1, Width), std::max(1, Height));
    TCanvas *C = B->Canvas();
    C->Brush()->SetColor(Form_Color);
    C->FillRect(TRect(0, 0, B->Width(), B->Height()));
    return B;
}

// Text centred on X, its top at Y, in bold Tahoma of the given pixel height.
void Centred_Text(TCanvas *C, int X, int Y, int Pixel_Height, TColor Color, const QString &Text)
{
    C->Font()->SetName(QStringLiteral("Tahoma"));
    C->Font()->SetHeight(-Pixel_Height);
    C->Font()->SetStyle(fsBold);
    C->Font()->SetColor(Color);
    C->Brush()->SetStyle(bsClear);
    C->TextOut(X - C->TextWidth(Text) / 2, Y, Text);
    C->Brush()->SetStyle(bsSolid);
}

} // namespace

std::unique_ptr<TBitmap> Maker_Logo(int Size)
{
    auto B = Blank(Size, Size);
    TCanvas *C = B->Canvas();
    const int Pad = Size / 16;
    const int Badge = Size - 2 * Pad;
    // A rounded badge with an "M" of two threads crossing, as on a loom.
    C->Pen()->SetColor(Maker_Blue);
    C->Brush()->SetColor(Maker_Blue);
    C->RoundRect(Pad, Pad, Pad + Badge, Pad + Badge, Size / 4, Size / 4);
    const int L = Pad + Badge / 5, R = Pad + Badge - Badge / 5;
    const int Top = Pad + Badge / 6, Bottom = Pad + Badge * 3 / 5, Mid = (L + R) / 2;
    C->Pen()->SetWidth(std::max(2, Size / 14));
    C->Pen()->SetColor(clWhite);
    C->Polyline({TPoint(L, Bottom), TPoint(L, Top), TPoint(Mid, Bottom - Badge / 8), TPoint(R, Top),
                 TPoint(R, Bottom)});
    C->Pen()->SetWidth(std::max(1, Size / 30));
    C->Pen()->SetColor(Maker_Thread);
    C->MoveTo(L - Badge / 10, (Top + Bottom) / 2);
    C->LineTo(R + Badge / 10, (Top + Bottom) / 2);
    C->Pen()->SetWidth(1);
    Centred_Text(C, Size / 2, Pad + Badge * 2 / 3 + 1, std::max(8, Size / 8), clWhite, QStringLiteral("MORVIK"));
    return B;
}

std::unique_ptr<TBitmap> Partner_Logo(int Width, int Height)
{
    auto B = Blank(Width, Height);
    TCanvas *C = B->Canvas();
    C->Pen()->SetColor(Partner_Green);
    C->Brush()->SetColor(Partner_Green);
    const int Corner = std::min(Width, Height) / 3;
    C->RoundRect(0, 0, Width, Height, Corner, Corner);
    const bool Wide = Width > Height * 2;
    // The name as large as the band allows; on the wide band three dots
    // follow it.
    const int Text_Height = Wide ? Height * 11 / 20 : std::max(8, Width / 5);
    const int Text_Centre = Wide ? Width * 2 / 5 : Width / 2;
    Centred_Text(C, Text_Centre, (Height - Text_Height * 6 / 5) / 2, Text_Height, clWhite, QStringLiteral("TARVEL"));
    if (Wide) {
        C->Brush()->SetColor(clWhite);
        C->Pen()->SetColor(clWhite);
        const int D = Height / 5;
        for (int K = 0; K < 3; ++K) {
            const int X = Width * 3 / 4 + K * (D + D / 2);
            C->Ellipse(X, (Height - D) / 2, X + D, (Height + D) / 2);
        }
    }
    return B;
}
