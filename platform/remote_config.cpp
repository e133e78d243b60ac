/*
 * Carries configuration values from a server's reply to the text a reader gets, through maps
 * guarded by one mutex. FetchAsync asks the backend on the worker thread and keeps a good reply in
 * fetched_, where no read sees it; ActivateAsync copies it to active_ and passes a changed set to
 * Save, whose file SetStorageFile loads in a later run. The mutex is not recursive, and it is
 * released before the backend call, the file write and the continuations, so readers don't wait
 * for these and a continuation may call back into the object.
 */
#include "platform/remote_config.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/engine/runtime.h"
#include "platform/prefs/moved_aside.h"
#include "platform/web_request.h"

namespace marble::engine {

namespace {

std::string_view StatusName(FetchStatus status) {
  switch (status) {
    case FetchStatus::Success: return "success";
    case FetchStatus::Failure: return "failure";
    case FetchStatus::Pending: return "pending";
  }
  return "";
}

std::string_view ReasonName(FetchFailureReason reason) {
  switch (reason) {
    case FetchFailureReason::Invalid: return "invalid";
    case FetchFailureReason::Throttled: return "throttled";
    case FetchFailureReason::Error: return "error";
  }
  return "";
}

std::string DefaultText(const DefaultValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>) return v;
        else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
        else if constexpr (std::is_same_v<V, double>) {
          std::ostringstream text;
          text << v;
          return text.str();
        } else return std::to_string(v);
      },
      value);
}

void TraceRemote(nlohmann::json fields) {
  if (Trace::Enabled()) Trace::Emit("remote", fields);
}

}  // namespace

bool ConfigValue::BooleanValue() const {
  std::string lower = StringValue;
  // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
  // beyond ASCII can be. Nothing is trimmed: "YES" is true, " yes" and the empty text are false.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  static constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
  return std::find(kTrue.begin(), kTrue.end(), lower) != kTrue.end();
}

// All or nothing: {"a":"1","b":2} throws because of b, and a is lost with it. An empty object is a
// valid reply with no values. SetStorageFile reads the saved file through here too, so Save must
// keep writing this form.
std::map<std::string, std::string> ParseRemoteValues(std::string_view body) {
  // The false turns off the parser's own exceptions; bad text comes back as a discarded value,
  // checked next.
  const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
  if (reply.is_discarded()) throw std::runtime_error("the reply is not JSON");
  if (!reply.is_object()) throw std::runtime_error("the reply is not a JSON object of key to text");
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : reply.items()) {
    if (!value.is_string()) throw std::runtime_error("the value of \"" + key + "\" is not text");
    values[key] = value.get<std::string>();
  }
  return values;
}

std::optional<double> ParseRetryAfter(std::string_view text, SystemTime now) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  // For " 120\r\n" first is 1 and the last kept character is at 3, so the length is 3 + 1 - 1 = 3:
  // "120".
  const std::string trimmed(text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first));
  // At most nine digits are taken as seconds; a longer number counts as unreadable, and the HTTP
  // backend then falls back to its own wait.
  if (!trimmed.empty() && std::all_of(trimmed.begin(), trimmed.end(), [](unsigned char c) { return std::isdigit(c); }))
    return trimmed.size() > 9 ? std::nullopt : std::optional<double>(std::stod(trimmed));
  // An HTTP date: "Wed, 21 Oct 2015 07:28:00 GMT".
  std::tm parts{};
  std::istringstream in(trimmed);
  // Day and month names in the header are English whatever the program's locale is.
  in.imbue(std::locale::classic());
  in >> std::get_time(&parts, "%a, %d %b %Y %H:%M:%S GMT");
  // get_time takes a date cut short (no time, no zone) without failing: the whole text must go.
  if (in.fail() || !trimmed.ends_with(" GMT") || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  // timegm reads the fields as UTC, where mktime would apply the local time zone. With now at
  // 07:27:30, the date 07:28:00 gives 30 seconds; a date already past gives 0, not a negative
  // wait.
  const SystemTime at = std::chrono::system_clock::from_time_t(timegm(&parts));
  return std::max(0.0, std::chrono::duration<double>(at - now).count());
}

