// The tray icon over GtkStatusIcon (the X11 system tray protocol); on no X
// display SetIcon fails and makes none.
//
// Thread: UI thread, after gtk_init. The icon stays until Remove or the
// object's end.
#pragma once

#include <gtk/gtk.h>

#include "platform/tray/status_icon.h"

namespace zettrapad::platform {

class GtkStatusIconImpl : public StatusIcon {
 public:
  GtkStatusIconImpl() = default;
  ~GtkStatusIconImpl() override;
  GtkStatusIconImpl(const GtkStatusIconImpl&) = delete;
  GtkStatusIconImpl& operator=(const GtkStatusIconImpl&) = delete;

  bool SetIcon(const std::string& png_path, const std::u16string& tip) override;
  void Remove() override;
  // Shown only while a tray has docked it: made but undocked, no one sees it.
  bool IsShown() const override;
  void SetEventHandler(EventHandler handler) override { handler_ = std::move(handler); }

  // The toolkit object, for tests that replay its signals.
  GObject* native() const { return G_OBJECT(icon_); }

 private:
  // The destructor's work, at the process's exit. Remove only hides the icon:
  // one made again after another went from a tray left GTK with a widget
  // the tray's end destroyed under it, and the program crashed.
  void Release();
  static gboolean OnButton(GtkStatusIcon* icon, GdkEventButton* event, gpointer self);

  GtkStatusIcon* icon_ = nullptr;
  bool shown_ = false;
  EventHandler handler_;
};

}  // namespace zettrapad::platform
