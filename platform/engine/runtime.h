#pragma once
// The engine: scenes and their objects, the frame loop, input, contacts, deferred calls,
// routines and time. One engine runs at a time; the static helpers (Time, Screen, Debug, ...)
// answer for it. The frame order is written out once, in RunFrame.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/assets.h"
#include "platform/engine/async_operation.h"
#include "platform/engine/broad_phase.h"
#include "platform/engine/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/main_thread.h"
#include "platform/engine/physics2d.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/trace.h"

namespace marble::engine {

class Button;
class Camera;
class Image;
class Collider2D;

struct EngineConfig {
  std::filesystem::path gameData;  // the folder with app.json, scenes/, levels/, ...
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::uint32_t seed = 1;
  std::unique_ptr<NetworkProbe> network;  // the host's network when empty
  AppInfo app;                            // read from gameData/app.json when its identifier is empty
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent() { return current_.load(std::memory_order_acquire); }

  // ---- scenes --------------------------------------------------------------------------------
  // Opens a scene at once, replacing the loaded ones (objects kept across loads stay); what its
  // creation steps destroy is gone when it returns. For front ends, not for game callbacks.
  // Throws DataError when the scene data is refused; the scenes already open are then kept.
  Scene& OpenScene(const std::string& name);
  // Switches scene during the next frame.
  void LoadScene(const std::string& name);
  // Loads over the coming frames; progress stops at 0.9 until activation is allowed.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Reads a scene's data without opening it: no creation step runs. Throws DataError when it is
  // refused.
  std::unique_ptr<Scene> ReadSceneData(const std::string& name) { return BuildScene(name); }
  void CheckSceneData(const std::string& name) { BuildScene(name); }
  Scene* activeScene() const { return active_; }
  Scene& keptScene() { return *kept_; }
  void DontDestroyOnLoad(GameObject& object);

  // ---- the frame -----------------------------------------------------------------------------
  void RunFrame(double realDeltaSeconds);

