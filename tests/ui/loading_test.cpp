/*
 * Runs the loading screens frame by frame and measures the real time at which each scene gives way
 * to the next. LoadingTest writes three small scenes of its own, while ShippedLoadingTest copies
 * the shipped ones over the test data; either way the files must be in place before OpenScene. The
 * waiting follows one pattern: a first poll at 0.1 s, further polls 0.1 s apart until the bar
 * shows 90 %, then one more second before the switch.
 */
#include "ui/loading_stat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/game_scene_fixture.h"
#include "ui/panel_loading.h"

namespace marble {
namespace {

constexpr double kFrame = 1.0 / 120;

class LoadingTest : public testing::GameFixture {
 protected:
  // barSpeed becomes loadTime, which works as a speed in fill per second and not as a duration: a
  // larger value loads sooner. The fill of 0.3 is neither empty nor full, so the routine's own
  // reset to 0 can be seen.
  void WriteScenes(float barSpeed) {
    WriteScene("First", R"([{"name": "Stat", "components": [{"type": "LoadingStat"}]}])");
    WriteScene("Loading", R"([
      {"name": "Bar", "id": "bar", "components": [{"type": "Image", "fields": {"fillAmount": 0.3}}]},
      {"name": "Panel", "components": [{"type": "PanelLoading", "fields": {"loading": "bar", "loadTime": )" +
                              std::to_string(barSpeed) + R"(}}]}])");
    WriteScene("MainMenu", R"([{"name": "Game"}])");
  }

  // Runs frames at 120 a second until the active scene is `name`; returns the real time then.
  double RunUntilScene(const std::string& name, double limit = 10) {
    while (game->activeScene()->name() != name) {
      // ADD_FAILURE does not leave the function, so the same limit is tested again to break the
      // loop; without that, a switch that never comes would hang the test.
      if (game->clock().realtime > limit) ADD_FAILURE() << "no switch to " << name << " within " << limit << " s";
      if (game->clock().realtime > limit) break;
      game->RunFrame(kFrame);
    }
    return game->clock().realtime;
  }
};

TEST_F(LoadingTest, AnInstantLoadSwitchesAboutOnePointSixSecondsAfterTheStart) {
  WriteScenes(2);
  StartGame();
  game->OpenScene("First");
  EXPECT_EQ(Application::targetFrameRate(), 120);
  const double first = RunUntilScene("Loading");
  EXPECT_NEAR(first, 1.6, 0.02) << "0.1 s to the first poll, 0.45 s of climbing, the next poll, then 1 s";
  EXPECT_EQ(Application::targetFrameRate(), 120) << "kept until the game scene sets its own";
  // The clock runs on across the switch, so the first reading is taken off to time the second
  // screen alone.
  const double second = RunUntilScene("MainMenu") - first;
  EXPECT_NEAR(second, 1.6, 0.02);
}

// The bar starts from empty, leaves it only at the first poll, climbs by at most loadTime a
// second and is full before the switch.
TEST_F(LoadingTest, TheBarClimbsAtItsOwnSpeedAndTheSwitchWaitsForTheNinetyPercentPoll) {
  struct Case {
    float speed;
    double switchAt;
  };
  // At speed 1 the bar reaches 90 % at 0.1 + 0.9 = 1.0 s, the poll at 1.1 s sees it and the switch
  // comes at 2.1 s. At speed 4 it gets there at 0.325 s, the poll at 0.4 s sees it and the switch
  // comes at 1.4 s.
  for (const Case c : {Case{2, 1.6}, Case{1, 2.1}, Case{4, 1.4}}) {
    SCOPED_TRACE("loadTime " + std::to_string(c.speed));
    WriteScenes(c.speed);
    StartGame();
    game->OpenScene("Loading");
    const Image& bar = Get<Image>("Bar");
    float last = bar.fillAmount();
    EXPECT_EQ(last, 0.3f) << "before its first frame the bar is as the data left it";
    game->RunFrame(kFrame);
    EXPECT_EQ(bar.fillAmount(), 0) << "the routine empties the bar";
    // A negative value means not yet, so only the first crossing is kept, and a bar that never
    // gets there fails the check after the loop.
    double reachedNinety = -1;
    while (game->activeScene()->name() == "Loading" && game->clock().realtime < 5) {
      last = bar.fillAmount();
      game->RunFrame(kFrame);
      // The bar belongs to the Loading scene, so it must not be read again after the frame that
      // switches away.
      if (game->activeScene()->name() != "Loading") break;
      const double now = game->clock().realtime;
      if (now < 0.1) {
        EXPECT_EQ(bar.fillAmount(), 0) << "no poll yet at " << now;
      }
      EXPECT_GE(bar.fillAmount(), last);
      // At speed 2 one frame may add 2 / 120, about 0.0167; the 1e-5 leaves room for float
      // rounding.
      EXPECT_LE(bar.fillAmount() - last, c.speed * kFrame + 1e-5);
      if (reachedNinety < 0 && bar.fillAmount() >= 0.9f) reachedNinety = now;
    }
    EXPECT_NEAR(reachedNinety, 0.1 + 0.9 / c.speed, 0.03);
    EXPECT_NEAR(game->clock().realtime, c.switchAt, 0.03);
    EXPECT_EQ(game->activeScene()->name(), "MainMenu");
  }
}

TEST_F(LoadingTest, TheWaitsAreRealTimeWhateverTheTimeScale) {
  WriteScenes(2);
  StartGame();
  game->OpenScene("First");
  // Set before the first frame, so the whole climb is slowed while the polls and the last second
  // keep to real time.
  Time::SetTimeScale(0.5f);
  // The displayed value moves in game time, so it climbs at half speed: 0.9 s to reach 90 %.
  EXPECT_NEAR(RunUntilScene("Loading"), 0.1 + 0.9 + 0.1 + 1, 0.05);
}

class ShippedLoadingTest : public testing::GameSceneFixture {
 protected:
  // Call this before opening a scene. Without overwrite_existing, a scene file of the same name
  // already in the test data would make the copy throw.
  std::string ShippedFirstScene() {
    const std::filesystem::path shipped = MARBLE_GAME_DATA_DIR;
    std::filesystem::copy(shipped / "scenes", data.path() / "scenes",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return engine::AppInfo::Load(shipped / "app.json").firstScene;
  }
};

TEST_F(ShippedLoadingTest, TheFirstSceneLeadsThroughTheLoadingScreenToTheGameScene) {
  const std::string first = ShippedFirstScene();
  StartGame();
  game->OpenScene(first);
  EXPECT_EQ(Application::targetFrameRate(), 120);
  while (game->activeScene()->name() != "MainMenu" && game->clock().realtime < 5) game->RunFrame(kFrame);
  EXPECT_EQ(game->activeScene()->name(), "MainMenu");
  // Two screens of 1.6 s each.
  EXPECT_NEAR(game->clock().realtime, 3.2, 0.05);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  // The root, made by the first scene, logs the version on its first frame, as it must; the
  // reminders log each hand-over; nothing else.
  std::vector<std::string> errors = Errors();
  std::erase_if(errors, testing::IsReminderHandOver);
  EXPECT_EQ(errors, (std::vector<std::string>{"VERSION: 1.0.5", "VERSION1: 105"}));
}

// The root comes with the first scene, so its reset is done before the game scene reads the
// stored progress.
TEST_F(ShippedLoadingTest, WithUnlockLevelALaunchStartsAtLevelOneWithTheFirstQuestion) {
  const std::string first = ShippedFirstScene();
  std::ifstream in(data.path() / "scenes" / (first + ".json"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string off = R"("UnlockLevel": false)";
  // The flag must stand in the scene text in exactly this spelling; otherwise the replace below
  // would throw on npos instead of failing with a clear message.
  ASSERT_NE(text.find(off), std::string::npos);
  data.Write("scenes/" + first + ".json", text.replace(text.find(off), off.size(), R"("UnlockLevel": true)"));
  UseTapLevels(5);
  StartGame();
  // Progress up to level number 5 is stored first, so that the reset has something to clear.
  GameData::HighestQuiz = 4;
  GameData::HighestQuizText = 5;
  game->OpenScene(first);
  while (game->activeScene()->name() != "MainMenu" && game->clock().realtime < 5) game->RunFrame(kFrame);
  // The loop ends with the frame of the switch; one more frame lets the game scene run before its
  // labels are read.
  game->RunFrame(kFrame);
  EXPECT_EQ(levelLabel(), "Level 1");
  EXPECT_EQ(question(), "en 0");
  EXPECT_EQ(spawnedLevel(), "Level0");
  EXPECT_FALSE(shown("Canvas/PanelRate")) << "level number 5 was reset before the game scene started";
}

}  // namespace
}  // namespace marble
