// Rebuilds the game's sound clips from the recipes in this file:
//   brawnquest_soundgen OUT_DIR     (scripts/make-sounds writes them into assets/sounds)
// Every clip is synthesised from code (oscillators, noise, envelopes) with a fixed noise seed
// and encoded with Debian's libvorbis under a fixed stream serial, so the same sources give the
// same files. Written by hand rather than with sox: the recipes stay readable C++, one per
// moment, and the music loop is computed over its exact period so it wraps without a click.

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Samples per second of every clip. The highest harmonic of a tone has to stay under half of this,
// 11025 Hz, or it folds back as a wrong pitch.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// Sets the clip's final length, cut to whole samples: 0.5 s gives 11025. Tone and Noise mix into
// it and drop whatever would run past its end.
Samples Silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// Twelve equal steps to the octave: 0 is 440 Hz, 3 about 523 Hz and -12 is 220 Hz.
double Note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Adds a tone starting at START seconds: frequency gliding from F0 to F1, a sum of harmonics
// (amplitude 1/k^falloff), attack then exponential decay.
void Tone(Samples& out, double start, double length, double f0, double f1, double gain, double attack,
          double decay, int harmonics = 1, double falloff = 2.0) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = f0 + (f1 - f0) * (t / length);
        // The phase is summed step by step because the frequency moves. Taking sin(2 * kPi * f *
        // t) instead would overshoot the glide: from 420 to 980 Hz it would end sounding at 1540
        // Hz.
        phase += 2 * kPi * f / kRate;
        double v = 0;
        // The harmonics share one phase, so they glide together. With falloff 2 the second has a
        // quarter of the first's amplitude.
        for (int k = 1; k <= harmonics; ++k) v += std::sin(phase * k) / std::pow(k, falloff);
        // Rises in a straight line over attack, then falls to about 37% with every decay seconds.
        // The min() factor fades the last 5 ms to nothing, whatever level the decay has reached.
        const double env = (t < attack ? t / attack : std::exp(-(t - attack) / decay)) *
                           std::min(1.0, (length - t) * 200.0);  // no click at the end
        out[first + i] += static_cast<float>(gain * env * v);
    }
}

// Adds noise through a one-pole low-pass whose cut-off glides from C0 to C1 Hz.
void Noise(Samples& out, std::minstd_rand& random, double start, double length, double c0, double c1,
           double gain, double attack, double decay) {
    // Each sample draws one number from the caller's generator, so another Noise call on the same
    // generator carries on its sequence.
    std::uniform_real_distribution<double> white(-1.0, 1.0);
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    double low = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double cutoff = c0 + (c1 - c0) * (t / length);
        // The share of the gap to the new input that the filter closes in one sample: about 0.23
        // at 900 Hz and 0.76 at 5000 Hz. A low cut-off therefore also makes the noise quieter.
        const double a = 1.0 - std::exp(-2 * kPi * cutoff / kRate);
        low += a * (white(random) - low);
        const double env =
            (t < attack ? t / attack : std::exp(-(t - attack) / decay)) * std::min(1.0, (length - t) * 200.0);
        out[first + i] += static_cast<float>(gain * env * low);
    }
}

// Scales the clip so its loudest sample sits at PEAK.
Samples Normalised(Samples s, double peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    // A silent clip is returned as it is, which avoids dividing by zero. Quiet clips are raised as
    // well as loud ones lowered, so the gains in a recipe only set the balance between its layers.
    if (top > 0)
        for (float& v : s) v = static_cast<float>(v / top * peak);
    return s;
}

// Layers a falling low tone, a noise burst that gets duller and, 30 ms later, a tone with more
// harmonics and a slower attack. The generator is seeded here, so the noise doesn't depend on
// which clips were made before.
Samples Lift() {
    std::minstd_rand random(1);
    Samples s = Silence(0.42);
    Tone(s, 0.0, 0.40, 120, 62, 1.0, 0.004, 0.09, 3, 1.5);  // the weight's thud
    Noise(s, random, 0.0, 0.30, 900, 200, 0.7, 0.002, 0.05);
    Tone(s, 0.03, 0.30, 190, 150, 0.35, 0.03, 0.10, 6, 1.2);  // a short grunt
    return Normalised(s, 0.9);
}

