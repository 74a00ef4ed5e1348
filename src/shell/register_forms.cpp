#include "shell/register_forms.h"

#include <functional>

#include "core/codes.h"
#include "dropdown/gridcelleditors.h"
#include "exports/canopen_eds.h"
#include "exports/ede_export.h"
#include "exports/objects_map.h"
#include "exports/register_map.h"
#include "grid_io/gridio_hooks.h"
#include "mbus/network_model.h"
#include "platform/ui/application.h"
#include "shell/form_registry.h"
#include "shell/about_form.h"
#include "shell/main_form.h"
#include "shell/device_exports.h"
#include "shell/options_form.h"
#include "shell/snmp_mib_export.h"
#include "shell/window_table.h"
#include "core/settings.h"
#include "core/models.h"

namespace {

TFSoftOptions *Options_Form = nullptr;
TFAbout *About_Form = nullptr;

} // namespace

int Shown_Model() { return TFLoomwrightFirmWare::Config.Type; }

TFSoftOptions *Options_Dialog()
{
    if (!Options_Form) {
        Application->CreateForm(Options_Form);
        Options_Form->Change_Language = Change_Language_Registered;
        // The main window writes the settings file and sets the update
        // timer when the dialog ends with OK.
    }
    return Options_Form;
}

TFAbout *About_Dialog()
{
    if (!About_Form)
        Application->CreateForm(About_Form);
    return About_Form;
}

void Register_Shell_Forms()
{
    InstallGridIOHooks();
    InstallGridDropDownEditors();
    for (const TWindow_Row &Row : Window_Table())
        Row.Register(Row.Name);

    // The exports of the main window's steps, for the model it shows.
    Register_Export(QStringLiteral("Build_BACnet_Objects_Map"), [](const QString &File_Name) {
        Build_BACnet_Objects_Map(File_Name, Shown_Model(), Project_Files);
    });
    Register_Export(QStringLiteral("Build_SNMP_MIB_File"), [](const QString &) { Build_SNMP_MIB_File(); });
    Register_Export(QStringLiteral("Write_EDS_File"), [](const QString &File_Name) { Write_EDS_File(File_Name); });
    Register_Export(QStringLiteral("Create_BACnet_EDE_File"), [](const QString &File_Name) {
        TEDE_Project P;
        P.Type = Shown_Model();
        Create_BACnet_EDE_File(File_Name, P);
    });
    Register_Export(QStringLiteral("Create_PROFINET_Map_File"),
                    [](const QString &File_Name) { Create_PROFINET_Map_File(File_Name, Shown_Model()); });
    Register_Export(QStringLiteral("Build_GSD_File"), [](const QString &) { Build_GSD_File(); });
    Register_Export(QStringLiteral("Build_PROFINET_XML"),
                    [](const QString &File_Name) { Build_PROFINET_XML(File_Name, Shown_Model()); });
    // The scan savers take the network editor's default units.
    BACnet_EngUnit_Provider = Found_BACnet_EngUnits;
}
