#pragma once

#include "controls/htmlpicture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/colors.h"
#include "platform/ui/graphics.h"
#include "platform/ui/images.h"
#include "platform/ui/messages.h"

#include <QString>

// The HTML text engine of grid cells, hints, balloons and drop-downs: lays a
// small HTML-like markup out in a rectangle, paints it (or only measures it)
// and reports the link or embedded control under a point. Markup is only
// shown: a link opens nothing by itself; the caller decides what a click on
// the reported target does.
//
// Tags (letters after "<", any case): A, B, BR, BLINK, BODY, CONTROL, E, FONT,
// HI, HR, I, IND, IMG, LI, P, R, S, SHAD, SUB, SUP, U, UL, Z and their closing
// forms. Unknown tags are dropped; malformed markup never fails.

// What the caller asks of one call (the inputs of DrawHtmlCellText).
struct THtmlCellParams
{
    TImageList *Images = nullptr;        // "IDX:" sources
    int XPos = -1, YPos = -1;            // the point to hit-test (canvas coordinates)
    int FocusLink = -1;                  // 0-based link with the keyboard focus, -1 none
    int HoverLink = -1;                  // 1-based link under the mouse, 0 or -1 none
    int ShadowOffset = 1;
    bool HitTestOnly = false;            // lay out and hit-test, draw nothing
    bool MeasureOnly = false;            // measure only: no drawing, no hit test
    bool ForPrinter = false;
    bool Selected = false;               // FONT colours and link colours ignored
    bool BlinkOn = true;
    bool HoverOnly = false;              // links underlined only while hovered
    bool WordWrap = false;
    bool MouseDown = false;              // pressed look of embedded buttons under the point
    double ResFactor = 1.0;
    TColor URLColor = clBlue;
    TColor HoverColor = clNone;
    TColor HoverFontColor = clNone;
    TColor ShadowColor = clGray;
    QString ControlID;                   // in hit-test mode: this control counts as hit
    THTMLPictureCache *PictureCache = nullptr;
    TPictureContainer *PictureContainer = nullptr;
    HWND Window = nullptr;
    int BiDiMode = 0;                    // 0 left to right, 1 right to left, 2/3 RTL reading only
};

// What one call reports.
struct THtmlCellResult
{
    bool Hit = false;        // the function result
    QString AnchorValue;     // target of the link under the point, "ctrl" for a control
    QString FocusAnchor;     // target of the focused link
    QString AnchorTitle;     // TITLE of the link under the point
    int XSize = 0;           // widest line
    int YSize = 0;           // total height
    int AnchorCount = 0;     // links laid out
    int MouseLink = -1;      // 1-based link under the point, -1 none
    TRect AnchorRect;        // link under the point (only written when there is one)
    TRect ControlRect;       // control under the point, empty otherwise
    QString ControlID;
    QString ControlValue;
    QString ControlType;
};

// The engine with its arguments in a parameter block. Result.AnchorRect is
// kept unless a link lies under the point; everything else is reset.
bool DrawHtmlCell(TCanvas *Canvas, const QString &Text, const TRect &Rect, const THtmlCellParams &Params,
                  THtmlCellResult &Result);

// The same with the arguments one by one, in the order callers pass them.
bool DrawHtmlCellText(TCanvas *Canvas, const QString &Text, const TRect &Rect, TImageList *Images, int XPos,
                      int YPos, int FocusLink, int HoverLink, int ShadowOffset, bool HitTestOnly, bool MeasureOnly,
                      bool ForPrinter, bool Selected, bool BlinkOn, bool HoverOnly, bool WordWrap, bool MouseDown,
                      double ResFactor, TColor URLColor, TColor HoverColor, TColor HoverFontColor,
                      TColor ShadowColor, QString &AnchorValue, QString &FocusAnchor, QString &AnchorTitle,
                      int &XSize, int &YSize, int &AnchorCount, int &MouseLink, TRect &AnchorRect,
                      TRect &ControlRect, QString &ControlID, QString &ControlValue, QString &ControlType,
                      THTMLPictureCache *PictureCache, TPictureContainer *PictureContainer, HWND Window,
                      int BiDiMode);

// Colours of the HI tag, shared by every call.
void SetHtmlHighlightColors(TColor BackgroundColor, TColor TextColor);

// On a right-to-left locale only: BiDiMode 1 mirrors the horizontal alignment
// and any mode but 0 adds DT_RTLREADING. Elsewhere Flags come back unchanged.
UINT ApplyBiDiFlags(UINT Flags, int BiDiMode);

// Turns the canvas font by Angle degrees, remembering the previous font;
// RestoreRotatedFont selects the remembered one again.
void SelectRotatedFont(TCanvas *Canvas, int Angle);
void RestoreRotatedFont(TCanvas *Canvas);

// The desktop's icon of the file or folder Path (small 16 or large 32 pixels)
// at (X, Y); with ForPrinter stretched by ResFactor. A number (an index into
// the system's icon list, which this platform has not) draws nothing and
// gives Size 0, as does a path the desktop has no icon for.
void DrawSystemIcon(TCanvas *Canvas, int X, int Y, const QString &Path, bool Large, bool Draw, bool ForPrinter,
                    double ResFactor, int &Size);

// Copies the bitmap's pixels stretched into the rectangle.
void StretchDrawBitmap(TCanvas *Canvas, const TRect &Rect, TBitmap *Bitmap);
