#pragma once
// The install's secret key for authenticating stored values: random bytes made once, kept in a
// file only the player can read.

#include <sodium.h>

#include <sys/stat.h>

#include <array>
#include <filesystem>

#include "platform/durability.h"

namespace marble::engine::prefs {

using MacKey = std::array<unsigned char, crypto_auth_KEYBYTES>;

// Changes an open file's permissions; ::fchmod, or a stand-in that fails in tests.
using ChangeMode = int (*)(int fd, mode_t mode);

// Reads the key file, or makes it when absent. A key file that others can read is narrowed to the
// player with an error in the log; one that cannot be narrowed, or of the wrong length, is moved
// aside and a new key is made. A throwaway key (a scratch folder's) is made without waiting for the disk.
MacKey LoadOrCreateMacKey(const std::filesystem::path& file, ChangeMode changeMode = ::fchmod,
                          StoreDurability durability = StoreDurability::Durable);

}  // namespace marble::engine::prefs
