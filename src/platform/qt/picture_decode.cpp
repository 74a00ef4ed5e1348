#include "platform/ui/images.h"

#include <QApplication>
#include <QBuffer>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QMutex>

TPictureDecodeResult DecodePictureBytes(const QByteArray &Data, TBitmap &Target, int Limit_MB)
{
    if (Data.isEmpty())
        return pdNoData;
    QBuffer buf;
    buf.setData(Data);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(Limit_MB);
    if (reader.format().isEmpty() && !reader.canRead())
        return pdUnknownFormat;
    const QImage img = reader.read();
    if (img.isNull())
        return reader.error() == QImageReader::UnsupportedFormatError ? pdUnknownFormat : pdFailed;
    Target.LoadFromImage(img);
    return pdOk;
}

namespace {

QMutex &DataMutex()
{
    static QMutex m;
    return m;
}

QHash<QString, QByteArray> &DataTable()
{
    static QHash<QString, QByteArray> t;
    return t;
}

} // namespace

void RegisterResourceData(const QString &name, const QByteArray &data)
{
    QMutexLocker lock(&DataMutex());
    DataTable().insert(name.toUpper(), data);
}

void UnregisterResourceData(const QString &name)
{
    QMutexLocker lock(&DataMutex());
    DataTable().remove(name.toUpper());
}

QByteArray FindResourceData(const QString &name)
{
    QMutexLocker lock(&DataMutex());
    return DataTable().value(name.toUpper());
}

bool SystemFileIcon(const QString &Path, bool Large, TIcon &Icon)
{
    // The provider draws through the widget style: nothing to ask without one.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const int size = Large ? 32 : 16;
    QFileIconProvider provider;
    const QFileInfo fi(Path);
    QIcon icon;
    if (fi.exists())
        icon = provider.icon(fi);
    else
        icon = provider.icon(Path.endsWith(u'/') ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
    if (icon.isNull())
        return false;
    const QImage img = icon.pixmap(size, size).toImage();
    if (img.isNull())
        return false;
    Icon.SetImage(img.convertToFormat(QImage::Format_ARGB32).scaled(size, size));
    return true;
}
