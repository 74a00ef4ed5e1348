#!/bin/bash
# Runs a command under an X server of its own (Xvfb on a free display) with a
# window manager (openbox) on it, as a user's desktop has, for the tests of
# the real clipboard and drag and drop. Listing the tests needs no server.
for a in "$@"; do
    if [ "$a" = --gtest_list_tests ]; then
        exec "$@"
    fi
done
out=$(mktemp)
# Xvfb picks a free display and writes its number to the descriptor.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out" 2>/dev/null &
server=$!
for _ in $(seq 100); do
    [ -s "$out" ] && break
    sleep 0.1
done
if [ ! -s "$out" ]; then
    echo "Xvfb did not start" >&2
    kill "$server" 2>/dev/null
    rm -f "$out"
    exit 1
fi
export DISPLAY=":$(head -n1 "$out")"
rm -f "$out"
# Windows mapped before the window manager manages would stay unmanaged: wait
# until it names its check window on the root.
# On a loaded machine openbox now and then gives up at once on a server that
# has only just opened: it is started again, three times at most.
managed=
for _try in 1 2 3; do
    openbox --sm-disable >/dev/null 2>&1 &
    wm=$!
    for _ in $(seq 300); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
            managed=1
            break
        fi
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$managed" ] && break
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
    sleep 0.5
done
if [ -z "$managed" ]; then
    echo "openbox did not manage the X server (scripts/install-deps.sh installs it)" >&2
    kill "$wm" "$server" 2>/dev/null
    wait 2>/dev/null
    exit 1
fi
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $rc
