// The runtime's audio without a device: decoding clips, the recording output the driver dumps,
// the listener following the global volume and the pause, and the moments' sound bank.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/deferred_audio.h"
#include "platform/audio/recording_audio.h"
#include "platform/audio/sound_bank.h"
#include "platform/runtime/log.h"
#include "platform/services/audio_volume.h"

namespace bq {
namespace {

// Low byte first, as WAV stores numbers, whatever the byte order of the machine: 22050 is 0x5622
// and becomes 22 56. Bits above the sixteenth are dropped.
void Put16(std::vector<unsigned char>& out, unsigned v) {
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
// The low half goes first, so 22050 becomes 22 56 00 00.
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}
// Reads exactly four characters, so shorter names need padding, as in "fmt " with its space.
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(tag[i]));
}

// Describes a WAV file to build. The defaults give a playable one, so a test changes only the
// field whose refusal it wants to see.
struct WavSpec {
    unsigned format = 1;
    unsigned channels = 1;
    std::uint32_t rate = 22050;
    unsigned bits = 16;
    std::vector<std::int16_t> samples = {0, 1000, -1000, 32767};
    // Zero means that the true size is written.
    std::uint32_t dataSizeOverride = 0;  // a lying length
    bool formatChunk = true;
};

// Builds the file in memory, header fields and samples in file order. Samples are written as 16
// bits each whatever the spec's bits say, so an odd spec changes the header and not the data.
std::vector<unsigned char> Wav(const WavSpec& spec) {
    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    // The overall RIFF size stays 0, and the clips that decode below show that the reader does not
    // depend on it.
    Put32(out, 0);
    PutTag(out, "WAVE");
    if (spec.formatChunk) {
        PutTag(out, "fmt ");
        Put32(out, 16);
        Put16(out, spec.format);
        Put16(out, spec.channels);
        Put32(out, spec.rate);
        // Bytes per second, then bytes per frame of all channels: for the defaults 22050 * 1 * 16
        // / 8 = 44100 and 2.
        Put32(out, spec.rate * spec.channels * spec.bits / 8);
        Put16(out, spec.channels * spec.bits / 8);
        Put16(out, spec.bits);
    }
    PutTag(out, "data");
    Put32(out, spec.dataSizeOverride ? spec.dataSizeOverride
                                     : static_cast<std::uint32_t>(spec.samples.size() * 2));
    // The cast keeps the bit pattern of negative samples: -1000 becomes 0xFC18 and is written as
    // 18 FC.
    for (std::int16_t s : spec.samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

TEST(AudioClipTest, ReadsPcmWavAndRefusesWhatItCannotPlayNamingTheFile) {
    WavSpec stereo;
    stereo.channels = 2;
    stereo.rate = 8000;
    stereo.samples.assign(16000, 7);  // one second of stereo
    const AudioClipLoadResult mono = DecodeAudioClip(Wav({}), "pop", "sounds/pop.wav");
    ASSERT_TRUE(mono.clip) << mono.error;
    EXPECT_EQ(mono.clip->name, "pop");
    EXPECT_EQ(mono.clip->sampleRate, 22050);
    EXPECT_EQ(mono.clip->samples, (std::vector<std::int16_t>{0, 1000, -1000, 32767}));
    const AudioClipLoadResult two = DecodeAudioClip(Wav(stereo), "s", "s.wav");
    ASSERT_TRUE(two.clip) << two.error;
    // Length counts frames, not single samples: 16000 samples over 2 channels at 8000 Hz last 1 s,
    // where ignoring the channels would give 2.
    EXPECT_FLOAT_EQ(two.clip->length(), 1.0f);

    WavSpec eightBit, float32, threeChannels, slow, lying, noFormat, empty;
    eightBit.bits = 8;
    float32.format = 3;
    threeChannels.channels = 3;
    // Six samples make two whole frames of three channels, so the channel count is the only thing
    // to object to.
    threeChannels.samples.assign(6, 0);
    slow.rate = 4000;
    // Claims 1 GiB where 8 bytes follow, so the reader has to check the size against the bytes it
    // really has.
    lying.dataSizeOverride = 1u << 30;
    noFormat.formatChunk = false;
    empty.samples.clear();
    // Starts with the Ogg signature, so it is taken for Ogg and fails in decoding, not in telling
    // the formats apart.
    std::vector<unsigned char> brokenOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
    const struct {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* error;
    } refused[] = {
        {"nothing", {}, "empty"},
        {"a picture", {0x89, 'P', 'N', 'G', 0, 0, 0, 0}, "neither Ogg Vorbis nor WAV"},
        {"8-bit", Wav(eightBit), "16-bit"},
        {"float", Wav(float32), "PCM"},
        {"three channels", Wav(threeChannels), "3 channels"},
        {"4 kHz", Wav(slow), "sample rate 4000"},
        {"a data chunk past the end", Wav(lying), "past the end"},
        {"data before format", Wav(noFormat), "before the format"},
        {"no samples", Wav(empty), "no samples"},
        {"a broken Ogg stream", brokenOgg, "cannot be decoded"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        // Every case goes by the same .ogg name, though most hold WAV data: the kind is told from
        // the bytes, and the name only has to appear in the error.
        const AudioClipLoadResult r = DecodeAudioClip(c.bytes, "x", "sounds/x.ogg");
        EXPECT_FALSE(r.clip);
        EXPECT_NE(r.error.find("sounds/x.ogg: "), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    EXPECT_NE(LoadAudioClip("/nonexistent/lift.ogg").error.find("/nonexistent/lift.ogg: no such sound file"),
              std::string::npos);
}

// A short silent clip. The tests tell clips apart by name, so the samples do not matter.
AudioClip Clip(const std::string& name) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = 22050;
    clip.channels = 1;
    clip.samples.assign(100, 0);
    return clip;
}

// Installs a fresh recorder as the current output for each test. Volume and output are global, so
// both are reset on the way out, or one test's mute would reach the next. The fixture keeps its
// own reference, which lets a test read the recorder while another output is installed.
class RecordingAudioTest : public testing::Test {
  protected:
    void SetUp() override {
        AudioVolume::Reset();
        AudioOutput::Install(audio);
    }
    void TearDown() override {
        AudioOutput::Install(nullptr);
        AudioVolume::Reset();
    }
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
};

TEST_F(RecordingAudioTest, TheSwitchAndThePauseSilenceAtOnceAndLoopsSurviveThem) {
    const AudioClip lift = Clip("lift"), coin = Clip("coin"), music = Clip("music");
    AudioOutput::Current().PlayOneShot(lift, 0.5f, 1.1f);
    AudioVolume::Set(0.0f);  // the sound switch off
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.0f);
    // Not recorded, because the volume is 0. The same goes for the lift played during the pause
    // below, which leaves lift, coin, lift.
    AudioOutput::Current().PlayOneShot(coin, 1, 1);
    const int loop = AudioOutput::Current().StartLoop(music, 0.3f);
    AudioVolume::Set(1.0f);
    AudioOutput::Current().PlayOneShot(coin, 1, 1);
    AudioOutput::Current().SetPaused(true);
    AudioOutput::Current().PlayOneShot(lift, 1, 1);
    AudioOutput::Current().SetPaused(false);
    AudioOutput::Current().PlayOneShot(lift, 1, 1);

    ASSERT_EQ(audio->played().size(), 3u);
    EXPECT_FLOAT_EQ(audio->played()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(audio->played()[0].pitch, 1.1f);
    EXPECT_EQ(audio->Take(), (std::vector<std::string>{"lift", "coin", "lift"}));
    // Take hands over the names once, so each call reports only what was played since the last.
    EXPECT_TRUE(audio->Take().empty());
    // The loop started muted is still running, to be heard again.
    EXPECT_FLOAT_EQ(audio->LoopVolume(loop), 0.3f);
    audio->SetLoopVolume(loop, 0.1f);
    EXPECT_FLOAT_EQ(audio->LoopVolume(loop), 0.1f);
    audio->StopLoop(loop);
    // A negative volume means that no such loop is running.
    EXPECT_LT(audio->LoopVolume(loop), 0.0f);
}

TEST_F(RecordingAudioTest, KeepsABoundedWindowOfTheNewest) {
    // Plays six more than fit, so c0 to c5 fall out, c6 becomes the oldest kept and the dropped
    // count is 6.
    for (int i = 0; i < static_cast<int>(RecordingAudio::kWindow) + 6; ++i)
        audio->PlayOneShot(Clip("c" + std::to_string(i)), 1, 1);
    const std::vector<std::string> kept = audio->Take();
    ASSERT_EQ(kept.size(), RecordingAudio::kWindow);
    EXPECT_EQ(kept.front(), "c6");
    EXPECT_EQ(kept.back(), "c" + std::to_string(RecordingAudio::kWindow + 5));
    EXPECT_EQ(audio->dropped(), 6u);
}

// The browser's output before and after the first touch: silent, then the device, with the
// loops already running moved onto it and nothing played before it heard late.
TEST_F(RecordingAudioTest, DeferredAudioDropsOneShotsUntilOpenAndCarriesLoopsVolumeAndPause) {
    auto deferred = std::make_shared<DeferredAudio>();
    // Replaces the recorder as the current output, so sounds reach it only once Open hands it over
    // as the device.
    AudioOutput::Install(deferred);
    const AudioClip lift = Clip("lift"), music = Clip("music"), drums = Clip("drums");
    AudioOutput::Current().PlayOneShot(lift, 1, 1);
    const int kept = AudioOutput::Current().StartLoop(music, 0.6f);
    const int gone = AudioOutput::Current().StartLoop(drums, 0.6f);
    ASSERT_NE(kept, 0);
    AudioOutput::Current().SetLoopVolume(kept, 0.2f);  // ducked under an ad
    AudioOutput::Current().StopLoop(gone);
    AudioVolume::Set(0.5f);
    AudioOutput::Current().SetPaused(true);  // a hidden page before any touch

    // Opening brings the device up to date with the latest volume, the pause and the loops still
    // running.
    deferred->Open(audio);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.5f);
    EXPECT_TRUE(audio->paused());
    EXPECT_TRUE(audio->Take().empty()) << "heard while paused, or a one-shot from before the touch";
    // These are the device's own loop numbers. Only the music was started on it, as loop 1 and at
    // its latest volume of 0.2, so there is no loop 2.
    EXPECT_FLOAT_EQ(audio->LoopVolume(1), 0.2f);
    EXPECT_LT(audio->LoopVolume(2), 0.0f) << "a loop stopped before the touch started on the device";

    AudioOutput::Current().SetPaused(false);
    EXPECT_FALSE(audio->paused());
    AudioOutput::Current().PlayOneShot(lift, 1, 1);
    AudioOutput::Current().SetLoopVolume(kept, 0.6f);  // the game's id reaches the device's loop
    EXPECT_FLOAT_EQ(audio->LoopVolume(1), 0.6f);
    AudioVolume::Set(0.0f);
    EXPECT_FLOAT_EQ(audio->listenerVolume(), 0.0f);
    AudioOutput::Current().StopLoop(kept);
    EXPECT_LT(audio->LoopVolume(1), 0.0f);
    EXPECT_EQ(audio->Take(), (std::vector<std::string>{"lift"}));

    // No device could be opened: silent for good, and a later device is not taken either.
    auto none = std::make_shared<DeferredAudio>();
    // Opening without a device counts as opened and is final, so the second call changes nothing.
    none->Open(nullptr);
    none->Open(audio);
    EXPECT_TRUE(none->opened());
    EXPECT_EQ(none->device(), nullptr);
}

TEST_F(RecordingAudioTest, SoundBankVariesPitchScalesVolumeAndReportsASilentMomentOnce) {
    SoundBank bank;
    // Volume 0.8 with a pitch drawn between 0.9 and 1.1 for each play.
    SoundCue pop{"pop.ogg", 0.8f, 0.9f, 1.1f, std::make_shared<AudioClip>(Clip("pop"))};
    bank.Set("gain", pop);
    // A cue whose clip is missing can still be set; playing it makes no sound and logs a warning
    // that names its file.
    bank.Set("broken", SoundCue{"broken.ogg", 1, 1, 1, nullptr});
    std::vector<std::string> warnings;
    Log::SetListener([&warnings](LogLevel level, std::string_view, std::string_view text) {
        if (level >= LogLevel::Warning) warnings.emplace_back(text);
    });
    for (int i = 0; i < 40; ++i) bank.Play("gain", *audio);
    // The loudness multiplies the cue's own volume: 0.8 * 0.5 = 0.4.
    bank.Play("gain", *audio, 0.5f);
    bank.Play("gain", *audio, 7.0f);  // loudness past 1 is clamped, never louder than the table says
    for (int i = 0; i < 3; ++i) {
        bank.Play("broken", *audio);
        bank.Play("nowhere", *audio);
    }
    // The listener writes to a local vector, so it has to go before the test returns.
    Log::SetListener(nullptr);

    // 40 + 1 + 1 plays. The six silent ones leave no entry and only two warnings, one for each
    // moment.
    ASSERT_EQ(audio->played().size(), 42u);
    // Both start outside the possible range, so the first pitch replaces them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 40; ++i) {
        lo = std::min(lo, audio->played()[i].pitch);
        hi = std::max(hi, audio->played()[i].pitch);
        EXPECT_FLOAT_EQ(audio->played()[i].volume, 0.8f);
    }
    EXPECT_GE(lo, 0.9f);
    EXPECT_LE(hi, 1.1f);
    EXPECT_GT(hi - lo, 0.1f);  // repeats vary
    EXPECT_FLOAT_EQ(audio->played()[40].volume, 0.4f);
    EXPECT_FLOAT_EQ(audio->played()[41].volume, 0.8f);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("broken.ogg"), std::string::npos);
    EXPECT_NE(warnings[1].find("\"nowhere\""), std::string::npos);
}

}  // namespace
}  // namespace bq
