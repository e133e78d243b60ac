#pragma once
// What a player or a service would observe (sounds, vibrations, analytics, scene loads, ...),
// reported to whoever listens: the headless runner writes it as JSON lines, tests read it. Any
// thread may emit: an event from another thread reaches the sink on the main thread, in order,
// with a "thread" field naming where it came from.

#include <string_view>

#include "platform/engine/json_fwd.h"

namespace marble::engine {

class TraceSink {
 public:
  virtual ~TraceSink() = default;
  // `fields` carries the event's own fields; the sink adds the frame and the game time.
  virtual void Emit(std::string_view event, const Json& fields) = 0;
};

struct Trace {
  // True when someone listens; callers check it before building the fields (which needs
  // "platform/engine/json.h").
  static bool Enabled();
  static void Emit(std::string_view event);  // an event with no fields of its own
  static void Emit(std::string_view event, const Json& fields);
};

}  // namespace marble::engine
