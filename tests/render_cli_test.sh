#!/usr/bin/env bash
# The renderer's command line: good runs, bad input, and no half-written files.
set -u
render=$1
demo=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/cli_checks.sh"

# expect_failure NAME EXPECTED-TEXT ARGS...: exit code 1, one clear line on stderr, no output file.
expect_failure() {
    local name=$1 text=$2
    shift 2
    "$render" "$@" >"$work/out.txt" 2>"$work/err.txt"
    local rc=$?
    check "$name: exits 1" test "$rc" -eq 1
    check "$name: says '$text'" grep -q -- "$text" "$work/err.txt"
    check "$name: leaves no file" test ! -e "$work/bad.wav"
    check "$name: leaves no partial file" test -z "$(ls -A "$work" | grep part)"
}

frames() { soxi -s "$1"; }

# A normal render keeps rate and channels, adds the 3 s tail, prints the summary.
"$render" "$demo" "$work/out.wav" >"$work/summary.txt" 2>"$work/err.txt"
check "render exits 0" test $? -eq 0
check "summary has levels" grep -q "peak .* dBFS, RMS .* dBFS" "$work/summary.txt"
check "summary has latency" grep -q "latency: .* samples (compensated)" "$work/summary.txt"
check "summary has speed" grep -q "x real time" "$work/summary.txt"
check "same rate" test "$(soxi -r "$work/out.wav")" = "$(soxi -r "$demo")"
check "same channels" test "$(soxi -c "$work/out.wav")" = "$(soxi -c "$demo")"
check "tail of 3 s" test "$(frames "$work/out.wav")" -eq $(($(frames "$demo") + 3 * $(soxi -r "$demo")))
check "24-bit by default" test "$(soxi -b "$work/out.wav")" = 24

# Stereo input with a shorter stereo reference, 16-bit output, odd block size.
sox "$demo" -c 2 "$work/stereo.wav"
sox "$demo" -c 2 "$work/short-ref.wav" trim 0 1
"$render" "$work/stereo.wav" "$work/st.wav" --reference "$work/short-ref.wav" --bits 16 --block 333 \
    --set outputChannelMode=Mono --set delayStyle=Tape --set outputGain=40 >/dev/null 2>"$work/err.txt"
check "stereo render exits 0" test $? -eq 0
check "stereo output" test "$(soxi -c "$work/st.wav")" = 2
check "16-bit output" test "$(soxi -b "$work/st.wav")" = 16
check "short reference is padded and said" grep -q "shorter than the input" "$work/err.txt"
check "out-of-range value warned" grep -q "outputGain=40 is outside" "$work/err.txt"

# Latency compensation lines the output up with the input; without it the output is late.
"$render" "$demo" "$work/late.wav" --no-latency-compensation --bits 32 >"$work/late.txt" 2>&1
check "no compensation said" grep -q "kept in the output" "$work/late.txt"

# The analysis export: one row per block, every published value, plausible meters on real speech.
"$render" "$demo" "$work/a.wav" --analysis "$work/meters.csv" --block 480 >/dev/null 2>&1
check "analysis render exits 0" test $? -eq 0
header=$(head -1 "$work/meters.csv")
check "analysis has 38 columns" test "$(echo "$header" | tr ',' '\n' | wc -l)" -eq 38
check "analysis header" test "${header:0:40}" = "time_s,input_level_db,bass_level_db,sibi"
rows=$(($(wc -l <"$work/meters.csv") - 1))
len=$(($(frames "$demo") + 3 * 48000))
check "one row per block" test "$rows" -ge $((len / 480)) -a "$rows" -le $((len / 480 + 2))
loudest=$(awk -F, 'NR > 1 && $2 > m {m = $2} END {print int(m)}' m=-200 "$work/meters.csv")
check "speech peaks between -25 and -3 dBFS RMS per block ($loudest)" test "$loudest" -ge -25 -a "$loudest" -le -3
quietest=$(awk -F, 'NR > 1 {v = $2} END {print v}' "$work/meters.csv")
check "the tail reads silence ($quietest)" test "$quietest" = "-100.0000"

