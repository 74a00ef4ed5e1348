// fuzz-lib: lw_exports
// Arbitrary text as the PDO and SDO server files of a CANopen project: the EDS
// is either made, ending in CR LF, or refused with an error, never a crash.
#include "exports/canopen_eds.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/exceptions.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <map>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    // The input is "<PDO_CANopen.xml>\0<SDO_Server_CANopen.xml>"; a part that
    // is missing is a file that does not exist.
    const QList<QByteArray> Parts = QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)).split('\0');
    static const QString Names[] = {QStringLiteral("/p/PDO_CANopen.xml"), QStringLiteral("/p/SDO_Server_CANopen.xml")};
    std::map<QString, QByteArray> Files;
    for (int i = 0; i < 2 && i < Parts.size(); ++i)
        Files[Names[i]] = Parts[i];
    Set_Build_File_Source({[&](const QString &F) { return Files.count(F) > 0; },
                           [&](const QString &F) { return Files.at(F); }});
    TProject_Files P;
    P.File_PDO = Names[0];
    P.File_SDO_Server = Names[1];
    try {
        SDO_Indexes.clear();
        Read_PDO_List(P);
        Read_SDO_Server_List(P);
        Sort_Sub_Indexs();
        if (!EDS_Text(QDateTime(QDate(2024, 1, 1), QTime(12, 0))).endsWith(QStringLiteral("\r\n\r\n")))
            abort();
    } catch (const Exception &) {
    }
    return 0;
}
