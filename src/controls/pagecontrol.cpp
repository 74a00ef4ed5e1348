#include "controls/pagecontrol.h"

#include "controls/drawing.h"
#include "platform/ui/application.h"
#include "platform/ui/forms.h"

#include <algorithm>

// ---------------------------------------------------------------------------
// TTabMargin

void TTabMargin::SetMargin(TMarginSize &Field, TMarginSize Value, int Index)
{
    if (Field == Value)
        return;
    // The listener sees the old value still stored.
    if (OnMarginChange)
        OnMarginChange(Value, Field, Index);
    Field = Value;
}

void TTabMargin::Assign(TPersistent *Source)
{
    if (auto *m = dynamic_cast<TTabMargin *>(Source)) {
        FLeftMargin = m->FLeftMargin;
        FTopMargin = m->FTopMargin;
        FRightMargin = m->FRightMargin;
        return;
    }
    TPersistent::Assign(Source);
}

// ---------------------------------------------------------------------------
// TLoomTabSheet

TLoomTabSheet::TLoomTabSheet(TComponent *AOwner) : TCustomControl(AOwner)
{
    ControlStyle = ControlStyle | csAcceptsControls | csNoDesignVisible;
    SetAlign(alClient);
    SetVisibleValue(false);
}

TLoomTabSheet::~TLoomTabSheet()
{
    if (PageSlot.Owner)
        PageSlot.Owner->RemovePage(this);
}

void TLoomTabSheet::SetLoomPageControl(TLoomPageControl *Value)
{
    if (PageSlot.Owner == Value)
        return;
    SetParent(Value);
}

void TLoomTabSheet::SetParent(TWinControl *AParent)
{
    TPageList<TLoomTabSheet, TLoomPageControl>::HandOver(this, AParent,
                                                         [&] { TCustomControl::SetParent(AParent); });
}

void TLoomTabSheet::CreateParams(TCreateParams &Params)
{
    TCustomControl::CreateParams(Params);
    Params.WindowClassStyle &= ~DWORD(CS_HREDRAW | CS_VREDRAW);
}

void TLoomTabSheet::Paint()
{
    TCustomControl::Paint();
    if (FColorTo != clNone)
        DrawTabGradient(Canvas(), Color(), FColorTo, false, ClientRect(), 64);
}

void TLoomTabSheet::UpdateTabCaptionText()
{
    const QString c = Caption();
    if (FShowClose)
        FTabCaption = c + QLatin1Char(' ');
    else
        FTabCaption = c.size() < 3 ? QString() : c.left(c.size() - 2);
}

void TLoomTabSheet::SetColorTo(TColor Value)
{
    FColorTo = Value;
    Invalidate();
    if (PageSlot.Owner)
        PageSlot.Owner->Invalidate();
}

void TLoomTabSheet::SetTabColor(TColor Value)
{
    FTabColor = Value;
    Invalidate();
}

void TLoomTabSheet::SetTabColorTo(TColor Value)
{
    FTabColorTo = Value;
    Invalidate();
}

void TLoomTabSheet::SetTextColor(TColor Value)
{
    FTextColor = Value;
    if (PageSlot.Owner)
        PageSlot.Owner->Invalidate();
}

void TLoomTabSheet::SetShowClose(bool Value)
{
    FShowClose = Value;
    UpdateTabCaptionText();
    if (PageSlot.Owner) {
        PageSlot.Owner->UpdateTabCaption(this);
        PageSlot.Owner->Invalidate();
    }
}

void TLoomTabSheet::SetTabGradientDirection(TGradientDirection Value)
{
    if (FTabGradientDirection == Value)
        return;
    FTabGradientDirection = Value;
    if (PageSlot.Owner)
        PageSlot.Owner->Invalidate();
}

void TLoomTabSheet::SetImageIndex(int Value)
{
    FImageIndex = Value < 0 ? -1 : Value;
    FImageIndexDummy = Value < 0 ? 0 : Value;
    UpdateTabCaptionText();
    if (PageSlot.Owner)
        PageSlot.Owner->UpdateTabCaption(this);
}

