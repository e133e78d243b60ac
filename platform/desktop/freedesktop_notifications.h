#pragma once
// Reminders on the desktop: shown by the session's notification service (the freedesktop
// notification interface, through libnotify), as a phone's system shows them. Without a session
// bus there is nothing to show them with, and the headless default's log and trace stay.

#include <memory>
#include <string>

#include "platform/notifications.h"

namespace marble::desktop {

// The session's notification service, or nullptr when there is no session bus or it cannot be
// reached; `why` then says why, for the log.
std::unique_ptr<engine::NotificationDisplay> MakeFreedesktopDisplay(const std::string& applicationName, std::string& why);

}  // namespace marble::desktop
