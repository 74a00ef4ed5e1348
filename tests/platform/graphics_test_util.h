#pragma once

#include "platform/ui/fonts.h"

#include <QCoreApplication>
#include <QGuiApplication>

// Fonts and painting need a GUI application object. The shared test main may
// create one; when it has not, the graphics tests make their own.
inline void EnsureGuiApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_platform";
        static char *argv[] = {name, nullptr};
        static QGuiApplication *app = new QGuiApplication(argc, argv);
        (void)app;
    }
    RegisterPlatformFonts();
}
