/*
 * Checks where menus are placed and how an open menu reacts to clicks, keys, loss of focus and the
 * closing of its parent. The placement tests call static functions of CMenuWnd with plain
 * rectangles and need no window. The others open real menu objects on a test backend, beside an
 * owner window that holds the focus. Closing runs the callback at once, but the native window goes
 * away only when the message loop runs, so tests save the handle first and then run the loop to
 * see it gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/menu/menu_wnd.h"
#include "kit/ui/window/window.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace ui::testing {
namespace {

// The anchor is the point the menu is opened at; type holds the popup flags, 0 for none.
struct PlaceCase {
  const char* name;
  UiPoint anchor;
  int type;
  UiRect expected;
};

TEST(MenuPlacementTest, MenusStayInsideTheWorkArea) {
  const UiRect work(0, 0, 1920, 1040);
  const UiSize size{200, 300};
  // Vertically the menu flips about the anchor: 900 + 300 passes 1040, so its bottom goes to 900
  // and its top to 600. Horizontally it slides instead: 1850 + 200 passes 1920, so its left
  // becomes 1920 - 200 = 1720. An upward menu at y = 100 would start at -200 and therefore opens
  // down.
  const PlaceCase cases[] = {
      {"room below", {100, 100}, CMenuWnd::kPopupDown, {100, 100, 300, 400}},
      {"bottom edge flips up", {100, 900}, CMenuWnd::kPopupDown, {100, 600, 300, 900}},
      {"right edge moves left", {1850, 100}, CMenuWnd::kPopupDown, {1720, 100, 1920, 400}},
      {"bottom right corner", {1910, 1030}, CMenuWnd::kPopupDown, {1720, 730, 1920, 1030}},
      {"left of the work area", {-50, 100}, CMenuWnd::kPopupDown, {0, 100, 200, 400}},
      {"up with room above", {100, 500}, CMenuWnd::kPopupUp, {100, 200, 300, 500}},
      {"up near the top opens down", {100, 100}, CMenuWnd::kPopupUp, {100, 100, 300, 400}},
      {"taller than the space above and below", {100, 200}, 0, {100, 200, 300, 500}},
  };
  for (const PlaceCase& c : cases) {
    EXPECT_EQ(CMenuWnd::PlaceMenu(size, c.anchor, c.type, work), c.expected) << c.name;
  }
  // A flip that would leave the top is clamped to it.
  EXPECT_EQ(CMenuWnd::PlaceMenu(UiSize{200, 1000}, UiPoint{100, 600}, 0, work),
            UiRect(100, 0, 300, 1000));
}

TEST(MenuPlacementTest, MenusOpenedByALineLeaveItInView) {
  const UiRect work(0, 0, 1920, 1040);
  const UiSize size{200, 300};
  // The x position is separate from the line: the menu's left edge follows x, and the line only
  // sets the heights to avoid.
  struct Case {
    const char* name;
    int x;
    UiRect line;
    UiRect expected;
  };
  // Below means the top sits on the line's bottom, above means the bottom sits on its top. For the
  // line from 250 to 800 there is 250 above and 240 below, both short of 300; above wins, and -50
  // to 250 is shifted to 0 to 300. Staying in the work area thus comes before keeping the line
  // uncovered.
  const Case cases[] = {
      {"room below", 100, {50, 100, 600, 120}, {100, 120, 300, 420}},
      {"no room below opens above", 100, {50, 900, 600, 920}, {100, 600, 300, 900}},
      {"right edge moves left", 1850, {50, 100, 1900, 120}, {1720, 120, 1920, 420}},
      {"room on neither side: the roomier, clamped", 100, {0, 250, 600, 800}, {100, 0, 300, 300}},
      {"nearer the top with no room: below, clamped",
       100,
       {0, 200, 600, 820},
       {100, 740, 300, 1040}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CMenuWnd::PlaceBesideLine(size, c.x, c.line, work), c.expected) << c.name;
  }
}

TEST(MenuPlacementTest, ChildMenusOpenBesideTheirParentInsideTheMonitor) {
  const UiRect monitor(0, 0, 1920, 1080);
  const UiSize size{200, 300};
  // Anchor and direction are both input and output of the call: anchor_y and leftward are the
  // values expected back, parent_leftward is the way the cascade was already going.
  struct Case {
    const char* name;
    UiPoint anchor;
    int type;
    UiRect parent;
    bool parent_leftward;
    UiRect expected;
    int anchor_y;
    bool leftward;
  };
  // The gap between anchor and parent is mirrored when the child goes left: the anchor 1802 is 2
  // past the parent's right edge 1800, so the child ends 2 before its left edge 1600, at 1598, and
  // starts at 1398. A leftward cascade at parent left 100 would start at -102, so it turns right
  // and reports leftward as false.
  const Case cases[] = {
      {"right of the parent",
       {402, 100},
       0,
       {200, 90, 400, 400},
       false,
       {402, 100, 602, 400},
       100,
       false},
      {"right edge goes left",
       {1802, 100},
       0,
       {1600, 90, 1800, 400},
       false,
       {1398, 100, 1598, 400},
       100,
       true},
      {"bottom flips up",
       {402, 900},
       0,
       {200, 800, 400, 1000},
       false,
       {402, 600, 602, 900},
       600,
       false},
      {"flip above the top is clamped",
       {402, 50},
       0,
       {200, 0, 400, 100},
       false,
       {402, 50, 602, 350},
       50,
       false},
      {"up without room opens down",
       {402, 100},
       1,
       {200, 90, 400, 400},
       false,
       {402, 100, 602, 400},
       100,
       false},
      // A cascade that turned left stays left though the right has room:
      // the right is where the menus it came from lie.
      {"a left cascade stays left",
       {1602, 100},
       0,
       {1400, 90, 1600, 400},
       true,
       {1198, 100, 1398, 400},
       100,
       true},
      {"a left cascade at the left edge turns right",
       {202, 100},
       0,
       {100, 90, 200, 400},
       true,
       {202, 100, 402, 400},
       100,
       false},
      {"room on neither side keeps the way: right",
       {1802, 100},
       0,
       {100, 90, 1800, 400},
       false,
       {1802, 100, 2002, 400},
       100,
       false},
      {"room on neither side keeps the way: left",
       {1802, 100},
       0,
       {100, 90, 1800, 400},
       true,
       {-102, 100, 98, 400},
       100,
       true},
  };
  for (const Case& c : cases) {
    // Copies, because the call writes to both and the table is const.
    UiPoint anchor = c.anchor;
    bool leftward = c.parent_leftward;
    EXPECT_EQ(CMenuWnd::PlaceChildMenu(size, &anchor, c.type, c.parent, monitor, &leftward),
              c.expected)
        << c.name;
    // The anchor moves with a flip: opened at 900 with a height of 300, it comes back as 600.
    EXPECT_EQ(anchor.y, c.anchor_y) << c.name;
    EXPECT_EQ(leftward, c.leftward) << c.name;
  }
  // 900 + 1000 passes the monitor's 1080, so the menu flips to 900 - 1000 = -100. The returned
  // rectangle is then moved to 0, but the anchor is not.
  UiPoint tall{402, 900};
  bool leftward = false;
  EXPECT_EQ(CMenuWnd::PlaceChildMenu(UiSize{200, 1000}, &tall, 0, UiRect(200, 0, 400, 100), monitor,
                                     &leftward),
            UiRect(402, 0, 602, 1000));
  EXPECT_EQ(tall.y, -100) << "the flipped anchor is kept, the clamp is not";
}

// Gives each test a started kit, a small menu layout on disk and an active owner window with a
// focused control, the state that the focus tests compare against.
class MenuTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    // Init names this file by the path below the theme folder, menu/test_menu.xml. The hidden
    // third entry is there to show that it adds no height: the menu measures 2 * 30 = 60.
    WriteSkinFile("resources/themes/default/menu/test_menu.xml",
                  "<Window><VBox width=\"120\" height=\"auto\" bkcolor=\"#FFFFFFFF\">"
                  "<MenuElement name=\"me_a\" height=\"30\"/>"
                  "<MenuElement name=\"me_b\" height=\"30\"/>"
                  "<MenuElement name=\"me_b_disabled\" height=\"30\" visible=\"false\"/>"
                  "</VBox></Window>");
    auto* root = new VBox;
    field_ = new Control;
    root->Add(field_);
    owner_.CreateWith(root, UiRect(100, 100, 500, 400));
    owner_.ShowWindow(true, true);
    // Done after the window is shown and active, so that a menu opening later has a focus to take
    // or to leave alone.
    owner_.SetFocus(field_);
  }
  void TearDown() override {
    // The window goes first, while the kit it was created under is still up.
    owner_.DestroyWindow();
    KitTest::TearDown();
  }
  // A menu with counters for its callbacks; it deletes itself.
  CMenuWnd* OpenMenu(UiPoint at, bool no_focus, HWND parent = nullptr) {
    // The callbacks capture the fixture, so the counters add up over all menus a test opens this
    // way. The returned pointer may be used after a close only until the loop runs.
    auto* menu = new CMenuWnd([this] { ++shown_; }, [this] { ++closed_; }, parent);
    EXPECT_TRUE(menu->Init(u"menu/test_menu.xml", at, CMenuWnd::kPopupDown, no_focus));
    menu->Show();
    return menu;
  }
  // The result is in the window's own coordinates, as the backend's mouse calls take them. Call it
  // after Show, when the entries have been laid out: me_b in the 120 by 60 menu gives (60, 45).
  UiPoint CenterOf(CMenuWnd* menu, const std::u16string& name) {
    UiRect rc = menu->FindControl(name)->GetPos();
    return UiPoint{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }

  CodeWindow owner_;
  Control* field_ = nullptr;
  int shown_ = 0;
  int closed_ = 0;
};

TEST_F(MenuTest, ShowMeasuresVisibleEntriesAndFlipsAboveNearTheBottom) {
  CMenuWnd* menu = OpenMenu(UiPoint{1900, 1030}, false);
  // Slid left to 1920 - 120 = 1800 and flipped up to 1030 - 60 = 970.
  EXPECT_EQ(menu->GetPos(), UiRect(1800, 970, 1920, 1030));
  EXPECT_EQ(menu->GetWindowClassName(), u"MenuWnd");
  EXPECT_TRUE(menu->IsTopMost());
  EXPECT_TRUE(menu->IsWindowVisible());
  EXPECT_EQ(backend_->GetActiveNativeWindow(), menu->GetHWND());
  EXPECT_EQ(shown_, 1);
  menu->Close();
}

TEST_F(MenuTest, TheShadowSurroundsThePlacedContent) {
  // Switched on before the menu exists, so that the shadow is in force when the menu is measured
  // and placed.
  backend_->SetCompositing(true);
  WriteSkinFile("resources/themes/default/menu/shadow_menu.xml",
                "<Window shadowattached=\"true\"><VBox width=\"120\" height=\"60\"/></Window>");
  auto* menu = new CMenuWnd;
  ASSERT_TRUE(menu->Init(u"menu/shadow_menu.xml", UiPoint{1900, 1030}));
  menu->Show();
  UiRect shadow = menu->GetShadowCorner();
  // With a shadow of zero the next check would pass without proving anything.
  ASSERT_GT(shadow.left, 0);
  // The content lands where a menu without a shadow would, and the window grows outward around it,
  // even past the edge that the content is kept inside.
  EXPECT_EQ(menu->GetPos(), UiRect(1800 - shadow.left, 970 - shadow.top, 1920 + shadow.right,
                                   1030 + shadow.bottom));
  EXPECT_EQ(menu->GetRoot()->GetPos().GetWidth(), 120);
  menu->Close();
}

TEST_F(MenuTest, AClickOnAnEntryReachesItsHandlerThenClosesTheMenuOnce) {
  CMenuWnd* menu = OpenMenu(UiPoint{600, 300}, false);
  std::vector<std::u16string> chosen;
  // Both entries record their name, so a click that lands on the wrong one shows up in the result.
  for (const char16_t* name : {u"me_a", u"me_b"}) {
    menu->FindControl(name)->AttachClick([&chosen, name](EventArgs*) {
      chosen.push_back(name);
      return true;
    });
  }
  // FindVisibleMenu looks a menu up by its window text, so the text has to be set first.
  menu->SetText(u"STRID_TEST_MENU");
  EXPECT_EQ(CMenuWnd::FindVisibleMenu(u"STRID_TEST_MENU"), menu);
  UiPoint pt = CenterOf(menu, u"me_b");
  HWND hwnd = menu->GetHWND();
  backend_->Click(hwnd, pt.x, pt.y);
  EXPECT_EQ(chosen, std::vector<std::u16string>{u"me_b"});
  EXPECT_EQ(closed_, 1);
  // A closed menu is no longer found, although the loop has not yet run to remove its window.
  EXPECT_EQ(CMenuWnd::FindVisibleMenu(u"STRID_TEST_MENU"), nullptr);
  loop_.RunUntilIdle();
  EXPECT_FALSE(backend_->IsNativeWindow(hwnd));
  // Destroying the window must not report the close a second time.
  EXPECT_EQ(closed_, 1);
}

TEST_F(MenuTest, EscapeAndTheLossOfTheFocusCloseAFocusableMenuWithoutAChoice) {
  struct Case {
    const char* name;
    bool escape;
  };
  for (const Case& c : {Case{"escape", true}, Case{"focus lost", false}}) {
    // Both cases share the fixture, so the count starts over for each.
    closed_ = 0;
    CMenuWnd* menu = OpenMenu(UiPoint{600, 300}, false);
    HWND hwnd = menu->GetHWND();
    bool chosen = false;
    menu->FindControl(u"me_a")->AttachClick([&](EventArgs*) {
      chosen = true;
      return true;
    });
    if (c.escape) {
      backend_->KeyPress(hwnd, VK_ESCAPE);
    } else {
      // Activating the owner takes the focus from the menu.
      owner_.ActiveWindow();
    }
    EXPECT_EQ(closed_, 1) << c.name;
    // The menu object is still there because the loop has not run since the first close.
    menu->Close();
    EXPECT_EQ(closed_, 1) << c.name << ": a second close runs no callback";
    // Runs inside the loop body, while the flag captured by the click handler still exists.
    loop_.RunUntilIdle();
    EXPECT_FALSE(backend_->IsNativeWindow(hwnd)) << c.name;
    EXPECT_FALSE(chosen) << c.name;
  }
}

TEST_F(MenuTest, ANoFocusMenuLeavesTheOwnersFocusAlone) {
  HWND owner = owner_.GetHWND();
  CMenuWnd* menu = OpenMenu(UiPoint{600, 300}, true);
  EXPECT_TRUE(menu->IsWindowVisible());
  EXPECT_EQ(backend_->GetActiveNativeWindow(), owner);
  // MA_NOACTIVATE tells Windows to deliver the click without activating the window.
  EXPECT_EQ(menu->SendMessage(WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
  int pressed = 0;
  // Press and click are recorded separately, to show that the whole mouse sequence arrives without
  // the focus.
  menu->FindControl(u"me_a")->AttachButtonDown([&](EventArgs*) {
    ++pressed;
    return true;
  });
  bool clicked = false;
  menu->FindControl(u"me_a")->AttachClick([&](EventArgs*) {
    clicked = true;
    return true;
  });
  UiPoint pt = CenterOf(menu, u"me_a");
  backend_->Click(menu->GetHWND(), pt.x, pt.y);
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(clicked);
  // Neither the press nor the click may give an entry the focus; the owner stays active and keeps
  // its focused control.
  EXPECT_EQ(menu->GetFocus(), nullptr);
  EXPECT_EQ(backend_->GetActiveNativeWindow(), owner);
  EXPECT_EQ(owner_.GetFocus(), field_);
  EXPECT_EQ(closed_, 1);
}

// An entry that opens its child menu when pointed at opens it when clicked
// with the pointer already on it (the child gone meanwhile) and when Enter
// or Space activates it; an entry with a click of its own keeps just that.
TEST_F(MenuTest, AClickOrAKeyOnAnEntryThatOpensAChildOpensIt) {
  WriteSkinFile("resources/themes/default/menu/parent_menu.xml",
                "<Window><VBox width=\"120\" height=\"auto\" bkcolor=\"#FFFFFFFF\">"
                "<MenuElement name=\"me_a\" height=\"30\"/>"
                "<ButtonBox name=\"bb_more\" width=\"stretch\" height=\"30\"/>"
                "<ButtonBox name=\"bb_own\" width=\"stretch\" height=\"30\"/>"
                "</VBox></Window>");
  struct Case {
    const char* name;
    WPARAM key;  // 0: a click
  };
  for (const Case& c : {Case{"click", 0}, Case{"enter", VK_RETURN}, Case{"space", VK_SPACE}}) {
    auto* menu = new CMenuWnd;
    ASSERT_TRUE(menu->Init(u"menu/parent_menu.xml", UiPoint{600, 300}));
    // The child menu stands for a flag: open while set.
    bool child_open = false;
    int own_clicks = 0;
    int own_enters = 0;
    // This entry has no click handler, so whatever opens the child on a click or a key has to go
    // through the enter handler. The other entry has both handlers, and its two counters tell them
    // apart.
    menu->FindControl(u"bb_more")->AttachMouseEnter([&](EventArgs*) {
      child_open = true;
      return true;
    });
    menu->FindControl(u"bb_own")->AttachMouseEnter([&](EventArgs*) {
      ++own_enters;
      return true;
    });
    menu->FindControl(u"bb_own")->AttachClick([&](EventArgs*) {
      ++own_clicks;
      return true;
    });
    menu->Show();
    const UiPoint at = CenterOf(menu, u"bb_more");
    backend_->MouseMove(menu->GetHWND(), at.x, at.y);
    ASSERT_TRUE(child_open) << c.name;
    // The child is gone but the pointer has not moved, so no ordinary enter event is due; the flag
    // can be set again only by the click or the key.
    child_open = false;
    if (c.key == 0) {
      backend_->Click(menu->GetHWND(), at.x, at.y);
    } else {
      // Keys go to the focused control, so the entry is focused first.
      menu->SetFocus(menu->FindControl(u"bb_more"));
      backend_->KeyPress(menu->GetHWND(), c.key);
    }
    EXPECT_TRUE(child_open) << c.name;
    const UiPoint own = CenterOf(menu, u"bb_own");
    backend_->Click(menu->GetHWND(), own.x, own.y);
    EXPECT_EQ(own_clicks, 1) << c.name;
    // The one enter comes from the pointer reaching the entry. A count of 2 would mean that the
    // click had also run the enter handler.
    EXPECT_EQ(own_enters, 1) << c.name;
    menu->Close();
    // Lets the menu go before the locals that its handlers refer to leave scope.
    loop_.RunUntilIdle();
  }
}

TEST_F(MenuTest, AChildMenuClosesWithItsParent) {
  CMenuWnd* parent = OpenMenu(UiPoint{600, 300}, false);
  // Opened 2 to the right of the parent (600 + 120 + 2), without the focus, so the parent is not
  // closed by losing it.
  CMenuWnd* child = OpenMenu(UiPoint{722, 300}, true, parent->GetHWND());
  HWND child_hwnd = child->GetHWND();
  parent->Close();
  // Both menus count on the same counter: one close for the parent, one for the child, before the
  // loop runs.
  EXPECT_EQ(closed_, 2);
  loop_.RunUntilIdle();
  EXPECT_FALSE(backend_->IsNativeWindow(child_hwnd));
}

TEST_F(MenuTest, AMissingLayoutMakesNoMenu) {
  auto* menu = new CMenuWnd(nullptr, [this] { ++closed_; });
  // A layout that cannot be found makes Init return false, and the menu is then not shown.
  EXPECT_FALSE(menu->Init(u"menu/missing.xml", UiPoint{10, 10}));
  loop_.RunUntilIdle();
}

}  // namespace
}  // namespace ui::testing
