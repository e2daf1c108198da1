#!/usr/bin/env bash
# scripts/check-package-paths on small packages: it must refuse one that names
# the build folder, given as it is or through a symbolic link, in a text file or
# inside a binary, and pass one that names only installed places.
# Usage: check-package-paths-test.sh SOURCE_ROOT
set -euo pipefail
check="$1/scripts/check-package-paths"
work="$(mktemp -d /tmp/trelvan-paths-test.XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/real-build"
ln -s "$work/real-build" "$work/build"
failed=0

# package NAME FILE CONTENT: a package holding one file.
package() {
    local tree="$work/$1"
    mkdir -p "$tree/DEBIAN" "$(dirname "$tree/$2")"
    printf 'Package: t\nVersion: 1\nArchitecture: all\nMaintainer: t <t@example.org>\nDescription: t\n' \
        >"$tree/DEBIAN/control"
    printf '%b' "$3" >"$tree/$2"
    dpkg-deb --build -Znone "$tree" "$work/$1.deb" >/dev/null
}
expect() { # expect pass|fail NAME FILE CONTENT
    package "$2" "$3" "$4"
    local result=pass
    "$check" "$work/$2.deb" "$work/build" 2>/dev/null || result=fail
    if [ "$result" != "$1" ]; then
        echo "FAIL - $2: expected $1, got $result" >&2
        failed=$((failed + 1))
    fi
}

expect pass clean usr/share/t/demo-show/t.INI \
    '[Einstellungen]\r\naExePath=/usr/share/t/demo-show/\r\n'
expect fail settings usr/share/t/demo-show/t.INI "aExePath=$work/build/demo-show/\r\n"
expect fail list usr/share/t/demo-show/t.ls "$work/build/demo-show/Musik/a.mp3\r\n"
expect fail resolved usr/share/t/demo-show/t.ls "$work/real-build/demo-show/Musik/a.mp3\r\n"
expect fail binary usr/bin/t "\x7fELF\x00\x01$work/build/src\x00\x02"

[ "$failed" -eq 0 ] && echo "check-package-paths: all cases as expected"
[ "$failed" -eq 0 ]
