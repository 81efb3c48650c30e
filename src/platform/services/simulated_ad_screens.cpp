/*
 * Builds two separate UI trees, the advertisement overlay and the banner, the first time each is
 * shown, and afterwards only switches them on and off. ShowOverlay chooses the title and the
 * buttons for the kind of ad, and UpdateOverlay then feeds the caption and the state of the close
 * button while the ad runs. Clicks travel back through handlers that capture this object and call
 * the two functions given to the constructor. The Ref members tell whether a tree still exists, so
 * each use tests them first.
 */
#include "platform/services/simulated_ad_screens.h"

#include <cmath>
#include <utility>

#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/control_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace bq {

namespace {

// A text child filling its parent, centred.
Text* AddLabel(Scene& scene, Transform& parent, const std::string& name, const std::string& text, int size) {
    RectTransform* rect = RectTransform::Create(scene, name, &parent);
    rect->Stretch();
    Text* label = rect->gameObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    return label;
}

Button* AddButton(Scene& scene, Transform& parent, const std::string& name, const std::string& label,
                  Vector2 anchor, Vector2 position, Vector2 size, std::function<void()> onClick) {
    RectTransform* rect = RectTransform::Create(scene, name, &parent);
    // Both anchors are the same point, so the size is absolute and does not stretch with the
    // parent; position is that of the button's centre, measured from the anchor.
    rect->Place(anchor, anchor, Vector2{0.5f, 0.5f}, position, size);
    Image* image = rect->gameObject().AddComponent<Image>();
    image->color = Color{0.95f, 0.95f, 0.95f, 1};
    Button* button = rect->gameObject().AddComponent<Button>();
    button->onClick += std::move(onClick);
    Text* text = AddLabel(scene, rect->transform(), "Label", label, 44);
    // Black, because the button's picture is nearly white.
    text->color = Color::black();
    return button;
}

}  // namespace

SimulatedAdScreens::SimulatedAdScreens(Scene& scene, std::function<void()> onClose,
                                       std::function<void()> onWatch)
    : scene_(scene), onClose_(std::move(onClose)), onWatch_(std::move(onWatch)) {}

SimulatedAdScreens::~SimulatedAdScreens() {
    // Destroyed at once, because the button handlers hold a pointer to this object and must not
    // outlive it. An overlay that was never built, or is already gone, is skipped.
    if (overlay_) scene_.DestroyImmediate(overlay_.Get());
    if (banner_) scene_.DestroyImmediate(banner_.Get());
}

void SimulatedAdScreens::BuildOverlay() {
    GameObject* root = scene_.CreateObject("SimulatedAdOverlay");
    root->DontDestroyOnLoad();
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kOverlaySortingOrder;

    // The whole screen takes the touches, so nothing of the game reacts while the ad shows.
    RectTransform* blocker = RectTransform::Create(scene_, "Blocker", &root->transform());
    // Stretched over the whole canvas, unlike the fixed-size texts and buttons that follow.
    blocker->Stretch();
    Image* shade = blocker->gameObject().AddComponent<Image>();
    shade->color = Color{0.08f, 0.08f, 0.1f, 1};  // opaque, so its texts read over any game
    shade->raycastTarget = true;

    // The title gets no text here, since it depends on the kind of ad and ShowOverlay sets it on
    // each showing.
    RectTransform* titleRect = RectTransform::Create(scene_, "Title", &root->transform());
    titleRect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {900, 120});
    Text* title = titleRect->gameObject().AddComponent<Text>();
    title->fontSize = 64;
    title->bold = true;
    title->alignment = TextAnchor::MiddleCenter;
    title->color = Color::white();
    title_ = Ref<Text>(title);

    RectTransform* captionRect = RectTransform::Create(scene_, "Caption", &root->transform());
    captionRect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 90});
    Text* caption = captionRect->gameObject().AddComponent<Text>();
    caption->fontSize = 56;
    caption->bold = true;
    caption->alignment = TextAnchor::MiddleCenter;
    caption->color = Color{1.0f, 0.85f, 0.35f};  // the countdown is what the player watches
    caption_ = Ref<Text>(caption);

    // The handler tests onWatch_ when the click comes, as calling an empty std::function would
    // throw.
    watchButton_ = Ref<Button>(AddButton(scene_, root->transform(), "AdWatchButton", "Watch", {0.5f, 0.5f},
                                         {0, -160}, {420, 140}, [this] {
                                             if (onWatch_) onWatch_();
                                         }));
    // Anchored to the top right corner: with the centre 110 units in and a size of 140, the button
    // covers 40 to 180 units from each of the two edges.
    closeButton_ = Ref<Button>(
        AddButton(scene_, root->transform(), "AdCloseButton", "X", {1, 1}, {-110, -110}, {140, 140}, [this] {
            if (onClose_) onClose_();
        }));
    overlay_ = Ref<GameObject>(root);
    ControlRegistry& controls = ControlRegistry::Of(scene_.runtime());
    // Runs on each build, so after a rebuild the control names are registered again with the new
    // buttons.
    controls.Register(kCloseControl, *closeButton_);
    controls.Register(kWatchControl, *watchButton_);
}

// Leaves the caption and the close button as the last showing left them, so UpdateOverlay has to
// follow to set both for the new ad.
void SimulatedAdScreens::ShowOverlay(bool rewarded) {
    if (!overlay_) BuildOverlay();
    if (title_) title_->text = rewarded ? "Rewarded advertisement" : "Advertisement";
    // Only a rewarded ad offers the watch button; other ads reuse the same overlay with it hidden.
    if (watchButton_) watchButton_->gameObject().SetActive(rewarded);
    overlay_->SetActive(true);
}

void SimulatedAdScreens::UpdateOverlay(const std::string& caption, bool closable) {
    if (caption_) caption_->text = caption;
    if (closeButton_) closeButton_->interactable = closable;
}

void SimulatedAdScreens::HideOverlay() {
    // The tree is kept for the next ShowOverlay, and hiding before anything was built does
    // nothing.
    if (overlay_) overlay_->SetActive(false);
}

void SimulatedAdScreens::BuildBanner() {
    GameObject* root = scene_.CreateObject("SimulatedAdBanner");
    root->DontDestroyOnLoad();
    Canvas* canvas = root->AddComponent<Canvas>();
    // Screen pixels, so the banner keeps its physical size on every density.
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 1;
    canvas->sortingOrder = kBannerSortingOrder;

    // 160 dpi counts as density 1. At 420 dpi the density is 2.625, so the strip is 840 x 131
    // pixels (131.25 rounded) and the label size is 52 (52.5 cut to an int).
    const float density = scene_.runtime().dpi / 160.0f;
    RectTransform* strip = RectTransform::Create(scene_, "BannerStrip", &root->transform());
    // Anchors and pivot are all at the bottom centre, so the strip's lower edge rests on the
    // screen's edge whatever its height.
    strip->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 0},
                 {std::round(320 * density), std::round(50 * density)});
    Image* image = strip->gameObject().AddComponent<Image>();
    image->color = Color{0.2f, 0.45f, 0.9f, 1};
    image->raycastTarget = true;  // a tap on the banner is the banner's, not the game's
    Text* label =
        AddLabel(scene_, strip->transform(), "Label", "Advertisement", static_cast<int>(20 * density));
    label->color = Color::white();
    banner_ = Ref<GameObject>(root);
}

void SimulatedAdScreens::ShowBanner() {
    // The density is read only while building, so a banner that already exists keeps the size it
    // was made with.
    if (!banner_) BuildBanner();
    banner_->SetActive(true);
}

}  // namespace bq
