// The rate prompt and the in-app review stand-in it drives.
#include "ui/panel_rate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/review.h"
#include "tests/support/game_scene_fixture.h"

namespace marble {
namespace {

constexpr const char* kRate = "Canvas/PanelRate";
constexpr const char* kRateButton = "Canvas/PanelRate/Card/BtnRate";
constexpr const char* kLater = "Canvas/PanelRate/Card/BtnLater";

// Opens the prompt, scripts how the review service will answer, presses the buttons and reads from
// the trace how far the review came.
class PanelRateTest : public testing::GameSceneFixture {
 protected:
  // Level number 5 opens the prompt with the pieces held.
  void OpenAtLevelFive() {
    StartGame();
    GameData::HighestQuizText = 5;
    OpenGame();
    ASSERT_TRUE(shown(kRate));
    ASSERT_TRUE(controller().isOnSetting);
  }
  // Holds the answer's code and delay, the time the sheet stays up and the stars given; a test
  // sets them before the press they are meant for.
  ReviewScript& review() { return ReviewService::Current().script(); }
  // The review steps in the trace: "request", "answer 0", "launch", "closed 4".
  std::vector<std::string> steps() const {
    std::vector<std::string> seen;
    for (const auto& e : trace.Of("review")) {
      std::string step = e["step"];
      for (const char* number : {"code", "stars"}) {
        // A step carries a code, stars or neither; with neither it stays the bare name, as
        // "request" does.
        if (!e.contains(number)) continue;
        step += ' ';  // not " " + std::to_string(...): g++ 12 at -O3 warns of that falsely (-Wrestrict)
        step += std::to_string(e[number].get<int>());
      }
      seen.push_back(step);
    }
    return seen;
  }
  int clicks() const {
    int n = 0;
    // Each comparison adds 0 or 1, so sounds other than the button clip do not count.
    for (const auto& e : trace.Of("sound")) n += e["clip"] == "sounds/button";
    return n;
  }
};

using Steps = std::vector<std::string>;

TEST_F(PanelRateTest, NotNowClicksClosesThePromptAndGivesTheLevelBackWithoutAReview) {
  OpenAtLevelFive();
  Get<Button>(kLater).Click();
  EXPECT_EQ(clicks(), 1);
  EXPECT_FALSE(shown(kRate));
  EXPECT_FALSE(controller().isOnSetting);
  // Three seconds outlast the pause before a request, so a review started by this press would be
  // in the trace by now.
  Seconds(3);
  EXPECT_TRUE(steps().empty());
}

TEST_F(PanelRateTest, AWorkingServiceShowsTheSheetAndThePromptClosesWhenItIsDone) {
  OpenAtLevelFive();
  // Counted from the press, the request goes out at 1 s, the answer comes at 1.5 s and the sheet
  // closes at 4.5 s. The checks below fall between these points, at 0.9, 1.1, 1.6 and 4.6 s.
  review().answer.seconds = 0.5;
  review().sheetSeconds = 3;
  review().choice.stars = 4;
  Get<Button>(kRateButton).Click();
  EXPECT_EQ(clicks(), 1);
  Seconds(0.9);
  EXPECT_TRUE(steps().empty()) << "a second's pause before the request";
  Seconds(0.2);
  EXPECT_EQ(steps(), Steps{"request"});
  Seconds(0.5);
  EXPECT_EQ(steps(), (Steps{"request", "answer 0", "launch"}));
  EXPECT_TRUE(shown(kRate)) << "up behind the sheet";
  EXPECT_TRUE(controller().isOnSetting);
  Seconds(3);
  EXPECT_EQ(steps(), (Steps{"request", "answer 0", "launch", "closed 4"}));
  EXPECT_FALSE(shown(kRate));
  EXPECT_FALSE(controller().isOnSetting) << "the pieces take the finger again";
  EXPECT_TRUE(log.Has(LogLevel::Info, "In-app review: the player gave 4 stars; nothing is sent anywhere"));
}

TEST_F(PanelRateTest, AFailedRequestLeavesThePromptUpAndItCanStillBeClosed) {
  OpenAtLevelFive();
  review().answer.code = ReviewErrorCode::PlayStoreNotFound;
  Get<Button>(kRateButton).Click();
  Seconds(2);
  EXPECT_EQ(steps(), (Steps{"request", "answer -1"}));
  EXPECT_TRUE(shown(kRate));
  EXPECT_TRUE(controller().isOnSetting);
  EXPECT_TRUE(log.Contains("the request failed with code -1"));
  // A later press tries again.
  review().answer.code = ReviewErrorCode::NoError;
  Get<Button>(kRateButton).Click();
  // Long enough for the pause and the answer but not for the sheet to close, so the next press
  // closes the prompt while the sheet is still up.
  Seconds(1.5);
  EXPECT_EQ(steps().back(), "launch");
  Get<Button>(kLater).Click();
  EXPECT_FALSE(shown(kRate));
  EXPECT_FALSE(controller().isOnSetting);
}

TEST_F(PanelRateTest, ADoublePressRunsOneReviewAndShowsOneSheet) {
  OpenAtLevelFive();
  Get<Button>(kRateButton).Click();
  // The second press falls within the one-second pause, before the first request is out. The trace
  // must still hold a single run of steps, ending in "closed 0" as no stars were scripted.
  Seconds(0.5);
  Get<Button>(kRateButton).Click();
  EXPECT_EQ(clicks(), 2) << "the second press still clicks";
  Seconds(5);
  EXPECT_EQ(steps(), (Steps{"request", "answer 0", "launch", "closed 0"}));
  EXPECT_FALSE(shown(kRate));
}

TEST_F(PanelRateTest, ClosingThePromptWhileTheRequestIsPendingEndsTheReview) {
  OpenAtLevelFive();
  review().answer.seconds = 1;
  Get<Button>(kRateButton).Click();
  // The request goes out at 1 s and its answer is due at 2 s, so the prompt closes between the
  // two. The service still answers, which is why "answer 0" is traced, but no launch follows.
  Seconds(1.5);  // asked, not answered yet
  Get<Button>(kLater).Click();
  EXPECT_FALSE(controller().isOnSetting);
  // Another panel blocks the pieces now; nothing of the old review may clear that later.
  controller().isOnSetting = true;
  Seconds(5);
  EXPECT_EQ(steps(), (Steps{"request", "answer 0"})) << "no sheet after the prompt has gone";
  EXPECT_TRUE(controller().isOnSetting);
  EXPECT_FALSE(shown(kRate));
}

// Uses a bare engine with nothing but app.json, as no scene is needed. The information from a
// request is good for one launch; a null pointer, an object made by hand and information already
// used are all refused with InvalidRequest.
TEST(ReviewService, ALaunchNeedsFreshInformationFromARequest) {
  testing::TempDir data;
  data.Write("app.json", R"({"identifier": "com.test.marble", "version": "1", "productName": "T", "firstScene": "Main"})");
  EngineConfig config;
  config.gameData = data.path();
  config.network = std::make_unique<SwitchableNetwork>();
  Engine engine(std::move(config));
  ReviewService& service = ReviewService::Current();
  // Even with no delay the answer is not there when the call returns; it takes a frame to deliver
  // it.
  service.script().answer.seconds = 0;
  const auto request = service.RequestReviewFlow();
  EXPECT_FALSE(request->isDone()) << "answers come on the main thread, at the next frame's posted-work step";
  engine.RunFrame(1.0 / 60);
  ASSERT_TRUE(request->isDone());
  ASSERT_TRUE(request->result());
  // Neither of these came from a request. A refused launch is finished at once, so a caller
  // waiting on it does not hang.
  for (const std::shared_ptr<ReviewInfo>& info : {std::shared_ptr<ReviewInfo>(), std::make_shared<ReviewInfo>()}) {
    const auto launch = service.LaunchReviewFlow(info);
    EXPECT_TRUE(launch->isDone());
    EXPECT_EQ(launch->error(), ReviewErrorCode::InvalidRequest);
  }
  // This launch stays open while the same information is tried again, so the second try is refused
  // even before the first has ended.
  const auto first = service.LaunchReviewFlow(request->result());
  EXPECT_FALSE(first->isDone()) << "the sheet is up";
  EXPECT_EQ(service.LaunchReviewFlow(request->result())->error(), ReviewErrorCode::InvalidRequest) << "used once";
}

}  // namespace
}  // namespace marble