Samples Gain() {
    Samples s = Silence(0.14);
    Tone(s, 0, 0.13, 420, 980, 1.0, 0.003, 0.04, 2);
    return Normalised(s, 0.8);
}

Samples Coin() {
    Samples s = Silence(0.22);
    // The gain falls as the pitch rises: 1 at 2093 Hz, about 0.67 at 3136 Hz and 0.5 at 4186 Hz.
    for (double f : {2093.0, 3136.0, 4186.0}) Tone(s, 0, 0.21, f, f, 1.0 / (f / 2093.0), 0.001, 0.05);
    Tone(s, 0.045, 0.17, 2637, 2637, 0.6, 0.001, 0.04);
    return Normalised(s, 0.7);
}

Samples Sell() {
    std::minstd_rand random(2);
    Samples s = Silence(0.6);
    Noise(s, random, 0, 0.06, 5000, 2000, 0.6, 0.001, 0.015);  // the drawer's click
    for (double f : {1568.0, 2093.0, 2637.0}) Tone(s, 0.05, 0.5, f, f, 0.5, 0.002, 0.16, 2);
    Tone(s, 0.14, 0.45, 3136, 3136, 0.35, 0.002, 0.14);
    return Normalised(s, 0.8);
}

// Plays the notes one step apart. All but the last overlap the next by 50 ms; the last rings for
// hold + tail. For Buy, the second note runs from 0.08 to 0.23 s in a clip of 0.31 s, so one step
// of silence closes it. The result isn't normalised, so that callers can mix it first.
Samples Arpeggio(const std::vector<int>& notes, double step, double hold, double gain, int harmonics,
                 double tail) {
    Samples s = Silence(step * static_cast<double>(notes.size()) + hold + tail);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double f = Note(notes[i]);
        const double start = step * static_cast<double>(i);
        const double length = (i + 1 == notes.size() ? hold + tail : step + 0.05);
        Tone(s, start, length, f, f, gain, 0.006, i + 1 == notes.size() ? hold : step * 0.8, harmonics, 2.2);
    }
    return s;
}

Samples Buy() {
    return Normalised(Arpeggio({3, 10}, 0.08, 0.10, 1.0, 3, 0.05), 0.7);
}

Samples Equip() {
    std::minstd_rand random(3);
    Samples s = Silence(0.22);
    Noise(s, random, 0, 0.05, 6000, 3000, 1.0, 0.001, 0.01);
    Tone(s, 0.01, 0.2, 330, 220, 0.6, 0.004, 0.05, 4);
    return Normalised(s, 0.7);
}

Samples Unlock() {
    Samples s = Arpeggio({3, 7, 10, 15}, 0.11, 0.45, 1.0, 5, 0.25);
    // The same four notes an octave up, quieter and on the same step, so both layers strike
    // together. Its hold is 0.05 s shorter, hence the two bounds in the loop below.
    Samples shine = Arpeggio({15, 19, 22, 27}, 0.11, 0.4, 0.3, 1, 0.25);
    for (std::size_t i = 0; i < s.size() && i < shine.size(); ++i) s[i] += shine[i];
    return Normalised(s, 0.8);
}

Samples Upgrade() {
    return Normalised(Arpeggio({7, 11, 14, 19}, 0.07, 0.2, 1.0, 3, 0.1), 0.75);
}

// Two low buzzes with 30 ms between them. The decay is longer than either tone, so they stay loud
// until the end fade cuts them; falloff 1 keeps the upper harmonics strong.
Samples Locked() {
    Samples s = Silence(0.3);
    Tone(s, 0, 0.11, 150, 140, 1.0, 0.003, 0.2, 7, 1.0);
    Tone(s, 0.14, 0.14, 130, 120, 1.0, 0.003, 0.2, 7, 1.0);
    return Normalised(s, 0.6);
}

