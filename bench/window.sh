#!/usr/bin/env bash
# Start-up and window figures, side by side in one run on one Xvfb server: the bare SDL2 +
# OpenGL 3.3 window that clears one frame (the floor) and each given build of the game, in
# turn, RUNS times. Prints every run and the medians of:
#   first   ms from main() to the first frame on screen (the game's log, the floor's output)
#   peak    peak memory at that first frame (the game quits right after its screenshot)
#   tour    the game opening every screen in turn (bench/screen_tour.bqs): its longest frame
#           and its peak memory
#   shop    the same screens one game frame per window frame (bench/frame_tour.bqs): the work
#           of the frame the shop opens in, and the longest frame after the first
# and then, for each build, the CPU an idle window uses: the game left alone on the HUD after
# the creator, over IDLE seconds after 5 s of settling (utime + stime from /proc, in % of one
# core; the renderer's threads count).
#   usage: bench/window.sh [-r RUNS] [-i IDLE] [BUILD_DIR...]   (9 runs, 15 s, build/release)
# The floor is the first build's bench/brawnquest_bare_window.
set -euo pipefail
runs=9 idle=15
while getopts r:i: opt; do
  case $opt in
    r) runs=$OPTARG ;;
    i) idle=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- build/release
floor=$1/bench/brawnquest_bare_window
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

# One X server for every run, so no run pays for starting it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11

median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
figure() { grep -o "$1 [0-9.]*" | tail -n 1 | awk '{print $NF}'; }
# The window frame the shop opens in: every `frames` line and every press is one.
shopframe=$(awk '/^(frames|press)/ {n++} /^press shop.open/ {print n; exit}' "$here/frame_tour.bqs")

for i in $(seq "$runs"); do
  "$floor" >"$work/floor.txt"
  figure 'drawn' <"$work/floor.txt" >>"$work/floor_first"
  figure 'memory' <"$work/floor.txt" >>"$work/floor_peak"
  line="run $i: floor $(tail -n1 "$work/floor_first") ms $(tail -n1 "$work/floor_peak") MiB"
  n=0
  for build in "$@"; do
    n=$((n + 1))
    rm -rf "$work/data" && mkdir "$work/data"
    "$build/brawnquest" --data-dir "$work/data" --screenshot "$work/shot.png" >/dev/null 2>&1
    log=$work/data/brawnquest.log
    figure 'drawn' <"$log" >>"$work/first_$n"
    figure 'memory' <"$log" >>"$work/peak_$n"
    rm -rf "$work/data" && mkdir "$work/data"
    "$build/brawnquest" --data-dir "$work/data" --script "$here/screen_tour.bqs" >/dev/null 2>&1
    figure 'max' <"$log" >>"$work/tourmax_$n"
    figure 'memory' <"$log" >>"$work/tourpeak_$n"
    rm -rf "$work/data" && mkdir "$work/data"
    BRAWNQUEST_FRAME_TIMES=1 "$build/brawnquest" --data-dir "$work/data" --script "$here/frame_tour.bqs" >/dev/null 2>&1
    frames=$(grep -o 'frame work ms:.*' "$log" | tail -n 1 | cut -d: -f2)
    echo "$frames" | awk -v k="$shopframe" '{print $k}' >>"$work/shop_$n"
    echo "$frames" | awk '{m = 0; for (i = 2; i <= NF; i++) if ($i > m) m = $i; print m}' >>"$work/later_$n"
    line="$line | $build: $(tail -n1 "$work/first_$n") ms $(tail -n1 "$work/peak_$n") MiB, tour max $(tail -n1 "$work/tourmax_$n") ms $(tail -n1 "$work/tourpeak_$n") MiB, shop opens $(tail -n1 "$work/shop_$n") ms, after the first $(tail -n1 "$work/later_$n") ms"
  done
  echo "$line"
done

f=$(median <"$work/floor_first")
echo "floor: first frame $f ms, peak $(median <"$work/floor_peak") MiB (medians of $runs)"
n=0
for build in "$@"; do
  n=$((n + 1))
  g=$(median <"$work/first_$n")
  echo "$build: first frame $g ms ($(awk -v g="$g" -v f="$f" 'BEGIN {printf "%.2f", g/f}') x the floor)," \
       "peak $(median <"$work/peak_$n") MiB; screen tour longest frame $(median <"$work/tourmax_$n") ms," \
       "peak $(median <"$work/tourpeak_$n") MiB; one frame at a time: the shop opens in" \
       "$(median <"$work/shop_$n") ms, longest frame after the first $(median <"$work/later_$n") ms"
done

# Idle: past the creator, then nobody touches the window.
printf 'frames 2\npress creator.accept\nframes 2\n' >"$work/idle.bqs"
hz=$(getconf CLK_TCK)
for build in "$@"; do
  rm -rf "$work/data" && mkdir "$work/data"
  "$build/brawnquest" --data-dir "$work/data" --script "$work/idle.bqs" >/dev/null 2>&1 &
  pid=$!
  sleep 5
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$idle"
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$build: idle window $(awk -v a="$t0" -v b="$t1" -v s="$idle" -v hz="$hz" \
    'BEGIN {printf "%.0f", 100 * (b - a) / hz / s}') % of one core over $idle s"
done
