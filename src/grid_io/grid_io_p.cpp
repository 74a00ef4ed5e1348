#include "grid_io/grid_io_p.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/application.h"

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

TTextSink::TTextSink(const QString &FileName, TEncoding Encoding, bool WithBOM)
    : m_file(FileName), m_encoding(Encoding)
{
    if (WithBOM)
        m_file.Write(Preamble(Encoding));
    m_text.reserve(ChunkChars + 4096);
}

void TTextSink::EndLine()
{
    m_text += QLatin1String("\r\n");
    if (m_text.size() >= ChunkChars)
        Flush();
}

void TTextSink::Flush()
{
    m_file.Write(EncodeText(m_text, m_encoding));
    m_text.resize(0); // keeps its room for the next piece
}

void TTextSink::Commit()
{
    Flush();
    m_file.Commit();
}

void WriteGridFile(const QString &FileName, const QByteArray &Bytes)
{
    try {
        AtomicWriteFile(FileName, Bytes);
    } catch (const EFCreateError &) {
        throw ELoomGridError(QStringLiteral("Cannot Create file ") + FileName);
    }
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
