#include "dropdown/itemselector.h"

#include "controls/drawing.h"
#include "controls/htmltext.h"
#include "dropdown/dropdowndraw.h"
#include "platform/rtl/component_reference.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"

#include <algorithm>

// ===========================================================================
// TSelectorItem

TSelectorItem::TSelectorItem(TCollection *ACollection)
    : TCaptionItem(ACollection), FImage(std::make_unique<TPicture>())
{
}

TSelectorItem::~TSelectorItem() = default;

bool TSelectorItem::HasImage() const
{
    return FImage->Graphic() && !FImage->Graphic()->Empty();
}

void TSelectorItem::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TSelectorItem *>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    AssignCaption(*s);
    SetColor(s->FColor);
    SetImageIndex(s->FImageIndex);
    FImage->Assign(s->FImage.get());
    Hint = s->Hint;
}

TTypeAhead::TTypeAhead(TComponent *AOwner) : FTimer(new TTimer(AOwner))
{
    FTimer->SetEnabled(false);
    FTimer->SetInterval(500);
    FTimer->SetOnTimer([this](TObject *) {
        FTimer->SetEnabled(false);
        FText.clear();
    });
}

TTypeAhead::~TTypeAhead()
{
    if (FTimer)
        FTimer->SetEnabled(false);
}

const QString &TTypeAhead::Add(QChar C)
{
    FText += C;
    if (FTimer)
        FTimer->SetEnabled(true);
    return FText;
}

void TTypeAhead::Removed(TComponent *AComponent)
{
    if (AComponent == FTimer)
        FTimer = nullptr;
}

// ===========================================================================
// TCustomItemSelector: the panel

TCustomItemSelector::TCustomItemSelector(TComponent *AOwner)
    : TCustomControl(AOwner), FOwner(dynamic_cast<TLoomCustomItemSelector *>(AOwner)),
      FChoice([this](int i) { return IsDisabledItem(i); }, [this](int i) { InvalidateItem(i); })
{
    if (!FOwner)
        throw Exception(QStringLiteral("Invalid parent"));
    SetParentColor(true);
}

TCustomItemSelector::~TCustomItemSelector() = default;

int TCustomItemSelector::Columns() const { return FOwner->Columns(); }
TSelectorItems *TCustomItemSelector::Items() const { return FOwner->Items(); }
TSelectorType TCustomItemSelector::SelectorType() const { return FOwner->SelectorType(); }
TItemLayout TCustomItemSelector::ItemLayout() const { return FOwner->ItemLayout; }
TImageList *TCustomItemSelector::Images() const { return FOwner->Images(); }
TSelectionColorStyle TCustomItemSelector::ItemColorStyle() const { return FOwner->ItemAppearance()->ColorStyle(); }
TColor TCustomItemSelector::ItemColorHot() const { return FOwner->ItemAppearance()->ColorHot; }
TColor TCustomItemSelector::ItemColorHotTo() const { return FOwner->ItemAppearance()->ColorHotTo; }
TColor TCustomItemSelector::ItemColorSelected() const { return FOwner->ItemAppearance()->ColorSelected; }
TColor TCustomItemSelector::ItemColorSelectedTo() const { return FOwner->ItemAppearance()->ColorSelectedTo; }
int TCustomItemSelector::ColorBoxHeight() const { return FOwner->ColorBoxHeight(); }
int TCustomItemSelector::ColorBoxWidth() const { return FOwner->ColorBoxWidth(); }

bool TCustomItemSelector::IsDisabledItem(int Index) const
{
    return Index >= 0 && Index < Items()->Count() && !Items()->Items(Index)->Enabled;
}

void TCustomItemSelector::GetContentRect(TRect &R) const
{
    R = ClientRect();
    InflateRect(R, -OffSetX, -OffSetY);
}

