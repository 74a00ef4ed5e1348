#pragma once

// Resident memory as the kernel counts it, for the benchmarks that report
// the peak an operation takes ("Peak_MB": the high-water mark after the
// operation less the resident memory before it).
#include <fstream>
#include <string>

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
inline long Status_kB(const char *Field)
{
    std::ifstream In("/proc/self/status");
    std::string Line;
    const std::string Key = std::string(Field) + ':';
    while (std::getline(In, Line))
        if (Line.rfind(Key, 0) == 0)
            return std::stol(Line.substr(Key.size()));
    return -1;
}

// The kernel's high-water mark of resident memory starts again from the
// resident memory of now.
inline void Reset_Peak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
