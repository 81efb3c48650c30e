#pragma once
// The headless driver's "ad ..." commands, on the run's simulated ad network.

#include <string>
#include <vector>

namespace bq {

class SimulatedAdNetwork;

// Runs one "ad" command given its arguments (the words after "ad"):
//   next success|failed|skipped  the next rewarded ad ends so on the frame after it shows
//   available on|off|auto        rewarded availability forced on or off, or back to the loads
//   init on|off|auto             whether initialisation succeeds (meant for the start of a run)
// Returns false with ERROR set (a usage line) when the arguments are not one of these.
bool RunSimulatedAdCommand(SimulatedAdNetwork& network, const std::vector<std::string>& args,
                           std::string& error);

}  // namespace bq
