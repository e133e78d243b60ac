// The painter's shortcuts (sprites painted at exactly their size and drawn one to one, fixed turns
// made once, the still scenery composited into one picture, the opaque sky, frames that show
// nothing new left as they are) must look like plain drawing, where every sprite is scaled and
// turned as it is drawn: real scenes of the shipped game are drawn both ways at the same moment
// and compared pixel by pixel.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game_session.h"
#include "core/game_controller.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/sdl_libraries.h"
#include "tests/support/temp_dir.h"

namespace marble::desktop {
namespace {

using marble::testing::TempDir;

// How far two pictures of the same moment are apart. Painting a sprite at its exact size instead
// of scaling a larger one down, and landing it on whole pixels, moves edges by up to a pixel and
// sharpens them; so each pixel is set against the nearest match among its neighbours in the
// other picture (the largest channel difference, 0..255).
struct Difference {
  double mean = 0;       // of the nearest matches
  double farShare = 0;   // of the pixels with no neighbour within a quarter of the range
};

class Rgba {
 public:
  explicit Rgba(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    surface_ = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
  }
  ~Rgba() { SDL_FreeSurface(surface_); }
  Rgba(const Rgba&) = delete;
  Rgba& operator=(const Rgba&) = delete;
  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  int At(int x, int y, int channel) const {
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    return static_cast<const std::uint8_t*>(surface_->pixels)[y * surface_->pitch + x * 4 + channel];
  }

 private:
  SDL_Surface* surface_;
};

Difference Compare(const std::filesystem::path& a, const std::filesystem::path& b) {
  const Rgba first(a), second(b);
  if (!first.loaded() || !second.loaded() || first.width() != second.width() || first.height() != second.height())
    return {255, 1};
  double sum = 0;
  long long far = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x) {
      int nearest = 255;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int most = 0;
          for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(first.At(x, y, c) - second.At(x + dx, y + dy, c)));
          nearest = std::min(nearest, most);
        }
      sum += nearest;
      far += nearest > 64 ? 1 : 0;
    }
  const double pixels = static_cast<double>(first.width()) * first.height();
  return {sum / pixels, static_cast<double>(far) / pixels};
}

int TemplateIndex(const std::string& level) {
  std::ifstream in(std::filesystem::path(MARBLE_GAME_DATA_DIR) / "assets/level_list.json");
  const auto list = nlohmann::json::parse(in)["fields"]["entitys"];
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == level) return static_cast<int>(i);
  return -1;
}

struct Moment {
  const char* name;
  const char* level;   // a template of the level list, or none for the first scene
  double seconds;      // game time drawn, a frame at a time, before the comparison
  bool win = false;    // the level is won after a second: confetti, then the win panel
};

class DrawingShortcuts : public ::testing::TestWithParam<Moment> {};

// A shipped level open on a 540 x 960 off-screen picture.
struct LevelOnScreen {
  explicit LevelOnScreen(const char* level) {
    options.gameData = MARBLE_GAME_DATA_DIR;
    options.dataDir = player.path();
    session = std::make_unique<app::GameSession>(options, std::make_unique<engine::SwitchableNetwork>(), 540, 960);
    session->OpenScene("MainMenu");
    session->engine().RunFrame(1.0 / 60);
    GameController::Instance->ChooseLevel(TemplateIndex(level));
  }
  engine::Engine& engine() { return session->engine(); }
  TempDir player;
  app::CommonOptions options;
  SdlLibraries sdl{false};
  GameWindow window{{"test", 540, 960, false, true}};
  std::unique_ptr<app::GameSession> session;
};

// Frames that draw again only what changed add up to the frame drawn whole: a level whose
// characters move, and the same level's confetti flying over all of it.
TEST(PartialFrames, AddUpToTheWholeFrame) {
  for (const bool win : {false, true}) {
    LevelOnScreen level("levels/drag14a");
    TempDir pictures;
    long long fewest = 540 * 960;
    for (int frame = 0; frame < 120; ++frame) {
      if (win && frame == 30) GameController::Instance->m_WinAction();
      level.engine().RunFrame(1.0 / 60);
      level.window.Draw(level.engine());
      if (frame > 5) fewest = std::min(fewest, level.window.painter().compositor().redrawnPixels());
    }
    EXPECT_LT(fewest, 540 * 960 / 2) << "no frame drew only a part of the screen";
    level.window.SavePng(pictures / "partial.png");
    level.window.painter().Forget();
    level.window.Draw(level.engine());
    EXPECT_EQ(level.window.painter().compositor().redrawnPixels(), 540 * 960);
    level.window.SavePng(pictures / "whole.png");
    const Difference d = Compare(pictures / "partial.png", pictures / "whole.png");
    EXPECT_LT(d.mean, 0.2) << (win ? "with confetti" : "idle");
    EXPECT_LT(d.farShare, 0.0005) << (win ? "with confetti" : "idle");
  }
}

