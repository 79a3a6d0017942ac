// GTK's start: the theme of nothing it styles with until a window has
// painted and the user's theme after, and the display opened alone ahead of
// it. Each test is a process of its own: GTK starts once.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kit/backend/gtk/gtk_backend.h"
#include "kit/base/message_loop.h"
#include "kit/ui/core/global_manager.h"
#include "resources/skin_archive.h"
#include "tests/kit/ui/demo_window.h"
#include "tests/support/gtk_screen.h"
#include "tests/support/xvfb.h"

namespace ui {
namespace {

// Adwaita and the other themes name this colour; the start's theme does not.
bool UserThemeStyles() {
  GtkWidget* probe = gtk_label_new("");
  g_object_ref_sink(probe);
  GdkRGBA colour;
  const bool named = gtk_style_context_lookup_color(gtk_widget_get_style_context(probe),
                                                    "theme_bg_color", &colour);
  g_object_unref(probe);
  return named;
}

std::string ThemeVariable() {
  const char* value = std::getenv("GTK_THEME");
  return value ? value : "(unset)";
}

class GtkStartThemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(xvfb_.Start()) << "Xvfb did not start";
  }
  testsupport::XvfbDisplay xvfb_;
};

TEST_F(GtkStartThemeTest, TheUserThemeComesBackOnceAWindowHasPainted) {
  unsetenv("GTK_THEME");
  GtkBackend::DeferThemeToFirstPaint();
  ASSERT_TRUE(GtkBackend::InitGtk());
  EXPECT_FALSE(UserThemeStyles()) << "the start's theme styles nothing";

  auto backend = std::make_unique<GtkBackend>();
  nbase::MessageLoop loop(backend->CreateUiPump());
  Backend::Install(std::move(backend));
  std::string_view zip = zettrapad::GetSkinArchive();
  ASSERT_TRUE(GlobalManager::OpenResZip(zip.data(), zip.size(), ""));
  ASSERT_TRUE(GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
  auto* window = new testing::DemoWindow;
  bool styled_before_paint = true;
  loop.PostTask([&] {
    ASSERT_NE(window->Create(100, nullptr, u"kit_start_theme", 0x00CE0000, 0, true), nullptr);
    // Shown but not drawn yet: GTK draws when the loop comes back.
    window->ShowWindow();
    styled_before_paint = UserThemeStyles();
  });
  const bool came_back = testsupport::RunLoopUntil(&loop, UserThemeStyles);

  EXPECT_FALSE(styled_before_paint);
  EXPECT_TRUE(came_back) << "the user's theme never came back";
  EXPECT_EQ(ThemeVariable(), "(unset)") << "the environment is as the program found it";
  window->DestroyWindow();
  loop.RunUntilIdle();
  GlobalManager::Shutdown();
  Backend::Install(nullptr);
}

// A window that notes how things stood at its first picture.
class FirstFrameWindow : public testing::DemoWindow {
 public:
  cairo_surface_t* GetSurfaceForPresent() override {
    if (!drawn) {
      drawn = true;
      task_ran_before = *task_ran;
      themed_before = UserThemeStyles();
    }
    return testing::DemoWindow::GetSurfaceForPresent();
  }
  const bool* task_ran = nullptr;
  bool drawn = false;
  bool task_ran_before = false;
  bool themed_before = false;
};

// Two windows shown in one task: the work queued behind the first pictures
// (the theme's load, the tray icon's making) waits for both, while a task
// posted as they are shown would run before either is drawn.
// The task is asked for after the windows are shown, or before any window
// is (as a start asks while it reads what its windows will show, the loop
// idle meanwhile): the windows shown later still hold it back.
void ExpectWorkAfterTheFirstFramesWaitsForEveryWindowShown(bool asked_before_the_windows) {
  unsetenv("GTK_THEME");
  GtkBackend::DeferThemeToFirstPaint();
  ASSERT_TRUE(GtkBackend::InitGtk());
  auto owned = std::make_unique<GtkBackend>();
  GtkBackend* backend = owned.get();
  nbase::MessageLoop loop(owned->CreateUiPump());
  Backend::Install(std::move(owned));
  std::string_view zip = zettrapad::GetSkinArchive();
  ASSERT_TRUE(GlobalManager::OpenResZip(zip.data(), zip.size(), ""));
  ASSERT_TRUE(GlobalManager::Startup(u"resources\\", u"themes\\default", u"lang\\zh_CN", true));
  bool task_ran = false;
  FirstFrameWindow* windows[2] = {new FirstFrameWindow, new FirstFrameWindow};
  auto show_windows = [&] {
    for (FirstFrameWindow* window : windows) {
      window->task_ran = &task_ran;
      ASSERT_NE(window->Create(100, nullptr, u"kit_first_frames", 0x00CE0000, 0, true), nullptr);
      window->ShowWindow();
    }
  };
  if (asked_before_the_windows) {
    loop.PostTask([&] { backend->RunAfterFirstFrames([&] { task_ran = true; }); });
    loop.PostDelayedTask(show_windows, nbase::TimeDelta::FromMilliseconds(100));
  } else {
    loop.PostTask([&] {
      show_windows();
      backend->RunAfterFirstFrames([&] { task_ran = true; });
    });
  }
  const bool ran = testsupport::RunLoopUntil(&loop, [&] { return task_ran; });

  EXPECT_TRUE(ran) << "the task behind the first frames never ran";
  for (FirstFrameWindow* window : windows) {
    EXPECT_TRUE(window->drawn);
    EXPECT_FALSE(window->task_ran_before) << "the task ran before a window's first picture";
    EXPECT_FALSE(window->themed_before) << "the theme loaded before a window's first picture";
  }
  EXPECT_TRUE(testsupport::RunLoopUntil(&loop, UserThemeStyles)) << "the theme never came back";
  for (FirstFrameWindow* window : windows) window->DestroyWindow();
  loop.RunUntilIdle();
  GlobalManager::Shutdown();
  Backend::Install(nullptr);
}

TEST_F(GtkStartThemeTest, WorkAfterTheFirstFramesWaitsForEveryWindowShown) {
  ExpectWorkAfterTheFirstFramesWaitsForEveryWindowShown(false);
}

TEST_F(GtkStartThemeTest, WorkAskedBeforeAnyWindowShowsWaitsForTheWindowsShownBeforeItsTurn) {
  ExpectWorkAfterTheFirstFramesWaitsForEveryWindowShown(true);
}

TEST_F(GtkStartThemeTest, AThemeTheUserNamedIsWhatComesBack) {
  setenv("GTK_THEME", "HighContrast", 1);
  GtkBackend::DeferThemeToFirstPaint();
  EXPECT_EQ(ThemeVariable(), "ZettraPadStart");
  ASSERT_TRUE(GtkBackend::InitGtk());
  EXPECT_FALSE(UserThemeStyles());
  // A message box of a failed start, before any window painted.
  GtkBackend::RestoreThemeNow();
  EXPECT_EQ(ThemeVariable(), "HighContrast");
  EXPECT_TRUE(UserThemeStyles());
  GtkBackend::RestoreThemeNow();  // once back, nothing more
  EXPECT_EQ(ThemeVariable(), "HighContrast");
}

// A program restarted after a crash before its first paint finds the start's
// theme in its environment: what comes back is no theme named.
TEST_F(GtkStartThemeTest, TheStartsOwnThemeInheritedIsNotTakenForTheUsers) {
  setenv("GTK_THEME", "ZettraPadStart", 1);
  GtkBackend::DeferThemeToFirstPaint();
  ASSERT_TRUE(GtkBackend::InitGtk());
  GtkBackend::RestoreThemeNow();
  EXPECT_EQ(ThemeVariable(), "(unset)");
  EXPECT_TRUE(UserThemeStyles());
}

// The screens are read before GTK's start, which then starts on the same
// display and leaves the locale as the caller set it.
using GtkOpenDisplayTest = GtkStartThemeTest;

TEST_F(GtkOpenDisplayTest, TheScreensAreReadBeforeGtksStartWhichKeepsTheDisplayAndTheLocale) {
  // GTK's own start would take the environment's locale.
  setenv("LC_ALL", "C.UTF-8", 1);
  ASSERT_STREQ(std::setlocale(LC_ALL, "C"), "C");

  ASSERT_TRUE(GtkBackend::OpenDisplay());
  GdkDisplay* opened = gdk_display_get_default();
  ASSERT_NE(opened, nullptr);
  GtkBackend backend;
  const std::vector<MonitorInfo> monitors = backend.GetMonitors();
  ASSERT_EQ(monitors.size(), 1u);
  EXPECT_TRUE(monitors[0].primary);
  EXPECT_EQ(monitors[0].rect.right - monitors[0].rect.left, 1024);
  EXPECT_EQ(monitors[0].rect.bottom - monitors[0].rect.top, 768);

  ASSERT_TRUE(GtkBackend::InitGtk());
  EXPECT_EQ(gdk_display_get_default(), opened);
  EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C");
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  EXPECT_EQ(gtk_widget_get_display(window), opened);
  gtk_widget_destroy(window);
}

// Nothing draws with OpenGL: a display's first GTK client opens it without
// the GL driver GDK would load to choose its visuals, and the environment
// the programs it starts inherit is as it was.
TEST_F(GtkOpenDisplayTest, TheFirstClientOpensTheDisplayWithoutTheGlDriver) {
  unsetenv("GDK_GL");
  ASSERT_TRUE(GtkBackend::OpenDisplay());
  EXPECT_EQ(std::getenv("GDK_GL"), nullptr);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  std::vector<std::string> gl;
  while (std::getline(maps, line)) {
    if (line.find("libGLX_") != std::string::npos || line.find("_dri.so") != std::string::npos) {
      gl.push_back(line);
    }
  }
  EXPECT_TRUE(gl.empty()) << gl.front();
  EXPECT_TRUE(GtkBackend::InitGtk());
}

// What goes beside the display's open runs on a thread of its own, in the
// environment GDK opens the display with, and is over when the open returns,
// before that environment is put back: it may read the environment.
TEST_F(GtkOpenDisplayTest, WhatGoesBesideTheOpenIsOverWhenTheOpenReturns) {
  unsetenv("GDK_GL");
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id ran_on;
  std::string gl_seen;
  bool over = false;
  ASSERT_TRUE(GtkBackend::OpenDisplay([&] {
    ran_on = std::this_thread::get_id();
    const char* gl = std::getenv("GDK_GL");
    gl_seen = gl ? gl : "(unset)";
    // Longer than the open itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    over = true;
  }));
  EXPECT_TRUE(over) << "the open returned with its companion still at work";
  EXPECT_NE(ran_on, caller);
  EXPECT_EQ(gl_seen, "disable");
  EXPECT_EQ(std::getenv("GDK_GL"), nullptr) << "the environment is as the program found it";
  EXPECT_TRUE(GtkBackend::InitGtk());
}

// The warm-up waits for the loop's work (a task posted after it still runs
// first) and leaves no window behind, shown or not.
TEST_F(GtkOpenDisplayTest, TheWarmUpRunsOnceTheLoopIsIdleAndLeavesNoWindow) {
  ASSERT_TRUE(GtkBackend::OpenDisplay());
  ASSERT_TRUE(GtkBackend::InitGtk());
  auto owned = std::make_unique<GtkBackend>();
  GtkBackend* backend = owned.get();
  nbase::MessageLoop loop(owned->CreateUiPump());
  Backend::Install(std::move(owned));
  std::vector<std::string> order;
  backend->WarmUpWhenIdle([&] { order.push_back("warm-up"); });
  loop.PostTask([&] { order.push_back("task"); });
  EXPECT_TRUE(testsupport::RunLoopUntil(&loop, [&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"task", "warm-up"}));
  GList* toplevels = gtk_window_list_toplevels();
  EXPECT_EQ(g_list_length(toplevels), 0u);
  g_list_free(toplevels);
  Backend::Install(nullptr);
}

// What a window hears of DPI changes: the new DPI of each.
class DpiRecorder : public NativeWindowDelegate {
 public:
  LRESULT OnNativeMessage(UINT message, WPARAM wparam, LPARAM) override {
    if (message == WM_DPICHANGED) changes.push_back(LOWORD(wparam));
    return 0;
  }
  cairo_surface_t* GetSurfaceForPresent() override { return nullptr; }
  std::vector<int> changes;
};

// Read once and kept: each read asks the server for the work area and the
// DPI. A window manager's new work area and xrdb's new Xft.dpi are read
// again once the loop has heard of them.
TEST_F(GtkOpenDisplayTest, TheMonitorsAreKeptUntilTheWorkAreaOrTheDpiChanges) {
  ASSERT_TRUE(GtkBackend::OpenDisplay());
  Display* x = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  const ::Window root = DefaultRootWindow(x);
  auto set_cardinals = [&](const char* name, Atom type, std::vector<long> values) {
    XChangeProperty(x, root, XInternAtom(x, name, False), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
  };
  // As a window manager says it is there and what it keeps free.
  const ::Window check = XCreateSimpleWindow(x, root, 0, 0, 1, 1, 0, 0, 0);
  const long check_id = static_cast<long>(check);
  XChangeProperty(x, check, XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&check_id), 1);
  set_cardinals("_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {check_id});
  set_cardinals("_NET_SUPPORTED", XA_ATOM,
                {static_cast<long>(XInternAtom(x, "_NET_WORKAREA", False)),
                 static_cast<long>(XInternAtom(x, "_NET_CURRENT_DESKTOP", False))});
  set_cardinals("_NET_CURRENT_DESKTOP", XA_CARDINAL, {0});
  set_cardinals("_NET_WORKAREA", XA_CARDINAL, {0, 0, 1024, 700});
  XSync(x, False);

  GtkBackend backend;
  nbase::MessageLoop loop(backend.CreateUiPump());
  auto work_height = [&] {
    const std::vector<MonitorInfo> monitors = backend.GetMonitors();
    return monitors.empty() ? -1 : monitors[0].work.bottom - monitors[0].work.top;
  };
  auto dpi = [&] {
    const std::vector<MonitorInfo> monitors = backend.GetMonitors();
    return monitors.empty() ? -1 : monitors[0].dpi;
  };
  EXPECT_EQ(work_height(), 700);
  EXPECT_EQ(dpi(), 96);

  set_cardinals("_NET_WORKAREA", XA_CARDINAL, {0, 0, 1024, 600});
  XSync(x, False);
  EXPECT_EQ(work_height(), 700) << "read again before the loop heard of a change";
  EXPECT_TRUE(testsupport::RunLoopUntil(
      &loop, [&] { return work_height() == 600; }, 10))
      << "the new work area was never read: " << work_height();

  // A window takes its DPI from the monitors kept, at its moves: the first
  // configure gives it the DPI it starts with, a move after xrdb's change
  // the new one.
  ASSERT_TRUE(GtkBackend::InitGtk());
  DpiRecorder delegate;
  NativeWindowParams params;
  params.title = u"dpi";
  params.rect = UiRect(40, 40, 240, 180);
  HWND hwnd = backend.CreateNativeWindow(params, &delegate);
  ASSERT_NE(hwnd, nullptr);
  backend.ShowNativeWindow(hwnd, true, false);
  GtkWidget* widget = testsupport::ToplevelTitled("dpi");
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(testsupport::RunLoopUntil(
      &loop, [&] { return gtk_widget_get_mapped(widget); }, 10));
  // Mapped, a window's place is what the server answers: once it moved, its
  // configure (and the DPI it starts with) was heard.
  backend.MoveNativeWindow(hwnd, UiRect(50, 45, 250, 185));
  ASSERT_TRUE(testsupport::RunLoopUntil(
      &loop, [&] { return backend.GetNativeWindowRect(hwnd).left == 50; }, 10));

  const std::string db = "Xft.dpi:\t144\n";
  XChangeProperty(x, root, XInternAtom(x, "RESOURCE_MANAGER", False), XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(db.data()), static_cast<int>(db.size()));
  XSync(x, False);
  EXPECT_TRUE(testsupport::RunLoopUntil(
      &loop, [&] { return dpi() == 144; }, 10))
      << "the new DPI was never read: " << dpi();
  EXPECT_TRUE(delegate.changes.empty()) << "a DPI change before the window moved";
  backend.MoveNativeWindow(hwnd, UiRect(60, 50, 260, 190));
  EXPECT_TRUE(testsupport::RunLoopUntil(
      &loop, [&] { return !delegate.changes.empty(); }, 10))
      << "the move never told the window of the new DPI";
  EXPECT_EQ(delegate.changes, std::vector<int>{144});
  backend.DestroyNativeWindow(hwnd);
  XDestroyWindow(x, check);
}

}  // namespace
}  // namespace ui
