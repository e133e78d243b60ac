// `marble lint` reads every scene and template and names each refused file with its reason.

#include "app/lint.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/temp_dir.h"

namespace marble::app {
namespace {

using testing::TempDir;

TEST(Lint, TheGameDataIsAccepted) {
  std::ostringstream out, errors;
  EXPECT_EQ(RunLint(CommonOptions{MARBLE_GAME_DATA_DIR, std::nullopt, 1}, out, errors), 0) << errors.str();
  EXPECT_NE(out.str().find("all accepted"), std::string::npos) << out.str();
  EXPECT_EQ(errors.str().find("warning"), std::string::npos) << errors.str();
}

// Each panel of the interface controller must stop the taps aimed at what lies beneath it.
TEST(Lint, WarnsAboutAPanelWithoutAShadeThatStopsTaps) {
  TempDir data;
  data.Write("app.json", R"({"identifier": "com.test.lint", "version": "1.0", "productName": "Lint",
                            "firstScene": "Game"})");
  auto panel = [](const std::string& name, const std::string& shade) {
    return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "active": false, "children": [)" + shade + "]}";
  };
  auto shade = [](const std::string& fields) {
    return R"({"name": "Shade", "components": [{"type": "Image", "fields": {)" + fields + "}}]}";
  };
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
  EXPECT_EQ(RunLint(CommonOptions{data.path(), std::nullopt, 1}, out, errors), 0) << "a warning refuses nothing";
  EXPECT_NE(out.str().find("all accepted, 4 warnings"), std::string::npos) << out.str();
  for (const char* panelName : {"Canvas/Open'", "Canvas/Small'", "Canvas/Aside'", "Canvas/Hidden'"})
    EXPECT_NE(errors.str().find(std::string("warning: ") + data.path().string() + "/scenes/Game.json: the panel '" +
                                panelName),
              std::string::npos)
        << panelName << " in:\n" << errors.str();
  EXPECT_EQ(errors.str().find("Canvas/Held"), std::string::npos) << errors.str();
}

TEST(Lint, ReportsEveryRefusedFileAndFails) {
  TempDir data;
  data.Write("app.json", R"({"identifier": "com.test.lint", "version": "1.0", "productName": "Lint",
                            "firstScene": "Good"})");
  data.Write("scenes/Good.json", R"({"objects": [{"name": "Camera"}]})");
  data.Write("scenes/Broken.json", R"({"objects": [{"name": "Camera",)");
  data.Write("levels/odd.json", R"({"template": {"name": "Odd", "components": [{"type": "NoSuchThing"}]}})");

  std::ostringstream out, errors;
  EXPECT_EQ(RunLint(CommonOptions{data.path(), std::nullopt, 1}, out, errors), 1);
  EXPECT_NE(out.str().find("checked 3 files: 2 refused"), std::string::npos) << out.str();
  EXPECT_NE(errors.str().find("scenes/Broken.json:1:"), std::string::npos) << errors.str();
  EXPECT_NE(errors.str().find("unknown component type 'NoSuchThing'"), std::string::npos) << errors.str();
}

// A level whose files disagree with each other in every way the checks look for.
TEST(Lint, NamesWhatALevelsScriptNeedsAndItsDataLacks) {
  TempDir data;
  data.Write("app.json", R"({"identifier": "com.test.lint", "version": "1.0", "productName": "Lint",
                            "firstScene": "Good"})");
  data.Write("sprites/pole.json", R"({"asset": "SpriteStyle", "fields": {"layers": [{"shape": "roundedRect"}]}})");
  data.Write("skeletons/scarecrow.json", R"({"asset": "SkeletonData", "fields": {
    "attachments": {"stick": "sprites/pole", "coat": "sprites/missing"},
    "slots": [{"name": "leaf"}],
    "animations": {"idle": {"duration": 1}}}})");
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
  data.Write("texts/questions.json", R"({"asset": "DataQuest", "fields": {"quests": [
    {"Id": 1, "english": "Build it", "vietnamese": "Dựng nó", "es": "Constrúyelo", "ru": " ", "fr": "Construis-le"}]}})");
  data.Write("walkthroughs/dg.txt", "drag Straw Nowhere\n");

  std::ostringstream out, errors;
  EXPECT_EQ(RunLint(CommonOptions{data.path(), std::nullopt, 1}, out, errors), 1);
  const std::string report = errors.str();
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

}  // namespace
}  // namespace marble::app
