#include "platform/desktop/desktop_app.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>
#include <numeric>
#include <optional>
#include <string>
#include <utility>

#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"
#include "platform/audio/audio_output.h"
#include "platform/desktop/keyboard_hint.h"
#include "platform/desktop/real_window_size.h"
#include "platform/front_end/control_press.h"
#include "platform/gl/app_icon.h"
#include "platform/gl/font_atlas.h"
#include "platform/gl/game_view.h"
#include "platform/gl/screenshot.h"
#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/services/debug_panel_registry.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/event_system.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "desktop";
// The portrait shape of today's phones: 9 wide, 19.5 tall.
constexpr float kPhoneAspect = 9.0f / 19.5f;
// After this long without input the loop slows to kIdleFramesPerSecond: the idle lifts go
// on at a fraction of the battery, and the first touch, click or key brings the full rate
// back at once (the wait ends with the event). On a software rasteriser a frame of the HUD
// costs about a tenth of a second of CPU (the character's many small triangles), so the idle
// rate is what keeps an untouched window under half a core: four frames a second still show
// every lift rising and falling.
constexpr double kIdleAfterSeconds = 3.0;
constexpr int kIdleFramesPerSecond = 4;

// Events a player makes: they keep (or bring back) the full frame rate.
bool IsPlayerInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_MULTIGESTURE:
        case SDL_WINDOWEVENT:
            return true;
        default:
            return false;
    }
}

SDL_threadID mainThread = 0;

float Percentile(std::vector<float> values, float p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t i =
        static_cast<std::size_t>(std::clamp(p, 0.0f, 1.0f) * static_cast<float>(values.size() - 1));
    return values[i];
}

float Mean(const std::vector<float>& values) {
    if (values.empty()) return 0;
    return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
}

std::string Fixed(double v, int digits = 1) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, v);
    return buffer;
}

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
    // GL objects go while their context is current, then the context, the window and SDL.
    if (gl_ && window_) SDL_GL_MakeCurrent(window_, gl_);
    if (view_) view_->Detach();
    session_ = {};
    if (imgui_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    view_.reset();
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlReady_) SDL_Quit();
}

bool DesktopApp::Open() {
    openedAt_ = std::chrono::steady_clock::now();
    mainThread = SDL_ThreadID();
    // The interface's fonts with the distance fields of every printable ASCII glyph, and the
    // icon, are made beside SDL's start and the window's (most of the time before the first
    // frame), so the first frames only place glyphs instead of rasterising them.
    std::future<std::shared_ptr<FontAtlas>> fonts =
        std::async(std::launch::async, [directory = options_.fontDirectory] {
            std::shared_ptr<FontAtlas> atlas = LoadInterfaceFonts(directory);
            std::u32string ascii;
            for (char32_t c = 0x21; c < 0x7F; ++c) ascii.push_back(c);
            for (int face = 0; face < atlas->faceCount(); ++face) atlas->Bake(face, ascii);
            return atlas;
        });
    std::future<Picture> icon = std::async(std::launch::async, [] { return DrawAppIcon(64); });
    // One source of touches: SDL must make no touches from the mouse nor mouse events from
    // touches; DesktopInput turns each device into fingers itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!options_.applicationId.empty()) {
        // SDL 2.26 reads these from the environment, not as hints; a player's own value stays.
        ::setenv("SDL_VIDEO_X11_WMCLASS", options_.applicationId.c_str(), 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", options_.applicationId.c_str(), 0);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(kModule, std::string("cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    sdlReady_ = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    int width = options_.windowWidth;
    int height = options_.windowHeight;
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 1280, 800};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 800};
        height = std::clamp(static_cast<int>(static_cast<float>(usable.h) * 0.9f), 480, 1100);
        width = static_cast<int>(std::lround(static_cast<float>(height) * kPhoneAspect));
        if (width > usable.w) {
            width = usable.w;
            height = static_cast<int>(std::lround(static_cast<float>(width) / kPhoneAspect));
        }
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(kModule, std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 240, 400);
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        Log::Error(kModule, std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, gl_);
    if (epoxy_gl_version() < 33) {
        Log::Error(kModule, "OpenGL 3.3 is needed; the driver offers " + std::to_string(epoxy_gl_version()));
        return false;
    }
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(kModule, std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                           " on " + renderer);
    // Adaptive vsync where offered, plain vsync otherwise; our own cap paces frames anyway.
    if (options_.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options_.vsync) SDL_GL_SetSwapInterval(0);

    Picture picture = icon.get();
    if (SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(picture.rgba.data(), picture.width, picture.height, 32,
                                               picture.width * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }

    GameViewOptions viewOptions;
    viewOptions.fontDirectory = options_.fontDirectory;
    viewOptions.msaaSamples = options_.msaaSamples;
    viewOptions.sprites = options_.sprites;
    viewOptions.fonts = fonts.get();
    view_ = std::make_unique<GameView>(viewOptions, renderer);
    if (!view_->valid()) {
        Log::Error(kModule, "the renderer's shaders do not build on this driver");
        return false;
    }

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the player's files
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 8;
    ImGui::GetStyle().FrameRounding = 4;
    const std::filesystem::path imguiFont = options_.fontDirectory / "DejaVuSans.ttf";
    std::error_code ec;
    if (std::filesystem::exists(imguiFont, ec))
        io.Fonts->AddFontFromFileTTF(imguiFont.string().c_str(), 15.0f);
    imgui_ = ImGui_ImplSDL2_InitForOpenGL(window_, gl_) && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!imgui_) Log::Warning(kModule, "the debug panel cannot start; F1 does nothing");

    // Text input only while a field has the keyboard, so letters stay keyboard helpers.
    SDL_StopTextInput();
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &mode) == 0 &&
        mode.refresh_rate > 0) {
        refreshRate_ = mode.refresh_rate;
    }
    pacer_ = std::make_unique<FramePacer>(FramePacer::Clock{[] { return SDL_GetPerformanceCounter(); },
                                                            SDL_GetPerformanceFrequency(),
                                                            [](uint32_t ms) { SDL_Delay(ms); }});
    UpdateScreen();
    return true;
}

