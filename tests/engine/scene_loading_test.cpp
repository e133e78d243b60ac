// Scenes by name from data: opening at once, switching during the next frame, loading over frames
// with activation held back, and unknown or refused scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "tests/engine/world_fixture.h"

namespace marble {
namespace {

using testing::Journal;
using Lines = std::vector<std::string>;

// Notes its life in the journal as "object:step", for example "One:Start", so a test can compare
// the order of steps across two scenes as one list.
class SceneMark : public Component {
 public:
  void Awake() override { testing::Note(*this, "Awake"); }
  void Start() override { testing::Note(*this, "Start"); }
  // Counted and not noted, or the journal would grow with the number of frames and the exact
  // comparisons would break.
  void Update() override { ++frames; }
  void OnDestroy() override { testing::Note(*this, "OnDestroy"); }
  int frames = 0;
};
MARBLE_COMPONENT(SceneMark)

// Asks for the scene "Next" in its first frame and holds it back until told.
class HeldLoader : public Component {
 public:
  void Start() override {
    operation = Engine::Current().LoadSceneAsync("Next");
    // Set in the same step as the request, before the load gets a chance to activate.
    operation->SetAllowSceneActivation(false);
  }
  // Kept so that the test can look at the load and release it from outside.
  std::shared_ptr<AsyncOperation> operation;
};
MARBLE_COMPONENT(HeldLoader)

// Switches scenes from game code, in its first per-frame step: "load" with LoadScene, "open"
// with OpenScene, which only front ends may call between frames.
class Switcher : public Component {
 public:
  static void Reflect(Reflector<Switcher>& r) { r.field("how", &Switcher::how); }
  std::string how = "load";
  void Update() override {
    if (asked) return;
    // Set before the request, so one that is refused is not made again in the next frame.
    asked = true;
    if (how == "load") Engine::Current().LoadScene("Next");
    else Engine::Current().OpenScene("Next");
  }
  bool asked = false;
};
MARBLE_COMPONENT(Switcher)

std::string Marked(const std::string& name) {
  // The name is put into the text as it stands, so it must not contain quotes or backslashes.
  return R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "SceneMark"}]}]})";
}

class SceneLoadingTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    data.Write("scenes/First.json", Marked("One"));
    data.Write("scenes/Next.json", Marked("Two"));
    data.Write("scenes/Third.json", Marked("Three"));
    // Well-formed text with a component type that does not exist: the load fails on its contents,
    // not on its syntax.
    data.Write("scenes/Broken.json", R"({"objects": [{"name": "Bad", "components": [{"type": "Missing"}]}]})");
    StartGame();
    game->OpenScene("First");
    // Opening First has already noted "One:Awake". Clearing it lets each test's journal begin with
    // what the test itself causes.
    Journal().clear();
  }
  std::string active() const { return game->activeScene() ? game->activeScene()->name() : "(none)"; }
};

TEST_F(SceneLoadingTest, OpenSceneReplacesTheLoadedOneAtOnce) {
  Scene& opened = game->OpenScene("Next");
  EXPECT_EQ(&opened, game->activeScene());
  EXPECT_EQ(active(), "Next");
  EXPECT_TRUE(opened.isLoaded());
  ASSERT_EQ(opened.roots().size(), 1u);
  EXPECT_EQ(opened.roots()[0]->name(), "Two");
  // The old scene is gone before the new one wakes. There is no "One:Start" because no frame has
  // run since First was opened.
  EXPECT_EQ(Journal(), (Lines{"One:OnDestroy", "Two:Awake"}));
  EXPECT_EQ(game->FindByPath("One", true), nullptr);
}

TEST_F(SceneLoadingTest, LoadSceneSwitchesDuringTheNextFrame) {
  game->LoadScene("Next");
  EXPECT_EQ(active(), "First");
  EXPECT_TRUE(Journal().empty());
  Frames(1);
  EXPECT_EQ(active(), "Next");
  // The frame first starts what was already open and then switches, so One gets its Start just
  // before it is destroyed. Two wakes in this frame but starts in the next.
  EXPECT_EQ(Journal(), (Lines{"One:Start", "One:OnDestroy", "Two:Awake"}));
  Frames(1);
  EXPECT_EQ(Journal().back(), "Two:Start");
}

TEST_F(SceneLoadingTest, HeldActivationStopsAtNinetyPercentUntilAllowed) {
  auto operation = game->LoadSceneAsync("Next");
  // Has to come before the first frame, which would otherwise carry out the switch.
  operation->SetAllowSceneActivation(false);
  EXPECT_FLOAT_EQ(operation->progress(), 0);
  EXPECT_FALSE(operation->isDone());
  Frames(1);
  // 0.9 means read and waiting for permission; the last tenth is the activation itself.
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
  }
  EXPECT_EQ(active(), "First");
  // One frame before the loop and five in it.
  EXPECT_EQ(Get<SceneMark>("One").frames, 6) << "the open scene goes on meanwhile";
  EXPECT_EQ(Journal(), (Lines{"One:Start"})) << "nothing of the waiting scene has woken";

  operation->SetAllowSceneActivation(true);
  EXPECT_EQ(active(), "First") << "the switch itself waits for the frame";
  Frames(1);
  EXPECT_EQ(active(), "Next");
  EXPECT_TRUE(operation->isDone());
  EXPECT_FALSE(operation->failed());
  EXPECT_FLOAT_EQ(operation->progress(), 1);
  // The journal covers all seven frames, so Start ran once for One and Two woke only after the
  // release.
  EXPECT_EQ(Journal(), (Lines{"One:Start", "One:OnDestroy", "Two:Awake"}));
}

