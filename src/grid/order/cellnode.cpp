#include "grid/cellnode.h"

TCellNode::TCellNode(TComponent *AOwner)
    : FExpandGlyph(std::make_unique<TBitmap>()), FContractGlyph(std::make_unique<TBitmap>()), FOwner(AOwner)
{
}

TCellNode::~TCellNode() = default;

void TCellNode::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TCellNode::Assign(TPersistent *Source)
{
    auto *s = dynamic_cast<TCellNode *>(Source);
    if (!s)
        return;
    Color = s->Color;
    ExpandOne = s->ExpandOne;
    FNodeType = s->FNodeType;
    NodeColor = s->NodeColor;
    FNodeIndent = s->FNodeIndent;
    FExpandGlyph->Assign(s->FExpandGlyph.get());
    FContractGlyph->Assign(s->FContractGlyph.get());
    FShowTree = s->FShowTree;
    FShowTreeFull = s->FShowTreeFull;
    FTreeColor = s->FTreeColor;
}

#define LW_CHANGED_SETTER(Name, Type, Field) \
    void TCellNode::Set##Name(Type Value)    \
    {                                        \
        if (Field == Value)                  \
            return;                          \
        Field = Value;                       \
        Changed();                           \
    }

LW_CHANGED_SETTER(NodeType, TNodeType, FNodeType)
LW_CHANGED_SETTER(ShowTree, bool, FShowTree)
LW_CHANGED_SETTER(ShowTreeFull, bool, FShowTreeFull)
LW_CHANGED_SETTER(TreeColor, TColor, FTreeColor)
LW_CHANGED_SETTER(NodeIndent, int, FNodeIndent)

void TCellNode::SetExpandGlyph(TBitmap *Value)
{
    if (Value != FExpandGlyph.get())
        FExpandGlyph->Assign(Value);
}

void TCellNode::SetContractGlyph(TBitmap *Value)
{
    if (Value != FContractGlyph.get())
        FContractGlyph->Assign(Value);
}
