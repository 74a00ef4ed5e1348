#include "grid_io/grid_cellnumber.h"

#include "controls/celltext.h"
#include "grid/stringgrid.h"

#include <charconv>

namespace {

// The platform's plain float conversion: blanks, a sign, digits with one
// ".", an exponent. Returns 0 when all of Text is read, else the 1-based
// position of the first character that is not part of the number.
int ReadFloat(const QString &Text, long double &Value)
{
    const int n = int(Text.size());
    int i = 0;
    while (i < n && Text[i] == u' ')
        ++i;
    const int start = i;
    if (i < n && (Text[i] == u'+' || Text[i] == u'-'))
        ++i;
    int digits = 0;
    while (i < n && Text[i] >= u'0' && Text[i] <= u'9')
        ++i, ++digits;
    if (i < n && Text[i] == u'.') {
        ++i;
        while (i < n && Text[i] >= u'0' && Text[i] <= u'9')
            ++i, ++digits;
    }
    if (digits == 0)
        return i + 1;
    if (i < n && (Text[i] == u'e' || Text[i] == u'E')) {
        ++i;
        if (i < n && (Text[i] == u'+' || Text[i] == u'-'))
            ++i;
        int exp = 0;
        while (i < n && Text[i] >= u'0' && Text[i] <= u'9')
            ++i, ++exp;
        if (exp == 0)
            return i + 1;
    }
    if (i < n)
        return i + 1;
    // Independent of the C locale, which the application sets from the desktop.
    QByteArray b = Text.mid(start).toLatin1();
    if (b.startsWith('+'))
        b.remove(0, 1);
    std::from_chars(b.constData(), b.constData() + b.size(), Value);
    return 0;
}

} // namespace

long double CellToReal(TLoomStringGrid *Grid, int ACol, int ARow)
{
    const QString s = Grid->Cells(ACol, ARow);
    if (s.isEmpty())
        return 0;
    long double v = 0;
    if (const int at = ReadFloat(ExtractNumericText(s), v))
        throw ELoomGridError(QStringLiteral("Error at position: %1 in Cell [%2, %3].").arg(at).arg(ACol).arg(ARow));
    return v;
}
