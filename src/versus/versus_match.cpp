/*
 * Runs a lifting battle between the player and a computer-driven opponent, from the search through
 * the match card and the timed battle to the payout. ShowVersusMatch banks the player's muscle and
 * starts Matchmaking; StartBattle starts LiftBattle, which runs BotBehaviour beside it and
 * finishes in EndBattle; CloseVersusMatch pays out and puts the player back. The steps are guarded
 * by state_, and currentEnemyStat ties the opponent's character to its record in PastEnemyStats.
 * While the mode is open the player's count is only the battle score, and the real amount waits in
 * s_Muscle.
 */
#include "versus/versus_match.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ads/sdk_manager.h"
#include "character/lift_object.h"
#include "core/game_manager.h"
#include "core/game_services.h"
#include "core/remote_keys.h"
#include "items/item_group.h"
#include "items/unlockable.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/json/json_record.h"
#include "platform/render/camera_rig.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/transform.h"
#include "platform/services/analytics_client.h"
#include "platform/store/key_value_store.h"
#include "platform/text/number_text.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/text.h"
#include "powerups/powerup.h"
#include "powerups/powerup_manager.h"
#include "util/kilo_formatter.h"
#include "util/saturating.h"
#include "versus/lift_battle_player_info.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "versus";
// The history is stored under this key, so a renamed key would leave the saved battles unread.
constexpr std::string_view kStatsKey = "VersusMatchStats";
// Opening adds this name to the pause list and closing removes it, so both must use the same text.
constexpr std::string_view kPauseJob = "VersusMatch";
constexpr std::string_view kBicepTag = "Bicep";

using Difficulty = VersusMatchEnemyStat::Difficulty;

int Level() {
    // Without a game manager the analytics events carry level -1.
    return GameManager::instance ? GameManager::instance->UnlockedItemToLevel() : -1;
}

void Show(const Ref<GameObject>& object, bool shown) {
    // An empty reference is skipped, so a scene that lacks one of these objects still runs through
    // the same steps.
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

void Show(const Ref<Transform>& transform, bool shown) {
    if (Transform* t = transform.Get()) t->gameObject().SetActive(shown);
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (Text* t = text.Get()) t->text = value;
}

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (Button* b = button.Get()) b->interactable = interactable;
}

// The names of the resource: one a line, carriage returns of Windows line ends dropped and
// blank lines skipped, so no opponent is ever drawn without a name.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t begin = 0;
    // After a closing newline begin equals the size; substr then gives an empty line, which is
    // skipped as blank, and end + 1 ends the loop. "Ann\r\n\nBob" gives "Ann" and "Bob".
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool blank = line.find_first_not_of(" \t") == std::string::npos;
        if (!blank) names.push_back(std::move(line));
        begin = end + 1;
    }
    return names;
}

// A press that begins this frame: a new touch, or the primary mouse button going down.
bool PressBegan(const Runtime& run) {
    const Input* input = run.Find<Input>();
    // With no input source no press is ever seen, so LiftBattle stays at its click-to-start wait.
    if (input == nullptr) return false;
    for (const Touch& touch : input->touches()) {
        if (touch.phase == TouchPhase::Began) return true;
    }
    return input->GetMouseButtonDown(0);
}

