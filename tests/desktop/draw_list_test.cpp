/*
 * Builds the list of things to draw from scenes with known contents and checks its order and the
 * numbers in its items. The order tests compare object names from first drawn to last. The
 * placement tests set a 540 by 960 screen before opening the scene, so each position, size and
 * angle can be worked out by hand from the camera, the canvas scale and the object's own
 * transform.
 */
#include "platform/desktop/draw_list.h"

#include <gtest/gtest.h>

#include "platform/engine/ui.h"
#include "platform/skeleton.h"
#include "tests/support/game_fixture.h"

namespace marble::desktop {
namespace {

class DrawListTest : public testing::GameFixture {
 protected:
  // Gives the names in drawing order, so a later name is painted over an earlier one. An object
  // that yields several items, as a skeleton does, would appear once for each.
  std::vector<std::string> Drawn() {
    DrawList list;
    list.Build(*game);
    std::vector<std::string> names;
    for (const DrawItem& item : list.items()) names.push_back(item.object->name());
    return names;
  }
};

// The camera stands at z = -10 and looks toward larger z, so Far at 5 is drawn before Near at -1.
// OnTop at 9 is farther than both but has sorting order 3, which counts before depth. On the
// canvas, Back and Front share order 0 and keep their order in the scene, and Raised with order 1
// follows although it is listed between them.
TEST_F(DrawListTest, WorldBySortingOrderThenDepthThenTheCanvasOnTopInItsOwnOrder) {
  WriteScene("Order", R"([
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Back", "components": [{"type": "Image", "fields": {"sprite": "a"}}]},
      {"name": "Raised", "components": [{"type": "Image", "fields": {"sprite": "a", "sortingOrder": 1}}]},
      {"name": "Front", "components": [{"type": "Image", "fields": {"sprite": "a"}}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Image", "fields": {"sprite": "a"}}]},
      {"name": "Empty", "components": [{"type": "RichTextLabel", "fields": {"text": ""}}]}]},
    {"name": "Near", "position": [0, 0, -1], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "a"}}]},
    {"name": "Far", "position": [0, 0, 5], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "a"}}]},
    {"name": "OnTop", "position": [0, 0, 9], "components": [{"type": "SpriteRenderer", "fields": {"sprite": "a", "sortingOrder": 3}}]},
    {"name": "Resting", "components": [{"type": "ParticleSystem"}]}])");
  StartGame();
  game->OpenScene("Order");
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Far", "Near", "OnTop", "Back", "Front", "Raised"}))
      << "hidden objects, empty labels and effects that are not playing are left out";
}

TEST_F(DrawListTest, TheCanvasIsDrawnInTheOrderTapsAreTakenIn) {
  WriteScene("Keeper", R"([
    {"name": "Keeper", "components": [{"type": "Canvas"}], "children": [
      {"name": "KeptHigh", "components": [{"type": "Image", "fields": {"sprite": "a", "sortingOrder": 2}}]},
      {"name": "KeptLow", "components": [{"type": "Image", "fields": {"sprite": "a"}}]}]}])");
  WriteScene("Level", R"([
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Raised", "components": [{"type": "Image", "fields": {"sprite": "a", "sortingOrder": 1}}]},
      {"name": "Card", "components": [{"type": "Image", "fields": {"sprite": "a"}}], "children": [
        {"name": "Pin", "components": [{"type": "Image", "fields": {"sprite": "a"}}]}]}]}])");
  StartGame();
  game->OpenScene("Keeper");
  // Has to come before Level is opened, or Keeper would go away with its own scene.
  game->DontDestroyOnLoad(ObjectAt("Keeper"));
  game->OpenScene("Level");
  // Sorting order counts across both canvases: Raised with 1 falls between KeptLow with 0 and
  // KeptHigh with 2. At equal order the kept canvas comes before the level's, and a child such as
  // Pin comes right after its parent.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"KeptLow", "Card", "Pin", "Raised", "KeptHigh"}));
  DrawList list;
  list.Build(*game);
  // Compares each item with the one before it, hence the start at 1. The comparison is strict, so
  // no two neighbours may share a place in the order.
  for (std::size_t i = 1; i < list.items().size(); ++i)
    EXPECT_LT(engine::InterfaceDrawOrderOf(*list.items()[i - 1].object), engine::InterfaceDrawOrderOf(*list.items()[i].object))
        << list.items()[i].object->name() << " is drawn over what a tap would find above it";
}

