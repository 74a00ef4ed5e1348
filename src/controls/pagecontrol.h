#pragma once

// The page control of the M-Bus network editor and the two-page table forms:
// pages (TLoomTabSheet) over the platform's tab strip, one tab per page whose
// tab is visible, exactly one page shown. The control paints the whole strip
// itself (pagecontrol_paint.cpp): per-page tab colours and gradients, an
// active-tab colour and font, hover colours, tab bitmaps, margins, close boxes
// and captions turned to read upward or downward for tabs on the left or
// right. Tabs can be disabled, and closed tabs kept to be opened again.

#include "platform/ui/images.h"
#include "platform/rtl/strings.h"
#include "platform/ui/tabs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TLoomPageControl;

enum TGradientDirection { gdVertical, gdHorizontal };
enum TTabStyle { tsClassic, tsDotNet };

// Pixels; may be negative.
using TMarginSize = int;
// Index: 0 left, 1 top, 2 right.
using TMarginChangeEvent = std::function<void(TMarginSize NewValue, TMarginSize OldValue, int Index)>;
using TCanCloseEvent = std::function<void(TObject *Sender, bool &CanClose)>;
// FromPage and ToPage are page indexes (-1 none).
using TTabCanChangeEvent = std::function<void(TObject *Sender, int FromPage, int ToPage, bool &AllowChange)>;

// The room around a tab's content.
class TTabMargin : public TPersistent
{
public:
    LW_CLASSNAME(TTabMargin)
    // From another TTabMargin: the three margins, without the change event.
    // Any other source is refused.
    void Assign(TPersistent *Source) override;

    // A write that changes the value fires OnMarginChange (new, old, index)
    // before it is stored.
    TMarginSize LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(TMarginSize Value) { SetMargin(FLeftMargin, Value, 0); }
    TMarginSize TopMargin() const { return FTopMargin; }
    void SetTopMargin(TMarginSize Value) { SetMargin(FTopMargin, Value, 1); }
    TMarginSize RightMargin() const { return FRightMargin; }
    void SetRightMargin(TMarginSize Value) { SetMargin(FRightMargin, Value, 2); }

    TMarginChangeEvent OnMarginChange;

private:
    void SetMargin(TMarginSize &Field, TMarginSize Value, int Index);

    TMarginSize FLeftMargin = 0;
    TMarginSize FTopMargin = 0;
    TMarginSize FRightMargin = 0;
};

// ---------------------------------------------------------------------------
// One page. It fills the control's page area and is visible only while it is
// the active page. Caption is the inherited one: its tab shows it.
class TLoomTabSheet : public TCustomControl
{
public:
    explicit TLoomTabSheet(TComponent *AOwner = nullptr);
    ~TLoomTabSheet() override;
    LW_CLASSNAME(TLoomTabSheet)

    TLoomPageControl *LoomPageControl() const { return PageSlot.Owner; }
    // Detaches from the old control, then appends the sheet to the new one's
    // pages (nullptr only detaches).
    void SetLoomPageControl(TLoomPageControl *Value);
    // Parenting a sheet to a page control makes it one of its pages;
    // parenting it elsewhere detaches it.
    void SetParent(TWinControl *AParent) override;

    // The page background runs from Color to ColorTo (clNone: plain Color).
    TColor ColorTo() const { return FColorTo; }
    void SetColorTo(TColor Value);
    TColor TabColor() const { return FTabColor; }
    void SetTabColor(TColor Value);
    TColor TabColorTo() const { return FTabColorTo; }
    void SetTabColorTo(TColor Value);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor Value);
    bool ShowClose() const { return FShowClose; }
    void SetShowClose(bool Value);
    TGradientDirection TabGradientDirection() const { return FTabGradientDirection; }
    void SetTabGradientDirection(TGradientDirection Value);
    TGradientDirection HoverGradientDirection() const { return FHoverGradientDirection; }
    void SetHoverGradientDirection(TGradientDirection Value) { FHoverGradientDirection = Value; }
    // -1: no image.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    bool TabVisible() const { return PageSlot.TabVisible; }
    void SetTabVisible(bool Value);
    // False: the user cannot activate the page (its caption is grey).
    // Disabling the active page raises "Can not disable active tab.".
    bool TabEnable() const { return FTabEnable; }
    void SetTabEnable(bool Value);
    bool Highlighted() const { return PageSlot.Highlighted; }
    void SetHighlighted(bool Value);
    // Place in the page list, -1 without a page control. Raises EListError
    // for an index outside the list.
    int PageIndex() const;
    void SetPageIndex(int Value);
    // Place of its tab in the strip, -1 while it has none.
    int TabIndex() const;
    // The text the strip sizes the tab from: the caption plus one blank with
    // a close box, else the caption without its last two characters.
    const QString &TabCaption() const { return FTabCaption; }

    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnClose;
    TCanCloseEvent OnCanClose;

