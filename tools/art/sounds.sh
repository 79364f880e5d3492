#!/bin/bash
# Quillane's sound effects, made with sox synth commands.
# Usage: sounds.sh OUTDIR
# Every file: 16-bit PCM, mono, 22050 Hz, loudness-matched: its loudest 50 ms
# (RMS over a sliding 50 ms window) is brought to -10 dBFS, so no cue is much
# louder than another, and its peak stays at or under -1 dBFS (no clipping).
set -euo pipefail
out=${1:?output folder}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

RATE=22050
# -R: repeatable noise, -D: no dither, so a rebuild gives the same bytes
S="sox -R -D"
FMT="-r $RATE -b 16 -c 1"

# tone FILE SECONDS WAVE FREQ [extra effects...]
# a note with a quick attack and a soft decay
tone() {
  local f=$1 len=$2 wave=$3 freq=$4; shift 4
  $S -n $FMT "$tmp/$f.wav" synth "$len" "$wave" "$freq" vol 0.5 fade q 0.004 "$len" "$(awk "BEGIN{print $len*0.8}")" "$@"
}
# bell FILE SECONDS FREQ: a sine with an octave and a twelfth above it
bell() {
  local f=$1 len=$2 freq=$3
  $S -n $FMT "$tmp/$f.wav" synth "$len" sine "$freq" \
     synth "$len" sine mix "$(awk "BEGIN{print $freq*2}")" \
     synth "$len" sine mix "$(awk "BEGIN{print $freq*3}")" \
     vol 0.5 fade l 0.002 "$len" "$(awk "BEGIN{print $len*0.95}")"
}
rest() { $S -n $FMT "$tmp/$1.wav" trim 0 "$2"; }
PY=${PYTHON:-python3}
LOUD=-10   # dBFS RMS of the loudest 50 ms of every cue
CEILING=-1 # dBFS, the highest peak allowed

# gain_to_match FILE: prints the gain in dB that brings the loudest 50 ms of
# FILE to LOUD, lowered where needed so that the peak stays at CEILING
gain_to_match() {
  "$PY" - "$1" "$LOUD" "$CEILING" <<'EOF'
import array, math, sys, wave
w = wave.open(sys.argv[1])
a = array.array("h", w.readframes(w.getnframes()))
win = max(1, min(len(a), int(w.getframerate() * 0.05)))
acc, best, sums = 0, 0, [0]
for x in a:
    acc += x * x
    sums.append(acc)
for i in range(win, len(sums)):
    best = max(best, sums[i] - sums[i - win])
loud = 20 * math.log10(math.sqrt(best / win) / 32768)
peak = 20 * math.log10(max(abs(x) for x in a) / 32768)
print("%.3f" % min(float(sys.argv[2]) - loud, float(sys.argv[3]) - peak))
EOF
}

# finish OUT PARTS... : join the parts in order and match the loudness
finish() {
  local name=$1; shift
  local files=()
  for p in "$@"; do files+=("$tmp/$p.wav"); done
  $S "${files[@]}" $FMT "$tmp/joined.wav" gain -n -3
  $S "$tmp/joined.wav" $FMT "$out/$name" gain "$(gain_to_match "$tmp/joined.wav")"
}

# getin: symbol collected - a bright two-step chime
bell g1 0.08 1318.5
bell g2 0.40 1975.5
finish getin.wav g1 g2

# ninten: start / extra life / caught - a two-note jingle
tone n1 0.13 square 1046.5 lowpass 3500
rest n2 0.02
tone n3 0.30 square 1568 lowpass 3500
finish ninten.wav n1 n2 n3

# reverse: arrows reversed / a question - a swoop up and back down
# (the way down is the way up played backwards, so the join is seamless)
$S -n $FMT "$tmp/r1.wav" synth 0.24 sine 400:1500 tremolo 18 40 fade q 0.01 0.24 0.006
$S "$tmp/r1.wav" "$tmp/r2.wav" reverse fade q 0 0.24 0.1
finish reverse.wav r1 r2

# auto: an arrow turned itself - a short tick-turn
tone a1 0.035 square 2200 lowpass 5000
rest a2 0.025
tone a3 0.07 triangle 1300:900
finish auto.wav a1 a2 a3

# final: all stages cleared - a longer fanfare
i=0; parts=()
for f in 523.25 659.25 783.99 1046.5; do
  tone "f$i" 0.14 square "$f" lowpass 3000; parts+=("f$i"); i=$((i+1))
  rest "fr$i" 0.02; parts+=("fr$i")
done
tone f5 0.16 square 783.99 lowpass 3000
tone f6 0.16 square 1046.5 lowpass 3000
rest f7 0.04
$S -n $FMT "$tmp/f8.wav" synth 1.6 square 1046.5 synth 1.6 square mix 1318.5 synth 1.6 square mix 1568 \
   vol 0.3 lowpass 2800 tremolo 6 20 fade q 0.01 1.6 1.0
finish final.wav "${parts[@]}" f5 f6 f7 f8

# over: a life lost - falling tones
tone o1 0.16 triangle 784:740
tone o2 0.16 triangle 659:620
tone o3 0.16 triangle 523:490
tone o4 0.45 triangle 392:300
finish over.wav o1 o2 o3 o4

# power: jar or leaf eaten - a rising blip
$S -n $FMT "$tmp/p1.wav" synth 0.16 square 420:1700 vol 0.5 lowpass 4000 fade q 0.005 0.16 0.03
tone p2 0.10 square 1760 lowpass 4000
finish power.wav p1 p2

# warp: speed panel - a whoosh of filtered noise over a rising sweep
$S -n $FMT "$tmp/w1.wav" synth 0.5 pinknoise vol 0.5 highpass 900 lowpass 5000 fade h 0.18 0.5 0.3
$S -n $FMT "$tmp/w2.wav" synth 0.5 sine 260:1400 vol 0.25 fade h 0.1 0.5 0.3
$S -m "$tmp/w1.wav" "$tmp/w2.wav" $FMT "$tmp/w3.wav"
finish warp.wav w3

# cls: stage clear - a happy arpeggio
i=0; parts=()
for f in 783.99 987.77 1174.66 1567.98 1975.53; do
  tone "c$i" 0.07 triangle "$f"; parts+=("c$i"); i=$((i+1))
done
bell c9 0.38 2349.3
finish cls.wav "${parts[@]}" c9

# pokopoko: play begins - a bouncy "poko poko"
tone k1 0.07 sine 900:520
tone k2 0.08 sine 640:380
rest k3 0.06
tone k4 0.07 sine 900:520
tone k5 0.08 sine 640:380
finish pokopoko.wav k1 k2 k3 k4 k5

# erase: enemy erased - sparkles fading away
i=0; parts=()
for f in 3136 2637 3520 2349 2960 2093 2637 1760; do
  v=$(awk "BEGIN{print 1.0 - $i*0.11}")
  $S -n $FMT "$tmp/e$i.wav" synth 0.06 sine "$f" synth 0.06 sine mix "$(awk "BEGIN{print $f*2}")" \
     vol 0.5 fade q 0.003 0.06 0.045
  $S "$tmp/e$i.wav" "$tmp/ev$i.wav" vol "$v"; parts+=("ev$i"); i=$((i+1))
done
finish erase.wav "${parts[@]}"

# rivuzi: the click of turning a panel (well under 0.1 s)
$S -n $FMT "$tmp/v1.wav" synth 0.012 square 2600 fade q 0 0.012 0.008
$S -n $FMT "$tmp/v2.wav" synth 0.03 whitenoise vol 0.5 highpass 2500 fade q 0 0.03 0.028
finish rivuzi.wav v1 v2
