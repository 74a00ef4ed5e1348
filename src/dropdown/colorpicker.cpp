#include "dropdown/colorpicker.h"

#include "dropdown/dropdownform.h"
#include "platform/rtl/component_reference.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs.h"

#include <QStringView>
#include <algorithm>

// ===========================================================================
// Colour items

void TColorItem::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TColorItem *>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    AssignCaption(*s);
    SetColor(s->FColor);
    Hint = s->Hint;
}

// ===========================================================================
// Web colour names

namespace {

struct WebColor
{
    const char *Name;
    unsigned Rgb; // 0xRRGGBB
};

// The named colours of the web (CSS), one name per value: where two names
// share a value the first one here is given.
constexpr WebColor WebColors[] = {
    {"AliceBlue", 0xF0F8FF}, {"AntiqueWhite", 0xFAEBD7}, {"Aqua", 0x00FFFF}, {"Aquamarine", 0x7FFFD4},
    {"Azure", 0xF0FFFF}, {"Beige", 0xF5F5DC}, {"Bisque", 0xFFE4C4}, {"Black", 0x000000},
    {"BlanchedAlmond", 0xFFEBCD}, {"Blue", 0x0000FF}, {"BlueViolet", 0x8A2BE2}, {"Brown", 0xA52A2A},
    {"BurlyWood", 0xDEB887}, {"CadetBlue", 0x5F9EA0}, {"Chartreuse", 0x7FFF00}, {"Chocolate", 0xD2691E},
    {"Coral", 0xFF7F50}, {"CornflowerBlue", 0x6495ED}, {"Cornsilk", 0xFFF8DC}, {"Crimson", 0xDC143C},
    {"DarkBlue", 0x00008B}, {"DarkCyan", 0x008B8B}, {"DarkGoldenRod", 0xB8860B}, {"DarkGray", 0xA9A9A9},
    {"DarkGreen", 0x006400}, {"DarkKhaki", 0xBDB76B}, {"DarkMagenta", 0x8B008B}, {"DarkOliveGreen", 0x556B2F},
    {"DarkOrange", 0xFF8C00}, {"DarkOrchid", 0x9932CC}, {"DarkRed", 0x8B0000}, {"DarkSalmon", 0xE9967A},
    {"DarkSeaGreen", 0x8FBC8F}, {"DarkSlateBlue", 0x483D8B}, {"DarkSlateGray", 0x2F4F4F},
    {"DarkTurquoise", 0x00CED1}, {"DarkViolet", 0x9400D3}, {"DeepPink", 0xFF1493}, {"DeepSkyBlue", 0x00BFFF},
    {"DimGray", 0x696969}, {"DodgerBlue", 0x1E90FF}, {"FireBrick", 0xB22222}, {"FloralWhite", 0xFFFAF0},
    {"ForestGreen", 0x228B22}, {"Gainsboro", 0xDCDCDC}, {"GhostWhite", 0xF8F8FF}, {"Gold", 0xFFD700},
    {"GoldenRod", 0xDAA520}, {"Gray", 0x808080}, {"Green", 0x008000}, {"GreenYellow", 0xADFF2F},
    {"HoneyDew", 0xF0FFF0}, {"HotPink", 0xFF69B4}, {"IndianRed", 0xCD5C5C}, {"Indigo", 0x4B0082},
    {"Ivory", 0xFFFFF0}, {"Khaki", 0xF0E68C}, {"Lavender", 0xE6E6FA}, {"LavenderBlush", 0xFFF0F5},
    {"LawnGreen", 0x7CFC00}, {"LemonChiffon", 0xFFFACD}, {"LightBlue", 0xADD8E6}, {"LightCoral", 0xF08080},
    {"LightCyan", 0xE0FFFF}, {"LightGoldenRodYellow", 0xFAFAD2}, {"LightGray", 0xD3D3D3},
    {"LightGreen", 0x90EE90}, {"LightPink", 0xFFB6C1}, {"LightSalmon", 0xFFA07A}, {"LightSeaGreen", 0x20B2AA},
    {"LightSkyBlue", 0x87CEFA}, {"LightSlateGray", 0x778899}, {"LightSteelBlue", 0xB0C4DE},
    {"LightYellow", 0xFFFFE0}, {"Lime", 0x00FF00}, {"LimeGreen", 0x32CD32}, {"Linen", 0xFAF0E6},
    {"Fuchsia", 0xFF00FF}, {"Maroon", 0x800000}, {"MediumAquaMarine", 0x66CDAA}, {"MediumBlue", 0x0000CD},
    {"MediumOrchid", 0xBA55D3}, {"MediumPurple", 0x9370DB}, {"MediumSeaGreen", 0x3CB371},
    {"MediumSlateBlue", 0x7B68EE}, {"MediumSpringGreen", 0x00FA9A}, {"MediumTurquoise", 0x48D1CC},
    {"MediumVioletRed", 0xC71585}, {"MidnightBlue", 0x191970}, {"MintCream", 0xF5FFFA},
    {"MistyRose", 0xFFE4E1}, {"Moccasin", 0xFFE4B5}, {"NavajoWhite", 0xFFDEAD}, {"Navy", 0x000080},
    {"OldLace", 0xFDF5E6}, {"Olive", 0x808000}, {"OliveDrab", 0x6B8E23}, {"Orange", 0xFFA500},
    {"OrangeRed", 0xFF4500}, {"Orchid", 0xDA70D6}, {"PaleGoldenRod", 0xEEE8AA}, {"PaleGreen", 0x98FB98},
    {"PaleTurquoise", 0xAFEEEE}, {"PaleVioletRed", 0xDB7093}, {"PapayaWhip", 0xFFEFD5},
    {"PeachPuff", 0xFFDAB9}, {"Peru", 0xCD853F}, {"Pink", 0xFFC0CB}, {"Plum", 0xDDA0DD},
    {"PowderBlue", 0xB0E0E6}, {"Purple", 0x800080}, {"Red", 0xFF0000}, {"RosyBrown", 0xBC8F8F},
    {"RoyalBlue", 0x4169E1}, {"SaddleBrown", 0x8B4513}, {"Salmon", 0xFA8072}, {"SandyBrown", 0xF4A460},
    {"SeaGreen", 0x2E8B57}, {"SeaShell", 0xFFF5EE}, {"Sienna", 0xA0522D}, {"Silver", 0xC0C0C0},
    {"SkyBlue", 0x87CEEB}, {"SlateBlue", 0x6A5ACD}, {"SlateGray", 0x708090}, {"Snow", 0xFFFAFA},
    {"SpringGreen", 0x00FF7F}, {"SteelBlue", 0x4682B4}, {"Tan", 0xD2B48C}, {"Teal", 0x008080},
    {"Thistle", 0xD8BFD8}, {"Tomato", 0xFF6347}, {"Turquoise", 0x40E0D0}, {"Violet", 0xEE82EE},
    {"Wheat", 0xF5DEB3}, {"White", 0xFFFFFF}, {"WhiteSmoke", 0xF5F5F5}, {"Yellow", 0xFFFF00},
    {"YellowGreen", 0x9ACD32},
};

int RedOf(TColor c) { return int(c & 0xFF); }
int GreenOf(TColor c) { return int((c >> 8) & 0xFF); }
int BlueOf(TColor c) { return int((c >> 16) & 0xFF); }

QString HtmlForm(TColor c)
{
    return QStringLiteral("#%1%2%3")
        .arg(RedOf(c), 2, 16, QLatin1Char('0'))
        .arg(GreenOf(c), 2, 16, QLatin1Char('0'))
        .arg(BlueOf(c), 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

QString ColorToWebName(TColor Color)
{
    const TColor c = ColorToRGB(Color);
    const unsigned rgb = unsigned(RedOf(c)) << 16 | unsigned(GreenOf(c)) << 8 | unsigned(BlueOf(c));
    for (const WebColor &w : WebColors)
        if (w.Rgb == rgb)
            return QString::fromLatin1(w.Name);
    return HtmlForm(c);
}

// ===========================================================================
// The picker

TLoomColorPickerDropDown::TLoomColorPickerDropDown(TComponent *AOwner)
    : TLoomCustomDropDown(AOwner), FColors(std::make_unique<TColorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>())
{
    SetAutoSize(false);
    SetEditorEnabled(false);
    SetDropDownEnabled(true);
    SetDropDownHeight(200);
    FDropDownHeader->SetVisible(false);
    FDropDownFooter->SetVisible(false);
    SetCursor(crArrow);
    // The base made its pop-up with its own operations: the panel comes now.
    BuildPopup();
}

TLoomColorPickerDropDown::~TLoomColorPickerDropDown() = default;

void TLoomColorPickerDropDown::Notification(TComponent *AComponent, TOperation Operation)
{
    TLoomCustomDropDown::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FItemSelector)
        FItemSelector = nullptr;
    if (AComponent == FColorSelector)
        FColorSelector = nullptr;
    if (AComponent == FCubePanel)
        FCubePanel = nullptr;
    if (AComponent == FSpectrumPanel)
        FSpectrumPanel = nullptr;
    FCurSearch.Removed(AComponent);
}

void TLoomColorPickerDropDown::AddDefaultColors()
{
    static const struct
    {
        const char *Caption;
        TColor Color;
    } defaults[] = {
        {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
        {"Navy", 0x800000},  {"Purple", 0x800080}, {"Teal", 0x808000},  {"Gray", 0x808080},
        {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},   {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
        {"Blue", 0xFF0000},  {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
    };
    for (const auto &d : defaults) {
        TColorItem *item = FColors->Add();
        item->SetCaption(QString::fromLatin1(d.Caption));
        item->SetColor(d.Color);
    }
}

void TLoomColorPickerDropDown::CreateWnd()
{
    TLoomCustomDropDown::CreateWnd();
    // A picker put on a form at design time starts with the standard colours.
    if (HasState(csDesigning) && !HasState(csLoading) && !FDefaultsAdded && FColors->Count() == 0) {
        FDefaultsAdded = true;
        AddDefaultColors();
    }
}

// ---- the value ---------------------------------------------------------------------

void TLoomColorPickerDropDown::SetItemIndex(int Value)
{
    if (Value >= FColors->Count())
        return;
    FItemIndex = Value;
    if (Value >= 0)
        FSelectedColor = FColors->Items(Value)->Color();
    Invalidate();
    if (OnSelect)
        OnSelect(this);
}

void TLoomColorPickerDropDown::SetSelectedColor(TColor Value)
{
    if (FSelectedColor == Value)
        return;
    FSelectedColor = Value;
    for (int i = 0; i < FColors->Count(); ++i)
        if (FColors->Items(i)->Color() == Value) {
            SetItemIndex(i);
            break;
        }
    Invalidate();
}

void TLoomColorPickerDropDown::SetShowText(bool Value)
{
    if (FShowText == Value)
        return;
    FShowText = Value;
    Invalidate();
}

QString TLoomColorPickerDropDown::SelectedColorText() const
{
    if (FColorSelectionStyle == csList && FItemIndex >= 0 && FItemIndex < FColors->Count())
        return FColors->Items(FItemIndex)->Caption();
    const TColor c = FSelectedColor;
    switch (ColorValueText) {
    case cvtHex:
        return QString::number(uint32_t(c), 16).toUpper().rightJustified(6, QLatin1Char('0'));
    case cvtWebName:
        return ColorToWebName(c);
    case cvtRGB: {
        const TColor rgb = ColorToRGB(c);
        return QStringLiteral("Red:%1,Green:%2,Blue:%3").arg(RedOf(rgb)).arg(GreenOf(rgb)).arg(BlueOf(rgb));
    }
    case cvtHTML:
        return HtmlForm(ColorToRGB(c));
    case cvtNone:
    default:
        return QString();
    }
}

// ---- painting ----------------------------------------------------------------------

void TLoomColorPickerDropDown::DrawFocusedValue()
{
    TLoomCustomDropDown::DrawFocusedValue();
    DrawSelectedColor();
}

void TLoomColorPickerDropDown::DrawSelectedColor()
{
    if (!HandleAllocated())
        return;
    TCanvas *dc = WindowDC();
    const TRect r(1, 1, Width() - DropDownButtonWidth() - 2, Height() - 2);
    if (OnDrawSelectedColor) {
        OnDrawSelectedColor(this, dc, r);
        return;
    }
    if (FSelectedColor == clNone)
        return;
    const int top = r.Top + (Height() - ColorBoxHeight) / 2;
    const TRect box(r.Left + 4, top, r.Left + 4 + ColorBoxWidth, top + ColorBoxHeight);
    dc->Pen()->SetStyle(psSolid);
    dc->Pen()->SetWidth(1);
    dc->Pen()->SetColor(clBlack);
    dc->Brush()->SetStyle(bsSolid);
    dc->Brush()->SetColor(FSelectedColor);
    dc->Rectangle(box);
    if (!FShowText)
        return;
    dc->Font()->Assign(Font());
    const bool focused = Focused();
    if (!EditorEnabled() && focused)
        dc->Font()->SetColor(clHighlightText);
    dc->Brush()->SetColor(focused ? clHighlight : Color());
    TRect t(box.Right + 4, r.Top, r.Right, r.Bottom);
    QString text = SelectedColorText();
    dc->TextRect(t, text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

void TLoomColorPickerDropDown::WndProc(TMessage &m)
{
    switch (m.Msg) {
    case WM_KEYDOWN:
        KeyDownMessage(m);
        return;
    case WM_PAINT:
        TLoomCustomDropDown::WndProc(m);
        DrawSelectedColor();
        return;
    default:
        TLoomCustomDropDown::WndProc(m);
        return;
    }
}

// ---- the panels --------------------------------------------------------------------

void TLoomColorPickerDropDown::BuildPopup()
{
    TLoomCustomDropDown::BuildPopup();
    PlacePanel();
}

void TLoomColorPickerDropDown::PlacePanel()
{
    TDropDownForm *form = DropDownForm();
    if (!form)
        return;
    TWinControl *panel = nullptr;
    switch (FColorSelectionStyle) {
    case csList:
        if (!FItemSelector) {
            FItemSelector = new TLoomCustomItemSelector(this);
            FItemSelector->SetParent(form);
        }
        panel = FItemSelector;
        break;
    case csDiscrete:
        if (!FColorSelector) {
            FColorSelector = new TCustomColorSelector(this);
            FColorSelector->SetParent(form);
            FColorSelector->AddThemeColors();
        }
        panel = FColorSelector;
        break;
    case csColorCube:
        if (!FCubePanel) {
            FCubePanel = new TLoomColorCubePanel(this);
            FCubePanel->SetParent(form);
        }
        panel = FCubePanel;
        break;
    case csSpectrum:
        if (!FSpectrumPanel) {
            FSpectrumPanel = new TLoomColorSpectrumPanel(this);
            FSpectrumPanel->SetParent(form);
        }
        panel = FSpectrumPanel;
        break;
    }
    panel->SetBounds(0, 0, panel->Width(), panel->Height());
    panel->SetColor(DropDownColor());
    SetDropDownControl(panel);
    if (FColorSelectionStyle == csList) {
        FItemSelector->SetSelectorType(stColor);
        FItemSelector->SetHeight(150);
        FItemSelector->UpdateSelectorPanel();
    } else if (FColorSelectionStyle == csDiscrete) {
        FColorSelector->UpdateLayout();
    }
}

void TLoomColorPickerDropDown::PreparePanel()
{
    auto hide = [](TControl *c) {
        if (c)
            c->SetVisible(false);
    };
    switch (FColorSelectionStyle) {
    case csList:
        hide(FCubePanel);
        hide(FSpectrumPanel);
        hide(FColorSelector);
        RefreshList();
        if (FItemSelector) {
            if (OnDrawColor)
                FItemSelector->OnDrawItem = [this](TObject *, TCanvas *c, TRect r, int i) { OnDrawColor(this, c, r, i); };
            else
                FItemSelector->OnDrawItem = nullptr;
            FItemSelector->SetVisible(true);
        }
        FOldItemIndex = FItemIndex;
        break;
    case csDiscrete:
        hide(FItemSelector);
        hide(FSpectrumPanel);
        hide(FCubePanel);
        FColorSelector->SetSelectedColor(FSelectedColor);
        FColorSelector->UpdateLayout();
        FColorSelector->OnItemSelect = [this](TObject *) { PaletteSelected(); };
        FColorSelector->SetItemColorStyle(SelectionColorStyle());
        FColorSelector->SetVisible(true);
        break;
    case csColorCube:
        hide(FItemSelector);
        hide(FSpectrumPanel);
        hide(FColorSelector);
        FCubePanel->SetSelectedColor(FSelectedColor);
        FCubePanel->BuildCells();
        FCubePanel->ResetCube();
        FCubePanel->OnSelect = [this](TObject *) { PanelSelected(FCubePanel->SelectedColor()); };
        FCubePanel->SetVisible(true);
        break;
    case csSpectrum:
        hide(FItemSelector);
        hide(FCubePanel);
        hide(FColorSelector);
        FSpectrumPanel->SetSelectedColor(FSelectedColor);
        FSpectrumPanel->LayoutSpectrum();
        FSpectrumPanel->OnSelect = [this](TObject *) { PanelSelected(FSpectrumPanel->SelectedColor()); };
        FSpectrumPanel->SetVisible(true);
        break;
    }
}

void TLoomColorPickerDropDown::RefreshList()
{
    TLoomCustomItemSelector *list = FItemSelector;
    if (!list)
        return;
    list->OnItemSelect = nullptr;
    list->SetColumns(Columns);
    list->SetImages(Images());
    list->ItemLayout = Layout;
    list->SetColor(DropDownColor());
    list->Items()->Clear();
    for (int i = 0; i < FColors->Count(); ++i) {
        const TColorItem *c = FColors->Items(i);
        TSelectorItem *item = list->Items()->Add();
        item->SetCaption(c->Caption());
        item->SetColor(c->Color());
        item->Hint = c->Hint;
    }
    list->SetColorBoxHeight(ColorBoxHeight);
    list->SetColorBoxWidth(ColorBoxWidth);
    list->SetItemAppearance(FItemAppearance.get());
    list->UpdateSelectorPanel();
    list->SetItemIndex(FItemIndex);
    list->OnItemSelect = [this](TObject *) { ListSelected(); };
    list->Panel()->SetShowHint(ShowHint());
}

void TLoomColorPickerDropDown::PrepareDropDown()
{
    TLoomCustomDropDown::PrepareDropDown();
    PlacePanel();
    PreparePanel();
    FOldSelectedColor = FSelectedColor;
}

void TLoomColorPickerDropDown::PlaceDropDownControl()
{
    TLoomCustomDropDown::PlaceDropDownControl();
    if (FColorSelectionStyle != csList && DropDownForm())
        DropDownForm()->Sizeable = false;
}

void TLoomColorPickerDropDown::SizeFixedPopup()
{
    TDropDownForm *form = DropDownForm();
    TWinControl *panel = DropDownControl();
    if (!form)
        return;
    const bool shown = panel && panel->Visible();
    const int bw = DropDownBorderWidth();
    const int w = shown ? panel->Width() + 2 * bw : Width();
    int h = 2 * bw;
    if (DropDownHeader()->Visible())
        h += DropDownHeader()->Height;
    if (DropDownFooter()->Visible())
        h += DropDownFooter()->Height;
    if (shown)
        h += panel->Height();
    form->SetBounds(form->Left(), form->Top(), w, h);
}

void TLoomColorPickerDropDown::SizeListPopup()
{
    FItemSelector->SetAlign(alNone);
    const TSize s = FItemSelector->GetPanelSize();
    if (DropDownWidth() < 1)
        FItemSelector->SetWidth(s.cx);
    if (DropDownHeight() < 1)
        FItemSelector->SetHeight(s.cy);
    TLoomCustomDropDown::SizePopup();
    TDropDownForm *form = DropDownForm();
    if (!form || DropDownWidth() >= 1)
        return;
    // The list fits its panel: the pop-up's border on both sides, and the
    // vertical scroll bar where the room between the bars is lower than
    // the list, so the captions are whole and no horizontal bar shows.
    const int bw = DropDownBorderWidth();
    int room = form->ClientHeight() - 2 * bw;
    if (DropDownHeader()->Visible())
        room -= DropDownHeader()->Height;
    if (DropDownFooter()->Visible())
        room -= DropDownFooter()->Height;
    const int bar = room < s.cy ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    form->SetBounds(form->Left(), form->Top(), s.cx + 2 * bw + bar, form->Height());
}

void TLoomColorPickerDropDown::SizePopup()
{
    if (FColorSelectionStyle != csList) {
        SizeFixedPopup();
        // The content fills the pop-up between its bars.
        PlaceDropDownControl();
    } else if (FItemSelector) {
        SizeListPopup();
    } else {
        TLoomCustomDropDown::SizePopup();
    }
}

void TLoomColorPickerDropDown::SetColorSelectionStyle(TColorSelectionStyle Value)
{
    if (FColorSelectionStyle == Value)
        return;
    FColorSelectionStyle = Value;
    if (HasState(csDesigning))
        return;
    if (Value != csList) {
        PlacePanel();
        if (TWinControl *panel = DropDownControl())
            panel->SetAlign(alNone);
        if (FItemSelector)
            FItemSelector->SetVisible(false);
        PreparePanel();
    } else {
        PlacePanel();
        PreparePanel();
        FItemSelector->SetVisible(true);
        SizeListPopup();
        FItemSelector->SetAlign(alClient);
    }
    FOldSelectedColor = FSelectedColor;
    if (Value != csList) {
        TWinControl *panel = DropDownControl();
        if (panel)
            panel->SetAlign(alNone);
        SizeFixedPopup();
        if (panel)
            panel->SetAlign(alClient);
    }
    if (DropDownForm())
        DropDownForm()->Invalidate();
}

// ---- selection ---------------------------------------------------------------------

void TLoomColorPickerDropDown::ListSelected()
{
    SetItemIndex(FItemSelector->ItemIndex());
    if (!FInternalCall)
        ClosePopup(false);
}

void TLoomColorPickerDropDown::PaletteSelected()
{
    SetSelectedColor(FColorSelector->SelectedColor());
    SetItemIndex(-1);
    if (!FInternalCall)
        ClosePopup(false);
}

void TLoomColorPickerDropDown::PanelSelected(TColor Color)
{
    SetSelectedColor(Color);
    SetItemIndex(-1);
    ClosePopup(false);
}

void TLoomColorPickerDropDown::ClosePopup(bool Cancel)
{
    // Hiding the pop-up deactivates it, which asks again: one close at a time.
    if (FPickerClosing)
        return;
    const bool open = DropDownForm() && DropDownForm()->Visible();
    FPickerClosing = true;
    TLoomCustomDropDown::ClosePopup(Cancel);
    FPickerClosing = false;
    if (!Cancel || !open)
        return;
    if (FColorSelectionStyle == csList)
        SetItemIndex(FOldItemIndex);
    else if (FColorSelectionStyle == csDiscrete && FColorSelector)
        FColorSelector->SetSelectedColor(FOldSelectedColor);
}

void TLoomColorPickerDropDown::PopupDestroyed(TObject *Sender)
{
    TLoomCustomDropDown::PopupDestroyed(Sender);
    if (HasState(csDestroying))
        return;
    // They go with the pop-up window.
    FItemSelector = nullptr;
    FColorSelector = nullptr;
    FCubePanel = nullptr;
    FSpectrumPanel = nullptr;
}

void TLoomColorPickerDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    TLoomCustomDropDown::SetSelectionColorStyle(Value);
    if (FItemSelector)
        FItemSelector->ItemAppearance()->SetColorStyle(Value);
}

void TLoomColorPickerDropDown::SetComponentStyle(TRAZStyle AStyle)
{
    TLoomCustomDropDown::SetComponentStyle(AStyle);
    StyleItemAppearance(FItemAppearance.get(), AStyle);
}

// ---- wheel and keys ----------------------------------------------------------------

void TLoomColorPickerDropDown::Wheel(bool Down)
{
    if (!Enabled() || ReadOnly())
        return;
    const bool open = DroppedDown();
    FInternalCall = true;
    if (FColorSelectionStyle == csList && FItemSelector) {
        if (open)
            Down ? FItemSelector->HotNext() : FItemSelector->HotPrevious();
        else
            Down ? FItemSelector->SelectNext() : FItemSelector->SelectPrevious();
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        if (open)
            Down ? FColorSelector->HotNext() : FColorSelector->HotPrevious();
        else
            Down ? FColorSelector->SelectNext() : FColorSelector->SelectPrevious();
    }
    FInternalCall = false;
}

void TLoomColorPickerDropDown::WheelDown()
{
    Wheel(true);
}

void TLoomColorPickerDropDown::WheelUp()
{
    Wheel(false);
}

void TLoomColorPickerDropDown::SelectInList(int Index)
{
    if (!FItemSelector || Index < 0 || Index >= FItemSelector->Items()->Count())
        return;
    FInternalCall = true;
    FItemSelector->Panel()->SetItemIndex(Index);
    FItemSelector->ScrollItemInView(Index);
    FInternalCall = false;
}

void TLoomColorPickerDropDown::KeyDownMessage(TMessage &m)
{
    const WORD key = WORD(m.WParam);
    bool enterHandled = false;
    if (Enabled() && DroppedDown() && key == VK_RETURN) {
        if (FColorSelectionStyle == csList && FItemSelector && FItemSelector->ItemHot() >= 0) {
            FItemSelector->SetItemIndex(FItemSelector->ItemHot());
            enterHandled = true;
        } else if (FColorSelectionStyle == csDiscrete && FColorSelector && FColorSelector->ItemHot() >= 0) {
            FColorSelector->SetItemIndex(FColorSelector->ItemHot());
            enterHandled = true;
        }
    }
    TLoomCustomDropDown::WndProc(m);
    if ((GetKeyState(VK_MENU) & 0x8000) || !Enabled())
        return;
    if (FColorSelectionStyle == csList && FItemSelector) {
        ListKey(key, enterHandled);
    } else if (FColorSelectionStyle == csDiscrete && FColorSelector) {
        FInternalCall = true;
        FColorSelector->HandleKey(key, EditorEnabled(), DroppedDown());
        FInternalCall = false;
        if (key == VK_RETURN && !enterHandled && OnSelect)
            OnSelect(this);
    }
}

void TLoomColorPickerDropDown::ListKey(WORD Key, bool EnterHandled)
{
    TLoomCustomItemSelector *list = FItemSelector;
    const bool open = DroppedDown();
    const int index = list->ItemIndex();
    const int last = FColors->Count() - 1;
    auto pageSize = [&]() {
        if (list->Items()->Count() != FColors->Count())
            RefreshList();
        return list->GetVisibleItemCount();
    };
    // The colour items' own step with the pop-up closed.
    auto stepClosed = [&](int Delta) {
        if (FItemIndex < 0)
            SetItemIndex(0);
        else if (FItemIndex + Delta >= 0 && FItemIndex + Delta <= last)
            SetItemIndex(FItemIndex + Delta);
    };
    switch (Key) {
    case VK_RETURN:
        if (!EnterHandled && OnSelect)
            OnSelect(this);
        break;
    case VK_PRIOR:
        if (const int n = pageSize(); n > 0)
            SelectInList(std::max(0, list->ItemIndex() - n));
        break;
    case VK_NEXT:
        if (const int n = pageSize(); n > 0)
            SelectInList(std::min(list->ItemIndex() + n, list->Items()->Count() - 1));
        break;
    case VK_END:
        if (open) {
            FInternalCall = true;
            list->SelectLast();
            FInternalCall = false;
        } else {
            SetItemIndex(last);
        }
        break;
    case VK_HOME:
        if (open) {
            FInternalCall = true;
            list->SelectFirst();
            FInternalCall = false;
        } else {
            SetItemIndex(FColors->Count() > 0 ? 0 : -1);
        }
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (!EditorEnabled() && open) {
            FInternalCall = true;
            Key == VK_LEFT ? list->SelectPrevious() : list->SelectNext();
            FInternalCall = false;
        }
        break;
    case VK_UP:
        if (open) {
            const int target = index < 0 ? 0 : index - Columns;
            if (target >= 0)
                SelectInList(target);
        } else {
            stepClosed(-1);
        }
        break;
    case VK_DOWN:
        if (open)
            SelectInList(index < 0 ? 0 : index + Columns);
        else
            stepClosed(1);
        break;
    default:
        if (!(GetKeyState(VK_CONTROL) & 0x8000)) {
            const QString &text = FCurSearch.Add(QChar(Key));
            FInternalCall = true;
            list->LookupItem(text);
            FInternalCall = false;
        }
        break;
    }
}