std::string SecondsPerLift(const CharacterController& character) {
    // A character without a lift upgrade is shown with one second per lift, "1.00 SEC".
    const float value = character.LiftUpgrade ? character.LiftUpgrade->Value() : 1.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f SEC", static_cast<double>(value));
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Opening and matchmaking

VersusMatchEnemyStat* VersusMatch::CurrentStat() {
    // The record is found by index on each call, because PastEnemyStats grows with push_back and a
    // kept pointer could dangle. Null means no opponent is chosen or the index lies outside the
    // history.
    if (!currentEnemyStat || currentEnemyStat->record >= PastEnemyStats.size()) return nullptr;
    return &PastEnemyStats[currentEnemyStat->record];
}

const VersusMatchEnemyStat* VersusMatch::CurrentStat() const {
    if (!currentEnemyStat || currentEnemyStat->record >= PastEnemyStats.size()) return nullptr;
    return &PastEnemyStats[currentEnemyStat->record];
}

CharacterController* VersusMatch::Opponent() const {
    // Null both before an opponent is chosen and when its character could not be built or is gone,
    // so callers test this and not currentEnemyStat alone.
    if (!currentEnemyStat || !currentEnemyStat->InstancedCharacter) return nullptr;
    return currentEnemyStat->InstancedCharacter->characterController.Get();
}

CharacterController* VersusMatch::Player() const {
    GameManager* manager = GameManager::instance.Get();
    return manager != nullptr ? manager->PlayerController() : nullptr;
}

void VersusMatch::SetState(State state) {
    // StateChanged is raised for real changes only, and after state_ is set, so a listener that
    // asks for the state gets the new one.
    if (state_ == state) return;
    state_ = state;
    StateChanged(state);
}

void VersusMatch::OnEnable() {
    SetUp();
}

void VersusMatch::SetUp() {
    // Both OnEnable and ShowVersusMatch come here. A second run would take the spawn points'
    // current places for the original ones and load the stored history over the one in memory.
    if (started) return;
    started = true;
    if (SpawnPointPlayer) SpawnPointPlayerOriginalPos = SpawnPointPlayer->position();
    if (SpawnPointEnemy) SpawnPointEnemyOriginalPos = SpawnPointEnemy->position();
    FakeUsernames = SplitNames(fakeUsernames);
    // Values below 1 are replaced by the defaults here, before they are kept in the two members
    // that Matchmaking reads.
    const DifficultyRules rules =
        DifficultyRules::Checked(Read(RemoteKeys::HardPlayerPerXLevel), Read(RemoteKeys::EasyPlayersInRow));
    hardPlayerPerXLevel = rules.hardPlayerPerXLevel;
    easyPlayersInRow = rules.easyPlayersInRow;

    // A history that does not read is set aside in the log and the mode starts a new one; the
    // next battle's save replaces it.
    const std::string saved = runtime().Get<KeyValueStore>().GetString(kStatsKey);
    // An empty string means that nothing is stored yet; it is not parsed, so a first start logs no
    // error.
    if (!saved.empty()) {
        if (auto history = FromJsonOrLog<PastEnemtStats>(saved, JsonReadSettings{}, kModule,
                                                         "stored \"VersusMatchStats\"")) {
            PastEnemyStats = std::move(history->PastEnemyStats);
        }
    }
}

void VersusMatch::ShowVersusMatch() {
    CharacterController* player = Player();
    GameManager* manager = GameManager::instance.Get();
    if (player == nullptr || manager == nullptr) {
        Log::Warning(kModule, "the versus screen needs the player's character; not opened");
        return;
    }
    // Read before SetState below changes the answer. It separates a first opening, which banks the
    // player's values, from a rematch, which must not.
    const bool fromClosed = !isOpen();
    AnalyticsClient::Event("EnteredVersus", Level());
    RemoveConfetti();
    // OnEnable may not have run before the first opening, and the original spawn positions are
    // needed a few lines down.
    SetUp();
    Show(Hud.OnboardUI, false);
    // Once per opening: a rematch reopens an open mode, and the close removes one name.
    if (fromClosed && SDKManager::instance)
        SDKManager::instance->PauseInterstitialJobs.emplace_back(kPauseJob);
    manager->blockClicks = true;

    if (CameraRig* rig = vcam.Get()) rig->SetEnabled(true);
    Show(MatchScreen, true);
    Show(Background, true);
    Show(WinScreen, false);
    Show(LoseScreen, false);
    Show(BattleScreen, false);
    Show(CloseButton, true);
    // The spawn points go back to their recorded places before the characters are put on them.
    if (SpawnPointPlayer) SpawnPointPlayer->SetPosition(SpawnPointPlayerOriginalPos);
    if (SpawnPointEnemy) SpawnPointEnemy->SetPosition(SpawnPointEnemyOriginalPos);
    Show(Hud.PowerupButtonHolder, false);
    SetInteractable(FightButton, false);
    Show(MatchingSilhouette, false);

    // A rematch keeps the muscle banked at the first opening; the lost battle's count is not
    // the player's. While open the store keeps the banked values, so a game ended mid-match
    // comes back with the muscle the player had.
    if (fromClosed) {
        // Banking has to come before SetMuscle(1) further down, or the player's real amount would
        // be replaced by 1. holdSavedProgress is also set first, so that the reset does not reach
        // the store.
        s_Muscle = player->Muscle();
        maxMuscleBeforeOpening_ = player->MaxMuscle();
        maxScoreHeightBeforeOpening_ = player->MaxScoreHeight();
        player->holdSavedProgress = true;
    }
    if (SpawnPointPlayer) {
        player->transform().SetPositionAndRotation(SpawnPointPlayer->position(),
                                                   SpawnPointPlayer->rotation());
    }
    player->IdleClickEnabled = false;
    player->SetMuscle(1);
    if (Hud.IdleCanvas) Hud.IdleCanvas->SetEnabled(false);
    FillCardSide(true, *player);

    // An opponent is still here after a rematch or when the mode was closed before the fight, and
    // is then used again. Without one, currentEnemyStat is cleared so that Matchmaking searches.
    if (CharacterController* opponent = Opponent()) {
        // Undoes the hiding that CloseVersusMatch does for a waiting opponent.
        if (!opponent->Hands.empty()) {
            if (Transform* holder = opponent->Hands.front().HandPointNonParent.Get())
                holder->gameObject().SetActive(true);
        }
        // The opponent is a child of its spawn point, so local zero puts it back on the spot after
        // Separate has pushed it away.
        opponent->transform().SetLocalPosition(Vector3::zero());
    } else {
        currentEnemyStat.reset();
    }

    gameObject().SetActive(true);
    // With an opponent kept, the state is Card at once and the SetState in Matchmaking changes
    // nothing. Otherwise it is Searching, and StartBattle refuses until the card is ready.
    SetState(currentEnemyStat ? State::Card : State::Searching);
    StartRoutine(Matchmaking());
}

// Finds and builds an opponent when there is none, then holds both counts at 1 for as long as the
// card is up. With an opponent already there it skips the wait and the new record.
Routine VersusMatch::Matchmaking() {
    if (!currentEnemyStat) {
        Show(MatchingSilhouette, true);
        co_await Seconds(runtime().random().Range(1.0f, 3.0f));
        GameManager* manager = GameManager::instance.Get();
        // The members go through Checked once more, so a value below 1 set there after SetUp
        // cannot reach ChooseDifficulty.
        const Difficulty difficulty =
            ChooseDifficulty(PastEnemyStats, DifficultyRules::Checked(hardPlayerPerXLevel, easyPlayersInRow));
        switch (difficulty) {
            case Difficulty::Easy:
                GetEasyEnemy();
                break;
            case Difficulty::Medium:
                GetMediumEnemy();
                break;
            case Difficulty::Hard:
                GetHardEnemy();
                break;
        }
        // The Get...Enemy call has just appended its record, so the last index is the new one.
        // This must be set before BuildOpponent, which writes the built character into
        // currentEnemyStat.
        currentEnemyStat = CurrentEnemy{PastEnemyStats.size() - 1, nullptr};
        if (manager != nullptr) BuildOpponent(PastEnemyStats.back());
        Show(MatchingSilhouette, false);
        if (CharacterController* opponent = Opponent()) FillCardSide(false, *opponent);
    } else {
        if (CharacterController* opponent = Opponent()) opponent->SetMuscle(1);
        Show(MatchingSilhouette, false);
    }
    // The button is enabled even if the opponent could not be built; StartBattle checks for the
    // character and ignores the press.
    SetInteractable(FightButton, true);
    if (const VersusMatchEnemyStat* stat = CurrentStat()) ColourCard(stat->difficulty);
    SetState(State::Card);

    // The loop ends when LiftBattle clears blockClicks or the state leaves Card. Until then lifts
    // made on the card do not add up.
    while (GameManager::instance && GameManager::instance->blockClicks && state_ == State::Card) {
        if (CharacterController* player = Player()) player->SetMuscle(1);
        if (CharacterController* opponent = Opponent()) opponent->SetMuscle(1);
        co_await NextFrame{};
    }
}

// Appends the record of the next opponent, derived from the player's lift level and selected
// weight. The returned reference holds only until the next push_back on the history.
VersusMatchEnemyStat& VersusMatch::MakeEnemy(Difficulty difficulty) {
    VersusMatchEnemyStat stat;
    stat.matchID = static_cast<std::int32_t>(std::min<std::size_t>(PastEnemyStats.size(), INT32_MAX));
    stat.difficulty = difficulty;
    GameManager* manager = GameManager::instance.Get();
    CharacterController* player = Player();
    const std::int32_t level = player && player->LiftUpgrade ? player->LiftUpgrade->UpgradeLevel : 0;
    // An Easy opponent gets the player's own lift level, the others one more: at level 4 that is 4
    // or 5. At the type's limit the level stays there.
    stat.LiftSpeedLevel = difficulty == Difficulty::Easy ? level : SaturatingAdd(level, std::int32_t{1});
    if (manager && manager->WeightGroup && !manager->WeightGroup->items.empty()) {
        const auto& items = manager->WeightGroup->items;
        const auto found = std::find(items.begin(), items.end(), manager->WeightGroup->SellectedItem);
        // If the selected weight is not in the list, the first one counts as the player's. With
        // index 2 of 5, Easy takes weight 1, Medium 2 and Hard 3.
        const std::size_t own = found == items.end() ? 0 : static_cast<std::size_t>(found - items.begin());
        stat.HoldingObject = items[OpponentWeightIndex(difficulty, own, items.size())]->name;
    }
    // The record counts as a loss until EndBattle sets the result, so an opponent never fought
    // breaks a win streak.
    stat.winByPlayer = false;
    PastEnemyStats.push_back(std::move(stat));
    return PastEnemyStats.back();
}

VersusMatchEnemyStat& VersusMatch::GetEasyEnemy() {
    return MakeEnemy(Difficulty::Easy);
}

VersusMatchEnemyStat& VersusMatch::GetMediumEnemy() {
    return MakeEnemy(Difficulty::Medium);
}

VersusMatchEnemyStat& VersusMatch::GetHardEnemy() {
    return MakeEnemy(Difficulty::Hard);
}

// Creates the opponent's character and gives it a name, a colour, a hand and the weight named in
// the record. The caller must have checked GameManager::instance and set currentEnemyStat, since
// both are dereferenced here.
void VersusMatch::BuildOpponent(VersusMatchEnemyStat& stat) {
    GameManager& manager = *GameManager::instance;
    // After this return or the one below, Opponent() stays null. The record remains in the history
    // as not won, and the next opening clears currentEnemyStat and searches again.
    if (!manager.CharacterPrefab || !SpawnPointEnemy) {
        Log::Error(kModule, "no character template or opponent spawn point: the opponent is missing");
        return;
    }
    Ref<Transform> spawn = SpawnPointEnemy;
    const Template& prefab = manager.CharacterPrefab;
    GameObject* copy = scene().Instantiate(
        [&prefab, spawn](Scene& s, Transform* parent) {
            GameObject* root = prefab(s, parent);
            if (root != nullptr)
                root->transform().SetPositionAndRotation(spawn->position(), spawn->rotation());
            return root;
        },
        SpawnPointEnemy.Get());
    CharacterController* opponent = copy ? copy->GetComponent<CharacterController>() : nullptr;
    if (opponent == nullptr) {
        Log::Error(kModule, "the character template has no CharacterController: the opponent is missing");
        if (copy) Destroy(copy);
        return;
    }
    copy->name = "Opponent";
    Random& random = runtime().random();
    bq::PlayerInfo profile;
    // The upper bound is left out of the range, as in the index draws below, so this gives 0 or 1.
    profile.characterGender = random.Range(0, 2);
    if (!FakeUsernames.empty()) {
        profile.playerName = FakeUsernames[static_cast<std::size_t>(
            random.Range(0, static_cast<int>(std::min<std::size_t>(FakeUsernames.size(), INT32_MAX))))];
    } else {
        profile.playerName = "Rival";
    }
    currentEnemyStat->InstancedCharacter = opponent->LoadPlayer(profile);
    if (opponent->DressMaterial && !EnemyColors.empty()) {
        opponent->DressMaterial->color =
            EnemyColors[static_cast<std::size_t>(random.Range(0, static_cast<int>(EnemyColors.size())))];
    }
    // The opponent lifts with the other hand, mirroring the player.
    if (!opponent->Hands.empty()) {
        // The front hand is the one that lifts. Its flag is cleared before the reversal and set on
        // the new front after it; with a single hand the flag simply ends up true.
        opponent->Hands.front().avaible = false;
        std::reverse(opponent->Hands.begin(), opponent->Hands.end());
        opponent->Hands.front().avaible = true;
    }
    std::shared_ptr<LiftObjectData> weight;
    if (manager.WeightGroup) {
        for (const auto& item : manager.WeightGroup->items) {
            if (item->name == stat.HoldingObject) {
                // The cast gives null for an item that is not a lift object, and the fallback
                // after the loop then applies as if the name had not been found.
                weight = std::dynamic_pointer_cast<LiftObjectData>(item);
                break;
            }
        }
        // A stored or renamed weight that is not in the list: the opponent lifts what the player does.
        if (!weight) weight = std::dynamic_pointer_cast<LiftObjectData>(manager.WeightGroup->SellectedItem);
    }
    opponent->IdleClickEnabled = false;
    opponent->SetMuscle(1);
    // The weight goes into the front hand, so this must follow the reversal above.
    if (!opponent->Hands.empty()) opponent->ChangeLiftObject(weight, opponent->Hands.front());
}

void VersusMatch::FillCardSide(bool player, const CharacterController& character) {
    LiftBattlePlayerInfo* card = PlayerInfo.Get();
    if (card == nullptr) return;
    const LiftObject* held = character.InstanciedLiftObject.Get();
    // With no weight in hand the gain reads "0" and the preview below keeps what it showed before.
    // A gain of 1234 reads "1.23k".
    const std::int32_t gain = held && held->ObjectInfo ? held->ObjectInfo->MuscleGain : 0;
    SetText(player ? card->PlayerMuscleText : card->EnemyMuscleText, KiloFormatter::numStr(gain));
    SetText(player ? card->PlayerClickSpeedText : card->EnemyClickSpeedText, SecondsPerLift(character));
    Preview3D* view = (player ? card->PlayerItemView : card->EnemyItemView).Get();
    if (view != nullptr && held != nullptr && held->ObjectInfo) {
        view->model = held->ObjectInfo->Prefab;
        view->targetRotation = held->ItemUIRot;
        view->cameraDistance = held->ItemUIScale;
        view->Refresh();
    }
}

void VersusMatch::ColourCard(Difficulty difficulty) {
    LiftBattlePlayerInfo* card = PlayerInfo.Get();
    if (card == nullptr) return;
    // The colours show who is favoured: on Easy the player's texts get the advantage colour, on
    // Hard the opponent's do. Medium leaves both sides at the same colour.
    Color mine = MediumColor;
    Color theirs = MediumColor;
    if (difficulty == Difficulty::Hard) {
        mine = DisadvantageColor;
        theirs = AdvantageColor;
    } else if (difficulty == Difficulty::Easy) {
        mine = AdvantageColor;
        theirs = DisadvantageColor;
    }
    for (const Ref<Text>& text : {card->PlayerMuscleText, card->PlayerClickSpeedText}) {
        if (text) text->color = mine;
    }
    for (const Ref<Text>& text : {card->EnemyMuscleText, card->EnemyClickSpeedText}) {
        if (text) text->color = theirs;
    }
}

// ---------------------------------------------------------------------------------------------
// The battle

void VersusMatch::StartBattle() {
    // LiftBattle moves the state on to Ready, so presses after that are refused here and do not
    // start a second battle.
    if (state_ != State::Card || !Opponent()) {
        Log::Warning(kModule, "fight pressed with no opponent ready; ignored");
        return;
    }
    StartRoutine(LiftBattle());
}

// Goes through three phases: it sets up the battle screen, waits for a press with both counts held
// at 1, then counts the timer down and calls EndBattle.
Routine VersusMatch::LiftBattle() {
    GameManager* manager = GameManager::instance.Get();
    Show(Hud.OnboardUI, true);
    AnalyticsClient::Event("VersusStarted", Level());
    Show(MatchScreen, false);
    Show(Background, false);
    Show(CloseButton, false);
    if (CharacterController* player = Player()) BattleItemShown(player->InstanciedLiftObject);
    // The designers' length (assets/versus.json) stands wherever the remote one is missing or
    // unusable; a battle of no time would end before the first lift.
    const RemoteKey<int>& key = RemoteKeys::VersusMatchTime;
    // The designed length is rounded to whole seconds and then brought into the key's range: 29.6
    // becomes 30 if the range allows it.
    const int designed = static_cast<int>(
        std::clamp(std::lround(defaultBattleLength), static_cast<long>(key.min), static_cast<long>(key.max)));
    timer = static_cast<float>(Read(key, designed));
    SetText(timerText, std::to_string(static_cast<int>(timer)));
    Show(ClickToStart, true);
    Show(BattleScreen, true);
    Show(Hud.PowerupButtonHolder, true);
    // From here the opponent counts as used: CloseVersusMatch destroys it instead of keeping it
    // for the next opening.
    if (VersusMatchEnemyStat* stat = CurrentStat()) stat->played = true;
    // This also ends the loop in Matchmaking that holds both counts at 1.
    if (manager) manager->blockClicks = false;
    // EndBattle locks the hands of both characters, so after a rematch they must be opened again
    // before anyone can lift.
    if (CharacterController* player = Player(); player && !player->Hands.empty())
        player->Hands[0].avaible = true;
    if (CharacterController* opponent = Opponent(); opponent && !opponent->Hands.empty())
        opponent->Hands[0].avaible = true;
    SetState(State::Ready);

    while (!PressBegan(runtime())) {
        if (CharacterController* player = Player()) player->SetMuscle(1);
        if (CharacterController* opponent = Opponent()) opponent->SetMuscle(1);
        co_await NextFrame{};
    }

    Show(Hud.OnboardUI, false);
    CharacterController* player = Player();
    CharacterController* opponent = Opponent();
    if (player && opponent && player->CameraCenter && opponent->CameraCenter) {
        // The camera's centre goes halfway between the two lifters: centres at 0 and 4 give 2.
        // CloseVersusMatch restores the default.
        player->CameraCenter->SetPosition(
            Vector3::Lerp(player->CameraCenter->position(), opponent->CameraCenter->position(), 0.5f));
    }
    // The player's own camera frames one lifter: it steps back so both are in view.
    if (player && player->CameraPosition) {
        // Saved once per opening. Taking it again at a rematch would save the zoomed place and
        // zoom that: with a factor of 1.5 the second battle would stand at 2.25 times the
        // distance.
        if (!cameraPositionBeforeBattle_)
            cameraPositionBeforeBattle_ = player->CameraPosition->localPosition();
        player->CameraPosition->SetLocalPosition(*cameraPositionBeforeBattle_ * battleCameraZoom);
    }
    // Powerups that WaitForPowerup paused start to run here, together with the battle, and not
    // while the card or the start prompt is up.
    ResumeHeldPowerups();
    if (CameraRig* rig = vcam.Get()) rig->SetEnabled(false);
    Show(ClickToStart, false);
    // The bot gets the record's index, not a reference, because the history may move in memory
    // while it waits.
    if (currentEnemyStat) StartRoutine(BotBehaviour(currentEnemyStat->record));
    SetState(State::Battle);

    while (true) {
        // Tested before the timer is lowered, so the frame that takes it to zero still updates the
        // text and the battle ends on the next one.
        if (timer <= 0) {
            EndBattle();
            co_return;
        }
        const float dt = runtime().time().deltaTime;
        // The whole second shown before this frame. Going from 5.01 to 4.99 changes 5 to 4 and
        // ticks; going from 6.01 to 5.99 does not, since 6 was showing.
        const int shownBefore = static_cast<int>(timer);
        timer -= dt;
        // The last five seconds tick.
        if (static_cast<int>(timer) != shownBefore && shownBefore <= 5 && timer > 0)
            PlaySound(runtime(), "countdown");
        // The cast drops the fraction toward zero, so a timer slightly below zero, such as -0.01,
        // shows 0.
        SetText(timerText, std::to_string(static_cast<int>(timer)));
        // Looked up again each frame, since either character may be gone after the wait.
        player = Player();
        opponent = Opponent();
        if (player && opponent) Separate(*player, *opponent, dt);
        co_await NextFrame{};
    }
}

void VersusMatch::ResumeHeldPowerups() {
    for (const Ref<Powerup>& powerup : ActivePowerups) {
        if (powerup) powerup->pause = false;
    }
}

void VersusMatch::ClearHeldPowerups() {
    // Only the list is emptied; the powerups themselves are left alone, unlike in
    // RemoveAllPowerups.
    ActivePowerups.clear();
}

void VersusMatch::RemoveAllPowerups() {
    // Paused ones too: a rematch powerup never started must not stay frozen on the character.
    if (PowerupManager* manager = PowerupManager::instance.Get()) manager->RemoveAllPowerups();
    ActivePowerups.clear();
}

void VersusMatch::OfferRematch() {
    RematchButton* button = RematchPowerup.Get();
    if (button == nullptr) return;
    std::vector<std::shared_ptr<PowerupClass>> introduced;
    if (const PowerupManager* manager = PowerupManager::instance.Get()) {
        for (const auto& entry : manager->Powerups) {
            // Powerups whose popup has not been shown are left out, so the button offers only ones
            // the player already knows.
            if (entry && entry->popupShowed) introduced.push_back(entry);
        }
    }
    // Without a powerup the player has met there is nothing to offer: no button at all.
    if (introduced.empty()) {
        button->Hide();
        return;
    }
    const int pick = runtime().random().Range(0, static_cast<int>(introduced.size()));
    button->Offer(introduced[static_cast<std::size_t>(pick)]);
}

// Gives the chance in percent that the bot lets a lift go by; BotBehaviour compares it with a roll
// from 0 to 99.
std::int32_t VersusMatch::MissChance(Difficulty difficulty) const {
    switch (difficulty) {
        case Difficulty::Easy:
            return easyPlayerMissClickChance;
        case Difficulty::Medium:
            return mediumPlayerMissClickChance;
        case Difficulty::Hard:
            return hardPlayerMissClickChance;
    }
    return 0;
}

// Plays the opponent: it waits for the current lift to end, rolls for a miss, pauses briefly and
// then clicks. It ends when the opponent or record is gone or when time is up after a click.
Routine VersusMatch::BotBehaviour(std::size_t record) {
    while (true) {
        co_await Until([this] {
            CharacterController* opponent = Opponent();
            // Without an opponent or animator the wait must end, or the routine would hang here;
            // the check after it then deals with a missing opponent.
            if (opponent == nullptr || !opponent->animator) return true;
            return !opponent->animator->GetCurrentAnimatorStateInfo(0).IsTag(kBicepTag);
        });
        if (Opponent() == nullptr || record >= PastEnemyStats.size()) co_return;
        const std::int32_t chance = MissChance(PastEnemyStats[record].difficulty);
        const int r = runtime().random().Range(0, 100);
        co_await Seconds(runtime().random().Range(0.05f, 0.1f));
        CharacterController* opponent = Opponent();
        if (opponent == nullptr) co_return;
        // With a chance of 20, rolls 0 to 19 miss and the other 80 click. A miss costs only the
        // short pause, as the next round finds no lift running and rolls again.
        if (r >= chance) {
            opponent->Click(false);
            if (timer <= 0) co_return;
        }
    }
}

// Pushes the two lifters apart while the boxes of their first renderers touch. Those two decide
// whether to push; all renderer pairs together decide how far.
void VersusMatch::Separate(CharacterController& player, CharacterController& opponent, float dt) {
    const auto& mine = player.BlendShapeSkinnedMeshRenderers;
    const auto& theirs = opponent.BlendShapeSkinnedMeshRenderers;
    if (mine.empty() || theirs.empty() || !mine.front() || !theirs.front()) return;
    // Nothing moves before the push at the end, so each renderer's box is made once (a skinned
    // box goes through every joint's corners). The bodies' corners tell most frames that the
    // lifters stand apart without making the boxes; otherwise both are made side by side.
    Bounds myFirst;
    Bounds theirFirst;
    if (myCorners_.Take(*mine.front()) && theirCorners_.Take(*theirs.front())) {
        if (SkinnedBoxCorners::SurelyApart(myCorners_, theirCorners_)) return;
        SkinnedBoxCorners::Boxes(myCorners_, theirCorners_, myFirst, theirFirst);
    } else {
        myFirst = mine.front()->worldBounds();
        theirFirst = theirs.front()->worldBounds();
    }
    if (!myFirst.Intersects(theirFirst)) return;
    theirBounds_.clear();
    for (std::size_t k = 0; k < theirs.size(); ++k) {
        const SkinnedMeshRenderer* b = theirs[k].Get();
        // A missing renderer gets an empty box so that the indexes match theirs; the loop below
        // skips it.
        theirBounds_.push_back(k == 0 ? theirFirst : b ? b->worldBounds() : Bounds{});
    }
    float overlap = 0;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const SkinnedMeshRenderer* a = mine[i].Get();
        if (a == nullptr) continue;
        const Bounds boundsA = i == 0 ? myFirst : a->worldBounds();
        for (std::size_t k = 0; k < theirs.size(); ++k) {
            if (!theirs[k]) continue;
            const Bounds& boundsB = theirBounds_[k];
            // For boxes spanning 0 to 2 and 1 to 3 on one axis, the points nearest the other's
            // centre are 2 and 1, so the pair adds 1.
            overlap +=
                Vector3::Distance(boundsA.ClosestPoint(boundsB.center), boundsB.ClosestPoint(boundsA.center));
        }
    }
    Vector3 d = player.transform().position() - opponent.transform().position();
    // Two characters on the same spot have no direction between them, and the zero vector then
    // means no push in this frame.
    d = d.Magnitude() > 0.00001f ? d.Normalized() : Vector3::zero();
    // Each lifter moves by this much in opposite directions: an overlap of 1 over 0.02 seconds
    // moves each by 0.04, or 0.08 in all.
    const Vector3 push = d * overlap * dt * 2.0f;
    player.transform().SetPosition(player.transform().position() + push);
    opponent.transform().SetPosition(opponent.transform().position() - push);
}

