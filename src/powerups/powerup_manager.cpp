/*
 * Merges remote settings and saved progress into the catalogue, starts powerups on the player's
 * character and schedules their offers. Two routines share the popup: one introduces entries by
 * level, the other rotates over them once popupShowed is set on all. They space themselves through
 * lastTimeOfferShowed, and the rotation also holds back while ActivePowerups has entries. That
 * list holds catalogue entries and is shortened by Powerup::Finished, while running_ holds weak
 * handles to the objects themselves for pausing and ending them.
 */
#include "powerups/powerup_manager.h"

#include <algorithm>

#include "character/character_controller.h"
#include "core/game_manager.h"
#include "core/remote_keys.h"
#include "platform/json/json_record.h"
#include "platform/math/quaternion.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/single_instance.h"
#include "platform/store/key_value_store.h"
#include "powerups/powerup.h"
#include "versus/versus_match.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "powerups";
constexpr std::string_view kSavedKey = "Powerups";
// While a powerup runs the rotation looks again this often.
constexpr float kRunningPowerupRetrySeconds = 5;

JsonReadSettings CatalogueReadSettings() {
    JsonReadSettings settings;
    settings.ignoreNullValues = true;
    return settings;
}

}  // namespace

void PowerupManager::Awake() {
    // A second manager removes its own object and leaves the registered one in place.
    if (!RegisterSingleInstance(instance, this)) Destroy(&gameObject());
}

// The remote delays are read before the routines start, because OfferPopupSpawnCycle tests its
// delay at once and ends for good when it is negative. Both merges must precede
// CreatePowerupButtons, which relies on the saved popupShowed.
void PowerupManager::Start() {
    lastTimeOfferShowed = OfferClock();
    buttonRefreshTimer = Read(RemoteKeys::PowerupButtonReactiveTime);
    OfferSpawnCycleDelay = Read(RemoteKeys::OfferSpawnCycleDelay);
    DelayBetweenOfferLoops = Read(RemoteKeys::DelayBetweenOfferLoops);
    MergeRemoteCatalogue();
    MergeSavedProgress();

    // The buttons of the powerups introduced in earlier runs come first: the first-offer
    // sequence runs at once up to its first wait and may introduce one right now, and that one
    // gets its button from the sequence when its popup closes, not a second one from here.
    CreatePowerupButtons();
    StartRoutine(WaitForOfferPopups());
    StartRoutine(OfferPopupSpawnCycle());
}

void PowerupManager::MergeRemoteCatalogue() {
    const std::string remote(Read(RemoteKeys::Powerups));
    if (remote.empty()) return;
    auto data =
        FromJsonOrLog<PowerupsRemote>(remote, CatalogueReadSettings(), kModule, "remote \"Powerups\"");
    if (!data) return;
    for (const PowerupClassRecord& entry : data->powerups) {
        // Entries are matched by name only, so remote data can retune a known powerup but cannot
        // add one; unknown names are skipped.
        const std::shared_ptr<PowerupClass> match = Find(entry.powerupName);
        if (!match) continue;
        match->freeGive = entry.freeGive;
        match->description = entry.description;
        match->timer = entry.timer;
        match->ShowPowerupPopupAfterLevel = entry.ShowPowerupPopupAfterLevel;
    }
}

void PowerupManager::MergeSavedProgress() {
    const std::string saved = runtime().Get<KeyValueStore>().GetString(kSavedKey);
    if (saved.empty()) return;
    auto data = FromJsonOrLog<PowerupsRemote>(saved, CatalogueReadSettings(), kModule, "stored \"Powerups\"");
    if (!data) return;
    for (const PowerupClassRecord& entry : data->powerups) {
        const std::shared_ptr<PowerupClass> match = Find(entry.powerupName);
        if (!match) continue;
        // Only progress is taken back. The save also holds the description, timer, level and
        // freeGive, but those stay as the designer or the remote catalogue set them, so an old
        // save cannot bring back outdated tuning.
        match->usedAmount = entry.usedAmount;
        match->freeUsedAmount = entry.freeUsedAmount;
        match->popupShowed = entry.popupShowed;
    }
}

std::shared_ptr<PowerupManager::PowerupClass> PowerupManager::Find(std::string_view name) const {
    // The first match wins, so of two entries with the same name the later one would get neither
    // remote values nor progress.
    for (const auto& entry : Powerups) {
        if (entry && entry->powerupName == name) return entry;
    }
    return nullptr;
}

