// fuzz-lib: lw_controls
// Arbitrary markup through the HTML text engine: laid out, painted and
// hit-tested in a small bitmap, and measured. Never a crash or a hang, and
// the results stay inside sane bounds. Input: 1 byte of flags, 1 byte of
// cell width, 1 byte each for the point, then the markup as UTF-8.
#include "controls/htmlengine.h"

#include "fuzz_gui.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static char name[] = "fuzz_htmlengine";
    StartFuzzGui(name);
    if (Size < 4 || Size > 4096)
        return 0;
    const uint8_t flags = Data[0];
    const int width = 8 + Data[1] % 120;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(Data + 4), qsizetype(Size - 4));

    TBitmap bmp(128, 64);
    TCanvas *cv = bmp.Canvas();
    const TRect rect(2, 2, 2 + width, 62);
    THtmlCellParams p;
    p.WordWrap = flags & 1;
    p.Selected = flags & 2;
    p.HoverOnly = flags & 4;
    p.BlinkOn = flags & 8;
    p.MouseDown = flags & 16;
    p.HoverLink = (flags >> 5) & 3;
    p.FocusLink = ((flags >> 5) & 3) - 1;
    p.HoverColor = (flags & 0x80) ? clYellow : clNone;
    p.XPos = Data[2] % 128;
    p.YPos = Data[3] % 64;
    p.ControlID = QStringLiteral("c");

    for (int pass = 0; pass < 3; ++pass) {
        p.HitTestOnly = pass == 1;
        p.MeasureOnly = pass == 2;
        THtmlCellResult r;
        DrawHtmlCell(cv, text, rect, p, r);
        if (r.XSize < 0 || r.YSize <= 0 || r.AnchorCount < 0 || r.MouseLink < -1 || r.MouseLink > r.AnchorCount)
            std::abort();
        if (pass == 2 && (r.Hit || !r.AnchorValue.isEmpty()))
            std::abort();
    }
    // The canvas is handed back as it came.
    if (cv->Font()->Orientation() != 0 || cv->Font()->Style() != 0)
        std::abort();
    return 0;
}
