// fuzz-lib: lw_image_builder
// fuzz-seconds: 20
// Arbitrary text as the M-Bus network and the general parameters of the
// M-Bus converters (types 1, 20 and 21, wired and wireless meters, BACnet/IP
// and MS/TP): the build gives images within their buffers or a build error,
// never a crash or a write out of bounds.
#include "image_builder/build_error.h"
#include "image_builder/image_builder.h"
#include "image_builder/project_xml.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // First byte: the type; then "<ParGen.xml>\0<M_Bus.xml>". A missing part
    // is a file that does not exist.
    static const int types[] = {1, 20, 21};
    if (Size < 1)
        return 0;
    const int type = types[Data[0] % std::size(types)];
    const QByteArray in(reinterpret_cast<const char *>(Data) + 1, qsizetype(Size - 1));
    const QList<QByteArray> parts = in.split('\0');
    static const QString names[] = {QStringLiteral("/p/ParGen.xml"), QStringLiteral("/p/M_Bus.xml")};
    std::map<QString, QByteArray> files;
    for (int i = 0; i < 2 && i < parts.size(); ++i)
        files[names[i]] = parts[i];
    Set_Build_File_Source({[&](const QString &f) { return files.count(f) > 0; },
                           [&](const QString &f) { return files.at(f); }});
    Build_Project_Dir = QStringLiteral("/p");
    Build_Files = TProject_Files();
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
