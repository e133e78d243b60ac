/*
 * Tells whether a file is still the one seen earlier, mostly without reading it again. A stamp
 * holds the file's device, inode, size and times, and StillHolds compares them with a new stat.
 * File times may be too coarse to show a second write soon after the first, so a stamp of a
 * recently changed file keeps its bytes as well, and these are then compared too.
 */
#include "platform/engine/file_stamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace marble::engine {

namespace {

// Widened before multiplying, so the product is computed in 64 bits.
std::int64_t StampNanoseconds(const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

std::int64_t StampClockNow() {
  timespec t{};
  // The wall clock, because file times are kept on it and the two are compared.
  clock_gettime(CLOCK_REALTIME, &t);
  return StampNanoseconds(t);
}

// Closes the descriptor however the reading ends.
class ReadOnlyFile {
 public:
  // A failed open leaves -1, which callers test through fd() and the destructor skips.
  explicit ReadOnlyFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// `expected` is only a first guess at the size. For 100 bytes the buffer is 101: one read gets
// 100, and the next, with a byte of room left, returns 0 for the end.
bool ReadToEnd(int fd, std::string& bytes, std::size_t expected) {
  bytes.clear();
  bytes.resize(expected + 1);  // one more, to see the end of a file that grew meanwhile
  std::size_t got = 0;
  while (true) {
    // Room must be left before each read: asking for zero bytes returns 0, which would pass for
    // the end of the file.
    if (got == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    // A signal interrupted the call before it read anything, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return true;
}

}  // namespace

// When this returns false, `bytes` may hold leftovers and is not to be used.
bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes) {
  ReadOnlyFile open(file.string());
  struct stat info {};
  return open.fd() >= 0 && ::fstat(open.fd(), &info) == 0 && ReadToEnd(open.fd(), bytes, static_cast<std::size_t>(info.st_size));
}

std::optional<FileStamp::Identity> FileStamp::IdentityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return Identity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                  static_cast<std::uint64_t>(info.st_size), StampNanoseconds(info.st_mtim), StampNanoseconds(info.st_ctim)};
}

std::optional<FileStamp> FileStamp::Read(const std::filesystem::path& file, std::string& bytes,
                                         std::chrono::nanoseconds recent) {
  FileStamp stamp;
  stamp.path_ = file.string();
  {
    ReadOnlyFile open(stamp.path_);
    struct stat info {};
    if (open.fd() < 0 || ::fstat(open.fd(), &info) != 0) return std::nullopt;
    if (!ReadToEnd(open.fd(), bytes, static_cast<std::size_t>(info.st_size))) return std::nullopt;
    // Taken after the read: a change while reading makes the file recent, so its bytes decide.
    if (::fstat(open.fd(), &info) != 0) return std::nullopt;
    stamp.identity_ = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                       static_cast<std::uint64_t>(info.st_size), StampNanoseconds(info.st_mtim), StampNanoseconds(info.st_ctim)};
  }
  // With `recent` at 2 seconds, a file changed 1 second ago keeps its bytes and one changed 10
  // seconds ago does not. The change time is used because programs can set the modification time
  // back.
  if (stamp.identity_.changed >= StampClockNow() - recent.count()) stamp.bytes_ = bytes;
  return stamp;
}

std::optional<FileStamp> FileStamp::Before(const std::filesystem::path& file, std::chrono::nanoseconds recent) {
  FileStamp stamp;
  stamp.path_ = file.string();
  // Taken before the bytes: if a write in between moves the times, the stamp holds the old
  // identity and StillHolds answers false.
  const std::optional<Identity> identity = IdentityOf(stamp.path_);
  if (!identity) return std::nullopt;
  stamp.identity_ = *identity;
  if (stamp.identity_.changed >= StampClockNow() - recent.count()) {
    std::string bytes;
    if (!ReadFileBytes(stamp.path_, bytes)) return std::nullopt;
    stamp.bytes_ = std::move(bytes);
  }
  return stamp;
}

bool FileStamp::StillHolds() const {
  const std::optional<Identity> now = IdentityOf(path_);
  // Kept bytes can't rescue a changed identity: a file rewritten with the same content no longer
  // holds.
  if (!now || *now != identity_) return false;
  if (!bytes_) return true;
  std::string bytes;
  return ReadFileBytes(path_, bytes) && bytes == *bytes_;
}

}  // namespace marble::engine
