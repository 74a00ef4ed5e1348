#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

// Every test program gets the headless platform and a fixed font resolution,
// so sizes and screenshots are the same on every machine.
TEST(TestEnvironment, HeadlessPlatformAndFixedDpi)
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    const char *dpi = std::getenv("QT_FONT_DPI");
    ASSERT_NE(platform, nullptr);
    ASSERT_NE(dpi, nullptr);
    EXPECT_EQ(std::string(platform), "offscreen");
    EXPECT_EQ(std::string(dpi), "96");
}
