#pragma once

#include <memory>
#include <string_view>

namespace bq {

// The haptic patterns the game plays: a soft impact at each lift, a light impact as each money
// icon sets off and when haptics are switched on, success and failure after an outcome.
enum class HapticPreset { SoftImpact, LightImpact, Success, Failure };

// "soft", "light", "success", "failure": the names the recorder and the driver's dump use.
std::string_view HapticPresetName(HapticPreset preset);

// The haptics library the game plays presets through, with its global on/off switch. One
// implementation is current for the process (Current()); the app installs the one for its
// device, tests and the driver install a RecordingHaptics. A freshly made implementation
// starts switched on, the library's default; the settings panel sets the switch at load.
class Haptics {
  public:
    virtual ~Haptics() = default;

    // Plays PRESET, unless haptics are switched off, in which case nothing happens.
    void Play(HapticPreset preset) {
        if (enabled_) Emit(preset);
    }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

    // The implementation in use; a null one until something is installed.
    static Haptics& Current();
    // Makes HAPTICS current; nullptr puts back a null implementation.
    static void Install(std::shared_ptr<Haptics> haptics);

  protected:
    // Reached only while switched on.
    virtual void Emit(HapticPreset preset) = 0;

  private:
    bool enabled_ = true;
};

// Haptics on a device without any: a desktop without a rumble controller, the headless game.
// A debug log line stands in for the vibration.
class NullHaptics : public Haptics {
  protected:
    void Emit(HapticPreset preset) override;
};

}  // namespace bq
