// fuzz-lib: lw_ui
// Arbitrary text, flags and rectangle widths through the canvas's DrawText
// layout (prefixes, word breaks, tabs, ellipses) and the picture loader:
// always a result inside sane bounds or a graphic error, never a crash or a
// hang. Input: 4 bytes of DT_* flags, 1 byte width, then the text as UTF-8;
// flags with bit 31 set send the rest to TPicture instead.
#include "platform/ui/canvas.h"
#include "platform/ui/images.h"

#include "fuzz_gui.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    static char name[] = "fuzz_drawtext";
    StartFuzzGui(name);
    if (Size < 5 || Size > 4096)
        return 0;
    const uint32_t flags = uint32_t(Data[0]) | uint32_t(Data[1]) << 8 | uint32_t(Data[2]) << 16 | uint32_t(Data[3]) << 24;
    const QByteArray rest(reinterpret_cast<const char *>(Data + 5), qsizetype(Size - 5));
    if (flags & 0x80000000u) {
        TPicture pic;
        QBuffer b;
        b.setData(rest);
        b.open(QIODevice::ReadOnly);
        try {
            pic.LoadFromStream(b);
        } catch (const Exception &) {
            return 0;
        }
        if (pic.Graphic() && (pic.Width() < 0 || pic.Height() < 0))
            std::abort();
        return 0;
    }
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::white);
    TCanvas cv(&img);
    QString text = QString::fromUtf8(rest);
    const int width = Data[4];
    TRect calc(3, 5, 3 + width, 5);
    const int h = cv.DrawTextEx(text, calc, flags | DT_CALCRECT);
    if (h < 0 || calc.Top != 5 || calc.Left != 3 || calc.Right < calc.Left)
        std::abort();
    TRect r(0, 0, width, 48);
    text = QString::fromUtf8(rest);
    cv.DrawTextEx(text, r, flags & ~UINT(DT_CALCRECT));
    return 0;
}
