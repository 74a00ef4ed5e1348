#include "exports/export_file_p.h"

#include "platform/rtl/atomic_file.h"

void Write_Export_Lines(const QString &Path, const QStringList &Lines, TEncoding Encoding, bool With_BOM)
{
    QString Text;
    for (const QString &L : Lines)
        Text += L + QStringLiteral("\r\n");
    AtomicWriteFile(Path, EncodeText(Text, Encoding, With_BOM));
}
