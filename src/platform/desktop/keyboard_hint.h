#pragma once
// When the desktop window shows its "Press H for keyboard help" hint.

#include <string_view>

namespace bq {

class KeyValueStore;

// The hint is for a newcomer: it shows at the first few starts of the window and never again
// once the player has pressed a key (the keys are then found). What it has done is kept in
// the player's store, so it survives restarts with the save it belongs to.
class KeyboardHint {
  public:
    static constexpr int kStarts = 3;                               // starts that show it
    static constexpr double kSeconds = 5.0;                         // how long it shows at each of them
    static constexpr std::string_view kKey = "KeyboardHintStarts";  // starts shown; kStarts: done

    // At the window's start: whether the hint shows this time; counts the start if it does.
    static bool Begin(KeyValueStore& store);
    // A key was pressed: the hint has done its job for good.
    static void KeyPressed(KeyValueStore& store);
};

}  // namespace bq
