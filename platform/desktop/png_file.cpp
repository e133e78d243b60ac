/*
 * Turns 32-bit pixels into filtered RGB rows, compresses them all at once and wraps the result in
 * PNG chunks. The whole file is built in memory before the target is opened, so a failed
 * compression leaves an existing file untouched. Failures come back as text.
 */
#include "platform/desktop/png_file.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace marble::desktop {

namespace {

// Shifting gives the same bytes on any host: 540 becomes 0, 0, 2, 28.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk: its length, its type and data, and their checksum.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
  PutBigEndian(out, static_cast<std::uint32_t>(size));
  // The checksum covers type and data but not the length, so it starts here.
  const std::size_t start = out.size();
  // Four letters only, without the string's terminating zero.
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::string WritePng(const std::filesystem::path& file, const std::uint8_t* pixels, int width, int height, int pitch) {
  if (width <= 0 || height <= 0) return "cannot write the picture " + file.string() + ": it has no pixels";
  // Each row: the filter type (1, "sub": the difference from the pixel on the left), then RGB.
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3 + 1;
  // A width of 540 takes 1621 bytes a row.
  std::vector<std::uint8_t> filtered(rowBytes * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    std::uint8_t* out = &filtered[rowBytes * static_cast<std::size_t>(y)];
    *out++ = 1;
    // Starts at zero on each row, so the first pixel is stored as it is.
    std::uint32_t left = 0;
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, row + x, sizeof pixel);
      // The difference wraps at 256 in each channel: 10 after 250 is stored as 16. The cast drops
      // the channels above.
      for (int shift : {16, 8, 0}) *out++ = static_cast<std::uint8_t>((pixel >> shift) - (left >> shift));
      left = pixel;
    }
  }
  std::vector<std::uint8_t> deflated(compressBound(static_cast<uLong>(filtered.size())));
  // Goes in as the buffer's capacity and comes out as the bytes used, which is why IDAT takes this
  // and not the vector's size.
  uLongf deflatedSize = static_cast<uLongf>(deflated.size());
  if (compress2(deflated.data(), &deflatedSize, filtered.data(), static_cast<uLong>(filtered.size()), Z_BEST_SPEED) != Z_OK)
    return "cannot write the picture " + file.string() + ": it cannot be compressed";

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 64 covers the 8-byte signature, 12 bytes around each of three chunks and the 13-byte
  // header.
  png.reserve(deflatedSize + 64);
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, deflate, adaptive filters, not interlaced
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", deflated.data(), deflatedSize);
  PutChunk(png, "IEND", nullptr, 0);

  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
  if (!out) return "cannot write the picture " + file.string() + ": " + std::strerror(errno);
  // Flushing here brings out late write errors, since the result of the automatic close is lost.
  if (std::fwrite(png.data(), 1, png.size(), out.get()) != png.size() || std::fflush(out.get()) != 0)
    return "cannot write the picture " + file.string() + ": " + std::strerror(errno);
  return {};
}

}  // namespace marble::desktop
