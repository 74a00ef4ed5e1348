#include "image_builder/image_builder.h"
#include "platform/application.h"
#include "shell/update_device.h"
#include "platform/display.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (!platform::DisplayAvailable()) {
        std::fprintf(stderr, "loomwright: no display found (DISPLAY and WAYLAND_DISPLAY are unset); it needs a desktop session.\n");
        return 1;
    }
    // The shell comes before the image builder, so the program joins them here.
    Update_Build_Images = [] {
        Build_Bin_Config();
        Save_Bin_Files();
    };
    TApplication::Start(argc, argv);
    Application->Initialize();
    // The forms are created here, the main form first.
    if (Application->MainForm())
        Application->Run();
    TApplication::Shutdown();
    return 0;
}