void TCustomItemSelector::GetItemSize(TSize &Size)
{
    if (FOwner->OnItemSize) {
        FOwner->OnItemSize(FOwner, Size);
        return;
    }
    int a = 0, b = 0;
    if (SelectorType() == stColor) {
        a = ColorBoxWidth();
        b = ColorBoxHeight();
    }
    int c = 0, d = 0;
    TCanvas *cv = Canvas();
    cv->Font()->Assign(FOwner->ItemAppearance()->Font());
    TImageList *images = Images();
    for (int i = 0; i < Items()->Count(); ++i) {
        TSelectorItem *item = Items()->Items(i);
        if (SelectorType() == stImage) {
            if (item->HasImage()) {
                a = std::max(a, item->Image()->Width());
                b = std::max(b, item->Image()->Height());
            } else if (images && item->ImageIndex() >= 0) {
                a = std::max(a, images->Width());
                b = std::max(b, images->Height());
            }
        }
        const TSize t = DrawHtmlText(cv, item->Caption(), TRect(0, 0, 1000, 500), nullptr, true, images);
        c = std::max(c, int(t.cx));
        d = std::max(d, int(t.cy));
    }
    if (c > 0)
        c += 4;
    if (ItemLayout() == ilCaptionLeft || ItemLayout() == ilCaptionRight) {
        Size.cx = 2 * ItemOffSetX + (a > 0 ? a : 0) + (c > 0 ? (a > 0 ? CaptionGap : 0) + c : 0);
        Size.cy = std::max(d, b) + 2 * ItemOffSetY;
    } else {
        Size.cx = std::max(c, a) + 2 * ItemOffSetX;
        Size.cy = 2 * ItemOffSetY + (b > 0 ? b : 0) + (d >= 1 ? (b > 0 ? CaptionGap : 0) + d : 0);
    }
}

void TCustomItemSelector::UpdateItemRects()
{
    TSelectorItems *items = Items();
    if (items->Count() == 0) {
        SetBounds(Left(), Top(), 100, 50);
        return;
    }
    FChoice.ForgetHot();
    TSize size;
    GetItemSize(size);
    TRect content;
    GetContentRect(content);
    const TPoint end = LayCellsOut(
        items->Count(), TPoint(content.Left, content.Top), size, Columns(), 0, [](int) { return false; },
        [items](int i, const TRect &r) { items->Items(i)->Rect = r; });
    SetBounds(Left(), Top(), end.X + content.Left, end.Y + content.Top);
    Invalidate();
}

TRect TCustomItemSelector::GetItemRect(int Index) const
{
    if (Index < 0 || Index >= Items()->Count())
        return TRect(-1, -1, -1, -1);
    return Items()->Items(Index)->Rect;
}

int TCustomItemSelector::ItemAtPos(int X, int Y) const
{
    for (int i = 0; i < Items()->Count(); ++i)
        if (Items()->Items(i)->Rect.Contains(TPoint(X, Y)))
            return i;
    return -1;
}

void TCustomItemSelector::InvalidateItem(int Index)
{
    if (Index < 0 || Index >= Items()->Count())
        return;
    const TRect r = Items()->Items(Index)->Rect;
    InvalidateRect(&r);
}

void TCustomItemSelector::SetItemIndex(int Value)
{
    if (!FChoice.Select(Value) || Value < 0)
        return;
    DrawItem(Value, Canvas());
    if (OnItemSelect)
        OnItemSelect(this);
}

void TCustomItemSelector::SetItemHot(int Index)
{
    if (FChoice.SetHot(Index) && Index >= 0 && Index < Items()->Count())
        DrawItem(Index, Canvas());
}

void TCustomItemSelector::SelectFirst()
{
    if (Items()->Count() > 0)
        SetItemIndex(0);
}

void TCustomItemSelector::SelectLast()
{
    if (Items()->Count() > 0)
        SetItemIndex(Items()->Count() - 1);
}

void TCustomItemSelector::SelectNext()
{
    if (Items()->Count() == 0)
        return;
    if (ItemIndex() < 0)
        SetItemIndex(0);
    else if (ItemIndex() < Items()->Count() - 1)
        SetItemIndex(ItemIndex() + 1);
}

void TCustomItemSelector::SelectPrevious()
{
    if (Items()->Count() == 0)
        return;
    if (ItemIndex() < 0)
        SetItemIndex(0);
    else if (ItemIndex() > 0)
        SetItemIndex(ItemIndex() - 1);
}