std::string FormatTime(SystemTime time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm parts{};
  gmtime_r(&t, &parts);
  // The text takes 19 characters and its terminator for a four-digit year, so 32 bytes leave room.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

RemoteConfig::RemoteConfig()
    : PlatformService(MakeHttpRemoteConfig()),
      now_([] { return std::chrono::system_clock::now(); }),
      queue_(Engine::Current().mainThreadQueue()),
      web_(Engine::Current().SharedService<WebRequests>()),
      worker_(std::make_unique<ServiceWorker>("remote-config")) {}

RemoteConfig::~RemoteConfig() {
  // Raised before the worker is stopped: a running fetch sees this flag as its cancel, and can end
  // as Cancelled rather than last until its timeout.
  stopping_ = true;
  worker_.reset();  // before the values and the web requests it uses
}

RemoteConfig& RemoteConfig::Current() { return Engine::Current().Service<RemoteConfig>(); }

// Returns a copy, so a later activation doesn't alter a value already read. An active value that
// is empty still hides the default.
ConfigValue RemoteConfig::GetValue(std::string_view key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return {it->second};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second};
  return {};
}

ConfigInfo RemoteConfig::Info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

// Takes effect before it returns, despite the name. Defaults add up over calls: a key given again
// is replaced, the others stay.
void RemoteConfig::SetDefaultsAsync(const std::map<std::string, DefaultValue>& defaults) {
  std::lock_guard lock(mutex_);
  for (const auto& [key, value] : defaults) defaults_.insert_or_assign(key, DefaultText(value));
}

void RemoteConfig::FetchAsync(double cacheExpirationSeconds, std::function<void(TaskEnd)> continuation) {
  auto queue = queue_;
  const double requestedAt = queue->publishedClock();
  // Read at the call, so changing the address later doesn't redirect a fetch already asked for.
  const std::string address = serverAddress();
  RemoteConfigBackend& server = backend();
  TraceRemote({{"action", "fetch"}, {"address", address}});
  // The job holds the errand by shared pointer, so it lives until the continuation has run. Its
  // time counts from the call, not from when the worker gets to it.
  auto errand = std::make_shared<Errand>(queue, requestedAt + server.LatencySeconds());
  worker_->Run([this, &server, queue, errand, address, requestedAt, cacheExpirationSeconds,
                continuation = std::move(continuation)] {
    FetchAnswer answer;
    SystemTime now;
    bool cached = false, throttled = false;
    {
      std::lock_guard lock(mutex_);
      // The clock runs with mutex_ held, so a function given to SetClock must not call back into
      // this object's locking methods.
      now = now_();
      // With an expiration of 3600, a fetch at 12:00:00 serves until 12:59:59, and 13:00:00 asks
      // again. Zero always skips the cache, and so does a failure since the last success.
      cached = info_.lastFetchStatus == FetchStatus::Success && cacheExpirationSeconds > 0 &&
               now - info_.fetchTime < std::chrono::duration<double>(cacheExpirationSeconds);
      // While the server's throttling lasts, a fetch is refused here without asking it again.
      throttled = info_.lastFetchStatus == FetchStatus::Failure &&
                  info_.lastFetchFailureReason == FetchFailureReason::Throttled && now < info_.throttledEndTime;
    }
    if (cached) {
      answer.end = TaskEnd::Completed;
      answer.status = FetchStatus::Success;
    } else if (throttled) {
      // A refusal leaves info_ alone, so asking repeatedly doesn't lengthen the throttling.
      answer.end = TaskEnd::Faulted;
      answer.status = FetchStatus::Failure;
      answer.reason = FetchFailureReason::Throttled;
    } else {
      answer = server.Fetch({address, requestedAt, *queue, *web_, stopping_});
      std::lock_guard lock(mutex_);
      now = now_();  // the fetch time and the throttling count from the server's answer
      // A cancelled fetch says nothing about the server, so the previous status stands.
      if (answer.end != TaskEnd::Cancelled) {
        info_.lastFetchStatus = answer.status;
        info_.lastFetchFailureReason =
            answer.status == FetchStatus::Failure ? answer.reason : FetchFailureReason::Invalid;
      }
      if (answer.status == FetchStatus::Success && answer.end == TaskEnd::Completed) {
        info_.fetchTime = now;
        // Replaces the whole set; an earlier fetch that was never activated is dropped.
        fetched_ = {answer.values.begin(), answer.values.end()};
        fetchedPending_ = true;
      }
      // An answer at 12:00:00 with 120 seconds refuses fetches until 12:02:00. The cast is needed
      // because fractional seconds don't convert implicitly to the clock's whole ticks.
      if (answer.status == FetchStatus::Failure && answer.reason == FetchFailureReason::Throttled)
        info_.throttledEndTime =
            now + std::chrono::duration_cast<SystemTime::duration>(std::chrono::duration<double>(answer.throttleSeconds));
    }
    TraceRemote({{"action", "fetched"},
                 {"end", answer.end == TaskEnd::Completed ? "completed" : answer.end == TaskEnd::Faulted ? "faulted" : "cancelled"},
                 {"status", StatusName(answer.status)},
                 {"reason", answer.status == FetchStatus::Failure ? ReasonName(answer.reason) : ""},
                 {"keys", answer.values.size()}});
    if (!answer.problem.empty())
      Debug::LogError("remote configuration from '" + address + "': " + answer.problem);
    if (continuation) continuation(answer.end);
  });
}

