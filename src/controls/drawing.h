#pragma once

// Plain drawing routines shared by the grid painter, the base grid and the
// drop-down controls. Each draws on the canvas it is given, leaves brush, pen
// and font as it set them, and keeps no state.

#include "controls/colortones.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layered.h"
#include "platform/ui/messages.h"

#include <QString>

class TBitmap;
class TFont;
class TWinControl;

// ---- colours -----------------------------------------------------------------
// System colours are turned into RGB before any arithmetic.
TColor DarkenColorByHalf(TColor Color);
// Each channel c becomes c + c * Percent / 100, rounded, kept within 0..255.
TColor ScaleColorPercent(TColor Color, int Percent);
// The colour at Position of a gradient Color..ColorTo laid over Min..Max
// (Position is not offset by Min). ColorTo clNone, or an empty range, gives Color.
TColor BlendColorInRange(TColor Color, TColor ColorTo, int Min, int Max, int Position);

// ---- fills and frames --------------------------------------------------------------
// Steps + 1 bands from FromColor to ToColor, left to right when Horizontal,
// else top to bottom. Steps beyond the span use the span. Either colour clNone
// fills the rectangle with the other one.
void DrawGradientSteps(TCanvas *Canvas, TColor FromColor, TColor ToColor, int Steps, TRect R, bool Horizontal);
// Steps bands (0 counts as 1) from FromColor towards ToColor, left to right
// when Horizontal, else top to bottom: band i has each channel From + i * (To
// - From) / Steps (rounded, halves to even), so the last band stops one step
// short of ToColor; it starts at i * (length / Steps) and is length / Steps
// plus 1 pixels long (both rounded), across the whole rectangle. The page
// control's tabs, pages and sheets and the grid button use it.
void DrawTabGradient(TCanvas *Canvas, TColor FromColor, TColor ToColor, bool Horizontal, const TRect &R, int Steps);
// A cell background: solid, one gradient, or two (the second, the mirror,
// over the lower or right half), with an optional border or side lines.
void DrawGradientBackground(TCanvas *Canvas, TRect R, TColor Color, TColor ColorTo, TColor MirrorColor,
                            TColor MirrorColorTo, bool Vertical, TColor BorderColor, bool SideLinesOnly, bool Fill);
// One segment of a rounded, segmented button face. SegmentKind: 0 whole
// button, 1 first segment, 2 last segment, 3 and 4 middle segments.
void DrawRoundedFrame(TCanvas *Canvas, TColor Color, TColor ColorTo, TColor MirrorColor, TColor MirrorColorTo,
                      TColor TopLineColor, TColor BottomLineColor, TColor BorderColor, TColor EdgeColor,
                      TColor BackgroundColor, TRect R, int SegmentKind);
void FillRectWithColor(TCanvas *Canvas, const TRect &R, TColor Color);

// ---- value displays ---------------------------------------------------------------
void DrawProgressBar(TCanvas *Canvas, TRect R, TColor DoneColor, TColor DoneTextColor, TColor RestColor,
                     TColor RestTextColor, double Position, int MarginX, int MarginY, int Min, int Max,
                     const QString &Format, TColor BorderColor, bool ForPrinter);

struct ProgressBarLook
{
    TColor Level0Color = clLime;
    TColor Level0ColorTo = clNone;
    TColor Level1Color = clYellow;
    TColor Level1ColorTo = clNone;
    TColor Level2Color = 0x00A5FF; // orange
    TColor Level2ColorTo = clNone;
    TColor Level3Color = clRed;
    TColor Level3ColorTo = clNone;
    int Level1Perc = 70;
    int Level2Perc = 90;
    TColor BorderColor = clBlack;
    bool ShowBorder = false;
    bool Stacked = false;
    bool ShowPercentage = true;
    TFont *Font = nullptr; // the canvas's font when null
    TColor FontColor = clBlack;
    bool CompletionSmooth = true;
    bool ShowGradient = true;
    int Steps = 11;
    TColor UnCompleteColor = clNone;
    bool Vertical = false;
};

// Percent 0..100 (values outside are clamped).
void DrawStyledProgressBar(TCanvas *Canvas, TRect R, int Percent, const ProgressBarLook &Look);
void DrawProgressPie(TCanvas *Canvas, TRect R, TColor Color, int Percent, bool ForPrinter);
// A bar from the centre, left for negative values, right otherwise. Max of 0
// or less draws nothing.
void DrawCenteredValueBar(TCanvas *Canvas, TRect R, int Value, int Max, bool ShowValue, TColor NegativeColor,
                          TColor PositiveColor);

// ---- glyphs and bitmaps -------------------------------------------------------------
// Look: 0 themed, 1 classic, 2 flat, 3 colour tones. State: 0 normal, 1 hot,
// 2 pressed, 3 disabled.
enum : int { blThemed = 0, blClassic = 1, blFlat = 2, blTones = 3 };
enum : int { bstNormal = 0, bstHot = 1, bstPressed = 2, bstDisabled = 3 };
void DrawComboButtonGlyph(TCanvas *Canvas, HWND Wnd, TRect R, int Look, int State, const TColorTones &Tones);
void DrawPushButtonGlyph(TCanvas *Canvas, HWND Wnd, TRect R, int Look, int State, const TColorTones &Tones);
void DrawSpinButtonGlyphs(TCanvas *Canvas, HWND Wnd, TRect R, int Look, int State, const TColorTones &Tones);
// A 7-pixel-wide filled triangle pointing down from (X, Y).
void DrawSmallTriangle(TCanvas *Canvas, int X, int Y, TColor Color);

enum TCellShape : int {
    csRectangle, csCircle, csTriangleLeft, csTriangleRight, csTriangleUp, csTriangleDown, csDiamond,
    csLineVert, csLineHorz, csRoundRect, csEllips, csSquare, csRoundSquare, csStar, csArrowUp,
    csArrowDown, csArrowLeft, csArrowRight, csHalfStar,
};
// Values outside the enumeration draw nothing.
void DrawCellShape(TCanvas *Canvas, int X, int Y, int Width, int Height, int Shape, TColor FillColor,
                   TColor BorderColor);

// Draws the bitmap at R's top-left, its own size, with the colour of its
// top-left pixel replaced by BackgroundColor.
void DrawTransparentBitmap(TCanvas *Canvas, TBitmap *Bitmap, TColor BackgroundColor, const TRect &R);
// The same for a bitmap of the resource table; an unknown name draws nothing.
// The node glyphs "LSGLEAFCLOSE", "LSGLEAFOPEN", "XPNODEC" and "XPNODEO" are
// provided here unless registered elsewhere.
void DrawResourceBitmap(TCanvas *Canvas, TColor BackgroundColor, const TRect &R, const QString &ResourceName);

// A red zig-zag under ErrorLength characters of Text from the 0-based
// ErrorPos, as a single-line edit in Owner's font placed on R lays them out.
void DrawErrorZigzag(TWinControl *Owner, TCanvas *Canvas, const QString &Text, TRect R, int YOffset, int ErrorPos,
                     int ErrorLength);

// ---- layered windows --------------------------------------------------------------
// Whether the platform call succeeded (false for a window that is missing or
// not layered).
bool CallUpdateLayeredWindow(HWND Wnd, HDC Dst, const TPoint *DstPos, const TSize *Size, HDC Src,
                             const TPoint *SrcPos, TColor Key, const BLENDFUNCTION *Blend, DWORD Flags);
bool CallSetLayeredWindowAttributes(HWND Wnd, TColor Key, BYTE Alpha, DWORD Flags);