// A cut-off that rises or falls gives the direction: "open" and "close" pass the same two
// frequencies in opposite order, each with its own seed.
Samples Whoosh(double c0, double c1, unsigned seed) {
    std::minstd_rand random(seed);
    Samples s = Silence(0.24);
    Noise(s, random, 0, 0.23, c0, c1, 1.0, 0.08, 0.06);
    return Normalised(s, 0.5);
}

Samples Reward() {
    Samples s = Arpeggio({15, 19, 22, 27, 31}, 0.06, 0.35, 1.0, 2, 0.2);
    return Normalised(s, 0.75);
}

Samples Sweep(double f0, double f1, double length, int harmonics) {
    Samples s = Silence(length);
    Tone(s, 0, length, f0, f1, 1.0, 0.05, length * 0.5, harmonics);
    // One and a half times the frequency at both ends keeps this layer a fifth above the first all
    // through the glide.
    Tone(s, 0, length, f0 * 1.5, f1 * 1.5, 0.4, 0.05, length * 0.5, 1);
    return Normalised(s, 0.7);
}

Samples Countdown() {
    Samples s = Silence(0.12);
    Tone(s, 0, 0.11, 1318, 1318, 1.0, 0.002, 0.03, 2);
    return Normalised(s, 0.6);
}

Samples Win() {
    Samples s = Arpeggio({-2, 2, 5, 10}, 0.13, 0.6, 1.0, 5, 0.3);
    return Normalised(s, 0.8);
}

Samples Lose() {
    Samples s = Arpeggio({5, 4, 1, -4}, 0.18, 0.5, 1.0, 4, 0.25);
    return Normalised(s, 0.7);
}

Samples Collect() {
    Samples s = Silence(0.7);
    const double starts[] = {0, 0.07, 0.13, 0.2, 0.26, 0.33, 0.4};
    int k = 0;
    for (double start : starts) {
        // Cycles through three neighbouring semitones, about 2093, 2217 and 2349 Hz, so that no
        // two pings in a row have the same pitch.
        const double f = 2093.0 * std::pow(2.0, (k++ % 3) / 12.0);
        Tone(s, start, 0.25, f, f, 1.0, 0.001, 0.05);
        Tone(s, start, 0.25, f * 1.5, f * 1.5, 0.4, 0.001, 0.04);
    }
    return Normalised(s, 0.7);
}

Samples Star() {
    Samples s = Silence(0.35);
    Tone(s, 0, 0.34, 1760, 2637, 1.0, 0.003, 0.1, 2);
    Tone(s, 0.05, 0.29, 3520, 3520, 0.3, 0.002, 0.08);
    return Normalised(s, 0.6);
}

// Eight seconds at 120 beats a minute: four bars of soft chords over a pulse, computed on a
// circle so that the last sample leads into the first.
Samples Music() {
    // The tones have to end within the period, because Tone cuts them at the end and doesn't wrap
    // them round. The last bass note stops at 7.99 s, and tones start from zero and fade at their
    // end, so the loop joins close to silence.
    const double period = 8.0;
    Samples s = Silence(period);
    // Semitones from A4, one row for each bar of 2 s. The first of a row also gives the bass, an
    // octave lower: -9 becomes -21, about 131 Hz.
    const std::vector<std::vector<int>> chords = {
        {-9, -5, -2, 3}, {-14, -10, -7, -2}, {-12, -9, -5, 0}, {-7, -3, 0, 5}};
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = 2.0 * static_cast<double>(bar);
        for (int n : chords[bar]) Tone(s, start, 2.0, Note(n), Note(n), 0.25, 0.3, 1.2, 3, 2.5);
        for (int beat = 0; beat < 4; ++beat) {
            const double t = start + 0.5 * beat;
            Tone(s, t, 0.3, 90, 50, 0.6, 0.003, 0.06, 1);  // a soft kick
            const int bassNote = chords[bar][0] - 12;
            // The bass falls halfway between kicks and ends 10 ms before the next one.
            Tone(s, t + 0.25, 0.24, Note(bassNote), Note(bassNote), 0.25, 0.01, 0.08, 2);
        }
    }
    return Normalised(s, 0.5);
}

