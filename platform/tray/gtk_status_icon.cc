/*
 * Keeps one GtkStatusIcon for the object's life. The first successful SetIcon makes it and
 * connects the button signals, later calls only change its picture and tip, and Remove hides it.
 * OnButton turns each GDK button event into tray messages through TrayMessagesFor and passes them
 * to the handler.
 */
#include "platform/tray/gtk_status_icon.h"

#include <gdk/gdkx.h>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"

// GtkStatusIcon is deprecated in GTK 3 but is what X11 trays still speak.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace zettrapad::platform {

GtkStatusIconImpl::~GtkStatusIconImpl() { Release(); }

bool GtkStatusIconImpl::SetIcon(const std::string& png_path, const std::u16string& tip) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  // The X11 tray is on an X display only: elsewhere GTK has none to dock in.
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) return false;
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(png_path.c_str(), &error);
  if (!pixbuf) {
    ZLOG_ERR("tray icon {0} cannot be read: {1}")
        << png_path << (error ? error->message : "unknown error");
    if (error) g_error_free(error);
    return false;
  }
  // Reached only with a readable picture, so a bad file leaves the present icon as it was. The
  // signals are connected once, with the icon; connecting on every call would report each click
  // several times.
  if (!icon_) {
    icon_ = gtk_status_icon_new();
    g_signal_connect(icon_, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(icon_, "button-release-event", G_CALLBACK(OnButton), this);
  }
  gtk_status_icon_set_from_pixbuf(icon_, pixbuf);
  g_object_unref(pixbuf);
  gtk_status_icon_set_tooltip_text(icon_, nbase::WideToUtf8(tip).c_str());
  gtk_status_icon_set_visible(icon_, TRUE);
  shown_ = true;
  return true;
}

void GtkStatusIconImpl::Remove() {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  shown_ = false;
  if (icon_) gtk_status_icon_set_visible(icon_, FALSE);
}

bool GtkStatusIconImpl::IsShown() const {
  return icon_ != nullptr && shown_ && gtk_status_icon_is_embedded(icon_);
}

void GtkStatusIconImpl::Release() {
  if (!icon_) return;
  // The handlers carry a raw |this|; they go first, so that no event can reach a destroyed object
  // if GTK still holds the icon.
  g_signal_handlers_disconnect_by_data(icon_, this);
  gtk_status_icon_set_visible(icon_, FALSE);
  g_object_unref(icon_);
  icon_ = nullptr;
}

gboolean GtkStatusIconImpl::OnButton(GtkStatusIcon*, GdkEventButton* event, gpointer self) {
  auto* me = static_cast<GtkStatusIconImpl*>(self);
  TrayButtonAction action = event->type == GDK_BUTTON_RELEASE  ? TrayButtonAction::kRelease
                            : event->type == GDK_2BUTTON_PRESS ? TrayButtonAction::kDoublePress
                                                               : TrayButtonAction::kPress;
  // GDK sends a triple press in addition to the plain press, so passing it on as kPress would
  // report a third right press twice.
  if (event->type == GDK_3BUTTON_PRESS) return FALSE;
  // A copy, so the callable survives even if the handler installs another one while it runs; |me|
  // is not touched after this.
  EventHandler handler = me->handler_;
  for (int message : TrayMessagesFor(action, static_cast<int>(event->button))) {
    if (handler) {
      handler(message, static_cast<int>(event->x_root), static_cast<int>(event->y_root));
    }
  }
  return FALSE;
}

}  // namespace zettrapad::platform

G_GNUC_END_IGNORE_DEPRECATIONS
