#pragma once
// Keeps a damaged file for inspection instead of deleting it.

#include <filesystem>
#include <string_view>

namespace marble::engine::prefs {

// Renames FILE to FILE.<reason>-<unix time> (with a counter when that name is taken) and
// returns the new path.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view reason);

}  // namespace marble::engine::prefs
