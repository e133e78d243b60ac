#pragma once
// Local notifications, scheduled by the game and shown by the system when they fall due, as a
// phone's local-notification scheduler does. The queue is kept in the player's data folder, so
// what is scheduled survives a restart until it fires or is cancelled. Scheduling an id that is
// already queued replaces the earlier entry. Entries fall due while the game runs (looked at once
// a frame); those that fell due while it was closed are shown at the next start, marked late.
//
// A platform service (platform/engine/service.h). What shows a notification is the kind's
// backend: the desktop installs the freedesktop notification service when a session bus exists;
// the headless default shows it to the log and the trace only.
//
// Trace: "notification" with "action" "schedule" (id, at, title), "cancel" (id), "cancel_all",
// "show" (id, title, message, late).

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/durability.h"
#include "platform/engine/service.h"

namespace marble::engine {

// What the game hands over: the notification and how long from now it fires.
struct NotificationRequest {
  std::int32_t id = 0;
  double delaySeconds = 0;
  std::string title;
  std::string message;
  std::string ticker;
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string smallIcon = "bell";         // one of the scheduler's own icons
  std::string smallIconColor = "#FFFFFF";
  std::string largeIcon = "app_icon";     // a picture of the game's own
};

// A queued notification, with the instant it fires.
struct ScheduledNotification {
  NotificationRequest request;
  std::time_t fireAt = 0;
};

class NotificationDisplay {
 public:
  virtual ~NotificationDisplay() = default;
  // Main thread. `late` when it fell due while the game was closed.
  virtual void Show(const ScheduledNotification& notification, bool late) = 0;
};

class LocalNotifications : public PlatformService<NotificationDisplay> {
 public:
  LocalNotifications();
  ~LocalNotifications() override;
  static LocalNotifications& Current();

  // Where the queue is kept. Reads what an earlier run left; what fell due meanwhile is shown at
  // the first frame, marked late. A file that cannot be read is moved aside with an error; the queue starts
  // empty. A throwaway file (a walkthrough's scratch folder) is written without waiting for the disk.
  void SetStorageFile(std::filesystem::path file, StoreDurability durability = StoreDurability::Durable);

  void Schedule(const NotificationRequest& request);
  void Cancel(std::int32_t id);
  void CancelAll();

  // While one is open, the queue's changes are written to its file once, when the outermost one
  // closes: a plan rescheduled whole is one write, not one per notification.
  class Batch {
   public:
    explicit Batch(LocalNotifications& queue);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    LocalNotifications& queue_;
  };

  // Oldest first by firing time.
  const std::vector<ScheduledNotification>& pending() const { return pending_; }
  // Shows what is due by now; the frame loop calls it through a posted look.
  void ShowDue();

 private:
  void Show(const ScheduledNotification& notification, bool late);
  // Writes the queue, or, while a batch is open, when it closes.
  void Save();
  void SaveNow();
  void WatchNextFrame();

  std::vector<ScheduledNotification> pending_;
  std::optional<std::filesystem::path> storage_;
  StoreDurability durability_ = StoreDurability::Durable;
  std::vector<ScheduledNotification> late_;  // fell due while the game was closed; shown at the first frame
  bool watching_ = false;
  int batches_ = 0;       // batches open
  bool unsaved_ = false;  // changed while a batch is open
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The queue as the storage file keeps it (JSON), and back; `Parse` throws std::runtime_error
// naming what is wrong.
std::string SerializeNotifications(const std::vector<ScheduledNotification>& queue);
std::vector<ScheduledNotification> ParseNotifications(const std::string& text);

}  // namespace marble::engine
