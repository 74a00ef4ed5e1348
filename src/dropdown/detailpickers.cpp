#include "dropdown/detailpickers.h"

#include "dropdown/dropdowndraw.h"
#include "dropdown/dropdownform.h"
#include "dropdown/itemappearance.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool PictureEmpty(const TPicture *P)
{
    return !P || !P->Graphic() || P->Width() == 0;
}

} // namespace

// ===========================================================================
// Items

TSelectableItem::TSelectableItem(TCollection *ACollection)
    : TCaptionItem(ACollection), FImage(std::make_unique<TPicture>())
{
}

TSelectableItem::~TSelectableItem() = default;

void TSelectableItem::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TSelectableItem *>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    AssignCaption(*s);
    SetImageIndex(s->ImageIndex());
    FImage->Assign(s->Image());
}

void TDetailItem::Assign(TPersistent *Source)
{
    TSelectableItem::Assign(Source);
    if (auto *s = dynamic_cast<TDetailItem *>(Source)) {
        Notes = s->Notes;
        Tag = s->Tag;
        ItemObject = s->ItemObject;
    }
}

int TDetailItems::IndexOf(const QString &Text) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Caption() == Text)
            return i;
    return -1;
}

void TImageItem::Assign(TPersistent *Source)
{
    TSelectableItem::Assign(Source);
    if (auto *s = dynamic_cast<TImageItem *>(Source))
        Hint = s->Hint;
}

// ===========================================================================
// What both pickers share

TSelectorDropDown::TSelectorDropDown(TComponent *AOwner)
    : TLoomCustomDropDown(AOwner), FItemAppearance(std::make_unique<TItemAppearance>())
{
    SetDropDownEnabled(true);
    SetAutoSize(false);
}

TSelectorDropDown::~TSelectorDropDown() = default;

void TSelectorDropDown::Notification(TComponent *AComponent, TOperation Operation)
{
    TLoomCustomDropDown::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == FSelector)
        FSelector = nullptr;
    FTypeAhead.Removed(AComponent);
}

void TSelectorDropDown::PopupDestroyed(TObject *Sender)
{
    TLoomCustomDropDown::PopupDestroyed(Sender);
    if (!HasState(csDestroying))
        FSelector = nullptr;
}

void TSelectorDropDown::BuildPopup()
{
    TLoomCustomDropDown::BuildPopup();
    if (!DropDownForm())
        return;
    if (!FSelector) {
        FSelector = new TLoomCustomItemSelector(this);
        FSelector->SetParent(DropDownForm());
        FSelector->SetSelectorType(stImage);
        FSelector->SetBounds(0, 0, FSelector->Width(), 150);
        FSelector->DoubleBuffered = true;
    }
    FSelector->SetColor(DropDownColor());
    FSelector->UpdateSelectorPanel();
    SetDropDownControl(FSelector);
    FFocusControl = FSelector;
}

void TSelectorDropDown::FillFrom(TSelectableItems *Items, int Columns, int Index)
{
    if (!FSelector)
        return;
    FSelector->OnItemSelect = nullptr;
    FSelector->SetColumns(Columns);
    FSelector->SetImages(Images());
    FSelector->ItemLayout = Layout;
    FSelector->SetColor(DropDownColor());
    FSelector->SetItemAppearance(FItemAppearance.get());
    FSelector->Items()->Clear();
    for (int i = 0; i < Items->Count(); ++i) {
        auto *d = static_cast<TSelectableItem *>(Items->Items(i));
        TSelectorItem *item = FSelector->Items()->Add();
        item->SetCaption(d->Caption());
        item->SetImage(d->Image());
        item->SetImageIndex(d->ImageIndex());
        if (auto *image = dynamic_cast<TImageItem *>(d))
            item->Hint = image->Hint;
    }
    FSelector->UpdateSelectorPanel();
    FSelector->SetItemIndex(Index);
    FSelector->OnItemSelect = [this](TObject *) { SelectorSelected(); };
}

