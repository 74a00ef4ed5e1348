#!/bin/bash
# Runs a command under an X server of its own (Xvfb on a free display) with a
# window manager (openbox) on it, as a user's desktop has, for the tests of
# the real clipboard and drag and drop. Listing the tests needs no server.
for a in "$@"; do
    if [ "$a" = --gtest_list_tests ]; then
        exec "$@"
    fi
done
. "$(dirname "$0")/xvfb_start.sh"
xvfb_start || exit 1
"$@"
rc=$?
kill "$wm_pid" 2>/dev/null
wait "$wm_pid" 2>/dev/null
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
exit $rc