# Factory chains and chain files, applied in the order given.
"$render" --list-chains >"$work/chains.txt"
check "list has 39 chains" test "$(wc -l <"$work/chains.txt")" -eq 39
check "list names chain 8" grep -q "^8	Pop - Suave$" "$work/chains.txt"
"$render" "$demo" "$work/c.wav" --chain "Pop - Suave" --set reverbMix=12 --save-preset "$work/mine" >/dev/null 2>"$work/err.txt"
check "chain by name renders" test $? -eq 0
check "preset saved with extension" test -f "$work/mine.nuvelaPreset"
check "saved preset holds the later --set" grep -q 'id="reverbMix" value="12' "$work/mine.nuvelaPreset"
check "saved preset holds the chain" grep -q 'id="compressorThreshold" value="-19' "$work/mine.nuvelaPreset"
"$render" "$demo" "$work/d.wav" --chain 8 --set reverbMix=12 --save-preset "$work/same.nuvelaPreset" >/dev/null 2>&1
check "chain by number equals chain by name" cmp -s <(grep -v selectedPresetId "$work/mine.nuvelaPreset") <(grep -v selectedPresetId "$work/same.nuvelaPreset")
"$render" "$demo" "$work/e.wav" --preset "$work/mine.nuvelaPreset" --save-preset "$work/again.nuvelaPreset" >/dev/null 2>&1
check "a preset round-trips" cmp -s "$work/mine.nuvelaPreset" "$work/again.nuvelaPreset"
check "a preset renders like its chain" cmp -s "$work/c.wav" "$work/e.wav"
"$render" "$demo" "$work/f.wav" --set reverbMix=12 --chain 8 --save-preset "$work/later.nuvelaPreset" >/dev/null 2>&1
check "a later chain overrides an earlier --set" grep -q 'id="reverbMix" value="5.5' "$work/later.nuvelaPreset"
"$render" "$demo" "$work/g.wav" --defaults --save-preset "$work/defaults.nuvelaPreset" >/dev/null 2>&1
check "--defaults skips chain 1" grep -q 'id="highPassOn" value="0' "$work/defaults.nuvelaPreset"
"$render" "$demo" "$work/h.wav" --save-preset "$work/chain1.nuvelaPreset" >/dev/null 2>&1
check "the renderer starts from chain 1" grep -q 'id="highPassFreq" value="85' "$work/chain1.nuvelaPreset"

# A chain file listing one parameter, loaded and saved again, lists all 138 with their values.
printf '<?xml version="1.0" encoding="UTF-8"?>\r\n<PARAMETERS>\r\n  <PARAM id="outputGain" value="-3"/>\r\n</PARAMETERS>\r\n' >"$work/fragment.nuvelaPreset"
"$render" "$demo" "$work/p.wav" --preset "$work/fragment.nuvelaPreset" --save-preset "$work/full.nuvelaPreset" >/dev/null 2>&1
check "a partial preset is saved whole ($(grep -c 'value=' "$work/full.nuvelaPreset") values)" test "$(grep -c 'value=' "$work/full.nuvelaPreset")" -eq 138
check "the partial preset's value is kept" grep -q 'id="outputGain" value="-3' "$work/full.nuvelaPreset"

# A value that is no number leaves its parameter at the default, is said,
# and is never written back.
printf '<PARAMETERS><PARAM id="compressorThreshold" value="abc"/><PARAM id="reverbMix" value="1,5"/><PARAM id="outputGain" value="-3"/></PARAMETERS>' >"$work/garbage.nuvelaPreset"
"$render" "$demo" "$work/gv.wav" --preset "$work/garbage.nuvelaPreset" --save-preset "$work/cleaned.nuvelaPreset" >/dev/null 2>"$work/err.txt"
check "a preset with unreadable values renders" test $? -eq 0
check "the unreadable values are counted" grep -q "warning: 2 values in .*garbage.nuvelaPreset not a number; those parameters keep their default" "$work/err.txt"
check "an unreadable value is not written back" test -z "$(grep -e 'value="abc"' -e 'value="1,5"' "$work/cleaned.nuvelaPreset")"
default_threshold=$("$render" --list-params | awk -F'\t' '$1 == "compressorThreshold" {print $6}')
check "an unreadable value takes the default ($default_threshold)" grep -Eq "id=\"compressorThreshold\" value=\"$default_threshold(\.0)?\"" "$work/cleaned.nuvelaPreset"
check "the readable value is kept" grep -q 'id="outputGain" value="-3' "$work/cleaned.nuvelaPreset"