void TLoomTabSheet::SetTabVisible(bool Value)
{
    PageSlot.TabVisible = Value;
    if (PageSlot.Owner)
        PageSlot.Owner->UpdateTabShown(this);
}

void TLoomTabSheet::SetTabEnable(bool Value)
{
    if (FTabEnable == Value)
        return;
    if (PageSlot.Owner) {
        // Only the page on screen cannot lose its tab.
        if (!Value && PageSlot.Owner->ActivePage() == this)
            throw Exception(QStringLiteral("Can not disable active tab."));
        FTabEnable = Value;
        PageSlot.Owner->Invalidate();
        return;
    }
    FTabEnable = Value;
}

void TLoomTabSheet::SetHighlighted(bool Value)
{
    if (PageSlot.Owner && !HasState(csReading))
        PageSlot.Owner->Perform(TCM_HIGHLIGHTITEM, WPARAM(TabIndex()), MakeLParam(Value ? 1 : 0, 0));
    PageSlot.Highlighted = Value;
}

int TLoomTabSheet::PageIndex() const
{
    return PageSlot.Owner ? PageSlot.Owner->FPages.IndexOf(this) : -1;
}

void TLoomTabSheet::SetPageIndex(int Value)
{
    if (PageSlot.Owner && PageSlot.Owner->FPages.Move(this, Value) && PageSlot.TabShowing)
        PageSlot.Owner->Invalidate();
}

int TLoomTabSheet::TabIndex() const
{
    return PageSlot.Owner ? PageSlot.Owner->FPages.TabIndexOf(this) : -1;
}

void TLoomTabSheet::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED:
        TCustomControl::Dispatch(m);
        UpdateTabCaptionText();
        if (PageSlot.Owner && PageSlot.TabShowing)
            PageSlot.Owner->UpdateTabCaption(this);
        return;
    case CM_COLORCHANGED:
        TCustomControl::Dispatch(m);
        if (PageSlot.Owner)
            PageSlot.Owner->Invalidate();
        return;
    case CM_SHOWINGCHANGED:
        TCustomControl::Dispatch(m);
        // A failing handler is reported; the page switch goes on.
        try {
            if (Visible()) {
                if (OnShow)
                    OnShow(this);
            } else if (OnHide) {
                OnHide(this);
            }
        } catch (...) {
            if (Application)
                Application->HandleException(this);
        }
        return;
    default:
        TCustomControl::Dispatch(m);
        return;
    }
}

// ---------------------------------------------------------------------------
// TLoomPageControl

TLoomPageControl::TLoomPageControl(TComponent *AOwner) : TCustomTabControl(AOwner)
{
    // Made while its form is being built: the margins count from Loaded on.
    if (AOwner && AOwner->HasState(csLoading))
        Include(csLoading);
    ControlStyle = csOpaque | csDoubleClicks;
    FTabMargin = std::make_unique<TTabMargin>();
    FTabMargin->OnMarginChange = [this](TMarginSize n, TMarginSize o, int i) { MarginChanged(n, o, i); };
    FClosedTabList = std::make_unique<TStringList>();
    FDummyImages = std::make_unique<TImageList>();
    FDummyImages->SetSize(0, 0);
    FTabBackGround = std::make_unique<TBitmap>();
    FTabBackGroundActive = std::make_unique<TBitmap>();
    FCloseGlyph = std::make_unique<TBitmap>();
    FActiveFont = std::make_unique<TFont>();
    FActiveFont->SetName(QStringLiteral("Tahoma"));
    FActiveFont->OnChange = [this](TObject *) {
        FitTabCaption(FActivePage);
        Invalidate();
    };
    Font()->SetName(QStringLiteral("Tahoma"));
    TCustomTabControl::SetImages(FDummyImages.get());
    SetOwnerDraw(true);
}

