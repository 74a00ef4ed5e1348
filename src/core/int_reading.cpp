#include "core/int_reading.h"

#include "platform/rtl/sysutils.h"

namespace {

template <class T> bool Read(const QString &Text, TInt_Reading Reading, T &Value)
{
    T v = 0;
    if (Reading == TInt_Reading::Decimal) {
        if constexpr (sizeof(T) == sizeof(int64_t)) {
            if (!TryStrToInt64(Text, v))
                return false;
        } else if (!TryStrToInt(Text, v)) {
            return false;
        }
    } else {
        int code = 0;
        Val(Text, v, code);
        if (code != 0)
            return false;
    }
    Value = v;
    return true;
}

} // namespace

bool Read_Int(const QString &Text, TInt_Reading Reading, int32_t &Value) { return Read(Text, Reading, Value); }

bool Read_Int64(const QString &Text, TInt_Reading Reading, int64_t &Value) { return Read(Text, Reading, Value); }

int32_t Int_Or(const QString &Text, TInt_Reading Reading, int32_t Default)
{
    int32_t v = Default;
    return Read_Int(Text, Reading, v) ? v : Default;
}
