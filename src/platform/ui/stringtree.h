#pragma once

// A tree of text rows with columns: the string tree the scan form shows its
// results in. Nodes carry a data area of NodeDataSize bytes; text comes from
// OnGetText per node and column, and a node is initialised (OnInitNode) the
// first time it is needed: when it is shown, when its text or image is asked
// for, or when a child is added under it. Every initialised node is freed
// through OnFreeNode exactly once (on deletion, Clear or destruction).
//
// The data area is zero-filled. A handler that keeps objects there
// constructs them in OnInitNode (placement new) and destroys them in
// OnFreeNode; a node that was never initialised is never passed to
// OnFreeNode.
//
// Check boxes: ctCheckBox and ctTriStateCheckBox nodes toggle on a click on
// the box and on Space. With toAutoTristateTracking, a change is passed down
// to every checkable descendant and the parents take the checked, unchecked
// or mixed state of their checkable children; OnChecked fires for every node
// whose state changed, the node acted on first.

#include "platform/ui/controls.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class TImageList;
class TVirtualStringTree;

// Scoped: the grid's cell types use the same names.
enum class TCheckType { ctNone, ctTriStateCheckBox, ctCheckBox, ctButton, ctRadioButton };
enum TCheckState { csUncheckedNormal, csUncheckedPressed, csCheckedNormal, csCheckedPressed, csMixedNormal,
                   csMixedPressed };

enum TVirtualNodeStateItem : unsigned {
    vsInitialized = 1u << 0,
    vsHasChildren = 1u << 1,
    vsExpanded = 1u << 2,
    vsSelected = 1u << 3,
    vsVisible = 1u << 4,
    vsDeleting = 1u << 5,
};
enum TVirtualNodeInitStateItem : unsigned { ivsDisabled = 1u << 0, ivsExpanded = 1u << 1, ivsHasChildren = 1u << 2,
                                            ivsSelected = 1u << 3 };
using TVirtualNodeInitStates = unsigned;

struct TVirtualNode
{
    TVirtualNode *Parent = nullptr;
    TVirtualNode *PrevSibling = nullptr;
    TVirtualNode *NextSibling = nullptr;
    TVirtualNode *FirstChild = nullptr;
    TVirtualNode *LastChild = nullptr;
    unsigned Index = 0;      // place among its siblings
    unsigned ChildCount = 0;
    unsigned States = vsVisible;
    TCheckType CheckType = TCheckType::ctNone;
    TCheckState CheckState = csUncheckedNormal;
    std::byte *Data = nullptr; // the node's data area, in its tree's block
};
using PVirtualNode = TVirtualNode *;

// Column index given to OnGetText and the image events when the header has
// no columns.
constexpr int NoColumn = -1;

enum TVSTTextType { ttNormal, ttStatic };
enum TVTImageKind { ikNormal, ikSelected, ikState, ikOverlay };

enum TVTHeaderOption : unsigned { hoVisible = 1u << 0, hoColumnResize = 1u << 1, hoAutoResize = 1u << 2 };

class TVirtualTreeColumn
{
public:
    QString Text;
    int Width = 50;
    UINT Alignment = DT_LEFT; // DT_LEFT, DT_CENTER or DT_RIGHT
    int Index = 0;
    bool Visible = true;
};

class TVirtualTreeColumns
{
public:
    explicit TVirtualTreeColumns(TVirtualStringTree *Tree) : m_tree(Tree) {}
    TVirtualTreeColumn *Add();
    int Count() const { return int(m_columns.size()); }
    TVirtualTreeColumn *Items(int Index) const;
    TVirtualTreeColumn *operator[](int Index) const { return Items(Index); }
    void Delete(int Index);
    void Clear();
    // The column's left edge in content coordinates (before scrolling).
    int Left(int Index) const;
    int TotalWidth() const;

private:
    TVirtualStringTree *m_tree;
    std::vector<std::unique_ptr<TVirtualTreeColumn>> m_columns;
};

class TVTHeader
{
public:
    explicit TVTHeader(TVirtualStringTree *Tree) : m_columns(Tree) {}
    TVirtualTreeColumns *Columns() { return &m_columns; }
    unsigned Options = 0;
    int Height = 19;
    // The column that shows the tree: indent, button, check box and image.
    int MainColumn = 0;
    int ShownHeight() const { return (Options & hoVisible) ? Height : 0; }

private:
    TVirtualTreeColumns m_columns;
};

enum TVTMiscOption : unsigned { toCheckSupport = 1u << 0, toAutoTristateTracking = 1u << 1,
                                toToggleOnDblClick = 1u << 2, toReadOnly = 1u << 3 };
enum TVTPaintOption : unsigned { toShowButtons = 1u << 0, toShowRoot = 1u << 1, toShowTreeLines = 1u << 2,
                                 toShowHorzGridLines = 1u << 3, toShowVertGridLines = 1u << 4 };
enum TVTSelectionOption : unsigned { toFullRowSelect = 1u << 0, toMultiSelect = 1u << 1 };

