#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (clang with
# AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz targets link the
# same objects), then runs every test, the bounded fuzz runs among them,
# through CTest. Its last line gives the time each phase took: wall clock and
# the CPU time (user + system) of everything the phase ran.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)

# CPU seconds of the finished children so far: the second line of bash's
# `times`, which must run in this shell (a subshell counts only its own children).
times_file=$(mktemp)
cpu_now() {
  times >"$times_file"
  cpu=$(awk 'END { for (i = 1; i <= 2; i++) { split($i, a, /[ms]/); t += a[1] * 60 + a[2] } printf "%d", t }' "$times_file")
}
phases=() phase_name="" phase_wall=0 phase_cpu=0 cpu=0
phase() {
  cpu_now
  if [ -n "$phase_name" ]; then
    phases+=("$phase_name $((SECONDS - phase_wall))s (cpu $((cpu - phase_cpu))s)")
  fi
  phase_name=$1 phase_wall=$SECONDS phase_cpu=$cpu
}
# Also after a failure, so that the line shows where the time went up to it.
report() {
  local rc=$?
  [ "$phase_name" = done ] || { phase_name="$phase_name (failed)"; phase done; }
  rm -f "$times_file" "${build_log:-}"
  echo "test.sh phases: ${phases[*]}; total ${SECONDS}s"
  exit $rc
}
trap report EXIT

phase install
bash "$here/scripts/install-deps.sh"
jobs=$(nproc)
# ccache keeps its cache in the home folder; a base folder makes clean clones hit it.
export CCACHE_BASEDIR="$here" CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
test="$here/build/test"
phase "fuzz build"
# A folder configured with another compiler is configured afresh: CMake would
# otherwise drop the options below along with its cache.
fresh=()
if [ -f "$test/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++' "$test/CMakeCache.txt"; then
  fresh=(--fresh)
fi
cmake "${fresh[@]}" -S "$here" -B "$test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DLW_SANITIZE=ON -DLW_FUZZ=ON -DLW_GUI_TESTS_ON_X11=ON >/dev/null
# A compiler warning fails the run (after the tests, so that they still
# report): the build's output is searched, which holds the warnings of the
# compiles the cache answered too, as it replays their messages.
build_log=$(mktemp)
build() {
  cmake --build "$test" -j "$jobs" "$@" 2>&1 | tee -a "$build_log"
  return "${PIPESTATUS[0]}"
}
build --target fuzz_all
phase "test build"
build
# A compiler's warning names its file and line ("file:line:column: warning:").
warnings=$(grep -E '^[^ ]+:[0-9]+:([0-9]+:)? warning: ' "$build_log" | sort -u || true)
rm -f "$build_log"
phase tests
cd "$test"
# CTest starts the longest suites first, from its record of earlier runs; a
# fresh build has none, so it starts from the record kept with the tests
# (their seconds on two cores).
record=Testing/Temporary/CTestCostData.txt
if [ ! -f "$record" ]; then
  mkdir -p "$(dirname "$record")"
  cp "$here/tests/suite_times.txt" "$record"
fi
# Many suites spend part of their time waiting (on timers, sockets, an X
# server, child processes, the leak checker's end): twice as many suites as
# cores keep the cores busy.
ctest --output-on-failure -j "$((jobs * 2))" --timeout 600
if [ -n "$warnings" ]; then
  echo "test.sh: the build printed compiler warnings:" >&2
  echo "$warnings" >&2
  exit 1
fi
phase done