TLoomPageControl::~TLoomPageControl()
{
    *FAlive = false;
    // The sheets outlive this part of the control; they forget it now,
    // keeping their tabs.
    FPages.ForgetAll();
    FActivePage = nullptr;
    TCustomTabControl::SetImages(nullptr);
}

TLoomTabSheet *TLoomPageControl::Pages(int Index) const
{
    return FPages.At(Index);
}

// ---- page list and tabs -----------------------------------------------------------

void TLoomPageControl::InsertPage(TLoomTabSheet *Sheet)
{
    FPages.Add(Sheet);
    if (Sheet->FTextColor == 0)
        Sheet->FTextColor = FDefaultTextColor;
    if (Sheet->FTabColor == clNone)
        Sheet->FTabColor = FDefaultTabColor;
    if (Sheet->FTabColorTo == clNone)
        Sheet->FTabColorTo = FDefaultTabColorTo;
    Sheet->UpdateTabCaptionText();
    UpdateTabShown(Sheet);
}

void TLoomPageControl::RemovePage(TLoomTabSheet *Sheet)
{
    TLoomTabSheet *next = FPages.Successor(Sheet, !HasState(csDesigning));
    const bool wasActive = Sheet == FActivePage;
    // The strip keeps the selection at the same place (or on its last tab).
    if (FPages.HideTab(Sheet))
        SyncActivePageToTab();
    FPages.Remove(Sheet);
    if (FHoverTab >= PageCount())
        FHoverTab = -1;
    // Removing another page leaves the page on screen as it is.
    if (wasActive) {
        SetActivePage(next);
        if (FActivePage == Sheet) {
            FActivePage = nullptr;
            TCustomTabControl::SetTabIndex(-1);
        }
    }
}

void TLoomPageControl::UpdateTabShown(TLoomTabSheet *Sheet)
{
    // A tab coming or going moves the strip's selection: the page follows it.
    if (FPages.UpdateTab(Sheet, TabText(Sheet)))
        SyncActivePageToTab();
}

QString TLoomPageControl::TabText(const TLoomTabSheet *Sheet) const
{
    return FTabBorder3D ? Sheet->Caption() : Sheet->FTabCaption;
}

void TLoomPageControl::UpdateTabCaption(TLoomTabSheet *Sheet)
{
    const int t = FPages.TabIndexOf(Sheet);
    if (t < 0)
        return;
    const QString text = TabText(Sheet);
    if (Tabs()->Get(t) != text)
        Tabs()->Put(t, text);
    if (Sheet == FActivePage)
        FitTabCaption(Sheet);
}

void TLoomPageControl::FitTabCaption(TLoomTabSheet *Sheet)
{
    if (FTabBorder3D || !Sheet)
        return;
    const int t = FPages.TabIndexOf(Sheet);
    if (t < 0 || t >= Tabs()->Count())
        return;
    QString text = Sheet->FTabCaption;
    if (Sheet == FActivePage && (FActiveFont->Style() & (fsBold | fsItalic))) {
        // Blanks in the control's font make up for the wider active font.
        TCanvas *c = ScreenCanvas();
        c->Font()->Assign(FActiveFont.get());
        const int active = c->TextWidth(Sheet->Caption());
        c->Font()->Assign(Font());
        const int normal = c->TextWidth(Sheet->Caption());
        const int blank = std::max(1, c->TextWidth(QStringLiteral(" ")));
        if (active > normal)
            text += QString((active - normal + blank - 1) / blank, QLatin1Char(' '));
    }
    if (Tabs()->Get(t) != text)
        Tabs()->Put(t, text);
}

