#include "platform/web/web_app.h"

#include <emscripten.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "platform/audio/audio_output.h"
#include "platform/front_end/control_press.h"
#include "platform/gl/game_view.h"
#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "web";

WebApp* theApp = nullptr;  // the page's one game, for the JavaScript entry points below

// The hidden text field that brings up a phone's keyboard: focused while a game field has the
// keyboard (it must be focused inside the tap's own event for iOS to show the keyboard).
// clang-format off
EM_JS(void, bq_text_field_focus, (int focus), {
    var field = document.getElementById("bq-text");
    if (!field) return;
    if (focus) {
        field.value = "";
        field.focus({preventScroll : true});
    } else if (document.activeElement == field) {
        field.blur();
    }
});
// clang-format on

// clang-format off
EM_JS(int, bq_text_field_focused, (), {
    var field = document.getElementById("bq-text");
    return field && document.activeElement == field ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(void, bq_toggle_full_screen, (), {
    try {
        if (document.fullscreenElement) {
            document.exitFullscreen();
        } else {
            document.documentElement.requestFullscreen({navigationUI : "hide"});
        }
    } catch (e) {
    }
});
// clang-format on

// clang-format off
EM_JS(void, bq_toggle_debug_panel, (), {
    if (Module.toggleDebugPanel) Module.toggleDebugPanel();
});
// clang-format on

// Lifecycle events the html5 API does not offer: pagehide (leaving the page, closing the
// tab), freeze and resume (a phone putting a background tab to sleep).
// clang-format off
EM_JS(void, bq_listen_lifecycle, (), {
    window.addEventListener(
        "pagehide", function() { Module._bq_web_lifecycle(0); });
    document.addEventListener(
        "freeze", function() { Module._bq_web_lifecycle(1); });
    document.addEventListener(
        "resume", function() { Module._bq_web_lifecycle(2); });
});
// clang-format on

// clang-format off
EM_JS(void, bq_first_frame, (double ms), {
    Module.firstFrameMs = ms;
    document.documentElement.dataset.firstFrame = String(Math.round(ms));
    if (Module.onFirstFrame) Module.onFirstFrame(ms);
});
// clang-format on

// Whether the page's main pointer is a finger (a phone, a tablet): the keyboard hint is then
// left out, as there are no keys to press.
// clang-format off
EM_JS(int, bq_finger_first, (), {
    try {
        return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

// "KeyS" to "S", "Digit1" to "1"; other codes ("Space", "Escape", "F1") as they are.
std::string KeyName(const char* code) {
    std::string_view c(code);
    if (c.size() == 4 && c.starts_with("Key")) return std::string(c.substr(3));
    if (c.size() == 6 && c.starts_with("Digit")) return std::string(c.substr(5));
    return std::string(c);
}

float Percentile(std::vector<float> values, float p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<float>(values.size() - 1))];
}

}  // namespace

WebApp::WebApp(WebOptions options) : options_(std::move(options)) {}

WebApp::~WebApp() {
    if (view_) view_->Detach();
    session_ = {};
    view_.reset();
    if (context_) emscripten_webgl_destroy_context(context_);
}

double WebApp::Seconds() const {
    return emscripten_get_now() / 1000.0;
}

bool WebApp::Open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The game draws into its own surface and copies it to the canvas: the canvas needs no
    // depth, no stencil and no multisampling (a multisampled target refuses the copy).
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(options_.canvas.c_str(), &attributes);
    if (context_ <= 0) {
        Log::Error(kModule, "this browser offers no WebGL 2 on the canvas");
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(kModule, std::string("WebGL 2: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                           " on " + (renderer ? renderer : "?"));
    GameViewOptions viewOptions;
    viewOptions.fontDirectory = options_.fontDirectory;
    viewOptions.sprites = options_.sprites;
    // Phones pay for every sample; the interface smooths its own edges.
    viewOptions.msaaSamples = -1;
    view_ = std::make_unique<GameView>(viewOptions, renderer ? renderer : "");
    if (!view_->valid()) {
        Log::Error(kModule, "the renderer's shaders do not build on this browser");
        return false;
    }
    UpdateScreen();
    return true;
}

WebScreen WebApp::screen() {
    UpdateScreen();
    return {std::max(static_cast<int>(std::lround(viewport_.width)), 1), std::max(drawableHeight_, 1),
            static_cast<float>(96.0 * pixelRatio_)};
}

void WebApp::UpdateScreen() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(options_.canvas.c_str(), &cssW, &cssH);
    pixelRatio_ = std::max(emscripten_get_device_pixel_ratio(), 0.5);
    cssWidth_ = std::max(static_cast<int>(std::lround(cssW)), 1);
    cssHeight_ = std::max(static_cast<int>(std::lround(cssH)), 1);
    const int dw = std::max(static_cast<int>(std::lround(cssW * pixelRatio_)), 1);
    const int dh = std::max(static_cast<int>(std::lround(cssH * pixelRatio_)), 1);
    if (dw != drawableWidth_ || dh != drawableHeight_) {
        emscripten_set_canvas_element_size(options_.canvas.c_str(), dw, dh);
        drawableWidth_ = dw;
        drawableHeight_ = dh;
    }
    // Portrait on any window: at most maxAspect wide, centred, full height.
    const float width =
        std::min(static_cast<float>(dw), std::round(static_cast<float>(dh) * options_.maxAspect));
    viewport_ = {std::round((static_cast<float>(dw) - width) * 0.5f), 0, width, static_cast<float>(dh)};
    const float ratio = static_cast<float>(pixelRatio_);
    pointer_.SetView({static_cast<float>(cssW), static_cast<float>(cssH)},
                     {viewport_.x / ratio, 0, viewport_.width / ratio, static_cast<float>(cssH)},
                     {viewport_.width, viewport_.height});
    if (runtime_) {
        runtime_->screenWidth = static_cast<int>(viewport_.width);
        runtime_->screenHeight = static_cast<int>(viewport_.height);
        runtime_->dpi = static_cast<float>(96.0 * pixelRatio_);
    }
}

InputFeed* WebApp::Feed() {
    Input* input = runtime_ ? runtime_->Find<Input>() : nullptr;
    return input ? &input->feed() : nullptr;
}

void WebApp::Attach(Runtime& runtime) {
    runtime_ = &runtime;
    Input::Install(runtime);
    view_->Attach(runtime);
    paused_ = false;
    UpdateScreen();
}

void WebApp::Start(WebSession session) {
    session_ = std::move(session);
    Attach(*session_.runtime);
    pointer_.overInterface = [this](Vector2 p) {
        EventSystem* events = runtime_ ? runtime_->Find<EventSystem>() : nullptr;
        return events && events->IsPointerOverUI(p);
    };
    // An advertisement over the whole page takes the wheel too, Ctrl or not, as on the desktop.
    pointer_.takesAllInput = [this](Vector2 p) { return runtime_ && TakesAllInputAt(*runtime_, p); };
    const char* canvas = options_.canvas.c_str();
    emscripten_set_touchstart_callback(canvas, this, true, &WebApp::OnTouch);
    emscripten_set_touchmove_callback(canvas, this, true, &WebApp::OnTouch);
    emscripten_set_touchend_callback(canvas, this, true, &WebApp::OnTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, &WebApp::OnTouch);
    emscripten_set_mousedown_callback(canvas, this, true, &WebApp::OnMouse);
    // Moves and releases are followed outside the canvas too, so a drag never sticks.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebApp::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebApp::OnMouse);
    emscripten_set_wheel_callback(canvas, this, true, &WebApp::OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebApp::OnKey);
    emscripten_set_visibilitychange_callback(this, true, &WebApp::OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebApp::OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &WebApp::OnFocus);
    bq_listen_lifecycle();
    hintUntil_ = bq_finger_first() ? 0.0 : Seconds() + 5.0;
    emscripten_set_main_loop_arg(&WebApp::FrameThunk, this, 0, false);
}

void WebApp::FrameThunk(void* self) {
    static_cast<WebApp*>(self)->Frame();
}

void WebApp::Frame() {
    if (!runtime_ || paused_) return;
    const double start = Seconds();
    UpdateScreen();
    UpdateTextInput();
    if (InputFeed* feed = Feed()) pointer_.Update(*feed, start);
    // The browser paces the frames; a long stall (a background tab) is not caught up on.
    const double dt = lastFrame_ < 0 ? 1.0 / 60.0 : std::clamp(start - lastFrame_, 0.0, 0.1);
    lastFrame_ = start;
    runtime_->Frame(static_cast<float>(dt));
    view_->Render(drawableWidth_, drawableHeight_, viewport_);
    const float hint =
        start < hintUntil_ ? static_cast<float>(std::clamp((hintUntil_ - start) / 0.6, 0.0, 1.0)) : 0.0f;
    view_->DrawOverlays(
        options_.controls, [](FrontEndCommand c) { return c != FrontEndCommand::Screenshot; }, helpOpen_,
        hint, drawableWidth_, drawableHeight_);
    view_->Sweep();
    const double end = Seconds();
    workMs_.push_back(static_cast<float>((end - start) * 1000.0));
    if (workMs_.size() > 6000) workMs_.erase(workMs_.begin(), workMs_.begin() + 3000);
    if (firstFrameMs_ < 0) {
        firstFrameMs_ = emscripten_get_now() - options_.startedAtMs;
        Log::Info(kModule, "first frame drawn " + std::to_string(static_cast<int>(firstFrameMs_)) +
                               " ms after the program started");
        bq_first_frame(firstFrameMs_);
    }
}

void WebApp::UpdateTextInput() {
    EventSystem* events = runtime_ ? runtime_->Find<EventSystem>() : nullptr;
    const bool wants = events && events->wantsTextInput();
    if (wants == textInput_) return;
    textInput_ = wants;
    // Focusing here (outside a tap) works on desktops; phones got it in the tap itself.
    bq_text_field_focus(wants ? 1 : 0);
}

void WebApp::FocusFieldUnder(float x, float y) {
    // A tap on a text field must focus the hidden field while the tap's event runs, or iOS
    // shows no keyboard: look up what the tap will reach now, a frame before the game does.
    EventSystem* events = runtime_ ? runtime_->Find<EventSystem>() : nullptr;
    if (!events) return;
    GameObject* hit = events->RaycastObject(pointer_.ToSurface(x, y));
    for (GameObject* o = hit; o;
         o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (o->GetComponent<InputField>()) {
            bq_text_field_focus(1);
            return;
        }
    }
}

EM_BOOL WebApp::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* app = static_cast<WebApp*>(self);
    InputFeed* feed = app->Feed();
    if (!feed) return true;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        const auto x = static_cast<float>(t.clientX);
        const auto y = static_cast<float>(t.clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                app->hintUntil_ = 0;  // a phone's player has no keys to be told about
                if (app->helpOpen_) {
                    app->helpOpen_ = false;
                    break;
                }
                app->pointer_.FingerDown(*feed, t.identifier, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                app->pointer_.FingerMove(*feed, t.identifier, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                app->FirstGesture();  // a touch's end, not its start, lets a page make sound
                app->pointer_.FingerUp(*feed, t.identifier, x, y);
                app->FocusFieldUnder(x, y);
                break;
            default:  // cancelled: the finger lets go without a tap
                app->pointer_.CancelAll(*feed);
                break;
        }
    }
    // Handled: no page scroll, no zoom, no mouse events made up from the touch.
    return true;
}

EM_BOOL WebApp::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* app = static_cast<WebApp*>(self);
    InputFeed* feed = app->Feed();
    if (!feed) return false;
    const auto x = static_cast<float>(event->clientX);
    const auto y = static_cast<float>(event->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            app->FirstGesture();
            if (event->button != 0) return false;
            if (app->helpOpen_) {
                app->helpOpen_ = false;
                return true;
            }
            app->pointer_.MouseDown(*feed, x, y, app->Seconds());
            return true;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button != 0) return false;
            app->pointer_.MouseUp(*feed, x, y);
            app->FocusFieldUnder(x, y);
            return false;
        default:
            app->pointer_.MouseMove(*feed, x, y);
            return false;
    }
}

EM_BOOL WebApp::OnWheel(int, const EmscriptenWheelEvent* event, void* self) {
    auto* app = static_cast<WebApp*>(self);
    InputFeed* feed = app->Feed();
    if (!feed) return true;
    // A notch is about 100 pixels or 3 lines; away from the player is up, as on the desktop.
    const double unit = event->deltaMode == DOM_DELTA_PIXEL  ? 100.0
                        : event->deltaMode == DOM_DELTA_LINE ? 3.0
                                                             : 1.0;
    app->pointer_.Wheel(*feed, static_cast<float>(-event->deltaX / unit),
                        static_cast<float>(-event->deltaY / unit), static_cast<float>(event->mouse.clientX),
                        static_cast<float>(event->mouse.clientY), event->mouse.ctrlKey, app->Seconds());
    return true;  // no page zoom under the game
}

EM_BOOL WebApp::OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    auto* app = static_cast<WebApp*>(self);
    // Any key but Escape lets a page make sound (typing a name included).
    if (std::string_view(event->code) != "Escape") app->FirstGesture();
    // The hidden text field takes its own keys (typing, Backspace, Enter).
    if (bq_text_field_focused()) return false;
    if (event->repeat || event->ctrlKey || event->metaKey || event->altKey) return false;
    const std::string key = KeyName(event->code);
    if (!app->options_.controls.Find(key)) return false;
    app->HandleKey(key);
    return true;
}

