#include "platform/ui/accel.h"

bool IsAccel(unsigned Char, const QString &Caption)
{
    for (int i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != QLatin1Char('&'))
            continue;
        if (Caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return Caption[i + 1].toUpper() == QChar(char16_t(Char)).toUpper();
    }
    return false;
}
