// fuzz-lib: lw_exports
// Arbitrary text as the M-Bus network, the BACnet object table and the
// general parameters of a project: every kind of objects map is either made
// or refused with an error, never a crash.
#include "exports/objects_map.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/exceptions.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // The input is "<M_Bus.xml>\0<object table>\0<ParGen.xml>"; a part that is
    // missing is a file that does not exist.
    const QList<QByteArray> Parts = QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)).split('\0');
    static const QString Names[] = {QStringLiteral("/p/M_Bus.xml"), QStringLiteral("/p/Objects.xml"),
                                    QStringLiteral("/p/ParGen.xml")};
    std::map<QString, QByteArray> Files;
    for (int i = 0; i < 3 && i < Parts.size(); ++i)
        Files[Names[i]] = Parts[i];
    Set_Build_File_Source({[&](const QString &F) { return Files.count(F) > 0; },
                           [&](const QString &F) { return Files.at(F); }});
    TProject_Files P;
    P.File_MBus = Names[0];
    P.File_BACnet_1 = P.File_BACnet_2 = Names[1];
    P.File_ParGen = Names[2];
    for (int Type : {1, 2, 18, 19}) {
        try {
            const std::optional<QString> Map = BACnet_Objects_Map_Text(Type, P);
            if (!Map || !Map->endsWith(QStringLiteral("\r\n")))
                abort();
        } catch (const Exception &) {
        }
    }
    return 0;
}
