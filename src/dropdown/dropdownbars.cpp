#include "dropdown/dropdownbars.h"

#include "dropdown/customdropdown.h"
#include "dropdown/dropdowndraw.h"
#include "dropdown/loombutton.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/forms.h"
#include "platform/ui/images.h"
#include "platform/rtl/component_reference.h"

// ===========================================================================
// TDbgList

void *TDbgList::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw Exception(QStringLiteral("Index out of bounds in list read access"));
    return FItems[size_t(Index)];
}

void TDbgList::SetItems(int Index, void *Item)
{
    if (Index < 0 || Index >= Count())
        throw Exception(QStringLiteral("Index out of bounds in list write access"));
    FItems[size_t(Index)] = Item;
}

void TDbgList::Delete(int Index)
{
    if (Index >= 0 && Index < Count())
        FItems.erase(FItems.begin() + Index);
}

// ===========================================================================
// TLoomDropDownBar

TLoomDropDownBar::TLoomDropDownBar(TComponent *AOwner, std::unique_ptr<TDropDownBarAppearance> Look, bool Footer)
    : TCustomControl(AOwner), FAppearance(std::move(Look)), FFooter(Footer)
{
    DoubleBuffered = true;
    SetBorderWidth(0);
    // The bar's own copy of the look shows its visibility and height.
    FAppearance->OnChange = [this](TObject *) {
        SetVisible(FAppearance->Visible());
        SetHeight(FAppearance->Height);
    };
}

TLoomDropDownBar::~TLoomDropDownBar() = default;

TDropDownButtons *TLoomDropDownBar::Buttons() const
{
    const TDropDownBarAppearance *look = SourceLook();
    return look ? look->ButtonCollection() : nullptr;
}

TRect TLoomDropDownBar::ButtonArea() const
{
    const TRect r = ClientRect();
    return TRect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 3);
}

void TLoomDropDownBar::ClearButtons()
{
    for (int i = FButtonList.Count() - 1; i >= 0; --i)
        delete static_cast<TLoomButton *>(FButtonList.Items(i));
    FButtonList.Clear();
}

void TLoomDropDownBar::BuildButtons()
{
    TDropDownButtons *items = Buttons();
    if (!FLoomDropDown || !items)
        return;
    ClearButtons();
    const TRect area = ButtonArea();
    for (int i = 0; i < items->Count(); ++i) {
        auto *item = static_cast<TDropDownButton *>(items->Items(i));
        auto *b = new TLoomButton(this);
        b->SetParent(this);
        b->SetAppearance(FLoomDropDown->ButtonAppearance());
        b->SetCaption(item->Caption());
        b->SetImages(FImages);
        b->SetImageIndex(item->ImageIndex);
        b->SetEnabled(item->Enabled());
        if (auto *f = dynamic_cast<TFooterButton *>(item)) {
            b->SetLoomDropDown(FLoomDropDown);
            b->ModalResult = f->ModalResult;
        }
        b->SizeToContent();
        int w = b->Width(), h = b->Height();
        if (item->Width() > 0)
            w = item->Width();
        if (item->Height > 0)
            h = item->Height;
        h = std::min(h, area.Height());
        b->SetBounds(b->Left(), b->Top(), w, h);
        b->Tag = i;
        b->OnClick = [this](TObject *Sender) {
            if (auto *button = dynamic_cast<TLoomButton *>(Sender))
                ButtonClicked(int(button->Tag));
        };
        FButtonList.Add(b);
    }
    ArrangeButtons();
}

void TLoomDropDownBar::ArrangeButtons()
{
    if (FButtonList.Count() == 0)
        return;
    const TRect area = ButtonArea();
    int x = FAppearance->ButtonAlignment == baRight ? area.Right : area.Left;
    for (int i = 0; i < FButtonList.Count(); ++i) {
        TLoomButton *b = CreatedButton(i);
        const int top = std::max(area.Top, (area.Bottom - b->Height()) / 2);
        int left;
        if (FAppearance->ButtonAlignment == baRight) {
            left = x - b->Width();
            x = left;
        } else {
            left = x;
            x += b->Width();
        }
        b->SetBounds(left, top, b->Width(), b->Height());
    }
}