protected:
    void CreateParams(TCreateParams &Params) override;
    void Paint() override;
    void Dispatch(TMessage &Message) override;

private:
    friend class TLoomPageControl;
    template <class, class> friend class TPageList;
    void UpdateTabCaptionText();

    QString FTabCaption;
    TColor FTextColor = 0;
    TColor FTabColor = clNone;
    TColor FTabColorTo = clNone;
    bool FShowClose = false;
    TGradientDirection FTabGradientDirection = gdVertical;
    TGradientDirection FHoverGradientDirection = gdVertical;
    int FImageIndex = -1;
    int FImageIndexDummy = 0;
    TPageSlot<TLoomPageControl> PageSlot;
    bool FTabEnable = true;
    TColor FColorTo = clNone;
};

// ---------------------------------------------------------------------------
class TLoomPageControl : public TCustomTabControl
{
public:
    explicit TLoomPageControl(TComponent *AOwner = nullptr);
    ~TLoomPageControl() override;
    LW_CLASSNAME(TLoomPageControl)

    // ---- pages
    int PageCount() const { return FPages.Count(); }
    // EListError outside the list.
    TLoomTabSheet *Pages(int Index) const;
    TLoomTabSheet *ActivePage() const { return FActivePage; }
    // A sheet of another control is ignored, and so (at run time) is a sheet
    // whose TabEnable is false. None reports no active page and tab index
    // -1 but leaves the shown sheet on screen.
    void SetActivePage(TLoomTabSheet *Page);
    int ActivePageIndex() const;
    // An index outside the pages activates none.
    void SetActivePageIndex(int Value);
    // The page after (or before) CurPage, wrapping; CurPage not in the list
    // starts from the end (forward) or the start (backward). Null when none
    // qualifies.
    TLoomTabSheet *FindNextPage(TLoomTabSheet *CurPage, bool GoForward, bool CheckTabVisible);
    // Moves to the next page with a tab that can be activated, asking first
    // as a tab click does.
    void SelectNextPage(bool GoForward);
    // The page whose tab lies at the point, -1 for none.
    int PageAtPoint(int X, int Y);
    // The strip's rectangle of the page's tab (empty when it has none).
    TRect PageTabRect(int PageIndex);
    // Puts a closed tab back at the end of the pages; false when no closed
    // tab has that name. Entries stay in the list after reopening.
    bool OpenClosedTab(const QString &TabName);
    void OpenAllClosedTabs();
    // Names of the tabs closed without freeing their sheets, in closing order.
    QStringList ClosedTabNames() const;
    // Moves a page as the streaming order asks (writes its PageIndex).
    void SetChildOrder(TComponent *Child, int Order);
    // Hands the pages to Proc in page order.
    void GetChildren(const std::function<void(TComponent *)> &Proc);

