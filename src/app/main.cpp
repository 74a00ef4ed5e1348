#include "platform/display.h"

#include <cstdio>

int main(int argc, char **argv)
{
    (void)argc;
    (void)argv;
    if (!platform::DisplayAvailable()) {
        std::fprintf(stderr, "loomwright: no display found (DISPLAY and WAYLAND_DISPLAY are unset); it needs a desktop session.\n");
        return 1;
    }
    return 0;
}
