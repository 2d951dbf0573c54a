#!/usr/bin/env bash
# Opens the editor on every page (in a real window when a display is
# present) and checks the saved screenshots: 800 x 600 PNGs, one per page,
# each different. The images stay in OUTDIR for a person to look at.
set -euo pipefail
tool="$1"
outdir="$2"
mkdir -p "$outdir"
fail=0

window=()
[ -n "${DISPLAY:-}" ] && window=(--window)

png_size() { # width x height from the IHDR chunk
    local b
    b=($(od -An -tu1 -j16 -N8 "$1"))
    echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

check() { # name, command...
    local name="$1"
    shift
    if "$@"; then echo "ok   $name"; else echo "FAIL $name"; fail=1; fi
}

sums=()
for page in 0 2 3 4 5 6 7; do
    out="$outdir/editor-page-$page.png"
    rm -f "$out"
    check "page $page renders${window:+ in a window}" "$tool" "$out" --page "$page" "${window[@]}"
    check "page $page is 800x600" test "$(png_size "$out")" = "800x600"
    sums+=("$(md5sum < "$out")")
done
check "the seven pages all differ" test "$(printf '%s\n' "${sums[@]}" | sort -u | wc -l)" -eq 7

# The letters are compiled in: with no system font reachable the editor
# draws the very same picture.
no_fonts=$(mktemp -d)
check "page 0 renders with no system fonts" env JUCE_FONT_PATH="$no_fonts" "$tool" "$outdir/editor-no-system-fonts.png" --page 0 "${window[@]}"
check "with no system fonts the picture is the same" test "$(md5sum < "$outdir/editor-no-system-fonts.png")" = "${sums[0]}"
rmdir "$no_fonts"

check "light palette renders" "$tool" "$outdir/editor-palette-2.png" --palette 2 "${window[@]}"
check "palettes differ" test "$(md5sum < "$outdir/editor-palette-2.png")" != "${sums[0]}"

for popup in eq fx; do
    out="$outdir/editor-open-$popup.png"
    check "$popup popup opens and renders" "$tool" "$out" --open "$popup" "${window[@]}"
    check "$popup popup shows" test "$(md5sum < "$out")" != "${sums[0]}"
done
check "a page without that popup is refused" bash -c "! '$tool' '$outdir/none.png' --page 3 --open fx 2>/dev/null"
check "an unknown popup is refused" bash -c "! '$tool' '$outdir/none.png' --open gain 2>/dev/null"

# Fed with a voice, the analyser page shows it (needs the demo voice beside the tool's tests).
demo="$(dirname "$0")/../data/demo-voice.wav"
out="$outdir/editor-fed-page-6.png"
check "page 6 fed with the demo voice renders" "$tool" "$out" --page 6 --feed "$demo" --at 5.2 "${window[@]}"
check "the fed page differs from the idle one" test "$(md5sum < "$out")" != "${sums[4]}"
out="$outdir/editor-voice-fit.png"
check "a voice fit during the feed renders" "$tool" "$out" --page 6 --feed "$demo" --fit-at 0.5 --at 5.2 "${window[@]}"
check "the fitted page differs from the fed one" test "$(md5sum < "$out")" != "$(md5sum < "$outdir/editor-fed-page-6.png")"
check "a missing feed file is refused" bash -c "! '$tool' '$outdir/none.png' --feed '$outdir/nothing.wav' 2>/dev/null"
check "--reference without --feed is refused" bash -c "! '$tool' '$outdir/none.png' --reference '$demo' 2>/dev/null"

for sheet in scenes palettes; do
    check "the $sheet contact sheet renders" "$tool" "$outdir/contact-$sheet.png" --contact-sheet "$sheet"
    check "the $sheet contact sheet is 1200x966" test "$(png_size "$outdir/contact-$sheet.png")" = "1200x966"
done
check "the two sheets differ" test "$(md5sum < "$outdir/contact-scenes.png")" != "$(md5sum < "$outdir/contact-palettes.png")"

check "page 1 is refused" bash -c "! '$tool' '$outdir/none.png' --page 1 2>/dev/null"
check "palette 9 is refused" bash -c "! '$tool' '$outdir/none.png' --palette 9 2>/dev/null"
check "nothing written when refused" test ! -e "$outdir/none.png"
exit $fail
