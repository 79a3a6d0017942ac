// A window shown at its place through the GTK backend under a window manager
// that places a window where it lay when the manager handled its last map
// request, and answers each configure request before the map by moving it to
// a spot of its own (as XWayland's manager under weston does). A scripted
// manager on a private Xvfb answers the backend's requests at the worst
// moment, between two of the program's writes, and maps the window late.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kit/backend/gtk/gtk_backend.h"
#include "tests/support/gtk_screen.h"
#include "tests/support/xvfb.h"

// Xlib last: its macros (None, Bool, Status) break headers included after it.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace ui {
namespace {

struct PlacingSpot {
  PlacingSpot() = default;
  constexpr PlacingSpot(int at_x, int at_y) : x(at_x), y(at_y) {}
  int x = 0, y = 0;
  bool operator==(const PlacingSpot&) const = default;
};

void PrintTo(const PlacingSpot& p, std::ostream* out) { *out << p.x << "," << p.y; }

// The manager's spot for a window it has not mapped yet.
constexpr PlacingSpot kManagerSpot{32, 32};

class ScriptedManager {
 public:
  explicit ScriptedManager(const std::string& display) : x_(XOpenDisplay(display.c_str())) {
    if (!x_) return;
    XSelectInput(x_, DefaultRootWindow(x_), SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(x_, False);
  }
  ~ScriptedManager() {
    if (x_) XCloseDisplay(x_);
  }
  bool ok() const { return x_ != nullptr; }
  // Handles what the server holds for it: a configure request is answered
  // and the answer carried out before anything else; a map request takes the
  // window's place as last seen, and the mapping waits for MapNow.
  void Answer(Window window) {
    XSync(x_, False);
    while (XPending(x_)) {
      XEvent e;
      XNextEvent(x_, &e);
      if (e.type == ConfigureNotify && e.xconfigure.window == window) {
        seen_ = {e.xconfigure.x, e.xconfigure.y};
      } else if (e.type == ConfigureRequest && e.xconfigurerequest.window == window) {
        const PlacingSpot to = mapped_ ? seen_ : kManagerSpot;
        XMoveResizeWindow(x_, window, to.x, to.y, e.xconfigurerequest.width,
                          e.xconfigurerequest.height);
        XSync(x_, False);
      } else if (e.type == MapRequest && e.xmaprequest.window == window) {
        map_requests_.push_back(seen_);
      } else if (e.type == UnmapNotify && e.xunmap.window == window) {
        mapped_ = false;
      }
    }
  }
  // Maps the window where the last map request found it.
  void MapNow(Window window) {
    Answer(window);
    if (map_requests_.empty()) return;
    XMoveWindow(x_, window, map_requests_.back().x, map_requests_.back().y);
    XMapWindow(x_, window);
    mapped_ = true;
    XSync(x_, False);
  }
  PlacingSpot Place(Window window) {
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(x_, window, DefaultRootWindow(x_), 0, 0, &x, &y, &child);
    return {x, y};
  }
  std::vector<PlacingSpot> TakeMapRequests() { return std::exchange(map_requests_, {}); }

 private:
  Display* x_;
  PlacingSpot seen_;
  bool mapped_ = false;
  std::vector<PlacingSpot> map_requests_;
};

class SilentDelegate : public NativeWindowDelegate {
 public:
  LRESULT OnNativeMessage(UINT, WPARAM, LPARAM) override { return 0; }
  cairo_surface_t* GetSurfaceForPresent() override { return nullptr; }
};

// What GDK read of the server so far, handled.
void HandlePending(Display* program) {
  XSync(program, False);
  for (int i = 0; i < 1000 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

TEST(GtkPlacingTest, AWindowActivatedBeforeTheManagerMapsItKeepsItsPlace) {
  if (!testsupport::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  testsupport::XvfbDisplay xvfb;
  ASSERT_TRUE(xvfb.Start()) << "Xvfb did not start";
  ScriptedManager manager(xvfb.display());
  ASSERT_TRUE(manager.ok());
  ASSERT_TRUE(GtkBackend::InitGtk());
  auto backend = std::make_unique<GtkBackend>();
  SilentDelegate delegate;
  NativeWindowParams params;
  params.title = u"placed";
  const PlacingSpot place{100, 40};
  params.rect = UiRect(place.x, place.y, place.x + 240, place.y + 180);
  HWND hwnd = backend->CreateNativeWindow(params, &delegate);
  ASSERT_NE(hwnd, nullptr);
  GtkWidget* widget = testsupport::ToplevelTitled("placed");
  ASSERT_NE(widget, nullptr);
  int maps = 0;
  g_signal_connect(widget, "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer count) {
                     ++*static_cast<int*>(count);
                     return FALSE;
                   }),
                   &maps);
  Display* program = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());

  // A first show, then one after a hide, as the tray icon or a second start
  // brings a hidden note back.
  for (const char* when : {"first show", "shown again"}) {
    SCOPED_TRACE(when);
    backend->ShowNativeWindow(hwnd, true, true);
    XSync(program, False);
    const Window xid = GDK_WINDOW_XID(gtk_widget_get_window(widget));
    // The manager answers GTK's requests of the show before it maps the
    // window, and the program hears of the answer; its next write, an
    // activation, comes after.
    manager.Answer(xid);
    HandlePending(program);
    const UiRect asked = backend->GetNativeWindowRect(hwnd);
    EXPECT_EQ(PlacingSpot(asked.left, asked.top), place) << "taken before the window was mapped";
    backend->ActivateNativeWindow(hwnd);
    XSync(program, False);
    const int maps_before = maps;
    manager.MapNow(xid);
    for (const PlacingSpot& at : manager.TakeMapRequests()) {
      EXPECT_EQ(at, place) << "a map request found the window elsewhere";
    }
    EXPECT_EQ(manager.Place(xid), place);
    ASSERT_TRUE(testsupport::RunMainLoopUntil([&] { return maps > maps_before; }));
    const UiRect shown = backend->GetNativeWindowRect(hwnd);
    EXPECT_EQ(PlacingSpot(shown.left, shown.top), place);
    backend->ShowNativeWindow(hwnd, false, false);
    HandlePending(program);
    manager.Answer(xid);
  }
  backend->DestroyNativeWindow(hwnd);
}

}  // namespace
}  // namespace ui
