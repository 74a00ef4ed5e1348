// The grid's rich edit: the offset of the selection, the keys it hands back
// to the grid, the focus it gives up, and the size requests.

#include "grid/loomrichedit.h"

#include "grid/stringgrid_p.h"
#include "grid/edit/editsession_p.h"

using namespace lwgrid;

TLoomRichEdit::TLoomRichEdit(TComponent *AOwner) : TRichEdit(AOwner), FGrid(dynamic_cast<TLoomStringGrid *>(AOwner))
{
}

void TLoomRichEdit::SetSelOffset(int Offset)
{
    CHARFORMATW cf;
    cf.dwMask = CFM_OFFSET;
    cf.yOffset = Offset;
    Perform(EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&cf));
}

bool TLoomRichEdit::IsSelOffset(int Offset)
{
    CHARFORMATW cf;
    Perform(EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&cf));
    return (cf.dwMask & CFM_OFFSET) && cf.yOffset == Offset;
}

void TLoomRichEdit::SelNormal() { SetSelOffset(0); }
void TLoomRichEdit::SelSubscript() { SetSelOffset(-40); }
void TLoomRichEdit::SelSuperscript() { SetSelOffset(40); }
bool TLoomRichEdit::IsSelNormal() { return IsSelOffset(0); }
bool TLoomRichEdit::IsSelSubscript() { return IsSelOffset(-40); }
bool TLoomRichEdit::IsSelSuperscript() { return IsSelOffset(40); }

void TLoomRichEdit::ReCreate()
{
    if (HandleAllocated())
        RecreateWnd();
}

LRESULT TLoomRichEdit::DialogCode() { return TRichEdit::DialogCode() | DLGC_WANTTAB; }

void TLoomRichEdit::KeyDown(WORD &Key, TShiftState Shift)
{
    TRichEdit::KeyDown(Key, Shift);
    if (!FGrid)
        return;
    if (Key == VK_TAB && (FGrid->Options() & goTabs)) {
        // Focusing the grid closes the edit; the grid then moves on and opens
        // the editor of the cell it reaches.
        if (FGrid->CanFocus())
            FGrid->SetFocus();
        FGrid->EditSession()->PassKeyDown(Key, Shift);
        FGrid->ShowInplaceEdit();
        Key = 0;
        return;
    }
    if ((Key == VK_UP || Key == VK_DOWN) && !FGrid->WordWrap() && !FGrid->MultilineCells) {
        if (FGrid->CanFocus())
            FGrid->SetFocus();
        FGrid->EditSession()->PassKeyDown(Key, Shift);
        Key = 0;
    }
}

void TLoomRichEdit::WndProc(TMessage &Message)
{
    if (Message.Msg == WM_KILLFOCUS && FGrid) {
        // A focus change the grid made itself is the grid's business.
        if (FGrid->InvokedFocusChange())
            return;
        if (FGrid->HandleAllocated() && HWND(Message.WParam) == FGrid->Handle())
            FGrid->HideInplaceEdit();
    }
    TRichEdit::WndProc(Message);
}

void TLoomRichEdit::RequestSize(const TRect &Rect)
{
    TRichEdit::RequestSize(Rect);
    if (!FGrid || (ComponentState() & csDesigning))
        return;
    if (this == FGrid->EditSession()->GridRichEdit()) {
        FReqWidth = Rect.Width();
        FReqHeight = Rect.Height();
        return;
    }
    if (!FGrid->EditSession()->IsInplaceRichEdit(this) || FLocked || !FGrid->SizeWhileTyping()->Height)
        return;
    const int h = Rect.Height();
    const int row = FGrid->Row();
    const TRect cell = FGrid->CellRect(FGrid->Col(), row);
    if (FGrid->RowHeights(row) < h + 5 && cell.Top + h + 5 < FGrid->ClientHeight()) {
        SetHeight(h + 9);
        FGrid->SetRowHeights(row, h + 10);
        Fire(FGrid->OnEndRowSize, FGrid, row);
    }
}
