#pragma once
// Remote configuration, kept the way the phone's SDK keeps it: registered defaults, the values of
// the last successful fetch, and the active values the game reads, apart. A read gives the active
// value, else the default, else the empty text. A fetch goes to the kind's backend on the kind's
// own worker thread and its continuation runs there too, as on a phone (while a server's
// throttling lasts, a fetch is refused as throttled without asking it); activation makes the
// fetched values active and saves them in the player's data folder, so a value fetched in one run
// takes effect in the next. Values may be read from any thread.
//
// The desktop backend GETs a JSON object of key -> text from an address: the scene data's,
// unless the front end overrides it (`--remote-config URL`, MARBLE_REMOTE_CONFIG_URL). The
// headless runner scripts the server instead (docs/sim.md).
//
// Trace: "remote" with "action" "fetch" (address), "fetched" (status, reason, keys),
// "activate" (keys), "set" (key, text: the runner's `remote`).

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/durability.h"
#include "platform/engine/service.h"
#include "platform/engine/service_worker.h"

namespace marble::engine {

class MainThreadQueue;
class WebRequests;

using SystemTime = std::chrono::system_clock::time_point;

// A value as the game reads it.
struct ConfigValue {
  std::string StringValue;
  // True for "1", "true", "t", "yes", "y" and "on" in any case; false otherwise.
  bool BooleanValue() const;
};

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
// How a fetch task ended.
enum class TaskEnd { Completed, Faulted, Cancelled };

struct ConfigInfo {
  FetchStatus lastFetchStatus = FetchStatus::Failure;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  SystemTime fetchTime{};         // of the last successful fetch
  SystemTime throttledEndTime{};  // while throttled
};

// What the server made of one fetch.
struct FetchAnswer {
  TaskEnd end = TaskEnd::Faulted;
  FetchStatus status = FetchStatus::Failure;
  FetchFailureReason reason = FetchFailureReason::Error;
  std::map<std::string, std::string> values;  // on success
  double throttleSeconds = 0;                 // throttled: from now
  std::string problem;                        // what went wrong, for the log
};

struct FetchContext {
  std::string address;
  double requestedAt = 0;  // the engine's real-time clock
  MainThreadQueue& queue;
  WebRequests& web;
  const std::atomic<bool>& cancel;
};

class RemoteConfigBackend {
 public:
  virtual ~RemoteConfigBackend() = default;
  // Blocking, on the kind's worker thread.
  virtual FetchAnswer Fetch(const FetchContext& context) = 0;
  // Seconds of the engine's clock a fetch takes when scripted; the runner waits that long.
  virtual double LatencySeconds() const { return 0; }
};

// The desktop backend: an HTTP GET of the address.
std::unique_ptr<RemoteConfigBackend> MakeHttpRemoteConfig();
// Reads a server's reply: a JSON object of key -> text. Throws std::runtime_error saying what is wrong.
std::map<std::string, std::string> ParseRemoteValues(std::string_view body);
// Retry-After as seconds, or as an HTTP date measured from `now`; nullopt when unreadable.
std::optional<double> ParseRetryAfter(std::string_view text, SystemTime now);
// "2026-12-23 17:12:57" in UTC.
std::string FormatTime(SystemTime time);

using DefaultValue = std::variant<std::string, std::int32_t, double, bool>;

class RemoteConfig : public PlatformService<RemoteConfigBackend> {
 public:
  RemoteConfig();
  ~RemoteConfig() override;

  static RemoteConfig& Current();

  // ---- values, from any thread ---------------------------------------------------------------
  ConfigValue GetValue(std::string_view key) const;
  ConfigInfo Info() const;

  // ---- the game's calls, from any thread -----------------------------------------------------
  void SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults);
  // Fetches unless the last successful fetch is younger than the cache expiration; the
  // continuation runs on the kind's worker thread with how the task ended.
  void FetchAsync(double cacheExpirationSeconds, std::function<void(TaskEnd)> continuation);
  // From any thread: makes the fetched values active (on the worker) and saves them; the
  // continuation runs there afterwards, told whether anything changed.
  void ActivateAsync(std::function<void(bool)> continuation = {});

  // ---- the front end -------------------------------------------------------------------------
  void SetServerAddress(std::string address);       // the scene data's
  void OverrideServerAddress(std::string address);  // an option's; wins over the scene data
  std::string serverAddress() const;
  // Where activated values are kept; the values saved there become active now. A throwaway file
  // is written without waiting for the disk.
  void SetStorageFile(std::filesystem::path file, StoreDurability durability = StoreDurability::Durable);
  // The clock fetch and throttle times are read from (the runner's is deterministic).
  void SetClock(std::function<SystemTime()> now);
  // A value active at once, as if fetched and activated earlier (the runner's `remote`).
  void SetActive(std::string_view key, std::string text);

 private:
  void Save(const std::map<std::string, std::string, std::less<>>& values);

  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> defaults_, fetched_, active_;
  bool fetchedPending_ = false;  // fetched values not yet activated
  ConfigInfo info_;
  std::optional<std::filesystem::path> storage_;
  StoreDurability durability_ = StoreDurability::Durable;
  std::function<SystemTime()> now_;

  std::string sceneAddress_, overrideAddress_;
  std::atomic<bool> stopping_ = false;
  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<WebRequests> web_;  // kept until the worker has stopped
  std::unique_ptr<ServiceWorker> worker_;  // last: stopped first
};

}  // namespace marble::engine
