/*
 * Finds the analytics component through its interface, without naming the implementing class.
 */
#include "services/analytics_events.h"

#include "platform/engine.h"

namespace marble {

AnalyticsEvents* AnalyticsOfScene() { return Engine::Current().FindObjectOfType<AnalyticsEvents>(); }

}  // namespace marble
