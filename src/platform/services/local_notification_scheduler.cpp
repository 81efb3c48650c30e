/*
 * Keeps the list of pending notifications and mirrors it as JSON in the key-value store. The
 * constructor restores the saved list, and each later schedule or cancel rewrites it whole.
 * Scheduling works only after Initialize; Deliver then supplies the id that is stored with the
 * entry. Without a store the list lives in memory only.
 */
#include "platform/services/local_notification_scheduler.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/log.h"
#include "platform/store/key_value_store.h"
#include "platform/text/date_time_text.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "notifications";

}  // namespace

LocalNotificationScheduler::LocalNotificationScheduler(KeyValueStore* store) : store_(store) {
    Load();
}

// A repeated call replaces the channels, but OnInitialized runs only once.
void LocalNotificationScheduler::Initialize(std::vector<NotificationChannel> channels) {
    channels_ = std::move(channels);
    if (initialized_) return;
    initialized_ = true;
    OnInitialized();
}

void LocalNotificationScheduler::ScheduleNotification(GameNotification notification) {
    // Requests made before Initialize are dropped silently.
    if (!initialized_) return;
    if (notification.Group.empty() && !channels_.empty()) notification.Group = channels_.front().Id;
    PendingNotification entry;
    // Deliver needs the notification intact, so it runs before the move below.
    entry.deliveryId = Deliver(notification);
    entry.Notification = std::move(notification);
    pending_.push_back(std::move(entry));
    Save();
}

void LocalNotificationScheduler::CancelAllNotifications() {
    // Must come before the clear, as it works from the pending entries.
    CancelDeliveries(pending_);
    pending_.clear();
    Save();
}

void LocalNotificationScheduler::Load() {
    if (store_ == nullptr || !store_->HasKey(kStoreKey)) return;
    const std::string text = store_->GetString(kStoreKey);
    // With exceptions off, malformed text yields a discarded value, which fails the array check
    // below.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) {
        Log::Warning(kModule, "the saved pending notifications do not read; starting with none");
        return;
    }
    for (const nlohmann::json& item : list) {
        if (!item.is_object()) continue;
        PendingNotification entry;
        GameNotification& n = entry.Notification;
        n.Title = item.value("title", std::string());
        n.Body = item.value("body", std::string());
        n.Group = item.value("channel", std::string());
        entry.deliveryId = item.value("delivery", std::string());
        if (auto due = item.find("due"); due != item.end() && due->is_string()) {
            n.DeliveryTime = ParseIso8601(due->get<std::string>());
        }
        pending_.push_back(std::move(entry));
    }
}

void LocalNotificationScheduler::Save() const {
    if (store_ == nullptr) return;
    nlohmann::json list = nlohmann::json::array();
    for (const PendingNotification& entry : pending_) {
        const GameNotification& n = entry.Notification;
        nlohmann::json item{{"title", n.Title}, {"body", n.Body}, {"channel", n.Group}};
        // Due time and delivery id are written only when present; Load leaves them unset when the
        // keys are absent.
        if (n.DeliveryTime) item["due"] = FormatIso8601(*n.DeliveryTime);
        if (!entry.deliveryId.empty()) item["delivery"] = entry.deliveryId;
        list.push_back(std::move(item));
    }
    store_->SetString(kStoreKey, list.dump());
}

}  // namespace bq
