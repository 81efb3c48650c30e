#pragma once
// Weak handles to scene objects and components.

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/runtime/object.h"

namespace bq {

// A weak handle to an Object (a GameObject, Transform or Component): reads as empty once the
// object has been destroyed, so code can ask "does the character still exist" the way the
// game's design expects. It never keeps the object alive and never dangles. The type may be
// incomplete where the handle is declared (static `instance` members of the class itself).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) token_ = object->lifeToken();
    }
    // Ref<Derived> converts to Ref<Base>, as the pointers do.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

    // The object, or nullptr once it is destroyed (or if the handle was never set).
    T* Get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const {
        T* object = Get();
        assert(object && "Ref: the object behind this handle is destroyed or was never set");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    // A handle of another type to the same object, empty when it is not a U.
    template <class U>
    Ref<U> Cast() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // Two handles are equal when they lead to the same live object; empty handles are equal,
    // whether never set or left by a destroyed object.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* object) const { return Get() == object; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  private:
    template <class U>
    friend class Ref;

    T* ptr_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
};

template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return ref.template Cast<U>();
}

}  // namespace bq
