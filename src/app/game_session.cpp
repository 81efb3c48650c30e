#include "app/game_session.h"

#include "debug/view/debug_options.h"
#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "platform/services/local_notification_scheduler.h"
#include "platform/services/simulated_ad_network.h"
#include "platform/services/simulated_review_client.h"
#if !defined(__EMSCRIPTEN__)
#include "platform/services/appstream_review_client.h"
#include "platform/services/systemd_notification_scheduler.h"
#endif
#include "platform/store/key_value_store.h"
#include "platform/text/number_culture.h"
#include "platform/ui/event_system.h"
#include "scene/game_assets.h"
#include "scene/game_scene.h"

namespace bq {

GameSession::GameSession(const SessionOptions& options, std::shared_ptr<const GameAssets> assets)
    : options_(options), assets_(std::move(assets)), runtime_(std::make_unique<Runtime>(options.seed)) {
    Runtime& runtime = *runtime_;
    runtime.screenWidth = options.screenWidth;
    runtime.screenHeight = options.screenHeight;
    runtime.dpi = options.dpi;
    runtime.platform = options.platform;
    if (options.systemClock) {
        if (options.clock) runtime.wallClock().ShiftTo(*options.clock);
    } else {
        runtime.wallClock().Set(options.clock.value_or(WallClock::SystemNow()));
    }

    // The store first: everything else may read it while it is made.
    std::shared_ptr<KeyValueStore> store;
    if (options.dataDir.empty()) {
        store = std::make_shared<KeyValueStore>();
    } else {
        runtime.SetDataDirectory(options.dataDir);
        store = std::make_shared<KeyValueStore>(options.dataDir);
    }
    runtime.Provide(store);
    // Everything set during a frame is committed at its end, so a killed process loses at
    // most the frame in flight; pause and quit also checkpoint the log file.
    KeyValueStore* committed = store.get();
    Runtime* owner = &runtime;
    runtime.AddStageHandler(FrameStage::EndOfFrame, [committed, owner] {
        // Outside a frame this is a pause or the quit: fold the write-ahead log in as well.
        const bool leaving = !owner->inFrame();
        if (committed->hasPendingChanges() || leaving) committed->Commit(leaving);
    });
    runtime.Provide(std::make_shared<NumberCulture>(NumberCulture::Current()));
    // The device's notification scheduler: the user's timers in a window played by hand, a
    // recording one for drivers and tests. Both keep their pending list in the store.
    // A browser tab starts no programs: the page keeps the recording scheduler and the
    // simulated store.
#if !defined(__EMSCRIPTEN__)
    if (options.desktopServices) {
        SystemdNotificationScheduler::Setup setup;
        setup.iconName = BQ_APP_ID;  // the packaging installs the icon under the application id
        runtime.Provide<LocalNotificationScheduler>(
            std::make_shared<SystemdNotificationScheduler>(store.get(), std::move(setup)));
        runtime.Provide<StoreReviewClient>(std::make_shared<AppStreamReviewClient>(BQ_APP_ID));
    } else
#endif
    {
        runtime.Provide(std::make_shared<LocalNotificationScheduler>(store.get()));
        runtime.Provide<StoreReviewClient>(
            std::make_shared<SimulatedReviewClient>([owner] { return owner->time().unscaledTimeAsDouble; }));
    }
    if (assets_->sounds) runtime.Provide<SoundBank>(assets_->sounds);
    Input::Install(runtime);
    EventSystem::Install(runtime).keepsDrawList = options.drawn;
    // No network is reached: advertisements come from the local simulation, whose overlays are
    // part of the game's UI. It stays uninitialised without a well-formed app key.
    SimulatedAdNetwork::Install(runtime, options.ads);

    const GameAssets& data = *assets_;
    runtime.RegisterScene(std::string(kGameSceneName),
                          [&data](Scene& scene) { BuildGameScene(scene, data); });
    runtime.LoadScene(std::string(kGameSceneName));
    // The debug panel's options, once per process: they outlive restarts and scene reloads.
    DebugOptions::StartUp();
}

// The runtime removes its objects with their hooks while the services still exist; the
// store, released after them, commits what they stored and closes.
GameSession::~GameSession() = default;

}  // namespace bq
