// Formatted text and RTF: the reader of a practical RTF subset (outside input:
// it must stand any bytes) and the writer of the same subset.

#include "platform/ui/richtext.h"

#include "platform/rtl/codepage.h"

#include <algorithm>
#include <map>

void TRichDocument::Append(const QString &S, const TRichCharFormat &F)
{
    Text += S;
    Formats.insert(Formats.end(), size_t(S.size()), F);
}

namespace {

// ---------------------------------------------------------------------------
// Reading

enum TDest { dText, dSkip, dFontTable, dColorTable };

struct TGroupState
{
    TRichCharFormat Fmt;
    int Uc = 1;
    TDest Dest = dText;
};

// Destinations whose text is not document text.
bool IsSkippedDestination(const QByteArray &w)
{
    static const char *const names[] = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "annotation", "fldinst", "themedata", "colorschememapping", "datastore",
        "latentstyles", "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "mmathPr", "filetbl",
        "revtbl", "pgdsctbl", "bkmkstart", "bkmkend", "nonshppict", "shp", "shpinst", "xe", "tc", "template",
        "private", "userprops", "docvar", "wgrffmtfilter", "pntext", "pntxta", "pntxtb", "pn", "atnid", "atnauthor",
        "objdata", "objclass", "result", "blipuid", "formfield", "ftnsep", "ftnsepc", "aftnsep", "aftnsepc"};
    for (const char *n : names)
        if (w == n)
            return true;
    return false;
}

class TRtfReader
{
public:
    TRtfReader(const QByteArray &In, TRichDocument &Doc) : m_in(In), m_doc(Doc) {}

    void Run()
    {
        m_doc.Clear();
        const qsizetype n = m_in.size();
        qsizetype i = 0;
        while (i < n) {
            const char c = m_in[i];
            if (c == '{') {
                ++i;
                if (m_skipChars > 0)
                    m_skipChars = 0;
                Push();
                continue;
            }
            if (c == '}') {
                ++i;
                m_skipChars = 0;
                if (!Pop())
                    return; // the outermost group closed
                continue;
            }
            if (c == '\\') {
                i = ControlWord(i + 1);
                continue;
            }
            ++i;
            if (c == '\r' || c == '\n' || c == '\0')
                continue;
            Char(c == '\t' ? u'\t' : char16_t(AnsiToUnicode(static_cast<unsigned char>(c))), true, true);
        }
    }

private:
    TGroupState &Top() { return m_stack.back(); }

    void Push()
    {
        if (m_stack.empty()) {
            m_stack.push_back(TGroupState());
            return;
        }
        if (int(m_stack.size()) >= RtfMaxDepth) {
            ++m_overflow;
            return;
        }
        TGroupState s = Top();
        m_stack.push_back(s);
    }

    // False when the outermost group closed.
    bool Pop()
    {
        if (m_overflow > 0) {
            --m_overflow;
            return true;
        }
        if (m_stack.empty())
            return false;
        const TDest was = Top().Dest;
        m_stack.pop_back();
        if (was == dFontTable)
            CommitFontName();
        return !m_stack.empty();
    }