struct TStringTreeOptions
{
    unsigned MiscOptions = toToggleOnDblClick;
    unsigned PaintOptions = toShowButtons | toShowRoot | toShowTreeLines;
    unsigned SelectionOptions = 0;
};

using TVTInitNodeEvent = std::function<void(TVirtualStringTree *Sender, PVirtualNode ParentNode, PVirtualNode Node,
                                            TVirtualNodeInitStates &InitialStates)>;
using TVTInitChildrenEvent = std::function<void(TVirtualStringTree *Sender, PVirtualNode Node, unsigned &ChildCount)>;
using TVTFreeNodeEvent = std::function<void(TVirtualStringTree *Sender, PVirtualNode Node)>;
using TVSTGetTextEvent = std::function<void(TVirtualStringTree *Sender, PVirtualNode Node, int Column,
                                            TVSTTextType TextType, QString &CellText)>;
using TVTChangeEvent = std::function<void(TVirtualStringTree *Sender, PVirtualNode Node)>;
using TVTCheckChangingEvent = std::function<void(TVirtualStringTree *Sender, PVirtualNode Node,
                                                 TCheckState &NewState, bool &Allowed)>;
using TVTFocusChangeEvent = std::function<void(TVirtualStringTree *Sender, PVirtualNode Node, int Column)>;
using TVTGetImageEvent = std::function<void(TVirtualStringTree *Sender, PVirtualNode Node, TVTImageKind Kind,
                                            int Column, bool &Ghosted, int &ImageIndex)>;
using TVTGetImageExEvent = std::function<void(TVirtualStringTree *Sender, PVirtualNode Node, TVTImageKind Kind,
                                              int Column, bool &Ghosted, int &ImageIndex, TImageList *&ImageList)>;

class TVirtualStringTree : public TCustomControl
{
public:
    explicit TVirtualStringTree(TComponent *AOwner = nullptr);
    ~TVirtualStringTree() override;
    LW_CLASSNAME(TVirtualStringTree)

    TVTHeader *Header() { return &m_header; }
    TStringTreeOptions TreeOptions;
    TImageList *Images = nullptr;
    int DefaultNodeHeight = 18;
    int Indent = 18;
    int Margin = 4;
    int TextMargin = 4;

    // Bytes of data per node; fixed once the tree has nodes.
    int NodeDataSize() const { return m_nodeDataSize; }
    void SetNodeDataSize(int Value);
    void *GetNodeData(PVirtualNode Node) const;
    template <class T> T *GetNodeData(PVirtualNode Node) const { return static_cast<T *>(GetNodeData(Node)); }

    unsigned RootNodeCount() const { return m_root.ChildCount; }
    void SetRootNodeCount(unsigned Value);
    PVirtualNode RootNode() { return &m_root; }
    // Adds a child at the end (Parent null: a top-level node); the parent is
    // initialised first. Data, when given, is stored as a pointer at the
    // start of the data area (which must hold one).
    PVirtualNode AddChild(PVirtualNode Parent, void *Data = nullptr);
    PVirtualNode InsertNode(PVirtualNode Node, bool Before, void *Data = nullptr);
    void DeleteNode(PVirtualNode Node);
    void DeleteChildren(PVirtualNode Node);
    void Clear();
    unsigned ChildCount(PVirtualNode Node) const;
    void SetChildCount(PVirtualNode Node, unsigned Count);
    unsigned TotalCount() const;
    bool IsInitialized(PVirtualNode Node) const { return Node && (Node->States & vsInitialized); }
    void ReinitNode(PVirtualNode Node, bool Recursive);

    // ---- iteration (null ends; top-level nodes have a null NodeParent)
    PVirtualNode GetFirst() const { return m_root.FirstChild; }
    PVirtualNode GetLast() const;
    PVirtualNode GetNext(PVirtualNode Node) const;
    PVirtualNode GetPrevious(PVirtualNode Node) const;
    PVirtualNode GetFirstChild(PVirtualNode Node) const;
    PVirtualNode GetLastChild(PVirtualNode Node) const;
    PVirtualNode GetNextSibling(PVirtualNode Node) const { return Node ? Node->NextSibling : nullptr; }
    PVirtualNode GetPreviousSibling(PVirtualNode Node) const { return Node ? Node->PrevSibling : nullptr; }
    PVirtualNode NodeParent(PVirtualNode Node) const;
    PVirtualNode GetFirstVisible() const { return m_root.FirstChild; }
    PVirtualNode GetNextVisible(PVirtualNode Node) const;
    PVirtualNode GetPreviousVisible(PVirtualNode Node) const;
    PVirtualNode GetFirstSelected() const;
    PVirtualNode GetNextSelected(PVirtualNode Node) const;
    int GetNodeLevel(PVirtualNode Node) const;
    bool FullyVisible(PVirtualNode Node) const;

