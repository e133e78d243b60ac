// The level words on small test levels: what lint reads from a table, and the role options that
// no shipped level of the first twenty-one uses.
#include <algorithm>

#include "tests/support/level_fixture.h"

namespace marble::testing {
namespace {

// A table with mistakes in it: a slot the skeleton lacks, hint step 2 left out, a call to a
// method the class does not have and a routine nobody can call.
class Mixup : public LevelPiece<Mixup> {
  Ref<SkeletonAnimation> anim1;
  std::string name1;
  Ref<GameObject> objActive;
  bool isA = false, isB = false;

 public:
  // These names are the keys the level JSON sets, such as "anim1": "man", and the ones lint quotes
  // back, as in "'objActive' is not set".
  MARBLE_FIELDS(anim1, name1, objActive, isA, isB)
  Script script() const {
    // The slot name 'hatt' is one letter off the skeleton's 'hat', which draws the slot complaint,
    // while the other uses of "hat" resolve. Steps 1 and 3 sit in different roles, so the gap at
    // step 2 shows only when the table is read as a whole.
    return {.created = {reload(anim1, name1), clear(anim1, "hat")},
            .roles = {{isA, anyTime, {hint(1, CheckHint_2), attach(anim1, "hatt", "hat")}},
                      {isB, anyTime, {hint(3, CheckHint), show(objActive), call("WaitAnim", 1)}}},
            .routines = {{"Unlisted", {winNow}}}};
  }
};
MARBLE_LEVEL(Mixup)

// Two pieces in any order, then a third shown only once they are in, which must not start the
// count again when it takes its first frame.
class Latecomer : public LevelPiece<Latecomer> {
  Ref<GameObject> third;
  bool isA = false, isLast = false;

 public:
  MARBLE_FIELDS(third, isA, isLast)
  Script script() const {
    // A and B both carry the isA role, so whichever lands second brings the count to 2 and shows
    // the third piece; the first to land finds a count of 1 and shows nothing. The third piece
    // then meets its own gate of 2, and its arrival makes the 3 that wins.
    return {.roles = {{isA, anyTime, {whenCount(2, {show(third)})}}, Role{isLast, atCount(2)}.shownLate()},
            .goal = {3, {winNow}},
            .layered = false};
  }
};
MARBLE_LEVEL(Latecomer)

// Steps 1 and 3 from the table, step 2 from another script of the level (a tap, a trigger).
class Relay : public LevelPiece<Relay> {
  bool isA = false, isB = false;

 public:
  MARBLE_FIELDS(isA, isB)
  Script script() const {
    // Without hintsElsewhere, steps 1 and 3 alone would draw the "never step 2" complaint, as they
    // do for Mixup.
    return {.roles = {{isA, anyTime, {hint(1, CheckHint)}}, {isB, anyTime, {hint(3, CheckHint)}}},
            .layered = false,
            .hintsElsewhere = {2}};
  }
};
MARBLE_LEVEL(Relay)

constexpr const char* kRelayLevel = R"({"template": {"name": "Relay", "id": "level",
  "components": [{"type": "HintManager", "fields": {"hint1": "hint1", "hint2": "hint2"}}],
  "children": [
  {"name": "Hint1", "id": "hint1", "active": false},
  {"name": "Hint2", "id": "hint2", "active": false},
  {"name": "Spot", "id": "spot", "position": [1, 2, 0]},
  {"name": "A", "id": "a", "position": [3, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Relay", "fields": {"obj": "a", "objFit": "spot", "hintManager": "level", "isA": true}}]}
]}})";

// Each piece's arrival plays the same sparkle again from its start.
class Sparkler : public LevelPiece<Sparkler> {
  // Both pieces of the level point at the same animator, so the second arrival finds it already
  // running from the first.
  Ref<Animator> sparkle;

 public:
  MARBLE_FIELDS(sparkle)
  Script script() const { return {.arrival = {restart(sparkle), hideSelf}, .layered = false}; }
};
MARBLE_LEVEL(Sparkler)

// A piece of a class with roles whose flags match none of them stays where it is let go.
class Strays : public LevelPiece<Strays> {
  bool isA = false, isB = false;

