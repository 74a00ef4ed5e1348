#include "platform/ui/stringtree.h"

#include "platform/ui/images.h"
#include "platform/ui/scrollbar.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

namespace {
constexpr int kCheckSize = 13;
constexpr int kButtonSize = 9;
constexpr int kScrollWidth = 17;
} // namespace

// ---------------------------------------------------------------------------
// Columns

TVirtualTreeColumn *TVirtualTreeColumns::Add()
{
    m_columns.push_back(std::make_unique<TVirtualTreeColumn>());
    m_columns.back()->Index = int(m_columns.size()) - 1;
    m_tree->Invalidate();
    return m_columns.back().get();
}

TVirtualTreeColumn *TVirtualTreeColumns::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return m_columns[size_t(Index)].get();
}

void TVirtualTreeColumns::Delete(int Index)
{
    Items(Index);
    m_columns.erase(m_columns.begin() + Index);
    for (int i = 0; i < Count(); ++i)
        m_columns[size_t(i)]->Index = i;
    m_tree->Invalidate();
}

void TVirtualTreeColumns::Clear()
{
    m_columns.clear();
    m_tree->Invalidate();
}

int TVirtualTreeColumns::Left(int Index) const
{
    int x = 0;
    for (int i = 0; i < Index && i < Count(); ++i)
        if (m_columns[size_t(i)]->Visible)
            x += m_columns[size_t(i)]->Width;
    return x;
}

int TVirtualTreeColumns::TotalWidth() const { return Left(Count()); }

// ---------------------------------------------------------------------------
// Nodes

TVirtualStringTree::TVirtualStringTree(TComponent *AOwner) : TCustomControl(AOwner), m_header(this)
{
    ControlStyle = ControlStyle | csOpaque;
    SetTabStop(true);
    SetColor(clWindow);
    m_root.States = vsInitialized | vsExpanded | vsVisible;
    SetBounds(Left(), Top(), 200, 100);
}

TVirtualStringTree::~TVirtualStringTree()
{
    // Handlers see the tree whole while its nodes are freed.
    m_destroying = true;
    m_focused = nullptr;
    while (m_root.LastChild)
        DeleteNode(m_root.LastChild);
}

void TVirtualStringTree::SetNodeDataSize(int Value)
{
    if (Value < 0 || Value == m_nodeDataSize)
        return;
    if (m_root.ChildCount != 0)
        throw EInvalidOperation(QStringLiteral("NodeDataSize cannot change while the tree has nodes"));
    ReleaseNodes(); // the slots were cut for the old size
    m_nodeDataSize = Value;
}

void *TVirtualStringTree::GetNodeData(PVirtualNode Node) const
{
    if (!Node || Node == &m_root || m_nodeDataSize <= 0)
        return nullptr;
    return Node->Data;
}

namespace {
constexpr size_t kNodesPerBlock = 256;

// A node's slot: the node, then its data area, aligned for any type.
constexpr size_t kAlign = alignof(std::max_align_t);
constexpr size_t kDataOffset = (sizeof(TVirtualNode) + kAlign - 1) / kAlign * kAlign;

size_t SlotSize(int DataSize)
{
    return (kDataOffset + size_t(DataSize) + kAlign - 1) / kAlign * kAlign;
}
} // namespace

PVirtualNode TVirtualStringTree::NewNode()
{
    std::byte *slot;
    if (m_freeNodes) {
        slot = reinterpret_cast<std::byte *>(m_freeNodes);
        m_freeNodes = m_freeNodes->NextSibling;
    } else {
        if (m_blocks.empty() || m_blockUsed == kNodesPerBlock) {
            m_blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(SlotSize(m_nodeDataSize) * kNodesPerBlock));
            m_blockUsed = 0;
        }
        slot = m_blocks.back().get() + SlotSize(m_nodeDataSize) * m_blockUsed++;
    }
    auto *n = new (slot) TVirtualNode;
    if (m_nodeDataSize > 0) {
        n->Data = slot + kDataOffset;
        std::memset(n->Data, 0, size_t(m_nodeDataSize));
    }
    return n;
}

void TVirtualStringTree::ReleaseNodes()
{
    m_blocks.clear();
    m_blockUsed = 0;
    m_freeNodes = nullptr;
}

// A freed node stays an object (it holds nothing to destroy) that links the
// free slots.
static_assert(std::is_trivially_destructible_v<TVirtualNode>);

void TVirtualStringTree::DisposeNode(PVirtualNode Node)
{
    Node->NextSibling = m_freeNodes;
    m_freeNodes = Node;
}

void TVirtualStringTree::LinkChild(PVirtualNode Parent, PVirtualNode Node, PVirtualNode Before)
{
    Node->Parent = Parent;
    if (!Before) {
        Node->PrevSibling = Parent->LastChild;
        if (Parent->LastChild)
            Parent->LastChild->NextSibling = Node;
        else
            Parent->FirstChild = Node;
        Parent->LastChild = Node;
    } else {
        Node->NextSibling = Before;
        Node->PrevSibling = Before->PrevSibling;
        if (Before->PrevSibling)
            Before->PrevSibling->NextSibling = Node;
        else
            Parent->FirstChild = Node;
        Before->PrevSibling = Node;
    }
    ++Parent->ChildCount;
    Parent->States |= vsHasChildren;
    Renumber(Node);
}

void TVirtualStringTree::Renumber(PVirtualNode From)
{
    unsigned i = From && From->PrevSibling ? From->PrevSibling->Index + 1 : 0;
    for (PVirtualNode c = From; c; c = c->NextSibling)
        c->Index = i++;
}

