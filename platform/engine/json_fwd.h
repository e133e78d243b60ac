#pragma once
// The name of a JSON value without the parser behind it. Headers pass values by reference with
// only this; the .cpp files that look inside a value or build one include "platform/engine/json.h".
// The full parser costs every unit that sees it a few hundred megabytes of compiler memory.

#include <nlohmann/json_fwd.hpp>

namespace marble::engine {

using Json = nlohmann::json;

}  // namespace marble::engine
