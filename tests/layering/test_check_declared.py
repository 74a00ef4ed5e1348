#!/usr/bin/env python3
"""The declared-only check on a small tree of its own, compiled into an object
file: what the object defines passes, whatever the spelling of its parameters;
what it leaves out is reported, members of nested classes and free functions
in a namespace too.

Usage: test_check_declared.py <C++ compiler>
"""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_declared  # noqa: E402

HEADER = """#pragma once
#include <map>
#include <string>
#define LW_CLASSNAME(T) static const char *ClassName() { return #T; }
class TOuter
{
public:
    LW_CLASSNAME(TOuter)
    void SetWidth(int Value);
    void Defined(const std::map<int, int> &Table, int Count = 0);
    virtual void Paint();
    int Inline() const { return 1; }
    struct TInner
    {
        void Defined(std::string Text);
        void Forgotten();
    };
};
int Defined_Free(int Value, const std::string &Text = std::string("a, b"));
int Forgotten_Free(int Value);
namespace lw {
void Defined_In_Namespace();
void Forgotten_In_Namespace(int A, int B);
inline int Inline_Free() { return 2; }
struct TValue { int X; };
} // namespace lw
"""

SOURCE = """#include "model/outer.h"
void TOuter::Defined(const std::map<int, int> &, int) {}
void TOuter::Paint() {}
void TOuter::TInner::Defined(std::string) {}
int Defined_Free(int V, const std::string &) { return V; }
void lw::Defined_In_Namespace() {}
"""


class DeclaredOnly(unittest.TestCase):
    def test_what_no_object_defines_is_reported(self):
        with tempfile.TemporaryDirectory() as root:
            src = os.path.join(root, "src")
            os.makedirs(os.path.join(src, "model"))
            with open(os.path.join(src, "model", "outer.h"), "w") as f:
                f.write(HEADER)
            with open(os.path.join(src, "model", "outer.cpp"), "w") as f:
                f.write(SOURCE)
            obj = os.path.join(root, "outer.o")
            subprocess.run([COMPILER, "-std=c++20", "-c", "-I", src, os.path.join(src, "model", "outer.cpp"),
                            "-o", obj], check=True)
            lines = check_declared.findings(src, [obj])
        reported = sorted(line.split(": ", 1)[1].split(" is declared")[0] for line in lines)
        self.assertEqual(reported, ["TInner::Forgotten with 0 parameters",
                                    "TOuter::SetWidth with 1 parameters",
                                    "the function Forgotten_Free with 1 parameters",
                                    "the function lw::Forgotten_In_Namespace with 2 parameters"], lines)
        self.assertTrue(all(line.startswith("model/outer.h: ") for line in lines), lines)


if __name__ == "__main__":
    COMPILER = sys.argv.pop(1) if len(sys.argv) > 1 else "c++"
    unittest.main()