void VersusMatch::Update() {
    if (LiftBattlePlayerInfo* card = PlayerInfo.Get()) {
        if (card->PlayerItemView) card->PlayerItemView->color = Color::white();
        if (card->EnemyItemView) card->EnemyItemView->color = Color::white();
    }
    // Written every frame the mode is open: the kept texts format only a changed number.
    CharacterController* player = Player();
    if (Text* text = PlayerMuscleText.Get(); text && player) playerShown_.Show(*text, player->Muscle());
    CharacterController* opponent = Opponent();
    if (Text* text = EnemyMuscleText.Get(); text && opponent) enemyShown_.Show(*text, opponent->Muscle());
}

// ---------------------------------------------------------------------------------------------
// Results

void VersusMatch::EndBattle() {
    CharacterController* player = Player();
    CharacterController* opponent = Opponent();
    const std::int32_t mine = player ? player->Muscle() : 0;
    const std::int32_t theirs = opponent ? opponent->Muscle() : 0;
    // The prize is the muscle of both lifters together: 450 against 300 makes 750.
    TotalGainedMuscle = SaturatingAdd(mine, theirs);

    if (RematchButton* rematch = RematchPowerup.Get()) rematch->Hide();
    if (GameManager* manager = GameManager::instance.Get()) manager->blockClicks = true;
    Show(Hud.PowerupButtonHolder, false);
    Show(BattleScreen, false);
    // Stops the bot, so no click lands after the scores were read. LiftBattle, which called this
    // method, returns right after it.
    StopAllRoutines();
    // Written before a loss sets the total to zero, so these texts show the full amount after
    // either result.
    for (const Ref<Text>& text : GainingTexts) SetText(text, KiloFormatter::numStr(TotalGainedMuscle));

    // A tie is a loss for the player, and so is a battle with both characters missing, at 0
    // against 0.
    const bool won = mine > theirs;
    VersusMatchEnemyStat* stat = CurrentStat();
    auto lockHands = [](CharacterController* character) {
        if (character == nullptr) return;
        for (CharacterController::Hand& hand : character->Hands) hand.avaible = false;
    };
    CharacterController* winner = nullptr;
    if (won) {
        AnalyticsClient::Event("VersusWin", Level());
        PlaySound(runtime(), "win");
        if (stat) stat->winByPlayer = true;
        // Shows in advance what MultiplyWinMuscle would pay: a total of 750 reads "1.5k".
        SetText(WinMultiplierText,
                KiloFormatter::numStr(SaturatingAdd(TotalGainedMuscle, TotalGainedMuscle)));
        Show(WinScreen, true);
        lockHands(player);
        lockHands(opponent);
        if (player && player->animator) player->animator->SetTrigger("Victory");
        if (opponent && opponent->animator) opponent->animator->SetTrigger("Lose");
        winner = player;
        SetState(State::Won);
    } else {
        // With the total at zero, closing after a loss gives back just the banked muscle.
        TotalGainedMuscle = 0;
        AnalyticsClient::Event("VersusFail", Level());
        PlaySound(runtime(), "lose");
        if (stat) stat->winByPlayer = false;
        Show(LoseScreen, true);
        Show(CloseButton, true);
        OfferRematch();
        lockHands(opponent);
        lockHands(player);
        if (opponent && opponent->animator) opponent->animator->SetTrigger("Victory");
        if (player && player->animator) player->animator->SetTrigger("Lose");
        winner = opponent;
        SetState(State::Lost);
    }
    if (winner != nullptr && winconfetti) {
        RemoveConfetti();
        if (GameObject* confetti = Instantiate(winconfetti, &winner->transform())) {
            confetti_ = Ref<GameObject>(confetti);
            Transform& t = confetti->transform();
            t.SetLocalPosition(Vector3::zero());
            t.SetLocalRotation(Quaternion::Identity());
            t.SetLocalScale(Vector3::one());
            confetti->SetActive(true);
        }
    }
    ClearHeldPowerups();
    // Saving comes last so that the stored record already carries the result set above.
    SaveVersusMatchStats();
}

