// The program's tray icon on a private session bus with a stand-in
// StatusNotifierWatcher and host beside a private X display: the item
// registers, its icon and tooltip are read over the bus, Activate brings the
// closed main window back and ContextMenu opens the tray menu at the place it
// names; with no watcher on the bus, a watcher without a host, or once the
// watcher or its host goes, the icon docks in the X tray instead.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/file_util.h"
#include "tests/src/app/desktop_services.h"
#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

// The picture the program shows in the tray, from the build's share folder:
// the largest size of its icon.
std::string TrayPicture() {
  return std::string(ZP_BUILD_DIR) + "/share/zettrapad/icons/hicolor/256x256/apps/zettrapad.png";
}

constexpr char kRegisteredLine[] = "托盘图标已登记到 StatusNotifierWatcher";

class StatusNotifierDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    if (IsSkipped()) return;
    if (!bus_.Start(root_)) GTEST_SKIP() << "dbus-daemon is not available";
    fs::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
  }
  pid_t StartOnBus() { return StartOnDisplay({bus_.Environment(), "NO_AT_BRIDGE=1"}); }
  // The main window, not the tray icon that has its name too; empty while
  // it is not shown.
  std::string MainWindowId() {
    std::stringstream list(ToolOutput("xdotool search --onlyvisible --name '^ZettraPad$'"));
    for (std::string id; std::getline(list, id);) {
      if (FrameOf(id).width > 100) return id;
    }
    return std::string();
  }
  SessionBus bus_;
};

TEST_F(StatusNotifierDesktopTest, TheItemRegistersShowsItsIconAndTipAndTakesClicks) {
  StatusNotifierWatcher watcher;
  ASSERT_TRUE(watcher.Start(bus_.address()));
  TrayHost tray;
  ASSERT_TRUE(tray.Start(server_.display()));
  ASSERT_GT(StartOnBus(), 0);
  ASSERT_TRUE(WaitFor([&] { return !MainWindowId().empty(); })) << Log();
  ASSERT_TRUE(WaitFor([&] { return !watcher.Item().empty(); })) << Log();
  EXPECT_TRUE(WaitForLog(kRegisteredLine)) << Log();
  EXPECT_FALSE(tray.docked()) << "no X tray icon beside the item";

  // The theme's icon by name, and the program's own picture at each size a
  // panel draws, from a 16 px panel to a HiDPI one, pixel for pixel as ARGB.
  EXPECT_EQ(watcher.ReadText("IconName"), "zettrapad");
  std::vector<StatusNotifierWatcher::Pixmap> pixmaps;
  ASSERT_TRUE(watcher.ReadIcons(&pixmaps));
  std::vector<int> sides;
  for (const auto& pixmap : pixmaps) sides.push_back(pixmap.width);
  EXPECT_EQ(sides, (std::vector<int>{16, 22, 24, 32, 48, 64}));
  GdkPixbuf* read = gdk_pixbuf_new_from_file(TrayPicture().c_str(), nullptr);
  ASSERT_NE(read, nullptr);
  GdkPixbuf* picture = gdk_pixbuf_add_alpha(read, FALSE, 0, 0, 0);
  g_object_unref(read);
  for (const auto& pixmap : pixmaps) {
    SCOPED_TRACE(pixmap.width);
    const int side = pixmap.width;
    ASSERT_EQ(pixmap.height, side);
    ASSERT_EQ(pixmap.argb.size(), static_cast<size_t>(side) * side * 4);
    GdkPixbuf* png = gdk_pixbuf_scale_simple(picture, side, side, GDK_INTERP_HYPER);
    const guchar* center =
        gdk_pixbuf_read_pixels(png) + (side / 2) * gdk_pixbuf_get_rowstride(png) + (side / 2) * 4;
    const size_t at = (static_cast<size_t>(side / 2) * side + side / 2) * 4;
    EXPECT_EQ(static_cast<guchar>(pixmap.argb[at]), center[3]);
    EXPECT_EQ(static_cast<guchar>(pixmap.argb[at + 1]), center[0]);
    EXPECT_EQ(static_cast<guchar>(pixmap.argb[at + 2]), center[1]);
    EXPECT_EQ(static_cast<guchar>(pixmap.argb[at + 3]), center[2]);
    g_object_unref(png);
  }
  g_object_unref(picture);
  EXPECT_EQ(watcher.ReadToolTip(), "ZettraPad");

  // A left click on the panel's icon brings the closed main window back.
  ASSERT_TRUE(RequestWindowClose(server_.display(), std::stoul(MainWindowId())));
  ASSERT_TRUE(WaitFor([&] { return MainWindowId().empty(); })) << Log();
  ASSERT_TRUE(watcher.Call("Activate", 1000, 10));
  EXPECT_TRUE(WaitFor([&] { return !MainWindowId().empty(); })) << Log();

  // The menu request opens the program's tray menu at the place it names:
  // white below it, where the empty screen was black.
  const int below_x = 960, below_y = 110;
  ASSERT_TRUE(Xdo({"mousemove", "--sync", "1000", "10"}));
  ASSERT_TRUE(watcher.Call("ContextMenu", 1000, 10));
  EXPECT_TRUE(WaitFor([&] { return Pixel(below_x, below_y) == "255,255,255"; })) << Log();
  EXPECT_TRUE(Screenshot("status_notifier_menu"));
  ASSERT_TRUE(Xdo({"key", "Escape"}));

  // The panel gone, the icon docks in the X tray.
  watcher.Stop();
  EXPECT_TRUE(WaitFor([&] { return tray.docked(); })) << Log();
}

