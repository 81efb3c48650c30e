#include "platform/services/systemd_notification_scheduler.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/runtime/log.h"
#include "platform/runtime/wall_clock.h"
#include "platform/services/child_process.h"

namespace bq {

namespace {

constexpr std::string_view kModule = "notifications";

// The service manager expands "$NAME" in a command's arguments when it runs it; "$$" is a
// literal dollar, so texts reach notify-send exactly as written.
std::string KeepDollars(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '$') out += '$';
    }
    return out;
}

// Why this machine cannot deliver, or empty when it can.
std::string Unavailability(std::string& notifySend) {
    if (!ChildProcess::FindOnPath("systemd-run") || !ChildProcess::FindOnPath("systemctl"))
        return "systemd-run is not installed";
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    if (runtimeDir == nullptr || *runtimeDir == '\0' ||
        !std::filesystem::exists(std::filesystem::path(runtimeDir) / "systemd" / "private", error))
        return "no user service manager is running (systemd --user)";
    if (notifySend.empty()) {
        auto found = ChildProcess::FindOnPath("notify-send");
        if (!found) return "notify-send is not installed (Debian package libnotify-bin)";
        notifySend = *found;
    }
    return {};
}

}  // namespace

SystemdNotificationScheduler::SystemdNotificationScheduler(KeyValueStore* store, Setup setup)
    : LocalNotificationScheduler(store), setup_(std::move(setup)) {
    if (!setup_.run)
        setup_.run = [](const std::vector<std::string>& argv) { return ChildProcess::Run(argv); };
    if (setup_.available) {
        available_ = *setup_.available;
        if (!available_) whyNot_ = "delivery is switched off";
    } else {
        whyNot_ = Unavailability(setup_.notifySend);
        available_ = whyNot_.empty();
    }
    // Distinct names across runs: a second run must not collide with timers still waiting.
    serial_ = static_cast<int>(getpid() % 100000) * 100;
}

std::string SystemdNotificationScheduler::CalendarSpec(const DateTimeOffset& when) {
    const DateTimeOffset utc = when.ToOffset(0);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", utc.Year(), utc.Month(), utc.Day(),
                  utc.Hour(), utc.Minute(), utc.Second());
    return text;
}

void SystemdNotificationScheduler::OnInitialized() {
    if (!available_) {
        Log::Warning(kModule, "reminders are not delivered on this machine: " + whyNot_ +
                                  "; they stay in the pending list only");
    }
}

std::string SystemdNotificationScheduler::Deliver(const GameNotification& notification) {
    if (!available_) return {};
    // Notifications without a time are due now: a timer one second ahead.
    const DateTimeOffset now = WallClock::SystemNow();
    DateTimeOffset due = notification.DeliveryTime.value_or(now);
    if (due <= now) due = now.AddSeconds(1);

    std::string unit = setup_.unitPrefix + std::to_string(++serial_);
    std::vector<std::string> argv{"systemd-run",
                                  "--user",
                                  "--quiet",
                                  "--collect",
                                  "--unit=" + unit,
                                  "--description=" + setup_.appName + " reminder",
                                  "--on-calendar=" + CalendarSpec(due),
                                  "--timer-property=AccuracySec=1s",
                                  "--",
                                  setup_.notifySend,
                                  "--app-name=" + KeepDollars(setup_.appName)};
    if (!setup_.iconName.empty()) argv.push_back("--icon=" + KeepDollars(setup_.iconName));
    argv.push_back("--");
    argv.push_back(KeepDollars(notification.Title));
    argv.push_back(KeepDollars(notification.Body));
    const int code = setup_.run(argv);
    if (code != 0) {
        Log::Warning(kModule, "systemd-run could not schedule the reminder \"" + unit + "\" (exit code " +
                                  std::to_string(code) + ")");
        return {};
    }
    return unit;
}

void SystemdNotificationScheduler::CancelDeliveries(const std::vector<PendingNotification>& /*pending*/) {
    if (!available_) return;
    // The pattern reaches systemctl as it is (no shell globbing): it matches every reminder
    // timer, this run's and those an earlier run left.
    const int code = setup_.run({"systemctl", "--user", "--quiet", "stop", setup_.unitPrefix + "*.timer"});
    if (code != 0)
        Log::Warning(kModule,
                     "systemctl could not cancel the reminders (exit code " + std::to_string(code) + ")");
}

}  // namespace bq
