#pragma once

// Registers every window of this build with the form registry (the main
// window, the project, general-parameters, update, options and About
// dialogs), so start-up creates them in order and the main window opens and
// translates them by name; and the exports its steps start.
void Register_Shell_Forms();

class TFSoftOptions;
class TFAbout;
// The options and About dialogs, created on first use; they belong to the
// application.
TFSoftOptions *Options_Dialog();
TFAbout *About_Dialog();


// The model the main window shows: the general parameters, the tables and
// the exports follow it.
int Shown_Model();
