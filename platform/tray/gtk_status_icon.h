// The tray icon over GtkStatusIcon (the X11 system tray protocol).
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
  bool IsShown() const override { return icon_ != nullptr; }
  void SetEventHandler(EventHandler handler) override { handler_ = std::move(handler); }

  // The toolkit object, for tests that replay its signals.
  GObject* native() const { return G_OBJECT(icon_); }

 private:
  // Remove's work; the destructor's too, which runs at the process's exit.
  void Release();
  static gboolean OnButton(GtkStatusIcon* icon, GdkEventButton* event, gpointer self);

  GtkStatusIcon* icon_ = nullptr;
  EventHandler handler_;
};

}  // namespace zettrapad::platform
