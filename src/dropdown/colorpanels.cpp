#include "dropdown/colorpanels.h"

#include "platform/rtl/sysutils.h"
#include "platform/ui/application.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/forms.h"
#include "platform/ui/images.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace {

// The cube's colours row by row (0xBBGGRR).
constexpr TColor CubeColors[TLoomColorCubePanel::CellCount] = {
    0x663300, 0x996633, 0xCC6633, 0x993300, 0x990000, 0xCC0000, 0x660000,
    0x666600, 0x996600, 0xCC9900, 0xCC6600, 0xCC3300, 0xFF0000, 0xFF3333, 0x993333,
    0x808000, 0x999900, 0xCCCC33, 0xFFCC00, 0xFF9900, 0xFF6600, 0xFF6633, 0xCC3333, 0x996666,
    0x669933, 0x99CC00, 0xCCFF00, 0xFFFF00, 0xFFCC33, 0xFF9933, 0xFF9966, 0xFF6666, 0xFF0066, 0xCC0066,
    0x339933, 0x66CC00, 0x99FF00, 0xCCFF66, 0xFFFF66, 0xFFCC66, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399, 0xFF0099,
    0x006600, 0x00CC00, 0x00FF00, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFECCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC, 0xFF00CC,
    0xCC0099,
    0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF, 0xFF00FF,
    0xCC00CC, 0x660066,
    0x006633, 0x009900, 0x33FF66, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC33FF, 0x9900CC,
    0x800080,
    0x003333, 0x009966, 0x33FF99, 0x66FFCC, 0x99FFFF, 0x99CCFF, 0x9999FF, 0x9966FF, 0x9933FF, 0x9933CC, 0x990099,
    0x336666, 0x00CC99, 0x33FFCC, 0x66FFFF, 0x66CCFF, 0x6699FF, 0x807CFF, 0x6600FF, 0x9300D6, 0x663399,
    0x008080, 0x00CCCC, 0x00FFFF, 0x00CCFF, 0x3399FF, 0x0066FF, 0x5050FF, 0x6600CC, 0x330066,
    0x336699, 0x0099CC, 0x0099FF, 0x0066CC, 0x0033FF, 0x0000FF, 0x0000CC, 0x330099,
    0x003366, 0x006699, 0x0033CC, 0x003399, 0x000099, 0x000080, 0x2100A5,
};

// The palette's theme colours: six rows of ten.
constexpr TColor ThemeColors[6][10] = {
    {0xFFFFFF, 0x000000, 0xE1ECEE, 0x7D491F, 0xBD814F, 0x4D50C0, 0x59BB9B, 0xA26480, 0xC6AC4B, 0x4696F7},
    {0xF2F2F2, 0x7F7F7F, 0xC3D9DD, 0xDACEC2, 0xF1E5DB, 0xDBDCF2, 0xDDF1EB, 0xECE0E5, 0xF3EEDB, 0xDAEAFD},
    {0xD8D8D8, 0x595959, 0x97BDC4, 0xE2B38D, 0xE4CCB8, 0xB7B9E5, 0xBCE3D7, 0xD9C1CC, 0xE8DDB7, 0xB5D5FB},
    {0xBFBFBF, 0x3F3F3F, 0x538993, 0xD48D54, 0xD7B395, 0x9496D9, 0x9BD6C3, 0xC7A2B2, 0xDCCD92, 0x8FC0FA},
    {0xA5A5A5, 0x262626, 0x294449, 0x5D3617, 0x926036, 0x343795, 0x3C9276, 0x7A495F, 0x9B8531, 0x096CE3},
    {0x7F7F7F, 0x0C0C0C, 0x101B1D, 0x3E240F, 0x614024, 0x232463, 0x28614F, 0x51313F, 0x675820, 0x064897},
};
constexpr TItemPos ThemeRowPos[6] = {ipStandAlone, ipTop, ipMiddle, ipMiddle, ipMiddle, ipBottom};