double DesktopApp::WaitIdle(double frameStart) {
    const double due = frameStart + 1.0 / kIdleFramesPerSecond;
    for (double left = due - Seconds(); left > 0; left = due - Seconds()) {
        // With no event pointer the event stays queued for the next frame's poll.
        if (SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(left * 1000.0))) == 1) break;
    }
    return pacer_->Wait(0);  // the seconds since the last frame; the pacing starts again from here
}

double DesktopApp::Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - openedAt_).count();
}

DesktopScreen DesktopApp::screen() const {
    handed_ = {std::max(drawableWidth_, 1), std::max(drawableHeight_, 1), dpi_};
    return handed_;
}

void DesktopApp::UpdateScreen() {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    // Asked of the display server only when the window may have changed: a resize, F11.
    if (askRealSize_) {
        realSize_ = RealWindowSize(window_);
        askRealSize_ = false;
    }
    if (realSize_) {
        // X11 draws at the window's own pixels.
        w = dw = realSize_->width;
        h = dh = realSize_->height;
    }
    windowWidth_ = std::max(w, 1);
    windowHeight_ = std::max(h, 1);
    drawableWidth_ = std::max(dw, 1);
    drawableHeight_ = std::max(dh, 1);
    const float pixelRatio = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    if (options_.dpi) {
        dpi_ = *options_.dpi;
    } else {
        // The display's dots per inch, when the video driver knows them (Xvfb and the offscreen
        // driver do not): drawable pixels per inch, so high-DPI screens count their real pixels.
        float ddpi = 0;
        const int display = SDL_GetWindowDisplayIndex(window_);
        if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0)
            ddpi = 96.0f;
        dpi_ = ddpi * (pixelRatio > 1.01f ? pixelRatio : 1.0f);
    }

    if (!runtime_) return;
    Runtime& rt = *runtime_;
    int gameW = drawableWidth_;
    int gameH = drawableHeight_;
    const bool custom =
        writtenWidth_ > 0 && (rt.screenWidth != writtenWidth_ || rt.screenHeight != writtenHeight_);
    if (custom) {
        // The game picked its own resolution (the phone build's cap): keep its width and follow
        // the window's shape.
        gameW = std::max(rt.screenWidth, 1);
        gameH = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(gameW) * static_cast<float>(drawableHeight_) /
                                            static_cast<float>(drawableWidth_))));
    }
    rt.screenWidth = gameW;
    rt.screenHeight = gameH;
    rt.dpi = dpi_;
    writtenWidth_ = gameW;
    writtenHeight_ = gameH;
    // The surface fills the window (same shape), so the viewport is the whole window.
    viewport_ = {0, 0, static_cast<float>(windowWidth_), static_cast<float>(windowHeight_)};
    input_.SetView({static_cast<float>(windowWidth_), static_cast<float>(windowHeight_)}, viewport_,
                   {static_cast<float>(gameW), static_cast<float>(gameH)});
}

