// The drop-down's colour presets per component style, its selection colour
// styles and selection drawing, and the colour tones.

#include "controls/drawing.h"
#include "dropdown/buttonappearance.h"
#include "dropdown/customdropdown.h"
#include "dropdown/dropdownbutton.h"
#include "dropdown/dropdowndraw.h"

namespace {

// The pop-up and its bars.
struct PopupPreset
{
    TColor Color, ColorTo;
    bool SetBorder;
    TColor Border;
    TColor Header, HeaderTo, Font, HeaderBorder;
    TColor FooterBorder; // clDefault: as the header
    bool FooterSwapped;  // the footer's gradient runs the other way
};

// The bar buttons' colours: normal, hot, down, disabled, checked.
struct ButtonPreset
{
    TColor Color, ColorTo, Border, Hot, HotTo, HotBorder, Down, DownTo, DownBorder, Disabled, DisabledTo, Checked,
        CheckedTo, CheckedBorder;
};

// By TRAZStyle ordinal (tsCustom's row is not used).
const PopupPreset kPopup[16] = {
    {0xFFFFFF, clNone, false, 0, 0xFCE1CB, 0xE0A57D, 0x000000, 0x000000, 0x962D00, false},      // 2003 blue
    {0xFFFFFF, clNone, false, 0, 0xECE2E1, 0xB39698, 0x000000, 0x947C7C, clDefault, false},     // 2003 silver
    {0xFFFFFF, clNone, true, clNone, 0xCFF0EA, 0x8CC0B1, 0x000000, 0x588060, clDefault, false}, // 2003 olive
    {0xF2F2F2, 0xF2F2F2, true, clNone, 0x808080, 0x808080, 0xFFFFFF, 0x808080, clDefault, false}, // 2003 classic
    {0xF3E5DA, 0xF0DED0, true, clNone, 0xFFEFE3, 0xFFD2AF, 0x723708, 0xFFD2AF, clDefault, false}, // 2007 luna
    {0xFFFFFF, clNone, true, clNone, 0xF2F1F0, 0xC9C2BD, 0x433C37, 0x5C534C, clDefault, false}, // 2007 obsidian
    {0xFFFFFF, clNone, false, 0, 0xFFFFFF, clBtnFace, 0x000000, 0x808080, clDefault, false},    // XP
    {0xF5F9FA, 0xF5F9FA, true, clNone, 0xEBEEEF, 0x7E9898, 0xFFFFFF, 0x962D00, clDefault, false}, // Whidbey
    {},                                                                                         // custom
    {0xF8F4F1, 0xF0E8E3, true, clNone, 0xF8F7F6, 0xE8E0DB, 0x8B4215, 0x74706F, clDefault, false}, // 2007 silver
    {0xFFFFFF, 0xFFFFFF, true, 0x979797, 0xFFFDF9, 0xFFFAF0, 0x000000, 0xFCF2DA, clDefault, true}, // Vista
    {0xFFFFFF, 0xFFFFFF, true, 0x979797, 0xFDFBFA, 0xFDF3EB, 0x000000, 0xFBD6B8, clDefault, false}, // Windows 7
    {0xFFFFFF, 0xFFFFFF, true, 0x808080, clBtnFace, clBtnFace, 0x000000, clNone, clDefault, false}, // terminal
    {0xFFFFFF, 0xF1EFED, true, 0xEDEDEC, 0xFDF6EF, 0xF0DAC7, 0x5B391E, 0xC7B29F, clDefault, false}, // 2010 blue
    {0xFFFFFF, 0xF1EFED, true, 0xEDEDEC, 0xFFFFFF, 0xEDE5E0, 0x5B391E, 0xD2CDC8, clDefault, false}, // 2010 silver
    {0xFFFFFF, 0xF1EFED, true, 0xEDEDEC, 0xBFBFBF, 0x919191, 0xD7D7D6, 0x6D6D6D, clDefault, false}, // 2010 black
};

constexpr ButtonPreset OfficeButtons(TColor c, TColor cTo)
{
    return {c,        cTo,      clNone,   0xEBFDFF, 0xACECFF, 0x99CEDB, 0xAAD9FF,
            0x6EBBFF, 0x42AEFE, 0xF2F2F2, 0xB6B6B6, 0x76AFF1, 0x4190F3, 0x45667B};
}

constexpr ButtonPreset Office2010Buttons(TColor c, TColor cTo, TColor border)
{
    return {c,      cTo,      border,   0x8AE3FD, clNone,   0x58CAF1, 0x6CD0FF,
            clNone, 0x308AC2, 0xF2F2F2, 0xB6B6B6, 0x45E1FE, clNone,   0x4FA0CE};
}

const ButtonPreset kButtons[16] = {
    OfficeButtons(0xFCE1CB, 0xE0A57D),
    OfficeButtons(0xECE2E1, 0xB39698),
    OfficeButtons(0xCFF0EA, 0x8CC0B1),
    {0xFFFFFF, 0xC9D1D5, clNone, 0xD2BDB6, 0xD2BDB6, 0x808080, 0xB59285, 0xB59285, 0x808080, 0xD8D5D4, 0xD8D5D4,
     0xD8D5D4, 0xD8D5D4, 0x808080},
    OfficeButtons(0xFFEFE3, 0xFFDDC4),
    OfficeButtons(0xF2F1F0, 0xC9C2BD),
    {0xFFFFFF, clBtnFace, clNone, 0xEFD3C6, 0xEFD3C6, clHighlight, clBtnShadow, clBtnShadow, clHighlight, 0xB6B6B6,
     0xB6B6B6, 0xB9D8DC, 0xB9D8DC, 0x000000},
    OfficeButtons(0xFFFFFF, 0xDFEDF0),
    {},
    OfficeButtons(0xF9F8F8, 0xE4E2DF),
    {0xFFFDF9, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFFFAF0, 0xFCF2DA, 0xFEF9F0, 0xFDF0D7, 0xFEDF9A, 0xFFFFFF, 0xFFFFFF,
     0xFEF9F0, 0xFDF0D7, 0xFEDF9A},
    {0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFDFBFA, 0xFDF3EB, 0xFBD6B8, 0xFCEBDC, 0xFCDBC1, 0xCEA27D, 0xFFFFFF, 0xFFFFFF,
     0xFEF9F0, 0xFCDBC1, 0xCEA27D},
    {clBtnFace, clBtnFace, clNone, 0xC0C0C0, 0xC0C0C0, 0x808080, clHighlight, clHighlight, 0x808080, clBtnFace,
     clBtnFace, clBtnFace, clBtnFace, clHighlight},
    Office2010Buttons(0xFDF6EF, 0xF0DAC7, 0xC7B29F),
    Office2010Buttons(0xFFFFFF, 0xEDE5E0, 0xD2CDC8),
    Office2010Buttons(0xBFBFBF, 0x919191, 0xD7D7D6),
};

void ApplyBar(TDropDownBarAppearance *bar, TColor color, TColor colorTo, TColor font, TColor border)
{
    bar->Color = color;
    bar->ColorTo = colorTo;
    bar->Font()->SetColor(font);
    bar->BorderColor = border;
}

struct SelectionPreset
{
    TColor Color, ColorTo;
    TColor InnerCorner, OuterLines, LowerInner, UpperInner, LowerFrom, LowerTo;
};

// scOffice2007, scWindowsVista, scWindows7.
const SelectionPreset kSelection[3] = {
    {0xD7FFFD, 0x58D4FC, 0xC3D9DF, 0x8DD7D3, 0xCAF8FF, 0xF4FEFF, 0xB3F1FC, 0x58D4FC},
    {0xFDF8F1, 0xFCEFD5, 0xFCEDCB, 0xFDDE99, 0xFDF5E7, 0xFDFBF6, clNone, clNone},
    {0xFCEBDC, 0xFCDBC1, 0xE0C5AE, 0xCEA27D, 0xFDEADB, 0xFDF4EB, clNone, clNone},
};

} // namespace