// A hexagon around (x, y), a to the sides and b, 2b up and down.
std::vector<TPoint> Hexagon(int x, int y, int a, int b)
{
    return {{x - a, y - b}, {x, y - 2 * b}, {x + a, y - b}, {x + a, y + b}, {x, y + 2 * b}, {x - a, y + b}};
}

void SetPenBrush(TCanvas *c, TColor Pen, TColor Brush)
{
    c->Pen()->SetStyle(psSolid);
    c->Pen()->SetWidth(1);
    c->Pen()->SetColor(Pen);
    if (Brush == clNone) {
        c->Brush()->SetStyle(bsClear);
    } else {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Brush);
    }
}

// A small ring with a dot: the spectrum's pointer.
std::unique_ptr<TIcon> SpectrumPointerImage()
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double d = std::hypot(x - 8, y - 8);
            if (d >= 5.0 && d < 6.0)
                img.setPixel(x, y, 0xFF000000);
            else if ((d >= 4.0 && d < 5.0) || (d >= 6.0 && d < 7.0))
                img.setPixel(x, y, 0xFFFFFFFF);
        }
    auto icon = std::make_unique<TIcon>();
    icon->SetImage(img);
    return icon;
}

} // namespace

// ===========================================================================
// The cube

TLoomColorCubePanel::TLoomColorCubePanel(TComponent *AOwner) : TLoomCustomColorSelectorPanel(AOwner)
{
    SetBounds(Left(), Top(), 182, 160);
    SetShowRGBHint(true);
    BuildCells();
}

void TLoomColorCubePanel::BuildCells()
{
    int n = 1;
    for (int r = 1; r <= 13; ++r) {
        const int count = r <= 7 ? 6 + r : 20 - r;
        const int y = 20 + 10 * (r - 1);
        int x = r <= 7 ? 55 - 6 * (r - 1) : 19 + 6 * (r - 7);
        for (int i = 0; i < count; ++i, ++n, x += 2 * CubeSize.X) {
            FCells[size_t(n)].Center = TPoint(x, y);
            FCells[size_t(n)].Color = CubeColors[n - 1];
        }
    }
}

void TLoomColorCubePanel::ResetCube()
{
    FHotIndex = -1;
    SetBounds(Left(), Top(), 182, 160);
}

void TLoomColorCubePanel::SetSelectedColor(TColor Value)
{
    FSelectedColor = Value;
    FSelectedIndex = -1;
    for (int i = 1; i <= CellCount; ++i)
        if (FCells[size_t(i)].Color == Value) {
            FSelectedIndex = i;
            break;
        }
}

void TLoomColorCubePanel::SetShowRGBHint(bool Value)
{
    FShowRGBHint = Value;
    SetShowHint(Value);
}

int TLoomColorCubePanel::CellAt(int X, int Y) const
{
    const int r2 = CubeSize.X * CubeSize.X;
    for (int i = 1; i <= CellCount; ++i) {
        const int dx = X - FCells[size_t(i)].Center.X, dy = Y - FCells[size_t(i)].Center.Y;
        if (dx * dx + dy * dy <= r2)
            return i;
    }
    return -1;
}

void TLoomColorCubePanel::DrawCell(TCanvas *c, int Index)
{
    if (Index < 1 || Index > CellCount)
        return;
    const Cell &cell = FCells[size_t(Index)];
    SetPenBrush(c, cell.Color, cell.Color);
    c->Polygon(Hexagon(cell.Center.X, cell.Center.Y, CubeSize.X, CubeSize.Y));
    if (Index == FHotIndex || Index == FSelectedIndex) {
        SetPenBrush(c, Index == FSelectedIndex ? clBlack : TColor(0x0000FF), clNone);
        c->Polygon(Hexagon(cell.Center.X, cell.Center.Y, 5, 3));
        SetPenBrush(c, clWhite, clNone);
        c->Polygon(Hexagon(cell.Center.X, cell.Center.Y, 4, 2));
    }
}

void TLoomColorCubePanel::Paint()
{
    TCanvas *c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    for (int i = 1; i <= CellCount; ++i)
        DrawCell(c, i);
}

void TLoomColorCubePanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TLoomCustomColorSelectorPanel::MouseDown(Button, Shift, X, Y);
    const int i = CellAt(X, Y);
    if (i < 0)
        return;
    const int old = FSelectedIndex;
    FSelectedIndex = -1;
    if (old > 0)
        DrawCell(Canvas(), old);
    FSelectedColor = FCells[size_t(i)].Color;
    FSelectedIndex = i;
    DrawCell(Canvas(), i);
    if (OnSelect)
        OnSelect(this);
}

void TLoomColorCubePanel::MouseMove(TShiftState Shift, int X, int Y)
{
    TLoomCustomColorSelectorPanel::MouseMove(Shift, X, Y);
    const int i = CellAt(X, Y);
    if (i < 0) {
        if (FShowRGBHint) {
            SetHint(QString());
            if (Application)
                Application->CancelHint();
        }
        return;
    }
    if (i == FHotIndex)
        return;
    const int old = FHotIndex;
    FHotIndex = i;
    if (old > 0)
        DrawCell(Canvas(), old);
    DrawCell(Canvas(), i);
    if (FShowRGBHint) {
        const TColor col = FCells[size_t(i)].Color;
        SetHint(Format(QStringLiteral("Red: %d,  Green: %d,  Blue: %d"),
                       {int(col & 0xFF), int((col >> 8) & 0xFF), int((col >> 16) & 0xFF)}));
        if (Application)
            Application->CancelHint();
    }
}

void TLoomColorCubePanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TLoomCustomColorSelectorPanel::MouseUp(Button, Shift, X, Y);
    ShouldHide();
}

// ===========================================================================
// The spectrum

std::unique_ptr<TBitmap> TLoomColorSpectrumPanel::MakeSpectrum()
{
    auto bmp = std::make_unique<TBitmap>(128, 128);
    TCanvas *c = bmp->Canvas();
    for (int x = 0; x < 128; ++x) {
        // Hue around the circle from red back to red.
        const double h = x * 6.0 / 128.0;
        const int sector = int(h);
        const double f = h - sector;
        double r = 0, g = 0, b = 0;
        switch (sector % 6) {
        case 0: r = 1; g = f; break;
        case 1: r = 1 - f; g = 1; break;
        case 2: g = 1; b = f; break;
        case 3: g = 1 - f; b = 1; break;
        case 4: r = f; b = 1; break;
        default: r = 1; b = 1 - f; break;
        }
        for (int y = 0; y < 128; ++y) {
            // The pure hue in row 64, mixed with white above it and with
            // black below it, near white and near black at the edges.
            const double toWhite = y < 64 ? (64 - y) / 66.0 : 0.0;
            const double toBlack = y > 64 ? (y - 64) / 66.0 : 0.0;
            auto channel = [&](double v) {
                const double out = (v + (1.0 - v) * toWhite) * (1.0 - toBlack);
                return int(std::lround(std::clamp(out, 0.0, 1.0) * 255.0));
            };
            c->SetPixels(x, y, RGB(channel(r), channel(g), channel(b)));
        }
    }
    return bmp;
}

TLoomColorSpectrumPanel::TLoomColorSpectrumPanel(TComponent *AOwner) : TLoomCustomColorSelectorPanel(AOwner)
{
    if (Screen && !Screen->HasCursor(crSpectrumPointer))
        Screen->SetCursorImage(crSpectrumPointer, *SpectrumPointerImage(), 8, 8);
    FImage = new TImage(this);
    FImage->SetParent(this);
    FImage->SetBounds(0, 0, 128, 128);
    FImage->Picture()->TakeGraphic(MakeSpectrum().release());
    FImage->SetCursor(crSpectrumPointer);
    FImage->OnMouseMove = [this](TObject *, TShiftState, int X, int Y) {
        FHotColor = ColorAt(X, Y);
        PaintPreview(Canvas(), FHotRect, FHotColor);
    };
    FImage->OnMouseDown = [this](TObject *, TMouseButton, TShiftState, int X, int Y) {
        // The colour under the pointer, even when no move came before.
        FHotColor = ColorAt(X, Y);
        FSelectedColor = FHotColor;
        PaintPreview(Canvas(), FHotRect, FHotColor);
        PaintPreview(Canvas(), FSelectedRect, FSelectedColor);
        if (OnSelect)
            OnSelect(this);
    };
    FImage->OnMouseUp = [this](TObject *, TMouseButton, TShiftState, int, int) { ShouldHide(); };
    LayoutSpectrum();
}

