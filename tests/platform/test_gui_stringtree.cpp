// String tree: lazy node initialisation and freeing, text per column, check
// boxes with tristate tracking, keyboard and scrolling.

#include "gui_test_controls.h"

#include "platform/ui/stringtree.h"
#include "platform/ui/treeview.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>

using namespace lwtest;

namespace {

struct TRec
{
    QString Caption;
    bool Check = false;
};

class GuiStringTree : public GuiTest
{
protected:
    std::map<PVirtualNode, int> Inits, Frees;
    std::vector<std::pair<PVirtualNode, int>> TextAsks;

    TVirtualStringTree *NewTree(TForm *f, int columns = 0)
    {
        auto *t = new TVirtualStringTree(f);
        t->SetParent(f);
        t->SetBounds(0, 0, f->ClientWidth(), f->ClientHeight());
        t->SetNodeDataSize(int(sizeof(TRec)));
        for (int i = 0; i < columns; ++i) {
            TVirtualTreeColumn *c = t->Header()->Columns()->Add();
            c->Text = QStringLiteral("Col %1").arg(i);
            c->Width = 90;
        }
        if (columns)
            t->Header()->Options |= hoVisible;
        t->OnInitNode = [this](TVirtualStringTree *s, PVirtualNode parent, PVirtualNode n, TVirtualNodeInitStates &) {
            ++Inits[n];
            auto *r = new (s->GetNodeData(n)) TRec;
            const int level = s->GetNodeLevel(n);
            r->Caption = QStringLiteral("L%1 #%2").arg(level).arg(n->Index);
            EXPECT_EQ(parent, s->NodeParent(n));
            if (level < 2) {
                n->CheckType = TCheckType::ctTriStateCheckBox;
                n->CheckState = csCheckedNormal;
            }
        };
        t->OnFreeNode = [this](TVirtualStringTree *s, PVirtualNode n) {
            ++Frees[n];
            s->GetNodeData<TRec>(n)->~TRec();
        };
        t->OnGetText = [this](TVirtualStringTree *s, PVirtualNode n, int col, TVSTTextType, QString &text) {
            TextAsks.emplace_back(n, col);
            text = s->GetNodeData<TRec>(n)->Caption + QStringLiteral("/%1").arg(col);
        };
        return t;
    }
    // Roots with children with grandchildren, as the scan results are built.
    std::vector<PVirtualNode> Build(TVirtualStringTree *t, int roots, int kids, int grand)
    {
        std::vector<PVirtualNode> all;
        t->BeginUpdate();
        for (int i = 0; i < roots; ++i) {
            PVirtualNode r = t->AddChild(nullptr);
            all.push_back(r);
            for (int j = 0; j < kids; ++j) {
                PVirtualNode k = t->AddChild(r);
                all.push_back(k);
                for (int g = 0; g < grand; ++g)
                    all.push_back(t->AddChild(k));
            }
        }
        t->EndUpdate();
        return all;
    }
    bool EachOnce(const std::map<PVirtualNode, int> &m) const
    {
        for (auto &e : m)
            if (e.second != 1)
                return false;
        return true;
    }
};

TEST_F(GuiStringTree, NodesAreInitialisedAndFreedOncePerNode)
{
    TForm *f = NewForm(300, 200);
    TVirtualStringTree *t = NewTree(f);
    std::vector<PVirtualNode> all = Build(t, 2, 3, 12);
    // Adding children initialised their parents, nothing else yet.
    EXPECT_EQ(Inits.size(), 8u);
    EXPECT_TRUE(t->IsInitialized(all[0]));
    EXPECT_FALSE(t->IsInitialized(all[2]));
    EXPECT_EQ(t->TotalCount(), 2u + 6u + 72u);
    EXPECT_EQ(t->ChildCount(all[0]), 3u);

    // Showing the tree initialises the rows it paints (roots only: collapsed).
    f->Show();
    ProcessMessages();
    t->FullExpand();
    t->Repaint();
    ProcessMessages();
    EXPECT_GT(Inits.size(), 8u);
    EXPECT_TRUE(EachOnce(Inits));
    // Text asked for a node not yet shown initialises it first.
    PVirtualNode last = t->GetLast();
    EXPECT_EQ(t->Text(last, NoColumn), QStringLiteral("L2 #11/-1"));
    EXPECT_TRUE(t->IsInitialized(last));

    // Deleting a subtree frees every initialised node in it, children first.
    // The focus inside the subtree goes with it, and the tree says so.
    t->SetFocusedNode(all[2]);
    PVirtualNode told = all[2];
    t->OnFocusChanged = [&](TVirtualStringTree *, PVirtualNode n, int) { told = n; };
    const size_t before = Frees.size();
    t->DeleteNode(all[1]); // a level-1 node with 12 children
    EXPECT_EQ(t->FocusedNode(), nullptr);
    EXPECT_EQ(told, nullptr);
    EXPECT_EQ(Frees.size() - before, size_t(1 + std::count_if(all.begin() + 2, all.begin() + 14, [&](PVirtualNode n) {
                                                    return Inits.count(n) != 0;
                                                })));
    EXPECT_EQ(t->ChildCount(all[0]), 2u);

    t->Clear();
    EXPECT_EQ(t->RootNodeCount(), 0u);
    EXPECT_EQ(Frees.size(), Inits.size());
    EXPECT_TRUE(EachOnce(Frees));

    // Nodes made by RootNodeCount are initialised when shown; destroying the
    // tree frees them.
    Inits.clear();
    Frees.clear();
    t->SetRootNodeCount(4);
    t->Repaint();
    ProcessMessages();
    EXPECT_EQ(Inits.size(), 4u);
    t->SetRootNodeCount(2);
    EXPECT_EQ(Frees.size(), 2u);
    delete t;
    EXPECT_EQ(Frees.size(), 4u);
    EXPECT_TRUE(EachOnce(Frees));
}

// Many nodes, deleted and added in the middle: places among siblings stay
// 0, 1, 2 ..., a new node's data area is empty even where a deleted node's
// was, and a free handler may delete the tree's last other node.
TEST_F(GuiStringTree, NodesKeepTheirPlacesThroughDeletesAndInserts)
{
    TVirtualStringTree t(nullptr);
    t.SetNodeDataSize(16);
    const auto PlacesInOrder = [&](PVirtualNode parent) {
        unsigned i = 0;
        for (PVirtualNode c = parent->FirstChild; c; c = c->NextSibling)
            if (c->Index != i++)
                return false;
        return i == t.ChildCount(parent);
    };
    PVirtualNode root = t.AddChild(nullptr);
    std::vector<PVirtualNode> kids;
    for (int i = 0; i < 600; ++i) {
        kids.push_back(t.AddChild(root));
        std::memset(t.GetNodeData(kids.back()), 0xAB, 16);
    }
    EXPECT_TRUE(PlacesInOrder(root));
    EXPECT_EQ(kids[599]->Index, 599u);
    t.DeleteNode(kids[5]);
    t.DeleteNode(kids[300]);
    t.DeleteNode(kids[599]);
    EXPECT_TRUE(PlacesInOrder(root));
    EXPECT_EQ(kids[598]->Index, 596u);
    PVirtualNode first = t.InsertNode(kids[0], true);
    PVirtualNode middle = t.InsertNode(kids[200], false);
    PVirtualNode last = t.AddChild(root);
    EXPECT_TRUE(PlacesInOrder(root));
    EXPECT_EQ(first->Index, 0u);
    EXPECT_EQ(middle->Index, kids[200]->Index + 1);
    EXPECT_EQ(last->Index, t.ChildCount(root) - 1);
    for (PVirtualNode n : {first, middle, last}) {
        const auto *d = static_cast<const unsigned char *>(t.GetNodeData(n));
        EXPECT_EQ(std::count(d, d + 16, 0), 16) << "a new node's data is zero";
        EXPECT_EQ(reinterpret_cast<uintptr_t>(d) % alignof(std::max_align_t), 0u) << "and holds any type";
    }

    // Deleting A frees A1, whose handler deletes B: the tree is empty
    // while A is still being freed.
    t.Clear();
    PVirtualNode a = t.AddChild(nullptr);
    PVirtualNode a1 = t.AddChild(a);
    (void)t.Text(a1, NoColumn); // initialises it, so that it is freed through the handler
    PVirtualNode b = t.AddChild(nullptr);
    std::vector<PVirtualNode> freed;
    t.OnFreeNode = [&](TVirtualStringTree *s, PVirtualNode n) {
        freed.push_back(n);
        if (n == a1)
            s->DeleteNode(b);
    };
    t.DeleteNode(a);
    EXPECT_EQ(t.RootNodeCount(), 0u);
    EXPECT_EQ(freed, (std::vector<PVirtualNode>{a1, a}));
    PVirtualNode again = t.AddChild(nullptr);
    EXPECT_EQ(again->Index, 0u);
}

TEST_F(GuiStringTree, TextIsAskedPerColumn)
{
    TForm *f = NewForm(300, 200);
    TVirtualStringTree *t = NewTree(f, 3);
    std::vector<PVirtualNode> all = Build(t, 2, 0, 0);
    f->Show();
    TextAsks.clear();
    t->Repaint();
    ProcessMessages();
    for (PVirtualNode n : all)
        for (int c = 0; c < 3; ++c)
            EXPECT_NE(std::find(TextAsks.begin(), TextAsks.end(), std::make_pair(n, c)), TextAsks.end())
                << "node " << n->Index << " column " << c;
    EXPECT_EQ(t->Text(all[1], 2), QStringLiteral("L0 #1/2"));
    // Columns lie side by side; a hit in the third column names it.
    int column = -5;
    const TRect row = t->GetDisplayRect(all[0]);
    t->GetHitPart(200, row.Top + 2, nullptr, &column);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(t->GetNodeAt(10, row.Top + 2), all[0]);
    EXPECT_GE(row.Top, t->Header()->Height); // below the header
}

TEST_F(GuiStringTree, CheckBoxesToggleByClickAndSpaceWithTristateTracking)
{
    TForm *f = NewForm(300, 300);
    TVirtualStringTree *t = NewTree(f);
    t->TreeOptions.MiscOptions |= toCheckSupport | toAutoTristateTracking;
    std::vector<PVirtualNode> all = Build(t, 1, 2, 1); // root, kid, grand, kid, grand
    PVirtualNode root = all[0], kidA = all[1], kidB = all[3];
    t->FullExpand();
    std::vector<std::pair<PVirtualNode, TCheckState>> checked;
    t->OnChecked = [&](TVirtualStringTree *s, PVirtualNode n) { checked.emplace_back(n, s->CheckState(n)); };
    f->Show();
    ProcessMessages();
    ASSERT_EQ(t->CheckState(kidA), csCheckedNormal);
    ASSERT_EQ(t->CheckType(all[2]), TCheckType::ctNone);

    // Unticking one child leaves the parent mixed.
    TRect box = t->GetCheckBoxRect(kidA);
    EXPECT_EQ(t->GetHitPart(box.Left + 3, box.Top + 3), TVirtualStringTree::hpCheckBox);
    Click(t, box.Left + 3, box.Top + 3);
    EXPECT_EQ(t->CheckState(kidA), csUncheckedNormal);
    EXPECT_EQ(t->CheckState(root), csMixedNormal);
    EXPECT_EQ(checked, (std::vector<std::pair<PVirtualNode, TCheckState>>{{kidA, csUncheckedNormal},
                                                                          {root, csMixedNormal}}));

    // Space on the focused root ticks it and, through it, both children.
    checked.clear();
    TRect label = t->GetDisplayRect(root);
    Click(t, box.Right + 40, label.Top + 3);
    EXPECT_EQ(t->FocusedNode(), root);
    PressKey(VK_SPACE);
    EXPECT_EQ(t->CheckState(root), csCheckedNormal);
    EXPECT_EQ(t->CheckState(kidA), csCheckedNormal);
    EXPECT_EQ(t->CheckState(kidB), csCheckedNormal);
    ASSERT_FALSE(checked.empty());
    EXPECT_EQ(checked.front().first, root);

    // Space again clears all; OnChecking may refuse.
    PressKey(VK_SPACE);
    EXPECT_EQ(t->CheckState(kidB), csUncheckedNormal);
    t->OnChecking = [](TVirtualStringTree *, PVirtualNode, TCheckState &, bool &allowed) { allowed = false; };
    PressKey(VK_SPACE);
    EXPECT_EQ(t->CheckState(root), csUncheckedNormal);
    // A click on the text does not toggle.
    t->OnChecking = nullptr;
    Click(t, box.Right + 40, label.Top + 3);
    EXPECT_EQ(t->CheckState(root), csUncheckedNormal);
}

TEST_F(GuiStringTree, KeysMoveTheFocusAndTheViewFollows)
{
    TForm *f = NewForm(200, 120);
    TVirtualStringTree *t = NewTree(f);
    std::vector<PVirtualNode> all = Build(t, 20, 2, 0);
    std::vector<PVirtualNode> focusLog;
    t->OnFocusChanged = [&](TVirtualStringTree *, PVirtualNode n, int) { focusLog.push_back(n); };
    f->Show();
    t->SetFocus();
    PressKey(VK_DOWN);
    EXPECT_EQ(t->FocusedNode(), t->GetFirst());
    EXPECT_TRUE(t->Selected(t->GetFirst()));
    PressKey(VK_RIGHT); // expands
    EXPECT_TRUE(t->Expanded(t->GetFirst()));
    PressKey(VK_RIGHT); // to the first child
    EXPECT_EQ(t->FocusedNode(), t->GetFirstChild(t->GetFirst()));
    PressKey(VK_LEFT); // back to the parent
    EXPECT_EQ(t->FocusedNode(), t->GetFirst());
    PressKey(VK_END);
    EXPECT_EQ(t->FocusedNode(), t->GetLastChild(nullptr));
    EXPECT_GT(t->OffsetY(), 0);
    const TRect r = t->GetDisplayRect(t->FocusedNode());
    EXPECT_LE(r.Bottom, t->ClientHeight());
    EXPECT_GE(r.Top, 0);
    EXPECT_EQ(focusLog.size(), 4u);
    PressKey(VK_HOME);
    EXPECT_EQ(t->OffsetY(), 0);

    // A double click toggles a parent's expansion; the wheel scrolls.
    const TRect first = t->GetDisplayRect(t->GetFirst());
    DoubleClick(t, 60, first.Top + 3);
    EXPECT_FALSE(t->Expanded(t->GetFirst()));
    Wheel(t, -120);
    EXPECT_GT(t->OffsetY(), 0);

    // Iteration visits every node in order.
    int n = 0;
    for (PVirtualNode p = t->GetFirst(); p; p = t->GetNext(p))
        EXPECT_EQ(p, all[size_t(n++)]);
    EXPECT_EQ(n, int(all.size()));
    EXPECT_EQ(t->GetNextSibling(all[0]), all[3]);
    EXPECT_EQ(t->GetPrevious(all[3]), all[2]);
}

} // namespace

