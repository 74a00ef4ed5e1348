#pragma once

// What the export writers share: the project an export reads, and the file
// they write (lines with CR LF after each, the last too, built whole in
// memory and written in one step so that a failure leaves no partial file).

#include "core/shared_state.h"
#include "platform/rtl/codepage.h"

#include <QString>
#include <QStringList>

void Write_Export_Lines(const QString &Path, const QStringList &Lines, TEncoding Encoding = TEncoding::ANSI,
                        bool With_BOM = false);
