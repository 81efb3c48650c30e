#pragma once

#include <functional>
#include <vector>

namespace bq {

// The global audio volume, 0 (silent) to 1 (full), that the sound switch sets. Process-wide like
// the engine's listener volume. It keeps every value set since the last ClearHistory() for tests
// and the driver, and tells one listener (the front end's mixer) about changes.
class AudioVolume {
  public:
    static float Get();
    // Clamps to 0..1; a NaN is refused with a log line and leaves the volume as it was.
    static void Set(float volume);

    static const std::vector<float>& History();
    static void ClearHistory();

    using Listener = std::function<void(float volume)>;
    // Empty function removes it.
    static void SetListener(Listener listener);

    // Full volume, no history, no listener.
    static void Reset();
};

}  // namespace bq
