// The tests' private X server serves a client that connects right after the
// last one left, as a program started just after a tool call ended does; an
// xdotool move to where the pointer already is runs without its wait; a look
// that lost its window is asked again, and typed text reaches a late reader;
// the screen reads as ImageMagick's import reads it, and its picture keeps
// those pixels.
#include "tests/support/xvfb.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Xlib last: its macros (None, Bool, Status) break headers included after it.
#include <X11/Xlib.h>

namespace testsupport {
namespace {

// The root window of |display| painted |background| with a rectangle of
// |colour| at (x, y); the screen's size.
bool PaintRoot(const std::string& name, unsigned long background, unsigned long colour, int x,
               int y, int width, int height, int* screen_width, int* screen_height) {
  Display* display = XOpenDisplay(name.c_str());
  if (display == nullptr) return false;
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  XSetWindowBackground(display, root, background);
  XClearWindow(display, root);
  GC gc = XCreateGC(display, root, 0, nullptr);
  XSetForeground(display, gc, colour);
  XFillRectangle(display, root, gc, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height));
  XSync(display, False);
  *screen_width = DisplayWidth(display, screen);
  *screen_height = DisplayHeight(display, screen);
  XFreeGC(display, gc);
  XCloseDisplay(display);
  return true;
}

TEST(XvfbDisplayTest, AClientConnectingJustAfterTheLastOneLeftIsServed) {
  XvfbDisplay server;
  if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
  // A server that resets when its last client leaves turns away about one in
  // ten of the connections that come right after; two hundred make a miss all
  // but sure.
  int refused = 0;
  for (int i = 0; i < 200; ++i) {
    Display* display = XOpenDisplay(server.display().c_str());
    if (!display) {
      ++refused;
      continue;
    }
    XCloseDisplay(display);
  }
  EXPECT_EQ(refused, 0);
}

// The root window painted dark blue with a red square at (10, 20), 4 pixels
// wide; the areas read across its edge and the screen's.
TEST(ScreenAreaTest, ReadsTheScreenAsImportDoes) {
  XvfbDisplay server;
  if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
  int width = 0;
  int height = 0;
  ASSERT_TRUE(PaintRoot(server.display(), 0x000040, 0xff0000, 10, 20, 4, 4, &width, &height));

  const std::string blue("\x00\x00\x40", 3);
  const std::string red("\xff\x00\x00", 3);
  // Three pixels of the row through the square's top: blue, red, red.
  EXPECT_EQ(ReadScreenArea(server.display(), 9, 20, 3, 1), blue + red + red);
  // Two rows of two, the square's lower left corner in the top right.
  EXPECT_EQ(ReadScreenArea(server.display(), 8, 23, 3, 2), blue + blue + red + blue + blue + blue);
  // Off the right and lower edges only what is on the screen.
  EXPECT_EQ(ReadScreenArea(server.display(), width - 2, height - 1, 5, 3), blue + blue);
  EXPECT_EQ(ReadScreenArea(server.display(), width, 0, 1, 1), "");
  EXPECT_EQ(ReadScreenArea(":999", 0, 0, 1, 1), "");

  if (!HaveTool("import")) return;
  const std::string file = "/tmp/zp_screen_area_" + std::to_string(getpid()) + ".rgb";
  ASSERT_TRUE(RunTool({"import", "-display", server.display(), "-window", "root", "-crop",
                       "30x12+2+16", "-depth", "8", "rgb:" + file}));
  std::ifstream in(file, std::ios::binary);
  const std::string imported((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  std::remove(file.c_str());
  EXPECT_EQ(ReadScreenArea(server.display(), 2, 16, 30, 12), imported);
}

TEST(DropIdleMouseSyncsTest, OnlyMovesToWhereThePointerIsLoseTheirWait) {
  using Args = std::vector<std::string>;
  struct Case {
    const char* what;
    Args argv;
    int x, y;
    Args expected;
  };
  const Case cases[] = {
      {"a move to the spot",
       {"xdotool", "mousemove", "--sync", "5", "6"},
       5,
       6,
       {"xdotool", "mousemove", "5", "6"}},
      {"a move elsewhere",
       {"xdotool", "mousemove", "--sync", "5", "6"},
       5,
       7,
       {"xdotool", "mousemove", "--sync", "5", "6"}},
      {"the pointer followed along the chain",
       {"xdotool", "mousemove", "--sync", "5", "6", "click", "1", "mousemove", "--sync", "5", "6",
        "mousemove", "--sync", "1", "2"},
       0,
       0,
       {"xdotool", "mousemove", "--sync", "5", "6", "click", "1", "mousemove", "5", "6",
        "mousemove", "--sync", "1", "2"}},
      {"after a move within a window the place is unknown",
       {"xdotool", "mousemove", "--window", "%1", "5", "6", "mousemove", "--sync", "5", "6"},
       5,
       6,
       {"xdotool", "mousemove", "--window", "%1", "5", "6", "mousemove", "--sync", "5", "6"}},
      {"after a relative move too",
       {"xdotool", "mousemove_relative", "1", "1", "mousemove", "--sync", "5", "6"},
       5,
       6,
       {"xdotool", "mousemove_relative", "1", "1", "mousemove", "--sync", "5", "6"}},
      {"a known place again after an absolute move",
       {"xdotool", "mousemove", "--window", "%1", "5", "6", "mousemove", "8", "9", "mousemove",
        "--sync", "8", "9"},
       0,
       0,
       {"xdotool", "mousemove", "--window", "%1", "5", "6", "mousemove", "8", "9", "mousemove", "8",
        "9"}},
      {"xdotool behind env",
       {"env", "DISPLAY=:3", "xdotool", "mousemove", "--sync", "5", "6", "click", "1"},
       5,
       6,
       {"env", "DISPLAY=:3", "xdotool", "mousemove", "5", "6", "click", "1"}},
      {"another tool",
       {"sh", "mousemove", "--sync", "5", "6"},
       5,
       6,
       {"sh", "mousemove", "--sync", "5", "6"}},
      {"a chain cut short",
       {"xdotool", "mousemove", "--sync", "5"},
       5,
       6,
       {"xdotool", "mousemove", "--sync", "5"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DropIdleMouseSyncs(c.argv, c.x, c.y), c.expected) << c.what;
  }
}

TEST(DropIdleMouseSyncsTest, ThePointerIsAskedOfTheToolsDisplay) {
  XvfbDisplay server;
  if (!server.Start() || !HaveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not available";
  // A server just started can drop the first move; a move that took shows.
  int x = -1;
  int y = -1;
  for (int i = 0; i < 50 && !(x == 40 && y == 50); ++i) {
    ASSERT_TRUE(RunTool({"xdotool", "mousemove", "40", "50"}));
    ASSERT_TRUE(PointerAt({"xdotool"}, &x, &y));
  }
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 50);
  // A move to the same spot and on, through env as the sign-in tests call it.
  const std::string display = "DISPLAY=" + server.display();
  EXPECT_TRUE(RunTool({"env", display, "xdotool", "mousemove", "--sync", "40", "50", "mousemove",
                       "--sync", "70", "80"}));
  ASSERT_TRUE(PointerAt({"env", display, "xdotool", "key", "a"}, &x, &y));
  EXPECT_EQ(x, 70);
  EXPECT_EQ(y, 80);
  EXPECT_FALSE(PointerAt({"sh", "-c", "true"}, &x, &y));
}

// A look that died of a window going away is asked again; a command that
// pressed something is not, nor one that failed for another reason.
TEST(RunToolTest, OnlyALookThatLostItsWindowRunsAgain) {
  const std::string mark = "/tmp/zp_run_tool_" + std::to_string(getpid());
  // Fails with |error| on its first run, and succeeds on the next.
  auto failing_once = [&](const std::string& error, const std::string& word) {
    return "if [ -e " + mark + " ]; then exit 0; fi; touch " + mark + "; echo '" + error +
           "' >&2; exit 1 # " + word;
  };
  struct Case {
    const char* what;
    std::string command;
    bool ran;
  };
  const Case cases[] = {
      {"a look", failing_once("X Error of failed request:  BadWindow", "search"), true},
      {"a click", failing_once("X Error of failed request:  BadWindow", "click 1"), false},
      {"another error", failing_once("X Error of failed request:  BadAccess", "search"), false},
  };
  for (const Case& c : cases) {
    std::remove(mark.c_str());
    EXPECT_EQ(RunTool({"sh", "-c", c.command}), c.ran) << c.what;
  }
  std::remove(mark.c_str());
}

// What xdotool types beyond ASCII reaches a client that looks its keys up
// only after the typing ended, as a busy program does.
TEST(TypedTextTest, ACharacterOffTheKeyboardMapStillReadsAsTypedWhenLookedUpLate) {
  XvfbDisplay server;
  if (!server.Start() || !HaveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not available";
  Display* display = XOpenDisplay(server.display().c_str());
  ASSERT_NE(display, nullptr);
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 100, 100, 0, 0, 0);
  XSelectInput(display, window, StructureNotifyMask | KeyPressMask);
  XMapWindow(display, window);
  XEvent event;
  do {
    XNextEvent(display, &event);
  } while (event.type != MapNotify);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);

  ASSERT_TRUE(RunTool({"xdotool", "type", "--delay", "20", "默认é默"}));
  // Every event xdotool's keys made is queued here once the server answers.
  XSync(display, False);
  std::vector<KeySym> typed;
  while (XPending(display) > 0) {
    XNextEvent(display, &event);
    if (event.type == MappingNotify) XRefreshKeyboardMapping(&event.xmapping);
    if (event.type == KeyPress) typed.push_back(XLookupKeysym(&event.xkey, 0));
  }
  EXPECT_EQ(typed, (std::vector<KeySym>{0x01009ED8, 0x01008BA4, 0xE9, 0x01009ED8}));
  XCloseDisplay(display);
}

// The picture kept for a look by eye holds the screen's pixels, as import's
// would.
TEST(ScreenAreaTest, ThePictureOfTheScreenHoldsItsPixels) {
  XvfbDisplay server;
  if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
  if (!HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not available";
  int width = 0;
  int height = 0;
  ASSERT_TRUE(PaintRoot(server.display(), 0x204060, 0x00ff80, 100, 50, 7, 3, &width, &height));
  const std::string png = "/tmp/zp_screen_" + std::to_string(getpid()) + ".png";
  const std::string rgb = "/tmp/zp_screen_" + std::to_string(getpid()) + ".rgb";
  ASSERT_TRUE(SaveScreenPng(server.display(), png));
  ASSERT_TRUE(RunTool({"convert", png, "-depth", "8", "rgb:" + rgb}));
  std::ifstream in(rgb, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(png.c_str());
  std::remove(rgb.c_str());
  EXPECT_TRUE(written == ReadScreenArea(server.display(), 0, 0, width, height));
  EXPECT_EQ(written.size(), static_cast<size_t>(width) * height * 3);
  EXPECT_EQ(written.substr((50 * width + 100) * 3, 6), std::string("\x00\xff\x80\x00\xff\x80", 6));
  EXPECT_FALSE(SaveScreenPng(":999", png));
}

}  // namespace
}  // namespace testsupport
