/*
 * Plays small animation clips on a puppet object and checks the pose, the clip time and the calls
 * that clip events make. The clips are written as JSON files, a scene names one of them in its
 * Animator, and frames of fixed length then drive it. Listener components record the calls, which
 * shows both how often and at what clip time an event fired. Other tests cover restarting, paths
 * to other objects, refused clip files and the errors raised when a path finds nothing.
 */
#include "platform/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace marble::engine {
namespace {

// Notes the clip time of each call a clip makes to it.
class ClipListener : public Component {
 public:
  static void Reflect(Reflector<ClipListener>& r) {
    r.method("Ring", &ClipListener::Ring).method("Say", &ClipListener::Say);
  }
  // The Animator must sit on the same object, because the result of the lookup is used without a
  // check.
  void Ring() { rings.push_back(gameObject().GetComponent<Animator>()->time()); }
  // Registered by name just like Ring, so a clip that calls it is refused for its parameter and
  // not for an unknown name.
  void Say(const std::string&) {}
  std::vector<float> rings;
};
MARBLE_COMPONENT(ClipListener)

// Counts the calls a clip on another object makes to it.
class Cue : public Component {
 public:
  static void Reflect(Reflector<Cue>& r) { r.method("Go", &Cue::Go); }
  void Go() { ++calls; }
  int calls = 0;
};
MARBLE_COMPONENT(Cue)

// One second: the arm slides and turns, the puppet grows, the hand shows from half-way; events
// at half-way and at the end. Frames are a quarter of a second, so clip times stay exact.
std::string Clip(bool loop, const std::string& events) {
  // The events text must be a complete JSON array. The empty path in the scale curve means the
  // animator's own object, while the other paths lead down from it.
  return std::string(R"({"asset": "AnimationClip", "fields": {"duration": 1, "loop": )") + (loop ? "true" : "false") +
         R"(, "curves": [
      {"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [4, 2]}]},
      {"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": [0]}, {"time": 1, "value": [90]}]},
      {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [3, 5]}]},
      {"path": "Arm/Hand", "property": "active", "keys": [{"time": 0, "value": [0]}, {"time": 0.5, "value": [1]}]}],
    "events": )" + events + "}}";
}

class AnimatorTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // This clip ends after one round and has an event exactly at its end; the spin clip below
    // loops and has one exactly at its start. Between them they cover both boundaries of the
    // duration.
    data.Write("clips/wave.json", Clip(false, R"([{"time": 0.5, "component": "ClipListener", "method": "Ring"},
                                                 {"time": 1, "component": "ClipListener", "method": "Ring"}])"));
    data.Write("clips/spin.json", Clip(true, R"([{"time": 0, "component": "ClipListener", "method": "Ring"},
                                                {"time": 0.5, "component": "ClipListener", "method": "Ring"}])"));
    StartGame();
  }

  void OpenPuppet(const std::string& clip) {
    // The arm starts at 9, 9, away from the first key at 0, 0, so a test can tell whether the clip
    // has posed it. Its depth of 3 has no curve and must survive. The listener comes after the
    // Animator in the list, yet an event at time 0 still has to reach it.
    WriteScene("Main", R"([{"name": "Puppet", "components": [
        {"type": "Animator", "fields": {"clip": ")" + clip + R"("}}, {"type": "ClipListener"}],
      "children": [{"name": "Arm", "position": [9, 9, 3], "children": [{"name": "Hand"}]}]}])");
    game->OpenScene("Main");
  }

  Animator& animator() { return Get<Animator>("Puppet"); }
  std::vector<float>& rings() { return Get<ClipListener>("Puppet").rings; }
  Transform& arm() { return ObjectAt("Puppet/Arm").transform(); }
  bool handShown() { return ObjectAt("Puppet/Arm/Hand").activeSelf(); }
  // Four of these frames make one full round of the one-second clips.
  void Quarters(int count) {
    for (int i = 0; i < count; ++i) game->RunFrame(0.25);
  }
};