int TLoomPageControl::TabTextWidth(int TabIndex, TCanvas *Measure)
{
    const int w = TCustomTabControl::TabTextWidth(TabIndex, Measure);
    TLoomTabSheet *s = FTabBorder3D ? nullptr : FPages.OfTab(TabIndex);
    if (!s)
        return w;
    // The tab text may lack the caption's last characters, but the painter
    // draws the whole caption, after the close box: the tab makes room for
    // both (and for the blanks an active bold caption was given).
    const QString text = Tabs()->Get(TabIndex);
    QString full = s->Caption();
    if (text.startsWith(s->FTabCaption))
        full += text.mid(s->FTabCaption.size());
    TRect r(0, 0, 0, 0);
    Measure->DrawText(full, r, DT_CALCRECT | DT_SINGLELINE);
    return std::max(w, r.Width() + (s->FShowClose ? 14 : 0));
}

void TLoomPageControl::ReapplyTabHighlights()
{
    for (TLoomTabSheet *s : FPages)
        if (s->PageSlot.TabShowing)
            Perform(TCM_HIGHLIGHTITEM, WPARAM(s->TabIndex()), MakeLParam(s->PageSlot.Highlighted ? 1 : 0, 0));
}

void TLoomPageControl::SetChildOrder(TComponent *Child, int Order)
{
    if (auto *s = dynamic_cast<TLoomTabSheet *>(Child))
        if (s->PageSlot.Owner == this)
            s->SetPageIndex(Order);
}

void TLoomPageControl::GetChildren(const std::function<void(TComponent *)> &Proc)
{
    for (TLoomTabSheet *s : std::vector<TLoomTabSheet *>(FPages.begin(), FPages.end()))
        Proc(s);
}

bool TLoomPageControl::CanShowTab(int TabIndex)
{
    TLoomTabSheet *s = FPages.OfTab(TabIndex);
    return s ? s->Enabled() : true;
}

// The strip's arrow keys pass over a tab whose page would refuse to come to
// the front, as Ctrl+Tab does; otherwise the strip would mark it and stay.
bool TLoomPageControl::CanSelectTabByKey(int TabIndex)
{
    TLoomTabSheet *s = FPages.OfTab(TabIndex);
    if (!s)
        return true;
    return s->Enabled() && (HasState(csDesigning) || s->FTabEnable);
}

int TLoomPageControl::GetImageIndex(int TabIndex)
{
    if (OnGetImageIndex)
        return TCustomTabControl::GetImageIndex(TabIndex);
    TLoomTabSheet *s = FPages.OfTab(TabIndex);
    return s ? s->FImageIndexDummy : 0;
}

int TLoomPageControl::PageAtPoint(int X, int Y)
{
    TLoomTabSheet *s = FPages.OfTab(IndexOfTabAt(X, Y));
    return s ? s->PageIndex() : -1;
}

TRect TLoomPageControl::PageTabRect(int PageIndex)
{
    if (PageIndex < 0 || PageIndex >= PageCount())
        return TRect(0, 0, 0, 0);
    const int t = FPages[size_t(PageIndex)]->TabIndex();
    return t < 0 ? TRect(0, 0, 0, 0) : TabRect(t);
}

// ---- activation -------------------------------------------------------------------

void TLoomPageControl::SwitchActivePage(TLoomTabSheet *Page)
{
    if (!Page || Page == FActivePage || (!HasState(csDesigning) && !Page->FTabEnable))
        return;
    TCustomForm *form = GetParentForm(this);
    if (form && FActivePage && FActivePage->ContainsControl(form->ActiveControl())) {
        // The focused control may refuse to let go (its exit check fails).
        form->SetActiveControl(FActivePage);
        if (form->ActiveControl() != FActivePage) {
            TCustomTabControl::SetTabIndex(FActivePage->TabIndex());
            return;
        }
    }
    Page->BringToFront();
    Page->SetVisible(true);
    if (form && FActivePage && form->ActiveControl() == FActivePage) {
        if (Page->CanFocus())
            form->SetActiveControl(Page);
        else if (CanFocus())
            form->SetActiveControl(this);
    }
    TLoomTabSheet *old = FActivePage;
    if (old)
        old->SetVisible(false);
    FActivePage = Page;
    FitTabCaption(old);
    FitTabCaption(Page);
    if (form && form->ActiveControl() == Page)
        Page->SelectNext(nullptr, true, true);
}

