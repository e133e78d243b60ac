// Opening the player's stores, where they live, and the stores installed for the running game.

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/engine/debug.h"
#include "platform/engine/runtime.h"
#include "platform/prefs.h"
#include "platform/prefs/authenticated_preferences.h"
#include "platform/prefs/folder_lock.h"
#include "platform/prefs/memory_preferences.h"
#include "platform/prefs/moved_aside.h"
#include "platform/prefs/sqlite_preference_store.h"

namespace marble::engine {

namespace {

constexpr const char* kDatabaseFile = "prefs.db";
constexpr const char* kKeyFile = "prefs.key";

// Moves the database and its write-ahead files aside together, so the fresh store starts clean.
std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file) {
  // The companions take the database's new name plus their suffix: if prefs.db becomes
  // prefs.db.corrupt-1700000000, prefs.db-wal becomes prefs.db.corrupt-1700000000-wal. SQLite
  // finds a write-ahead log by that naming, so the set still belongs together.
  const std::filesystem::path aside = prefs::MoveAside(file, "corrupt");
  for (const char* suffix : {"-wal", "-shm"}) {
    std::filesystem::path companion = file;
    companion += suffix;
    std::error_code ignored;
    if (std::filesystem::exists(companion, ignored)) {
      std::filesystem::path target = aside;
      target += suffix;
      // A failed rename here is ignored, unlike one of the database itself, where MoveAside
      // throws.
      std::filesystem::rename(companion, target, ignored);
    }
  }
  return aside;
}

// Only CorruptDatabase leads to a fresh store. Any other PreferenceError, such as a file that
// cannot be opened, passes through and leaves the player's data where it is. The second attempt is
// outside the try, so its failure reaches the caller instead of starting another round.
std::unique_ptr<prefs::SqlitePreferenceStore> OpenStore(const std::filesystem::path& file, StoreDurability durability) {
  try {
    return std::make_unique<prefs::SqlitePreferenceStore>(file, durability);
  } catch (const prefs::CorruptDatabase& e) {
    const std::filesystem::path aside = MoveDatabaseAside(file);
    Debug::LogError(std::string(e.what()) + "; moved to '" + aside.string() + "' and a fresh store was created");
    return std::make_unique<prefs::SqlitePreferenceStore>(file, durability);
  }
}

class FolderPreferences final : public PlayerPreferences {
 public:
  // Members are built in declaration order: the lock is held before the database or key is opened,
  // and the store exists before the wrapper that refers to it. If a later step throws, the members
  // already built are destroyed and the lock is released.
  FolderPreferences(const std::filesystem::path& folder, StoreDurability durability)
      : lock_(folder),
        store_(OpenStore(folder / kDatabaseFile, durability)),
        secure_(*store_, prefs::LoadOrCreateMacKey(folder / kKeyFile, ::fchmod, durability)) {}

  PreferenceStore& plain() override { return *store_; }
  SecurePreferences& secure() override { return secure_; }

 private:
  prefs::FolderLock lock_;  // first in, last out: nothing touches the files without it
  std::unique_ptr<prefs::SqlitePreferenceStore> store_;
  prefs::AuthenticatedPreferences secure_;
};

void CreateFolder(const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    // Also reports an error when the path exists but is not a folder, which is_directory alone
    // does not tell apart from a missing one.
    std::filesystem::create_directories(folder, error);
    if (error)
      throw PreferenceError("player data folder '" + folder.string() + "' cannot be created: " + error.message());
  }
  // The player's progress is nobody else's business; a folder made before that rule, or by hand,
  // is narrowed too.
  struct stat info {};
  // Mode 0755 has group and other bits 055 set and is narrowed to 0700; 0700 has none and returns
  // here.
  if (::stat(folder.c_str(), &info) != 0 || (info.st_mode & (S_IRWXG | S_IRWXO)) == 0) return;
  if (::chmod(folder.c_str(), S_IRWXU) != 0)
    Debug::LogError("player data folder '" + folder.string() + "' can be read by other users and cannot be narrowed: " +
                    std::strerror(errno));
}

// Looks the service up on each call instead of keeping a reference, so the answer follows the
// engine that is current.
PlayerPreferences& Running() { return Engine::Current().Service<PlayerPrefs>().backend(); }

}  // namespace

std::filesystem::path PlayerDataFolder(const std::string& applicationIdentifier,
                                       const std::optional<std::filesystem::path>& override) {
  // The first source that is set wins, and an empty value counts as unset. The override and
  // $MARBLE_DATA_DIR name the folder itself; the two later sources name a base to which the
  // application identifier is added, so HOME=/home/player with identifier "marble" gives
  // /home/player/.local/share/marble.
  if (override && !override->empty()) return *override;
  if (const char* chosen = std::getenv("MARBLE_DATA_DIR"); chosen != nullptr && *chosen != '\0') return chosen;
  // The XDG rule: a relative $XDG_DATA_HOME is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
    return std::filesystem::path(xdg) / applicationIdentifier;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0')
    throw PreferenceError("no player data folder: neither --data-dir, $MARBLE_DATA_DIR, $XDG_DATA_HOME nor $HOME is set");
  return std::filesystem::path(home) / ".local" / "share" / applicationIdentifier;
}

std::unique_ptr<PlayerPreferences> PlayerPreferences::Open(const std::filesystem::path& folder,
                                                           StoreDurability durability) {
  // The folder must exist first, because the lock file is created inside it.
  CreateFolder(folder);
  return std::make_unique<FolderPreferences>(folder, durability);
}

PlayerPrefs::PlayerPrefs() : PlatformService(prefs::MakeMemoryPreferences()) {}
PreferenceStore& PlayerPrefs::Plain() { return Running().plain(); }
SecurePreferences& PlayerPrefs::Secure() { return Running().secure(); }

}  // namespace marble::engine
