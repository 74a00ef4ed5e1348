#pragma once

#include <QString>

// Whether Char is the accelerator of a caption: the character after a single
// "&" ("&&" is a literal ampersand), compared without case.
bool IsAccel(unsigned Char, const QString &Caption);
