#include "src/app/message_box.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

constexpr char kCaption[] = "提示";

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) return false;
  return gtk_init_check(nullptr, nullptr);
}

}  // namespace

void ShowStartupMessageBox(const std::u16string& text) {
  const std::string utf8 = nbase::WideToUtf8(text);
  if (!HasDisplay()) {
    std::fprintf(stderr, "%s: %s\n", kCaption, utf8.c_str());
    return;
  }
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO,
                                             GTK_BUTTONS_OK, "%s", utf8.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), kCaption);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_present(GTK_WINDOW(dialog));
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration();
}

}  // namespace zettrapad
