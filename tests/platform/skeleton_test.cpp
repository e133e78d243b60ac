/*
 * Plays keyed animations on a small doll and checks the pose its slots end up with, as well as the
 * refusal of bad skeleton data and unknown names. The doll is loaded from a JSON file through a
 * scene, and the tests then advance it in frames of 0.25 seconds. Animations run on numbered
 * tracks, whose offset, rotation, scale and colour are worked out from the track time over the
 * setup pose, while attachments change just when a key is passed. That is why a cleared track
 * gives the setup placement back but leaves the last attachment showing.
 */
#include "platform/skeleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace marble::engine {
namespace {

// A doll of three slots: a body, a hat placed, turned, scaled and tinted in its setup pose, and a
// hand that starts empty. Frames are a quarter of a second, so track times stay exact.
constexpr const char* kDoll = R"({"asset": "SkeletonData", "fields": {
  "attachments": {"body": "sprites/doll/body", "hat": "sprites/doll/hat", "cap": "sprites/doll/cap"},
  "slots": [{"name": "body", "attachment": "body", "position": [0, 1]},
            {"name": "hat", "attachment": "hat", "position": [0, 2], "rotation": 10, "scale": [2, 2],
             "color": [1, 1, 1, 0.5]},
            {"name": "hand", "attachment": ""}],
  "animations": {
    "sway": {"duration": 1, "timelines": [{"slot": "hat",
      "offset": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 4]}],
      "rotation": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}, {"time": 1, "value": 0}],
      "scale": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [3, 2]}],
      "color": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [0, 0.5, 1, 0]}]}]},
    "swap": {"duration": 1, "timelines": [{"slot": "hat",
      "attachment": [{"time": 0, "name": "hat"}, {"time": 0.5, "name": "cap"}, {"time": 0.75, "name": ""}]}]},
    "jump": {"duration": 0.5, "timelines": [{"slot": "body",
      "offset": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [0, 1]}]}]}}}})";

// Starts each test with the doll in its setup pose and no animation named in the scene, so what
// moves afterwards was started by the test itself.
class SkeletonTest : public testing::GameFixture {
 protected:
  // The skeleton and the scene are written before the scene is opened, because opening it loads
  // the skeleton that the component names.
  void SetUp() override {
    GameFixture::SetUp();
    data.Write("skeletons/doll.json", kDoll);
    WriteScene("Main", R"([{"name": "Doll", "components": [{"type": "SkeletonAnimation",
                            "fields": {"skeletonData": "skeletons/doll"}}]}])");
    StartGame();
    game->OpenScene("Main");
  }

  // Found by name on each call rather than kept, so it also gives the right doll after a test has
  // opened another scene.
  SkeletonAnimation& doll() { return Get<SkeletonAnimation>("Doll"); }
  // The name must be one of the doll's slots, as the result is dereferenced without a check.
  const Slot& slot(const std::string& name) { return *doll().skeleton().FindSlot(name); }
  void Quarters(int count) {
    for (int i = 0; i < count; ++i) game->RunFrame(0.25);
  }
  // Lists attachments in slot order: body, hat, hand. Empty text stands for a slot that shows
  // nothing.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const Slot& s : doll().skeleton().slots()) shown.push_back(s.attachment);
    return shown;
  }
};

using Names = std::vector<std::string>;

