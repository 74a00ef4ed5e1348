#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/forms.h"
#include "support/xserver.h"

#include "platform/rtl/sanitizer.h"

#ifdef LW_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string_view>

// fontconfig keeps its caches until the process ends, and Qt's FreeType
// engine can lose a cached glyph when it loads the same glyph again for a
// rotated font; on an X server Qt's platform plugin keeps a D-Bus
// connection's buffers; the leak checker reports these, none is a leak of
// ours. (The database library runs only in a child process, which ends
// without a leak check.)
// It lives here because this object is linked into every test program.
extern "C" __attribute__((used)) const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:QFontEngineFT::loadGlyph\n"
           "leak:libdbus-1\n";
}

// The application's start, left out of the leak checker's count. fontconfig
// keeps a pattern's elements behind offsets the checker cannot follow, so what
// the start sets up would be reported at exit; matching those reports against
// the list above starts the symbolizer on the whole test program, about half a
// second for every suite that draws no text.
static void startApplication(int &argc, char **argv)
{
#ifdef LW_ADDRESS_SANITIZER
    __lsan::ScopedDisabler uncounted;
#endif
    TApplication::Start(argc, argv);
}

// CTest runs a whole suite in one process: a test that ends the process early
// (exit(0) somewhere in the code under test) must fail it, not skip the rest.
static bool g_testsFinished = false;
static void failIfExitedEarly()
{
    if (!g_testsFinished) {
        std::fputs("test program exited before its tests finished\n", stderr);
        std::_Exit(1);
    }
}

// Shared entry point of every test program: the headless application is set
// up once (offscreen, 96 dpi) before the tests run, as the program does at start;
// the program of the X server tests runs on a private Xvfb instead.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    lwtest::StartXServerIfAsked();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 0);
    static int qtArgc = 1;
    static char *qtArgv[] = {argv[0], nullptr};
    startApplication(qtArgc, qtArgv);
    // The offscreen screen is 800x600: the windows keep inside a desktop as
    // large as the private X server's (1280x1024) instead.
    if (const char *p = std::getenv("QT_QPA_PLATFORM"); p && std::string_view(p) == "offscreen")
        Screen->SetWorkAreaRect(TRect(0, 0, 1280, 1024));
    std::atexit(failIfExitedEarly);
    const int result = RUN_ALL_TESTS();
    g_testsFinished = true;
    TApplication::Shutdown();
    lwtest::StopXServer();
    return result;
}
