/*
 * Checks where cascading menus open, how they close, and that pressing them leaves the activation
 * and focus with another window. The fixture opens menus from one small skin file over an owner
 * window whose field holds the focus. A menu goes through Init first and is then placed by Show,
 * ShowBesideParent or SetWindowPos. Closing finishes in the message loop, so the tests run the
 * loop until idle before they expect a native window to be gone.
 */
#include "src/gui/base/menu_bases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/ui/window/window.h"
#include "tests/kit/ui/controls/code_window.h"
#include "tests/kit/ui/kit_test_env.h"

namespace zettrapad {
namespace {

using ui::UiPoint;
using ui::UiRect;

class MenuBasesTest : public ui::testing::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    StartKit();
    // A taskbar of 40 pixels: menus may cover it.
    ui::MonitorInfo monitor;
    monitor.rect = UiRect(0, 0, 1920, 1080);
    monitor.work = UiRect(0, 0, 1920, 1040);
    backend_->SetMonitors({monitor});
    // Two entries of 50 pixels give a menu of 200 x 100, the size behind the expected rectangles
    // below.
    WriteSkinFile("resources/themes/default/menu/base_menu.xml",
                  "<Window><VBox width=\"200\" height=\"auto\" bkcolor=\"#FFFFFFFF\">"
                  "<MenuElement name=\"me_sub\" height=\"50\"/>"
                  "<MenuElement name=\"me_plain\" height=\"50\"/>"
                  "</VBox></Window>");
    auto* root = new ui::VBox;
    field_ = new ui::Control;
    root->Add(field_);
    owner_.CreateWith(root, UiRect(100, 100, 500, 400));
    owner_.ShowWindow(true, true);
    // Gives the focus a known holder, so a test can tell whether a menu took it.
    owner_.SetFocus(field_);
  }
  void TearDown() override {
    owner_.DestroyWindow();
    KitTest::TearDown();
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The menu comes
  // back even if Init failed, and the failure is recorded.
  template <typename Menu>
  Menu* Open(Menu* menu, UiPoint at, bool no_focus, int type = ui::CMenuWnd::kPopupDown) {
    EXPECT_TRUE(menu->Init(u"menu/base_menu.xml", at, type, no_focus));
    return menu;
  }
  // The centre is relative to the menu window, like the points the backend's Click and MouseMove
  // calls take here.
  UiPoint CenterOf(ui::CMenuWnd* menu, const std::u16string& name) {
    UiRect rc = menu->FindControl(name)->GetPos();
    return UiPoint{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  }
  int closed_ = 0;
  ui::testing::CodeWindow owner_;
  ui::Control* field_ = nullptr;
};

TEST_F(MenuBasesTest, ASubMenuOpensBesideItsParentInsideTheMonitor) {
  struct Case {
    const char* name;
    UiPoint anchor;
    int type;
    UiRect parent;
    UiRect expected;  // the window; the menu is 200 x 100
  };
  // Right edge: 1802 + 200 passes 1920, so the menu ends 2 pixels left of the parent, at 1598.
  // Bottom: 1060 + 100 passes 1080, so it ends at the anchor and starts at 960. Starting at 960 it
  // reaches 1060, beyond the work area's 1040 but inside the monitor, so it stays downwards.
  const Case cases[] = {
      {"room on the right", {402, 100}, 0, {200, 90, 400, 400}, {402, 100, 602, 200}},
      {"right edge: to the left, 2 pixels away",
       {1802, 100},
       0,
       {1600, 90, 1800, 400},
       {1398, 100, 1598, 200}},
      {"left edge: to the right, 2 pixels away",
       {-150, 100},
       0,
       {-300, 90, 0, 400},
       {2, 100, 202, 200}},
      {"type 0 at the bottom opens upwards",
       {402, 1060},
       0,
       {200, 1000, 400, 1080},
       {402, 960, 602, 1060}},
      {"the taskbar area counts as room",
       {402, 960},
       0,
       {200, 900, 400, 1080},
       {402, 960, 602, 1060}},
      {"type 1 opens upwards", {402, 500}, 1, {200, 400, 400, 600}, {402, 400, 602, 500}},
      {"type 1 without room above opens downwards",
       {402, 60},
       1,
       {200, 0, 400, 200},
       {402, 60, 602, 160}},
  };
  for (const Case& c : cases) {
    auto* menu = Open(new ChildMenuWnd(owner_.GetHWND()), c.anchor, true, c.type);
    menu->ShowBesideParent(c.parent);
    EXPECT_EQ(menu->GetPos(), c.expected) << c.name;
    EXPECT_TRUE(menu->IsWindowVisible()) << c.name;
    EXPECT_TRUE(menu->IsTopMost()) << c.name;
    menu->Close();
    // Lets the closed menu go before the next case opens its own.
    loop_.RunUntilIdle();
  }
}

TEST_F(MenuBasesTest, AFlipAboveTheMonitorTopIsClampedButTheAnchorKeepsTheFlip) {
  WriteSkinFile("resources/themes/default/menu/tall_menu.xml",
                "<Window><VBox width=\"200\" height=\"900\"/></Window>");
  auto* menu = new ChildMenuWnd(owner_.GetHWND());
  ASSERT_TRUE(menu->Init(u"menu/tall_menu.xml", UiPoint{402, 700}, 0, true));
  // 700 + 900 does not fit into 1080, so the menu flips to 700 - 900 = -200. The window is then
  // moved to 0, while the anchor still holds -200.
  menu->ShowBesideParent(UiRect(200, 600, 400, 800));
  EXPECT_EQ(menu->GetPos(), UiRect(402, 0, 602, 900));
  EXPECT_EQ(menu->GetAnchorPoint().y, -200);
  menu->Close();
}

TEST_F(MenuBasesTest, ACascadeThatTurnedLeftAtTheRightEdgeKeepsOpeningLeft) {
  // A menu at the right edge, its list and the list's own list, each opened
  // from its first entry the way the pickers open theirs.
  auto* top = Open(new MultiMenuWnd(nullptr, nullptr, nullptr), {1700, 300}, true);
  top->Show();
  std::vector<ui::CMenuWnd*> menus = {top};
  for (int level = 1; level <= 2; ++level) {
    // The cast is unchecked, so a menu put into this list has to be built on MenuWndSteps.
    auto* parent = static_cast<MenuWndSteps*>(menus.back());
    auto* child = new ChildMenuWnd(parent->GetHWND());
    const UiPoint anchor = ChildMenuAnchor(parent, parent->FindControl(u"me_sub"));
    ASSERT_TRUE(child->Init(u"menu/base_menu.xml", anchor, 0, true));
    // The first child has no room on the right and ends at 1698. For the second, 1700 to 1900
    // would fit the monitor but cover the top menu, so room alone cannot decide; it must take over
    // its parent's leftward direction and end at 1496.
    child->ShowBesideParent(parent->GetRectWithoutShadow());
    menus.push_back(child);
  }
  EXPECT_EQ(top->GetPos(), UiRect(1700, 300, 1900, 400));
  EXPECT_EQ(menus[1]->GetPos(), UiRect(1498, 300, 1698, 400)) << "left of the menu";
  EXPECT_EQ(menus[2]->GetPos(), UiRect(1296, 300, 1496, 400))
      << "left of the list, not back over the menu";
  EXPECT_TRUE(menus[2]->OpensLeftward());
  top->Close();
  loop_.RunUntilIdle();
}

TEST_F(MenuBasesTest, EveryBaseRefusesTheActivationByAClick) {
  std::vector<ui::CMenuWnd*> menus = {
      Open(new ChildMenuWnd(nullptr), {600, 300}, false),
      Open(new MultiMenuWnd(nullptr, nullptr, nullptr), {600, 300}, false),
      Open(new NofocusMultiMenuWnd(nullptr, nullptr, nullptr), {600, 300}, false),
      Open(new NoFocusChildMenuWnd(nullptr), {600, 300}, false),
      Open(new NoFocusMenuWnd(nullptr, nullptr, nullptr), {600, 300}, false),
  };
  // These menus were initialised without the no-focus flag, so the refusal has to come from the
  // base classes.
  for (ui::CMenuWnd* menu : menus) {
    EXPECT_EQ(menu->SendMessage(WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
  }
  // The backend asks before a press on a window that is not active; the
  // filter answers for a menu that was made to take the focus.
  menus[1]->SetWindowPos(HWND_TOPMOST, 600, 300, 200, 100, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  menus[1]->PaintNow();
  owner_.ActiveWindow();
  // Counting the answers first proves that the last one belongs to this click and not to an
  // earlier press.
  size_t asked = backend_->GetMouseActivateAnswers().size();
  UiPoint pt = CenterOf(menus[1], u"me_plain");
  backend_->Click(menus[1]->GetHWND(), pt.x, pt.y);
  ASSERT_GT(backend_->GetMouseActivateAnswers().size(), asked);
  EXPECT_EQ(backend_->GetMouseActivateAnswers().back(), MA_NOACTIVATE);
  for (ui::CMenuWnd* menu : menus) menu->Close();
}

TEST_F(MenuBasesTest, AMenuWithTheFocusClosesOnEscapeAndOnLosingIt) {
  for (bool escape : {true, false}) {
    closed_ = 0;
    auto* menu = Open(new MultiMenuWnd(
                          nullptr, [this] { ++closed_; }, nullptr),
                      {600, 300}, false);
    menu->Show();
    // Both ways of closing rely on the menu being active first, so the test stops here if it is
    // not.
    ASSERT_EQ(backend_->GetActiveNativeWindow(), menu->GetHWND());
    // Kept apart from the menu object, which must not be used once the close has run its course.
    HWND hwnd = menu->GetHWND();
    if (escape) {
      backend_->KeyPress(hwnd, VK_ESCAPE);
    } else {
      owner_.ActiveWindow();
    }
    // The close callback has already run once at this point, before the loop turns; the native
    // window goes with the pending work below.
    EXPECT_EQ(closed_, 1) << (escape ? "escape" : "focus lost");
    loop_.RunUntilIdle();
    EXPECT_FALSE(backend_->IsNativeWindow(hwnd));
  }
}

TEST_F(MenuBasesTest, TheOpenSubMenuClosesFirstAndWhenAPlainEntryIsPointedAt) {
  std::vector<std::string> order;
  // Opens a parent with a sub-menu beside it and hands both back through the pointers. The
  // parent's callback and the wrapped closer write to the same list, which makes the closing order
  // visible.
  auto open_pair = [&](MultiMenuWnd** parent_out, ChildMenuWnd** child_out) {
    auto* parent = Open(new MultiMenuWnd(
                            nullptr, [&] { order.push_back("parent"); }, nullptr),
                        {600, 300}, true);
    parent->Show();
    // Registering marks an entry that closes the open sub-menu when pointed at; me_sub is left out
    // on purpose. A null entry must be accepted as well.
    parent->RegisterItem(parent->FindControl(u"me_plain"));
    parent->RegisterItem(nullptr);
    auto* child = new ChildMenuWnd(parent->GetHWND());
    ASSERT_TRUE(child->Init(u"menu/base_menu.xml", UiPoint{802, 300}, 0, true));
    child->ShowBesideParent(parent->GetPos());
    // The real closer is stored inside the lambda, because the lambda outlives this helper. The
    // order list belongs to the test body and can be held by reference.
    parent->SetSubMenuCloser([&order, closer = MakeMenuCloser(child)](unsigned int code) {
      order.push_back("child " + std::to_string(code));
      closer(code);
    });
    *parent_out = parent;
    *child_out = child;
  };

  MultiMenuWnd* parent = nullptr;
  ChildMenuWnd* child = nullptr;
  open_pair(&parent, &child);
  HWND child_hwnd = child->GetHWND();
  parent->Close();
  // The sub-menu's closer runs, with code 1, before the parent's own callback.
  EXPECT_EQ(order, (std::vector<std::string>{"child 1", "parent"}));
  EXPECT_FALSE(backend_->IsNativeWindowVisible(child_hwnd)) << "a closing sub-menu hides at once";
  loop_.RunUntilIdle();
  EXPECT_FALSE(backend_->IsNativeWindow(child_hwnd));

  order.clear();
  open_pair(&parent, &child);
  child_hwnd = child->GetHWND();
  // Made while the child is alive and called after it is gone.
  SubMenuCloser stale = MakeMenuCloser(child);
  UiPoint pt = CenterOf(parent, u"me_sub");
  backend_->MouseMove(parent->GetHWND(), pt.x, pt.y);
  EXPECT_TRUE(order.empty()) << "the entry that owns the sub-menu keeps it";
  pt = CenterOf(parent, u"me_plain");
  backend_->MouseMove(parent->GetHWND(), pt.x, pt.y);
  EXPECT_EQ(order, std::vector<std::string>{"child 1"});
  // Closing the sub-menu also uses up the closer, so a later close of the parent cannot run it
  // again.
  EXPECT_FALSE(parent->HasSubMenuCloser());
  loop_.RunUntilIdle();
  EXPECT_FALSE(backend_->IsNativeWindow(child_hwnd));
  // A closer whose sub-menu is gone does nothing.
  stale(1);
  parent->Close();
  loop_.RunUntilIdle();
}

TEST_F(MenuBasesTest, PressingANoFocusEntryLeavesTheFocusWhereItWas) {
  for (int kind = 0; kind < 3; ++kind) {
    ui::CMenuWnd* menu = nullptr;
    if (kind == 0) menu = new NofocusMultiMenuWnd(nullptr, nullptr, owner_.GetHWND());
    if (kind == 1) menu = new NoFocusChildMenuWnd(owner_.GetHWND());
    if (kind == 2) menu = new NoFocusMenuWnd(nullptr, nullptr, owner_.GetHWND());
    // Initialised without the kit's no-focus flag: the base alone keeps the
    // press from taking the focus.
    Open(menu, {600, 300}, false);
    menu->SetWindowPos(HWND_TOPMOST, 600, 300, 200, 100, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    menu->PaintNow();
    // The owner is made active and its field focused after the menu is shown, so the checks after
    // the click measure the press alone.
    owner_.ActiveWindow();
    owner_.SetFocus(field_);
    int pressed = 0;
    int clicked = 0;
    ui::Control* entry = menu->FindControl(u"me_plain");
    entry->AttachButtonDown([&](ui::EventArgs*) { return ++pressed, true; });
    entry->AttachClick([&](ui::EventArgs*) { return ++clicked, true; });
    UiPoint pt = CenterOf(menu, u"me_plain");
    backend_->Click(menu->GetHWND(), pt.x, pt.y);
    // The entry must still work: one press and one click arrive although neither window activation
    // nor focus moved.
    EXPECT_EQ(pressed, 1) << kind;
    EXPECT_EQ(clicked, 1) << kind;
    EXPECT_EQ(backend_->GetActiveNativeWindow(), owner_.GetHWND()) << kind;
    EXPECT_EQ(owner_.GetFocus(), field_) << kind;
    loop_.RunUntilIdle();
  }
}

}  // namespace
}  // namespace zettrapad
