// fontconfig keeps its caches until the process ends, which the leak checker
// reports; those are not leaks of ours. Weak, so that a program-wide list in
// the shared test support takes precedence.
extern "C" __attribute__((weak, used)) const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
