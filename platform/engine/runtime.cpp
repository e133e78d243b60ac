/*
 * Drives the game frame by frame and carries scenes, objects and components from creation to
 * destruction. RunFrame calls the steps in a fixed order, and they share the clock, the list of
 * awoken components and the queues for destruction and scene loads. Objects get their creation
 * steps through AwakeTree and EnterWorld once they belong to a loaded scene. Removal has two
 * halves: marking runs the OnDisable and OnDestroy callbacks, then FinishDestruction drops the raw
 * pointers held in the engine's lists before memory is freed. Callbacks can add objects or
 * components while a list is being walked, hence the many loops by index.
 */
#include "platform/engine/runtime.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/engine/camera.h"
#include "platform/engine/json.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/ui.h"

namespace marble::engine {

// Claimed by the constructor's compare-exchange and cleared as the last statement of the
// destructor, so callbacks that run during shutdown can still reach Engine::Current().
std::atomic<Engine*> Engine::current_ = nullptr;

namespace {

// "0.25", "15": as short as the number allows.
std::string SecondsText(double seconds) {
  // Default stream formatting keeps six significant digits and drops trailing zeros, so 15.0 gives
  // "15", where std::to_string would give "15.000000".
  std::ostringstream text;
  text << seconds;
  return text.str();
}

}  // namespace

Engine& Engine::Current() {
  if (!current_) throw std::logic_error("no engine is running");
  return *current_;
}

Engine::Engine(EngineConfig config)
    : app_(config.app.identifier.empty() ? AppInfo::Load(config.gameData / "app.json") : std::move(config.app)),
      assets_(config.gameData),
      network_(config.network ? std::move(config.network) : std::make_unique<HostNetworkProbe>()),
      random_(config.seed),
      screenWidth_(config.screenWidth),
      screenHeight_(config.screenHeight) {
  Engine* none = nullptr;
  // The slot is taken only if it is empty. A second engine throws here, and since its destructor
  // does not run for a failed construction, the first engine's claim stays in place.
  if (!current_.compare_exchange_strong(none, this)) throw std::logic_error("only one engine runs at a time");
  auto kept = std::make_unique<Scene>("DontDestroyOnLoad");
  // The kept scene counts as loaded from the start, so IsLive and FindByPath treat its objects
  // like those of an open scene.
  kept->loaded_ = true;
  kept_ = kept.get();
  scenes_.push_back(std::move(kept));
}

Engine::~Engine() {
  // Quitting: routines end first, then every live object gets its destruction steps.
  for (RoutineEntry& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  UnloadScenes();
  MarkRoots(*kept_);
  // The empty list frees nothing: this call only removes the marked components from the engine's
  // lists, so that no raw pointer outlives the roots cleared next.
  std::vector<Object*> none;
  FinishDestruction(none);
  kept_->roots_.clear();
  scenes_.clear();
  // Services stop their workers while the engine still answers Debug and Trace; whatever those
  // workers post now is dropped.
  mainThread_->Close();
  services_.clear();
  current_ = nullptr;
}

// A scene that is built but not yet activated has loaded_ false, so its objects are not live and
// changes to them run no callbacks.
bool Engine::IsLive(const GameObject& object) const {
  return object.scene_ && object.scene_->loaded_ && !object.destroying_;
}

// ---- the frame -------------------------------------------------------------------------------------

void Engine::RunFrame(double realDeltaSeconds) {
  // The destructor resets the flag even when a step throws; otherwise OpenScene would refuse to
  // run from then on.
  struct FrameScope {
    bool& flag;
    explicit FrameScope(bool& f) : flag(f) { flag = true; }
    ~FrameScope() { flag = false; }
  } scope(inFrame_);
  BeginFrame(realDeltaSeconds);  // clocks
  RunPostedWork();               // what other threads posted since the last frame
  RunStarts();                   // first-frame steps of components created before this frame
  RunFixedSteps();               // 2D contacts, in 0.02 s steps of game time
  DispatchInput();               // press, drag (every held frame), release; UI elements first
  RunUpdates();                  // per-frame steps
  RunDeferredCalls();            // Invoke(name, seconds) that are due
  RunRoutines();                 // routines whose wait is over
  AdvanceSceneLoads();           // scene loading and activation
  RunDestructions();             // destruction takes effect last
}

// realtime takes the whole delta, while game time takes the capped and scaled one. With
// maximumDeltaTime 0.1 and timeScale 0.5, a 2 s hitch adds 2 to realtime but only 0.05 to time. A
// negative delta counts as zero.
void Engine::BeginFrame(double realDelta) {
  Clock& c = clock_;
  ++c.frame;
  const double unscaled = std::min<double>(std::max(realDelta, 0.0), c.maximumDeltaTime);
  c.unscaledDeltaTime = static_cast<float>(unscaled);
  c.realtime += std::max(realDelta, 0.0);
  c.deltaTime = static_cast<float>(unscaled * c.timeScale);
  c.time += c.deltaTime;
  mainThread_->PublishClock(c.realtime);
}

void Engine::RunPostedWork() {
  if (errandWait_ > 0 && !mainThread_->WaitForDueErrands(errandWait_))
    WriteLog(LogLevel::Error, "work on other threads took longer than " + SecondsText(errandWait_) +
                                  " s of real time; the frame goes on without it");
  for (std::function<void()>& work : mainThread_->TakePosted()) {
    // Each piece of work has its own try block, so one that throws a std::exception is logged and
    // the rest still run.
    try {
      work();
    } catch (const std::exception& e) {
      WriteLog(LogLevel::Error, std::string("work posted to the main thread failed: ") + e.what());
    }
  }
}

void Engine::RunStarts() {
  const std::size_t count = live_.size();  // components created from here on start next frame
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    // A component that is not live keeps started_ false, so its Start waits for the first frame in
    // which it is live.
    if (c->started_ || !c->live_ || c->destroying_) continue;
    // Set before the call, so Start is not tried again if it fails. RunUpdates requires this flag,
    // so a component created during this frame's starts gets its first Update in the next frame,
    // after its own Start.
    c->started_ = true;
    Guard(*c, "Start", [c] { c->Start(); });
  }
}

void Engine::RunUpdates() {
  for (std::size_t i = 0; i < live_.size(); ++i) {
    Component* c = live_[i];
    if (!c->started_ || !c->live_ || c->destroying_) continue;
    Guard(*c, "Update", [c] { c->Update(); });
  }
}

void Engine::RunFixedSteps() {
  // Runs as many whole steps as game time has room for and leaves the remainder to later frames.
  // With steps of 0.02, fixedTime 0.04 and time 0.09, it steps to 0.06 and 0.08 and stops. The
  // 1e-9 keeps rounding from delaying a step that is exactly due. At time scale 0 time stands
  // still, so no new step becomes due.
  while (clock_.fixedTime + clock_.fixedDeltaTime <= clock_.time + 1e-9) {
    clock_.fixedTime += clock_.fixedDeltaTime;
    DetectContacts();
  }
}

void Engine::ReportCallbackError(const Component& component, std::string_view step, std::string_view what) {
  std::string text(what);
  text += " [object '" + component.gameObject().Path() + "', component '" + component.type().name() + "', step '" +
          std::string(step) + "']";
  WriteLog(LogLevel::Error, text);
}

// ---- lifecycle -------------------------------------------------------------------------------------

void Engine::EnterWorld(Component& c) {
  if (c.destroying_) return;
  // Awake runs once in a component's life, even if the component is disabled, provided its object
  // is active. The flag is set first because Awake can lead back here, for instance by toggling
  // enabled.
  if (!c.awoken_) {
    c.awoken_ = true;
    live_.push_back(&c);
    c.OnEnterWorld(*this);
    Guard(c, "Awake", [&c] { c.Awake(); });
  }
  // All conditions are read again because Awake may have disabled the component, deactivated its
  // object or already caused OnEnable. The live_ check keeps OnEnable from running twice in a row.
  if (c.enabled_ && !c.live_ && !c.destroying_ && c.owner_->activeInHierarchy_) {
    c.live_ = true;
    Guard(c, "OnEnable", [&c] { c.OnEnable(); });
  }
}

void Engine::AwakeTree(GameObject& o) {
  // Stops at an inactive object, leaving its whole subtree asleep until it is activated. Calling
  // this on a tree that is already awake does no harm, since EnterWorld skips what is awoken and
  // live.
  if (o.destroying_ || !o.activeSelf_ || (o.parent_ && !o.parent_->activeInHierarchy_)) return;
  o.activeInHierarchy_ = true;
  // A callback may add components or children, which would invalidate iterators, or deactivate
  // this object, which ends both loops early.
  for (std::size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i) EnterWorld(*o.components_[i]);
  for (std::size_t i = 0; i < o.children_.size() && o.activeInHierarchy_; ++i) AwakeTree(*o.children_[i]);
}

void Engine::DisableTree(GameObject& o) {
  o.activeInHierarchy_ = false;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    // Routines stop for every component here, including those that are not live. awoken_ stays
    // set, so a later activation brings OnEnable again but not Awake.
    StopRoutines(c);
    if (c.live_) {
      c.live_ = false;
      Guard(c, "OnDisable", [&c] { c.OnDisable(); });
    }
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) DisableTree(*o.children_[i]);
}