TLoomColorSpectrumPanel::~TLoomColorSpectrumPanel() = default;

TColor TLoomColorSpectrumPanel::ColorAt(int X, int Y) const
{
    auto *bmp = dynamic_cast<TBitmap *>(FImage->Picture()->Graphic());
    if (!bmp || X < 0 || Y < 0 || X >= bmp->Width() || Y >= bmp->Height())
        return FHotColor;
    return bmp->Canvas()->Pixels(X, Y);
}

void TLoomColorSpectrumPanel::LayoutSpectrum()
{
    SetBounds(Left(), Top(), 150, 174);
    FImage->SetBounds((Width() - 128) / 2, 10, 128, 128);
    const int l = FImage->Left(), w = FImage->Width(), b = FImage->Top() + FImage->Height();
    FSelectedRect = TRect(l - 1, b + 8, l + w / 2 - 2, b + 28);
    FHotRect = TRect(FSelectedRect.Right + 4, FSelectedRect.Top, l + w + 1, FSelectedRect.Bottom);
    FHotColor = clNone;
    Invalidate();
}

void TLoomColorSpectrumPanel::PaintPreview(TCanvas *c, const TRect &R, TColor Color)
{
    SetPenBrush(c, 0x808080, clNone);
    c->Rectangle(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1);
    SetPenBrush(c, clWhite, Color);
    c->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

void TLoomColorSpectrumPanel::Paint()
{
    TCanvas *c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    const TRect p(FImage->Left(), FImage->Top(), FImage->Left() + FImage->Width(), FImage->Top() + FImage->Height());
    SetPenBrush(c, clWhite, clNone);
    c->Rectangle(p.Left - 1, p.Top - 1, p.Right + 1, p.Bottom + 1);
    SetPenBrush(c, 0x808080, clNone);
    c->Rectangle(p.Left - 2, p.Top - 2, p.Right + 2, p.Bottom + 2);
    PaintPreview(c, FSelectedRect, FSelectedColor);
    PaintPreview(c, FHotRect, FHotColor);
}

// ===========================================================================
// The palette

void TColorBoxAppearance::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TColorBoxAppearance *>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    BorderColor = s->BorderColor;
    OuterBorderColorHot = s->OuterBorderColorHot;
    InnerBorderColorHot = s->InnerBorderColorHot;
    OuterBorderColorSelected = s->OuterBorderColorSelected;
    InnerBorderColorSelected = s->InnerBorderColorSelected;
}

void TColorBoxItem::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TColorBoxItem *>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetColor(s->FColor);
    Enabled = s->Enabled;
}

TCustomColorSelector::TCustomColorSelector(TComponent *AOwner)
    : TLoomCustomColorSelectorPanel(AOwner), FAppearance(std::make_unique<TColorBoxAppearance>()),
      FItems(std::make_unique<TColorBoxItems>(this)),
      FChoice([this](int i) { return IsDisabledBox(i); }, [this](int i) { InvalidateBox(i); })
{
    SetItemColorStyle(scOffice2007);
    SetParentColor(true);
}

TCustomColorSelector::~TCustomColorSelector() = default;

void TCustomColorSelector::SetItemColorStyle(TSelectionColorStyle Value)
{
    if (FItemColorStyle == Value)
        return;
    FItemColorStyle = Value;
    if (Value == scCustom)
        return;
    TColorBoxAppearance defaults;
    FAppearance->Assign(&defaults);
}

#define LW_RELAYOUT_SETTER(Name, Field) \
    void TCustomColorSelector::Set##Name(int Value) \
    {                                               \
        if (Field == Value)                         \
            return;                                 \
        Field = Value;                              \
        UpdateLayout();                             \
    }
