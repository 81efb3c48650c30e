#pragma once
// The window, its GL context and the frame loop of the desktop front end.

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/debug_panel_host.h"
#include "platform/desktop/desktop_front_end.h"
#include "platform/desktop/desktop_input.h"
#include "platform/desktop/frame_pacer.h"
#include "platform/desktop/real_window_size.h"
#include "platform/math/rect.h"

namespace bq {

class GameView;
struct Picture;

// One desktop window running one game session. Open() makes the window, the GL context, the
// renderers and the ImGui host; Run() plays until the window closes, the game quits or the
// screenshot is taken. The application's lifecycle goes to the runtime: focus changes to
// Focus, minimising (and the mobile background events) to Pause, closing to Quit, whose end of
// frame handlers make the final store commit.
class DesktopApp {
  public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // False (logged) when SDL, the window or a GL 3.3 core context cannot be had.
    bool Open();
    DesktopScreen screen() const;
    int Run(DesktopSession session);

  private:
    static int EventFilter(void* self, SDL_Event* event);
    // Takes up a run: input, the preview service, the draw-stage capture; Detach lets go.
    void Attach(Runtime& runtime);
    void Detach();
    void HandleEvent(const SDL_Event& event, double now);
    void HandleKey(const SDL_KeyboardEvent& key);
    bool Supports(FrontEndCommand command) const;
    void SetPaused(bool paused);
    void UpdateScreen();
    void UpdateTextInput();
    void Render();
    // The window's back buffer, the frame just drawn; read before the swap.
    Picture ReadWindowPicture() const;
    // A short note in the window (the F12 screenshot's file name).
    void ShowToast(std::string text);
    void ReportFigures() const;
    double Seconds() const;
    // The idle frame's wait: until a slow frame is due or an event comes; returns the frame's dt.
    double WaitIdle(double frameStart);

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    bool sdlReady_ = false;
    bool imgui_ = false;
    std::unique_ptr<GameView> view_;
    DesktopInput input_;
    std::unique_ptr<FramePacer> pacer_;
    DebugPanelHost debugHost_;

    DesktopSession session_;
    Runtime* runtime_ = nullptr;
    bool running_ = false;
    bool paused_ = false;
    bool textInput_ = false;
    bool debugOpen_ = false;
    bool helpOpen_ = false;
    double hintUntil_ = 0;     // the "press H" hint shows until then, seconds
    bool keyPressed_ = false;  // a key was pressed in this window
    static constexpr double kToastSeconds = 2.5;
    std::string toast_;
    double toastUntil_ = 0;
    double lastInputAt_ = 0;  // seconds; the loop slows down a while after it
    // The size we last gave the runtime: a different one there means the game asked for its
    // own resolution, which is kept (following the window's shape).
    int writtenWidth_ = 0;
    int writtenHeight_ = 0;
    mutable DesktopScreen handed_;  // what screen() last told the session
    Rect viewport_;                 // where the game's surface shows in the window, window units
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    // The window's size as the display server has it (X11), asked again after window events.
    std::optional<WindowPixels> realSize_;
    bool askRealSize_ = true;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    float dpi_ = 96;
    int refreshRate_ = 60;                              // the display's, for the cap when the game sets none
    std::optional<std::filesystem::path> shotRequest_;  // F12

    // Figures for the report at exit.
    std::chrono::steady_clock::time_point openedAt_;
    double firstFrameMs_ = -1;
    std::vector<float> workMs_;      // per frame: events, game frame, drawing, swap
    std::vector<float> intervalMs_;  // per frame: from one frame's start to the next
    float lastWorkMs_ = 0;
};

}  // namespace bq
