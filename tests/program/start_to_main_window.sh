#!/bin/bash
# Starts a program as a user does, from a folder of its own on the X server
# that with_xvfb.sh gives it: waits for its main window (found by its caption),
# clicks the window's Close button and checks that the program ended cleanly,
# having made its folders at start and written its settings file on closing.
#   start_to_main_window.sh <program> <caption text>
set -u
exe=$1 caption=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$exe" "$dir/loomwright"
"$dir/loomwright" 2>"$dir/stderr" &
pid=$!
fail() {
    echo "$1" >&2
    cat "$dir/stderr" >&2
    kill "$pid" 2>/dev/null
    exit 1
}
win=$(timeout 120 xdotool search --sync --onlyvisible --name "$caption" | head -n1)
[ -n "$win" ] || fail "no window named \"$caption\" within 120 s"
# The Close button: 50 x 50 at left 632, top 8 of the client area (no window
# manager runs, so the window's origin is its client area's).
xdotool mousemove --window "$win" 657 33 click 1
for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program is still running 60 s after Close"
wait "$pid"
rc=$?
[ "$rc" = 0 ] || fail "the program ended with code $rc"
for f in MASTER PROJECTS LANGUAGE; do
    [ -d "$dir/$f" ] || fail "no folder $f beside the program"
done
[ -s "$dir/Loomwright.xml" ] || fail "no settings file written on closing"
# The program's own reports begin with its name; the toolkit's notes may come.
! grep -q "^loomwright:\|ERROR: .*Sanitizer" "$dir/stderr" || fail "the program reported an error"
echo "started to \"$caption\" and closed"
