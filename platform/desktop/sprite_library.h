#pragma once
// The sprites of the game data by name ("sprites/panel" is data/sprites/panel.json). A sprite that
// is missing or cannot be painted is reported once, with the object that wanted it, and drawn as a
// grey box with a question mark so the screen still works.

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/desktop/sprite_style.h"

namespace marble::desktop {

class SpriteLibrary {
 public:
  // The sprite's style; the stand-in after reporting (with the object that wants it) when it
  // cannot be read.
  const SpriteStyle& Get(engine::Engine& engine, const std::string& name, const engine::GameObject& wantedBy);
  // Reads and checks a sprite; throws DataError naming the file and what is wrong.
  static std::shared_ptr<const SpriteStyle> Read(engine::AssetDatabase& assets, const std::string& name);
  static const SpriteStyle& StandIn();
  bool IsStandIn(const std::string& name) const { return failed_.count(name) > 0; }

 private:
  std::map<std::string, std::shared_ptr<const SpriteStyle>, std::less<>> styles_;
  std::set<std::string, std::less<>> failed_;
};

}  // namespace marble::desktop