    // One character of text. Counted characters take part in the \uN skip;
    // only a raw ';' ends an entry of the font or colour table.
    void Char(char16_t ch, bool counted, bool raw = false)
    {
        if (counted && m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        if (m_stack.empty())
            return;
        switch (Top().Dest) {
        case dText:
            if (ch == 0)
                return;
            m_doc.Text += QChar(ch);
            m_doc.Formats.push_back(Top().Fmt);
            break;
        case dFontTable:
            if (ch == u';' && raw)
                CommitFontName();
            else if (ch >= 0x20)
                m_fontName += QChar(ch);
            break;
        case dColorTable:
            if (ch == u';' && raw) {
                m_colors.push_back(m_colorSet ? RGB(m_red, m_green, m_blue) : clNone);
                m_red = m_green = m_blue = 0;
                m_colorSet = false;
            }
            break;
        case dSkip:
            break;
        }
    }

    void Text(const QString &s)
    {
        for (QChar c : s)
            Char(c.unicode(), false);
    }

    void CommitFontName()
    {
        if (m_fontNum >= 0 && !m_fontName.trimmed().isEmpty())
            m_fonts[m_fontNum] = m_fontName.trimmed();
        m_fontName.clear();
        m_fontNum = -1;
    }

    QString FontName(int n) const
    {
        auto it = m_fonts.find(n);
        return it == m_fonts.end() ? QString() : it->second;
    }

    TColor ColorAt(int n) const
    {
        return n > 0 && n < int(m_colors.size()) ? m_colors[size_t(n)] : clNone;
    }

    TRichCharFormat PlainFormat() const
    {
        TRichCharFormat f;
        f.FontName = FontName(m_defaultFont);
        return f;
    }

    // Reads the control word or symbol after a backslash at i; returns the
    // index after it.
    qsizetype ControlWord(qsizetype i)
    {
        const qsizetype n = m_in.size();
        if (i >= n)
            return i;
        const char c = m_in[i];
        const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alpha)
            return ControlSymbol(i);
        qsizetype j = i;
        while (j < n && j - i < 32 && ((m_in[j] >= 'a' && m_in[j] <= 'z') || (m_in[j] >= 'A' && m_in[j] <= 'Z')))
            ++j;
        const QByteArray word = m_in.mid(i, j - i);
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        if (j < n && m_in[j] == '-' && j + 1 < n && m_in[j + 1] >= '0' && m_in[j + 1] <= '9') {
            negative = true;
            ++j;
        }
        int digits = 0;
        while (j < n && m_in[j] >= '0' && m_in[j] <= '9') {
            if (digits < 10)
                param = param * 10 + (m_in[j] - '0');
            ++digits;
            hasParam = true;
            ++j;
        }
        if (j < n && m_in[j] == ' ')
            ++j;
        param = std::clamp(negative ? -param : param, -2147483647LL, 2147483647LL);
        if (word == "bin") {
            // Binary data: skipped whole, whatever it holds.
            const qsizetype len = hasParam && param > 0 ? qsizetype(param) : 0;
            return std::min(n, j + len);
        }
        Word(word, hasParam, int(param));
        return j;
    }

    qsizetype ControlSymbol(qsizetype i)
    {
        const qsizetype n = m_in.size();
        const char c = m_in[i];
        switch (c) {
        case '\\': case '{': case '}':
            Char(char16_t(c), true);
            return i + 1;
        case '~':
            Char(0x00A0, true);
            return i + 1;
        case '_':
            Char(0x2011, true);
            return i + 1;
        case '*':
            if (!m_stack.empty())
                Top().Dest = dSkip;
            return i + 1;
        case '\r': case '\n':
            Word("par", false, 0);
            return i + 1;
        case '\'': {
            auto hex = [](char h) {
                if (h >= '0' && h <= '9') return h - '0';
                if (h >= 'a' && h <= 'f') return h - 'a' + 10;
                if (h >= 'A' && h <= 'F') return h - 'A' + 10;
                return -1;
            };
            const int a = i + 1 < n ? hex(m_in[i + 1]) : -1;
            const int b = i + 2 < n ? hex(m_in[i + 2]) : -1;
            if (a >= 0 && b >= 0) {
                Char(AnsiToUnicode(static_cast<unsigned char>(a * 16 + b)), true);
                return i + 3;
            }
            return i + 1;
        }
        default:
            // \- (optional hyphen), \| \: and the like: nothing to show.
            if (m_skipChars > 0)
                --m_skipChars;
            return i + 1;
        }
    }

