// fuzz-lib: lw_controls
// Feeds arbitrary text to the HTML text routines of grid cells: references,
// tag stripping, visible-index mapping, highlighting and the CONTROL tags.
// Input: the bytes as UTF-8; a NUL byte splits off a search text.
#include "controls/htmltext.h"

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
    if (size > 4096)
        return 0;
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype nul = raw.indexOf('\0');
    const QString text = QString::fromUtf8(nul < 0 ? raw : raw.left(nul));
    const QString sub = nul < 0 ? QString() : QString::fromUtf8(raw.mid(nul + 1));

    for (bool full : {false, true}) {
        check(DecodeHtmlEntities(EncodeHtmlEntities(text, full), full) == text);
        DecodeHtmlEntities(text, full);
    }
    HtmlToPlainText(text);
    const QString visible = VisibleHtmlText(text);
    const int n = int(visible.size());
    check(RawIndexOfVisible(text, n + 1) == int(text.size()) + 1);
    check(RawIndexOfVisible(text, n + 2) == 0);
    for (int i = 1; i <= n; ++i) {
        const int p = RawIndexOfVisible(text, i);
        check(p >= 1 && p <= int(text.size()));
    }

    QString out;
    HighlightHtmlMatches(text, sub, QStringLiteral("hi"), false, out);
    HighlightHtmlMatches(text, sub, QStringLiteral("hi"), true, out);
    RemoveHtmlHighlights(out, QStringLiteral("hi"));

    QString type, id, value, width, height, prop, maxlen;
    ParseControlTag(text, type, id, value, width, height, prop, maxlen);
    HasHtmlControlTag(text);
    QString v;
    GetHtmlControlValue(text, sub, v);
    GetHtmlControlProp(text, sub);
    GetHtmlControlMaxLen(text, sub);
    QString edited = text;
    if (SetHtmlControlValue(edited, id, sub)) {
        // The value written is the value read back.
        check(GetHtmlControlValue(edited, id, v) && v == sub);
    }
    NextHtmlEditControlID(text, QString());
    NextHtmlEditControlID(text, id);
    ClearHtmlRadioControls(text);
    ReplaceFirstIgnoreCase(sub, QStringLiteral("x"), edited);
    LeadingInt(text);
    UnwrapHashTags(text);
    LineBreaksToBrTags(text, true);
    return 0;
}