void VersusMatch::SaveVersusMatchStats() {
    PastEnemtStats history;
    history.PastEnemyStats = PastEnemyStats;
    runtime().Get<KeyValueStore>().SetString(kStatsKey, ToJson(history));
}

void VersusMatch::CloseVersusMatch() {
    // A second close would take another pause job off the list and set the player up again, so
    // only an open mode passes.
    if (!isOpen()) return;
    // A player with 1000 banked who won 750 leaves with 1750. The total is then zeroed so that it
    // cannot be paid twice.
    s_Muscle = SaturatingAdd(s_Muscle, TotalGainedMuscle);
    TotalGainedMuscle = 0;
    Show(Hud.PowerupButtonHolder, true);
    Show(Hud.OnboardUI, true);
    CharacterController* player = Player();
    if (player && player->CameraCenter)
        player->CameraCenter->SetLocalPosition(player->CameraCenterDefaultPosition);
    if (player && player->CameraPosition && cameraPositionBeforeBattle_)
        player->CameraPosition->SetLocalPosition(*cameraPositionBeforeBattle_);
    // Cleared so that the next opening saves the camera's place afresh.
    cameraPositionBeforeBattle_.reset();
    RemoveConfetti();
    RemoveAllPowerups();
    if (SDKManager* sdk = SDKManager::instance.Get()) sdk->RemoveOnePauseJob(kPauseJob);
    GameManager* manager = GameManager::instance.Get();
    if (player) {
        // The store takes the player's values again: the records as they were, then the payout.
        player->holdSavedProgress = false;
        player->SetMaxMuscle(maxMuscleBeforeOpening_);
        player->SetMaxScoreHeight(maxScoreHeightBeforeOpening_);
        player->SetMuscle(s_Muscle);
        player->IdleClickEnabled = true;
        if (manager && manager->CharacterSpawnPoint) {
            player->transform().SetPositionAndRotation(manager->CharacterSpawnPoint->position(),
                                                       manager->CharacterSpawnPoint->rotation());
        }
    }
    if (manager) manager->blockClicks = false;
    if (Canvas* idle = Hud.IdleCanvas.Get()) {
        idle->overrideSorting = true;
        idle->SetEnabled(true);
        idle->overrideSorting = false;
    }

    // There are three endings: with no opponent chosen the spawn point is cleared, a fought
    // opponent is destroyed, and one not yet fought is kept with its record.
    if (!currentEnemyStat) {
        // Closed during the search: nothing may be left on the opponent's spot.
        if (Transform* spawn = SpawnPointEnemy.Get()) {
            // The list of children is copied first, so that destroying them cannot disturb the
            // loop.
            for (Transform* child : std::vector<Transform*>(spawn->children())) Destroy(&child->gameObject());
        }
    } else if (const VersusMatchEnemyStat* stat = CurrentStat(); stat && stat->played) {
        if (CharacterController* opponent = Opponent()) Destroy(&opponent->gameObject());
        currentEnemyStat.reset();
    } else if (CharacterController* opponent = Opponent()) {
        // Not fought yet: it waits, hidden with the mode, for the next opening.
        if (!opponent->Hands.empty()) {
            if (Transform* holder = opponent->Hands.front().HandPointNonParent.Get())
                holder->gameObject().SetActive(false);
        }
    }
    // Opens the hand that EndBattle locked, so the player can lift again outside the mode.
    if (player && !player->Hands.empty()) player->Hands[0].avaible = true;
    SetState(State::Closed);
    gameObject().SetActive(false);
}

