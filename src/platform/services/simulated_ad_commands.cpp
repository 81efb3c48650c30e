/*
 * Turns the words of an "ad" command into one call on the simulated network. RunSimulatedAdCommand
 * takes exactly two words and handles "next" by itself; "available" and "init" share ParseSwitch,
 * whose optional result goes to the network as it is, empty meaning no override. A rejected
 * command puts the usage text in the error and leaves the network untouched.
 */
#include "platform/services/simulated_ad_commands.h"

#include <optional>

#include "platform/services/simulated_ad_network.h"

namespace bq {

namespace {

constexpr const char* kUsage =
    "usage: ad next success|failed|skipped | ad available on|off|auto | ad init on|off|auto";

// "on" true, "off" false, "auto" no override; anything else is not a switch.
bool ParseSwitch(const std::string& word, std::optional<bool>& out) {
    if (word == "on") {
        out = true;
    } else if (word == "off") {
        out = false;
    } else if (word == "auto") {
        out.reset();
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool RunSimulatedAdCommand(SimulatedAdNetwork& network, const std::vector<std::string>& args,
                           std::string& error) {
    if (args.size() != 2) {
        error = kUsage;
        return false;
    }
    const std::string& what = args[0];
    const std::string& value = args[1];
    if (what == "next") {
        if (value == "success") {
            network.ScriptNextOutcome(RewardedAdOutcome::Finished);
        } else if (value == "failed") {
            network.ScriptNextOutcome(RewardedAdOutcome::Failed);
        } else if (value == "skipped") {
            network.ScriptNextOutcome(RewardedAdOutcome::Skipped);
        } else {
            error = kUsage;
            return false;
        }
        return true;
    }
    std::optional<bool> setting;
    // The name is tested before the value is parsed; past this point it is one of the two, so the
    // else below can only mean "init".
    if ((what != "available" && what != "init") || !ParseSwitch(value, setting)) {
        error = kUsage;
        return false;
    }
    if (what == "available") {
        network.ForceAvailable(setting);
    } else {
        network.SetInitSucceeds(setting);
    }
    return true;
}

}  // namespace bq
