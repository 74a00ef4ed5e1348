#pragma once

namespace platform {

// True when a window system can be reached: an X11 or Wayland session, or a
// Qt platform plugin chosen explicitly (the headless tests use "offscreen").
bool DisplayAvailable();

} // namespace platform
