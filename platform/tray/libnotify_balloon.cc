#include "platform/tray/libnotify_balloon.h"

#include <libnotify/notify.h>

#include "kit/base/log.h"
#include "kit/base/string_util.h"

namespace zettrapad::platform {

LibnotifyBalloonNotifier::LibnotifyBalloonNotifier(const std::string& app_name)
    : app_name_(app_name) {}

bool LibnotifyBalloonNotifier::Show(const std::u16string& title, const std::u16string& text) {
  if (!notify_is_initted() && !notify_init(app_name_.c_str())) {
    ZLOG_ERR("desktop notifications are not available");
    return false;
  }
  std::string summary = nbase::WideToUtf8(title.empty() ? nbase::Utf8ToWide(app_name_) : title);
  NotifyNotification* n =
      notify_notification_new(summary.c_str(), nbase::WideToUtf8(text).c_str(), nullptr);
  GError* error = nullptr;
  bool shown = notify_notification_show(n, &error);
  if (!shown) {
    ZLOG_WAR("balloon not shown: {0}: {1}")
        << (error ? error->message : "unknown error") << nbase::WideToUtf8(text);
    if (error) g_error_free(error);
  }
  g_object_unref(n);
  return shown;
}

}  // namespace zettrapad::platform