void WebApp::HandleKey(const std::string& key) {
    const KeyBinding* binding = options_.controls.Find(key);
    if (!binding || !runtime_) return;
    auto press = [this](std::string_view control) {
        if (session_.pressControl && session_.pressControl(control)) return;
        PressNamedControl(*runtime_, pointer_, control);
    };
    switch (binding->command) {
        case FrontEndCommand::DebugPanel:
            bq_toggle_debug_panel();
            break;
        case FrontEndCommand::FullScreen:
            bq_toggle_full_screen();
            break;
        case FrontEndCommand::Screenshot:
            break;  // the browser's own
        case FrontEndCommand::Help:
            helpOpen_ = !helpOpen_;
            hintUntil_ = 0;
            break;
        case FrontEndCommand::Close:
            if (helpOpen_) {
                helpOpen_ = false;
            } else {
                press("close");
            }
            break;
        case FrontEndCommand::TapView:
            TapGameView(*runtime_, pointer_);
            break;
        case FrontEndCommand::Press:
            press(binding->control);
            break;
    }
}

EM_BOOL WebApp::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebApp*>(self)->SetPaused(event->hidden != 0);
    return false;
}

EM_BOOL WebApp::OnFocus(int type, const EmscriptenFocusEvent*, void* self) {
    auto* app = static_cast<WebApp*>(self);
    if (!app->runtime_) return false;
    if (type == EMSCRIPTEN_EVENT_BLUR) {
        if (InputFeed* feed = app->Feed()) app->pointer_.CancelAll(*feed);
        app->runtime_->Focus(false);
    } else {
        app->runtime_->Focus(true);
    }
    return false;
}

