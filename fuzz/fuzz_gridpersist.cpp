// fuzz-lib: lw_grid
// Stored grid state comes from files and other programs: a column state
// string, a column stream and a visual properties file. Any bytes end in a
// clear error that leaves the grid as it was, or in a grid whose state saved
// and read into a second grid saves the same. Never a crash or a hang.
// Input: 1 byte choosing the reader (0 state string, 1 column stream,
// 2 visual properties file; the grid's column count in the high bits for 1),
// then the bytes.
#include "grid/columngrid.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/sysutils.h"

#include "fuzz_app.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray Columns(ZAzoRadoroDero &g)
{
    TMemoryStream s;
    g.SaveColumnsToStream(&s);
    return QByteArray(static_cast<const char *>(s.Memory()), qsizetype(s.Size()));
}

bool LoadColumns(ZAzoRadoroDero &g, const QByteArray &Bytes)
{
    TMemoryStream s;
    s.WriteBuffer(Bytes);
    s.SetPosition(0);
    try {
        g.LoadColumnsFromStream(&s);
    } catch (const EReadError &) {
        return false;
    } catch (const ELoomGridError &) {
        return false;
    }
    return true;
}

void State(const QByteArray &Bytes)
{
    TLoomStringGrid a;
    const QString before = a.ColumnStatesToString();
    try {
        a.StringToColumnStates(QString::fromUtf8(Bytes));
    } catch (const ELoomGridError &) {
        if (a.ColumnStatesToString() != before)
            std::abort();
        return;
    }
    const QString first = a.ColumnStatesToString();
    TLoomStringGrid b;
    b.StringToColumnStates(first);
    if (b.ColumnStatesToString() != first)
        std::abort();
}

void Stream(const QByteArray &Bytes, int Cols)
{
    ZAzoRadoroDero a;
    a.SetColCount(Cols);
    const QByteArray before = Columns(a);
    if (!LoadColumns(a, Bytes)) {
        if (Columns(a) != before)
            std::abort();
        return;
    }
    const QByteArray first = Columns(a);
    ZAzoRadoroDero b;
    b.SetColCount(Cols);
    if (!LoadColumns(b, first) || Columns(b) != first)
        std::abort();
}

void Visual(const QByteArray &Bytes)
{
    static const QString dir = QDir::tempPath() + QStringLiteral("/fuzz_gridpersist_%1").arg(getpid());
    QDir().mkpath(dir);
    const QString in = dir + QStringLiteral("/in.txt"), out = dir + QStringLiteral("/out.txt"),
                  again = dir + QStringLiteral("/again.txt");
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.write(Bytes);
    }
    TLoomStringGrid a;
    a.SaveVisualProps(out);
    try {
        a.LoadVisualProps(in);
    } catch (const EConvertError &) {
        a.SaveVisualProps(again);
        QFile o(out), g(again);
        if (!o.open(QIODevice::ReadOnly) || !g.open(QIODevice::ReadOnly) || o.readAll() != g.readAll())
            std::abort();
        return;
    }
    a.SaveVisualProps(out);
    TLoomStringGrid b;
    b.LoadVisualProps(out);
    b.SaveVisualProps(again);
    QFile o(out), g(again);
    if (!o.open(QIODevice::ReadOnly) || !g.open(QIODevice::ReadOnly) || o.readAll() != g.readAll())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    StartFuzzApplication("fuzz_gridpersist");
    if (Size < 1 || Size > 8192)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(Data + 1), qsizetype(Size - 1));
    switch (Data[0] & 3) {
    case 0:
        State(bytes);
        break;
    case 1:
        Stream(bytes, 1 + (Data[0] >> 2) % 12);
        break;
    case 2:
        Visual(bytes);
        break;
    default:
        break;
    }
    return 0;
}
