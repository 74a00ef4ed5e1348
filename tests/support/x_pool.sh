#!/bin/bash
# X servers (Xvfb with openbox, see xvfb_start.sh) that the suites of the
# second GUI run share: a suite takes a server no other suite uses, and the
# server stays for the next suite, so that a run starts about as many servers
# as it runs suites at once, not one for each suite. Each slot of the pool
# folder is a lock (held by the suite on it) and a file with its server's
# display and processes.
#
#   x_pool.sh start <folder>          no server of an earlier run is left
#   x_pool.sh run <folder> <command>  runs the command on a free server
#   x_pool.sh stop <folder>           ends the pool's servers
#
# Listing the tests needs no server.
set -u
action=$1 pool=$2
shift 2

stop_all() {
    local f
    for f in "$pool"/*.server; do
        [ -f "$f" ] || continue
        # display, Xvfb, openbox
        read -r _ xvfb wm <"$f"
        kill "$wm" "$xvfb" 2>/dev/null
        rm -f "$f"
    done
}

case $action in
start)
    mkdir -p "$pool"
    stop_all
    exit 0
    ;;
stop)
    stop_all
    exit 0
    ;;
run) ;;
*)
    echo "x_pool.sh: unknown action $action" >&2
    exit 2
    ;;
esac

for a in "$@"; do
    if [ "$a" = --gtest_list_tests ]; then
        exec "$@"
    fi
done
mkdir -p "$pool"
# The first free slot; more slots than CTest runs tests at once, so none waits
# long.
slot=
while [ -z "$slot" ]; do
    for i in $(seq 0 63); do
        exec 9>"$pool/$i.lock"
        if flock -n 9; then
            slot=$i
            break
        fi
        exec 9>&-
    done
    [ -n "$slot" ] || sleep 0.2
done
server="$pool/$slot.server"
reused=
if [ -f "$server" ]; then
    read -r DISPLAY xvfb_pid wm_pid <"$server"
    export DISPLAY
    # A suite that was ended may have taken its server along.
    if kill -0 "$xvfb_pid" 2>/dev/null && kill -0 "$wm_pid" 2>/dev/null &&
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
        reused=1
    else
        kill "$wm_pid" "$xvfb_pid" 2>/dev/null
        rm -f "$server"
    fi
fi
if [ -z "$reused" ]; then
    . "$(dirname "$0")/xvfb_start.sh"
    # The servers must not hold the slot's lock.
    xvfb_start 9>&- || exit 1
    echo "$DISPLAY $xvfb_pid $wm_pid" >"$server"
else
    # The pointer where a fresh server has it, in the middle of the screen.
    xdotool mousemove 640 512 2>/dev/null
fi
"$@" 9>&-
