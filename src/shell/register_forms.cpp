#include "shell/register_forms.h"

#include <cstring>
#include <functional>

#include "core/codes.h"
#include "exports/objects_map.h"
#include "fieldbus/snmp_manager_form.h"
#include "grid_io/gridio_hooks.h"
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
#include "core/models.h"
#include "tables/bacnet_access_form.h"
#include "tables/bdt_form.h"
#include "tables/modbus_access_form.h"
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

// The BACnet object table of the model the main window shows: the Modbus
// masters have their own form, every other model with objects the other.
bool Master_Model() { return TFLoomwrightFirmWare::Config.Type == 0 || TFLoomwrightFirmWare::Config.Type == 3; }

TFBACnetSetAccess_ModSlave *Objects_Dialog()
{
    if (!FBACnetSetAccess_ModSlave)
        FBACnetSetAccess_ModSlave = new TFBACnetSetAccess_ModSlave(Application, TFLoomwrightFirmWare::Config.Type);
    return FBACnetSetAccess_ModSlave;
}

TFBACnetSetAccess *Master_Objects_Dialog()
{
    if (!FBACnetSetAccess)
        FBACnetSetAccess = new TFBACnetSetAccess(Application, TFLoomwrightFirmWare::Config.Type);
    return FBACnetSetAccess;
}

// True when a wizard step of the model the main window shows opens Form.
bool Model_Opens(const char *Form)
{
    for (const TWizardRow &R : Wizard_Rows(TFLoomwrightFirmWare::Config.Type))
        for (const TStepButton &B : {R.Left, R.Right})
            if (B.Present() && B.Opens && std::strcmp(B.Opens, Form) == 0)
                return true;
    return false;
}

// A table form of the model: created at start-up when one of the model's
// steps opens it, shown from that step, re-texted on a language change.
template <class TForm_Class>
void Register_Table_Form(const char *Name, TForm_Class *&Global, std::function<TForm_Class *()> Make)
{
    TFormHooks H;
    auto Get = [&Global, Make] {
        if (!Global)
            Global = Make();
        return Global;
    };
    H.Create = [Name, Get] {
        if (Model_Opens(Name))
            Get();
    };
    H.Show_Modal = [Get] { return Get()->ShowModal(); };
    H.Set_Lang = [&Global] {
        if (Global)
            Global->Set_Lang();
    };
    Register_Form(QString::fromLatin1(Name), H);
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
    InstallGridIOHooks();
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

    // Each model has one of the two object forms; start-up creates only that one.
    TFormHooks Obj;
    Obj.Create = [] {
        if (Master_Model())
            Master_Objects_Dialog();
    };
    Obj.Show_Modal = [] { return Master_Objects_Dialog()->ShowModal(); };
    Obj.Set_Lang = [] {
        if (FBACnetSetAccess)
            FBACnetSetAccess->Set_Lang();
    };
    Register_Form(QStringLiteral("TFBACnetSetAccess"), Obj);
    TFormHooks Slave;
    Slave.Create = [] {
        if (!Master_Model() && BACnet_Access_Model(TFLoomwrightFirmWare::Config.Type))
            Objects_Dialog();
    };
    Slave.Show_Modal = [] { return Objects_Dialog()->ShowModal(); };
    Slave.Set_Lang = [] {
        if (FBACnetSetAccess_ModSlave)
            FBACnetSetAccess_ModSlave->Set_Lang();
    };
    Register_Form(QStringLiteral("TFBACnetSetAccess_ModSlave"), Slave);

    Register_Table_Form<TFSetAccess>("TFSetAccess", FSetAccess, [] { return new TFSetAccess(Application); });
    Register_Table_Form<TFSetAccessTCP>("TFSetAccessTCP", FSetAccessTCP,
                                        [] { return new TFSetAccessTCP(Application); });
    Register_Table_Form<TFBACnet_BDT>("TFBACnet_BDT", FBACnet_BDT, [] {
        return new TFBACnet_BDT(Application, TFLoomwrightFirmWare::Config.Type);
    });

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
