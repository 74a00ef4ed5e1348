#pragma once

// Small windows and bitmap routines of the string grid's visual feedback
// outside its cells: the arrows that mark where a dragged column or row will
// drop, the glow window placed around the cell editor, the glow's image with
// a per-pixel alpha, and the routines that draw and soften its ring.

#include "platform/ui/controls.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/images.h"

#include <array>

enum TArrowDirection : unsigned char { arrUp, arrDown, arrLeft, arrRight };

// A tiny arrow-shaped pop-up (window region of 7 points), filled in its colour.
class TArrowWindow : public TPanel
{
public:
    explicit TArrowWindow(TComponent *AOwner = nullptr) : TPanel(AOwner) {}
    LW_CLASSNAME(TArrowWindow)

    // Stores the direction, colours the window lime, parents it to AOwner
    // (a windowed control) and hides it.
    void Init(TComponent *AOwner, TArrowDirection Direction);
    TArrowDirection Dir() const { return FDir; }
    // The outline of a direction, client coordinates.
    static std::array<TPoint, 7> Outline(TArrowDirection Direction);
    const std::array<TPoint, 7> &Arrow() const { return FArrow; }

protected:
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    void Paint() override;

private:
    TArrowDirection FDir = arrUp;
    std::array<TPoint, 7> FArrow{};
};

// The top-most, disabled pop-up that carries the glow around the editor.
class TGridFocusWindow : public TCustomControl
{
public:
    explicit TGridFocusWindow(TComponent *AOwner = nullptr);
    LW_CLASSNAME(TGridFocusWindow)

protected:
    void CreateParams(TCreateParams &Params) override;
};

// A borderless pop-up form that never becomes active: the picture of dragged
// cells follows the mouse on it.
class TNoActiveForm : public TCustomForm
{
public:
    explicit TNoActiveForm(TComponent *AOwner = nullptr) : TCustomForm(AOwner) {}
    LW_CLASSNAME(TNoActiveForm)

protected:
    void CreateParams(TCreateParams &Params) override;
    void Dispatch(TMessage &Message) override;
};

// A 32-bit bitmap of premultiplied colour with an alpha from a grey mask.
class TGridAlphaMask : public TBitmap
{
public:
    TGridAlphaMask();
    LW_CLASSNAME(TGridAlphaMask)

    unsigned char Opacity() const { return FOpacity; }
    void SetOpacity(unsigned char Value) { FOpacity = Value; }
    // From another mask: its opacity and, row by row, this mask's width of
    // pixels (the two have the same size). From another graphic: its pixels.
    void Assign(TPersistent *Source) override;
    // Alpha from the red byte of Mask's pixels, colour from Bitmap's
    // (premultiplied, halves rounded to even). Only for a 24-bit Bitmap;
    // Mask must be 24-bit and at least as large. Color is not used.
    void MergeMask(TBitmap *Mask, TBitmap *Bitmap, TColor Color);

private:
    unsigned char FOpacity = 255;
};

// Paints the white rounded ring (or, with PenWidth below 1, the filled
// rounded rectangle) of the glow on black, then softens it by Radius.
void MakeRoundRectMask(TBitmap *Bitmap, int Width, int Height, int PenWidth, int Corner, int Radius);
// Gaussian blur of a 24-bit bitmap in place, touching only the outer 21
// pixels of each row and column (the inside is uniform); another pixel
// format raises EInvalidGraphicOperation "Blur only works for 24-bit bitmaps".
void BlurBitmap(TBitmap *Bitmap, double Radius);