void TLoomPageControl::SetActivePage(TLoomTabSheet *Page)
{
    if (Page && Page->PageSlot.Owner != this)
        return;
    SwitchActivePage(Page);
    if (!Page) {
        TCustomTabControl::SetTabIndex(-1);
        FActivePage = nullptr;
    } else {
        // A refused request leaves the strip on the page that is shown.
        TCustomTabControl::SetTabIndex(FActivePage ? FActivePage->TabIndex() : -1);
    }
    Invalidate();
}

int TLoomPageControl::ActivePageIndex() const
{
    return FActivePage ? FActivePage->PageIndex() : -1;
}

void TLoomPageControl::SetActivePageIndex(int Value)
{
    SetActivePage(FPages.Find(Value));
}

void TLoomPageControl::SyncActivePageToTab()
{
    SetActivePage(FPages.OfTab(TabIndex()));
}

TLoomTabSheet *TLoomPageControl::FindNextPage(TLoomTabSheet *CurPage, bool GoForward, bool CheckTabVisible)
{
    return FPages.Next(CurPage, GoForward, CheckTabVisible);
}

void TLoomPageControl::SelectNextPage(bool GoForward)
{
    // A tab that cannot be activated is passed over, so the keys still reach
    // the pages behind it.
    const bool designing = HasState(csDesigning);
    TLoomTabSheet *p = FActivePage;
    for (int k = 0; k < PageCount(); ++k) {
        p = FindNextPage(p, GoForward, true);
        if (!p || p == FActivePage)
            return;
        if (p->PageSlot.TabShowing && (designing || p->FTabEnable))
            break;
    }
    if (!p || p == FActivePage || !p->PageSlot.TabShowing)
        return;
    SelectTab(p->TabIndex());
}

bool TLoomPageControl::CanChange()
{
    bool allow = true;
    if (OnCanChange) {
        // The tab a key or a click is about to select, else the one under the mouse.
        int to = -1;
        if (PendingTabIndex() >= 0) {
            if (TLoomTabSheet *s = FPages.OfTab(PendingTabIndex()))
                to = s->PageIndex();
        } else {
            const TPoint p = ScreenToClient(GetCursorPos());
            to = PageAtPoint(p.X, p.Y);
        }
        OnCanChange(this, ActivePageIndex(), to, allow);
    }
    if (!allow)
        return false;
    return TCustomTabControl::CanChange();
}

void TLoomPageControl::Change()
{
    TLoomTabSheet *wanted = FPages.OfTab(TabIndex());
    SyncActivePageToTab();
    // A page that refused to come to the front is no change.
    if (wanted && FActivePage != wanted)
        return;
    TCustomTabControl::Change();
    Invalidate();
}

void TLoomPageControl::ShowControl(TControl *AControl)
{
    if (auto *s = dynamic_cast<TLoomTabSheet *>(AControl))
        if (s->PageSlot.Owner == this)
            SetActivePage(s);
    TCustomTabControl::ShowControl(AControl);
}

// ---- closed tabs --------------------------------------------------------------------

bool TLoomPageControl::OpenClosedTab(const QString &TabName)
{
    const int i = FClosedTabList->IndexOf(TabName);
    if (i < 0)
        return false;
    if (auto *s = dynamic_cast<TLoomTabSheet *>(FClosedTabList->Objects(i)))
        s->SetLoomPageControl(this);
    return true;
}

void TLoomPageControl::OpenAllClosedTabs()
{
    for (int i = 0; i < FClosedTabList->Count(); ++i)
        if (auto *s = dynamic_cast<TLoomTabSheet *>(FClosedTabList->Objects(i)))
            s->SetLoomPageControl(this);
}

QStringList TLoomPageControl::ClosedTabNames() const
{
    QStringList names;
    for (int i = 0; i < FClosedTabList->Count(); ++i)
        names << FClosedTabList->Get(i);
    return names;
}

