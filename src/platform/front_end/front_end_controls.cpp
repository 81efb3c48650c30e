/*
 * Looks up a key's binding by exact, case-sensitive name; the first match wins.
 */
#include "platform/front_end/front_end_controls.h"

namespace bq {

const KeyBinding* FrontEndControls::Find(std::string_view key) const {
    for (const KeyBinding& binding : keys) {
        if (binding.key == key) return &binding;
    }
    return nullptr;
}

}  // namespace bq