void TSelectorDropDown::PrepareDropDown()
{
    TLoomCustomDropDown::PrepareDropDown();
    if (DropDownForm())
        DropDownForm()->CancelOnDeActivate = false;
    FillSelector();
    FOpenIndex = FItemIndex;
}

void TSelectorDropDown::PopupSizing(TObject *Sender)
{
    TLoomCustomDropDown::PopupSizing(Sender);
    if (FSelector)
        FSelector->UpdateSelectorPanel();
}

void TSelectorDropDown::ClosePopup(bool Cancel)
{
    // Hiding the pop-up deactivates it, which asks again: one close at a time.
    if (FPickerClosing)
        return;
    const bool open = DropDownForm() && DropDownForm()->Visible();
    FPickerClosing = true;
    TLoomCustomDropDown::ClosePopup(Cancel);
    FPickerClosing = false;
    if (Cancel && open)
        SetItemIndex(FOpenIndex);
}

void TSelectorDropDown::SetSelectionColorStyle(TSelectionColorStyle Value)
{
    TLoomCustomDropDown::SetSelectionColorStyle(Value);
    if (FSelector)
        FSelector->ItemAppearance()->SetColorStyle(Value);
}

void TSelectorDropDown::SetComponentStyle(TRAZStyle AStyle)
{
    TLoomCustomDropDown::SetComponentStyle(AStyle);
    StyleItemAppearance(FItemAppearance.get(), AStyle);
}

void TSelectorDropDown::Internal(const std::function<void()> &Step)
{
    FInternalCall = true;
    Step();
    FInternalCall = false;
}

void TSelectorDropDown::SelectInList(int Index)
{
    if (!FSelector || Index < 0 || Index >= FSelector->Items()->Count())
        return;
    Internal([&] { FSelector->Panel()->SetItemIndex(Index); });
    FSelector->ScrollItemInView(Index);
}

void TSelectorDropDown::SelectFirst()
{
    if (Count() > 0)
        SetItemIndex(0);
}

void TSelectorDropDown::SelectLast()
{
    if (Count() > 0)
        SetItemIndex(Count() - 1);
}

void TSelectorDropDown::SelectNext()
{
    if (Count() == 0)
        return;
    if (FItemIndex < 0)
        SetItemIndex(0);
    else if (FItemIndex + 1 < Count())
        SetItemIndex(FItemIndex + 1);
}

void TSelectorDropDown::SelectPrevious()
{
    if (Count() == 0)
        return;
    if (FItemIndex < 0)
        SetItemIndex(0);
    else if (FItemIndex > 0)
        SetItemIndex(FItemIndex - 1);
}

void TSelectorDropDown::WheelDown()
{
    TLoomCustomDropDown::WheelDown();
    Wheel(true);
}

void TSelectorDropDown::WheelUp()
{
    TLoomCustomDropDown::WheelUp();
    Wheel(false);
}

void TSelectorDropDown::NavigationKey(WORD Key, int Rows)
{
    if (!FSelector)
        return;
    const bool open = DroppedDown();
    const int index = FSelector->ItemIndex();
    auto pageSize = [&]() {
        if (FSelector->Items()->Count() != Count())
            FillSelector();
        return FSelector->GetVisibleItemCount();
    };
    switch (Key) {
    case VK_PRIOR:
        if (const int n = pageSize(); n > 0)
            SelectInList(std::max(0, FSelector->ItemIndex() - n));
        break;
    case VK_NEXT:
        if (const int n = pageSize(); n > 0)
            SelectInList(std::min(FSelector->ItemIndex() + n, FSelector->Items()->Count() - 1));
        break;
    case VK_END:
        if (open)
            Internal([&] { FSelector->SelectLast(); });
        else if (!EditorEnabled() || Rows > 1)
            SelectLast();
        break;
    case VK_HOME:
        if (open)
            Internal([&] { FSelector->SelectFirst(); });
        else if (!EditorEnabled() || Rows > 1)
            SelectFirst();
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (open && !EditorEnabled())
            Internal([&] { Key == VK_LEFT ? FSelector->SelectPrevious() : FSelector->SelectNext(); });
        break;
    case VK_UP:
        if (open) {
            const int target = index < 0 ? 0 : index - Rows;
            if (target >= 0)
                SelectInList(target);
        } else {
            SelectPrevious();
        }
        break;
    case VK_DOWN:
        if (open)
            SelectInList(index < 0 ? 0 : index + Rows);
        else
            SelectNext();
        break;
    default:
        if (!(GetKeyState(VK_CONTROL) & 0x8000) && Key >= 0x20) {
            const QString &text = FTypeAhead.Add(QChar(Key));
            Internal([&] { FSelector->LookupItem(text); });
        }
        break;
    }
}

