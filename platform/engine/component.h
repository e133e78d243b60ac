#pragma once
// The base of every behaviour on a scene object. The engine calls the virtual steps at fixed
// moments (see docs/architecture.md for the frame order); inactive objects and disabled
// components receive none of them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace marble::engine {

class GameObject;
class Transform;
class TypeInfo;
class Collider2D;
class Engine;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  // Routines.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Deferred calls of a registered method by name, in scaled game time.
  void Invoke(std::string_view method, double seconds);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  // Lifecycle steps, overridden by behaviours.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Pointer steps: press on this object's collider, every held frame, release.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

  // 2D contacts: solid contact or trigger area, with the other collider.
  virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

 protected:
  Component() = default;

  // Engine-side components keep per-kind lists (colliders, buttons, cameras) through these. The
  // engine's own lists drop destroyed components all at once, before they are freed.
  virtual void OnEnterWorld(Engine&) {}
  virtual void OnLeaveWorld(Engine&) {}

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;     // Awake has run
  bool started_ = false;    // Start has run
  bool live_ = false;       // OnEnable has run and OnDisable has not
  bool destroying_ = false; // destruction has begun
  // The engine's routines and deferred calls of this component, by id, so that stopping or
  // cancelling them costs what this component has, not what the scene has.
  std::vector<std::uint64_t> routineIds_, invokeIds_;
};

namespace detail {
// `c` as a T, or nullptr. For a component type T it is answered from what the component's type
// has learnt (see TypeInfo::Is), not by a dynamic_cast; defined in reflection.h.
template <class T>
T* ComponentAs(Component& c);
}  // namespace detail

}  // namespace marble::engine
