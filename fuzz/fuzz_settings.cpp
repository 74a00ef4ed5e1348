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
    const TValues first = Now();
    TXMLDocument out;
    Write_Settings(out);
    TXMLDocument again;
    if (!Read_Settings(again).Error.isEmpty() || !(Now() == first))
        std::abort();
    return 0;
}