// The watcher's answer about a host before the one to the registration: the
// X tray sees no icon in the time between them.
TEST_F(StatusNotifierDesktopTest, AHostAnsweredBeforeTheRegistrationDocksNoXIconMeanwhile) {
  StatusNotifierWatcher watcher;
  watcher.HoldRegistrations();
  ASSERT_TRUE(watcher.Start(bus_.address()));
  TrayHost tray;
  ASSERT_TRUE(tray.Start(server_.display()));
  ASSERT_GT(StartOnBus(), 0);
  ASSERT_TRUE(WaitFor([&] { return !watcher.Item().empty() && watcher.HostQuestions() > 0; }))
      << Log();
  // Long enough for the answer to reach the program and a docking to show.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(tray.docked()) << "the X icon docked while the registration was unanswered";

  watcher.ReleaseRegistrations();
  EXPECT_TRUE(WaitForLog(kRegisteredLine)) << Log();
  EXPECT_FALSE(tray.docked()) << "no X tray icon beside the item";
}

// A watcher alone shows nothing: the item is used only while a panel (a host)
// has registered with it.
TEST_F(StatusNotifierDesktopTest, AWatcherWithNoHostLeavesTheIconInTheXTrayUntilAHostComes) {
  StatusNotifierWatcher watcher;
  watcher.SetHost(false);
  ASSERT_TRUE(watcher.Start(bus_.address()));
  TrayHost tray;
  ASSERT_TRUE(tray.Start(server_.display()));
  ASSERT_GT(StartOnBus(), 0);
  ASSERT_TRUE(WaitFor([&] { return !MainWindowId().empty(); })) << Log();
  ASSERT_TRUE(WaitFor([&] { return !watcher.Item().empty(); })) << Log();
  EXPECT_TRUE(WaitFor([&] { return tray.docked(); })) << Log();
  EXPECT_FALSE(LogHas(kRegisteredLine));

  watcher.SetHost(true);
  EXPECT_TRUE(WaitForLog(kRegisteredLine)) << Log();
  EXPECT_TRUE(WaitFor([&] { return !tray.docked(); })) << "no X tray icon beside the item";

  watcher.SetHost(false);
  EXPECT_TRUE(WaitFor([&] { return tray.docked(); })) << Log();
  EXPECT_TRUE(LogHas("托盘图标没有宿主显示，改用 X11 托盘")) << Log();
}

TEST_F(StatusNotifierDesktopTest, WithNoWatcherOnTheBusTheIconDocksInTheXTray) {
  TrayHost tray;
  ASSERT_TRUE(tray.Start(server_.display()));
  ASSERT_GT(StartOnBus(), 0);
  ASSERT_TRUE(WaitFor([&] { return !MainWindowId().empty(); })) << Log();
  EXPECT_TRUE(WaitFor([&] { return tray.docked(); })) << Log();
  EXPECT_FALSE(LogHas(kRegisteredLine));
}

}  // namespace
}  // namespace zettrapad
