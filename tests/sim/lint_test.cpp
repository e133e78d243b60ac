// `marble lint` reads every scene and template and names each refused file with its reason.

#include "app/lint.h"

#include <gtest/gtest.h>

#include <sstream>

#include "levels/bounded_drag.h"
#include "tests/support/temp_dir.h"

namespace marble::app {
namespace {

using testing::TempDir;

// A bounded drag whose goal tag and wet sprite come from the data, with a skeleton to play on.
class Sled : public CountedPiece<Sled, BoundedDrag> {
 public:
  // The names given here are the keys that the templates below use in the "fields" of a Sled.
  static void Reflect(Reflector<Sled>& r) {
    ReflectBounded(r);
    r.field("goal", &Sled::goal).field("spriteWet", &Sled::spriteWet).field("anim", &Sled::anim);
  }
  // The base call comes first so that the needs of BoundedDrag are still declared. The sprite is
  // added under its field name, which the lint message then quotes.
  void DescribeNeeds(LevelNeeds& needs) const override {
    BoundedDrag::DescribeNeeds(needs);
    needs.Sprite("spriteWet", spriteWet);
  }

 protected:
  // The view points into this piece's own string, so it holds only while the piece lives and goal
  // is unchanged. Reading the tag from data lets one template hold sleds with different goals:
  // "snow" for Sled and Board, "ice" for Skis.
  std::string_view GoalTag() const override { return goal; }
  // Nothing is needed here, since the tests in this file only lint the piece and never play it.
  void Reached() override {}

 private:
  std::string goal, spriteWet;
  // Being typed, this reference accepts only an object that has a SkeletonAnimation. The Typed
  // template below points it at a bare Rock to get refused.
  Ref<SkeletonAnimation> anim;
};
// The templates below ask for this component by the name "Sled". A name that is not known is
// refused, as NoSuchThing is in a later test.
MARBLE_COMPONENT(Sled)

TEST(Lint, TheGameDataIsAccepted) {
  std::ostringstream out, errors;
  EXPECT_EQ(RunLint(CommonOptions{MARBLE_GAME_DATA_DIR, std::nullopt, 1, std::nullopt}, out, errors), 0) << errors.str();
  EXPECT_NE(out.str().find("all accepted"), std::string::npos) << out.str();
  // Warnings leave the exit code at 0, so their absence has to be checked separately.
  EXPECT_EQ(errors.str().find("warning"), std::string::npos) << errors.str();
}

// Each panel of the interface controller must stop the taps aimed at what lies beneath it.
TEST(Lint, WarnsAboutAPanelWithoutAShadeThatStopsTaps) {
  // All five panels are inactive, so that alone is not what draws a warning. Held has a large
  // shade that takes taps and passes, and each of the other four breaks one condition.
  TempDir data;
  data.Write("app.json", R"({"identifier": "com.test.lint", "version": "1.0", "productName": "Lint",
                            "firstScene": "Game"})");
  // Name and id are the same text, so the controller's fields can refer to a panel by the name
  // that the warnings show.
  auto panel = [](const std::string& name, const std::string& shade) {
    return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "active": false, "children": [)" + shade + "]}";
  };
  // The argument is the inside of a JSON object without its braces, so a caller can leave out
  // "raycastTarget" altogether, as Open does.
  auto shade = [](const std::string& fields) {
    return R"({"name": "Shade", "components": [{"type": "Image", "fields": {)" + fields + "}}]}";
  };
  // Open lacks raycastTarget, Small is 1080 wide against the 1440 of Held, and the shade of Hidden
  // sits under an inactive parent. The shade of Aside is large enough but its parent moves it by
  // 600: if centred, its 2400 units then span -600 to 1800, which falls short of the -720 that
  // Held reaches on the left.
  data.Write("scenes/Game.json", R"({"objects": [
    {"name": "Ui", "components": [{"type": "UiController", "fields": {"panelWin": "Held", "panelSetting": "Open",
      "panelRate": "Small", "panelListLevel": "Aside", "panelConnectInternet": "Hidden"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
             panel("Held", shade(R"("size": [1440, 1920], "raycastTarget": true)")) + "," +
             panel("Open", shade(R"("size": [2400, 2400])")) + "," +
             panel("Small", shade(R"("size": [1080, 1920], "raycastTarget": true)")) + "," +
             panel("Aside", R"({"name": "Off", "position": [600, 0], "children": [)" +
                                shade(R"("size": [2400, 2400], "raycastTarget": true)") + "]}") + "," +
             panel("Hidden", R"({"name": "Off", "active": false, "children": [)" +
                                 shade(R"("size": [2400, 2400], "raycastTarget": true)") + "]}") + "]}]}");

  std::ostringstream out, errors;
  EXPECT_EQ(RunLint(CommonOptions{data.path(), std::nullopt, 1, std::nullopt}, out, errors), 0) << "a warning refuses nothing";
  EXPECT_NE(out.str().find("all accepted, 4 warnings"), std::string::npos) << out.str();
  // The closing quote is part of each name, so the match covers the whole panel path and not just
  // its beginning.
  for (const char* panelName : {"Canvas/Open'", "Canvas/Small'", "Canvas/Aside'", "Canvas/Hidden'"})
    EXPECT_NE(errors.str().find(std::string("warning: ") + data.path().string() + "/scenes/Game.json: the panel '" +
                                panelName),
              std::string::npos)
        << panelName << " in:\n" << errors.str();
  // The passing panel must not be named at all, which shows that the check does not simply warn
  // about every panel.
  EXPECT_EQ(errors.str().find("Canvas/Held"), std::string::npos) << errors.str();
}

// The desktop's house ads: an ad with no name or with a picture the game data lacks is refused.
TEST(Lint, RefusesAHouseAdWithoutANameOrPicture) {
  // Only the list of ads is wrong here. The scene, both layouts and the one real picture are
  // written so that the messages looked for can only concern the ads.
  TempDir data;
  data.Write("app.json", R"({"identifier": "com.test.lint", "version": "1.0", "productName": "Lint",
                            "firstScene": "Game"})");
  data.Write("scenes/Game.json", R"({"objects": []})");
  for (const char* layout : {"ads/house_card.json", "ads/house_banner.json"})
    data.Write(layout, R"({"template": {"name": "Layout"}})");
  // The ads refer to this file as "sprites/ads/real", without the .json ending.
  data.Write("sprites/ads/real.json", R"({"asset": "SpriteStyle", "fields": {"layers": []}})");
  // Each bad ad has a single mistake: Ghost has a title but no such picture, and the untitled one
  // uses the picture that exists.
  data.Write("ads/house_ads.json", R"({"asset": "HouseAdList", "fields": {"ads": [
    {"title": "Real", "picture": "sprites/ads/real"},
    {"title": "Ghost", "picture": "sprites/ads/ghost"},
    {"title": "", "picture": "sprites/ads/real"}]}})");
  std::ostringstream out, errors;
  EXPECT_EQ(RunLint(CommonOptions{data.path(), std::nullopt, 1, std::nullopt}, out, errors), 1);
  // Ads are numbered from zero, so the second entry is ad 1 and the third is ad 2.
  EXPECT_NE(errors.str().find("house_ads.json: ad 1 ('Ghost') shows the sprite 'sprites/ads/ghost', which is not in the game data"),
            std::string::npos)
      << errors.str();
  EXPECT_NE(errors.str().find("house_ads.json: ad 2 has no title"), std::string::npos) << errors.str();
  // The title in quotes is the form a message about the first ad would use, so its absence shows
  // that the valid ad drew no complaint.
  EXPECT_EQ(errors.str().find("'Real'"), std::string::npos) << errors.str();
}

