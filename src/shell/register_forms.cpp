#include "shell/register_forms.h"
#include "core/codes.h"
#include "exports/objects_map.h"
#include "fieldbus/snmp_manager_form.h"
#include "mbus/network_model.h"
#include "platform/ui/application.h"
#include "platform/os/xmldoc.h"
#include "shell/form_registry.h"
#include "shell/about_form.h"
#include "shell/boot_forms.h"
#include "shell/main_form.h"
#include "shell/options_form.h"
#include "shell/project_forms.h"
#include "core/settings.h"
#include "tables/eng_unit_form.h"
#include "tables/pargen_form.h"

namespace {

TFSoftOptions *Options_Form = nullptr;
TFAbout *About_Form = nullptr;

// The general parameters follow the model the main window shows.
TFParGen *ParGen_Dialog()
{
    if (!FParGen)
        FParGen = new TFParGen(Application, TFLoomwrightFirmWare::Config.Type);
    return FParGen;
}

} // namespace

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
    Register_Project_Forms();

    TFormHooks Par;
    Par.Create = [] { ParGen_Dialog(); };
    Par.Show_Modal = [] { return ParGen_Dialog()->ShowModal(); };
    Par.Set_Lang = [] {
        if (FParGen)
            FParGen->Set_Lang();
    };
    Register_Form(QStringLiteral("TFParGen"), Par);

    TFormHooks Unit;
    Unit.Create = [] {
        if (!FBACnet_Eng_Unit)
            Application->CreateForm(FBACnet_Eng_Unit);
    };
    Unit.Set_Lang = [] {
        if (FBACnet_Eng_Unit)
            FBACnet_Eng_Unit->Set_Lang();
    };
    Register_Form(QStringLiteral("TFBACnet_Eng_Unit"), Unit);

    TFormHooks Tcp;
    Tcp.Create = [] { Update_Forms().Boot_TCP(); };
    Tcp.Show_Modal = [] { return Update_Forms().Boot_TCP()->ShowModal(); };
    Tcp.Set_Lang = [] { Update_Forms().Boot_TCP()->Set_Lang(); };
    Register_Form(QStringLiteral("TFBootTCP"), Tcp);

    TFormHooks Ser;
    Ser.Create = [] { Update_Forms().Boot_Ser(); };
    Ser.Show_Modal = [] { return Update_Forms().Boot_Ser()->ShowModal(); };
    Ser.Set_Lang = [] { Update_Forms().Boot_Ser()->Set_Lang(); };
    Register_Form(QStringLiteral("TFBootSer"), Ser);

    TFormHooks Opt;
    Opt.Create = [] { Options_Dialog(); };
    Opt.Show_Modal = [] { return Options_Dialog()->ShowModal(); };
    Opt.Set_Lang = [] { Options_Dialog()->Set_Lang(); };
    Register_Form(QStringLiteral("TFSoftOptions"), Opt);

    TFormHooks Abt;
    Abt.Create = [] { About_Dialog(); };
    Abt.Show_Modal = [] { return About_Dialog()->ShowModal(); };
    Register_Form(QStringLiteral("TFAbout"), Abt);

    TFormHooks Snmp;
    Snmp.Create = [] {
        if (!FSNMPManagerAccess)
            Application->CreateForm(FSNMPManagerAccess);
    };
    Snmp.Show_Modal = [] {
        if (!FSNMPManagerAccess)
            Application->CreateForm(FSNMPManagerAccess);
        return FSNMPManagerAccess->ShowModal();
    };
    Snmp.Set_Lang = [] {
        if (FSNMPManagerAccess)
            FSNMPManagerAccess->Set_Lang();
    };
    Register_Form(QStringLiteral("TFSNMPManagerAccess"), Snmp);

    // The exports of the main window's steps, for the model it shows.
    Register_Export(QStringLiteral("Build_BACnet_Objects_Map"), [](const QString &File_Name) {
        Build_BACnet_Objects_Map(File_Name, TFLoomwrightFirmWare::Config.Type, Project_Files);
    });
    // The scan savers take the network editor's default units.
    BACnet_EngUnit_Provider = Found_BACnet_EngUnits;
}
