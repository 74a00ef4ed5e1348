// fontconfig keeps its caches until the process ends, which the leak checker
// reports; those are not leaks of ours. Linked into every test program.
extern "C" __attribute__((used)) const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
