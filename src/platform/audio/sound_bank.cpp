/*
 * Looks a moment up in the cue map and plays its clip on the output passed in. Play and StartLoop
 * both go through Playable, which returns a clip only together with its cue, so a non-null clip
 * means cue can be used.
 */
#include "platform/audio/sound_bank.h"

#include <algorithm>

#include "platform/runtime/log.h"

namespace bq {

const SoundCue* SoundBank::Find(std::string_view moment) const {
    auto it = cues_.find(moment);
    return it == cues_.end() ? nullptr : &it->second;
}

const AudioClip* SoundBank::Playable(std::string_view moment, const SoundCue*& cue) const {
    cue = Find(moment);
    if (cue != nullptr && cue->loaded) return cue->loaded.get();
    // A moment stays in the set for good, so even a cue replaced later brings no second warning
    // for it.
    if (reported_.find(moment) == reported_.end()) {
        reported_.emplace(moment);
        Log::Warning("audio", cue == nullptr ? "no sound for the moment \"" + std::string(moment) + "\""
                                             : "the moment \"" + std::string(moment) +
                                                   "\" is silent: its clip " + cue->clip + " did not load");
    }
    return nullptr;
}

void SoundBank::Play(std::string_view moment, AudioOutput& out, float loudness) const {
    const SoundCue* cue = nullptr;
    const AudioClip* clip = Playable(moment, cue);
    if (clip == nullptr) return;
    float pitch = cue->pitchMin;
    // An equal or reversed range plays at pitchMin and draws no random number.
    if (cue->pitchMax > cue->pitchMin) {
        std::uniform_real_distribution<float> range(cue->pitchMin, cue->pitchMax);
        pitch = range(pitchRandom_);
    }
    out.PlayOneShot(*clip, cue->volume * std::clamp(loudness, 0.0f, 1.0f), pitch);
}

int SoundBank::StartLoop(std::string_view moment, AudioOutput& out, float loudness) const {
    const SoundCue* cue = nullptr;
    const AudioClip* clip = Playable(moment, cue);
    if (clip == nullptr) return 0;
    return out.StartLoop(*clip, cue->volume * std::clamp(loudness, 0.0f, 1.0f));
}

}  // namespace bq