void DesktopApp::UpdateTextInput() {
    EventSystem* events = runtime_ ? runtime_->Find<EventSystem>() : nullptr;
    const bool wants = events && events->wantsTextInput();
    if (wants == textInput_) return;
    textInput_ = wants;
    if (wants) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void DesktopApp::SetPaused(bool paused) {
    if (paused == paused_ || !runtime_) return;
    paused_ = paused;
    if (paused) {
        if (Input* input = runtime_->Find<Input>()) input_.CancelAll(input->feed());
        runtime_->Pause(true);
        AudioOutput::Current().SetPaused(true);
    } else {
        AudioOutput::Current().SetPaused(false);
        runtime_->Pause(false);
        if (pacer_) pacer_->Reset();
    }
}

int DesktopApp::EventFilter(void* self, SDL_Event* event) {
    // The mobile lifecycle must be handled at once (the system may give no more time), but
    // only on our own thread: elsewhere it waits in the queue for the loop.
    auto* app = static_cast<DesktopApp*>(self);
    if (SDL_ThreadID() != mainThread || !app->runtime_) return 1;
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            app->SetPaused(true);
            return 0;
        case SDL_APP_WILLENTERFOREGROUND:
            return 0;
        case SDL_APP_DIDENTERFOREGROUND:
            app->SetPaused(false);
            return 0;
        case SDL_APP_TERMINATING:
            app->runtime_->Quit();
            app->running_ = false;
            return 0;
        default:
            return 1;
    }
}

void DesktopApp::HandleEvent(const SDL_Event& event, double now) {
    if (imgui_ && debugOpen_) ImGui_ImplSDL2_ProcessEvent(&event);
    const bool panelMouse = imgui_ && debugOpen_ && ImGui::GetIO().WantCaptureMouse;
    const bool panelKeys = imgui_ && debugOpen_ && ImGui::GetIO().WantCaptureKeyboard;
    Input* input = runtime_->Find<Input>();
    if (!input) return;
    InputFeed& feed = input->feed();
    switch (event.type) {
        case SDL_QUIT:
            running_ = false;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetPaused(true);
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            return;
        case SDL_APP_TERMINATING:
            running_ = false;
            return;
        case SDL_WINDOWEVENT:
            askRealSize_ = true;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    runtime_->Focus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input_.CancelAll(feed);
                    runtime_->Focus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    running_ = false;
                    break;
                default:
                    break;
            }
            return;
        case SDL_KEYDOWN:
            if (panelKeys) return;
            HandleKey(event.key);
            input_.Handle(event, feed, now);
            return;
        case SDL_TEXTINPUT:
            if (panelKeys) return;
            input_.Handle(event, feed, now);
            return;
        case SDL_MOUSEBUTTONDOWN:
            // With the help shown, a click only puts it away.
            if (helpOpen_ && !panelMouse) {
                helpOpen_ = false;
                return;
            }
            [[fallthrough]];
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            if (panelMouse && event.type != SDL_MOUSEBUTTONUP) return;
            input_.Handle(event, feed, now);
            return;
        default:
            input_.Handle(event, feed, now);
            return;
    }
}

void DesktopApp::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    if (!keyPressed_) {
        // The first key: the player has found the keyboard, the hint has done its job.
        keyPressed_ = true;
        hintUntil_ = 0;
        if (KeyValueStore* store = runtime_->Find<KeyValueStore>()) KeyboardHint::KeyPressed(*store);
    }
    const KeyBinding* binding = options_.controls.Find(SDL_GetKeyName(key.keysym.sym));
    if (!binding) return;
    // While a field has the keyboard, letters and Space are typing, not helpers.
    if (textInput_ && binding->command != FrontEndCommand::DebugPanel &&
        binding->command != FrontEndCommand::FullScreen && binding->command != FrontEndCommand::Screenshot)
        return;
    auto press = [this](std::string_view control) {
        if (session_.pressControl && session_.pressControl(control)) return;
        PressNamedControl(*runtime_, input_, control);
    };
    switch (binding->command) {
        case FrontEndCommand::DebugPanel:
            debugOpen_ = !debugOpen_ && imgui_;
            break;
        case FrontEndCommand::FullScreen: {
            const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
            SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            askRealSize_ = true;
            break;
        }
        case FrontEndCommand::Screenshot: {
            std::time_t t = std::time(nullptr);
            std::tm local{};
            localtime_r(&t, &local);
            char name[64];
            std::strftime(name, sizeof name, "brawnquest-%Y%m%d-%H%M%S.png", &local);
            shotRequest_ = options_.screenshotDirectory / name;
            break;
        }
        case FrontEndCommand::Help:
            helpOpen_ = !helpOpen_;
            break;
        case FrontEndCommand::Close:
            if (helpOpen_) {
                helpOpen_ = false;
            } else if (debugOpen_) {
                debugOpen_ = false;
            } else {
                press("close");
            }
            break;
        case FrontEndCommand::TapView:
            TapGameView(*runtime_, input_);
            break;
        case FrontEndCommand::Press:
            press(binding->control);
            break;
    }
}

