#include "core/int_reading.h"

#include "platform/rtl/sysutils.h"

bool Read_Int(const QString &Text, TInt_Reading Reading, int32_t &Value)
{
    int v = 0;
    if (Reading == TInt_Reading::Decimal) {
        if (!TryStrToInt(Text, v))
            return false;
    } else {
        int code = 0;
        Val(Text, v, code);
        if (code != 0)
            return false;
    }
    Value = v;
    return true;
}

bool Read_Int64(const QString &Text, TInt_Reading Reading, int64_t &Value)
{
    int64_t v = 0;
    if (Reading == TInt_Reading::Decimal) {
        if (!TryStrToInt64(Text, v))
            return false;
    } else {
        int code = 0;
        Val(Text, v, code);
        if (code != 0)
            return false;
    }
    Value = v;
    return true;
}

int32_t Int_Or(const QString &Text, TInt_Reading Reading, int32_t Default)
{
    int32_t v = Default;
    return Read_Int(Text, Reading, v) ? v : Default;
}
