// The hotkey slots over the real X11 grabber, on a private X server.
#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include "platform/hotkey/x11_hotkey_grabber.h"
#include "src/tool/media/hotkey_manager.h"
#include "tests/support/xvfb.h"

// Xlib last: its macros (None, Bool, Status) break headers included after it.
#include <X11/Xlib.h>

namespace zettrapad {
namespace {

// Two connections share one private server. The first grabs Alt+Z, so the manager's later grab of
// it must fail, while Alt+A succeeds and a key press sent by xdotool has to reach slot 1's
// callback.
TEST(HotkeyX11Test, PressedHotkeyReachesItsSlotAndHeldOnesAreRefused) {
  testsupport::XvfbDisplay server;
  if (!server.Start()) GTEST_SKIP() << "Xvfb is not available";
  // Has to come before gdk_display_open, which tries only the allowed backends.
  gdk_set_allowed_backends("x11");
  GdkDisplay* display = gdk_display_open(server.display().c_str());
  ASSERT_NE(display, nullptr);

  // Another program holds Alt+Z.
  Display* other = XOpenDisplay(server.display().c_str());
  ASSERT_NE(other, nullptr);
  XGrabKey(other, XKeysymToKeycode(other, platform::VirtualKeyToKeysym('Z')), Mod1Mask,
           DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync);
  // Xlib only queues the grab. XSync waits until the server has handled it; without that the
  // manager could get Alt+Z first and the refusal would not occur.
  XSync(other, False);

  HotkeyManager manager;
  manager.SetHotkeyGrabber(platform::X11HotkeyGrabber::Create(display));
  bool show_main_window = false;
  const auto window = reinterpret_cast<HotkeyWindow>(0x1);
  manager.InitHotkeySlot(1, kHotkeySlot1DefaultKey, window, [&] { show_main_window = true; });
  manager.InitHotkeySlot(2, kHotkeySlot2DefaultKey, window, [] {});
  EXPECT_TRUE(manager.SetHotkey(1, false, false, true, 'A', true));
  EXPECT_TRUE(manager.SetHotkey(2, false, false, true, 'Z', true));
  std::u16string text;
  int state = -1;
  manager.GetHotkeyText(2, &text, &state);
  EXPECT_EQ(state, kHotkeyRefused);

  ASSERT_TRUE(testsupport::SendKeysWithXdotool(server.display(), "alt+a"));
  // The press arrives as an event, so the main loop has to run before the callback can.
  EXPECT_TRUE(testsupport::RunMainLoopUntil([&] { return show_main_window; }));
  XCloseDisplay(other);
  manager.SetHotkeyGrabber(nullptr);
}

}  // namespace
}  // namespace zettrapad
