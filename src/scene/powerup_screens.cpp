/*
 * Builds what the powerups need on screen and in play. Much of it is made as templates: functions
 * that create an object under a given parent each time they are run. BuildPowerupScreens stores
 * the side button and indicator templates in the UI registry and builds the offer popup on a
 * canvas of its own. BuildPowerupManager turns each catalogue entry into a PowerupClass carrying
 * an icon, a large picture and the running powerup as templates, then attaches the PowerupHud to
 * the manager.
 */
#include "scene/powerup_screens.h"

#include <cmath>
#include <string>

#include "ads/view/rewarded_button.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/glow.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shadow.h"
#include "platform/ui/text.h"
#include "powerups/auto_click.h"
#include "powerups/double_hand_powerup.h"
#include "powerups/doublemuscle.h"
#include "powerups/powerup_manager.h"
#include "powerups/view/active_powerup_identicator.h"
#include "powerups/view/powerup_button.h"
#include "powerups/view/powerup_hud.h"
#include "powerups/view/powerup_offer.h"
#include "scene/game_assets.h"
#include "scene/hud_screen.h"
#include "scene/ui_builder.h"
#include "ui/ui_manager.h"

namespace bq {

namespace {

// The look of the side buttons, the indicators and the popup, in canvas units of the
// 1080-wide reference.
struct PowerupStyle {
    // SideButtonTemplate stacks its parts with fixed offsets that count on this height of 200:
    // icon from 10 to 82, name from 84, timer from 116 to 142, and a badge from 146 to 190. A
    // lower button would push the badge into the timer.
    Vector2 buttonSize{176, 200};  // three fit the HUD's column, clear of the middle
    Vector2 indicatorSize{150, 150};
    int popupSortingOrder = 25;  // over the HUD, under the character creator and the ad overlays
    // The popup's rows must fit this height. With a header of 150 the picture runs from 180 to
    // 600, the description from 620 to 730 and the duration from 740 to 804; the watch button
    // takes 840 to 980.
    Vector2 cardSize{860, 1080};
    // The rows down to the duration are placed relative to this, while the watch button hangs from
    // the card's bottom. Only 36 units lie between them, so raising this by more makes them
    // overlap unless the card grows too.
    float headerHeight = 150;