LW_RELAYOUT_SETTER(ColumnGap, FColumnGap)
LW_RELAYOUT_SETTER(Columns, FColumns)
LW_RELAYOUT_SETTER(ColorBoxHeight, FColorBoxHeight)
LW_RELAYOUT_SETTER(ColorBoxWidth, FColorBoxWidth)
#undef LW_RELAYOUT_SETTER

void TCustomColorSelector::AddThemeColors()
{
    FItems->Clear();
    for (int r = 0; r < 6; ++r)
        for (TColor c : ThemeColors[r]) {
            TColorBoxItem *item = FItems->Add();
            item->SetColor(c);
            item->ColorBoxPos = ThemeRowPos[r];
        }
}

void TCustomColorSelector::GetContentRect(TRect &R) const
{
    R = ClientRect();
    InflateRect(R, -OffSetX, -OffSetY);
}

void TCustomColorSelector::GetBoxSize(TSize &Size) const
{
    Size.cx = FColorBoxWidth;
    Size.cy = FColorBoxHeight;
}

void TCustomColorSelector::UpdateLayout()
{
    if (FItems->Count() == 0) {
        SetBounds(Left(), Top(), 100, 50);
        return;
    }
    FChoice.ForgetHot();
    TSize size;
    GetBoxSize(size);
    TRect content;
    GetContentRect(content);
    const TPoint end = LayCellsOut(
        FItems->Count(), TPoint(content.Left, content.Top), size, FColumns, FColumnGap,
        [this](int i) { return FItems->Items(i)->ColorBoxPos == ipStandAlone; },
        [this](int i, const TRect &r) { FItems->Items(i)->Rect = r; });
    SetBounds(Left(), Top(), end.X + content.Left + 1, end.Y + content.Top);
    Invalidate();
}

int TCustomColorSelector::BoxAtPos(int X, int Y) const
{
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->Rect.Contains(TPoint(X, Y)))
            return i;
    return -1;
}

bool TCustomColorSelector::IsDisabledBox(int Index) const
{
    return Index >= 0 && Index < FItems->Count() && !FItems->Items(Index)->Enabled;
}

void TCustomColorSelector::InvalidateBox(int Index)
{
    if (Index < 0 || Index >= FItems->Count())
        return;
    TRect r = FItems->Items(Index)->Rect;
    r.Right += 1;
    r.Bottom += 2; // the bottom box's right line reaches one pixel further
    InvalidateRect(&r);
}

void TCustomColorSelector::SetItemIndex(int Value)
{
    if (!FChoice.Select(Value) || Value < 0 || Value >= FItems->Count())
        return;
    FSelectedColor = FItems->Items(Value)->Color();
    DrawBox(Value, Canvas());
    if (OnItemSelect)
        OnItemSelect(this);
}

void TCustomColorSelector::SetItemHot(int Value)
{
    if (FChoice.SetHot(Value) && Value >= 0 && Value < FItems->Count())
        DrawBox(Value, Canvas());
}

void TCustomColorSelector::SetSelectedColor(TColor Value)
{
    if (FSelectedColor == Value)
        return;
    FSelectedColor = Value;
    if (Value == clNone)
        SetItemIndex(-1);
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->Color() == Value) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

void TCustomColorSelector::SelectFirst()
{
    if (FItems->Count() > 0)
        SetItemIndex(0);
}

void TCustomColorSelector::SelectLast()
{
    if (FItems->Count() > 0)
        SetItemIndex(FItems->Count() - 1);
}

void TCustomColorSelector::SelectNext()
{
    if (ItemIndex() + 1 < FItems->Count())
        SetItemIndex(ItemIndex() + 1);
}

void TCustomColorSelector::SelectPrevious()
{
    if (ItemIndex() - 1 >= 0)
        SetItemIndex(ItemIndex() - 1);
}

void TCustomColorSelector::HotNext()
{
    if (ItemHot() + 1 < FItems->Count())
        SetItemHot(ItemHot() + 1);
}

void TCustomColorSelector::HotPrevious()
{
    if (ItemHot() - 1 >= 0)
        SetItemHot(ItemHot() - 1);
}

