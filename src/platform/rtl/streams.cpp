#include "platform/rtl/streams.h"

#include "platform/rtl/atomic_file.h"
#include "platform/rtl/exceptions.h"

#include <QFile>
#include <QFileInfo>
#include <QDebug>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <unistd.h>

// ---- TStream ---------------------------------------------------------------

int64_t TStream::Size()
{
    const int64_t pos = Seek(0, soCurrent);
    const int64_t end = Seek(0, soEnd);
    Seek(pos, soBeginning);
    return end;
}

void TStream::SetSize(int64_t)
{
    throw EStreamError(QStringLiteral("Stream size cannot be changed"));
}

void TStream::ReadBuffer(void *Buffer, int Count)
{
    if (Count > 0 && Read(Buffer, Count) != Count)
        throw EReadError(QStringLiteral("Stream read error"));
}

void TStream::WriteBuffer(const void *Buffer, int Count)
{
    if (Count > 0 && Write(Buffer, Count) != Count)
        throw EWriteError(QStringLiteral("Stream write error"));
}

int64_t TStream::CopyFrom(TStream *Source, int64_t Count)
{
    if (Count == 0) {
        Source->SetPosition(0);
        Count = Source->Size();
    }
    char buf[65536];
    int64_t done = 0;
    while (done < Count) {
        const int n = int(std::min<int64_t>(Count - done, sizeof buf));
        Source->ReadBuffer(buf, n);
        WriteBuffer(buf, n);
        done += n;
    }
    return done;
}

QByteArray TStream::ReadAll()
{
    const int64_t left = Size() - Position();
    QByteArray b;
    if (left > 0) {
        b.resize(qsizetype(left));
        b.resize(Read(b.data(), int(left)));
    }
    return b;
}

// ---- TMemoryStream -----------------------------------------------------------

int TMemoryStream::Read(void *Buffer, int Count)
{
    if (Count <= 0 || m_pos >= m_data.size())
        return 0;
    const int n = int(std::min<int64_t>(Count, m_data.size() - m_pos));
    std::memcpy(Buffer, m_data.constData() + m_pos, size_t(n));
    m_pos += n;
    return n;
}

int TMemoryStream::Write(const void *Buffer, int Count)
{
    if (Count <= 0)
        return 0;
    const int64_t end = m_pos + Count;
    if (end > m_data.size()) {
        // A gap left by a seek past the end reads as zero bytes.
        const qsizetype old = m_data.size();
        m_data.resize(qsizetype(end));
        if (m_pos > old)
            std::memset(m_data.data() + old, 0, size_t(m_pos - old));
    }
    std::memcpy(m_data.data() + m_pos, Buffer, size_t(Count));
    m_pos = end;
    return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    int64_t base = 0;
    if (Origin == soCurrent)
        base = m_pos;
    else if (Origin == soEnd)
        base = m_data.size();
    const int64_t p = base + Offset;
    m_pos = p < 0 ? 0 : p;
    return m_pos;
}

void TMemoryStream::SetSize(int64_t NewSize)
{
    if (NewSize < 0)
        NewSize = 0;
    const qsizetype old = m_data.size();
    m_data.resize(qsizetype(NewSize));
    if (m_data.size() > old)
        std::memset(m_data.data() + old, 0, size_t(m_data.size() - old));
    if (m_pos > NewSize)
        m_pos = NewSize;
}

void TMemoryStream::Clear()
{
    m_data.clear();
    m_pos = 0;
}

void TMemoryStream::SetBytes(const QByteArray &Bytes)
{
    m_data = Bytes;
    m_pos = 0;
}

void TMemoryStream::LoadFromStream(TStream *Stream)
{
    Stream->SetPosition(0);
    QByteArray b = Stream->ReadAll();
    SetSize(0);
    m_pos = 0;
    WriteBuffer(b);
    m_pos = 0;
}

void TMemoryStream::SaveToStream(TStream *Stream)
{
    Stream->WriteBuffer(m_data);
}

void TMemoryStream::LoadFromFile(const QString &FileName)
{
    const QByteArray b = ReadFileBytes(FileName);
    SetSize(0);
    m_pos = 0;
    WriteBuffer(b);
    m_pos = 0;
}

void TMemoryStream::SaveToFile(const QString &FileName)
{
    AtomicWriteFile(FileName, m_data);
}

// ---- TFileStream -------------------------------------------------------------

static QString Reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

TFileStream::TFileStream(const QString &FileName, unsigned Mode)
    : m_fileName(FileName), m_uncaught(std::uncaught_exceptions())
{
    const bool create = (Mode & 0xFF00) == fmCreate;
    const unsigned access = Mode & 0x3;
    const QByteArray native = QFile::encodeName(FileName);
    if (create) {
        m_writable = true;
        m_dirty = true;  // the file is created even when nothing is written
        const QFileInfo fi(FileName);
        int err = 0;
        if (FileName.isEmpty())
            err = ENOENT;
        else if (fi.isDir())
            err = EISDIR;
        else if (::access(QFile::encodeName(fi.absolutePath()).constData(), W_OK | X_OK) != 0)
            err = errno;
        else if (fi.exists() && ::access(native.constData(), W_OK) != 0)
            err = errno;
        if (err)
            throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, Reason(err)));
        return;
    }
    m_writable = access == fmOpenWrite || access == fmOpenReadWrite;
    const QFileInfo fi(FileName);
    int err = 0;
    if (FileName.isEmpty())
        err = ENOENT;
    else if (fi.isDir())
        err = EISDIR;
    else if (::access(native.constData(), m_writable ? (R_OK | W_OK) : R_OK) != 0)
        err = errno;
    if (err)
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, Reason(err)));
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(FileName, f.errorString()));
    m_data = f.readAll();
}

TFileStream::~TFileStream()
{
    if (!m_dirty || std::uncaught_exceptions() > m_uncaught)
        return;
    try {
        Commit();
    } catch (const Exception &e) {
        qWarning("%s", e.what());
    }
}

void TFileStream::CheckWritable() const
{
    if (!m_writable)
        throw EWriteError(QStringLiteral("Stream write error"));
}

int TFileStream::Write(const void *Buffer, int Count)
{
    if (!m_writable)
        return 0;
    m_dirty = true;
    return TMemoryStream::Write(Buffer, Count);
}

void TFileStream::SetSize(int64_t NewSize)
{
    CheckWritable();
    m_dirty = true;
    TMemoryStream::SetSize(NewSize);
}

void TFileStream::Commit()
{
    if (!m_writable)
        return;
    AtomicWriteFile(m_fileName, m_data);
    m_dirty = false;
}

// ---- TStringStream -----------------------------------------------------------

TStringStream::TStringStream(const QString &AString, TEncoding Encoding) : m_encoding(Encoding)
{
    m_data = EncodeText(AString, Encoding);
}

QString TStringStream::ReadString(int Count)
{
    QByteArray b;
    b.resize(std::max(Count, 0));
    b.resize(Read(b.data(), Count));
    return DecodeBytes(b, m_encoding);
}

void TStringStream::WriteString(const QString &AString)
{
    WriteBuffer(EncodeText(AString, m_encoding));
}
