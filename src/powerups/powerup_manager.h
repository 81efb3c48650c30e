#pragma once
// The powerup catalogue, the running powerups and the schedule of their offers.

#include <memory>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/runtime/action.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "powerups/powerup_class.h"
#include "powerups/powerup_records.h"
#include "powerups/powerup_screens.h"

namespace bq {

class CharacterController;
class GameObject;
class Powerup;

// The single owner of the powerup catalogue and the running powerups. On its first frame it
// merges the remote catalogue and the saved use counts into the designer's entries, makes the
// side buttons of the powerups already introduced and starts the two offer sequences: the
// first offers (each powerup introduced once its level is reached) and the endless rotation
// over the introduced ones.
class PowerupManager : public Component {
  public:
    using PowerupClass = bq::PowerupClass;
    using PowerupsRemote = bq::PowerupsRemote;

    static inline Ref<PowerupManager> instance;

    std::vector<std::shared_ptr<PowerupClass>> ActivePowerups;  // one entry per running activation
    std::vector<std::shared_ptr<PowerupClass>> Powerups;        // designer: the catalogue, one per kind
    float buttonRefreshTimer = 45;     // extra seconds before a used side button returns; remote
    float lastTimeOfferShowed = 0;     // scene time of the last offer popup
    int OfferSpawnCycleDelay = 60;     // seconds between rotation popups; remote; negative: no rotation
    int DelayBetweenOfferLoops = 120;  // extra seconds before the rotation starts over; remote
    std::vector<Ref<GameObject>> PowerupButtons;  // the side buttons made so far
    std::shared_ptr<PowerupScreens> screens;      // the HUD's buttons and popup; set by the scene
    Action<Powerup&> PowerupStarted;              // after each activation (the HUD adds its indicator)
    Action<Powerup&> PowerupEnded;                // when a running powerup finishes

    void Awake() override;
    void Start() override;

    // Starts one activation of the entry on the player's character and returns the running
    // object (empty, logged, when there is no character or no template). Activations of one
    // powerup may overlap; each has its own timer and indicator.
    Ref<Powerup> ActivatePowerup(const std::shared_ptr<PowerupClass>& powerup);
    // Ends every running powerup on its next frame (paused ones too) and empties ActivePowerups.
    void RemoveAllPowerups();
    // Freezes or releases every running powerup (the versus battle holds them).
    void PausePowerups();
    void ResumePowerups();
    // Writes the catalogue to the saved key "Powerups" as compact JSON.
    void SavePowerups();
    // A side button for every introduced powerup, in catalogue order.
    void CreatePowerupButtons();
    // Shows the button again once the powerup's time and buttonRefreshTimer have passed.
    Routine ReactiveButton(Ref<GameObject> button, float Poweruptime);
    // The first offer of every powerup, in catalogue order, once the level reaches its own.
    Routine WaitForOfferPopups();
    // The endless offer rotation over the introduced powerups.
    Routine OfferPopupSpawnCycle();

    // The catalogue entry named `name`, or nullptr.
    std::shared_ptr<PowerupClass> Find(std::string_view name) const;
    // The running powerups, in activation order (finished ones left out).
    std::vector<Powerup*> RunningPowerups() const;

  private:
    void MergeRemoteCatalogue();
    void MergeSavedProgress();
    // Game time for the offer spacing: one clock for every reading, the scene's.
    float OfferClock() const;
    // The popup is closed and no versus match is open.
    bool OfferMayShow() const;
    std::int32_t Level() const;
    Ref<GameObject> AddSideButton(const std::shared_ptr<PowerupClass>& entry);
    std::vector<Ref<Powerup>> running_;  // every activation's object, for pausing and the dump
};

}  // namespace bq
