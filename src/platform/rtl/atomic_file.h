#pragma once

#include <QByteArray>
#include <QString>

// Every file the program writes goes through here: the bytes go to a temporary
// file in the same folder, are flushed to disk and then renamed over the old
// file, so a failed write leaves the old file whole. Raises EFCreateError with
// the file name and the system's reason when any step fails.
void AtomicWriteFile(const QString &FileName, const QByteArray &Data);
