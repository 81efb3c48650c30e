#pragma once
// Sound clips: decoded once at load into 16-bit samples the audio output plays from memory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bq {

struct AudioClip {
    std::string name;  // the file's stem: what the recording output and the driver report
    int sampleRate = 0;
    int channels = 0;                   // 1 or 2
    std::vector<std::int16_t> samples;  // interleaved
    // A clip kept without its samples (WithoutSamples) still knows how many frames it had.
    std::size_t framesWithoutSamples = 0;

    // Seconds.
    float length() const;
};

// CLIP's name, format and length without its samples: what a run that plays no sound (a driver
// records the clips' names) needs of it.
std::shared_ptr<const AudioClip> WithoutSamples(const AudioClip& clip);

// A clip or the reason there is none; the error names the file and what is wrong with it.
struct AudioClipLoadResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
};

// Longest clip accepted: the music loop is the longest the game has, and a file past this is
// a mistake that would hold tens of megabytes of samples.
inline constexpr float kMaxClipSeconds = 120.0f;

// Reads an Ogg Vorbis (.ogg) or 16-bit PCM WAV (.wav) clip, told apart by their first bytes.
// Refused: a missing or oversized file, anything else, a broken stream, no samples, more than
// two channels, a rate outside 8-96 kHz, longer than kMaxClipSeconds.
AudioClipLoadResult LoadAudioClip(const std::filesystem::path& file);
AudioClipLoadResult DecodeAudioClip(const std::vector<unsigned char>& bytes, const std::string& name,
                                    const std::string& source);

}  // namespace bq