void TCustomColorSelector::SelectRow(int Delta)
{
    const int target = ItemIndex() < 0 ? 0 : ItemIndex() + Delta;
    if (target >= 0 && target < FItems->Count())
        SetItemIndex(target);
}

void TCustomColorSelector::HandleKey(WORD Key, bool EditorEnabled, bool DroppedDown)
{
    if (!Enabled())
        return;
    switch (Key) {
    case VK_PRIOR:
    case VK_HOME: SelectFirst(); break;
    case VK_NEXT:
    case VK_END: SelectLast(); break;
    case VK_LEFT:
        if (!EditorEnabled || DroppedDown)
            SelectPrevious();
        break;
    case VK_RIGHT:
        if (!EditorEnabled || DroppedDown)
            SelectNext();
        break;
    case VK_UP:
        if (DroppedDown)
            SelectRow(-FColumns);
        else
            SelectPrevious();
        break;
    case VK_DOWN:
        if (DroppedDown)
            SelectRow(FColumns);
        else
            SelectNext();
        break;
    default:
        break;
    }
}

void TCustomColorSelector::DrawBox(int Index, TCanvas *c)
{
    if (Index < 0 || Index >= FItems->Count() || !c)
        return;
    const TColorBoxItem *item = FItems->Items(Index);
    TRect r = item->Rect;
    if (item->Color() != clNone) {
        SetPenBrush(c, item->Color(), item->Color());
        c->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
    }
    const TColorBoxAppearance *a = FAppearance.get();
    const bool selected = Index == ItemIndex(), hot = Index == ItemHot();
    if (selected || hot) {
        const TColor outer = selected ? a->OuterBorderColorSelected : a->OuterBorderColorHot;
        const TColor inner = selected ? a->InnerBorderColorSelected : a->InnerBorderColorHot;
        if (outer != clNone) {
            SetPenBrush(c, outer, clNone);
            c->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
            InflateRect(r, -1, -1);
            if (inner != clNone) {
                SetPenBrush(c, inner, clNone);
                c->Rectangle(r.Left, r.Top, r.Right, r.Bottom);
            }
        }
        return;
    }
    SetPenBrush(c, a->BorderColor, clNone);
    auto line = [c](std::initializer_list<TPoint> pts) {
        auto it = pts.begin();
        c->MoveTo(it->X, it->Y);
        for (++it; it != pts.end(); ++it)
            c->LineTo(it->X, it->Y);
    };
    switch (item->ColorBoxPos) {
    case ipStandAlone:
        line({{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}});
        break;
    case ipTop:
        line({{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}});
        break;
    case ipMiddle:
        line({{r.Left, r.Top}, {r.Left, r.Bottom}});
        line({{r.Right, r.Top}, {r.Right, r.Bottom}});
        break;
    case ipBottom:
        line({{r.Left, r.Top}, {r.Left, r.Bottom}, {r.Right, r.Bottom}});
        line({{r.Right, r.Top}, {r.Right, r.Bottom + 1}});
        break;
    }
}

void TCustomColorSelector::Paint()
{
    TCanvas *c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    for (int i = 0; i < FItems->Count(); ++i)
        DrawBox(i, c);
}

void TCustomColorSelector::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TLoomCustomColorSelectorPanel::MouseDown(Button, Shift, X, Y);
    const int i = BoxAtPos(X, Y);
    if (i >= 0 && FItems->Items(i)->Enabled)
        SetItemIndex(i);
}

void TCustomColorSelector::MouseMove(TShiftState Shift, int X, int Y)
{
    TLoomCustomColorSelectorPanel::MouseMove(Shift, X, Y);
    const int i = BoxAtPos(X, Y);
    if (i >= 0 && !FItems->Items(i)->Enabled)
        SetItemHot(-1);
    else if (i >= 0)
        SetItemHot(i);
}

void TCustomColorSelector::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_MOUSELEAVE:
        if (m.LParam == 0)
            SetItemHot(-1);
        break;
    default:
        break;
    }
    TLoomCustomColorSelectorPanel::Dispatch(m);
}
