/*
 * Plays small scenes, written as JSON into the fixture's data, and checks what a RootManager does
 * when it is created, on its first frame and across scene loads. Each test starts the game, opens
 * a scene, which makes the component reachable through RootManager::Instance, and then runs
 * frames. The order matters: the version text, the new-version flag and the progress reset are
 * checked after a frame, so whatever they depend on has to be in place before it.
 */
#include "core/root_manager.h"

#include <gtest/gtest.h>

#include "core/game_data.h"
#include "core/util_game.h"
#include "tests/support/game_fixture.h"

namespace marble {
namespace {

using engine::LogLevel;
using testing::GameFixture;

constexpr const char* kRootScene = R"({"objects": [
  {"name": "RootManager", "components": [{"type": "RootManager", "fields": {"UnlockLevel": false, "isShowAds": true}}]}
]})";

class RootManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    data.Write("scenes/Main.json", kRootScene);
    data.Write("scenes/Other.json", kRootScene);
  }
};

TEST_F(RootManagerTest, FirstFrameLogsTheVersionAndDerivesTheVersionText) {
  struct Case {
    const char* version;
    const char* text;
  };
  // The expected text is the version without its dots: 10.2.33 gives 10233, and 2 has no dot to
  // lose.
  for (const Case c : {Case{"1.0.5", "105"}, Case{"2", "2"}, Case{"10.2.33", "10233"}}) {
    WriteApp("com.test.marble", c.version);
    StartGame();
    // Drops the lines of the previous round and of the start, so a match below comes from this
    // scene.
    log.lines.clear();
    game->OpenScene("Main");
    EXPECT_EQ(RootManager::Instance->version, "0.1") << "until the first frame";
    Frames(1);
    EXPECT_EQ(RootManager::Instance->version, c.text);
    EXPECT_TRUE(log.Has(LogLevel::Error, std::string("VERSION: ") + c.version)) << c.version;
    EXPECT_TRUE(log.Has(LogLevel::Error, std::string("VERSION1: ") + c.text)) << c.version;
  }
}

TEST_F(RootManagerTest, NewVersionFlagIsReadFromTheStore) {
  StartGame();
  UtilGame::SetDataInt("KEY_NEWVERSION", 1, "none");
  game->OpenScene("Main");
  EXPECT_FALSE(RootManager::Instance->InNewVersion);
  Frames(1);
  EXPECT_TRUE(RootManager::Instance->InNewVersion);
}

TEST_F(RootManagerTest, UnlockLevelRestartsProgressAtEveryLaunch) {
  data.Write("scenes/Main.json", R"({"objects": [
    {"name": "RootManager", "components": [{"type": "RootManager", "fields": {"UnlockLevel": true}}]}]})");
  StartGame();
  // Values other than zero, so the zeros below can only come from the reset.
  GameData::HighestQuiz = 8;
  GameData::HighestQuizText = 20;
  game->OpenScene("Main");
  Frames(1);
  EXPECT_EQ(GameData::HighestQuiz, 0);
  EXPECT_EQ(GameData::HighestQuizText, 0);
}

TEST_F(RootManagerTest, SurvivesSceneLoadsAndALaterCopyDestroysItself) {
  StartGame();
  game->OpenScene("Main");
  Frames(1);
  RootManager* first = RootManager::Instance.get();
  ASSERT_NE(first, nullptr);
  first->isCapInter = true;  // run-time state that must survive

  game->LoadScene("Other");
  Frames(2);
  EXPECT_EQ(RootManager::Instance.get(), first);
  EXPECT_TRUE(first->isCapInter);
  // Compares the addresses of the two names, which shows the same scene object and not merely an
  // equal name.
  EXPECT_EQ(&first->gameObject().scene()->name(), &game->keptScene().name());
  // The copy in the new scene is gone: exactly one root object named RootManager is left.
  int roots = 0;
  for (const engine::Scene* scene : {game->activeScene(), &game->keptScene()})
    for (auto& root : scene->roots()) roots += root->name() == "RootManager";
  EXPECT_EQ(roots, 1);
}

}  // namespace
}  // namespace marble