void TLoomPageControl::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomTabControl::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // A closed sheet freed elsewhere leaves the list.
    for (int i = FClosedTabList->Count() - 1; i >= 0; --i)
        if (FClosedTabList->Objects(i) == AComponent)
            FClosedTabList->Delete(i);
    if (AComponent == FImages)
        SetImages(nullptr);
}

bool TLoomPageControl::AskCanClose(TLoomTabSheet *Sheet)
{
    bool can = true;
    if (Sheet->OnCanClose)
        Sheet->OnCanClose(Sheet, can);
    return can;
}

void TLoomPageControl::CloseActiveTab()
{
    TLoomTabSheet *sheet = FActivePage;
    TLoomTabSheet *next = FindNextPage(sheet, true, true);
    const std::shared_ptr<bool> alive = FAlive;
    if (AskCanClose(sheet) && *alive && sheet->PageSlot.Owner == this) {
        if (sheet->OnClose)
            sheet->OnClose(sheet);
        if (!*alive || sheet->PageSlot.Owner != this)
            return;
        if (next && next->PageSlot.Owner != this)
            next = nullptr;
        SetActivePage(next);
        if (FFreeOnClose) {
            delete sheet;
        } else {
            FClosedTabList->AddObject(sheet->Name(), sheet);
            sheet->FreeNotification(this);
            sheet->SetLoomPageControl(nullptr);
        }
    }
    if (*alive)
        Invalidate();
}

// ---- look ---------------------------------------------------------------------------

void TLoomPageControl::SetActiveFont(TFont *Value)
{
    FActiveFont->Assign(Value);
}

void TLoomPageControl::SetCloseGlyph(TBitmap *Value)
{
    if (Value)
        FCloseGlyph->Assign(Value);
    else
        FCloseGlyph->SetSize(0, 0);
    Invalidate();
}

void TLoomPageControl::SetDefaultTextColor(TColor Value)
{
    for (TLoomTabSheet *s : FPages)
        if (s->FTextColor == FDefaultTextColor)
            s->FTextColor = Value;
    FDefaultTextColor = Value;
    Invalidate();
}

void TLoomPageControl::SetDefaultTabColor(TColor Value)
{
    for (TLoomTabSheet *s : FPages)
        if (s->FTabColor == FDefaultTabColor)
            s->FTabColor = Value;
    FDefaultTabColor = Value;
    Invalidate();
}

void TLoomPageControl::SetDefaultTabColorTo(TColor Value)
{
    for (TLoomTabSheet *s : FPages)
        if (s->FTabColorTo == FDefaultTabColorTo)
            s->FTabColorTo = Value;
    FDefaultTabColorTo = Value;
    Invalidate();
}

#define LW_PAGECONTROL_SETTER(Name, Member, Type) \
    void TLoomPageControl::Set##Name(Type Value)  \
    {                                             \
        Member = Value;                           \
        Invalidate();                             \
    }
LW_PAGECONTROL_SETTER(ActiveColor, FActiveColor, TColor)
LW_PAGECONTROL_SETTER(ActiveColorTo, FActiveColorTo, TColor)
LW_PAGECONTROL_SETTER(TabBorderColor, FTabBorderColor, TColor)
LW_PAGECONTROL_SETTER(TabSheetBorderColor, FTabSheetBorderColor, TColor)
LW_PAGECONTROL_SETTER(TabSheet3D, FTabSheet3D, bool)
LW_PAGECONTROL_SETTER(RoundEdges, FRoundEdges, bool)
LW_PAGECONTROL_SETTER(TabBackGroundColor, FTabBackGroundColor, TColor)
LW_PAGECONTROL_SETTER(TabStyle, FTabStyle, TTabStyle)
LW_PAGECONTROL_SETTER(LowerActive, FLowerActive, int)
#undef LW_PAGECONTROL_SETTER

void TLoomPageControl::SetTabOverlap(int Value)
{
    FTabOverlap = std::clamp(Value, 0, 15);
    Invalidate();
}

