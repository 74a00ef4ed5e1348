// fuzz-lib: lw_exports
// fuzz-seconds: 5
// Arbitrary bytes as the SNMP trap file the MIB writer reads: the module is
// either made or refused with an error, never a crash; a module made names
// no object the table form would refuse (a name the module has already, a
// word Net-SNMP reserves, no name at all), each once.
#include "core/mib_names.h"
#include "exports/snmp_mib.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/exceptions.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QByteArray File(reinterpret_cast<const char *>(Data), qsizetype(Size));
    static const QString Name = QStringLiteral("/p/SNMP_Trap.xml");
    Set_Build_File_Source({[&](const QString &F) { return F == Name; }, [&](const QString &) { return File; }});
    TProject_Files P;
    P.File_SNMP_Trap = Name;
    try {
        Collect_MIB_Objects(P);
    } catch (const Exception &) {
        return 0;
    }
    QSet<QString> Seen;
    for (const QStringList *L : {&MIB_Read_Desc_List, &MIB_Write_Desc_List})
        for (const QString &D : *L) {
            if (D.isEmpty())
                continue;
            if (Check_Error_CommName_Desc(D, 1) || MIB_Name_Taken(D) || Seen.contains(D))
                abort();
            Seen.insert(D);
        }
    if (!SNMP_MIB_Text().endsWith(QStringLiteral("END\r\n")))
        abort();
    return 0;
}
