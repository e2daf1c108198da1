#!/usr/bin/env bash
# End-to-end test: the real trelvan-control in a real X server (Xvfb, 1280 x 1024,
# with a window manager) and a PulseAudio null sink, driven by xdotool as the
# operator drives it, on a fresh copy of the demo show folder.
#
# Usage: tests/e2e/run-e2e.sh BUILD_DIR
# Screenshots go to BUILD_DIR/e2e-shots. Prints "N passed, N failed" at the end.
# With E2E_KEEP set, the work folder (show, logs, recordings) is kept for a look.
set -euo pipefail
source "$(dirname "$0")/desktop.sh"

build="$(cd "${1:?usage: run-e2e.sh BUILD_DIR}" && pwd)"
exe="$build/trelvan-control"
demo="$build/demo-show"
shots="$build/e2e-shots"
[ -x "$exe" ] || { echo "e2e: no program at $exe" >&2; exit 1; }
[ -d "$demo" ] || { echo "e2e: no demo show at $demo" >&2; exit 1; }

work="$(mktemp -d /tmp/trelvan-e2e.XXXXXX)"
rm -rf "$shots" && mkdir -p "$shots"
passed=0
failed=0
pids=()
app_pid=""

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${foreign_pid:-}" ] && kill "$foreign_pid" 2>/dev/null || true
    # A browser whose driver was killed before it could end it.
    local group
    for group in "$work"/chromium-*.pgid; do
        [ -f "$group" ] && kill -KILL -- "-$(cat "$group")" 2>/dev/null || true
    done
    stop_desktop
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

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

ini_has() { tr -d '\r' <"$show/trelvan-control.INI" | grep -qxF "$1"; }
wait_ini_has() { # line [seconds]
    local deadline=$((SECONDS + ${2:-5}))
    while [ $SECONDS -lt $deadline ]; do
        ini_has "$1" 2>/dev/null && return 0
        sleep 0.2
    done
    return 1
}

# Loudness of what the null sink plays during the next N seconds (RMS amplitude).
record_rms() {
    timeout "$1" parec --device=e2e.monitor --format=s16le --rate=44100 --channels=2 \
        >"$work/rec.raw" 2>/dev/null || true
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/rec.raw" -n stat 2>&1 |
        awk '/RMS +amplitude/{print $3}'
}
louder_than() { awk -v v="$1" -v t="$2" 'BEGIN{exit !(v > t)}'; }
quieter_than() { awk -v v="$1" -v t="$2" 'BEGIN{exit !(v < t)}'; }