void TCustomItemSelector::HotNext()
{
    if (Items()->Count() == 0)
        return;
    if (ItemHot() < 0)
        SetItemHot(0);
    else if (ItemHot() < Items()->Count() - 1)
        SetItemHot(ItemHot() + 1);
}

void TCustomItemSelector::HotPrevious()
{
    if (Items()->Count() == 0)
        return;
    if (ItemHot() < 0)
        SetItemHot(0);
    else if (ItemHot() > 0)
        SetItemHot(ItemHot() - 1);
}

bool TCustomItemSelector::LookupItem(const QString &S)
{
    for (int i = 0; i < Items()->Count(); ++i) {
        if (HtmlToPlainText(Items()->Items(i)->Caption()).trimmed().toUpper().startsWith(S)) {
            SetItemIndex(i);
            return true;
        }
    }
    return false;
}

// ---- painting ----------------------------------------------------------------------

void TCustomItemSelector::Paint()
{
    TCustomControl::Paint();
    TCanvas *c = Canvas();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    DrawAllItems(c);
}

void TCustomItemSelector::DrawAllItems(TCanvas *Canvas)
{
    for (int i = 0; i < Items()->Count(); ++i)
        DrawItem(i, Canvas);
}

void TCustomItemSelector::DrawItem(int Index, TCanvas *c)
{
    if (Index < 0 || Index >= Items()->Count() || !c || !FOwner)
        return;
    TSelectorItem *item = Items()->Items(Index);
    const TRect r = item->Rect;
    if (r.Left < 0 && r.Right < 0)
        return;
    const TItemAppearance *a = FOwner->ItemAppearance();
    TColor border = a->BorderColor, top = a->BorderColorTop, bottom = a->BorderColorBottom, edge = a->EdgeColor;
    TColor from = clNone, to = clNone, mirror = clNone, mirrorTo = clNone;
    const bool hot = Index == ItemHot(), selected = Index == ItemIndex();
    auto take = [&](TColor f, TColor t, TColor m, TColor mt, TColor plainBorder) {
        from = f;
        to = t;
        mirror = m;
        mirrorTo = mt;
        if (plainBorder != clNone) {
            border = plainBorder;
            top = bottom = edge = clNone;
        }
    };
    if (hot)
        take(a->ColorHot, a->ColorHotTo, a->ColorMirrorHot, a->ColorMirrorHotTo, a->BorderColorHot);
    if (selected)
        take(a->ColorSelected, a->ColorSelectedTo, a->ColorMirrorSelected, a->ColorMirrorSelectedTo,
             a->BorderColorSelected);
    if (!hot && !selected) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        c->FillRect(r);
    } else if (top == clNone) {
        DrawRectangle(c, r, from, true, 1, border, to);
    } else {
        DrawRoundedFrame(c, from, to, mirror, mirrorTo, top, bottom, border, edge, Color(), r, 0);
    }
    if (FOwner->OnDrawItem) {
        FOwner->OnDrawItem(this, c, r, Index);
        return;
    }
    TImageList *images = Images();
    int w = 0, h = 0;
    const bool colorBox = SelectorType() == stColor;
    const bool picture = !colorBox && item->HasImage();
    const bool listImage = !colorBox && !picture && images && item->ImageIndex() >= 0;
    if (colorBox) {
        w = ColorBoxWidth();
        h = ColorBoxHeight();
    } else if (picture) {
        w = item->Image()->Width();
        h = item->Image()->Height();
    } else if (listImage) {
        w = images->Width();
        h = images->Height();
    }
    const bool hasContent = colorBox || picture || listImage;
    TRect t = r, b = r;
    InflateRect(t, -ItemOffSetX, -ItemOffSetY);
    b = t;
    c->Font()->Assign(a->Font());
    if (hot)
        c->Font()->SetColor(a->ColorHotText);
    if (selected)
        c->Font()->SetColor(a->ColorSelectedText);
    c->Brush()->SetStyle(bsClear);
    const QString caption = item->Caption();
    auto measureAndCentre = [&]() -> TSize {
        const TSize s = DrawHtmlText(c, caption, t, nullptr, true, images);
        if (s.cy < t.Height())
            t.Top += (t.Height() - s.cy) / 2;
        c->Brush()->SetStyle(bsClear);
        DrawHtmlText(c, caption, t, nullptr, false, images);
        return s;
    };
    auto drawCaption = [&]() -> TSize {
        c->Brush()->SetStyle(bsClear);
        return DrawHtmlText(c, caption, t, nullptr, false, images);
    };
    auto drawContentAt = [&](int x, int y) {
        if (colorBox) {
            c->Pen()->SetStyle(psSolid);
            c->Pen()->SetWidth(1);
            c->Pen()->SetColor(clBlack);
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(item->Color());
            c->Rectangle(x, y, x + w, y + h);
        } else if (picture) {
            c->Draw(x, y, item->Image()->Graphic());
        } else if (listImage) {
            images->Draw(c, x, y, item->ImageIndex(), item->Enabled);
        }
    };
    // Beside the caption: a box at the top-left corner, an image centred.
    auto drawBeside = [&]() {
        if (colorBox)
            drawContentAt(b.Left, b.Top);
        else
            drawContentAt(b.Left, b.Top + (b.Height() - h) / 2);
    };
    switch (ItemLayout()) {
    case ilCaptionLeft:
        if (!caption.isEmpty()) {
            t.Right -= w;
            const TSize s = measureAndCentre();
            b.Left = t.Left + s.cx + CaptionGap;
        }
        drawBeside();
        break;
    case ilCaptionRight:
        drawBeside();
        if (hasContent)
            t.Left = b.Left + w + CaptionGap;
        if (!caption.isEmpty())
            measureAndCentre();
        break;
    case ilCaptionTop:
        if (!caption.isEmpty()) {
            t.Bottom -= h;
            const TSize s = drawCaption();
            b.Top = t.Top + s.cy + CaptionGap;
        } else {
            b.Top += (b.Height() - h) / 2;
        }
        b.Left += (b.Width() - w) / 2;
        drawContentAt(b.Left, b.Top);
        break;
    case ilCaptionBottom:
        if (caption.isEmpty())
            b.Top += (b.Height() - h) / 2;
        b.Left += (b.Width() - w) / 2;
        if (hasContent) {
            drawContentAt(b.Left, b.Top);
            t.Top = b.Top + h + CaptionGap;
        }
        if (!caption.isEmpty())
            drawCaption();
        break;
    }
}

