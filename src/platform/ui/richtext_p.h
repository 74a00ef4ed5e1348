#pragma once

// Internal to the rich edit: laying out and drawing formatted text (the Qt
// side is in platform/qt/richtext_paint.cpp).
#include "platform/ui/canvas.h"
#include "platform/ui/richtext.h"

struct TRichPaintParams
{
    TRect Rect;            // where the text is laid out (canvas coordinates)
    bool WordWrap = true;  // lines break at the rectangle's width
    int ScrollY = 0;       // pixels of the content above the rectangle
    int SelStart = 0;      // the selection shown
    int SelLength = 0;
    int Caret = -1;        // the caret's character position, -1: none
    TColor TextColor = clNone; // every character in this colour when set
};

void PaintRichText(TCanvas *ACanvas, const TRichDocument &Doc, TFont *DefaultFont, const TRichPaintParams &P);
// The size Doc needs laid out to Width (no wrapping at 0 or less).
TSize RichTextExtent(const TRichDocument &Doc, TFont *DefaultFont, int Width);
