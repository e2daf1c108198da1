#!/usr/bin/env bash
# The user unit end to end: the program installed from BUILD_DIR as the package
# installs it, started by its desktop start under a private systemd user
# manager, on a real X server and a PulseAudio null sink. Killed (SIGKILL) while
# the test stands at movement 5 and a list song plays at 0:40, it is started
# again within seconds and comes back there without a question; hung (SIGSTOP),
# the manager's watchdog ends it and it is started again; three crashes in a
# minute and it stays down, with the notice on the screen; a start by hand
# begins anew, and a normal quit is not restarted.
#
# Usage: tests/e2e/run-unit.sh BUILD_DIR
# Needs root for a few moments: a cgroup of its own for the manager, and a
# private mount namespace that says "booted with systemd" to the manager alone.
# Everything runs as an unprivileged user (TRELVAN_UNIT_USER, default nobody)
# and is undone at the end, also after a failure. Where it cannot run (no root,
# the machine runs its own systemd, no cgroup v2) it says why and skips.
# Screenshots go to BUILD_DIR/unit-shots. With E2E_KEEP set, the work folder is kept.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
self="$here/$(basename "$0")"
manager_binary=/lib/systemd/systemd

skip() {
    echo "SKIP - user unit test: $1"
    exit 0
}

# --- as root: the cgroup, the namespace and the scratch folders ------------------------
outside() {
    build="$(cd "${1:?usage: run-unit.sh BUILD_DIR}" && pwd)"
    [ -x "$build/trelvan-control" ] || { echo "unit: no program at $build/trelvan-control" >&2; exit 1; }
    [ -d "$build/demo-show" ] || { echo "unit: no demo show at $build/demo-show" >&2; exit 1; }
    [ "$(id -u)" -eq 0 ] || skip "needs root (a cgroup and a mount namespace for a private user manager)"
    [ -x "$manager_binary" ] || skip "no systemd at $manager_binary"
    # A machine booted with systemd has a user manager of its own; a second one
    # beside it would clash, and that one is never touched.
    [ ! -e /run/systemd/system ] || skip "this machine is booted with systemd; its own manager is left alone"
    local user="${TRELVAN_UNIT_USER:-nobody}" uid gid
    uid=$(id -u "$user" 2>/dev/null) || skip "no user $user to run the manager as"
    gid=$(id -g "$user")
    [ "$uid" -ne 0 ] || skip "TRELVAN_UNIT_USER must be an unprivileged user"

    # The cgroup v2 hierarchy and where this process stands in it.
    local v2root=""
    if [ "$(stat -fc %T /sys/fs/cgroup)" = cgroup2fs ]; then
        v2root=/sys/fs/cgroup
    elif [ -d /sys/fs/cgroup/unified ] && [ "$(stat -fc %T /sys/fs/cgroup/unified)" = cgroup2fs ]; then
        v2root=/sys/fs/cgroup/unified
    fi
    [ -n "$v2root" ] || skip "no cgroup v2 hierarchy for the manager"
    unshare --mount --cgroup true 2>/dev/null || skip "no mount and cgroup namespaces here"

    cgroup="$v2root$(sed -n 's/^0:://p' /proc/self/cgroup)"
    cgroup="${cgroup%/}/trelvan-unit-test.$$"
    work="$(mktemp -d /tmp/trelvan-unit.XXXXXX)"
    trap cleanup_outside EXIT
    # Ended from outside (CI's time limit), the clean-up runs all the same.
    trap 'exit 143' TERM HUP
    trap 'exit 130' INT
    mkdir "$cgroup" 2>"$work/cgroup.err" || skip "cannot make a cgroup: $(cat "$work/cgroup.err")"
    # Delegated to the user, as a system manager delegates a user's own manager.
    chown "$uid:$gid" "$cgroup" "$cgroup/cgroup.procs" "$cgroup/cgroup.threads" \
        "$cgroup/cgroup.subtree_control"

    # The installation (root's, read-only for the user) and the user's own folder.
    chmod 755 "$work"
    cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
    mkdir -p "$work/user/home" "$build/unit-shots"
    rm -f "$build/unit-shots/"*.png
    chown -R "$uid:$gid" "$work/user" "$build/unit-shots"

    local code=0
    # Into the cgroup first: the new cgroup namespace has its root there.
    TRELVAN_UNIT_PHASE=namespace TRELVAN_UNIT_UID="$uid" TRELVAN_UNIT_GID="$gid" \
        sh -c 'echo $$ >"$1/cgroup.procs" && shift && exec unshare --mount --cgroup "$@"' \
        sh "$cgroup" "$self" "$build" "$work/user" "$work/prefix" || code=$?
    exit "$code"
}