// ===========================================================================
// The detail drop-down

TLoomDetailDropDown::TLoomDetailDropDown(TComponent *AOwner)
    : TSelectorDropDown(AOwner), FItems(std::make_unique<TDetailItems>(this)),
      FCaptionFont(std::make_unique<TFont>()), FNotesFont(std::make_unique<TFont>())
{
    FCaptionFont->Assign(Font());
    FNotesFont->Assign(Font());
    SetEditorEnabled(true);
    if (!HasState(csDesigning))
        BuildPopup();
}

TLoomDetailDropDown::~TLoomDetailDropDown() = default;

void TLoomDetailDropDown::SetItemIndex(int Value)
{
    if (Value == FItemIndex)
        return;
    // The item's own caption is shown as it is, not completed to another one.
    const bool completing = FCompleting;
    FCompleting = true;
    if (Value == -1) {
        FItemIndex = -1;
        SetText(QString());
        FCompleting = completing;
        return;
    }
    if (Value < 0 || Value >= FItems->Count()) {
        FCompleting = completing;
        return;
    }
    FItemIndex = Value;
    SetText(FItems->Items(Value)->Caption());
    FCompleting = completing;
    SelectAll();
    Invalidate();
    if (FSelector)
        FSelector->Invalidate();
    if (OnSelect)
        OnSelect(this);
}

void TLoomDetailDropDown::ShowCaption(const QString &S)
{
    const bool completing = FCompleting;
    FCompleting = true;
    SetText(S);
    FCompleting = completing;
}

void TLoomDetailDropDown::BuildPopup()
{
    const bool made = FSelector != nullptr;
    TSelectorDropDown::BuildPopup();
    if (!FSelector || made)
        return;
    FSelector->OnDrawItem = [this](TObject *, TCanvas *c, TRect r, int i) { DrawRow(c, r, i); };
    FSelector->OnItemSize = [this](TObject *, TSize &s) {
        int w = DropDownWidth() > 0 ? DropDownWidth() : (DropDownForm() ? DropDownForm()->Width() : Width());
        if (FSelector->VertScrollBar().IsScrollBarVisible())
            w -= GetSystemMetrics(SM_CXVSCROLL);
        s.cx = w - 2 * GetSystemMetrics(SM_CXBORDER) - 4;
        s.cy = ItemHeight;
    };
    FSelector->OnResize = [this](TObject *) { FSelector->UpdateSelectorPanel(); };
}

void TLoomDetailDropDown::FillSelector()
{
    FillFrom(FItems.get(), 1, FItemIndex);
}

void TLoomDetailDropDown::SelectorSelected()
{
    const int i = FSelector->ItemIndex();
    if (i >= 0 && i < FItems->Count() && i != FItemIndex)
        SetItemIndex(i);
    else if (i >= 0 && i < FItems->Count()) {
        ShowCaption(FItems->Items(i)->Caption());
        SelectAll();
    }
    if (!FInternalCall)
        ClosePopup(false);
}