Ref<Powerup> PowerupManager::ActivatePowerup(const std::shared_ptr<PowerupClass>& powerup) {
    if (!powerup) return {};
    GameManager* game = GameManager::instance.Get();
    CharacterController* player = game ? game->PlayerController() : nullptr;
    if (!player) {
        Log::Warning(kModule,
                     "powerup '" + powerup->powerupName + "' not started: there is no player character");
        return {};
    }
    if (!powerup->powerup) {
        Log::Warning(kModule, "powerup '" + powerup->powerupName + "' has no template to run");
        return {};
    }
    // The copy has to sit under the player before Init runs, since a powerup finds its character
    // by searching its parents.
    GameObject* copy = Instantiate(powerup->powerup, &player->transform());
    Powerup* running = copy ? copy->GetComponent<Powerup>() : nullptr;
    if (!running) {
        Log::Warning(kModule,
                     "the template of powerup '" + powerup->powerupName + "' has no Powerup on its root");
        if (copy) Destroy(copy);
        return {};
    }
    running->Init(powerup);
    copy->transform().SetLocalPosition(Vector3::zero());
    copy->transform().SetLocalRotation(Quaternion::Identity());
    powerup->workingPowerup = running;
    // Handles of destroyed powerups are dropped here, which keeps the list from growing with each
    // activation.
    std::erase_if(running_, [](const Ref<Powerup>& p) { return !p; });
    running_.emplace_back(running);
    // Listeners run after Init, so the timer is already set, but before the entry is added to
    // ActivePowerups.
    PowerupStarted.Invoke(*running);
    // Added once per activation, even if the entry is already listed: two overlapping runs give
    // two entries, and each end removes one.
    ActivePowerups.push_back(powerup);
    return running;
}

std::vector<Powerup*> PowerupManager::RunningPowerups() const {
    std::vector<Powerup*> out;
    for (const Ref<Powerup>& p : running_) {
        // A finished powerup can still have a live handle until its object is removed, so both
        // conditions are checked. The result is a snapshot of raw pointers, to be used at once and
        // not kept across frames.
        if (p && !p->finished()) out.push_back(p.Get());
    }
    return out;
}

void PowerupManager::RemoveAllPowerups() {
    // Every activation, not only each entry's latest: two overlapping ones of a kind both end.
    // A paused one is released, or it would never reach its end.
    for (Powerup* running : RunningPowerups()) {
        // With no time left, the next Update goes through Finished, so each kind still undoes its
        // own effect and PowerupEnded still fires.
        running->Timer = 0;
        running->pause = false;
    }
    ActivePowerups.clear();
}

void PowerupManager::PausePowerups() {
    for (Powerup* running : RunningPowerups()) running->pause = true;
}

void PowerupManager::ResumePowerups() {
    for (Powerup* running : RunningPowerups()) running->pause = false;
}

void PowerupManager::SavePowerups() {
    PowerupsRemote record;
    record.powerups.reserve(Powerups.size());
    for (const auto& entry : Powerups) {
        // The cast copies just the stored part of the entry; templates, colours and the running
        // object stay out of the save.
        if (entry) record.powerups.push_back(static_cast<const PowerupClassRecord&>(*entry));
    }
    runtime().Get<KeyValueStore>().SetString(kSavedKey, ToJson(record));
}

Ref<GameObject> PowerupManager::AddSideButton(const std::shared_ptr<PowerupClass>& entry) {
    if (!screens) return {};
    Ref<GameObject> button = screens->MakeSideButton(entry);
    // Only buttons that were really made are recorded. The new button is still hidden, and the
    // caller decides when it appears.
    if (button) PowerupButtons.push_back(button);
    return button;
}

void PowerupManager::CreatePowerupButtons() {
    for (const auto& entry : Powerups) {
        if (!entry || !entry->popupShowed) continue;
        if (Ref<GameObject> button = AddSideButton(entry)) button->SetActive(true);
    }
}

Routine PowerupManager::ReactiveButton(Ref<GameObject> button, float Poweruptime) {
    // The wait is fixed when the routine starts: a refresh time of 45 and a 30 second powerup
    // bring the button back after 75 seconds. The button may be destroyed meanwhile, hence the
    // check afterwards.
    co_await Seconds(buttonRefreshTimer + Poweruptime);
    if (button) button->SetActive(true);
}

float PowerupManager::OfferClock() const {
    return runtime().time().timeSinceLevelLoad;
}

bool PowerupManager::OfferMayShow() const {
    if (screens && screens->OfferShown()) return false;
    const GameManager* manager = GameManager::instance.Get();
    // A missing game manager or match does not block offers; only a match whose object is active
    // does.
    return !manager || !manager->VersusMatch || !manager->VersusMatch->gameObject().activeInHierarchy();
}

std::int32_t PowerupManager::Level() const {
    const GameManager* manager = GameManager::instance.Get();
    // Without a game manager the level is -1, so an entry that asks for level 0 or higher keeps
    // waiting.
    return manager ? manager->UnlockedItemToLevel() : -1;
}

