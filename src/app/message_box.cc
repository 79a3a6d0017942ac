#include "src/app/message_box.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "kit/base/string_util.h"
#include "src/app/display_choice.h"
#ifdef ZP_HAVE_GTK_BACKEND
#include "kit/backend/gtk/gtk_backend.h"
#endif

namespace zettrapad {
namespace {

constexpr char kCaption[] = "提示";

// The start-up box that stands: set and cleared on the UI thread, read by the
// thread that asks it to end.
std::mutex g_standing_mutex;
GtkWidget* g_standing_box = nullptr;

void SetStandingBox(GtkWidget* box) {
  std::lock_guard<std::mutex> hold(g_standing_mutex);
  g_standing_box = box;
}

// On the UI thread, inside the box's own loop.
gboolean EndStandingBox(gpointer) {
  GtkWidget* box = nullptr;
  {
    std::lock_guard<std::mutex> hold(g_standing_mutex);
    box = g_standing_box;
  }
  if (box) gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
  return G_SOURCE_REMOVE;
}

bool HasDisplay() {
  if (HeadlessRequested() || NamedDisplay().empty()) return false;
  return gtk_init_check(nullptr, nullptr);
}

GtkWidget* NewBox(const std::string& utf8) {
#ifdef ZP_HAVE_GTK_BACKEND
  // A GTK box, which the start's theme of nothing would leave bare.
  ui::GtkBackend::RestoreThemeNow();
#endif
  GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO,
                                             GTK_BUTTONS_OK, "%s", utf8.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), kCaption);
  // Without a window manager nothing else places it: at (0, 0) its top lay
  // off the screen.
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_present(GTK_WINDOW(dialog));
  return dialog;
}

void OnBoxResponse(GtkDialog* dialog, gint, gpointer data) {
  auto* done = static_cast<std::function<void()>*>(data);
  gtk_widget_destroy(GTK_WIDGET(dialog));
  if (*done) (*done)();
  delete done;
}

}  // namespace

void PrintMessage(const std::u16string& text) {
  std::fprintf(stderr, "%s: %s\n", kCaption, nbase::WideToUtf8(text).c_str());
}

bool EndStartupMessageBox() {
  {
    std::lock_guard<std::mutex> hold(g_standing_mutex);
    if (!g_standing_box) return false;
  }
  // GLib's sources may be added from any thread; the box's loop runs it.
  g_idle_add(EndStandingBox, nullptr);
  return true;
}

void ShowMessageBoxThen(const std::u16string& text, std::function<void()> done) {
  const std::string utf8 = nbase::WideToUtf8(text);
  PrintMessage(text);
  if (!HasDisplay()) {
    if (done) done();
    return;
  }
  GtkWidget* dialog = NewBox(utf8);
  g_signal_connect(dialog, "response", G_CALLBACK(OnBoxResponse),
                   new std::function<void()>(std::move(done)));
}

void ShowStartupMessageBox(const std::u16string& text) {
  const std::string utf8 = nbase::WideToUtf8(text);
  PrintMessage(text);
  if (!HasDisplay()) return;
  GtkWidget* dialog = NewBox(utf8);
  SetStandingBox(dialog);
  gtk_dialog_run(GTK_DIALOG(dialog));
  SetStandingBox(nullptr);
  gtk_widget_destroy(dialog);
  while (gtk_events_pending()) gtk_main_iteration();
}

}  // namespace zettrapad
