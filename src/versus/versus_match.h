#pragma once
// The versus mode: matchmaking, the timed lift battle against a bot, results and rewards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "character/character_controller.h"
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/routine/routine.h"
#include "platform/runtime/action.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object_template.h"
#include "platform/runtime/ref.h"
#include "util/kilo_formatter.h"
#include "versus/rematch_button.h"
#include "versus/versus_difficulty.h"
#include "versus/versus_records.h"

namespace bq {

class Button;
class CameraRig;
class Canvas;
class GameObject;
class LiftBattlePlayerInfo;
class LiftObject;
class Powerup;
class Text;
class Transform;

// The whole versus mode on one scene object, which is active exactly while the mode is open.
// It banks the player's muscle, finds an opponent (its difficulty from the history of past
// opponents), shows the match card, runs the timed battle with the opponent's bot, pays the
// result into the banked muscle and gives the main game back.
//
// The mode's screens, texts and buttons are the scene's widgets, handed over as fields; the
// HUD pieces it hides and the lose screen's rematch button are reached through `Hud` and the
// rematch hooks, so the rules never depend on the HUD's classes.
class VersusMatch : public Component {
  public:
    using VersusMatchEnemyStat = bq::VersusMatchEnemyStat;
    using PastEnemtStats = bq::PastEnemtStats;
    using Difficulty = VersusMatchEnemyStat::Difficulty;

    // Where the mode is, for the screens, the bot player and the driver's dump.
    enum class State { Closed, Searching, Card, Ready, Battle, Won, Lost };

    // The current opponent: its record in the history and its live character (never saved).
    struct CurrentEnemy {
        std::size_t record = 0;  // index in PastEnemyStats
        std::shared_ptr<CharacterController::Character> InstancedCharacter;
    };

    // The HUD pieces the mode hides while it is open, given by the scene.
    struct HudPieces {
        Ref<GameObject> OnboardUI;            // the tap hint
        Ref<GameObject> PowerupButtonHolder;  // the powerup side buttons
        Ref<Canvas> IdleCanvas;               // the lifting screen
    };

    Ref<GameObject> MatchScreen;                       // match card screen
    Ref<GameObject> WinScreen;                         // win screen
    Ref<GameObject> LoseScreen;                        // lose screen
    Ref<CameraRig> vcam;                               // the versus camera rig
    Ref<GameObject> BattleScreen;                      // battle HUD
    std::vector<Color> EnemyColors;                    // dress colours to draw the opponent's from
    Ref<Transform> Background;                         // backdrop shown while the match card is up
    std::int32_t s_Muscle = 0;                         // the player's muscle banked while open
    Ref<Button> FightButton;                           // interactable once the opponent is ready
    Ref<Transform> SpawnPointPlayer;                   // where the player stands
    Ref<Transform> SpawnPointEnemy;                    // where the opponent stands
    Ref<LiftBattlePlayerInfo> PlayerInfo;              // the match card
    Ref<Transform> MatchingSilhouette;                 // shown while an opponent is searched for
    std::string fakeUsernames;                         // opponent names, one per line
    std::vector<std::string> FakeUsernames;            // the names of fakeUsernames
    Ref<Text> PlayerMuscleText;                        // battle counter of the player
    Ref<Text> EnemyMuscleText;                         // battle counter of the opponent
    std::vector<VersusMatchEnemyStat> PastEnemyStats;  // the opponent history, oldest first
    Ref<RematchButton> RematchPowerup;                 // rematch-with-a-powerup button of the lose screen
    Vector3 SpawnPointPlayerOriginalPos;               // spawn point positions taken at set-up
    Vector3 SpawnPointEnemyOriginalPos;
    std::int32_t TotalGainedMuscle = 0;            // reward of the last battle
    Template winconfetti;                          // confetti, made on the winner
    Ref<Text> timerText;                           // battle clock
    Ref<GameObject> ClickToStart;                  // the tap-to-start prompt
    std::vector<Ref<Powerup>> ActivePowerups;      // powerups held paused for the next battle
    float timer = 0;                               // seconds left in the battle
    Ref<Text> WinMultiplierText;                   // doubled reward on the win screen
    Ref<Button> WinMultiplierButton;               // the double-the-reward (rewarded ad) button's button
    std::vector<Ref<Text>> GainingTexts;           // reward texts on the result screens
    std::int32_t hardPlayerPerXLevel = 3;          // win streak that brings a Hard opponent; remote
    std::int32_t easyPlayersInRow = 2;             // run of Easy opponents that brings a Medium one; remote
    std::optional<CurrentEnemy> currentEnemyStat;  // the current opponent, or none
    std::int32_t easyPlayerMissClickChance = 60;   // percent of the bot's attempts that miss
    std::int32_t mediumPlayerMissClickChance = 40;
    std::int32_t hardPlayerMissClickChance = 20;
    bool started = false;  // one-time set-up done
    Color AdvantageColor = Color::green();
    Color DisadvantageColor = Color::red();
    Color MediumColor = Color::yellow();
    Ref<Button> winReturnHomeButton;  // return-home button of the win screen

