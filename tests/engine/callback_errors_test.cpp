// The debug log, and engine errors inside game callbacks: such an error ends that callback only,
// is logged with the object, the component and the step, and the frame goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/engine/world_fixture.h"

namespace marble {
namespace {

using testing::Journal;
using Lines = std::vector<std::string>;

// Fails in the step named by failIn: through an empty reference, an index outside a list, or a
// standard library error. `finished` counts failing steps that ran on past the error.
class Faulty : public Component {
 public:
  // Scenes set failIn and how through these fields, and a button can call Boom by name. The target
  // is not registered, so it stays empty in these tests.
  static void Reflect(Reflector<Faulty>& r) {
    r.field("failIn", &Faulty::failIn).field("how", &Faulty::how).method("Boom", &Faulty::Boom);
  }
  std::string failIn;
  std::string how = "reference";
  Ref<GameObject> target;
  std::vector<int> list{1, 2};
  int finished = 0;

  void Awake() override { Step("Awake"); }
  void Start() override { Step("Start"); }
  void Update() override { Step("Update"); }
  void OnMouseDown() override { Step("OnMouseDown"); }
  void OnMouseDrag() override { Step("OnMouseDrag"); }
  void OnMouseUp() override { Step("OnMouseUp"); }
  void OnTriggerEnter2D(Collider2D&) override { Step("OnTriggerEnter2D"); }
  void OnCollisionEnter2D(Collider2D&) override { Step("OnCollisionEnter2D"); }
  void Boom() { Step("Boom"); }

 private:
  // Does nothing unless the step is the one chosen by failIn, so one component can stand in for a
  // failure in any callback. A value of how that no branch names, such as "std", ends in
  // list.at(5), which throws std::out_of_range.
  void Step(const std::string& step) {
    if (failIn != step) return;
    if (how == "reference") {
      (void)target->name();
    } else if (how == "index") {
      (void)At(list, 3);
    } else if (how == "negative index") {
      (void)At(list, -1);
    } else if (how == "not an exception") {
      // An int does not derive from std::exception, so only a catch-all handler can stop it.
      throw 7;
    } else {
      (void)list.at(5);
    }
    // Reached only when the chosen failure did not throw, which is why the tests expect zero.
    ++finished;
  }
};
MARBLE_COMPONENT(Faulty)

// Writes its steps to the journal.
class Witness : public Component {
 public:
  // Each entry reads "object:step". Placed after Faulty on the same object, a Witness shows
  // whether that object's other components still get their step.
  void Awake() override { testing::Note(*this, "Awake"); }
  void Start() override { testing::Note(*this, "Start"); }
  void Update() override { testing::Note(*this, "Update"); }
  void OnMouseDown() override { testing::Note(*this, "OnMouseDown"); }
  void OnMouseUp() override { testing::Note(*this, "OnMouseUp"); }
  void OnTriggerEnter2D(Collider2D&) override { testing::Note(*this, "OnTriggerEnter2D"); }
};
MARBLE_COMPONENT(Witness)

constexpr const char* kMissing = "MissingReference: the GameObject reference is empty (never set, or its object was destroyed)";

// Builds the ending the engine adds to a logged error, with its leading space. The object is given
// by its path from the root, such as "Parent/Broken".
std::string Where(const std::string& object, const std::string& component, const std::string& step) {
  return " [object '" + object + "', component '" + component + "', step '" + step + "']";
}

class CallbackErrorsTest : public testing::WorldFixture {
 protected:
  void Step(int count = 1) {
    for (int i = 0; i < count; ++i) game->RunFrame(0.02);
  }
};

TEST_F(CallbackErrorsTest, ErrorInUpdateEndsThatCallbackOnlyAndTheFrameGoesOn) {
  OpenWorld(R"({"name": "Before", "components": [{"type": "Witness"}]},
    {"name": "Parent", "children": [{"name": "Broken", "components": [
      {"type": "Faulty", "fields": {"failIn": "Update"}}, {"type": "Witness"}]}]},
    {"name": "After", "components": [{"type": "Witness"}]})");
  Frames(1);
  // The first frame also ran Start and already failed in Update once, so the journal and the log
  // are both emptied to leave the lines of a single frame.
  Journal().clear();
  log.lines.clear();
  Frames(1);
  EXPECT_EQ(Journal(), (Lines{"Before:Update", "Broken:Update", "After:Update"}))
      << "the broken object's other component and the later objects still update";
  EXPECT_EQ(Errors(), (Lines{kMissing + Where("Parent/Broken", "Faulty", "Update")}));
  EXPECT_EQ(Get<Faulty>("Parent/Broken").finished, 0);
  // Two more frames add one error and three journal entries each: 1 + 2 = 3 errors and 3 + 2 * 3 =
  // 9 entries.
  Frames(2);
  EXPECT_EQ(Errors().size(), 3u) << "the step runs again each frame, and fails again";
  EXPECT_EQ(Journal().size(), 9u);
}

TEST_F(CallbackErrorsTest, ListIndexErrorsNameTheIndexAndTheListSize) {
  struct Case {
    const char* how;
    std::string text;
  };
  for (const Case& c : {Case{"index", "IndexOutOfRange: index 3 is outside a list of 2"},
                        Case{"negative index", "IndexOutOfRange: index -1 is outside a list of 2"}}) {
    SCOPED_TRACE(c.how);
    log.lines.clear();
    OpenWorld(R"({"name": "Broken", "components": [{"type": "Faulty", "fields": {"failIn": "Start", "how": ")" +
              std::string(c.how) + R"("}}]})");
    // Two frames, yet one error is expected: a Start that failed is not run again.
    Frames(2);
    EXPECT_EQ(Errors(), (Lines{c.text + Where("Broken", "Faulty", "Start")}));
  }
}

