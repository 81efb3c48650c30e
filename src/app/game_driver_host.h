#pragma once
// The game's side of the headless driver: runs, restarts, the state dump and the bot.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "platform/headless/driver_host.h"
#include "platform/ui/control_registry.h"

namespace bq {

class AnalyticsRecorder;
class HeadlessDriver;
class RecordingAudio;
class RecordingHaptics;
struct PlayerProfileAsset;

// Drives GameSessions for the headless driver. The recorders are the process's analytics and
// haptics observers and its recording audio output; the dump reports what they saw and heard
// since the last dump.
class GameDriverHost : public DriverHost {
  public:
    GameDriverHost(SessionOptions options, std::shared_ptr<const GameAssets> assets,
                   std::shared_ptr<AnalyticsRecorder> analytics, std::shared_ptr<RecordingHaptics> haptics,
                   std::shared_ptr<RecordingAudio> sounds = nullptr);
    ~GameDriverHost() override;

    Runtime& runtime() override { return session_->runtime(); }
    void Restart() override;
    nlohmann::ordered_json Dump() override;
    // "bot MINUTES [PLAYER]" runs the bot as one of the players of players.json.
    bool RunGameCommand(const DriverCommand& command, std::string& error) override;
    std::vector<std::string> GameCommandNames() const override {
        return {"ad", "bot", "muscle", "review", "set", "call"};
    }

    // The driver the bot taps through; set by whoever owns both.
    void SetDriver(HeadlessDriver* driver) { driver_ = driver; }
    // Lets the bot play `minutes` of game time as `player` (the greedy bot when null), printing
    // a line per game minute (to standard error in a driver run: standard output carries the
    // dumps). A player with sessions leaves the game between them while the wall clock moves
    // on; `afterStep` runs after each of the bot's steps (the balance report samples there)
    // and ends the play early by returning false.
    void RunBot(double minutes, std::ostream& out, const PlayerProfileAsset* player = nullptr,
                const std::function<bool()>& afterStep = {});
    // The player `--bot` and `bot` play when none is named.
    const PlayerProfileAsset& DefaultPlayer() const;

  private:
    // An advertisement on screen: the bot watches a rewarded one to its end and closes an
    // interstitial after the player's reaction time; until then it lets a frame pass. True
    // while there is one (nothing else on screen can be pressed).
    bool BotAdOverlay(const PlayerProfileAsset& player);
    // The bot's side buttons and the offline window: it collects offline muscle (tripled for
    // an ad if the player does) and presses every side button with free uses, or for an ad
    // while one is ready if the player takes offers. True when it pressed something (the press
    // ran its frames).
    bool BotPowerups(const PlayerProfileAsset& player);
    // Answers the rating prompt (five stars) and a powerup offer popup (taken while an ad is
    // ready if the player takes offers, declined otherwise); the popup opens over the skip
    // offer and the offline window, so taps meant for those would only land on it.
    bool BotOfferPopup(const PlayerProfileAsset& player);
    // Leaves the game at the end of a session and comes back at the next: pause, the wall
    // clock moved on, resume with focus. The offline window then waits for the bot.
    void BotAway(const PlayerProfileAsset& player);
    SessionOptions options_;
    std::shared_ptr<const GameAssets> assets_;
    std::shared_ptr<AnalyticsRecorder> analytics_;
    std::shared_ptr<RecordingHaptics> haptics_;
    std::shared_ptr<RecordingAudio> sounds_;
    std::unique_ptr<GameSession> session_;
    HeadlessDriver* driver_ = nullptr;
    float botCloseSeenAt_ = -1;  // game time the bot first saw an ad's close button; -1: not yet
    // The controls the bot asks about every frame, kept between frames (see ControlName).
    ControlName rateStar_{"rate.star:5"};
    ControlName offerWatch_{"powerup.offer.watch"};
    ControlName offerNoThanks_{"powerup.offer.nothanks"};
    ControlName offlineTriple_{"offline.triple"};
    ControlName offlineCollect_{"offline.collect"};
    // A side button's control by its powerup's name, made the first time the bot asks.
    struct PowerupControl {
        std::string powerup;
        ControlName control;
    };
    std::vector<PowerupControl> powerupControls_;
    ControlName& PowerupControlOf(const std::string& powerup);
};

}  // namespace bq