// Activation and reparenting share one path because both can change the same result: the object's
// own flag combined with its parent's state.
void Engine::OnActiveChanged(GameObject& o) { OnReparented(o); }

void Engine::OnReparented(GameObject& o) {
  const bool active = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
  // Outside a loaded scene only the flags are recomputed, parents before children, with no
  // callbacks. The creation steps follow when the tree enters a loaded scene.
  if (!IsLive(o)) {
    struct Flags {
      static void Update(GameObject& g) {
        g.activeInHierarchy_ = g.activeSelf_ && (!g.parent_ || g.parent_->activeInHierarchy_);
        for (auto& child : g.children_) Update(*child);
      }
    };
    Flags::Update(o);
    return;
  }
  if (active)
    AwakeTree(o);
  else
    DisableTree(o);
}

void Engine::OnEnabledChanged(Component& c) {
  // Under an inactive object the enabled flag has no immediate effect; EnterWorld reads it when
  // the object becomes active.
  if (c.destroying_ || !c.owner_->activeInHierarchy_) return;
  if (c.enabled_) {
    EnterWorld(c);
  } else if (c.live_) {
    // Unlike DisableTree, this does not call StopRoutines: disabling a single component leaves its
    // routines registered.
    c.live_ = false;
    Guard(c, "OnDisable", [&c] { c.OnDisable(); });
  }
}

