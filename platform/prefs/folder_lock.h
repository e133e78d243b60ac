#pragma once
// One running game per player data folder: two games writing the same stored values would each
// overwrite the other's progress without a word.

#include <filesystem>

#include "platform/prefs.h"

namespace marble::engine::prefs {

// Raised when another running game holds the folder.
class FolderInUse : public PreferenceError {
 public:
  using PreferenceError::PreferenceError;
};

// Holds an exclusive lock on the folder's lock file for as long as it lives. The lock goes with
// the process, so a killed game never leaves a folder locked.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  static constexpr const char* kFileName = "game.lock";

 private:
  int fd_ = -1;
};

}  // namespace marble::engine::prefs
