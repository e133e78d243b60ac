// The stuck lift: four steps, each waiting for the one before. The key opens the box, the switch
// (a drag trigger) cuts the power, the crank (another) winds the lift down, and the scissors free
// the doors. A trigger dragged before its turn does nothing and stays ready; each fires once.
#include "platform/animator.h"
#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

class Drag119aTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    OpenLevel("drag119a");
  }
  engine::Animator& crankWorks() const { return PartComponent<engine::Animator>("Mechanics"); }
  // Presses the trigger and drags to and fro over it.
  void Work(const std::string& trigger) { Rub(trigger, 10); }
  void ExpectPowerOn() const {
    EXPECT_EQ(Showing("Lift", "switch"), "switch_up");
    EXPECT_EQ(Showing("Lift", "electric_TURNOFF"), "electric_TURNOFF");
  }
};

TEST_F(Drag119aTest, ATriggerDraggedBeforeItsTurnDoesNothingAndWorksInItsTurn) {
  struct Early {
    const char* trigger;
    int stepsDone;  // of key, switch, crank
  };
  for (const Early early : {Early{"Switch", 0}, Early{"Crank", 0}, Early{"Crank", 1}}) {
    SCOPED_TRACE(std::string(early.trigger) + " after " + std::to_string(early.stepsDone) + " steps");
    OpenLevel("drag119a");
    if (early.stepsDone >= 1) Place("Key", "BoxSpot");
    Work(early.trigger);
    Seconds(1.5);
    EXPECT_EQ(CountOf("Key"), early.stepsDone);
    EXPECT_TRUE(Script(early.trigger).isDrag) << "still ready for its turn";
    EXPECT_TRUE(HintManager::Instance()->isHint2);
    EXPECT_TRUE(HintManager::Instance()->isHint3);
    EXPECT_FALSE(crankWorks().enabled());
    ExpectPowerOn();

    if (early.stepsDone == 0) Place("Key", "BoxSpot");
    Work("Switch");
    Work("Crank");
    EXPECT_EQ(CountOf("Key"), 3);
    Place("Scissors", "YarnSpot");
    EXPECT_TRUE(won());
  }
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(Drag119aTest, TheStepsInOrderOpenTheBoxCutThePowerBringTheLiftDownAndFreeTheDoors) {
  EXPECT_EQ(Showing("Lift", "door"), "");
  EXPECT_EQ(Showing("Lift", "lip_box"), "lip_box");
  Place("Scissors", "YarnSpot");  // the yarn waits for the last step
  EXPECT_EQ(CountOf("Scissors"), 0);
  EXPECT_TRUE(Piece("Scissors").isDrag);

  Place("Key", "BoxSpot");
  EXPECT_EQ(Showing("Lift", "lip_box"), "lip_box_open_TURNON");
  EXPECT_FALSE(HintManager::Instance()->isHint1);
  ExpectPowerOn();

  Work("Switch");
  EXPECT_EQ(CountOf("Key"), 2);
  EXPECT_FALSE(HintManager::Instance()->isHint2);
  EXPECT_EQ(Showing("Lift", "switch"), "on");
  EXPECT_EQ(Showing("Lift", "electric_TURNOFF"), "");

  Work("Crank");
  EXPECT_EQ(CountOf("Key"), 3);
  EXPECT_FALSE(HintManager::Instance()->isHint3);
  EXPECT_TRUE(crankWorks().enabled());
  Seconds(1.5);
  EXPECT_TRUE(Part("Mechanics/Arrived").activeSelf()) << "the lift is on this floor";

  // Worked again, neither trigger moves the count on: each has fired.
  Work("Switch");
  Work("Crank");
  EXPECT_EQ(CountOf("Key"), 3);
  EXPECT_FALSE(won());

  int wins = 0;
  controller().m_WinAction.Add([&] { ++wins; });
  PlaceAndArrive("Scissors", "YarnSpot");
  EXPECT_EQ(CountOf("Key"), 4);
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(HintManager::Instance()->isHint4);
  EXPECT_EQ(AnimationsPlayed("Lift").back(), "win");
  Frames(2);
  EXPECT_EQ(Showing("Lift", "door"), "door");
  EXPECT_EQ(Showing("Lift", "yarn"), "");
  EXPECT_EQ(Showing("Lift", "switch"), "on") << "playing the win keeps the thrown switch";
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace marble::testing
