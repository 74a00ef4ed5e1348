#pragma once

// ZIP packages in memory (the containers of XLSX and DOCX), on libzip.

#include <QByteArray>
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
    QStringList Names() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> m;
};

using TZipEntries = std::vector<std::pair<QString, QByteArray>>;
// A ZIP package of the entries, deflated, in their order.
QByteArray WriteZip(const TZipEntries &Entries);

// A file's bytes, at most MaxBytes; raises EFOpenError naming the file.
QByteArray ReadWholeFile(const QString &FileName, qint64 MaxBytes);