  // ---- objects -------------------------------------------------------------------------------
  // Copies a tree with every component's field values; references inside it are remapped to the
  // copy. The copy's creation steps run at once when it lands active in a loaded scene. Without a
  // parent the copy keeps the original's world placement; under a parent it keeps the original's
  // local values, or its world placement with worldPositionStays.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject& Instantiate(const GameObject& original, Vec3 position, Transform* parent = nullptr);
  // Puts a detached tree into the active scene (or under `parent`) and runs its creation steps.
  GameObject& Adopt(std::unique_ptr<GameObject> root, Transform* parent = nullptr);
  // Destruction takes effect at the end of the frame; children go with their parent.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  GameObject* FindByPath(std::string_view path, bool includeInactive) const;
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : live_)
      if (!c->destroying_ && c->isActiveAndEnabled())
        if (auto* typed = detail::ComponentAs<T>(*c)) return typed;
    return nullptr;
  }
  // Every live, active and enabled component of type T, in the order they came alive.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (Component* c : live_)
      if (!c->destroying_ && c->isActiveAndEnabled())
        if (auto* typed = detail::ComponentAs<T>(*c)) found.push_back(typed);
    return found;
  }
  // The first live component whose registered type name is `typeName`.
  Component* FindObjectOfTypeName(std::string_view typeName) const {
    for (Component* c : live_)
      if (!c->destroying_ && c->isActiveAndEnabled() && c->type().name() == typeName) return c;
    return nullptr;
  }

  // ---- input ---------------------------------------------------------------------------------
  // Pointer events in screen pixels, delivered in the next frame's input step.
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp(Vec2 screen);
  Vec2 pointerPosition() const { return pointer_; }
  // The phone's back key (Escape on the desktop), seen by `backPressed()` during the next frame.
  void PressBack() { backQueued_ = true; }
  bool backPressed() const { return backThisFrame_; }

  // Application focus and pause changes, delivered at once to every live component.
  void SetFocus(bool hasFocus);
  void SetPause(bool paused);

  // ---- services ------------------------------------------------------------------------------
  AssetDatabase& assets() { return assets_; }
  const AppInfo& app() const { return app_; }
  NetworkProbe& network() { return *network_; }
  std::mt19937& random() { return random_; }
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  RuntimePlatform platform() const { return platform_; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

  // The platform services of this run (see platform/engine/service.h): made on first use, gone
  // with the engine, so every run starts fresh. Main thread only.
  template <class T>
  T& Service() {
    std::shared_ptr<void>& slot = services_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }
  // For a service whose worker uses another service: holding it keeps it until the worker stops.
  template <class T>
  std::shared_ptr<T> SharedService() {
    Service<T>();
    return std::static_pointer_cast<T>(services_[std::type_index(typeid(T))]);
  }

  // ---- threads -------------------------------------------------------------------------------
  // From any thread: runs `work` on the main thread at the posted-work step of the next frame.
  void PostToMainThread(std::function<void()> work) { mainThread_->Post(std::move(work)); }
  bool OnMainThread() const { return mainThread_->OnMainThread(); }
  // For workers that may still post while the engine goes: posts after that are dropped.
  std::shared_ptr<MainThreadQueue> mainThreadQueue() const { return mainThread_; }
  // Runs what other threads posted, in order (the frame's posted-work step; also for front ends
  // between frames).
  void RunPostedWork();
  // The headless runner: before each frame's posted work, wait up to `limitSeconds` of real time
  // for the errands of other threads that are due (a web transfer, a service's answer), so what
  // they post lands in the same frame every run. 0 (the default) never waits.
  void SetErrandWait(double limitSeconds) { errandWait_ = limitSeconds; }

  // The log and the trace may be written from any thread: a line from another thread is queued,
  // and written on the main thread in order, tagged with the thread it came from.
  void AddLogSink(LogSink* sink);
  void RemoveLogSink(LogSink* sink);
  void WriteLog(LogLevel level, std::string_view text);
  void EmitTrace(std::string_view event, const Json& fields);
  // Main thread only.
  void SetTraceSink(TraceSink* sink) { trace_ = sink; }
  TraceSink* traceSink() const { return trace_; }

  struct Clock {
    long long frame = 0;
    double time = 0;          // scaled
    double realtime = 0;      // unscaled
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3;
    double fixedTime = 0;
    int targetFrameRate = -1;
  };
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  // ---- used by components ----------------------------------------------------------------------
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(const Component& owner);
  void ScheduleInvoke(Component& owner, std::string_view method, double seconds);
  void CancelInvokes(const Component& owner, std::string_view method);  // empty name: all
  bool IsInvoking(const Component& owner, std::string_view method) const;
  // Runs a game callback; an error in it ends that callback only and is logged with its place.
  template <class F>
  void Guard(const Component& component, std::string_view step, F&& callback) {
    try {
      callback();
    } catch (const std::exception& e) {
      ReportCallbackError(component, step, e.what());
    } catch (...) {
      ReportCallbackError(component, step, "an unknown error");
    }
  }
  void ReportCallbackError(const Component& component, std::string_view step, std::string_view what);

  // Lifecycle hooks used by GameObject and Component.
  void OnActiveChanged(GameObject& object);
  void OnEnabledChanged(Component& component);
  void OnComponentAdded(Component& component);
  void OnReparented(GameObject& object);

  // The engine's per-kind lists. A destroyed component stays listed, no longer active and
  // enabled, until it is freed at the end of its destruction.
  std::vector<Collider2D*>& colliders() { return colliders_; }
  std::vector<Button*>& buttons() { return buttons_; }
  std::vector<Image*>& images() { return images_; }
  std::vector<Camera*>& cameras() { return cameras_; }

  bool IsLive(const GameObject& object) const;

 private:
  // Frame steps, in order.
  void BeginFrame(double realDelta);
  void RunStarts();
  void RunFixedSteps();
  void DispatchInput();
  void RunUpdates();
  void RunDeferredCalls();
  void RunRoutines();
  void AdvanceSceneLoads();
  void RunDestructions();

  void AwakeTree(GameObject& object);
  void EnterWorld(Component& component);
  void DisableTree(GameObject& object);
  void MarkForDestruction(GameObject& object);
  void MarkRoots(Scene& scene);
  void FinishDestruction(std::vector<Object*>& tops);
  void UnloadScenes();
  std::unique_ptr<Scene> BuildScene(const std::string& name);
  void ActivateScene(std::unique_ptr<Scene> scene);
  void ResumeRoutine(std::size_t index);
  void DetectContacts();
  GameObject* PickObjectAt(Vec2 screen) const;
  // What the interface puts on top at a screen point: a button, or an image that stops the tap
  // (then `button` is empty and `blocked` set), or nothing, when the tap goes on to the world.
  struct InterfaceHit {
    Button* button = nullptr;
    bool blocked = false;
  };
  InterfaceHit PickInterfaceAt(Vec2 screen) const;

  static std::atomic<Engine*> current_;

  // Before the services, whose workers may post until they are stopped.
  std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
  // Components use their services while they go; the engine stops them last, itself.
  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  AppInfo app_;
  AssetDatabase assets_;
  std::unique_ptr<NetworkProbe> network_;
  std::mt19937 random_;
  int screenWidth_, screenHeight_;
  RuntimePlatform platform_ = RuntimePlatform::Android;
  Clock clock_;

  std::vector<std::unique_ptr<Scene>> scenes_;  // loaded scenes; kept_ is one of them
  Scene* kept_ = nullptr;
  Scene* active_ = nullptr;
  struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> operation;
    std::unique_ptr<Scene> built;
    long long requestedFrame;
  };
  std::vector<PendingLoad> loads_;

  std::vector<Component*> live_;  // awoken components of loaded scenes, in creation order
  std::vector<ObjectId> destroyQueue_;
  std::vector<Collider2D*> colliders_;
  std::vector<Button*> buttons_;
  std::vector<Image*> images_;
  std::vector<Camera*> cameras_;

  struct RoutineEntry {
    std::uint64_t id;
    ObjectId owner;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
  };
  std::vector<RoutineEntry> routines_;
  std::uint64_t nextRoutineId_ = 1;

  struct InvokeEntry {
    std::uint64_t id;  // in the order they were scheduled, as the list is
    ObjectId owner;
    const MethodInfo* method;
    double due;
    long long scheduledFrame;
    bool done = false;
  };
  std::vector<InvokeEntry> invokes_;
  std::uint64_t nextInvokeId_ = 1;
  // Both lists are in the order of their ids, so an owner finds its own by id.
  RoutineEntry* FindRoutine(std::uint64_t id);
  InvokeEntry* FindInvoke(std::uint64_t id);
  const InvokeEntry* FindInvoke(std::uint64_t id) const;
  // An entry leaves its owner's list as it leaves the engine's.
  static void ForgetId(ObjectId owner, std::vector<std::uint64_t> Component::*list, std::uint64_t id);

  struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    Vec2 screen;
  };
  std::vector<PointerEvent> pointerEvents_;
  Vec2 pointer_;
  ObjectId pressedObject_;
  ObjectId pressedButton_;
  bool pointerHeld_ = false;
  bool backQueued_ = false, backThisFrame_ = false;
  bool inFrame_ = false;  // RunFrame is running

  std::vector<std::pair<ObjectId, ObjectId>> touching_, touchingNext_;  // contact pairs, sorted
  std::vector<ContactCandidate> contactScratch_;
  std::vector<Collider2D::Box> contactBoxes_;
  std::vector<BoxPair> contactPairs_;
  BroadPhase broadPhase_;
  std::uint64_t fixedStep_ = 0;  // physics steps taken

  std::vector<LogSink*> logSinks_;
  TraceSink* trace_ = nullptr;
  double errandWait_ = 0;
};

// Free helpers in the style of the engine's scripting API.
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
  return Engine::Current().Instantiate(original, parent);
}
inline void Destroy(GameObject& object) { Engine::Current().Destroy(object); }
inline void Destroy(Component& component) { Engine::Current().Destroy(component); }
inline void DontDestroyOnLoad(GameObject& object) { Engine::Current().DontDestroyOnLoad(object); }

}  // namespace marble::engine