bool DesktopApp::Supports(FrontEndCommand command) const {
    return command != FrontEndCommand::DebugPanel || imgui_;
}

void DesktopApp::Render() {
    Runtime& rt = *runtime_;
    view_->Render(drawableWidth_, drawableHeight_);
    const double now = Seconds();
    const float hint =
        now < hintUntil_ ? static_cast<float>(std::clamp((hintUntil_ - now) / 0.6, 0.0, 1.0)) : 0.0f;
    const float toast =
        now < toastUntil_ ? static_cast<float>(std::clamp((toastUntil_ - now) / 0.4, 0.0, 1.0)) : 0.0f;
    view_->DrawOverlays(
        options_.controls, [this](FrontEndCommand c) { return Supports(c); }, helpOpen_, hint, drawableWidth_,
        drawableHeight_, toast_, toast);

    if (imgui_ && debugOpen_) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        DebugPanelStats stats;
        stats.frameMs = lastWorkMs_;
        const std::size_t n = std::min<std::size_t>(workMs_.size(), 60);
        stats.averageMs =
            n ? std::accumulate(workMs_.end() - static_cast<std::ptrdiff_t>(n), workMs_.end(), 0.0f) /
                    static_cast<float>(n)
              : 0.0f;
        stats.surfaceWidth = rt.screenWidth;
        stats.surfaceHeight = rt.screenHeight;
        stats.timeScale = rt.time().timeScale;
        stats.objects = static_cast<int>(rt.scene().objectCount());
        debugHost_.Draw(DebugPanelRegistry::Current(), stats, debugOpen_);
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
    view_->Sweep();
}

void DesktopApp::ShowToast(std::string text) {
    toast_ = std::move(text);
    toastUntil_ = Seconds() + kToastSeconds;
}

Picture DesktopApp::ReadWindowPicture() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return ReadFramebuffer(drawableWidth_, drawableHeight_);
}

void DesktopApp::ReportFigures() const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::string line = "first frame drawn " + Fixed(firstFrameMs_, 0) + " ms after start; " +
                       std::to_string(workMs_.size()) + " frames, work mean " + Fixed(Mean(workMs_), 2) +
                       " ms, p95 " + Fixed(Percentile(workMs_, 0.95f), 2) + " ms, max " +
                       Fixed(workMs_.empty() ? 0.0 : *std::max_element(workMs_.begin(), workMs_.end()), 2) +
                       " ms; frame interval mean " + Fixed(Mean(intervalMs_), 2) + " ms; peak memory " +
                       Fixed(peakMiB, 1) + " MiB";
    Log::Info(kModule, line);
    // Every frame's work, for the benchmarks that pick out one frame (the shop's opening).
    const char* each = std::getenv("BRAWNQUEST_FRAME_TIMES");
    if (each && *each && *each != '0') {
        std::string frames = "frame work ms:";
        for (float ms : workMs_) frames += " " + Fixed(ms, 1);
        Log::Info(kModule, frames);
    }
}

void DesktopApp::Attach(Runtime& rt) {
    runtime_ = &rt;
    Input::Install(rt);
    view_->Attach(rt);
    // The size the session was told: a run that shows another one chose its own resolution.
    writtenWidth_ = handed_.width;
    writtenHeight_ = handed_.height;
    paused_ = false;
    textInput_ = false;
    SDL_StopTextInput();
    UpdateScreen();
}

void DesktopApp::Detach() {
    if (!runtime_) return;
    view_->Detach();
    runtime_ = nullptr;
}

