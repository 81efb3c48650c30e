#pragma once

#include <string>
#include <vector>

#include "platform/services/haptics.h"
#include "platform/services/recording_window.h"

namespace bq {

// Haptics that remember the names of the presets that played (switched-off requests are not
// played and so not recorded), for tests and the driver's dump: the newest kRecordingWindow.
class RecordingHaptics : public Haptics {
  public:
    const std::vector<std::string>& played() const { return played_; }
    // The presets since the last Take, and forgets them.
    std::vector<std::string> Take();
    void Clear() { played_.clear(); }

  protected:
    void Emit(HapticPreset preset) override {
        AppendToWindow(played_, std::string(HapticPresetName(preset)));
    }

  private:
    std::vector<std::string> played_;
};

}  // namespace bq
