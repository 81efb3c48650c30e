#pragma once
// The device's local notification scheduler, as the game calls it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/date_time_offset.h"

namespace bq {

class KeyValueStore;

// A channel notifications are shown under.
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
};

// One notification as the game fills it in.
struct GameNotification {
    std::string Title;
    std::string Body;
    std::optional<DateTimeOffset> DeliveryTime;  // local time; none delivers at once
    std::string Group;                           // channel id; empty goes to the first channel
};

// A scheduled notification, as the pending list keeps it.
struct PendingNotification {
    GameNotification Notification;
    std::string deliveryId;  // the delivery's own name (a timer unit), empty where none was made
};

// Schedules local notifications: `Initialize` with the channels, then `CreateNotification`,
// fill it in, `ScheduleNotification`; `CancelAllNotifications` cancels every one and empties
// `PendingNotifications`. Before `Initialize` scheduling does nothing. The pending list is
// saved (in the store given, under kStoreKey) at every change and read back when the
// scheduler is made, so a cancel after a restart still reaches what an earlier run scheduled.
// This base records only; a subclass delivers (the desktop's timers of the user's service
// manager). The driver and the tests use the base as it is.
class LocalNotificationScheduler {
  public:
    static constexpr const char* kStoreKey = "LocalNotifications";

    explicit LocalNotificationScheduler(KeyValueStore* store = nullptr);
    virtual ~LocalNotificationScheduler() = default;
    LocalNotificationScheduler(const LocalNotificationScheduler&) = delete;
    LocalNotificationScheduler& operator=(const LocalNotificationScheduler&) = delete;

    void Initialize(std::vector<NotificationChannel> channels);
    bool initialized() const { return initialized_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }

    GameNotification CreateNotification() const { return {}; }
    void ScheduleNotification(GameNotification notification);
    const std::vector<PendingNotification>& PendingNotifications() const { return pending_; }
    void CancelAllNotifications();

  protected:
    // Called once, by Initialize.
    virtual void OnInitialized() {}
    // Arranges the delivery of a notification; returns its delivery id ("" when none).
    virtual std::string Deliver(const GameNotification& /*notification*/) { return {}; }
    // Cancels every delivery this scheduler (in this run or an earlier one) arranged.
    virtual void CancelDeliveries(const std::vector<PendingNotification>& /*pending*/) {}

  private:
    void Load();
    void Save() const;

    KeyValueStore* store_;
    bool initialized_ = false;
    std::vector<NotificationChannel> channels_;
    std::vector<PendingNotification> pending_;
};

}  // namespace bq