void TLoomDropDownBar::RefreshButtons()
{
    TDropDownButtons *items = Buttons();
    if (!FLoomDropDown || !items)
        return;
    for (int i = 0; i < FButtonList.Count(); ++i) {
        TLoomButton *b = CreatedButton(i);
        b->SetAppearance(FLoomDropDown->ButtonAppearance());
        b->SetImages(FImages);
        if (i < items->Count()) {
            auto *item = static_cast<TDropDownButton *>(items->Items(i));
            b->SetCaption(item->Caption());
            b->SetImageIndex(item->ImageIndex);
            b->SetEnabled(item->Enabled());
        }
        b->SizeToContent();
    }
    ArrangeButtons();
}

void TLoomDropDownBar::Resize()
{
    TCustomControl::Resize();
    ArrangeButtons();
}

void TLoomDropDownBar::SetImages(TImageList *Value)
{
    if (SetComponentReference(this, FImages, Value))
        Invalidate();
}

void TLoomDropDownBar::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages)
        FImages = nullptr;
}

void TLoomDropDownBar::SetLoomDropDown(TLoomCustomDropDown *Value)
{
    FLoomDropDown = Value;
    if (!Value) {
        SetImages(nullptr);
        return;
    }
    SetImages(Value->Images());
    FAppearance->Assign(SourceLook());
    Invalidate();
}

void TLoomDropDownBar::UpdateButtons()
{
    if (FLoomDropDown)
        BuildButtons();
}

void TLoomDropDownBar::Paint()
{
    TCanvas *c = Canvas();
    const TRect r = ClientRect();
    if (OnDrawBackGround) {
        OnDrawBackGround(this, c, r);
        return;
    }
    const TDropDownBarAppearance *a = FAppearance.get();
    if (a->ColorTo == clNone) {
        if (a->Color != clNone) {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(a->Color);
            c->FillRect(r);
        }
    } else {
        DrawGradient(c, a->Color, a->ColorTo, a->GradientDirection == gdHorizontal, r, 80);
    }
    const int bw = a->BorderWidth;
    if (a->BorderColor != clNone && bw > 0) {
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetWidth(bw);
        c->Pen()->SetColor(a->BorderColor);
        const bool popupBorder = FLoomDropDown && FLoomDropDown->DropDownBorderWidth() > 0 &&
                                 FLoomDropDown->DropDownBorderColor() != clNone;
        if (!FFooter) {
            c->MoveTo(r.Left, r.Bottom - 1);
            c->LineTo(r.Right, r.Bottom - 1);
            if (!popupBorder) {
                c->MoveTo(r.Left, r.Bottom - 1);
                c->LineTo(r.Left, r.Top);
                c->LineTo(r.Right, r.Top);
                c->LineTo(r.Right, r.Bottom - 1);
            }
        } else {
            c->MoveTo(r.Left, r.Top);
            c->LineTo(r.Right, r.Top);
            if (!popupBorder) {
                c->MoveTo(r.Left, r.Top);
                c->LineTo(r.Left, r.Bottom);
                c->LineTo(r.Right, r.Bottom);
                c->LineTo(r.Right, r.Top);
            }
        }
        c->Pen()->SetWidth(1);
        c->Pen()->SetColor(BlendColor(a->BorderColor, clWhite, 20));
        c->Brush()->SetStyle(bsClear);
        if (!FFooter)
            c->Rectangle(r.Left, r.Top, r.Right, r.Bottom - bw);
        else
            c->Rectangle(r.Left, r.Top + bw, r.Right, r.Bottom);
    }
    TRect content = r;
    InflateRect(content, -bw, -bw);
    if (a->ImageIndex >= 0 && FImages) {
        FImages->Draw(c, content.Left + 4, content.Top + (content.Height() - FImages->Height()) / 2, a->ImageIndex);
        content.Left += FImages->Width() + 8;
    }
    QString text = a->Caption;
    if (OnGetText)
        OnGetText(this, text);
    if (!text.isEmpty()) {
        if (FButtonList.Count() > 0)
            content.Right = CreatedButton(FButtonList.Count() - 1)->Left() - 2;
        c->Font()->Assign(a->Font());
        const TSize size = DrawHtmlText(c, text, content, nullptr, true, FImages);
        if (size.cy < content.Height())
            content.Top += (content.Height() - size.cy) / 2;
        c->Brush()->SetStyle(bsClear);
        DrawHtmlText(c, text, content, nullptr, false, FImages);
    }
    PaintGrip(c);
}

