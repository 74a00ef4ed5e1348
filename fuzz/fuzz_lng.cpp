// fuzz-lib: lw_core
// Language files come from users and translators: any bytes must leave the
// text table whole (2600 entries) and never crash the parser.
#include "core/language.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    Fill_Default_Language();
    Fill_Default_Language_2();
    Apply_Language_Bytes(QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)));
    if (Language_List.size() != Language_Text_Count)
        std::abort();
    return 0;
}
