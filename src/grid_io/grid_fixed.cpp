#include "grid_io/grid_fixed.h"

#include "controls/intlist.h"
#include "grid_io/grid_io_p.h"
#include "platform/rtl/atomic_file.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/forms.h"

using namespace lwgridio;

namespace {

// Line breaks inside a cell as blanks: a row of a fixed-width file is one line.
QString OnOneLine(QString Text)
{
    Text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    Text.replace(u'\r', u' ');
    Text.replace(u'\n', u' ');
    return Text;
}

QString Aligned(const QString &Piece, int Width, TAlignment Align)
{
    QString s = Piece;
    if (Align == taRightJustify) {
        if (s.size() < Width)
            s = QString(Width - s.size(), u' ') + s;
    } else if (Align == taCenter) {
        while (s.size() < Width)
            s = u' ' + s + u' ';
    }
    return s;
}

void WriteASCII(TLoomStringGrid *Grid, const QString &FileName, TEncoding Encoding, bool WithBOM,
                const QStringList &Before)
{
    TTextSink out(FileName, Encoding, WithBOM);
    out.Lines(Before);
    THourGlass hourglass;
    const int fc = Grid->SaveFixedCells || Grid->SaveFixedCols ? 0 : Grid->FixedCols();
    const int fr = Grid->SaveFixedCells || Grid->SaveFixedRows ? 0 : Grid->FixedRows();
    const std::vector<int> cols = SavedColumns(Grid, fc, Grid->ColCount() - 1, Grid->SaveHiddenCells);
    // Widths by real column, as many as the grid has columns.
    std::vector<int> width(size_t(Grid->TotalColCount()) + 1, 0);
    // Where each exported column starts in a line.
    std::vector<int> start(cols.size(), 0);
    int at = 0;
    for (size_t k = 0; k < cols.size(); ++k) {
        const int x = cols[k];
        if (x >= 0 && size_t(x) < width.size())
            width[size_t(x)] = Grid->MaxColumnTextLength(x);
        start[k] = at;
        at += (x >= 0 ? width[size_t(x)] : 0) + 1;
    }
    Grid->ExportNotification(esExportStart, fr);
    for (int r = fr; r < Grid->RowCount(); ++r) {
        Grid->ExportNotification(esExportNextRow, r);
        QString main;
        QStringList more;
        for (size_t k = 0; k < cols.size(); ++k) {
            const int x = cols[k];
            const int w = x >= 0 ? width[size_t(x)] : 0;
            const QString t = x >= 0 ? Grid->GetCellTextForSave(x, r) : QString();
            CheckCellEncodable(t, Encoding, FileName, x, r);
            TAlignment ha = taLeftJustify;
            TVAlignment va = vtaTop;
            if (x >= 0)
                Grid->ResolveCellAlignment(x, r, ha, va);
            QString first = t;
            const int brk = int(t.indexOf(QLatin1String("\r\n")));
            if (brk >= 0) {
                first = t.left(brk);
                if (Grid->MultilineCells) {
                    const QStringList parts = t.split(QLatin1String("\r\n"));
                    for (int i = 1; i < parts.size(); ++i) {
                        while (more.size() < i)
                            more << QString();
                        QString &line = more[i - 1];
                        if (line.size() < start[k])
                            line += QString(start[k] - line.size(), u' ');
                        line += Aligned(parts[i], w, ha);
                    }
                }
            }
            const QString piece = Aligned(first, w, ha);
            main += piece;
            main += QString(std::max<qsizetype>(w + 1 - piece.size(), 0), u' ');
        }
        out.Line(main);
        out.Lines(more);
    }
    Grid->ExportNotification(esExportDone, -1);
    out.Commit();
}

} // namespace