 public:
  MARBLE_FIELDS(isA, isB)
  Script script() const {
    // Only one piece in the level has a role, so the count stops at 1, short of the goal of 2, and
    // no win cuts the test short.
    return {.roles = {{isA, anyTime, {hint(1, CheckHint_2)}}, {isB, anyTime, {hint(2, CheckHint_2)}}},
            .roleless = staysPut,
            .goal = {2, {winNow}},
            .layered = false};
  }
};
MARBLE_LEVEL(Strays)

// Its one piece switches a list of lamps on and a list of others off when it lands.
class Switchboard : public LevelPiece<Switchboard> {
 public:
  // Public, unlike the fields of the other test pieces, because a test empties one entry to see
  // lint name it.
  std::vector<Ref<GameObject>> objOn, objOff;
  MARBLE_FIELDS(objOn, objOff)
  Script script() const { return {.arrival = {show(objOn), hide(objOff), winNow, hideSelf}, .layered = false}; }
};
MARBLE_LEVEL(Switchboard)

constexpr const char* kSwitchboardLevel = R"({"template": {"name": "Switchboard", "children": [
  {"name": "Spot", "id": "spot", "position": [1, 2, 0]},
  {"name": "On1", "id": "on1", "active": false}, {"name": "On2", "id": "on2", "active": false},
  {"name": "Off1", "id": "off1"},
  {"name": "Plug", "id": "plug", "position": [3, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Switchboard", "fields": {"obj": "plug", "objFit": "spot", "objOn": ["on1", "on2"], "objOff": ["off1"]}}]}
]}})";

// The skeleton has one slot, 'hat', and one animation, 'idle'. The pieces' name1 therefore
// resolves, and the slot lookup fails for 'hatt' alone.
constexpr const char* kSkeleton = R"({"asset": "SkeletonData", "fields": {
  "attachments": {"hat": "sprites/hat"}, "slots": [{"name": "hat", "attachment": "hat"}],
  "animations": {"idle": {"duration": 1}}}})";

// The manager has a pointer for step 1 only, which is what makes step 3 of the table a problem.
// Both pieces share the level's skeleton and target, so they differ in their role flag alone.
constexpr const char* kMixupLevel = R"({"template": {"name": "Mixup", "id": "level",
  "components": [{"type": "HintManager", "fields": {"hint1": "hint1"}}],
  "children": [
  {"name": "Hint1", "id": "hint1", "active": false},
  {"name": "Man", "id": "man", "components": [{"type": "SkeletonAnimation", "fields": {"skeletonData": "skeletons/mixup"}}]},
  {"name": "Spot", "id": "spot", "position": [1, 2, 0]},
  {"name": "A", "id": "a", "position": [3, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Mixup", "fields": {"obj": "a", "objFit": "spot", "hintManager": "level", "anim1": "man", "name1": "idle", "isA": true}}]},
  {"name": "B", "id": "b", "position": [-3, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Mixup", "fields": {"obj": "b", "objFit": "spot", "hintManager": "level", "anim1": "man", "name1": "idle", "isB": true}}]}
]}})";

// C starts inactive, so it takes its first frame only after the second arrival has shown it, when
// the count is already 2. That is the moment at which an ordinary piece would reset the count.
constexpr const char* kLatecomerLevel = R"({"template": {"name": "Latecomer", "children": [
  {"name": "SpotA", "id": "spotA", "position": [1, 2, 0]},
  {"name": "SpotB", "id": "spotB", "position": [-1, 2, 0]},
  {"name": "SpotC", "id": "spotC", "position": [0, 3, 0]},
  {"name": "A", "id": "a", "position": [3, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Latecomer", "fields": {"obj": "a", "objFit": "spotA", "third": "c", "isA": true}}]},
  {"name": "B", "id": "b", "position": [-3, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Latecomer", "fields": {"obj": "b", "objFit": "spotB", "third": "c", "isA": true}}]},
  {"name": "C", "id": "c", "active": false, "position": [0, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Latecomer", "fields": {"obj": "c", "objFit": "spotC", "isLast": true}}]}
]}})";

// The clip lasts a full second, so it is still running 0.6 seconds after the first landing, when
// the second piece arrives.
constexpr const char* kSparkleClip = R"({"asset": "AnimationClip", "fields": {"duration": 1,
  "curves": [{"path": "", "property": "rotation", "keys": [{"time": 0, "value": [0]}, {"time": 1, "value": [90]}]}]}})";

constexpr const char* kSparklerLevel = R"({"template": {"name": "Sparkler", "children": [
  {"name": "Spot", "id": "spot", "position": [0, 2, 0]},
  {"name": "Sparkle", "id": "sparkle", "active": false, "components": [{"type": "Animator", "fields": {"clip": "clips/sparkle"}}]},
  {"name": "A", "id": "a", "position": [3, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Sparkler", "fields": {"obj": "a", "objFit": "spot", "sparkle": "sparkle"}}]},
  {"name": "B", "id": "b", "position": [-3, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Sparkler", "fields": {"obj": "b", "objFit": "spot", "sparkle": "sparkle"}}]}
]}})";