cleanup_outside() {
    if [ -d "${cgroup:-}" ]; then
        # Every process of the test (manager, program, X and sound servers) lives
        # in the cgroup and ends with it.
        echo 1 >"$cgroup/cgroup.kill" 2>/dev/null || true
        local _
        for _ in $(seq 100); do
            grep -q '^populated 0' "$cgroup/cgroup.events" && break
            sleep 0.1
        done
        find "$cgroup" -depth -type d -exec rmdir {} + 2>/dev/null || true
        [ ! -d "$cgroup" ] || echo "unit: cgroup $cgroup could not be removed" >&2
    fi
    if [ -n "${work:-}" ]; then
        if [ -n "${E2E_KEEP:-}" ]; then echo "unit: kept $work"; else rm -rf "$work"; fi
    fi
}

# --- as root inside the namespaces: what the manager looks for -------------------------
in_namespace() {
    local build="$1" work="$2" prefix="$3"
    # Only this namespace sees these mounts; /run of the machine stays as it is.
    mount --make-rprivate / && mount -t tmpfs -o mode=755 tmpfs /run &&
        mkdir -p /run/systemd/system && mount -t cgroup2 cgroup2 /sys/fs/cgroup ||
        skip "cannot mount a private /run and cgroup hierarchy"
    exec setpriv --reuid="$TRELVAN_UNIT_UID" --regid="$TRELVAN_UNIT_GID" --clear-groups \
        env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8 \
        TRELVAN_UNIT_PHASE=user "$self" "$build" "$work" "$prefix"
}

case "${TRELVAN_UNIT_PHASE:-}" in
"") outside "$@" ;;
namespace) in_namespace "$@" ;;
user) ;; # goes on below
*) exit 2 ;;
esac

# --- as the user: the desktop, the manager and the checks ------------------------------
source "$here/desktop.sh"
build="$1"
work="$2"
prefix="$3"
shots="$build/unit-shots"
unit=trelvan-control.service
passed=0
failed=0
pids=()
sound=no # start_desktop says yes once the sound server runs

