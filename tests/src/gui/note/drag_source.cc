// Another program for the drop tests: a small window at a given place whose
// whole area, dragged from with the first button, offers text or a file list
// through the desktop's drag and drop, as an editor or a file manager would.
//
//   zp_drag_source X Y text FILE   offers the UTF-8 text FILE holds
//   zp_drag_source X Y uri URI     offers a file list of URI alone
//
// Prints "ready" once its window is on the screen, "delete" if a target asks
// it to delete what was dragged (a move), and "end" when a drag ends.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

enum Kind : guint { kUris = 1, kText = 2 };

std::string g_value;

void Say(const char* what) {
  std::printf("%s\n", what);
  std::fflush(stdout);
}

void OnDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint info, guint, gpointer) {
  if (info == kUris) {
    gchar* uris[] = {g_value.data(), nullptr};
    gtk_selection_data_set_uris(data, uris);
  } else {
    gtk_selection_data_set_text(data, g_value.c_str(), static_cast<gint>(g_value.size()));
  }
}

gboolean OnMapped(GtkWidget*, GdkEvent*, gpointer) {
  Say("ready");
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s X Y text FILE | X Y uri URI\n", argv[0]);
    return 2;
  }
  const bool uris = std::string(argv[3]) == "uri";
  if (uris) {
    g_value = argv[4];
  } else {
    std::ifstream file(argv[4], std::ios::binary);
    g_value.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "zp drag source");
  gtk_window_set_default_size(GTK_WINDOW(window), 120, 80);
  gtk_window_move(GTK_WINDOW(window), std::atoi(argv[1]), std::atoi(argv[2]));
  GtkWidget* area = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(window), area);
  gtk_container_add(GTK_CONTAINER(area), gtk_label_new(uris ? "a file" : "some text"));
  static const GtkTargetEntry kUriTargets[] = {{const_cast<gchar*>("text/uri-list"), 0, kUris}};
  static const GtkTargetEntry kTextTargets[] = {
      {const_cast<gchar*>("UTF8_STRING"), 0, kText},
      {const_cast<gchar*>("text/plain;charset=utf-8"), 0, kText},
      {const_cast<gchar*>("text/plain"), 0, kText},
  };
  gtk_drag_source_set(area, GDK_BUTTON1_MASK, uris ? kUriTargets : kTextTargets,
                      uris ? G_N_ELEMENTS(kUriTargets) : G_N_ELEMENTS(kTextTargets),
                      static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE));
  g_signal_connect(area, "drag-data-get", G_CALLBACK(OnDataGet), nullptr);
  g_signal_connect(area, "drag-data-delete",
                   G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gpointer) { Say("delete"); }),
                   nullptr);
  g_signal_connect(area, "drag-end",
                   G_CALLBACK(+[](GtkWidget*, GdkDragContext*, gpointer) { Say("end"); }), nullptr);
  g_signal_connect(window, "map-event", G_CALLBACK(OnMapped), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
