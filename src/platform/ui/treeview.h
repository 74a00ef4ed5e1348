#pragma once

// The tree view: a tree of text lines (TTreeNode) with a selected line, each
// line with a data pointer and an image, over the string tree's rows, drawing
// and keys. Items are made through Items(); a line's text and data are its
// own, so the tree needs no text callback.

#include "platform/ui/stringtree.h"

#include <QString>
#include <functional>

class TTreeView;

class TTreeNode
{
public:
    QString Text() const { return m_text; }
    void SetText(const QString &Value);
    void *Data = nullptr;
    int ImageIndex = -1;

    TTreeView *TreeView() const { return m_tree; }
    TTreeNode *Parent() const;
    int Count() const;
    TTreeNode *Item(int Index) const;
    TTreeNode *GetFirstChild() const;
    TTreeNode *GetNextSibling() const;
    // The place among its siblings.
    int Index() const;
    // 0 for a line at the top.
    int Level() const;
    bool Expanded() const;
    void Expand(bool Recurse);
    void Collapse(bool Recurse);
    bool Selected() const;
    // Removes the line and its children.
    void Delete();
    PVirtualNode VirtualNode() const { return m_node; }

private:
    friend class TTreeView;
    friend class TTreeNodes;
    TTreeNode(TTreeView *Tree, PVirtualNode Node) : m_tree(Tree), m_node(Node) {}
    TTreeView *m_tree;
    PVirtualNode m_node;
    QString m_text;
};

class TTreeNodes
{
public:
    explicit TTreeNodes(TTreeView *Tree) : m_tree(Tree) {}
    // A line after the last sibling of Sibling (at the top when Sibling is null).
    TTreeNode *Add(TTreeNode *Sibling, const QString &Text);
    // A line after the last child of Parent (at the top when Parent is null).
    TTreeNode *AddChild(TTreeNode *Parent, const QString &Text);
    void Clear();
    // Every line, children included.
    int Count() const;
    TTreeNode *GetFirstNode() const;
    void BeginUpdate();
    void EndUpdate();

private:
    TTreeView *m_tree;
};

using TTVChangedEvent = std::function<void(TObject *Sender, TTreeNode *Node)>;

class TTreeView : public TVirtualStringTree
{
public:
    explicit TTreeView(TComponent *AOwner = nullptr);
    ~TTreeView() override;
    LW_CLASSNAME(TTreeView)

    TTreeNodes *Items() { return &m_items; }
    // The selected line; null when none.
    TTreeNode *Selected() const;
    void SetSelected(TTreeNode *Node);
    TTreeNode *GetTreeNodeAt(int X, int Y);
    static TTreeNode *NodeOf(const TVirtualStringTree *Tree, PVirtualNode Node);

    // The selection changed (Node the new one, null when none).
    TTVChangedEvent OnChange;

private:
    friend class TTreeNodes;
    friend class TTreeNode;
    TTreeNode *Make(PVirtualNode Node, const QString &Text);
    TTreeNodes m_items;
};
