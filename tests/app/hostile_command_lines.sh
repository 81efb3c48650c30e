#!/usr/bin/env bash
# The whole program facing hostile command lines and outside files: each case must end with the
# exit code given and say the words given on standard error, without a crash, an abort or a
# silent success, and without echoing more than a short excerpt of what it was handed.
set -uo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
ln -s /dev/zero "$dir/zero.json"
mkdir "$dir/folder"
head -c $((20 << 20)) /dev/zero | tr '\0' 'f' > "$dir/huge.bqs"
printf 'frames 1\n' > "$dir/ok.bqs"
failures=0

# expect CODE WORDS -- ARGS...
expect() {
  local code=$1 words=$2
  shift 3
  local err status
  err=$(timeout 60 "$game" --headless --data-dir "$dir/data" "$@" 2>&1 >/dev/null)
  status=$?
  if [ "$status" -ne "$code" ] || [[ "$err" != *"$words"* ]] || [ "${#err}" -gt 4000 ]; then
    echo "FAIL: $* -> exit $status (want $code), ${#err} bytes of errors, want \"$words\":" >&2
    echo "${err:0:600}" >&2
    failures=$((failures + 1))
  fi
}

expect 2 "--dt takes a number from 0.0001 to 1" -- --dt 1e-30 --script "$dir/ok.bqs"
expect 2 "--bot takes a number from 0.001 to 100000" -- --bot 1e30
expect 2 "--dpi takes a number from 1 to 10000" -- --dpi 1e30
expect 2 "cannot read the script $dir/zero.json: it is not a regular file" -- --script "$dir/zero.json"
expect 2 "cannot read the script $dir/folder: it is a folder" -- --script "$dir/folder"
expect 2 "cannot read the script $dir/huge.bqs: it is larger than" -- --script "$dir/huge.bqs"
expect 2 "cannot read the script" -- --script "$dir/absent.bqs"
# A remote file that cannot be read leaves the defaults; the script still runs.
expect 0 "cannot read /dev/zero: it is not a regular file" -- --remote-config /dev/zero --script "$dir/ok.bqs"
expect 0 "cannot read $dir/zero.json" -- --remote-config "$dir/zero.json" --script "$dir/ok.bqs"
# Standard input that is no script: the first overlong line ends it.
err=$(head -c $((1 << 20)) /dev/zero | timeout 60 "$game" --headless --data-dir "$dir/data" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 1 ] || [[ "$err" != *"longer than 64 KiB"* ]] || [ "${#err}" -gt 4000 ]; then
  echo "FAIL: /dev/zero on standard input -> exit $status, ${#err} bytes: ${err:0:300}" >&2
  failures=$((failures + 1))
fi
# An asset that links to /dev/zero is one clear error, the shipped defaults are used.
assets="$dir/assets"
cp -r "$(dirname "$0")/../../assets" "$assets"
ln -sf /dev/zero "$assets/items.json"
out=$(timeout 60 "$game" --check-assets --assets "$assets" 2>/dev/null)
status=$?
if [ "$status" -ne 1 ] || [[ "$out" != *"items.json: cannot be read: it is not a regular file"* ]]; then
  echo "FAIL: an asset linked to /dev/zero -> exit $status: ${out:0:300}" >&2
  failures=$((failures + 1))
fi

# An upgrade value that would stop lifting fails the check, as the same remote value is refused.
cp "$(dirname "$0")/../../assets/items.json" "$assets/items.json"
sed -i '0,/"DefaultValue": 1.0/s//"DefaultValue": 1e30/' "$assets/upgrades.json"
out=$(timeout 60 "$game" --check-assets --assets "$assets" 2>/dev/null)
status=$?
if [ "$status" -ne 1 ] || [[ "$out" != *'"DefaultValue" must be from 0 to 100000'* ]]; then
  echo "FAIL: an upgrade value of 1e30 -> exit $status: ${out:0:300}" >&2
  failures=$((failures + 1))
fi

exit "$failures"
