#!/usr/bin/env bash
# Docks match a running window with its launcher by the window's class: the game's window
# under Xvfb must carry the desktop entry's StartupWMClass, which is the application id.
#   window_class_test.sh GAME DESKTOP_FILE APP_ID
set -euo pipefail
game=$1 entry=$2 id=$3
grep -qx "StartupWMClass=$id" "$entry" || { echo "$entry lacks StartupWMClass=$id" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The window stays up for its screenshot while xprop reads the class of every top window.
SDL_VIDEODRIVER=x11 timeout 100 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  "$1" --data-dir "$2/data" --screenshot "$2/shot.png" --after 4 >/dev/null 2>&1 &
  game=$!
  for _ in $(seq 1 60); do
    for window in $(xwininfo -root -children | awk "/^ +0x/ { print \$1 }"); do
      xprop -id "$window" WM_CLASS 2>/dev/null
    done >"$2/classes"
    grep -q "WM_CLASS(STRING) = " "$2/classes" && break
    sleep 0.5
  done
  wait "$game"
' _ "$game" "$dir"
grep -q "WM_CLASS(STRING) = \"$id\", \"$id\"" "$dir/classes" || {
  echo "the window's class is not $id:" >&2
  cat "$dir/classes" >&2
  exit 1
}
echo "window class $id"