// With a painting budget a level's first frame is spread over a few: frames that still miss
// textures are not shown, each paints at least one texture or one band of rows of its backdrop,
// and the first frame shown is whole, the backdrop painted in bands as it is in one go.
TEST(PaintBudget, SpreadsALevelsFirstPaintingOverFramesAndShowsItWhole) {
  LevelOnScreen level("levels/drag14a");
  level.window.painter().SetPaintBudget(std::chrono::milliseconds(0));
  level.engine().RunFrame(1.0 / 60);
  int left = 0;
  const TextureCache& textures = level.window.painter().textures();
  const std::size_t bandsBefore = textures.bands();
  std::size_t painted = textures.made() + textures.bands();
  for (; left < 100; ++left) {
    level.window.Draw(level.engine());
    if (level.window.painter().framesLeft() == 0) break;
    const std::size_t now = textures.made() + textures.bands();
    EXPECT_GT(now, painted) << "a frame left for later painted nothing";
    painted = now;
  }
  EXPECT_GT(left, 0) << "the level's first frame painted everything at once";
  EXPECT_LE(left, 30) << "frames were left unshown past the limit";
  EXPECT_GT(textures.bands() - bandsBefore, 1u) << "the backdrop was painted in one go";
  TempDir pictures;
  level.window.SavePng(pictures / "spread.png");
  level.window.painter().ScreenResized();  // every texture painted again, now in one go each
  level.window.painter().SetPaintBudget(std::nullopt);
  level.window.Draw(level.engine());
  level.window.SavePng(pictures / "at_once.png");
  const Difference same = Compare(pictures / "spread.png", pictures / "at_once.png");
  EXPECT_LT(same.mean, 0.01);
  EXPECT_EQ(same.farShare, 0);
  level.window.painter().SetPlain(true);
  level.window.Draw(level.engine());
  level.window.SavePng(pictures / "plain.png");
  const Difference d = Compare(pictures / "spread.png", pictures / "plain.png");
  EXPECT_LT(d.mean, 1.5);
  EXPECT_LT(d.farShare, 0.002);
}

// Heads that swing keep the copies turned for each step of the swing: once a swing has gone by,
// the next ones make no texture and no copy is turned as it is drawn.
TEST(SwingingSprites, AreTurnedOnceForEachStepOfTheSwing) {
  LevelOnScreen level("levels/drag27a");
  const auto frames = [&](double seconds) {
    int turned = 0;
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      level.engine().RunFrame(1.0 / 60);
      level.window.Draw(level.engine());
      turned += level.window.painter().compositor().turnedCopies();
    }
    return turned;
  };
  frames(4);  // the hungry swing lasts 1.6 s
  const std::size_t made = level.window.painter().textures().made();
  EXPECT_EQ(frames(1.6), 0) << "a copy was turned as it was drawn";
  EXPECT_EQ(level.window.painter().textures().made(), made) << "a swing made textures again";
}

TEST_P(DrawingShortcuts, LookLikePlainDrawing) {
  const Moment& moment = GetParam();
  TempDir player, pictures;
  app::CommonOptions options;
  options.gameData = MARBLE_GAME_DATA_DIR;
  options.dataDir = player.path();
  SdlLibraries sdl(false);
  GameWindow window({"test", 540, 960, false, true});
  app::GameSession session(options, std::make_unique<engine::SwitchableNetwork>(), 540, 960);
  engine::Engine& engine = session.engine();
  if (moment.level) {
    const int index = TemplateIndex(moment.level);
    ASSERT_GE(index, 0) << moment.level << " is not in the level list";
    session.OpenScene("MainMenu");
    engine.RunFrame(1.0 / 60);
    GameController::Instance->ChooseLevel(index);
  } else {
    session.OpenScene(session.app().firstScene);
  }
  std::size_t drawn = 0;
  for (double t = 0; t < moment.seconds; t += 1.0 / 60) {
    if (moment.win && t >= 1 && t < 1 + 1.0 / 60) GameController::Instance->m_WinAction();
    engine.RunFrame(1.0 / 60);
    window.Draw(engine);
    drawn = std::max(drawn, window.painter().compositor().composited());
  }
  // MARBLE_SCREENSHOT_DIR keeps both pictures, to look at a difference.
  const char* keep = std::getenv("MARBLE_SCREENSHOT_DIR");
  const std::filesystem::path folder = keep && *keep ? std::filesystem::path(keep) : pictures.path();
  const std::filesystem::path fast = folder / (std::string(moment.name) + "_fast.png"),
                              plain = folder / (std::string(moment.name) + "_plain.png");
  window.SavePng(fast);
  window.painter().SetPlain(true);
  window.Draw(engine);
  window.painter().SetPlain(false);
  window.SavePng(plain);

  const Difference d = Compare(fast, plain);
  EXPECT_LT(d.mean, 1.5) << moment.name;
  EXPECT_LT(d.farShare, 0.002) << moment.name;
  if (moment.level) {
    // The sky and at least the scenery right above it, up to the first piece that moves.
    EXPECT_GE(drawn, 2u) << "the still scenery of " << moment.name << " was never composited";
  }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedScenes, DrawingShortcuts,
    ::testing::Values(Moment{"splash", nullptr, 0.5}, Moment{"first_level", "levels/drag0a", 1.5},
                      Moment{"concert", "levels/drag14a", 1.5}, Moment{"concert_confetti", "levels/drag14a", 1.5, true},
                      Moment{"concert_win_panel", "levels/drag14a", 3.5, true}, Moment{"zoo", "levels/drag27a", 2.5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace marble::desktop