// Stray sets neither isA nor isB, so both stay false and no role matches. It still has the same
// target as A, which lets the test drop it exactly where a piece with a role would land.
constexpr const char* kStraysLevel = R"({"template": {"name": "Strays", "id": "level",
  "components": [{"type": "HintManager", "fields": {"hint1": "hint1", "hint2": "hint2"}}],
  "children": [
  {"name": "Hint1", "id": "hint1", "active": false},
  {"name": "Hint2", "id": "hint2", "active": false},
  {"name": "Spot", "id": "spot", "position": [1, 2, 0]},
  {"name": "A", "id": "a", "position": [3, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Strays", "fields": {"obj": "a", "objFit": "spot", "hintManager": "level", "isA": true}}]},
  {"name": "Stray", "id": "stray", "position": [-3, -4, 0], "components": [
    {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
    {"type": "Strays", "fields": {"obj": "stray", "objFit": "spot", "hintManager": "level"}}]}
]}})";

// Holds the small levels of this suite. Each test opens the one it needs by name, then either asks
// a piece for its lint problems or plays the level with drags.
class VocabularyTest : public LevelFixture {
 protected:
  // The files must be written before a test calls OpenLevel. The mixup and sparkler levels also
  // refer to a skeleton and a clip by path, so those are written along with them.
  void SetUp() override {
    LevelFixture::SetUp();
    data.Write("skeletons/mixup.json", kSkeleton);
    data.Write("levels/mixup.json", kMixupLevel);
    data.Write("levels/latecomer.json", kLatecomerLevel);
    data.Write("clips/sparkle.json", kSparkleClip);
    data.Write("levels/sparkler.json", kSparklerLevel);
    data.Write("levels/relay.json", kRelayLevel);
    data.Write("levels/strays.json", kStraysLevel);
    data.Write("levels/switchboard.json", kSwitchboardLevel);
  }
  // Collects into a fresh LevelNeeds on each call, so the problems of one piece never mix with
  // another's. The piece is asked as it stands in the open level, without any drag.
  std::vector<std::string> NeedsOf(const std::string& piece) const {
    LevelNeeds needs;
    Piece(piece).DescribeNeeds(needs);
    return needs.problems();
  }
  // Matches part of a problem's text, so a case needs only its telling words. A false result means
  // that no problem contains the text, which makes short fragments the stricter choice for checks
  // of absence.
  static bool Has(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
  }
};

TEST_F(VocabularyTest, LintReadsTheMistakesOfATableFromTheTableItself) {
  OpenLevel("mixup");
  const std::vector<std::string> a = NeedsOf("A"), b = NeedsOf("B");
  struct Case {
    const std::vector<std::string>* piece;
    const char* problem;
  };
  // Problems with hint steps are expected on A although its own role clears only step 1, because
  // steps are judged over the whole table. Slots, fields and calls are judged by the piece's own
  // role.
  for (const Case& c : {
           Case{&a, "skeleton 'skeletons/mixup' has no slot 'hatt'"},  // its own role's slot
           Case{&a, "clears hint step 3 but never step 2"},             // the whole table's steps
           Case{&b, "clears hint step 3 but never step 2"},
           Case{&a, "has no pointer for step 3"},
           Case{&b, "'objActive' is not set"},
           Case{&b, "calls 'WaitAnim' by name, but Mixup has no such method"},
           Case{&a, "a routine 'Unlisted' that nothing can call"},
       })
    EXPECT_TRUE(Has(*c.piece, c.problem)) << "missing: " << c.problem;
  // What only another role asks is not this piece's problem.
  EXPECT_FALSE(Has(b, "'hatt'"));
  // A leaves objActive unset just as B does, but only B's role shows it.
  EXPECT_FALSE(Has(a, "objActive"));
}

TEST_F(VocabularyTest, AStepLeftToAnotherScriptFillsTheGapButStillNeedsItsPointer) {
  OpenLevel("relay");
  const std::vector<std::string> problems = NeedsOf("A");
  EXPECT_FALSE(Has(problems, "never step 2"));
  EXPECT_FALSE(Has(problems, "no pointer for step 2"));
  // A's role clears only step 1, yet step 3 is reported on it, since pointers are checked for
  // every step of the table. Step 2 passes because this level sets hint2.
  EXPECT_TRUE(Has(problems, "no pointer for step 3"));
}

