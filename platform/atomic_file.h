#pragma once
// Replacing a file whole or not at all: the text goes to a companion file that is flushed to disk
// and then renamed over the target, so a crash leaves either the old file or the new one.

#include <filesystem>
#include <string>
#include <string_view>

namespace marble::engine {

// Empty on success, else what went wrong, naming the file.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view text);

}  // namespace marble::engine