TEST_F(CallbackErrorsTest, OtherStandardErrorsAreCaughtTheSameWay) {
  OpenWorld(R"({"name": "Broken", "components": [{"type": "Faulty", "fields": {"failIn": "Update", "how": "std"}},
    {"type": "Witness"}]})");
  Frames(2);
  ASSERT_EQ(Errors().size(), 2u);
  const std::string suffix = Where("Broken", "Faulty", "Update");
  // The wording of a standard library error differs between libraries, so only the ending with the
  // place is compared.
  EXPECT_EQ(Errors()[0].substr(Errors()[0].size() - suffix.size()), suffix) << Errors()[0];
  EXPECT_EQ(Journal(), (Lines{"Broken:Awake", "Broken:Start", "Broken:Update", "Broken:Update"}));
}

TEST_F(CallbackErrorsTest, SomethingThrownThatIsNoErrorIsCaughtToo) {
  OpenWorld(R"({"name": "Broken", "components": [
    {"type": "Faulty", "fields": {"failIn": "Update", "how": "not an exception"}}, {"type": "Witness"}]})");
  Frames(1);
  EXPECT_EQ(Errors(), (Lines{"an unknown error" + Where("Broken", "Faulty", "Update")}));
  EXPECT_EQ(Journal(), (Lines{"Broken:Awake", "Broken:Start", "Broken:Update"}));
}

