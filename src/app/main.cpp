#include "platform/application.h"
#include "platform/display.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (!platform::DisplayAvailable()) {
        std::fprintf(stderr, "loomwright: no display found (DISPLAY and WAYLAND_DISPLAY are unset); it needs a desktop session.\n");
        return 1;
    }
    TApplication::Start(argc, argv);
    Application->Initialize();
    // The forms are created here, the main form first.
    if (Application->MainForm())
        Application->Run();
    TApplication::Shutdown();
    return 0;
}
