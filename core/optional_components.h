#pragma once
// Calls into components the game scene may not carry (the ads manager, the analytics component).
// The component is found by its type name among the live ones and its method is called by name;
// when there is no such component the call does nothing, which is how the game behaves without it.

#include <string_view>

#include "platform/engine.h"

namespace marble {

bool IsPresent(std::string_view componentType);

// Returns whether the component was there to take the call.
bool CallIfPresent(std::string_view componentType, std::string_view method, const MethodArg& arg = {});

}  // namespace marble