    void Word(const QByteArray &w, bool hasParam, int p)
    {
        if (m_stack.empty())
            return;
        TGroupState &s = Top();
        // A control word counts as one character of a \uN replacement.
        if (m_skipChars > 0 && w != "u") {
            --m_skipChars;
            return;
        }
        const bool on = !hasParam || p != 0;
        TRichCharFormat &f = s.Fmt;
        if (w == "fonttbl") {
            s.Dest = dFontTable;
        } else if (w == "colortbl") {
            s.Dest = dColorTable;
            m_colors.clear();
        } else if (IsSkippedDestination(w)) {
            s.Dest = dSkip;
        } else if (s.Dest == dSkip) {
            return;
        } else if (w == "uc") {
            s.Uc = std::clamp(p, 0, 10);
        } else if (w == "u") {
            // In text and in font names alike.
            int v = p;
            if (v < 0)
                v += 65536;
            if (v > 0 && v <= 0xFFFF)
                Char(char16_t(v), false);
            m_skipChars = s.Uc;
        } else if (w == "f") {
            if (s.Dest == dFontTable) {
                CommitFontName();
                m_fontNum = std::max(0, p);
            } else {
                f.FontName = FontName(p);
            }
        } else if (s.Dest == dColorTable) {
            const int v = std::clamp(p, 0, 255);
            if (w == "red") {
                m_red = v;
                m_colorSet = true;
            } else if (w == "green") {
                m_green = v;
                m_colorSet = true;
            } else if (w == "blue") {
                m_blue = v;
                m_colorSet = true;
            }
        } else if (s.Dest == dFontTable) {
            return; // family, charset, pitch: not kept
        } else if (w == "deff") {
            m_defaultFont = p;
        } else if (w == "plain") {
            f = PlainFormat();
        } else if (w == "b") {
            f.Bold = on;
        } else if (w == "i") {
            f.Italic = on;
        } else if (w == "strike") {
            f.StrikeOut = on;
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulth" || w == "uldash" ||
                   w == "ulwave") {
            f.Underline = on;
        } else if (w == "ulnone") {
            f.Underline = false;
        } else if (w == "fs") {
            f.Size = hasParam ? std::clamp(p, 0, 3276) : 24;
        } else if (w == "cf") {
            f.Color = ColorAt(p);
        } else if (w == "highlight" || w == "cb") {
            f.BackColor = ColorAt(p);
        } else if (w == "super") {
            f.Script = rsSuperscript;
        } else if (w == "sub") {
            f.Script = rsSubscript;
        } else if (w == "nosupersub") {
            f.Script = rsNone;
        } else if (w == "up") {
            f.Offset = std::clamp(hasParam ? p : 6, -3276, 3276) * 10;
        } else if (w == "dn") {
            f.Offset = -std::clamp(hasParam ? p : 6, -3276, 3276) * 10;
        } else if (w == "par" || w == "line" || w == "sect" || w == "page" || w == "row") {
            Text(QStringLiteral("\r\n"));
        } else if (w == "tab" || w == "cell") {
            Char(u'\t', false);
        } else if (w == "lquote") {
            Char(0x2018, false);
        } else if (w == "rquote") {
            Char(0x2019, false);
        } else if (w == "ldblquote") {
            Char(0x201C, false);
        } else if (w == "rdblquote") {
            Char(0x201D, false);
        } else if (w == "bullet") {
            Char(0x2022, false);
        } else if (w == "endash") {
            Char(0x2013, false);
        } else if (w == "emdash") {
            Char(0x2014, false);
        } else if (w == "enspace" || w == "emspace" || w == "qmspace") {
            Char(u' ', false);
        }
    }

    const QByteArray &m_in;
    TRichDocument &m_doc;
    std::vector<TGroupState> m_stack;
    int m_overflow = 0;
    int m_skipChars = 0;
    std::map<int, QString> m_fonts;
    int m_defaultFont = 0;
    int m_fontNum = -1;
    QString m_fontName;
    std::vector<TColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
};

// ---------------------------------------------------------------------------
// Writing

void AppendEscaped(QByteArray &out, QChar c, bool inFontName = false)
{
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
        out += '\\';
        out += char(u);
    } else if (inFontName && u == u';') {
        out += "\\'3b";
    } else if (u >= 0x20 && u < 0x7F) {
        out += char(u);
    } else if (u >= 0x80 && UnicodeToAnsi(u) >= 0) {
        out += "\\'" + QByteArray::number(UnicodeToAnsi(u), 16).rightJustified(2, '0');
    } else {
        // One UTF-16 unit as a signed 16-bit number, '?' for readers without \u.
        out += "\\u" + QByteArray::number(u > 32767 ? int(u) - 65536 : int(u)) + '?';
    }
}

} // namespace

void RtfToRich(const QByteArray &Rtf, TRichDocument &Doc)
{
    qsizetype start = 0;
    while (start < Rtf.size() && (Rtf[start] == ' ' || Rtf[start] == '\t' || Rtf[start] == '\r' || Rtf[start] == '\n'))
        ++start;
    if (Rtf.mid(start, 5) != "{\\rtf") {
        Doc.Clear();
        QString text;
        text.reserve(Rtf.size());
        for (qsizetype i = 0; i < Rtf.size(); ++i) {
            const char c = Rtf[i];
            if (c == '\r' || c == '\n') {
                text += QStringLiteral("\r\n");
                if (c == '\r' && i + 1 < Rtf.size() && Rtf[i + 1] == '\n')
                    ++i;
            } else if (c != '\0') {
                text += QChar(AnsiToUnicode(static_cast<unsigned char>(c)));
            }
        }
        Doc.Append(text, TRichCharFormat());
        return;
    }
    TRtfReader(Rtf, Doc).Run();
}

