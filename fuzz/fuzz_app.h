#pragma once

// Shared by the fuzz targets that build whole grids: they need our
// application object (offscreen) once per process.
#include "platform/ui/application.h"

#include "fuzz_gui.h"

#include <cstdlib>
#include <string>

inline void StartFuzzApplication(const char *Name)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static std::string name(Name); // Qt keeps argv for the whole process
    static char *argv[] = {name.data(), nullptr};
    TApplication::Start(argc, argv);
}
