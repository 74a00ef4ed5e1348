#include "platform/rtl/codepage.h"

#include <QStringDecoder>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/fileutils.h"

#include <QFile>

// Bytes 0x80..0xFF of Windows-1252. The five open places hold the C1 control
// of the same number, which is what the Windows converter gives for them.
static const char16_t kAnsiHigh[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Bytes 0x80..0xFF of code page 850.
static const char16_t kOemHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

static int ReverseLookup(const char16_t (&table)[128], char16_t c)
{
    if (c < 0x80)
        return c;
    for (int i = 0; i < 128; ++i)
        if (table[i] == c)
            return 0x80 + i;
    return -1;
}

char16_t AnsiToUnicode(unsigned char b) { return b < 0x80 ? char16_t(b) : kAnsiHigh[b - 0x80]; }
char16_t OemToUnicode(unsigned char b) { return b < 0x80 ? char16_t(b) : kOemHigh[b - 0x80]; }

bool AnsiByteDefined(unsigned char b)
{
    return !(b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D);
}

int UnicodeToAnsi(char16_t c) { return ReverseLookup(kAnsiHigh, c); }
int UnicodeToOem(char16_t c) { return ReverseLookup(kOemHigh, c); }

static QString DecodeSingleByte(const QByteArray &Bytes, char16_t (*map)(unsigned char))
{
    QString s;
    s.resize(Bytes.size());
    QChar *out = s.data();
    for (qsizetype i = 0; i < Bytes.size(); ++i)
        out[i] = QChar(map(static_cast<unsigned char>(Bytes[i])));
    return s;
}

// One '?' per character the page lacks; a surrogate pair is one character.
static QByteArray EncodeSingleByte(const QString &S, int (*map)(char16_t))
{
    // Whole files go through here: plain ASCII text takes Qt's own
    // conversion, anything else is written in place.
    const QChar *p = S.constData();
    char16_t all = 0;
    for (qsizetype i = 0; i < S.size(); ++i)
        all |= p[i].unicode();
    if (all < 0x80)
        return S.toLatin1();
    QByteArray out(S.size(), Qt::Uninitialized);
    char *o = out.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < S.size(); ++i) {
        const char16_t c = p[i].unicode();
        if (c < 0x80) {
            o[n++] = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < S.size() && QChar::isLowSurrogate(p[i + 1].unicode())) {
            o[n++] = '?';
            ++i;
            continue;
        }
        const int b = map(c);
        o[n++] = b < 0 ? '?' : char(b);
    }
    out.resize(n);
    return out;
}

static int UnicodeToAscii(char16_t c) { return c < 0x80 ? int(c) : -1; }

QString AnsiToString(const QByteArray &Bytes) { return DecodeSingleByte(Bytes, AnsiToUnicode); }
QByteArray StringToAnsi(const QString &S) { return EncodeSingleByte(S, UnicodeToAnsi); }
QString OemToString(const QByteArray &Bytes) { return DecodeSingleByte(Bytes, OemToUnicode); }
QByteArray StringToOem(const QString &S) { return EncodeSingleByte(S, UnicodeToOem); }

TBomKind DetectBOM(const QByteArray &Bytes, int *BomLength)
{
    auto at = [&](qsizetype i) { return static_cast<unsigned char>(Bytes[i]); };
    TBomKind kind = TBomKind::None;
    int len = 0;
    if (Bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        kind = TBomKind::UTF8;
        len = 3;
    } else if (Bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        kind = TBomKind::UTF16LE;
        len = 2;
    } else if (Bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
        kind = TBomKind::UTF16BE;
        len = 2;
    }
    if (BomLength)
        *BomLength = len;
    return kind;
}

