#pragma once

class TControl;

// Controls belong to the user-interface thread: a control used from another
// thread (a scanner or listener reporting) ends the program with its name.
void Check_UI_Thread(const TControl *C);
