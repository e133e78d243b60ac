// Routines and deferred calls by name.
#include <algorithm>

#include "platform/engine/runtime.h"

namespace marble::engine {

namespace detail {
void BeginWait(WaitState& wait, WaitState::Kind kind, double amount) {
  // Each kind of wait gets a frame limit, so a wait of 0 seconds still lasts until the next frame.
  // With frame 10, time 2.0 and an amount of 0.5 game seconds, the routine may resume from frame
  // 11 on, once the time reaches 2.5. Whatever condition or operation an earlier wait left behind
  // is cleared here, so a new one has to be set after this call.
  const Engine::Clock& clock = Engine::Current().clock();
  wait.kind = kind;
  wait.notBeforeFrame = clock.frame + 1;
  wait.condition = nullptr;
  wait.operation = nullptr;
  if (kind == WaitState::Kind::GameSeconds) wait.until = clock.time + amount;
  if (kind == WaitState::Kind::RealSeconds) wait.until = clock.realtime + amount;
}
}  // namespace detail

namespace {

template <class Entry>
Entry* FindById(std::vector<Entry>& list, std::uint64_t id) {
  // The binary search relies on ids being handed out in rising order, appended at the end and
  // erased without reordering. In a list with ids 2, 5 and 7, a search for 6 stops at 7, fails the
  // equality test and gives null. The pointer returned is good only until the list next grows or
  // shrinks.
  auto it = std::lower_bound(list.begin(), list.end(), id, [](const Entry& e, std::uint64_t key) { return e.id < key; });
  return it != list.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

Engine::RoutineEntry* Engine::FindRoutine(std::uint64_t id) { return FindById(routines_, id); }
Engine::InvokeEntry* Engine::FindInvoke(std::uint64_t id) { return FindById(invokes_, id); }
const Engine::InvokeEntry* Engine::FindInvoke(std::uint64_t id) const {
  // The cast only lets the const lookup share the template; nothing is written, and the caller
  // gets a pointer to const.
  return FindById(const_cast<std::vector<InvokeEntry>&>(invokes_), id);
}

void Engine::ForgetId(ObjectId owner, std::vector<std::uint64_t> Component::*list, std::uint64_t id) {
  // An owner already freed took its list along.
  if (auto* component = static_cast<Component*>(ObjectRegistry::Resolve(owner))) std::erase(component->*list, id);
}

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
  const std::uint64_t id = nextRoutineId_++;
  routines_.push_back({id, owner.id(), routine.Release()});
  // The id is recorded before the body first runs, so a body that stops its owner's routines
  // straight away finds itself among them.
  owner.routineIds_.push_back(id);
  ResumeRoutine(routines_.size() - 1);  // the body runs at once up to its first wait
  return {id};
}

// Takes an index because the body may start further routines, which can move the entries in
// memory. While the body runs, `running` makes StopRoutine set only the `stopped` mark, since a
// coroutine must not be destroyed while it executes; the mark is acted on here once the body has
// suspended.
void Engine::ResumeRoutine(std::size_t index) {
  const ObjectId owner = routines_[index].owner;
  routines_[index].running = true;
  routines_[index].handle.resume();
  RoutineEntry& entry = routines_[index];  // the list may have grown while the body ran
  entry.running = false;
  Routine::Handle h = entry.handle;
  if (h.done()) {
    if (std::exception_ptr error = h.promise().error) {
      // The owner is looked up again by id because the body ran in between; without an owner the
      // error has no component to be reported against.
      auto* component = static_cast<Component*>(ObjectRegistry::Resolve(owner));
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        if (component) ReportCallbackError(*component, "routine", e.what());
      }
    }
    h.destroy();
    entry.handle = {};
  } else if (entry.stopped) {
    h.destroy();
    entry.handle = {};
  }
}

void Engine::StopRoutine(RoutineHandle handle) {
  RoutineEntry* r = FindRoutine(handle.id);
  if (!r || !r->handle) return;
  r->stopped = true;
  if (!r->running) {
    r->handle.destroy();
    r->handle = {};
  }
}

void Engine::StopRoutines(const Component& owner) {
  // By index: destroying a routine's body runs its locals' destructors, which may start another.
  for (std::size_t i = 0; i < owner.routineIds_.size(); ++i) StopRoutine({owner.routineIds_[i]});
}

void Engine::RunRoutines() {
  // The size is read again on each pass, so routines started by a resumed body are visited too;
  // one that began a wait through BeginWait is held back by its frame limit until the next frame.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& r = routines_[i];
    if (!r.handle || r.stopped) continue;
    auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(r.owner));
    // A routine does not outlive its owner: once the id no longer resolves, the body is not
    // resumed, as it could touch the freed component.
    if (!owner) {
      r.handle.destroy();
      r.handle = {};
      continue;
    }
    WaitState& wait = r.handle.promise().wait;
    if (clock_.frame < wait.notBeforeFrame) continue;
    bool ready = false;
    switch (wait.kind) {
      case WaitState::Kind::None:
      case WaitState::Kind::NextFrame: ready = true; break;
      // The small tolerance absorbs rounding in summed frame times: with `until` at 2.5, a clock
      // standing 1e-10 short of it already counts as ready instead of costing another frame.
      case WaitState::Kind::GameSeconds: ready = clock_.time >= wait.until - 1e-9; break;
      case WaitState::Kind::RealSeconds: ready = clock_.realtime >= wait.until - 1e-9; break;
      case WaitState::Kind::Async: ready = !wait.operation || wait.operation->isDone(); break;
      case WaitState::Kind::Condition: {
        // The condition is game code: it may stop this very routine (by hiding its object) or
        // start others, so the routine counts as running meanwhile and the entry is read again.
        r.running = true;
        bool failed = false;
        try {
          ready = !wait.condition || wait.condition();
        } catch (const std::exception& e) {
          ReportCallbackError(*owner, "routine condition", e.what());
          failed = true;
        }
        RoutineEntry& entry = routines_[i];
        entry.running = false;
        if (failed || entry.stopped) {
          entry.handle.destroy();
          entry.handle = {};
          continue;
        }
        break;
      }
    }
    if (ready) ResumeRoutine(i);
  }
  // Finished and stopped entries are removed only after the loop, so indexes stay valid during it,
  // including those held by a ResumeRoutine further up the call stack.
  std::erase_if(routines_, [](const RoutineEntry& r) {
    if (r.handle || r.running) return false;
    ForgetId(r.owner, &Component::routineIds_, r.id);
    return true;
  });
}

