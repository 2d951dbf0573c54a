#!/usr/bin/env bash
# The Windows build's editor in a window under wine (a display is needed:
# the test command provides Xvfb), on the LIMITADOR page fed with the demo
# voice (a card and a live graph), saved as OUTDIR/windows-editor.png.
#   windows_screenshot_test.sh WINEPREFIX nuvela-screenshot.exe OUTDIR
set -euo pipefail
here="$(dirname "$0")"
if [ -z "${DISPLAY:-}" ]; then
    echo "needs a display (the test command runs under xvfb-run)" >&2
    exit 1
fi
mkdir -p "$3"
out="$3/windows-editor.png"
rm -f "$out"
demo="$(cd "$here/../../data" && pwd)/demo-voice.wav"
bash "$here/run-under-wine.sh" "$1" "$2" "$out" --page 3 --feed "$demo" --at 5.2 --window
size=($(od -An -tu1 -j16 -N8 "$out"))
width=$(((size[0] << 24) | (size[1] << 16) | (size[2] << 8) | size[3]))
height=$(((size[4] << 24) | (size[5] << 16) | (size[6] << 8) | size[7]))
echo "windows-editor.png: ${width} x ${height}"
test "$width" -eq 800 -a "$height" -eq 600