void VersusMatch::MultiplyWinMuscle() {
    if (state_ != State::Won) return;
    // Both buttons are off while the ad runs, so the player can neither ask for a second one nor
    // go home before the result is in.
    SetInteractable(WinMultiplierButton, false);
    SetInteractable(winReturnHomeButton, false);
    // The callback may come after this object is gone, so it holds a Ref and tests it instead of
    // using this.
    Ref<VersusMatch> self(this);
    auto callback = [self](RewardedResult::Result result) {
        VersusMatch* match = self.Get();
        // If the mode was closed or moved on during the ad, the win is already dealt with and must
        // not be doubled.
        if (match == nullptr || match->state_ != State::Won) return;
        // The buttons come back before the result is looked at, so a failed ad leaves the player
        // free to try again or go home.
        SetInteractable(match->WinMultiplierButton, true);
        SetInteractable(match->winReturnHomeButton, true);
        if (result != RewardedResult::Success) return;
        // Doubled before CloseVersusMatch below adds it to the banked muscle: 750 becomes 1500.
        match->TotalGainedMuscle = SaturatingAdd(match->TotalGainedMuscle, match->TotalGainedMuscle);
        for (const Ref<Text>& text : match->GainingTexts) {
            if (!text || !text->gameObject().activeInHierarchy()) continue;
            Tween::PunchScale(text->transform(), Vector3{0.5f, 0.5f, 0.5f}, 0.5f, 1, 0.5f);
            HapticsOf(match->runtime()).Play(HapticPreset::Success);
        }
        match->CloseVersusMatch();
    };
    SDKManager* sdk = SDKManager::instance.Get();
    if (sdk == nullptr) {
        // With no ad service the failure is reported at once, which enables the buttons again.
        callback(RewardedResult::Failed);
        return;
    }
    // Started on the SDK manager, so this component's StopAllRoutines does not end it.
    sdk->StartRoutine(sdk->ShowRewardedAd("VersusWinMuscleMultiply", callback));
}

