#include <gtest/gtest.h>

// Shared entry point of every test program, so that the headless application
// can be set up in one place before the tests run.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
