// The tests' private X server serves a client that connects right after the
// last one left, as a program started just after a tool call ended does.
#include <gtest/gtest.h>

#include "tests/support/xvfb.h"

// Xlib last: its macros (None, Bool, Status) break headers included after it.
#include <X11/Xlib.h>

namespace testsupport {
namespace {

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

}  // namespace
}  // namespace testsupport