// A data pointer is refused before a node is made when the data area cannot
// hold it.
static void CheckDataPointer(void *Data, int DataSize)
{
    if (Data && DataSize < int(sizeof(void *)))
        throw EInvalidOperation(QStringLiteral("The node data area cannot hold the data pointer"));
}

// Puts Data (when given) into a new node's data area.
static void StoreDataPointer(PVirtualNode n, void *Data)
{
    if (Data)
        std::memcpy(n->Data, &Data, sizeof(void *));
}

PVirtualNode TVirtualStringTree::AddChild(PVirtualNode Parent, void *Data)
{
    if (!Parent)
        Parent = &m_root;
    // A parent learns of its first child already initialised.
    CheckDataPointer(Data, m_nodeDataSize);
    InitNode(Parent);
    PVirtualNode n = NewNode();
    StoreDataPointer(n, Data);
    LinkChild(Parent, n, nullptr);
    Changed();
    return n;
}

PVirtualNode TVirtualStringTree::InsertNode(PVirtualNode Node, bool Before, void *Data)
{
    if (!Node || Node == &m_root)
        return AddChild(nullptr, Data);
    CheckDataPointer(Data, m_nodeDataSize);
    PVirtualNode n = NewNode();
    StoreDataPointer(n, Data);
    LinkChild(Node->Parent, n, Before ? Node : Node->NextSibling);
    Changed();
    return n;
}

void TVirtualStringTree::FreeNode(PVirtualNode Node)
{
    Node->States |= vsDeleting;
    while (Node->LastChild) {
        PVirtualNode c = Node->LastChild;
        Node->LastChild = c->PrevSibling;
        if (Node->LastChild)
            Node->LastChild->NextSibling = nullptr;
        else
            Node->FirstChild = nullptr;
        --Node->ChildCount;
        FreeNode(c);
    }
    if (Node == m_focused)
        m_focused = nullptr;
    if ((Node->States & vsInitialized) && OnFreeNode)
        OnFreeNode(this, Node);
    DisposeNode(Node);
}

void TVirtualStringTree::DeleteNode(PVirtualNode Node)
{
    if (!Node || Node == &m_root)
        return;
    PVirtualNode p = Node->Parent;
    PVirtualNode next = Node->NextSibling;
    if (Node->PrevSibling)
        Node->PrevSibling->NextSibling = Node->NextSibling;
    else
        p->FirstChild = Node->NextSibling;
    if (Node->NextSibling)
        Node->NextSibling->PrevSibling = Node->PrevSibling;
    else
        p->LastChild = Node->PrevSibling;
    --p->ChildCount;
    Renumber(next);
    // Freeing clears the focus when the focused node was in the subtree.
    const bool hadFocus = m_focused != nullptr;
    ++m_freeing;
    FreeNode(Node);
    // A free handler may delete other nodes: the blocks go only after the
    // outermost deletion.
    if (--m_freeing == 0 && !m_root.FirstChild)
        ReleaseNodes();
    if (hadFocus && !m_focused && !m_destroying && OnFocusChanged)
        OnFocusChanged(this, m_focused, m_focusedColumn);
    if (!m_destroying)
        Changed();
}

void TVirtualStringTree::DeleteChildren(PVirtualNode Node)
{
    if (!Node)
        Node = &m_root;
    while (Node->LastChild)
        DeleteNode(Node->LastChild);
    if (Node != &m_root)
        Node->States &= ~unsigned(vsHasChildren);
}

void TVirtualStringTree::Clear()
{
    BeginUpdate();
    DeleteChildren(&m_root);
    m_offsetX = m_offsetY = 0;
    EndUpdate();
}

unsigned TVirtualStringTree::ChildCount(PVirtualNode Node) const { return Node ? Node->ChildCount : m_root.ChildCount; }

void TVirtualStringTree::SetChildCount(PVirtualNode Node, unsigned Count)
{
    if (!Node)
        Node = &m_root;
    BeginUpdate();
    while (Node->ChildCount > Count)
        DeleteNode(Node->LastChild);
    while (Node->ChildCount < Count)
        LinkChild(Node, NewNode(), nullptr);
    if (Count == 0 && Node != &m_root)
        Node->States &= ~unsigned(vsHasChildren);
    EndUpdate();
}

void TVirtualStringTree::SetRootNodeCount(unsigned Value) { SetChildCount(&m_root, Value); }

unsigned TVirtualStringTree::TotalCount() const
{
    unsigned n = 0;
    for (PVirtualNode p = GetFirst(); p; p = GetNext(p))
        ++n;
    return n;
}

void TVirtualStringTree::InitNode(PVirtualNode Node)
{
    if (!Node || (Node->States & vsInitialized))
        return;
    // Parents first: a handler may look at its parent's data.
    if (Node->Parent)
        InitNode(Node->Parent);
    Node->States |= vsInitialized;
    TVirtualNodeInitStates st = 0;
    if (Node->ChildCount > 0)
        st |= ivsHasChildren;
    if (OnInitNode)
        OnInitNode(this, Node->Parent == &m_root ? nullptr : Node->Parent, Node, st);
    if (st & ivsHasChildren)
        Node->States |= vsHasChildren;
    if (st & ivsSelected)
        Node->States |= vsSelected;
    if (st & ivsExpanded)
        SetExpanded(Node, true);
}