Routine PowerupManager::WaitForOfferPopups() {
    if (!screens) {
        Log::Warning(kModule, "no HUD for the powerup offers: no first offers");
        co_return;
    }
    for (;;) {
        // The list is rebuilt each round from popupShowed, so an entry introduced in the last
        // round drops out and the routine ends once none is left.
        std::vector<std::shared_ptr<PowerupClass>> waiting;
        for (const auto& entry : Powerups) {
            if (entry && !entry->popupShowed) waiting.push_back(entry);
        }
        if (waiting.empty()) co_return;

        std::shared_ptr<PowerupClass> entry;
        // The first entry in catalogue order whose level is reached wins, not the one with the
        // lowest level. With required levels 3 and 1 at level 2, the second entry is offered. The
        // references stay valid across the wait because the locals live in the routine's frame.
        co_await Until([this, &waiting, &entry] {
            const std::int32_t level = Level();
            for (const auto& candidate : waiting) {
                if (candidate->ShowPowerupPopupAfterLevel <= level) {
                    entry = candidate;
                    return true;
                }
            }
            return false;
        });
        screens->ShowOffer(entry);
        // The popup marks its entry; should it fail to open, the entry still counts as
        // introduced, or this sequence would offer it again within the same frame forever.
        if (!entry->popupShowed) {
            entry->popupShowed = true;
            SavePowerups();
        }
        lastTimeOfferShowed = OfferClock();

        // The side button is made only after the popup has closed and no match is open, when it is
        // known whether the player took the offer.
        co_await Until([this] { return OfferMayShow(); });
        Ref<GameObject> button = AddSideButton(entry);
        if (!button) continue;
        const bool taken =
            std::find(ActivePowerups.begin(), ActivePowerups.end(), entry) != ActivePowerups.end();
        // If the powerup is running, its button stays hidden and returns through the same delay as
        // a used one.
        if (taken) {
            StartRoutine(ReactiveButton(button, static_cast<float>(entry->timer)));
        } else {
            button->SetActive(true);
        }
    }
}

Routine PowerupManager::OfferPopupSpawnCycle() {
    // Any negative delay switches the rotation off (-1 is the documented value; others would
    // otherwise show popups back to back).
    if (OfferSpawnCycleDelay < 0) co_return;
    if (!screens) co_return;
    // Empty slots count as introduced, so they cannot hold the rotation back forever.
    co_await Until([this] {
        return std::all_of(Powerups.begin(), Powerups.end(),
                           [](const auto& e) { return !e || e->popupShowed; });
    });
    co_await Until([this] { return screens->InPlay(); });

    for (;;) {
        co_await Until([this] { return OfferMayShow(); });
        // The stamp is read anew at each check. With a delay of 60 and a stamp of 100, the popup
        // has to wait until the clock is past 160.
        co_await Until([this] {
            return OfferClock() > lastTimeOfferShowed + static_cast<float>(OfferSpawnCycleDelay) &&
                   !screens->OfferShown();
        });
        if (!ActivePowerups.empty()) {
            // Moving the stamp makes the full delay count from this look: seen running at 200 with
            // a delay of 60, the next look comes after 260.
            lastTimeOfferShowed = OfferClock();
            co_await Seconds(kRunningPowerupRetrySeconds);
            continue;
        }

        std::vector<std::shared_ptr<PowerupClass>> introduced;
        for (const auto& entry : Powerups) {
            if (entry && entry->popupShowed) introduced.push_back(entry);
        }
        // The catalogue never changes while the game runs: with nothing in it there is never
        // anything to offer.
        if (introduced.empty()) co_return;

        const std::shared_ptr<PowerupClass> last = screens->OfferedLast();
        std::shared_ptr<PowerupClass> chosen = introduced.front();
        if (last) {
            const auto found = std::find(introduced.begin(), introduced.end(), last);
            // An entry that is not in the list gives -1, so i + 1 is 0 and the rotation begins at
            // the front. Of three entries, index 0 leads to 1, while index 2 leads past the end:
            // the front one is kept and the extra loop delay applies.
            const std::ptrdiff_t i = found == introduced.end() ? -1 : found - introduced.begin();
            if (i + 1 < static_cast<std::ptrdiff_t>(introduced.size())) {
                chosen = introduced[static_cast<std::size_t>(i + 1)];
            } else {
                co_await Seconds(DelayBetweenOfferLoops);
            }
        }

        // Checked again because a match or another popup may have opened during the loop delay.
        co_await Until([this] { return OfferMayShow(); });
        screens->ShowOffer(chosen);
        // Waiting for the popup to close makes the next delay count from its closing, not its
        // opening.
        co_await Until([this] { return !screens->OfferShown(); });
        lastTimeOfferShowed = OfferClock();
    }
}

}  // namespace bq
