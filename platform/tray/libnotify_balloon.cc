/*
 * Sends each balloon as a new libnotify notification. Show first checks that a session bus is
 * named, then opens the library and initialises it if nobody in the process has, and only then
 * builds and sends the notification. The constructor merely prepares the strings, so a program
 * that shows no balloon never loads libnotify.
 */
#include "platform/tray/libnotify_balloon.h"

#include <libnotify/notify.h>

#include "kit/base/log.h"
#include "kit/base/shared_library.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "platform/tray/session_bus.h"

namespace zettrapad::platform {
namespace {

// Opened at the first balloon, not by the loader at exec.
constexpr char kLibrary[] = "libnotify.so.4";

struct Api {
  decltype(&::notify_is_initted) is_initted;
  decltype(&::notify_init) init;
  decltype(&::notify_notification_new) notification_new;
  decltype(&::notify_notification_show) notification_show;
  decltype(&::notify_notification_set_hint) set_hint;
};

nbase::OnceLoaded<Api> g_library;

const Api* Open() {
  static Api api;
  nbase::SymbolBinder bind(kLibrary);
  bind("notify_is_initted", &api.is_initted)("notify_init", &api.init)("notify_notification_new",
                                                                       &api.notification_new)(
      "notify_notification_show", &api.notification_show)("notify_notification_set_hint",
                                                          &api.set_hint);
  if (!bind.Bound()) return nullptr;
  return &api;
}

}  // namespace

LibnotifyBalloonNotifier::LibnotifyBalloonNotifier(const std::string& app_name,
                                                   const std::string& icon_path,
                                                   const std::string& desktop_entry)
    : app_name_(app_name), desktop_entry_(desktop_entry) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The service takes a file as a URI; a bare name would be looked up in the icon theme.
  if (gchar* uri =
          icon_path.empty() ? nullptr : g_filename_to_uri(icon_path.c_str(), nullptr, nullptr)) {
    icon_uri_ = uri;
    g_free(uri);
  }
}

bool LibnotifyBalloonNotifier::Show(const std::u16string& title, const std::u16string& text) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // Comes before the library is opened, since initialising or showing could make GLib start a bus.
  if (!SessionBusNamed()) {
    ZLOG_ERR("desktop notifications are not available: no session bus");
    return false;
  }
  const Api* notify = g_library.Get(&Open);
  if (!notify || (!notify->is_initted() && !notify->init(app_name_.c_str()))) {
    ZLOG_ERR("desktop notifications are not available");
    return false;
  }
  // An empty title is replaced by the program's name, widened first so that both arms of the
  // choice have the same type.
  std::string summary = nbase::WideToUtf8(title.empty() ? nbase::Utf8ToWide(app_name_) : title);
  NotifyNotification* n = notify->notification_new(summary.c_str(), nbase::WideToUtf8(text).c_str(),
                                                   icon_uri_.empty() ? nullptr : icon_uri_.c_str());
  if (!desktop_entry_.empty()) {
    // The new variant is floating and the notification takes it over, so it needs no release here.
    notify->set_hint(n, "desktop-entry", g_variant_new_string(desktop_entry_.c_str()));
  }
  GError* error = nullptr;
  bool shown = notify->notification_show(n, &error);
  if (!shown) {
    ZLOG_WAR("balloon not shown: {0}: {1}")
        << (error ? error->message : "unknown error") << nbase::WideToUtf8(text);
    if (error) g_error_free(error);
  }
  // Drops only the local object; a balloon already sent stays on screen under the service's
  // control.
  g_object_unref(n);
  return shown;
}

}  // namespace zettrapad::platform