    // Scene wiring beyond the mode's own widgets.
    HudPieces Hud;
    Ref<GameObject> CloseButton;     // leaves from the match card and the lose screen
    float defaultBattleLength = 45;  // seconds, unless the remote "VersusMatchTime" says otherwise
    float battleCameraZoom = 1.8f;   // the player's camera distance during the battle, times this
    Action<const Ref<LiftObject>&> BattleItemShown;  // the battle HUD shows the player's weight
    Action<State> StateChanged;                      // the mode moved on (screens, camera)

    void OnEnable() override;
    void Update() override;

    // Opens the versus screen and starts matchmaking; a rematch calls it again while open.
    void ShowVersusMatch();
    // The fight button: starts the battle.
    void StartBattle();
    // The clock ran out: decides, shows and records the result.
    void EndBattle();
    // Pays the reward into the banked muscle and gives the main game back.
    void CloseVersusMatch();
    // The win screen's doubling: a rewarded ad, then twice the reward and home.
    void MultiplyWinMuscle();
    // Fights the same opponent again (after a loss, with a powerup).
    void Rematch();
    // The rematch button's outcome: a granted powerup is held for the rematch, then it starts.
    void RematchPowerupStatus(bool obj);
    // Stores the history under "VersusMatchStats".
    void SaveVersusMatchStats();

    VersusMatchEnemyStat& GetEasyEnemy();
    VersusMatchEnemyStat& GetMediumEnemy();
    VersusMatchEnemyStat& GetHardEnemy();

    State state() const { return state_; }
    bool isOpen() const { return state_ != State::Closed; }
    // The current opponent's record and character, or nullptr.
    VersusMatchEnemyStat* CurrentStat();
    const VersusMatchEnemyStat* CurrentStat() const;
    CharacterController* Opponent() const;

  private:
    void SetUp();
    Routine Matchmaking();
    Routine LiftBattle();
    Routine BotBehaviour(std::size_t record);
    Routine WaitForPowerup();
    void BuildOpponent(VersusMatchEnemyStat& stat);
    void FillCardSide(bool player, const CharacterController& character);
    void ColourCard(Difficulty difficulty);
    void Separate(CharacterController& player, CharacterController& opponent, float dt);
    void RemoveOpponent(bool keepForNextOpening);
    VersusMatchEnemyStat& MakeEnemy(Difficulty difficulty);
    std::int32_t MissChance(Difficulty difficulty) const;
    void SetState(State state);
    CharacterController* Player() const;
    // The powerups the mode holds and lets go (taken for a rematch, ended at the close).
    void ResumeHeldPowerups();
    void ClearHeldPowerups();
    void RemoveAllPowerups();
    // After a loss: the rematch button offers a powerup the player has been introduced to.
    void OfferRematch();
    // The winner's confetti falls until the next battle or the close; it loops for ever, so
    // left behind it would fall around the player at home and its tweens would pile up.
    void RemoveConfetti();

    State state_ = State::Closed;
    std::int32_t maxMuscleBeforeOpening_ = 0;  // the stored record, given back at the close
    float maxScoreHeightBeforeOpening_ = 0;
    std::optional<Vector3> cameraPositionBeforeBattle_;  // the player's camera point, local
    Ref<Powerup> lastRematchPowerup_;  // held for the latest rematch; a later press needs a new one
    Ref<GameObject> confetti_;         // on the last battle's winner, until the next one or the close
    ShownAmount playerShown_;
    ShownAmount enemyShown_;
    std::vector<Bounds> theirBounds_;  // Separate's boxes of the opponent's pieces (kept: no allocating)
    SkinnedBoxCorners myCorners_;      // Separate's corners of the bodies (kept the same way)
    SkinnedBoxCorners theirCorners_;
};

}  // namespace bq
