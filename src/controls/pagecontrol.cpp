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
    if (FLoomPageControl)
        FLoomPageControl->RemoveSheet(this);
}

void TLoomTabSheet::SetLoomPageControl(TLoomPageControl *Value)
{
    if (FLoomPageControl == Value)
        return;
    SetParent(Value);
}

void TLoomTabSheet::SetParent(TWinControl *AParent)
{
    auto *pc = dynamic_cast<TLoomPageControl *>(AParent);
    if (FLoomPageControl && FLoomPageControl != pc)
        FLoomPageControl->RemoveSheet(this);
    TCustomControl::SetParent(AParent);
    if (pc && FLoomPageControl != pc)
        pc->AddSheet(this);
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
    if (FLoomPageControl)
        FLoomPageControl->Invalidate();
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
    if (FLoomPageControl)
        FLoomPageControl->Invalidate();
}

void TLoomTabSheet::SetShowClose(bool Value)
{
    FShowClose = Value;
    UpdateTabCaptionText();
    if (FLoomPageControl) {
        FLoomPageControl->UpdateTabCaption(this);
        FLoomPageControl->Invalidate();
    }
}

void TLoomTabSheet::SetTabGradientDirection(TGradientDirection Value)
{
    if (FTabGradientDirection == Value)
        return;
    FTabGradientDirection = Value;
    if (FLoomPageControl)
        FLoomPageControl->Invalidate();
}

void TLoomTabSheet::SetImageIndex(int Value)
{
    FImageIndex = Value < 0 ? -1 : Value;
    FImageIndexDummy = Value < 0 ? 0 : Value;
    UpdateTabCaptionText();
    if (FLoomPageControl)
        FLoomPageControl->UpdateTabCaption(this);
}

void TLoomTabSheet::SetTabVisible(bool Value)
{
    FTabVisible = Value;
    if (FLoomPageControl)
        FLoomPageControl->UpdateTabShown(this);
}

void TLoomTabSheet::SetTabEnable(bool Value)
{
    if (FTabEnable == Value)
        return;
    if (FLoomPageControl) {
        // Only the page on screen cannot lose its tab.
        if (!Value && FLoomPageControl->ActivePage() == this)
            throw Exception(QStringLiteral("Can not disable active tab."));
        FTabEnable = Value;
        FLoomPageControl->Invalidate();
        return;
    }
    FTabEnable = Value;
}

void TLoomTabSheet::SetHighlighted(bool Value)
{
    if (FLoomPageControl && !HasState(csReading))
        FLoomPageControl->Perform(TCM_HIGHLIGHTITEM, WPARAM(TabIndex()), MakeLParam(Value ? 1 : 0, 0));
    FHighlighted = Value;
}

int TLoomTabSheet::PageIndex() const
{
    if (!FLoomPageControl)
        return -1;
    const auto &p = FLoomPageControl->FPages;
    return int(std::find(p.begin(), p.end(), this) - p.begin());
}

void TLoomTabSheet::SetPageIndex(int Value)
{
    if (!FLoomPageControl)
        return;
    auto &pages = FLoomPageControl->FPages;
    const int max = int(pages.size()) - 1;
    if (Value < 0 || Value > max)
        throw EListError(QStringLiteral("%1 is an invalid PageIndex value.  PageIndex must be between 0 and %2")
                             .arg(Value)
                             .arg(max));
    const int old = PageIndex();
    if (old == Value)
        return;
    const int oldTab = TabIndex();
    pages.erase(pages.begin() + old);
    pages.insert(pages.begin() + Value, this);
    if (FTabShowing)
        FLoomPageControl->MoveSheetTab(oldTab, TabIndex());
}

int TLoomTabSheet::TabIndex() const
{
    return FLoomPageControl ? FLoomPageControl->TabIndexOfSheet(this) : -1;
}