void TVirtualStringTree::ReinitNode(PVirtualNode Node, bool Recursive)
{
    if (!Node)
        return;
    if (Node->States & vsInitialized) {
        if (OnFreeNode)
            OnFreeNode(this, Node);
        if (m_nodeDataSize > 0)
            std::memset(Node->Data, 0, size_t(m_nodeDataSize));
        Node->States &= ~unsigned(vsInitialized);
        InitNode(Node);
    }
    if (Recursive)
        for (PVirtualNode c = Node->FirstChild; c; c = c->NextSibling)
            ReinitNode(c, true);
    Invalidate();
}

void TVirtualStringTree::InitChildren(PVirtualNode Node)
{
    if (Node->ChildCount == 0 && (Node->States & vsHasChildren) && OnInitChildren) {
        unsigned count = 0;
        OnInitChildren(this, Node, count);
        SetChildCount(Node, count);
    }
}

// ---------------------------------------------------------------------------
// Iteration

PVirtualNode TVirtualStringTree::GetLast() const
{
    PVirtualNode n = m_root.LastChild;
    while (n && n->LastChild)
        n = n->LastChild;
    return n;
}

// Walks in display order below Root; with VisibleOnly the children of a
// collapsed node are passed over.
static PVirtualNode NextInOrder(PVirtualNode Node, const TVirtualNode *Root, bool VisibleOnly)
{
    if (!Node)
        return nullptr;
    if (Node->FirstChild && (!VisibleOnly || (Node->States & vsExpanded)))
        return Node->FirstChild;
    while (Node && Node != Root) {
        if (Node->NextSibling)
            return Node->NextSibling;
        Node = Node->Parent;
    }
    return nullptr;
}

static PVirtualNode PreviousInOrder(PVirtualNode Node, const TVirtualNode *Root, bool VisibleOnly)
{
    if (!Node)
        return nullptr;
    if (Node->PrevSibling) {
        PVirtualNode n = Node->PrevSibling;
        while (n->LastChild && (!VisibleOnly || (n->States & vsExpanded)))
            n = n->LastChild;
        return n;
    }
    return Node->Parent == Root ? nullptr : Node->Parent;
}

PVirtualNode TVirtualStringTree::GetNext(PVirtualNode Node) const { return NextInOrder(Node, &m_root, false); }

PVirtualNode TVirtualStringTree::GetPrevious(PVirtualNode Node) const
{
    return PreviousInOrder(Node, &m_root, false);
}

PVirtualNode TVirtualStringTree::GetFirstChild(PVirtualNode Node) const
{
    return Node ? Node->FirstChild : m_root.FirstChild;
}

PVirtualNode TVirtualStringTree::GetLastChild(PVirtualNode Node) const
{
    return Node ? Node->LastChild : m_root.LastChild;
}

PVirtualNode TVirtualStringTree::NodeParent(PVirtualNode Node) const
{
    return (!Node || Node->Parent == &m_root) ? nullptr : Node->Parent;
}

PVirtualNode TVirtualStringTree::GetNextVisible(PVirtualNode Node) const
{
    return NextInOrder(Node, &m_root, true);
}

PVirtualNode TVirtualStringTree::GetPreviousVisible(PVirtualNode Node) const
{
    return PreviousInOrder(Node, &m_root, true);
}

PVirtualNode TVirtualStringTree::GetFirstSelected() const
{
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (n->States & vsSelected)
            return n;
    return nullptr;
}

PVirtualNode TVirtualStringTree::GetNextSelected(PVirtualNode Node) const
{
    for (PVirtualNode n = GetNext(Node); n; n = GetNext(n))
        if (n->States & vsSelected)
            return n;
    return nullptr;
}

int TVirtualStringTree::GetNodeLevel(PVirtualNode Node) const
{
    int level = -1;
    for (PVirtualNode n = Node; n && n != &m_root; n = n->Parent)
        ++level;
    return level;
}

bool TVirtualStringTree::FullyVisible(PVirtualNode Node) const
{
    for (PVirtualNode p = Node ? Node->Parent : nullptr; p && p != &m_root; p = p->Parent)
        if (!(p->States & vsExpanded))
            return false;
    return Node != nullptr;
}

// ---------------------------------------------------------------------------
// State

bool TVirtualStringTree::HasChildren(PVirtualNode Node) const
{
    return Node && (Node->ChildCount > 0 || (Node->States & vsHasChildren));
}

void TVirtualStringTree::SetHasChildren(PVirtualNode Node, bool Value)
{
    if (!Node)
        return;
    if (Value)
        Node->States |= vsHasChildren;
    else if (Node->ChildCount == 0)
        Node->States &= ~unsigned(vsHasChildren);
    Invalidate();
}

void TVirtualStringTree::SetExpanded(PVirtualNode Node, bool Value)
{
    if (!Node || Node == &m_root || Expanded(Node) == Value)
        return;
    if (Value) {
        InitChildren(Node);
        Node->States |= vsExpanded;
        if (OnExpanded)
            OnExpanded(this, Node);
    } else {
        Node->States &= ~unsigned(vsExpanded);
        // The focus must stay on a row that is shown.
        if (m_focused && m_focused != Node && !FullyVisible(m_focused)) {
            PVirtualNode p = m_focused;
            while (p && !FullyVisible(p))
                p = NodeParent(p);
            SetFocusedNode(p);
        }
        if (OnCollapsed)
            OnCollapsed(this, Node);
    }
    Changed();
}

void TVirtualStringTree::FullExpand(PVirtualNode Node)
{
    BeginUpdate();
    PVirtualNode stop = Node ? GetNextSibling(Node) : nullptr;
    for (PVirtualNode n = Node ? Node : GetFirst(); n && n != stop; n = GetNext(n)) {
        InitNode(n);
        if (HasChildren(n))
            SetExpanded(n, true);
        if (Node && n != Node && GetNodeLevel(n) <= GetNodeLevel(Node))
            break;
    }
    EndUpdate();
}

