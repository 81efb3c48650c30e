#!/usr/bin/env bash
# A speed-up must not change what the game does: runs every driver story (tests/scripts) with
# a dump after each line, and a bot run, through two builds of the game, and compares the
# dumps line by line (the log's stamps aside).
#   usage: bench/same_dumps.sh BEFORE_GAME AFTER_GAME
set -euo pipefail
before=$1 after=$2
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
differ=0

run() {  # game script out
  rm -rf "$work/data"
  local args=(--headless --data-dir "$work/data" --seed 1 --clock 2026-12-23T12:00:00+00:00)
  local remote="${4%.bqs}.remote.json"
  if [ -f "$remote" ]; then args+=(--remote-config "$remote"); fi
  "$1" "${args[@]}" --script "$2" 2>/dev/null | sed -E 's/"log":\[[^]]*\]//' >"$3" || true
}

for story in "$here"/tests/scripts/*.bqs; do
  name=$(basename "$story" .bqs)
  awk '{ print } /^[[:space:]]*[a-z]/ && !/^[[:space:]]*(dump|expect)/ { print "dump" }' "$story" >"$work/$name.bqs"
  run "$before" "$work/$name.bqs" "$work/$name.before" "$story"
  run "$after" "$work/$name.bqs" "$work/$name.after" "$story"
  if cmp -s "$work/$name.before" "$work/$name.after"; then
    echo "$name: $(wc -l <"$work/$name.after") dumps, the same"
  else
    echo "$name: the dumps differ"
    diff <(tr ',' '\n' <"$work/$name.before") <(tr ',' '\n' <"$work/$name.after") | head -n 20
    differ=1
  fi
done

printf 'frames 2\npress creator.accept\nbot 5\ndump\n' >"$work/bot.bqs"
run "$before" "$work/bot.bqs" "$work/bot.before" "$work/bot.bqs"
run "$after" "$work/bot.bqs" "$work/bot.after" "$work/bot.bqs"
if cmp -s "$work/bot.before" "$work/bot.after"; then echo "bot: the same"; else echo "bot: the dumps differ"; differ=1; fi
exit "$differ"
