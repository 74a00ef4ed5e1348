#pragma once

// The face of the owner-drawn push button: background of its style, edges,
// caption, one frame of the glyph strip and the drop-down arrow. Stateless;
// the button paints each face into an off-screen bitmap of its own size.

#include "platform/ui/alignment.h"
#include "platform/ui/controls.h"
#include "platform/ui/images.h"
#include "platform/ui/stdbuttons.h"

#include <QString>

// Ordinals are stored in form values: the order is fixed.
enum TLbButtonStyle : unsigned char { bsNormal, bsEncarta, bsModern, bsOld, bsShape, bsQuicken };
// The platform's glyph placement of buttons.
using TLbButtonLayout = TButtonLayout;

// See-through key of the transparent styles.
constexpr TColor LbTransparentKey = 0xFF00FF;
// Steps of the hot-track fade: 8 is fully hot.
constexpr int LbHotTrackSteps = 8;

// Color mixed toward HotTrackColor by HotTrackStep / 8, each channel's
// fraction dropped; both colours are taken as RGB first.
TColor BlendHotTrackColor(TColor Color, TColor HotTrackColor, int HotTrackStep);

// 32 horizontal bands from FromColor (first) to ToColor (last); the pen is
// left as it was. Bands overlap when the rectangle is under 32 pixels high.
void DrawGradientBands(TCanvas *Canvas, TColor FromColor, TColor ToColor, int Left, int Top, int Right,
                       int Bottom);

// Draws the FrameWidth x FrameHeight part of the strip at (SourceX, SourceY)
// at (X, Y), its bottom-left pixel's colour transparent. A source beyond the
// strip shows its first frame.
void DrawGlyphTransparent(TCanvas *Canvas, TBitmap *Glyph, int X, int Y, int SourceX, int FrameHeight,
                          int FrameWidth, int SourceY);

// One complete face of Width x Height. Glyph may be null (no glyph).
void DrawButtonFace(TCanvas *Canvas, int Width, int Height, TAlignment Alignment, const QString &Caption,
                    TLbButtonLayout Layout, TFont *Font, TColor ShadowColor, TColor LightColor,
                    TColor HotTrackColor, TColor ColorWhenDown, TColor Color, TLbButtonStyle Style,
                    bool HasPopupMenu, bool WordWrap, bool Flat, bool Enabled, bool Hot, bool Down,
                    TBitmap *Glyph, int NumGlyphs, int HotTrackStep);

// Registers the button's bitmaps ("LBOK" .. "LBALL", "LBARROW") in the
// resource table; later calls do nothing.
void RegisterLbButtonBitmaps();
