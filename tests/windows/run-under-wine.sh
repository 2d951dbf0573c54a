#!/usr/bin/env bash
# Runs a Windows program under wine64 with a prefix of the test run's own:
#   run-under-wine.sh PREFIX PROGRAM.exe [ARGS...]
# Arguments that are absolute Linux paths are handed over as Z: paths. Waits
# for the wine server to end, so the next run may use another display.
set -uo pipefail
prefix="$1"
program="$2"
shift 2
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

args=()
for a in "$@"; do
    if [[ "$a" == /* ]]; then a="Z:${a//\//\\}"; fi
    args+=("$a")
done

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" "$program" "${args[@]}"
status=$?
"$(dirname "$wine")/wineserver" -w 2> /dev/null || wineserver -w 2> /dev/null || true
exit $status