void TLoomDetailDropDown::OpenPopup()
{
    TSelectorDropDown::OpenPopup();
    if (FSelector && DroppedDown() && FSelector->CanFocus())
        FSelector->SetFocus();
}

void TLoomDetailDropDown::SizePopup()
{
    if (FSelector) {
        FSelector->SetAlign(alNone);
        if (DropDownWidth() <= 0)
            FSelector->SetWidth(Width());
        if (DropDownHeight() <= 0)
            FSelector->SetHeight(100);
    }
    TSelectorDropDown::SizePopup();
}

void TLoomDetailDropDown::DrawRow(TCanvas *Canvas, TRect R, int Index)
{
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, Canvas, R);
        return;
    }
    if (Index < 0 || Index >= FItems->Count())
        return;
    const TDetailItem *d = FItems->Items(Index);
    const bool captioned = !d->Caption().isEmpty();
    auto place = [&](int w, int h) {
        const int x = captioned ? R.Left + 2 : R.Left + (R.Right - R.Left - w) / 2;
        return TPoint(x, R.Top + (R.Bottom - R.Top - h) / 2);
    };
    if (!PictureEmpty(d->Image())) {
        const TPoint p = place(d->Image()->Width(), d->Image()->Height());
        Canvas->Draw(p.X, p.Y, d->Image()->Graphic());
        R.Left += d->Image()->Width() + 4;
    } else if (Images() && d->ImageIndex() >= 0) {
        const TPoint p = place(Images()->Width(), Images()->Height());
        Images()->Draw(Canvas, p.X, p.Y, d->ImageIndex());
        R.Left += Images()->Width() + 4;
    }
    auto colour = [&](TFont *f) {
        Canvas->Font()->Assign(f);
        if (FSelector && Index == FSelector->ItemHot())
            Canvas->Font()->SetColor(FItemAppearance->ColorHotText);
        if (Index == FItemIndex)
            Canvas->Font()->SetColor(FItemAppearance->ColorSelectedText);
    };
    colour(FCaptionFont.get());
    Canvas->Brush()->SetStyle(bsClear);
    R = TRect(R.Left + 4, R.Top + 2, R.Right - 4, R.Bottom);
    TRect cr = R;
    Canvas->DrawText(d->Caption(), cr, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (!d->Notes.isEmpty()) {
        R.Top += Canvas->TextHeight(QStringLiteral("gh"));
        colour(FNotesFont.get());
        DrawHtmlText(Canvas, d->Notes, R, nullptr, false, Images());
    }
    Canvas->Brush()->SetStyle(bsSolid);
}

void TLoomDetailDropDown::Change()
{
    TSelectorDropDown::Change();
    if (HasState(csDesigning) || !FAutoComplete || FCompleting)
        return;
    const QString text = Text();
    SetModifiedState(text != FOldText);
    const QString typed = text.left(SelStart());
    const QString key = typed.toUpper();
    FCompleting = true;
    for (int i = 0; i < FItems->Count() && !key.isEmpty(); ++i) {
        const QString caption = FItems->Items(i)->Caption();
        if (!caption.toUpper().startsWith(key))
            continue;
        const QString completed = typed + caption.mid(typed.size(), 255);
        AssignEditText(completed);
        SetSelStart(typed.size());
        SetSelLength(completed.size() - typed.size());
        FItemIndex = i;
        FCompleting = false;
        return;
    }
    if (!typed.isEmpty() && typed != text) {
        AssignEditText(typed);
        SetSelStart(typed.size());
    }
    FCompleting = false;
}

void TLoomDetailDropDown::KeyDown(WORD &Key, TShiftState Shift)
{
    if (FItems->Count() == 0) {
        TSelectorDropDown::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE) {
        FAutoComplete = false;
    } else if (Key == VK_RETURN) {
        const int i = FItems->IndexOf(Text());
        if (i >= 0) {
            ShowCaption(FItems->Items(i)->Caption());
            SetItemIndex(i);
            Change();
        }
    } else {
        FAutoComplete = true;
    }
    const WORD key = Key;
    TSelectorDropDown::KeyDown(Key, Shift);
    if (key == VK_ESCAPE) {
        const int i = FItems->IndexOf(Text());
        if (i >= 0)
            SetItemIndex(i);
    }
}

