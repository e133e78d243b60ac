#pragma once
// A player data folder in a temporary directory, opened and reopened like successive runs of the
// game, with the lines the store writes to standard error (it runs before any engine) collected.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/prefs.h"
#include "platform/prefs/authenticated_preferences.h"
#include "tests/support/temp_dir.h"

namespace marble::testing {

class PrefsTest : public ::testing::Test {
 protected:
  void TearDown() override { prefs.reset(); }

  // Opens the folder as a new run would, returning what the opening wrote to standard error.
  std::string Open() {
    prefs.reset();
    ::testing::internal::CaptureStderr();
    prefs = engine::PlayerPreferences::Open(folder.path());
    return ::testing::internal::GetCapturedStderr();
  }

  // Reads a secure value, returning what the read wrote to standard error as well.
  std::pair<std::int32_t, std::string> ReadSecure(const std::string& key, std::int32_t fallback) {
    ::testing::internal::CaptureStderr();
    const std::int32_t value = prefs->secure().GetInt(key, fallback);
    return {value, ::testing::internal::GetCapturedStderr()};
  }

  // The text the wrapper keeps in the plain store for a key.
  std::string Stored(const std::string& key) {
    return prefs->plain().GetString(engine::prefs::AuthenticatedPreferences::StoredKey(key)).value_or("");
  }
  void Overwrite(const std::string& key, const std::string& text) {
    prefs->plain().SetString(engine::prefs::AuthenticatedPreferences::StoredKey(key), text);
  }

  TempDir folder;
  std::unique_ptr<engine::PlayerPreferences> prefs;
};

}  // namespace marble::testing