    // ---- look
    TFont *ActiveFont() const { return FActiveFont.get(); }
    void SetActiveFont(TFont *Value);
    TBitmap *CloseGlyph() const { return FCloseGlyph.get(); }
    void SetCloseGlyph(TBitmap *Value);
    bool FreeOnClose() const { return FFreeOnClose; }
    void SetFreeOnClose(bool Value) { FFreeOnClose = Value; }
    bool ShowFocus() const { return FShowFocus; }
    void SetShowFocus(bool Value) { FShowFocus = Value; }
    // The defaults a sheet takes when it is attached; a change reaches every
    // sheet that still has the old default.
    TColor DefaultTextColor() const { return FDefaultTextColor; }
    void SetDefaultTextColor(TColor Value);
    TColor DefaultTabColor() const { return FDefaultTabColor; }
    void SetDefaultTabColor(TColor Value);
    TColor DefaultTabColorTo() const { return FDefaultTabColorTo; }
    void SetDefaultTabColorTo(TColor Value);
    TColor ActiveColor() const { return FActiveColor; }
    void SetActiveColor(TColor Value);
    TColor ActiveColorTo() const { return FActiveColorTo; }
    void SetActiveColorTo(TColor Value);
    // True: the platform draws the strip (no close boxes, no hover colours).
    bool TabBorder3D() const { return FTabBorder3D; }
    void SetTabBorder3D(bool Value);
    TColor TabBorderColor() const { return FTabBorderColor; }
    void SetTabBorderColor(TColor Value);
    TColor TabSheetBorderColor() const { return FTabSheetBorderColor; }
    void SetTabSheetBorderColor(TColor Value);
    bool TabSheet3D() const { return FTabSheet3D; }
    void SetTabSheet3D(bool Value);
    bool RoundEdges() const { return FRoundEdges; }
    void SetRoundEdges(bool Value);
    TColor TabHoverColor() const { return FTabHoverColor; }
    void SetTabHoverColor(TColor Value) { FTabHoverColor = Value; }
    TColor TabHoverColorTo() const { return FTabHoverColorTo; }
    void SetTabHoverColorTo(TColor Value) { FTabHoverColorTo = Value; }
    TColor TabHoverBorder() const { return FTabHoverBorder; }
    void SetTabHoverBorder(TColor Value) { FTabHoverBorder = Value; }
    TColor TabBackGroundColor() const { return FTabBackGroundColor; }
    void SetTabBackGroundColor(TColor Value);
    // Bitmaps stretched over inactive and active tabs (copied).
    TBitmap *TabBackGround() const { return FTabBackGround.get(); }
    void SetTabBackGround(TBitmap *Value);
    TBitmap *TabBackGroundActive() const { return FTabBackGroundActive.get(); }
    void SetTabBackGroundActive(TBitmap *Value);
    TTabMargin *TabMargin() const { return FTabMargin.get(); }
    void SetTabMargin(TTabMargin *Value) { FTabMargin->Assign(Value); }
    // 0..15.
    int TabOverlap() const { return FTabOverlap; }
    void SetTabOverlap(int Value);
    // Raises "TabSplitLine must be false when TabStyle is tsDotNet" for true
    // with tsDotNet.
    bool TabSplitLine() const { return FTabSplitLine; }
    void SetTabSplitLine(bool Value);
    TTabStyle TabStyle() const { return FTabStyle; }
    void SetTabStyle(TTabStyle Value);
    int LowerActive() const { return FLowerActive; }
    void SetLowerActive(int Value);
    void SetTabPosition(TTabPosition Value) override;
    // The tab images (the strip itself is given the tab sizer, whose image
    // size makes room for images and margins in every tab).
    TImageList *Images() const { return FImages; }
    void SetImages(TImageList *Value) override;
    // The tab sizer.
    TImageList *TabSizer() const { return FDummyImages.get(); }
    QString Version() const { return QStringLiteral("1.4.0.0"); }
    void SetVersion(const QString &) {}
    // Major, minor, release, build bytes.
    int VersionNr() const { return 0x01040000; }
    // The page under the mouse (-1 none), for the hover look.
    int HoverTab() const { return FHoverTab; }

    TTabCanChangeEvent OnCanChange;

    // ---- painting (pagecontrol_paint.cpp)
    // Paints everything of the control that is not a sheet.
    void PaintTabs(TCanvas *Canvas);
    // The close box on a tab rectangle in its normal, hot and pressed look.
    void DrawCloseButton(TRect R, bool Active);
    void DrawCloseButtonHot(TRect R);
    void DrawCloseButtonDown(TRect R);

protected:
    void Loaded() override;
    void WndProc(TMessage &Message) override;
    void Dispatch(TMessage &Message) override;
    void ShowControl(TControl *AControl) override;
    bool CanShowTab(int TabIndex) override;
    bool CanSelectTabByKey(int TabIndex) override;
    int GetImageIndex(int TabIndex) override;
    int TabTextWidth(int TabIndex, TCanvas *Measure) override;
    // The page of the strip's selected tab becomes active (none for -1).
    virtual void SyncActivePageToTab();
    bool CanChange() override;
    void Change() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    friend class TLoomTabSheet;
    template <class, class> friend class TPageList;
    enum CloseLook { lookNormal, lookHot, lookDown };

