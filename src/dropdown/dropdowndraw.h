#pragma once

// Free routines of the drop-down family: gradient and rectangle painting,
// colour mixing, image-and-text drawing, text measuring and shortening, the
// HTML caption call, and the small text routines of number entry. Colours
// are TColor values; system colours are turned into RGB before arithmetic.

#include "platform/ui/canvas.h"
#include "platform/ui/controls.h"

#include <QString>

class TBitmap;
class TImageList;
class TPictureContainer;

// Steps bands (0 counts as 1) from From towards To, left to right or top to
// bottom; the rectangle loses its last column (row) first and neighbouring
// bands overlap by one pixel.
void DrawGradient(TCanvas *Canvas, TColor From, TColor To, bool LeftToRight, TRect R, int Steps);
// Percent of Color1 mixed with the rest of Color2, per channel, rounded;
// 100 and more give Color1, 0 and less Color2.
TColor BlendColor(TColor Color1, TColor Color2, int Percent);
// Darkens each non-zero channel by a negative delta percent (a positive
// delta changes nothing); a zero channel becomes max(0, delta).
TColor ShadeColor(TColor Color, int DR, int DG, int DB);
// A gradient From -> To in 80 steps (To set), else a solid From (set); then
// an outline BorderWidth wide in BorderColor (set, width above 0).
void DrawRectangle(TCanvas *Canvas, const TRect &R, TColor From, bool Vertical, int BorderWidth, TColor BorderColor,
                   TColor To);
// The list's image at the left (ImageIndex >= 0) and the text beside it, on
// one line, vertically centred, cut with "..."; centred without an image.
void DrawImageAndText(TCanvas *Canvas, const TRect &R, const QString &Text, int ImageIndex, TImageList *Images);
// The glyph with the colour of its top-left pixel replaced by Background,
// copied into R (cut to R's size).
void DrawTransparentGlyph(TCanvas *Canvas, TBitmap *Glyph, TColor Background, const TRect &R);
// One line's size in the canvas font; (0, 0) for an empty text.
TSize GetTextSize(TCanvas *Canvas, const QString &Text);
// The text when it fits Width; else the longest end-cut (with "..." when
// Ellipsis) narrower than Width; the whole text when none is.
QString FitTextToWidth(TCanvas *Canvas, const QString &Text, int Width, bool Ellipsis);
// Draws (or only measures) an HTML caption in R; the size it takes.
TSize DrawHtmlText(TCanvas *Canvas, const QString &Text, const TRect &R, TPictureContainer *Pictures,
                   bool MeasureOnly, TImageList *Images);

// ---- number entry ---------------------------------------------------------------
// Separators come from FormatSettings (DS decimal, TS thousand).
bool IsRangeSeparator(QChar C);
// 0 integer, 1 decimal number, 2 no number, 5 hexadecimal.
int ClassifyNumberText(const QString &S);
QString StripThousandSeparators(const QString &S);
int HexDigitValue(QChar C);
// Sum of the digits' values times 16^k from the last digit; no overflow check.
int HexToInt(const QString &S);
QString UpperUnless(const QString &S, bool Keep);

// A windowed control whose windowless children can be painted on a foreign
// canvas from outside (the gradient buttons paint their parent's look).
class TWinCtrl : public TWinControl
{
public:
    explicit TWinCtrl(TComponent *AOwner = nullptr) : TWinControl(AOwner) {}
    LW_CLASSNAME(TWinCtrl)
    void PaintCtrls(TCanvas *DC, TControl *First) { PaintControls(DC, First); }
};
