// Off-screen pictures of the real game: the first level's screen, the win panel and the level
// list, drawn with no display. Set MARBLE_SCREENSHOT_DIR to keep the pictures (docs/screenshots
// is made that way).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/play_window.h"
#include "core/game_controller.h"
#include "core/game_data.h"
#include "platform/localization.h"
#include "tests/support/temp_dir.h"
#include "ui/language_index.h"
#include "ui/ui_controller.h"

namespace marble::app {
namespace {

using marble::testing::TempDir;

// A screen region in pixels, y down.
struct Box {
  int left, top, width, height;
};

// The label's box on the game screen, from its canvas placement.
Box LabelBox(engine::Engine& engine, const std::string& path) {
  const engine::GameObject& object = *engine.FindByPath(path, true);
  const auto& label = *object.GetComponent<engine::RichTextLabel>();
  const engine::Canvas& canvas = *engine.FindByPath("Canvas", true)->GetComponent<engine::Canvas>();
  const engine::Vec3 local = canvas.transform().InverseTransformPoint(object.transform().position());
  const engine::Vec2 center = canvas.CanvasToScreen({local.x, local.y});
  const float ppu = canvas.PixelsPerUnit();
  const int width = static_cast<int>(label.size.x * ppu), height = static_cast<int>(label.size.y * ppu);
  return {static_cast<int>(center.x) - width / 2, engine.screenHeight() - static_cast<int>(center.y) - height / 2, width,
          height};
}

class Picture {
 public:
  explicit Picture(const std::filesystem::path& file) : surface_(IMG_Load(file.c_str())) {
    if (surface_) {
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(surface_);
      surface_ = rgba;
    }
  }
  ~Picture() { SDL_FreeSurface(surface_); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  const std::uint8_t* At(int x, int y) const {
    return static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  }
  // Pixels of the game's dark text colour (deep navy) within the box.
  int DarkPixels(Box box) const {
    int dark = 0;
    for (int y = std::max(box.top, 0); y < std::min(box.top + box.height, height()); ++y)
      for (int x = std::max(box.left, 0); x < std::min(box.left + box.width, width()); ++x) {
        const std::uint8_t* p = At(x, y);
        if (p[0] < 90 && p[1] < 100 && p[2] < 140 && p[2] > p[0]) ++dark;
      }
    return dark;
  }
  int DistinctColours() const {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < height(); y += 2)
      for (int x = 0; x < width(); x += 2) {
        const std::uint8_t* p = At(x, y);
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      }
    return static_cast<int>(colours.size());
  }

 private:
  SDL_Surface* surface_;
};

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(MARBLE_GAME_DATA_DIR, gameData.path(), std::filesystem::copy_options::recursive);
    std::filesystem::copy(std::filesystem::path(MARBLE_TEST_SOURCE_DIR) / "desktop/level_one", gameData.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    options.common.gameData = gameData.path();
    options.common.dataDir = player.path();
  }

  // Takes a picture after `seconds`; returns where it is.
  std::filesystem::path Shoot(const std::string& name, double seconds, const FrameHook& hook = {}) {
    const char* keep = std::getenv("MARBLE_SCREENSHOT_DIR");
    const std::filesystem::path file = (keep && *keep ? std::filesystem::path(keep) : pictures.path()) / (name + ".png");
    options.screenshot = file;
    options.after = seconds;
    std::ostringstream errors;
    EXPECT_EQ(RunScreenshot(options, errors, hook), 0) << errors.str();
    log = errors.str();
    return file;
  }

