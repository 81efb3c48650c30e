// The reminders scheduled on leaving, on the real scene with the recording scheduler.

#include "reengagement/notification_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/services/local_notification_scheduler.h"
#include "scene/game_scene_fixture.h"

namespace bq {
namespace {

class NotificationManagerTest : public testing::GameSceneTest {
  protected:
    LocalNotificationScheduler& scheduler() { return runtime().Get<LocalNotificationScheduler>(); }
    // Hours from now to each pending notification, in order.
    std::vector<double> DueHours() {
        std::vector<double> hours;
        const DateTimeOffset now = runtime().wallClock().Now();
        for (const auto& entry : scheduler().PendingNotifications())
            hours.push_back(entry.Notification.DeliveryTime->SecondsSince(now) / 3600.0);
        return hours;
    }
    void Departure(std::int32_t muscle, float interval, float minutes) {
        OfflineEarn& record = *game().offlineEarn;
        record.closeTime = runtime().wallClock().Now();
        record.closeObjectMuscule = muscle;
        record.closeIdleLiftTimer = interval;
        record.maxMinute = minutes;
        NotificationManager::instance->ScheduleReminderNotifications();
    }
};

// With 60 minutes of Offline Income the pair is due at 1 h and 25 h. A day-1 reminder at 24 h
// clashes with the second and goes; at 23 h (two hours off) it stays; days 2 and 7 always stay.
TEST_F(NotificationManagerTest, TheOfflinePairAndTheRemindersThatDoNotClash) {
    StartPlaying();
    std::set<double> dayOne;
    const auto messages = NotificationManager::DefaultMessages();
    for (int departure = 0; departure < 24; ++departure) {
        Departure(10, 3, 60);
        const auto pending = scheduler().PendingNotifications();
        const std::vector<double> hours = DueHours();
        ASSERT_GE(hours.size(), 4u);
        EXPECT_NEAR(hours[0], 1, 1e-6);
        EXPECT_NEAR(hours[1], 25, 1e-6);
        EXPECT_TRUE(pending[0].Notification.Body == "You earned 12000 muscle while you were away!" ||
                    pending[0].Notification.Body == "You have 12000 muscle waiting to be claimed!" ||
                    pending[0].Notification.Body ==
                        "You lifted 12000 muscle while you are offline. Come back and claim it!")
            << pending[0].Notification.Body;
        EXPECT_EQ(pending[1].Notification.Body,
                  "Hey, you forgot to claim your 12000 Come back and claim it!");
        std::size_t next = 2;
        if (hours.size() == 5) {
            EXPECT_NEAR(hours[2], 23, 1e-6) << "only a day-1 reminder two hours off the pair stays";
            dayOne.insert(hours[2]);
            next = 3;
        }
        const double day2 = hours[next], day7 = hours[next + 1];
        EXPECT_TRUE(std::abs(day2 - 48) < 1e-6 || std::abs(day2 - 47) < 1e-6) << day2;
        EXPECT_TRUE(std::abs(day7 - 168) < 1e-6 || std::abs(day7 - 167) < 1e-6) << day7;
        for (const auto& entry : pending) {
            EXPECT_EQ(entry.Notification.Title, "Brawnquest");
            EXPECT_EQ(entry.Notification.Group, "Brawnquest");
        }
        for (std::size_t i = 2; i < pending.size(); ++i)
            EXPECT_NE(std::find(messages.begin(), messages.end(), pending[i].Notification.Body),
                      messages.end());
        if (hours.size() == 4) dayOne.insert(24);
    }
    EXPECT_EQ(dayOne, (std::set<double>{23, 24})) << "both draws came up in 24 departures";
}

TEST_F(NotificationManagerTest, TheTextsQuoteTheCapForALargerAmount) {
    StartPlaying();
    Departure(100000, 1, 60);
    EXPECT_EQ(scheduler().PendingNotifications()[1].Notification.Body,
              "Hey, you forgot to claim your 1000000 Come back and claim it!");
}

// Leaving twice leaves only the second set: everything before is cancelled, in the saved
// pending list too, so a restart sees the one set.
TEST_F(NotificationManagerTest, ASecondDepartureReplacesTheFirstSetAcrossARestart) {
    StartPlaying();
    runtime().Pause(true);
    runtime().Pause(false);
    const std::size_t first = scheduler().PendingNotifications().size();
    runtime().wallClock().Advance(50);
    runtime().Pause(true);
    runtime().Pause(false);
    EXPECT_GE(first, 4u);
    EXPECT_GE(scheduler().PendingNotifications().size(), 4u);
    EXPECT_LE(scheduler().PendingNotifications().size(), 5u) << "the first set is gone";
    EXPECT_NEAR(DueHours()[0], 0.5, 1e-6) << "30 minutes of Offline Income, from the second departure";
    const std::size_t pending = scheduler().PendingNotifications().size();
    Start();  // a restart on the same store
    EXPECT_EQ(scheduler().PendingNotifications().size(), pending);
    NotificationManager::instance->CancelAllNotifications();
    EXPECT_TRUE(scheduler().PendingNotifications().empty());
}

}  // namespace
}  // namespace bq