void TLoomDetailDropDown::WndProc(TMessage &m)
{
    if (m.Msg != WM_KEYDOWN || !Enabled() || KeyIsDown(VK_MENU)) {
        TSelectorDropDown::WndProc(m);
        return;
    }
    const WORD key = WORD(m.WParam);
    const bool open = DroppedDown();
    const bool consumed = open && (key == VK_PRIOR || key == VK_NEXT || key == VK_LEFT || key == VK_RIGHT ||
                                   key == VK_UP || key == VK_DOWN);
    const bool typeAhead = !(key == VK_PRIOR || key == VK_NEXT || key == VK_END || key == VK_HOME ||
                             key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN ||
                             key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB || key == VK_BACK ||
                             key == VK_DELETE || key == VK_F4 || key < 0x20);
    // Typing into the edit completes; the type-ahead serves the open list.
    if (typeAhead && !open) {
        TSelectorDropDown::WndProc(m);
        return;
    }
    NavigationKey(key, 1);
    if (!consumed)
        TSelectorDropDown::WndProc(m);
}

void TLoomDetailDropDown::Wheel(bool Down)
{
    if (!DroppedDown()) {
        Down ? SelectNext() : SelectPrevious();
        return;
    }
    if (!FSelector)
        return;
    const int i = FSelector->ItemIndex();
    const int target = i < 0 ? 0 : i + (Down ? 1 : -1);
    SelectInList(target);
    Invalidate();
}

// ===========================================================================
// The image picker

TLoomImagePickerDropDown::TLoomImagePickerDropDown(TComponent *AOwner)
    : TSelectorDropDown(AOwner), FItems(std::make_unique<TImageItems>(this))
{
    SetEditorEnabled(false);
    SetCursor(crArrow);
    if (!HasState(csDesigning))
        BuildPopup();
}

TLoomImagePickerDropDown::~TLoomImagePickerDropDown() = default;

void TLoomImagePickerDropDown::SetItemIndex(int Value)
{
    if (Value == FItemIndex || Value >= FItems->Count())
        return;
    FItemIndex = Value;
    Invalidate();
    Change();
    if (OnSelect)
        OnSelect(this);
}

int TLoomImagePickerDropDown::ImageIndex() const
{
    return FItemIndex >= 0 && FItemIndex < FItems->Count() ? FItems->Items(FItemIndex)->ImageIndex() : -1;
}

void TLoomImagePickerDropDown::SetImageIndex(int Value)
{
    for (int i = 0; i < FItems->Count(); ++i)
        if (FItems->Items(i)->ImageIndex() == Value) {
            SetItemIndex(i);
            return;
        }
    SetItemIndex(-1);
}

void TLoomImagePickerDropDown::AddImagesFromFolder(const QString &AFolder, bool SetImageCaption)
{
    const QFileInfo mask(AFolder);
    QDir dir = mask.dir();
    const QStringList names =
        dir.entryList(QStringList{mask.fileName()}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        TImageItem *item = FItems->Add();
        try {
            item->Image()->LoadFromFile(dir.filePath(name));
            if (SetImageCaption)
                item->SetCaption(name);
        } catch (...) {
            // Not a picture: the item stays, empty.
            item->Image()->Assign(nullptr);
        }
    }
}

void TLoomImagePickerDropDown::AddImagesFromImageList()
{
    if (!Images())
        return;
    for (int i = 0; i < Images()->Count(); ++i)
        FItems->Add()->SetImageIndex(i);
}

void TLoomImagePickerDropDown::FillSelector()
{
    FillFrom(FItems.get(), Columns, FItemIndex);
    if (FSelector)
        FSelector->Panel()->SetShowHint(ShowHint());
}

