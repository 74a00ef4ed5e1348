#pragma once

// Shared by the fuzz targets that paint: a canvas needs a Qt GUI application
// (offscreen) and our registered fonts before its first use.
#include "platform/ui/fonts.h"

#include <QGuiApplication>

// Starts the application once per process; Name is the program's name and
// must live as long as the process (Qt keeps argv).
inline void StartFuzzGui(char *Name)
{
    static int argc = 1;
    static char *argv[] = {Name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto *a = new QGuiApplication(argc, argv);
        RegisterPlatformFonts();
        return a;
    }();
    (void)app;
}

// fontconfig keeps its caches to the end of the process, and Qt's FreeType
// engine can lose a cached glyph when it loads the same glyph again for a
// rotated font; neither is a leak of ours.
// (Each fuzz target is one file, so this is defined once per program.)
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:QFontEngineFT::loadGlyph\n";
}
