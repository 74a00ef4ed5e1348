#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the program.
#   run.sh [model]   the converter model (Converter_Type) to build for; 19 when not given
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
model=${1:-19}
case " 0 1 2 3 4 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 1001 1002 1003 2016 " in
  *" $model "*) ;;
  *) echo "run.sh: $model is not a converter model (0-4, 6-21, 1001-1003 or 2016)" >&2; exit 2 ;;
esac
bash "$here/scripts/install-deps.sh"
export CCACHE_BASEDIR="$here" CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
build="$here/build/release"
# Another model recompiles one file of the program and relinks it, no library;
# each model's program has a folder of its own (model-<type>), which is its
# program folder.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLW_TESTS=OFF -DLW_MODEL="$model" >/dev/null
cmake --build "$build" --target loomwright
exec "$build/model-$model/loomwright"
