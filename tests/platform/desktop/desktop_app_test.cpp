#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <dlfcn.h>

#include "platform/desktop/desktop_front_end.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace bq {
namespace {

// Sanitizer builds: SDL unloads Mesa's driver when the window closes, and what the driver
// keeps for the process then looks leaked from code no longer mapped. Kept loaded, it is
// still referenced and the leak check stays quiet about it, while still reporting ours.
void KeepGraphicsDriversLoaded() {
    for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libEGL_mesa.so.0",
                            "libGLX_mesa.so.0", "libglapi.so.0", "libgbm.so.1"}) {
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    }
}

// Writes down the application hooks as the front end calls them.
class LifecycleLog : public Component {
  public:
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

// The front end in a real (offscreen) window over a small run: a "sell" button and the log.
// Events are pushed from the script hook, which also runs the frames, as a driver script would.
class DesktopAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        KeepGraphicsDriversLoaded();
        runtime.screenWidth = 540;
        runtime.screenHeight = 1170;
        EventSystem::Install(runtime);
        RectTransform* root = RectTransform::Create(runtime.scene(), "Canvas");
        root->gameObject().AddComponent<Canvas>();
        RectTransform* rect = RectTransform::Create(runtime.scene(), "Sell", &root->transform());
        rect->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {420, 150});
        rect->gameObject().AddComponent<Image>();
        auto* sell = rect->gameObject().AddComponent<Button>();
        sell->onClick += [this] { ++sales; };
        ControlRegistry::Of(runtime).Register("sell", *sell);
        GameObject* logger = runtime.scene().CreateObject("Log");
        logger->AddComponentWith<LifecycleLog>([this](LifecycleLog& l) { l.log = &hooks; });
    }

    // Runs the window until `until` returns false; `at(frame)` may push events first.
    int Run(const std::function<void(int)>& at, int frames, DesktopOptions options = {}) {
        options.windowWidth = 270;
        options.windowHeight = 585;
        // The key map is the game's to hand over; this one names the test scene's control.
        if (options.controls.keys.empty()) options.controls.keys = {{"S", FrontEndCommand::Press, "sell"}};
        int frame = 0;
        return RunDesktop(options, [&](const DesktopScreen&) {
            DesktopSession session;
            session.runtime = &runtime;
            session.stepScript = [&](float) {
                at(frame);
                runtime.Frame(1.0f / 60.0f);
                return ++frame < frames;
            };
            return session;
        });
    }

    static void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }
    static void PushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    Runtime runtime;
    int sales = 0;
    std::vector<std::string> hooks;
};

TEST_F(DesktopAppTest, KeysPressNamedControlsAndTheWindowDrivesTheLifecycle) {
    const int code = Run(
        [](int frame) {
            if (frame == 1) PushKey(SDLK_s);
            if (frame == 6) {
                PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
                PushWindow(SDL_WINDOWEVENT_MINIMIZED);
                PushWindow(SDL_WINDOWEVENT_RESTORED);
                PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
            }
            if (frame == 8) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        },
        1000);
    if (code == 1) GTEST_SKIP() << "no OpenGL 3.3 context here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(sales, 1);  // S taps the button through the real input path, once
    EXPECT_EQ(hooks, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_LT(runtime.time().frameCount, 20);  // the close ended the loop at once
}

TEST_F(DesktopAppTest, TheScreenshotIsTakenAfterTheScriptAndPlayAndEndsTheRun) {
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / "bq_desktop_app_test.png";
    std::filesystem::remove(file);
    DesktopOptions options;
    options.screenshot = file;
    options.screenshotAfter = 0.2f;
    const int code = Run([](int) {}, 3, options);
    if (code == 1) GTEST_SKIP() << "no OpenGL 3.3 context here";
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    // Three frames of script, then about 0.2 s of the front end's own frames.
    EXPECT_GT(runtime.time().frameCount, 3);
    EXPECT_EQ(hooks.back(), "quit");
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace bq
