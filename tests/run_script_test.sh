#!/usr/bin/env bash
# Runs one driver script on a fresh data directory; the script's own `expect` lines decide.
# A file beside the script with the same name and ".remote.json" is its remote settings.
set -euo pipefail
game=$1
script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
args=(--headless --data-dir "$dir" --seed 1 --clock 2026-12-23T12:00:00+00:00 --script "$script")
remote="${script%.bqs}.remote.json"
if [ -f "$remote" ]; then args+=(--remote-config "$remote"); fi
exec "$game" "${args[@]}"
