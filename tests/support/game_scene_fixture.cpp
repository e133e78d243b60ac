/*
 * Builds a small playable game in the test's temporary data folder and opens it through its real
 * scenes. Shipped scenes, fonts, texts and sounds are copied in, while levels and questions are
 * generated as JSON, each level being won by one press on its TapToWin piece. SetUp prepares three
 * such levels; a test may replace them through the Use methods, which rewrite the files, and
 * should do so before OpenGame loads the scenes.
 */
#include "tests/support/game_scene_fixture.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace marble::testing {

namespace {

// A tap piece: a press on it wins the level, as a level's last piece would.
class TapToWin : public Component {
 public:
  // A press does nothing while isOnSetting is true or no win action is set. The controller must
  // already exist when the piece is pressed.
  void OnMouseDown() override {
    GameController& game = *GameController::Instance;
    if (!game.isOnSetting && game.m_WinAction) game.m_WinAction();
  }
};
MARBLE_COMPONENT(TapToWin)

void CopyShipped(const std::filesystem::path& to, const std::string& part) {
  const std::filesystem::path from = std::filesystem::path(MARBLE_GAME_DATA_DIR) / part;
  // The copy does not create missing parent folders, so they are made first. The recursive option
  // lets one call take a single file or a whole folder.
  std::filesystem::create_directories((to / part).parent_path());
  std::filesystem::copy(from, to / part, std::filesystem::copy_options::recursive);
}

}  // namespace

// With steps = 2 the level gets inactive children Hint1 and Hint2 with ids hint1 and hint2, and
// HintManager fields of the same names refer to those ids. Names and ids must therefore change
// together.
std::string TapLevelTemplate(const std::string& name, int steps) {
  nlohmann::json pointers = nlohmann::json::array(), fields = nlohmann::json::object();
  for (int k = 1; k <= steps; ++k) {
    pointers.push_back({{"name", "Hint" + std::to_string(k)}, {"id", "hint" + std::to_string(k)}, {"active", false}});
    fields["hint" + std::to_string(k)] = "hint" + std::to_string(k);
  }
  nlohmann::json level = {
      {"name", name},
      {"children",
       {{{"name", "Piece"},
         {"components",
          {{{"type", "BoxCollider2D"}, {"fields", {{"size", {2, 2}}}}}, {{"type", "TapToWin"}}}}},
        {{"name", "Hints"},
         {"components", {{{"type", "HintManager"}, {"fields", fields}}}},
         {"children", pointers}}}}};
  return nlohmann::json({{"template", level}}).dump(2);
}

// Ids count from 1 but the texts from 0: the first row has Id 1 and "en 0".
std::string QuestionRows(int count) {
  nlohmann::json rows = nlohmann::json::array();
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    rows.push_back({{"Id", i + 1}, {"english", "en " + n}, {"vietnamese", "vi " + n}, {"es", "es " + n},
                    {"ru", "ru " + n}, {"fr", "fr " + n}});
  }
  return nlohmann::json({{"asset", "DataQuest"}, {"fields", {{"quests", rows}}}}).dump(2);
}

void GameSceneFixture::SetUp() {
  GameFixture::SetUp();
  for (const char* part : {"scenes/Splash.json", "scenes/MainMenu.json", "fonts", "texts/strings.json",
                           "texts/notifications.json", "sounds", "ads"})
    CopyShipped(data.path(), part);
  UseTapLevels(3);
}

// A count of 3 writes level0 to level2. The list holds the names without ".json", though the files
// have it.
void GameSceneFixture::UseTapLevels(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    data.Write("levels/level" + std::to_string(i) + ".json", TapLevelTemplate("Level" + std::to_string(i)));
    names.push_back("levels/level" + std::to_string(i));
  }
  UseLevels(names);
}

void GameSceneFixture::UseLevels(const std::vector<std::string>& templates, int questionRows) {
  data.Write("assets/level_list.json",
             nlohmann::json({{"asset", "DataLevel"}, {"fields", {{"entitys", templates}}}}).dump(2));
  // A negative questionRows means one row for each level; zero gives an empty list.
  data.Write("texts/questions.json", QuestionRows(questionRows < 0 ? static_cast<int>(templates.size()) : questionRows));
}

void GameSceneFixture::UseShippedLevels() {
  for (const char* part : {"assets/level_list.json", "texts/questions.json", "levels", "skeletons", "sprites", "clips"}) {
    // The generated files must go first, because the copy fails on a file that already exists.
    std::filesystem::remove_all(data.path() / part);
    CopyShipped(data.path(), part);
  }
}

// A file that cannot be opened reads as empty input, and the parser then throws.
nlohmann::json GameSceneFixture::ShippedJson(const std::string& file) {
  std::ifstream in(std::filesystem::path(MARBLE_GAME_DATA_DIR) / file);
  return nlohmann::json::parse(in);
}

void GameSceneFixture::OpenGame(bool runFirstFrame) {
  // A game the test has started itself is kept, so its engine can be set up before the scenes
  // open.
  if (!game) StartGame();
  game->OpenScene("Splash");  // its creation steps make the root, kept across the load, as a launch does
  game->OpenScene("MainMenu");
  if (runFirstFrame) Frames(1);
}

}  // namespace marble::testing
