#pragma once

// The colours and font of the gradient buttons in a drop-down's header and
// footer bars. The drop-down owns one and every button of its pop-up points
// at it. Every colour and the gradient direction is an accessor pair whose
// writer stores a changed value and fires OnChange.

#include "controls/pagecontrol.h" // TGradientDirection
#include "platform/rtl/classes.h"
#include "platform/ui/colors.h"
#include "platform/ui/graphics.h"

#include <memory>

#define LW_APPEARANCE_COLOR(Name, Initial)            \
public:                                               \
    TColor Name() const { return F##Name; }           \
    void Set##Name(TColor Value) { SetColorField(F##Name, Value); } \
                                                      \
private:                                              \
    TColor F##Name = Initial;

class TLoomButtonAppearance : public TPersistent
{
public:
    TLoomButtonAppearance();
    ~TLoomButtonAppearance() override;
    LW_CLASSNAME(TLoomButtonAppearance)

    // From another button appearance: every colour (the checked ones too)
    // and Gradient through their writers, not the font.
    void Assign(TPersistent *Source) override;

    TFont *Font() const { return FFont.get(); }
    void SetFont(TFont *Value) { FFont->Assign(Value); }
    TGradientDirection Gradient() const { return FGradient; }
    void SetGradient(TGradientDirection Value);

    TNotifyEvent OnChange;

    LW_APPEARANCE_COLOR(BorderColor, clNone)
    LW_APPEARANCE_COLOR(BorderColorHot, 0x808080)
    LW_APPEARANCE_COLOR(BorderColorDown, 0x800000)
    LW_APPEARANCE_COLOR(BorderColorDisabled, 0x808080)
    LW_APPEARANCE_COLOR(BorderColorChecked, 0xFF0000)
    LW_APPEARANCE_COLOR(Color, clNone)
    LW_APPEARANCE_COLOR(ColorTo, clNone)
    LW_APPEARANCE_COLOR(ColorDisabled, 0xF2F2F2)
    LW_APPEARANCE_COLOR(ColorDisabledTo, clNone)
    LW_APPEARANCE_COLOR(ColorDown, 0xF5D8CA)
    LW_APPEARANCE_COLOR(ColorDownTo, 0xF9BDA0)
    LW_APPEARANCE_COLOR(ColorHot, 0xF5F0E1)
    LW_APPEARANCE_COLOR(ColorHotTo, 0xF9D2B2)
    // The hot colours with each channel times 0.9.
    LW_APPEARANCE_COLOR(ColorChecked, 0xDCD8CA)
    LW_APPEARANCE_COLOR(ColorCheckedTo, 0xE0BDA0)

private:
    void SetColorField(TColor &Field, TColor Value);
    void Changed();
    std::unique_ptr<TFont> FFont;
    TGradientDirection FGradient = gdVertical;
};

#undef LW_APPEARANCE_COLOR
