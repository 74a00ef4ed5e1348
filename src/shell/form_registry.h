#pragma once

#include <QString>
#include <QStringList>
#include <functional>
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
    // shown. The scan form is not part of this build yet; tests stand in for
    // it here, and the main window calls it directly once it is.
    std::function<void(int, const QString &, int)> Prepare_Scan;
};

void Register_Form(const QString &Class_Name, const TFormHooks &Hooks);
// Null when the window is not part of this build.
const TFormHooks *Find_Form(const QString &Class_Name);
void Unregister_Form(const QString &Class_Name);
void Clear_Form_Registry();

// The 41 windows in the order the program creates them, the main window first.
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
