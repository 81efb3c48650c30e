#pragma once
// The settings panel: the haptics and sound switches.

#include "platform/math/color.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"
#include "ui/setting.h"

namespace bq {

class GameObject;
class Slider;

// The settings panel's two switches, each a two-position slider whose image turns green when
// on and grey when off. A choice applies at once (the haptics library's global switch, the
// global audio volume) and is saved under "Settings". One instance; a second copy removes only
// itself, not its object.
class Settings : public Component {
  public:
    using Setting = bq::Setting;

    static inline Ref<Settings> instance;

    Setting settings;                   // current choices; the saved ones once loaded
    Ref<Slider> Haptic;                 // haptics switch: 1 on, 0 off
    Ref<Slider> Sound;                  // sound switch: 1 on, 0 off
    Color Greyed{0.62f, 0.64f, 0.68f};  // a switch's image when off
    Color Green{0.3f, 0.78f, 0.38f};    // a switch's image when on
    Ref<GameObject> SettingsMenu;       // the panel

    void Awake() override;
    void Start() override;

    // The settings button: shows the panel, or hides it when it is shown.
    void ShowCloseSettings();
    // The haptics switch. Turning haptics on plays one light impact as feedback.
    void ChangeHaptic();
    // The sound switch.
    void ChangeSound();
    // Reads the saved choices (the platform's defaults on a first run, saved at once) and
    // applies them to the switches, the audio volume and the haptics library.
    void LoadSettings();
    // Writes `settings` in the runtime's compact JSON form under "Settings".
    void SaveSettings();

  private:
    void ShowSwitch(Slider* slider, bool on) const;
};

}  // namespace bq