# The parameter list: 138 lines in the hosts' order, each with its range,
# step, default, unit and choices; and the version.
"$render" --list-params >"$work/params.txt"
check "list-params lists 138 parameters" test "$(grep -vc '^#' "$work/params.txt")" -eq 138
check "list-params names the columns" test "$(head -1 "$work/params.txt")" = "$(printf '# id\tname\tmin\tmax\tstep\tdefault\tunit\tchoices')"
check "list-params starts as hosts do" test "$(sed -n 2p "$work/params.txt" | cut -f1)" = uiThemeIndex
check "list-params: a level" grep -q "^outputGain$(printf '\t')Output$(printf '\t')-24$(printf '\t')12$(printf '\t')0.01$(printf '\t')0$(printf '\t')dB$(printf '\t')\$" "$work/params.txt"
check "list-params: a list's choices" grep -q "^delayMode$(printf '\t').*$(printf '\t')Stereo|Mono|Ping-Pong\$" "$work/params.txt"
check "list-params: a switch" grep -q "^compressorOn$(printf '\t').*$(printf '\t')off|on\$" "$work/params.txt"
check "version" test "$("$render" --version)" = "nuvela-render 2.4.0 (NUVELA ROZER EVE VANTU, Kalvestra)"
expect_failure "a misspelt id" "unknown parameter id 'compresorThreshold' (closest: compressorThreshold, " "$demo" "$work/bad.wav" --set compresorThreshold=-20

# The EQ curve: the response of the ten-band EQ with the final settings.
"$render" "$demo" "$work/q.wav" --defaults --set eqBand3Gain=6 --set eqBand3Q=2 --eq-curve "$work/eq.csv" >/dev/null 2>&1
check "eq curve written" test -f "$work/eq.csv"
check "eq curve header" test "$(head -1 "$work/eq.csv")" = "frequency_hz,gain_db"
peak=$(awk -F, 'NR > 1 && $2 > m {m = $2; f = $1} END {printf "%d %d", m * 100, f}' m=-999 "$work/eq.csv")
check "eq curve peaks near +6 dB around 1 kHz ($peak)" awk -v p="$peak" 'BEGIN {split(p, a, " "); exit !(a[1] > 560 && a[1] <= 601 && a[2] > 850 && a[2] < 1180)}'
"$render" "$demo" "$work/q2.wav" --defaults --set masterEQOn=0 --set eqBand3Gain=6 --eq-curve "$work/flat.csv" >/dev/null 2>&1
check "eq curve is flat while the EQ is off" test "$(awk -F, 'NR > 1 && $2 != "0.0000"' "$work/flat.csv" | wc -l)" -eq 0

# The report: a PNG picture of the render, written whole or not at all.
"$render" "$demo" "$work/rep.wav" --report "$work/report.png" >/dev/null 2>&1
check "report render exits 0" test $? -eq 0
check "report is a PNG" test "$(od -An -c -j1 -N3 "$work/report.png" | tr -d ' ')" = "PNG"
check "report leaves no partial file" test -z "$(ls -A "$work" | grep part)"

# The voice fit: measured from where the voice starts, the base fit and a
# variant written before the render, printed, and kept by --save-preset.
"$render" "$demo" "$work/fit.wav" --fit --fit-variant 2 --save-preset "$work/fit.nuvelaPreset" >"$work/fit.txt" 2>&1
check "fit render exits 0" test $? -eq 0
check "fit waits for the voice" grep -q "measured 3 s of voice from 0.2[0-9] s" "$work/fit.txt"
check "fit prints the measured level" grep -q "level -[0-9.]* dBFS, bass" "$work/fit.txt"
check "fit says there was no instrumental" grep -q "instrumental not heard" "$work/fit.txt"
check "fit prints the base fit" grep -q "wrote (base fit):" "$work/fit.txt"
check "fit prints the variant" grep -q "wrote (VOZ 2 · GRAVES" "$work/fit.txt"
hp=$(awk '/wrote \(VOZ 2/ {v = 1} v && /highPassFreq =/ {print $3; exit}' "$work/fit.txt")
check "the saved preset holds the variant's high-pass ($hp Hz)" grep -Eq "id=\"highPassFreq\" value=\"$hp(\.0)?\"" "$work/fit.nuvelaPreset"
check "the saved preset has the character module on" grep -q 'id="voiceCharacterOn" value="1' "$work/fit.nuvelaPreset"
sox "$demo" -c 2 "$work/loud-ref.wav" vol 0.9
"$render" "$demo" "$work/fitref.wav" --fit --reference "$work/loud-ref.wav" >"$work/fitref.txt" 2>&1
check "fit with a Reference measures the instrumental" grep -q "instrumental -[0-9.]* dBFS" "$work/fitref.txt"
check "fit with a Reference steers the phrase target" grep -q "phraseTarget = -[12][0-9].[0-9] dBFS" "$work/fitref.txt"
sox -n -r 48000 -c 1 "$work/silence.wav" trim 0 5
expect_failure "fit to silence" "no voice to fit in the 3 s from 0.03 s" "$work/silence.wav" "$work/bad.wav" --fit
check "fit to silence is one line" test "$(wc -l <"$work/err.txt")" -eq 1
expect_failure "fit past the end" "before 3 s of voice from 5.00 s" "$demo" "$work/bad.wav" --fit-start 5
expect_failure "fit variant" "--fit-variant must be between 1 and 10" "$demo" "$work/bad.wav" --fit-variant 11
expect_failure "fit start" "--fit-start must be a time in seconds" "$demo" "$work/bad.wav" --fit-start soon

