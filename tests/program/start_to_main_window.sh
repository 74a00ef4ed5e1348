#!/bin/bash
# Starts a program as a user does, from a folder of its own on the X server
# that with_xvfb.sh gives it: waits for its main window (found by its caption),
# clicks the window's Close button and checks that the program ended cleanly,
# having made its folders at start and written its settings file on closing.
# With "in-place" the program starts where it was built, its folder being its
# program folder, as scripts/run.sh starts it.
#   start_to_main_window.sh <program> <caption text> [in-place]
set -u
exe=$1 caption=$2 where=${3:-copy}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ "$where" = in-place ]; then
    dir=$(dirname "$exe") prog=$exe
else
    dir=$tmp prog=$tmp/loomwright
    cp "$exe" "$prog"
fi
# No runtime folder is given, as in a root shell: the program must not complain.
env -u XDG_RUNTIME_DIR "$prog" 2>"$tmp/stderr" &
pid=$!
fail() {
    echo "$1" >&2
    cat "$tmp/stderr" >&2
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
[ -s "$dir/LANGUAGE/English.lng" ] || fail "no English language file in LANGUAGE"
# The program's own reports begin with its name; the toolkit's notes may come.
! grep -q "^loomwright:\|ERROR: .*Sanitizer" "$tmp/stderr" || fail "the program reported an error"
! grep -q "XDG_RUNTIME_DIR" "$tmp/stderr" || fail "the program complained of XDG_RUNTIME_DIR"
echo "started to \"$caption\" and closed"
