#include "platform/os/display.h"

#include <gtest/gtest.h>

TEST(Display, OffscreenPlatformCountsAsDisplay)
{
    // CTest gives every test QT_QPA_PLATFORM=offscreen.
    EXPECT_TRUE(platform::DisplayAvailable());
}
