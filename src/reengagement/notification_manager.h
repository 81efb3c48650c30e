#pragma once
// The reminders scheduled when the player leaves.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

namespace bq {

class LocalNotificationScheduler;
struct GameNotification;
struct DateTimeOffset;

// Brings the player back: each departure cancels what was scheduled before and schedules a
// fresh set through the device's local notification scheduler, two notifications about the
// muscle waiting in the offline window (after the offline window's length, and a day later)
// and three reminders one, two and seven days on, dropping a reminder that falls within an
// hour of another notification. One instance; survives scene changes.
class NotificationManager : public Component {
  public:
    static inline Ref<NotificationManager> instance;

    LocalNotificationScheduler* gameNotificationsManager = nullptr;     // designer: the device's scheduler
    std::vector<std::string> notificationMessages = DefaultMessages();  // bodies of the reminders

    static constexpr const char* kTitle = "Brawnquest";
    static constexpr const char* kChannelId = "Brawnquest";
    static constexpr const char* kChannelName = "Brawnquest Notifications";

    static std::vector<std::string> DefaultMessages();

    void Awake() override;
    void Start() override;

    // Cancels everything scheduled and schedules the offline-earnings pair and the reminders.
    // The game manager calls it when the game is left with a loaded character.
    void ScheduleReminderNotifications();
    // The two notifications about the game manager's offline record.
    void ScheduleOfflineEarningsNotification();
    // Cancels every scheduled notification.
    void CancelAllNotifications();

  private:
    GameNotification Make(std::string body, const DateTimeOffset& due) const;
    LocalNotificationScheduler* Scheduler();
};

}  // namespace bq