# A batch: every input to the folder under its own name, several at once, the
# same bytes as one render each; a file that fails is named, the others done.
mkdir -p "$work/batch-in"
for take in a b c; do cp "$demo" "$work/batch-in/$take.wav"; done
echo "not audio" >"$work/batch-in/broken.wav"
"$render" "$work/batch-in/"*.wav --out-dir "$work/batch-out" -j 2 --chain 8 >"$work/batch.txt" 2>"$work/batch-err.txt"
check "a batch with a broken file exits 1" test $? -eq 1
check "the batch names the broken file" grep -q "broken.wav: input file is not a readable audio file" "$work/batch-err.txt"
check "the batch counts the failure" grep -q "1 of 4 files failed: broken.wav" "$work/batch-err.txt"
check "the batch renders the others" test -f "$work/batch-out/a.wav" -a -f "$work/batch-out/b.wav" -a -f "$work/batch-out/c.wav"
check "the batch writes nothing for the broken file" test ! -e "$work/batch-out/broken.wav"
check "the batch says what it did" grep -q "3 of 4 files rendered, 2 at a time" "$work/batch.txt"
"$render" "$demo" "$work/one.wav" --chain 8 >/dev/null 2>&1
check "a batch file equals its single render" cmp -s "$work/one.wav" "$work/batch-out/b.wav"
rm "$work/batch-in/broken.wav"
"$render" "$work/batch-in/"*.wav --out-dir "$work/batch-out2" >/dev/null 2>&1
check "a batch without failures exits 0" test $? -eq 0
check "the default batch makes its folder" test -f "$work/batch-out2/c.wav"
cp "$demo" "$work/batch-in/a.aiff" 2>/dev/null || true
expect_failure "two inputs, one name" "two inputs would both be written to" "$work/batch-in/a.wav" "$work/batch-in/a.aiff" --out-dir "$work/batch-out3"
expect_failure "one-file extras in a batch" "--analysis names one file" "$demo" --out-dir "$work/batch-out4" --analysis "$work/m.csv"
expect_failure "bad job count" "-j must be between 1 and 256" "$demo" --out-dir "$work/batch-out5" -j 0

# Bad input: one line, exit 1, nothing written.
expect_failure "missing input" "input file not found" "$work/nothing.wav" "$work/bad.wav"
echo "not audio" >"$work/text.wav"
expect_failure "unreadable input" "not a readable audio file" "$work/text.wav" "$work/bad.wav"
expect_failure "unknown parameter" "unknown parameter id 'loudness'" "$demo" "$work/bad.wav" --set loudness=3
expect_failure "not a number" "is not a number" "$demo" "$work/bad.wav" --set outputGain=loud
expect_failure "bad bits" "--bits must be 16, 24 or 32" "$demo" "$work/bad.wav" --bits 12
sox "$demo" -r 44100 "$work/ref44.wav"
expect_failure "reference rate" "reference sample rate" "$demo" "$work/bad.wav" --reference "$work/ref44.wav"
sox -n -r 48000 -c 4 "$work/quad.wav" trim 0 0.1
expect_failure "four channels" "must be mono or stereo" "$work/quad.wav" "$work/bad.wav"
expect_failure "no analysis folder" "analysis folder does not exist" "$demo" "$work/bad.wav" --analysis "$work/nope/m.csv"
expect_failure "chain number" "unknown factory chain '40'" "$demo" "$work/bad.wav" --chain 40
expect_failure "chain name" "unknown factory chain 'pop - suave'" "$demo" "$work/bad.wav" --chain "pop - suave"
expect_failure "missing preset" "preset file not found" "$demo" "$work/bad.wav" --preset "$work/none.nuvelaPreset"
echo "<OTHER/>" >"$work/foreign.nuvelaPreset"
expect_failure "foreign preset" "not a NUVELA chain file" "$demo" "$work/bad.wav" --preset "$work/foreign.nuvelaPreset"
expect_failure "no report folder" "report folder does not exist" "$demo" "$work/bad.wav" --report "$work/nope/r.png"
expect_failure "no output folder" "output folder does not exist" "$demo" "$work/missing/dir/out.wav"

echo "$passed passed, $failures failed"
test "$failures" -eq 0
