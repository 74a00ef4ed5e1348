# Sourced by with_xvfb.sh and x_pool.sh: xvfb_start starts an X server (Xvfb
# on a free display, 1280x1024) with a window manager (openbox) on it, as a
# user's desktop has. On success it sets DISPLAY, xvfb_pid and wm_pid and
# returns 0. Both processes keep their output to themselves, so that CTest,
# which reads a test's output to its end, never waits for them.
xvfb_start() {
    local out
    out=$(mktemp)
    # Xvfb picks a free display and writes its number to the descriptor.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out" </dev/null >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$out" ] && break
        sleep 0.1
    done
    if [ ! -s "$out" ]; then
        echo "Xvfb did not start" >&2
        kill "$xvfb_pid" 2>/dev/null
        rm -f "$out"
        return 1
    fi
    export DISPLAY=":$(head -n1 "$out")"
    rm -f "$out"
    # Windows mapped before the window manager manages would stay unmanaged:
    # wait until it names its check window on the root.
    # On a loaded machine openbox now and then gives up at once on a server
    # that has only just opened: it is started again, three times at most.
    local managed=
    for _try in 1 2 3; do
        openbox --sm-disable </dev/null >/dev/null 2>&1 &
        wm_pid=$!
        for _ in $(seq 300); do
            if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
                managed=1
                break
            fi
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.05
        done
        [ -n "$managed" ] && return 0
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
        sleep 0.5
    done
    echo "openbox did not manage the X server (scripts/install-deps.sh installs it)" >&2
    kill "$wm_pid" "$xvfb_pid" 2>/dev/null
    wait "$wm_pid" "$xvfb_pid" 2>/dev/null
    return 1
}