void RemoteConfig::ActivateAsync(std::function<void(bool)> continuation) {
  auto errand = std::make_shared<Errand>(queue_, queue_->publishedClock());
  worker_->Run([this, errand, continuation = std::move(continuation)] {
    bool changed = false;
    std::map<std::string, std::string, std::less<>> saved;
    {
      std::lock_guard lock(mutex_);
      // With nothing pending, active_ stays, no file is written and the continuation is told
      // false.
      if (fetchedPending_) {
        // Compared before the assignment, which would make the two equal. The whole map is
        // replaced, so a key the server no longer sends falls back to its default.
        changed = active_ != fetched_;
        active_ = fetched_;
        fetchedPending_ = false;
        saved = active_;
      }
    }
    // Outside the lock, since Save takes mutex_ itself.
    if (changed) Save(saved);
    TraceRemote({{"action", "activate"}, {"changed", changed}, {"keys", saved.size()}});
    if (continuation) continuation(changed);
  });
}

void RemoteConfig::Save(const std::map<std::string, std::string, std::less<>>& values) {
  std::optional<std::filesystem::path> file;
  StoreDurability durability = StoreDurability::Durable;
  {
    std::lock_guard lock(mutex_);
    file = storage_;
    durability = durability_;
  }
  // Without a storage file, activated values last only for this run.
  if (!file) return;
  const nlohmann::json text(values);
  if (std::string error = WriteFileAtomically(*file, text.dump(2) + "\n", durability); !error.empty())
    Debug::LogError("remote configuration: " + error);
}

void RemoteConfig::SetServerAddress(std::string address) {
  std::lock_guard lock(mutex_);
  sceneAddress_ = std::move(address);
}

void RemoteConfig::OverrideServerAddress(std::string address) {
  std::lock_guard lock(mutex_);
  overrideAddress_ = std::move(address);
}

std::string RemoteConfig::serverAddress() const {
  std::lock_guard lock(mutex_);
  // An empty override counts as none, which brings the scene's address back.
  return overrideAddress_.empty() ? sceneAddress_ : overrideAddress_;
}

void RemoteConfig::SetStorageFile(std::filesystem::path file, StoreDurability durability) {
  // Stays empty when the file is missing or unreadable as values, since a throw comes before the
  // assignment. The active values are then cleared, including any set earlier with SetActive.
  std::map<std::string, std::string> loaded;
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    try {
      loaded = ParseRemoteValues(text.str());
    } catch (const std::exception& e) {
      const std::filesystem::path aside = prefs::MoveAside(file, "bad");
      Debug::LogError("remote configuration '" + file.string() + "': " + e.what() + "; moved to '" + aside.string() +
                      "', the defaults apply");
    }
  }
  std::lock_guard lock(mutex_);
  storage_ = std::move(file);
  durability_ = durability;
  active_ = {loaded.begin(), loaded.end()};
}

void RemoteConfig::SetClock(std::function<SystemTime()> now) {
  std::lock_guard lock(mutex_);
  now_ = std::move(now);
}

// Changes memory only: nothing is saved here, and activating a pending fetch replaces the value
// along with the rest.
void RemoteConfig::SetActive(std::string_view key, std::string text) {
  TraceRemote({{"action", "set"}, {"key", key}, {"text", text}});
  std::lock_guard lock(mutex_);
  active_.insert_or_assign(std::string(key), std::move(text));
}

}  // namespace marble::engine
