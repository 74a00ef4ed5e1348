#include "grid_io/grid_io_p.h"

#include "controls/celltext.h"
#include "grid/gridobjects.h"
#include "platform/rtl/atomic_file.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/application.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace lwgridio {

namespace {
// Characters encoded at a time: small enough to stay in the cache.
constexpr qsizetype ChunkChars = 32768;
} // namespace

void TFileProgress::Report(int64_t Part, int64_t Whole)
{
    if (!m_grid->OnFileProgress)
        return;
    const int p = int(Round(double(Part) * 100.0 / double(std::max<int64_t>(1, Whole))));
    if (p == m_last)
        return;
    m_last = p;
    m_grid->OnFileProgress(m_grid, short(p));
}

std::vector<int> SavedColumns(TLoomStringGrid *Grid, int First, int Last, bool WithHidden)
{
    std::vector<int> cols;
    if (WithHidden) {
        for (int c = First; c <= Last + Grid->NumHiddenColumns(); ++c)
            cols.push_back(c);
        return cols;
    }
    for (int c = First; c <= Last; ++c) {
        try {
            cols.push_back(Grid->MapDisplayColToReal(c));
        } catch (const ELoomGridError &) {
            cols.push_back(-1); // a place past the shown columns of a wide grid
        }
    }
    return cols;
}

void TLoadPump::Step()
{
    // Often enough to keep the windows painted, seldom enough to cost nothing.
    if (m_timer.elapsed() < 50)
        return;
    if (Application)
        Application->ProcessNonInputMessages();
    m_timer.restart();
}

QString DecodeGridText(const QByteArray &Bytes, TEncoding EightBit, TEncoding *Used, bool *Bom)
{
    if (Bom)
        *Bom = DetectBOM(Bytes) != TBomKind::None;
    if (DetectBOM(Bytes) != TBomKind::None)
        return DecodeText(Bytes, Used);
    bool ascii = true;
    for (const char b : Bytes) {
        if (uchar(b) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(Bytes);
        if (!utf8.hasError()) {
            if (Used)
                *Used = TEncoding::UTF8;
            return text;
        }
    }
    if (Used)
        *Used = EightBit;
    return DecodeBytes(Bytes, EightBit);
}

QString CodePageName(TEncoding Encoding)
{
    switch (Encoding) {
    case TEncoding::ANSI: return QStringLiteral("Windows-1252");
    case TEncoding::OEM: return QStringLiteral("code page 850");
    case TEncoding::ASCII: return QStringLiteral("ASCII");
    default: return QStringLiteral("Unicode");
    }
}

qsizetype FirstUnencodable(const QString &Text, TEncoding Encoding)
{
    if (Encoding != TEncoding::ANSI && Encoding != TEncoding::OEM && Encoding != TEncoding::ASCII)
        return -1;
    // Whole files pass here: plain ASCII, the usual text, is found in one
    // pass the compiler vectorises.
    const QChar *p = Text.constData();
    char16_t all = 0;
    for (qsizetype i = 0; i < Text.size(); ++i)
        all |= p[i].unicode();
    if (all < 0x80)
        return -1;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const char16_t c = p[i].unicode();
        if (c < 0x80)
            continue;
        const int b = Encoding == TEncoding::ANSI ? UnicodeToAnsi(c) : Encoding == TEncoding::OEM ? UnicodeToOem(c) : -1;
        if (b < 0)
            return i;
    }
    return -1;
}

namespace {
// The character at I, a surrogate pair whole.
QString CharAt(const QString &Text, qsizetype I)
{
    return Text.mid(I, Text[I].isHighSurrogate() && I + 1 < Text.size() ? 2 : 1);
}
} // namespace

void CheckCellEncodable(const QString &Text, TEncoding Encoding, const QString &FileName, int Col, int Row)
{
    const qsizetype i = FirstUnencodable(Text, Encoding);
    if (i >= 0)
        throw ELoomGridError(QStringLiteral("Cannot save %1 in %2: the cell at column %3, row %4 holds \"%5\", "
                                            "which %2 cannot hold; save it as Unicode")
                                 .arg(FileName, CodePageName(Encoding))
                                 .arg(Col)
                                 .arg(Row)
                                 .arg(CharAt(Text, i)));
}

TTextSink::TTextSink(const QString &FileName, TEncoding Encoding, bool WithBOM)
    : m_file(FileName), m_name(FileName), m_encoding(Encoding)
{
    if (WithBOM)
        m_file.Write(Preamble(Encoding));
    m_asciiBytes = Encoding == TEncoding::ANSI || Encoding == TEncoding::OEM || Encoding == TEncoding::ASCII ||
                   Encoding == TEncoding::UTF8;
    m_text.reserve(ChunkChars + 4096);
}

