// fuzz-lib: lw_image_builder
// fuzz-seconds: 20
// Arbitrary text as the device list, the meter templates, the broadcast
// table and the general parameters of the template-based M-Bus converters
// (types 1001, 1002 and 1003): the build gives images within their buffers or
// a build error, never a crash or a write out of bounds.
#include "image_builder/build_error.h"

#include "fuzz_build.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // First byte: the type; then "<ParGen.xml>\0<M_Bus_Custom_SL.xml>\0<BACnet_BDT.xml>",
    // then templates, each "\0<file name>\n<template>". A missing part is a
    // file that does not exist.
    static const int types[] = {1001, 1002, 1003};
    if (Size < 1)
        return 0;
    const int type = types[Data[0] % std::size(types)];
    const QByteArray in(reinterpret_cast<const char *>(Data) + 1, qsizetype(Size - 1));
    static const QString names[] = {QStringLiteral("/p/ParGen.xml"), QStringLiteral("/p/M_Bus_Custom_SL.xml"),
                                    QStringLiteral("/p/BACnet_BDT.xml")};
    std::map<QString, QByteArray> &files = Serve_Build_Parts(in, {names[0], names[1], names[2]});
    const QList<QByteArray> parts = in.split('\0');
    for (qsizetype i = 3; i < parts.size(); ++i) {
        const qsizetype nl = parts[i].indexOf('\n');
        if (nl >= 0)
            files[QStringLiteral("/t/") + QString::fromUtf8(parts[i].left(nl))] = parts[i].mid(nl + 1);
    }
    Template_Dir = QStringLiteral("/t");
    Build_Files.File_ParGen = names[0];
    Build_Files.File_MBus_Custom_SL = names[1];
    Build_Files.File_BDT = names[2];
    try {
        Build_Bin_Config(type);
        if (Bank_Buf_SL.Len < 2048 || Bank_Buf_SL.Len > Bank_Buf_SL.Limit || Name_Buf_SL.Len < 0 ||
            Name_Buf_SL.Len > Name_Buf_SL.Limit)
            std::abort();
    } catch (const EBuildError &) {
    }
    return 0;
}