void VersusMatch::RematchPowerupStatus(bool obj) {
    // Only a successful press on the lose screen leads to a rematch; other reports are ignored.
    if (!obj || state_ != State::Lost) return;
    StartRoutine(WaitForPowerup());
}

Routine VersusMatch::WaitForPowerup() {
    // The powerup of this press: one held for an earlier rematch does not count.
    co_await Until([this] {
        const Ref<Powerup> granted = RematchPowerup ? RematchPowerup->ActivePowerup() : Ref<Powerup>();
        return granted && granted != lastRematchPowerup_;
    });
    // The player may have closed the mode during the wait, and it must not open again by itself.
    if (state_ != State::Lost) co_return;
    Ref<Powerup> granted = RematchPowerup->ActivePowerup();
    // Held until LiftBattle calls ResumeHeldPowerups. It is also remembered, so the next press
    // waits for a different powerup.
    granted->pause = true;
    lastRematchPowerup_ = granted;
    ActivePowerups.push_back(granted);
    Rematch();
}

void VersusMatch::RemoveConfetti() {
    if (GameObject* confetti = confetti_.Get()) Destroy(confetti);
    confetti_ = {};
}

void VersusMatch::Rematch() {
    AnalyticsClient::Event("rw_VersusRematchWithPowerup", Level());
    // The same opponent and record are fought again. With played cleared, closing on the card
    // keeps the opponent waiting, and the new result replaces the loss in the record.
    if (VersusMatchEnemyStat* stat = CurrentStat()) stat->played = false;
    // The mode is still open here, so this call keeps the banked muscle and adds no second pause
    // job.
    ShowVersusMatch();
}

}  // namespace bq
