// The program on a private X display with a fresh data folder, its combined
// window at the screen's top left corner and its first normal note shown.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/src/gui/program_desktop_fixture.h"
#include "tests/support/xvfb.h"

namespace zettrapad {

class NoteWindowDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    for (const char* tool : {"xdotool", "import"}) {
      if (!testsupport::HaveTool(tool)) GTEST_SKIP() << tool << " is not available";
    }
    if (!server_.Start()) GTEST_SKIP() << "Xvfb is not available";
  }
  // The window put near the top left corner, so the points below are fixed;
  // off the screen's edges, where a docked window would hide or show its tabs
  // in the other column. The pointer goes where the body will be first.
  bool ShowAtCorner() {
    if (!Xdo({"mousemove", "--sync", std::to_string(kBody.x), std::to_string(kBody.y)})) {
      return false;
    }
    return WaitFor([&] {
      return Xdo({"search", "--onlyvisible", "--classname", "zettrapad", "windowmove", "--sync",
                  std::to_string(kCorner), std::to_string(kCorner)});
    });
  }
  bool BodyHas(const std::string& text) {
    for (const std::string& body : Rows("SELECT body FROM user_normal_notes")) {
      if (body.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Shows the first normal note of the combined window and waits until its
  // body is drawn.
  void ShowNormalNote() {
    // The first tab's body, once it is drawn.
    std::string before;
    ASSERT_TRUE(WaitFor([&] {
      before = Pixel(kBody.x, kBody.y);
      return !before.empty() && before != "0,0,0";
    }));
    ASSERT_TRUE(ClickAt(kNormalTab));
    ASSERT_TRUE(WaitFor([&] { return Pixel(kBody.x, kBody.y) != before; })) << Log();
  }
  // Points with the window at (kCorner, kCorner): the second tab of the left
  // column, the note's text, and the empty part of the header.
  static constexpr int kCorner = 40;
  static constexpr Point kNormalTab{100 + kCorner, 60 + kCorner};
  static constexpr Point kBody{283 + kCorner, 306 + kCorner};
  static constexpr Point kHeader{280 + kCorner, 17 + kCorner};
  // The content's scroll bar, 4 pixels wide inside its right text padding.
  static constexpr Point kBar{451 + kCorner, 280 + kCorner};
};

}  // namespace zettrapad
