#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (clang with
# AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz targets link the
# same objects), then runs every test, the bounded fuzz runs among them,
# through CTest. Its last line gives the time each phase took.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
phases=()
start=$SECONDS
phase() { phases+=("$1 $((SECONDS - start))s"); start=$SECONDS; }
report() { echo "test.sh phases: ${phases[*]}"; }
trap report EXIT

bash "$here/scripts/install-deps.sh"
phase install
jobs=$(nproc)
# ccache keeps its cache in the home folder; a base folder makes clean clones hit it.
export CCACHE_BASEDIR="$here" CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
test="$here/build/test"
cmake -S "$here" -B "$test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DLW_SANITIZE=ON -DLW_FUZZ=ON >/dev/null
cmake --build "$test" -j "$jobs" --target fuzz_all
phase "fuzz build"
cmake --build "$test" -j "$jobs"
phase "test build"
cd "$test"
ctest --output-on-failure -j "$jobs" --timeout 600
phase tests
