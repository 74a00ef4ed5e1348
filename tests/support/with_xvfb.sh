#!/bin/bash
# Runs a command under an X server of its own (Xvfb on a free display), for
# the tests of the real clipboard and drag and drop. Listing the tests needs
# no server.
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
"$@"
rc=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $rc
