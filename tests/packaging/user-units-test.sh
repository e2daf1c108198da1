#!/usr/bin/env bash
# The user units as the service manager reads them: nothing it refuses or
# warns about, but the one key that managers before version 254 do not know
# and ignore (RestartMode; they already give the failure notice only once the
# restarts are given up).
# Usage: user-units-test.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
work="$(mktemp -d /tmp/trelvan-units-test.XXXXXX)"
trap 'rm -rf "$work"' EXIT
units=(trelvan-control.service trelvan-control-stopped.service)
# The program where the check can find it, in place of where it is installed.
for unit in "${units[@]}"; do
    sed "s|=[^ =]*/trelvan-control\b|=$build/trelvan-control|" "$build/$unit" >"$work/$unit"
done
grep -q "^ExecStart=$build/trelvan-control$" "$work/trelvan-control.service"
said=$(cd "$work" && XDG_RUNTIME_DIR="$work" systemd-analyze verify --user --man=no \
    "${units[@]}" 2>&1 | grep -v "Unknown key 'RestartMode'" || true)
if [ -n "$said" ]; then
    echo "$said" >&2
    exit 1
fi
echo "user units: ok"
