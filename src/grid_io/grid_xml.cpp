#include "grid_io/grid_xml.h"

#include "grid_io/grid_io_p.h"
#include "grid_io/grid_xml_read_p.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/strings.h"

#include <QRegularExpression>


using namespace lwgridio;

namespace {

// ---- writing

enum class TXmlCharset { UTF8, Latin1, Ansi, Ascii };

TXmlCharset CharsetOf(const QString &Label)
{
    const QString l = Label.toUpper();
    if (l == QLatin1String("UTF-8") || l == QLatin1String("UTF8"))
        return TXmlCharset::UTF8;
    if (l == QLatin1String("ISO-8859-1") || l == QLatin1String("ISO8859-1") || l == QLatin1String("LATIN1") ||
        l == QLatin1String("ISO_8859-1"))
        return TXmlCharset::Latin1;
    if (l == QLatin1String("WINDOWS-1252") || l == QLatin1String("CP1252"))
        return TXmlCharset::Ansi;
    return TXmlCharset::Ascii;
}

bool Holds(TXmlCharset Set, char32_t C)
{
    switch (Set) {
    case TXmlCharset::UTF8: return true;
    case TXmlCharset::Latin1: return C <= 0xFF;
    case TXmlCharset::Ansi: return C < 0x10000 && UnicodeToAnsi(char16_t(C)) >= 0;
    case TXmlCharset::Ascii: return C < 0x80;
    }
    return false;
}

bool IsXmlChar(char32_t C)
{
    return C == 0x9 || C == 0xA || C == 0xD || (C >= 0x20 && C <= 0xD7FF) || (C >= 0xE000 && C <= 0xFFFD) ||
           (C >= 0x10000 && C <= 0x10FFFF);
}

// A cell's text as element content: "&", ">", "<" and the double quote as
// entities; what the charset lacks, and a carriage return, as character
// references; characters XML cannot hold at all (other control characters)
// are left out.
QString Escaped(const QString &Text, TXmlCharset Set)
{
    QString out;
    out.reserve(Text.size());
    const QList<uint> points = Text.toUcs4();
    for (uint u : points) {
        const char32_t c = u;
        switch (c) {
        case u'&': out += QLatin1String("&amp;"); continue;
        case u'>': out += QLatin1String("&gt;"); continue;
        case u'<': out += QLatin1String("&lt;"); continue;
        case u'"': out += QLatin1String("&quot;"); continue;
        case u'\r': out += QLatin1String("&#13;"); continue;
        default: break;
        }
        if (!IsXmlChar(c))
            continue;
        if (Holds(Set, c))
            out += QString::fromUcs4(&c, 1);
        else
            out += QStringLiteral("&#%1;").arg(uint(c));
    }
    return out;
}

QByteArray EncodedAs(const QString &Text, TXmlCharset Set)
{
    switch (Set) {
    case TXmlCharset::UTF8: return Text.toUtf8();
    case TXmlCharset::Latin1: return Text.toLatin1();
    case TXmlCharset::Ansi: return EncodeText(Text, TEncoding::ANSI);
    case TXmlCharset::Ascii: return Text.toLatin1();
    }
    return QByteArray();
}

// An element name must be an XML name whose letters the encoding holds (no
// character reference can stand in a name).
void CheckName(const QString &Name, const char *What, TXmlCharset Set)
{
    static const QRegularExpression name(QStringLiteral("^[\\p{L}_:][\\p{L}\\p{N}\\p{M}._:\\-]*$"));
    bool held = true;
    for (uint c : Name.toUcs4())
        held = held && Holds(Set, c);
    if (!name.match(Name).hasMatch() || !held)
        throw ELoomGridError(QStringLiteral("\"%1\" cannot name an XML %2").arg(Name, QLatin1String(What)));
}

} // namespace

