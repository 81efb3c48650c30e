#pragma once
// The single-instance pattern of the game's managers.

#include "platform/runtime/ref.h"

namespace bq {

// Registers self as the one instance unless another live one is registered; returns whether
// self is (now) the instance. Typical use in Awake:
//   if (!RegisterSingleInstance(instance, this)) { Destroy(&gameObject()); return; }
// The handle empties by itself when the instance is destroyed, so a later copy may register.
template <class T, class U>
bool RegisterSingleInstance(Ref<T>& instance, U* self) {
    if (instance && instance.Get() != self) return false;
    instance = Ref<T>(self);
    return true;
}

}  // namespace bq