void SaveToFixed(TLoomStringGrid *Grid, const QString &FileName, TIntList *Positions)
{
    const std::vector<int> cols = SavedColumns(Grid, Grid->SaveStartCol(), Grid->SaveEndCol(), Grid->SaveHiddenCells);
    for (int k = Positions->Count(); k < int(cols.size()); ++k)
        Positions->Add(cols[size_t(k)] < 0 ? 1 : Grid->MaxColumnTextLength(cols[size_t(k)]) + 1);
    // The file is made first: one that cannot be is refused before the export
    // starts.
    std::unique_ptr<TTextSink> out;
    try {
        out = std::make_unique<TTextSink>(FileName, TEncoding::ANSI, false);
    } catch (const EFCreateError &) {
        throw ELoomGridError(QStringLiteral("Cannot Create file ") + FileName);
    }
    Grid->ExportNotification(esExportStart, Grid->SaveStartRow());
    for (int r = Grid->SaveStartRow(); r <= Grid->SaveEndRow(); ++r) {
        Grid->ExportNotification(esExportNextRow, r);
        for (size_t k = 0; k < cols.size(); ++k) {
            const int w = std::max(0, Positions->Items(int(k)));
            const QString t = cols[k] < 0 ? QString() : OnOneLine(Grid->GetCellTextForSave(cols[k], r));
            CheckCellEncodable(t, TEncoding::ANSI, FileName, cols[k], r);
            out->Text() += t.size() > w ? t.left(w) : t + QString(w - t.size(), u' ');
        }
        out->EndLine();
    }
    Grid->ExportNotification(esExportDone, -1);
    try {
        out->Commit();
    } catch (const EFCreateError &) {
        throw ELoomGridError(QStringLiteral("Cannot Create file ") + FileName);
    }
}

void LoadFromFixed(TLoomStringGrid *Grid, const QString &FileName, TIntList *Positions, bool DoTrim, int MaxRows)
{
    QStringList lines;
    try {
        lines = SplitLines(DecodeGridText(ReadFileBytes(FileName), TEncoding::ANSI));
    } catch (const EFOpenError &) {
        throw ELoomGridError(QStringLiteral("File ") + FileName + QStringLiteral(" not found"));
    }
    if (Positions->Count() < 2)
        throw ELoomGridError(QStringLiteral("Fixed-width import of %1: at least two positions are needed, %2 given")
                                 .arg(FileName)
                                 .arg(Positions->Count()));
    Positions->Sort();
    if (MaxRows != -1 && MaxRows >= 1 && lines.size() > MaxRows)
        lines = lines.mid(0, MaxRows);
    else if (MaxRows != -1 && MaxRows < 1 && !lines.isEmpty())
        lines = lines.mid(0, 1); // at least one line is read
    const int first = Grid->SaveStartRow();
    if (int64_t(first) + lines.size() > MaxFileRows || Grid->FixedCols() + Positions->Count() - 1 > MaxFileCols)
        throw ELoomGridError(FileName + QStringLiteral(" holds more rows or columns than a grid takes"));

    Grid->SetColCount(Grid->FixedCols() + Positions->Count() - 1);
    if (Grid->RowCount() < first + lines.size())
        Grid->SetRowCount(first + int(lines.size()));
    TLoadPump pump;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        for (int k = 1; k < Positions->Count(); ++k) {
            const int from = std::max(1, Positions->Items(k - 1));
            const int len = std::max(0, Positions->Items(k) - from);
            QString field = line.mid(from - 1, len);
            if (DoTrim)
                field = Trim(field);
            Grid->SetCellTextFromLoad(Grid->SaveStartCol() + k - 1, first + i, field);
        }
        pump.Step();
    }
    ReaderDone(Grid);
}

void SaveToASCII(TLoomStringGrid *Grid, const QString &FileName, bool Unicode)
{
    WriteASCII(Grid, FileName, Unicode ? TEncoding::Unicode : TEncoding::ANSI, Unicode, QStringList());
}

void AppendToASCII(TLoomStringGrid *Grid, const QString &FileName, bool Unicode)
{
    TEncoding encoding = Unicode ? TEncoding::Unicode : TEncoding::ANSI;
    bool withBom = Unicode;
    QStringList before;
    if (FileExists(FileName)) {
        // The file keeps its encoding: its lines are written back as they were.
        TEncoding used = TEncoding::ANSI;
        bool bom = false;
        before = SplitLines(DecodeGridText(ReadFileBytes(FileName), TEncoding::ANSI, &used, &bom));
        if (bom || used == TEncoding::UTF8) {
            encoding = used;
            withBom = bom;
        }
    }
    WriteASCII(Grid, FileName, encoding, withBom, before);
}
