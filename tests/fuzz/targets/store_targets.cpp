// The player's stored values: the text of one authenticated value, a whole database file, and the
// reminder queue.
#include <fstream>
#include <iterator>
#include <map>

#include "core/notification_controller.h"
#include "platform/notifications.h"
#include "platform/prefs.h"
#include "platform/prefs/authenticated_preferences.h"
#include "tests/fuzz/fuzz_target.h"

namespace marble::fuzz {
namespace {

// The plain store in memory, holding one stored text that the fuzzer chose.
class MemoryStore final : public engine::PreferenceStore {
 public:
  std::optional<std::int32_t> GetInt(std::string_view key) override {
    auto it = ints_.find(std::string(key));
    return it == ints_.end() ? std::nullopt : std::optional(it->second);
  }
  void SetInt(std::string_view key, std::int32_t value) override { ints_[std::string(key)] = value; }
  std::optional<std::string> GetString(std::string_view key) override {
    auto it = texts_.find(std::string(key));
    return it == texts_.end() ? std::nullopt : std::optional(it->second);
  }
  void SetString(std::string_view key, std::string_view value) override { texts_[std::string(key)] = value; }
  bool HasKey(std::string_view key) override { return texts_.count(std::string(key)) || ints_.count(std::string(key)); }
  void DeleteKey(std::string_view key) override {
    texts_.erase(std::string(key));
    ints_.erase(std::string(key));
  }
  void Save() override {}

 private:
  std::map<std::string, std::string> texts_;
  std::map<std::string, std::int32_t> ints_;
};

}  // namespace

MARBLE_FUZZ_TARGET(stored_value, {},
                   {"7:3f1a9c0b5e7d2f4a6c8e0b1d3f5a7c9e1b3d5f7a9c0e2b4d6f8a0c2e4b6d8f0a",
                    "-2147483648:00", ":", "12abc:ff", "2147483648:" + std::string(64, '0')}) {
  MemoryStore store;
  engine::prefs::MacKey key{};
  engine::prefs::AuthenticatedPreferences secure(store, key);
  store.SetString(engine::prefs::AuthenticatedPreferences::StoredKey("HighestQuiz"), input);
  secure.GetInt("HighestQuiz", 0);
  secure.GetBool("HighestQuiz", false);
  secure.HasKey("HighestQuiz");
}

// A real store file with a few values in it, to start the database target from.
std::vector<std::string> MakeDatabaseSeeds() {
  ClearScratch();
  {
    auto preferences = engine::PlayerPreferences::Open(Scratch() / "seed");
    preferences->secure().SetInt("HighestQuiz", 12);
    preferences->secure().SetInt("Music", 1);
    preferences->plain().SetString("KEY_NOTIFICATION_DAY_CONNECTED_", "2026-12-23");
  }
  std::ifstream in(Scratch() / "seed" / "prefs.db", std::ios::binary);
  return {std::string(std::istreambuf_iterator<char>(in), {})};
}

// A whole prefs.db as found in a player's folder: opened, read, written, and closed again.
MARBLE_FUZZ_TARGET(prefs_database, {}, {}, &MakeDatabaseSeeds) {
  ClearScratch();
  WriteScratch("player/prefs.db", input);
  try {
    auto preferences = engine::PlayerPreferences::Open(Scratch() / "player");
    preferences->secure().GetInt("HighestQuiz", 0);
    preferences->plain().GetString("anything");
    preferences->secure().SetInt("HighestQuiz", 3);
  } catch (const engine::PreferenceError&) {
  }
}

}  // namespace marble::fuzz

namespace marble::fuzz {

// The reminder queue a player's folder keeps, and the first start's stored date.
MARBLE_FUZZ_TARGET(notification_queue, {},
                   {R"({"notifications": [{"id": 7, "fireAt": 1781092800, "title": "t", "message": "m"}]})",
                    R"({"notifications": [{"id": 2147483648, "fireAt": -1e300}]})", R"({"notifications": {}})"}) {
  try {
    engine::ParseNotifications(std::string(input));
  } catch (const std::runtime_error&) {
  }
  NotificationController::ReadFirstStart(std::string(input));
}

}  // namespace marble::fuzz
