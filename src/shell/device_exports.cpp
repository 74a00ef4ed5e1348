#include "shell/device_exports.h"

#include "core/language.h"
#include "core/shared_state.h"
#include "exports/gsd_export.h"
#include "exports/gsdml_export.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/fileutils.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/dialogs.h"
#include "shell/main_form.h"

namespace {
constexpr int Text_GSD_Overwrite = 534;   // "File already exists! Do you want to overwrite the file?"
constexpr int Text_GSD_No_ParGen = 535;   // "Error! Please set the Set Communication Parameter before ..."
constexpr int Text_GSDML_Overwrite = 790; // "File already exists! Do you want to overwrite the file?"

// Runs a write, showing what stops it in an error box.
template <class F> void Report_Failure(F &&Write)
{
    try {
        Write();
    } catch (const Exception &E) {
        MessageDlg(E.Message, mtError, mbOKOnly);
    }
}
} // namespace

void Build_GSD_File()
{
    if (!FileExists(Project_Files.File_ParGen)) {
        MessageDlg(Lang(Text_GSD_No_ParGen), mtError, mbOKOnly);
        return;
    }
    bool Read = false;
    Report_Failure([&] { Read = Read_GSD_Counts(Project_Files.File_ParGen); });
    if (!Read)
        return;
    TSaveDialog Dialog(FLoomwrightFirmWare);
    Dialog.InitialDir = Project_Dir;
    Dialog.Filter = QStringLiteral("Generic Station Description (*.gsd)|*.gsd");
    if (!Dialog.Execute())
        return;
    QString File = Dialog.FileName;
    if (!File.endsWith(QStringLiteral(".gsd"), Qt::CaseInsensitive))
        File += QStringLiteral(".gsd");
    if (FileExists(File) && MessageDlg(Lang(Text_GSD_Overwrite), mtConfirmation, mbYesNo) != mrYes)
        return;
    Report_Failure([&] { Save_GSD_File(File); });
}

void Build_PROFINET_XML(const QString &File_Name, int Type)
{
    TSaveDialog Dialog(FLoomwrightFirmWare);
    Dialog.InitialDir = Project_Dir;
    Dialog.Filter = QStringLiteral("PROFINET XML (*.xml)|") + File_Name;
    Dialog.FileName = File_Name;
    if (!Dialog.Execute())
        return;
    // Only the folder of the choice counts: the name is the composed one.
    const QString Target = Join_Path(ExtractFileDir(Dialog.FileName), File_Name);
    if (FileExists(Target) && MessageDlg(Lang(Text_GSDML_Overwrite), mtConfirmation, mbYesNo) != mrYes)
        return;
    Report_Failure([&] {
        if (Type == 1002)
            Write_GSDML_File_M_Bus(Target);
        else
            Write_GSDML_File(Target);
    });
}
