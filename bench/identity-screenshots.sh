#!/usr/bin/env bash
# Draws a fixed set of editor screenshots (every page in three palettes,
# every scene, both popups, fed and fitted pages, the contact sheets) and
# prints one "sha256  name" line each. Two builds give the same list exactly
# when a change left every picture byte-identical:
#
#   bench/identity-screenshots.sh OLD/nuvela-screenshot > old.txt
#   bench/identity-screenshots.sh build/tools/screenshot/nuvela-screenshot > new.txt
#   diff old.txt new.txt
#
# With --keep DIR the pictures stay in DIR. The pictures are drawn offscreen
# (no window), so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:?usage: bench/identity-screenshots.sh SCREENSHOT-TOOL [--keep DIR]}
tool=$(readlink -f "$tool")
if [ "${2:-}" = "--keep" ]; then
    work=${3:?--keep needs a folder}
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
voice=data/demo-voice.wav

shot() { # name args...
    local name=$1
    shift
    "$tool" "$work/$name.png" "$@" >/dev/null 2>&1 || echo "FAILED $name" >&2
    (cd "$work" && sha256sum "$name.png")
}

for palette in 0 2 5; do
    for page in 0 2 3 4 5 6 7; do
        shot "page$page-palette$palette" --page "$page" --palette "$palette"
    done
done
for animation in 1 2 3 4 5 6 7 8 9; do
    shot "page4-animation$animation" --page 4 --animation "$animation"
done
shot open-eq --open eq
shot open-fx --open fx
shot open-fx-palette2 --open fx --palette 2
for page in 2 3 6 7; do
    shot "fed-page$page" --page "$page" --feed "$voice" --at 5.2
done
shot fed-fit --page 6 --feed "$voice" --fit-at 0.5 --at 5.2
shot fed-fit-then-page0 --page 0 --feed "$voice" --fit-at 0.5 --at 5.2
shot fed-eq-dynamic --page 2 --feed "$voice" --at 5.2 --set dynamicEQOn=1 --set eqBand3Gain=6
shot fed-reference --page 6 --feed "$voice" --reference "$voice" --at 3
for sheet in scenes palettes pages; do
    shot "contact-$sheet" --contact-sheet "$sheet"
done