namespace {

// A deferred call names a method the component's type registered; a misspelt name is an error
// wherever it is used, so a cancel or a check never quietly misses.
const MethodInfo& InvokedMethod(const Component& owner, std::string_view method, std::string_view call) {
  const MethodInfo* info = owner.type().FindMethod(method);
  if (!info) {
    throw EngineError(std::string(call) + ": " + owner.type().name() + " has no method '" + std::string(method) +
                      "' that can be called by name");
  }
  return *info;
}

}  // namespace

void Engine::ScheduleInvoke(Component& owner, std::string_view method, double seconds) {
  const MethodInfo* info = &InvokedMethod(owner, method, "Invoke");
  // RunDeferredCalls passes an empty argument, so a method that expects one is refused when it is
  // scheduled, not when it comes due.
  if (info->arg != ArgKind::None)
    throw EngineError("Invoke: " + owner.type().name() + "." + std::string(method) + " takes an argument");
  const std::uint64_t id = nextInvokeId_++;
  // A negative delay counts as zero. At time 2.0, a delay of 0.5 is due at 2.5 and a delay of -1
  // at 2.0.
  invokes_.push_back({id, owner.id(), info, clock_.time + std::max(seconds, 0.0), clock_.frame});
  owner.invokeIds_.push_back(id);
}

void Engine::CancelInvokes(const Component& owner, std::string_view method) {
  if (!method.empty()) InvokedMethod(owner, method, "CancelInvoke");
  // Cancelling only marks the entries, so it can be done from inside a deferred call without
  // shifting the list RunDeferredCalls is walking.
  for (std::uint64_t id : owner.invokeIds_)
    if (InvokeEntry* e = FindInvoke(id); e && (method.empty() || e->method->name == method)) e->done = true;
}

bool Engine::IsInvoking(const Component& owner, std::string_view method) const {
  if (!method.empty()) InvokedMethod(owner, method, "IsInvoking");
  return std::any_of(owner.invokeIds_.begin(), owner.invokeIds_.end(), [&](std::uint64_t id) {
    const InvokeEntry* e = FindInvoke(id);
    // Cancelled and finished calls can stay listed until a later sweep, so being listed does not
    // mean a call is still pending.
    return e && !e->done && (method.empty() || e->method->name == method);
  });
}

void Engine::RunDeferredCalls() {
  const std::size_t count = invokes_.size();  // calls scheduled from here on wait for a later frame
  bool any = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (invokes_[i].done || clock_.time < invokes_[i].due - 1e-9) continue;
    // Marked before the call is made, so the method sees itself as no longer pending and may
    // schedule itself again as a new entry. Entries are reached by index throughout, because such
    // scheduling can move the list.
    invokes_[i].done = true;
    any = true;
    auto* owner = static_cast<Component*>(ObjectRegistry::Resolve(invokes_[i].owner));
    if (!owner || owner->destroying_) continue;
    const MethodInfo* method = invokes_[i].method;
    Guard(*owner, method->name, [&] { method->call(owner->type().Self(*owner), MethodArg{}); });
  }
  if (any) std::erase_if(invokes_, [](const InvokeEntry& e) {
    if (!e.done) return false;
    ForgetId(e.owner, &Component::invokeIds_, e.id);
    return true;
  });
}

}  // namespace marble::engine
