#include "dropdown/itemappearance.h"

namespace {

struct ItemStyleColors
{
    TColor Hot, HotTo, MirrorHot, MirrorHotTo, Selected, SelectedTo, MirrorSelected, MirrorSelectedTo, Top,
        Bottom, Border, Edge;
};

// scOffice2007, scWindowsVista, scWindows7.
constexpr ItemStyleColors kItemStyles[3] = {
    {0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC, 0xA6FFFB, 0x04B9F4, 0x15C1FB, 0x68E3F9, 0xF4FEFF, 0xCAF8FF, 0x8DD7D3,
     0xC3D9DF},
    {0xFDF8F1, 0xFCEFD5, clNone, clNone, 0xFAEEDE, 0xFAE3B4, clNone, clNone, 0xFDFBF6, 0xFDF5E7, 0xFDDE99, 0xFCEDCB},
    {0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xF9D8B9, 0xFBCAA2, clNone, clNone, 0xFDF4EB, 0xFDEADB, 0xCEA27D, 0xE0C5AE},
};

} // namespace

TItemAppearance::TItemAppearance() : FFont(std::make_unique<TFont>())
{
    FFont->SetName(QStringLiteral("Tahoma"));
    SetColorStyle(scOffice2007);
}

TItemAppearance::~TItemAppearance() = default;

void TItemAppearance::SetColorStyle(TSelectionColorStyle Value)
{
    if (Value == FColorStyle)
        return;
    FColorStyle = Value;
    if (Value == scCustom)
        return;
    const ItemStyleColors &c = kItemStyles[Value - scOffice2007];
    ColorHot = c.Hot;
    ColorHotTo = c.HotTo;
    ColorMirrorHot = c.MirrorHot;
    ColorMirrorHotTo = c.MirrorHotTo;
    ColorSelected = c.Selected;
    ColorSelectedTo = c.SelectedTo;
    ColorMirrorSelected = c.MirrorSelected;
    ColorMirrorSelectedTo = c.MirrorSelectedTo;
    BorderColorTop = c.Top;
    BorderColorBottom = c.Bottom;
    BorderColor = c.Border;
    EdgeColor = c.Edge;
}

void TItemAppearance::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TItemAppearance *>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    ColorHot = s->ColorHot;
    ColorHotTo = s->ColorHotTo;
    ColorMirrorHot = s->ColorMirrorHot;
    ColorMirrorHotTo = s->ColorMirrorHotTo;
    ColorSelected = s->ColorSelected;
    ColorSelectedTo = s->ColorSelectedTo;
    ColorMirrorSelected = s->ColorMirrorSelected;
    ColorMirrorSelectedTo = s->ColorMirrorSelectedTo;
    BorderColorTop = s->BorderColorTop;
    BorderColorBottom = s->BorderColorBottom;
    BorderColor = s->BorderColor;
    EdgeColor = s->EdgeColor;
    FFont->Assign(s->FFont.get());
    SetColorStyle(s->FColorStyle);
    ColorSelectedText = s->ColorSelectedText;
    ColorHotText = s->ColorHotText;
    BorderColorHot = s->BorderColorHot;
    BorderColorSelected = s->BorderColorSelected;
}

namespace {

struct ItemStylePreset
{
    TColor Hot, HotTo, MirrorHot, MirrorHotTo, Selected, SelectedTo, MirrorSelected, MirrorSelectedTo, Border, Top,
        Bottom, Edge, SelectedText;
};

constexpr ItemStylePreset kOffice2003 = {0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0xAAD9FF, 0x6EBBFF, 0x42AEFE,
                                         0x7AE1FE, 0x42AEFE, clNone,   clNone,   clNone,   clBlack};
constexpr ItemStylePreset kOffice2007 = {0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0xAAD9FF, 0x6EBBFF, 0x42AEFE,
                                         0x7AE1FE, 0x42AEFE, 0xF4FEFF, 0xCAF8FF, 0xC3D9DF, clBlack};
constexpr ItemStylePreset kOffice2010 = {0xD9F9FD, 0x8AE3FD, 0x8AE3FD, 0xD9F9FD, 0x7BEEFF, 0x6CD0FF, 0x6CD0FF,
                                         0x7BEEFF, 0x308AC2, clNone,   clNone,   clNone,   clBlack};
constexpr ItemStylePreset kClassic = {0xD2BDB6, 0xD2BDB6, clNone, clNone, 0xB59285, 0xB59285, clNone,
                                      clNone,   0x808080, clNone, clNone, clNone,   clBlack};
constexpr ItemStylePreset kWindowsXP = {0xEFD3C6, 0xEFD3C6, clNone, clNone, clHighlight, clNone, clNone,
                                        clNone,   clHighlight, clNone, clNone, clNone, clHighlightText};
constexpr ItemStylePreset kVista = {0xFFFDF9, 0xFFFAF0, clNone,   clNone,   0xFEF9F0, 0xFDF0D7, clNone,
                                    clNone,   0xFEDF9A, 0xFDFBF6, 0xFDF5E7, 0xFCEDCB, clBlack};
constexpr ItemStylePreset kWindows7 = {0xFDFBFA, 0xFDF3EB, clNone,   clNone,   0xFCEBDC, 0xFCDBC1, clNone,
                                       clNone,   0xCEA27D, 0xFDF4EB, 0xFDEADB, 0xE0C5AE, clBlack};
constexpr ItemStylePreset kTerminal = {0xC0C0C0, 0xC0C0C0, clNone, clNone, clHighlight, clNone, clNone,
                                       clNone,   0x808080, clNone, clNone, clNone, clHighlightText};

} // namespace

void StyleItemAppearance(TItemAppearance *Appearance, TRAZStyle Style)
{
    if (!Appearance || Style == tsCustom)
        return;
    Appearance->BorderColorHot = clNone;
    Appearance->BorderColorSelected = clNone;
    Appearance->ColorSelectedText = clBlack;
    Appearance->ColorHotText = clBlack;
    ItemStylePreset p;
    switch (Style) {
    case tsOffice2003Blue: case tsOffice2003Silver: case tsOffice2003Olive: case tsWhidbey: p = kOffice2003; break;
    case tsOffice2007Luna: case tsOffice2007Obsidian: case tsOffice2007Silver: p = kOffice2007; break;
    case tsOffice2010Blue: case tsOffice2010Silver: case tsOffice2010Black: p = kOffice2010; break;
    case tsOffice2003Classic: p = kClassic; break;
    case tsWindowsVista: p = kVista; break;
    case tsWindows7: p = kWindows7; break;
    case tsWindowsXP: p = kWindowsXP; break;
    case tsTerminal: p = kTerminal; break;
    default: return;
    }
    Appearance->ColorHot = p.Hot;
    Appearance->ColorHotTo = p.HotTo;
    Appearance->ColorMirrorHot = p.MirrorHot;
    Appearance->ColorMirrorHotTo = p.MirrorHotTo;
    Appearance->ColorSelected = p.Selected;
    Appearance->ColorSelectedTo = p.SelectedTo;
    Appearance->ColorMirrorSelected = p.MirrorSelected;
    Appearance->ColorMirrorSelectedTo = p.MirrorSelectedTo;
    Appearance->BorderColor = p.Border;
    Appearance->BorderColorTop = p.Top;
    Appearance->BorderColorBottom = p.Bottom;
    Appearance->EdgeColor = p.Edge;
    Appearance->ColorSelectedText = p.SelectedText;
}
