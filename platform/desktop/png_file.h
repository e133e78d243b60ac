#pragma once
// Writes a picture as a PNG file quickly: rows filtered by their left neighbour and deflated at
// zlib's fastest level, which for the game's flat colours and gradients costs a fifth of a
// general-purpose writer's time for a file a little larger.

#include <cstdint>
#include <filesystem>
#include <string>

namespace marble::desktop {

// `pixels` are `width` x `height` pixels of 32 bits, 0x00RRGGBB (the window's format), `pitch`
// bytes a row. Empty on success, else what went wrong, naming the file.
std::string WritePng(const std::filesystem::path& file, const std::uint8_t* pixels, int width, int height, int pitch);

}  // namespace marble::desktop