void WebApp::FirstGesture() {
    if (gestured_) return;
    gestured_ = true;
    if (options_.openAudio) options_.openAudio();
}

void WebApp::SetPaused(bool paused) {
    if (paused == paused_ || !runtime_) return;
    paused_ = paused;
    if (paused) {
        if (InputFeed* feed = Feed()) pointer_.CancelAll(*feed);
        runtime_->Pause(true);
        AudioOutput::Current().SetPaused(true);
    } else {
        AudioOutput::Current().SetPaused(false);
        runtime_->Pause(false);
        lastFrame_ = -1;  // the time away is no frame
    }
}

void WebApp::Lifecycle(int event) {
    // 0 pagehide, 1 freeze: the page may never run again; 2 resume.
    SetPaused(event != 2);
    if (event == 2 && !emscripten_get_visibility_status(nullptr)) SetPaused(false);
}

void WebApp::TypeText(const std::string& utf8) {
    if (InputFeed* feed = Feed()) feed->Text(utf8);
}

void WebApp::TypeKey(int key) {
    InputFeed* feed = Feed();
    if (!feed) return;
    feed->KeyDown(key == 0 ? KeyCode::Backspace : KeyCode::Return);
}

std::string WebApp::DriverLine(const std::string& line) {
    if (!session_.driverLine) return "error: this page has no driver\n";
    std::string out = session_.driverLine(line);
    Runtime* now = session_.currentRuntime ? session_.currentRuntime() : runtime_;
    if (now && now != runtime_) {
        // `restart` made a new run: the old one is gone with its handlers and services.
        runtime_ = nullptr;
        view_->Detach(true);
        Attach(*now);
        if (InputFeed* feed = Feed()) pointer_.CancelAll(*feed);
    }
    return out;
}