# Types a name into a file dialog's name field and presses Return until the
# dialog has closed.
type_into_dialog() { # dialog-id title-regex text
    # The name field has the focus once the dialog is active; typing before
    # that loses the first characters.
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    sleep 0.5
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$3"
    # The name completer's proposal comes a moment after the typing; a Return
    # may only take the proposal (and may let it come again).
    sleep 1
    # Return only while the dialog has the focus: the toolkit hands a key to
    # the window with the focus, whichever window it was sent to, and a Return
    # that comes after the dialog closed would begin the test in the main window.
    for _ in 1 2 3 4 5; do
        xdotool search --onlyvisible --name "$2" >/dev/null 2>&1 || break
        if [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; then
            xdotool key Return
        else
            xdotool windowactivate --sync "$1" 2>/dev/null || true
        fi
        wait_gone "$2" 2 && break
    done
}

# RMS amplitude of the seconds FROM to TO of the last recording.
rms_of_span() { # from to
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/rec.raw" -n trim "$1" "=$2" stat 2>&1 |
        awk '/RMS +amplitude/{print $3}'
}

# Records the null sink for N seconds while the given command runs (keys sent
# after the recording started); prints the RMS amplitude of the recording.
rms_during() { # seconds command...
    local seconds="$1"
    shift
    timeout "$seconds" parec --device=e2e.monitor --format=s16le --rate=44100 --channels=2 \
        >"$work/rec.raw" 2>/dev/null &
    local recorder=$!
    sleep 0.3
    "$@"
    wait "$recorder" 2>/dev/null || true
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/rec.raw" -n stat 2>&1 |
        awk '/RMS +amplitude/{print $3}'
}
# Silence on the sink: what the null sink records when nothing plays.
kSilent=0.0005

# --- the desktop: X server, window manager, sound server -------------------------------
start_desktop "$work"

# --- a fresh show folder ----------------------------------------------------------------
show="$work/show"
cp -r "$demo" "$show"
sed -i "s|$demo|$show|g" "$show/trelvan-control.INI" "$show/hintergrund.ls" "$show/pausen.ls"
# Three short songs for the background list, so the steps to the next song come soon.
for n in 1 2 3; do
    gst-launch-1.0 -q audiotestsrc wave=sine freq=$((330 * n)) num-buffers=$((43 * 2)) \
        ! audioconvert ! lamemp3enc ! filesink location="$show/Musik/kurz$n.mp3"
done
printf '%s\r\n' "$show/Musik/kurz1.mp3" "$show/Musik/kurz2.mp3" "$show/Musik/kurz3.mp3" \
    >"$show/hintergrund.ls"
mv "$show/trelvan-control.INI" "$work/demo.INI"

start_app() {
    "$exe" --folder "$show" >>"$work/app.log" 2>&1 &
    app_pid=$!
}

# 1. Start without a settings file: the program says that no test is chosen.
start_app
info=$(wait_window '^Information$' 20) || true
shot 01-no-test
check "start without settings shows 'Keine Aufgabe gewählt!'" test -n "$info"
[ -n "$info" ] && xdotool windowactivate --sync "$info" key Return
main=$(wait_window '^Trelvan-Control$' 10) || true
check "main window shown after OK" test -n "$main"
check "no settings file written by the start" test ! -e "$show/trelvan-control.INI"
app_ended() { # seconds
    local deadline=$((SECONDS + $1))
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "$app_pid" 2>/dev/null || return 0
        sleep 0.2
    done
    return 1
}
quit_app() {
    local ended=no attempt
    # On a loaded machine the menu may open after the keys were sent: then
    # close it and try again.
    for attempt in 1 2 3; do
        xdotool windowactivate --sync "$main" 2>/dev/null || true
        click_at "$main" 26 10
        sleep $((attempt))
        # "&Beenden" by its letter: keys that arrive late, while an announcement
        # holds the window, can never pick "Show-Ordner öffnen…" above it, which
        # would start the program anew on the show.
        xdotool key b
        if app_ended 5; then
            ended=yes
            break
        fi
        xdotool key Escape
        sleep 0.5
    done
    check "'Datei / &Beenden' ends the program" test "$ended" = yes
    # A program that did not end is ended here, so that the run goes on.
    [ "$ended" = yes ] || kill "$app_pid" 2>/dev/null || true
    local code=0
    wait "$app_pid" 2>/dev/null || code=$?
    # A program that restarted itself is no child of this script: no exit code to see.
    [ "${1:-}" = restarted ] || check "exit code 0" test "$code" = 0
    app_pid=""
}
quit_app

# The rest runs on the demo's settings: a chosen test, four cues, two lists.
cp "$work/demo.INI" "$show/trelvan-control.INI"
start_app
main=$(wait_window '^Trelvan-Control$' 20) || true
check "main window shows the demo's test" test -n "$main"

# 2. The chooser from the menu: expand "Dressur A", press "A2", OK.
click_at "$main" 96 10
sleep 0.5
xdotool key Down Return
chooser=$(wait_window 'Aufgabe wählen$' 10) || true
check "chooser opens from 'Einstellungen / Aufgabe'" test -n "$chooser"
if [ -n "$chooser" ]; then
    click_at "$chooser" 70 27 2 # double-click on the group expands it
    sleep 0.5
    click_at "$chooser" 70 45 # its first test
    sleep 0.3
    shot 02-chooser
    click_at "$chooser" 381 36 # OK
    wait_gone 'Aufgabe wählen$' 5 || true
fi
check "the chosen test is stored" ini_has "aAufgabePath=Dressur A/A2/"
check "aAufgabe stored" ini_has "aAufgabe=A2"
check "aExePath stored" ini_has "aExePath=$show/"

# 3. Call the whole test: Enter, then Space until the end message. Its
# announcements were spoken by the program from the document at build time
# (--make-announcements); each one is heard.
announcements_made() {
    local n
    for n in 0 1 2 3; do
        [ "$(soxi -c "$show/Dressur A/A2/$n.wav")" = 1 ] &&
            [ "$(soxi -r "$show/Dressur A/A2/$n.wav")" -ge 22050 ] || return 1
    done
}
check "the demo's announcements are the program's mono PCM speech" announcements_made
xdotool windowactivate --sync "$main"
if [ "$sound" = yes ]; then
    n=0
    for key in Return space space space; do
        rms=$(rms_during 5 xdotool key "$key")
        check "announcement $n of A2 is heard (RMS $rms)" louder_than "${rms:-0}" "$kSilent"
        [ "$n" = 1 ] && shot 03-stepping
        n=$((n + 1))
    done
    xdotool key space
else
    xdotool key Return
    sleep 0.3
    xdotool key space
    sleep 0.3
    shot 03-stepping
    xdotool key space space space
fi
end=$(wait_window '^Hinweis!!!$' 90) || true
shot 04-end-message
check "'Die Aufgabe ist beendet' after the last movement" test -n "$end"
if [ -n "$end" ]; then
    xdotool windowactivate --sync "$end"
    if [ "$sound" = yes ]; then
        # The box closes on the press of Enter; the release then reaches the
        # main window and must not begin the test again (announcement 0).
        rms=$(rms_during 3 xdotool key Return)
        check "Enter on 'Die Aufgabe ist beendet' plays nothing (RMS $rms)" \
            quieter_than "${rms:-1}" "$kSilent"
    else
        xdotool key Return
    fi
fi
wait_gone '^Hinweis!!!$' 5 || true

# The about box closed with Enter: nothing is announced either.
xdotool windowactivate --sync "$main"
click_at "$main" 207 10
about=$(wait_window '^Info$' 10) || true
check "the about box opens from 'Info'" test -n "$about"
shot 04b-about
if [ -n "$about" ] && [ "$sound" = yes ]; then
    xdotool windowactivate --sync "$about"
    rms=$(rms_during 3 xdotool key Return)
    check "Enter on the about box plays nothing (RMS $rms)" quieter_than "${rms:-1}" "$kSilent"
elif [ -n "$about" ]; then
    xdotool windowactivate --sync "$about" key Return
fi
check "the about box closes on Enter" wait_gone '^Info$' 5

# 4. The music desk: play a cue and stop it.
xdotool windowactivate --sync "$main"
click_at "$main" 169 10
desk=$(wait_window '^Trelvan-MP3 Player$' 10) || true
check "music desk opens from 'Musik' with its caption" test -n "$desk"
if [ -n "$desk" ]; then
    xdotool windowactivate --sync "$desk"
    sleep 0.5
    click_at "$desk" 112 106 # Play of the opening music
    check "the cue plays from its working copy xc1.mp3" wait_file "$show/xc1.mp3" 5
    if [ "$sound" = yes ]; then
        rms=$(record_rms 2)
        check "the cue is heard on the sound server (RMS $rms)" louder_than "${rms:-0}" 0.005
    fi
    shot 05-cue-playing

    # Choose the entry cue's file through the real file dialog, then restart
    # it by a double-click on its name while the opening music plays.
    click_at "$desk" 276 215 # "..." of the entry cue
    dialog=$(wait_window '^MP3 öffnen$' 10) || true
    check "the cue's file dialog opens" test -n "$dialog"
    [ -n "$dialog" ] && type_into_dialog "$dialog" '^MP3 öffnen$' "$show/Musik/kurz2.mp3"
    check "the chosen cue file is stored at once" wait_ini_has "Einritt=$show/Musik/kurz2.mp3"
    click_at "$desk" 144 214 2 # double-click on the entry cue's file name
    check "the double-click starts the entry cue" wait_file "$show/xc2.mp3" 5
    check "and stops the opening music" wait_file "$show/xc1.mp3" 5 absent
    shot 05b-cue-restarted
    click_at "$desk" 186 $((8 + 160 + 65 + 12)) # Stop of the entry cue
    check "Stop deletes the working copy" wait_file "$show/xc2.mp3" 5 absent

    # 5. Drag the first background song onto the third: they trade places, and
    # the list's working file follows at once.
    o=($(origin "$desk"))
    row_x=$((o[0] + 312 + 24 + 150))
    row_y() { echo $((o[1] + 8 + 74 + 8 + 13 * $1)); }
    xdotool mousemove --sync "$row_x" "$(row_y 0)" mousedown 1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove --sync "$row_x" $(($(row_y 0) + 5 * step))
        sleep 0.05
    done
    xdotool mousemove --sync "$row_x" "$(row_y 2)"
    sleep 0.2
    xdotool mouseup 1
    sleep 0.5
    shot 06-list-dragged
    expected_list=$(printf '%s\n' "$show/Musik/kurz3.mp3" "$show/Musik/kurz2.mp3" "$show/Musik/kurz1.mp3")
    check "a drag reorders the list and its working file" \
        test "$(tr -d '\r' <"$show/hintergrund.ls")" = "$expected_list"

    # 6. Play starts the selected (dropped) entry, the last one; the list then
    # wraps round to its first entry, played from temp.mp3.
    click_at "$desk" $((312 + 234 + 37)) $((8 + 163 + 12))
    sleep 0.5
    shot 07-list-playing
    check "the list steps on to the next song (temp.mp3)" wait_file "$show/temp.mp3" 10
    wrapped=no
    for _ in $(seq 50); do
        if cmp -s "$show/temp.mp3" "$show/Musik/kurz3.mp3"; then
            wrapped=yes
            break
        fi
        sleep 0.2
    done
    check "after the last entry the list wraps round to the first" test "$wrapped" = yes
    if [ "$sound" = yes ]; then
        rms=$(record_rms 2)
        check "the list is heard (RMS $rms)" louder_than "${rms:-0}" 0.005
    fi
    # F5 starts the opening cue over the list; Escape fades both out and stops
    # them: the level falls, then there is silence, and the cue's copy is gone.
    xdotool windowactivate --sync "$desk"
    xdotool key F5
    check "F5 starts the opening cue" wait_file "$show/xc1.mp3" 5
    if [ "$sound" = yes ]; then
        rms=$(record_rms 1)
        check "cue and list are heard together (RMS $rms)" louder_than "${rms:-0}" 0.005
        # One recording round the key: the key comes 0.3 s in, the fade takes 1 s.
        rms_during 2.5 xdotool key Escape >/dev/null
        before=$(rms_of_span 0 0.2)
        fading=$(rms_of_span 0.35 0.6)
        late=$(rms_of_span 0.95 1.15)
        after=$(rms_of_span 1.8 2.4)
        check "Escape fades: the music is still heard just after the key (RMS $before, then $fading)" \
            louder_than "${fading:-0}" "$kSilent"
        check "the level falls during the fade (RMS $fading, then $late)" \
            quieter_than "${late:-1}" "$(awk -v v="${before:-0}" 'BEGIN{print v * 0.7}')"
        check "Escape faded all music to silence (RMS $after)" quieter_than "${after:-1}" "$kSilent"
    else
        xdotool key Escape
    fi
    check "after the fade the cue's copy is deleted" wait_file "$show/xc1.mp3" 5 absent
    shot 07b-escape

    # 6b. A drag straight up from near the top edge of an entry, where the first
    # moves already lie over the entry above, still moves the pressed entry.
    # Done twice, so that the list ends as it was.
    drag_up() { # from-row onto-row
        local y
        y=$(($(row_y "$1") - 5))
        xdotool mousemove --sync "$row_x" "$y" mousedown 1
        while [ "$y" -gt "$(row_y "$2")" ]; do
            y=$((y - 2))
            xdotool mousemove --sync "$row_x" "$y"
            sleep 0.03
        done
        sleep 0.2
        xdotool mouseup 1
        sleep 0.5
    }
    drag_up 2 0
    shot 07c-list-dragged-up
    check "a drag straight up moves the pressed entry" \
        test "$(tr -d '\r' <"$show/hintergrund.ls")" = \
        "$(printf '%s\n' "$show/Musik/kurz1.mp3" "$show/Musik/kurz2.mp3" "$show/Musik/kurz3.mp3")"
    drag_up 2 0
    check "and back" test "$(tr -d '\r' <"$show/hintergrund.ls")" = "$expected_list"
    xdotool windowclose "$desk" 2>/dev/null || xdotool key --window "$desk" alt+F4
    wait_gone '^Trelvan-MP3 Player$' 5 || true
    check "closing the desk stores the music section" ini_has "HintergrundFileName=$show/hintergrund.ls"
fi

# 7. "&Beenden" ends the program and keeps the music desk's settings.
quit_app
check "the volumes are stored at the end" ini_has "Volumen1=1000"

# 8. A restart shows the chosen test and brings the lists back.
start_app
main=$(wait_window '^Trelvan-Control$' 20) || true
check "the program starts again" test -n "$main"
check "no message at the restart: the chosen test is found" \
    test -z "$(xdotool search --onlyvisible --name '^Information$' 2>/dev/null || true)"
click_at "$main" 169 10
desk=$(wait_window '^Trelvan-MP3 Player$' 10) || true
sleep 0.5
shot 08-restart-desk
check "the reordered list is still the working file" \
    test "$(tr -d '\r' <"$show/hintergrund.ls")" = "$expected_list"
quit_app

# 8a. Two starts on one show folder: the second brings the first copy's main
# window to the front and ends without writing anything, so a cue chosen in
# the first copy afterwards survives both quitting.
start_app
main=$(wait_window '^Trelvan-Control$' 20) || true
click_at "$main" 169 10
desk=$(wait_window '^Trelvan-MP3 Player$' 10) || true
check "the first copy shows its desk" test -n "$desk"
if [ -n "$desk" ]; then
    xdotool windowactivate --sync "$desk"
    sleep 0.5
    touch "$work/before-second-start"
    sleep 1 # file times in whole seconds on some file systems
    "$exe" --folder "$show" >>"$work/app.log" 2>&1 &
    second_pid=$!
    second_ended=no
    for _ in $(seq 50); do
        kill -0 "$second_pid" 2>/dev/null || { second_ended=yes; break; }
        sleep 0.2
    done
    check "a second start on the same show folder ends by itself" test "$second_ended" = yes
    [ "$second_ended" = yes ] || kill "$second_pid" 2>/dev/null || true
    second_code=0
    wait "$second_pid" 2>/dev/null || second_code=$?
    check "with exit code 0" test "$second_code" = 0
    sleep 0.5
    shot 08a-second-start
    check "it showed no window of its own" \
        test "$(xdotool search --onlyvisible --name '^Trelvan-Control$' 2>/dev/null | wc -l)" = 1
    check "it brought the first copy's main window to the front" \
        test "$(xdotool getactivewindow 2>/dev/null)" = "$main"
    check "it wrote nothing into the show folder" \
        test -z "$(find "$show" -newer "$work/before-second-start" -print -quit)"

    xdotool windowactivate --sync "$desk"
    sleep 0.5
    click_at "$desk" 276 215 # "..." of the entry cue
    dialog=$(wait_window '^MP3 öffnen$' 10) || true
    [ -n "$dialog" ] && type_into_dialog "$dialog" '^MP3 öffnen$' "$show/Musik/kurz3.mp3"
    check "the first copy stores its cue choice" wait_ini_has "Einritt=$show/Musik/kurz3.mp3"
    # Returns sent to the closing dialog may still come in; let them pass
    # before the menu opens.
    wait_gone '^MP3 öffnen$' 5 || true
    sleep 2
fi
quit_app
check "the cue choice survives both copies quitting" ini_has "Einritt=$show/Musik/kurz3.mp3"
left=$(pgrep -f -- "--folder $show\$" 2>/dev/null || true)
check "no copy of the program is left on the show folder" test -z "$left"
# A copy left over would own the folder and take the next start's place.
for pid in $left; do
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
done

# 8b. With its option on, the list's music is lowered under an announcement
# by at least 10 dB (the option's 12 dB). The announcement is made silent, so
# that only the list is heard while it plays.
lowered_by_10db() { awk -v b="$1" -v d="$2" 'BEGIN{exit !(b > 0.005 && (d == 0 || 20*log(b/d)/log(10) >= 10))}'; }
if [ "$sound" = yes ]; then
    # Into the section the desk's place may have opened already.
    if grep -q $'^\\[Optionen\\]\r$' "$show/trelvan-control.INI"; then
        sed -i $'s/^\\[Optionen\\]\r$/[Optionen]\r\\nAbsenkenBeiAnsage=1\r/' "$show/trelvan-control.INI"
    else
        printf '[Optionen]\r\nAbsenkenBeiAnsage=1\r\n' >>"$show/trelvan-control.INI"
    fi
    sox -n -r 22050 -c 1 "$show/Dressur A/A2/0.wav" trim 0 2.5
    # A long steady tone, so that the levels compare: while an announcement
    # holds the window, no next song can start.
    gst-launch-1.0 -q audiotestsrc wave=sine freq=440 num-buffers=$((43 * 12)) \
        ! audioconvert ! lamemp3enc ! filesink location="$show/Musik/lang.mp3"
    printf '%s\r\n' "$show/Musik/lang.mp3" >"$show/hintergrund.ls"
    start_app
    main=$(wait_window '^Trelvan-Control$' 20) || true
    click_at "$main" 169 10
    desk=$(wait_window '^Trelvan-MP3 Player$' 10) || true
    if [ -n "$desk" ]; then
        xdotool windowactivate --sync "$desk"
        sleep 0.5
        click_at "$desk" $((312 + 234 + 37)) $((8 + 163 + 12)) # Play of the background list
        sleep 1
        before=$(record_rms 1)
        xdotool windowactivate --sync "$main"
        xdotool key Return # announcement 0, silent, 2.5 s
        sleep 0.4
        during=$(record_rms 1)
        sleep 1.5
        after=$(record_rms 1)
        check "the list is lowered under an announcement (RMS $before, then $during)" \
            lowered_by_10db "${before:-0}" "${during:-1}"
        check "and comes back after it (RMS $after)" louder_than "${after:-0}" 0.005
        xdotool windowactivate --sync "$desk"
        xdotool key Escape
        sleep 1.5
    fi
    quit_app
fi

# 8c. An output for each player and a level for each cue, on two null sinks:
# "e2e" is the desktop's default, "e2e2" a second output.
rms_on() { # sink seconds: the RMS amplitude of what that sink plays meanwhile
    timeout "$2" parec --device="$1.monitor" --format=s16le --rate=44100 --channels=2 \
        >"$work/rec-$1.raw" 2>/dev/null || true
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/rec-$1.raw" -n stat 2>&1 |
        awk '/RMS +amplitude/{print $3}'
}
# The level of a steady sound on that sink: the louder of two one-second
# recordings, so that a hiccup of the sound server in one of them does not count.
steady_rms_on() { # sink
    local first second
    first=$(rms_on "$1" 1)
    second=$(rms_on "$1" 1)
    awk -v a="${first:-0}" -v b="${second:-0}" 'BEGIN{print (a > b ? a : b)}'
}
# The settings file with its "Optionen" section replaced by the given lines.
set_options() {
    tr -d '\r' <"$show/trelvan-control.INI" |
        awk '/^\[/{skip = ($0 == "[Optionen]")} !skip' >"$work/ini"
    { cat "$work/ini"; echo "[Optionen]"; printf '%s\n' "$@"; } | sed 's/$/\r/' \
        >"$show/trelvan-control.INI"
}
set_music_key() { # key value
    sed -i "/^$1=/d" "$show/trelvan-control.INI"
    sed -i "s|^\[Musik\]\r\?$|[Musik]\r\n$1=$2\r|" "$show/trelvan-control.INI"
}
other_windows() { xdotool search --onlyvisible --name '^Trelvan-Control$' 2>/dev/null | grep -vx "$1" || true; }
db_between() { awk -v a="$1" -v b="$2" -v lo="$3" -v hi="$4" \
    'BEGIN{if (a <= 0 || b <= 0) exit 1; d = 20*log(a/b)/log(10); exit !(d >= lo && d <= hi)}'; }
open_desk() {
    click_at "$main" 169 10
    desk=$(wait_window '^Trelvan-MP3 Player$' 10) || true
    [ -n "$desk" ] && xdotool windowactivate --sync "$desk" && sleep 0.5
}
if [ "$sound" = yes ]; then
    sox -n -r 22050 -c 1 "$show/Dressur A/A2/0.wav" synth 2.5 sine 600 vol 0.5
    set_options "AusgabeAnsagen=pulsesink:e2e" "AusgabeListen=pulsesink:e2e2"
    set_music_key Eroeffnung "$show/Musik/lang.mp3"
    start_app
    main=$(wait_window '^Trelvan-Control$' 20) || true
    open_desk
    if [ -n "$desk" ]; then
        click_at "$desk" $((312 + 234 + 37)) $((8 + 163 + 12)) # Play of the background list
        sleep 1
        rms_on e2e 1 >"$work/default.rms" &
        recorder=$!
        on_zone=$(rms_on e2e2 1)
        wait "$recorder"
        on_default=$(cat "$work/default.rms")
        check "the list plays on its chosen output e2e2 (RMS $on_zone)" louder_than "${on_zone:-0}" 0.005
        # An idle null sink may give no samples at all (RMS "nan"): silence too.
        check "and not on the default output (RMS $on_default)" quieter_than "${on_default:-1}" "$kSilent"
        xdotool windowactivate --sync "$main"
        rms_on e2e 2 >"$work/default.rms" &
        recorder=$!
        sleep 0.2
        xdotool key Return # announcement 0: a 2.5 s tone
        wait "$recorder"
        announced=$(cat "$work/default.rms")
        check "the announcement plays on its chosen output e2e (RMS $announced)" \
            louder_than "${announced:-0}" 0.005
        shot 08c-two-outputs
        xdotool windowactivate --sync "$desk"
        xdotool key Escape
        sleep 1.5
    fi
    quit_app

    # A chosen output that is not there: one message at the start, and the
    # cue plays on the default output. Its level there is the reference for
    # the level of -10 dB below.
    set_options "AusgabeEinzeltitel=pulsesink:ausgesteckt"
    start_app
    main=$(wait_window '^Trelvan-Control$' 20) || true
    box=""
    for _ in $(seq 50); do
        box=$(other_windows "$main" | head -1)
        [ -n "$box" ] && break
        sleep 0.2
    done
    shot 08d-missing-output
    check "a missing chosen output is named in a message at the start" test -n "$box"
    [ -n "$box" ] && xdotool windowactivate --sync "$box" key Return
    sleep 0.5
    open_desk
    full=""
    if [ -n "$desk" ]; then
        click_at "$desk" 112 106 # Play of the opening music: the steady tone
        sleep 1
        full=$(steady_rms_on e2e)
        check "the cue plays on the default output instead (RMS $full)" louder_than "${full:-0}" 0.005
        check "the message came once: none at the Play" test -z "$(other_windows "$main")"
        xdotool key F9
        sleep 0.5
    fi
    quit_app

    # The opening cue at -10 dB: 10 dB (within 1 dB) below the same tone at 0 dB.
    set_options
    set_music_key EroeffnungPegel -10
    start_app
    main=$(wait_window '^Trelvan-Control$' 20) || true
    open_desk
    if [ -n "$desk" ]; then
        click_at "$desk" 112 106
        sleep 1
        trimmed=$(steady_rms_on e2e)
        check "a cue level of -10 dB lowers the cue by 10 dB ± 1 (RMS $full, then $trimmed)" \
            db_between "${full:-0}" "${trimmed:-0}" 9 11
        xdotool key F9
        sleep 0.5
    fi
    quit_app

    # 8b2. Sound that starts right: at volume 500 a cue's and a list song's first
    # 150 ms are no louder than the rest (no burst at full level); Escape in the
    # main window during an announcement fades the list out at once, within the
    # fade time, while the announcement still plays; a cue whose file has gone
    # gives the error box.
    first_sound_at() { # the time in s of the last recording's first sound
        sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/rec.raw" -t dat - 2>/dev/null |
            awk 'NR > 2 && ($2 > 0.01 || $2 < -0.01) {print $1; exit}'
    }
    no_burst() { # the first 150 ms of sound in the last recording, within 1 dB of the rest
        local at first rest
        at=$(first_sound_at)
        if [ -z "$at" ]; then
            echo "no sound recorded" >&2
            return 1
        fi
        first=$(rms_of_span "$at" "$(awk -v a="$at" 'BEGIN{print a + 0.15}')")
        rest=$(rms_of_span "$(awk -v a="$at" 'BEGIN{print a + 0.3}')" \
            "$(awk -v a="$at" 'BEGIN{print a + 0.8}')")
        echo "first 150 ms RMS $first, then $rest" >&2
        awk -v f="${first:-0}" -v r="${rest:-0}" \
            'BEGIN{exit !(f > 0 && r > 0 && 20*log(f/r)/log(10) <= 1)}'
    }
    sox -n -r 22050 -c 1 "$show/Dressur A/A2/0.wav" trim 0 2.5 # a silent announcement
    set_options
    set_music_key EroeffnungPegel 0
    set_music_key Volumen1 500
    set_music_key Volumen2 500
    set_music_key Eroeffnung "$show/Musik/lang.mp3"
    cp "$show/Musik/lang.mp3" "$show/Musik/weg.mp3" # goes while the program runs
    set_music_key Einritt "$show/Musik/weg.mp3"
    start_app
    main=$(wait_window '^Trelvan-Control$' 20) || true
    open_desk || true
    if [ -n "$desk" ]; then
        bursts=0
        for trial in 1 2 3; do
            rms_during 2.5 click_at "$desk" 112 106 >/dev/null # the opening cue's Play
            no_burst 2>>"$work/burst.log" || bursts=$((bursts + 1))
            xdotool key F9
            sleep 0.5
            rms_during 2.5 click_at "$desk" $((312 + 234 + 37)) $((8 + 163 + 12)) >/dev/null
            no_burst 2>>"$work/burst.log" || bursts=$((bursts + 1))
            click_at "$desk" $((312 + 308 + 37)) $((8 + 163 + 12)) # the list's Stop
            sleep 0.5
        done
        check "no burst at the start of a cue or a list song at volume 500" test "$bursts" = 0
        [ "$bursts" = 0 ] || cat "$work/burst.log"

        click_at "$desk" $((312 + 234 + 37)) $((8 + 163 + 12)) # the list plays on
        sleep 1
        xdotool windowactivate --sync "$main"
        xdotool key Return # announcement 0, silent, 2.5 s
        sleep 0.3
        rms_during 2.2 xdotool key Escape >/dev/null # 0.3 s into the recording
        before=$(rms_of_span 0 0.25)
        faded=$(rms_of_span 1.5 2.0) # still within the announcement
        escaped=no
        louder_than "${before:-0}" 0.002 && quieter_than "${faded:-1}" "$kSilent" && escaped=yes
        check "Escape during an announcement fades the list at once (RMS $before, then $faded)" \
            test "$escaped" = yes
        sleep 2
        rm "$show/Musik/weg.mp3" # a USB stick pulled
        xdotool windowactivate --sync "$desk"
        xdotool key F6 # the entry cue
        box=""
        for _ in $(seq 25); do
            box=$(other_windows "$desk" | grep -vx "$main" | head -1 || true) # none yet: poll again
            [ -n "$box" ] && break
            sleep 0.2
        done
        shot 08b2-missing-cue
        check "a cue whose file has gone gives the error box" test -n "$box"
        [ -n "$box" ] && xdotool windowactivate --sync "$box" key Return
        sleep 0.5
    fi
    quit_app
fi

# 9. Without any sound output a cue's Play says so in the error box, and the
# desk stays idle: Play can be pressed again and says so again.
PULSE_SERVER=unix:/nonexistent/e2e "$exe" --folder "$show" >>"$work/app.log" 2>&1 &
app_pid=$!
main=$(wait_window '^Trelvan-Control$' 20) || true
check "the program starts without a sound output" test -n "$main"
click_at "$main" 169 10
desk=$(wait_window '^Trelvan-MP3 Player$' 10) || true
error_boxes() { xdotool search --onlyvisible --name '^Trelvan-Control$' 2>/dev/null | grep -vx "$main" || true; }
wait_error_box() {
    local deadline=$((SECONDS + 10)) id
    while [ $SECONDS -lt $deadline ]; do
        id=$(error_boxes | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
if [ -n "$desk" ]; then
    xdotool windowactivate --sync "$desk"
    sleep 0.5
    click_at "$desk" 112 106 # Play of the opening music
    box=$(wait_error_box) || true
    shot 09-no-sound-output
    check "a cue's Play without sound output shows the error box" test -n "$box"
    [ -n "$box" ] && xdotool windowactivate --sync "$box" key Return
    wait_gone_id() { for _ in $(seq 25); do error_boxes | grep -qx "$1" || return 0; sleep 0.2; done; return 1; }
    [ -n "$box" ] && wait_gone_id "$box"
    click_at "$desk" 112 106
    box=$(wait_error_box) || true
    check "the cue display stayed idle: Play answers again" test -n "$box"
    [ -n "$box" ] && xdotool windowactivate --sync "$box" key Return
    sleep 0.5
fi
xdotool windowactivate --sync "$main" 2>/dev/null || true
quit_app

# 10. A working list file that is a FIFO must not block the start: the error is
# shown and the program comes up.
rm -f "$show/hintergrund.ls"
mkfifo "$show/hintergrund.ls"
start_app
box=$(wait_window '^Trelvan-Control$' 20) || true
shot 10-fifo-list
check "a FIFO as hintergrund.ls is reported at the start" test -n "$box"
# The error box comes before the main window: close it, then the main window
# must follow.
[ -n "$box" ] && xdotool windowactivate --sync "$box" key Return
main=""
for _ in $(seq 50); do
    main=$(xdotool search --onlyvisible --name '^Trelvan-Control$' 2>/dev/null | grep -vx "$box" | head -1 || true)
    [ -n "$main" ] && break
    sleep 0.2
done
check "a FIFO as hintergrund.ls still lets the program start" test -n "$main"
check "the FIFO is left alone" test -p "$show/hintergrund.ls"
quit_app

# 11. A show made on a Windows PC (backslashes, a drive letter, names in upper
# case), copied to another place: "Datei / Show-Ordner öffnen…" switches to it,
# and it calls its whole test and plays its cue and its list.
export XDG_CONFIG_HOME="$work/config" # the remembered show folder stays in the test
rm -f "$show/hintergrund.ls"
made="$work/usb/Turnier"
mkdir -p "$made/Dressur A"
cp -r "$demo/Dressur A/A2" "$made/Dressur A/A2"
cp -r "$demo/Musik" "$made/Musik"
for file in "$made/Dressur A/A2/"*; do
    name=$(basename "$file")
    mv "$file" "$made/Dressur A/A2/${name^^}"
done
mv "$made/Musik/Eroeffnungsmusik.mp3" "$made/Musik/EROEFFNUNGSMUSIK.MP3"
win='C:\Shows\Turnier\'
printf '%s\r\n' '[Einstellungen]' "aExePath=$win" 'aAufgabePath=dressur a\A2\' 'aAufgabe=A2' '' \
    '[Musik]' "Eroeffnung=${win}Musik\\Eroeffnungsmusik.mp3" "Einritt=${win}Musik\\Einritt.mp3" \
    'Volumen2=700' 'Volumen1=1000' "HintergrundFileName=${win}hintergrund.ls" \
    >"$made/trelvan-control.INI"
printf '%s\r\n' "${win}Musik\\Sommerwiese.mp3" "${win}MUSIK\\heuwagen.mp3" >"$made/hintergrund.ls"
moved="$work/pc2/Show Ostern"
mkdir -p "$work/pc2"
cp -r "$made" "$moved"
rm -rf "$work/usb"

start_app
main=$(wait_window '^Trelvan-Control$' 20) || true
check "the program starts on the first show" test -n "$main"
switched=""
for attempt in 1 2 3; do
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    click_at "$main" 26 10
    sleep "$attempt"
    xdotool key Down Return # "&Show-Ordner öffnen…", the first entry
    dialog=$(wait_window '^Show-Ordner öffnen$' 5) && break
    xdotool key Escape
done
check "'Datei / Show-Ordner öffnen…' opens the folder dialog" test -n "$dialog"
if [ -n "$dialog" ]; then
    type_into_dialog "$dialog" '^Show-Ordner öffnen$' "$moved"
    app_ended 10 && switched=yes
fi
check "the program ends to start anew on the chosen folder" test "$switched" = yes
wait "$app_pid" 2>/dev/null || true
app_pid=""
main=$(wait_window '^Trelvan-Control$' 20) || true
check "it starts anew on the moved show" test -n "$main"
[ -n "$main" ] && app_pid=$(xdotool getwindowpid "$main" 2>/dev/null || true)
check "the chosen show folder is remembered" \
    grep -qxF "$moved" "$XDG_CONFIG_HOME/Trelvan-Control/show-ordner"
sleep 1
shot 11-moved-show
check "every stored entry of the moved show is found (no error box)" \
    test "$(xdotool search --onlyvisible --name '^Trelvan-Control$' 2>/dev/null | wc -l)" = 1
if [ -n "$main" ]; then
    xdotool windowactivate --sync "$main"
    if [ "$sound" = yes ]; then
        rms=$(rms_during 3 xdotool key Return)
        check "the opening announcement 0.WAV is heard (RMS $rms)" louder_than "${rms:-0}" "$kSilent"
    else
        xdotool key Return
    fi
    sleep 0.3
    xdotool key space
    sleep 0.3
    xdotool key space space space
    end=$(wait_window '^Hinweis!!!$' 90) || true
    check "the moved test is called to its end (pictures 1.BMP to 3.BMP)" test -n "$end"
    [ -n "$end" ] && xdotool windowactivate --sync "$end" key Return
    wait_gone '^Hinweis!!!$' 5 || true
    xdotool windowactivate --sync "$main"
    click_at "$main" 169 10
    desk=$(wait_window '^Trelvan-MP3 Player$' 10) || true
    if [ -n "$desk" ]; then
        xdotool windowactivate --sync "$desk"
        sleep 0.5
        click_at "$desk" 112 106 # Play of the opening music
        check "the moved show's cue plays (EROEFFNUNGSMUSIK.MP3)" wait_file "$moved/xc1.mp3" 5
        if [ "$sound" = yes ]; then
            rms=$(record_rms 2)
            check "and is heard (RMS $rms)" louder_than "${rms:-0}" 0.005
        fi
        xdotool key Escape
        sleep 1.5
        click_at "$desk" $((312 + 234 + 37)) $((8 + 163 + 12)) # Play of the background list
        if [ "$sound" = yes ]; then
            sleep 0.5
            rms=$(record_rms 2)
            check "the moved show's list plays its first song (RMS $rms)" \
                louder_than "${rms:-0}" 0.005
        fi
        shot 11b-moved-show-list
        xdotool key Escape
        sleep 1.5
    fi
    quit_app restarted
fi
check "the desk stores the cue under its name in this folder" \
    grep -qF "Eroeffnung=$moved/Musik/EROEFFNUNGSMUSIK.MP3" "$moved/trelvan-control.INI"

# 12. A crash does not lose the show: killed while the test stands at movement 5
# and a list song plays at 0:40, the program started again asks once whether to
# go on there; yes brings back the number field and the song where it was.
place="$show/.trelvan-control.place"
place_value() { { tr -d '\r' <"$place"; } 2>/dev/null | sed -n "s/^$1=//p"; }
wait_place() { # key value [seconds]: until the kept place holds key=value
    local deadline=$((SECONDS + ${3:-10}))
    while [ $SECONDS -lt $deadline ]; do
        [ "$(place_value "$1")" = "$2" ] && return 0
        sleep 0.2
    done
    return 1
}
wait_place_at_least() { # key number [seconds]
    local deadline=$((SECONDS + ${3:-10})) value
    while [ $SECONDS -lt $deadline ]; do
        value=$(place_value "$1")
        [ -n "$value" ] && [ "$value" -ge "$2" ] && return 0
        sleep 0.2
    done
    return 1
}
# The question box over the main window: the one of that name that is not it.
wait_question() { # seconds
    local deadline=$((SECONDS + $1)) id
    while [ $SECONDS -lt $deadline ]; do
        id=$(xdotool search --onlyvisible --name '^Show fortsetzen$' 2>/dev/null | head -1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
now_ms() { date +%s%3N; }

# A constant bit rate, so that a place in the song lies where its time says.
gst-launch-1.0 -q audiotestsrc wave=sine freq=440 num-buffers=$((43 * 50)) \
    ! audioconvert ! lamemp3enc target=bitrate cbr=true bitrate=128 \
    ! filesink location="$show/Musik/lang.mp3"
printf '%s\r\n' "$show/Musik/lang.mp3" >"$show/hintergrund.ls"
sed -e 's|^aAufgabePath=.*|aAufgabePath=Dressur E/E5/|' -e 's|^aAufgabe=.*|aAufgabe=E5|' \
    "$work/demo.INI" >"$show/trelvan-control.INI"
rm -f "$place"
start_app
main=$(wait_window '^Trelvan-Control$' 20) || true
check "the program starts on test E5" test -n "$main"
if [ -n "$main" ]; then
    xdotool windowactivate --sync "$main"
    xdotool key Return space space space space space
    check "the kept place follows the test to movement 5" wait_place movementCounter 5 90
    click_at "$main" 169 10
    desk=$(wait_window '^Trelvan-MP3 Player$' 10) || true
    if [ -n "$desk" ] && [ "$sound" = yes ]; then
        xdotool windowactivate --sync "$desk"
        sleep 0.5
        click_at "$desk" $((312 + 234 + 37)) $((8 + 163 + 12)) # Play of the background list
        check "the kept place follows the song to 0:40" wait_place_at_least songPosition 40000 60
    fi
    shot 12-before-kill
    kill -9 "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    kept_position=$(place_value songPosition)

    start_app
    question=$(wait_question 20) || true
    shot 12-question
    check "the restart asks whether to go on where the show stood" test -n "$question"
    main=$(wait_window '^Trelvan-Control$' 10) || true
    if [ -n "$question" ]; then
        xdotool windowactivate --sync "$question"
        yes_at=$(now_ms)
        if [ "$sound" = yes ] && [ -n "$kept_position" ]; then
            # Return is the box's default button, yes.
            rms=$(rms_during 3 xdotool key Return)
            check "the list is heard again within 3 s (RMS $rms)" louder_than "${rms:-0}" 0.005
            # The keeper writes the running position about once a second: the
            # place the song came back at is what it says less the time since.
            wait_place_at_least songPosition $((kept_position + 1000)) 5 || true
            back_at=$(($(place_value songPosition) - ($(now_ms) - yes_at)))
            check "the song came back at 0:40 +- 2 s (at ${back_at} ms)" \
                test "$back_at" -ge 38000 -a "$back_at" -le 42000
        else
            xdotool key Return
        fi
        wait_gone '^Show fortsetzen$' 5 || true
    fi
    shot 12-back
    check "no temporary file of the kept place is left" \
        test -z "$(find "$show" -maxdepth 1 -name '.trelvan-control.place.*' -print -quit)"
    if [ -n "$main" ]; then
        # F1 calls the movement typed in the number field: the kept place then
        # says that the field showed 6.
        xdotool windowactivate --sync "$main" key F1
        check "the number field shows 6 after coming back" wait_place movementCounter 6 30
        xdotool key Escape
        quit_app
        check "a normal quit leaves no kept place" test ! -e "$place"
        start_app
        main=$(wait_window '^Trelvan-Control$' 20) || true
        sleep 2
        check "after a normal quit nothing is asked" test -z "$(wait_question 1 || true)"
        quit_app
    fi
fi

# 13. A button deck over OSC: with the option on, a message plays cue 1 (heard
# on the sink) as its key does, and stop all ends it; a presenter's clicker
# steps the test.
# The local addresses (hex, as the kernel lists them) with UDP port $1 open.
udp_listeners() { awk -v p="$(printf ':%04X' "$1")" 'NR > 1 && substr($2, length($2) - 4) == p {print $2}' /proc/net/udp /proc/net/udp6; }
udp_port_open() { [ -n "$(udp_listeners "$1")" ]; }
wait_until() { # seconds command...: until the command succeeds
    local deadline=$((SECONDS + $1))
    shift
    while [ $SECONDS -lt $deadline ]; do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}
sink_quiet() { quieter_than "$(record_rms 1)" "$kSilent"; }
if [ "$sound" = yes ] && command -v oscsend >/dev/null; then
    osc_port=$((39000 + RANDOM % 1000))
    cp "$work/demo.INI" "$show/trelvan-control.INI"
    rm -f "$place"
    set_options "OSCSteuerung=1" "OSCPort=$osc_port" "AusblendenAlle=0" "PresenterTasten=1"
    set_music_key Eroeffnung "$show/Musik/lang.mp3"
    start_app
    main=$(wait_window '^Trelvan-Control$' 20) || true
    check "OSC listens on its port of this PC only" wait_until 20 udp_port_open "$osc_port"
    check "and on no other address" test "$(udp_listeners "$osc_port")" = "0100007F:$(printf %04X "$osc_port")"
    rms=$(rms_during 3 oscsend osc.udp://127.0.0.1:"$osc_port"/ /trelvan/cue/1/play f 1.0)
    check "an OSC message plays cue 1 (RMS $rms)" louder_than "${rms:-0}" 0.005
    oscsend osc.udp://127.0.0.1:"$osc_port"/ /trelvan/stopall f 1.0
    check "OSC's stop all ends the cue" wait_until 10 sink_quiet
    # A presenter's clicker sends PageDown: the next movement, as Space.
    xdotool windowactivate --sync "$main" key Next
    check "a clicker's PageDown gives the next movement" wait_place movementCounter 1 20
    quit_app
fi

# 13b. A MIDI pad: with the option on, a note from another sequencer port plays
# cue 2 (heard on the sink). Needs the kernel's ALSA sequencer; a machine
# without /dev/snd/seq (a container) skips it.
# A MIDI file of one note on channel 1, number $1, held for a quarter.
one_note_midi() {
    local note
    note=$(printf '\\x%02x' "$1")
    printf 'MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0'
    printf 'MTrk\x00\x00\x00\x0d'
    printf "\\x00\\x90${note}\\x64\\x83\\x60\\x80${note}\\x00\\x00\\xff\\x2f\\x00"
}
if [ "$sound" = yes ] && [ -c /dev/snd/seq ] && command -v aplaymidi >/dev/null; then
    cp "$work/demo.INI" "$show/trelvan-control.INI"
    rm -f "$place"
    set_options "MIDISteuerung=1" "MIDIBelegung=cue2=n1.62" "AusblendenAlle=0"
    set_music_key Einritt "$show/Musik/lang.mp3"
    start_app
    main=$(wait_window '^Trelvan-Control$' 20) || true
    midi_port_there() { aplaymidi -l 2>/dev/null | grep -q 'Trelvan-Control'; }
    check "the MIDI port is offered to other programs" wait_until 20 midi_port_there
    one_note_midi 62 > "$work/note.mid"
    rms=$(rms_during 3 aplaymidi -p Trelvan-Control "$work/note.mid")
    check "a MIDI note plays cue 2 (RMS $rms)" louder_than "${rms:-0}" 0.005
    xdotool windowactivate --sync "$main" key Escape
    check "Escape ends the cue the note started" wait_until 10 sink_quiet
    quit_app
elif [ "$sound" = yes ]; then
    echo "SKIP 13b: no ALSA sequencer on this machine (/dev/snd/seq), so no MIDI note can be sent"
fi

# 14. Pre-listening: a cue's "Vorh." is heard on the pre-listen output e2e2 and
# not on the show's output e2e; Escape's stop all leaves it playing.
if [ "$sound" = yes ]; then
    cp "$work/demo.INI" "$show/trelvan-control.INI"
    rm -f "$place"
    set_options "AusgabeVorhoeren=pulsesink:e2e2" "AusgabeEinzeltitel=pulsesink:e2e" \
        "AusgabeListen=pulsesink:e2e" "AusgabeAnsagen=pulsesink:e2e"
    set_music_key Eroeffnung "$show/Musik/lang.mp3"
    start_app
    main=$(wait_window '^Trelvan-Control$' 20) || true
    open_desk
    if [ -n "$desk" ]; then
        click_at "$desk" 47 110 # "Vorh." of the opening music
        loud_on_e2e2() { louder_than "$(rms_on e2e2 1)" 0.005; }
        check "a pre-listen is heard on its own output" wait_until 10 loud_on_e2e2
        shown=$(rms_on e2e 1)
        check "and not on the show's output (RMS $shown)" quieter_than "${shown:-1}" "$kSilent"
        shot 14-prelisten
        xdotool windowactivate --sync "$desk" key Escape
        sleep 0.5
        still=$(rms_on e2e2 1)
        check "stop all leaves the pre-listen playing (RMS $still)" louder_than "${still:-0}" 0.005
    fi
    quit_app
fi

# 15. The remote page for a phone: off unless switched on; on, only with its
# PIN, only from its own page, commands only by POST. "weiter" from the page
# steps the test as Space does, and the state says so.
remote_port=18470
remote_pin=e2epin7k3m9x
remote_url="http://127.0.0.1:$remote_port"
status_of() { curl -s -o /dev/null -w '%{http_code}' --max-time 5 "$@"; }
state_field() { curl -s --max-time 5 "$remote_url/zustand?pin=$remote_pin" | sed -n "s/.*\"$1\":\([0-9]*\).*/\1/p"; }
cp "$work/demo.INI" "$show/trelvan-control.INI"
rm -f "$place"
start_app
main=$(wait_window '^Trelvan-Control$' 20) || true
check "without the option no remote page is served" test "$(status_of "$remote_url/")" = 000
quit_app
{ cat "$work/demo.INI"; printf '[Optionen]\r\nFernbedienung=1\r\nFernbedienungPort=%s\r\nFernbedienungPIN=%s\r\n' \
    "$remote_port" "$remote_pin"; } >"$show/trelvan-control.INI"
rm -f "$place"
start_app
main=$(wait_window '^Trelvan-Control$' 20) || true
if [ -n "$main" ]; then
    check "the page without PIN: 401" test "$(status_of "$remote_url/")" = 401
    check "the page with a wrong PIN: 403" test "$(status_of "$remote_url/?pin=falsch")" = 403
    check "the page with its PIN: 200" test "$(status_of "$remote_url/?pin=$remote_pin")" = 200
    check "a command by GET: 405" \
        test "$(status_of "$remote_url/befehl/weiter?pin=$remote_pin")" = 405
    check "a command from a foreign page: 403" test "$(status_of -X POST \
        -H 'Origin: http://evil.example' -H "X-PIN: $remote_pin" "$remote_url/befehl/weiter")" = 403
    check "a command with a wrong PIN: 403" \
        test "$(status_of -X POST -H 'X-PIN: falsch' "$remote_url/befehl/weiter")" = 403
    sleep 1 # the wait that the wrong PINs earned
    before=$(state_field naechsteLektion)
    check "the state names the next movement ($before)" test -n "$before"
    check "'beginnen' from the page is taken" test "$(status_of -X POST \
        -H "X-PIN: $remote_pin" -H "Origin: $remote_url" "$remote_url/befehl/beginnen")" = 200
    check "'weiter' from the page is taken" test "$(status_of -X POST \
        -H "X-PIN: $remote_pin" -H "Origin: $remote_url" "$remote_url/befehl/weiter")" = 200
    stepped=no
    for _ in $(seq 1 100); do
        [ "$(state_field naechsteLektion)" = 2 ] && { stepped=yes; break; }
        sleep 0.3
    done
    check "the page's state shows movement 2 after begin and next" test "$stepped" = yes
    quit_app
fi

# 16. The remote page in a browser: headless Chromium, driven over its debugging
# protocol as a phone's user would. "Weiter" is heard and the page shows the
# next movement within 200 ms of the click (both stamped by the page's own
# clock); a page opened without or with a wrong PIN, and a page of another
# site that tries to command the program, play nothing. Chromium is gone after
# each drive.
page_driver="$(dirname "$0")/page-driver.py"
browser_gone() { ! pgrep -f -- "--user-data-dir=$1" >/dev/null; }
drive_page() { # scenario url: the driver's key=value lines go to $work/page.out
    local profile="$work/chromium-$1"
    timeout 150 /usr/bin/python3 "$page_driver" --profile "$profile" "$@" "$work/rec.raw" \
        >"$work/page.out" 2>>"$work/page.log" || true
    grep '^error=' "$work/page.out" >&2 || true
    check "Chromium is gone after the '$1' drive" browser_gone "$profile"
}
page_says() { sed -n "s/^$1=//p" "$work/page.out"; }
# Three answers, each the refusal's code or a connection the program closed
# after a wrong PIN before the browser's request on it was answered; at
# least one the code.
refused_answers() { # code answers...
    local want="$1" seen=no answer
    shift
    [ $# -eq 3 ] || return 1
    for answer in "$@"; do
        case "$answer" in
        "$want") seen=yes ;;
        dropped) ;;
        *) return 1 ;;
        esac
    done
    [ "$seen" = yes ]
}
recording_rms() { sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/rec.raw" -n stat 2>&1 |
    awk '/RMS +amplitude/{print $3}'; }
foreign_pid=""
if [ "$sound" = yes ] && command -v chromium >/dev/null && /usr/bin/python3 -c 'import websocket' 2>/dev/null; then
    { cat "$work/demo.INI"; printf '[Optionen]\r\nFernbedienung=1\r\nFernbedienungPort=%s\r\nFernbedienungPIN=%s\r\n' \
        "$remote_port" "$remote_pin"; } >"$show/trelvan-control.INI"
    rm -f "$place"
    start_app
    main=$(wait_window '^Trelvan-Control$' 20) || true
    page_up() { test "$(status_of "$remote_url/?pin=$remote_pin")" = 200; }
    if [ -n "$main" ] && wait_until 20 page_up; then
        drive_page weiter "$remote_url/?pin=$remote_pin"
        before=$(page_says before)
        after=$(page_says after)
        shown_ms=$(page_says shown_ms)
        rms=$(recording_rms)
        check "the page's 'Weiter' is taken (${before:-?} -> ${after:-?})" \
            test -n "$before" -a "$after" = "$((before + 1))"
        check "its commands were answered 200 ($(page_says befehl))" test "$(page_says befehl)" = "200 200"
        check "the page's script threw nothing ($(page_says page_errors))" test -z "$(page_says page_errors)"
        check "the page shows the next movement within 200 ms (${shown_ms:-?} ms)" \
            awk -v v="${shown_ms:-x}" 'BEGIN{exit !(v ~ /^[0-9.]+$/ && v <= 200)}'
        check "the next announcement is heard after 'Weiter' (RMS $rms)" louder_than "${rms:-0}" 0.005

        # What is refused must be heard as silence: the announcement that
        # "Weiter" began has first to end.
        for pin_part in "" "?pin=falsch"; do
            wait_until 60 sink_quiet || true
            drive_page refused "$remote_url/$pin_part"
            want=$([ -z "$pin_part" ] && echo 401 || echo 403)
            what=$([ -z "$pin_part" ] && echo "without PIN" || echo "with a wrong PIN")
            rms=$(recording_rms)
            check "the page $what is answered $want ($(page_says page))" test "$(page_says page)" = "$want"
            check "and shows no button ($(page_says buttons))" test "$(page_says buttons)" = 0
            check "its requests are answered $want ($(page_says fetches))" \
                refused_answers "$want" $(page_says fetches)
            check "and nothing plays (RMS $rms)" quieter_than "${rms:-1}" "$kSilent"
        done

        foreign_port=$((remote_port + 10))
        mkdir -p "$work/foreign"
        cp "$(dirname "$0")/foreign-page.html" "$work/foreign/index.html"
        /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory "$work/foreign" "$foreign_port" \
            >>"$work/page.log" 2>&1 &
        foreign_pid=$!
        foreign_up() { test "$(status_of "http://127.0.0.1:$foreign_port/")" = 200; }
        if wait_until 10 foreign_up; then
            wait_until 60 sink_quiet || true
            refusals_before=$(grep -c 'von einer fremden Seite abgewiesen' "$work/app.log" || true)
            drive_page foreign "http://127.0.0.1:$foreign_port/?ziel=$remote_url&pin=$remote_pin"
            refusals=$(($(grep -c 'von einer fremden Seite abgewiesen' "$work/app.log" || true) - refusals_before))
            rms=$(recording_rms)
            check "another site's fetch with the PIN header is refused ($(page_says fetch_header), asked first: $(page_says preflight))" \
                test "$(page_says fetch_header)" = refused
            check "its simple request is answered 403 ($(page_says befehl))" \
                test "$(page_says befehl)" = 403
            check "its WebSocket is closed with 403 ($(page_says websocket))" \
                test "$(page_says websocket)" = 1008-403
            check "its posted form is answered 403 ($(page_says form))" test "$(page_says form)" = 403
            check "the program logs each foreign request ($refusals)" test "$refusals" -ge 3
            check "and nothing plays (RMS $rms)" quieter_than "${rms:-1}" "$kSilent"
        else
            check "the foreign page's server answers" false
        fi
        kill "$foreign_pid" 2>/dev/null || true
        wait "$foreign_pid" 2>/dev/null || true
        foreign_pid=""
    else
        check "the remote page is served for the browser" false
    fi
    quit_app
fi

echo "e2e: screenshots in $shots"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
