#pragma once

// Texts that become fields of the ";"-separated exports (the EDE file, the
// register map, the objects map), which quote nothing: a ";" or a line break
// in one would shift the columns of every line after it, and a double quote
// makes every quote-aware reader (a spreadsheet, Python's csv) merge fields,
// so the forms refuse them where the text is typed or imported. The device
// and the exports keep texts in Windows-1252, so a character outside it is
// refused as well rather than written as "?".

#include "platform/rtl/codepage.h"

#include <QString>
#include <algorithm>

inline bool Breaks_Export_Field(const QString &Text)
{
    return Text.contains(QLatin1Char(';')) || Text.contains(QLatin1Char('\r')) || Text.contains(QLatin1Char('\n')) ||
           Text.contains(QLatin1Char('"'));
}

inline bool Outside_Windows_1252(const QString &Text)
{
    return std::any_of(Text.begin(), Text.end(), [](QChar c) { return UnicodeToAnsi(c.unicode()) < 0; });
}

// The reasons shown (Language_List numbers): alone, and after "Error row n".
inline constexpr int Text_Export_Field_Separator = 2463;
inline constexpr int Text_Export_Field_Row = 2464;
inline constexpr int Text_Export_Field_Not_Ansi = 2382;
inline constexpr int Text_Export_Field_Row_Not_Ansi = 2383;
