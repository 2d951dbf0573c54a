#!/usr/bin/env bash
# The renderer never writes over a file it reads: every spelling and link of
# the input, the reference and a loaded preset, given as every kind of output,
# is refused with one line, a non-zero exit and the file untouched; an
# ordinary existing output is still replaced.
set -u
source "$(dirname "$0")/cli_checks.sh"
render=$(realpath "$1")
demo=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/dir"
cd "$work/dir" || exit 1

sox "$demo" take.wav trim 0 0.3
sox "$demo" -c 2 ref.wav trim 0 0.3
sox "$demo" -c 2 stereo.wav trim 0 0.3
printf '<?xml version="1.0" encoding="UTF-8"?>\n<PARAMETERS>\n  <PARAM id="outputGain" value="-3"/>\n</PARAMETERS>\n' >mine.nuvelaPreset

# Each input file and the arguments that make the renderer read it.
declare -A reads=(
    [take.wav]="take.wav OUT"
    [ref.wav]="stereo.wav OUT --reference ref.wav"
    [mine.nuvelaPreset]="take.wav OUT --preset mine.nuvelaPreset"
)

for file in take.wav ref.wav mine.nuvelaPreset; do
    ext=${file##*.}
    ln -sf "$file" "sym-$file"
    ln -f "$file" "hard-$file"
    before=$(md5sum <"$file")
    for spelling in "$file" "./$file" "../dir/$file" "$work/dir/$file" "sym-$file" "hard-$file"; do
        for kind in output analysis eq-curve report save-preset; do
            args=${reads[$file]}
            case $kind in
            output) args=${args/OUT/$spelling} ;;
            analysis) args="${args/OUT/$work/out.wav} --analysis $spelling" ;;
            eq-curve) args="${args/OUT/$work/out.wav} --eq-curve $spelling" ;;
            report) args="${args/OUT/$work/out.wav} --report $spelling" ;;
            save-preset)
                # A chain file is always saved with its extension, so only a
                # preset can be hit this way.
                [ "$ext" = nuvelaPreset ] || continue
                args="${args/OUT/$work/out.wav} --save-preset $spelling"
                ;;
            esac
            rm -f "$work/out.wav"
            # shellcheck disable=SC2086
            "$render" $args >out.txt 2>err.txt
            rc=$?
            name="$spelling as $kind"
            check "$name: refused" test "$rc" -ne 0
            check "$name: one line" test "$(wc -l <err.txt)" -eq 1
            check "$name: says why" grep -q "refusing to overwrite" err.txt
            check "$name: $file untouched" test "$(md5sum <"$file")" = "$before"
            check "$name: nothing written" test ! -e "$work/out.wav"
        done
    done
    # The renderer writes ".NAME.part-…" beside each output and renames it.
    check "no temporary files left beside $file" test -z "$(ls -A . "$work" | grep -F '.part-')"
done

# An existing file that is not an input is still replaced.
echo "old" >existing.wav
"$render" take.wav existing.wav >/dev/null 2>&1
check "an ordinary existing output is replaced" test "$(soxi -r existing.wav 2>/dev/null)" = "$(soxi -r take.wav)"

echo "$passed passed, $failures failed"
test "$failures" -eq 0