void Engine::OnComponentAdded(Component& c) {
  // A component added to an inactive object waits here without Awake until AwakeTree reaches its
  // owner.
  if (c.owner_->activeInHierarchy_) EnterWorld(c);
}

// ---- objects ---------------------------------------------------------------------------------------

namespace {

// Copies a tree in two passes. Clone builds all objects and components and records each original
// with its copy; CopyFields then fills in the fields. The map must be complete first, because a
// field may refer to an object that comes later in the tree.
struct Cloner {
  CloneMap map;
  std::vector<std::pair<Component*, const Component*>> components;

  std::unique_ptr<GameObject> Clone(const GameObject& o) {
    auto copy = GameObject::CreateDetached(o.name());
    copy->set_tag(o.tag());
    copy->SetActive(o.activeSelf());
    Transform& t = copy->transform();
    t.SetLocalPosition(o.transform().localPosition());
    t.SetLocalEulerAngles(o.transform().localEulerAngles());
    t.SetLocalScale(o.transform().localScale());
    map.Add(o, *copy);
    map.Add(o.transform(), t);
    for (auto& c : o.components()) {
      Component& added = copy->AddComponent(c->type().Create(), c->type());
      added.set_enabled(c->enabled());
      map.Add(*c, added);
      components.emplace_back(&added, c.get());
    }
    for (auto& child : o.children()) copy->AttachChild(Clone(*child));
    return copy;
  }

  void CopyFields() {
    for (auto [copy, original] : components)
      copy->type().CopyFields(copy->type().Self(*copy), original->type().Self(*original), map);
  }
};

}  // namespace

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  // Both overloads copy the fields and set the placement before Adopt, because Adopt may run
  // Awake, which must see finished values.
  Cloner cloner;
  auto copy = cloner.Clone(original);
  cloner.CopyFields();
  // Without a parent, or when asked to, the copy keeps the original's world placement.
  if (!parent || worldPositionStays) copy->transform().SetLocalsFor(original.transform().worldPlacement(), parent);
  return Adopt(std::move(copy), parent);
}

