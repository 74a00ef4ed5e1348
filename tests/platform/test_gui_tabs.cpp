// Tab strip and page control: selection by mouse and keys with a refusing
// OnChanging, the notifications the parent sees, tab geometry against hit
// testing, and page visibility.

#include "gui_test_controls.h"

#include "platform/ui/tabs.h"

using namespace lwtest;

namespace {

// A parent that refuses every tab change itself.
class TRefusingHost : public TCustomControl
{
public:
    using TCustomControl::TCustomControl;
    void WndProc(TMessage &m) override
    {
        if (m.Msg == WM_NOTIFY && reinterpret_cast<NMHDR *>(m.LParam)->code == TCN_SELCHANGING) {
            m.Result = 1;
            return;
        }
        TCustomControl::WndProc(m);
    }
};

class GuiTabs : public GuiTest
{
protected:
    TTabControl *NewTabs(TForm *f, const QStringList &tabs, TTabPosition pos = tpTop)
    {
        auto *tc = new TTabControl(f);
        tc->SetParent(f);
        tc->SetBounds(10, 10, 280, 150);
        tc->SetTabPosition(pos);
        for (const QString &t : tabs)
            tc->Tabs()->Add(t);
        return tc;
    }
    static TPoint Centre(const TRect &r) { return TPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
};

TEST_F(GuiTabs, MouseAndKeysChangeTheTabUnlessOnChangingRefuses)
{
    TForm *f = NewForm();
    TTabControl *tc = NewTabs(f, {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    EXPECT_EQ(tc->TabIndex(), 0); // the first tab of an empty strip is selected
    QStringList log;
    bool allow = true;
    tc->OnChanging = [&](TObject *, bool &a) {
        log << QStringLiteral("changing %1").arg(tc->TabIndex());
        a = allow;
    };
    tc->OnChange = [&](TObject *) { log << QStringLiteral("change %1").arg(tc->TabIndex()); };
    f->Show();

    TPoint p = Centre(tc->TabRect(2));
    Click(tc, p.X, p.Y);
    EXPECT_EQ(tc->TabIndex(), 2);
    EXPECT_EQ(log, QStringList({QStringLiteral("changing 0"), QStringLiteral("change 2")}));
    EXPECT_TRUE(tc->Focused());

    log.clear();
    allow = false;
    p = Centre(tc->TabRect(0));
    Click(tc, p.X, p.Y);
    EXPECT_EQ(tc->TabIndex(), 2);
    PressKey(VK_LEFT);
    EXPECT_EQ(tc->TabIndex(), 2);
    EXPECT_EQ(log, QStringList({QStringLiteral("changing 2"), QStringLiteral("changing 2")}));

    log.clear();
    allow = true;
    PressKey(VK_LEFT);
    EXPECT_EQ(tc->TabIndex(), 1);
    PressKey(VK_HOME);
    EXPECT_EQ(tc->TabIndex(), 0);
    PressKey(VK_LEFT); // nothing before the first tab: no events
    EXPECT_EQ(tc->TabIndex(), 0);
    PressKey(VK_END);
    EXPECT_EQ(tc->TabIndex(), 2);
    EXPECT_EQ(log, QStringList({QStringLiteral("changing 2"), QStringLiteral("change 1"), QStringLiteral("changing 1"),
                                QStringLiteral("change 0"), QStringLiteral("changing 0"), QStringLiteral("change 2")}));

    // Setting the index from code fires nothing; an index outside the list is ignored.
    log.clear();
    tc->SetTabIndex(1);
    tc->SetTabIndex(7);
    EXPECT_EQ(tc->TabIndex(), 1);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(tc->Perform(TCM_SETCURSEL, 0, 0), 1);
    EXPECT_EQ(tc->Perform(TCM_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GuiTabs, TheParentSeesTheNotificationsAndMayAnswerThem)
{
    TForm *f = NewForm();
    MessageLog plog;
    auto *host = new TLogBox(f, &plog);
    host->SetParent(f);
    host->SetBounds(0, 0, 300, 200);
    auto *tc = new TTabControl(f);
    tc->SetParent(host);
    tc->SetBounds(0, 0, 280, 150);
    tc->Tabs()->Add(QStringLiteral("A"));
    tc->Tabs()->Add(QStringLiteral("B"));
    std::vector<UINT> codes;
    host->OnMessage = [&](TMessage &m) {
        if (m.Msg == WM_NOTIFY) {
            auto *h = reinterpret_cast<NMHDR *>(m.LParam);
            EXPECT_EQ(h->hwndFrom, tc->Handle());
            codes.push_back(h->code);
        }
    };
    int changes = 0;
    tc->OnChange = [&](TObject *) { ++changes; };
    f->Show();
    TPoint p = Centre(tc->TabRect(1));
    Click(tc, p.X, p.Y);
    EXPECT_EQ(codes, std::vector<UINT>({TCN_SELCHANGING, TCN_SELCHANGE}));
    EXPECT_EQ(changes, 1); // reflected back to the control as CN_NOTIFY

    // A parent that answers TCN_SELCHANGING itself stops the change; the
    // control's own OnChanging is not asked.
    auto *refusing = new TRefusingHost(f);
    refusing->SetParent(f);
    refusing->SetBounds(0, 0, 300, 200);
    tc->SetParent(refusing);
    bool asked = false;
    tc->OnChanging = [&](TObject *, bool &) { asked = true; };
    p = Centre(tc->TabRect(0));
    Click(tc, p.X, p.Y);
    EXPECT_EQ(tc->TabIndex(), 1);
    EXPECT_FALSE(asked);
    EXPECT_EQ(changes, 1);
}

TEST_F(GuiTabs, TabRectsAndHitTestingAgree)
{
    struct Case
    {
        TTabPosition Pos;
        bool MultiLine;
        int Width;
    };
    const Case cases[] = {{tpTop, false, 280}, {tpTop, true, 140}, {tpLeft, false, 280}, {tpBottom, true, 140},
                          {tpRight, false, 280}};
    for (const Case &k : cases) {
        SCOPED_TRACE(int(k.Pos) * 10 + int(k.MultiLine));
        TForm *f = NewForm(320, 260);
        TTabControl *tc = NewTabs(f, {QStringLiteral("Nodes"), QStringLiteral("Variables"), QStringLiteral("Options"),
                                      QStringLiteral("A longer caption")},
                                  k.Pos);
        tc->SetMultiLine(k.MultiLine);
        tc->SetBounds(10, 10, k.Width, 220);
        f->Show();
        const TRect client = tc->ClientRect();
        const TRect display = tc->DisplayRect();
        for (int i = 0; i < tc->Tabs()->Count(); ++i) {
            const TRect r = tc->TabRect(i);
            ASSERT_GT(r.Width(), 0);
            ASSERT_GT(r.Height(), 0);
            EXPECT_TRUE(PtInRect(client, TPoint(r.Left, r.Top)));
            EXPECT_TRUE(PtInRect(client, TPoint(r.Right - 1, r.Bottom - 1)));
            // Corners inside, right and bottom edges outside; TCM_ agrees.
            EXPECT_EQ(tc->IndexOfTabAt(r.Left, r.Top), i);
            EXPECT_EQ(tc->IndexOfTabAt(r.Right - 1, r.Bottom - 1), i);
            TTCHitTestInfo hi;
            hi.pt = Centre(r);
            EXPECT_EQ(tc->Perform(TCM_HITTEST, 0, LPARAM(&hi)), i);
            TRect viaMsg;
            EXPECT_EQ(tc->Perform(TCM_GETITEMRECT, WPARAM(i), LPARAM(&viaMsg)), 1);
            EXPECT_EQ(viaMsg, r);
            // Tabs never overlap the pages' area.
            TRect overlap;
            EXPECT_FALSE(IntersectRect(overlap, r, display));
        }
        EXPECT_EQ(tc->IndexOfTabAt(display.Left + 5, display.Top + 5), -1);
        TRect none;
        EXPECT_EQ(tc->Perform(TCM_GETITEMRECT, 9, LPARAM(&none)), 0);
        // Tabs on the left stack downwards in one column; on top they run across.
        if (k.Pos == tpLeft) {
            EXPECT_EQ(tc->TabRect(1).Left, tc->TabRect(0).Left);
            EXPECT_EQ(tc->TabRect(1).Top, tc->TabRect(0).Bottom);
            EXPECT_GE(display.Left, tc->TabRect(0).Right);
        }
        if (k.Pos == tpTop && !k.MultiLine) {
            EXPECT_EQ(tc->TabRect(1).Top, tc->TabRect(0).Top);
            EXPECT_EQ(tc->TabRect(1).Left, tc->TabRect(0).Right);
            EXPECT_GE(display.Top, tc->TabRect(0).Bottom);
        }
        if (k.MultiLine) {
            EXPECT_GT(tc->RowCount(), 1);
            // The selected tab's row lies next to the page.
            const TRect sel = tc->TabRect(tc->TabIndex());
            if (k.Pos == tpTop) {
                EXPECT_EQ(sel.Bottom + 4, display.Top);
            }
            tc->SetTabIndex(3);
            const TRect moved = tc->TabRect(3);
            if (k.Pos == tpTop) {
                EXPECT_EQ(moved.Bottom + 4, display.Top);
            }
            if (k.Pos == tpBottom) {
                EXPECT_EQ(moved.Top - 4, display.Bottom);
            }
        }
        // A display rectangle and its window rectangle convert both ways.
        TRect r = client;
        tc->Perform(TCM_ADJUSTRECT, 0, LPARAM(&r));
        EXPECT_EQ(r, display);
        tc->Perform(TCM_ADJUSTRECT, 1, LPARAM(&r));
        EXPECT_EQ(r, client);
        delete f;
        Forms.clear();
    }
}

TEST_F(GuiTabs, AOneRowStripScrollsToTheSelectedTab)
{
    TForm *f = NewForm();
    QStringList names;
    for (int i = 0; i < 12; ++i)
        names << QStringLiteral("Sheet number %1").arg(i);
    TTabControl *tc = NewTabs(f, names);
    tc->SetWidth(200);
    f->Show();
    EXPECT_EQ(tc->FirstVisibleTab(), 0);
    tc->SetTabIndex(11);
    EXPECT_GT(tc->FirstVisibleTab(), 0);
    const TRect r = tc->TabRect(11);
    EXPECT_LE(r.Right, tc->ClientWidth());
    EXPECT_EQ(tc->IndexOfTabAt(r.Left + 2, r.Top + 2), 11);
    // A tab scrolled out of view is not hit.
    EXPECT_LT(tc->TabRect(0).Right, 0);
    EXPECT_EQ(tc->IndexOfTabAt(tc->ClientWidth() - 5, r.Top + 2), -1); // the scroll buttons
}

TEST_F(GuiTabs, DeletingAndInsertingTabsKeepsTheSelection)
{
    TForm *f = NewForm();
    TTabControl *tc = NewTabs(f, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    tc->SetTabIndex(1);
    tc->Tabs()->Insert(0, QStringLiteral("Z"));
    EXPECT_EQ(tc->TabIndex(), 2);
    tc->Tabs()->Delete(0);
    EXPECT_EQ(tc->TabIndex(), 1);
    tc->Tabs()->Delete(2);
    EXPECT_EQ(tc->TabIndex(), 1);
    tc->Tabs()->Delete(1); // the selected last tab: the new last one
    EXPECT_EQ(tc->TabIndex(), 0);
    tc->Tabs()->Clear();
    EXPECT_EQ(tc->TabIndex(), -1);
}

TEST_F(GuiTabs, OwnerDrawPaintsEveryTabThroughTheEvent)
{
    TForm *f = NewForm();
    TTabControl *tc = NewTabs(f, {QStringLiteral("A"), QStringLiteral("B")});
    tc->SetOwnerDraw(true);
    std::vector<std::pair<int, bool>> drawn;
    tc->OnDrawTab = [&](TCustomTabControl *c, int i, const TRect &r, bool active) {
        drawn.emplace_back(i, active);
        c->Canvas()->Brush()->SetColor(i == 0 ? clRed : clBlue);
        c->Canvas()->FillRect(r);
    };
    f->Show();
    // On an X server the first paint waits for the window's exposure.
    ASSERT_TRUE(WaitUntil([&] { return drawn.size() >= 2; }));
    QImage shot = Screenshot(f);
    const TRect r1 = tc->TabRect(1);
    const QColor c1 = shot.pixelColor(tc->Left() + (r1.Left + r1.Right) / 2, tc->Top() + (r1.Top + r1.Bottom) / 2);
    EXPECT_EQ(c1, QColor(Qt::blue));
    bool sawActive = false;
    for (auto &d : drawn)
        if (d.first == 0)
            sawActive = d.second;
    EXPECT_TRUE(sawActive);
}

TEST_F(GuiTabs, APageControlShowsOnlyTheActiveSheet)
{
    TForm *f = NewForm(300, 220);
    auto *pc = new TPageControl(f);
    pc->SetParent(f);
    pc->SetBounds(0, 0, 300, 220);
    TTabSheet *s[3];
    QStringList shown;
    for (int i = 0; i < 3; ++i) {
        s[i] = new TTabSheet(f);
        s[i]->SetCaption(QStringLiteral("Page %1").arg(i));
        s[i]->SetPageControl(pc);
        s[i]->OnShow = [&shown, i](TObject *) { shown << QStringLiteral("show %1").arg(i); };
        s[i]->OnHide = [&shown, i](TObject *) { shown << QStringLiteral("hide %1").arg(i); };
    }
    f->Show();
    auto visible = [&] {
        QString v;
        for (auto *x : s)
            v += x->Visible() ? QLatin1Char('1') : QLatin1Char('0');
        return v;
    };
    EXPECT_EQ(pc->PageCount(), 3);
    EXPECT_EQ(pc->ActivePage(), s[0]);
    EXPECT_EQ(visible(), QStringLiteral("100"));
    EXPECT_EQ(s[0]->BoundsRect(), pc->DisplayRect());
    EXPECT_EQ(pc->Tabs()->Get(2), QStringLiteral("Page 2"));

    TPoint p = Centre(pc->TabRect(2));
    Click(pc, p.X, p.Y);
    EXPECT_EQ(pc->ActivePage(), s[2]);
    EXPECT_EQ(pc->ActivePageIndex(), 2);
    EXPECT_EQ(visible(), QStringLiteral("001"));
    EXPECT_EQ(shown, QStringList({QStringLiteral("show 2"), QStringLiteral("hide 0")}));

    // A hidden tab shifts later tab indexes, not page indexes.
    s[1]->SetTabVisible(false);
    EXPECT_EQ(pc->Tabs()->Count(), 2);
    EXPECT_EQ(s[2]->TabIndex(), 1);
    EXPECT_EQ(s[2]->PageIndex(), 2);
    EXPECT_EQ(pc->TabIndex(), 1);
    EXPECT_EQ(pc->IndexOfTabAt(Centre(pc->TabRect(1)).X, Centre(pc->TabRect(1)).Y), 1);

    // Ctrl+Tab moves through pages with tabs and wraps.
    pc->SetFocus();
    PressKey(VK_TAB, ssCtrl);
    EXPECT_EQ(pc->ActivePage(), s[0]);
    PressKey(VK_TAB, ssCtrl | ssShift);
    EXPECT_EQ(pc->ActivePage(), s[2]);

    // A disabled sheet's tab cannot be chosen by the mouse.
    s[0]->SetEnabled(false);
    p = Centre(pc->TabRect(0));
    Click(pc, p.X, p.Y);
    EXPECT_EQ(pc->ActivePage(), s[2]);
    s[0]->SetEnabled(true);

    // Caption changes reach the tab; none hides the shown sheet.
    s[0]->SetCaption(QStringLiteral("First"));
    EXPECT_EQ(pc->Tabs()->Get(0), QStringLiteral("First"));
    pc->SetActivePage(nullptr);
    EXPECT_EQ(pc->TabIndex(), -1);
    EXPECT_EQ(visible(), QStringLiteral("000"));
    pc->SetActivePageIndex(1); // no tab, still a page
    EXPECT_EQ(pc->ActivePage(), s[1]);
    EXPECT_EQ(pc->TabIndex(), -1);
    EXPECT_EQ(visible(), QStringLiteral("010"));

    // Moving a page moves its tab; removing the active page activates the next.
    s[2]->SetPageIndex(0);
    EXPECT_EQ(pc->Pages(0), s[2]);
    EXPECT_EQ(pc->Tabs()->Get(0), QStringLiteral("Page 2"));
    EXPECT_THROW(s[2]->SetPageIndex(3), EListError);
    pc->SetActivePage(s[0]);
    delete s[0];
    EXPECT_EQ(pc->PageCount(), 2);
    EXPECT_EQ(pc->ActivePage(), s[2]);
    EXPECT_TRUE(s[2]->Visible());
    EXPECT_EQ(pc->TabIndex(), s[2]->TabIndex());
    // The only page left has no tab, so none becomes active.
    s[2]->SetPageControl(nullptr);
    EXPECT_EQ(pc->ActivePage(), nullptr);
    EXPECT_EQ(pc->PageCount(), 1);
    delete s[2];
    // The control goes first; its remaining sheet must not reach back into it.
    delete pc;
    SUCCEED();
}

TEST_F(GuiTabs, OnChangingRefusalKeepsThePage)
{
    TForm *f = NewForm(300, 220);
    auto *pc = new TPageControl(f);
    pc->SetParent(f);
    pc->SetBounds(0, 0, 300, 220);
    auto *a = new TTabSheet(f);
    a->SetCaption(QStringLiteral("A"));
    a->SetPageControl(pc);
    auto *b = new TTabSheet(f);
    b->SetCaption(QStringLiteral("B"));
    b->SetPageControl(pc);
    // A sheet given the control as parent becomes a page too.
    auto *c = new TTabSheet(f);
    c->SetCaption(QStringLiteral("C"));
    c->SetParent(pc);
    EXPECT_EQ(c->PageControl(), pc);
    EXPECT_EQ(pc->PageCount(), 3);
    EXPECT_EQ(pc->Tabs()->Get(2), QStringLiteral("C"));
    c->SetParent(f);
    EXPECT_EQ(c->PageControl(), nullptr);
    EXPECT_EQ(pc->PageCount(), 2);
    pc->OnChanging = [](TObject *, bool &allow) { allow = false; };
    f->Show();
    TPoint p = Centre(pc->TabRect(1));
    Click(pc, p.X, p.Y);
    EXPECT_EQ(pc->ActivePage(), a);
    EXPECT_TRUE(a->Visible());
    EXPECT_FALSE(b->Visible());
    pc->SetFocus();
    PressKey(VK_TAB, ssCtrl);
    EXPECT_EQ(pc->ActivePage(), a);
}

} // namespace
