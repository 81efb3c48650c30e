#pragma once
// A running powerup: a timed effect on the character it is placed under.

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "powerups/powerup_class.h"

namespace bq {

class CharacterController;

// The base of every running powerup. A copy of a powerup's template is placed under a
// character; it counts its own time down every frame and undoes its effect when the time is
// up. While `pause` is set it neither counts down nor applies its per-frame effect (the versus
// battle holds a powerup taken for a rematch until its first tap).
class Powerup : public Component {
  public:
    float Timer = 0;                               // seconds left
    Ref<GameObject> Visual;                        // designer: the template's look; not driven by code
    std::shared_ptr<PowerupClass> connectedClass;  // the catalogue entry it runs for
    bool pause = false;                            // frozen: no countdown, no per-frame effect

    // Starts the effect for `connected`: takes its duration and shows the object. Kinds add
    // their effect after calling the base.
    virtual void Init(const std::shared_ptr<PowerupClass>& connected);
    // The kind's per-frame effect; runs also in the frame in which the powerup finished.
    virtual void InheritUpdate() {}
    // Ends the powerup: kinds undo their effect, then call the base, which stops its
    // sequences, takes its entry out of the running list and removes the object. Runs once;
    // later calls do nothing.
    virtual void Finished();
    // Always true; kept for the kinds, none of which asks it.
    virtual bool Condution() { return true; }

    void Update() override;

    // Finished has run (the object goes at the end of the frame).
    bool finished() const { return finished_; }
    // The character this powerup runs on: the one it is placed under, or nullptr.
    CharacterController* Character() const;

  protected:
    // Another activation of the same kind still runs on this powerup's character. Overlapping
    // activations of one kind share one effect, so only the last one to end may undo it.
    template <class Kind>
    bool OtherActivationRunning() const;

  private:
    bool finished_ = false;
};

}  // namespace bq

#include "character/character_controller.h"

namespace bq {

template <class Kind>
bool Powerup::OtherActivationRunning() const {
    const CharacterController* character = Character();
    if (!character) return false;
    for (const Kind* other : character->gameObject().GetComponentsInChildren<Kind>(true)) {
        if (other != this && !other->finished()) return true;
    }
    return false;
}

}  // namespace bq
