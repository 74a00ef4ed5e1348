#include "exports/snmp_mib.h"

#include "core/mib_names.h"
#include "core/project_schema.h"
#include "image_builder/build_error.h"
#include "image_builder/project_xml.h"
#include "platform/rtl/atomic_file.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

#include <QSet>

QStringList MIB_Read_Desc_List;
QStringList MIB_Write_Desc_List;
std::array<uint8_t, 512> MIB_Int_Flags{};

namespace {

constexpr int Rows_Per_List = 256;

// The maker's placeholders, as the About box shows the maker.
constexpr const char *Organization = "MorvikCorp - www.morvik.invalid";
constexpr const char *Contact_Street = "1 Example Street";
constexpr const char *Contact_Town = "00000 Example Town";
constexpr const char *Contact_Country = "Example Country";
constexpr const char *Contact_Mail_Domain = "morvik.invalid";

} // namespace

void Collect_MIB_Objects(const TProject_Files &Files)
{
    MIB_Read_Desc_List.clear();
    MIB_Write_Desc_List.clear();
    MIB_Int_Flags.fill(0);
    const std::optional<TXml_Node> Root = Load_Project_Xml(Files.File_SNMP_Trap);
    if (!Root)
        return;
    namespace T = Schema::SNMP_Trap;
    const TFile_Schema &Schema = *File_Schema(TProjectFileRole::SNMP_Trap);
    const QString File = Build_File_Name(Files.File_SNMP_Trap);
    QSet<QString> Names;
    for (const bool Write : {false, true}) {
        const TSchema_Rows &Rows = Schema.Lists[Write ? 1 : 0];
        const TXml_Node &List = Schema_List(*Root, Rows, File);
        const QString Place = File + QStringLiteral(" (") + QLatin1String(Rows.List) + QLatin1Char(')');
        QStringList &Descs = Write ? MIB_Write_Desc_List : MIB_Read_Desc_List;
        int Row_No = 0;
        for (const TXml_Node &Row : List.Children) {
            ++Row_No;
            // Enabled as the image builder takes it, so that index n here is
            // the agent's object n: a read row without an Enable attribute
            // takes the schema's default like the builder does, and is listed
            // (with its notification) rather than shifting the later indexes.
            const TRow_Reader R(Row, Place, Row_No);
            if (!R.Is_Y(T::Enable))
                continue;
            if (Descs.size() == Rows_Per_List)
                throw Build_Error(Place, Row_No, QStringLiteral("more than %1 enabled rows").arg(Rows_Per_List));
            const QString Desc = R.Text(T::Description);
            // What the table form refuses would make the module define a name
            // twice or not parse at all.
            if (Check_Error_CommName_Desc(Desc, 1) || MIB_Name_Taken(Desc) || (!Desc.isEmpty() && Names.contains(Desc)))
                throw Build_Error(Place, Row_No,
                                  QStringLiteral("the Description \"%1\" cannot name a MIB object").arg(Desc));
            Names.insert(Desc);
            MIB_Int_Flags[size_t((Write ? Rows_Per_List : 0) + Descs.size())] =
                UpperCase(R.Text(T::Type)) == QStringLiteral("INT") ? 1 : 0;
            Descs << Desc;
        }
    }
}

