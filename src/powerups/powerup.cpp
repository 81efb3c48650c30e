/*
 * Runs the life shared by timed powerups: starting takes the duration and shows the object,
 * unpaused frames count down, and a frame that begins with no time left ends it.
 */
#include "powerups/powerup.h"

#include <algorithm>

#include "core/game_services.h"
#include "platform/runtime/runtime.h"
#include "powerups/powerup_manager.h"

namespace bq {

void Powerup::Init(const std::shared_ptr<PowerupClass>& connected) {
    connectedClass = connected;
    Timer = connected ? static_cast<float>(connected->timer) : 0.0f;
    gameObject().SetActive(true);
    PlaySound(runtime(), "powerup_start");
}

void Powerup::Update() {
    if (pause) return;
    // The frame that uses up the time only counts down; the end follows on the next unpaused one.
    if (Timer > 0) {
        Timer -= runtime().time().deltaTime;
    } else {
        Finished();
    }
    InheritUpdate();
}

void Powerup::Finished() {
    if (finished_) return;
    finished_ = true;
    StopAllRoutines();
    PlaySound(runtime(), "powerup_end");
    if (PowerupManager* manager = PowerupManager::instance.Get()) {
        auto& running = manager->ActivePowerups;
        // Erases a single entry, so an overlapping activation of the same powerup keeps its own.
        // RemoveAllPowerups may have emptied the list already.
        if (auto it = std::find(running.begin(), running.end(), connectedClass); it != running.end()) {
            running.erase(it);
        }
        manager->PowerupEnded.Invoke(*this);
    }
    Destroy(&gameObject());
}

CharacterController* Powerup::Character() const {
    return gameObject().GetComponentInParent<CharacterController>();
}

}  // namespace bq
