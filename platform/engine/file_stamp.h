#pragma once
// What a data file was when it was read: enough to tell later, mostly without reading it again,
// whether it still holds the same bytes. A file's times have a coarse grain (a few milliseconds),
// so one rewritten soon after it was read can keep its size and times; a file changed that
// recently keeps its bytes in the stamp and is compared by its bytes instead.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace marble::engine {

// Reads a whole file into `bytes`; false if it cannot be opened or read.
bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes);

class FileStamp {
 public:
  // Wider than any file system's grain of times, and than the clock drift of a shared one.
  static constexpr std::chrono::nanoseconds kRecent = std::chrono::seconds(5);

  // Reads the whole file and stamps what was read; nothing if it cannot be opened or read.
  static std::optional<FileStamp> Read(const std::filesystem::path& file, std::string& bytes,
                                       std::chrono::nanoseconds recent = kRecent);
  // Stamps a file some other reader is about to read, reading it here too only if it is that new.
  // Stamped before it is read, a change in between shows as a stamp that no longer holds.
  static std::optional<FileStamp> Before(const std::filesystem::path& file, std::chrono::nanoseconds recent = kRecent);

  // Whether the file is still there with the bytes it had when stamped.
  bool StillHolds() const;
  const std::string& path() const { return path_; }

 private:
  struct Identity {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified = 0, changed = 0;  // nanoseconds since the epoch
    bool operator==(const Identity&) const = default;
  };
  static std::optional<Identity> IdentityOf(const std::string& path);

  std::string path_;
  Identity identity_;
  std::optional<std::string> bytes_;  // for a file changed within `recent` of its stamp
};

}  // namespace marble::engine
