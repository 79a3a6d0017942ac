// What every menu shares: an entry or its greyed twin by the verdict, the
// value posted after the close, the closed callback, and child menus.
#include "src/gui/base/menu_pattern.h"

#include <gtest/gtest.h>

#include "src/gui/base/menu_bases.h"
#include "src/gui/menu/collection_node_menus.h"
#include "src/runtime/runtime.h"
#include "tests/src/gui/menu/note_menus_fixture.h"

namespace zettrapad::test {
namespace {

// Drives real menu layouts through the shared menu code: how entries are chosen, how a choice is
// delivered, and how child menus come and go. The tests open a menu, act on an entry and look
// twice, before and after RunUi, because choices are posted to the UI loop instead of being
// delivered inside the click. The fixture saves the folder limit and puts it back, since one test
// sets it to 0 and the value would otherwise carry over into later tests.
class MenuPatternTest : public NoteMenusTest {
 protected:
  void SetUp() override {
    NoteMenusTest::SetUp();
    saved_limit_ = GetFolderLimit();
  }
  void TearDown() override {
    SetFolderLimit(saved_limit_);
    NoteMenusTest::TearDown();
  }
  int64_t saved_limit_ = 0;
};

TEST_F(MenuPatternTest, EachStateShowsTheEntryItsTwinOrNeither) {
  struct Case {
    EntryState state;
    const char* shown;
  };
  const Case cases[] = {
      {EntryState::kLive, "me_add_folder"},
      {EntryState::kGreyed, "me_add_folder_disabled"},
      {EntryState::kHidden, ""},
  };
  for (const Case& c : cases) {
    auto* menu = new ui::CMenuWnd;
    ASSERT_TRUE(OpenMenuWindow(menu, u"menu/main/collection/vqx_personal_node_menu.xml", {10, 10}));
    MenuEntries entries(menu, u"main/collection/", 100);
    entries.SetUp(u"me_add_folder", u"add_folder", false, c.state);
    // Export and import are hidden with their twins, so Entries can list nothing but the pair
    // under test.
    entries.SetUp(u"me_export", u"export", false, EntryState::kHidden);
    entries.SetUp(u"me_import", u"import", false, EntryState::kHidden);
    menu->Show();
    EXPECT_EQ(Entries(menu), c.shown);
    CloseShown();
  }
  // A missing entry is skipped, and "kKeep" leaves the layout's visibility.
  auto* menu = new ui::CMenuWnd;
  ASSERT_TRUE(OpenMenuWindow(menu, u"menu/main/collection/vqx_personal_node_menu.xml", {10, 10}));
  MenuEntries entries(menu, u"main/collection/", 100);
  entries.SetUp(u"me_nothing", u"nothing", true, EntryState::kLive);
  entries.SetUp(u"me_export", u"export", false, EntryState::kKeep);
  menu->Show();
  // Both halves of all three pairs show, as the layout has them visible until SetUp picks one;
  // kKeep left the export pair alone too.
  EXPECT_EQ(Entries(menu),
            "me_add_folder me_add_folder_disabled me_export me_export_disabled me_import "
            "me_import_disabled");
}

TEST_F(MenuPatternTest, AVerdictThatCannotReadItsDataGreysTheEntry) {
  StoreTeamWithRole(u"T1", u"team_creater");
  ShowCollectionTeamNodeMenu({10, 10}, u"T1", u"team_creater", Choice());
  // The trailing space matters: without it the search would also match "me_invite_disabled".
  // Finding the live entry first proves that the greying below comes from the broken table.
  EXPECT_NE(TakeEntries().find("me_invite "), std::string::npos);
  BreakTable("teams");
  // Same arguments as before, the creator's role included, so the failed read is the one
  // difference.
  ShowCollectionTeamNodeMenu({10, 10}, u"T1", u"team_creater", Choice());
  EXPECT_NE(TakeEntries().find("me_invite_disabled"), std::string::npos);
}

TEST_F(MenuPatternTest, ATwinPostsItsEntrysValueAfterTheMenuClosedAndClosedRunsOnce) {
  // With a limit of 0 there is no room for even a first folder, which greys the add entry.
  SetFolderLimit(0);
  int closed = 0;
  ShowCollectionPersonalNodeMenu({10, 10}, 100, Choice(), nullptr, [&closed] { ++closed; });
  ui::CMenuWnd* menu = Shown();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Entries(menu), "me_add_folder_disabled me_export me_import");
  ui::Control* twin = FindMenuItem(menu, u"me_add_folder_disabled");
  ASSERT_NE(twin, nullptr);
  dynamic_cast<ui::CMenuElementUI*>(twin)->Activate();
  // Not inside the click: the menu has closed when the value arrives.
  EXPECT_TRUE(choices_.empty());
  // The closed callback has already run inside Activate, while the choice still waits for RunUi.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Shown(), nullptr);
  RunUi();
  // The greyed twin posts the value of the live entry, so the receiver gets the same choice from
  // either.
  EXPECT_EQ(TakeChoices(), std::vector<int>{kMenuUserAddFolder});
  EXPECT_EQ(closed, 1);

