#pragma once
// What the rest of the game asks of the analytics component, as a typed interface: the analytics
// component implements it, and until the loaded scenes carry one the events are not sent. A
// misspelt call does not compile.

#include <string>

namespace marble {

class AnalyticsEvents {
 public:
  virtual ~AnalyticsEvents() = default;
  // An analytics event with that name and no parameters.
  virtual void LogEventWithString(const std::string& eventName) = 0;
};

// The analytics component of the loaded scenes, nullptr while there is none.
AnalyticsEvents* AnalyticsOfScene();

}  // namespace marble