// ===========================================================================
// Header and footer

TLoomHeader::TLoomHeader(TComponent *AOwner) : TLoomDropDownBar(AOwner, std::make_unique<THeaderAppearance>(), false) {}

TDropDownBarAppearance *TLoomHeader::SourceLook() const
{
    return FLoomDropDown ? FLoomDropDown->DropDownHeader() : nullptr;
}

void TLoomHeader::ButtonClicked(int Index)
{
    if (FLoomDropDown && FLoomDropDown->OnDropDownHeaderButtonClick)
        FLoomDropDown->OnDropDownHeaderButtonClick(FLoomDropDown, Index);
}

TLoomFooter::TLoomFooter(TComponent *AOwner) : TLoomDropDownBar(AOwner, std::make_unique<TFooterAppearance>(), true) {}

TDropDownBarAppearance *TLoomFooter::SourceLook() const
{
    return FLoomDropDown ? FLoomDropDown->DropDownFooter() : nullptr;
}

void TLoomFooter::ButtonClicked(int Index)
{
    if (FLoomDropDown && FLoomDropDown->OnDropDownFooterButtonClick)
        FLoomDropDown->OnDropDownFooterButtonClick(FLoomDropDown, Index);
}

TRect TLoomFooter::ButtonArea() const
{
    const TRect r = ClientRect();
    return TRect(r.Left + 2, r.Top + 2, r.Right - (SizeGripShown() ? 14 : 2), r.Bottom - 2);
}

bool TLoomFooter::SizeGripShown() const
{
    return Appearance()->SizeGrip && FLoomDropDown && FLoomDropDown->DropDownSizeable();
}

void TLoomFooter::PaintGrip(TCanvas *c)
{
    if (!SizeGripShown())
        return;
    const int bw = FAppearance->BorderWidth;
    const TRect g(Width() - bw - 16, 1, Width() - bw - 1, Height());
    const int x = g.Left, y = g.Bottom;
    const TPoint dots[] = {{x + 5, y - 4}, {x + 9, y - 4}, {x + 13, y - 4}, {x + 13, y - 8}, {x + 13, y - 12}, {x + 9, y - 8}};
    auto square = [c](int l, int t, TColor color) {
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetWidth(1);
        c->Pen()->SetColor(color);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(color);
        c->Rectangle(l, t, l + 2, t + 2);
    };
    for (const TPoint &p : dots)
        square(p.X, p.Y, clWhite);
    for (const TPoint &p : dots)
        square(p.X - 1, p.Y - 1, FAppearance->BorderColor);
}

void TLoomFooter::RestoreCursor()
{
    if (Screen)
        Screen->SetCursor(FOldCursor);
}

void TLoomFooter::WndProc(TMessage &m)
{
    if (SizeGripShown()) {
        if (m.Msg == CM_MOUSEENTER && Screen && Screen->Cursor() != crSizeNWSE)
            FOldCursor = Screen->Cursor();
        else if (m.Msg == CM_MOUSELEAVE)
            RestoreCursor();
    }
    TLoomDropDownBar::WndProc(m);
}

void TLoomFooter::MouseMove(TShiftState Shift, int X, int Y)
{
    TLoomDropDownBar::MouseMove(Shift, X, Y);
    if (!SizeGripShown())
        return;
    if (InGrip(X, Y) && Parent()) {
        const TPoint s = ClientToScreen(TPoint(X, Y));
        Parent()->Perform(WM_NCHITTEST, 0, MakeLParam(s.X, s.Y));
        if (Screen)
            Screen->SetCursor(crSizeNWSE);
    } else {
        RestoreCursor();
    }
}

void TLoomFooter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TLoomDropDownBar::MouseDown(Button, Shift, X, Y);
    if (!SizeGripShown() || Button != mbLeft || !InGrip(X, Y) || !Parent())
        return;
    // The window manager (or the platform) sizes the pop-up from here.
    ReleaseCapture();
    const TPoint s = ClientToScreen(TPoint(X, Y));
    Parent()->Perform(WM_NCLBUTTONDOWN, WPARAM(HTBOTTOMRIGHT), MakeLParam(s.X, s.Y));
}

void TLoomFooter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TLoomDropDownBar::MouseUp(Button, Shift, X, Y);
    if (SizeGripShown())
        RestoreCursor();
}
