/*
 * Builds the skip offer window once and leaves it hidden: a backdrop filling the HUD's overlay, a
 * card on it, and on the card two matching boxes, an arrow and two buttons. BuildSide makes each
 * box and hands back pointers to its picture and its two texts, which are still blank.
 * BuildSkipOfferScreen gives those pointers and the buttons to an ObjectSkipOffer component on the
 * backdrop, then stores that component in the UIManager and returns it. The HUD's overlay must
 * exist before the call, since it is dereferenced unchecked.
 */
#include "scene/skip_offer_screen.h"

#include "ads/view/rewarded_button.h"
#include "items/view/object_skip_offer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/preview_3d.h"
#include "platform/ui/text.h"
#include "scene/hud_screen.h"
#include "scene/ui_builder.h"
#include "ui/ui_manager.h"

namespace bq {

namespace {

// A card over a dimmed game: the weight the player has on the left, the one two places on,
// bigger and glowing gold, on the right, an arrow between them; the ad button under them.
struct SkipOfferStyle {
    Vector2 cardSize{940, 1000};
    Color dim{0.03f, 0.04f, 0.08f, 0.72f};
    Color card{0.16f, 0.2f, 0.34f};
    Color inner{0.1f, 0.13f, 0.23f};
    Color offerInner{0.3f, 0.22f, 0.08f};
    Color title{1.0f, 0.84f, 0.3f};
    Color subtitle{0.78f, 0.82f, 0.92f};
    Color gain{1.0f, 0.62f, 0.2f};
    Color watch{0.58f, 0.3f, 0.9f};
    Color noThanks{0.28f, 0.3f, 0.4f};
    Color noThanksText{0.78f, 0.8f, 0.88f};
};

// The widgets of one box whose content is set after building. The pointers are plain references to
// scene objects, copied into ObjectSkipOffer below.
struct Side {
    Preview3D* image = nullptr;
    Text* name = nullptr;
    Text* muscle = nullptr;
};

// Both halves go through here, so they differ just in place and back colour and their contents
// line up across the card.
Side BuildSide(Scene& scene, Transform& card, const char* name, const UIPlace& place, Color back,
               const SkipOfferStyle& style) {
    Image& box = ui::MakeImage(scene, card, name, place, back, "rounded");
    Transform& b = box.transform();
    Side side;
    // The contents stack down the 430-high box: the preview covers 20 to 270, the name 280 to 340
    // and the muscle row 346 to 408.
    side.image = &ui::MakePreview(scene, b, "LiftImage", UIPlace::TopCentre(20, {250, 250}));
    side.name = &ui::MakeText(scene, b, "LiftName", UIPlace::TopStrip(280, 60, 10), "", 38, Color::white(),
                              TextAnchor::MiddleCenter, true);
    // Icon and text have different heights but share a middle line: 352 + 25 and 346 + 31 both
    // give 377. Change one offset and the other has to follow.
    ui::MakeIcon(scene, b, "MuscleIcon", UIPlace::TopLeft(70, 352, {50, 50}), style.gain, "muscle");
    side.muscle = &ui::MakeText(scene, b, "LiftMuscle", UIPlace::TopLeft(130, 346, {220, 62}), "", 44,
                                style.gain, TextAnchor::MiddleLeft, true);
    return side;
}

}  // namespace

ObjectSkipOffer& BuildSkipOfferScreen(Scene& scene, UIManager& ui, const HudScreen& hud) {
    const SkipOfferStyle style;
    ControlRegistry& controls = ControlRegistry::Of(scene.runtime());

    // The dimmed backdrop takes every touch, so nothing behind the window lifts or buys.
    Image& window = ui::MakeImage(scene, *hud.overlay, "ObjectSkipOffer", UIPlace::Fill(), style.dim, "");
    Image& card = ui::MakeImage(scene, window.transform(), "Card", UIPlace::Centre({0, 40}, style.cardSize),
                                style.card);
    Transform& c = card.transform();
    ui::MakeText(scene, c, "Title", UIPlace::TopStrip(40, 100, 30), "SKIP AHEAD!", 76, style.title,
                 TextAnchor::MiddleCenter, true);
    ui::MakeText(scene, c, "Subtitle", UIPlace::TopStrip(145, 60, 40), "Jump two weights ahead for free", 36,
                 style.subtitle);
    const Side current =
        BuildSide(scene, c, "Current", UIPlace::TopLeft(40, 230, {400, 430}), style.inner, style);
    const Side offered =
        BuildSide(scene, c, "Offer", UIPlace::TopRight(40, 230, {400, 430}), style.offerInner, style);
    // The boxes leave a gap of 60 on the 940-wide card (440 to 500), so the 90-wide arrow overlaps
    // each by 15; it is made after them to be drawn on top. Its middle, 400 + 45, matches theirs,
    // 230 + 215.
    ui::MakeIcon(scene, c, "Arrow", UIPlace::TopCentre(400, {90, 90}), style.title, "arrow");

    // The last argument leaves this button without the level gate. It sits 24 above the decline
    // button, whose top is at 40 + 86 = 126.
    RewardedButton& watch = ui::MakeRewardedButton(
        scene, c, "WatchAdButton", UIPlace::BottomCentre(150, {620, 130}), style.watch, "GET IT", 52, false);
    Button& noThanks = ui::MakeButton(scene, c, "NoThanksButton", UIPlace::BottomCentre(40, {360, 86}),
                                      style.noThanks, "NO THANKS", 34, style.noThanksText);
    noThanks.gameObject().SetActive(false);

    // Awake wires the buttons: the window is made hidden, so it runs at the first showing.
    auto* offer = window.gameObject().AddComponentWith<ObjectSkipOffer>([&](ObjectSkipOffer& o) {
        o.CurrentLiftImage = current.image;
        o.OfferLiftImage = offered.image;
        o.CurrentLiftName = current.name;
        o.OfferLiftName = offered.name;
        o.CurrentLiftMuscle = current.muscle;
        o.OfferLiftMuscle = offered.muscle;
        o.NoThanksButton = &noThanks;
        o.WatchAdButton = &watch;
    });
    if (watch.button) controls.Register("skip.watch", *watch.button);
    controls.Register("skip.nothanks", noThanks);
    ui.objectSkipOffer = offer;
    window.gameObject().SetActive(false);
    return *offer;
}

}  // namespace bq
