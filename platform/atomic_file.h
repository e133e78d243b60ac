#pragma once
// Replacing a file whole or not at all: the text goes to a companion file that is flushed to disk
// and then renamed over the target, so a crash leaves either the old file or the new one.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/durability.h"

namespace marble::engine {

// Empty on success, else what went wrong, naming the file. A throwaway write is still whole or
// not at all for readers in this run, but does not wait for the disk.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                                StoreDurability durability = StoreDurability::Durable);

}  // namespace marble::engine
