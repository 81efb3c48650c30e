#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"

namespace bq {

// Audio that remembers the names of the clips heard (one-shots and loop starts), for tests and
// the driver's dump. What the listener could not hear, muted or paused, is not recorded. The
// record is a window: past kWindow names the oldest go and dropped() counts them.
class RecordingAudio : public AudioOutput {
  public:
    static constexpr std::size_t kWindow = 64;

    struct Played {
        std::string clip;
        float volume = 0;  // the source's, before the listener's
        float pitch = 1;
        bool loop = false;
    };

    void PlayOneShot(const AudioClip& clip, float volume, float pitch) override;
    int StartLoop(const AudioClip& clip, float volume) override;
    void SetLoopVolume(int loop, float volume) override;
    void StopLoop(int loop) override;

    const std::deque<Played>& played() const { return played_; }
    // The clip names since the last Take, and forgets them.
    std::vector<std::string> Take();
    std::size_t dropped() const { return dropped_; }
    // The volume a running loop has now; -1 once stopped or never started.
    float LoopVolume(int loop) const;

  private:
    void Record(Played played);

    std::deque<Played> played_;  // a full window drops its oldest without moving the rest
    std::size_t dropped_ = 0;
    std::vector<std::pair<int, float>> loops_;
    int lastLoop_ = 0;
};

}  // namespace bq