void TLoomTabSheet::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case CM_TEXTCHANGED:
        TCustomControl::Dispatch(m);
        UpdateTabCaptionText();
        if (FLoomPageControl && FTabShowing)
            FLoomPageControl->UpdateTabCaption(this);
        return;
    case CM_COLORCHANGED:
        TCustomControl::Dispatch(m);
        if (FLoomPageControl)
            FLoomPageControl->Invalidate();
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
    for (TLoomTabSheet *s : FPages)
        s->FLoomPageControl = nullptr;
    FPages.clear();
    FActivePage = nullptr;
    TCustomTabControl::SetImages(nullptr);
}

TLoomTabSheet *TLoomPageControl::Pages(int Index) const
{
    if (Index < 0 || Index >= PageCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FPages[size_t(Index)];
}

int TLoomPageControl::TabIndexOfSheet(const TLoomTabSheet *Sheet) const
{
    if (!Sheet->FTabShowing)
        return -1;
    int n = 0;
    for (const TLoomTabSheet *p : FPages) {
        if (p == Sheet)
            return n;
        if (p->FTabShowing)
            ++n;
    }
    return -1;
}

TLoomTabSheet *TLoomPageControl::SheetOfTab(int TabIndex) const
{
    auto *tabs = const_cast<TLoomPageControl *>(this)->Tabs();
    if (TabIndex < 0 || TabIndex >= tabs->Count())
        return nullptr;
    return dynamic_cast<TLoomTabSheet *>(tabs->Objects(TabIndex));
}

// ---- page list and tabs -----------------------------------------------------------

void TLoomPageControl::AddSheet(TLoomTabSheet *Sheet)
{
    FPages.push_back(Sheet);
    Sheet->FLoomPageControl = this;
    if (Sheet->FTextColor == 0)
        Sheet->FTextColor = FDefaultTextColor;
    if (Sheet->FTabColor == clNone)
        Sheet->FTabColor = FDefaultTabColor;
    if (Sheet->FTabColorTo == clNone)
        Sheet->FTabColorTo = FDefaultTabColorTo;
    Sheet->UpdateTabCaptionText();
    UpdateTabShown(Sheet);
}

void TLoomPageControl::RemoveSheet(TLoomTabSheet *Sheet)
{
    TLoomTabSheet *next = FindNextPage(Sheet, true, !HasState(csDesigning));
    if (next == Sheet)
        next = nullptr;
    const bool wasActive = Sheet == FActivePage;
    if (Sheet->FTabShowing)
        RemoveSheetTab(Sheet);
    Sheet->FLoomPageControl = nullptr;
    FPages.erase(std::remove(FPages.begin(), FPages.end(), Sheet), FPages.end());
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

void TLoomPageControl::InsertSheetTab(TLoomTabSheet *Sheet)
{
    Sheet->FTabShowing = true;
    const int t = TabIndexOfSheet(Sheet);
    Tabs()->InsertObject(t, FTabBorder3D ? Sheet->Caption() : Sheet->FTabCaption, Sheet);
    if (Sheet->FHighlighted)
        Perform(TCM_HIGHLIGHTITEM, WPARAM(t), MakeLParam(1, 0));
    SyncActivePageToTab();
}

void TLoomPageControl::RemoveSheetTab(TLoomTabSheet *Sheet)
{
    const int t = TabIndexOfSheet(Sheet);
    Sheet->FTabShowing = false;
    // The strip keeps the selection at the same place (or on its last tab).
    Tabs()->Delete(t);
    SyncActivePageToTab();
}

void TLoomPageControl::MoveSheetTab(int OldTab, int NewTab)
{
    if (OldTab >= 0 && NewTab >= 0 && OldTab != NewTab)
        Tabs()->Move(OldTab, NewTab);
    Invalidate();
}

void TLoomPageControl::UpdateTabShown(TLoomTabSheet *Sheet)
{
    const bool show = Sheet->FLoomPageControl == this && Sheet->FTabVisible;
    if (show == Sheet->FTabShowing)
        return;
    if (show)
        InsertSheetTab(Sheet);
    else
        RemoveSheetTab(Sheet);
}

void TLoomPageControl::UpdateTabCaption(TLoomTabSheet *Sheet)
{
    const int t = TabIndexOfSheet(Sheet);
    if (t < 0)
        return;
    const QString text = FTabBorder3D ? Sheet->Caption() : Sheet->FTabCaption;
    if (Tabs()->Get(t) != text)
        Tabs()->Put(t, text);
    if (Sheet == FActivePage)
        FitTabCaption(Sheet);
}

void TLoomPageControl::FitTabCaption(TLoomTabSheet *Sheet)
{
    if (FTabBorder3D || !Sheet)
        return;
    const int t = TabIndexOfSheet(Sheet);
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
    TLoomTabSheet *s = FTabBorder3D ? nullptr : SheetOfTab(TabIndex);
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
        if (s->FTabShowing)
            Perform(TCM_HIGHLIGHTITEM, WPARAM(s->TabIndex()), MakeLParam(s->FHighlighted ? 1 : 0, 0));
}

void TLoomPageControl::SetChildOrder(TComponent *Child, int Order)
{
    if (auto *s = dynamic_cast<TLoomTabSheet *>(Child))
        if (s->FLoomPageControl == this)
            s->SetPageIndex(Order);
}

void TLoomPageControl::GetChildren(const std::function<void(TComponent *)> &Proc)
{
    for (TLoomTabSheet *s : std::vector<TLoomTabSheet *>(FPages))
        Proc(s);
}

bool TLoomPageControl::CanShowTab(int TabIndex)
{
    TLoomTabSheet *s = SheetOfTab(TabIndex);
    return s ? s->Enabled() : true;
}

// The strip's arrow keys pass over a tab whose page would refuse to come to
// the front, as Ctrl+Tab does; otherwise the strip would mark it and stay.
bool TLoomPageControl::CanSelectTabByKey(int TabIndex)
{
    TLoomTabSheet *s = SheetOfTab(TabIndex);
    if (!s)
        return true;
    return s->Enabled() && (HasState(csDesigning) || s->FTabEnable);
}

int TLoomPageControl::GetImageIndex(int TabIndex)
{
    if (OnGetImageIndex)
        return TCustomTabControl::GetImageIndex(TabIndex);
    TLoomTabSheet *s = SheetOfTab(TabIndex);
    return s ? s->FImageIndexDummy : 0;
}

int TLoomPageControl::PageAtPoint(int X, int Y)
{
    TLoomTabSheet *s = SheetOfTab(IndexOfTabAt(X, Y));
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
    if (Page && Page->FLoomPageControl != this)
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
    SetActivePage(Value >= 0 && Value < PageCount() ? FPages[size_t(Value)] : nullptr);
}

void TLoomPageControl::SyncActivePageToTab()
{
    SetActivePage(SheetOfTab(TabIndex()));
}

TLoomTabSheet *TLoomPageControl::FindNextPage(TLoomTabSheet *CurPage, bool GoForward, bool CheckTabVisible)
{
    return NextPageOf(FPages, CurPage, GoForward,
                      [CheckTabVisible](TLoomTabSheet *p) { return !CheckTabVisible || p->FTabVisible; });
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
        if (p->FTabShowing && (designing || p->FTabEnable))
            break;
    }
    if (!p || p == FActivePage || !p->FTabShowing)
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
            if (TLoomTabSheet *s = SheetOfTab(PendingTabIndex()))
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
    TLoomTabSheet *wanted = SheetOfTab(TabIndex());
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
        if (s->FLoomPageControl == this)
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
    if (AskCanClose(sheet) && *alive && sheet->FLoomPageControl == this) {
        if (sheet->OnClose)
            sheet->OnClose(sheet);
        if (!*alive || sheet->FLoomPageControl != this)
            return;
        if (next && next->FLoomPageControl != this)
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
    for (auto it = FPages.rbegin(); it != FPages.rend(); ++it)
        UpdateTabCaption(*it);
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
    case CM_DIALOGKEY: {
        bool forward = true;
        if (IsPageSwitchKey(m, forward)) {
            SelectNextPage(forward);
            m.Result = 1;
            return;
        }
        TCustomTabControl::Dispatch(m);
        return;
    }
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
