#pragma once

// Texts that become fields of the ";"-separated exports (the EDE file, the
// register map, the objects map), which quote nothing: a ";" or a line break
// in one would shift the columns of every line after it, so the forms refuse
// them where the text is typed.

#include <QString>

inline bool Breaks_Export_Field(const QString &Text)
{
    return Text.contains(QLatin1Char(';')) || Text.contains(QLatin1Char('\r')) || Text.contains(QLatin1Char('\n'));
}

// The reasons shown (Language_List numbers): alone, and after "Error row n".
inline constexpr int Text_Export_Field_Separator = 2463;
inline constexpr int Text_Export_Field_Row = 2464;