GameObject& Engine::Instantiate(const GameObject& original, Vec3 position, Transform* parent) {
  Cloner cloner;
  auto copy = cloner.Clone(original);
  cloner.CopyFields();
  // The position is in world space. Under an unrotated, unscaled parent at (10, 0, 0), a position
  // of (12, 0, 0) becomes local (2, 0, 0). The local rotation is reset, so the copy takes its
  // parent's rotation, while the original's local scale is kept.
  copy->transform().SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
  copy->transform().SetLocalEulerAngles({});
  return Adopt(std::move(copy), parent);
}

GameObject& Engine::Adopt(std::unique_ptr<GameObject> root, Transform* parent) {
  if (parent) return parent->gameObject().AttachChild(std::move(root));
  if (!active_) throw EngineError("no scene is open to place '" + root->name() + "' in");
  GameObject& o = *root;
  struct Place {
    static void Set(GameObject& g, Scene* s) {
      g.scene_ = s;
      g.activeInHierarchy_ = g.activeSelf_ && (!g.parent_ || g.parent_->activeInHierarchy_);
      for (auto& child : g.children_) Set(*child, s);
    }
  };
  // Scene and active flags are set across the whole tree before any callback, so an Awake that
  // looks at a child or a parent finds them in place.
  Place::Set(o, active_);
  active_->roots_.push_back(std::move(root));
  if (active_->loaded_) AwakeTree(o);
  return o;
}

// Only the id is queued, and the work waits for RunDestructions. Until then the object stays
// usable, and an id whose object is gone by that time simply fails to resolve.
void Engine::Destroy(GameObject& object) { destroyQueue_.push_back(object.id()); }
void Engine::Destroy(Component& component) { destroyQueue_.push_back(component.id()); }

void Engine::DontDestroyOnLoad(GameObject& object) {
  if (object.parent_) {
    WriteLog(LogLevel::Error, "DontDestroyOnLoad only works for root objects: '" + object.Path() + "'");
    return;
  }
  Scene* from = object.scene_;
  if (!from || from == kept_) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& r) { return r.get() == &object; });
  if (it == from->roots_.end()) return;
  // Ownership is moved out before the erase, which would otherwise delete the object. The tree
  // changes scene without any callbacks.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from->roots_.erase(it);
  struct SceneOf {
    static void Set(GameObject& g, Scene* s) {
      g.scene_ = s;
      for (auto& child : g.children_) Set(*child, s);
    }
  };
  SceneOf::Set(object, kept_);
  kept_->roots_.push_back(std::move(owned));
}

void Engine::MarkForDestruction(GameObject& o) {
  // Marks without freeing. Every component of the object gets OnDisable before the first
  // OnDestroy, so siblings are still intact during OnDisable, and children follow after their
  // parent. The early return makes repeated marking harmless.
  if (o.destroying_) return;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroying_) continue;
    StopRoutines(c);
    if (c.live_) {
      c.live_ = false;
      Guard(c, "OnDisable", [&c] { c.OnDisable(); });
    }
  }
  o.destroying_ = true;
  o.activeInHierarchy_ = false;
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroying_) continue;
    c.destroying_ = true;
    // A component that was never awoken gets no OnDestroy and no OnLeaveWorld, but it is still
    // flagged so that the engine's lists let go of it.
    if (c.awoken_) {
      Guard(c, "OnDestroy", [&c] { c.OnDestroy(); });
      c.OnLeaveWorld(*this);
    }
    StopRoutines(c);  // OnDestroy may have started one
    CancelInvokes(c, {});
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) MarkForDestruction(*o.children_[i]);
}

namespace {

// Takes the listed tops out of the lists that own them into `freed`, at their places in `tops`,
// walking each list once however many tops it holds.
template <class T>
void TakeOut(std::vector<std::vector<std::unique_ptr<T>>*>& lists, const std::vector<std::pair<Object*, std::size_t>>& sortedTops,
             std::vector<std::unique_ptr<Object>>& freed) {
  // Several tops may share an owner, so duplicate lists are removed and each is walked once. For a
  // list [A, B, C] with B as top 0, B moves to freed[0], a null is left behind, and the final
  // erase leaves [A, C] in order.
  std::sort(lists.begin(), lists.end());
  lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
  for (auto* list : lists) {
    for (auto& item : *list) {
      Object* self = item.get();
      auto it = std::lower_bound(sortedTops.begin(), sortedTops.end(), self,
                                 [](const auto& top, Object* key) { return std::less<Object*>{}(top.first, key); });
      if (it != sortedTops.end() && it->first == self) freed[it->second] = std::move(item);
    }
    std::erase(*list, nullptr);
  }
}

}  // namespace

