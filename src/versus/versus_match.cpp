#include "versus/versus_match.h"

#include "platform/runtime/log.h"

namespace bq {

void VersusMatch::ShowVersusMatch() {
    Log::Info("versus", "ShowVersusMatch: the versus screen is not built yet");
}

}  // namespace bq
