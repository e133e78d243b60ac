/*
 * Keeps a queue of notifications ordered by firing time and hands each to the display backend when
 * it falls due. Schedule and the cancel calls change the queue and save it, or leave the saving to
 * the outermost open Batch. While anything waits, a look posted to the main thread calls ShowDue
 * and posts the next one. SetStorageFile replaces the queue with the one an earlier run left and
 * sets apart what fell due meanwhile, to be shown as late.
 */
#include "platform/notifications.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/engine/json.h"
#include "platform/prefs/moved_aside.h"

namespace marble::engine {

namespace {

// The headless default: what a player would see, in the log and the trace.
class LoggedDisplay final : public NotificationDisplay {
 public:
  void Show(const ScheduledNotification& n, bool late) override {
    Debug::Log("Notification " + std::to_string(n.request.id) + (late ? " (late)" : "") + ": " + n.request.title +
               " - " + n.request.message);
  }
};

void TraceAction(const char* action, nlohmann::json fields) {
  if (!Trace::Enabled()) return;
  fields["action"] = action;
  Trace::Emit("notification", fields);
}

// Compares the time alone. Both users of it, the stable sort and the upper bound, keep entries
// with equal times in their earlier order.
bool FiresBefore(const ScheduledNotification& a, const ScheduledNotification& b) { return a.fireAt < b.fireAt; }

}  // namespace

LocalNotifications::LocalNotifications() : PlatformService(std::make_unique<LoggedDisplay>()) {}
// A posted look may still be waiting; it shares this flag and so can tell that the queue is gone.
LocalNotifications::~LocalNotifications() { *alive_ = false; }

LocalNotifications& LocalNotifications::Current() { return Engine::Current().Service<LocalNotifications>(); }

void LocalNotifications::SetStorageFile(std::filesystem::path file, StoreDurability durability) {
  storage_ = std::move(file);
  durability_ = durability;
  // Anything scheduled before the file was set is dropped: the file's content takes its place.
  pending_.clear();
  std::error_code error;
  // With the error code this does not throw; a path that cannot be examined is treated like a
  // missing file, and the queue starts empty.
  if (std::filesystem::exists(*storage_, error)) {
    std::ifstream in(*storage_);
    std::ostringstream text;
    text << in.rdbuf();
    try {
      // If parsing throws, the assignment does not happen and the queue stays empty.
      pending_ = ParseNotifications(text.str());
      std::stable_sort(pending_.begin(), pending_.end(), FiresBefore);
    } catch (const std::exception& e) {
      // Moving the file keeps its content, which the next save would otherwise overwrite.
      const std::filesystem::path aside = prefs::MoveAside(*storage_, "bad");
      Debug::LogError("notifications '" + storage_->string() + "': " + e.what() + "; moved to '" + aside.string() +
                      "', nothing is scheduled");
    }
  }
  // What fell due while the game was closed the system has shown meanwhile: it leaves the queue
  // now, so nothing the game cancels at start takes it back, and is shown at the first frame.
  const std::time_t now = LocalClock::Current().Now();
  // Relies on the sort above, since it stops at the first entry still to come. With the time at
  // 100 and entries at 40, 100 and 130, the first two become late and 130 stays.
  while (!pending_.empty() && pending_.front().fireAt <= now) {
    late_.push_back(std::move(pending_.front()));
    pending_.erase(pending_.begin());
  }
  // Writes the queue without the late entries, so the next start does not show them again.
  if (!late_.empty()) Save();
  WatchNextFrame();
}

void LocalNotifications::Schedule(const NotificationRequest& request) {
  // The cast drops the fraction: a delay of 90.9 s at time 1000 fires at 1090. A delay of zero or
  // less is due at the next look.
  ScheduledNotification entry{request, LocalClock::Current().Now() + static_cast<std::time_t>(request.delaySeconds)};
  std::erase_if(pending_, [&](const ScheduledNotification& n) { return n.request.id == request.id; });
  // Keeps the queue sorted, which the loops that take from the front depend on. An entry goes
  // behind those with the same time.
  pending_.insert(std::upper_bound(pending_.begin(), pending_.end(), entry, FiresBefore), entry);
  TraceAction("schedule", {{"id", request.id},
                           {"at", LocalClock::Format(LocalClock::ToLocal(entry.fireAt))},
                           {"title", request.title}});
  Save();
  WatchNextFrame();
}

// Works on the waiting queue alone; entries already set apart as late are still shown. An id that
// is not queued is no error.
void LocalNotifications::Cancel(std::int32_t id) {
  std::erase_if(pending_, [&](const ScheduledNotification& n) { return n.request.id == id; });
  TraceAction("cancel", {{"id", id}});
  Save();
}

void LocalNotifications::CancelAll() {
  pending_.clear();
  TraceAction("cancel_all", nlohmann::json::object());
  Save();
}

void LocalNotifications::ShowDue() {
  // Both lists are taken out of the members before anything is shown, so a display that schedules
  // or cancels in turn does not change the list being walked.
  std::vector<ScheduledNotification> late = std::move(late_);
  late_.clear();
  for (const ScheduledNotification& n : late) Show(n, true);
  const std::time_t now = LocalClock::Current().Now();
  std::vector<ScheduledNotification> due;
  while (!pending_.empty() && pending_.front().fireAt <= now) {
    due.push_back(std::move(pending_.front()));
    pending_.erase(pending_.begin());
  }
  // Most looks end here, without touching the file.
  if (due.empty()) return;
  // SaveNow and not Save, because an open batch would put the write off until after the showing.
  SaveNow();  // before showing: a crash while showing must not show them twice
  for (const ScheduledNotification& n : due) Show(n, false);
}

void LocalNotifications::Show(const ScheduledNotification& n, bool late) {
  TraceAction("show", {{"id", n.request.id}, {"title", n.request.title}, {"message", n.request.message}, {"late", late}});
  backend().Show(n, late);
}

void LocalNotifications::WatchNextFrame() {
  // At most one look is posted at a time. The chain ends when nothing waits, and Schedule or
  // SetStorageFile starts it again.
  if (watching_ || (pending_.empty() && late_.empty())) return;
  watching_ = true;
  Engine::Current().PostToMainThread([this, alive = alive_] {
    // Comes before any use of the members, which no longer exist once the flag is false.
    if (!*alive) return;
    // Cleared before ShowDue, so a Schedule made during the showing can post its own look. The
    // call after it then finds watching_ set and adds no second one.
    watching_ = false;
    ShowDue();
    WatchNextFrame();
  });
}

LocalNotifications::Batch::Batch(LocalNotifications& queue) : queue_(queue) { ++queue_.batches_; }

LocalNotifications::Batch::~Batch() {
  // With two batches nested, the inner one brings the count from 2 to 1 and leaves; the outer one
  // brings it to 0 and writes. If ShowDue has saved in between and nothing changed since, there is
  // nothing left to write.
  if (--queue_.batches_ > 0 || !queue_.unsaved_) return;
  try {
    queue_.SaveNow();
  } catch (const std::exception& e) {  // a destructor must not throw, even for text JSON cannot hold
    Debug::LogError(std::string("notifications: ") + e.what());
  }
}

void LocalNotifications::Save() {
  if (batches_ > 0)
    unsaved_ = true;
  else
    SaveNow();
}

void LocalNotifications::SaveNow() {
  // Cleared even if the write then fails: the failure is logged, and the next change writes the
  // whole queue again.
  unsaved_ = false;
  if (!storage_) return;
  if (std::string error = WriteFileAtomically(*storage_, SerializeNotifications(pending_), durability_); !error.empty())
    Debug::LogError("notifications: " + error);
}

std::string SerializeNotifications(const std::vector<ScheduledNotification>& queue) {
  nlohmann::json list = nlohmann::json::array();
  for (const ScheduledNotification& n : queue) {
    const NotificationRequest& r = n.request;
    // The firing time is stored as an instant and the delay is left out, so time spent with the
    // game closed counts. An entry read back has a delay of 0.
    list.push_back({{"id", r.id},
                    {"fireAt", static_cast<std::int64_t>(n.fireAt)},
                    {"title", r.title},
                    {"message", r.message},
                    {"ticker", r.ticker},
                    {"sound", r.sound},
                    {"vibrate", r.vibrate},
                    {"lights", r.lights},
                    {"smallIcon", r.smallIcon},
                    {"smallIconColor", r.smallIconColor},
                    {"largeIcon", r.largeIcon}});
  }
  return nlohmann::json{{"notifications", list}}.dump(1) + "\n";
}

std::vector<ScheduledNotification> ParseNotifications(const std::string& text) {
  std::vector<ScheduledNotification> queue;
  try {
    const nlohmann::json doc = nlohmann::json::parse(text);
    for (const nlohmann::json& j : doc.at("notifications")) {
      ScheduledNotification n;
      NotificationRequest& r = n.request;
      // The id, time, title and message are required; the fields after them fall back to the
      // defaults of NotificationRequest. A missing required field or a wrong type in one entry
      // rejects the whole queue.
      r.id = j.at("id").get<std::int32_t>();
      n.fireAt = static_cast<std::time_t>(j.at("fireAt").get<std::int64_t>());
      r.title = j.at("title").get<std::string>();
      r.message = j.at("message").get<std::string>();
      r.ticker = j.value("ticker", "");
      r.sound = j.value("sound", true);
      r.vibrate = j.value("vibrate", true);
      r.lights = j.value("lights", true);
      r.smallIcon = j.value("smallIcon", "bell");
      r.smallIconColor = j.value("smallIconColor", "#FFFFFF");
      r.largeIcon = j.value("largeIcon", "app_icon");
      queue.push_back(std::move(n));
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("not a notification queue: ") + e.what());
  }
  // In the order of the text, which is not checked; SetStorageFile sorts it.
  return queue;
}

}  // namespace marble::engine
