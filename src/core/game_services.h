#pragma once
// Where the game's code finds the haptics, the sounds and the number culture of its run.

#include <string_view>

#include "platform/audio/audio_output.h"
#include "platform/audio/sound_bank.h"
#include "platform/runtime/runtime.h"
#include "platform/services/haptics.h"
#include "platform/text/number_culture.h"

namespace bq {

// The haptics of the run: the one the runtime provides, else the process's current one.
inline Haptics& HapticsOf(const Runtime& runtime) {
    Haptics* provided = runtime.Find<Haptics>();
    return provided != nullptr ? *provided : Haptics::Current();
}

// Plays the sound of MOMENT (a name in assets/sounds.json) on the process's audio output,
// LOUDNESS times its volume. A run without sounds (most tests) plays nothing.
inline void PlaySound(const Runtime& runtime, std::string_view moment, float loudness = 1.0f) {
    if (const SoundBank* bank = runtime.Find<SoundBank>())
        bank->Play(moment, AudioOutput::Current(), loudness);
}

// The number culture money text is written and read in: the one the runtime provides, else
// the process's current one (the environment's, or the --culture option's).
inline const NumberCulture& CultureOf(const Runtime& runtime) {
    const NumberCulture* provided = runtime.Find<NumberCulture>();
    return provided != nullptr ? *provided : NumberCulture::Current();
}

}  // namespace bq