void TTextSink::Grow(qsizetype N)
{
    m_bytes.resize(std::max(m_used + N, std::max<qsizetype>(2 * m_bytes.size(), ChunkChars + 4096)));
}

void TTextSink::EndLine()
{
    ++m_lines;
    if (m_asciiBytes && m_text.isEmpty()) {
        char *at = Room(2);
        at[0] = '\r';
        at[1] = '\n';
        m_chunkLine = m_lines;
    } else {
        m_text += QLatin1String("\r\n");
        // A writer that hands over bytes keeps the order line by line.
        if (m_bytesUsed)
            EncodePending();
    }
    if (m_text.size() + m_used >= ChunkChars)
        Flush();
}

void TTextSink::EncodePending()
{
    if (m_text.isEmpty())
        return;
    const qsizetype bad = m_checked ? -1 : FirstUnencodable(m_text, m_encoding);
    if (bad >= 0) {
        const int line = m_chunkLine + int(QStringView(m_text).left(bad).count(u'\n')) + 1;
        throw ELoomGridError(QStringLiteral("Cannot save %1 in %2: line %3 holds \"%4\", which %2 cannot hold; "
                                            "save it as Unicode")
                                 .arg(m_name, CodePageName(m_encoding))
                                 .arg(line)
                                 .arg(CharAt(m_text, bad)));
    }
    const QByteArray bytes = EncodeText(m_text, m_encoding);
    std::memcpy(Room(bytes.size()), bytes.constData(), size_t(bytes.size()));
    m_text.resize(0); // keeps its room for the next piece
    m_chunkLine = m_lines;
}

void TTextSink::Flush()
{
    EncodePending();
    m_file.Write(m_bytes.constData(), m_used);
    m_used = 0;
}

void TTextSink::Commit()
{
    Flush();
    m_file.Commit();
}

TSaveTextReader::TSaveTextReader(TLoomStringGrid *Grid) : m_grid(Grid)
{
    // A descendant may read or save its cells its own way.
    if (typeid(*Grid) != typeid(TLoomStringGrid) || Grid->OnSaveCell)
        return;
    // The display hooks and the number formats change what is saved only
    // when the displayed text is saved.
    m_markup = Grid->EnableHTML;
    const TGrouping *grouping = Grid->Grouping();
    m_direct = !Grid->SaveVirtCells ||
               (!Grid->OnGetDisplText && !Grid->OnGetDisplWideText && !Grid->OnGetFloatFormat && !Grid->URLShowInText &&
                !(grouping && grouping->ShowGroupCount));
}

bool TSaveTextReader::StartsAsRichText(const QString &S)
{
    return S.size() >= 2 && S.at(0) == u'{' && S.at(1) == u'\\';
}

bool TSaveTextReader::StoredTextSaved(const QString &S) const
{
    const int kind = ClassifyCellText(S, m_markup);
    return kind != ctkHtml && kind != ctkRichText;
}

void WriteGridFile(const QString &FileName, const QByteArray &Bytes)
{
    try {
        AtomicWriteFile(FileName, Bytes);
    } catch (const EFCreateError &) {
        throw ELoomGridError(QStringLiteral("Cannot Create file ") + FileName);
    }
}

QString XmlCharsOnly(const QString &Text)
{
    const auto bad = [&](qsizetype i) {
        const char16_t c = Text[i].unicode();
        if (c < 0x20)
            return c != u'\t' && c != u'\n' && c != u'\r';
        if (c == 0xFFFE || c == 0xFFFF)
            return true;
        if (QChar::isHighSurrogate(c))
            return i + 1 >= Text.size() || !Text[i + 1].isLowSurrogate();
        if (QChar::isLowSurrogate(c))
            return i == 0 || !Text[i - 1].isHighSurrogate();
        return false;
    };
    qsizetype i = 0;
    while (i < Text.size() && !bad(i))
        ++i;
    if (i == Text.size())
        return Text;
    QString out = Text.left(i);
    for (; i < Text.size(); ++i) {
        if (!bad(i))
            out += Text[i];
    }
    return out;
}

QString AtLine(const QString &FileName, int Line, const QString &Why)
{
    return QStringLiteral("%1, line %2: %3").arg(FileName).arg(Line).arg(Why);
}

void ReaderDone(TLoomStringGrid *Grid)
{
    Grid->CellsChanged(TRect(0, 0, Grid->ColCount(), Grid->RowCount()));
    Grid->RecalcFooters();
}

} // namespace lwgridio
