#!/usr/bin/env bash
# Crash test: the real program killed (SIGKILL) again and again at a random
# moment of a scripted show (steps of the test, cues, the lists started and
# stopped, stop all), each time started again and brought back where it stood.
# After every kill the settings file, the lists and the kept place are whole;
# once the next start stands no temporary file is left; and the restart comes
# back to the movement kept last before the kill.
#
# Usage: tests/e2e/run-kills.sh BUILD_DIR [KILLS]   (default 200)
# KILL_SEED repeats a run's random moments. Prints "N kills, C came back to a
# kept place, M faults".
set -euo pipefail
source "$(dirname "$0")/desktop.sh"

build="$(cd "${1:?usage: run-kills.sh BUILD_DIR [KILLS]}" && pwd)"
kills="${2:-200}"
exe="$build/trelvan-control"
demo="$build/demo-show"
[ -x "$exe" ] || { echo "kills: no program at $exe" >&2; exit 1; }
[ -d "$demo" ] || { echo "kills: no demo show at $demo" >&2; exit 1; }

seed="${KILL_SEED:-$$}"
RANDOM=$seed
work="$(mktemp -d /tmp/trelvan-kills.XXXXXX)"
pids=()
app_pid=""
faults=0
comebacks=0 # restarts that came back to a kept place
cleanup() {
    [ -n "$app_pid" ] && kill -9 "$app_pid" 2>/dev/null || true
    stop_desktop
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

fault() {
    echo "FAULT after kill $kill (seed $seed): $1"
    faults=$((faults + 1))
}

show="$work/show"
cp -r "$demo" "$show"
sed -i "s|$demo|$show|g" "$show/trelvan-control.INI" "$show/hintergrund.ls" "$show/pausen.ls"
sed -i -e 's|^aAufgabePath=.*|aAufgabePath=Dressur E/E5/|' -e 's|^aAufgabe=.*|aAufgabe=E5|' \
    "$show/trelvan-control.INI"
cp "$show/hintergrund.ls" "$work/hintergrund.ls"
cp "$show/pausen.ls" "$work/pausen.ls"
place="$show/.trelvan-control.place"
place_value() { { tr -d "\r" <"$place"; } 2>/dev/null | sed -n "s/^$1=//p" || true; }

start_desktop "$work"

# The settings file is whole when it still holds what the show needs.
settings_whole() {
    local ini
    ini=$(tr -d '\r' <"$show/trelvan-control.INI") || return 1
    grep -qx '\[Musik\]' <<<"$ini" && grep -qx 'aAufgabe=E5' <<<"$ini" &&
        grep -q '^HintergrundFileName=' <<<"$ini"
}
# The kept place is either not there or a whole place of the program.
place_whole() {
    [ ! -e "$place" ] && return 0
    [ "$(head -n1 "$place")" = "Trelvan-Control show place 1" ] && [ "$(tail -n1 "$place")" = end ]
}
# Temporary files of interrupted writes: ".<name>.XXXXXX" beside their file.
temporaries() { find "$show" -maxdepth 1 -name '.*.??????' ! -name '.trelvan-control.place' -print; }

# One random command of the show, as the operator's keys give it.
random_command() {
    local keys=(space space space space Return F5 F6 F9 F11 F12 Escape F2)
    xdotool key "${keys[RANDOM % ${#keys[@]}]}"
}

for ((kill = 1; kill <= kills; kill++)); do
    kept=$(place_value movementCounter)
    "$exe" --folder "$show" >>"$work/app.log" 2>&1 &
    app_pid=$!
    main=$(wait_window '^Trelvan-Control$' 20) || true
    [ -n "$main" ] || { fault "the program did not start again"; break; }
    if [ -n "$kept" ]; then
        question=$(wait_window '^Show fortsetzen$' 10) || true
        if [ -z "$question" ]; then
            fault "the restart did not offer to come back"
        else
            comebacks=$((comebacks + 1))
            xdotool windowactivate --sync "$question" key Return 2>/dev/null || true
            wait_gone '^Show fortsetzen$' 5 || true
            # The program keeps the place it came back to at once.
            for _ in $(seq 50); do
                [ "$(place_value movementCounter)" = "$kept" ] && break
                sleep 0.1
            done
            [ "$(place_value movementCounter)" = "$kept" ] ||
                fault "came back to movement $(place_value movementCounter), kept was $kept"
        fi
    fi
    stray=$(temporaries)
    [ -z "$stray" ] || fault "temporary files left after the start: $stray"
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    # A few commands, then the kill at a random moment among them.
    for ((n = RANDOM % 6; n > 0; n--)); do
        random_command
        sleep "0.$((RANDOM % 4))"
    done
    sleep "0.$((RANDOM % 10))"
    kill -9 "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    settings_whole || fault "the settings file is not whole"
    cmp -s "$show/hintergrund.ls" "$work/hintergrund.ls" || fault "the background list changed"
    cmp -s "$show/pausen.ls" "$work/pausen.ls" || fault "the break list changed"
    place_whole || fault "the kept place is not whole"
    [ $((kill % 20)) -ne 0 ] || echo "kills: $kill done, $faults faults"
done

echo "$((kill - 1)) kills, $comebacks came back to a kept place, $faults faults (seed $seed)"
[ "$faults" -eq 0 ]
