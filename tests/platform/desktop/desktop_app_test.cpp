#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/desktop/desktop_front_end.h"
#include "platform/input/input.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/graphics_drivers.h"

namespace bq {
namespace {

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
        test::KeepGraphicsDriversLoaded();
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
    // The window then ends, as when the player closes it.
    static void PushQuit() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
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
            if (frame == 8) PushQuit();
        },
        1000);
    if (code == 1) GTEST_SKIP() << "no OpenGL 3.3 context here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(sales, 1);  // S taps the button through the real input path, once
    EXPECT_EQ(hooks, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_LT(runtime.time().frameCount, 20);  // the close ended the loop at once
}

TEST_F(DesktopAppTest, F12SavesAPictureIntoTheScreenshotFolderAndSaysSo) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "bq_desktop_f12";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    DesktopOptions options;
    options.controls.keys = {{"F12", FrontEndCommand::Screenshot, ""}};
    options.screenshotDirectory = dir;
    // The window's own picture a moment later shows the note about the first.
    options.screenshot = dir / "after.png";
    options.screenshotAfter = 0.1f;
    const int code = Run(
        [](int frame) {
            if (frame == 1) PushKey(SDLK_F12);
        },
        4, options);
    if (code == 1) GTEST_SKIP() << "no OpenGL 3.3 context here";
    EXPECT_EQ(code, 0);
    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        saved.push_back(entry.path().filename());
    std::sort(saved.begin(), saved.end());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0], "after.png");
    EXPECT_TRUE(saved[1].starts_with("brawnquest-") && saved[1].ends_with(".png")) << saved[1];
}

// With and without a picture over the whole screen that takes every touch (an
// advertisement's backdrop): a Ctrl+wheel notch.
class DesktopAppWheelTest : public DesktopAppTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DesktopAppWheelTest, AWindowOverTheWholeScreenTakesTheWheelCtrlOrNot) {
    const bool covered = GetParam();
    if (covered) {
        RectTransform* root = RectTransform::Create(runtime.scene(), "Overlay");
        root->gameObject().AddComponent<Canvas>()->sortingOrder = 100;
        RectTransform* rect = RectTransform::Create(runtime.scene(), "Blocker", &root->transform());
        rect->Stretch();
        rect->gameObject().AddComponent<Image>();
    }
    int fingers = -1;
    const int code = Run(
        [&](int frame) {
            if (frame == 1) {
                // The pointer in the middle of the window, Ctrl held.
                SDL_Window* window = SDL_GL_GetCurrentWindow();
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                SDL_WarpMouseInWindow(window, w / 2, h / 2);
                SDL_SetModState(KMOD_LCTRL);
                SDL_Event wheel{};
                wheel.type = SDL_MOUSEWHEEL;
                wheel.wheel.y = 1;
                wheel.wheel.preciseY = 1;
                SDL_PushEvent(&wheel);
            }
            if (frame == 3) {
                fingers = runtime.Get<Input>().touchCount();
                PushQuit();
            }
        },
        4);
    SDL_SetModState(KMOD_NONE);
    if (code == 1) GTEST_SKIP() << "no OpenGL 3.3 context here";
    EXPECT_EQ(fingers, covered ? 0 : 2);  // the pinch's two made-up fingers, or none
}

INSTANTIATE_TEST_SUITE_P(Covered, DesktopAppWheelTest, ::testing::Bool());

// On a real X server without a window manager (CTest's desktop.x11_window runs these under
// Xvfb); elsewhere they skip.
class DesktopAppX11Test : public DesktopAppTest {
  protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        if (!driver || std::string_view(driver) != "x11" || !std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs SDL_VIDEODRIVER=x11 and an X server";
        DesktopAppTest::SetUp();
    }
};

TEST_F(DesktopAppX11Test, FullScreenThatNobodyCarriesOutKeepsTheGameOnTheRealWindow) {
    // F11 on, then off: with no window manager the window keeps its size all along, though
    // SDL reports the screen's from the first press on.
    std::vector<std::pair<int, int>> sizes;
    DesktopOptions options;
    options.controls.keys = {{"F11", FrontEndCommand::FullScreen, ""}};
    const int code = Run(
        [&](int frame) {
            if (frame == 1 || frame == 12) PushKey(SDLK_F11);
            if (frame == 1 || frame == 10 || frame == 22)
                sizes.emplace_back(runtime.screenWidth, runtime.screenHeight);
            if (frame == 22) PushQuit();
        },
        24, options);
    if (code == 1) GTEST_SKIP() << "no OpenGL 3.3 context here";
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[1], sizes[0]);
    EXPECT_EQ(sizes[2], sizes[0]);
    EXPECT_EQ(sizes[0], (std::pair<int, int>{270, 585}));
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
