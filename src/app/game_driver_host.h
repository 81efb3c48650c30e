#pragma once
// The game's side of the headless driver: runs, restarts, the state dump and the bot.

#include <functional>
#include <memory>

#include "app/game_session.h"
#include "platform/headless/driver_host.h"

namespace bq {

class AnalyticsRecorder;
class HeadlessDriver;
class RecordingAudio;
class RecordingHaptics;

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
    // "bot MINUTES" runs the greedy bot.
    bool RunGameCommand(const DriverCommand& command, std::string& error) override;
    std::vector<std::string> GameCommandNames() const override { return {"ad", "bot"}; }

    // The driver the bot taps through; set by whoever owns both.
    void SetDriver(HeadlessDriver* driver) { driver_ = driver; }
    // Lets the greedy bot play `minutes` of game time, printing a line per game minute (to
    // standard error in a driver run: standard output carries the dumps).
    void RunBot(double minutes, std::ostream& out);

  private:
    // The bot's powerups, ads and the rating prompt: it watches a rewarded ad to its end, closes
    // interstitials, gives five stars, takes an offer when an ad is ready, declines it
    // otherwise, and presses every side button with free uses. True when it pressed something
    // (the press ran its frames).
    bool BotPowerups();
    SessionOptions options_;
    std::shared_ptr<const GameAssets> assets_;
    std::shared_ptr<AnalyticsRecorder> analytics_;
    std::shared_ptr<RecordingHaptics> haptics_;
    std::shared_ptr<RecordingAudio> sounds_;
    std::unique_ptr<GameSession> session_;
    HeadlessDriver* driver_ = nullptr;
};

}  // namespace bq
