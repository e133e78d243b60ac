/*
 * Turns analytics and attribution events into records, traces each and passes it to the service's
 * recorder on the calling thread. The LogEvent overloads meet in the one that takes a vector, and
 * SendEvent follows the same path with text parameters. The dependency check runs on a worker,
 * which either calls the continuation itself or posts it to the main thread's queue. Recorders and
 * the Analytics settings each have a mutex of their own.
 */
#include "platform/analytics.h"

#include <array>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/runtime.h"

namespace marble::engine {

namespace {

// Serves lookups in both directions, so a name must match its text here exactly, UnavilableMissing
// included. A status left out of the table would be reported as UnavailableOther.
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kStatusNames = {{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavilableMissing, "UnavilableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

nlohmann::json ParametersJson(const std::vector<EventParameter>& parameters) {
  nlohmann::json fields = nlohmann::json::object();
  // Each value keeps its own JSON type: text, integer or floating point. Parameters sharing a name
  // collapse to the last one, so "level" given as 3 and then 4 is written as 4.
  for (const EventParameter& p : parameters) std::visit([&](const auto& v) { fields[p.name] = v; }, p.value);
  return fields;
}

void TraceEvent(std::string_view kind, const RecordedEvent& event) {
  if (Trace::Enabled())
    Trace::Emit(kind, {{"name", event.name}, {"parameters", ParametersJson(event.parameters)}, {"thread", ThisThreadName()}});
}

class JsonLinesRecorder final : public EventRecorder {
 public:
  explicit JsonLinesRecorder(std::filesystem::path file) : file_(std::move(file)) {}
  void Record(const RecordedEvent& event) override {
    const double seconds =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The ordered type keeps time, name and parameters in this sequence, where plain json would
    // sort the keys.
    nlohmann::ordered_json line;
    // Rounds to milliseconds: 12.34567 becomes 12346 / 1000 = 12.346.
    line["time"] = std::round(seconds * 1000) / 1000;
    line["name"] = event.name;
    line["parameters"] = ParametersJson(event.parameters);
    // The time was taken before the lock, so lines from two threads can land slightly out of time
    // order.
    std::lock_guard lock(mutex_);
    // Kept open between events, which come several to a level; each line is flushed whole.
    if (!out_.is_open()) out_.open(file_, std::ios::app);
    // Without the replace handler, dump throws on text that is not valid UTF-8. Line breaks inside
    // strings are escaped, so a record stays on one line.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // A failed open ends up here too, since the stream's fail state carries through the write and
    // the flush.
    if (!out_.flush()) {
      out_.close();  // opened again for the next event, in case the folder or the space comes back
      // Comes after close, which sets the fail bit itself when no file is open.
      out_.clear();
      if (!reported_) Debug::LogError("events cannot be written to '" + file_.string() + "'");
      // Never reset, so a recorder logs one error however many writes fail.
      reported_ = true;
    }
  }

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  std::mutex mutex_;
  bool reported_ = false;
};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  for (const auto& [s, name] : kStatusNames)
    if (s == status) return name;
  return "UnavailableOther";
}

std::optional<DependencyStatus> DependencyStatusNamed(std::string_view name) {
  for (const auto& [s, n] : kStatusNames)
    if (n == name) return s;
  return std::nullopt;
}

std::unique_ptr<EventRecorder> MakeJsonLinesRecorder(std::filesystem::path file) {
  return std::make_unique<JsonLinesRecorder>(std::move(file));
}

void MemoryRecorder::Record(const RecordedEvent& event) {
  std::lock_guard lock(mutex_);
  events_.push_back(event);
}

std::vector<RecordedEvent> MemoryRecorder::events() const {
  // The copy is made under the lock, so the caller can walk it while other threads go on
  // recording.
  std::lock_guard lock(mutex_);
  return events_;
}

// ---- analytics -------------------------------------------------------------------------------

Analytics::Analytics()
    : PlatformService(std::make_unique<MemoryRecorder>()),
      queue_(Engine::Current().mainThreadQueue()),
      worker_(std::make_unique<ServiceWorker>("analytics")) {}

// The worker goes before the other members because its errands lock mutex_ and read status_
// through `this`.
Analytics::~Analytics() { worker_.reset(); }

Analytics& Analytics::Current() { return Engine::Current().Service<Analytics>(); }

void Analytics::CheckAndFixDependenciesAsync(ContinueOn where, std::function<void(DependencyStatus)> continuation) {
  // Created on the calling thread and held by the closure; the body does not use it, so the
  // capture is what keeps it alive.
  auto errand = std::make_shared<Errand>(queue_, queue_->publishedClock());
  worker_->Run([this, where, errand, continuation = std::move(continuation)] {
    DependencyStatus status;
    {
      // The status is read when the errand runs, so one scripted after the call but before that
      // still counts. The lock ends with this block, because a continuation that calls back into a
      // locking method would otherwise deadlock.
      std::lock_guard lock(mutex_);
      status = status_;
    }
    if (Trace::Enabled()) Trace::Emit("analytics", {{"dependencies", DependencyStatusName(status)}});
    if (!continuation) return;
    if (where == ContinueOn::MainThread)
      queue_->Post([continuation, status] { continuation(status); });
    else
      continuation(status);
  });
}

void Analytics::SetScriptedDependencyStatus(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

void Analytics::SetAnalyticsCollectionEnabled(bool enabled) {
  {
    std::lock_guard lock(mutex_);
    collectionEnabled_ = enabled;
  }
  if (Trace::Enabled()) Trace::Emit("analytics", {{"collection", enabled}});
}

bool Analytics::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collectionEnabled_;
}

void Analytics::SetUserProperty(std::string_view name, std::string_view value) {
  {
    std::lock_guard lock(mutex_);
    userProperties_[std::string(name)] = std::string(value);
  }
  if (Trace::Enabled()) Trace::Emit("analytics", {{"property", name}, {"value", value}});
}

void Analytics::LogEvent(std::string_view name) { LogEvent(name, std::vector<EventParameter>{}); }

void Analytics::LogEvent(std::string_view name, std::string_view parameter, double value) {
  // The value is stored as a double, so 3 appears in the JSON as 3.0.
  LogEvent(name, std::vector<EventParameter>{{std::string(parameter), value}});
}

void Analytics::LogEvent(std::string_view name, std::vector<EventParameter> parameters) {
  const RecordedEvent event{std::string(name), std::move(parameters)};
  TraceEvent("analytics", event);
  backend().Record(event);
}

// ---- attribution -----------------------------------------------------------------------------

Attribution::Attribution() : PlatformService(std::make_unique<MemoryRecorder>()) {}

Attribution& Attribution::Current() { return Engine::Current().Service<Attribution>(); }

void Attribution::SendEvent(std::string_view name, const std::map<std::string, std::string>& parameters) {
  RecordedEvent event{std::string(name), {}};
  // The map supplies unique keys in sorted order, and values stay text: "3" is written as a
  // string, not a number.
  for (const auto& [key, value] : parameters) event.parameters.push_back({key, value});
  TraceEvent("attribution", event);
  backend().Record(event);
}

}  // namespace marble::engine
