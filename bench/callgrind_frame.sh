#!/usr/bin/env bash
# Instructions per frame of the busiest scene, counted by callgrind: steady on a shared
# machine where wall-clock figures are not. Only the measured steps are counted, not the
# loading or the warm-up. It runs the benchmark's fixed-step variant (150 steps, 300 frames), so
# two builds are counted over the same frames.
#   usage: bench/callgrind_frame.sh [BENCH_BINARY]    (default build/release/bench/brawnquest_bench)
set -euo pipefail
bench=${1:-build/release/bench/brawnquest_bench}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect='*BusiestScene::Step*' \
  "$bench" --benchmark_filter='BM_BusiestSceneFrame/iterations' >/dev/null 2>&1
total=$(callgrind_annotate "$out" | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}')
# Frames are counted from the calls to Runtime::Frame in callgrind's own records.
frames=$(python3 - "$out" <<'PY'
import re, sys
names, frame_ids, calls, target = {}, set(), 0, None
for line in open(sys.argv[1], errors="replace"):
    m = re.match(r"c?fn=\((\d+)\)(?: (.*))?", line)
    if m:
        if m.group(2): names[m.group(1)] = m.group(2)
        if line.startswith("cfn="): target = names.get(m.group(1), "")
        continue
    m = re.match(r"calls=(\d+)", line)
    if m and target and target.startswith("bq::Runtime::Frame("): calls += int(m.group(1))
print(calls)
PY
)
echo "busiest scene: $((total / frames)) instructions a frame over $frames frames"
