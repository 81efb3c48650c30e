/*
 * Turns the bytes of a sound file into a clip of interleaved 16-bit samples, or into a message
 * saying why it cannot. LoadAudioClip reads the file and hands its bytes to DecodeAudioClip, which
 * picks a decoder by the first four bytes. Each decoder fills the clip and returns an empty string
 * on success; the limits on channels, rate and length are checked afterwards, for both formats
 * alike. The caller gets a clip only if no step left an error.
 */
#include "platform/audio/audio_clip.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

// The desktop links Debian's libstb for stb_vorbis's code; the browser build has no such
// library and compiles it here (as it does stb_image beside tinygltf).
#if !defined(__EMSCRIPTEN__)
#define STB_VORBIS_HEADER_ONLY
#endif
#define STB_VORBIS_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wundef"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace bq {

namespace {

// A file larger than this is not one of our clips (two minutes of Vorbis is well under 4 MB;
// of 48 kHz stereo WAV about 23 MB).
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{32} * 1024u * 1024u;

// Little-endian, put together byte by byte, so neither the host's byte order nor the alignment of
// p matters: 44 AC 00 00 gives 0xAC44, 44100. Each byte is widened before its shift, since p[3] <<
// 24 as an int could reach the sign bit.
std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// RIFF/WAVE, PCM, 16 bits: walks the chunks with every length checked against the file.
std::string DecodeWav(const std::vector<unsigned char>& bytes, AudioClip& clip) {
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) return "not a WAVE file";
    bool haveFormat = false;
    int bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t size = Le32(chunk + 4);
        // The loop condition keeps at + 8 within the file, so this subtraction cannot wrap,
        // whereas at + 8 + size could where size_t has 32 bits.
        if (size > bytes.size() - at - 8) return "a chunk runs past the end of the file";
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return "the format chunk is too short";
            if (Le16(body) != 1) return "only PCM WAV files are read";
            clip.channels = Le16(body + 2);
            clip.sampleRate = static_cast<int>(Le32(body + 4));
            bits = Le16(body + 14);
            if (bits != 16) return "only 16-bit WAV files are read";
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return "the data comes before the format";
            // An odd last byte is left out by the division: 7 bytes give 3 samples.
            clip.samples.resize(size / 2);
            for (std::size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] = static_cast<std::int16_t>(Le16(body + 2 * i));
            return "";
        }
        // RIFF pads a chunk of odd size with one byte that its size does not count: a size of 5
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    return haveFormat ? "no data chunk" : "no format chunk";
}

std::string DecodeOgg(const std::vector<unsigned char>& bytes, AudioClip& clip) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return "the file is too large";
    int channels = 0, rate = 0;
    short* out = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &out);
    // stb_vorbis returns a negative count on failure. On success it allocates the samples with
    // malloc and leaves them to the caller, hence the free on both paths.
    if (frames < 0 || out == nullptr) {
        std::free(out);
        return "the Ogg Vorbis stream cannot be decoded";
    }
    clip.channels = channels;
    clip.sampleRate = rate;
    // The count is per channel, so a stereo stream of 1000 frames holds 2000 shorts.
    clip.samples.assign(out, out + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::free(out);
    return "";
}

}  // namespace

float AudioClip::length() const {
    if (sampleRate <= 0 || channels <= 0) return 0.0f;
    // A frame is one sample for each channel: 88200 stereo samples are 44100 frames, which at
    // 44100 Hz last 1 second.
    const std::size_t frames =
        samples.empty() ? framesWithoutSamples : samples.size() / static_cast<std::size_t>(channels);
    return static_cast<float>(frames) / static_cast<float>(sampleRate);
}

std::shared_ptr<const AudioClip> WithoutSamples(const AudioClip& clip) {
    auto kept = std::make_shared<AudioClip>();
    kept->name = clip.name;
    kept->sampleRate = clip.sampleRate;
    kept->channels = clip.channels;
    // A clip already stripped passes its stored count on, so stripping twice keeps the length.
    kept->framesWithoutSamples = clip.samples.empty() || clip.channels <= 0
                                     ? clip.framesWithoutSamples
                                     : clip.samples.size() / static_cast<std::size_t>(clip.channels);
    return kept;
}

AudioClipLoadResult DecodeAudioClip(const std::vector<unsigned char>& bytes, const std::string& name,
                                    const std::string& source) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    std::string error;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        error = DecodeOgg(bytes, *clip);
    } else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        error = DecodeWav(bytes, *clip);
    } else {
        error = bytes.empty() ? "the file is empty" : "neither Ogg Vorbis nor WAV";
    }
    if (error.empty()) {
        // Channels and rate come first because the checks below rely on them: length() would give
        // 0 for a bad value, and the remainder divides by the channel count.
        if (clip->channels < 1 || clip->channels > 2) {
            error = std::to_string(clip->channels) + " channels (1 or 2 are played)";
        } else if (clip->sampleRate < 8000 || clip->sampleRate > 96000) {
            error = "sample rate " + std::to_string(clip->sampleRate) + " Hz outside 8000-96000";
        } else if (clip->samples.size() < static_cast<std::size_t>(clip->channels)) {
            error = "no samples";
        } else if (clip->length() > kMaxClipSeconds) {
            error = "longer than " + std::to_string(static_cast<int>(kMaxClipSeconds)) + " s";
        } else {
            // A WAV whose data ends mid-frame: the partial frame is dropped.
            clip->samples.resize(clip->samples.size() -
                                 clip->samples.size() % static_cast<std::size_t>(clip->channels));
        }
    }
    if (!error.empty()) return {nullptr, source + ": " + error};
    return {std::move(clip), ""};
}

AudioClipLoadResult LoadAudioClip(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {nullptr, file.string() + ": no such sound file"};
    // With an error code file_size reports failure through ec instead of throwing, and the limit
    // is applied before the buffer is allocated.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) return {nullptr, file.string() + ": the sound file is too large"};
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    // A read that comes up short fails the stream. An empty file passes here and gets its message
    // from DecodeAudioClip.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return {nullptr, file.string() + ": the sound file cannot be read"};
    return DecodeAudioClip(bytes, file.stem().string(), file.string());
}

}  // namespace bq