// Each case is a whole skeleton file with one thing wrong, and the words the error must use.
TEST_F(SkeletonTest, RefusedDataNamesTheFileAndTheBadPart) {
  struct Case {
    const char* fields;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {R"("slots": [{"name": "arm"}, {"name": "arm"}])", {"slot 'arm' is listed twice"}},
      {R"("slots": [{"name": "arm", "attachment": "glove"}])", {"slot 'arm'", "attachment 'glove'"}},
      {R"("slots": [{"name": "arm"}], "animations": {"wave": {"timelines": [{"slot": "leg"}]}})",
       {"animation 'wave'", "slot 'leg'"}},
      {R"("slots": [{"name": "arm"}], "animations": {"wave": {"duration": 1, "timelines": [{"slot": "arm",
           "rotation": [{"time": 0, "value": 0}, {"time": 1.5, "value": 30}]}]}})",
       {"animation 'wave'", "slot 'arm' rotation", "outside"}},
      {R"("attachments": {"hand": "sprites/hand"}, "slots": [{"name": "arm"}], "animations": {"wave": {"timelines": [
           {"slot": "arm", "attachment": [{"time": 0, "name": "hand"}, {"time": 0.5, "name": "glove"}]}]}})",
       {"animation 'wave'", "slot 'arm'", "attachment 'glove'"}},
      {R"("slots": [{"name": "arm"}], "animations": {"wave": {"duration": 0}})", {"animation 'wave'", "duration"}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets a file name of its own, bad0, bad1 and so on, so the check below proves that
    // the error names the file just loaded.
    const std::string name = "skeletons/bad" + std::to_string(n++);
    data.Write(name + ".json", std::string(R"({"asset": "SkeletonData", "fields": {)") + c.fields + "}}");
    try {
      game->assets().Load<SkeletonData>(name);
      ADD_FAILURE() << "accepted " << c.fields;
    } catch (const DataError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(name + ".json"), std::string::npos) << what;
      // The words are searched for one by one, which leaves the rest of the sentence free to
      // change.
      for (const std::string& word : c.words) EXPECT_NE(what.find(word), std::string::npos) << word << " in " << what;
    }
  }
}

TEST_F(SkeletonTest, SetupPoseShowsDefaultsUntilAttachmentsAreChangedAndComesBack) {
  EXPECT_EQ(Shown(), (Names{"body", "hat", ""}));
  EXPECT_EQ(slot("hat").position, (Vec2{0, 2}));
  EXPECT_FLOAT_EQ(slot("hat").rotation, 10);
  EXPECT_FLOAT_EQ(slot("hat").color.a, 0.5f);

  // A slot can show an attachment other than its setup one, as long as the skeleton lists it: the
  // hand starts empty and takes the hat slot's "cap".
  doll().SetAttachment("hand", "cap");
  doll().ClearSlot("body");
  Quarters(2);
  EXPECT_EQ(Shown(), (Names{"", "hat", "cap"})) << "no animation puts them back";

  doll().skeleton().SetToSetupPose();
  EXPECT_EQ(Shown(), (Names{"body", "hat", ""}));

  const auto attached = trace.Of("attach");
  // Two entries for two changes made through the component. Going back to the setup pose changed
  // both slots again but adds nothing to the trace.
  ASSERT_EQ(attached.size(), 2u);
  EXPECT_EQ(attached[0], (nlohmann::json{{"path", "Doll"}, {"slot", "hand"}, {"attachment", "cap"}}));
  EXPECT_EQ(attached[1], (nlohmann::json{{"path", "Doll"}, {"slot", "body"}, {"attachment", ""}}));
}