    Color dim{0.03f, 0.04f, 0.08f, 0.62f};
    Color freeBadge{0.2f, 0.78f, 0.35f};
    Color adBadge{0.58f, 0.3f, 0.9f};
    Color loading{0.1f, 0.1f, 0.15f, 0.55f};
    Color indicatorBack{0.1f, 0.12f, 0.2f, 0.8f};
    Color indicatorRing{1, 1, 1, 0.9f};
    Color watch{0.22f, 0.72f, 0.33f};
    Color noThanks{1, 1, 1, 0.8f};
    Color visualHalo{1, 1, 1, 0.22f};
};

// Links the event put into the auto tap's animation with the handler added to its Animator. Both
// must use the same name, or the animation plays without tapping.
constexpr std::string_view kClickEvent = "Click";

// A sprite filling whatever it is placed under, white on the powerup's colour.
Template SpriteTemplate(std::string sprite, std::string name) {
    // The closure owns its strings, so the template does not depend on the catalogue entry it was
    // made from.
    return
        [sprite = std::move(sprite), name = std::move(name)](Scene& scene, Transform* parent) -> GameObject* {
            Image& image = ui::MakeIcon(scene, *parent, name, UIPlace::Fill(), Color::white(), sprite);
            // Handed over switched off, so whoever runs the template has to activate the icon.
            image.gameObject().SetActive(false);
            return &image.gameObject();
        };
}

// The popup's big picture: a soft halo with the sprite over it.
Template VisualTemplate(std::string sprite) {
    return [sprite = std::move(sprite)](Scene& scene, Transform* parent) -> GameObject* {
        const PowerupStyle style;
        GameObject& holder = ui::MakeHolder(scene, *parent, "Visual", UIPlace::Fill(), false);
        ui::MakeIcon(scene, holder.transform(), "Halo", UIPlace::Fill(), style.visualHalo, "circle");
        // Created after the halo so that it is drawn over it. The inset of 60 on each side leaves
        // a picture of 300 in a holder of 420, with the halo showing around it.
        ui::MakeIcon(scene, holder.transform(), "Picture", UIPlace::Fill(60), Color::white(), sprite);
        return &holder;
    };
}

// One pass of the auto tap's animation per tap; its event calls Click().
std::shared_ptr<AnimatorController> AutoTapController(float tapsPerSecond) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "AutoTap";
    AnimatorControllerLayer& layer = controller->AddLayer("Base");
    // One pass lasts the time between two taps: 5 taps a second give 0.2 seconds. The rate is a
    // divisor, so it must be above zero.
    AnimatorState& tapping = layer.AddState("Tapping", 1.0f / tapsPerSecond);
    // Without the loop the state would play through once and the tapping would stop after a single
    // event.
    tapping.loop = true;
    tapping.AddEvent(std::string(kClickEvent), 0.5f);
    return controller;
}

// Glowing motes on a loose shell around the body, in the character's own units (the body
// stands about two units tall), and a ring at the waist.
void BuildParticleField(Scene& scene, Transform& parent, Color color, Ref<Transform>& field) {
    // The motes and the ring hang under this one object, so a caller that holds `field` can show,
    // hide or turn them together.
    GameObject* root = scene.CreateObject("ParticleField", &parent);
    root->transform().SetLocalPosition({0, 0, 0});
    // Moves each channel 35% of the way to white: 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48, while 1
    // stays 1.
    const Color bright{color.r + (1 - color.r) * 0.35f, color.g + (1 - color.g) * 0.35f,
                       color.b + (1 - color.b) * 0.35f, 1};
    constexpr int kMotes = 28;
    for (int i = 0; i < kMotes; ++i) {
        // A golden-angle spiral up the body keeps the motes evenly spread without a random source.
        const float t = (static_cast<float>(i) + 0.5f) / kMotes;
        // The step is in radians, about 137.5 degrees. The half step in `t` above keeps the motes
        // off both ends of the range: with 28 of them the heights go from about 0.18 to 2.02.
        const float angle = static_cast<float>(i) * 2.39996f;
        // The sine varies the distance from the axis between 0.55 and 0.95, so the motes do not
        // form a clean cylinder.
        const float radius = 0.75f + 0.2f * std::sin(static_cast<float>(i) * 1.7f);
        GameObject* mote = scene.CreateObject("Mote", &root->transform());
        mote->transform().SetLocalPosition(
            {radius * std::cos(angle), 0.15f + 1.9f * t, radius * std::sin(angle)});
        // The remainder gives sizes from 0.06 to just under 0.11 that look irregular yet are the
        // same on every run: for i = 3, 1.11 leaves 0.11 and the size is 0.0655.
        const float size = 0.06f + 0.05f * std::fmod(static_cast<float>(i) * 0.37f, 1.0f);
        mote->transform().SetLocalScale({size, size, size});
        auto* renderer = mote->AddComponent<MeshRenderer>();
        renderer->mesh = std::string(MeshKind::Sphere);
        // Indices 0, 3, 6 and so on up to 27 are white, which is 10 of the 28 motes.
        renderer->color = i % 3 == 0 ? Color::white() : bright;
    }
    GameObject* ring = scene.CreateObject("Ring", &root->transform());
    ring->transform().SetLocalPosition({0, 1.0f, 0});
    // The small Y scale flattens the torus into a thin band around the body.
    ring->transform().SetLocalScale({1.7f, 0.04f, 1.7f});
    auto* renderer = ring->AddComponent<MeshRenderer>();
    renderer->mesh = std::string(MeshKind::Torus);
    renderer->color = bright;
    field = &root->transform();
}

// Picks the object that carries a powerup while it runs. The closures copy the controller or the
// colour they need and never keep `asset`, which may be gone by the time they are run. Each kind
// returns its object switched off, so creating one does not start it.
Template RunningTemplate(const PowerupAsset& asset) {
    switch (asset.kind) {
        case PowerupAsset::Kind::AutoClick: {
            // Made once per template and shared as const by every object the template creates; the
            // Animator and its event handler are separate for each object.
            std::shared_ptr<const AnimatorController> controller = AutoTapController(asset.tapsPerSecond);
            return [controller](Scene& scene, Transform* parent) -> GameObject* {
                GameObject* object = scene.CreateObject("AutoClick", parent);
                auto* powerup = object->AddComponent<AutoClick>();
                auto* animator = object->AddComponent<Animator>();
                animator->controller = controller;
                powerup->anim = animator;
                // The handler keeps a Ref, not the raw pointer, and looks it up on each event, so
                // an event that arrives after the component is gone is ignored.
                Ref<AutoClick> tapper(powerup);
                animator->AddEventHandler(std::string(kClickEvent), [tapper](const AnimationEvent&) {
                    if (AutoClick* p = tapper.Get()) p->Click();
                });
                object->SetActive(false);
                return object;
            };
        }
        case PowerupAsset::Kind::Doublemuscle: {
            const Color color = asset.color;
            return [color](Scene& scene, Transform* parent) -> GameObject* {
                GameObject* object = scene.CreateObject("Doublemuscle", parent);
                auto* powerup = object->AddComponent<Doublemuscle>();
                // The last argument is an output: it makes the powerup's own `particleField` refer
                // to the root of the motes.
                BuildParticleField(scene, object->transform(), color, powerup->particleField);
                object->SetActive(false);
                return object;
            };
        }
        // Needs nothing from the asset, so it leaves the switch for the plain template below,
        // which also serves a value outside the listed kinds.
        case PowerupAsset::Kind::DoubleHand:
            break;
    }
    return [](Scene& scene, Transform* parent) -> GameObject* {
        GameObject* object = scene.CreateObject("DoubleHandPowerup", parent);
        object->AddComponent<DoubleHandPowerup>();
        object->SetActive(false);
        return object;
    };
}

// A small pill with a word on it, for the FREE and AD badges; an icon, when given, goes first.
GameObject& Badge(Scene& scene, Transform& parent, std::string name, std::string_view word, Color color,
                  std::string_view icon = {}) {
    Image& pill =
        ui::MakeIcon(scene, parent, std::move(name), UIPlace::BottomCentre(10, {120, 44}), color, "pill");
    // The icon starts at 14 and is 26 wide, so it ends at 40, where the label then begins. Without
    // an icon the label is centred across the pill, apart from a small inset.
    const float left = icon.empty() ? 0 : 40;
    if (!icon.empty()) {
        // The icon is white with its mark in the pill's colour.
        ui::MakeIcon(scene, pill.transform(), "Icon", UIPlace::At({0, 0.5f}, {14, 0}, {26, 26}), color, icon);
    }
    ui::MakeText(scene, pill.transform(), "Label", UIPlace::Inset(left, 6, 0, 0), word, 28, Color::white(),
                 TextAnchor::MiddleCenter, true);
    return pill.gameObject();
}

Template SideButtonTemplate() {
    return [](Scene& scene, Transform* parent) -> GameObject* {
        const PowerupStyle style;
        Image& back = ui::MakeImage(scene, *parent, "PowerupButton",
                                    UIPlace::TopRight(0, 0, style.buttonSize), Color::white(), "rounded");
        GameObject& object = back.gameObject();
        auto* shadow = object.AddComponent<Shadow>();
        shadow->effectDistance = {0, -10};
        auto* button = object.AddComponent<Button>();
        Transform& t = back.transform();
        Transform& visual =
            ui::MakeHolder(scene, t, "PowerupVisual", UIPlace::TopCentre(10, {72, 72})).transform();
        Text& name = ui::MakeText(scene, t, "PowerupName", UIPlace::TopStrip(84, 34, 6), "", 22,
                                  Color::white(), TextAnchor::MiddleCenter, true);
        Text& timer = ui::MakeText(scene, t, "TimerText", UIPlace::TopStrip(116, 26, 6), "", 20,
                                   Color{1, 1, 1, 0.9f}, TextAnchor::MiddleCenter, true);
        // This badge and the next take the same place at the bottom of the button, so only one of
        // them should be on at a time.
        GameObject& free = Badge(scene, t, "Free", "FREE", style.freeBadge);
        GameObject& withAd = Badge(scene, t, "WithAd", "AD", style.adBadge, "play");
        // Made after the other children and as large as the button, so that while it is on it dims
        // all of them, badges included.
        Image& loading = ui::MakeIcon(scene, t, "ADSLoading", UIPlace::Fill(), style.loading, "rounded");
        ui::MakeIcon(scene, loading.transform(), "Spinner", UIPlace::Centre({0, 0}, {72, 72}), Color::white(),
                     "spinner");
        // The lambda captures local variables by reference, so it has to run inside this call and
        // must not be stored.
        object.AddComponentWith<PowerupButton>([&](PowerupButton& b) {
            b.button = button;
            b.PowerupVisual = &visual;
            b.TimerText = &timer;
            b.PowerupName = &name;
            b.Free = &free;
            b.WithAd = &withAd;
            b.background = &back;
            b.ADSLoading = &loading.gameObject();
        });
        object.SetActive(false);
        return &object;
    };
}

Template IndicatorTemplate() {
    return [](Scene& scene, Transform* parent) -> GameObject* {
        const PowerupStyle style;
        Image& back =
            ui::MakeIcon(scene, *parent, "ActivePowerupIdenticator",
                         UIPlace::TopLeft(0, 0, style.indicatorSize), style.indicatorBack, "circle");
        Transform& t = back.transform();
        ui::MakeIcon(scene, t, "Ring", UIPlace::Fill(), style.indicatorRing, "circle");
        // The ring is drawn by layering: a full disc in the ring's colour, then this one, inset by
        // 8, which leaves an 8 unit border of the first. The order of the two calls therefore
        // matters.
        ui::MakeIcon(scene, t, "Inner", UIPlace::Fill(8), style.indicatorBack, "circle");
        Transform& visual =
            ui::MakeHolder(scene, t, "VisualPoint", UIPlace::TopCentre(18, {70, 70})).transform();
        Text& time = ui::MakeText(scene, t, "Time", UIPlace::BottomCentre(14, {130, 52}), "", 44,
                                  Color::white(), TextAnchor::MiddleCenter, true);
        back.gameObject().AddComponentWith<ActivePowerupIdenticator>([&](ActivePowerupIdenticator& i) {
            i.Time = &time;
            i.visualPoint = &visual;
        });
        back.gameObject().SetActive(false);
        return &back.gameObject();
    };
}

}  // namespace

