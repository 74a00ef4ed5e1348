#pragma once

#include "platform/ui/application.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>
#include <vector>

// The program's windows as the main window sees them. Every window is created
// once at start, in a fixed order, and the main window opens them by name.
// Each window registers what the main window needs of it here; a window not
// registered (not part of this build) is passed over at start, and opening it
// does nothing visible but is logged.

struct TFormHooks
{
    std::function<void()> Create;     // creates the window (Application->CreateForm)
    std::function<int()> Show_Modal;  // shows it modally; its modal result
    std::function<void()> Set_Lang;   // takes the texts now in Language_List

    // TFScanDecode: XML_Code_Dev, FileName_MBus, Form_Type before it is
    // shown (the scan window is made first when start-up did not make it).
    std::function<void(int, const QString &, int)> Prepare_Scan;
};

void Register_Form(const QString &Class_Name, const TFormHooks &Hooks);

// Registers window Name, the one way every window of the program is
// registered: Get gives the window, made on its first use; start-up makes it;
// a step opens it modally; a language change re-texts it once it is made
// (Made gives it, or nullptr before; Get when empty). A window without
// Set_Lang takes no texts.
template <class T>
void Register_Window(const char *Name, std::function<T *()> Get, std::function<T *()> Made = {})
{
    TFormHooks H;
    H.Create = [Get] { Get(); };
    H.Show_Modal = [Get] { return Get()->ShowModal(); };
    if constexpr (requires(T *F) { F->Set_Lang(); })
        H.Set_Lang = [Get, Made] {
            if (T *F = Made ? Made() : Get())
                F->Set_Lang();
        };
    Register_Form(QString::fromLatin1(Name), H);
}

// The same for a window held in Global and made by Make (by the application,
// as a form description would be, when empty).
template <class T> void Register_Window(const char *Name, T *&Global, std::function<T *()> Make = {})
{
    T **Where = &Global;
    Register_Window<T>(
        Name,
        [Where, Make] {
            if (!*Where) {
                if (Make) {
                    *Where = Make();
                } else {
                    if constexpr (std::is_constructible_v<T, TComponent *>)
                        Application->CreateForm(*Where);
                }
            }
            return *Where;
        },
        [Where] { return *Where; });
}
// Null when the window is not part of this build.
const TFormHooks *Find_Form(const QString &Class_Name);
// The names of the windows registered, sorted.
QStringList Registered_Form_Names();
void Unregister_Form(const QString &Class_Name);
void Clear_Form_Registry();

// The windows start-up makes, in the order the program creates them, the
// main window first (beside the window table, shell/window_table.cpp).
const std::vector<const char *> &Startup_Form_Order();
// The windows whose Set_Lang runs when the language changes, in that order
// (the main window first).
const std::vector<const char *> &Change_Language_Order();

// Creates every registered window, in start-up order. Returns the names created.
QStringList Create_Registered_Forms();
// The language change: every registered window, in Change_Language_Order,
// takes the texts now in Language_List.
void Change_Language_Registered();

// The exports the main window starts. Those that ask for their own file take
// an empty argument.
using TExportCall = std::function<void(const QString &File_Name)>;
void Register_Export(const QString &Name, const TExportCall &Call);
const TExportCall *Find_Export(const QString &Name);
void Clear_Export_Registry();

// A step whose target is not part of this build: an information box says so,
// and the step is written to the program's error stream and kept for
// inspection.
void Log_Unbuilt(const QString &What);
const QStringList &Unbuilt_Log();
void Clear_Unbuilt_Log();