std::string WebApp::Figures() const {
    const float mean = workMs_.empty() ? 0.0f
                                       : std::accumulate(workMs_.begin(), workMs_.end(), 0.0f) /
                                             static_cast<float>(workMs_.size());
    return std::string("{\"firstFrameMs\":") + std::to_string(firstFrameMs_) +
           ",\"frames\":" + std::to_string(workMs_.size()) + ",\"workMeanMs\":" + std::to_string(mean) +
           ",\"workP95Ms\":" + std::to_string(Percentile(workMs_, 0.95f)) + ",\"surface\":[" +
           std::to_string(runtime_ ? runtime_->screenWidth : 0) + "," +
           std::to_string(runtime_ ? runtime_->screenHeight : 0) +
           "],\"pinching\":" + (pointer_.pinching() ? "true" : "false") + "}";
}

std::string WebApp::Where(const std::string& control) {
    if (!runtime_) return {};
    const std::optional<Vector2> p = ControlPressPoint(*runtime_, control);
    if (!p) return {};
    const Vector2 w = pointer_.ToWindow(*p);
    return std::to_string(w.x) + " " + std::to_string(w.y);
}

bool RunWeb(const WebOptions& options, const WebSessionFactory& makeSession) {
    static std::unique_ptr<WebApp> app;  // lives as long as the page
    app = std::make_unique<WebApp>(options);
    if (!app->Open()) return false;
    WebSession session = makeSession ? makeSession(app->screen()) : WebSession{};
    if (!session.runtime) {
        Log::Error(kModule, "no game session to run");
        return false;
    }
    theApp = app.get();
    app->Start(std::move(session));
    return true;
}

}  // namespace bq

// The page's entry points (exported by the link, called from web/index.html).
extern "C" {

EMSCRIPTEN_KEEPALIVE void bq_web_lifecycle(int event) {
    if (bq::theApp) bq::theApp->Lifecycle(event);
}

EMSCRIPTEN_KEEPALIVE void bq_web_text(const char* utf8) {
    if (bq::theApp && utf8) bq::theApp->TypeText(utf8);
}

EMSCRIPTEN_KEEPALIVE void bq_web_key(int key) {
    if (bq::theApp) bq::theApp->TypeKey(key);
}

// One headless-driver line on the live game; its output until the next call.
EMSCRIPTEN_KEEPALIVE const char* bq_web_driver(const char* line) {
    static std::string out;
    out = bq::theApp ? bq::theApp->DriverLine(line ? line : "") : "error: the game has not started\n";
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* bq_web_figures() {
    static std::string out;
    out = bq::theApp ? bq::theApp->Figures() : "{}";
    return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* bq_web_where(const char* control) {
    static std::string out;
    out = bq::theApp && control ? bq::theApp->Where(control) : "";
    return out.c_str();
}
}
