/*
 * Writes the whole text to a neighbour named with ".new", flushes it unless the write is a
 * throwaway, and renames it over the target. Each failure after opening removes the neighbour and
 * returns a message, leaving the target as it was.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace marble::engine {

std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view text, StoreDurability durability) {
  std::filesystem::path temporary = file;
  // Staying in the target's directory lets the rename replace it within one file system.
  temporary += ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return "cannot write '" + temporary.string() + "': " + std::strerror(errno);
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    // A signal may interrupt a write before any byte is taken; that is retried, and a short write
    // carries on from `written`.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Copied first, because close and remove may change errno.
      const std::string why = std::strerror(errno);
      ::close(fd);
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return "cannot write '" + temporary.string() + "': " + why;
    }
    written += static_cast<std::size_t>(n);
  }
  const bool synced = durability == StoreDurability::Throwaway || ::fsync(fd) == 0;
  const std::string why = synced ? "" : std::strerror(errno);
  ::close(fd);
  std::error_code error;
  if (!synced) {
    std::filesystem::remove(temporary, error);
    return "cannot write '" + temporary.string() + "' to disk: " + why;
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    const std::string failure = "cannot replace '" + file.string() + "': " + error.message();
    std::filesystem::remove(temporary, error);  // a half-done write leaves nothing behind
    return failure;
  }
  return {};
}

}  // namespace marble::engine