void TLoomImagePickerDropDown::SelectorSelected()
{
    SetItemIndex(FSelector->ItemIndex());
    if (!FInternalCall)
        ClosePopup(false);
}

void TLoomImagePickerDropDown::PrepareDropDown()
{
    TSelectorDropDown::PrepareDropDown();
    if (!FSelector)
        return;
    if (OnDrawItem)
        FSelector->OnDrawItem = [this](TObject *s, TCanvas *c, TRect r, int i) { OnDrawItem(s, c, r, i); };
    else
        FSelector->OnDrawItem = nullptr;
}

void TLoomImagePickerDropDown::SizePopup()
{
    if (!FSelector) {
        TSelectorDropDown::SizePopup();
        return;
    }
    FSelector->SetAlign(alNone);
    const TSize natural = FSelector->GetPanelSize();
    if (DropDownWidth() < 1)
        FSelector->SetWidth(natural.cx);
    if (DropDownHeight() < 1)
        FSelector->SetHeight(natural.cy);
    TSelectorDropDown::SizePopup();
    if (FSelector->VertScrollBar().IsScrollBarVisible() && DropDownForm())
        DropDownForm()->SetWidth(DropDownForm()->Width() + GetSystemMetrics(SM_CXVSCROLL));
}

void TLoomImagePickerDropDown::Wheel(bool Down)
{
    if (!Enabled() || ReadOnly() || !FSelector)
        return;
    if (DroppedDown())
        Down ? FSelector->HotNext() : FSelector->HotPrevious();
    else
        Internal([&] { Down ? FSelector->SelectNext() : FSelector->SelectPrevious(); });
}

void TLoomImagePickerDropDown::DrawFocusedValue()
{
    TSelectorDropDown::DrawFocusedValue();
    DrawSelectedImage();
}

void TLoomImagePickerDropDown::DrawSelectedImage()
{
    if (!HandleAllocated())
        return;
    TCanvas *dc = WindowDC();
    const TRect r(1, 1, Width() - DropDownButtonWidth() - 2, Height() - 2);
    if (OnDrawSelectedImage) {
        OnDrawSelectedImage(this, dc, r);
        return;
    }
    if (FItemIndex < 0 || FItemIndex >= FItems->Count())
        return;
    const TImageItem *item = FItems->Items(FItemIndex);
    if (!PictureEmpty(item->Image())) {
        const int x = r.Left + (r.Right - r.Left - item->Image()->Width()) / 2;
        const int y = r.Top + (r.Bottom - r.Top - item->Image()->Height()) / 2;
        dc->Draw(x, y, item->Image()->Graphic());
    } else if (Images() && item->ImageIndex() >= 0) {
        const int x = r.Left + (r.Right - r.Left - Images()->Width()) / 2;
        const int y = r.Top + (r.Bottom - r.Top - Images()->Height()) / 2;
        Images()->Draw(dc, x, y, item->ImageIndex());
    }
}

void TLoomImagePickerDropDown::WndProc(TMessage &m)
{
    if (m.Msg == WM_PAINT) {
        TSelectorDropDown::WndProc(m);
        DrawSelectedImage();
        return;
    }
    if (m.Msg != WM_KEYDOWN) {
        TSelectorDropDown::WndProc(m);
        return;
    }
    const WORD key = WORD(m.WParam);
    bool enterHandled = false;
    if (Enabled() && DroppedDown() && key == VK_RETURN && FSelector && FSelector->ItemHot() >= 0) {
        FSelector->SetItemIndex(FSelector->ItemHot());
        enterHandled = true;
    }
    TSelectorDropDown::WndProc(m);
    if (!Enabled() || KeyIsDown(VK_MENU))
        return;
    if (key == VK_RETURN) {
        if (!enterHandled && OnSelect)
            OnSelect(this);
        return;
    }
    NavigationKey(key, std::max(1, Columns));
}
