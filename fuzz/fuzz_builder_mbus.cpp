// fuzz-lib: lw_image_builder
// fuzz-seconds: 20
// Arbitrary text as the M-Bus network and the general parameters of the
// M-Bus converters (types 1, 20 and 21, wired and wireless meters, BACnet/IP
// and MS/TP): the build gives images within their buffers or a build error,
// never a crash or a write out of bounds.
#include "image_builder/build_error.h"

#include "fuzz_build.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // First byte: the type; then "<ParGen.xml>\0<M_Bus.xml>". A missing part
    // is a file that does not exist.
    static const int types[] = {1, 20, 21};
    if (Size < 1)
        return 0;
    const int type = types[Data[0] % std::size(types)];
    static const QString names[] = {QStringLiteral("/p/ParGen.xml"), QStringLiteral("/p/M_Bus.xml")};
    Serve_Build_Parts(QByteArray(reinterpret_cast<const char *>(Data) + 1, qsizetype(Size - 1)), {names[0], names[1]});
    Build_Files.File_ParGen = names[0];
    Build_Files.File_MBus = names[1];
    try {
        Build_Bin_Config(type);
        for (const TBankBuffer *b : {&Bank_Buf, &Bank_Buf_2, &Bank_Buf_3, &Bank_Buf_ESP32_1, &Bank_Buf_ESP32_2})
            if (b->Len < 0 || b->Len > b->Limit)
                std::abort();
    } catch (const EBuildError &) {
    }
    return 0;
}
