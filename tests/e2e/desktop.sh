#!/usr/bin/env bash
# The desktop that the end-to-end tests and the guide's pictures drive the real
# program on, and the helpers that drive it. Sourced, not run.
#
# start_desktop WORK_DIR starts an X server (1280 x 1024) with a window manager
# and a PulseAudio sound server with two null sinks ("e2e", the default, and
# "e2e2"), exports DISPLAY and XDG_RUNTIME_DIR, adds the servers' process ids
# to the array pids and sets sound=yes when the sound server came up.
# stop_desktop ends them again.

# Waits until a visible window whose title matches the regex exists; prints its id.
wait_window() { # regex [seconds]
    local deadline=$((SECONDS + ${2:-15})) id
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

wait_gone() { # regex [seconds]
    local deadline=$((SECONDS + ${2:-15}))
    while [ $SECONDS -lt $deadline ]; do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.2
    done
    return 1
}

wait_file() { # path [seconds] [absent]
    local deadline=$((SECONDS + ${2:-15}))
    while [ $SECONDS -lt $deadline ]; do
        if [ "${3:-}" = absent ]; then [ -e "$1" ] || return 0; else [ -e "$1" ] && return 0; fi
        sleep 0.2
    done
    return 1
}

# The window's client area origin on the screen ("X Y").
# Without a window id xwininfo would wait for a click on a window, for ever.
origin() {
    [ -n "$1" ] || return 1
    xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}

click_at() { # window-id x y [repeat]  (client coordinates of that window)
    local o
    [ -n "$1" ] || return 1 # no window: nothing to click, the check after it fails
    o=($(origin "$1"))
    xdotool mousemove --sync $((o[0] + $2)) $((o[1] + $3)) click --repeat "${4:-1}" --delay 120 1
}

start_desktop() { # work-dir
    local work="$1"
    display=":$((100 + RANDOM % 100))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=($!)
    export DISPLAY="$display"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    export XDG_RUNTIME_DIR="$work/run"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    sound=no
    desktop_pulse=yes
    if pulseaudio --daemonize=yes --exit-idle-time=-1 -n \
        --load="module-null-sink sink_name=e2e" \
        --load="module-null-sink sink_name=e2e2 sink_properties=device.description=Zone2" \
        --load="module-native-protocol-unix" \
        >"$work/pulse.log" 2>&1; then
        sound=yes
        pactl set-default-sink e2e >/dev/null 2>&1 || true
    fi
    unset QT_QPA_PLATFORM TRELVAN_AUDIO_SINK
    sleep 1
}

stop_desktop() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    # Only the sound server that start_desktop started, never the user's own.
    [ "${desktop_pulse:-}" = yes ] && pulseaudio --kill 2>/dev/null || true
}
