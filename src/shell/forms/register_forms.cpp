#include "shell/forms/register_forms.h"
#include "platform/application.h"
#include "platform/xmldoc.h"
#include "shell/form_registry.h"
#include "shell/forms/about_form.h"
#include "shell/forms/boot_forms.h"
#include "shell/forms/options_form.h"
#include "shell/settings.h"

namespace {

TFSoftOptions *Options_Form = nullptr;
TFAbout *About_Form = nullptr;

TFSoftOptions *Options()
{
    if (!Options_Form) {
        Application->CreateForm(Options_Form);
        Options_Form->Change_Language = Change_Language_Registered;
        Options_Form->After_OK = [] {
            TXMLDocument Doc;
            Write_Settings(Doc);
        };
    }
    return Options_Form;
}

TFAbout *About()
{
    if (!About_Form)
        Application->CreateForm(About_Form);
    return About_Form;
}

} // namespace

void Change_Language_Registered()
{
    for (const char *Name : Change_Language_Order())
        if (const TFormHooks *H = Find_Form(QString::fromLatin1(Name)); H && H->Set_Lang)
            H->Set_Lang();
}

void Register_Shell_Forms()
{
    TFormHooks Tcp;
    Tcp.Create = [] { Update_Forms().Boot_TCP(); };
    Tcp.Show_Modal = [] { return Update_Forms().Boot_TCP()->ShowModal(); };
    Tcp.Set_Lang = [] { Update_Forms().Boot_TCP()->Set_Lang(); };
    Tcp.Set_BACnetType = [](int V) { Update_Forms().Set_BACnetType(V); };
    Register_Form(QStringLiteral("TFBootTCP"), Tcp);

    TFormHooks Ser;
    Ser.Create = [] { Update_Forms().Boot_Ser(); };
    Ser.Show_Modal = [] { return Update_Forms().Boot_Ser()->ShowModal(); };
    Ser.Set_Lang = [] { Update_Forms().Boot_Ser()->Set_Lang(); };
    Register_Form(QStringLiteral("TFBootSer"), Ser);

    TFormHooks Opt;
    Opt.Create = [] { Options(); };
    Opt.Show_Modal = [] { return Options()->ShowModal(); };
    Opt.Set_Lang = [] { Options()->Set_Lang(); };
    Register_Form(QStringLiteral("TFSoftOptions"), Opt);

    TFormHooks Abt;
    Abt.Create = [] { About(); };
    Abt.Show_Modal = [] { return About()->ShowModal(); };
    Register_Form(QStringLiteral("TFAbout"), Abt);
}