void Engine::FinishDestruction(std::vector<Object*>& tops) {
  auto destroying = [](const Component* c) { return c->destroying_; };
  // These lists hold plain pointers, so the marked components must leave them before anything is
  // freed below.
  std::erase_if(live_, destroying);
  std::erase_if(colliders_, destroying);
  std::erase_if(buttons_, destroying);
  std::erase_if(images_, destroying);
  std::erase_if(cameras_, destroying);
  std::erase_if(invokes_, [](const InvokeEntry& e) {
    if (!e.done && ObjectRegistry::Resolve(e.owner)) return false;
    ForgetId(e.owner, &Component::invokeIds_, e.id);
    return true;
  });
  // Every top leaves the list that owns it, and they are freed in the order they were listed.
  std::vector<std::pair<Object*, std::size_t>> sortedTops;
  std::vector<std::vector<std::unique_ptr<Component>>*> componentLists;
  std::vector<std::vector<std::unique_ptr<GameObject>>*> objectLists;
  for (std::size_t i = 0; i < tops.size(); ++i) {
    sortedTops.emplace_back(tops[i], i);
    if (auto* component = dynamic_cast<Component*>(tops[i])) {
      componentLists.push_back(&component->owner_->components_);
    } else {
      auto* object = static_cast<GameObject*>(tops[i]);
      // A top without a parent is owned by its scene, so scene_ must be set here; RunDestructions
      // skips objects that have none.
      objectLists.push_back(object->parent_ ? &object->parent_->children_ : &object->scene_->roots_);
    }
  }
  std::sort(sortedTops.begin(), sortedTops.end(),
            [](const auto& a, const auto& b) { return std::less<Object*>{}(a.first, b.first); });
  std::vector<std::unique_ptr<Object>> freed(tops.size());
  TakeOut(componentLists, sortedTops, freed);
  TakeOut(objectLists, sortedTops, freed);
  // Reset one by one because the standard does not fix the order in which a vector destroys its
  // elements.
  for (auto& top : freed) top.reset();
  tops.clear();
}

void Engine::RunDestructions() {
  // OnDisable and OnDestroy may call Destroy again. The swap lets them append to a fresh queue
  // while this batch is walked, and the loop repeats until nothing new was queued.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(destroyQueue_);
    std::vector<Object*> tops;
    for (ObjectId id : batch) {
      Object* target = ObjectRegistry::Resolve(id);
      if (!target) continue;
      if (auto* object = dynamic_cast<GameObject*>(target)) {
        // A target queued twice, or already marked along with its parent, is skipped here, so its
        // callbacks run once.
        if (object->destroying_ || !object->scene_) continue;
        MarkForDestruction(*object);
        tops.push_back(object);
      } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->destroying_) continue;
        StopRoutines(*c);
        if (c->live_) {
          c->live_ = false;
          Guard(*c, "OnDisable", [c] { c->OnDisable(); });
        }
        c->destroying_ = true;
        if (c->awoken_) {
          Guard(*c, "OnDestroy", [c] { c->OnDestroy(); });
          c->OnLeaveWorld(*this);
        }
        CancelInvokes(*c, {});
        tops.push_back(c);
      }
    }
    // A parent and its child may both be listed: freeing the parent frees the child.
    std::vector<Object*> sorted = tops;
    std::sort(sorted.begin(), sorted.end(), std::less<Object*>{});
    auto listed = [&sorted](Object* o) { return std::binary_search(sorted.begin(), sorted.end(), o, std::less<Object*>{}); };
    std::vector<Object*> uniqueTops;
    // If a child was queued before its parent, both were marked and both are in tops. Walking up
    // from the child finds the parent listed, so only the parent is freed. In the opposite order
    // the child was already marked and did not get this far.
    for (Object* top : tops) {
      bool underAnother = false;
      GameObject* above = nullptr;
      if (auto* o = dynamic_cast<GameObject*>(top))
        above = o->parent_;
      else
        above = static_cast<Component*>(top)->owner_;
      for (GameObject* p = above; p && !underAnother; p = p->parent_) underAnother = listed(p);
      if (!underAnother) uniqueTops.push_back(top);
    }
    FinishDestruction(uniqueTops);
  }
}

