#include "grid_io/office_zip.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/fileutils.h"

#include <QFile>
#include <algorithm>
#include <zip.h>

namespace {

// A part of an office package larger than this is refused (a ZIP bomb).
constexpr zip_uint64_t MaxEntryBytes = 256ull * 1024 * 1024;

// An entry opened for reading, with the size it declares; raises Exception
// naming the file and the entry when it is missing, unreadable or declares
// more than MaxSize bytes.
zip_file_t *OpenEntry(zip_t *Zip, const QString &FileName, const QString &Name, zip_uint64_t MaxSize,
                      zip_uint64_t &Size)
{
    const zip_int64_t index = zip_name_locate(Zip, Name.toUtf8().constData(), ZIP_FL_NOCASE);
    const QString where = FileName + QStringLiteral(" (") + Name + u')';
    if (index < 0)
        throw Exception(QStringLiteral("Part missing in ") + where);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(Zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw Exception(QStringLiteral("Cannot read ") + where);
    if (st.size > MaxSize)
        throw Exception(QStringLiteral("Part too large in ") + where);
    zip_file_t *f = zip_fopen_index(Zip, zip_uint64_t(index), 0);
    if (!f)
        throw Exception(QStringLiteral("Cannot read ") + where);
    Size = st.size;
    return f;
}

} // namespace

struct TZipReader::TImpl
{
    zip_t *Zip = nullptr;
    QByteArray Bytes; // the source reads from these
    QString FileName;
};

TZipReader::TZipReader(const QByteArray &Bytes, const QString &FileName) : m(std::make_unique<TImpl>())
{
    m->Bytes = Bytes;
    m->FileName = FileName;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t *src = zip_source_buffer_create(m->Bytes.constData(), zip_uint64_t(m->Bytes.size()), 0, &err);
    if (src)
        m->Zip = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (!m->Zip) {
        if (src)
            zip_source_free(src);
        zip_error_fini(&err);
        throw Exception(QStringLiteral("File is no ZIP package: ") + FileName);
    }
    zip_error_fini(&err);
}

TZipReader::~TZipReader()
{
    if (m->Zip)
        zip_discard(m->Zip);
}

bool TZipReader::Has(const QString &Name) const
{
    return zip_name_locate(m->Zip, Name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

QByteArray TZipReader::Entry(const QString &Name) const
{
    zip_uint64_t size = 0;
    zip_file_t *f = OpenEntry(m->Zip, m->FileName, Name, MaxEntryBytes, size);
    const QString where = m->FileName + QStringLiteral(" (") + Name + u')';
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    zip_int64_t got = 0;
    while (got < zip_int64_t(size)) {
        const zip_int64_t n = zip_fread(f, out.data() + got, size - zip_uint64_t(got));
        if (n <= 0)
            break;
        got += n;
    }
    zip_fclose(f);
    if (got != zip_int64_t(size))
        throw Exception(QStringLiteral("Cannot read ") + where);
    return out;
}

qint64 TZipReader::Size(const QString &Name) const
{
    const zip_int64_t index = zip_name_locate(m->Zip, Name.toUtf8().constData(), ZIP_FL_NOCASE);
    zip_stat_t st;
    zip_stat_init(&st);
    if (index < 0 || zip_stat_index(m->Zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return -1;
    return st.size > zip_uint64_t(INT64_MAX) ? INT64_MAX : qint64(st.size);
}

namespace {

// An entry read through libzip piece by piece; a read past the declared size
// is an error, so a lying header cannot feed a parser without end.
class TZipEntryDevice : public QIODevice
{
public:
    TZipEntryDevice(zip_file_t *File, zip_uint64_t Size) : m_file(File), m_left(Size)
    {
        // Read straight into the parser's buffer.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~TZipEntryDevice() override { zip_fclose(m_file); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *Data, qint64 MaxSize) override
    {
        if (m_left == 0) {
            // The end the header declares must be the entry's end.
            char extra;
            return zip_fread(m_file, &extra, 1) == 0 ? -1 : Fail();
        }
        const zip_uint64_t want = std::min<zip_uint64_t>(zip_uint64_t(MaxSize), m_left);
        const zip_int64_t n = zip_fread(m_file, Data, want);
        if (n <= 0)
            return Fail();
        m_left -= zip_uint64_t(n);
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    qint64 Fail()
    {
        setErrorString(QStringLiteral("damaged entry"));
        return -1;
    }
    zip_file_t *m_file;
    zip_uint64_t m_left;
};

} // namespace

std::unique_ptr<QIODevice> TZipReader::Stream(const QString &Name) const
{
    zip_uint64_t size = 0;
    zip_file_t *f = OpenEntry(m->Zip, m->FileName, Name, UINT64_MAX, size);
    return std::make_unique<TZipEntryDevice>(f, size);
}

QByteArray TXmlBudget::Part(const TZipReader &Zip, const QString &Name)
{
    const qint64 size = Zip.Size(Name);
    if (size > MaxBytes - m_bytes)
        throw Exception(QStringLiteral("Package too large: %1 expands to more than %2 MB of XML")
                            .arg(m_file)
                            .arg(MaxBytes / (1024 * 1024)));
    QByteArray bytes = Zip.Entry(Name);
    m_bytes += bytes.size();
    m_elements += bytes.count('<');
    if (m_elements > MaxElements)
        throw Exception(QStringLiteral("Package too large: %1 holds more than %2 XML elements")
                            .arg(m_file)
                            .arg(MaxElements));
    return bytes;
}

QStringList TZipReader::Names() const
{
    QStringList names;
    const zip_int64_t n = zip_get_num_entries(m->Zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        if (const char *s = zip_get_name(m->Zip, zip_uint64_t(i), 0))
            names << QString::fromUtf8(s);
    }
    return names;
}

namespace {

QByteArray WritePackage(const TZipEntries &Entries, const TZipReader *Source)
{
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t *src = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t *z = src ? zip_open_from_source(src, ZIP_TRUNCATE, &err) : nullptr;
    zip_error_fini(&err);
    if (!z) {
        if (src)
            zip_source_free(src);
        throw Exception(QStringLiteral("Cannot create ZIP package"));
    }
    zip_source_keep(src);
    bool ok = true;
    for (const auto &[name, data] : Entries) {
        zip_source_t *part = nullptr;
        zip_flags_t flags = ZIP_FL_ENC_UTF_8;
        if (data.isNull() && Source) {
            // Copied as stored: compressed bytes in, the same bytes out.
            zip_t *from = Source->Impl()->Zip;
            const zip_int64_t index = zip_name_locate(from, name.toUtf8().constData(), 0);
            if (index >= 0)
                part = zip_source_zip(z, from, zip_uint64_t(index), ZIP_FL_COMPRESSED, 0, -1);
        } else {
            part = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        }
        const zip_int64_t added = part ? zip_file_add(z, name.toUtf8().constData(), part, flags) : -1;
        if (added < 0) {
            if (part)
                zip_source_free(part);
            ok = false;
            break;
        }
    }
    // The entries' bytes must live until the package is closed.
    if (!ok || zip_close(z) != 0) {
        zip_discard(z);
        zip_source_free(src);
        throw Exception(QStringLiteral("Cannot create ZIP package"));
    }
    QByteArray out;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_open(src) == 0) {
        if (zip_source_stat(src, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            out.resize(qsizetype(st.size));
            zip_int64_t got = 0;
            while (got < zip_int64_t(st.size)) {
                const zip_int64_t n = zip_source_read(src, out.data() + got, st.size - zip_uint64_t(got));
                if (n <= 0)
                    break;
                got += n;
            }
            out.resize(qsizetype(got));
        }
        zip_source_close(src);
    }
    zip_source_free(src);
    if (out.isEmpty())
        throw Exception(QStringLiteral("Cannot create ZIP package"));
    return out;
}

} // namespace

QByteArray WriteZip(const TZipEntries &Entries) { return WritePackage(Entries, nullptr); }

QByteArray WriteZip(const TZipEntries &Entries, const TZipReader &Source) { return WritePackage(Entries, &Source); }

QByteArray ReadWholeFile(const QString &FileName, qint64 MaxBytes)
{
    // The checked reader: a FIFO or device is refused before it is opened.
    return ReadFileBytes(FileName, MaxBytes);
}
