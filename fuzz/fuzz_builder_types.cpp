// fuzz-lib: lw_image_builder
// fuzz-seconds: 20
// Arbitrary text as the project files of the converter types other than the
// M-Bus ones and 19: the build either gives an image of the type's size within
// its buffer or a build error, never a crash or a write out of bounds.
#include "image_builder/build_error.h"

#include "fuzz_build.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // First byte: the type; then "<ParGen.xml>\0<object table>\0<table file>\0<second table file>";
    // the table texts serve every table role of the type. A missing part is a
    // file that does not exist.
    static const int types[] = {0, 2, 3, 4, 6, 7, 8, 9, 11, 12, 15, 16, 17, 18, 2016};
    static const int32_t sizes[] = {102520, 102520, 102400, 102400, 102400, 0x19078, 127096, 102520,
                                    102400, 102400, 102520, 82040, 94208, 70144, 82040};
    if (Size < 1)
        return 0;
    const int k = Data[0] % int(std::size(types));
    static const QString names[] = {QStringLiteral("/p/ParGen.xml"), QStringLiteral("/p/Objects.xml"),
                                    QStringLiteral("/p/Table_1.xml"), QStringLiteral("/p/Table_2.xml")};
    Serve_Build_Parts(QByteArray(reinterpret_cast<const char *>(Data) + 1, qsizetype(Size - 1)),
                      {names[0], names[1], names[2], names[3]});
    TProject_Files &f = Build_Files;
    f.File_ParGen = names[0];
    f.File_BACnet_1 = f.File_BACnet_2 = names[1];
    f.File_ModbusM = f.File_ModbusTCPM = f.File_CAN_Rec_Frames = f.File_SDO_Server = f.File_PDO = f.File_J1939_Rec =
        f.File_KNX = f.File_DMX = f.File_SNMP_Trap = f.File_BDT = names[2];
    f.File_CAN_Send_Frames = f.File_CAN_Rec_Info = f.File_CAN_Send_Info = f.File_SDO_Client = f.File_J1939_Send = names[3];
    try {
        Build_Bin_Config(types[k]);
        if (Bank_Buf.Len != sizes[k])
            std::abort();
    } catch (const EBuildError &) {
    }
    return 0;
}
