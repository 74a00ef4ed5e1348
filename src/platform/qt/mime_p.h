#pragma once

// The MIME types the clipboard's formats travel under, shared by the
// clipboard and drag and drop (clipboard.cpp).

#include "platform/ui/messages.h"

#include <QByteArray>
#include <QString>
#include <vector>

class QMimeData;

// Adds the bytes of a format as the clipboard would offer them.
void LwAddFormatToMime(QMimeData *Mime, UINT Format, const QByteArray &Data);
// The bytes of a format (empty when absent).
QByteArray LwReadMimeFormat(const QMimeData *Mime, UINT Format);
// The formats the MIME data offers, in the order of its types.
std::vector<UINT> LwMimeFormats(const QMimeData *Mime);
// Text of another program with its lines ended as the clipboard's readers
// expect them: a bare LF becomes CR LF, except inside a quoted field.
QString LwWindowsLineEnds(const QString &Text);
