// The app-open ad: its remote switch, its show on return to the game, and its load retries.
#include <gtest/gtest.h>

#include "ads/app_open_ad_manager.h"
#include "ads/app_open_manager.h"
#include "core/root_manager.h"
#include "platform/ads.h"
#include "platform/remote_config.h"
#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

using engine::AdFormat;

constexpr const char* kAppOpen = "AppOpenManager/AppOpen";

// An empty text reads as false, while an unknown word gives nullopt, which lets the caller tell
// "off" from "no answer".
TEST(ParseRemoteBool, ReadsTheSdksWordsInAnyCaseAndNothingElse) {
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"TRUE", true}, {"On", true}, {"1", true},    {"y", true},     {"", false},
      {"off", false}, {"No", false}, {"0", false}, {"maybe", std::nullopt}, {"2", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseRemoteBool(text), expected) << '"' << text << '"';
}

class AppOpenTest : public testing::GameSceneFixture {
 protected:
  // The trace and the log are emptied after StartGame, so counts begin with the opening of the
  // game. The network state and the remote value must be in place before OpenGame, because the
  // switch is read while the game opens.
  void Open(const char* remote = "true", bool online = true) {
    StartGame();
    trace.events.clear();
    log.lines.clear();
    network->SetOnline(online);
    game->Service<engine::RemoteConfig>().SetActive("IsAppOpen", remote);
    OpenGame();
    Seconds(2);
  }
  engine::AdsService& sdk() const { return game->Service<engine::AdsService>(); }
  int count(const char* kind, const std::string& what) const {
    int n = 0;
    for (const auto& e : trace.Of("ads")) n += e.contains(kind) && e[kind] == what && e["format"] == "appOpen";
    return n;
  }
  int logged(const std::string& text) const {
    int n = 0;
    for (const auto& line : log.lines) n += line.text == text;
    return n;
  }
  // Pauses and resumes with no frame in between; the tests run a frame or two afterwards before
  // they look for an ad.
  void Resume() {
    game->SetPause(true);
    game->SetPause(false);
  }
};

TEST_F(AppOpenTest, TheRemoteSwitchIsStoredAndTurnsTheControllerOnOrOff) {
  struct Case {
    const char* remote;
    bool active;
  } cases[] = {{"true", true}, {"false", false}, {"0", false}, {"", false}};
  for (const Case& c : cases) {
    Open(c.remote);
    EXPECT_EQ(ObjectAt(kAppOpen).activeSelf(), c.active) << c.remote;
    EXPECT_EQ(static_cast<bool>(GameData::IsAppOpenAds), c.active) << c.remote;
    EXPECT_EQ(count("call", "load") > 0, c.active) << "no app-open ad loads while switched off";
  }
}

TEST_F(AppOpenTest, ATextThatIsNoBooleanLeavesTheSceneStateAndTheStore) {
  Open("false");
  ASSERT_FALSE(static_cast<bool>(GameData::IsAppOpenAds));
  // The first opening stored false. This one must neither write the store nor switch the object
  // off, so the two end up different: the object active, the stored value false.
  Open("maybe");
  EXPECT_TRUE(ObjectAt(kAppOpen).activeSelf());
  EXPECT_FALSE(static_cast<bool>(GameData::IsAppOpenAds));
  int named = 0;
  // The error has to name both the key and the refused text to count.
  for (const std::string& error : Errors()) named += error.find("\"IsAppOpen\"") != std::string::npos && error.find("\"maybe\"") != std::string::npos;
  EXPECT_EQ(named, 1);
}

TEST_F(AppOpenTest, AResumeShowsTheLoadedAdOnceAndTheNextIsLoadedAfterItCloses) {
  Open();
  ASSERT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
  Resume();
  Frames(2);
  EXPECT_TRUE(sdk().IsShowing());
  EXPECT_EQ(logged("Displayed app open ad"), 1);
  Resume();  // while it is up: nothing more
  Frames(1);
  EXPECT_EQ(count("call", "show"), 1);
  Seconds(6);
  EXPECT_EQ(logged("Closed app open ad"), 1);
  Seconds(1);
  EXPECT_TRUE(AppOpenAdManager::Instance().IsAdAvailable()) << "the next one is loaded";
}

TEST_F(AppOpenTest, ComingBackFromTheGamesOwnAdShowsNone) {
  Open();
  // Puts the flag as the game's own ads leave it while they are up, without having to show one.
  RootManager::Instance->isShowAoA = false;
  Resume();
  Frames(2);
  EXPECT_EQ(logged("Not show AOA"), 1);
  EXPECT_EQ(count("call", "show"), 0);
}

TEST_F(AppOpenTest, FailedLoadsStepDownTheUnitsAndBackOffSoAnOfflineMinuteStaysBounded) {
  Open("true", false);
  // With the 2 s in Open this makes a minute. If failures came back at once, loads would start at
  // 0, 1, 3, 7, 15 and 31 s, and the next not before 63 s: six in all. The bounds below leave room
  // around that.
  Seconds(58);
  EXPECT_EQ(AppOpenAdManager::Instance().adUnit(), "house-app-open-1");
  const int loads = count("call", "load");
  EXPECT_GE(loads, 5);
  EXPECT_LE(loads, 8) << "pauses of 1, 2, 4, 8, 16 and 32 s";
  network->SetOnline(true);
  // Longer than the 32 s pause that may be running when the network returns, so the pending retry
  // falls within it.
  Seconds(70);
  EXPECT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
  EXPECT_DOUBLE_EQ(AppOpenAdManager::Instance().retryPause(), 1) << "a loaded ad resets the pause";
}

}  // namespace
}  // namespace marble
