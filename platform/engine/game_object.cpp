/*
 * Builds and rearranges the tree of scene objects and computes their placement from it. An object
 * starts detached, gets its place through AttachChild or the engine's Adopt, and moves later with
 * SetParent. Once placed, it is owned by its parent's child list or a scene's root list, while
 * parent_ and scene_ are plain back pointers that have to change together with that list. Changes
 * to a live object go into its own fields first and are then reported to the engine. Transforms
 * store local values only, so world values are worked out by walking up the parents on each call.
 */
#include "platform/engine/game_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/json.h"
#include "platform/engine/runtime.h"

namespace marble::engine {

// ---- GameObject ------------------------------------------------------------------------------------

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Components go before children so that no component outlives the objects it may point into.
  components_.clear();
  children_.clear();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

GameObject& GameObject::Create(std::string name) { return Engine::Current().Adopt(CreateDetached(std::move(name))); }

void GameObject::SetActive(bool active) {
  // Setting the value it already has is silent: no trace entry and no engine callback.
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine* engine = Engine::TryCurrent();
  const bool live = engine && engine->IsLive(*this);
  if (live && Trace::Enabled()) Trace::Emit("active", {{"path", Path()}, {"value", active}});
  if (live) {
    engine->OnActiveChanged(*this);
  } else {
    // Outside a loaded scene nothing runs; only the flags follow.
    struct Flags {
      static void Update(GameObject& o) {
        // A parent is settled before its children, since each child reads its parent's result.
        // Under an inactive parent a child with activeSelf_ true still gets false, and its own
        // flag is kept for when the parent comes back.
        o.activeInHierarchy_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
        for (auto& child : o.children_) Update(*child);
      }
    };
    Flags::Update(*this);
  }
}

std::string GameObject::Path() const {
  std::string path = name_;
  // Climbs from the object to its root, putting each name in front of what is there already.
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  // Compares the registered name of the exact type, so a base type's name does not find a derived
  // component.
  for (auto& c : components_)
    if (c->type().name() == typeName) return c.get();
  return nullptr;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, const TypeInfo& type) {
  // The reference stays good after the pointer is moved into components_, because the component
  // itself does not move.
  Component& added = *component;
  // Lookups trust a component's type to be its most derived one.
  if (typeid(added) != type.cppType())
    throw EngineError("a " + ShortTypeName(typeid(added)) + " cannot be added to '" + name_ + "' as a " + type.name());
  // Owner and type are filled in before the engine hears of the component, since its callbacks may
  // use both.
  added.owner_ = this;
  added.type_ = &type;
  components_.push_back(std::move(component));
  if (Engine* engine = Engine::TryCurrent(); engine && engine->IsLive(*this)) engine->OnComponentAdded(added);
  return added;
}

GameObject& GameObject::AttachChild(std::unique_ptr<GameObject> child) {
  GameObject& c = *child;
  // Only a detached tree is taken: an object with a parent or scene already has an owner, and a
  // second one would destroy it twice.
  if (c.parent_ || c.scene_) throw EngineError("'" + c.name_ + "' already has a place; move it with SetParent");
  c.parent_ = this;
  children_.push_back(std::move(child));
  struct Place {
    static void Set(GameObject& o, Scene* s) {
      o.scene_ = s;
      o.activeInHierarchy_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
      for (auto& grandchild : o.children_) Set(*grandchild, s);
    }
  };
  // The whole subtree takes over this object's scene, which is null while this object is itself
  // detached, and works out its active flags again under the new parent.
  Place::Set(c, scene_);
  if (Engine* engine = Engine::TryCurrent(); engine && engine->IsLive(c)) engine->OnReparented(c);
  return c;
}

GameObject* GameObject::Find(std::string_view path) { return Engine::Current().FindByPath(path, false); }

// ---- Component ----------------------------------------------------------------------------------------

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (Engine* engine = Engine::TryCurrent(); engine && engine->IsLive(*owner_)) engine->OnEnabledChanged(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  // Only the object's activity counts here; a disabled component on an active object passes this
  // check.
  if (!owner_->activeInHierarchy())
    throw EngineError("a routine cannot start on '" + owner_->Path() + "' because the object is inactive");
  return Engine::Current().StartRoutine(*this, std::move(routine));
}
void Component::StopCoroutine(RoutineHandle handle) { Engine::Current().StopRoutine(handle); }
void Component::StopAllCoroutines() { Engine::Current().StopRoutines(*this); }
void Component::Invoke(std::string_view method, double seconds) { Engine::Current().ScheduleInvoke(*this, method, seconds); }
void Component::CancelInvoke(std::string_view method) { Engine::Current().CancelInvokes(*this, method); }
void Component::CancelInvoke() { Engine::Current().CancelInvokes(*this, {}); }
bool Component::IsInvoking(std::string_view method) const { return Engine::Current().IsInvoking(*this, method); }

// ---- Transform ----------------------------------------------------------------------------------------

Transform* Transform::parent() const { return owner_->parent_ ? &owner_->parent_->transform_ : nullptr; }

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent()) t = p;
  return *t;
}

std::size_t Transform::childCount() const { return owner_->children_.size(); }

Transform& Transform::GetChild(std::size_t index) const { return At(owner_->children_, static_cast<long long>(index))->transform_; }

