#include "platform/ui/application.h"
#include "platform/os/display.h"
#include "shell/form_registry.h"
#include "shell/register_forms.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (!platform::DisplayAvailable()) {
        std::fprintf(stderr, "loomwright: no display found (DISPLAY and WAYLAND_DISPLAY are unset); it needs a desktop session.\n");
        return 1;
    }
    TApplication::Start(argc, argv);
    Application->Initialize();
    // Each library's windows register themselves here; start-up then creates
    // every registered window once, in the program's fixed order, the main
    // window first.
    Register_Shell_Forms();
    Create_Registered_Forms();
    if (Application->MainForm())
        Application->Run();
    TApplication::Shutdown();
    return 0;
}