// Two files are refused for different reasons, one as broken JSON and one for its content. Both
// must appear in the report, so linting has to go on after the first refusal.
TEST(Lint, ReportsEveryRefusedFileAndFails) {
  TempDir data;
  data.Write("app.json", R"({"identifier": "com.test.lint", "version": "1.0", "productName": "Lint",
                            "firstScene": "Good"})");
  data.Write("scenes/Good.json", R"({"objects": [{"name": "Camera"}]})");
  // The text breaks off inside an object, so it fails in the JSON parser before any component is
  // looked at.
  data.Write("scenes/Broken.json", R"({"objects": [{"name": "Camera",)");
  data.Write("levels/odd.json", R"({"template": {"name": "Odd", "components": [{"type": "NoSuchThing"}]}})");

  std::ostringstream out, errors;
  EXPECT_EQ(RunLint(CommonOptions{data.path(), std::nullopt, 1, std::nullopt}, out, errors), 1);
  // The three files are the two scenes and the level template; app.json is not counted.
  EXPECT_NE(out.str().find("checked 3 files: 2 refused"), std::string::npos) << out.str();
  // The number after the file name is the line of the syntax error, which is 1 because the file
  // has a single line.
  EXPECT_NE(errors.str().find("scenes/Broken.json:1:"), std::string::npos) << errors.str();
  EXPECT_NE(errors.str().find("unknown component type 'NoSuchThing'"), std::string::npos) << errors.str();
}