void SaveToXML(TLoomStringGrid *Grid, const QString &FileName, const QString &ListDescr, const QString &RecordDescr,
               TStrings *FieldDescr, bool ExportEmptyCells)
{
    static const QRegularExpression encName(QStringLiteral("^[A-Za-z][A-Za-z0-9._\\-]*$"));
    if (!encName.match(Grid->XMLEncoding).hasMatch())
        throw ELoomGridError(QStringLiteral("\"%1\" cannot name an XML encoding").arg(Grid->XMLEncoding));
    const TXmlCharset set = CharsetOf(Grid->XMLEncoding);
    CheckName(ListDescr, "list element", set);
    CheckName(RecordDescr, "record element", set);
    const int first = Grid->SaveStartCol();
    const std::vector<int> cols = SavedColumns(Grid, first, Grid->SaveEndCol(), Grid->SaveHiddenCells);
    QStringList names;
    for (size_t k = 0; k < cols.size(); ++k) {
        const QString n = FieldDescr && FieldDescr->Count() > int(k) ? FieldDescr->Get(int(k))
                                                                     : QStringLiteral("FIELD%1").arg(k);
        CheckName(n, "field element", set);
        names << n;
    }
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\" ?>\r\n<%2>\r\n").arg(Grid->XMLEncoding, ListDescr);
    TFileProgress progress(Grid);
    Grid->ExportNotification(esExportStart, Grid->SaveStartRow());
    for (int r = Grid->SaveStartRow(); r <= Grid->SaveEndRow(); ++r) {
        Grid->ExportNotification(esExportNextRow, r);
        out += QStringLiteral("<%1>\r\n").arg(RecordDescr);
        for (size_t k = 0; k < cols.size(); ++k) {
            const int x = cols[k];
            // The cells a merged block covers are the block's base cell's.
            if (x < 0 || !Grid->IsBaseCell(x, r))
                continue;
            QString t = Grid->GetCellTextForSave(x, r);
            if (t.isEmpty() && !ExportEmptyCells)
                continue;
            if (t.isEmpty() && Grid->QuoteEmptyCells)
                t = QStringLiteral("\"\"");
            out += QStringLiteral("<%1>%2</%1>\r\n").arg(names[qsizetype(k)], Escaped(t, set));
        }
        out += QStringLiteral("</%1>\r\n").arg(RecordDescr);
        progress.Report(r, Grid->SaveEndRow() - Grid->SaveStartRow());
    }
    out += QStringLiteral("</%1>\r\n").arg(ListDescr);
    Grid->ExportNotification(esExportDone, -1);
    WriteGridFile(FileName, EncodedAs(out, set));
}

void LoadFromXML(TLoomStringGrid *Grid, const QString &FileName, bool LevelToRow, bool LoadFieldDescr)
{
    if (!FileExists(FileName))
        throw Exception(QStringLiteral("XML file not found"));
    TXmlReadSettings settings;
    settings.FileName = FileName;
    settings.LevelToRow = LevelToRow;
    settings.LoadFieldDescr = LoadFieldDescr;
    settings.Headers = Grid->SaveFixedCells || Grid->SaveFixedRows;
    settings.QuoteEmptyCells = Grid->QuoteEmptyCells;
    settings.StartCol = Grid->SaveStartCol();
    settings.StartRow = settings.Headers && !LoadFieldDescr ? 0 : Grid->FixedRows();
    settings.HeaderText = [Grid](int Col) { return Grid->Cells(Col, 0); };
    // The whole document is read before the grid changes.
    const TXmlRead read = ReadGridXml(ReadFileBytes(FileName), settings);
    Grid->SetColCount(read.MaxCol + 1);
    Grid->SetRowCount(read.MaxRow + 1);
    TLoadPump pump;
    for (const TXmlWrite &w : read.Writes) {
        if (w.Col > read.MaxCol || w.Row > read.MaxRow)
            continue; // an empty element past the last cell used
        Grid->SetCellTextFromLoad(w.Col, w.Row, w.Text);
        pump.Step();
    }
    Grid->RecalcFooters();
}