void TVirtualStringTree::FullCollapse(PVirtualNode Node)
{
    BeginUpdate();
    for (PVirtualNode n = Node ? Node : GetFirst(); n; n = GetNext(n)) {
        if (Node && n != Node && GetNodeLevel(n) <= GetNodeLevel(Node))
            break;
        SetExpanded(n, false);
    }
    EndUpdate();
}

void TVirtualStringTree::SetCheckType(PVirtualNode Node, TCheckType Value)
{
    if (!Node || Node->CheckType == Value)
        return;
    Node->CheckType = Value;
    Invalidate();
}

bool TVirtualStringTree::IsCheckable(PVirtualNode Node) const
{
    return Node->CheckType == TCheckType::ctCheckBox || Node->CheckType == TCheckType::ctTriStateCheckBox;
}

void TVirtualStringTree::ApplyCheck(PVirtualNode Node, TCheckState Value, std::vector<PVirtualNode> &Changed)
{
    if (Node->CheckState != Value) {
        Node->CheckState = Value;
        Changed.push_back(Node);
    }
    if (!(TreeOptions.MiscOptions & toAutoTristateTracking) || Value == csMixedNormal)
        return;
    for (PVirtualNode c = Node->FirstChild; c; c = c->NextSibling)
        if (IsCheckable(c))
            ApplyCheck(c, Value, Changed);
}

void TVirtualStringTree::UpdateParentChecks(PVirtualNode Node, std::vector<PVirtualNode> &Changed)
{
    if (!(TreeOptions.MiscOptions & toAutoTristateTracking))
        return;
    for (PVirtualNode p = Node->Parent; p && p != &m_root; p = p->Parent) {
        if (p->CheckType != TCheckType::ctTriStateCheckBox)
            break;
        int checked = 0, unchecked = 0, other = 0;
        for (PVirtualNode c = p->FirstChild; c; c = c->NextSibling) {
            if (!IsCheckable(c))
                continue;
            if (c->CheckState == csCheckedNormal || c->CheckState == csCheckedPressed)
                ++checked;
            else if (c->CheckState == csUncheckedNormal || c->CheckState == csUncheckedPressed)
                ++unchecked;
            else
                ++other;
        }
        if (checked + unchecked + other == 0)
            break;
        const TCheckState s = other || (checked && unchecked) ? csMixedNormal
                              : checked                       ? csCheckedNormal
                                                              : csUncheckedNormal;
        if (p->CheckState == s)
            break;
        p->CheckState = s;
        Changed.push_back(p);
    }
}

bool TVirtualStringTree::SetCheckState(PVirtualNode Node, TCheckState Value)
{
    if (!Node || Node == &m_root || Node->CheckState == Value)
        return false;
    bool allowed = true;
    TCheckState v = Value;
    if (OnChecking)
        OnChecking(this, Node, v, allowed);
    if (!allowed)
        return false;
    std::vector<PVirtualNode> changed;
    ApplyCheck(Node, v, changed);
    UpdateParentChecks(Node, changed);
    // Children passed down to may have their own checkable parents above.
    Invalidate();
    if (OnChecked)
        for (PVirtualNode n : changed)
            OnChecked(this, n);
    return !changed.empty();
}

bool TVirtualStringTree::ToggleCheck(PVirtualNode Node)
{
    if (!Node || !IsCheckable(Node) || !(TreeOptions.MiscOptions & toCheckSupport) ||
        (TreeOptions.MiscOptions & toReadOnly))
        return false;
    const bool checked = Node->CheckState == csCheckedNormal || Node->CheckState == csCheckedPressed;
    return SetCheckState(Node, checked ? csUncheckedNormal : csCheckedNormal);
}

void TVirtualStringTree::SetSelected(PVirtualNode Node, bool Value)
{
    if (!Node || Node == &m_root || Selected(Node) == Value)
        return;
    if (Value && !(TreeOptions.SelectionOptions & toMultiSelect))
        for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
            n->States &= ~unsigned(vsSelected);
    if (Value)
        Node->States |= vsSelected;
    else
        Node->States &= ~unsigned(vsSelected);
    Invalidate();
    if (OnChange)
        OnChange(this, Node);
}

void TVirtualStringTree::ClearSelection()
{
    bool any = false;
    for (PVirtualNode n = GetFirst(); n; n = GetNext(n))
        if (n->States & vsSelected) {
            n->States &= ~unsigned(vsSelected);
            any = true;
        }
    if (any) {
        Invalidate();
        if (OnChange)
            OnChange(this, nullptr);
    }
}

unsigned TVirtualStringTree::SelectedCount() const
{
    unsigned n = 0;
    for (PVirtualNode p = GetFirst(); p; p = GetNext(p))
        if (p->States & vsSelected)
            ++n;
    return n;
}

void TVirtualStringTree::SetFocusedNode(PVirtualNode Node)
{
    if (Node == &m_root)
        Node = nullptr;
    if (Node == m_focused)
        return;
    m_focused = Node;
    if (Node)
        ScrollIntoView(Node);
    Invalidate();
    if (OnFocusChanged)
        OnFocusChanged(this, Node, m_focusedColumn);
}

// ---------------------------------------------------------------------------
// Text and geometry

QString TVirtualStringTree::Text(PVirtualNode Node, int Column)
{
    QString s;
    if (!Node || Node == &m_root)
        return s;
    InitNode(Node);
    if (OnGetText)
        OnGetText(this, Node, Column, ttNormal, s);
    return s;
}

