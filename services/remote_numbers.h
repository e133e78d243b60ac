#pragma once
// Remote values read as whole numbers, strictly: optional white space, an optional sign, decimal
// digits, optional white space, within 32 bits. "12abc", "1e3", "" and "99999999999" are not
// numbers. A reader that finds none leaves its stored value as it is and logs why.

#include <cstdint>
#include <optional>
#include <string_view>

namespace marble {

std::optional<std::int32_t> ParseRemoteInt(std::string_view text);

// The remote value of `key` as a number; nullopt (with an error line naming the key and the text,
// unless the value is empty, as it is before any fetch) when it is not one.
std::optional<std::int32_t> ReadRemoteInt(std::string_view key);

}  // namespace marble