  // Escape closes without a choice; a second close runs nothing again.
  closed = 0;
  ShowCollectionPersonalNodeMenu({10, 10}, 100, Choice(), nullptr, [&closed] { ++closed; });
  menu = Shown();
  ASSERT_NE(menu, nullptr);
  menu->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(Shown(), nullptr);
  // Uses the pointer before RunUi, and so relies on the closed window outliving Close until the
  // loop runs.
  menu->Close(1);
  RunUi();
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(TakeChoices().empty());
}

TEST_F(MenuPatternTest, PointingAtAnEntryShowsItsHoverIcon) {
  ShowCollectionPersonalNodeMenu({10, 10}, 100, Choice());
  auto* entry = dynamic_cast<ui::Box*>(FindMenuItem(Shown(), u"me_export"));
  ASSERT_NE(entry, nullptr);
  ui::Control* rest = entry->FindSubControl(u"control_icon_gray");
  ui::Control* hover = entry->FindSubControl(u"control_icon_light");
  // Both icons must exist before the checks below dereference them.
  ASSERT_TRUE(rest && hover);
  EXPECT_TRUE(rest->IsVisible() && !hover->IsVisible());
  entry->SendEvent(ui::kEventMouseEnter);
  EXPECT_TRUE(!rest->IsVisible() && hover->IsVisible());
  entry->SendEvent(ui::kEventMouseLeave);
  EXPECT_TRUE(rest->IsVisible() && !hover->IsVisible());
}

TEST_F(MenuPatternTest, AnEmptyChoiceCallbackPostsNothing) {
  // Calling an empty std::function throws std::bad_function_call, so the click has to notice that
  // there is no receiver.
  ShowCollectionPersonalNodeMenu({10, 10}, 100, nullptr);
  Click(u"me_export");
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(MenuPatternTest, OneChildAtATimeClosedByHoverOrByItsParent) {
  const std::u16string kChild = u"STRID_SUB_MENU_TEST";
  const std::u16string kChildLayout = u"menu/main/note_brief/vqx_todo_box_note_select_menu.xml";
  auto* parent = new MultiMenuWnd(nullptr, nullptr, nullptr);
  ASSERT_TRUE(OpenMenuWindow(parent, u"menu/main/note/vqx_note_more_menu.xml", {100, 100}));
  parent->Show();
  ui::Control* plain = FindMenuItem(parent, u"me_export");
  ASSERT_NE(plain, nullptr);
  // Registration is what lets a mouse enter on this entry close the open child further down.
  parent->RegisterItem(plain);

  ChildMenuWnd* child = parent->ShowChildMenu<ChildMenuWnd>(kChildLayout, kChild, {300, 100});
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(ui::CMenuWnd::FindVisibleMenu(kChild), child);
  // A visible child of that id: no copy, the first stays.
  EXPECT_EQ(parent->ShowChildMenu<ChildMenuWnd>(kChildLayout, kChild, {300, 100}), nullptr);
  EXPECT_EQ(ui::CMenuWnd::FindVisibleMenu(kChild), child);
  // A closing (hidden) one does not block a new one.
  child->Close(1);
  // Opened before RunUi on purpose: the first child is closed but the loop has not yet had a turn
  // to finish with it, and its id must not count as taken.
  ChildMenuWnd* second = parent->ShowChildMenu<ChildMenuWnd>(kChildLayout, kChild, {300, 100});
  ASSERT_NE(second, nullptr);
  RunUi();
  // Pointing at a registered entry closes the child.
  plain->SendEvent(ui::kEventMouseEnter);
  RunUi();
  EXPECT_EQ(ui::CMenuWnd::FindVisibleMenu(kChild), nullptr);
  // A stale closer does nothing.
  plain->SendEvent(ui::kEventMouseEnter);
  // Closing the parent closes its child.
  ASSERT_NE(parent->ShowChildMenu<ChildMenuWnd>(kChildLayout, kChild, {300, 100}), nullptr);
  parent->Close(1);
  // Checked before RunUi, so the child has to disappear within the parent's own Close.
  EXPECT_EQ(ui::CMenuWnd::FindVisibleMenu(kChild), nullptr);
  // Runs whatever the closes left in the queue before the fixture is torn down.
  RunUi();
}

TEST_F(MenuPatternTest, StringChoicesArePostedToo) {
  std::vector<std::u16string> got;
  std::function<void(const std::u16string&)> callback = [&got](const std::u16string& value) {
    got.push_back(value);
  };
  // Without a menu the post still reports success; the value arrives with RunUi, not within the
  // call.
  EXPECT_TRUE(PostMenuStringChoice(nullptr, callback, u"theme3"));
  EXPECT_TRUE(got.empty());
  RunUi();
  EXPECT_EQ(got, std::vector<std::u16string>{u"theme3"});
}

}  // namespace
}  // namespace zettrapad::test