void TLoomPageControl::SetTabSplitLine(bool Value)
{
    if (Value && FTabStyle == tsDotNet)
        throw Exception(QStringLiteral("TabSplitLine must be false when TabStyle is tsDotNet"));
    FTabSplitLine = Value;
    Invalidate();
}

void TLoomPageControl::SetTabBackGround(TBitmap *Value)
{
    if (Value)
        FTabBackGround->Assign(Value);
    else
        FTabBackGround->SetSize(0, 0);
    if (HasState(csDesigning) && !FTabBackGround->Empty())
        SetTabHeight((Vertical() ? FTabBackGround->Width() : FTabBackGround->Height()) - 3);
    Invalidate();
}

void TLoomPageControl::SetTabBackGroundActive(TBitmap *Value)
{
    if (Value)
        FTabBackGroundActive->Assign(Value);
    else
        FTabBackGroundActive->SetSize(0, 0);
    Invalidate();
}

void TLoomPageControl::SetTabBorder3D(bool Value)
{
    if (FTabBorder3D == Value)
        return;
    FTabBorder3D = Value;
    TCustomTabControl::SetImages(Value ? FImages : FDummyImages.get());
    SetOwnerDraw(!Value);
    for (int i = PageCount() - 1; i >= 0; --i)
        UpdateTabCaption(FPages[size_t(i)]);
    if (!Value)
        FitTabCaption(FActivePage);
    Invalidate();
}

// ---- tab sizer ----------------------------------------------------------------------

bool TLoomPageControl::SizerFollowsMargins() const
{
    // A control built in code without the loading bracket follows at once.
    return FPropertiesLoaded || HasState(csDesigning) || !HasState(csLoading);
}

void TLoomPageControl::UpdateTabSizer()
{
    const int imgW = FImages ? FImages->Width() : 0;
    const int imgH = FImages ? FImages->Height() : 0;
    if (Vertical())
        FDummyImages->SetHeight(imgH + FTabMargin->RightMargin() + FTabMargin->TopMargin());
    else
        FDummyImages->SetWidth(imgW + FTabMargin->RightMargin() + FTabMargin->LeftMargin());
    LayoutChanged();
}

void TLoomPageControl::MarginChanged(TMarginSize NewValue, TMarginSize OldValue, int Index)
{
    if (!SizerFollowsMargins())
        return;
    const bool vertical = Vertical();
    const int imgW = FImages ? FImages->Width() : 0;
    const int imgH = FImages ? FImages->Height() : 0;
    switch (Index) {
    case 0:
        if (!vertical)
            FDummyImages->SetWidth(imgW + FTabMargin->RightMargin() + NewValue);
        break;
    case 1:
        if (vertical)
            FDummyImages->SetHeight(imgH + FTabMargin->RightMargin() + NewValue);
        break;
    case 2:
        if (vertical)
            FDummyImages->SetHeight(FDummyImages->Height() + NewValue - OldValue);
        else
            FDummyImages->SetWidth(FDummyImages->Width() + NewValue - OldValue);
        break;
    default:
        break;
    }
    LayoutChanged();
}

void TLoomPageControl::SetImages(TImageList *Value)
{
    if (FImages == Value)
        return;
    const bool vertical = Vertical();
    auto extent = [vertical](TImageList *l) { return l ? (vertical ? l->Height() : l->Width()) : 0; };
    const int delta = extent(Value) - extent(FImages);
    if (FImages)
        FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (FImages)
        FImages->FreeNotification(this);
    if (vertical)
        FDummyImages->SetHeight(FDummyImages->Height() + delta);
    else
        FDummyImages->SetWidth(FDummyImages->Width() + delta);
    if (FTabBorder3D)
        TCustomTabControl::SetImages(FImages);
    LayoutChanged();
}

void TLoomPageControl::SetTabPosition(TTabPosition Value)
{
    // The images are taken off while the position changes, then the sizer is
    // measured for the new position.
    TCustomTabControl::SetImages(nullptr);
    TCustomTabControl::SetTabPosition(Value);
    TCustomTabControl::SetImages(FTabBorder3D ? FImages : FDummyImages.get());
    UpdateTabSizer();
}