void TLoomCustomDropDown::SetComponentStyle(TRAZStyle AStyle)
{
    FRAZStyle = AStyle;
    if (AStyle == tsCustom || unsigned(AStyle) >= 16)
        return;
    const PopupPreset &p = kPopup[AStyle];
    FDropDownColor = p.Color;
    FDropDownColorTo = p.ColorTo;
    if (p.SetBorder)
        FDropDownBorderColor = p.Border;
    ApplyBar(FDropDownHeader.get(), p.Header, p.HeaderTo, p.Font, p.HeaderBorder);
    ApplyBar(FDropDownFooter.get(), p.FooterSwapped ? p.HeaderTo : p.Header, p.FooterSwapped ? p.Header : p.HeaderTo,
             p.Font, p.FooterBorder == clDefault ? p.HeaderBorder : p.FooterBorder);
    const ButtonPreset &b = kButtons[AStyle];
    TLoomButtonAppearance *a = FButtonAppearance.get();
    a->SetColor(b.Color);
    a->SetColorTo(b.ColorTo);
    a->SetBorderColor(b.Border);
    a->SetColorHot(b.Hot);
    a->SetColorHotTo(b.HotTo);
    a->SetBorderColorHot(b.HotBorder);
    a->SetColorDown(b.Down);
    a->SetColorDownTo(b.DownTo);
    a->SetBorderColorDown(b.DownBorder);
    a->SetColorDisabled(b.Disabled);
    a->SetColorDisabledTo(b.DisabledTo);
    a->SetColorChecked(b.Checked);
    a->SetColorCheckedTo(b.CheckedTo);
    a->SetBorderColorChecked(b.CheckedBorder);
}