int DesktopApp::Run(DesktopSession session) {
    session_ = std::move(session);
    if (!session_.runtime) {
        Log::Error(kModule, "the game session has no runtime");
        return 1;
    }
    if (session_.sprites) view_->SetSprites(session_.sprites);
    Attach(*session_.runtime);
    input_.overInterface = [this](Vector2 p) {
        EventSystem* events = runtime_ ? runtime_->Find<EventSystem>() : nullptr;
        return events && events->IsPointerOverUI(p);
    };
    input_.takesAllInput = [this](Vector2 p) { return runtime_ && TakesAllInputAt(*runtime_, p); };
    SDL_SetEventFilter(&DesktopApp::EventFilter, this);
    helpOpen_ = options_.showHelp;
    debugOpen_ = options_.showDebugPanel && imgui_;
    bool scripting = static_cast<bool>(session_.stepScript);
    // A newcomer's hint, in play by hand only: scripted runs are tests and demos.
    KeyValueStore* store = runtime_->Find<KeyValueStore>();
    if (!scripting && store && KeyboardHint::Begin(*store)) hintUntil_ = Seconds() + KeyboardHint::kSeconds;
    double played = 0;
    int exitCode = 0;
    double dt = 1.0 / 60.0;
    pacer_->Reset();
    running_ = true;
    while (running_) {
        const auto frameStart = std::chrono::steady_clock::now();
        const double frameStartSeconds = Seconds();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (IsPlayerInput(event)) lastInputAt_ = Seconds();
            HandleEvent(event, Seconds());
        }
        if (!running_ || runtime_->quitRequested()) break;
        if (paused_) {
            // In the background the game runs no frames, as on a phone.
            SDL_WaitEventTimeout(nullptr, 100);
            pacer_->Reset();
            continue;
        }
        UpdateScreen();
        UpdateTextInput();
        input_.Update(runtime_->Get<Input>().feed(), Seconds());
        if (scripting) {
            scripting = session_.stepScript(static_cast<float>(dt));
            Runtime* now = session_.currentRuntime ? session_.currentRuntime() : runtime_;
            if (now && now != runtime_) {
                // The old run is gone with its handlers and services: only our side forgets it.
                runtime_ = nullptr;
                view_->Detach(true);
                Attach(*now);
                input_.CancelAll(now->Get<Input>().feed());
            }
        } else {
            runtime_->Frame(static_cast<float>(dt));
            played += dt;
        }
        if (runtime_->quitRequested()) break;
        Render();
        // A picture is read before the swap (the back buffer is ours only until then) and
        // written after it: the frame is on screen while the PNG is encoded.
        std::optional<Picture> requested;
        if (shotRequest_) requested = ReadWindowPicture();
        std::optional<Picture> last;
        if (options_.screenshot && !scripting && played >= options_.screenshotAfter) {
            last = ReadWindowPicture();
            running_ = false;
        }
        SDL_GL_SwapWindow(window_);
        const auto frameEnd = std::chrono::steady_clock::now();
        if (firstFrameMs_ < 0) {
            firstFrameMs_ = std::chrono::duration<double, std::milli>(frameEnd - options_.startedAt).count();
            Log::Info(kModule, "first frame drawn " + Fixed(firstFrameMs_, 0) + " ms after start");
        }
        if (requested) {
            // Said in the window after the picture is taken, so the picture does not show it.
            if (WritePng(*shotRequest_, *requested)) {
                ShowToast("Screenshot saved: " + shotRequest_->filename().string());
                Log::Info(kModule, "screenshot saved to " + shotRequest_->string());
            } else {
                ShowToast("The screenshot could not be saved");
                Log::Warning(kModule, "cannot write the screenshot " + shotRequest_->string());
            }
            shotRequest_.reset();
        }
        if (last && !WritePng(*options_.screenshot, *last)) exitCode = 2;
        lastWorkMs_ = std::chrono::duration<float, std::milli>(frameEnd - frameStart).count();
        workMs_.push_back(lastWorkMs_);
        const int cap =
            runtime_->targetFrameRate > 0 ? runtime_->targetFrameRate : (options_.vsync ? refreshRate_ : 0);
        // Scripts and screenshots run at full speed; a window nobody touches slows down.
        const bool idle = !scripting && !options_.screenshot && Seconds() - lastInputAt_ > kIdleAfterSeconds;
        dt = idle ? WaitIdle(frameStartSeconds) : pacer_->Wait(cap);
        intervalMs_.push_back(static_cast<float>(dt * 1000.0));
    }
    // Closing the window quits the game: its quit hooks save, and the end-of-frame handlers
    // commit the store one last time.
    runtime_->Quit();
    SDL_SetEventFilter(nullptr, nullptr);
    ReportFigures();
    Detach();
    session_ = {};
    return exitCode;
}

}  // namespace bq