static QString DecodeUtf16(const char *p, qsizetype n, bool bigEndian)
{
    QString s;
    s.resize(n / 2);
    QChar *out = s.data();
    for (qsizetype i = 0; i + 1 < n; i += 2) {
        const unsigned a = static_cast<unsigned char>(p[i]), b = static_cast<unsigned char>(p[i + 1]);
        out[i / 2] = QChar(bigEndian ? char16_t((a << 8) | b) : char16_t((b << 8) | a));
    }
    // A surrogate without its pair is no character: it becomes the
    // replacement character, as in the other decodings, so that the text can
    // be written again in any Unicode form and read back the same.
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (out[i].isHighSurrogate() && i + 1 < s.size() && out[i + 1].isLowSurrogate())
            ++i;
        else if (out[i].isSurrogate())
            out[i] = QChar(QChar::ReplacementCharacter);
    }
    if (n % 2)
        s.append(QChar(QChar::ReplacementCharacter));
    return s;
}

QByteArray Preamble(TEncoding Encoding)
{
    switch (Encoding) {
    case TEncoding::UTF8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case TEncoding::Unicode:
        return QByteArray("\xFF\xFE", 2);
    case TEncoding::BigEndianUnicode:
        return QByteArray("\xFE\xFF", 2);
    default:
        return QByteArray();
    }
}

QString DecodeBytes(const QByteArray &Bytes, TEncoding Encoding)
{
    const QByteArray pre = Preamble(Encoding);
    const qsizetype skip = (!pre.isEmpty() && Bytes.startsWith(pre)) ? pre.size() : 0;
    const char *p = Bytes.constData() + skip;
    const qsizetype n = Bytes.size() - skip;
    switch (Encoding) {
    case TEncoding::ANSI:
        return AnsiToString(Bytes);
    case TEncoding::OEM:
        return OemToString(Bytes);
    case TEncoding::ASCII: {
        QString s = QString::fromLatin1(Bytes);
        for (QChar &c : s)
            if (c.unicode() >= 0x80)
                c = QChar(u'?');
        return s;
    }
    case TEncoding::UTF8: {
        // The preamble is skipped above; a byte-order mark after it is text
        // (fromUtf8 would drop it).
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        return dec.decode(QByteArrayView(p, n));
    }
    case TEncoding::Unicode:
        return DecodeUtf16(p, n, false);
    case TEncoding::BigEndianUnicode:
        return DecodeUtf16(p, n, true);
    }
    return QString();
}

QString DecodeText(const QByteArray &Bytes, TEncoding *Detected)
{
    TEncoding enc = TEncoding::ANSI;
    switch (DetectBOM(Bytes)) {
    case TBomKind::UTF8:
        enc = TEncoding::UTF8;
        break;
    case TBomKind::UTF16LE:
        enc = TEncoding::Unicode;
        break;
    case TBomKind::UTF16BE:
        enc = TEncoding::BigEndianUnicode;
        break;
    case TBomKind::None:
        break;
    }
    if (Detected)
        *Detected = enc;
    return DecodeBytes(Bytes, enc);
}

QByteArray EncodeText(const QString &S, TEncoding Encoding, bool WithBOM)
{
    QByteArray out = WithBOM ? Preamble(Encoding) : QByteArray();
    switch (Encoding) {
    case TEncoding::ANSI:
        return out + StringToAnsi(S);
    case TEncoding::OEM:
        return out + StringToOem(S);
    case TEncoding::ASCII:
        return out + EncodeSingleByte(S, UnicodeToAscii);
    case TEncoding::UTF8:
        return out + S.toUtf8();
    case TEncoding::Unicode:
    case TEncoding::BigEndianUnicode: {
        const bool be = Encoding == TEncoding::BigEndianUnicode;
        const qsizetype at = out.size();
        out.resize(at + S.size() * 2);
        char *o = out.data() + at;
        for (QChar c : S) {
            const char16_t u = c.unicode();
            const char hi = char(u >> 8), lo = char(u & 0xFF);
            *o++ = be ? hi : lo;
            *o++ = be ? lo : hi;
        }
        return out;
    }
    }
    return out;
}

QStringList SplitLines(const QString &Text)
{
    QStringList lines;
    const QChar *p = Text.constData();
    const qsizetype n = Text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'\r' || c == u'\n') {
            lines.append(Text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && p[i + 1].unicode() == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.append(Text.mid(start));
    return lines;
}

QStringList ReadTextFileLines(const QString &FileName, TEncoding *Detected)
{
    return SplitLines(DecodeText(ReadFileBytes(FileName), Detected));
}
