#pragma once
// A scene object: name, tag, active flag, transform, components and children. It owns its
// children and its components; a scene (or a loaded template) owns the roots.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace marble::engine {

class Scene;

class GameObject final : public Object {
 public:
  // A new object outside every scene; attach it with Engine::Adopt or make it a child.
  static std::unique_ptr<GameObject> CreateDetached(std::string name);
  // A new active root object of the active scene (`new GameObject(name)` in other engines).
  static GameObject& Create(std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // "Canvas/PanelWin": the names from the scene root down to this object.
  std::string Path() const;

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* typed = detail::ComponentAs<T>(*c)) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
      if (auto* typed = detail::ComponentAs<T>(*c)) found.push_back(typed);
    return found;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (auto& child : children_)
      if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  // The first component whose registered type name is `typeName`.
  Component* GetComponentByTypeName(std::string_view typeName) const;

  template <class T>
  T& AddComponent();
  // Adds an already built component of exactly the given type (anything else is refused); runs
  // its creation step at once when the object is live.
  Component& AddComponent(std::unique_ptr<Component> component, const TypeInfo& type);

  // Makes a detached tree the last child of this object, keeping its local placement.
  GameObject& AttachChild(std::unique_ptr<GameObject> child);

  // An active object anywhere in the loaded scenes, by path from a scene root; nullptr when absent.
  static GameObject* Find(std::string_view path);

 private:
  friend class Engine;
  friend class Transform;
  explicit GameObject(std::string name);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // kept up to date on activation and re-parenting
  bool destroying_ = false;
  Transform transform_;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace marble::engine

#include "platform/engine/reflection.h"

namespace marble::engine {

template <class T>
T& GameObject::AddComponent() {
  return static_cast<T&>(AddComponent(std::make_unique<T>(), TypeInfo::Of<T>()));
}

}  // namespace marble::engine
