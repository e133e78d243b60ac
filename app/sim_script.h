#pragma once
// The headless runner's script: one command a line, '#' starts a comment. See docs/sim.md.

#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace marble::app {

// A line the runner cannot follow; the text starts with "script line N:".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SimCommand {
  enum class Kind {
    Frames, Seconds, Press, Move, Release, Click, Network, Focus, Pause, Pref, Remote, Scene, Review,
    Server, Fetch, AnalyticsDeps, Ads,
  };
  // How a `fetch` line says the remote configuration's fetches go.
  enum class FetchPart { Ok, Error, Throttled, Pending, Cancelled, Latency };
  // What a `review` line scripts of the in-app review stand-in.
  enum class ReviewPart { Ok, Fail, Latency, Sheet };
  // What an `ads` line scripts of the mediation SDK stand-in.
  enum class AdsPart { Fill, Fail, Latency, DisplayFail, WatchToEnd, CloseEarly, RewardLate };
  Kind kind;
  int line = 0;
  long long count = 0;      // frames
  double seconds = 0;       // seconds
  std::optional<engine::Vec2> point;  // press / move at world units
  std::string path;         // press / move / click on an object; scene name
  bool on = false;          // network, focus, pause
  std::string key;          // pref, remote
  std::int32_t number = 0;  // pref
  std::string text;         // remote
  ReviewPart review = ReviewPart::Ok;
  std::int32_t stars = 0;   // review sheet: the rating the player gives, 0 for "Not now"
  AdsPart ads = AdsPart::Fill;  // ads; the format's name in key, a code in number, a count in count
  FetchPart fetch = FetchPart::Ok;  // fetch; `seconds` for throttled and latency
  // server KEY TEXT uses key and text; analytics deps STATUS puts the status name in text.
};

// Reads the whole script; throws ScriptError naming the first bad line.
std::vector<SimCommand> ParseScript(std::istream& in);

}  // namespace marble::app
