/*
 * Holds the volume, its history and the listener in one static state. Set() stores and records the
 * value before it notifies, so a listener calling Get() or History() already sees the change.
 */
#include "platform/services/audio_volume.h"

#include <cmath>
#include <utility>

#include "platform/runtime/log.h"

namespace bq {

namespace {

struct VolumeState {
    float volume = 1.0f;
    std::vector<float> history;
    AudioVolume::Listener listener;
};

VolumeState& State() {
    static VolumeState state;
    return state;
}

}  // namespace

float AudioVolume::Get() {
    return State().volume;
}

void AudioVolume::Set(float volume) {
    // Must come before the clamp: NaN fails both comparisons there and would be stored.
    if (std::isnan(volume)) {
        Log::Warning("audio", "volume NaN refused, keeping " + std::to_string(State().volume));
        return;
    }
    VolumeState& s = State();
    s.volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    // Repeats are recorded and announced too: setting 1.5 twice appends 1.0 twice.
    s.history.push_back(s.volume);
    if (s.listener) s.listener(s.volume);
}

const std::vector<float>& AudioVolume::History() {
    return State().history;
}

void AudioVolume::ClearHistory() {
    State().history.clear();
}

void AudioVolume::SetListener(Listener listener) {
    State().listener = std::move(listener);
}

void AudioVolume::Reset() {
    State() = VolumeState{};
}

}  // namespace bq
