// fuzz-lib: lw_grid_io
// fuzz-seconds: 10
// A cell stream on the clipboard pasted into a grid as the user pastes it,
// replacing or inserting rows: any bytes give pasted cells or EReadError,
// never a crash, a hang or an overflow, and the grid grows no further than
// the cells the stream carries fill.
// Input: 1 byte of options (bit 0 insert rows, bit 1 no growing; bits 4-7
// the row and column of the target cell, 2 bits each), then the stream.
#include "grid/gridclipboard.h"
#include "grid/gridunit.h"
#include "grid/stringgrid.h"
#include "grid_io/gridio_hooks.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/clipboard.h"

#include "fuzz_app.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_cellstream_paste");
    static const bool hooked = [] {
        InstallGridIOHooks();
        return true;
    }();
    (void)hooked;
    if (Size < 1 || Size > 65536)
        return 0;
    TLoomStringGrid g;
    g.SetColCount(5);
    g.SetRowCount(6);
    g.SetOptions(g.Options() | goEditing);
    TNavigation *N = g.Navigation();
    N->AllowFmtClipboard = true;
    N->ClipboardPasteAction = (Data[0] & 1) ? paInsert : paReplace;
    N->AllowClipboardRowGrow = N->AllowClipboardColGrow = !(Data[0] & 2);
    const int Col = 1 + ((Data[0] >> 4) & 3), Row = 1 + ((Data[0] >> 6) & 3);
    const QByteArray Stream(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1));
    TClipboard *cb = Clipboard();
    cb->Open();
    cb->SetAsHandle(GridCellsClipboardFormat(), Stream);
    cb->Close();
    int Cols = 0, Rows = 0;
    try {
        PasteClipboardAt(&g, Col, Row, Cols, Rows);
    } catch (const Exception &) {
        if (g.ColCount() != 5 || g.RowCount() != 6)
            std::abort(); // refused, yet grown
        return 0;
    }
    // Every cell of the block is a record of at least a dozen bytes.
    const qsizetype Cells = int64_t(Cols) * Rows;
    if (Cells > qsizetype(Size) || g.ColCount() > std::max(5, Col + Cols) ||
        g.RowCount() > 6 + std::max(0, Rows))
        std::abort();
    return 0;
}
