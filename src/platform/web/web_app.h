#pragma once
// The page's canvas, its WebGL 2 context and the browser's frames.

#include <emscripten/html5.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/front_end/pointer_input.h"
#include "platform/math/rect.h"
#include "platform/web/web_front_end.h"

namespace bq {

class GameView;
class InputFeed;

// One page running one game session. Input arrives through the html5 callbacks, the frames
// through requestAnimationFrame; the lifecycle goes to the runtime: page hidden or frozen
// = Pause (which commits the store), shown = resume, window blur and focus = Focus, leaving
// the page = Pause too (the commit that keeps the progress).
class WebApp {
  public:
    explicit WebApp(WebOptions options);
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    bool Open();
    WebScreen screen();
    void Start(WebSession session);

    // Reached from the page's own JavaScript (the hidden text field, the lifecycle events).
    void TypeText(const std::string& utf8);
    void TypeKey(int key);  // 0 backspace, 1 return
    void Lifecycle(int event);
    std::string DriverLine(const std::string& line);
    std::string Figures() const;
    // Where in the page (CSS pixels) a press of the named control lands, "x y"; empty when
    // it shows nowhere.
    std::string Where(const std::string& control);

  private:
    static void FrameThunk(void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);

    void Frame();
    void Attach(Runtime& runtime);
    InputFeed* Feed();
    void UpdateScreen();
    void UpdateTextInput();
    void FocusFieldUnder(float x, float y);
    void HandleKey(const std::string& key);
    void SetPaused(bool paused);
    void FirstGesture();
    double Seconds() const;

    WebOptions options_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<GameView> view_;
    PointerInput pointer_;
    WebSession session_;
    Runtime* runtime_ = nullptr;
    bool paused_ = false;
    bool textInput_ = false;
    bool helpOpen_ = false;
    bool gestured_ = false;
    double hintUntil_ = 0;
    double lastFrame_ = -1;
    int cssWidth_ = 1, cssHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    double pixelRatio_ = 1;
    Rect viewport_;  // where the game's surface shows, drawable pixels from the top-left

    // Figures: time to the first frame, per-frame work.
    double firstFrameMs_ = -1;
    std::vector<float> workMs_;
};

}  // namespace bq
