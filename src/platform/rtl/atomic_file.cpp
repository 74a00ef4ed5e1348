#include "platform/rtl/atomic_file.h"

#include "platform/rtl/exceptions.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static QString SysReason(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

void AtomicWriteFile(const QString &FileName, const QByteArray &Data)
{
    const QFileInfo info(FileName);
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    QByteArray tmpl = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    auto fail = [&](int err) {
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, SysReason(err)));
    };
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0)
        fail(errno);
    const char *p = Data.constData();
    qsizetype left = Data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int err = errno;
            ::close(fd);
            ::unlink(tmpl.constData());
            fail(err);
        }
        p += n;
        left -= n;
    }
    // Keep the old file's permissions; a new file gets the usual 0644 less umask.
    struct stat st;
    mode_t mode = 0666;
    if (::stat(target.constData(), &st) == 0)
        mode = st.st_mode & 07777;
    else {
        mode_t um = ::umask(0);
        ::umask(um);
        mode &= ~um;
    }
    ::fchmod(fd, mode);
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int err = errno;
        ::unlink(tmpl.constData());
        fail(err);
    }
    if (::rename(tmpl.constData(), target.constData()) != 0) {
        int err = errno;
        ::unlink(tmpl.constData());
        fail(err);
    }
}
