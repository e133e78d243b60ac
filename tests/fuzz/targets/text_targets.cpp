// Line-based inputs: walkthroughs, the headless runner's script and the host's route table.
#include <sstream>

#include "app/sim_script.h"
#include "app/walkthrough.h"
#include "platform/engine.h"
#include "tests/fuzz/fuzz_target.h"

namespace marble::fuzz {

MARBLE_FUZZ_TARGET(walkthrough, {"walkthroughs"}) {
  try {
    app::ParseWalkthrough(std::string(input), "walkthroughs/fuzz.txt");
  } catch (const app::WalkthroughError&) {
  }
}

// The last seed's frame count is the largest signed 64-bit value, so adding even one to it would
// overflow.
MARBLE_FUZZ_TARGET(sim_script, {},
                   {"frames 60\npress 0.5 -1.2\nmove Levels/Dress/Hat\nrelease\nseconds 2.5\n",
                    "# a comment\nclick Canvas/PanelWin/Button\nnetwork off\nfocus on\npause off\n",
                    "pref HighestQuiz 4\nremote timeHintHand 12\nscene MainMenu\nframes 9223372036854775807\n"}) {
  // The inner braces matter: with parentheses in both places this line would declare a function
  // instead of a stream.
  std::istringstream in{std::string(input)};
  try {
    app::ParseScript(in);
  } catch (const app::ScriptError&) {
  }
}

// No exception is caught here, unlike in the two targets above, so a malformed table has to come
// back from Check as an ordinary result. The second seed stops after the Flags column, which gives
// mutations a short table to start from.
MARBLE_FUZZ_TARGET(route_table, {},
                   {"Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                    "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                    "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
                    "Iface\tDestination\tGateway \tFlags\n"
                    "lo\t00000000\t00000000\t0001\n"}) {
  ClearScratch();
  engine::HostNetworkProbe probe(WriteScratch("route", input));
  probe.Check();
}

}  // namespace marble::fuzz
