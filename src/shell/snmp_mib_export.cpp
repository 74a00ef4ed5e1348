#include "shell/snmp_mib_export.h"

#include "core/language.h"
#include "core/shared_state.h"
#include "exports/snmp_mib.h"
#include "platform/rtl/fileutils.h"
#include "platform/ui/dialogs.h"
#include "shell/main_form.h"

namespace {
constexpr int Text_Overwrite_MIB = 1916; // "File already exists. Do you want to overwrite?"
}

void Build_SNMP_MIB_File()
{
    TSaveDialog *SaveMIB = FLoomwrightFirmWare->SaveMIB;
    SaveMIB->InitialDir = Project_Dir;
    if (!SaveMIB->Execute())
        return;
    // The name as the dialog gives it: the dialog adds the extension.
    const QString File = SaveMIB->FileName;
    if (FileExists(File) && MessageDlg(Lang(Text_Overwrite_MIB), mtConfirmation, mbYesNo) == mrNo)
        return;
    Collect_MIB_Objects();
    Write_SNMP_MIB(File);
}
