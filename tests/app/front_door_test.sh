#!/usr/bin/env bash
# What a new player meets before any game rule: the no-display demo keeps off the real save,
# a screenshot without a display still draws one, a mistyped assets folder is an error, the
# log says when and how each run started.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tmp" "$work/xdg"
nodisplay=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME="$work/xdg" TMPDIR="$work/tmp")
fail() {
  echo "$*" >&2
  exit 1
}

# The demo plays on a temporary save and removes it; the player's data folder stays unmade.
"${nodisplay[@]}" "$game" >"$work/demo.out" 2>"$work/demo.err" || fail "the demo failed: $(cat "$work/demo.err")"
grep -q 'temporary save' "$work/demo.out" || fail "the demo does not say where it plays: $(cat "$work/demo.out")"
grep -q '^bot: minute 2 ' "$work/demo.err" || fail "the bot's progress belongs on stderr"
[ ! -e "$work/xdg/brawnquest" ] || fail "the demo touched the player's data folder"
[ -z "$(ls -A "$work/tmp")" ] || fail "the demo left its folder behind: $(ls "$work/tmp")"

# A named assets folder that cannot serve is an error, not the fallback catalogue.
for assets in "$work/missing" "$work/tmp"; do
  set +e
  "$game" --headless --data-dir "$work/data" --assets "$assets" </dev/null 2>"$work/assets.err"
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "--assets $assets should exit 2, got $status"
  grep -q 'assets folder' "$work/assets.err" || fail "no reason given: $(cat "$work/assets.err")"
done

[ "$("$game" -v)" = "$("$game" --version)" ] || fail "-v differs from --version"

# The log: a start line with the version and the options, each line with its time.
echo 'frames 1' | "$game" --headless --data-dir "$work/data" --seed 3 --script - 2>/dev/null
grep -Eq '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]+Z INFO app: brawnquest [0-9.]+ started \(pid [0-9]+\), options: --headless --data-dir .* --seed 3 --script -$' \
  "$work/data/brawnquest.log" || fail "no start line: $(head -3 "$work/data/brawnquest.log")"

# Without a display a screenshot is drawn offscreen, or the run fails; never a silent demo.
set +e
"${nodisplay[@]}" "$game" --data-dir "$work/shot" --screenshot "$work/shot.png" --after 0.2 >/dev/null 2>&1
status=$?
set -e
if [ "$status" -eq 0 ]; then
  [ -s "$work/shot.png" ] || fail "--screenshot exited 0 without a picture"
fi
# The window's libraries are a module loaded only for a window: a headless run maps none of them.
LD_DEBUG=files "$game" --headless --data-dir "$work/data" --script - </dev/null 2>"$work/libs.err" >/dev/null
if grep -E 'file=lib(SDL2|epoxy|GL|EGL|X11|openal|pulse|asound|imgui)[^ ]* ' "$work/libs.err" >"$work/libs.bad"; then
  fail "a headless run loaded the window's libraries: $(cat "$work/libs.bad")"
fi

# A program without its window's module still plays headless, and a window says what is missing.
mkdir "$work/lone"
cp "$game" "$work/lone/"
lone="$work/lone/$(basename "$game")"
echo 'frames 1' | "$lone" --headless --data-dir "$work/lone-data" --script - >/dev/null 2>&1 ||
  fail "without the window's module the headless game does not run"
set +e
"${nodisplay[@]}" "$lone" --data-dir "$work/lone-data" --screenshot "$work/lone.png" >/dev/null 2>"$work/lone.err"
status=$?
set -e
[ "$status" -eq 2 ] || fail "a window without its module should exit 2, got $status"
grep -q "needs its module brawnquest-window.so" "$work/lone.err" ||
  fail "no word of the missing module: $(cat "$work/lone.err")"
echo "front door ok"
