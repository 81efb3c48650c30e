#pragma once
// Base of everything that lives in a scene and can be pointed at through a weak handle.

#include <memory>

namespace bq {

// Shared between an object and every handle to it, so a handle can tell, after the object is
// gone, that it is gone. Only the scene clears it.
struct LifeToken {
    bool alive = true;
};

// A scene object or component: owns the life token its weak handles (Ref<T>) watch. Objects
// are never copied or moved, since handles and the hierarchy hold their addresses.
class Object {
  public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // False once the scene has removed the object (its handles then read as empty).
    bool alive() const { return life_->alive; }
    const std::shared_ptr<const LifeToken>& lifeToken() const { return constLife_; }

  private:
    friend class Scene;

    // Called by the scene when the object is removed; handles read as empty from then on.
    void EndLife() { life_->alive = false; }

    std::shared_ptr<LifeToken> life_;
    std::shared_ptr<const LifeToken> constLife_ = life_;
};

}  // namespace bq
