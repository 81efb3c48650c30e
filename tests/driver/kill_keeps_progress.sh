#!/usr/bin/env bash
# A killed game keeps what it committed: the first run buys a weight and sells, then ends with
# `kill` (no quit hooks, no final commit); a second process on the same data finds it all.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
remote=$(mktemp --suffix=.json)
trap 'rm -rf "$dir" "$remote"' EXIT
echo '{ "Character Creation Enabled": false }' > "$remote"
common=(--headless --data-dir "$dir" --seed 1 --clock 2026-12-23T12:00:00+00:00 --remote-config "$remote")

set +e
"$game" "${common[@]}" --script - <<'SCRIPT'
frames 2
bot 0.5
expect groups.Weight.items.1.owned == true
press sell
expect money > 0
frames 1
kill
SCRIPT
status=$?
set -e
if [ "$status" -ne 137 ]; then
  echo "the first run should end by kill (exit 137), got $status" >&2
  exit 1
fi

"$game" "${common[@]}" --script - <<'SCRIPT'
frames 2
expect characterLoaded == true
expect groups.Weight.items.1.owned == true
expect held == "Blue Dumbbell"
expect muscle == 0
expect money > 0
SCRIPT
