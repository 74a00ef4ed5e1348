// fuzz-lib: lw_core
// The settings file "Loomwright.xml" may be edited by hand or damaged: any
// bytes read as settings give the defaults or the values found, never a
// language name that would leave the LANGUAGE folder, and what is read is
// written and read back unchanged.
#include "core/language.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "platform/os/xmldoc.h"

#include "fuzz_files.h"

#include <cstdint>
#include <cstdlib>

namespace {
struct TValues
{
    QString Project, Ip, Language;
    bool Flags[4];
    bool operator==(const TValues &o) const
    {
        return Project == o.Project && Ip == o.Ip && Language == o.Language && Flags[0] == o.Flags[0] &&
               Flags[1] == o.Flags[1] && Flags[2] == o.Flags[2] && Flags[3] == o.Flags[3];
    }
};
// A text as the file holds it: what XML 1.0 cannot hold is written as U+FFFD.
QString As_Written(QString s)
{
    for (QChar &c : s)
        if ((c < u'\x20' && c != u'\t' && c != u'\n' && c != u'\r') || c == QChar(0xFFFE) || c == QChar(0xFFFF))
            c = QChar(0xFFFD);
    return s;
}

TValues Now()
{
    return {Project_Name, Last_IP_Address, Language_Name,
            {enable_internet, enable_update, enable_jump_field_tables, Double_Click_Auto_Size}};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    Program_Dir = Fuzz_Scratch_Dir();
    Put_Fuzz_File(Settings_File_Path(), QByteArray(reinterpret_cast<const char *>(Data), qsizetype(Size)));
    TXMLDocument doc;
    const TSettings_Read r = Read_Settings(doc);
    if (!r.Found)
        std::abort();
    if (!Language_Name_Allowed(Language_Name))
        std::abort();
    TValues first = Now();
    first.Project = As_Written(first.Project);
    first.Ip = As_Written(first.Ip);
    first.Language = As_Written(first.Language);
    TXMLDocument out;
    Write_Settings(out);
    TXMLDocument again;
    if (!Read_Settings(again).Error.isEmpty() || !(Now() == first))
        std::abort();
    return 0;
}