GameObject* Engine::FindByPath(std::string_view path, bool includeInactive) const {
  // "A/B/C" splits into the root name "A" and the rest "B/C", which is looked up below that root.
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (auto& scene : scenes_) {
    if (!scene->loaded_) continue;
    for (auto& root : scene->roots_) {
      if (root->name_ != first || root->destroying_) continue;
      Transform* found = root->transform().Find(rest);
      // Root names need not be unique, so the search goes on when a matching root lacks the rest
      // of the path or its result is inactive. The kept scene is first in scenes_ and therefore
      // wins a tie.
      if (!found) continue;
      GameObject& o = found->gameObject();
      if (includeInactive || o.activeInHierarchy_) return &o;
    }
  }
  return nullptr;
}

// ---- scenes ----------------------------------------------------------------------------------------

std::unique_ptr<Scene> Engine::BuildScene(const std::string& name) {
  const std::string asset = "scenes/" + name;
  const std::filesystem::path file = assets_.PathOf(asset);
  const std::string shown = file.string();
  if (!std::filesystem::exists(file)) throw DataError(shown + ": there is no scene named '" + name + "'");
  const Json data = ReadJsonFile(file, shown);
  if (!data.is_object() || !data.contains("objects"))
    throw DataError(shown + ": a scene file is an object with a list of \"objects\"");
  // Unknown keys are rejected, so a misspelled one stops the load instead of being ignored.
  for (const auto& [key, value] : data.items())
    if (key != "objects" && key != "comment") throw DataError(shown + ": unknown key \"" + key + "\" in a scene file");
  // The new scene is not loaded yet, so its objects can wait through several frames without
  // running callbacks until ActivateScene takes it.
  auto scene = std::make_unique<Scene>(name);
  scene->roots_ = BuildObjects(data["objects"], shown, assets_);
  for (auto& root : scene->roots_) {
    struct SceneOf {
      static void Set(GameObject& g, Scene* s) {
        g.scene_ = s;
        for (auto& child : g.children_) Set(*child, s);
      }
    };
    SceneOf::Set(*root, scene.get());
  }
  return scene;
}

void Engine::MarkRoots(Scene& scene) {
  // An OnDestroy may add roots (debris left behind) or move one away, so walk by index until
  // every root still in the scene is on its way out.
  for (bool marked = true; marked;) {
    marked = false;
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
      if (scene.roots_[i]->destroying_) continue;
      MarkForDestruction(*scene.roots_[i]);
      marked = true;
    }
  }
}

void Engine::UnloadScenes() {
  for (auto& scene : scenes_) {
    if (scene.get() == kept_ || !scene->loaded_) continue;
    // Stays empty on purpose: FinishDestruction then only clears the engine's lists, and the
    // objects are freed with their scenes in the erase below.
    std::vector<Object*> tops;
    MarkRoots(*scene);
    FinishDestruction(tops);
    scene->loaded_ = false;
  }
  std::erase_if(scenes_, [this](auto& s) { return s.get() != kept_; });
  active_ = nullptr;
}

void Engine::ActivateScene(std::unique_ptr<Scene> scene) {
  // The old scenes finish their OnDestroy steps before the new one awakens. loaded_ and active_
  // are set before AwakeTree because an Awake that instantiates relies on both.
  UnloadScenes();
  Scene& s = *scene;
  s.loaded_ = true;
  scenes_.push_back(std::move(scene));
  active_ = &s;
  if (Trace::Enabled()) Trace::Emit("scene", {{"name", s.name_}});
  // Every creation step of the scene runs before any first frame. Roots may move to the kept
  // scene while this runs, so walk a snapshot.
  std::vector<ObjectId> roots;
  for (auto& root : s.roots_) roots.push_back(root->id());
  // Ids instead of pointers, since a root may be gone by the time its turn comes; it then resolves
  // to null and is skipped.
  for (ObjectId id : roots)
    if (auto* root = static_cast<GameObject*>(ObjectRegistry::Resolve(id))) AwakeTree(*root);
}

