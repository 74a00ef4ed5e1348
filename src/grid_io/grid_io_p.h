#pragma once

// What the grid file readers and writers share and nothing else uses.

#include "grid/stringgrid.h"
#include "grid_io/grid_limits_p.h"
#include "platform/rtl/atomic_file.h"
#include "platform/rtl/codepage.h"
#include "platform/ui/forms.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <vector>

namespace lwgridio {

// The hourglass while an exchange runs, the previous cursor after it.
class THourGlass
{
public:
    THourGlass() : FOld(Screen ? Screen->Cursor() : crDefault)
    {
        if (Screen)
            Screen->SetCursor(crHourGlass);
    }
    ~THourGlass()
    {
        if (Screen)
            Screen->SetCursor(FOld);
    }
    THourGlass(const THourGlass &) = delete;
    THourGlass &operator=(const THourGlass &) = delete;

private:
    TCursor FOld;
};


// OnFileProgress, fired only when the percentage changes.
class TFileProgress
{
public:
    explicit TFileProgress(TLoomStringGrid *Grid) : m_grid(Grid) {}
    bool Wanted() const { return bool(m_grid->OnFileProgress); }
    // Part of Whole as the nearest whole percentage (Whole at least 1).
    void Report(int64_t Part, int64_t Whole);

private:
    TLoomStringGrid *m_grid;
    int m_last = -1;
};

// The real columns a writer saves, in the order it writes them: with hidden
// cells the storage columns First .. Last + the hidden count (hidden ones in
// their places), else the column shown at each place First .. Last; -1 where
// no column is shown at a place.
std::vector<int> SavedColumns(TLoomStringGrid *Grid, int First, int Last, bool WithHidden);

// Keeps the windows painted during a long load: pending messages other than
// the user's input are handled now and then, so the user can neither close
// the form nor edit the grid in the middle of it.
class TLoadPump
{
public:
    TLoadPump() { m_timer.start(); }
    void Step();

private:
    QElapsedTimer m_timer;
};

// A grid file's text: a byte-order mark decides; without one, bytes that are
// UTF-8 and not plain ASCII are UTF-8 (the usual Linux file), others are in
// the 8-bit page EightBit. Used receives the encoding found, Bom whether the
// file had its mark.
QString DecodeGridText(const QByteArray &Bytes, TEncoding EightBit, TEncoding *Used = nullptr, bool *Bom = nullptr);

// The name of an 8-bit page in messages ("Windows-1252").
QString CodePageName(TEncoding Encoding);
// The first character of Text the 8-bit page cannot hold, or -1 (always -1
// for the Unicode encodings).
qsizetype FirstUnencodable(const QString &Text, TEncoding Encoding);
// Raises ELoomGridError naming the file, the cell and the character when
// the cell's text does not fit the 8-bit page: such a save is refused rather
// than turning letters into "?".
void CheckCellEncodable(const QString &Text, TEncoding Encoding, const QString &FileName, int Col, int Row);

// A text file as a writer makes it, encoded and written piece by piece (as
// a text stream does) through the atomic writer: a large export never stands
// in memory whole, and the old file stays until Commit. In an 8-bit page a
// character the page cannot hold refuses the save (ELoomGridError naming the
// line) and the old file stays.
class TTextSink
{
public:
    TTextSink(const QString &FileName, TEncoding Encoding, bool WithBOM);
    // Append to the text being written; end each line with EndLine.
    QString &Text() { return m_text; }
    void EndLine();
    void Line(const QString &Line)
    {
        m_text += Line;
        EndLine();
    }
    void Lines(const QStringList &Lines)
    {
        for (const QString &l : Lines)
            Line(l);
    }
    // Whether the file's encoding writes ASCII as itself: the writer may
    // then hand over ASCII text as bytes (AsciiRoom), skipping the encoder.
    bool AsciiAsBytes() const { return m_asciiBytes; }
    // Room for N bytes of ASCII text at the end of what is written (the text
    // appended since the last line end first, when there is any); Unused
    // gives back what was not filled.
    char *AsciiRoom(qsizetype N)
    {
        m_bytesUsed = true;
        if (!m_text.isEmpty())
            EncodePending();
        return Room(N);
    }
    void Unused(qsizetype N) { m_used -= N; }
    void Commit();
    // The writer checked every character it gives against the page itself.
    void CharactersChecked() { m_checked = true; }

private:
    // The text appended so far, encoded after the bytes.
    void EncodePending();
    char *Room(qsizetype N)
    {
        if (m_used + N > m_bytes.size())
            Grow(N);
        char *at = m_bytes.data() + m_used;
        m_used += N;
        return at;
    }
    void Grow(qsizetype N);
    void Flush();
    TAtomicFileWriter m_file;
    QString m_name;
    TEncoding m_encoding;
    QString m_text;
    QByteArray m_bytes;  // encoded, before m_text: the first m_used bytes
    qsizetype m_used = 0;
    int m_lines = 0;     // lines ended
    int m_chunkLine = 0; // lines written before the text held
    bool m_checked = false;
    bool m_asciiBytes = false;
    bool m_bytesUsed = false;
};

// The texts a writer saves for the cells (GetCellTextForSave), read over
// many cells: when neither the grid's class nor a hook or setting rewrites
// the texts it reads, a cell holding a plain text and no object is read from
// the storage in one look-up, as GetCellTextForSave would give it; every
// other cell (empty, with properties or a graphic, merged, HTML, rich text)
// goes through GetCellTextForSave.
class TSaveTextReader
{
public:
    explicit TSaveTextReader(TLoomStringGrid *Grid);
    QString Text(int ACol, int ARow)
    {
        QString s;
        if (Stored(ACol, ARow, s) && StoredTextSaved(s))
            return s;
        return m_grid->GetCellTextForSave(ACol, ARow);
    }
    // True with the cell's stored text when it is saved as it is, unless it
    // is HTML: the caller asks StoredTextSaved when the text holds a "<".
    bool Stored(int ACol, int ARow, QString &Text)
    {
        if (!m_direct)
            return false;
        TObject *object = nullptr;
        Text = m_grid->CellAndObject(ACol, ARow, object);
        if (object || Text.isEmpty())
            return false;
        return !m_markup || !StartsAsRichText(Text);
    }
    // Whether a stored text is not markup the grid turns into text.
    bool StoredTextSaved(const QString &S) const;
    static bool StartsAsRichText(const QString &S);

private:
    TLoomStringGrid *m_grid;
    bool m_direct = false;
    bool m_markup = true;
};

// Writes the bytes through the atomic writer; a file that cannot be written
// raises ELoomGridError "Cannot Create file " and the name.
void WriteGridFile(const QString &FileName, const QByteArray &Bytes);

// The text without the characters XML 1.0 cannot hold (controls other than
// tab, line feed and carriage return, lone surrogates, U+FFFE and U+FFFF):
// every XML part the grid writes (DOCX, XHTML, XLSX) passes its texts
// through here, so a stray control character cannot make the file unreadable.
QString XmlCharsOnly(const QString &Text);

// "<file>, line <n>: <why>" for a reader's error.
QString AtLine(const QString &FileName, int Line, const QString &Why);

// Tells the grid its cells changed (the whole grid) and recalculates the
// footers, as every reader ends.
void ReaderDone(TLoomStringGrid *Grid);

} // namespace lwgridio