QString SNMP_MIB_Text()
{
    QStringList L;
    L << "GATEWAY DEFINITIONS ::= BEGIN"
      << "IMPORTS"
      << "       MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE"
      << "         FROM SNMPv2-SMI"
      << "         DisplayString, TimeStamp"
      << "         FROM SNMPv2-TC"
      << "         enterprises"
      << "         FROM RFC1155-SMI;"
      << ""
      << "identity MODULE-IDENTITY"
      << "    LAST-UPDATED \"201701310000Z\""
      << QStringLiteral("    ORGANIZATION \"%1\"").arg(QLatin1String(Organization))
      << "    CONTACT-INFO"
      << QStringLiteral("\t \"%1").arg(QLatin1String(Contact_Street))
      << QStringLiteral("    %1").arg(QLatin1String(Contact_Town))
      << QStringLiteral("    %1").arg(QLatin1String(Contact_Country))
      << QStringLiteral("    email:    %1\"").arg(QLatin1String(Contact_Mail_Domain))
      << "    DESCRIPTION"
      << "\t\"MIB objects for agent module \""
      << "    REVISION     \"201701310000Z\""
      << "    DESCRIPTION"
      << "\t\"Corrected notification \""
      << "    REVISION     \"200202060000Z\""
      << "    DESCRIPTION"
      << "\t\"First draft\""
      << "    ::= { morvik 2 }"
      << "morvik          OBJECT IDENTIFIER ::= { enterprises 58213 }"
      << "gateway OBJECT IDENTIFIER::= { morvik 1 }"
      << "application OBJECT IDENTIFIER::= { gateway 1 }"
      << "data OBJECT IDENTIFIER::= { application 1 }"
      << "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 1}"
      << "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 2}"
      << "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data 3}"
      << "bufferin OBJECT IDENTIFIER::= { data 4 }";
    for (int k = 1; k <= 8; ++k)
        L << QStringLiteral("bufferinblk%1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current "
                            "DESCRIPTION \"data block n.%1\" ::= { bufferin %1 }")
                 .arg(k);
    L << " bufferinval OBJECT IDENTIFIER::= { bufferin 9 }";

    // One line per object: NAME, its type and access, "D", its place.
    auto Objects = [&L](const QStringList &Descs, int Flag_Base, const char *Generated, const char *Access,
                        const char *Parent) {
        for (int i = 0; i < Descs.size(); ++i) {
            const QString N = QString::number(i + 1);
            const QString &D = Descs[i];
            const bool Is_Int = MIB_Int_Flags[size_t(Flag_Base + i)] == 1;
            L << (D.isEmpty() ? QLatin1String(Generated) + N : D) +
                     QStringLiteral(" OBJECT-TYPE SYNTAX %1 MAX-ACCESS %2 STATUS current DESCRIPTION \"")
                         .arg(Is_Int ? QStringLiteral("INTEGER") : QStringLiteral("OCTET STRING"),
                              QLatin1String(Access)) +
                     D + QStringLiteral("\" ::= { %1 ").arg(QLatin1String(Parent)) + N + QStringLiteral(" }");
        }
    };
    Objects(MIB_Read_Desc_List, 0, "bufferinval", "read-only", "bufferinval");
    L << "bufferout OBJECT IDENTIFIER::= { data 5 }";
    for (int k = 1; k <= 8; ++k)
        L << QStringLiteral("bufferoutblk%1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current "
                            "DESCRIPTION \"data block n.%1\" ::= { bufferout %1 }")
                 .arg(k);
    L << " bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }";
    Objects(MIB_Write_Desc_List, Rows_Per_List, "bufferoutval", "read-write", "bufferoutval");
    L << "traps OBJECT IDENTIFIER::= { application 2 }"
      << " trapsval OBJECT IDENTIFIER::= { traps 1 }";
    // Notifications carry no SYNTAX or MAX-ACCESS (SMIv2 has none for them),
    // so every MIB compiler loads them, at the OIDs the agent sends.
    for (int i = 0; i < MIB_Read_Desc_List.size(); ++i) {
        const QString N = QString::number(i + 1);
        L << QStringLiteral("trapval") + N + QStringLiteral(" NOTIFICATION-TYPE STATUS current DESCRIPTION \"") +
                 MIB_Read_Desc_List[i] + QStringLiteral("\" ::= { trapsval ") + N + QStringLiteral(" }");
    }
    L << "END";
    return L.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void Write_SNMP_MIB(const QString &File_Name)
{
    AtomicWriteFile(File_Name, EncodeText(SNMP_MIB_Text(), TEncoding::ANSI));
}