int TVirtualStringTree::ContentHeight() const
{
    int rows = 0;
    for (PVirtualNode n = GetFirstVisible(); n; n = GetNextVisible(n))
        ++rows;
    return rows * DefaultNodeHeight;
}

bool TVirtualStringTree::NeedsVScroll() const
{
    const int h = ClientHeight() - m_header.ShownHeight();
    return ContentHeight() > h;
}

TRect TVirtualStringTree::ClientArea() const
{
    TRect r = ClientRect();
    r.Top += m_header.ShownHeight();
    if (NeedsVScroll())
        r.Right -= kScrollWidth;
    return r;
}

TRect TVirtualStringTree::VScrollRect() const
{
    TRect r = ClientRect();
    r.Top += m_header.ShownHeight();
    r.Left = r.Right - kScrollWidth;
    return r;
}

void TVirtualStringTree::ClampOffsets()
{
    const TRect a = ClientArea();
    const int maxY = std::max(0, ContentHeight() - a.Height());
    m_offsetY = std::clamp(m_offsetY, 0, maxY);
    const int contentW = m_header.Columns()->Count() > 0 ? m_header.Columns()->TotalWidth() : a.Width();
    m_offsetX = std::clamp(m_offsetX, 0, std::max(0, contentW - a.Width()));
}

void TVirtualStringTree::SetOffsetY(int Value)
{
    const int old = m_offsetY;
    m_offsetY = Value;
    ClampOffsets();
    if (old != m_offsetY)
        Invalidate();
}

void TVirtualStringTree::SetOffsetX(int Value)
{
    const int old = m_offsetX;
    m_offsetX = Value;
    ClampOffsets();
    if (old != m_offsetX)
        Invalidate();
}

int TVirtualStringTree::VisibleRowOf(PVirtualNode Node) const
{
    int row = 0;
    for (PVirtualNode n = GetFirstVisible(); n; n = GetNextVisible(n), ++row)
        if (n == Node)
            return row;
    return -1;
}

void TVirtualStringTree::ScrollIntoView(PVirtualNode Node)
{
    if (!Node)
        return;
    for (PVirtualNode p = NodeParent(Node); p; p = NodeParent(p))
        if (!Expanded(p))
            SetExpanded(p, true);
    const int row = VisibleRowOf(Node);
    if (row < 0)
        return;
    const int h = ClientArea().Height();
    const int top = row * DefaultNodeHeight;
    if (top < m_offsetY)
        SetOffsetY(top);
    else if (top + DefaultNodeHeight > m_offsetY + h)
        SetOffsetY(top + DefaultNodeHeight - h);
}

int TVirtualStringTree::MainColumnLeft() const
{
    auto *cols = const_cast<TVTHeader &>(m_header).Columns();
    if (cols->Count() == 0)
        return 0;
    const int main = std::clamp(m_header.MainColumn, 0, cols->Count() - 1);
    return cols->Left(main);
}

int TVirtualStringTree::MainColumnWidth() const
{
    auto *cols = const_cast<TVTHeader &>(m_header).Columns();
    if (cols->Count() == 0)
        return std::max(ClientArea().Width(), 0);
    return cols->Items(std::clamp(m_header.MainColumn, 0, cols->Count() - 1))->Width;
}

TRect TVirtualStringTree::GetDisplayRect(PVirtualNode Node, int Column)
{
    const int row = VisibleRowOf(Node);
    if (row < 0)
        return TRect(0, 0, 0, 0);
    const TRect a = ClientArea();
    const int top = a.Top + row * DefaultNodeHeight - m_offsetY;
    TRect r(a.Left - m_offsetX, top, a.Right, top + DefaultNodeHeight);
    auto *cols = m_header.Columns();
    if (Column >= 0 && Column < cols->Count()) {
        r.Left = a.Left + cols->Left(Column) - m_offsetX;
        r.Right = r.Left + cols->Items(Column)->Width;
    } else if (cols->Count() > 0) {
        r.Right = std::max(a.Right, a.Left + cols->TotalWidth() - m_offsetX);
    }
    return r;
}

PVirtualNode TVirtualStringTree::GetNodeAt(int X, int Y)
{
    const TRect a = ClientArea();
    if (!PtInRect(a, TPoint(X, Y)))
        return nullptr;
    const int row = (Y - a.Top + m_offsetY) / DefaultNodeHeight;
    int i = 0;
    for (PVirtualNode n = GetFirstVisible(); n; n = GetNextVisible(n), ++i)
        if (i == row)
            return n;
    return nullptr;
}

TRect TVirtualStringTree::ButtonRect(PVirtualNode Node, const TRect &Row)
{
    const int level = GetNodeLevel(Node) + ((TreeOptions.PaintOptions & toShowRoot) ? 1 : 0);
    if (level == 0)
        return TRect(0, 0, 0, 0);
    const int x = Row.Left + MainColumnLeft() + (level - 1) * Indent + (Indent - kButtonSize) / 2;
    const int y = Row.Top + (Row.Height() - kButtonSize) / 2;
    return TRect(x, y, x + kButtonSize, y + kButtonSize);
}

TRect TVirtualStringTree::CheckBoxRect(PVirtualNode Node, const TRect &Row)
{
    const int level = GetNodeLevel(Node) + ((TreeOptions.PaintOptions & toShowRoot) ? 1 : 0);
    const int x = Row.Left + MainColumnLeft() + level * Indent + Margin - 2;
    const int y = Row.Top + (Row.Height() - kCheckSize) / 2;
    return TRect(x, y, x + kCheckSize, y + kCheckSize);
}

