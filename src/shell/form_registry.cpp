#include "shell/form_registry.h"

#include "platform/ui/dialogs.h"

#include <cstdio>
#include <map>

namespace {

std::map<QString, TFormHooks> &Forms()
{
    static std::map<QString, TFormHooks> Map;
    return Map;
}

std::map<QString, TExportCall> &Exports()
{
    static std::map<QString, TExportCall> Map;
    return Map;
}

QStringList &Log()
{
    static QStringList L;
    return L;
}

} // namespace

void Register_Form(const QString &Class_Name, const TFormHooks &Hooks) { Forms()[Class_Name] = Hooks; }

const TFormHooks *Find_Form(const QString &Class_Name)
{
    const auto It = Forms().find(Class_Name);
    return It == Forms().end() ? nullptr : &It->second;
}

QStringList Registered_Form_Names()
{
    QStringList Names;
    for (const auto &[Name, Hooks] : Forms())
        Names << Name;
    return Names;
}

void Unregister_Form(const QString &Class_Name) { Forms().erase(Class_Name); }

void Clear_Form_Registry() { Forms().clear(); }

QStringList Create_Registered_Forms()
{
    QStringList Created;
    for (const char *Name : Startup_Form_Order()) {
        const TFormHooks *H = Find_Form(QString::fromLatin1(Name));
        if (H && H->Create) {
            H->Create();
            Created << QString::fromLatin1(Name);
        }
    }
    return Created;
}

void Change_Language_Registered()
{
    for (const char *Name : Change_Language_Order())
        if (const TFormHooks *H = Find_Form(QString::fromLatin1(Name)); H && H->Set_Lang)
            H->Set_Lang();
}

void Register_Export(const QString &Name, const TExportCall &Call) { Exports()[Name] = Call; }

const TExportCall *Find_Export(const QString &Name)
{
    const auto It = Exports().find(Name);
    return It == Exports().end() ? nullptr : &It->second;
}

void Clear_Export_Registry() { Exports().clear(); }

void Log_Unbuilt(const QString &What)
{
    Log() << What;
    std::fprintf(stderr, "loomwright: %s is not part of this build\n", qPrintable(What));
    // The user pressed a step: say why nothing opens rather than staying silent.
    MessageDlg(QStringLiteral("This step is not part of this build (%1).").arg(What), mtInformation, mbOKOnly);
}

const QStringList &Unbuilt_Log() { return Log(); }

void Clear_Unbuilt_Log() { Log().clear(); }