// Copies the values out of `asset` and wraps its pictures and its behaviour as templates, so
// nothing visible is created here and the entry does not depend on the asset afterwards. Each call
// gives a new entry.
std::shared_ptr<PowerupClass> MakePowerupEntry(const PowerupAsset& asset) {
    auto entry = std::make_shared<PowerupClass>();
    entry->powerupName = asset.powerupName;
    entry->description = asset.description;
    entry->timer = asset.timer;
    entry->ShowPowerupPopupAfterLevel = asset.ShowPowerupPopupAfterLevel;
    entry->freeUsedAmount = asset.freeUsedAmount;
    entry->PowerupColor = asset.color;
    entry->VisualIcon = SpriteTemplate(asset.icon, "Icon");
    entry->Visual = VisualTemplate(asset.visual);
    entry->powerup = RunningTemplate(asset);
    return entry;
}

// The children of the popup's canvas are created from back to front: the dim, the card, then the
// "No thanks" button. The two templates are only stored here; their objects appear when someone
// runs them.
void BuildPowerupScreens(Scene& scene, UIManager& ui, const HudScreen& /*hud*/) {
    const PowerupStyle style;
    ui.PowerupButtonPrefab = SideButtonTemplate();
    ui.ActivePowerupIdenticatorRef = IndicatorTemplate();

    Canvas& canvas = ui::MakeCanvas(scene, "PowerupOffer", style.popupSortingOrder);
    GameObject& window = canvas.gameObject();
    Transform& root = canvas.transform();
    // The dim takes every touch: nothing lifts behind the popup.
    ui::MakeImage(scene, root, "Dim", UIPlace::Fill(), style.dim, "");
    Image& card = ui::MakeImage(scene, root, "Background", UIPlace::Centre({0, 40}, style.cardSize),
                                Color::white(), "rounded");
    auto* glow = card.gameObject().AddComponent<Glow>();
    glow->size = 36;
    card.gameObject().AddComponent<Shadow>()->effectDistance = {0, -16};
    Transform& c = card.transform();
    Image& header = ui::MakeImage(scene, c, "Header", UIPlace::TopStrip(0, style.headerHeight),
                                  Color::white(), "rounded");
    header.gameObject().AddComponent<Shadow>()->effectDistance = {0, -8};
    Text& title = ui::MakeText(scene, header.transform(), "PowerupName", UIPlace::Fill(16), "", 64,
                               Color::white(), TextAnchor::MiddleCenter, true);
    Transform& visual =
        ui::MakeHolder(scene, c, "VisualHolder", UIPlace::TopCentre(style.headerHeight + 30, {420, 420}))
            .transform();
    Text& description =
        ui::MakeText(scene, c, "Description", UIPlace::TopStrip(style.headerHeight + 470, 110, 50), "", 50,
                     Color::white(), TextAnchor::MiddleCenter, true);
    Transform& duration =
        ui::MakeHolder(scene, c, "Duration", UIPlace::TopCentre(style.headerHeight + 590, {280, 64}))
            .transform();
    ui::MakeIcon(scene, duration, "Clock", UIPlace::At({0, 0.5f}, {0, 0}, {64, 64}), Color::white(), "clock");
    Text& timer = ui::MakeText(scene, duration, "Timer", UIPlace::Inset(84, 0, 0, 0), "", 52, Color::white(),
                               TextAnchor::MiddleLeft, true);
    RewardedButton& watch = ui::MakeRewardedButton(
        scene, c, "WatchAdButton", UIPlace::BottomCentre(100, {560, 140}), style.watch, "GET IT", 56, false);
    // A child of the canvas and not of the card, as it lies below it. The card's bottom is at 40 -
    // 540 = -500 and the button's centre at -590; being 100 high it starts 40 under the card, and
    // it follows when the card's height changes.
    Button& noThanks = ui::MakeButton(scene, root, "NoThanksButton",
                                      UIPlace::Centre({0, 40 - style.cardSize.y / 2 - 90}, {420, 100}),
                                      Color::clear(), "No thanks", 44, style.noThanks);
    // Hidden from the start, separately from the window, so showing the popup does not show this
    // button. It is still wired and registered below.
    noThanks.gameObject().SetActive(false);

    auto* offer = window.AddComponentWith<PowerupOffer>([&](PowerupOffer& o) {
        o.PowerupName = &title;
        o.Timer = &timer;
        o.Description = &description;
        o.VisualHolder = &visual;
        o.OutlineGlow = glow;
        o.Background = &card;
        o.Header = &header;
        o.NoThanksButton = &noThanks;
        o.WatchAdButton = &watch;
    });
    ControlRegistry& controls = ControlRegistry::Of(scene.runtime());
    controls.Register("powerup.offer.watch", *watch.button);
    controls.Register("powerup.offer.nothanks", noThanks);
    ui.powerupOffer = offer;
    // Comes last, when the offer has its widgets and the registry its pointer; the whole popup,
    // dim included, goes off with the canvas object.
    window.SetActive(false);
}

// The manager's list keeps the catalogue's order, repeated entries included, and an empty
// catalogue gives a manager with no powerups. The reference returned belongs to the scene object
// created here.
PowerupManager& BuildPowerupManager(Scene& scene, const std::vector<PowerupAsset>& catalogue) {
    GameObject* object = scene.CreateObject("PowerupManager");
    auto* manager = object->AddComponentWith<PowerupManager>([&](PowerupManager& m) {
        for (const PowerupAsset& asset : catalogue) m.Powerups.push_back(MakePowerupEntry(asset));
    });
    // Attached after the list is filled, so the HUD is given a manager that already has its
    // powerups.
    PowerupHud::Attach(*manager);
    return *manager;
}

}  // namespace bq
