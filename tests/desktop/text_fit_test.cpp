// Every text of the game fits its box in every language, at a size no smaller than its label
// allows: every interface text of every scene, and every question row (new rows are picked up from
// the game data as they are added). Measured as drawn on the narrowest screen the game is made for,
// with the fonts the player's machine has.
#include "platform/desktop/text_fit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/game_data.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/sdl_libraries.h"
#include "tests/support/game_scene_fixture.h"

namespace marble::desktop {
namespace {

constexpr int kWidth = 900, kHeight = 2100;  // 9:21: the question's box is narrowest here
// The question row's field for each language index.
constexpr const char* kQuestionFields[] = {"english", "vietnamese", "es", "ru", "fr"};

class TextFitTest : public testing::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // The splash is there already.
    std::filesystem::copy(std::filesystem::path(MARBLE_GAME_DATA_DIR) / "scenes/Loading.json",
                          data.path() / "scenes/Loading.json");
  }

  // Shows everything under the canvas, every panel at once: what is measured is each label's box.
  void ShowEverything(engine::GameObject& object) {
    object.SetActive(true);
    for (const auto& child : object.children()) ShowEverything(*child);
  }

  // Checks each text the open scenes draw; `only` narrows it to one label.
  void ExpectTextsFit(const std::string& what, const engine::RichTextLabel* only = nullptr) {
    list.Build(*game);
    int measured = 0;
    for (const DrawItem& item : list.items()) {
      if (item.kind != DrawItem::Kind::Text || item.label->text().empty() || (only && item.label != only)) continue;
      ++measured;
      const int boxWidth = static_cast<int>(std::lround(item.size.x)), boxHeight = static_cast<int>(std::lround(item.size.y));
      const FittedText fitted = FitLabelText(fonts, *item.label, item.unitPixels, boxWidth, boxHeight);
      ASSERT_TRUE(fitted.surface) << item.label->gameObject().Path();
      EXPECT_TRUE(fitted.fits) << what << ": '" << item.label->text() << "' in " << item.label->gameObject().Path()
                               << " does not fit its box of " << boxWidth << " x " << boxHeight
                               << " px even at its smallest size: it takes " << fitted.surface->w << " x "
                               << fitted.surface->h << " px at " << fitted.pixels << " px";
      ++checked;
    }
    if (only) {
      EXPECT_EQ(measured, 1) << what << ": the label is not drawn";
    }
  }

  SdlLibraries sdl{false};
  Fonts fonts;
  DrawList list;
  int checked = 0;
};

TEST_F(TextFitTest, EveryInterfaceTextAndEveryQuestionFitsInAllFiveLanguages) {
  std::ifstream file(std::filesystem::path(MARBLE_GAME_DATA_DIR) / "texts/questions.json");
  const nlohmann::json rows = nlohmann::json::parse(file)["fields"]["quests"];
  ASSERT_FALSE(rows.empty());
  for (int language = 0; language < 5; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    StartGame();
    GameData::Language = language;
    GameData::HighestQuizText = 120;  // the widest level number the label shows
    game->SetScreenSize(kWidth, kHeight);
    for (const char* scene : {"Splash", "Loading"}) {
      game->OpenScene(scene);
      Frames(1);
      ExpectTextsFit(scene);
    }
    OpenGame();
    ShowEverything(ObjectAt("Canvas"));
    Frames(2);
    ExpectTextsFit("the game screen");

    auto& question = label("Canvas/PanelGamePlay/QuestionLabel");
    for (const auto& row : rows) {
      question.SetText(row.value(kQuestionFields[language], ""));
      ExpectTextsFit("question " + std::to_string(row.value("Id", 0)), &question);
    }
  }
  EXPECT_GT(checked, 5 * static_cast<int>(rows.size()));
  for (const std::string& error : Errors())
    EXPECT_EQ(error.find("is not installed"), std::string::npos) << error << " (scripts/install-deps.sh installs the fonts)";
}

}  // namespace
}  // namespace marble::desktop
