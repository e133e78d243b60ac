/*
 * Produces the MAC key from its file, ending in one of three ways: the stored bytes are returned,
 * a missing file is created, or an unusable one is renamed and replaced. Permissions are settled
 * on the open descriptor before the bytes are read, so the file checked is the file used. Failures
 * that fit none of these throw PreferenceError.
 */
#include "platform/prefs/mac_key.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/engine/debug.h"
#include "platform/prefs.h"
#include "platform/prefs/moved_aside.h"

namespace marble::engine::prefs {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what) {
  throw PreferenceError("preference key '" + file.string() + "': " + what + ": " + std::strerror(errno));
}

MacKey CreateKey(const std::filesystem::path& file, StoreDurability durability) {
  MacKey key;
  crypto_auth_keygen(key.data());
  // O_EXCL makes creation fail when the name already exists, so a key that is already there is
  // never overwritten.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) Fail(file, "cannot create");
  // A short write counts as a failure. A durable key must also reach the disk, since values tagged
  // with a lost key could no longer be verified.
  const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
                       (durability == StoreDurability::Throwaway || ::fsync(fd) == 0);
  ::close(fd);
  if (!written) {
    ::unlink(file.c_str());
    Fail(file, "cannot write");
  }
  return key;
}

// Moves a key that can no longer be trusted aside and makes a new one.
MacKey ReplaceKey(const std::filesystem::path& file, const std::string& why, StoreDurability durability) {
  // The rename has to come first: CreateKey refuses a name that is still taken.
  const std::filesystem::path aside = MoveAside(file, "bad");
  Debug::LogError("preference key '" + file.string() + "' " + why + "; moved to '" + aside.string() +
                  "' and a new key was made (values stored under the old key read as absent)");
  return CreateKey(file, durability);
}

}  // namespace

MacKey LoadOrCreateMacKey(const std::filesystem::path& file, ChangeMode changeMode, StoreDurability durability) {
  // Must precede key generation; repeated calls are fine, as sodium_init returns 1 once the
  // library is ready.
  if (sodium_init() < 0) throw PreferenceError("preference key: the cryptography library cannot start");

  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    // Only a missing file leads to a new key. A symlink fails with ELOOP under O_NOFOLLOW and so
    // throws.
    if (errno != ENOENT) Fail(file, "cannot open");
    return CreateKey(file, durability);
  }

  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    Fail(file, "cannot read its permissions");
  }
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    if (changeMode(fd, S_IRUSR | S_IWUSR) != 0) {
      // A key that others could read, and still can, authenticates nothing.
      const std::string reason = std::strerror(errno);
      ::close(fd);
      return ReplaceKey(file, "could be read by other users and cannot be narrowed (" + reason + ")", durability);
    }
    Debug::LogError("preference key '" + file.string() + "' could be read by other users; it is now the player's only");
  }

  MacKey key;
  const ssize_t size = ::read(fd, key.data(), key.size());
  unsigned char extra = 0;
  // The extra one-byte read must hit the end of the file. Without it, a file one byte too long
  // would pass as a key.
  const bool exact = size == static_cast<ssize_t>(key.size()) && ::read(fd, &extra, 1) == 0;
  ::close(fd);
  if (exact) return key;
  return ReplaceKey(file, "has the wrong length", durability);
}

}  // namespace marble::engine::prefs
