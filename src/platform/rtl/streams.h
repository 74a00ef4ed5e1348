#pragma once

#include "platform/rtl/classes.h"
#include "platform/rtl/codepage.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

// A sequence of bytes with a position. Read and Write move as far as they can
// and return the count; ReadBuffer and WriteBuffer move all or raise.
class TStream : public TObject
{
public:
    LW_CLASSNAME(TStream)

    virtual int Read(void *Buffer, int Count) = 0;
    virtual int Write(const void *Buffer, int Count) = 0;
    virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

    int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(int64_t Pos) { Seek(Pos, soBeginning); }
    virtual int64_t Size();
    virtual void SetSize(int64_t NewSize);

    // Raises EReadError "Stream read error" when fewer than Count bytes remain.
    void ReadBuffer(void *Buffer, int Count);
    // Raises EWriteError "Stream write error" when not all bytes are written.
    void WriteBuffer(const void *Buffer, int Count);
    void WriteBuffer(const QByteArray &Bytes) { WriteBuffer(Bytes.constData(), int(Bytes.size())); }
    // Copies Count bytes from Source's position; Count 0 copies all of Source
    // from its start. Returns the count copied.
    int64_t CopyFrom(TStream *Source, int64_t Count);

    // The bytes from the position to the end; the position moves to the end.
    QByteArray ReadAll();
};

// Puts a stream back where it stood when it goes out of scope: for a reader
// that looks ahead (checks a whole record) before the caller reads it.
class TStreamPositionKeeper
{
public:
    explicit TStreamPositionKeeper(TStream *Stream) : m_stream(Stream), m_at(Stream->Position()) {}
    ~TStreamPositionKeeper() { m_stream->SetPosition(m_at); }
    TStreamPositionKeeper(const TStreamPositionKeeper &) = delete;
    TStreamPositionKeeper &operator=(const TStreamPositionKeeper &) = delete;

private:
    TStream *m_stream;
    int64_t m_at;
};

// A stream held in memory.
class TMemoryStream : public TStream
{
public:
    LW_CLASSNAME(TMemoryStream)
    TMemoryStream() = default;

    int Read(void *Buffer, int Count) override;
    int Write(const void *Buffer, int Count) override;
    int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
    int64_t Size() override { return m_data.size(); }
    void SetSize(int64_t NewSize) override;

    void Clear();
    const char *Memory() const { return m_data.constData(); }
    char *Memory() { return m_data.data(); }
    const QByteArray &Bytes() const { return m_data; }
    void SetBytes(const QByteArray &Bytes);

    void LoadFromStream(TStream *Stream); // all of Stream, from its start
    void SaveToStream(TStream *Stream);   // all of this stream
    void LoadFromFile(const QString &FileName);   // raises EFOpenError
    void SaveToFile(const QString &FileName);     // atomic; raises EFCreateError

protected:
    QByteArray m_data;
    int64_t m_pos = 0;
};

// Open modes; one access mode plus any share mode (the share modes are
// accepted for compatibility; POSIX has no mandatory locks).
enum : unsigned {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareCompat = 0x0000,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyRead = 0x0030,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00,
};

// A file as a stream. The file is read whole when opened; a stream opened for
// writing keeps its bytes in memory and replaces the file atomically when
// Commit() is called or, failing that, when the stream is destroyed normally
// (a stream destroyed while an exception unwinds leaves the file as it was).
// Call Commit() where a failed write must be reported.
//
// Opening raises EFCreateError "Cannot create file \"%s\". %s" (fmCreate) or
// EFOpenError "Cannot open file \"%s\". %s", with the system's reason.
class TFileStream : public TMemoryStream
{
public:
    LW_CLASSNAME(TFileStream)
    TFileStream(const QString &FileName, unsigned Mode);
    ~TFileStream() override;

    int Write(const void *Buffer, int Count) override;
    void SetSize(int64_t NewSize) override;

    const QString &FileName() const { return m_fileName; }
    void Commit();

private:
    void CheckWritable() const;

    QString m_fileName;
    bool m_writable = false;
    bool m_dirty = false;
    int m_uncaught = 0;
};

// A memory stream over the bytes of a text in a chosen encoding (UTF-8 unless
// told otherwise).
class TStringStream : public TMemoryStream
{
public:
    LW_CLASSNAME(TStringStream)
    explicit TStringStream(const QString &AString = QString(), TEncoding Encoding = TEncoding::UTF8);

    QString DataString() const { return DecodeBytes(m_data, m_encoding); }
    // Reads Count bytes (fewer at the end) as text.
    QString ReadString(int Count);
    void WriteString(const QString &AString);
    TEncoding Encoding() const { return m_encoding; }

private:
    TEncoding m_encoding;
};