TEST_F(AnimatorTest, RefusedClipsNameTheFileAndTheBadPart) {
  // Each entry holds the fields to add to a one-second clip and the words its error must contain.
  // The second entry puts a valid curve first, so that the index in curves[1] is shown to be
  // counted and not fixed. The key at 2 and the event at 3 lie beyond the duration of 1.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {R"("curves": [{"property": "colour", "keys": [{"time": 0, "value": [1]}]}])",
       {"curves[0]", "unknown property 'colour'"}},
      {R"("curves": [{"property": "rotation", "keys": [{"time": 0, "value": [1]}]},
                     {"property": "position", "keys": [{"time": 0, "value": [1]}]}])",
       {"curves[1]", "position key holds 2 numbers"}},
      {R"("curves": [{"property": "scale", "keys": [{"time": 2, "value": [1, 1]}]}])", {"curves[0]", "duration"}},
      {R"("events": [{"time": 0.5, "component": "Nobody", "method": "Ring"}])",
       {"events[0]", "unknown component type 'Nobody'"}},
      {R"("events": [{"time": 0.5, "component": "ClipListener", "method": "Shout"}])",
       {"events[0]", "ClipListener has no method 'Shout'"}},
      {R"("events": [{"time": 0.5, "component": "ClipListener", "method": "Say"}])",
       {"events[0]", "ClipListener has no method 'Say'"}},  // it takes a word, which an event cannot give
      {R"("events": [{"time": 3, "component": "ClipListener", "method": "Ring"}])", {"events[0]", "outside"}},
  };
  int n = 0;
  for (const auto& [fields, words] : cases) {
    // A separate name for each case keeps the file name check below from being met by an earlier
    // file.
    const std::string name = "clips/bad" + std::to_string(n++);
    data.Write(name + ".json", std::string(R"({"asset": "AnimationClip", "fields": {"duration": 1, )") + fields + "}}");
    try {
      game->assets().Load<AnimationClip>(name);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted " << fields;
    } catch (const DataError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(name + ".json"), std::string::npos) << what;
      for (const std::string& word : words) EXPECT_NE(what.find(word), std::string::npos) << word << " in " << what;
    }
  }
}

TEST_F(AnimatorTest, PlaysFromTheStartWhenEnabledAndHoldsTheLastPose) {
  OpenPuppet("clips/wave");
  EXPECT_TRUE(animator().isPlaying());
  EXPECT_EQ(arm().localPosition(), (Vec3{0, 0, 3})) << "posed at once; depth is not animated";
  EXPECT_FALSE(handShown());

  // A quarter of the way through, the arm is at 4 * 0.25 = 1 and 2 * 0.25 = 0.5, turned by 90 *
  // 0.25 = 22.5, and the puppet's height is 1 + 4 * 0.25 = 2. The hand stays hidden because its
  // value is not blended between keys.
  Quarters(1);
  EXPECT_FLOAT_EQ(arm().localPosition().x, 1);
  EXPECT_FLOAT_EQ(arm().localPosition().y, 0.5f);
  EXPECT_FLOAT_EQ(arm().localEulerAngles().z, 22.5f);
  EXPECT_FLOAT_EQ(ObjectAt("Puppet").transform().localScale().y, 2);
  EXPECT_FALSE(handShown());
  EXPECT_TRUE(rings().empty());

  Quarters(1);
  EXPECT_TRUE(handShown()) << "'active' switches at its key";
  EXPECT_EQ(rings(), (std::vector<float>{0.5f}));

  // Brings the total to two seconds, twice the clip's length. The time must stop at 1, and the
  // event there must not repeat in the frames that follow.
  Quarters(6);
  EXPECT_FALSE(animator().isPlaying());
  EXPECT_FLOAT_EQ(animator().time(), 1);
  EXPECT_EQ(arm().localPosition(), (Vec3{4, 2, 3}));
  EXPECT_FLOAT_EQ(arm().localEulerAngles().z, 90);
  EXPECT_EQ(ObjectAt("Puppet").transform().localScale(), (Vec3{3, 5, 1}));
  EXPECT_TRUE(handShown());
  EXPECT_EQ(rings(), (std::vector<float>{0.5f, 1})) << "each event once, the last at the very end";
}

TEST_F(AnimatorTest, ReEnablingRestartsTheClip) {
  OpenPuppet("clips/wave");
  Quarters(3);
  animator().set_enabled(false);
  // A whole second passes while disabled. Had the clip gone on from 0.75, it would have finished
  // and rung a second time.
  Quarters(4);
  EXPECT_FLOAT_EQ(animator().time(), 0.75f) << "a disabled animator stands still";
  EXPECT_EQ(rings().size(), 1u);

  animator().set_enabled(true);
  // No frame has run since enabling, so the time and the pose must have been reset within that
  // call.
  EXPECT_FLOAT_EQ(animator().time(), 0);
  EXPECT_EQ(arm().localPosition(), (Vec3{0, 0, 3}));
  EXPECT_FALSE(handShown());
  Quarters(2);
  // The second 0.5 shows that events are ready to fire again after a restart. The event at 1 is
  // absent because the first run was broken off at 0.75.
  EXPECT_EQ(rings(), (std::vector<float>{0.5f, 0.5f}));

  // Through its object too, after it has finished.
  Quarters(2);
  // The clip must really have ended here, or the check below would not show that a finished clip
  // starts again.
  ASSERT_FALSE(animator().isPlaying());
  ObjectAt("Puppet").SetActive(false);
  ObjectAt("Puppet").SetActive(true);
  EXPECT_TRUE(animator().isPlaying());
  EXPECT_FLOAT_EQ(animator().time(), 0);
}

