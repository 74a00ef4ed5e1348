#pragma once

#include "platform/rtl/classes.h"
#include "platform/ui/colors.h"
#include "platform/ui/images.h"

#include <memory>

// The look of a grid's outline nodes. NodeType, ShowTree, ShowTreeFull,
// TreeColor and NodeIndent fire OnChange when their value changes (the grid
// binds it to its repaint); the glyph setters copy the given bitmap; the other
// settings are plain members.
enum TNodeType : unsigned char { cnFlat, cn3D, cnGlyph, cnLeaf, cnXP };

class TCellNode : public TPersistent
{
public:
    explicit TCellNode(TComponent *AOwner = nullptr);
    ~TCellNode() override;
    LW_CLASSNAME(TCellNode)

    // From another TCellNode only; any other source is ignored. No event.
    void Assign(TPersistent *Source) override;

    TComponent *Owner() const { return FOwner; }

    TNodeType NodeType() const { return FNodeType; }
    void SetNodeType(TNodeType Value);
    bool ShowTree() const { return FShowTree; }
    void SetShowTree(bool Value);
    bool ShowTreeFull() const { return FShowTreeFull; }
    void SetShowTreeFull(bool Value);
    TColor TreeColor() const { return FTreeColor; }
    void SetTreeColor(TColor Value);
    // Pixels per node level.
    int NodeIndent() const { return FNodeIndent; }
    void SetNodeIndent(int Value);

    TBitmap *ExpandGlyph() const { return FExpandGlyph.get(); }
    void SetExpandGlyph(TBitmap *Value);
    TBitmap *ContractGlyph() const { return FContractGlyph.get(); }
    void SetContractGlyph(TBitmap *Value);

    TColor Color = clSilver;
    TColor NodeColor = clBlack;
    bool ExpandOne = false;

    TNotifyEvent OnChange;

private:
    void Changed();

    TNodeType FNodeType = cnXP;
    std::unique_ptr<TBitmap> FExpandGlyph;
    std::unique_ptr<TBitmap> FContractGlyph;
    TComponent *FOwner;
    bool FShowTree = true;
    bool FShowTreeFull = true;
    int FNodeIndent = 12;
    TColor FTreeColor = clGray;
};
