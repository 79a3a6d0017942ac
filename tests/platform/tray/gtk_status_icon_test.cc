// The GTK tray icon on a private Xvfb display: a double click and a right
// click replayed on the icon reach the handler as the program's messages;
// a balloon without a notification service reports that it was not shown.
// Skipped where Xvfb is not installed.
#include "platform/tray/gtk_status_icon.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/tray/libnotify_balloon.h"
#include "tests/support/xvfb.h"

namespace zettrapad::platform {
namespace {

std::string WriteIcon() {
  std::string path =
      (std::filesystem::temp_directory_path() / ("zp_tray_" + std::to_string(::getpid()) + ".png"))
          .string();
  GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 16, 16);
  gdk_pixbuf_fill(pixbuf, 0x3070C0FF);
  gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr);
  g_object_unref(pixbuf);
  return path;
}

void Replay(GObject* icon, GdkEventType type, guint button) {
  GdkEvent* event = gdk_event_new(type);
  event->button.button = button;
  event->button.x_root = 1000;
  event->button.y_root = 750;
  gboolean handled = FALSE;
  g_signal_emit_by_name(icon,
                        type == GDK_BUTTON_RELEASE ? "button-release-event" : "button-press-event",
                        event, &handled);
  gdk_event_free(event);
}

TEST(GtkStatusIconTest, ClicksOnTheIconReachTheHandlerAsTrayMessages) {
  if (!testsupport::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is missing";
  testsupport::XvfbDisplay display;
  ASSERT_TRUE(display.Start());
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));

  std::string png = WriteIcon();
  GtkStatusIconImpl icon;
  EXPECT_FALSE(icon.SetIcon(png + ".missing", u"便签"));
  EXPECT_FALSE(icon.IsShown());
  ASSERT_TRUE(icon.SetIcon(png, u"便签"));
  // Made, but no tray on this display docks it, so no one sees it.
  EXPECT_FALSE(icon.IsShown());
  std::vector<std::pair<int, int>> seen;
  icon.SetEventHandler([&](int message, int x, int y) { seen.emplace_back(message, x + y); });
  // A double click as the toolkit reports it, then a right click.
  Replay(icon.native(), GDK_BUTTON_PRESS, 1);
  Replay(icon.native(), GDK_BUTTON_RELEASE, 1);
  Replay(icon.native(), GDK_BUTTON_PRESS, 1);
  Replay(icon.native(), GDK_2BUTTON_PRESS, 1);
  Replay(icon.native(), GDK_BUTTON_RELEASE, 1);
  Replay(icon.native(), GDK_BUTTON_PRESS, 3);
  Replay(icon.native(), GDK_BUTTON_RELEASE, 3);
  std::vector<std::pair<int, int>> expected = {{kTrayLeftButtonUp, 1750},
                                               {kTrayLeftButtonDoubleClick, 1750},
                                               {kTrayLeftButtonUp, 1750},
                                               {kTrayRightButtonDown, 1750},
                                               {kTrayRightButtonUp, 1750}};
  EXPECT_EQ(seen, expected);
  icon.Remove();
  EXPECT_FALSE(icon.IsShown());
  std::filesystem::remove(png);
}

TEST(LibnotifyBalloonTest, ABalloonWithoutANotificationServiceIsNotShown) {
  // A session bus that does not exist: the call fails at once.
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zp_bus", 1);
  LibnotifyBalloonNotifier notifier("ZettraPad");
  EXPECT_FALSE(notifier.Show(u"", u"数据同步失败，请联系客服"));
}

TEST(LibnotifyBalloonTest, ABalloonWithNoSessionBusStartsNoBus) {
  // On an X display GLib would start a bus through dbus-launch: libnotify
  // is not even opened.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("XDG_RUNTIME_DIR", "/nonexistent/zp_runtime", 1);
  LibnotifyBalloonNotifier notifier("ZettraPad");
  EXPECT_FALSE(notifier.Show(u"", u"数据同步失败，请联系客服"));
  EXPECT_EQ(dlopen("libnotify.so.4", RTLD_NOW | RTLD_NOLOAD), nullptr);
}

}  // namespace
}  // namespace zettrapad::platform
