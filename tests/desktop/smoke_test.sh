#!/usr/bin/env bash
# The desktop front end end to end, without a display: a fresh game plays the smoke script in a
# window (taps, a sale, a purchase), writes a screenshot and must exit cleanly; the picture
# must show the sky, the character and the HUD's texts. The PNG and the log stay in the build
# folder.
#   smoke_test.sh offscreen|xvfb GAME PICTURE_CHECK SCRIPT OUT_DIR
set -euo pipefail
driver=$1 game=$2 check=$3 script=$4 out=$5
dir="$out/$driver"
rm -rf "$dir"
mkdir -p "$dir/data"
picture="$dir/desktop_smoke_$driver.png"
# In sanitizer builds: Mesa's driver is unloaded before the leak check runs, and the few
# hundred bytes it keeps can no longer be told from ours. Our own leaks are the unit tests' to
# catch; here every other check of AddressSanitizer stays on.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
args=(--data-dir "$dir/data" --seed 7 --script "$script" --screenshot "$picture" --after 1.5)

set +e
case "$driver" in
  offscreen)
    # Mesa's EGL on the software renderer, no X server at all.
    SDL_VIDEODRIVER=offscreen timeout 180 "$game" "${args[@]}" >"$dir/stdout.txt" 2>"$dir/stderr.txt"
    code=$?
    ;;
  xvfb)
    SDL_VIDEODRIVER=x11 timeout 180 xvfb-run -a -s "-screen 0 1280x1024x24" "$game" "${args[@]}" \
      >"$dir/stdout.txt" 2>"$dir/stderr.txt"
    code=$?
    ;;
  *)
    echo "smoke: unknown video driver $driver" >&2
    exit 2
    ;;
esac
set -e

fail() {
  echo "smoke ($driver): $*" >&2
  echo "--- stderr" >&2
  tail -n 30 "$dir/stderr.txt" >&2 || true
  exit 1
}
if [ ! -f "$picture" ] && grep -q 'no window in this build' "$dir/stdout.txt"; then
  fail "main() does not start the desktop front end (RunDesktop) yet"
fi
[ "$code" -eq 0 ] || fail "the game exited with code $code"
if grep -q '^error: line' "$dir/stderr.txt"; then fail "a script line failed"; fi
grep -q 'first frame drawn' "$dir/data/brawnquest.log" || fail "no frame was drawn"
[ -s "$dir/data/prefs.sqlite" ] || fail "the store was not written"
[ -f "$picture" ] || fail "no screenshot"
"$check" "$picture" || fail "the screenshot does not look like the game"
echo "smoke ($driver): ok, $(grep -o 'first frame drawn.*' "$dir/data/brawnquest.log" | tail -n 1)"
