/*
 * Builds a question with five stars on its own canvas. The root object carries the animator and
 * the components, while the window the player sees is a child that starts inactive. A single
 * trigger, "Close", drives both directions: from "Hidden" it starts the opening, from "Open" it
 * starts the closing. Star presses reach RateScreen as numbers from 1 to 5, and the controller's
 * two events come back from the animator through handlers that call RateScreen and CloseRate.
 */
#include "scene/rate_prompt_screen.h"

#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "reengagement/view/close_rate.h"
#include "reengagement/view/prompt_motion.h"
#include "reengagement/view/rate_screen.h"
#include "scene/ui_builder.h"

namespace bq {

namespace {

// A light card over a darkened game: a question, five stars that pulse until one is pressed,
// and the pressed ones filling gold one after another.
struct RateStyle {
    int sortingOrder = 40;  // over the HUD and the character creator, under the banner
    Vector2 cardSize{900, 620};
    // Opaque here: the strength of the dimming travels separately, as dimAlpha, into
    // PromptMotion's backdropAlpha.
    Color dim{0.03f, 0.04f, 0.08f, 1};
    float dimAlpha = 0.7f;
    Color card{0.97f, 0.96f, 0.93f};
    Color title{0.15f, 0.17f, 0.25f};
    Color subtitle{0.38f, 0.4f, 0.48f};
    Color emptyStar{0.8f, 0.8f, 0.84f};
    Color fullStar{1.0f, 0.76f, 0.1f};
    Color heart{0.92f, 0.3f, 0.36f};
    // Five stars and four gaps take 5 * 140 + 4 * 24 = 796 of the card's 900, which leaves 52 at
    // each side. Larger stars or gaps have to stay within that.
    float starSize = 140;
    float starGap = 24;
    int titleFont = 58;
    int subtitleFont = 38;
    float openSeconds = 0.35f;
    float closeSeconds = 0.3f;
};

}  // namespace

// States are linked by name, and a transition may name a state that is only added further down, as
// "Hidden" does with "Opening". A renamed state must therefore be renamed in the transitions and
// in defaultState too.
AnimatorController MakeRatePromptController() {
    const RateStyle style;
    AnimatorController controller;
    controller.name = "RatePrompt";
    controller.AddTrigger("Close");
    AnimatorControllerLayer& layer = controller.AddLayer("Base Layer");
    AnimatorState& hidden = layer.AddState("Hidden");
    hidden.loop = true;
    hidden.AddTransition("Opening").AddCondition(AnimatorConditionMode::If, "Close");
    AnimatorState& opening = layer.AddState("Opening", style.openSeconds);
    // Event and exit times are fractions of the state's length: 0 is its start, and the exit time
    // 1 below is its end, 0.35 seconds later with the present style.
    opening.AddEvent("ReviewAndroid", 0);
    opening.AddTransition("Open").SetExitTime(1);
    AnimatorState& open = layer.AddState("Open");
    open.loop = true;
    open.AddTransition("Closing").AddCondition(AnimatorConditionMode::If, "Close");
    AnimatorState& closing = layer.AddState("Closing", style.closeSeconds);
    closing.AddEvent("CloseRateUI", 1);
    closing.AddTransition("Hidden").SetExitTime(1);
    layer.defaultState = "Hidden";
    return controller;
}

// The pictures come first because the components are handed pointers to the card, the backdrop,
// the stars and the buttons; the handlers come last because they refer to the components.
RateScreen& BuildRatePromptScreen(Scene& scene) {
    const RateStyle style;
    ControlRegistry& controls = ControlRegistry::Of(scene.runtime());

    Canvas& canvas = ui::MakeCanvas(scene, "RateScreen", style.sortingOrder);
    GameObject& root = canvas.gameObject();
    Transform& r = root.transform();

    // The dimmed backdrop takes every touch while the prompt is open.
    Image& window = ui::MakeImage(scene, r, "RateUI", UIPlace::Fill(), style.dim, "");
    Image& card = ui::MakeImage(scene, window.transform(), "Card", UIPlace::Centre({0, 60}, style.cardSize),
                                style.card, "panel");
    Transform& c = card.transform();
    ui::MakeIcon(scene, c, "Heart", UIPlace::TopCentre(40, {110, 110}), style.heart, "heart");
    ui::MakeText(scene, c, "Title", UIPlace::TopStrip(165, 80, 30), "ENJOYING BRAWNQUEST?", style.titleFont,
                 style.title, TextAnchor::MiddleCenter, true);
    ui::MakeText(scene, c, "Subtitle", UIPlace::TopStrip(250, 60, 40), "Tap a star to rate your workout",
                 style.subtitleFont, style.subtitle);

    std::vector<Ref<Image>> stars;
    std::vector<Button*> buttons;
    const float step = style.starSize + style.starGap;
    for (int k = 0; k < 5; ++k) {
        const std::string name = "Star" + std::to_string(k + 1);
        UIPlace place = UIPlace::BottomCentre(70, {style.starSize, style.starSize});
        // The middle star (k = 2) stays on the centre line and the others spread evenly from it:
        // with a step of 164 the offsets are -328, -164, 0, 164 and 328.
        place.position.x += (static_cast<float>(k) - 2) * step;
        // A clear area takes the press (a button's own picture is drawn as a raised button);
        // the star and its gold fill are drawn above it.
        Image& area = ui::MakeImage(scene, c, name, place, Color::clear(), "");
        Image& star = ui::MakeIcon(scene, area.transform(), "Star", UIPlace::Fill(), style.emptyStar, "star");
        // The gold star is a child filling the grey one, so it covers the same rectangle. At
        // amount 0 the grey shows through; a rising amount uncovers the gold sideways.
        Image& fill = ui::MakeIcon(scene, star.transform(), "Fill", UIPlace::Fill(), style.fullStar, "star");
        fill.type = Image::Type::Filled;
        fill.fillMethod = Image::FillMethod::Horizontal;
        fill.SetFillAmount(0);
        auto* button = area.gameObject().AddComponent<Button>();
        button->targetGraphic = &area;
        stars.emplace_back(&star);
        buttons.push_back(button);
    }

    auto controller = std::make_shared<AnimatorController>(MakeRatePromptController());
    auto* animator = root.AddComponentWith<Animator>([&](Animator& a) { a.controller = controller; });
    root.AddComponentWith<PromptMotion>([&](PromptMotion& m) {
        m.animator = animator;
        m.card = &card.transform();
        m.backdrop = &window;
        m.backdropAlpha = style.dimAlpha;
        for (Button* button : buttons) m.restingControls.emplace_back(button);
    });
    auto* closeRate = root.AddComponent<CloseRate>();
    auto* rate = root.AddComponentWith<RateScreen>([&](RateScreen& s) {
        // This is the child window, not the root. Switching it off leaves the animator and the
        // components on an active object, so the next "Close" trigger can still open the prompt.
        s.RateUI = &window.gameObject();
        s.stars = stars;
        s.animator = animator;
    });

    // The handlers keep Refs and test them on each call, so an event or a press that arrives after
    // the component is gone does nothing.
    Ref<RateScreen> target = rate;
    Ref<CloseRate> closer = closeRate;
    animator->AddEventHandler("ReviewAndroid", [target](const AnimationEvent&) {
        if (target) target->ReviewAndroid();
    });
    animator->AddEventHandler("CloseRateUI", [closer](const AnimationEvent&) {
        if (closer) closer->CloseRateUI();
    });
    for (int k = 0; k < 5; ++k) {
        // The index is captured by value, so each button keeps its own number; the first (k = 0)
        // rates 1 and is registered as "rate.star:1".
        buttons[static_cast<std::size_t>(k)]->onClick += [target, k] {
            if (target) target->RateStar(k + 1);
        };
        controls.Register("rate.star:" + std::to_string(k + 1), *buttons[static_cast<std::size_t>(k)]);
    }
    // Matches the controller's default state, "Hidden".
    window.gameObject().SetActive(false);
    return *rate;
}

}  // namespace bq
