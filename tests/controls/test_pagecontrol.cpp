// The page control on a form: pages and their tabs (hidden tabs, indexes,
// activation, disabled tabs, Ctrl+Tab, closing and reopening), tab texts and
// the room a caption gets, the tab sizer, and the painted strip in every
// position and style against golden images.

#include "controls/drawing.h"
#include "controls/pagecontrol.h"
#include "platform/rtl/sysutils.h"
#include "support/gui_kit.h"

#include <QStringList>

using namespace lwtest;

namespace {

// Exposes the strip's questions about its tabs.
class TProbePageControl : public TLoomPageControl
{
public:
    using TLoomPageControl::TLoomPageControl;
    using TLoomPageControl::CanShowTab;
    using TLoomPageControl::GetImageIndex;
};

// A focusable control inside a page.
class TFocusBox : public TCustomControl
{
public:
    explicit TFocusBox(TComponent *AOwner) : TCustomControl(AOwner)
    {
        SetTabStop(true);
        SetBounds(10, 10, 60, 20);
    }

protected:
    void Paint() override
    {
        Canvas()->Brush()->SetColor(clWindow);
        Canvas()->FillRect(ClientRect());
    }
};

TPoint Centre(const TRect &r)
{
    return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

QRgb Rgb(TColor c)
{
    const TColor v = ColorToRGB(c);
    return qRgb(GetRValue(v), GetGValue(v), GetBValue(v)) & 0xFFFFFF;
}

class PageControlTest : public ::testing::Test
{
protected:
    void SetUp() override { Application->ResetTerminated(); }
    void TearDown() override
    {
        for (TCustomForm *f : Forms)
            delete f;
        Forms.clear();
        ProcessMessages();
    }
    // A form whose components are built inside the loading bracket, as the
    // program's forms are.
    TForm *NewForm(int cw = 360, int ch = 240)
    {
        auto *f = new TForm(nullptr);
        f->SetBorderStyle(bsSingle);
        f->SetClientSize(cw, ch);
        f->SetColor(0xEDF7F8);
        Forms.push_back(f);
        return f;
    }
    TProbePageControl *AddPageControl(TForm *f, const QStringList &captions, int x = 0, int y = 0, int w = 360,
                                      int h = 240)
    {
        auto *pc = new TProbePageControl(f);
        pc->SetParent(f);
        pc->SetBounds(x, y, w, h);
        for (int i = 0; i < captions.size(); ++i) {
            auto *s = new TLoomTabSheet(f);
            s->SetName(QStringLiteral("TS_%1").arg(Named++));
            s->SetCaption(captions[i]);
            s->SetLoomPageControl(pc);
            Sheets.push_back(s);
        }
        return pc;
    }
    // The network editor's configuration.
    TProbePageControl *MBusPages(TForm *f, const QStringList &captions)
    {
        f->BeginLoading();
        TProbePageControl *pc = AddPageControl(f, captions, 0, 0, 300, 340);
        pc->SetTabPosition(tpLeft);
        pc->SetMultiLine(true);
        pc->SetTabStyle(tsDotNet);
        pc->SetActiveColor(clSkyBlue);
        pc->SetTabBackGroundColor(0xEDF7F8);
        pc->TabMargin()->SetTopMargin(10);
        pc->TabMargin()->SetRightMargin(20);
        pc->SetTabOverlap(0);
        for (TFont *font : {pc->Font(), pc->ActiveFont()}) {
            font->SetName(QStringLiteral("Verdana"));
            font->SetHeight(-13);
        }
        for (int i = 0; i < pc->PageCount(); ++i) {
            pc->Pages(i)->SetColor(0xEDF7F8);
            pc->Pages(i)->SetTabColor(0xEDF7F8);
        }
        f->EndLoading();
        return pc;
    }

    std::vector<TCustomForm *> Forms;
    std::vector<TLoomTabSheet *> Sheets;
    int Named = 0;
    ScopedMessageBoxes Boxes;
};

} // namespace

TEST_F(PageControlTest, NewControlAndSheetDefaults)
{
    TLoomPageControl pc(nullptr);
    EXPECT_EQ(pc.ControlStyle, unsigned(csOpaque | csDoubleClicks));
    EXPECT_EQ(pc.Font()->Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(pc.ActiveFont()->Name(), QStringLiteral("Tahoma"));
    EXPECT_EQ(pc.ActivePage(), nullptr);
    EXPECT_EQ(pc.ActivePageIndex(), -1);
    EXPECT_EQ(pc.DefaultTabColor(), clBtnFace);
    EXPECT_EQ(pc.DefaultTabColorTo(), clNone);
    EXPECT_EQ(pc.ActiveColor(), clBtnFace);
    EXPECT_EQ(pc.TabBorderColor(), 0x808080u);
    EXPECT_EQ(pc.TabSheetBorderColor(), 0x808080u);
    EXPECT_EQ(pc.TabHoverColor(), clNone);
    EXPECT_EQ(pc.TabBackGroundColor(), clBtnFace);
    EXPECT_EQ(pc.TabStyle(), tsClassic);
    EXPECT_EQ(pc.TabPosition(), tpTop);
    EXPECT_EQ(pc.LowerActive(), 2);
    EXPECT_EQ(pc.Version(), QStringLiteral("1.4.0.0"));
    EXPECT_EQ(pc.VersionNr(), 0x01040000);
    EXPECT_TRUE(pc.OwnerDraw());
    EXPECT_EQ(pc.TabSizer()->Width(), 0);
    EXPECT_EQ(pc.TabSizer()->Height(), 0);

    TLoomTabSheet s(nullptr);
    EXPECT_FALSE(s.Visible());
    EXPECT_EQ(s.Align(), alClient);
    EXPECT_TRUE(s.TabVisible());
    EXPECT_TRUE(s.TabEnable());
    EXPECT_EQ(s.ImageIndex(), -1);
    EXPECT_EQ(s.TabColor(), clNone);
    EXPECT_EQ(s.ColorTo(), clNone);
    EXPECT_EQ(s.PageIndex(), -1);
    EXPECT_EQ(s.TabIndex(), -1);

    // Errors leave the state as it was.
    pc.SetTabStyle(tsDotNet);
    try {
        pc.SetTabSplitLine(true);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("TabSplitLine must be false when TabStyle is tsDotNet"));
    }
    EXPECT_FALSE(pc.TabSplitLine());
    pc.SetTabStyle(tsClassic);
    pc.SetTabSplitLine(true);
    EXPECT_TRUE(pc.TabSplitLine());
}

TEST_F(PageControlTest, TabTextsAndTheRoomEveryCaptionGets)
{
    // The English captions end in blanks, a translation may not; both must
    // fit their tab, on the left (the network editor) and on top.
    TForm *f = NewForm();
    const QStringList captions{QStringLiteral("Nodes     "), QStringLiteral("Knotenpunkte")};
    TProbePageControl *left = MBusPages(f, captions);
    EXPECT_EQ(left->Tabs()->Get(0), QStringLiteral("Nodes   ")) << "two characters fewer";
    EXPECT_EQ(left->Tabs()->Get(1), QStringLiteral("Knotenpunk"));
    f->Show();

    TCanvas *m = ScreenCanvas();
    auto captionWidth = [&](TLoomPageControl *pc, int page) {
        m->Font()->Assign(page == pc->ActivePageIndex() ? pc->ActiveFont() : pc->Font());
        return m->TextWidth(pc->Pages(page)->Caption());
    };
    for (int page = 0; page < 2; ++page) {
        const TRect r = left->PageTabRect(page);
        // Left captions read upward from TopMargin + 4 above the tab's bottom.
        const int start = r.Bottom - 4 - left->TabMargin()->TopMargin();
        EXPECT_GE(start - captionWidth(left, page), r.Top) << page;
    }

    // Top tabs without margins, the active caption bold; a close box adds its blank.
    TForm *g = NewForm();
    g->BeginLoading();
    TProbePageControl *top = AddPageControl(g, {QStringLiteral("Nodes     "), QStringLiteral("Knotenpunkte"),
                                                QStringLiteral("Variablen")});
    top->ActiveFont()->SetStyle(fsBold);
    g->EndLoading();
    Sheets[4]->SetShowClose(true);
    EXPECT_EQ(top->Tabs()->Get(2), QStringLiteral("Variablen "));
    g->Show();
    for (int active = 0; active < 3; ++active) {
        top->SetActivePageIndex(active);
        for (int page = 0; page < 3; ++page) {
            const TRect r = top->PageTabRect(page);
            const int start = r.Left + 4 + (top->Pages(page)->ShowClose() ? 14 : 0);
            EXPECT_LE(start + captionWidth(top, page), r.Right) << "active " << active << ", page " << page;
        }
    }
    // The active tab got blanks for its bold font; the others did not.
    top->SetActivePageIndex(1);
    EXPECT_TRUE(top->Tabs()->Get(1).startsWith(QStringLiteral("Knotenpunk ")));
    EXPECT_EQ(top->Tabs()->Get(0), QStringLiteral("Nodes   "));

    // A caption change refreshes the tab; captions shorter than three characters give none.
    Sheets[2]->SetCaption(QStringLiteral("AB"));
    EXPECT_EQ(Sheets[2]->TabCaption(), QString());
    Sheets[2]->SetShowClose(true);
    EXPECT_EQ(Sheets[2]->TabCaption(), QStringLiteral("AB "));
}

TEST_F(PageControlTest, HiddenTabsTranslateBetweenPageAndTabIndexes)
{
    TForm *f = NewForm();
    TProbePageControl *pc =
        AddPageControl(f, {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma"),
                           QStringLiteral("Delta")});
    TImageList images(nullptr);
    images.SetSize(16, 16);
    pc->SetImages(&images);
    for (int i = 0; i < 4; ++i)
        Sheets[size_t(i)]->SetImageIndex(10 + i);
    Sheets[3]->SetImageIndex(-5);
    EXPECT_EQ(Sheets[3]->ImageIndex(), -1);
    QStringList log;
    pc->OnCanChange = [&](TObject *, int from, int to, bool &) { log << QStringLiteral("can %1>%2").arg(from).arg(to); };
    pc->OnChange = [&](TObject *) { log << QStringLiteral("change %1").arg(pc->ActivePageIndex()); };
    f->Show();

    Sheets[1]->SetTabVisible(false);
    ASSERT_EQ(pc->Tabs()->Count(), 3);
    EXPECT_EQ(Sheets[1]->TabIndex(), -1);
    EXPECT_EQ(Sheets[2]->TabIndex(), 1);
    EXPECT_EQ(Sheets[2]->PageIndex(), 2);
    EXPECT_EQ(Sheets[3]->TabIndex(), 2);
    EXPECT_EQ(pc->PageTabRect(2), pc->TabRect(1));
    EXPECT_EQ(pc->PageTabRect(1), TRect(0, 0, 0, 0));
    const TPoint gamma = Centre(pc->TabRect(1)), delta = Centre(pc->TabRect(2));
    EXPECT_EQ(pc->PageAtPoint(gamma.X, gamma.Y), 2);
    EXPECT_EQ(pc->PageAtPoint(delta.X, delta.Y), 3);
    EXPECT_EQ(pc->PageAtPoint(-5, -5), -1);
    EXPECT_EQ(pc->GetImageIndex(1), 12) << "the image of the page that holds the tab";
    EXPECT_EQ(pc->GetImageIndex(2), 0) << "a page without an image reports 0";

    // A disabled page without a tab does not lock the tab of the page after it.
    Sheets[1]->SetEnabled(false);
    EXPECT_TRUE(pc->CanShowTab(1));
    Sheets[3]->SetEnabled(false);
    EXPECT_FALSE(pc->CanShowTab(2));
    Sheets[3]->SetEnabled(true);

    Click(pc, gamma.X, gamma.Y);
    EXPECT_EQ(pc->ActivePage(), Sheets[2]);
    EXPECT_EQ(pc->TabIndex(), 1);
    EXPECT_TRUE(Sheets[2]->Visible());
    EXPECT_FALSE(Sheets[0]->Visible());
    EXPECT_EQ(log, (QStringList{QStringLiteral("can 0>2"), QStringLiteral("change 2")}));

    // The page comes back at its place; the tab of the active page follows.
    Sheets[1]->SetTabVisible(true);
    EXPECT_EQ(pc->Tabs()->Get(1), QStringLiteral("Be"));
    EXPECT_EQ(pc->TabIndex(), 2);
    EXPECT_EQ(pc->ActivePage(), Sheets[2]);

    // Moving a page moves its tab; an index outside the pages is refused.
    Sheets[3]->SetPageIndex(0);
    EXPECT_EQ(pc->Pages(0), Sheets[3]);
    EXPECT_EQ(pc->Tabs()->Get(0), QStringLiteral("Del"));
    EXPECT_EQ(pc->ActivePage(), Sheets[2]);
    EXPECT_EQ(pc->TabIndex(), Sheets[2]->TabIndex());
    for (int bad : {4, -1}) {
        try {
            Sheets[0]->SetPageIndex(bad);
            ADD_FAILURE() << bad;
        } catch (const EListError &e) {
            EXPECT_EQ(e.Message,
                      QStringLiteral("%1 is an invalid PageIndex value.  PageIndex must be between 0 and 3").arg(bad));
        }
    }
    EXPECT_EQ(Sheets[0]->PageIndex(), 1);
    pc->SetImages(nullptr);
}

TEST_F(PageControlTest, ActivationRemovalAndRefusedChanges)
{
    TForm *f = NewForm();
    TProbePageControl *pc = AddPageControl(f, {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    QStringList log;
    for (int i = 0; i < 3; ++i) {
        Sheets[size_t(i)]->OnShow = [&log, i](TObject *) { log << QStringLiteral("show %1").arg(i); };
        Sheets[size_t(i)]->OnHide = [&log, i](TObject *) { log << QStringLiteral("hide %1").arg(i); };
    }
    f->Show();
    EXPECT_EQ(pc->ActivePage(), Sheets[0]) << "the first tab's page";
    EXPECT_EQ(Sheets[0]->BoundsRect(), pc->DisplayRect());

    // A handler that refuses keeps the page, whatever tab was clicked.
    pc->OnCanChange = [](TObject *, int, int, bool &allow) { allow = false; };
    Click(pc, Centre(pc->TabRect(2)).X, Centre(pc->TabRect(2)).Y);
    EXPECT_EQ(pc->ActivePage(), Sheets[0]);
    EXPECT_EQ(pc->TabIndex(), 0);
    pc->OnCanChange = nullptr;

    // A failing OnShow is reported; the page still changes.
    Sheets[1]->OnShow = [](TObject *) { throw Exception(QStringLiteral("broken handler")); };
    log.clear();
    Click(pc, Centre(pc->TabRect(1)).X, Centre(pc->TabRect(1)).Y);
    EXPECT_EQ(pc->ActivePage(), Sheets[1]);
    ASSERT_EQ(Boxes->Count(), 1);
    EXPECT_EQ(Boxes->Last().Text, QStringLiteral("broken handler."));
    EXPECT_EQ(log, QStringList{QStringLiteral("hide 0")});

    // None: no active page and no selected tab, but the page stays on screen.
    pc->SetActivePage(nullptr);
    EXPECT_EQ(pc->ActivePage(), nullptr);
    EXPECT_EQ(pc->TabIndex(), -1);
    EXPECT_TRUE(Sheets[1]->Visible());
    // A sheet of another control is ignored.
    TLoomTabSheet stranger(nullptr);
    pc->SetActivePage(&stranger);
    EXPECT_EQ(pc->ActivePage(), nullptr);

    // Removing an inactive page keeps the page on screen; removing the active
    // one activates the next page with a tab; the last one leaves none.
    pc->SetActivePage(Sheets[1]);
    Sheets[2]->SetLoomPageControl(nullptr);
    EXPECT_EQ(pc->ActivePage(), Sheets[1]);
    EXPECT_EQ(pc->TabIndex(), 1);
    Sheets[2]->SetLoomPageControl(pc);
    EXPECT_EQ(pc->Pages(2), Sheets[2]);
    delete Sheets[1];
    EXPECT_EQ(pc->PageCount(), 2);
    EXPECT_EQ(pc->ActivePage(), Sheets[2]);
    EXPECT_TRUE(Sheets[2]->Visible());
    EXPECT_EQ(pc->TabIndex(), 1);
    Sheets[0]->SetLoomPageControl(nullptr);
    EXPECT_EQ(pc->ActivePage(), Sheets[2]);
    Sheets[2]->SetLoomPageControl(nullptr);
    EXPECT_EQ(pc->ActivePage(), nullptr);
    EXPECT_EQ(pc->PageCount(), 0);
    EXPECT_EQ(pc->Tabs()->Count(), 0);
}

TEST_F(PageControlTest, ADisabledTabRefusesActivation)
{
    TForm *f = NewForm();
    TProbePageControl *pc = AddPageControl(f, {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    int changes = 0;
    pc->OnChange = [&](TObject *) { ++changes; };
    f->Show();
    Sheets[1]->SetTabEnable(false);

    Click(pc, Centre(pc->TabRect(1)).X, Centre(pc->TabRect(1)).Y);
    EXPECT_EQ(pc->ActivePage(), Sheets[0]);
    EXPECT_EQ(pc->TabIndex(), 0) << "the strip stays on the page that is shown";
    EXPECT_EQ(changes, 0);
    pc->SetActivePage(Sheets[1]);
    EXPECT_EQ(pc->ActivePage(), Sheets[0]);
    EXPECT_FALSE(Sheets[1]->Visible());

    // Keys pass over it: Ctrl+Tab, and Left and Right on the focused strip.
    pc->SetFocus();
    PressKey(VK_TAB, ssCtrl);
    EXPECT_EQ(pc->ActivePage(), Sheets[2]);
    EXPECT_EQ(changes, 1);
    PressKey(VK_LEFT);
    EXPECT_EQ(pc->ActivePage(), Sheets[0]);
    EXPECT_EQ(pc->TabIndex(), 0);
    PressKey(VK_RIGHT);
    EXPECT_EQ(pc->ActivePage(), Sheets[2]);
    EXPECT_EQ(pc->TabIndex(), 2);
    PressKey(VK_RIGHT); // the last tab: no wrap
    EXPECT_EQ(pc->ActivePage(), Sheets[2]);
    EXPECT_EQ(changes, 3);

    // The active page cannot be disabled; another one can, and back again.
    try {
        Sheets[2]->SetTabEnable(false);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message, QStringLiteral("Can not disable active tab."));
    }
    EXPECT_TRUE(Sheets[2]->TabEnable());
    Sheets[1]->SetTabEnable(true);
    Click(pc, Centre(pc->TabRect(1)).X, Centre(pc->TabRect(1)).Y);
    EXPECT_EQ(pc->ActivePage(), Sheets[1]);

    // While designing a disabled page can be shown.
    Sheets[0]->SetTabEnable(false);
    pc->SetDesigning(true);
    pc->SetActivePage(Sheets[0]);
    EXPECT_EQ(pc->ActivePage(), Sheets[0]);
    pc->SetDesigning(false);
}

TEST_F(PageControlTest, CtrlTabCyclesThroughThePagesWithTabs)
{
    TForm *f = NewForm();
    TProbePageControl *pc = AddPageControl(
        f, {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Hidden"), QStringLiteral("Four")});
    Sheets[2]->SetTabVisible(false);
    std::vector<TFocusBox *> boxes;
    for (TLoomTabSheet *s : Sheets) {
        auto *b = new TFocusBox(f);
        b->SetParent(s);
        boxes.push_back(b);
    }
    auto *outside = new TFocusBox(f);
    outside->SetParent(f);
    outside->SetBounds(0, 0, 10, 10);
    pc->SetTop(20);
    f->Show();
    boxes[0]->SetFocus();

    const int forward[] = {1, 3, 0, 1};
    for (int expected : forward) {
        PressKey(VK_TAB, ssCtrl);
        EXPECT_EQ(pc->ActivePage(), Sheets[size_t(expected)]);
        // The focus moves into the new page.
        EXPECT_TRUE(boxes[size_t(expected)]->Focused()) << expected;
    }
    PressKey(VK_TAB, ssCtrl | ssShift);
    EXPECT_EQ(pc->ActivePage(), Sheets[0]);
    PressKey(VK_TAB, ssCtrl | ssShift);
    EXPECT_EQ(pc->ActivePage(), Sheets[3]);

    // Plain Tab moves the focus; Ctrl+Tab outside the control changes nothing.
    outside->SetFocus();
    PressKey(VK_TAB, ssCtrl);
    EXPECT_EQ(pc->ActivePage(), Sheets[3]);
}

TEST_F(PageControlTest, ClosingAndReopeningATab)
{
    TForm *f = NewForm();
    f->BeginLoading();
    TProbePageControl *pc = AddPageControl(f, {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    pc->SetTabHoverColor(0xE0E0E0);
    pc->TabMargin()->SetLeftMargin(3);
    f->EndLoading();
    for (TLoomTabSheet *s : Sheets)
        s->SetShowClose(true);
    QStringList log;
    bool allow = false;
    Sheets[1]->OnCanClose = [&](TObject *, bool &can) {
        log << QStringLiteral("can close");
        can = allow;
    };
    Sheets[1]->OnClose = [&](TObject *) { log << QStringLiteral("close"); };
    f->Show();
    pc->SetActivePage(Sheets[1]);
    ProcessMessages();

    // The box of the active tab: (left + LeftMargin + 2, top + TopMargin + 2) to (+14, +13).
    const TRect tab = pc->PageTabRect(1);
    const int bx = tab.Left + 3 + 2, by = tab.Top + 2;
    const TPoint box(bx + 6, by + 5);
    auto pixel = [&](int x, int y) { return Screenshot(pc).pixel(x, y) & 0xFFFFFF; };
    // The active tab's box sits LowerActive (2) pixels lower than its hot spot.
    EXPECT_EQ(pixel(bx, by + 5), Rgb(0x808080)) << "normal look: grey frame";
    pc->SetFocus();
    MouseMove(pc, Centre(tab).X + 8, Centre(tab).Y);
    ProcessMessages();
    MouseMove(pc, box.X, box.Y);
    EXPECT_EQ(pixel(bx, by + 5), Rgb(clBlack)) << "hot look: black frame";
    MouseDown(pc, box.X, box.Y);
    EXPECT_EQ(pixel(bx + 1, by + 5), Rgb(0xC0C0C0)) << "pressed look";

    // Refused: the page stays.
    MouseUp(pc, box.X, box.Y);
    EXPECT_EQ(log, QStringList{QStringLiteral("can close")});
    EXPECT_EQ(pc->ActivePage(), Sheets[1]);
    EXPECT_EQ(pc->PageCount(), 3);

    // Allowed: the next page comes to the front, the sheet is kept by name.
    log.clear();
    allow = true;
    Click(pc, box.X, box.Y);
    EXPECT_EQ(log, (QStringList{QStringLiteral("can close"), QStringLiteral("close")}));
    EXPECT_EQ(pc->ActivePage(), Sheets[2]);
    EXPECT_EQ(pc->PageCount(), 2);
    EXPECT_EQ(Sheets[1]->LoomPageControl(), nullptr);
    EXPECT_EQ(pc->ClosedTabNames(), QStringList{QStringLiteral("TS_1")});

    // A click beside the box only selects.
    Click(pc, Centre(pc->PageTabRect(0)).X + 10, Centre(pc->PageTabRect(0)).Y);
    EXPECT_EQ(pc->ActivePage(), Sheets[0]);
    EXPECT_EQ(pc->PageCount(), 2);

    // Reopened at the end of the pages; again changes nothing; the list keeps the name.
    EXPECT_FALSE(pc->OpenClosedTab(QStringLiteral("TS_9")));
    EXPECT_TRUE(pc->OpenClosedTab(QStringLiteral("TS_1")));
    EXPECT_EQ(pc->PageCount(), 3);
    EXPECT_EQ(pc->Pages(2), Sheets[1]);
    EXPECT_EQ(pc->Tabs()->Get(2), QStringLiteral("Two "));
    EXPECT_TRUE(pc->OpenClosedTab(QStringLiteral("TS_1")));
    EXPECT_EQ(pc->PageCount(), 3);
    EXPECT_EQ(pc->ClosedTabNames(), QStringList{QStringLiteral("TS_1")});
    EXPECT_EQ(pc->ActivePage(), Sheets[0]);

    // A closed sheet freed elsewhere leaves the list.
    pc->SetActivePage(Sheets[1]);
    Click(pc, pc->PageTabRect(2).Left + 3 + 8, pc->PageTabRect(2).Top + 7);
    EXPECT_EQ(pc->PageCount(), 2);
    delete Sheets[1];
    EXPECT_TRUE(pc->ClosedTabNames().isEmpty());
    EXPECT_FALSE(pc->OpenClosedTab(QStringLiteral("TS_1")));

    // With FreeOnClose the sheet is freed.
    pc->SetFreeOnClose(true);
    pc->SetActivePage(Sheets[2]);
    bool freed = false;
    struct Watch : TComponent
    {
        bool *Freed;
        explicit Watch(bool *b) : Freed(b) {}
        void Notification(TComponent *, TOperation op) override
        {
            if (op == opRemove)
                *Freed = true;
        }
    } watch(&freed);
    Sheets[2]->FreeNotification(&watch);
    Click(pc, pc->PageTabRect(1).Left + 3 + 8, pc->PageTabRect(1).Top + 7);
    EXPECT_TRUE(freed);
    EXPECT_EQ(pc->PageCount(), 1);
    EXPECT_EQ(pc->ActivePage(), Sheets[0]);
    EXPECT_TRUE(pc->ClosedTabNames().isEmpty());
}

TEST_F(PageControlTest, TheTabSizerFollowsMarginsOnceLoaded)
{
    TForm *f = NewForm();
    f->BeginLoading();
    TProbePageControl *pc = AddPageControl(f, {QStringLiteral("Nodes     "), QStringLiteral("Variables     ")});
    pc->SetTabPosition(tpLeft);
    pc->TabMargin()->SetTopMargin(10);
    pc->TabMargin()->SetRightMargin(20);
    EXPECT_EQ(pc->TabSizer()->Height(), 0) << "nothing while loading";
    f->EndLoading();
    EXPECT_EQ(pc->TabSizer()->Height(), 30);
    EXPECT_EQ(pc->TabSizer()->Width(), 0);
    const int before = pc->TabRect(0).Height();
    pc->TabMargin()->SetRightMargin(25);
    EXPECT_EQ(pc->TabSizer()->Height(), 35);
    EXPECT_EQ(pc->TabRect(0).Height(), before + 5) << "every tab grows with the sizer";

    // Images add their size along the strip; top tabs take left and right margins.
    TImageList images(nullptr);
    images.SetSize(16, 12);
    pc->SetImages(&images);
    EXPECT_EQ(pc->TabSizer()->Height(), 47);
    pc->SetTabPosition(tpTop);
    EXPECT_EQ(pc->TabSizer()->Width(), 16 + 25);
    pc->TabMargin()->SetLeftMargin(4);
    EXPECT_EQ(pc->TabSizer()->Width(), 16 + 25 + 4);
    pc->SetImages(nullptr);
    EXPECT_EQ(pc->TabSizer()->Width(), 25 + 4);

    // Copying margins does not fire their change event.
    TTabMargin other;
    int events = 0;
    other.OnMarginChange = [&](TMarginSize, TMarginSize, int) { ++events; };
    other.Assign(pc->TabMargin());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(other.RightMargin(), 25);
    other.SetRightMargin(25);
    EXPECT_EQ(events, 0);
    other.SetRightMargin(20);
    EXPECT_EQ(events, 1);
    EXPECT_THROW(other.Assign(pc->Font()), EConvertError);
}

// ---------------------------------------------------------------------------
// Painting

TEST(TabPainter, GradientBandsStopOneStepShortOfTheEndColour)
{
    TBitmap b(8, 32);
    DrawTabGradient(b.Canvas(), 0x000000, 0xFFFFFF, false, Rect(0, 0, 8, 32), 16);
    // Band i starts at row 2i and has channel round(i * 255 / 16).
    for (int i = 0; i < 16; ++i) {
        const int v = int(Round(i * 255.0 / 16));
        EXPECT_EQ(b.Canvas()->Pixels(3, 2 * i), RGB(v, v, v)) << i;
    }
    EXPECT_EQ(b.Canvas()->Pixels(3, 31), 0xEFEFEFu);
    // Steps 0 counts as one band of the start colour; horizontal bands run left to right.
    TBitmap h(32, 4);
    DrawTabGradient(h.Canvas(), clRed, clBlue, true, Rect(0, 0, 32, 4), 0);
    EXPECT_EQ(h.Canvas()->Pixels(31, 2), TColor(clRed));
    DrawTabGradient(h.Canvas(), clRed, clBlue, true, Rect(0, 0, 32, 4), 2);
    EXPECT_EQ(h.Canvas()->Pixels(0, 0), TColor(clRed));
    // Halves round to even: 255 - 127.5 gives 127, 127.5 gives 128.
    EXPECT_EQ(h.Canvas()->Pixels(31, 0), RGB(127, 0, 128));
}

TEST(TabPainter, TabBitmapsStretchTheirMiddleAndLeaveTheKeyOut)
{
    // 6 x 4: rows 0-1 red, row 2 green, row 3 blue; the bottom-left pixel is the key.
    TBitmap tab(6, 4);
    TCanvas *t = tab.Canvas();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            t->SetPixels(x, y, y < 2 ? clRed : y == 2 ? clLime : clBlue);
    t->SetPixels(0, 3, clFuchsia);
    TBitmap dest(10, 12);
    dest.Canvas()->Brush()->SetColor(clWhite);
    dest.Canvas()->FillRect(Rect(0, 0, 10, 12));
    DrawVerticalTabBitmap(&tab, dest.Canvas(), 2, 10, 1);
    TCanvas *d = dest.Canvas();
    // Top half (rows 0-1) at 1-2, rows 1-2 stretched over 6 rows at 3-8, bottom half at 9-10.
    EXPECT_EQ(d->Pixels(4, 1), TColor(clRed));
    EXPECT_EQ(d->Pixels(4, 3), TColor(clRed));
    EXPECT_EQ(d->Pixels(4, 8), TColor(clLime));
    EXPECT_EQ(d->Pixels(4, 9), TColor(clLime));
    EXPECT_EQ(d->Pixels(4, 10), TColor(clBlue));
    EXPECT_EQ(d->Pixels(2, 10), TColor(clWhite)) << "the key colour is left out";
    EXPECT_EQ(d->Pixels(1, 5), TColor(clWhite));
    EXPECT_EQ(t->Pixels(0, 3), TColor(clFuchsia)) << "the source stays as it was";
}

TEST_F(PageControlTest, LeftTabsInTheNetworkEditorsLook)
{
    TForm *f = NewForm(300, 340);
    TProbePageControl *pc = MBusPages(f, {QStringLiteral("Nodes     "), QStringLiteral("Variables     ")});
    f->Show();
    const QImage shot = Screenshot(pc);
    const TRect active = pc->PageTabRect(0), other = pc->PageTabRect(1);
    // The active tab is filled with ActiveColor and opens into the page.
    EXPECT_EQ(shot.pixel(active.Left + 3, active.Top + 6) & 0xFFFFFF, Rgb(clSkyBlue));
    EXPECT_EQ(shot.pixel(active.Right, Centre(active).Y) & 0xFFFFFF, Rgb(0xEDF7F8))
        << "no line between the active tab and the page: the joint is in the page's colour";
    // The other tab: its own colour, the border line on the page side and,
    // being the last tab, the two-pixel separator at its bottom.
    EXPECT_EQ(shot.pixel(other.Left + 3, other.Top + 6) & 0xFFFFFF, Rgb(0xEDF7F8));
    EXPECT_EQ(shot.pixel(other.Right, Centre(other).Y) & 0xFFFFFF, Rgb(0x808080));
    EXPECT_EQ(shot.pixel(Centre(other).X, other.Bottom - 2) & 0xFFFFFF, Rgb(clSkyBlue));
    EXPECT_EQ(shot.pixel(Centre(other).X, other.Bottom - 3) & 0xFFFFFF, Rgb(clSkyBlue));
    EXPECT_TRUE(MatchesGolden(shot, QStringLiteral("pagecontrol_left_dotnet")));

    // The second tab active: the first now precedes it and has no separator.
    Click(pc, Centre(other).X, Centre(other).Y);
    const QImage second = Screenshot(pc);
    EXPECT_EQ(second.pixel(Centre(active).X, active.Bottom - 2) & 0xFFFFFF, Rgb(0xEDF7F8));
}

TEST_F(PageControlTest, TopTabsWithAFramedPageCloseBoxAndRoundEdges)
{
    TForm *f = NewForm(320, 160);
    f->BeginLoading();
    TProbePageControl *pc =
        AddPageControl(f, {QStringLiteral("General  "), QStringLiteral("Ports  "), QStringLiteral("&Access  ")},
                       0, 0, 320, 160);
    pc->SetActiveColor(0xFFF0E0);
    pc->SetActiveColorTo(0xE0B080);
    pc->SetDefaultTabColor(0xF0F0F0);
    pc->SetRoundEdges(true);
    pc->ActiveFont()->SetStyle(fsBold);
    pc->ActiveFont()->SetColor(clNavy);
    pc->SetTabHoverColor(0xC0FFFF);
    pc->SetTabHoverBorder(clTeal);
    f->EndLoading();
    Sheets[0]->SetColor(0xFFF8F0);
    Sheets[0]->SetColorTo(0xE0C0A0);
    Sheets[1]->SetTabColorTo(0xA0A0A0);
    Sheets[1]->SetTabGradientDirection(gdHorizontal);
    Sheets[2]->SetShowClose(true);
    Sheets[2]->SetTextColor(clMaroon);
    f->Show();
    MouseMove(pc, Centre(pc->PageTabRect(2)).X + 10, Centre(pc->PageTabRect(2)).Y);
    EXPECT_EQ(pc->HoverTab(), 2);
    EXPECT_TRUE(MatchesGolden(Screenshot(pc), QStringLiteral("pagecontrol_top")));
}

// The table forms' look (classic tabs on top): the active tab opens into its
// page with no edge line under it, so it stands two pixels deeper than an
// inactive tab, whose bottom is the page's edge.
TEST_F(PageControlTest, TheActiveTabOpensIntoItsPage)
{
    TForm *f = NewForm(300, 120);
    TProbePageControl *pc =
        AddPageControl(f, {QStringLiteral("BACnet in Read"), QStringLiteral("BACnet in Write")}, 0, 0, 300, 120);
    f->Show();
    const QImage Shot = Screenshot(pc);
    const TRect Active = pc->PageTabRect(0), Inactive = pc->PageTabRect(1);
    ASSERT_EQ(Active.Top, Inactive.Top);
    ASSERT_EQ(Active.Bottom, Inactive.Bottom);
    const int Bottom = Active.Bottom;
    const QRgb Face = Rgb(clBtnFace);
    // Under the active tab: its own face down to the page, no edge line.
    for (int Y = Bottom - 1; Y <= Bottom + 1; ++Y)
        EXPECT_EQ(Shot.pixel(Centre(Active).X, Y) & 0xFFFFFF, Face) << "row " << Y;
    // Under the inactive tab: the page's edge.
    EXPECT_NE(Shot.pixel(Centre(Inactive).X, Bottom) & 0xFFFFFF, Face);
    EXPECT_NE(Shot.pixel(Centre(Inactive).X, Bottom + 1) & 0xFFFFFF, Face);
}

// In every position the active classic tab is the tallest: its outer edge
// lies two pixels further from the page than an inactive tab's, and a click
// on the other tab, where the screen shows it, swaps the two.
TEST_F(PageControlTest, TheActiveTabStandsOutOfTheStripInEveryPosition)
{
    const struct
    {
        TTabPosition Pos;
        const char *Name;
    } Cases[] = {{tpTop, "top"}, {tpBottom, "bottom"}, {tpLeft, "left"}, {tpRight, "right"}};
    for (const auto &Case : Cases) {
        TForm *f = NewForm(300, 200);
        f->BeginLoading();
        TProbePageControl *pc =
            AddPageControl(f, {QStringLiteral("Read  "), QStringLiteral("Write  ")}, 0, 0, 300, 200);
        pc->SetTabPosition(Case.Pos);
        pc->SetTabBackGroundColor(0xEDF7F8);
        f->EndLoading();
        f->Show();
        // Distance from the control's outer side to the first painted pixel of
        // the tab, along the line through the tab's middle.
        auto Edge = [&](const QImage &Shot, int Page) {
            const TPoint C = Centre(pc->PageTabRect(Page));
            const int W = Shot.width(), H = Shot.height();
            for (int D = 0; D < std::max(W, H); ++D) {
                QPoint P;
                switch (Case.Pos) {
                case tpTop: P = QPoint(C.X, D); break;
                case tpBottom: P = QPoint(C.X, H - 1 - D); break;
                case tpLeft: P = QPoint(D, C.Y); break;
                case tpRight: P = QPoint(W - 1 - D, C.Y); break;
                }
                if (P.x() < 0 || P.y() < 0 || P.x() >= W || P.y() >= H)
                    break;
                if ((Shot.pixel(P) & 0xFFFFFF) != Rgb(0xEDF7F8))
                    return D;
            }
            return -1;
        };
        const QImage First = Screenshot(pc);
        EXPECT_EQ(Edge(First, 1) - Edge(First, 0), 2) << Case.Name;
        const TPoint Other = Centre(pc->PageTabRect(1));
        ClickOnScreen(pc, Other.X, Other.Y);
        ASSERT_EQ(pc->ActivePageIndex(), 1) << Case.Name;
        const QImage Second = Screenshot(pc);
        EXPECT_EQ(Edge(Second, 0) - Edge(Second, 1), 2) << Case.Name;
        EXPECT_EQ(Edge(Second, 1), Edge(First, 0)) << Case.Name;
    }
}

TEST_F(PageControlTest, ADisabledTabKeepsItsFillWithAGreyCaption)
{
    TForm *f = NewForm(300, 120);
    TProbePageControl *pc = AddPageControl(f, {QStringLiteral("Read  "), QStringLiteral("Write  "),
                                               QStringLiteral("Extra  ")}, 0, 0, 300, 120);
    pc->SetTabStyle(tsDotNet);
    pc->SetActiveColor(clWhite);
    pc->SetDefaultTabColor(0xD8E8F0);
    Sheets[1]->SetTabEnable(false);
    f->Show();
    const QImage shot = Screenshot(pc);
    const TRect r = pc->PageTabRect(1);
    int grey = 0, dark = 0;
    for (int y = r.Top + 2; y < r.Bottom - 1; ++y)
        for (int x = r.Left + 2; x < r.Right - 4; ++x) {
            const QRgb p = shot.pixel(x, y);
            if (qGray(p) < 0x50)
                ++dark;
            else if (qGray(p) < 0xB0)
                ++grey;
        }
    EXPECT_GT(grey, 10) << "a grey caption";
    EXPECT_EQ(dark, 0) << "nothing black in the disabled tab";
    EXPECT_EQ(shot.pixel(r.Left + 2, r.Top + 2) & 0xFFFFFF, Rgb(0xD8E8F0)) << "it keeps its fill";
    EXPECT_TRUE(MatchesGolden(shot, QStringLiteral("pagecontrol_disabled_tab")));
}

TEST_F(PageControlTest, WithoutAVisibleTabTheStripCollapses)
{
    TForm *f = NewForm(200, 100);
    TProbePageControl *pc = AddPageControl(f, {QStringLiteral("Only")}, 0, 0, 200, 100);
    Sheets[0]->SetTabVisible(false);
    f->Show();
    const QImage shot = Screenshot(pc);
    // The page border starts 2 pixels from the top edge.
    EXPECT_EQ(shot.pixel(100, 2) & 0xFFFFFF, Rgb(0x808080));
    EXPECT_EQ(shot.pixel(100, 1) & 0xFFFFFF, Rgb(clBtnFace));
    EXPECT_EQ(shot.pixel(0, 50) & 0xFFFFFF, Rgb(0x808080));
    EXPECT_EQ(shot.pixel(100, 99) & 0xFFFFFF, Rgb(0x808080));
    EXPECT_TRUE(MatchesGolden(shot, QStringLiteral("pagecontrol_no_tab")));
}

// Every position in both styles, with a framed page, a close box and a hidden tab.
TEST_F(PageControlTest, EveryPositionAndStyle)
{
    TForm *f = NewForm(4 * 170 + 10, 2 * 130 + 10);
    const TTabPosition positions[] = {tpTop, tpBottom, tpLeft, tpRight};
    const TTabStyle styles[] = {tsClassic, tsDotNet};
    f->BeginLoading();
    for (int si = 0; si < 2; ++si)
        for (int pi = 0; pi < 4; ++pi) {
            Sheets.clear();
            TProbePageControl *pc = AddPageControl(
                f, {QStringLiteral("One  "), QStringLiteral("Two  "), QStringLiteral("No  "), QStringLiteral("Four  ")},
                5 + pi * 170, 5 + si * 130, 165, 125);
            pc->SetTabPosition(positions[pi]);
            pc->SetMultiLine(true);
            pc->SetTabStyle(styles[si]);
            pc->SetActiveColor(0xFFFFFF);
            pc->SetDefaultTabColor(0xE8E0D8);
            pc->SetTabBackGroundColor(0xF4F4F4);
            pc->TabMargin()->SetLeftMargin(2);
            Sheets[1]->SetColor(0xD0F0D0);
            Sheets[1]->SetShowClose(true);
            Sheets[2]->SetTabVisible(false);
            Sheets[3]->SetTabColorTo(0xB0B0FF);
            pc->SetActivePage(Sheets[1]);
        }
    f->EndLoading();
    f->Show();
    EXPECT_TRUE(MatchesGolden(Screenshot(f), QStringLiteral("pagecontrol_positions_styles")));
}
