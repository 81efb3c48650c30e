/*
 * Holds the one haptics implementation in use for the process and swaps it on request. The slot
 * starts with a null implementation and is never left empty, so Current can dereference it
 * unchecked.
 */
#include "platform/services/haptics.h"

#include <string>

#include "platform/runtime/log.h"

namespace bq {

namespace {

std::shared_ptr<Haptics>& CurrentSlot() {
    static std::shared_ptr<Haptics> current = std::make_shared<NullHaptics>();
    return current;
}

}  // namespace

std::string_view HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::SoftImpact:
            return "soft";
        case HapticPreset::LightImpact:
            return "light";
        case HapticPreset::Success:
            return "success";
        case HapticPreset::Failure:
            return "failure";
    }
    return "soft";
}

Haptics& Haptics::Current() {
    return *CurrentSlot();
}

// The on/off switch belongs to each implementation, so it does not carry over. References from
// Current may dangle once the old one is released.
void Haptics::Install(std::shared_ptr<Haptics> haptics) {
    CurrentSlot() = haptics ? std::move(haptics) : std::make_shared<NullHaptics>();
}

void NullHaptics::Emit(HapticPreset preset) {
    Log::Debug("haptics", "preset " + std::string(HapticPresetName(preset)));
}

}  // namespace bq
