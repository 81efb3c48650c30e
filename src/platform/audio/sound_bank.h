#pragma once
// The game's moments and the sounds they make: each moment names a clip, its volume and a
// pitch range that varies repeats so they do not tire.

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"

namespace bq {

struct SoundCue {
    std::string clip;  // file name in the sounds folder, for messages
    float volume = 1.0f;
    float pitchMin = 1.0f;
    float pitchMax = 1.0f;
    std::shared_ptr<const AudioClip> loaded;  // null: the clip could not be loaded
};

class SoundBank {
  public:
    void Set(std::string moment, SoundCue cue) { cues_[std::move(moment)] = std::move(cue); }
    const SoundCue* Find(std::string_view moment) const;
    const std::map<std::string, SoundCue, std::less<>>& cues() const { return cues_; }

    // Plays MOMENT's clip once on OUT at its volume times LOUDNESS (clamped to 0..1), at a
    // pitch drawn from its range. A moment without a cue or whose clip did not load is logged
    // the first time and is silent; the game goes on.
    void Play(std::string_view moment, AudioOutput& out, float loudness = 1.0f) const;
    // Starts MOMENT's clip as a loop at its volume times LOUDNESS; 0 when silent as above.
    int StartLoop(std::string_view moment, AudioOutput& out, float loudness = 1.0f) const;

  private:
    const AudioClip* Playable(std::string_view moment, const SoundCue*& cue) const;

    std::map<std::string, SoundCue, std::less<>> cues_;
    // Pitch variation has its own generator so that sound never moves the game's random
    // sequence (seeded runs replay the same game with sound or without).
    mutable std::minstd_rand pitchRandom_{20261225u};
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace bq