TEST_F(VocabularyTest, APieceShownLateKeepsTheCountAndTakesItsTurn) {
  OpenLevel("latecomer");
  Drag("A", "SpotA");
  Drag("B", "SpotB");
  Seconds(0.5);
  ASSERT_EQ(CountOf("A"), 2) << ::testing::PrintToString(Faults());
  ASSERT_TRUE(Part("C").activeSelf());
  Frames(2);  // its first frame
  // C has not landed yet but reads the same 2 as A did: the count is shared by the pieces of the
  // class. A reset on C's first frame would show here as 0.
  EXPECT_EQ(CountOf("C"), 2);
  EXPECT_FALSE(won());
  Drag("C", "SpotC");
  Seconds(0.5);
  EXPECT_TRUE(won());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

// restart: the hidden sparkle shows and plays; a later arrival plays it again from its start,
// where enabling an animator that is already on would leave it running on.
TEST_F(VocabularyTest, RestartShowsTheAnimatorsObjectAndPlaysItsClipFromTheStart) {
  OpenLevel("sparkler");
  const Animator& sparkle = PartComponent<Animator>("Sparkle");
  Drag("A", "Spot");  // let go right on the spot: it lands at once
  Frames(1);
  ASSERT_FALSE(Part("A").activeSelf());
  EXPECT_TRUE(Part("Sparkle").activeSelf());
  EXPECT_TRUE(sparkle.isPlaying());
  Seconds(0.6);
  // Makes sure the clip is well under way before the second landing; otherwise a low time
  // afterwards would prove nothing.
  ASSERT_GT(sparkle.time(), 0.5f);
  Drag("B", "Spot");
  // A single frame keeps a restarted clip under 0.1, while one left running would be past 0.5.
  Frames(1);
  ASSERT_FALSE(Part("B").activeSelf());
  EXPECT_LT(sparkle.time(), 0.1f);
  EXPECT_TRUE(sparkle.isPlaying());
  EXPECT_EQ(Faults(), std::vector<std::string>{});
}

TEST_F(VocabularyTest, APieceWithoutARoleStaysWhereItIsLetGoEvenOnTheTarget) {
  OpenLevel("strays");
  // The first drop is exactly on the target at (1, 2), where a piece with a role would land. The
  // second is 2.5 to the right, at (3.5, 2), away from it. The piece must stay at both.
  for (const engine::Vec3 drop : {At("Spot"), At("Spot") + engine::Vec3{2.5f, 0, 0}}) {
    // Taken before each drop, so the checks below show that this drop added neither sound.
    const int sends = Sounds("thaXuong"), snaps = Sounds("khopVao");
    DragTo("Stray", drop);
    Seconds(0.5);
    EXPECT_EQ(At("Stray"), drop);
    EXPECT_EQ(Sounds("thaXuong"), sends);
    EXPECT_EQ(Sounds("khopVao"), snaps);
    EXPECT_EQ(CountOf("Stray"), 0);
    // The piece can still be dragged, which the second pass of the loop relies on.
    EXPECT_TRUE(Piece("Stray").isDrag);
  }
  Drag("A", "Spot");  // the pieces with a role keep the standard rule
  // A count of exactly 1 also shows that Stray's earlier drop on the same target was not counted.
  EXPECT_EQ(CountOf("A"), 1);
}

TEST_F(VocabularyTest, AListIsShownOrHiddenWholeAndLintNamesTheUnsetPlaceInIt) {
  OpenLevel("switchboard");
  // The untouched level has no problems, so the one found at the end comes from the emptied entry
  // alone.
  EXPECT_EQ(NeedsOf("Plug"), std::vector<std::string>{});
  Place("Plug", "Spot");
  EXPECT_TRUE(Part("On1").activeSelf());
  EXPECT_TRUE(Part("On2").activeSelf());
  EXPECT_FALSE(Part("Off1").activeSelf());
  EXPECT_TRUE(won());

  // Opened afresh because the plug has already landed, hidden itself and won the level.
  OpenLevel("switchboard");
  // Empties the second entry, on2, and leaves the first set. Lint must give the place in the list,
  // counted from 0, and not just the field's name.
  PartComponent<Switchboard>("Plug").objOn[1] = {};
  EXPECT_TRUE(Has(NeedsOf("Plug"), "'objOn[1]' is not set"));
}

}  // namespace
}  // namespace marble::testing
