#pragma once

// Registers the update, options and About dialogs with the form registry, so
// the main window creates, opens and translates them by name.
void Register_Shell_Forms();

// The main window's language change: every registered window, in the
// registry's order, takes the texts now in Language_List.
void Change_Language_Registered();
