#pragma once

#include "platform/ui/richedit.h"

class TLoomStringGrid;

// The grid's rich edit: the in-place editor of edRichEdit cells and the
// hidden edit that converts, measures and paints rich-text cells. Its owner
// is its grid.
class TLoomRichEdit : public TRichEdit
{
public:
    explicit TLoomRichEdit(TComponent *AOwner);
    LW_CLASSNAME(TLoomRichEdit)

    // The size the content asked for last (hidden edit of the grid only).
    int ReqWidth() const { return FReqWidth; }
    int ReqHeight() const { return FReqHeight; }
    // Set while the grid loads a cell into the edit: no size requests then.
    void BeginLock() { FLocked = true; }
    void EndLock() { FLocked = false; }
    bool Locked() const { return FLocked; }

    // The vertical offset of the selected characters: 0, -40 or +40 twips.
    void SelNormal();
    void SelSubscript();
    void SelSuperscript();
    bool IsSelNormal();
    bool IsSelSubscript();
    bool IsSelSuperscript();

    void ReCreate();

protected:
    LRESULT DialogCode() override;
    void KeyDown(WORD &Key, TShiftState Shift) override;
    void WndProc(TMessage &Message) override;
    void RequestSize(const TRect &Rect) override;

private:
    void SetSelOffset(int Offset);
    bool IsSelOffset(int Offset);
    TLoomStringGrid *FGrid;
    int FReqWidth = 0;
    int FReqHeight = 0;
    bool FLocked = false;
};
