// fuzz-lib: lw_grid_io
// Reads arbitrary bytes as an Access database the way the grid's database
// import does: the file opened and its table queried, in the child process
// that bounds the database library's time and memory. Every input gives
// rows or an error, never a hang. The same bytes are read in this process as
// a child's answer, so the fuzzer sees the coverage of that reading.
#include "grid_io/office_servers.h"
#include "platform/rtl/exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        (void)ParseMdbAnswer(QStringLiteral("in.mdb"), QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const Exception &) {
    }
    static QTemporaryDir dir;
    MdbReaderLimits().Milliseconds = 2000;
    MdbReaderLimits().MemoryBytes = 256ll * 1024 * 1024;
    const QString file = dir.filePath(QStringLiteral("in.mdb"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    f.close();
    try {
        std::unique_ptr<TDbConnection> conn = NewMdbConnection();
        conn->Open(QStringLiteral("DBQ={") + file + u'}');
        std::unique_ptr<TDbRecordSet> rs = NewMdbRecordSet();
        rs->SetActiveConnection(conn.get());
        rs->Open(QStringLiteral("SELECT * FROM Fruit"));
        for (int i = 0; i < rs->FieldsCount(); ++i)
            (void)rs->FieldName(i);
        while (!rs->Eof()) {
            for (int i = 0; i < rs->FieldsCount(); ++i)
                (void)rs->FieldValue(i);
            rs->MoveNext();
        }
    } catch (const Exception &) {
    }
    return 0;
}
