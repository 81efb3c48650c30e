/*
 * Notes clips as they are heard and separately tracks the volume of each running loop. Record is
 * the one way into the window; muting or pausing stops new entries but leaves the loops in place.
 */
#include "platform/audio/recording_audio.h"

#include <algorithm>
#include <utility>

namespace bq {

void RecordingAudio::Record(Played played) {
    // Makes room before adding, so the window never exceeds kWindow: the 65th entry pushes out the
    // first and dropped_ becomes 1.
    if (played_.size() >= kWindow) {
        played_.pop_front();
        ++dropped_;
    }
    played_.push_back(std::move(played));
}

void RecordingAudio::PlayOneShot(const AudioClip& clip, float volume, float pitch) {
    if (audible()) Record({clip.name, volume, pitch, false});
}

int RecordingAudio::StartLoop(const AudioClip& clip, float volume) {
    // A loop started while muted still runs, to be heard once the volume is back.
    if (audible()) Record({clip.name, volume, 1.0f, true});
    loops_.emplace_back(++lastLoop_, volume);
    return lastLoop_;
}

void RecordingAudio::SetLoopVolume(int loop, float volume) {
    for (auto& [id, v] : loops_)
        if (id == loop) v = volume;
}

void RecordingAudio::StopLoop(int loop) {
    std::erase_if(loops_, [loop](const auto& l) { return l.first == loop; });
}

float RecordingAudio::LoopVolume(int loop) const {
    for (const auto& [id, v] : loops_)
        if (id == loop) return v;
    return -1.0f;
}

std::vector<std::string> RecordingAudio::Take() {
    std::vector<std::string> names;
    names.reserve(played_.size());
    for (const Played& p : played_) names.push_back(p.clip);
    // Loops and the dropped count carry on across a Take.
    played_.clear();
    return names;
}

}  // namespace bq
