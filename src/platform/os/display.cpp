#include "platform/os/display.h"

#include <cstdlib>

namespace platform {

static bool EnvSet(const char *name)
{
    const char *v = std::getenv(name);
    return v && *v;
}

bool DisplayAvailable()
{
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("QT_QPA_PLATFORM");
}

} // namespace platform