int TVirtualStringTree::ImageIndexFor(PVirtualNode Node, TImageList *&List)
{
    List = Images;
    int index = -1;
    bool ghosted = false;
    const int column = m_header.Columns()->Count() ? m_header.MainColumn : NoColumn;
    const TVTImageKind kind = Selected(Node) ? ikSelected : ikNormal;
    if (OnGetImageIndexEx)
        OnGetImageIndexEx(this, Node, kind, column, ghosted, index, List);
    else if (OnGetImageIndex)
        OnGetImageIndex(this, Node, kind, column, ghosted, index);
    return List ? index : -1;
}

TVirtualStringTree::THitPart TVirtualStringTree::GetHitPart(int X, int Y, PVirtualNode *Node, int *Column)
{
    PVirtualNode n = GetNodeAt(X, Y);
    if (Node)
        *Node = n;
    auto *cols = m_header.Columns();
    int col = NoColumn;
    for (int i = 0; i < cols->Count(); ++i) {
        const int l = ClientArea().Left + cols->Left(i) - m_offsetX;
        if (cols->Items(i)->Visible && X >= l && X < l + cols->Items(i)->Width)
            col = i;
    }
    if (Column)
        *Column = col;
    if (!n)
        return hpNowhere;
    const TRect row = GetDisplayRect(n);
    const TPoint p(X, Y);
    const bool inMain = cols->Count() == 0 || col == m_header.MainColumn;
    if (!inMain)
        return hpLabel;
    if (HasChildren(n) && (TreeOptions.PaintOptions & toShowButtons)) {
        TRect b = ButtonRect(n, row);
        InflateRect(b, 2, 2);
        if (PtInRect(b, p))
            return hpButton;
    }
    InitNode(n);
    int x = CheckBoxRect(n, row).Left;
    if ((TreeOptions.MiscOptions & toCheckSupport) && n->CheckType != TCheckType::ctNone) {
        if (PtInRect(CheckBoxRect(n, row), p))
            return hpCheckBox;
        x += kCheckSize + 2;
    }
    TImageList *list = nullptr;
    if (ImageIndexFor(n, list) >= 0) {
        if (X >= x && X < x + list->Width())
            return hpImage;
        x += list->Width() + 2;
    }
    return X >= x ? hpLabel : hpRow;
}

// ---------------------------------------------------------------------------
// Updates, painting and input

void TVirtualStringTree::BeginUpdate() { ++m_updateCount; }

void TVirtualStringTree::EndUpdate()
{
    if (m_updateCount > 0 && --m_updateCount == 0)
        Changed();
}

void TVirtualStringTree::Changed()
{
    if (m_updateCount > 0 || m_destroying)
        return;
    ClampOffsets();
    Invalidate();
}

void TVirtualStringTree::Resize()
{
    ClampOffsets();
    TCustomControl::Resize();
}

