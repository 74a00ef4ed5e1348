// fuzz-lib: lw_grid
// fuzz-seconds: 5
// A block of text from the clipboard pasted at the grid's selection, plain or
// with the smart clipboard (one value over the selection, a series of
// numbers or dates, a repeated row or column): any text and selection give
// filled cells, never a crash, a hang or a grid grown past what it pasted. Input:
// 1 byte of options (bit 0 smart clipboard, bit 1 insert rows, bit 2 no
// growing), 2 bytes the selection's corners, then the text as UTF-8.
#include "grid/stringgrid.h"
#include "platform/ui/clipboard.h"

#include "fuzz_app.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_gridpaste");
    if (Size < 3 || Size > 4096)
        return 0;
    TLoomStringGrid g;
    g.SetColCount(6);
    g.SetRowCount(7);
    g.SetOptions(g.Options() | goEditing | goRangeSelect);
    for (int r = 1; r < 7; ++r)
        for (int c = 1; c < 6; ++c)
            g.SetCells(c, r, QString::number(r * 10 + c));
    TNavigation *N = g.Navigation();
    N->AllowSmartClipboard = Data[0] & 1;
    N->ClipboardPasteAction = (Data[0] & 2) ? paInsert : paReplace;
    N->AllowClipboardRowGrow = N->AllowClipboardColGrow = !(Data[0] & 4);
    const int Left = 1 + Data[1] % 5, Top = 1 + (Data[1] >> 4) % 6;
    const int Right = std::max(Left, 1 + Data[2] % 5), Bottom = std::max(Top, 1 + (Data[2] >> 4) % 6);
    g.SetSelection(TGridRect(Left, Top, Right, Bottom));
    const QString Text = QString::fromUtf8(reinterpret_cast<const char *>(Data + 3), qsizetype(Size - 3));
    Clipboard()->SetAsText(Text);
    g.PasteSelectionFromClipboard();
    // The grid grows by at most the block's lines and fields for each time
    // the block is pasted: once, and again along the selection.
    // Every line of the block takes a row, an empty one too: the line
    // breaks bound the rows, whatever the measure of its text lines says.
    // The block is the text the clipboard holds, which ends at a NUL.
    const QString Pasted = Clipboard()->AsText();
    int Cols = 0, Lines = 0;
    TLoomStringGrid::MeasureTabText(Pasted, Cols, Lines);
    Lines = std::max(Lines, int(Pasted.count(u'\r')) + 1);
    const int Pastes = 1 + std::max(Right - Left, Bottom - Top);
    if (g.ColCount() > 6 + Cols || g.RowCount() > 7 + (Lines + 1) * Pastes)
        std::abort();
    return 0;
}
