// fuzz-lib: lw_image_builder
// fuzz-seconds: 20
// Arbitrary text as the SNMP manager table and the BACnet object table of a
// type-19 project, built in memory: the build either gives an image within its
// buffer or a build error, never a crash or a write out of bounds.
#include "image_builder/build_error.h"

#include "fuzz_build.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // The input is "<SNMP_Manager.xml>\0<SNMP_BACnet_SetAccess.xml>\0<ParGen.xml>";
    // a part that is missing is a file that does not exist.
    static const QString names[] = {QStringLiteral("/p/SNMP_Manager.xml"), QStringLiteral("/p/SNMP_BACnet_SetAccess.xml"),
                                    QStringLiteral("/p/ParGen.xml")};
    Serve_Build_Parts(QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)), {names[0], names[1], names[2]});
    Build_Files.File_SNMP_Manager = names[0];
    Build_Files.File_BACnet_1 = Build_Files.File_BACnet_2 = names[1];
    Build_Files.File_ParGen = names[2];
    try {
        Build_Bin_Config(19);
        if (Bank_Buf.Len < 87489 || Bank_Buf.Len > Bank_Buf.Limit)
            std::abort();
    } catch (const EBuildError &) {
    }
    return 0;
}