// Encodes the samples as one mono Ogg Vorbis stream: samples go to the encoder, its blocks become
// packets, and the packets are gathered into pages that flush writes out. Returns false if the
// encoder refuses the settings or the file can't be opened.
bool WriteOgg(const Samples& samples, const std::string& path, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, quality) != 0) return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "brawnquest_soundgen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x42510001);  // fixed serial: the same file every time
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    // With all set, part-filled pages are forced out too; otherwise a page is written only once
    // libogg finds it full enough. Each page points into the stream's own memory, so it is written
    // before the next one is asked for.
    auto flush = [&](bool all) {
        ogg_page page;
        while ((all ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
            std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file);
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file);
        }
    };
    ogg_packet header, commentPacket, codebooks;
    // A Vorbis stream opens with these three packets in this order. The forced flush after them
    // makes the audio start on a new page, as the format requires.
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    flush(true);
    constexpr int kChunk = 1024;
    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        // 2500 samples go in as 1024, 1024 and 452, and then a pass with n = 0 closes the stream.
        const int n = static_cast<int>(std::min<std::size_t>(kChunk, samples.size() - at));
        if (n == 0) {
            // Zero samples tell the encoder that the input is over, so it releases what it still
            // holds and marks the last packet.
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i)
                buffer[0][i] = std::clamp(samples[at + static_cast<std::size_t>(i)], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp, n);
            at += static_cast<std::size_t>(n);
        }
        // One write may complete no block or several, so the encoder is drained before it is given
        // more.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // Given no packet here, the encoder leaves the data to the bitrate manager, which
            // hands it out through vorbis_bitrate_flushpacket.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                flush(false);
                if (packet.e_o_s != 0) ended = true;
            }
        }
        // Ends the loop after the closing pass even if no packet carried the end mark.
        if (n == 0) ended = true;
    }
    flush(true);
    std::fclose(file);
    // Released in reverse order of setup: the block refers to dsp and dsp to info, so info goes
    // last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

}  // namespace

// Makes and writes the clips in table order, holding one in memory at a time. The first that can't
// be written ends the run with exit code 1; a wrong argument count returns 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // The names become file names, and "music" is also compared below to choose its quality, so
    // renaming that entry changes how it is encoded.
    const std::vector<std::pair<std::string, std::function<Samples()>>> clips = {
        {"lift", Lift},
        {"gain", Gain},
        {"coin", Coin},
        {"sell", Sell},
        {"buy", Buy},
        {"equip", Equip},
        {"unlock", Unlock},
        {"upgrade", Upgrade},
        {"locked", Locked},
        {"open", [] { return Whoosh(300, 2500, 4); }},
        {"close", [] { return Whoosh(2500, 300, 5); }},
        {"reward", Reward},
        {"powerup_start", [] { return Sweep(330, 880, 0.5, 3); }},
        {"powerup_end", [] { return Sweep(660, 220, 0.45, 3); }},
        {"countdown", Countdown},
        {"win", Win},
        {"lose", Lose},
        {"collect", Collect},
        {"star", Star},
        {"music", Music},
    };
    for (const auto& [name, make] : clips) {
        const std::string path = (out / (name + ".ogg")).string();
        const Samples samples = make();
        // The music, far longer than the other clips, gets the lower quality and so fewer bits per
        // second.
        if (!WriteOgg(samples, path, name == "music" ? 0.0f : 0.1f)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
        // WriteOgg has closed the file by now, so the size read here is the full one; ec keeps a
        // failed look-up from throwing.
        std::printf("soundgen: %s: %.2f s, %ju bytes\n", path.c_str(),
                    static_cast<double>(samples.size()) / kRate,
                    static_cast<std::uintmax_t>(std::filesystem::file_size(path, ec)));
    }
    return 0;
}
