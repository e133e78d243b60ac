// The headless in-app review service behaves as the store's does on a phone: answers take a
// while, and the sheet takes the game's focus while it is up.
#include "platform/review.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/engine/engine_fixture.h"

namespace marble::enginetest {
namespace {

// Runs one probed object named "Game", whose recorded steps show when focus is lost and regained.
// The scripted times are half a second for an answer and two seconds for the sheet.
class HeadlessReviewTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Open("[" + Probed("Game") + "]");
    ReviewService::Current().script().answer.seconds = 0.5;
    ReviewService::Current().script().sheetSeconds = 2;
  }
  // Turns seconds into whole frames at 60 a second. Adding 0.5 before the cast rounds to the
  // nearest frame, so a product a hair under a whole number does not lose one: 0.4 gives 24
  // frames.
  void Seconds(double s) {
    for (int frame = 0; frame < static_cast<int>(s * 60 + 0.5); ++frame) game->RunFrame(1.0 / 60);
  }
};

TEST_F(HeadlessReviewTest, TheSheetHoldsTheFocusForItsScriptedTimeAndGivesItBackBeforeItCloses) {
  ReviewService& service = ReviewService::Current();
  service.script().choice.stars = 3;
  const auto request = service.RequestReviewFlow();
  // The answer is due after 0.5 seconds, or 30 frames: 24 frames fall short of it, and 12 more go
  // past it.
  Seconds(0.4);
  EXPECT_FALSE(request->isDone()) << "an answer takes a while";
  Seconds(0.2);
  ASSERT_TRUE(request->isDone());
  // Drops the steps recorded so far, so the lists below hold just what the launch causes.
  ClearSteps();

  const auto launch = service.LaunchReviewFlow(request->result());
  EXPECT_EQ(StepsOf("Game"), Strings{"Focus(false)"}) << "the sheet comes up over the game";
  // The sheet is up for 2 seconds, so 1.9 stops just before its end and 0.2 more steps over it.
  // The focus is already lost before any frame has run.
  Seconds(1.9);
  EXPECT_FALSE(launch->isDone());
  EXPECT_EQ(StepsOf("Game"), Strings{"Focus(false)"});
  Seconds(0.2);
  EXPECT_TRUE(launch->isDone());
  EXPECT_EQ(StepsOf("Game"), (Strings{"Focus(false)", "Focus(true)"}));
  EXPECT_EQ(trace.Of("review").back()["stars"], 3);
}

TEST_F(HeadlessReviewTest, AFailedRequestShowsNoSheetAndLeavesTheFocusAlone) {
  ReviewService& service = ReviewService::Current();
  service.script().answer.code = ReviewErrorCode::InternalError;
  const auto request = service.RequestReviewFlow();
  Seconds(1);
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), ReviewErrorCode::InternalError);
  EXPECT_FALSE(request->result());
  // The failed request has a null result. Passing it on is answered with an error at once, with no
  // frame run in between.
  const auto launch = service.LaunchReviewFlow(request->result());
  EXPECT_EQ(launch->error(), ReviewErrorCode::InvalidRequest);
  for (const std::string& step : StepsOf("Game")) EXPECT_EQ(step.find("Focus"), std::string::npos) << step;
}

}  // namespace
}  // namespace marble::enginetest
