#include "platform/ui/commctrl.h"

#include "platform/rtl/dateutils.h"

#include <cmath>

bool SystemTimeToDateTime(const SYSTEMTIME &st, double &value)
{
    TDateTime d = 0, t = 0;
    if (!TryEncodeDate(st.wYear, st.wMonth, st.wDay, d) ||
        !TryEncodeTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, t))
        return false;
    // Days before 1899-12-30 are negative with a positive time of day.
    value = d < 0 ? d - t : d + t;
    return true;
}

SYSTEMTIME DateTimeToSystemTime(double value)
{
    SYSTEMTIME st;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    st.wYear = WORD(y);
    st.wMonth = WORD(mo);
    st.wDay = WORD(d);
    st.wHour = WORD(h);
    st.wMinute = WORD(mi);
    st.wSecond = WORD(s);
    st.wMilliseconds = WORD(ms);
    st.wDayOfWeek = WORD(DayOfWeek(value) - 1);
    return st;
}