check() { # check "what" command...
    local what="$1"
    shift
    if "$@"; then
        echo "ok   - $what"
        passed=$((passed + 1))
    else
        echo "FAIL - $what"
        failed=$((failed + 1))
        shot "fail-$failed"
    fi
}
shot() { import -window root "$shots/$1.png" 2>/dev/null || true; }
wait_until() { # seconds command...: until the command succeeds
    local deadline=$((SECONDS + $1))
    shift
    while [ $SECONDS -lt $deadline ]; do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
now_ms() { date +%s%3N; }

start_desktop "$work"
trap stop_desktop EXIT

# The show folder the program starts on, chosen as the operator chooses it.
show="$work/show"
cp -r "$build/demo-show" "$show"
demo="$build/demo-show"
sed -i "s|$demo|$show|g" "$show/trelvan-control.INI" "$show/hintergrund.ls" "$show/pausen.ls"
# A constant bit rate, so that a place in the song lies where its time says.
gst-launch-1.0 -q audiotestsrc wave=sine freq=440 num-buffers=$((43 * 60)) \
    ! audioconvert ! lamemp3enc target=bitrate cbr=true bitrate=128 \
    ! filesink location="$show/Musik/lang.mp3"
printf '%s\r\n' "$show/Musik/lang.mp3" >"$show/hintergrund.ls"
sed -i -e 's|^aAufgabePath=.*|aAufgabePath=Dressur E/E5/|' -e 's|^aAufgabe=.*|aAufgabe=E5|' \
    "$show/trelvan-control.INI"
mkdir -p "$HOME/.config/Trelvan-Control"
echo "$show" >"$HOME/.config/Trelvan-Control/show-ordner"

place="$show/.trelvan-control.place"
place_value() { { tr -d '\r' <"$place"; } 2>/dev/null | sed -n "s/^$1=//p" || true; }
place_is() { [ "$(place_value "$1")" = "$2" ]; }
place_at_least() {
    local value
    value=$(place_value "$1")
    [ -n "$value" ] && [ "$value" -ge "$2" ]
}

# The manager, with no more of an environment than a session's manager has:
# the display comes from the desktop start. It finds the units where the
# installation put them and nothing of the machine's own: the services' basic
# target is empty here, so no sound server or bus of the machine is started
# beside the test's. No core files of the watchdog's abort.
units="$HOME/.config/systemd/user"
mkdir -p "$units"
for target in basic trelvan-unit-test; do
    printf '[Unit]\nDescription=Nothing but what the test starts\n' >"$units/$target.target"
done
(
    ulimit -c 0
    exec env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$HOME" LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" SYSTEMD_UNIT_PATH="$units:$prefix/lib/systemd/user" \
        "$manager_binary" --user --unit=trelvan-unit-test.target --log-target=null \
        --default-standard-output=inherit --default-standard-error=inherit
) >"$work/manager.log" 2>&1 &
pids+=($!)
sctl() { systemctl --user "$@"; }
if ! wait_until 20 sctl show-environment >/dev/null 2>&1; then
    cat "$work/manager.log" >&2
    echo "FAIL - the private user manager did not come up"
    exit 1
fi
echo "unit: a private user manager runs (pid ${pids[-1]}, systemd $(systemctl --version | sed -n '1s/^systemd \([0-9]*\).*/\1/p'))"

prop() { sctl show -p "$2" --value "$1"; }
main_pid() { prop "$unit" MainPID; }
unit_is() { [ "$(prop "$unit" ActiveState)" = "$1" ]; }
# The unit's program, once the manager names one: a pid, never 0 or an empty
# answer read while the manager is between two states.
running_pid() {
    local pid
    pid=$(main_pid 2>/dev/null || true)
    [[ "$pid" =~ ^[1-9][0-9]*$ ]] && unit_is active && [ "$(main_pid 2>/dev/null || true)" = "$pid" ] &&
        echo "$pid"
}
running_pid_within() { # seconds
    local deadline=$((SECONDS + $1))
    while [ $SECONDS -lt $deadline ]; do
        running_pid && return 0
        sleep 0.2
    done
    return 1
}
new_main_pid() { # old-pid: a program other than that one runs and has said it is ready
    local pid
    pid=$(running_pid) && [ "$pid" != "$1" ]
}
# Signals only a program the unit runs: `kill 0` would end the test itself.
signal_main() { # signal old-pid
    [[ "$2" =~ ^[1-9][0-9]*$ ]] && kill "$1" "$2"
}
notice_started() { [ "$(prop trelvan-control-stopped.service InactiveExitTimestampMonotonic)" != 0 ]; }
# The main window of the program the unit runs (the notice has the same title).
wait_main_window() {
    local deadline=$((SECONDS + 30)) id
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --pid "$(main_pid)" --name '^Trelvan-Control$' \
            2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
restarts() { prop "$unit" NRestarts; }
question_shown() { xdotool search --onlyvisible --name '^Show fortsetzen$' >/dev/null 2>&1; }

# The desktop entry's start, as the desktop runs it. In the background: where
# it started the program directly, the program would hold the test.
desktop_start() {
    env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$HOME" DISPLAY="$DISPLAY" \
        XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" "$prefix/bin/trelvan-control-desktop" \
        >>"$work/desktop-start.log" 2>&1 &
}

louder_than() { awk -v v="$1" -v t="$2" 'BEGIN{exit !(v > t)}'; }

# 1. The desktop start hands the display to the manager and starts the unit;
# the unit is active once the program has said it is ready (Type=notify).
desktop_start
check "the desktop start runs the program as the user unit, ready" wait_until 30 unit_is active
check "the unit runs the installed program" \
    test "$(readlink "/proc/$(main_pid)/exe" 2>/dev/null)" = "$prefix/bin/trelvan-control"
main=$(wait_main_window) || true
check "its main window is on the display the desktop start handed on" test -n "$main"
[ -n "$main" ] || exit 1

# 2. The show at movement 5 with the list's song at 0:40.
xdotool windowactivate --sync "$main"
xdotool key Return space space space space space
check "the test stands at movement 5" wait_until 90 place_is movementCounter 5
click_at "$main" 169 10
desk=$(wait_window '^Trelvan-MP3 Player$' 10) || true
check "the music desk opens" test -n "$desk"
if [ -n "$desk" ] && [ "$sound" = yes ]; then
    xdotool windowactivate --sync "$desk"
    click_at "$desk" $((312 + 234 + 37)) $((8 + 163 + 12)) # Play of the background list
    check "the list's song plays to 0:40" wait_until 70 place_at_least songPosition 40000
fi
shot 01-before-kill

# 3. A crash: restarted within seconds, back without a question.
old=$(running_pid_within 20) || true
before=$(restarts)
kept_position=$(place_value songPosition)
killed_at=$(now_ms)
signal_main -9 "$old"
wait_until 20 new_main_pid "$old" || true
restart_ms=$(($(now_ms) - killed_at))
check "killed, the program is started again within a few seconds (${restart_ms} ms)" \
    test "$restart_ms" -le 8000
check "by the manager's restart (restarts $before -> $(restarts), pid $old -> $(main_pid))" \
    test "$(restarts)" = $((before + 1))
main=$(wait_main_window) || true
check "its main window is back" test -n "$main"
if [ "$sound" = yes ] && [ -n "$kept_position" ]; then
    timeout 5 parec --device=e2e.monitor --format=s16le --rate=44100 --channels=2 \
        >"$work/rec.raw" 2>/dev/null &
    recorder=$!
    # The keeper writes a moving position about once a second: its first write
    # after the restart is a second or so after the kept one, as the kill came
    # up to a second after that and the song went on up to a second since.
    wait_until 10 place_at_least songPosition $((kept_position + 1)) || true
    first=$(place_value songPosition)
    check "the song goes on where it was killed (kept ${kept_position} ms, then ${first} ms)" \
        test "$first" -gt "$kept_position" -a "$first" -le $((kept_position + 3000))
    wait "$recorder" 2>/dev/null || true
    rms=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/rec.raw" -n stat 2>&1 |
        awk '/RMS +amplitude/{print $3}')
    check "the list is heard again, without a question (RMS $rms)" louder_than "${rms:-0}" 0.005
    check "no question was asked" test -z "$(question_shown && echo shown)"
fi
shot 02-back-after-kill
if [ -n "$main" ]; then
    # F1 calls the movement in the number field: the kept place then says 6.
    xdotool windowactivate --sync "$main" key F1
    check "the number field shows 6 after coming back" wait_until 30 place_is movementCounter 6
    xdotool key Escape
fi

# 4. A hang: the watchdog ends the program that handles no events, and it is
# started again.
old=$(running_pid_within 20) || true
before=$(restarts)
stopped_at=$SECONDS
signal_main -STOP "$old"
wait_until 40 new_main_pid "$old" || true
hang_s=$((SECONDS - stopped_at))
check "hung, the watchdog ends it and it is started again (${hang_s} s)" \
    test "$hang_s" -ge 9 -a "$hang_s" -le 25
check "by the manager's restart (restarts $before -> $(restarts))" test "$(restarts)" = $((before + 1))
main=$(wait_main_window) || true
check "back after the hang, without a question" test -n "$main" -a -z "$(question_shown && echo shown)"
check "crashes that are restarted bring no notice" test -z "$(notice_started && echo started)"

# 5. Three crashes in a minute: it stays down and the notice says why. The
# count begins with a start by hand, as the desktop start makes it.
sctl stop "$unit"
wait_until 20 unit_is inactive || true
desktop_start
wait_until 30 unit_is active || true
before=$(restarts)
for _ in 1 2; do
    old=$(running_pid_within 20) || true
    signal_main -9 "$old"
    wait_until 20 new_main_pid "$old" || true
done
check "two crashes in a minute are restarted" test "$(restarts)" = $((before + 2))
check "without the notice" test -z "$(notice_started && echo started)"
signal_main -9 "$(running_pid_within 20)"
# Failed is the end: a unit that is started again waits as "activating".
check "after the third crash in a minute it is not started again" wait_until 20 unit_is failed
check "the notice is started" wait_until 10 notice_started
notice_window() {
    local pid
    pid=$(prop trelvan-control-stopped.service MainPID)
    [ "$pid" != 0 ] && xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1
}
check "the notice is on the screen" wait_until 20 notice_window
shot 03-notice
check "still down while the notice is shown ($(prop "$unit" ActiveState))" \
    test "$(prop "$unit" ActiveState)" = failed -a "$(main_pid)" = 0

# 6. A start by hand begins anew; a normal quit is not a crash.
desktop_start
check "a start by hand after the notice starts it again" wait_until 30 unit_is active
sctl stop trelvan-control-stopped.service
main=$(wait_main_window) || true
if question_shown; then xdotool key Escape; fi
quit_by_menu() {
    [ -n "$main" ] || return 0
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    click_at "$main" 26 10 || true
    sleep 1
    xdotool key b
}
quit_by_menu
if ! wait_until 10 unit_is inactive; then
    xdotool key Escape
    quit_by_menu
fi
check "a normal quit ends the unit, not restarted" wait_until 10 unit_is inactive
check "and marks no crash" test ! -e "$XDG_RUNTIME_DIR/trelvan-control.crashed"

echo "unit: $passed passed, $failed failed"
if [ "$failed" -ne 0 ]; then
    echo "--- manager log" && tail -n 60 "$work/manager.log"
fi
[ "$failed" -eq 0 ]
