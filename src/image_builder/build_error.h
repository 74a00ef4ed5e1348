#pragma once

#include "platform/rtl/exceptions.h"

// Raised by the image builder when the project cannot become an image: a file
// that is not XML, a row without a mandatory attribute, or a table, pool or area
// that would not fit its room. The text names the file, the row and the limit.
// Raised before any bank file is written, so the old files stay as they were.
LW_EXCEPTION_CLASS(EBuildError, Exception);

// "<file>, row <n>: <reason>" (row 0 leaves the row out).
EBuildError Build_Error(const QString &File, int Row, const QString &Reason);