// Walks down one name per step: "A/B" looks for a child A, then for B among A's children. The
// first child of a matching name is taken without going back, so if two are named A and only the
// second has B, the result is null. Inactive children are found too, and an empty path gives this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& child : current->owner_->children_)
      if (child->name_ == part) {
        next = &child->transform_;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// Scales, then turns about Z, then moves; X and Y angles play no part. With a Z angle of 90 and
// scale (2, 1, 1) the matrix is a=0, b=-1, c=2, d=0, so local (1, 0) lands at (0, 2) plus the
// position.
Transform::Affine Transform::LocalToWorld() const {
  const float radians = localEuler_.z * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(radians), sn = std::sin(radians);
  Affine local{cs * localScale_.x, -sn * localScale_.y, sn * localScale_.x, cs * localScale_.y,
               localPosition_.x,   localPosition_.y,    localScale_.z,      localPosition_.z};
  const Transform* p = parent();
  if (!p) return local;
  const Affine P = p->LocalToWorld();
  // The parent's matrix times the local one: a point goes through this object's placement first
  // and its ancestors' after.
  return Affine{P.a * local.a + P.b * local.c,
                P.a * local.b + P.b * local.d,
                P.c * local.a + P.d * local.c,
                P.c * local.b + P.d * local.d,
                P.a * local.tx + P.b * local.ty + P.tx,
                P.c * local.tx + P.d * local.ty + P.ty,
                P.zScale * local.zScale,
                P.zScale * local.tz + P.tz};
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  const Affine m = LocalToWorld();
  return {m.a * p.x + m.b * p.y + m.tx, m.c * p.x + m.d * p.y + m.ty, m.zScale * p.z + m.tz};
}

Vec3 Transform::InverseTransformPoint(Vec3 w) const {
  const Affine m = LocalToWorld();
  const float det = m.a * m.d - m.b * m.c;
  // A zero scale flattens space and cannot be undone, so the answer is the origin instead of a
  // division by zero.
  if (det == 0 || m.zScale == 0) return {};
  const float dx = w.x - m.tx, dy = w.y - m.ty;
  // The inverse of the 2x2 part applied to the offset. With scale 2 and translation (10, 0), world
  // (14, 6) gives det 4 and offset (4, 6), hence local (2, 3).
  return {(m.d * dx - m.b * dy) / det, (-m.c * dx + m.a * dy) / det, (w.z - m.tz) / m.zScale};
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

// Finds the local values that give the wanted world placement under `parent`. A world angle of 90
// under a parent at 30 becomes 60, and a world scale of 3 under a parent scale of 2 becomes 1.5.
// An axis on which the parent's scale is 0 gets a local scale of 0.
void Transform::SetLocalsFor(const WorldPlacement& world, const Transform* parent) {
  localPosition_ = parent ? parent->InverseTransformPoint(world.position) : world.position;
  localEuler_.z = world.rotationZ - (parent ? parent->rotationZ() : 0.0f);
  const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
  localScale_ = {ps.x != 0 ? world.scale.x / ps.x : 0, ps.y != 0 ? world.scale.y / ps.y : 0,
                 ps.z != 0 ? world.scale.z / ps.z : 0};
}

void Transform::SetPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

// Adds up the angles along the parents without wrapping, so 270 under 180 reads as 450.
float Transform::rotationZ() const {
  const Transform* p = parent();
  return localEuler_.z + (p ? p->rotationZ() : 0.0f);
}

void Transform::SetRotationZ(float degrees) {
  const Transform* p = parent();
  localEuler_.z = degrees - (p ? p->rotationZ() : 0.0f);
}

// Multiplies scales axis by axis up to the root; rotation is not taken into account.
Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  if (!p) return localScale_;
  const Vec3 s = p->lossyScale();
  return {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = *owner_;
  GameObject* target = newParent ? newParent->owner_ : nullptr;
  // Nothing happens for the same parent, nor for null on an object that has none.
  if (target == self.parent_) return;
  for (GameObject* p = target; p; p = p->parent_)
    if (p == &self) throw EngineError("'" + self.Path() + "' cannot become a child of its own descendant");

  // Where the object is owned now, and where it will be.
  auto& from = self.parent_ ? self.parent_->children_ : (self.scene_ ? self.scene_->roots_ : self.children_);
  // Such an object sits in no list here, so there is no entry to move; the binding to its own
  // children_ above is never used.
  if (!self.parent_ && !self.scene_)
    throw EngineError("'" + self.name_ + "' is outside every scene; place it with Engine::Adopt");
  // Without a new parent the object stays in its scene and becomes a root there.
  Scene* scene = target ? target->scene_ : self.scene_;
  if (!target && !scene) throw EngineError("'" + self.name_ + "' has no scene to become a root of");

  // Taken before the move, because world values are computed through the old parent.
  const WorldPlacement placement = worldPlacement();

  auto it = std::find_if(from.begin(), from.end(), [&](auto& o) { return o.get() == &self; });
  // Ownership is taken out before the erase; erasing a slot that still held the object would
  // destroy it.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  auto& to = target ? target->children_ : scene->roots_;
  to.push_back(std::move(owned));
  self.parent_ = target;

  struct SceneOf {
    static void Set(GameObject& o, Scene* s) {
      o.scene_ = s;
      for (auto& child : o.children_) Set(*child, s);
    }
  };
  SceneOf::Set(self, scene);

  // Without this the local values stay as they were, and the object appears wherever they put it
  // under the new parent.
  if (worldPositionStays) SetLocalsFor(placement, newParent);
  // Comes last, so the engine sees the new owner, scene and placement together.
  if (Engine* engine = Engine::TryCurrent()) engine->OnReparented(self);
}

}  // namespace marble::engine
