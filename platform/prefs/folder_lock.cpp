/*
 * Takes a non-blocking flock on a lock file in the folder and keeps the descriptor open for the
 * object's lifetime; a lock held elsewhere becomes FolderInUse, other failures a PreferenceError.
 */
#include "platform/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace marble::engine::prefs {

FolderLock::FolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  // O_CLOEXEC keeps the descriptor out of programs this process starts, which could otherwise hold
  // the lock after the game ends.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
  if (fd_ < 0)
    throw PreferenceError("player data folder '" + folder.string() + "': cannot open its lock file: " +
                          std::strerror(errno));
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  // Saved first, because close may overwrite errno.
  const int error = errno;
  ::close(fd_);
  fd_ = -1;
  if (error == EWOULDBLOCK)
    throw FolderInUse("the game is already running with the player data folder '" + folder.string() +
                      "'; close that game first, or give this one another folder with --data-dir");
  throw PreferenceError("player data folder '" + folder.string() + "': cannot lock it: " + std::strerror(error));
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace marble::engine::prefs