TEST_F(DrawListTest, PlacesAreScreenPixelsFromTheTopLeftCorner) {
  WriteScene("Places", R"([
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
    {"name": "Up", "position": [0, 2.5, 0], "rotation": 30, "scale": 2, "components": [{"type": "SpriteRenderer", "fields": {"sprite": "a"}}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Corner", "position": [-270, 480], "components": [{"type": "Image", "fields": {"sprite": "a", "size": [100, 50], "fillAmount": 0.25}}]}]}])");
  StartGame();
  // An orthographic size of 5 is half the view's height, so 10 world units cover 960 pixels, or 96
  // pixels per unit. Up at y = 2.5 is then 240 pixels above the middle row 480.
  game->SetScreenSize(540, 960);
  game->OpenScene("Places");
  DrawList list;
  list.Build(*game);
  const std::vector<DrawItem>& items = list.items();
  // Indexing below relies on this count; the world item comes before the canvas item.
  ASSERT_EQ(items.size(), 2u);
  const DrawItem& world = items[0];
  EXPECT_FLOAT_EQ(world.center.x, 270);
  EXPECT_FLOAT_EQ(world.center.y, 240) << "a quarter of the way down: y grows downward on the screen";
  // For an item marked worldSized the size is a factor in pixels per world unit, not the finished
  // width of the sprite.
  EXPECT_FLOAT_EQ(world.size.x, 2 * 96) << "96 pixels per world unit, times the scale";
  EXPECT_TRUE(world.worldSized);
  EXPECT_FLOAT_EQ(world.angle, -30) << "counter-clockwise in the world is a negative screen angle";
  const DrawItem& corner = items[1];
  // The canvas is drawn at half scale here, so (-270, 480) becomes 135 pixels left of the middle
  // and 240 above it: 270 - 135 = 135 and 480 - 240 = 240.
  EXPECT_FLOAT_EQ(corner.center.x, 135);
  EXPECT_FLOAT_EQ(corner.center.y, 240);
  EXPECT_FLOAT_EQ(corner.size.x, 50) << "the 1080-unit canvas on a 540-pixel screen";
  EXPECT_FLOAT_EQ(corner.fill, 0.25f);
}


// Tail has its own position, turn, scale and colour, to be combined with the kite's, while face
// has none and shows the kite's alone. Bow has no attachment and yields no item, so the four items
// are Below, tail, face and Above.
TEST_F(DrawListTest, ASkeletonDrawsEachShownSlotAsItsSpriteInSlotOrder) {
  data.Write("skeletons/kite.json", R"({"asset": "SkeletonData", "fields": {
    "attachments": {"tail": "sprites/kite/tail", "face": "sprites/kite/face"},
    "slots": [{"name": "tail", "attachment": "tail", "position": [1, 0], "rotation": 30, "scale": [1, 0.5],
               "color": [1, 0.5, 1, 1]},
              {"name": "bow", "attachment": ""},
              {"name": "face", "attachment": "face"}]}})");
  WriteScene("Kite", R"([
    {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]},
    {"name": "Kite", "position": [1, 2, 0], "rotation": 90, "scale": 2, "components": [{"type": "SkeletonAnimation",
      "fields": {"skeletonData": "skeletons/kite", "color": [0.5, 1, 1, 0.5], "sortingOrder": 1}}]},
    {"name": "Above", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "a", "sortingOrder": 1}}]},
    {"name": "Below", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "a"}}]}])");
  StartGame();
  game->SetScreenSize(540, 960);
  game->OpenScene("Kite");
  DrawList list;
  list.Build(*game);
  const std::vector<DrawItem>& items = list.items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].object->name(), "Below");
  EXPECT_EQ(items[3].object->name(), "Above") << "the slots keep their place in the walk within their order";

  const engine::SkeletonData& data = *game->assets().Load<engine::SkeletonData>("skeletons/kite");
  const DrawItem& tail = items[1];
  EXPECT_EQ(tail.object->name(), "Kite");
  // Compares pointers: the item refers to the string inside the loaded asset, so that data has to
  // stay alive and unmoved while the list is in use.
  EXPECT_EQ(tail.sprite, &data.attachments.at("tail")) << "the name inside the data, not a copy";
  EXPECT_TRUE(tail.worldSized);
  // One unit to the right, doubled and turned a quarter counter-clockwise: two units above the kite.
  EXPECT_NEAR(tail.center.x, 270 + 96 * 1, 1e-3);
  // The kite is at y = 2 and the slot's offset adds 2 more, which gives 4 units above the middle:
  // 480 - 384 = 96. The offset adds nothing sideways, so x stays at the kite's 1 unit.
  EXPECT_NEAR(tail.center.y, 480 - 96 * 4, 1e-3);
  // 90 for the kite plus 30 for the slot, with the sign turned for the screen.
  EXPECT_FLOAT_EQ(tail.angle, -120) << "the kite's turn and the slot's, clockwise on the screen";
  EXPECT_FLOAT_EQ(tail.size.x, 2 * 96);
  // The slot's scale of 0.5 in y halves the kite's 2, leaving 1 unit, or 96 pixels; in x the
  // slot's 1 leaves it at 2.
  EXPECT_FLOAT_EQ(tail.size.y, 96);
  // The two colours are multiplied channel by channel: the kite's red 0.5 times 1, the slot's
  // green 0.5 times 1, blue 1, and the kite's alpha 0.5 times 1.
  EXPECT_EQ(tail.color, (engine::Color{0.5f, 0.5f, 1, 0.5f}));

  const DrawItem& face = items[2];
  EXPECT_EQ(*face.sprite, "sprites/kite/face");
  // With no position of its own the slot sits on the kite at (1, 2): 270 + 96 = 366 across and 480
  // - 192 = 288 down.
  EXPECT_NEAR(face.center.x, 366, 1e-3);
  EXPECT_NEAR(face.center.y, 288, 1e-3);
  EXPECT_FLOAT_EQ(face.angle, -90);
  // A slot that gives no scale counts as 1, so both the size and the colour below are the kite's
  // own.
  EXPECT_FLOAT_EQ(face.size.y, 2 * 96);
  EXPECT_EQ(face.color, (engine::Color{0.5f, 1, 1, 0.5f}));
}

}  // namespace
}  // namespace marble::desktop