// The tree view over the string tree: lines with their own text and data,
// added at the end of their level; a click selects and tells OnChange; a
// deleted line takes its children with it.
TEST_F(GuiStringTree, TreeViewLinesSelectionAndDeletion)
{
    TForm *f = NewForm(300, 200);
    auto *t = new TTreeView(f);
    t->SetParent(f);
    t->SetBounds(0, 0, 300, 200);
    f->Show();
    int Tag = 7;
    TTreeNode *Root = t->Items()->Add(nullptr, "Root");
    TTreeNode *A = t->Items()->AddChild(Root, "A");
    TTreeNode *B = t->Items()->AddChild(Root, "B");
    TTreeNode *A1 = t->Items()->AddChild(A, "A1");
    TTreeNode *C = t->Items()->Add(A, "C"); // a sibling of A: at the end of Root's children
    C->Data = &Tag;
    EXPECT_EQ(t->Items()->Count(), 5);
    EXPECT_EQ(Root->Count(), 3);
    EXPECT_EQ(Root->Item(2), C);
    EXPECT_EQ(C->Index(), 2);
    EXPECT_EQ(A1->Parent(), A);
    EXPECT_EQ(A1->Level(), 2);
    EXPECT_EQ(Root->Parent(), nullptr);
    Root->Expand(false);
    std::vector<TTreeNode *> Changes;
    t->OnChange = [&](TObject *, TTreeNode *N) { Changes.push_back(N); };
    const TRect R = t->GetDisplayRect(C->VirtualNode());
    Click(t, R.Left + 30, R.Top + 4);
    EXPECT_EQ(t->Selected(), C);
    EXPECT_EQ(*static_cast<int *>(t->Selected()->Data), 7);
    ASSERT_EQ(Changes.size(), 1u);
    EXPECT_EQ(Changes[0], C);
    PressKey(VK_UP);
    EXPECT_EQ(t->Selected(), B);
    B->SetText("B2");
    EXPECT_EQ(t->Text(B->VirtualNode(), NoColumn), "B2");
    A->Delete();
    EXPECT_EQ(t->Items()->Count(), 3);
    EXPECT_EQ(Root->Item(0), B);
    EXPECT_EQ(B->Index(), 0);
    t->Items()->Clear();
    EXPECT_EQ(t->Items()->GetFirstNode(), nullptr);
}
