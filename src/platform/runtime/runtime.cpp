/*
 * Drives one run of the game: each frame mixes handler stages with the scene's own passes in a
 * fixed order, then removes what was destroyed and performs a scene load asked for meanwhile.
 * inFrame_ decides whether LoadScene acts at once or waits in pendingScene_. Pause, Focus and Quit
 * reach the live components directly, without waiting for a stage.
 */
#include "platform/runtime/runtime.h"

#include <cassert>
#include <utility>

#include "platform/runtime/log.h"

namespace bq {

Runtime::Runtime(uint32_t seed) : random_(seed), scene_(std::make_unique<Scene>(*this)) {}

Runtime::~Runtime() {
    // Objects go first because their OnDisable and OnDestroy may still use routines and services.
    scene_->DestroyAll();
    routines_.StopEverything();
    services_.Clear();
}

void Runtime::Frame(float realDt) {
    assert(!inFrame_ && "Runtime::Frame called from inside a frame");
    Scene& scene = *scene_;
    // Outermost scope of the frame: objects removed in any stage keep their memory until Frame
    // returns, so a hook may remove the very object whose method is running.
    Scene::UserCodeScope scope(scene);
    inFrame_ = true;
    time_.Advance(realDt);
    routines_.BeginFrame(time_.frameCount);

    stages_.Run(FrameStage::Input);                              // 1
    scene.RunStarts();                                           // 2
    scene.RunUpdates();                                          // 3
    routines_.Resume(time_.deltaTime, time_.unscaledDeltaTime);  // 4
    stages_.Run(FrameStage::Tweens);                             // 5
    stages_.Run(FrameStage::Animation);                          // 6
    scene.RunLateUpdates();                                      // 7
    stages_.Run(FrameStage::Draw);                               // 8
    scene.RemoveDestroyed();                                     // 9
    // The slot is emptied before the load runs. A LoadScene called by the load's own hooks still
    // finds inFrame_ set, so it is stored anew and takes effect in the next frame.
    if (pendingScene_) LoadSceneNow(*std::exchange(pendingScene_, std::nullopt));
    stages_.Run(FrameStage::EndOfFrame);

    // No pass is running any more: the holes left by removals can go.
    scene.Compact();
    inFrame_ = false;
}

void Runtime::Pause(bool paused) {
    scene_->ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
    if (paused) stages_.Run(FrameStage::EndOfFrame);
}

void Runtime::Focus(bool focused) {
    scene_->ForEachLive([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Runtime::Quit() {
    if (quitRequested_) return;
    // Set before the hooks, so an OnApplicationQuit that calls Quit returns at once instead of
    // recursing.
    quitRequested_ = true;
    scene_->ForEachLive([](Component& c) { c.OnApplicationQuit(); });
    stages_.Run(FrameStage::EndOfFrame);
}

void Runtime::RegisterScene(const std::string& name, std::function<void(Scene&)> build) {
    sceneBuilders_[name] = std::move(build);
}

void Runtime::LoadScene(const std::string& name) {
    if (!sceneBuilders_.contains(name)) {
        Log::Error("runtime", "no scene named '" + name + "' is registered");
        return;
    }
    if (inFrame_) {
        // There is one slot, so the last request made in a frame wins.
        pendingScene_ = name;
    } else {
        LoadSceneNow(name);
    }
}

void Runtime::LoadSceneNow(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) return;
    Scene& scene = *scene_;
    Scene::UserCodeScope scope(scene);
    scene.UnloadForSceneChange();
    scene.SetName(name);
    time_.ResetLevelTime();
    // Declared after the scope, so it ends first: Awake and OnEnable of the new components run
    // while the memory of the unloaded objects is still kept.
    Scene::CreationHold hold(scene);
    // A copy: the build may register scenes and so replace the map entry it runs from.
    const auto build = it->second;
    if (build) build(scene);
}

void Runtime::SetDataDirectory(const std::filesystem::path& directory) {
    dataDirectory_ = directory;
    if (!directory.empty()) Log::OpenFile(directory / kLogFileName);
}

void Runtime::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) {
        Log::Warning("runtime", "ignored resolution " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    screenWidth = width;
    screenHeight = height;
    fullScreen = fullscreen;
}

}  // namespace bq
