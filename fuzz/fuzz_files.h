#pragma once

// Shared by the fuzz targets whose reader takes a file: a scratch folder of
// the process, in memory where the system offers /dev/shm, so each run's
// write and the readers' syncs stay cheap.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdlib>
#include <unistd.h>

inline const QString &Fuzz_Scratch_Dir()
{
    static const QString dir = [] {
        QByteArray t = access("/dev/shm", W_OK) == 0 ? "/dev/shm/lw_fuzz_XXXXXX" : "/tmp/lw_fuzz_XXXXXX";
        if (!mkdtemp(t.data()))
            std::abort();
        return QString::fromLocal8Bit(t);
    }();
    return dir;
}

inline void Put_Fuzz_File(const QString &Path, const QByteArray &Bytes)
{
    QFile f(Path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Bytes) != Bytes.size())
        std::abort();
}
