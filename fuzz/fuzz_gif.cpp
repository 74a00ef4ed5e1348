// fuzz-lib: lw_controls
// A picture named in a cell's markup can be any file: its bytes through the
// GIF frame splitter (frame count, frame times, each frame decoded on its own,
// the animation's ticks) end in a picture or a graphic error, never a crash.
#include "controls/htmlpicture.h"
#include "platform/rtl/exceptions.h"

#include "fuzz_gui.h"

#include <QBuffer>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static char name[] = "fuzz_gif";
    StartFuzzGui(name);
    QBuffer in;
    in.setData(reinterpret_cast<const char *>(Data), qsizetype(Size));
    in.open(QIODevice::ReadOnly);
    THTMLPicture p;
    try {
        p.LoadFromStream(in);
    } catch (const Exception &) {
    }
    const int frames = p.FrameCount();
    if (p.IsGIF() != (frames >= 0))
        std::abort();
    // Every frame and step decodes the whole screen again: a screen of
    // millions of pixels (allowed, and loaded above) would take seconds an
    // input under the sanitizers, and the run would report it as a hang.
    if (int64_t(p.MaxWidth()) * p.MaxHeight() > 1024 * 1024)
        return 0;
    for (int i = 1; i <= std::min(frames, 4); ++i) {
        (void)p.FrameTime(i);
        try {
            p.SetFrame(i);
        } catch (const Exception &) {
        }
        if (!p.Empty() && (p.Width() < 0 || p.Height() < 0))
            std::abort();
    }
    for (int tick = 0; tick < 8; ++tick)
        (void)p.Step();
    return 0;
}
