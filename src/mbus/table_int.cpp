#include "mbus/table_int.h"

#include "platform/rtl/sysutils.h"

bool Read_Table_Int(const QString &Text, int32_t &Value)
{
    int v = 0, code = 0;
    Val(Text, v, code);
    if (code != 0)
        return false;
    Value = v;
    return true;
}

bool Read_Table_Int64(const QString &Text, int64_t &Value)
{
    int64_t v = 0;
    int code = 0;
    Val(Text, v, code);
    if (code != 0)
        return false;
    Value = v;
    return true;
}

int32_t Table_Int(const QString &Text, int32_t Default)
{
    int32_t v = Default;
    return Read_Table_Int(Text, v) ? v : Default;
}
