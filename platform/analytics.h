#pragma once
// Analytics and attribution, the two event services. Each event goes to the trace and to the
// kind's backend: the desktop's appends it to a file of JSON lines in the player's data folder
// (analytics.jsonl, attribution.jsonl: time, name, parameters); headless the events are kept in
// memory. Analytics also checks its dependencies first, asynchronously, like the phone's SDK; the
// status it reports can be scripted (the runner's `analytics deps STATUS`).
//
// Trace: "analytics" (name, parameters; "collection" and "property" for the settings) and
// "attribution" (name, parameters), each with the thread it ran on.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/service.h"
#include "platform/engine/service_worker.h"

namespace marble::engine {

class MainThreadQueue;

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavilableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);  // "Available", ...
std::optional<DependencyStatus> DependencyStatusNamed(std::string_view name);

struct EventParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

struct RecordedEvent {
  std::string name;
  std::vector<EventParameter> parameters;
};

// Where events end up.
class EventRecorder {
 public:
  virtual ~EventRecorder() = default;
  virtual void Record(const RecordedEvent& event) = 0;
};

// Appends each event to a file as one JSON object a line: {"time":...,"name":...,"parameters":{...}}.
std::unique_ptr<EventRecorder> MakeJsonLinesRecorder(std::filesystem::path file);

// Keeps the events in memory: the headless default, and what tests read.
class MemoryRecorder final : public EventRecorder {
 public:
  void Record(const RecordedEvent& event) override;
  std::vector<RecordedEvent> events() const;

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedEvent> events_;
};

// Where a continuation runs.
enum class ContinueOn { MainThread, Worker };

class Analytics : public PlatformService<EventRecorder> {
 public:
  Analytics();
  ~Analytics() override;

  static Analytics& Current();

  // Checks (and would repair) the dependencies; the continuation gets the status on the main
  // thread at a later frame, or on the kind's worker thread.
  void CheckAndFixDependenciesAsync(ContinueOn where, std::function<void(DependencyStatus)> continuation);
  void SetScriptedDependencyStatus(DependencyStatus status);

  void SetAnalyticsCollectionEnabled(bool enabled);
  void SetUserProperty(std::string_view name, std::string_view value);
  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view parameter, double value);
  void LogEvent(std::string_view name, std::vector<EventParameter> parameters);

  bool collectionEnabled() const;

 private:
  mutable std::mutex mutex_;
  DependencyStatus status_ = DependencyStatus::Available;
  bool collectionEnabled_ = false;
  std::map<std::string, std::string> userProperties_;
  std::shared_ptr<MainThreadQueue> queue_;
  std::unique_ptr<ServiceWorker> worker_;  // last: stopped first
};

class Attribution : public PlatformService<EventRecorder> {
 public:
  Attribution();
  static Attribution& Current();
  // A named event with text parameters.
  void SendEvent(std::string_view name, const std::map<std::string, std::string>& parameters);
};

}  // namespace marble::engine
