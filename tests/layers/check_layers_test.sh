#!/usr/bin/env bash
# The include check passes on the tree and fails, naming the line, on a copy with a wrong
# include of each kind: the model reaching into the HUD, a window into the scene, the runtime
# into the game, the model into a window.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
check=$repo/scripts/check_layers
"$check" || { echo "FAIL: the tree itself breaks the layers"; exit 1; }
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
fail=0
expect_refused() {  # FILE INCLUDE
    rm -rf "$copy/src" && cp -r "$repo/src" "$copy/src"
    echo "#include \"$2\"" >> "$copy/src/$1"
    local line out
    line=$(wc -l < "$copy/src/$1")
    if out=$("$check" "$copy/src" 2>&1); then
        echo "FAIL: $1 including $2 passed"; fail=1
    elif ! grep -qF "$copy/src/$1:$line: #include \"$2\"" <<< "$out"; then
        echo "FAIL: $1 including $2 not named:"; echo "$out"; fail=1
    fi
}
expect_refused core/game_manager.cpp ui/ui_manager.h
expect_refused character/character_controller.h scene/game_scene.h
expect_refused items/unlockable.cpp ads/view/rewarded_button.h
expect_refused ads/view/rewarded_button.cpp app/game_session.h
expect_refused platform/runtime/log.cpp core/game_manager.h
expect_refused util/decimal.h items/unlockable.h
expect_refused ui/shop.cpp scene/shop_screen.h
expect_refused scene/game_scene.cpp app/game_session.h
[ "$fail" -eq 0 ] && echo "every wrong include refused with its line"
exit "$fail"