// ---- mouse -------------------------------------------------------------------------

void TCustomItemSelector::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    const int i = ItemAtPos(X, Y);
    if (i >= 0 && Items()->Items(i)->Enabled)
        SetItemIndex(i);
}

void TCustomItemSelector::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    const int i = ItemAtPos(X, Y);
    if (i < 0) {
        SetItemHot(-1);
        return;
    }
    if (i == ItemHot())
        return;
    if (Items()->Items(i)->Enabled)
        SetItemHot(i);
    else
        SetItemHot(-1);
    SetHint(Items()->Items(i)->Hint);
    if (Application)
        Application->CancelHint();
}

void TCustomItemSelector::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_MOUSELEAVE:
        if (m.LParam == 0)
            SetItemHot(-1);
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(m);
}

// ===========================================================================
// TLoomCustomItemSelector: the container

TLoomCustomItemSelector::TLoomCustomItemSelector(TComponent *AOwner)
    : TScrollingWinControl(AOwner), FItems(std::make_unique<TSelectorItems>(this)),
      FItemAppearance(std::make_unique<TItemAppearance>())
{
    SetColor(clWindow);
    FItems->OnChange = [this](TObject *) { UpdateSelectorPanel(); };
    SetAutoScroll(true);
    FPanel = new TCustomItemSelector(this);
    FPanel->SetParent(this);
    FPanel->OnItemSelect = [this](TObject *) {
        if (OnItemSelect)
            OnItemSelect(this);
    };
    UpdateSelectorPanel();
}

TLoomCustomItemSelector::~TLoomCustomItemSelector() = default;

