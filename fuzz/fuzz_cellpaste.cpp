// fuzz-lib: lw_grid
// fuzz-seconds: 5
// Text from other programs reaches a cell by the clipboard into an open cell
// editor and by a drop on the grid: any text, for any editor kind and length
// limit, ends in the cell or is refused, never a crash or a hang; the editor
// never holds more than its limit, and a drop never shrinks the grid and grows
// it no further than the dropped lines and fields reach.
// Input: 1 byte choosing the editor kind, 1 byte the length limit (0 none),
// then the text as UTF-8.
#include "grid/loominplaceedit.h"
#include "grid/stringgrid.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dragdrop.h"
#include "platform/ui/forms.h"

#include "fuzz_app.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

TLoomStringGrid *Grid()
{
    static TLoomStringGrid *G = [] {
        auto *F = new TForm(nullptr);
        F->SetClientSize(420, 220);
        auto *g = new TLoomStringGrid(F);
        g->SetParent(F);
        g->SetBounds(0, 0, 420, 220);
        g->SetColCount(5);
        g->SetRowCount(6);
        g->SetOptions(g->Options() | goEditing);
        g->ValidChars = QStringLiteral("0123456789ABCDEF");
        g->DragDropSettings()->SetOleDropTarget(true);
        F->Show();
        return g;
    }();
    return G;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_cellpaste");
    if (Size < 2 || Size > 4096)
        return 0;
    static const TEditorType Kinds[] = {edNormal,  edNumeric,   edPositiveNumeric, edFloat,      edPositiveFloat,
                                        edUpperCase, edLowerCase, edMixedCase,      edValidChars};
    TLoomStringGrid *g = Grid();
    g->SetEditorMode(false);
    // A drop may have grown the grid on an earlier input: every input starts
    // from the same size.
    g->SetColCount(5);
    g->SetRowCount(6);
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetCells(c, r, QString());
    g->EditControl = Kinds[Data[0] % std::size(Kinds)];
    const int Limit = Data[1] % 41;
    g->SetMaxEditLength(Limit);
    const QString Text = QString::fromUtf8(reinterpret_cast<const char *>(Data + 2), qsizetype(Size - 2));

    g->SetCol(1);
    g->SetRow(1);
    g->SetEditorMode(true);
    if (TLoomInplaceEdit *E = g->NormalEdit()) {
        Clipboard()->SetAsText(Text);
        E->Perform(WM_PASTE, 0, 0);
        if (Limit > 0 && E->Text().size() > Limit)
            std::abort();
    }
    g->SetEditorMode(false);

    const int Cols = g->ColCount(), Rows = g->RowCount();
    const TRect R = g->CellRect(2, 2);
    TDragData D;
    D.SetText(Text);
    DragDataOverWindow(g, D, {g->ClientToScreen(TPoint(R.Left + 3, R.Top + 3))});
    // Upper bounds: every tab may start a field and every line break a line.
    const int MaxCols = std::max<qsizetype>(Cols, 2 + Text.count(u'\t') + 1);
    const int MaxRows = std::max<qsizetype>(Rows, 2 + Text.count(u'\r') + Text.count(u'\n') + 1);
    if (g->ColCount() < Cols || g->RowCount() < Rows || g->ColCount() > MaxCols || g->RowCount() > MaxRows)
        std::abort();
    return 0;
}