void TVirtualStringTree::Paint()
{
    TCanvas *c = Canvas();
    c->Font()->Assign(Font());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(ClientRect());
    ClampOffsets();
    const TRect a = ClientArea();
    auto *cols = m_header.Columns();

    if (m_header.Options & hoVisible) {
        int x = -m_offsetX;
        for (int i = 0; i < cols->Count(); ++i) {
            TVirtualTreeColumn *col = cols->Items(i);
            if (!col->Visible)
                continue;
            TRect h(x, 0, x + col->Width, m_header.Height);
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(clBtnFace);
            c->FillRect(h);
            TRect e = h;
            DrawEdge(c->Handle(), &e, EDGE_RAISED, BF_RECT);
            TRect t = h;
            InflateRect(t, -4, 0);
            c->Brush()->SetStyle(bsClear);
            c->Font()->SetColor(clBtnText);
            c->DrawText(col->Text, t, col->Alignment | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
            x += col->Width;
        }
        if (x < ClientWidth()) {
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(clBtnFace);
            c->FillRect(TRect(x, 0, ClientWidth(), m_header.Height));
        }
    }

    const int save = c->SaveDC();
    c->IntersectClipRect(a.Left, a.Top, a.Right, a.Bottom);
    int y = a.Top - m_offsetY;
    for (PVirtualNode n = GetFirstVisible(); n && y < a.Bottom; n = GetNextVisible(n)) {
        if (y + DefaultNodeHeight > a.Top) {
            InitNode(n);
            PaintNode(c, n, TRect(a.Left - m_offsetX, y, a.Right, y + DefaultNodeHeight));
        }
        y += DefaultNodeHeight;
    }
    c->RestoreDC(save);

    if (NeedsVScroll()) {
        const TRect s = VScrollRect();
        PaintScrollTrack(c, s);
        TRect up(s.Left, s.Top, s.Right, s.Top + kScrollWidth);
        TRect down(s.Left, s.Bottom - kScrollWidth, s.Right, s.Bottom);
        DrawFrameControl(c->Handle(), &up, DFC_SCROLL, DFCS_SCROLLUP);
        DrawFrameControl(c->Handle(), &down, DFC_SCROLL, DFCS_SCROLLDOWN);
        const int track = s.Height() - 2 * kScrollWidth;
        const int content = ContentHeight();
        const int thumb = std::max(8, track * a.Height() / std::max(1, content));
        const int range = std::max(1, content - a.Height());
        const int ty = s.Top + kScrollWidth + (track - thumb) * m_offsetY / range;
        TRect t(s.Left, ty, s.Right, ty + thumb);
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(t);
        DrawEdge(c->Handle(), &t, EDGE_RAISED, BF_RECT);
    }
}

void TVirtualStringTree::PaintNode(TCanvas *c, PVirtualNode Node, const TRect &Row)
{
    auto *cols = m_header.Columns();
    const bool sel = Selected(Node);
    const bool focusedWin = Focused();
    const int main = cols->Count() ? std::clamp(m_header.MainColumn, 0, cols->Count() - 1) : NoColumn;

    auto textColor = [&]() { return sel && focusedWin ? clHighlightText : Font()->Color(); };
    auto drawCell = [&](int column, TRect cell, int textLeft) {
        const QString s = Text(Node, column);
        TRect t(textLeft, cell.Top, cell.Right - 2, cell.Bottom);
        const int w = c->TextWidth(s) + 2 * TextMargin;
        if (sel && (column == main || (TreeOptions.SelectionOptions & toFullRowSelect))) {
            TRect box = (TreeOptions.SelectionOptions & toFullRowSelect) ? cell
                                                                         : TRect(textLeft, cell.Top,
                                                                                 std::min(cell.Right, textLeft + w),
                                                                                 cell.Bottom);
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(focusedWin ? clHighlight : clBtnFace);
            c->FillRect(box);
        }
        if (Node == m_focused && focusedWin && column == main) {
            TRect f(textLeft, cell.Top, std::min(cell.Right, textLeft + w), cell.Bottom);
            c->Brush()->SetStyle(bsSolid);
            c->DrawFocusRect(f);
        }
        c->Brush()->SetStyle(bsClear);
        c->Font()->SetColor(sel && (column == main || (TreeOptions.SelectionOptions & toFullRowSelect))
                                ? textColor()
                                : Font()->Color());
        t.Left += TextMargin;
        const UINT align = column >= 0 && column < cols->Count() ? cols->Items(column)->Alignment : UINT(DT_LEFT);
        c->DrawText(s, t, align | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    };

    const int ncols = std::max(1, cols->Count());
    for (int i = 0; i < ncols; ++i) {
        const int column = cols->Count() ? i : NoColumn;
        if (column >= 0 && !cols->Items(column)->Visible)
            continue;
        TRect cell = column >= 0 ? TRect(Row.Left + cols->Left(column), Row.Top,
                                         Row.Left + cols->Left(column) + cols->Items(column)->Width, Row.Bottom)
                                 : Row;
        const int save = c->SaveDC();
        c->IntersectClipRect(cell.Left, cell.Top, cell.Right, cell.Bottom);
        int x = cell.Left;
        if (column == main) {
            const int level = GetNodeLevel(Node) + ((TreeOptions.PaintOptions & toShowRoot) ? 1 : 0);
            if ((TreeOptions.PaintOptions & toShowTreeLines) && level > 0) {
                c->Pen()->SetColor(clBtnShadow);
                c->Pen()->SetStyle(psDot);
                const int cx = Row.Left + MainColumnLeft() + (level - 1) * Indent + Indent / 2;
                const int cy = Row.Top + Row.Height() / 2;
                c->MoveTo(cx, Node->PrevSibling || NodeParent(Node) ? Row.Top : cy);
                c->LineTo(cx, Node->NextSibling ? Row.Bottom : cy);
                c->MoveTo(cx, cy);
                c->LineTo(cx + Indent / 2, cy);
                // Lines of the ancestors that have later siblings.
                int l = level - 1;
                for (PVirtualNode p = NodeParent(Node); p && l > 0; p = NodeParent(p), --l) {
                    if (p->NextSibling) {
                        const int px = Row.Left + MainColumnLeft() + (l - 1) * Indent + Indent / 2;
                        c->MoveTo(px, Row.Top);
                        c->LineTo(px, Row.Bottom);
                    }
                }
                c->Pen()->SetStyle(psSolid);
            }
            if (HasChildren(Node) && (TreeOptions.PaintOptions & toShowButtons) && level > 0) {
                TRect b = ButtonRect(Node, Row);
                c->Brush()->SetStyle(bsSolid);
                c->Brush()->SetColor(clWindow);
                c->Pen()->SetColor(clBtnShadow);
                c->Rectangle(b);
                c->Pen()->SetColor(clWindowText);
                const int my = b.Top + kButtonSize / 2;
                c->MoveTo(b.Left + 2, my);
                c->LineTo(b.Right - 2, my);
                if (!Expanded(Node)) {
                    const int mx = b.Left + kButtonSize / 2;
                    c->MoveTo(mx, b.Top + 2);
                    c->LineTo(mx, b.Bottom - 2);
                }
            }
            TRect cb = CheckBoxRect(Node, Row);
            x = cb.Left;
            if ((TreeOptions.MiscOptions & toCheckSupport) && Node->CheckType != TCheckType::ctNone) {
                UINT state = DFCS_BUTTONCHECK;
                if (Node->CheckType == TCheckType::ctRadioButton)
                    state = DFCS_BUTTONRADIO;
                if (Node->CheckState == csCheckedNormal || Node->CheckState == csCheckedPressed)
                    state |= DFCS_CHECKED;
                else if (Node->CheckState == csMixedNormal || Node->CheckState == csMixedPressed)
                    state = DFCS_BUTTON3STATE | DFCS_CHECKED;
                DrawFrameControl(c->Handle(), &cb, DFC_BUTTON, state | DFCS_FLAT);
                x += kCheckSize + 2;
            }
            TImageList *list = nullptr;
            const int img = ImageIndexFor(Node, list);
            if (img >= 0 && list) {
                list->Draw(c, x, Row.Top + (Row.Height() - list->Height()) / 2, img, Enabled());
                x += list->Width() + 2;
            }
        }
        drawCell(column, cell, x);
        c->RestoreDC(save);
    }
}

void TVirtualStringTree::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (CanFocus() && !Focused())
        SetFocus();
    if (Button == mbLeft && NeedsVScroll() && PtInRect(VScrollRect(), TPoint(X, Y))) {
        const TRect s = VScrollRect();
        const TRect a = ClientArea();
        if (Y < s.Top + kScrollWidth)
            SetOffsetY(m_offsetY - DefaultNodeHeight);
        else if (Y >= s.Bottom - kScrollWidth)
            SetOffsetY(m_offsetY + DefaultNodeHeight);
        else {
            const int track = s.Height() - 2 * kScrollWidth;
            const int content = ContentHeight();
            const int thumb = std::max(8, track * a.Height() / std::max(1, content));
            const int range = std::max(1, content - a.Height());
            const int ty = s.Top + kScrollWidth + (track - thumb) * m_offsetY / range;
            if (Y < ty)
                SetOffsetY(m_offsetY - a.Height());
            else if (Y >= ty + thumb)
                SetOffsetY(m_offsetY + a.Height());
            else {
                m_thumbDrag = true;
                m_thumbGrab = Y - ty;
            }
        }
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    PVirtualNode n = nullptr;
    int column = NoColumn;
    const THitPart part = GetHitPart(X, Y, &n, &column);
    if (n && Button == mbLeft) {
        if (part == hpButton) {
            SetExpanded(n, !Expanded(n));
        } else if (part == hpCheckBox) {
            ToggleCheck(n);
        } else {
            m_focusedColumn = column < 0 ? 0 : column;
            SetSelected(n, true);
            SetFocusedNode(n);
        }
    } else if (n && Button == mbRight) {
        SetSelected(n, true);
        SetFocusedNode(n);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TVirtualStringTree::MouseMove(TShiftState Shift, int X, int Y)
{
    if (m_thumbDrag) {
        const TRect s = VScrollRect();
        const TRect a = ClientArea();
        const int track = s.Height() - 2 * kScrollWidth;
        const int content = ContentHeight();
        const int thumb = std::max(8, track * a.Height() / std::max(1, content));
        const int span = std::max(1, track - thumb);
        const int pos = Y - m_thumbGrab - (s.Top + kScrollWidth);
        SetOffsetY(pos * std::max(0, content - a.Height()) / span);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TVirtualStringTree::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    m_thumbDrag = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TVirtualStringTree::DblClick()
{
    const TPoint p = ScreenToClient(GetCursorPos());
    PVirtualNode n = nullptr;
    const THitPart part = GetHitPart(p.X, p.Y, &n, nullptr);
    if (n && part != hpButton && part != hpCheckBox && (TreeOptions.MiscOptions & toToggleOnDblClick) &&
        HasChildren(n))
        SetExpanded(n, !Expanded(n));
    TCustomControl::DblClick();
}

void TVirtualStringTree::KeyDown(WORD &Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0)
        return;
    PVirtualNode f = m_focused;
    PVirtualNode target = nullptr;
    const int page = std::max(1, ClientArea().Height() / DefaultNodeHeight);
    switch (Key) {
    case VK_DOWN: target = f ? GetNextVisible(f) : GetFirstVisible(); break;
    case VK_UP: target = f ? GetPreviousVisible(f) : GetFirstVisible(); break;
    case VK_HOME: target = GetFirstVisible(); break;
    case VK_END:
        for (PVirtualNode n = GetFirstVisible(); n; n = GetNextVisible(n))
            target = n;
        break;
    case VK_NEXT:
    case VK_PRIOR:
        target = f ? f : GetFirstVisible();
        for (int i = 0; i < page && target; ++i) {
            PVirtualNode t = Key == VK_NEXT ? GetNextVisible(target) : GetPreviousVisible(target);
            if (!t)
                break;
            target = t;
        }
        break;
    case VK_RIGHT:
        if (f && HasChildren(f) && !Expanded(f))
            SetExpanded(f, true);
        else if (f && Expanded(f))
            target = f->FirstChild;
        break;
    case VK_LEFT:
        if (f && Expanded(f))
            SetExpanded(f, false);
        else if (f)
            target = NodeParent(f);
        break;
    case VK_ADD:
        if (f)
            SetExpanded(f, true);
        break;
    case VK_SUBTRACT:
        if (f)
            SetExpanded(f, false);
        break;
    default:
        return;
    }
    if (target && target != f) {
        SetSelected(target, true);
        SetFocusedNode(target);
    }
    Key = 0;
}

void TVirtualStringTree::KeyPress(TKeyChar &Key)
{
    TCustomControl::KeyPress(Key);
    if (Key == u' ' && m_focused) {
        InitNode(m_focused);
        ToggleCheck(m_focused);
        Key = 0;
    }
}

bool TVirtualStringTree::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos)
{
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    SetOffsetY(m_offsetY - WheelDelta / 120 * 3 * DefaultNodeHeight);
    return true;
}

void TVirtualStringTree::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case WM_VSCROLL: {
        const int page = ClientArea().Height();
        switch (LoWord(m.WParam)) {
        case SB_LINEUP: SetOffsetY(m_offsetY - DefaultNodeHeight); break;
        case SB_LINEDOWN: SetOffsetY(m_offsetY + DefaultNodeHeight); break;
        case SB_PAGEUP: SetOffsetY(m_offsetY - page); break;
        case SB_PAGEDOWN: SetOffsetY(m_offsetY + page); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: SetOffsetY(HiWord(m.WParam)); break;
        case SB_TOP: SetOffsetY(0); break;
        case SB_BOTTOM: SetOffsetY(ContentHeight()); break;
        default: break;
        }
        m.Result = 0;
        return;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(m);
}
