/*
 * Shows a desktop notification through libnotify and blocks in a GLib main loop until it is
 * answered. A click, a close or a termination signal each runs a callback that quits the loop,
 * after which ShowAndWait cleans up and returns.
 */
#include "platform/notify/DesktopNotification.h"

#include <glib-unix.h>
#include <libnotify/notify.h>

#include <csignal>

namespace tv {

namespace {

constexpr const char* kAppName = "Tarvelo";

// What the callbacks get through their gpointer; open is borrowed from ShowAndWait's caller, not
// copied.
struct Waiting {
  GMainLoop* loop;
  NotifyNotification* notification;
  const std::function<void()>* open;
};

void OnOpen(NotifyNotification*, char*, gpointer data) {
  auto* w = static_cast<Waiting*>(data);
  (*w->open)();
  g_main_loop_quit(w->loop);
}

void OnClosed(NotifyNotification*, gpointer data) {
  g_main_loop_quit(static_cast<Waiting*>(data)->loop);
}

// GLib runs this from the main loop, not inside the signal handler, so ordinary library calls are
// allowed.
gboolean OnStop(gpointer data) {
  auto* w = static_cast<Waiting*>(data);
  notify_notification_close(w->notification, nullptr);
  g_main_loop_quit(w->loop);
  return G_SOURCE_REMOVE;
}

}  // namespace

bool DesktopNotification::ServiceRunning() {
  if (!notify_is_initted() && !notify_init(kAppName)) return false;
  char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
  bool running = notify_get_server_info(&name, &vendor, &version, &spec);
  // The strings belong to the caller; g_free accepts those still null after a failed query.
  g_free(name);
  g_free(vendor);
  g_free(version);
  g_free(spec);
  return running;
}

int DesktopNotification::ShowAndWait(const std::string& title, const std::string& message,
                                     const std::function<void()>& open) {
  if (!notify_is_initted() && !notify_init(kAppName)) return 1;
  NotifyNotification* n = notify_notification_new(title.c_str(), message.c_str(), "tarvelo");
  notify_notification_set_timeout(n, NOTIFY_EXPIRES_NEVER);
  Waiting w{g_main_loop_new(nullptr, FALSE), n, &open};
  // "default" is the action key for a click on the notification itself.
  notify_notification_add_action(n, "default", "Play", OnOpen, &w, nullptr);
  g_signal_connect(n, "closed", G_CALLBACK(OnClosed), &w);
  g_unix_signal_add(SIGTERM, OnStop, &w);
  g_unix_signal_add(SIGINT, OnStop, &w);
  int status = 1;
  if (notify_notification_show(n, nullptr)) {
    g_main_loop_run(w.loop);
    // Clicked, dismissed and stopped by a signal all count as 0; 1 means it was not shown.
    status = 0;
  }
  g_main_loop_unref(w.loop);
  g_object_unref(n);
  notify_uninit();
  return status;
}

}  // namespace tv