TEST_F(CallbackErrorsTest, EveryStepIsNamedInTheLog) {
  struct Case {
    const char* step;
    std::string logged;  // the place as logged
    std::function<void()> provoke;
  };
  // STEP is a placeholder that the loop fills in for each case. The box and the rigid body are
  // there so that the object can be pressed and can take part in contacts.
  const std::string broken = R"({"name": "Broken", "id": "broken", "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D"},
      {"type": "Faulty", "fields": {"failIn": "STEP"}}, {"type": "Witness"}]})";
  // The Awake case provokes nothing, because opening the scene already runs that step. Each other
  // action must bring about its step exactly once, as the loop expects a single error.
  const Case cases[] = {
      {"Awake", Where("Broken", "Faulty", "Awake"), [] {}},
      {"Start", Where("Broken", "Faulty", "Start"), [this] { Frames(1); }},
      {"Update", Where("Broken", "Faulty", "Update"), [this] { Frames(1); }},
      {"OnMouseDown", Where("Broken", "Faulty", "OnMouseDown"), [this] { Press({0, 0}); }},
      {"OnMouseDrag", Where("Broken", "Faulty", "OnMouseDrag"),
       [this] {
         Press({0, 0});
         Frames(1);
       }},
      {"OnMouseUp", Where("Broken", "Faulty", "OnMouseUp"),
       [this] {
         // The release is away from the press, and the step still goes to the object that was
         // pressed.
         Press({0, 0});
         Release({4, 4});
       }},
      {"OnTriggerEnter2D", Where("Broken", "Faulty", "OnTriggerEnter2D"),
       [this] {
         // Zone and Post start inactive, so that the contact begins here and not in another case.
         // Zone is a trigger and Post is not, which decides which of the two callbacks runs.
         ObjectAt("Zone").SetActive(true);
         Step();
       }},
      {"OnCollisionEnter2D", Where("Broken", "Faulty", "OnCollisionEnter2D"),
       [this] {
         ObjectAt("Post").SetActive(true);
         Step();
       }},
      {"Boom", Where("Canvas/Play", "Button", "onClick"),
       [this] {
         // The point has to fall on the Play button, so it changes together with the button's
         // position in the scene. The error is logged under the button's onClick, the callback the
         // engine was running, and not under Faulty.
         game->PointerDown({540, 1800});
         game->PointerUp({540, 1800});
         Frames(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    std::string object = broken;
    object.replace(object.find("STEP"), 4, c.step);
    StartGame();  // a fresh finger each time
    // Emptied before the scene opens, because the Awake error is logged while it opens.
    log.lines.clear();
    OpenWorld(testing::MainCameraObject() + ", " + object + R"(,
      {"name": "Zone", "active": false, "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true}}]},
      {"name": "Post", "active": false, "components": [{"type": "CircleCollider2D"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Play", "position": [0, 840],
        "components": [{"type": "Button", "fields": {"onClick": [
          {"target": "broken", "component": "Faulty", "method": "Boom"}]}}]}]})");
    c.provoke();
    EXPECT_EQ(Errors(), (Lines{kMissing + c.logged}));
    EXPECT_EQ(Get<Faulty>("Broken").finished, 0);
  }
}

TEST_F(CallbackErrorsTest, ErrorInAwakeLetsTheSceneOpenAndTheOthersWake) {
  OpenWorld(R"({"name": "Broken", "components": [{"type": "Faulty", "fields": {"failIn": "Awake"}}, {"type": "Witness"}]},
    {"name": "Other", "components": [{"type": "Witness"}]})");
  EXPECT_EQ(Journal(), (Lines{"Broken:Awake", "Other:Awake"}));
  Frames(1);
  // The failed Awake does not shut its object out: the Witness beside it still starts and updates
  // with the others, and all Starts come before the first Update.
  EXPECT_EQ(Journal(), (Lines{"Broken:Awake", "Other:Awake", "Broken:Start", "Other:Start", "Broken:Update",
                              "Other:Update"}));
  EXPECT_EQ(Errors(), (Lines{kMissing + Where("Broken", "Faulty", "Awake")}));
}

TEST_F(CallbackErrorsTest, ErrorInOneContactSideLeavesTheOtherSideItsStep) {
  OpenWorld(R"({"name": "Broken", "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D"},
      {"type": "Faulty", "fields": {"failIn": "OnTriggerEnter2D"}}, {"type": "Witness"}]},
    {"name": "Zone", "components": [{"type": "BoxCollider2D", "fields": {"isTrigger": true}}, {"type": "Witness"}]})");
  Journal().clear();
  Step();
  std::vector<std::string> seen = Journal();
  // Only the trigger entries matter here, and they are sorted because the test does not depend on
  // which side of the contact is told first.
  std::erase_if(seen, [](const std::string& s) { return s.find("Trigger") == std::string::npos; });
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (Lines{"Broken:OnTriggerEnter2D", "Zone:OnTriggerEnter2D"}));
  EXPECT_EQ(Errors().size(), 1u);
}

// ---- the debug log -------------------------------------------------------------------------------

TEST_F(CallbackErrorsTest, DebugLogWritesInformationAndErrorLinesToEverySink) {
  StartGame();
  testing::LogCapture second;
  game->AddLogSink(&second);
  Debug::Log("VERSION: 1.0.5");
  Debug::LogError("no reward video");
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].level, LogLevel::Info);
  EXPECT_EQ(log.lines[0].text, "VERSION: 1.0.5");
  EXPECT_EQ(log.lines[1].level, LogLevel::Error);
  EXPECT_EQ(log.lines[1].text, "no reward video");
  EXPECT_EQ(second.lines.size(), 2u);
  // The engine was given the address of a local that ends with this test, while the game belongs
  // to the fixture and lives longer, so the sink is taken out first. The empty line logged next
  // must then reach only the fixture's log.
  game->RemoveLogSink(&second);
  Debug::Log("");
  EXPECT_EQ(second.lines.size(), 2u);
  EXPECT_TRUE(log.Has(LogLevel::Info, "")) << "an empty line is still a line";
  EXPECT_EQ(LogLevelName(LogLevel::Info), "info");
  EXPECT_EQ(LogLevelName(LogLevel::Error), "error");
}

TEST(DebugLog, WithoutARunningEngineLinesGoToStandardError) {
  // The fallback is used only when no engine is current, so an engine left over from another test
  // would make the rest meaningless.
  ASSERT_EQ(Engine::TryCurrent(), nullptr);
  ::testing::internal::CaptureStderr();
  Debug::Log("starting");
  Debug::LogError("no data");
  // Information lines are written bare, while error lines get an "error: " prefix.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "starting\nerror: no data\n");
}

}  // namespace
}  // namespace marble