    // ---- state
    bool Expanded(PVirtualNode Node) const { return Node && (Node->States & vsExpanded); }
    void SetExpanded(PVirtualNode Node, bool Value);
    void FullExpand(PVirtualNode Node = nullptr);
    void FullCollapse(PVirtualNode Node = nullptr);
    bool HasChildren(PVirtualNode Node) const;
    void SetHasChildren(PVirtualNode Node, bool Value);
    TCheckType CheckType(PVirtualNode Node) const { return Node ? Node->CheckType : TCheckType::ctNone; }
    void SetCheckType(PVirtualNode Node, TCheckType Value);
    TCheckState CheckState(PVirtualNode Node) const { return Node ? Node->CheckState : csUncheckedNormal; }
    // Asks OnChecking, then sets the state (with tristate tracking when on)
    // and fires OnChecked. Returns false when refused.
    bool SetCheckState(PVirtualNode Node, TCheckState Value);
    bool Selected(PVirtualNode Node) const { return Node && (Node->States & vsSelected); }
    void SetSelected(PVirtualNode Node, bool Value);
    void ClearSelection();
    unsigned SelectedCount() const;
    PVirtualNode FocusedNode() const { return m_focused; }
    void SetFocusedNode(PVirtualNode Node);
    int FocusedColumn() const { return m_focusedColumn; }

    // ---- text and geometry
    QString Text(PVirtualNode Node, int Column);
    // The row's rectangle in client coordinates (empty when not shown).
    TRect GetDisplayRect(PVirtualNode Node, int Column = NoColumn);
    PVirtualNode GetNodeAt(int X, int Y);
    // Where the node's check box is drawn (client coordinates).
    TRect GetCheckBoxRect(PVirtualNode Node) { return CheckBoxRect(Node, GetDisplayRect(Node)); }
    // Which part of a row a client point is on.
    enum THitPart { hpNowhere, hpButton, hpCheckBox, hpImage, hpLabel, hpRow };
    THitPart GetHitPart(int X, int Y, PVirtualNode *Node = nullptr, int *Column = nullptr);
    void ScrollIntoView(PVirtualNode Node);
    int OffsetY() const { return m_offsetY; }
    void SetOffsetY(int Value);
    int OffsetX() const { return m_offsetX; }
    void SetOffsetX(int Value);
    int ContentHeight() const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

    TVTInitNodeEvent OnInitNode;
    TVTInitChildrenEvent OnInitChildren;
    TVTFreeNodeEvent OnFreeNode;
    TVSTGetTextEvent OnGetText;
    TVTChangeEvent OnChecked;
    TVTCheckChangingEvent OnChecking;
    TVTFocusChangeEvent OnFocusChanged;
    TVTChangeEvent OnChange;
    TVTChangeEvent OnExpanded;
    TVTChangeEvent OnCollapsed;
    TVTGetImageEvent OnGetImageIndex;
    TVTGetImageExEvent OnGetImageIndexEx;

protected:
    void Paint() override;
    void Dispatch(TMessage &Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void KeyPress(TKeyChar &Key) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    void Resize() override;
    LRESULT DialogCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

    virtual void PaintNode(TCanvas *Canvas, PVirtualNode Node, const TRect &Row);
    void InitNode(PVirtualNode Node);

private:
    PVirtualNode NewNode();
    void DisposeNode(PVirtualNode Node);
    void ReleaseNodes(); // only when the tree is empty
    void LinkChild(PVirtualNode Parent, PVirtualNode Node, PVirtualNode Before);
    void FreeNode(PVirtualNode Node); // children first, then the node
    void Renumber(PVirtualNode From); // From and the siblings after it
    void InitChildren(PVirtualNode Node);
    bool IsCheckable(PVirtualNode Node) const;
    void ApplyCheck(PVirtualNode Node, TCheckState Value, std::vector<PVirtualNode> &Changed);
    void UpdateParentChecks(PVirtualNode Node, std::vector<PVirtualNode> &Changed);
    bool ToggleCheck(PVirtualNode Node);
    int VisibleRowOf(PVirtualNode Node) const;
    int MainColumnLeft() const;
    int MainColumnWidth() const;
    TRect CheckBoxRect(PVirtualNode Node, const TRect &Row);
    TRect ButtonRect(PVirtualNode Node, const TRect &Row);
    int ImageIndexFor(PVirtualNode Node, TImageList *&List);
    TRect ClientArea() const; // below the header, left of the scroll bar
    bool NeedsVScroll() const;
    TRect VScrollRect() const;
    void ClampOffsets();
    void Changed() override;

    TVTHeader m_header;
    TVirtualNode m_root;
    // Nodes with their data areas are cut from blocks, a freed one kept for
    // the next; the blocks go when the tree is empty. A tree of thousands of
    // lines is made and cleared without a call to the heap for each.
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    size_t m_blockUsed = 0; // slots handed out of the last block
    PVirtualNode m_freeNodes = nullptr; // linked through NextSibling
    int m_freeing = 0;                  // nested deletions under way
    int m_nodeDataSize = 0;
    PVirtualNode m_focused = nullptr;
    int m_focusedColumn = 0;
    int m_offsetY = 0;
    int m_offsetX = 0;
    int m_updateCount = 0;
    bool m_thumbDrag = false;
    int m_thumbGrab = 0;
    bool m_destroying = false;
};