// A level whose files disagree with each other in every way the checks look for.
TEST(Lint, NamesWhatALevelsScriptNeedsAndItsDataLacks) {
  // Every file here parses, so the faults lie in how they refer to each other: level to skeleton,
  // skeleton to sprite, level to question, and walkthrough to level.
  TempDir data;
  data.Write("app.json", R"({"identifier": "com.test.lint", "version": "1.0", "productName": "Lint",
                            "firstScene": "Good"})");
  // This sprite exists, so the attachment 'stick' is fine and only 'coat' points at something
  // missing.
  data.Write("sprites/pole.json", R"({"asset": "SpriteStyle", "fields": {"layers": [{"shape": "roundedRect"}]}})");
  // The skeleton has one animation, 'idle', and a slot 'leaf' with no attachment 'leaf_TURNON'.
  // Both gaps matter only because of what the level's script asks of it.
  data.Write("skeletons/scarecrow.json", R"({"asset": "SkeletonData", "fields": {
    "attachments": {"stick": "sprites/pole", "coat": "sprites/missing"},
    "slots": [{"name": "leaf"}],
    "animations": {"idle": {"duration": 1}}}})");
  // Straw and Log share a target but set different flags, isCo and isGo, so different needs apply.
  // Straw has no position and Spot lies at depth 3, so the gap of 3 exceeds its snap distance of
  // 1.5, while Log starts exactly on Spot. The hint manager sets hint1 and nothing for a second
  // step, and both pieces name the animation 'stand', which the skeleton lacks.
  data.Write("levels/dg.json", R"({"template": {"name": "Dg", "id": "level",
    "components": [{"type": "HintManager", "fields": {"hint1": "hint1"}}],
    "children": [
      {"name": "Scarecrow", "id": "scarecrow", "components": [{"type": "SkeletonAnimation", "fields": {"skeletonData": "skeletons/scarecrow"}}]},
      {"name": "Spot", "id": "spot", "position": [0, 0, 3]},
      {"name": "Hint1", "id": "hint1", "active": false},
      {"name": "Glow", "components": [{"type": "ParticleSystem", "fields": {"effect": "glitter"}}]},
      {"name": "Straw", "id": "straw", "components": [{"type": "Dg", "fields": {
        "obj": "straw", "objFit": "spot", "dis": 1.5, "hintManager": "level", "anim1": "scarecrow",
        "name1": "idle", "name2": "stand", "name3": "", "isCo": true}}]},
      {"name": "Log", "id": "log", "position": [0, 0, 3], "components": [{"type": "Dg", "fields": {
        "obj": "log", "objFit": "spot", "dis": 1.5, "hintManager": "level", "anim1": "scarecrow",
        "name1": "idle", "name2": "stand", "name3": "idle", "isGo": true}}]}]}})");
  data.Write("assets/level_list.json", R"({"asset": "DataLevel", "fields": {"entitys": ["levels/dg"]}})");
  // The Russian text is a single space, and a blank text is reported just like a missing one.
  data.Write("texts/questions.json", R"({"asset": "DataQuest", "fields": {"quests": [
    {"Id": 1, "english": "Build it", "vietnamese": "Dựng nó", "es": "Constrúyelo", "ru": " ", "fr": "Construis-le"}]}})");
  // Straw exists in the level, so the second name is the one the message must pick out.
  data.Write("walkthroughs/dg.txt", "drag Straw Nowhere\n");

  std::ostringstream out, errors;
  EXPECT_EQ(RunLint(CommonOptions{data.path(), std::nullopt, 1, std::nullopt}, out, errors), 1);
  const std::string report = errors.str();
  // Each entry is searched for anywhere in the report, so the order of messages does not matter
  // and further messages do not fail the test.
  for (const char* expected : {
           "attachment 'coat' shows sprite 'sprites/missing'",
           "the question of level 1 (levels/dg) has no ru text",
           "object 'Dg/Straw', Dg: 'sprite' is not set",
           "the hint manager on 'Dg' has no pointer for step 2",
           "object 'Dg/Log', Dg: skeleton 'skeletons/scarecrow' has no animation 'stand' (name2)",
           "'name3' names no animation",
           "skeleton 'skeletons/scarecrow' has no attachment 'leaf_TURNON' for slot 'leaf'",
           "more than its snap distance",
           "object 'Dg/Glow' plays particles of kind 'glitter'",
           "walkthroughs/dg.txt line 1: level 'Dg' has no object 'Nowhere'",
       })
    EXPECT_NE(report.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << report;
}

