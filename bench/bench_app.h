#pragma once

// Shared by the benchmarks that build windows: our application object,
// offscreen at 96 DPI, once per process.
#include "platform/ui/application.h"

#include <cstdlib>
#include <string>

inline void StartBenchApplication(const char *Name)
{
    static bool started = false;
    if (started)
        return;
    started = true;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 0);
    static int argc = 1;
    static std::string name(Name); // Qt keeps argv for the whole process
    static char *argv[] = {name.data(), nullptr};
    TApplication::Start(argc, argv);
}
