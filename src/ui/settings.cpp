#include "ui/settings.h"

#include "core/game_services.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/single_instance.h"
#include "platform/services/audio_volume.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace bq {

namespace {
constexpr std::string_view kSettingsKey = "Settings";
}

void Settings::Awake() {
    // Only the component goes: its object may carry other parts of the HUD.
    if (!RegisterSingleInstance(instance, this)) Destroy(this);
}

void Settings::Start() {
    LoadSettings();
}

void Settings::ShowCloseSettings() {
    if (!SettingsMenu) return;
    const bool open = !SettingsMenu->activeInHierarchy();
    SettingsMenu->SetActive(open);
    PlaySound(runtime(), open ? "open" : "close");
}

void Settings::ShowSwitch(Slider* slider, bool on) const {
    if (slider == nullptr) return;
    slider->SetValueWithoutNotify(on ? 1.0f : 0.0f);
    if (Image* image = slider->image()) image->color = on ? Green : Greyed;
}

void Settings::LoadSettings() {
    KeyValueStore& store = runtime().Get<KeyValueStore>();
    if (store.HasKey(kSettingsKey)) {
        const std::string text = store.GetString(kSettingsKey);
        if (auto saved = SettingFromRuntimeJson(text); saved.ok()) {
            settings = saved.value();
        } else {
            Log::Warning("ui",
                         "stored \"Settings\" does not read (" + saved.error() + "); the switches stay");
        }
    } else {
        // The first run writes the platform's defaults at once, so later runs always find the
        // key: haptics off on Android, on everywhere else; sound on.
        settings.haptic = runtime().platform != RuntimePlatform::Android;
        SaveSettings();
    }
    ShowSwitch(Haptic.Get(), settings.haptic);
    ShowSwitch(Sound.Get(), settings.sound);
    AudioVolume::Set(settings.sound ? 1.0f : 0.0f);
    HapticsOf(runtime()).SetEnabled(settings.haptic);
}

void Settings::ChangeHaptic() {
    Haptics& haptics = HapticsOf(runtime());
    if (settings.haptic) {
        settings.haptic = false;
        ShowSwitch(Haptic.Get(), false);
    } else {
        settings.haptic = true;
        ShowSwitch(Haptic.Get(), true);
        // The library swallows patterns while its switch is off, so the feedback of turning it
        // on needs the switch on first.
        haptics.SetEnabled(true);
        haptics.Play(HapticPreset::LightImpact);
    }
    haptics.SetEnabled(settings.haptic);
    SaveSettings();
}

void Settings::ChangeSound() {
    settings.sound = !settings.sound;
    AudioVolume::Set(settings.sound ? 1.0f : 0.0f);
    ShowSwitch(Sound.Get(), settings.sound);
    SaveSettings();
}

void Settings::SaveSettings() {
    runtime().Get<KeyValueStore>().SetString(kSettingsKey, SettingToRuntimeJson(settings));
}

}  // namespace bq
