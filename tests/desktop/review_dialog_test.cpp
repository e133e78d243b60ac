// The window's review sheet: a modal dialog that takes the game's focus while it is up and gives
// it back, and hands the player's choice to the review service. The player's answer is given by
// the test in SDL's place.
#include "platform/desktop/review_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/engine_fixture.h"

namespace marble::enginetest {
namespace {

class ReviewDialogTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Open("[" + Probed("Game") + "]");
  }

  // Asks the service for a flow through the installed dialog and launches it, as the rate prompt does.
  std::shared_ptr<ReviewOperation> LaunchThrough(desktop::ReviewDialog& dialog) {
    InstalledBackend<ReviewService> installed(ReviewService::Current(), &dialog);
    const auto request = ReviewService::Current().RequestReviewFlow();
    for (int frame = 0; frame < 120 && !request->isDone(); ++frame) game->RunFrame(1.0 / 60);
    EXPECT_TRUE(request->isDone()) << "the window answers a request within a couple of seconds";
    EXPECT_EQ(request->error(), ReviewErrorCode::NoError);
    auto launch = ReviewService::Current().LaunchReviewFlow(request->result());
    EXPECT_FALSE(launch->isDone()) << "the sheet waits for the front end's loop";
    ClearSteps();
    dialog.ShowPending(*game);
    return launch;
  }
};

TEST_F(ReviewDialogTest, TheDialogTakesTheFocusOffersFiveRatingsAndNotNowAndPassesTheChoiceOn) {
  struct Case {
    const char* what;
    int result;  // what showing the dialog returned
    int chosen;  // the button the player pressed
    int stars;   // what the service hears
    bool error;  // whether the log reports the dialog could not be shown
  };
  const Case cases[] = {
      {"five stars", 0, 5, 5, false},
      {"one star", 0, 1, 1, false},
      {"Not now", 0, 0, 0, false},
      {"closed without a choice", 0, -1, 0, false},
      {"no dialog can be shown", -1, 3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> buttons;
    std::vector<std::string> stepsWhileAsked;
    desktop::ReviewDialog dialog(nullptr, [&](const SDL_MessageBoxData* data, int* chosen) {
      for (int i = 0; i < data->numbuttons; ++i) buttons.push_back(data->buttons[i].text);
      EXPECT_NE(std::string(data->title).find("Marble Test"), std::string::npos) << "names the game";
      stepsWhileAsked = StepsOf("Game");
      *chosen = c.chosen;
      return c.result;
    });
    log.lines.clear();
    trace.events.clear();
    const auto launch = LaunchThrough(dialog);

    EXPECT_EQ(buttons, (std::vector<std::string>{"1 star", "2 stars", "3 stars", "4 stars", "5 stars", "Not now"}));
    EXPECT_EQ(stepsWhileAsked, Strings{"Focus(false)"}) << "the game loses the focus while the sheet is up";
    EXPECT_EQ(StepsOf("Game"), (Strings{"Focus(false)", "Focus(true)"})) << "and has it back afterwards";
    EXPECT_TRUE(launch->isDone());
    const auto closed = trace.Of("review");
    ASSERT_FALSE(closed.empty());
    EXPECT_EQ(closed.back()["step"], "closed");
    EXPECT_EQ(closed.back()["stars"], c.stars);
    EXPECT_EQ(log.Contains("the dialog cannot be shown"), c.error);
    EXPECT_EQ(log.Contains("Not now"), c.stars == 0);
  }
}

TEST_F(ReviewDialogTest, NothingIsShownUntilTheGameLaunchesASheet) {
  int asked = 0;
  desktop::ReviewDialog dialog(nullptr, [&asked](const SDL_MessageBoxData*, int*) { return ++asked, 0; });
  InstalledBackend<ReviewService> installed(ReviewService::Current(), &dialog);
  ClearSteps();
  dialog.ShowPending(*game);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(StepsOf("Game").empty()) << "the focus stays";
}

}  // namespace
}  // namespace marble::enginetest
