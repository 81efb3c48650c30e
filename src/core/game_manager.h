#pragma once
// The game manager: the centre of the running game.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "character/character_controller.h"
#include "core/object_skip_offer_records.h"
#include "core/offline_earn.h"
#include "core/skip_offer_screen.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/math/gradient.h"
#include "platform/routine/routine.h"
#include "platform/runtime/action.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object_template.h"
#include "platform/runtime/ref.h"

namespace bq {

class CameraRig;
class Material;
class Transform;
class VersusMatch;

// The scene component at the centre of the game: owns the money, the item groups, the skip
// offers, the offline record and the player's character record. At creation it caps the
// resolution, takes its remote tuning and wires the item groups; on its first frame it loads
// the saved state and spawns the player's character; every frame it feeds the sky with the
// character's height. Everything else reaches it through `instance`.
class GameManager : public Component {
  public:
    using ItemGroup = bq::ItemGroup;
    using OfflineEarn = bq::OfflineEarn;
    using ObjectSkipOfferData = bq::ObjectSkipOfferData;
    using ObjectSkipOfferRemote = bq::ObjectSkipOfferRemote;

    static inline Ref<GameManager> instance;

    std::shared_ptr<ItemGroup> WeightGroup;              // the group named "Weight", found at creation
    std::shared_ptr<ItemGroup> GeneticGroup;             // the group named "Genetic", found at creation
    std::vector<std::shared_ptr<ItemGroup>> itemGroups;  // designer: every group, shop order
    bool CharacterLoaded = false;                        // the player has a saved profile
    std::shared_ptr<CharacterController::Character> playerCharacter;  // set by the load
    Template CharacterPrefab;                                         // designer: template of every character
    Ref<Transform> CharacterSpawnPoint;     // designer: where the player's character stands
    Ref<CameraRig> VirtualCamera;           // designer: the main view's rig
    Ref<bq::VersusMatch> VersusMatch;       // designer: the versus battle controller
    Ref<Transform> LevelEnvironment;        // designer: root of the level scenery
    float ItemCostMultiplier = 1;           // on every item cost; remote at creation
    bool blockClicks = false;               // no lifts, taps or camera gestures
    Ref<Transform> Earth;                   // designer: a scenery object
    std::vector<Gradient> SkyboxGradients;  // designer: [0] and [1] are the sky's ramps
    std::shared_ptr<OfflineEarn> offlineEarn = std::make_shared<OfflineEarn>();  // the last departure
    std::vector<ObjectSkipOfferData> ObjectSkipOffers;  // designer; replaced and merged at creation
    std::shared_ptr<SkipOfferScreen> skipOfferScreen;   // the skip offer window; set by the scene
    Action<const std::shared_ptr<Unlockable>&> NewItemUnlockedAction;  // an item unlocked the first time
    Action<> SellButtonAction;                                         // after every sale
    // A stored departure was read back on return: the offline earnings window offers what it
    // earned up to the instant of the return (given along, so a wait for the versus mode to
    // close earns nothing extra).
    Action<const OfflineEarn&, const DateTimeOffset&> OfflineEarningAction;
    // For the screens, which subscribe; the game runs the same without any.
    Action<std::int32_t> MuscleSoldAction;  // a sale with the muscle sold, before the muscle empties
    Action<double> MoneyChangedAction;      // the money, after every accepted change
    Action<> ReturningPlayerLoadedAction;   // the load found a saved profile: the HUD may show
    Action<> OpenCharacterCreatorAction;    // a new player: the creator window opens (the load
                                            // waits until a screen subscribes to it)
    std::int32_t lastHeight = 0;            // whole-unit head height last given to the sky
    double _totalCurrency = 0;              // designer initial money; behind TotalCurrency

    // The money. Every change goes through the setter, which stores it at once as text in the
    // current number culture under "TotalCurrency".
    // A value that is no finite number (NaN, an infinity) is refused with a warning and the
    // money stays: one bad sum must never poison the saved game.
    double TotalCurrency() const { return _totalCurrency; }
    void SetTotalCurrency(double value);
    // The one way money is spent: takes `amount` when the money covers it and says whether it
    // did. Refuses (false, money unchanged) an amount above the money, a negative one and one
    // that is no finite number. Every purchase calls it, the bot's included.
    bool TrySpend(double amount);
    // The player's character, or nullptr before it is made (or when the template has none).
    CharacterController* PlayerController() const;
    // The player's level: `LastUnlocked` of the weight group (-1 before it is found).
    std::int32_t UnlockedItemToLevel() const;
    // The first group named exactly `name`, or nullptr.
    std::shared_ptr<ItemGroup> GetItemGroup(const std::string& name) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;

    // Loads money, profile and character state, spawns the player's character and loads every
    // item group. Called once, on the first frame.
    void LoadSave();
    // Waits for a screen to take OpenCharacterCreatorAction, then raises it.
    Routine CharacterCreator();
    // Turns all the player's muscle into money, raises MuscleSoldAction (the HUD flies up to
    // ten money icons to the counter), empties the muscle and runs SellButtonAction.
    void SellMuscles();
    // The object skip offer schedule: once the character is loaded it offers the absence, then
    // makes each offer of ObjectSkipOffers in turn, a while after its trigger weight is
    // unlocked, and saves the list under "ObjectSkipOffers" as offers are made or used up.
    Routine WaitForSkipOffer();
    // Writes the live offer list, indented, under "ObjectSkipOffers".
    void SaveSkipOffers();
    // Offers what was earned while the game was away: reads and consumes the stored
    // "OfflineEarn" record and raises OfflineEarningAction with it. While the versus mode is
    // open (it holds "VersusMatch" in the ad facade's PauseInterstitialJobs) the offer waits,
    // record and all, until the mode closes: muscle granted during a battle would be lost.
    void ShowOfflineEarning();

    // The selection callbacks of the two groups: the weight group's puts the selected lift
    // object into the character's first hand; the genetic group's does nothing.
    void SellectItemActionWeight();
    void SellectItemActionGenetic();

  private:
    // Reads, consumes and offers the stored record as of the return at `returnedAt`.
    void OfferOfflineEarning(const DateTimeOffset& returnedAt);
    // Waits for the versus mode to close, then offers the stored record.
    Routine OfferOfflineEarningAfterVersus();
    // The application is being left with a loaded character: the offline record is filled and
    // stored and the reminder notifications are scheduled here.
    void RecordDeparture();
    void CapResolution();
    void LoadSkipOffers();
    // The skip offer's money rule: money and unsold muscle reach half the item's price.
    bool MoneyCoversHalfOf(const Unlockable& item) const;
    // The powerup offer popup or the versus mode is up: a skip offer waits for it.
    bool OtherOfferWindowShown() const;
    // The sky material of the runtime, or nullptr when the scene has none.
    Material* SkyMaterial() const;
    void SpawnPlayerCharacter(const PlayerInfo& profile);

    bool offlineOfferWaiting_ = false;  // an offer waits for the versus mode to close
    DateTimeOffset offlineReturnedAt_;  // the latest return while it waits
};

}  // namespace bq
