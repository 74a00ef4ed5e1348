// fuzz-lib: lw_rtl
// Feeds arbitrary bytes to the text decoder (BOM sniffing, code pages, UTF-16
// with odd lengths), the line splitter, the delimited-text parser and the INI
// reader, and checks the properties the program relies on.
#include "platform/rtl/codepage.h"
#include "platform/rtl/inifiles.h"
#include "platform/rtl/strings.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TEncoding enc;
    const QString text = DecodeText(bytes, &enc);

    // Without a BOM the bytes are Windows-1252, and every byte comes back.
    if (enc == TEncoding::ANSI && EncodeText(text, TEncoding::ANSI) != bytes)
        std::abort();
    if (OemToString(bytes).size() != bytes.size() || StringToOem(OemToString(bytes)) != bytes)
        std::abort();

    const QStringList lines = SplitLines(text);
    for (const QString &l : lines)
        if (l.contains(u'\r') || l.contains(u'\n'))
            std::abort();

    TStringList sl;
    sl.SetText(text);
    if (sl.Count() != lines.size())
        std::abort();

    // Quoting and parsing agree: a list written as comma text reads back the same.
    TStringList fields;
    fields.SetCommaText(text);
    TStringList back;
    back.SetCommaText(fields.CommaText());
    if (!back.Equals(&fields))
        std::abort();

    // INI text settles after one pass: what is written reads back the same.
    TMemIniFile ini{QString()};
    ini.SetText(text);
    const QString once = ini.Text();
    TMemIniFile again{QString()};
    again.SetText(once);
    if (again.Text() != once)
        std::abort();
    return 0;
}
