#pragma once

// ZIP packages in memory (the containers of XLSX and DOCX), on libzip.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

class TZipReader
{
public:
    // Raises Exception naming FileName when the bytes are no ZIP package.
    TZipReader(const QByteArray &Bytes, const QString &FileName);
    ~TZipReader();
    bool Has(const QString &Name) const;
    // An entry's bytes; raises Exception when it is missing, unreadable or
    // larger than the limit a document part may have.
    QByteArray Entry(const QString &Name) const;
    // The size an entry declares for its expanded bytes (the reader refuses
    // an entry whose bytes differ); -1 when it is missing.
    qint64 Size(const QString &Name) const;
    QStringList Names() const;
    // An entry's bytes as a stream read piece by piece, so that a large part
    // is parsed without standing in memory whole; reading fails (an error,
    // no more bytes) past the size the entry declares or at a damaged entry.
    // Raises Exception when it is missing. The reader outlives the stream.
    std::unique_ptr<QIODevice> Stream(const QString &Name) const;
    // The index and name of each entry, for copying entries unexpanded.
    struct TImpl;
    TImpl *Impl() const { return m.get(); }

private:
    std::unique_ptr<TImpl> m;
};

// What the XML parts read from one package may expand to. A parsed part
// takes several times its bytes, so its declared size is checked before it
// is expanded and its elements are counted before it is parsed: a small
// package naming millions of empty rows is refused before it costs memory.
class TXmlBudget
{
public:
    static constexpr qint64 MaxBytes = 48ll * 1024 * 1024;
    static constexpr qint64 MaxElements = 2'500'000;
    explicit TXmlBudget(const QString &FileName) : m_file(FileName) {}
    // The part's bytes, counted against the budget; raises Exception naming
    // the file when the package expands beyond it.
    QByteArray Part(const TZipReader &Zip, const QString &Name);

private:
    QString m_file;
    qint64 m_bytes = 0, m_elements = 0;
};

using TZipEntries = std::vector<std::pair<QString, QByteArray>>;
// A ZIP package of the entries, deflated, in their order.
QByteArray WriteZip(const TZipEntries &Entries);
// A ZIP package of entries that are either new bytes or an entry of Source
// copied as it is stored (compressed, never expanded): an entry whose bytes
// are null and whose name Source holds is copied.
QByteArray WriteZip(const TZipEntries &Entries, const TZipReader &Source);

// A regular file's bytes, at most MaxBytes, through the checked reader of
// fileutils.h (a FIFO or device is refused at once); raises EFOpenError
// naming the file.
QByteArray ReadWholeFile(const QString &FileName, qint64 MaxBytes);