Scene& Engine::OpenScene(const std::string& name) {
  // Opening frees the open scenes at once, possibly the very component whose callback is running.
  if (inFrame_) throw EngineError("OpenScene('" + name + "') cannot run inside a frame; use LoadScene");
  // Built before anything is unloaded, so a DataError leaves the open scenes untouched.
  auto scene = BuildScene(name);
  Scene& opened = *scene;
  ActivateScene(std::move(scene));
  // Opening is a frame of its own (frame 0 for the first scene): what its creation steps
  // destroyed is gone at the end of it, before anything of the scene starts.
  RunDestructions();
  return opened;
}

void Engine::LoadScene(const std::string& name) { LoadSceneAsync(name); }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto operation = std::make_shared<AsyncOperation>();
  // The frame number makes AdvanceSceneLoads wait: a load requested in frame 10 is built in frame
  // 11 at the earliest.
  loads_.push_back({name, operation, nullptr, clock_.frame});
  return operation;
}

void Engine::AdvanceSceneLoads() {
  if (loads_.empty()) return;
  // Loads are handled strictly in order, at most one per frame. A scene that is built but not
  // allowed to activate holds back those queued behind it.
  PendingLoad& load = loads_.front();
  if (load.requestedFrame == clock_.frame) return;  // asked for during this frame: the next one loads it
  if (!load.built) {
    try {
      load.built = BuildScene(load.name);
      // The operation reports 0.9 while the built scene waits for permission; Finish is called
      // only after activation.
      load.operation->Report(0.9f);
    } catch (const DataError& e) {
      WriteLog(LogLevel::Error, std::string("the scene '") + load.name + "' cannot be loaded: " + e.what());
      load.operation->Finish(true);
      loads_.erase(loads_.begin());
      return;
    }
  }
  if (!load.operation->allowSceneActivation()) return;
  // Everything needed is moved out and the entry erased before activation, because an Awake or
  // OnDestroy may call LoadScene. The push_back could then reallocate loads_ and leave the
  // reference dangling.
  auto built = std::move(load.built);
  auto operation = load.operation;
  loads_.erase(loads_.begin());
  ActivateScene(std::move(built));
  operation->Finish();
}

// ---- focus, logging --------------------------------------------------------------------------------

void Engine::SetFocus(bool hasFocus) {
  // A press cannot outlive the focus: the player let go somewhere we could not see.
  if (!hasFocus) PointerUp(pointerEvents_.empty() ? pointer_ : pointerEvents_.back().screen);
  // Components that awaken during these callbacks are not told about this change; the same holds
  // in SetPause.
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    if (c->live_ && !c->destroying_) Guard(*c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
  }
}

void Engine::SetPause(bool paused) {
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = live_[i];
    if (c->live_ && !c->destroying_) Guard(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
  }
}

void Engine::SetScreenSize(int width, int height) {
  // At least one pixel each way, so a ratio of the two sizes cannot divide by zero.
  screenWidth_ = std::max(width, 1);
  screenHeight_ = std::max(height, 1);
}

// Sinks are plain pointers that the engine does not own, so a sink must be removed before it is
// destroyed.
void Engine::AddLogSink(LogSink* sink) { logSinks_.push_back(sink); }
void Engine::RemoveLogSink(LogSink* sink) { std::erase(logSinks_, sink); }
void Engine::WriteLog(LogLevel level, std::string_view text) {
  if (!OnMainThread()) {
    // The text is copied because the view may not outlive this call, and the thread name is taken
    // here because the lambda runs on the main thread. Only that thread walks the sinks this way,
    // so the loop takes no lock.
    PostToMainThread([this, level, line = std::string(text), thread = ThisThreadName()] {
      for (LogSink* sink : logSinks_) sink->WriteFromThread(level, line, thread);
    });
    return;
  }
  for (LogSink* sink : logSinks_) sink->Write(level, text);
}

void Engine::EmitTrace(std::string_view event, const nlohmann::json& fields) {
  if (!OnMainThread()) {
    nlohmann::json tagged = fields;
    tagged["thread"] = ThisThreadName();
    PostToMainThread([this, name = std::string(event), tagged = std::move(tagged)] {
      // trace_ is checked when the posted work runs, not when it is posted, since it may have
      // changed in between.
      if (trace_) trace_->Emit(name, tagged);
    });
    return;
  }
  if (trace_) trace_->Emit(event, fields);
}

}  // namespace marble::engine
