#pragma once

// The colours and font an item list paints its hot and selected items with
// (the selectors of the colour, detail and image drop-downs). Every member
// is a plain store; ColorStyle writes the twelve gradient and frame colours
// of its style.

#include "dropdown/dropdowntypes.h"
#include "platform/rtl/classes.h"
#include "platform/ui/colors.h"
#include "platform/ui/graphics.h"

#include <memory>

class TItemAppearance : public TPersistent
{
public:
    TItemAppearance();
    ~TItemAppearance() override;
    LW_CLASSNAME(TItemAppearance)

    // From another item appearance: the twelve colours, the font, the style
    // (a different one then writes its own colours), the text colours and
    // the hot and selected borders.
    void Assign(TPersistent *Source) override;

    TSelectionColorStyle ColorStyle() const { return FColorStyle; }
    void SetColorStyle(TSelectionColorStyle Value);
    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }

    TColor ColorHot = clNone;
    TColor ColorHotTo = clNone;
    TColor ColorMirrorHot = clNone;
    TColor ColorMirrorHotTo = clNone;
    TColor ColorSelected = clNone;
    TColor ColorSelectedTo = clNone;
    TColor ColorMirrorSelected = clNone;
    TColor ColorMirrorSelectedTo = clNone;
    TColor BorderColorTop = clNone;
    TColor BorderColorBottom = clNone;
    TColor BorderColor = clNone;
    TColor EdgeColor = clNone;
    TColor ColorHotText = clBlack;
    TColor ColorSelectedText = clBlack;
    TColor BorderColorHot = clNone;
    TColor BorderColorSelected = clNone;

    TNotifyEvent OnChange; // connected to nothing: a change repaints nothing by itself

private:
    std::unique_ptr<TFont> FFont;
    TSelectionColorStyle FColorStyle = scCustom;
};

// The hot and selected item colours of a component style (nothing for
// tsCustom or without an appearance).
void StyleItemAppearance(TItemAppearance *Appearance, TRAZStyle Style);
