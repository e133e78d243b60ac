#pragma once
// A running game on one scene written by the test, with a finger that presses in world units
// through the main camera, and a journal the test's probe components write their steps to.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/game_fixture.h"

namespace marble::testing {

// "Object:step" lines written by probe components, in the order the steps ran.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

inline void Note(const engine::Component& c, const std::string& step) {
  Journal().push_back(c.gameObject().name() + ":" + step);
}

// The main camera: at the origin, 10 units in front of the world, 5 units of half height.
inline std::string MainCameraObject(const std::string& position = "[0, 0, -10]", float size = 5) {
  return R"({"name": "Main Camera", "tag": "MainCamera", "position": )" + position +
         R"(, "components": [{"type": "Camera", "fields": {"orthographicSize": )" + std::to_string(size) + "}}]}";
}

class WorldFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Journal().clear();
  }
  void TearDown() override {
    GameFixture::TearDown();
    Journal().clear();
  }

  // Writes scenes/<name>.json with these objects (a JSON list without its brackets) and opens it.
  void OpenWorld(const std::string& objects, const std::string& name = "World") {
    WriteScene(name, "[" + objects + "]");
    if (!game) StartGame();
    game->OpenScene(name);
  }

  // Screen pixels of a world point, through the main camera.
  engine::Vec2 ScreenPoint(engine::Vec2 world) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) throw std::runtime_error("there is no main camera to aim with");
    const engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }

  // Finger steps in world units; each is delivered by the frame that follows.
  void Press(engine::Vec2 world) {
    game->PointerDown(ScreenPoint(world));
    Frames(1);
  }
  void MoveTo(engine::Vec2 world) {
    game->PointerMove(ScreenPoint(world));
    Frames(1);
  }
  void Release(engine::Vec2 world) {
    game->PointerUp(ScreenPoint(world));
    Frames(1);
  }
};

}  // namespace marble::testing
