/*
 * Shows reminders as desktop notifications through libnotify. The factory starts the library
 * before handing out a display, and Show relies on that.
 */
#include "platform/desktop/freedesktop_notifications.h"

#include <libnotify/notify.h>

#include <cstdlib>

#include "platform/engine.h"

namespace marble::desktop {

namespace {

class FreedesktopDisplay final : public engine::NotificationDisplay {
 public:
  void Show(const engine::ScheduledNotification& n, bool late) override {
    const engine::NotificationRequest& r = n.request;
    const std::string body = late ? r.message + "\n(while the game was closed)" : r.message;
    NotifyNotification* shown = notify_notification_new(r.title.c_str(), body.c_str(), "dialog-information");
    // The hint asks for silence, so the flag is inverted: a reminder with sound sends false.
    notify_notification_set_hint(shown, "suppress-sound", g_variant_new_boolean(!r.sound));
    notify_notification_set_category(shown, "reminder");
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
      Debug::LogError("notifications: the desktop could not show reminder " + std::to_string(r.id) + ": " +
                      (error ? error->message : "no reason given"));
      if (error) g_error_free(error);
    }
    // Drops only this program's reference; the notification service keeps showing the reminder.
    g_object_unref(G_OBJECT(shown));
  }
};

}  // namespace

std::unique_ptr<engine::NotificationDisplay> MakeFreedesktopDisplay(const std::string& applicationName, std::string& why) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // A variable that is set but empty counts as no bus.
  if (!bus || !*bus) {
    why = "there is no session bus";
    return nullptr;
  }
  // libnotify's state is process-wide, so an already started library keeps its earlier application
  // name.
  if (!notify_is_initted() && !notify_init(applicationName.c_str())) {
    why = "the notification library could not start";
    return nullptr;
  }
  return std::make_unique<FreedesktopDisplay>();
}

}  // namespace marble::desktop