QByteArray RichToRtf(const TRichDocument &Doc, const QString &DefaultFont, int DefaultSize)
{
    auto normal = [&](TRichCharFormat f) {
        if (f.FontName.isEmpty())
            f.FontName = DefaultFont;
        if (f.Size <= 0)
            f.Size = DefaultSize;
        if (f.Color != clNone)
            f.Color = ColorToRGB(f.Color);
        if (f.BackColor != clNone)
            f.BackColor = ColorToRGB(f.BackColor);
        return f;
    };
    // The tables: fonts by first use (the default font first), colours from 1.
    QStringList fonts{DefaultFont};
    std::vector<TColor> colors;
    auto fontIndex = [&](const QString &name) {
        int k = int(fonts.indexOf(name));
        if (k < 0) {
            fonts << name;
            k = int(fonts.size()) - 1;
        }
        return k;
    };
    auto colorIndex = [&](TColor c) {
        if (c == clNone)
            return 0;
        auto it = std::find(colors.begin(), colors.end(), c);
        if (it == colors.end()) {
            colors.push_back(c);
            return int(colors.size());
        }
        return int(it - colors.begin()) + 1;
    };
    const size_t n = std::min(size_t(Doc.Text.size()), Doc.Formats.size());
    for (size_t k = 0; k < n; ++k) {
        const TRichCharFormat f = normal(Doc.Formats[k]);
        fontIndex(f.FontName);
        colorIndex(f.Color);
        colorIndex(f.BackColor);
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (int k = 0; k < fonts.size(); ++k) {
        out += "{\\f" + QByteArray::number(k) + "\\fnil ";
        for (QChar c : fonts[k])
            AppendEscaped(out, c, true);
        out += ";}";
    }
    out += '}';
    if (!colors.empty()) {
        out += "{\\colortbl ;";
        for (TColor c : colors)
            out += "\\red" + QByteArray::number(GetRValue(c)) + "\\green" + QByteArray::number(GetGValue(c)) +
                   "\\blue" + QByteArray::number(GetBValue(c)) + ';';
        out += '}';
    }
    out += "\r\n\\pard\\plain\\f0\\fs" + QByteArray::number(DefaultSize);

    TRichCharFormat cur;
    cur.FontName = DefaultFont;
    cur.Size = DefaultSize;
    bool pendingWord = true; // a control word was written: text needs a delimiter
    for (size_t k = 0; k < n; ++k) {
        const TRichCharFormat f = normal(Doc.Formats[k]);
        if (!(f == cur)) {
            auto flag = [&](bool now, bool was, const char *word) {
                if (now != was) {
                    out += word;
                    if (!now)
                        out += '0';
                    pendingWord = true;
                }
            };
            if (f.FontName != cur.FontName) {
                out += "\\f" + QByteArray::number(fontIndex(f.FontName));
                pendingWord = true;
            }
            if (f.Size != cur.Size) {
                out += "\\fs" + QByteArray::number(f.Size);
                pendingWord = true;
            }
            flag(f.Bold, cur.Bold, "\\b");
            flag(f.Italic, cur.Italic, "\\i");
            if (f.Underline != cur.Underline) {
                out += f.Underline ? "\\ul" : "\\ulnone";
                pendingWord = true;
            }
            flag(f.StrikeOut, cur.StrikeOut, "\\strike");
            if (f.Color != cur.Color) {
                out += "\\cf" + QByteArray::number(colorIndex(f.Color));
                pendingWord = true;
            }
            if (f.BackColor != cur.BackColor) {
                out += "\\highlight" + QByteArray::number(colorIndex(f.BackColor));
                pendingWord = true;
            }
            if (f.Script != cur.Script) {
                out += f.Script == rsSuperscript ? "\\super" : f.Script == rsSubscript ? "\\sub" : "\\nosupersub";
                pendingWord = true;
            }
            if (f.Offset != cur.Offset) {
                // Half-points; a lowered baseline is \dn.
                const int hp = (std::abs(f.Offset) + 5) / 10;
                out += (f.Offset >= 0 ? "\\up" : "\\dn") + QByteArray::number(hp);
                pendingWord = true;
            }
            cur = f;
        }
        const QChar c = Doc.Text.at(qsizetype(k));
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && k + 1 < n && Doc.Text.at(qsizetype(k + 1)) == u'\n')
                ++k;
            out += "\\par\r\n";
            pendingWord = false;
            continue;
        }
        if (c == u'\t') {
            out += "\\tab";
            pendingWord = true;
            continue;
        }
        if (pendingWord) {
            out += ' ';
            pendingWord = false;
        }
        AppendEscaped(out, c);
        // \'hh and \uN? end by themselves.
    }
    out += "}\r\n";
    return out;
}

QString RtfToPlainText(const QByteArray &Rtf)
{
    TRichDocument d;
    RtfToRich(Rtf, d);
    return d.Text;
}
