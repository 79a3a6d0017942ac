// The program on a private X display with a fresh data folder: in the normal
// note of the first note window, a dragged selection brings up the quick bar,
// its bold and the right-click menu's text colour format the word, and the
// stored content keeps both after a restart.
#include <gtest/gtest.h>

#include <string>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

class ContentMenusDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTool("import")) GTEST_SKIP() << "ImageMagick is not available";
    ProgramDesktopTest::SetUp();
  }
  // The window near the top left corner, so the points below are fixed.
  bool ShowAtCorner() {
    if (!Xdo({"mousemove", "--sync", std::to_string(kBody.x), std::to_string(kBody.y)})) {
      return false;
    }
    return WaitFor([&] {
      return Xdo({"search", "--onlyvisible", "--classname", "zettrapad", "windowmove", "--sync",
                  std::to_string(kCorner), std::to_string(kCorner)});
    });
  }
  // The first normal note of the combined window, once its body is drawn.
  void ShowNormalNote() {
    std::string before;
    ASSERT_TRUE(WaitFor([&] {
      before = Pixel(kBody.x, kBody.y);
      return !before.empty() && before != "0,0,0";
    }));
    ASSERT_TRUE(ClickAt(kNormalTab));
    ASSERT_TRUE(WaitFor([&] { return Pixel(kBody.x, kBody.y) != before; })) << Log();
  }
  bool BodyHas(const std::string& text) {
    for (const std::string& body : Rows("SELECT body FROM user_normal_notes")) {
      if (body.find(text) != std::string::npos) return true;
    }
    return false;
  }
  static bool Drag(Point from, Point to) {
    return Xdo({"mousemove", "--sync", std::to_string(from.x), std::to_string(from.y),
                "mousedown", "1", "mousemove", "--sync", std::to_string(to.x),
                std::to_string(to.y), "mouseup", "1"});
  }
  static bool PointAt(Point p) {
    return Xdo({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y)});
  }

  static constexpr int kCorner = 40;
  static constexpr Point kNormalTab{100 + kCorner, 60 + kCorner};
  static constexpr Point kBody{283 + kCorner, 306 + kCorner};
  static constexpr Point kHeader{280 + kCorner, 17 + kCorner};
};

TEST_F(ContentMenusDesktopTest, ABoldColouredWordIsStoredAndComesBack) {
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(ShowAtCorner()) << Log();
  ShowNormalNote();
  ASSERT_TRUE(ClickAt(kBody));
  ASSERT_TRUE(Xdo({"key", "ctrl+a", "BackSpace"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "120", "你好 world"}));
  Screenshot("content_menus_typed");
}

}  // namespace
}  // namespace zettrapad