// What the kinds of piece rely on and a template can get wrong: contacts, sprites, clip events,
// typed references.
TEST(Lint, NamesWhatAPiecesContactsSpritesAndClipsNeed) {
  // One template carries a separate contact mistake on each of three sleds, and a clip adds
  // mistakes in the events it calls.
  TempDir data;
  data.Write("app.json", R"({"identifier": "com.test.lint", "version": "1.0", "productName": "Lint",
                            "firstScene": "Good"})");
  // This is the one sprite that exists. 'sprites/wet' and 'sprites/gone' are used below without
  // being written.
  data.Write("sprites/sled.json", R"({"asset": "SpriteStyle", "fields": {"layers": [{"shape": "roundedRect"}]}})");
  // Paths start at the object with the Animator, so "../" leads from Wobbler to its siblings.
  // Drift exists but has no Sled, Gone does not exist, and the third event is correct.
  data.Write("clips/wobble.json", R"({"asset": "AnimationClip", "fields": {"duration": 1, "events": [
    {"time": 0.5, "path": "../Drift", "component": "Sled", "method": "WaitWin"},
    {"time": 1, "path": "../Gone", "component": "Sled", "method": "WaitWin"},
    {"time": 1, "path": "../Sled", "component": "Sled", "method": "WaitWin"}]}})");
  // Sled has a collider, but neither it nor Drift has a body or a trigger, and its minX of 2 lies
  // above its maxX of -2. Skis has both collider and body, but its goal, Flag, has no collider.
  // Board has a body and a goal with a collider, but no collider of its own.
  data.Write("levels/hill.json", R"({"template": {"name": "Hill", "children": [
    {"name": "Drift", "tag": "snow", "components": [{"type": "BoxCollider2D"}]},
    {"name": "Flag", "tag": "ice"},
    {"name": "Wobbler", "components": [{"type": "Animator", "fields": {"clip": "clips/wobble"}},
                                      {"type": "SpriteRenderer", "fields": {"sprite": "sprites/gone"}}]},
    {"name": "Sled", "components": [{"type": "BoxCollider2D"},
      {"type": "Sled", "fields": {"goal": "snow", "spriteWet": "sprites/wet", "minX": 2, "maxX": -2}}]},
    {"name": "Skis", "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D"},
      {"type": "Sled", "fields": {"goal": "ice", "spriteWet": "sprites/sled"}}]},
    {"name": "Board", "components": [{"type": "Rigidbody2D"},
      {"type": "Sled", "fields": {"goal": "snow", "spriteWet": "sprites/sled"}}]}]}})");
  // A typed reference to an object without that component refuses the template.
  data.Write("levels/typed.json", R"({"template": {"name": "Typed", "children": [
    {"name": "Rock", "id": "rock"},
    {"name": "Sled", "components": [{"type": "Sled", "fields": {"anim": "rock"}}]}]}})");
  // Only the hill level is listed. The report must still name levels/typed.json, so templates are
  // checked whether or not the list mentions them.
  data.Write("assets/level_list.json", R"({"asset": "DataLevel", "fields": {"entitys": ["levels/hill"]}})");
  // All five languages have text here, so the question gives no cause for complaint.
  data.Write("texts/questions.json", R"({"asset": "DataQuest", "fields": {"quests": [
    {"Id": 1, "english": "Slide", "vietnamese": "Trượt", "es": "Desliza", "ru": "Скользи", "fr": "Glisse"}]}})");
  data.Write("walkthroughs/hill.txt", "rub Sled 3\n");

  std::ostringstream out, errors;
  EXPECT_EQ(RunLint(CommonOptions{data.path(), std::nullopt, 1, std::nullopt}, out, errors), 1);
  const std::string report = errors.str();
  for (const char* expected : {
           "object 'Hill/Sled', Sled: the rectangle [2.000000, -2.000000]",
           "object 'Hill/Sled', Sled: 'spriteWet' shows sprite 'sprites/wet', which cannot be read",
           "object 'Hill/Sled', Sled: reacts to touching an object tagged 'snow', but neither it nor any object with "
           "that tag has a Rigidbody2D",
           "object 'Hill/Sled', Sled: reacts to touching an object tagged 'snow' entering a trigger area, but neither "
           "collider is a trigger",
           "object 'Hill/Skis', Sled: reacts to touching an object tagged 'ice', but no object with that tag has a collider",
           "object 'Hill/Board', Sled: reacts to touching an object tagged 'snow', but has no collider of its own",
           "object 'Hill/Wobbler' shows sprite 'sprites/gone', which cannot be read",
           "object 'Hill/Wobbler', Animator: clip 'clips/wobble' calls Sled.WaitWin on '../Drift', which has no Sled",
           "object 'Hill/Wobbler', Animator: clip 'clips/wobble' calls Sled.WaitWin on '../Gone', which is not in the "
           "template",
           "levels/typed.json: object 'Typed/Sled', component 'Sled', field 'anim': object 'rock' has no SkeletonAnimation",
       })
    EXPECT_NE(report.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << report;
  // The path in quotes is how an event message names its target, so this cannot be confused with
  // the expected messages about 'Hill/Sled'.
  EXPECT_EQ(report.find("'../Sled'"), std::string::npos) << "that event reaches its Sled:\n" << report;
  // Skis uses the sprite that exists, so only its contact may be reported.
  EXPECT_EQ(report.find("Hill/Skis', Sled: 'spriteWet'"), std::string::npos) << report;
}

}  // namespace
}  // namespace marble::app
