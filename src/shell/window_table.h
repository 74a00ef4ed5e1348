#pragma once

// The program's windows, one row each: what the main window opens by name,
// what start-up makes and what a language change re-texts. Register_Shell_Forms
// registers every row; a new window is one row here (see docs/ARCHITECTURE.md,
// "Adding a table form").

#include <vector>

class TComponent;
class TAccess_Form;

enum class TWindow_Start
{
    At_Start,  // start-up makes it, at its place in Startup_Form_Order
    On_Demand, // made on its first use
};

struct TWindow_Row
{
    const char *Name;
    // Registers, under Name, how the window is made, shown and re-texted
    // (Register_Window).
    void (*Register)(const char *Name);
    TWindow_Start Start = TWindow_Start::At_Start;
    // Takes the new texts on a language change, at its place in
    // Change_Language_Order; otherwise it keeps the texts it took when it was
    // made or takes them each time it is shown.
    bool Retexts = true;
    // Table forms: a fresh, unregistered form for a model, for walks over
    // every table a model's steps open.
    TAccess_Form *(*Make_Table)(TComponent *Owner, int Type) = nullptr;
};

const std::vector<TWindow_Row> &Window_Table();
// The row of Name, or null.
const TWindow_Row *Find_Window_Row(const char *Name);
