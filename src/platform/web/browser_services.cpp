#include "platform/web/browser_services.h"

#include <emscripten.h>

#include "platform/services/analytics_event.h"

namespace bq {

namespace {

// clang-format off
EM_JS(void, bq_analytics_send, (const char* line, int ringSize), {
    var text = UTF8ToString(line);
    console.log("analytics " + text);
    try {
        var key = "brawnquest:analytics";
        var ring = JSON.parse(localStorage.getItem(key) || "[]");
        if (!Array.isArray(ring)) ring = [];
        ring.push(JSON.parse(text));
        while (ring.length > ringSize) ring.shift();
        localStorage.setItem(key, JSON.stringify(ring));
    } catch (e) {
        // A full or missing storage only loses the ring, never the event's console line.
    }
});
// clang-format on

// clang-format off
EM_JS(void, bq_vibrate, (int first, int pause, int second), {
    if (typeof navigator == "undefined" || !navigator.vibrate) return;
    try {
        navigator.vibrate(second > 0 ? [ first, pause, second ] : first);
    } catch (e) {
    }
});
// clang-format on

}  // namespace

void BrowserAnalyticsSink::Send(const AnalyticsEvent& event) {
    const std::string line = event.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    bq_analytics_send(line.c_str(), static_cast<int>(kRingSize));
}

void BrowserHaptics::Emit(HapticPreset preset) {
    // Milliseconds: a tick for the impacts, a double pulse for success, a long buzz for failure.
    switch (preset) {
        case HapticPreset::SoftImpact:
            bq_vibrate(8, 0, 0);
            break;
        case HapticPreset::LightImpact:
            bq_vibrate(12, 0, 0);
            break;
        case HapticPreset::Success:
            bq_vibrate(20, 60, 30);
            break;
        case HapticPreset::Failure:
            bq_vibrate(60, 40, 60);
            break;
    }
}

}  // namespace bq
