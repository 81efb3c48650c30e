/*
 * Holds the process's current output in one static slot, silent until Install replaces it, and
 * passes listener changes on to the implementation through ListenerChanged, only when a value
 * really changes.
 */
#include "platform/audio/audio_output.h"

#include <utility>

#include "platform/services/audio_volume.h"

namespace bq {

namespace {

std::shared_ptr<AudioOutput>& CurrentSlot() {
    static std::shared_ptr<AudioOutput> current = std::make_shared<SilentAudio>();
    return current;
}

}  // namespace

void AudioOutput::SetListenerVolume(float volume) {
    volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    if (volume == listenerVolume_) return;
    listenerVolume_ = volume;
    ListenerChanged();
}

void AudioOutput::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    ListenerChanged();
}

AudioOutput& AudioOutput::Current() {
    return *CurrentSlot();
}

void AudioOutput::Install(std::shared_ptr<AudioOutput> output) {
    CurrentSlot() = output ? std::move(output) : std::make_shared<SilentAudio>();
    CurrentSlot()->SetListenerVolume(AudioVolume::Get());
    // Looks up Current() at each call, so a volume change reaches whichever output is installed by
    // then.
    AudioVolume::SetListener([](float volume) { Current().SetListenerVolume(volume); });
}

}  // namespace bq