    void InsertPage(TLoomTabSheet *Sheet);
    void RemovePage(TLoomTabSheet *Sheet);
    void UpdateTabShown(TLoomTabSheet *Sheet);
    QString TabText(const TLoomTabSheet *Sheet) const;
    void UpdateTabCaption(TLoomTabSheet *Sheet);
    void FitTabCaption(TLoomTabSheet *Sheet);
    void SwitchActivePage(TLoomTabSheet *Page);
    void ReapplyTabHighlights();
    void UpdateTabSizer();
    void MarginChanged(TMarginSize NewValue, TMarginSize OldValue, int Index);
    bool SizerFollowsMargins() const;
    bool Vertical() const { return TabPosition() == tpLeft || TabPosition() == tpRight; }
    bool IsOnCloseButton(int Page, int X, int Y);
    bool AskCanClose(TLoomTabSheet *Sheet);
    void CloseActiveTab();
    void DrawCloseBox(TCanvas *Canvas, TRect R, bool Active, CloseLook Look);
    void DrawCloseGlyph(TCanvas *Canvas, int X, int Y);
    void DrawTabFocus(TCanvas *Canvas, const TRect &R, bool Active, int Overlap);
    // The rectangle an inactive tab is painted in, within the strip's extents.
    TRect BackTabRect(int PageIndex, int TabsLeft, int TabsTop, int TabsRight, int TabsBottom);

    TPageList<TLoomTabSheet, TLoomPageControl> FPages{this};
    TLoomTabSheet *FActivePage = nullptr;
    std::unique_ptr<TTabMargin> FTabMargin;
    std::unique_ptr<TStringList> FClosedTabList;
    TImageList *FImages = nullptr;
    std::unique_ptr<TImageList> FDummyImages;
    TColor FDefaultTextColor = 0;
    TColor FDefaultTabColor = clBtnFace;
    TColor FDefaultTabColorTo = clNone;
    TColor FActiveColor = clBtnFace;
    TColor FActiveColorTo = clNone;
    bool FTabBorder3D = false;
    TColor FTabBorderColor = 0x808080;
    TColor FTabHoverColor = clNone;
    TColor FTabHoverColorTo = clNone;
    TColor FTabHoverBorder = clNone;
    bool FShowFocus = false;
    bool FHoverClosedButton = false;
    int FTabOverlap = 0;
    bool FTabSheet3D = false;
    TColor FTabSheetBorderColor = 0x808080;
    TColor FTabBackGroundColor = clBtnFace;
    bool FTabSplitLine = false;
    bool FRoundEdges = false;
    int FHoverTab = -1;
    std::unique_ptr<TBitmap> FTabBackGround;
    std::unique_ptr<TBitmap> FTabBackGroundActive;
    TTabStyle FTabStyle = tsClassic;
    int FLowerActive = 2;
    bool FPropertiesLoaded = false;
    bool FFreeOnClose = false;
    std::unique_ptr<TFont> FActiveFont;
    std::unique_ptr<TBitmap> FCloseGlyph;
    // Cleared by the destructor: a close handler may free the control.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// ---- tab strip drawing routines --------------------------------------------------

// Copies the Width x Height part at (SourceX, SourceY) of the bitmap to (X, Y),
// leaving out every pixel of TransparentColor. The bitmap is left as it was.
void DrawBitmapTransparent(TCanvas *Canvas, TBitmap *Bitmap, int X, int Y, TColor TransparentColor, int SourceX,
                           int SourceY, int Width, int Height);
// The same with the source part stretched to DestWidth x DestHeight.
void StretchBitmapTransparent(TCanvas *Canvas, TBitmap *Bitmap, int X, int Y, int DestWidth, int DestHeight,
                              TColor TransparentColor, int SourceX, int SourceY, int SourceWidth,
                              int SourceHeight);
// A tab bitmap at (X, Y) stretched to Height (or Width) in three slices: its
// first half, its two middle rows (columns) stretched, its second half. The
// bottom-left pixel's colour is transparent.
void DrawVerticalTabBitmap(TBitmap *Bitmap, TCanvas *Canvas, int X, int Height, int Y);
void DrawHorizontalTabBitmap(TBitmap *Bitmap, TCanvas *Canvas, int X, int Width, int Y);
