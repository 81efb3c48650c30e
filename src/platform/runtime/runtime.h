#pragma once
// One run of the game: the scene, its clock and services, and the frame loop.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/routine/routine_scheduler.h"
#include "platform/runtime/random.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/service_locator.h"
#include "platform/runtime/stage_handlers.h"
#include "platform/runtime/time.h"
#include "platform/runtime/wall_clock.h"

namespace bq {

enum class RuntimePlatform { Desktop, Android, IPhone };

// One run of the game, driven by a front end (the desktop window or the headless driver)
// that calls Frame once per frame and forwards the application's pause, focus and quit.
// Owns the scene, the time, the random source, the wall clock, the routines, the stage
// handlers of the layers above (input, tweens, animation, drawing, the store) and the
// services. Single-threaded: everything runs on the thread that calls Frame.
class Runtime {
  public:
    explicit Runtime(uint32_t seed = Random::kDefaultSeed);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    // Ends the run: every object is removed with its hooks (OnDisable, OnDestroy) while the
    // services still exist; then the services go, last provided first.
    ~Runtime();

    // One frame of realDt seconds, in this order (kept, and tested):
    //   1. FrameStage::Input handlers: the frame's touches and pointer are latched;
    //   2. Start of every component enabled since the last frame (Awake and OnEnable ran
    //      when it was made or activated);
    //   3. Update of every active and enabled component, in creation order; components
    //      added during the pass wait for the next frame, destroyed ones are skipped;
    //   4. routines resume, in the order they were started: next-frame, Seconds (scaled),
    //      RealSeconds and condition waits; waits begun during this frame wait for the next;
    //   5. FrameStage::Tweens handlers;
    //   6. FrameStage::Animation handlers (animation events are raised here);
    //   7. LateUpdate, as in stage 3;
    //   8. FrameStage::Draw handlers;
    //   9. objects and components destroyed during the frame are removed (OnDisable,
    //      OnDestroy), a requested scene load happens, then FrameStage::EndOfFrame handlers
    //      run (the store commits the frame's changes there).
    void Frame(float realDt);
    bool inFrame() const { return inFrame_; }

    int AddStageHandler(FrameStage stage, std::function<void()> handler) {
        return stages_.Add(stage, std::move(handler));
    }
    void RemoveStageHandler(int id) { stages_.Remove(id); }

    // Application lifecycle, forwarded by the front end. Each hook goes to every active and
    // enabled component in creation order. EndOfFrame handlers then run after Pause(true)
    // and after Quit, so what the hooks saved is committed: those handlers must be safe to
    // run outside a frame.
    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();
    // Quit was called (by the front end or by game code); the front end ends its loop.
    bool quitRequested() const { return quitRequested_; }

    // Scenes are builders registered by name. LoadScene removes every object not marked
    // DontDestroyOnLoad (with hooks), builds the named scene with creation work held back
    // until the build returns, and restarts timeSinceLevelLoad. Inside a frame it takes
    // effect in stage 9; outside, at once. An unknown name is logged and ignored.
    void RegisterScene(const std::string& name, std::function<void(Scene&)> build);
    void LoadScene(const std::string& name);
    void ReloadScene() { LoadScene(scene_->name()); }

    Scene& scene() { return *scene_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    WallClock& wallClock() { return wallClock_; }
    RoutineScheduler& routines() { return routines_; }
    ServiceLocator& services() { return services_; }

    template <class T>
    void Provide(std::shared_ptr<T> service) {
        services_.Provide<T>(std::move(service));
    }
    template <class T>
    T* Find() const {
        return services_.Find<T>();
    }
    template <class T>
    T& Get() const {
        return services_.Get<T>();
    }

    // Where saved data and the log file ("brawnquest.log") live; opens the log file there.
    void SetDataDirectory(const std::filesystem::path& directory);
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
    static constexpr const char* kLogFileName = "brawnquest.log";

    // The screen as game code sees it; the front end keeps these current.
    int screenWidth = 1080;   // pixels
    int screenHeight = 1920;  // pixels
    float dpi = 160;          // dots per inch
    bool fullScreen = true;
    int targetFrameRate = -1;  // frames per second the front end aims for; -1 = unlimited
    RuntimePlatform platform = RuntimePlatform::Desktop;
    // Render resolution change requested by game code (the front end renders at it).
    void SetResolution(int width, int height, bool fullscreen = true);

  private:
    void LoadSceneNow(const std::string& name);

    ServiceLocator services_;
    Time time_;
    Random random_;
    WallClock wallClock_;
    RoutineScheduler routines_;
    StageHandlers stages_;
    std::map<std::string, std::function<void(Scene&)>> sceneBuilders_;
    std::optional<std::string> pendingScene_;
    std::filesystem::path dataDirectory_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    // Last, so it goes first: components may use everything above while they are removed.
    std::unique_ptr<Scene> scene_;
};

}  // namespace bq
