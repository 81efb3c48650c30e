#pragma once
// Local notifications on a Linux desktop: timers of the user's service manager.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/local_notification_scheduler.h"

namespace bq {

// Delivers each notification even when the game is closed: it becomes a transient timer of
// the user's service manager (`systemd-run --user --on-calendar=...`) that runs `notify-send`
// with the game's icon and name at its time. Every timer's unit name starts with the same
// prefix, so one `systemctl --user stop PREFIX*.timer` cancels the whole set, also what an
// earlier run scheduled. Programs get their arguments as a list, never through a shell. Where
// the machine has no user service manager or no notify-send, Initialize says so once in the
// log and the scheduler keeps the pending list only.
class SystemdNotificationScheduler : public LocalNotificationScheduler {
  public:
    // Runs a program from its argument list to its end and returns its exit code; tests
    // replace it to see the commands.
    using Runner = std::function<int(const std::vector<std::string>& argv)>;

    struct Setup {
        std::string appName = "Brawnquest";
        std::string iconName;                             // the icon theme name of the game's icon
        std::string unitPrefix = "brawnquest-reminder-";  // of every timer unit
        Runner run;                                       // default: ChildProcess::Run
        // Whether the machine can deliver, and the notify-send to run; default: looked up.
        std::optional<bool> available;
        std::string notifySend;
    };

    SystemdNotificationScheduler(KeyValueStore* store, Setup setup);

    bool delivering() const { return available_; }
    // The `--on-calendar` text for an instant: "YYYY-MM-DD HH:MM:SS UTC".
    static std::string CalendarSpec(const DateTimeOffset& when);

  protected:
    void OnInitialized() override;
    std::string Deliver(const GameNotification& notification) override;
    void CancelDeliveries(const std::vector<PendingNotification>& pending) override;

  private:
    Setup setup_;
    bool available_ = false;
    std::string whyNot_;
    int serial_ = 0;
};

}  // namespace bq