TEST_F(SkeletonTest, UnknownNamesRaiseEngineErrorsNamingSkeletonAndName) {
  // Calls are wrapped in functions so that one loop can run them all. The last case has a valid
  // slot and an unknown attachment, so the message has to name both.
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { doll().PlayAnimation(0, "dance", true); }, "skeleton 'skeletons/doll' has no animation 'dance'"},
      {[&] { doll().SetAttachment("tail", "hat"); }, "skeleton 'skeletons/doll' has no slot 'tail'"},
      {[&] { doll().ClearSlot("tail"); }, "skeleton 'skeletons/doll' has no slot 'tail'"},
      {[&] { doll().SetAttachment("hand", "sword"); },
       "skeleton 'skeletons/doll' has no attachment 'sword' for slot 'hand'"},
  };
  for (const auto& [call, message] : cases) {
    try {
      call();
      ADD_FAILURE() << message;
    } catch (const EngineError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(Shown(), (Names{"body", "hat", ""})) << "nothing changed";
  // The name is checked before anything is recorded: a refused call leaves neither a trace entry
  // nor a changed slot.
  EXPECT_TRUE(trace.Of("attach").empty());
  EXPECT_TRUE(trace.Of("animation").empty());
}

TEST_F(SkeletonTest, ALoopedAnimationInterpolatesEveryChannelAndWraps) {
  doll().PlayAnimation(0, "sway", true);
  EXPECT_EQ(trace.Of("animation"),
            (std::vector<nlohmann::json>{{{"path", "Doll"}, {"track", 0}, {"name", "sway"}, {"loop", true}}}));

  // A quarter of the way in, and again a quarter past the wrap.
  for (int round : {1, 4}) {
    // The first round stops at 0.25; the second adds four quarters, reaches 1.25 and wraps to 0.25
    // in the one-second animation, so both rounds must give the same pose.
    Quarters(round);
    SCOPED_TRACE(round);
    EXPECT_FLOAT_EQ(doll().state().GetCurrent(0)->trackTime(), 0.25f);
    const Slot& hat = slot("hat");
    // At a quarter of the way the offset is (0.5, 1), added to the setup position (0, 2). The
    // keyed scale is (1.5, 1.25), which times the setup scale of 2 gives (3, 2.5).
    EXPECT_FLOAT_EQ(hat.position.x, 0.5f) << "offsets add to the setup placement";
    EXPECT_FLOAT_EQ(hat.position.y, 3);
    EXPECT_FLOAT_EQ(hat.rotation, 55) << "10 of its own plus half of 90";
    EXPECT_FLOAT_EQ(hat.scale.x, 3) << "scales multiply";
    EXPECT_FLOAT_EQ(hat.scale.y, 2.5f);
    EXPECT_FLOAT_EQ(hat.color.r, 0.75f) << "colours replace the tint";
    EXPECT_FLOAT_EQ(hat.color.g, 0.875f);
    EXPECT_FLOAT_EQ(hat.color.b, 1);
    // The keyed alpha falls from 1 to 0 and is 0.75 here. Multiplied with the setup alpha of 0.5
    // it would be 0.375, so this value tells replacing from multiplying.
    EXPECT_FLOAT_EQ(hat.color.a, 0.75f);
    EXPECT_EQ(slot("body").position, (Vec2{0, 1})) << "a slot without a timeline keeps its place";
  }
  // Two more quarters reach 0.75, between the rotation keys at 0.5 and 1: halfway from 90 to 0 is
  // 45, plus the setup's 10. The offset has gone on rising to 1.5.
  Quarters(2);
  EXPECT_FLOAT_EQ(slot("hat").rotation, 55) << "on the way back down";
  EXPECT_FLOAT_EQ(slot("hat").position.x, 1.5f);
}

TEST_F(SkeletonTest, AttachmentKeysSwitchWhenPassedAlsoAcrossTheWrap) {
  // The hat shows in the setup pose already. Emptying the slot first means that the first "hat"
  // seen below must come from the key at time 0.
  doll().ClearSlot("hat");
  doll().PlayAnimation(0, "swap", true);
  Names seen;
  for (int i = 0; i < 7; ++i) {
    Quarters(1);
    seen.push_back(slot("hat").attachment);
  }
  // 0.25, 0.5, 0.75, then the wrap passes the key at 0, and round again.
  EXPECT_EQ(seen, (Names{"hat", "cap", "", "hat", "hat", "cap", ""}));
}

// The jump lasts 0.5 seconds, so it is half done after one quarter, at 1 + 0.5, and complete after
// two. Three further quarters must neither call the handler again nor move the track time past
// 0.5.
TEST_F(SkeletonTest, AOncePlayedAnimationCompletesOnceAtItsEndAndHoldsItsLastPose) {
  int completed = 0;
  doll().PlayAnimation(0, "jump", false).SetCompleteHandler([&] { ++completed; });
  Quarters(1);
  EXPECT_EQ(completed, 0);
  EXPECT_FLOAT_EQ(slot("body").position.y, 1.5f);
  Quarters(1);
  EXPECT_EQ(completed, 1);
  Quarters(3);
  EXPECT_EQ(completed, 1);
  // A finished animation stays on its track as the current entry, which is what keeps the last
  // pose in place.
  const TrackEntry* entry = doll().state().GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->complete());
  EXPECT_FLOAT_EQ(entry->trackTime(), 0.5f);
  EXPECT_FLOAT_EQ(slot("body").position.y, 2);
}