  TempDir gameData, player, pictures;
  PlayOptions options;
  std::string log;
};

TEST_F(ScreenshotTest, TheFirstLevelShowsItsSceneQuestionAndLevelLabel) {
  Box question{}, level{};
  const auto file = Shoot("level", 4, [&](engine::Engine& engine) {
    if (engine.activeScene()->name() == "MainMenu") {
      question = LabelBox(engine, "Canvas/PanelGamePlay/QuestionLabel");
      level = LabelBox(engine, "Canvas/PanelGamePlay/LevelLabel");
    }
    return true;
  });
  const Picture picture(file);
  ASSERT_TRUE(picture.loaded()) << file;
  EXPECT_EQ(picture.width(), 540);
  EXPECT_EQ(picture.height(), 960);
  EXPECT_GT(picture.DistinctColours(), 200) << "a blank or flat picture";
  // Text covers part of its box with the dark text colour, and the sky around it has none.
  for (const Box box : {question, level}) {
    const int dark = picture.DarkPixels(box);
    EXPECT_GT(dark, box.width * box.height / 60) << "no text drawn at " << box.left << ", " << box.top;
    EXPECT_LT(dark, box.width * box.height / 2);
  }
  EXPECT_EQ(picture.DarkPixels({0, question.top + question.height + 10, 540, 150}), 0) << "dark pixels under the question";
  EXPECT_EQ(log.find("cannot"), std::string::npos) << log;
}

TEST_F(ScreenshotTest, TheLoadingScreenShowsItsBarPartlyFilled) {
  const auto file = Shoot("loading", 2.0);
  const Picture picture(file);
  ASSERT_TRUE(picture.loaded());
  // The bar's row: green fill on the left of the track, white track on the right.
  const int row = 960 / 2 + 220;  // the bar lies 440 canvas units below the centre, half a pixel each
  const std::uint8_t* left = picture.At(120, row);
  const std::uint8_t* right = picture.At(440, row);
  EXPECT_GT(left[1], left[0] + 60) << "green fill at the left";
  EXPECT_GT(right[0], 200) << "white track at the right";
}

// Wins the level once the game screen has been up a while.
bool WinAfterFourSeconds(engine::Engine& engine) {
  if (engine.activeScene()->name() == "MainMenu" && engine.clock().realtime > 4 && !GameController::Instance->isOnSetting)
    GameController::Instance->m_WinAction();
  return true;
}

TEST_F(ScreenshotTest, TheWinThrowsConfettiOverTheLevel) {
  const Picture before(Shoot("level", 4));
  const Picture during(Shoot("confetti", 5.2, WinAfterFourSeconds));
  ASSERT_TRUE(before.loaded() && during.loaded());
  // Paper pieces are strongly coloured; the sky and the labels are not.
  const auto vivid = [](const Picture& p) {
    int count = 0;
    for (int y = 0; y < p.height() / 2; ++y)
      for (int x = 0; x < p.width(); ++x) {
        const std::uint8_t* c = p.At(x, y);
        if (std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 120) ++count;
      }
    return count;
  };
  EXPECT_GT(vivid(during), vivid(before) + 500);
}

TEST_F(ScreenshotTest, TheWinPanelIsDrawnOverTheLevel) {
  const auto win = Shoot("win", 7, WinAfterFourSeconds);
  const Picture winPicture(win);
  ASSERT_TRUE(winPicture.loaded());
  const std::uint8_t* card = winPicture.At(270, 480 - 60);  // the white card above its button
  EXPECT_GT(card[0], 230);
  EXPECT_GT(card[2], 230);
  const std::uint8_t* shade = winPicture.At(20, 800);  // the dark shade around it, above the banner strip
  EXPECT_LT(shade[0], 140);
}

// Canvas units to the 540 x 960 picture's pixels (half a pixel a unit, y down from the middle).
const std::uint8_t* AtCanvas(const Picture& picture, float x, float y) {
  return picture.At(static_cast<int>(270 + x / 2), static_cast<int>(480 - y / 2));
}
bool Green(const std::uint8_t* c) { return c[1] > 150 && c[0] < 140 && c[2] < 150; }
bool Grey(const std::uint8_t* c) { return c[0] > 140 && c[2] > c[0] && c[1] > 140 && c[2] - c[1] < 40; }

// The pictures show a player's real state: what an earlier run chose is stored before this one
// starts, in the game's store and in the localization package alike.
bool BeforeTheGameScene(engine::Engine& engine) { return engine.activeScene()->name() != "MainMenu"; }
void ChooseLanguageAsAnEarlierRunDid(std::int32_t index) {
  GameData::Language = index;
  engine::Localization::Current().SetCurrentLanguage(kLanguageNames[static_cast<std::size_t>(index)]);
}

TEST_F(ScreenshotTest, TheLevelListMarksTheLevelBeingPlayedAndTheLevelsReached) {
  // The shipped list, with a player at level 7, as an earlier run left them.
  for (const char* file : {"assets/level_list.json", "texts/questions.json"})
    std::filesystem::copy_file(std::filesystem::path(MARBLE_GAME_DATA_DIR) / file, gameData.path() / file,
                               std::filesystem::copy_options::overwrite_existing);
  const auto file = Shoot("level_list", 4.5, [](engine::Engine& engine) {
    if (BeforeTheGameScene(engine)) {
      GameData::HighestQuiz = 6;
      GameData::HighestQuizText = 7;
    } else if (!UiController::Instance().panelListLevel->activeSelf()) {
      UiController::Instance().panelListLevel->SetActive(true);
    }
    return true;
  });
  const Picture picture(file);
  ASSERT_TRUE(picture.loaded());
  // Tiles of four columns, 240 units apart, the first at (-360, 470); sampled beside the number.
  const auto tile = [&picture](int number) {
    const int slot = (number - 1) % 20;
    return AtCanvas(picture, -360.0f + 240.0f * static_cast<float>(slot % 4) - 60,
                    470.0f - 240.0f * static_cast<float>(slot / 4) - 30);
  };
  const auto orange = [](const std::uint8_t* c) { return c[0] > 200 && c[0] > c[1] + 50 && c[2] < 100; };
  const auto pale = [](const std::uint8_t* c) { return c[2] > 170 && c[2] > c[0] + 20 && c[0] > 130; };
  for (int number : {1, 6}) EXPECT_TRUE(orange(tile(number))) << "level " << number << " reached";
  EXPECT_TRUE(Green(tile(7))) << "the level being played";
  for (int number : {8, 20}) EXPECT_TRUE(pale(tile(number))) << "level " << number << " still ahead";
  // The first page: an arrow to the next one, none back.
  const std::uint8_t* next = AtCanvas(picture, 300 - 40, -660);
  const std::uint8_t* previous = AtCanvas(picture, -300 - 40, -660);
  EXPECT_TRUE(next[2] > 200 && next[0] < 160) << "the blue next-page arrow";
  EXPECT_TRUE(previous[0] > 200 && previous[1] > 200 && previous[2] > 200) << "the card where no arrow is";
}

TEST_F(ScreenshotTest, TheSettingsPanelShowsEachSwitchAsItStandsAndTheLanguagesFlag) {
  const auto file = Shoot("settings", 4.5, [](engine::Engine& engine) {
    if (BeforeTheGameScene(engine)) {
      GameData::Music = false;
      ChooseLanguageAsAnEarlierRunDid(1);
    } else if (!UiController::Instance().panelSetting->activeSelf()) {
      UiController::Instance().panelSetting->SetActive(true);
    }
    return true;
  });
  const Picture picture(file);
  ASSERT_TRUE(picture.loaded());
  // The switches sit 270 units right of the card's middle; music is off, sound and vibration on.
  EXPECT_TRUE(Grey(AtCanvas(picture, 270, 390))) << "music off";
  EXPECT_TRUE(Green(AtCanvas(picture, 270, 230))) << "sound on";
  EXPECT_TRUE(Green(AtCanvas(picture, 270, 70))) << "vibration on";
  const std::uint8_t* flag = AtCanvas(picture, 270 - 60, -90);  // beside the Vietnamese star
  EXPECT_GT(flag[0], 180);
  EXPECT_LT(flag[1], 80) << "the red of the Vietnamese flag";
}

TEST_F(ScreenshotTest, TheRatePromptOffersARatingAndNotNow) {
  bool stored = false;
  const auto file = Shoot("rate", 4.5, [&stored](engine::Engine& engine) {
    // Before the game scene's first frame: level number 5 opens the prompt.
    if (!stored && engine.activeScene()->name() == "MainMenu") GameData::HighestQuizText = 5;
    stored = stored || engine.activeScene()->name() == "MainMenu";
    return true;
  });
  const Picture picture(file);
  ASSERT_TRUE(picture.loaded());
  EXPECT_TRUE(Green(AtCanvas(picture, -220, -180))) << "the rate button";
  const std::uint8_t* later = AtCanvas(picture, -220, -340);
  EXPECT_GT(later[2], 200);
  EXPECT_LT(later[0], 150) << "the blue Not now button";
}

TEST_F(ScreenshotTest, TheLanguagePanelTicksTheStoredLanguage) {
  std::string labelFont;
  const auto file = Shoot("languages", 4.5, [&labelFont](engine::Engine& engine) {
    if (BeforeTheGameScene(engine)) {
      ChooseLanguageAsAnEarlierRunDid(kRussian);
    } else if (!UiController::Instance().panelLangues->activeSelf()) {
      UiController::Instance().panelLangues->SetActive(true);
      labelFont = engine.FindByPath("Canvas/PanelLanguages/Card/Title", true)->GetComponent<engine::RichTextLabel>()->font().name();
    }
    return true;
  });
  const Picture picture(file);
  ASSERT_TRUE(picture.loaded());
  // Rows from English at the top, 180 units apart; the ticks sit 300 units right of the middle
  // (looked at up and left of the white check mark).
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(Green(AtCanvas(picture, 300 - 22, 390 - 180 * row + 22)), row == 3) << "row " << row;
  EXPECT_EQ(labelFont, "fonts/Russian") << "a Russian player's labels are drawn in the font with Cyrillic letters";
}

TEST_F(ScreenshotTest, APictureThatCannotBeWrittenIsReportedWithItsFile) {
  options.screenshot = pictures.path() / "no/such/folder/shot.png";
  options.after = 0.1;
  std::ostringstream errors;
  EXPECT_EQ(RunScreenshot(options, errors), 1);
  EXPECT_NE(errors.str().find("cannot write the picture " + options.screenshot->string()), std::string::npos)
      << errors.str();
}

}  // namespace
}  // namespace marble::app
