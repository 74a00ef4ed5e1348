// fuzz-lib: lw_ui
// fuzz-seconds: 5
// Other programs put anything on the clipboard: bytes in each format the
// program reads (ANSI, OEM and UTF-16 text, "HTML Format" with its offset
// header, "Rich Text Format") give text or nothing, never a crash; RTF reads
// back as it was put. Input: one byte choosing the format, then its bytes.
#include "platform/ui/clipboard.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    if (Size < 1)
        return 0;
    static const UINT html = RegisterClipboardFormat(QStringLiteral("HTML Format"));
    static const UINT rtf = RegisterClipboardFormat(QStringLiteral("Rich Text Format"));
    const UINT formats[] = {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT, html, rtf};
    const UINT format = formats[Data[0] % 5];
    const QByteArray bytes(reinterpret_cast<const char *>(Data) + 1, qsizetype(Size - 1));
    if (!OpenClipboard(0) || !EmptyClipboard() || !SetClipboardData(format, bytes) || !CloseClipboard())
        std::abort();
    TClipboard *c = Clipboard();
    if (!c->HasFormat(format))
        std::abort();
    (void)c->AsText();
    (void)c->AsHtml();
    (void)c->AsRtf();
    (void)c->Formats();
    for (UINT f : formats)
        (void)GetClipboardData(f);
    (void)HtmlFromCfHtml(bytes);
    if (format == rtf && c->AsRtf() != bytes)
        std::abort();
    // What the program writes as HTML reads back with the fragment it marked.
    const QString doc = QString::fromUtf8(bytes);
    if (!doc.contains(QStringLiteral("<!--StartFragment"), Qt::CaseInsensitive)) {
        const QString back = HtmlFromCfHtml(BuildCfHtml(doc));
        if (!back.contains(QStringLiteral("<!--StartFragment-->")) || !back.contains(QStringLiteral("<!--EndFragment-->")))
            std::abort();
    }
    return 0;
}
