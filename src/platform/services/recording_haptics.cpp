/*
 * Hands the recorded preset names to the caller by moving them out.
 */
#include "platform/services/recording_haptics.h"

#include <utility>

namespace bq {

std::vector<std::string> RecordingHaptics::Take() {
    std::vector<std::string> taken = std::move(played_);
    // A moved-from vector has no specified content, so it is emptied explicitly.
    played_.clear();
    return taken;
}

}  // namespace bq
