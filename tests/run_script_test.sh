#!/usr/bin/env bash
# Runs one driver script on a fresh data directory; the script's own `expect` lines decide.
# A file beside the script with the same name and ".remote.json" is its remote settings.
#
# With --wrong-expectation the script's last `expect` is turned around (== becomes !=, <
# becomes >=, ...) and the run must fail on exactly that line: the story reaches its end and
# its checks can fail.
set -euo pipefail
game=$1
script=$2
mode=${3:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
args=(--headless --data-dir "$dir/data" --seed 1 --clock 2026-12-23T12:00:00+00:00)
remote="${script%.bqs}.remote.json"
if [ -f "$remote" ]; then args+=(--remote-config "$remote"); fi
if [ "$mode" != "--wrong-expectation" ]; then exec "$game" "${args[@]}" --script "$script"; fi

line=$(grep -n '^[[:space:]]*expect[[:space:]]' "$script" | tail -n 1 | cut -d: -f1)
if [ -z "$line" ]; then
  echo "$script has no expect line" >&2
  exit 1
fi
read -r _ path op value < <(sed -n "${line}p" "$script")
case "$op" in
  '==') wrong='!=' ;; '!=') wrong='==' ;;
  '<') wrong='>=' ;; '>=') wrong='<' ;;
  '>') wrong='<=' ;; '<=') wrong='>' ;;
  *) echo "line $line of $script: unknown operator $op" >&2; exit 1 ;;
esac
turned="$dir/$(basename "$script")"
awk -v n="$line" -v text="expect $path $wrong $value" 'NR == n { print text; next } { print }' "$script" >"$turned"
set +e
"$game" "${args[@]}" --script "$turned" >"$dir/out" 2>"$dir/err"
status=$?
set -e
errors=$(grep '^error: ' "$dir/err" || true)
if [ "$status" -ne 1 ] || [ "$errors" != "$(grep "^error: line $line: expect: " "$dir/err")" ] || [ -z "$errors" ]; then
  echo "turning line $line around (expect $path $wrong $value) should fail on that line alone;" >&2
  echo "exit $status, errors:" >&2
  cat "$dir/err" >&2
  exit 1
fi
echo "line $line turned around fails as it should: $errors"
