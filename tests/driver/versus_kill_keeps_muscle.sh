#!/usr/bin/env bash
# A game killed in the middle of a versus battle comes back with the muscle the player had
# before opening it: the battle's counter (held at 1, then the battle's lifts) never reaches
# the save, nor does it raise the saved record.
set -euo pipefail
game=$1
dir=$(mktemp -d)
remote=$(mktemp --suffix=.json)
trap 'rm -rf "$dir" "$remote"' EXIT
echo '{ "ShowBattleButtonAfter": 0, "battle_unlock_level": 0 }' > "$remote"
common=(--headless --data-dir "$dir" --seed 1 --clock 2026-12-23T12:00:00+00:00 --remote-config "$remote")

set +e
"$game" "${common[@]}" --script - <<'SCRIPT'
frames 2
press creator.accept
tap
advance 1.5
tap
advance 1.5
tap
advance 1.5
expect muscle == 3
expect maxMuscle == 3
press battle
advance 3.1
press versus.fight
tap
advance 1.5
tap
advance 1.5
tap
advance 1.5
tap
advance 1.5
expect versus.state == "battle"
expect muscle == 5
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
expect versus.open == false
expect muscle == 3
expect maxMuscle == 3
SCRIPT
