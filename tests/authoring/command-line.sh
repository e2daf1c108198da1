#!/usr/bin/env bash
# The author's tools as a terminal or CI calls them: exit codes of --check,
# and --make-announcements making a missing announcement.
# Usage: command-line.sh <trelvan-control> <demo show folder>
set -euo pipefail
program="$1"
work="$(mktemp -d /tmp/trelvan-cli.XXXXXX)"
trap 'rm -rf "$work"' EXIT
cp -r "$2/Dressur A" "$work/"
test="$work/Dressur A/A2"
failed=0

expect() { # exit-code what command...
    local want="$1" what="$2" code=0
    shift 2
    "$@" >"$work/out.txt" 2>/dev/null || code=$?
    if [ "$code" = "$want" ]; then
        echo "ok   - $what"
    else
        echo "FAIL - $what: exit code $code, expected $want"
        cat "$work/out.txt"
        failed=$((failed + 1))
    fi
}

expect 0 "a complete test" "$program" --check "$test"
mv "$test/2.wav" "$test/02.wav"
expect 1 "a missing announcement is an error" "$program" --check "$work"
grep -q "Ansage „2.wav“ fehlt" "$work/out.txt" || { echo "FAIL - report names 2.wav"; failed=$((failed + 1)); }
expect 1 "making announcements on a group is refused" "$program" --make-announcements "$work/Dressur A"
expect 0 "the missing announcement is made" "$program" --make-announcements "$test"
grep -q "„2.wav“ geschrieben" "$work/out.txt" || { echo "FAIL - 2.wav written"; failed=$((failed + 1)); }
expect 2 "only a warning left (02.wav is not used)" "$program" --check "$work/Dressur A"
expect 1 "no test in an empty folder" "$program" --check "$work/empty-$$"
exit $((failed > 0))