TEST_F(AnimatorTest, RestartingPlaysAgainFromTheStartWhetherEnabledOrNot) {
  OpenPuppet("clips/wave");
  Quarters(3);
  animator().Restart();  // already enabled and playing
  EXPECT_FLOAT_EQ(animator().time(), 0);
  // As with enabling, the first pose is applied at once and not at the next frame.
  EXPECT_EQ(arm().localPosition(), (Vec3{0, 0, 3}));
  Quarters(2);
  EXPECT_EQ(rings(), (std::vector<float>{0.5f, 0.5f}));

  Quarters(4);  // finished, then disabled: a restart enables it
  animator().set_enabled(false);
  // Unlike set_enabled, this is called on an animator that is both finished and disabled, and it
  // has to undo both.
  animator().Restart();
  EXPECT_TRUE(animator().enabled());
  EXPECT_TRUE(animator().isPlaying());
  EXPECT_FLOAT_EQ(animator().time(), 0);
}

TEST_F(AnimatorTest, AnEventWithAPathCallsAComponentOfAnotherObject) {
  // Event paths start at the animator's object, here Puppet. Arm/Hand goes down to a grandchild,
  // ../Door goes up to Stage and down to a sibling, and two dots alone mean Stage itself.
  data.Write("clips/cues.json", R"({"asset": "AnimationClip", "fields": {"duration": 1, "events": [
      {"time": 0.5, "path": "Arm/Hand", "component": "Cue", "method": "Go"},
      {"time": 0.5, "path": "../Door", "component": "Cue", "method": "Go"},
      {"time": 1, "path": "..", "component": "Cue", "method": "Go"}]}})");
  WriteScene("Main", R"([{"name": "Stage", "components": [{"type": "Cue"}], "children": [
      {"name": "Puppet", "components": [{"type": "Animator", "fields": {"clip": "clips/cues"}}],
       "children": [{"name": "Arm", "children": [{"name": "Hand", "components": [{"type": "Cue"}]}]}]},
      {"name": "Door", "components": [{"type": "Cue"}]}]}])");
  game->OpenScene("Main");
  // Ends at exactly 1, which is enough for the event at the end of the clip to fire.
  Quarters(4);
  EXPECT_EQ(Get<Cue>("Stage/Puppet/Arm/Hand").calls, 1);
  EXPECT_EQ(Get<Cue>("Stage/Door").calls, 1);
  EXPECT_EQ(Get<Cue>("Stage").calls, 1);

  // A path that leads nowhere is the callback's error, naming the path.
  data.Write("clips/astray.json", R"({"asset": "AnimationClip", "fields": {"duration": 1, "events": [
      {"time": 0, "path": "../../../Gate", "component": "Cue", "method": "Go"}]}})");
  // Puppet is now at the top of the scene, so the path already fails at its first step up. The
  // event is at time 0, so the error appears while the scene opens and no frame is needed.
  WriteScene("Main", R"([{"name": "Puppet", "components": [{"type": "Animator", "fields": {"clip": "clips/astray"}}]}])");
  game->OpenScene("Main");
  // Stops the test when there is no error, since taking the last element of an empty list is
  // undefined.
  ASSERT_FALSE(Errors().empty());
  EXPECT_NE(Errors().back().find("calls Cue.Go, but '../../../Gate' from 'Puppet' has no Cue"), std::string::npos)
      << Errors().back();
}

TEST_F(AnimatorTest, ALoopingClipWrapsAndCallsEachEventOncePerRound) {
  OpenPuppet("clips/spin");
  EXPECT_EQ(rings(), (std::vector<float>{0})) << "an event at the start is called on enabling";
  // Nine quarters are 2.25 seconds: two full rounds and a quarter of the third. The time is
  // therefore 0.25 and the arm is at 4 * 0.25 = 1. The start event has fired on enabling and at
  // both wraps, the half-way event once in each full round.
  Quarters(9);
  EXPECT_TRUE(animator().isPlaying());
  EXPECT_FLOAT_EQ(animator().time(), 0.25f);
  EXPECT_FLOAT_EQ(arm().localPosition().x, 1);
  EXPECT_FALSE(handShown()) << "hidden again at the start of each round";
  EXPECT_EQ(rings(), (std::vector<float>{0, 0.5f, 0, 0.5f, 0}));
}

TEST_F(AnimatorTest, AMissingChildIsAnEngineErrorOfThatCallback) {
  data.Write("clips/lost.json", R"({"asset": "AnimationClip", "fields": {"duration": 1, "curves": [
      {"path": "Leg", "property": "rotation", "keys": [{"time": 0, "value": [0]}]}]}})");
  WriteScene("Main", R"([{"name": "Stump", "components": [{"type": "Animator", "fields": {"clip": "clips/lost"}}]}])");
  game->OpenScene("Main");
  Quarters(1);
  const std::string what = "MissingReference: the clip 'clips/lost' animates 'Leg', which 'Stump' does not have";
  // The failure does not switch the animator off: it is reported on enabling and again by the one
  // frame that ran. More frames in this test would mean more entries.
  EXPECT_EQ(Errors(), (std::vector<std::string>{what + " [object 'Stump', component 'Animator', step 'OnEnable']",
                                                what + " [object 'Stump', component 'Animator', step 'Update']"}));
}

}  // namespace
}  // namespace marble::engine