TEST_F(SceneLoadingTest, LoadAskedForByAComponentWaitsForItsActivation) {
  data.Write("scenes/Loader.json", R"({"objects": [{"name": "Loader", "components": [{"type": "HeldLoader"}]}]})");
  game->OpenScene("Loader");
  // The first frame runs the Start that asks for the load; the later ones give it time to reach
  // the waiting point.
  Frames(3);
  // A shared handle of the test's own, since the component holding the other one goes away with
  // its scene at the switch.
  auto operation = Get<HeldLoader>("Loader").operation;
  ASSERT_NE(operation, nullptr);
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  EXPECT_EQ(active(), "Loader");
  operation->SetAllowSceneActivation(true);
  Frames(1);
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(active(), "Next");
}

TEST_F(SceneLoadingTest, LoadsAskedForTogetherRunOneAfterAnother) {
  auto next = game->LoadSceneAsync("Next");
  auto third = game->LoadSceneAsync("Third");
  Frames(1);
  EXPECT_TRUE(next->isDone());
  // One switch is done per frame, in the order asked. Third waits its turn although nothing holds
  // it back.
  EXPECT_FALSE(third->isDone());
  EXPECT_EQ(active(), "Next");
  Frames(1);
  EXPECT_TRUE(third->isDone());
  EXPECT_EQ(active(), "Third");
}

TEST_F(SceneLoadingTest, UnknownSceneNameIsAClearError) {
  try {
    game->OpenScene("Nowhere");
    ADD_FAILURE() << "opened";
  } catch (const DataError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("scenes/Nowhere.json: there is no scene named 'Nowhere'"), std::string::npos) << message;
  }
  // The failure comes before the open scene is touched, so First is still active.
  EXPECT_EQ(active(), "First");
  EXPECT_THROW(game->CheckSceneData("Nowhere"), DataError);
}

TEST_F(SceneLoadingTest, FailedLoadIsLoggedAndTheOpenSceneGoesOn) {
  struct Case {
    const char* scene;
    std::vector<std::string> parts;
  };
  for (const Case& c : {Case{"Nowhere", {"the scene 'Nowhere' cannot be loaded: ", "there is no scene named 'Nowhere'"}},
                        Case{"Broken", {"the scene 'Broken' cannot be loaded: ", "scenes/Broken.json: object 'Bad', "
                                                                                 "component 'Missing'"}}}) {
    SCOPED_TRACE(c.scene);
    // Emptied for each case, so the count of one below belongs to this load alone.
    log.lines.clear();
    auto operation = game->LoadSceneAsync(c.scene);
    // Holding back delays a good load, but a failed one has nothing to activate and is done after
    // the first frame.
    operation->SetAllowSceneActivation(false);
    Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(operation->failed());
    // Progress stays below the waiting point, so a caller that polls for 0.9 must also look at
    // failed().
    EXPECT_LT(operation->progress(), 0.9f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    for (const std::string& part : c.parts) EXPECT_NE(log.lines[0].text.find(part), std::string::npos) << log.lines[0].text;
    EXPECT_EQ(active(), "First");
  }
  // Read after both failures; the two frames that follow must each reach the open scene.
  const int before = Get<SceneMark>("One").frames;
  Frames(2);
  EXPECT_EQ(Get<SceneMark>("One").frames, before + 2);
  // A later load still works.
  game->LoadScene("Next");
  Frames(1);
  EXPECT_EQ(active(), "Next");
}

TEST_F(SceneLoadingTest, CheckingSceneDataOpensNothing) {
  game->CheckSceneData("Next");
  EXPECT_EQ(active(), "First");
  EXPECT_TRUE(Journal().empty());
  EXPECT_EQ(game->FindByPath("Two", true), nullptr);
}

TEST_F(SceneLoadingTest, QuittingWithALoadHeldBackWakesNothingOfIt) {
  auto operation = game->LoadSceneAsync("Next");
  operation->SetAllowSceneActivation(false);
  Frames(2);
  StopGame();
  // The handle outlives the game and can still be asked; a load cut short does not count as done.
  EXPECT_FALSE(operation->isDone());
  // Two has no OnDestroy here because it was never woken.
  EXPECT_EQ(Journal(), (Lines{"One:Start", "One:OnDestroy"}));
}

TEST_F(SceneLoadingTest, LoadAskedForDuringAFrameHappensInTheNextOne) {
  data.Write("scenes/Switch.json", R"({"objects": [{"name": "S", "components": [{"type": "Switcher"}]}]})");
  game->OpenScene("Switch");
  Frames(1);  // Start, then the Update that asks
  EXPECT_EQ(active(), "Switch");
  Frames(1);
  EXPECT_EQ(active(), "Next");
}

TEST_F(SceneLoadingTest, OpenSceneInsideAFrameIsRefused) {
  data.Write("scenes/Switch.json",
             R"({"objects": [{"name": "S", "components": [{"type": "Switcher", "fields": {"how": "open"}}]}]})");
  game->OpenScene("Switch");
  // The second frame shows that the refused call left no switch waiting, unlike LoadScene, which
  // would have switched by now.
  Frames(2);
  EXPECT_EQ(active(), "Switch");
  // The error is logged with the object, component and step it came from, and the game runs on.
  EXPECT_TRUE(log.Contains("OpenScene('Next') cannot run inside a frame; use LoadScene [object 'S', component "
                           "'Switcher', step 'Update']"));
}

}  // namespace
}  // namespace marble
