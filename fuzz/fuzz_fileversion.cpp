// fuzz-lib: lw_grid
// Module files are read for their version at start-up: any bytes give -1 or
// the version word that follows the fixed version signature of a module file,
// never a read past the end.
#include "grid/gridunit.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // A copy the size of the input, so that a read past it is caught.
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    const int ms = FileVersionMSFromBytes(bytes);
    if (ms != -1 && !bytes.startsWith("MZ"))
        std::abort();
    return 0;
}
