#!/usr/bin/env bash
# Installs what is missing, builds the fuzz targets (clang) and the test
# configuration (g++ with AddressSanitizer and UndefinedBehaviorSanitizer),
# then runs every test, the bounded fuzz runs among them, through CTest.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
jobs=$(nproc)
# ccache keeps its cache in the home folder; a base folder makes clean clones hit it.
export CCACHE_BASEDIR="$here" CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fuzz="$here/build/fuzz"
cmake -S "$here" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DLW_FUZZ=ON -DLW_TESTS=OFF >/dev/null
cmake --build "$fuzz" -j "$jobs" --target fuzz_all
test="$here/build/test"
cmake -S "$here" -B "$test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLW_SANITIZE=ON \
  -DLW_FUZZ_BIN_DIR="$fuzz/fuzz" >/dev/null
cmake --build "$test" -j "$jobs"
cd "$test"
ctest --output-on-failure -j "$jobs" --timeout 600
