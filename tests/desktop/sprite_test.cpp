/*
 * Checks sprite styles from their asset files down to painted pixels. Reading goes through an
 * AssetDatabase and SpriteLibrary::Read, which returns a style or throws a DataError: the shipped
 * sprites must load, and broken ones must fail with a message that helps to mend them. Painting is
 * tested apart from files, with layers built by hand, drawn on a 40 x 40 Bitmap and judged by the
 * alpha of chosen pixels. Rows count downwards from the top.
 */
#include <gtest/gtest.h>

#include "platform/desktop/raster.h"
#include "platform/desktop/sprite_library.h"
#include "tests/support/temp_dir.h"

namespace marble::desktop {
namespace {

using marble::testing::TempDir;

TEST(SpriteTest, EveryShippedSpriteReadsAndPaints) {
  engine::AssetDatabase assets(MARBLE_GAME_DATA_DIR);
  const auto names = assets.List("sprites");
  EXPECT_GE(names.size(), 15u);
  for (const std::string& name : names) {
    std::shared_ptr<const SpriteStyle> style;
    EXPECT_NO_THROW(style = SpriteLibrary::Read(assets, name)) << name;
    // A sprite that failed to read leaves the pointer null; it is already reported, and the loop
    // goes on to the remaining names.
    if (!style) continue;
    Bitmap bitmap(48, 48);
    for (const SpriteLayer& layer : style->layers) bitmap.PaintShape(layer);
  }
}

TEST(SpriteTest, ABrokenOrMissingSpriteIsRefusedNamingTheFileAndWhatIsWrong) {
  TempDir data;
  struct Case {
    std::string file;  // empty: no file at all
    std::string says;
  };
  // The case that expects just the file name is JSON with its last brace missing, so the rest of
  // that message is left open.
  const std::vector<Case> cases = {
      {"", "there is no asset named 'sprites/x'"},
      {R"({"asset": "SpriteStyle", "fields": {"layers": [{"shape": "blob"}]}})",
       "layers[0]: the shape 'blob' is not one of none, roundedRect, circle, star, ring, polygon"},
      {R"({"asset": "SpriteStyle", "fields": {"layers": [{"shape": "circle"}, {"shape": "polygon", "points": [[0, 0], [1, 1]]}]}})",
       "layers[1]: a polygon needs at least 3 points"},
      {R"({"asset": "SpriteStyle", "fields": {"layers": [{"shape": "star", "spikes": 2}]}})", "a star has 3 to 64 spikes"},
      {R"({"asset": "SpriteStyle", "fields": {"layers": [{}]}})", "the layer paints nothing"},
      {R"({"asset": "SpriteStyle", "fields": {"layers": []}})", "a sprite needs at least one layer"},
      {R"({"asset": "SpriteStyle", "fields": {"layers": [{"shape": "circle", "size": [0, 1]}]}})", "\"size\" must be above 0"},
      {R"({"asset": "SpriteStyle", "fields": {"layers": [{"emoji": "x", "image": "../../etc/passwd"}]}})",
       "must lie inside the game data"},
      {R"({"asset": "SpriteStyle", "fields": {"layers": [{"shape": "circle", "fill": "red"}]}})", "expected [r, g, b]"},
      {R"({"asset": "SpriteStyle", "fields": {"layers": [{"shape": "circle"}]})", "sprites/x.json"},
      {R"({"asset": "Sprite", "fields": {}})", "the asset is a Sprite, but a SpriteStyle is needed here"},
  };
  for (const Case& c : cases) {
    // Removing the file first is what makes the case with empty text a missing asset; otherwise it
    // would read the file of an earlier case.
    std::filesystem::remove(data / "sprites/x.json");
    if (!c.file.empty()) data.Write("sprites/x.json", c.file);
    engine::AssetDatabase assets(data.path());
    try {
      SpriteLibrary::Read(assets, "sprites/x");
      ADD_FAILURE() << "accepted " << c.file;
    } catch (const engine::DataError& e) {
      const std::string what = e.what();
      // The full path is expected even when the file does not exist, so the message tells where it
      // was looked for.
      EXPECT_NE(what.find((data / "sprites/x.json").string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

// A 40 x 40 sprite of one layer; the alpha of a few pixels tells where the shape is.
float Alpha(const SpriteLayer& layer, int x, int y) {
  Bitmap bitmap(40, 40);
  bitmap.PaintShape(layer);
  return bitmap.AlphaAt(x, y);
}

TEST(SpriteTest, ShapesCoverTheirBoxWithSmoothEdgesAndShadowsFallOutside) {
  SpriteLayer circle;
  circle.shape = "circle";
  EXPECT_FLOAT_EQ(Alpha(circle, 20, 20), 1);
  EXPECT_FLOAT_EQ(Alpha(circle, 1, 1), 0) << "the corner of the box is outside a circle";
  SpriteLayer small = circle;
  // 0.5375 of 40 pixels is 21.5, so the circle reaches 10.75 to each side of the centre at 20 and
  // its left edge lies at 9.25.
  small.size = {0.5375f, 0.5375f};  // its left edge falls a quarter into pixel 9
  const float edge = Alpha(small, 9, 20);
  EXPECT_GT(edge, 0.1f);
  EXPECT_LT(edge, 0.9f) << "the outline pixel is partly covered";

  SpriteLayer square = circle;
  square.shape = "roundedRect";
  EXPECT_FLOAT_EQ(Alpha(square, 1, 1), 1) << "no corner radius: the corner is filled";
  square.cornerRadius = 0.5f;
  EXPECT_FLOAT_EQ(Alpha(square, 1, 1), 0) << "round corners leave the corner empty";

  SpriteLayer star = circle;
  star.shape = "star";
  EXPECT_GT(Alpha(star, 20, 3), 0.9f) << "the top spike";
  // This pixel is about 16 from the centre, well inside a full circle of radius 20, so its
  // emptiness shows the notch of the star.
  EXPECT_FLOAT_EQ(Alpha(star, 8, 8), 0) << "between two spikes";

  SpriteLayer shadowed = circle;
  shadowed.size = {0.5f, 0.5f};
  // At half size the circle spans rows 10 to 30, so row 33 stays clear until a shadow is moved
  // down onto it by the negative y offset.
  EXPECT_FLOAT_EQ(Alpha(shadowed, 20, 33), 0);
  shadowed.shadowColor = {0, 0, 0, 0.5f};
  shadowed.shadowOffset = {0, -0.3f};
  EXPECT_GT(Alpha(shadowed, 20, 33), 0.2f) << "the shadow shows below the shape";

  SpriteLayer ring = circle;
  ring.shape = "ring";
  ring.sweep = 180;  // the right half, from the top clockwise
  EXPECT_FLOAT_EQ(Alpha(ring, 20, 20), 0) << "the middle of a ring is open";
  // Columns 38 and 1 lie equally far from the centre, so the sweep alone decides that one is
  // painted and the other not.
  EXPECT_GT(Alpha(ring, 38, 20), 0.5f);
  EXPECT_FLOAT_EQ(Alpha(ring, 1, 20), 0) << "past the sweep";
}

TEST(SpriteTest, APictureIsFittedIntoItsLayerKeepingItsProportions) {
  // An opaque picture of 4 x 2 pixels grows tenfold to fill the 40 pixel width, giving 40 x 20 in
  // rows 10 to 30: row 11 is covered and row 5 is not.
  Rgba8Image wide{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255)};
  SpriteLayer layer;
  layer.emoji = "x";
  Bitmap bitmap(40, 40);
  bitmap.PaintPicture(layer, wide);
  EXPECT_FLOAT_EQ(bitmap.AlphaAt(20, 20), 1);
  EXPECT_FLOAT_EQ(bitmap.AlphaAt(1, 11), 1) << "the full width is used";
  EXPECT_FLOAT_EQ(bitmap.AlphaAt(20, 5), 0) << "above a picture half as tall as it is wide";

  // Turned a quarter, the wide picture stands upright.
  layer.rotation = 90;
  // A new bitmap is needed because the first already has paint at (5, 20), which the upright
  // picture, now in columns 10 to 30, must leave empty.
  Bitmap turned(40, 40);
  turned.PaintPicture(layer, wide);
  EXPECT_FLOAT_EQ(turned.AlphaAt(20, 5), 1);
  EXPECT_FLOAT_EQ(turned.AlphaAt(5, 20), 0);
}

}  // namespace
}  // namespace marble::desktop
