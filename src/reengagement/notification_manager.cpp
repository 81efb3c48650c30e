/*
 * Rebuilds the set of local notifications that call the player back. ScheduleReminderNotifications
 * drives the work: it clears the scheduler, adds the offline-earnings pair, then adds those
 * reminders that do not fall too close to what is pending. Both scheduling methods obtain the
 * scheduler through Scheduler() first, as Make uses the cached pointer directly. Texts and hours
 * are drawn from the runtime's random source and times are based on its wall clock.
 */
#include "reengagement/notification_manager.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/remote_keys.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/single_instance.h"
#include "platform/services/local_notification_scheduler.h"
#include "reengagement/offline_reward.h"

namespace bq {

namespace {

// Reminders this close to another notification, either way, are dropped.
constexpr double kClashSeconds = 3600;

}  // namespace

std::vector<std::string> NotificationManager::DefaultMessages() {
    return {
        "Hey Hero, come back and continue lifting heavy things!",
        "Oh no, you missed a workout! Come back and get back on track!",
        "Hey, you're almost there! Come back and finish your lifting!",
        "You can reach to the sky! Come back and continue your lifting!",
        "Next time you'll be stronger! Come back and continue your lifting!",
        "You can do it! Come back and continue your lifting!",
        "%80 of the players are still couldn't reach to the sky! Come back and continue your lifting!",
        "Moon is waiting for you! Come back and continue your lifting!",
    };
}

// A second copy destroys its own object and returns early, so just the registered instance is
// carried across scenes.
void NotificationManager::Awake() {
    if (!RegisterSingleInstance(instance, this)) {
        Destroy(&gameObject());
        return;
    }
    gameObject().DontDestroyOnLoad();
}

void NotificationManager::Start() {
    if (LocalNotificationScheduler* scheduler = Scheduler())
        scheduler->Initialize({{kChannelId, kChannelName, kChannelName}});
}

// A scheduler assigned by the designer wins; otherwise the first one found is cached. While none
// is found the pointer stays null and the next call searches again.
LocalNotificationScheduler* NotificationManager::Scheduler() {
    if (gameNotificationsManager == nullptr)
        gameNotificationsManager = runtime().Find<LocalNotificationScheduler>();
    return gameNotificationsManager;
}

// Precondition: gameNotificationsManager is not null, so callers must have had a non-null result
// from Scheduler().
GameNotification NotificationManager::Make(std::string body, const DateTimeOffset& due) const {
    GameNotification notification = gameNotificationsManager->CreateNotification();
    notification.Title = kTitle;
    notification.Body = std::move(body);
    notification.DeliveryTime = due;
    return notification;
}

// Cancels nothing itself, so calling it alone adds another pair to what is already scheduled.
// Without a scheduler, game manager or offline record it schedules nothing.
void NotificationManager::ScheduleOfflineEarningsNotification() {
    LocalNotificationScheduler* scheduler = Scheduler();
    GameManager* game = GameManager::instance.Get();
    if (scheduler == nullptr || game == nullptr || !game->offlineEarn) return;
    const OfflineEarn& record = *game->offlineEarn;
    // Quotes the full window's earnings, not those so far, because the first notification is due
    // when the window has run out.
    const std::string amount =
        std::to_string(OfflineReward::ForFullWindow(record, Read(RemoteKeys::MaxOfflineMuscle)));
    const DateTimeOffset now = runtime().wallClock().Now();
    // A broken record (NaN minutes) must not make the times unreadable: it counts no minutes.
    const double minutes = std::isfinite(record.maxMinute) ? static_cast<double>(record.maxMinute) : 0.0;

    const std::string first[] = {
        "You earned " + amount + " muscle while you were away!",
        "You have " + amount + " muscle waiting to be claimed!",
        "You lifted " + amount + " muscle while you are offline. Come back and claim it!",
    };
    // With maxMinute at 120 the pair falls due 2 and 26 hours after leaving. The range's upper
    // bound is excluded, so the index is 0, 1 or 2.
    scheduler->ScheduleNotification(Make(first[runtime().random().Range(0, 3)], now.AddMinutes(minutes)));
    scheduler->ScheduleNotification(
        Make("Hey, you forgot to claim your " + amount + " Come back and claim it!",
             now.AddDays(1).AddMinutes(minutes)));
}

void NotificationManager::ScheduleReminderNotifications() {
    LocalNotificationScheduler* scheduler = Scheduler();
    if (scheduler == nullptr) return;
    // Has to come first: cancelling later would also remove the new pair, and leftovers from an
    // earlier departure would count as clashes below.
    scheduler->CancelAllNotifications();
    ScheduleOfflineEarningsNotification();

    const DateTimeOffset now = runtime().wallClock().Now();
    Random& random = runtime().random();
    std::vector<GameNotification> reminders;
    for (int days : {1, 2, 7}) {
        // An empty message list gives a reminder with an empty body and skips the draw, which
        // would have no valid index.
        std::string body = notificationMessages.empty()
                               ? std::string()
                               : notificationMessages[static_cast<std::size_t>(
                                     random.Range(0, static_cast<int>(notificationMessages.size())))];
        const int hours = random.Range(-1, 1);  // -1 or 0
        reminders.push_back(Make(std::move(body), now.AddDays(days).AddHours(hours)));
    }

    // Compared with what was pending before any reminder went in, as each reminder is judged
    // against the offline-earnings pair, not against the other reminders.
    const std::vector<PendingNotification> pending = scheduler->PendingNotifications();
    for (GameNotification& reminder : reminders) {
        bool clashes = false;
        for (const PendingNotification& entry : pending) {
            const auto& other = entry.Notification.DeliveryTime;
            // With maxMinute at 30 the pair is due after 0.5 and 24.5 hours. A first-day reminder
            // at 24 hours is 30 minutes away and dropped; one at 23 hours is 90 minutes away and
            // kept. Exactly an hour still clashes, and a pending entry without a delivery time
            // never does.
            if (other && std::fabs(reminder.DeliveryTime->SecondsSince(*other)) <= kClashSeconds)
                clashes = true;
        }
        if (!clashes) scheduler->ScheduleNotification(std::move(reminder));
    }
}

void NotificationManager::CancelAllNotifications() {
    if (LocalNotificationScheduler* scheduler = Scheduler()) scheduler->CancelAllNotifications();
}

}  // namespace bq
