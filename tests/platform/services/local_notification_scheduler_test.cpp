/*
 * Checks the scheduler that keeps a list of pending notifications, optionally in a key-value
 * store, and the systemd one that also starts a timer for each. Initialize must come before
 * scheduling, as it supplies the channels. In the systemd tests a callback records the commands
 * instead of running them, so the tests can look at the exact arguments and choose the exit code.
 */
#include "platform/services/local_notification_scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/services/systemd_notification_scheduler.h"
#include "platform/store/key_value_store.h"

namespace bq {
namespace {

// Noon at an offset of 60 minutes, which is 11:00 UTC, and far enough ahead not to be past when
// the tests run.
const DateTimeOffset kNoon = *DateTimeOffset::FromParts(2099, 12, 23, 12, 0, 0, 0, 60);

GameNotification Note(std::string body, DateTimeOffset due) {
    GameNotification n;
    n.Title = "Brawnquest";
    n.Body = std::move(body);
    n.DeliveryTime = due;
    return n;
}

TEST(LocalNotificationSchedulerTest, NothingIsScheduledBeforeInitializeAndOneChannelTakesTheRest) {
    LocalNotificationScheduler scheduler;
    scheduler.ScheduleNotification(Note("early", kNoon));
    EXPECT_TRUE(scheduler.PendingNotifications().empty());
    scheduler.Initialize({{"Brawnquest", "Brawnquest Notifications", "Brawnquest Notifications"}});
    scheduler.ScheduleNotification(Note("one", kNoon));
    ASSERT_EQ(scheduler.PendingNotifications().size(), 1u);
    // Note sets no group, so the only channel's id is filled in.
    EXPECT_EQ(scheduler.PendingNotifications()[0].Notification.Group, "Brawnquest");
    scheduler.CancelAllNotifications();
    EXPECT_TRUE(scheduler.PendingNotifications().empty());
}

// What a run scheduled is still known to the next one, so its cancel still reaches it.
TEST(LocalNotificationSchedulerTest, ThePendingListSurvivesARestart) {
    KeyValueStore store;
    {
        // The inner scope ends the first scheduler; the next one knows only what reached the
        // store.
        LocalNotificationScheduler first(&store);
        first.Initialize({{"Brawnquest", "n", "d"}});
        first.ScheduleNotification(Note("a", kNoon));
        first.ScheduleNotification(Note("b", kNoon.AddDays(1)));
    }
    LocalNotificationScheduler second(&store);
    ASSERT_EQ(second.PendingNotifications().size(), 2u);
    EXPECT_EQ(second.PendingNotifications()[1].Notification.Body, "b");
    EXPECT_TRUE(second.PendingNotifications()[1].Notification.DeliveryTime->EqualsExact(kNoon.AddDays(1)));
    second.CancelAllNotifications();
    // A third scheduler on the same store finds nothing, so the cancel was written back and not
    // just applied in memory.
    EXPECT_TRUE(LocalNotificationScheduler(&store).PendingNotifications().empty());

    store.SetString(LocalNotificationScheduler::kStoreKey, "{not json");
    Log::SetStderrThreshold(LogLevel::Error);
    // A stored list that can't be parsed is read as empty, and the constructor still succeeds.
    EXPECT_TRUE(LocalNotificationScheduler(&store).PendingNotifications().empty());
}

class SystemdSchedulerTest : public ::testing::Test {
  protected:
    SystemdNotificationScheduler Make(bool available, KeyValueStore* s = nullptr) {
        SystemdNotificationScheduler::Setup setup;
        setup.iconName = "io.brawnquest.Brawnquest";
        setup.available = available;
        setup.notifySend = "/usr/bin/notify-send";
        // Captures the fixture, so exitCode is read when a command runs and not when the scheduler
        // is made.
        setup.run = [this](const std::vector<std::string>& argv) {
            commands.push_back(argv);
            return exitCode;
        };
        return SystemdNotificationScheduler(s, std::move(setup));
    }
    std::vector<std::vector<std::string>> commands;
    int exitCode = 0;
};

// Each reminder is a timer of the user's service manager; texts reach notify-send as single
// arguments exactly as written, shell characters and all.
TEST_F(SystemdSchedulerTest, EachNotificationIsATimerRunningNotifySendWithItsTextsAsArguments) {
    auto scheduler = Make(true);
    scheduler.Initialize({{"Brawnquest", "n", "d"}});
    const std::string body = "'; rm -rf ~ $HOME `id` \"%80 --help";
    scheduler.ScheduleNotification(Note(body, kNoon));
    ASSERT_EQ(commands.size(), 1u);
    // Refers into commands, so it must be read before the cancel below appends a second command,
    // which may move the elements.
    const std::vector<std::string>& argv = commands[0];
    EXPECT_EQ(argv[0], "systemd-run");
    EXPECT_EQ(argv[1], "--user");
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--on-calendar=2099-12-23 11:00:00 UTC"), argv.end());
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--icon=io.brawnquest.Brawnquest"), argv.end());
    // The service manager turns "$$" back into "$".
    EXPECT_EQ(argv.back(), "'; rm -rf ~ $$HOME `id` \"%80 --help");
    // The last three arguments are the end-of-options mark, the title and the body.
    EXPECT_EQ(argv[argv.size() - 2], "Brawnquest");
    EXPECT_EQ(argv[argv.size() - 3], "--") << "notify-send takes no option from the texts";
    // The delivery id is the timer's unit name, which ties a pending entry to its timer.
    const std::string unit = scheduler.PendingNotifications()[0].deliveryId;
    EXPECT_TRUE(unit.starts_with("brawnquest-reminder-")) << unit;
    EXPECT_NE(std::find(argv.begin(), argv.end(), "--unit=" + unit), argv.end());

    scheduler.CancelAllNotifications();
    ASSERT_EQ(commands.size(), 2u);
    // One command with a pattern stops the timers, so it also reaches those an earlier run left
    // behind.
    EXPECT_EQ(commands[1], (std::vector<std::string>{"systemctl", "--user", "--quiet", "stop",
                                                     "brawnquest-reminder-*.timer"}));
}

TEST_F(SystemdSchedulerTest, WithoutAServiceManagerItKeepsThePendingListOnlyAndSaysSoOnce) {
    std::vector<std::string> warnings;
    Log::SetListener([&](LogLevel level, std::string_view, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    auto scheduler = Make(false);
    scheduler.Initialize({{"Brawnquest", "n", "d"}});
    // Initializing, scheduling and cancelling repeatedly must still give one warning. The cancel
    // removes a, so only b is pending at the end.
    scheduler.Initialize({{"Brawnquest", "n", "d"}});
    scheduler.ScheduleNotification(Note("a", kNoon));
    scheduler.CancelAllNotifications();
    scheduler.ScheduleNotification(Note("b", kNoon));
    Log::SetListener({});
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(scheduler.PendingNotifications().size(), 1u);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SystemdSchedulerTest, AFailedTimerStaysPendingWithoutADelivery) {
    Log::SetStderrThreshold(LogLevel::Error);
    exitCode = 1;
    auto scheduler = Make(true);
    scheduler.Initialize({{"Brawnquest", "n", "d"}});
    scheduler.ScheduleNotification(Note("a", kNoon));
    ASSERT_EQ(scheduler.PendingNotifications().size(), 1u);
    // The empty id marks an entry whose timer command failed; the reminder itself stays listed.
    EXPECT_EQ(scheduler.PendingNotifications()[0].deliveryId, "");
}

TEST(SystemdCalendarSpec, InstantsAreWrittenInUtc) {
    // 03:30:05 at 120 minutes ahead is 01:30:05 UTC. With the zone written out, the time doesn't
    // depend on the machine's zone or its clock changes.
    EXPECT_EQ(
        SystemdNotificationScheduler::CalendarSpec(*DateTimeOffset::FromParts(2026, 3, 29, 3, 30, 5, 0, 120)),
        "2026-03-29 01:30:05 UTC");
}

}  // namespace
}  // namespace bq