void TLoomCustomItemSelector::Notification(TComponent *AComponent, TOperation Operation)
{
    TScrollingWinControl::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FImages)
        FImages = nullptr;
    if (AComponent == FPanel)
        FPanel = nullptr;
}

void TLoomCustomItemSelector::SetColumns(int Value)
{
    if (Value < 1 || Value == FColumns)
        return;
    FColumns = Value;
    UpdateSelectorPanel();
}

void TLoomCustomItemSelector::SetSelectorType(TSelectorType Value)
{
    FSelectorType = Value;
    UpdateSelectorPanel();
}

void TLoomCustomItemSelector::SetImages(TImageList *Value)
{
    SetComponentReference(this, FImages, Value);
    UpdateSelectorPanel();
}

void TLoomCustomItemSelector::SetColorBoxHeight(int Value)
{
    if (FColorBoxHeight == Value)
        return;
    FColorBoxHeight = Value;
    UpdateSelectorPanel();
}

void TLoomCustomItemSelector::SetColorBoxWidth(int Value)
{
    if (FColorBoxWidth == Value)
        return;
    FColorBoxWidth = Value;
    UpdateSelectorPanel();
}

int TLoomCustomItemSelector::ItemIndex() const
{
    return FPanel ? FPanel->ItemIndex() : -1;
}

int TLoomCustomItemSelector::ItemHot() const
{
    return FPanel ? FPanel->ItemHot() : -1;
}

void TLoomCustomItemSelector::SetItemIndex(int Value)
{
    if (!FPanel)
        return;
    FPanel->SetItemIndex(Value);
    ScrollItemInView(FPanel->ItemIndex());
}

void TLoomCustomItemSelector::UpdateSelectorPanel()
{
    if (FPanel)
        FPanel->UpdateItemRects();
}

#define LW_FORWARD_MOVE(Name, Index)   \
    void TLoomCustomItemSelector::Name() \
    {                                    \
        if (!FPanel)                     \
            return;                      \
        FPanel->Name();                  \
        ScrollItemInView(FPanel->Index());\
    }
LW_FORWARD_MOVE(SelectFirst, ItemIndex)
LW_FORWARD_MOVE(SelectLast, ItemIndex)
LW_FORWARD_MOVE(SelectNext, ItemIndex)
LW_FORWARD_MOVE(SelectPrevious, ItemIndex)
LW_FORWARD_MOVE(HotNext, ItemHot)
LW_FORWARD_MOVE(HotPrevious, ItemHot)
#undef LW_FORWARD_MOVE

bool TLoomCustomItemSelector::LookupItem(const QString &S)
{
    return FPanel && FPanel->LookupItem(S);
}

void TLoomCustomItemSelector::ScrollItemInView(int Index)
{
    if (!FPanel || Index < 0 || Index >= FItems->Count() || !VertScrollBar().IsScrollBarVisible())
        return;
    TRect r = FPanel->GetItemRect(Index);
    r.Top -= VertScrollBar().Margin;
    r.Bottom += VertScrollBar().Margin;
    OffsetRect(r, FPanel->Left(), FPanel->Top());
    const int ch = ClientHeight();
    if (r.Top < 0) {
        VertScrollBar().SetPosition(VertScrollBar().Position() + r.Top);
    } else if (r.Bottom > ch) {
        if (r.Height() > ch)
            r.Bottom = r.Top + ch;
        VertScrollBar().SetPosition(VertScrollBar().Position() + r.Bottom - ch);
    }
}

int TLoomCustomItemSelector::GetVisibleItemCount() const
{
    if (!FPanel || FItems->Count() == 0)
        return 0;
    const int ih = FItems->Items(0)->Rect.Height();
    if (ih <= 0)
        return 0;
    const int h = Height() - (HorzScrollBar().IsScrollBarVisible() ? 20 : 0);
    return h / ih * FColumns;
}

TSize TLoomCustomItemSelector::GetPanelSize() const
{
    if (!FPanel)
        return TSize{100, 50};
    return TSize{FPanel->Width(), FPanel->Height()};
}
