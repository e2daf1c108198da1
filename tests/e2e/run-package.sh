#!/usr/bin/env bash
# The Debian package as an operator gets it: built from BUILD_DIR (scripts/package),
# installed with apt, started under Xvfb by its desktop entry's command line with a
# scratch home, and removed again. Needs root or sudo.
#
# Usage: tests/e2e/run-package.sh BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:?usage: run-package.sh BUILD_DIR}" && pwd)"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

work="$(mktemp -d /tmp/trelvan-package.XXXXXX)"
xvfb_pid=""
app_pid=""
installed=no
failed=0
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    if [ "$installed" = yes ]; then
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq trelvan-control >/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT
check() { # check "what" command...
    local what="$1"
    shift
    if "$@"; then echo "ok   - $what"; else echo "FAIL - $what"; failed=$((failed + 1)); fi
}

deb="$("$root/scripts/package" "$build" | tail -1)"
named_as_debian_wants() { [[ -f "$deb" && "${deb##*/}" == trelvan-control_*_amd64.deb ]]; }
check "the package is named trelvan-control_<version>_amd64.deb" named_as_debian_wants
if dpkg-query -W -f='${Status}' trelvan-control 2>/dev/null | grep -q 'install ok installed'; then
    echo "run-package: trelvan-control is installed already; leaving it alone" >&2
    exit 1
fi
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null
installed=yes
check "the package installs with its dependencies" test -x /usr/bin/trelvan-control
check "the demo show is installed" test -f "/usr/share/trelvan-control/demo-show/Dressur E/E5/E5.rtf"
check "the manual page is installed" test -f /usr/share/man/man1/trelvan-control.1.gz
check "the software centres' metadata is installed" \
    test -f /usr/share/metainfo/org.example.trelvan_control.metainfo.xml
desktop=/usr/share/applications/trelvan-control.desktop
check "the desktop entry has a German name" grep -qx 'Name\[de\]=Trelvan-Control' "$desktop"
command="$(sed -n 's/^Exec=//p' "$desktop")"

# The installed program from the desktop entry's command line, in a scratch home.
display=":$((200 + RANDOM % 50))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
(cd "$work/home" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" DISPLAY="$display" \
    XDG_RUNTIME_DIR="$work/run" TRELVAN_AUDIO_SINK="fakesink sync=true" \
    $command >"$work/app.log" 2>&1) &
app_pid=$!
main=""
for _ in $(seq 100); do
    main=$(DISPLAY="$display" xdotool search --onlyvisible --name '^Trelvan-Control$' 2>/dev/null |
        head -1 || true)
    [ -n "$main" ] && break
    sleep 0.2
done
show="$work/home/Trelvan-Control"
check "the installed program shows its main window" test -n "$main"
check "the show folder is made in the home with the demo" test -f "$show/Dressur E/E5/E5.rtf"
check "the show's settings name the home show folder" \
    grep -qF "Eroeffnung=$show/Musik/" "$show/trelvan-control.INI"
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""
[ "$failed" -eq 0 ] || cat "$work/app.log" >&2
echo "package: $failed failed"
[ "$failed" -eq 0 ]
