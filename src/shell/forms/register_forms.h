#pragma once

// Registers the update, options and About dialogs with the form registry, so
// the main window creates, opens and translates them by name.
void Register_Shell_Forms();

class TFSoftOptions;
class TFAbout;
// The options and About dialogs, created on first use; they belong to the
// application.
TFSoftOptions *Options_Dialog();
TFAbout *About_Dialog();

// The main window's language change: every registered window, in the
// registry's order, takes the texts now in Language_List.
void Change_Language_Registered();
