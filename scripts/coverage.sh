#!/usr/bin/env bash
# Builds the test configuration with clang's source-based coverage in
# build/coverage, runs every test through CTest, and prints the lines and
# functions covered per folder of src/ and then every function no test ran.
# Not part of CI's run: a coverage build is a build of its own.
#
#   bash scripts/coverage.sh [ctest arguments ...]     (e.g. -R test_tables)
#
# LW_JOBS sets the parallel jobs of the build and the tests (all cores by
# default; fewer on a shared machine).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)

bash "$here/scripts/install-deps.sh"
# The coverage tools of the clang the build uses.
if ! command -v llvm-profdata-14 >/dev/null || ! command -v llvm-cov-14 >/dev/null; then
  apt-get install -y --no-install-recommends llvm-14 >/dev/null
fi

export CCACHE_BASEDIR="$here" CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
out="$here/build/coverage"
flags="-fprofile-instr-generate -fcoverage-mapping"
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
jobs=${LW_JOBS:-$(nproc)}
cmake --build "$out" -j "$jobs"

rm -rf "$out/profiles"
mkdir -p "$out/profiles"
# One profile per test process; a failing test still counts what it ran.
(cd "$out" && LLVM_PROFILE_FILE="$out/profiles/%p.profraw" ctest -j "$jobs" --timeout 600 "$@") || true
llvm-profdata-14 merge -sparse "$out"/profiles/*.profraw -o "$out/coverage.profdata"

objects=()
for bin in "$out"/tests/test_*; do
  [ -x "$bin" ] && objects+=(-object "$bin")
done
llvm-cov-14 export -instr-profile="$out/coverage.profdata" "${objects[@]}" \
  -ignore-filename-regex='/(tests|build|fuzz|bench)/|^/usr/' >"$out/coverage.json"

python3 - "$out/coverage.json" "$here/src" <<'EOF'
import json, os, subprocess, sys
from collections import defaultdict

data = json.load(open(sys.argv[1]))["data"][0]
src = os.path.realpath(sys.argv[2]) + "/"

def folder(path):
    rel = os.path.realpath(path)[len(src):] if os.path.realpath(path).startswith(src) else None
    if rel is None:
        return None
    parts = rel.split("/")
    return "/".join(parts[:2]) if parts[0] in ("platform", "controls", "mbus") and len(parts) > 2 else parts[0]

lines = defaultdict(lambda: [0, 0])
for f in data["files"]:
    d = folder(f["filename"])
    if d:
        s = f["summary"]["lines"]
        lines[d][0] += s["covered"]
        lines[d][1] += s["count"]

funcs = defaultdict(lambda: [0, 0])
never = defaultdict(set)
for fn in data["functions"]:
    d = folder(fn["filenames"][0])
    if not d:
        continue
    funcs[d][1] += 1
    if fn["count"] > 0:
        funcs[d][0] += 1
    else:
        never[d].add(fn["name"])

def pct(c, t):
    return 100.0 * c / t if t else 100.0

print(f"{'folder':<22} {'lines':>16} {'%':>6}   {'functions':>13} {'%':>6}")
tl = [0, 0]
tf = [0, 0]
for d in sorted(lines):
    l, f = lines[d], funcs[d]
    tl = [tl[0] + l[0], tl[1] + l[1]]
    tf = [tf[0] + f[0], tf[1] + f[1]]
    print(f"{d:<22} {l[0]:>7}/{l[1]:<8} {pct(*l):>5.1f}%   {f[0]:>6}/{f[1]:<6} {pct(*f):>5.1f}%")
print(f"{'all':<22} {tl[0]:>7}/{tl[1]:<8} {pct(*tl):>5.1f}%   {tf[0]:>6}/{tf[1]:<6} {pct(*tf):>5.1f}%")

def mangled(n):
    # Functions of one file only carry its name in front: "file.cpp:_ZL4Name".
    head, _, tail = n.partition(":")
    return tail if tail and head.endswith((".cpp", ".h")) else n

names = sorted({mangled(n) for s in never.values() for n in s})
try:
    shown = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True).stdout.split("\n")
    plain = dict(zip(names, shown))
except OSError:
    plain = {n: n for n in names}
print("\nFunctions never run:")
for d in sorted(never):
    print(f"  {d}:")
    for n in sorted({plain.get(mangled(n), n) for n in never[d]}):
        print(f"    {n}")
EOF
