#pragma once

#include <functional>
#include <string>

namespace tv {

// A freedesktop notification on the user's desktop, through libnotify.
class DesktopNotification {
 public:
  // Whether a notification service answers on the session bus.
  static bool ServiceRunning();
  // Shows one reminder and waits until the player acts on it (then `open` runs) or dismisses
  // it, or until the process is asked to stop (then it is taken off the screen). Returns the
  // process's exit status: 0, or 1 when it could not be shown.
  static int ShowAndWait(const std::string& title, const std::string& message,
                         const std::function<void()>& open);
};

}  // namespace tv
