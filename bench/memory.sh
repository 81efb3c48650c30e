#!/usr/bin/env bash
# Headless memory, side by side in one run: for each given game binary, the peak resident size
# of bot runs of each length (flat means the same figure for every length), then where the
# resident pages of a headless game lie once it has played a few game minutes and waits for its
# next command: per mapping (the heap, the binary, each shared library), from /proc/PID/smaps.
#   usage: bench/memory.sh [-m "MINUTES..."] [-r RUNS] GAME...   (10 60, 3 runs)
# Peaks are the medians of RUNS runs, in kB (getrusage's maximum resident size, /usr/bin/time).
set -euo pipefail
minutes="10 60" runs=3
while getopts m:r: opt; do
  case $opt in
    m) minutes=$OPTARG ;;
    r) runs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- build/release/brawnquest
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -n | awk '{v[NR]=$1} END {if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2}'; }

for m in $minutes; do
  for i in $(seq "$runs"); do
    n=0
    for game in "$@"; do
      n=$((n + 1))
      rm -rf "$work/data"
      /usr/bin/time -f %M -o "$work/peak" "$game" --headless --data-dir "$work/data" --bot "$m" >/dev/null 2>&1
      cat "$work/peak" >>"$work/peak_${m}_$n"
    done
  done
  n=0
  for game in "$@"; do
    n=$((n + 1))
    echo "--bot $m: $game peak $(median <"$work/peak_${m}_$n") kB (runs: $(tr '\n' ' ' <"$work/peak_${m}_$n"))"
  done
done

# The make-up: the game plays 5 game minutes of the bot, then waits on its input while smaps is read.
for game in "$@"; do
  rm -rf "$work/data"
  mkfifo "$work/in"
  "$game" --headless --data-dir "$work/data" --script - <"$work/in" >"$work/out" 2>&1 &
  pid=$!
  exec 3>"$work/in"
  echo "bot 5" >&3
  echo "dump" >&3
  for _ in $(seq 600); do grep -q '"frame"' "$work/out" 2>/dev/null && break; sleep 0.1; done
  echo "$game: resident pages after 5 game minutes (kB: resident, private dirty)"
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = NF >= 6 ? $6 : "[anonymous]"; sub(/.*\//, "", name) }
    /^Rss:/ { rss[name] += $2; total += $2 }
    /^Private_Dirty:/ { dirty[name] += $2 }
    END {
      printf "  %8d total\n", total
      for (n in rss) if (rss[n] >= 100) printf "  %8d %8d  %s\n", rss[n], dirty[n], n | "sort -rn"
    }' "/proc/$pid/smaps"
  exec 3>&-
  wait "$pid" || true
  rm -f "$work/in"
done
