#include "platform/desktop/keyboard_hint.h"

#include "platform/store/key_value_store.h"

namespace bq {

bool KeyboardHint::Begin(KeyValueStore& store) {
    const int shown = store.GetInt(kKey, 0);
    // A value no run writes (negative, hand-edited) counts as a newcomer's.
    if (shown >= kStarts) return false;
    store.SetInt(kKey, shown < 0 ? 1 : shown + 1);
    return true;
}

void KeyboardHint::KeyPressed(KeyValueStore& store) {
    if (store.GetInt(kKey, 0) != kStarts) store.SetInt(kKey, kStarts);
}

}  // namespace bq