void TLoomCustomDropDown::LoadStoredStyles(int SelectionColorStyle, int RAZStyle)
{
    FSelectionColorStyle = TSelectionColorStyle(SelectionColorStyle);
    FRAZStyle = TRAZStyle(RAZStyle);
}

void TLoomCustomDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    FSelectionColorStyle = Value;
    if (Value == scCustom || unsigned(Value) > scWindows7)
        return;
    FSelectionColor = kSelection[Value - scOffice2007].Color;
    FSelectionColorTo = kSelection[Value - scOffice2007].ColorTo;
}

void TLoomCustomDropDown::DrawSelection(TCanvas *Canvas, const TRect &R, int PartKind, TColor OuterCornerColor)
{
    if (FSelectionColorStyle == scCustom || unsigned(FSelectionColorStyle) > scWindows7) {
        Canvas->Pen()->SetStyle(psSolid);
        Canvas->Pen()->SetColor(FSelectionColor);
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(FSelectionColor);
        Canvas->Rectangle(R);
        return;
    }
    const SelectionPreset &s = kSelection[FSelectionColorStyle - scOffice2007];
    DrawRoundedFrame(Canvas, FSelectionColor, FSelectionColorTo, s.LowerFrom, s.LowerTo, s.UpperInner, s.LowerInner,
                     s.OuterLines, s.InnerCorner, OuterCornerColor, R, PartKind);
}

void TLoomCustomDropDown::DrawBackGradient(TCanvas *Canvas, TColor From, TColor To, int Steps, const TRect &R,
                                           bool Vertical)
{
    DrawGradient(Canvas, From, To, !Vertical, R, Steps);
}

void TLoomCustomDropDown::SetColorTones(const TColorTones &ATones)
{
    if (FButton) {
        FButton->ButtonColor = ATones.Background.BrushColor;
        FButton->ButtonColorHot = ATones.Hover.BrushColor;
        FButton->ButtonColorDown = ATones.Selected.BrushColor;
        FButton->ButtonBorderColor = ATones.Background.BorderColor;
    }
    SetBorderColor(ATones.Background.BorderColor);
}