void TLoomPageControl::Loaded()
{
    TCustomTabControl::Loaded();
    ReapplyTabHighlights();
    UpdateTabSizer();
    FPropertiesLoaded = true;
}

// ---- messages and mouse --------------------------------------------------------------

void TLoomPageControl::WndProc(TMessage &m)
{
    TCustomTabControl::WndProc(m);
    if (m.Msg == WM_PAINT && m.WParam && !FTabBorder3D && *FAlive) {
        m.Result = 0;
        PaintTabs(reinterpret_cast<TCanvas *>(m.WParam));
    }
}

void TLoomPageControl::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_MOUSELEAVE:
        TCustomTabControl::Dispatch(m);
        if (FTabBackGround->Empty() && FHoverTab >= 0) {
            const TRect r = PageTabRect(FHoverTab);
            InvalidateRect(&r);
        }
        FHoverTab = -1;
        return;
    case CM_DIALOGKEY:
        if (!TakePageSwitchKey(m, [this](bool Forward) { SelectNextPage(Forward); }))
            TCustomTabControl::Dispatch(m);
        return;
    default:
        TCustomTabControl::Dispatch(m);
        return;
    }
}

bool TLoomPageControl::IsOnCloseButton(int Page, int X, int Y)
{
    const TRect r = PageTabRect(Page);
    const int lm = FTabMargin->LeftMargin(), tm = FTabMargin->TopMargin();
    TRect box;
    if (TabPosition() == tpLeft) {
        int left = r.Left, bottom = r.Bottom;
        if (!FTabBackGroundActive->Empty()) {
            left += 2;
            bottom += FTabOverlap;
        }
        box = TRect(left + lm + 2, bottom - tm - 13, left + lm + 14, bottom - tm - 2);
    } else {
        box = TRect(r.Left + lm + 2, r.Top + tm + 2, r.Left + lm + 14, r.Top + tm + 13);
    }
    return box.Contains(TPoint(X, Y));
}

void TLoomPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::shared_ptr<bool> alive = FAlive;
    TCustomTabControl::MouseDown(Button, Shift, X, Y);
    if (!*alive || Button != mbLeft || HasState(csDesigning) || FTabBorder3D || !FActivePage)
        return;
    if (FActivePage->FShowClose && IsOnCloseButton(ActivePageIndex(), X, Y))
        DrawCloseButtonDown(PageTabRect(ActivePageIndex()));
}

void TLoomPageControl::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomTabControl::MouseMove(Shift, X, Y);
    if (HasState(csDesigning) || FTabBorder3D || FTabHoverColor == clNone)
        return;
    if (FTabBackGround->Empty()) {
        const int page = PageAtPoint(X, Y);
        if (page != FHoverTab) {
            const TRect old = PageTabRect(FHoverTab), now = PageTabRect(page);
            FHoverTab = page;
            InvalidateRect(&old);
            InvalidateRect(&now);
        }
    }
    if (!FActivePage || !FActivePage->FShowClose)
        return;
    const int active = ActivePageIndex();
    const bool on = IsOnCloseButton(active, X, Y);
    if (FHoverClosedButton && !on) {
        DrawCloseButton(PageTabRect(active), true);
        FHoverClosedButton = false;
    } else if (!FHoverClosedButton && on) {
        DrawCloseButtonHot(PageTabRect(active));
        FHoverClosedButton = true;
    }
}

void TLoomPageControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const std::shared_ptr<bool> alive = FAlive;
    TCustomTabControl::MouseUp(Button, Shift, X, Y);
    if (!*alive || Button != mbLeft || HasState(csDesigning) || FTabBorder3D || !FActivePage)
        return;
    if (FActivePage->FShowClose && IsOnCloseButton(ActivePageIndex(), X, Y))
        CloseActiveTab();
}
