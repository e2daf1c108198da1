#!/usr/bin/env bash
# The desktop entry's start, with stand-ins for the service manager and the
# program that record what they were asked: under a user service manager that
# knows the unit, the unit is started with the session's display; where there
# is none, where the unit is unknown or runs already, and with arguments, the
# program is started directly.
# Usage: desktop-start-test.sh SOURCE_DIR
set -euo pipefail
start="$(cd "$1" && pwd)/packaging/trelvan-control-desktop"
work="$(mktemp -d /tmp/trelvan-desktop-start.XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin"
cat >"$work/bin/systemctl" <<'STUB'
#!/bin/sh
echo "systemctl $*" >>"$WORK/calls"
case "$2" in
show-environment) [ "$MANAGER" = yes ] ;;
cat) [ "$UNIT" = yes ] ;;
is-active) [ "$ACTIVE" = yes ] ;;
*) exit 0 ;;
esac
STUB
cat >"$work/bin/trelvan-control" <<'STUB'
#!/bin/sh
echo "trelvan-control $*" >>"$WORK/calls"
STUB
chmod +x "$work/bin/systemctl" "$work/bin/trelvan-control"

failed=0
expect() { # what manager unit active expected-last-call [args...]
    local what="$1" manager="$2" unit="$3" active="$4" expected="$5"
    shift 5
    rm -f "$work/calls"
    env PATH="$work/bin:/usr/bin:/bin" WORK="$work" MANAGER="$manager" UNIT="$unit" \
        ACTIVE="$active" DISPLAY=:5 sh "$start" "$@"
    local last
    last=$(tail -n1 "$work/calls")
    if [ "$last" = "$expected" ]; then
        echo "ok   - $what"
    else
        echo "FAIL - $what: last call '$last', expected '$expected'" >&2
        failed=$((failed + 1))
    fi
}
expect "a session with the unit starts the unit" yes yes no \
    "systemctl --user start trelvan-control.service"
grep -q "import-environment DISPLAY WAYLAND_DISPLAY" "$work/calls" ||
    { echo "FAIL - the display is not handed to the service manager" >&2; failed=$((failed + 1)); }
expect "no user service manager: directly" no yes no "trelvan-control "
expect "a manager without the unit: directly" yes no no "trelvan-control "
expect "the unit runs already: directly, to bring its window to the front" yes yes yes \
    "trelvan-control "
expect "arguments: directly, with them" yes yes no "trelvan-control --folder /x" --folder /x
[ "$failed" -eq 0 ]
