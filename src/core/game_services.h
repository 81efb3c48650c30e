#pragma once
// Where the game's code finds the haptics and the number culture of its run.

#include "platform/runtime/runtime.h"
#include "platform/services/haptics.h"
#include "platform/text/number_culture.h"

namespace bq {

// The haptics of the run: the one the runtime provides, else the process's current one.
inline Haptics& HapticsOf(const Runtime& runtime) {
    Haptics* provided = runtime.Find<Haptics>();
    return provided != nullptr ? *provided : Haptics::Current();
}

// The number culture money text is written and read in: the one the runtime provides, else
// the process's current one (the environment's, or the --culture option's).
inline const NumberCulture& CultureOf(const Runtime& runtime) {
    const NumberCulture* provided = runtime.Find<NumberCulture>();
    return provided != nullptr ? *provided : NumberCulture::Current();
}

}  // namespace bq
