// The splash hands over to the loading screen without the logo or the title jumping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace marble {
namespace {

// Reads the scene's JSON file itself, without starting the game, and looks only at the direct
// children of a top-level object named Canvas.
nlohmann::json CanvasChild(const std::string& scene, const std::string& name) {
  std::ifstream file(std::filesystem::path(MARBLE_GAME_DATA_DIR) / "scenes" / (scene + ".json"));
  const nlohmann::json data = nlohmann::json::parse(file);
  for (const auto& object : data["objects"])
    if (object["name"] == "Canvas")
      for (const auto& child : object["children"])
        if (child["name"] == name) return child;
  ADD_FAILURE() << scene << " has no Canvas/" << name;
  return {};
}

TEST(SplashToLoadingTest, TheLogoAndTheTitleKeepTheirPlaceAndSize) {
  for (const std::string name : {"Logo", "Title"}) {
    SCOPED_TRACE(name);
    const nlohmann::json splash = CanvasChild("Splash", name), loading = CanvasChild("Loading", name);
    EXPECT_EQ(splash.value("position", nlohmann::json()), loading.value("position", nlohmann::json()));
    ASSERT_FALSE(splash["components"].empty());
    ASSERT_FALSE(loading["components"].empty());
    // Only the first component of each object is compared.
    const nlohmann::json& a = splash["components"][0]["fields"];
    const nlohmann::json& b = loading["components"][0]["fields"];
    // A field missing from both scenes reads as null on both sides and passes, so one list serves
    // the logo and the title; a field missing from just one scene fails.
    for (const char* field : {"size", "sprite", "text", "font", "fontSize"}) EXPECT_EQ(a.value(field, nlohmann::json()), b.value(field, nlohmann::json())) << field;
  }
}

}  // namespace
}  // namespace marble
