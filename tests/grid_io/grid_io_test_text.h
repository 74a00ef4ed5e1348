#pragma once

#include <QString>

// A test's text literal as UTF-8.
inline QString U(const char *s) { return QString::fromUtf8(s); }
