#pragma once
// A scene: a named set of root objects. The engine keeps the loaded scenes and a scene for the
// objects kept across scene loads.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"

namespace marble::engine {

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Transform;
  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace marble::engine
