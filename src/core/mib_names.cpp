#include "core/mib_names.h"

#include <QStringList>

bool Check_Error_CommName_Desc(const QString &str, int Check_Type)
{
    for (const QChar C : str) {
        const char16_t U = C.unicode();
        if (!((U >= u'0' && U <= u'9') || (U >= u'A' && U <= u'Z') || (U >= u'a' && U <= u'z')))
            return true;
    }
    if (Check_Type == 1 && !str.isEmpty() && !(str[0] >= u'a' && str[0] <= u'z'))
        return true;
    return false;
}

namespace {

// A prefix followed by decimal digits only.
bool Numbered(const QString &Name, QLatin1String Prefix)
{
    if (!Name.startsWith(Prefix) || Name.size() == Prefix.size())
        return false;
    for (qsizetype i = Prefix.size(); i < Name.size(); ++i)
        if (!Name[i].isDigit())
            return false;
    return true;
}

} // namespace

bool MIB_Name_Taken(const QString &Name)
{
    // SMI names are case-sensitive: "Data" is a name of its own.
    static const QStringList Fixed{"enterprises", "identity", "morvik",    "gateway",   "application",
                                   "data",        "hellostring", "countin", "countout", "bufferin",
                                   "bufferinval", "bufferout", "bufferoutval", "traps", "trapsval"};
    // The lower-case SMI words Net-SNMP's parser reserves: an object so
    // named makes it refuse the whole module.
    static const QStringList Reserved{"current", "deprecated", "obsolete", "mandatory", "optional"};
    if (Fixed.contains(Name) || Reserved.contains(Name))
        return true;
    for (const char *Prefix : {"bufferinblk", "bufferoutblk", "bufferinval", "bufferoutval", "trapval"})
        if (Numbered(Name, QLatin1String(Prefix)))
            return true;
    return false;
}
