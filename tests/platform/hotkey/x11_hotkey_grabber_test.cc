/*
 * Runs the hotkey grabber against a real X server started for the suite. Keys are sent by xdotool,
 * travel through the server and the main loop, and end in the handler that the fixture installs,
 * which records them for the test to compare. Two tests open a second Xlib connection to act as a
 * competing client, because key grabs conflict only between clients.
 */
#include "platform/hotkey/x11_hotkey_grabber.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "tests/support/xvfb.h"

// Xlib last: its macros (None, Bool, Status) break headers included after it.
#include <X11/Xlib.h>

namespace zettrapad::platform {
namespace {

// Letters map to their lower-case symbols, so 'A' (0x41) gives 0x61. Function keys run in step:
// 112 gives 0xffbe and 123, eleven further on, gives 0xffc9. Zero means the key has no symbol
// here.
TEST(VirtualKeyToKeysymTest, NamedKeysHaveSymbols) {
  struct {
    uint32_t virtual_key;
    uint32_t keysym;
  } cases[] = {{'A', 0x61},   {'Z', 0x7a},   {'0', 0x30},   {'9', 0x39}, {101, 0xffb5},
               {112, 0xffbe}, {123, 0xffc9}, {111, 0xffaf}, {191, 0x2f}, {220, 0x5c},
               {13, 0xff0d},  {27, 0},       {91, 0},       {124, 0},    {110, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(VirtualKeyToKeysym(c.virtual_key), c.keysym) << c.virtual_key;
}

// One X server and one GDK display for the whole test program.
class X11HotkeyGrabberTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new testsupport::XvfbDisplay();
    // Returning early leaves display_ null, which SetUp turns into a skip instead of a failure.
    if (!server_->Start()) return;
    // GDK takes the backend choice into account when a display is opened, so it has to come first.
    gdk_set_allowed_backends("x11");
    display_ = gdk_display_open(server_->display().c_str());
    if (display_) gdk_display_manager_set_default_display(gdk_display_manager_get(), display_);
  }
  static void TearDownTestSuite() {
    // The display stays open to the end of the process: closing it unloads
    // Xlib modules whose allocations then read as leaks.
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (!server_->running() || !display_) GTEST_SKIP() << "Xvfb is not available";
    // Each test gets its own grabber on the shared display, so the keys one test registers are not
    // held over into the next.
    grabber_ = X11HotkeyGrabber::Create(display_);
    ASSERT_NE(grabber_, nullptr);
    grabber_->SetHandler([this](uint32_t modifiers, uint32_t key, uint32_t pressed_millis) {
      pressed_ = {modifiers, key};
      pressed_millis_.push_back(pressed_millis);
    });
  }

  // Runs the main loop until a hotkey arrives or ten seconds pass.
  std::optional<std::pair<uint32_t, uint32_t>> PressAndWait(const std::string& keys) {
    // Forgets the previous press; otherwise the wait would end at once with an old result.
    pressed_.reset();
    if (!testsupport::SendKeysWithXdotool(server_->display(), keys)) {
      ADD_FAILURE() << "xdotool failed";
      return std::nullopt;
    }
    // After a timeout pressed_ is still empty, so the caller's comparison fails instead of
    // hanging.
    testsupport::RunMainLoopUntil([this] { return pressed_.has_value(); });
    return pressed_;
  }

  static testsupport::XvfbDisplay* server_;
  static GdkDisplay* display_;
  std::unique_ptr<X11HotkeyGrabber> grabber_;
  std::optional<std::pair<uint32_t, uint32_t>> pressed_;
  std::vector<uint32_t> pressed_millis_;
};

testsupport::XvfbDisplay* X11HotkeyGrabberTest::server_ = nullptr;
GdkDisplay* X11HotkeyGrabberTest::display_ = nullptr;

TEST_F(X11HotkeyGrabberTest, RegisteredKeyReachesTheHandler) {
  ASSERT_TRUE(grabber_->Register(kHotkeyModAlt, 'A'));
  ASSERT_TRUE(grabber_->Register(kHotkeyModControl | kHotkeyModShift, 121));  // F10
  EXPECT_EQ(PressAndWait("alt+a"), std::make_pair(kHotkeyModAlt, uint32_t{'A'}));
  EXPECT_EQ(PressAndWait("ctrl+shift+F10"),
            std::make_pair(kHotkeyModControl | kHotkeyModShift, uint32_t{121}));
  // Each press comes with the server's time of it.
  ASSERT_EQ(pressed_millis_.size(), 2u);
  EXPECT_GT(pressed_millis_[0], 0u);
  EXPECT_GE(pressed_millis_[1], pressed_millis_[0]);
}

TEST_F(X11HotkeyGrabberTest, CombinationHeldByAnotherClientIsRefused) {
  Display* other = XOpenDisplay(server_->display().c_str());
  ASSERT_NE(other, nullptr);
  const KeyCode f9 = XKeysymToKeycode(other, VirtualKeyToKeysym(120));
  XGrabKey(other, f9, ControlMask, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync);
  // Xlib buffers requests. The sync makes the server handle this grab before the grabber asks for
  // the same key over its own connection.
  XSync(other, False);
  EXPECT_FALSE(grabber_->Register(kHotkeyModControl, 120));
  EXPECT_TRUE(grabber_->Register(kHotkeyModShift, 120));  // another combination is free
  // The server drops a client's grabs when its connection closes, so the combination refused above
  // becomes available.
  XCloseDisplay(other);
  EXPECT_TRUE(grabber_->Register(kHotkeyModControl, 120));
}

TEST_F(X11HotkeyGrabberTest, EachCombinationIsHeldOnce) {
  EXPECT_TRUE(grabber_->Register(kHotkeyModAlt, 'Z'));
  // The second registration comes from the same client, which X itself would allow, so the refusal
  // has to come from the grabber's own bookkeeping.
  EXPECT_FALSE(grabber_->Register(kHotkeyModAlt, 'Z'));
  grabber_->Unregister(kHotkeyModAlt, 'Z');
  EXPECT_TRUE(grabber_->Register(kHotkeyModAlt, 'Z'));
  EXPECT_FALSE(grabber_->Register(kHotkeyModAlt, 27));  // Escape has no hotkey name
}

TEST_F(X11HotkeyGrabberTest, ReleasedGrabsFreeTheKeyForOthers) {
  ASSERT_TRUE(grabber_->Register(kHotkeyModAlt, 'Q'));
  // Destroying the grabber without calling Unregister is the point here: its destruction alone
  // must give up the grab.
  grabber_.reset();
  Display* other = XOpenDisplay(server_->display().c_str());
  ASSERT_NE(other, nullptr);
  bool refused = false;
  // Xlib takes a plain function pointer, so the lambda cannot capture and reaches the local flag
  // through this static pointer.
  static bool* refused_flag = nullptr;
  refused_flag = &refused;
  XSetErrorHandler([](Display*, XErrorEvent* e) {
    if (e->error_code == BadAccess) *refused_flag = true;
    return 0;
  });
  XGrabKey(other, XKeysymToKeycode(other, VirtualKeyToKeysym('Q')), Mod1Mask,
           DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync);
  // XGrabKey reports no result; a conflict arrives later as a BadAccess error. The sync waits for
  // it while the handler is still installed, and refused is meaningful only after that.
  XSync(other, False);
  // Null restores Xlib's default handler, so nothing writes through the pointer once the flag is
  // out of scope.
  XSetErrorHandler(nullptr);
  XCloseDisplay(other);
  EXPECT_FALSE(refused);
}

}  // namespace
}  // namespace zettrapad::platform
