#!/usr/bin/env bash
# Runs one driver script on a fresh data directory; the script's own `expect` lines decide.
set -euo pipefail
game=$1
script=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
exec "$game" --headless --data-dir "$dir" --seed 1 --clock 2026-12-23T12:00:00+00:00 --script "$script"
