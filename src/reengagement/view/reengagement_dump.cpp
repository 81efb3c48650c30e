/*
 * Reads the re-engagement windows and the notification scheduler into JSON without changing them.
 * Each function looks its source up afresh and falls back to false, zero or an empty list when it
 * is absent, so the result keeps its shape. The ordered JSON type keeps keys in the order they are
 * written here.
 */
#include "reengagement/view/reengagement_dump.h"

#include "platform/runtime/runtime.h"
#include "platform/services/local_notification_scheduler.h"
#include "platform/text/date_time_text.h"
#include "reengagement/view/offline_muscle_ui.h"
#include "reengagement/view/rate_screen.h"
#include "ui/ui_manager.h"

namespace bq {

using Json = nlohmann::ordered_json;

Json OfflineDump() {
    const UIManager* ui = UIManager::instance.Get();
    const OfflineMuscleUI* window = ui != nullptr ? ui->offlineMuscleUI.Get() : nullptr;
    Json out;
    out["shown"] = window != nullptr && window->shown();
    out["claim"] = window != nullptr ? window->claim() : 0;
    out["multiplied"] = window != nullptr ? window->multiplied() : 0;
    return out;
}

Json NotificationsDump(const Runtime& runtime) {
    Json list = Json::array();
    const auto* scheduler = runtime.Find<LocalNotificationScheduler>();
    if (scheduler == nullptr) return list;
    for (const PendingNotification& entry : scheduler->PendingNotifications()) {
        const GameNotification& n = entry.Notification;
        // Every inner pair starts with a string, so the library builds an object from the list
        // rather than an array. A notification without a delivery time gets null as "due".
        list.push_back(Json{{"title", n.Title},
                            {"body", n.Body},
                            {"due", n.DeliveryTime ? Json(FormatIso8601(*n.DeliveryTime)) : Json(nullptr)}});
    }
    return list;
}

Json RateDump() {
    const RateScreen* rate = RateScreen::instance.Get();
    Json out;
    out["voted"] = rate != nullptr && rate->voted();
    out["rated"] = rate != nullptr && rate->rated();
    out["open"] = rate != nullptr && rate->open();
    out["reviewLaunched"] = rate != nullptr && rate->reviewLaunched();
    return out;
}

}  // namespace bq
