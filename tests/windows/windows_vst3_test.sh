#!/usr/bin/env bash
# The Windows VST3 through the Windows test program under wine; the editor
# is opened too when there is a display.
#   windows_vst3_test.sh WINEPREFIX PROGRAM.exe PLUGIN.vst3 OUTPUT.raw
set -euo pipefail
here="$(dirname "$0")"
rm -f "$4"
editor=()
[ -n "${DISPLAY:-}" ] && editor=(--editor)
bash "$here/run-under-wine.sh" "$1" "$2" "$3" "$4" "${editor[@]}"
test -s "$4"
