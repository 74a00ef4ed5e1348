#include "platform/ui/treeview.h"

TTreeView::TTreeView(TComponent *AOwner) : TVirtualStringTree(AOwner), m_items(this)
{
    SetNodeDataSize(int(sizeof(TTreeNode *)));
    TreeOptions.MiscOptions = toToggleOnDblClick | toReadOnly;
    OnGetText = [](TVirtualStringTree *Tree, PVirtualNode Node, int, TVSTTextType, QString &Text) {
        if (const TTreeNode *N = NodeOf(Tree, Node))
            Text = N->Text();
    };
    OnGetImageIndex = [](TVirtualStringTree *Tree, PVirtualNode Node, TVTImageKind Kind, int, bool &,
                         int &Index) {
        if (const TTreeNode *N = NodeOf(Tree, Node); N && (Kind == ikNormal || Kind == ikSelected))
            Index = N->ImageIndex;
    };
    OnFreeNode = [](TVirtualStringTree *Tree, PVirtualNode Node) { delete NodeOf(Tree, Node); };
    TVirtualStringTree::OnChange = [this](TVirtualStringTree *, PVirtualNode) {
        if (OnChange)
            OnChange(this, Selected());
    };
}

TTreeView::~TTreeView()
{
    // The lines go while this class's free handler can still see them.
    Clear();
}

TTreeNode *TTreeView::NodeOf(const TVirtualStringTree *Tree, PVirtualNode Node)
{
    if (!Node || Node == const_cast<TVirtualStringTree *>(Tree)->RootNode())
        return nullptr;
    TTreeNode *const *P = Tree->GetNodeData<TTreeNode *>(Node);
    return P ? *P : nullptr;
}

TTreeNode *TTreeView::Make(PVirtualNode Node, const QString &Text)
{
    TTreeNode *N = new TTreeNode(this, Node);
    N->m_text = Text;
    *GetNodeData<TTreeNode *>(Node) = N;
    // Initialised now, so that the free handler sees every line.
    InitNode(Node);
    return N;
}

TTreeNode *TTreeView::Selected() const
{
    return NodeOf(this, GetFirstSelected());
}

void TTreeView::SetSelected(TTreeNode *Node)
{
    if (!Node) {
        ClearSelection();
        return;
    }
    TVirtualStringTree::SetSelected(Node->m_node, true);
    SetFocusedNode(Node->m_node);
}

TTreeNode *TTreeView::GetTreeNodeAt(int X, int Y) { return NodeOf(this, GetNodeAt(X, Y)); }

// ---- TTreeNodes

TTreeNode *TTreeNodes::Add(TTreeNode *Sibling, const QString &Text)
{
    return AddChild(Sibling ? Sibling->Parent() : nullptr, Text);
}

TTreeNode *TTreeNodes::AddChild(TTreeNode *Parent, const QString &Text)
{
    return m_tree->Make(m_tree->TVirtualStringTree::AddChild(Parent ? Parent->m_node : nullptr), Text);
}

void TTreeNodes::Clear() { m_tree->Clear(); }

int TTreeNodes::Count() const { return int(m_tree->TotalCount()); }

TTreeNode *TTreeNodes::GetFirstNode() const { return TTreeView::NodeOf(m_tree, m_tree->GetFirst()); }

void TTreeNodes::BeginUpdate() { m_tree->BeginUpdate(); }

void TTreeNodes::EndUpdate() { m_tree->EndUpdate(); }

// ---- TTreeNode

void TTreeNode::SetText(const QString &Value)
{
    if (m_text == Value)
        return;
    m_text = Value;
    m_tree->Invalidate();
}

TTreeNode *TTreeNode::Parent() const { return TTreeView::NodeOf(m_tree, m_tree->NodeParent(m_node)); }

int TTreeNode::Count() const { return int(m_node->ChildCount); }

TTreeNode *TTreeNode::Item(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    PVirtualNode N = m_node->FirstChild;
    for (int i = 0; i < Index && N; ++i)
        N = N->NextSibling;
    return TTreeView::NodeOf(m_tree, N);
}

TTreeNode *TTreeNode::GetFirstChild() const { return TTreeView::NodeOf(m_tree, m_node->FirstChild); }

TTreeNode *TTreeNode::GetNextSibling() const { return TTreeView::NodeOf(m_tree, m_node->NextSibling); }

int TTreeNode::Index() const { return int(m_node->Index); }

int TTreeNode::Level() const { return m_tree->GetNodeLevel(m_node); }

bool TTreeNode::Expanded() const { return m_tree->TVirtualStringTree::Expanded(m_node); }

void TTreeNode::Expand(bool Recurse)
{
    if (Recurse)
        m_tree->FullExpand(m_node);
    else
        m_tree->SetExpanded(m_node, true);
}

void TTreeNode::Collapse(bool Recurse)
{
    if (Recurse)
        m_tree->FullCollapse(m_node);
    else
        m_tree->SetExpanded(m_node, false);
}

bool TTreeNode::Selected() const { return m_tree->TVirtualStringTree::Selected(m_node); }

void TTreeNode::Delete() { m_tree->DeleteNode(m_node); }
