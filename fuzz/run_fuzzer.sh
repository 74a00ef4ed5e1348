#!/usr/bin/env bash
# Runs one fuzz target for a bounded time from its committed seeds.
# New inputs go to a work folder, never into the repository. A crash fails.
set -eu
target=$1 seeds=$2 work=$3 seconds=${4:-10}
if [ ! -x "$target" ]; then
  echo "fuzz target missing: $target" >&2
  exit 1
fi
rm -rf "$work"; mkdir -p "$work/corpus" "$work/artifacts"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1 "$work/corpus" "$seeds"
