/*
 * Looks sprites up by name, reading and checking one the first time it is wanted. A name ends up
 * either among the styles or among the failures, and both are remembered for the library's
 * lifetime, so a broken sprite is not read again. Get relies on Read throwing before anything is
 * stored.
 */
#include "platform/desktop/sprite_library.h"

namespace marble::desktop {

std::shared_ptr<const SpriteStyle> SpriteLibrary::Read(engine::AssetDatabase& assets, const std::string& name) {
  std::shared_ptr<const SpriteStyle> style = assets.Load<SpriteStyle>(name);
  style->Check(assets.PathOf(name).string());
  return style;
}

const SpriteStyle& SpriteLibrary::StandIn() {
  static const SpriteStyle standIn = [] {
    SpriteStyle s;
    SpriteLayer box;
    box.shape = "roundedRect";
    box.fill = {0.78f, 0.8f, 0.84f, 1};
    box.outline = {0.55f, 0.57f, 0.62f, 1};
    box.outlineWidth = 0.04f;
    box.cornerRadius = 0.2f;
    SpriteLayer mark;
    mark.emoji = "❓";
    mark.size = {0.6f, 0.6f};
    s.layers = {box, mark};
    return s;
  }();
  return standIn;
}

const SpriteStyle& SpriteLibrary::Get(engine::Engine& engine, const std::string& name, const engine::GameObject& wantedBy) {
  if (auto it = styles_.find(name); it != styles_.end()) return *it->second;
  if (failed_.count(name)) return StandIn();
  try {
    auto style = Read(engine.assets(), name);
    // The reference stays good as more sprites load, since the map's shared pointer keeps the
    // style alive.
    return *(styles_[name] = std::move(style));
  } catch (const engine::DataError& e) {
    failed_.insert(name);
    engine.WriteLog(engine::LogLevel::Error, "the sprite '" + name + "' of '" + wantedBy.Path() + "' cannot be drawn: " + e.what());
    return StandIn();
  }
}

}  // namespace marble::desktop
