#!/usr/bin/env bash
# Start-up and window figures, side by side in one run on one Xvfb server: the bare SDL2 +
# OpenGL 3.3 window that clears one frame (the floor) and the game, alternating, RUNS times
# each. Prints every run and the medians of:
#   first   ms from main() to the first frame on screen (the game's log, the floor's output)
#   peak    peak memory at that first frame (the game quits right after its screenshot)
#   tour    the game opening every screen in turn: its longest frame and its peak memory
# and then, once, the CPU an idle window uses: the game left alone on its first screen after
# the creator, measured over IDLE seconds after a settling time (utime + stime from /proc).
#   usage:  bench/window.sh [BUILD_DIR] [RUNS] [IDLE]   (default build/release, 9 runs, 15 s)
set -euo pipefail
build=${1:-build/release}
runs=${2:-9}
idle=${3:-15}
game=$build/brawnquest
floor=$build/bench/brawnquest_bare_window
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

# One X server for every run, so no run pays for starting it.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11

median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }
figure() { grep -o "$1 [0-9.]*" | tail -n 1 | awk '{print $NF}'; }

for i in $(seq "$runs"); do
  "$floor" >"$work/floor.txt"
  figure 'drawn' <"$work/floor.txt" >>"$work/floor_first"
  figure 'memory' <"$work/floor.txt" >>"$work/floor_peak"

  rm -rf "$work/data" && mkdir "$work/data"
  "$game" --data-dir "$work/data" --screenshot "$work/shot.png" >/dev/null 2>&1
  log=$work/data/brawnquest.log
  figure 'drawn' <"$log" >>"$work/game_first"
  figure 'memory' <"$log" >>"$work/game_peak"

  rm -rf "$work/data" && mkdir "$work/data"
  "$game" --data-dir "$work/data" --script "$here/screen_tour.bqs" >/dev/null 2>&1
  figure 'max' <"$log" >>"$work/tour_max"
  figure 'memory' <"$log" >>"$work/tour_peak"
  echo "run $i: floor $(tail -n1 "$work/floor_first") ms $(tail -n1 "$work/floor_peak") MiB;" \
       "game $(tail -n1 "$work/game_first") ms $(tail -n1 "$work/game_peak") MiB;" \
       "tour longest frame $(tail -n1 "$work/tour_max") ms, peak $(tail -n1 "$work/tour_peak") MiB"
done

f=$(median <"$work/floor_first") g=$(median <"$work/game_first")
echo "median first frame: floor $f ms, game $g ms ($(awk -v g="$g" -v f="$f" 'BEGIN {printf "%.2f", g/f}') x the floor)"
echo "median peak at the first frame: floor $(median <"$work/floor_peak") MiB, game $(median <"$work/game_peak") MiB"
echo "median screen tour: longest frame $(median <"$work/tour_max") ms, peak $(median <"$work/tour_peak") MiB"

# Idle: past the creator, then nobody touches the window.
rm -rf "$work/data" && mkdir "$work/data"
printf 'frames 2\npress creator.accept\nframes 2\n' >"$work/idle.bqs"
"$game" --data-dir "$work/data" --script "$work/idle.bqs" >/dev/null 2>&1 &
pid=$!
sleep 5
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
t0=$(ticks)
sleep "$idle"
t1=$(ticks)
kill "$pid"
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
echo "idle window: $(awk -v a="$t0" -v b="$t1" -v s="$idle" -v hz="$hz" 'BEGIN {printf "%.0f", 100 * (b - a) / hz / s}') % of one core over $idle s"