TEST_F(SkeletonTest, ACompletionHandlerMayPlayTheNextAnimationOnItsOwnTrack) {
  int completed = 0;
  doll().PlayAnimation(1, "jump", false).SetCompleteHandler([&] {
    ++completed;
    // This replaces the track's entry while that entry's own completion is being handled, so the
    // update has to cope with the track changing under it.
    doll().PlayAnimation(1, "sway", true);
  });
  Quarters(2);
  EXPECT_EQ(completed, 1);
  ASSERT_NE(doll().state().GetCurrent(1), nullptr);
  EXPECT_EQ(doll().state().GetCurrent(1)->animationName(), "sway");
  // Five quarters are 1.25 seconds, which wraps to 0.25 in "sway". That comes out exactly only if
  // none of the jump's time was carried over.
  Quarters(5);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(doll().state().GetCurrent(1)->trackTime(), 0.25f) << "the next one plays from its start";
  EXPECT_FLOAT_EQ(slot("hat").rotation, 55);
  EXPECT_EQ(trace.Of("animation").size(), 2u);
}

// Both tracks drive the hat: one its placement and colour, the other its attachment. Clearing them
// shows the difference, as the placement returns to the setup pose and the attachment stays.
TEST_F(SkeletonTest, ClearedTracksLeaveTheSetupPlacementAndWhatIsShown) {
  doll().PlayAnimation(0, "sway", true);
  doll().PlayAnimation(1, "swap", true);
  Quarters(2);
  // Makes sure the hat had really been turned, to 10 + 90 at this time; otherwise the checks after
  // the clearing would prove nothing.
  ASSERT_NE(slot("hat").rotation, 10);
  doll().state().ClearTracks();
  // The pose is checked after a frame has run with no track left.
  Quarters(1);
  EXPECT_TRUE(doll().state().empty());
  EXPECT_EQ(doll().state().GetCurrent(0), nullptr);
  EXPECT_EQ(slot("hat").position, (Vec2{0, 2}));
  EXPECT_FLOAT_EQ(slot("hat").rotation, 10);
  EXPECT_FLOAT_EQ(slot("hat").color.a, 0.5f);
  EXPECT_EQ(slot("hat").attachment, "cap") << "the last key passed still shows";
}

TEST_F(SkeletonTest, TimeScaleZeroHoldsThePose) {
  doll().PlayAnimation(0, "sway", true);
  Quarters(1);
  doll().timeScale = 0;
  Quarters(3);
  EXPECT_FLOAT_EQ(doll().state().GetCurrent(0)->trackTime(), 0.25f);
  EXPECT_FLOAT_EQ(slot("hat").rotation, 55);
  // A doubled scale turns one frame of 0.25 into 0.5 of track time: 0.25 + 0.5 = 0.75. The three
  // frames at scale 0 added nothing.
  doll().timeScale = 2;
  Quarters(1);
  EXPECT_FLOAT_EQ(doll().state().GetCurrent(0)->trackTime(), 0.75f);
}

TEST_F(SkeletonTest, AKeyAtTheStartFiresOnceWhileTheAnimationIsHeldThere) {
  doll().timeScale = 0;
  doll().PlayAnimation(0, "swap", true);
  // No track time passes in this frame, yet the key at time 0 has to fire. In the frames after the
  // script's change the time still stands at 0, and firing again would undo "cap".
  Quarters(1);
  EXPECT_EQ(slot("hat").attachment, "hat");
  doll().SetAttachment("hat", "cap");  // a script's change while the animation stands still
  Quarters(2);
  EXPECT_EQ(slot("hat").attachment, "cap");
}

TEST_F(SkeletonTest, TheDataAnimationPlaysFromTheStart) {
  WriteScene("FromData", R"([{"name": "Doll", "components": [{"type": "SkeletonAnimation",
      "fields": {"skeletonData": "skeletons/doll", "animationName": "jump", "loop": false}}]}])");
  game->OpenScene("FromData");
  const TrackEntry* entry = doll().state().GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->animationName(), "jump");
  EXPECT_FALSE(entry->loop());
  // Three quarters go past the jump's half second. The pointer taken before them is read again
  // afterwards, so the track must keep the finished entry alive.
  Quarters(3);
  EXPECT_TRUE(entry->complete());
  EXPECT_FLOAT_EQ(slot("body").position.y, 2);
}

}  // namespace
}  // namespace marble::engine
