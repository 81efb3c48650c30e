#pragma once

#include <functional>
#include <string>

#include "platform/runtime/ref.h"

namespace bq {

class Button;
class Canvas;
class GameObject;
class Scene;
class Text;

// What the simulated ad network puts on the screen, built from the game's own UI widgets:
// the full-screen advertisement overlay (a dark picture that takes every touch, a title, a
// caption, a watch control and a close control) on a canvas above everything else, and the
// banner strip at the bottom on a canvas just below it. Both are root objects that survive
// scene loads; they are made on first use and again if something removed them. The two
// controls are registered with the run's ControlRegistry as "ad.close" and "ad.watch".
class SimulatedAdScreens {
  public:
    static constexpr int kOverlaySortingOrder = 32767;  // above every canvas of the game
    static constexpr int kBannerSortingOrder = 32766;
    static constexpr const char* kCloseControl = "ad.close";
    static constexpr const char* kWatchControl = "ad.watch";

    // ON_CLOSE and ON_WATCH run when the overlay's controls are clicked.
    SimulatedAdScreens(Scene& scene, std::function<void()> onClose, std::function<void()> onWatch);
    // Removes what it built, whose controls call back into this object.
    ~SimulatedAdScreens();
    SimulatedAdScreens(const SimulatedAdScreens&) = delete;
    SimulatedAdScreens& operator=(const SimulatedAdScreens&) = delete;

    void ShowOverlay(bool rewarded);
    // The caption under the title, and whether the close control reacts.
    void UpdateOverlay(const std::string& caption, bool closable);
    void HideOverlay();
    // The banner strip: 320 x 50 density-independent units, centred at the bottom.
    void ShowBanner();

    Ref<Button> closeButton() const { return closeButton_; }
    Ref<Button> watchButton() const { return watchButton_; }
    Ref<GameObject> overlayObject() const { return overlay_; }
    Ref<GameObject> bannerObject() const { return banner_; }

  private:
    void BuildOverlay();
    void BuildBanner();

    Scene& scene_;
    std::function<void()> onClose_;
    std::function<void()> onWatch_;
    Ref<GameObject> overlay_;
    Ref<Text> title_;
    Ref<Text> caption_;
    Ref<Button> closeButton_;
    Ref<Button> watchButton_;
    Ref<GameObject> banner_;
};

}  // namespace bq
