#pragma once
// The whole JSON library, for the .cpp files that read scene data, write traces or build fields.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/engine/json_fwd.h"

namespace marble::engine {

// Whether a whole number fits in 32 bits. Numbers past the signed 64-bit range arrive unsigned and
// would wrap round if read signed (18446744073709551615 reads as -1).
inline bool FitsInt32(const Json& j) {
  if (j.is_number_unsigned())
    return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  const auto wide = j.get<std::int64_t>();
  return wide >= std::numeric_limits<std::int32_t>::min() && wide <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace marble::engine
