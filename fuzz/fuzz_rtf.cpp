// fuzz-lib: lw_ui
// RTF reaches the rich edit from cells, drops and files: any bytes read as
// RTF give a text with one format per character, and what the writer makes
// of it is 7-bit RTF that reads back to the same writing. Never a crash, a
// hang or a huge allocation.
#include "platform/ui/richtext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

static void check(bool ok)
{
    if (!ok)
        abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    TRichDocument d;
    RtfToRich(raw, d);
    check(d.Formats.size() == size_t(d.Text.size()));
    check(d.Text.size() <= raw.size() * 2);
    const QByteArray once = RichToRtf(d, QStringLiteral("Tahoma"), 16);
    for (char c : once)
        check(static_cast<unsigned char>(c) < 0x80);
    TRichDocument back;
    RtfToRich(once, back);
    check(RichToRtf(back, QStringLiteral("Tahoma"), 16) == once);
    RtfToPlainText(raw);
    return 0;
}
