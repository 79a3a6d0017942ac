// The item menus of remind, time-axis and to-do lists on real layouts and a
// real account database: which entry or greyed twin each shows for the
// rights, the item and the list, what a click reports, and how the to-do
// opener picks its menu.
#include <gtest/gtest.h>

#include "src/app/openers/item_menu_openers.h"
#include "src/gui/base/note_form_business_base.h"
#include "src/gui/base/todo_row_behaviours.h"
#include "src/gui/menu/item_menu_entries.h"
#include "src/gui/menu/normal_note_draft_menu.h"
#include "src/gui/menu/quadrant_priority_menu.h"
#include "src/gui/menu/remind_note_menus.h"
#include "src/gui/menu/timeaxis_note_menus.h"
#include "src/gui/menu/todo_item_menus.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/user_data/personal_settings.h"
#include "tests/src/gui/menu/note_menus_fixture.h"

namespace zettrapad::test {
namespace {

// Runs the item menus against rows stored in the account database and compares the entries they
// show, as one space-separated string, with the expected text. A test stores its teams, notes and
// items first, opens a menu through its Show function, then reads it with TakeEntries or TakeAny,
// which also close it so that the next case starts with no menu open. Clicks are checked apart
// from the looks: Choice() is the callback given to the menus, and the values it gathers are read
// with TakeChoices once the posted work has run.
class ItemMenusTest : public NoteMenusTest {
 protected:
  // The to-do menus go first, while the fixture they were opened under is still whole; the base
  // teardown comes last.
  void TearDown() override {
    CloseTodoMenus();
    NoteMenusTest::TearDown();
  }

  // The shown to-do item menu, else the shown plain one.
  static ui::CMenuWnd* AnyMenu() {
    // The titles are tried in this order and the first visible menu wins, so an undone item's menu
    // hides a done one that is open too. When none of the three shows, the answer is whatever
    // Shown() finds, which may be null; callers that use the menu directly check for that.
    for (const char16_t* title :
         {kUndoneTodoItemMenuTitle, kDoneTodoItemMenuTitle, kTodoItemsMenuTitle}) {
      if (ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(title)) return menu;
    }
    return Shown();
  }
  // Closes until AnyMenu finds nothing, so several open menus are all dealt with. RunUi comes only
  // after the loop, which therefore ends only because Close takes a menu out of the visible ones
  // at once; a Close that merely posted its work would make this spin forever.
  void CloseTodoMenus() {
    while (ui::CMenuWnd* menu = AnyMenu()) menu->Close();
    RunUi();
  }
  // The entries are copied into a string before closing because they are read from the live menu.
  // TakeAny is for menus that AnyMenu finds by title; TakeEntries does the same job for the plain
  // ones.
  std::string TakeAny() {
    std::string entries = Entries(AnyMenu());
    CloseTodoMenus();
    return entries;
  }

  // The members are filled by position, and the last three are all strings, so swapping the team
  // and the item id would still compile and quietly name another item.
  static ItemIdInfoType TeamItemId(const std::u16string& team, const std::u16string& id) {
    return {true, u"", team, id};
  }
  static NoteIdInfoType RemindNote(const std::u16string& id) {
    return UserId(gAppConstants->note_type_remind, id);
  }
  // is_virtual is left as the type initialises it. Tests that branch on it to choose between the
  // note and the virtual-list functions rely on it being false here.
  static NoteIdInfoExType TodoNote(const std::u16string& id) {
    NoteIdInfoExType note;
    note.note = UserId(gAppConstants->note_type_todo, id);
    return note;
  }
  static NoteIdInfoExType TeamTodoNote(const std::u16string& team, const std::u16string& id) {
    NoteIdInfoExType note;
    note.note = TeamId(gAppConstants->note_type_todo, team, id);
    return note;
  }
  static NoteIdInfoExType Today() {
    NoteIdInfoExType note;
    note.is_virtual = true;
    MakeUserVirtualNoteIdInfo(gAppConstants->note_type_todo, gAppConstants->virtual_key_today,
                              &note.virtual_note);
    return note;
  }
  // Privacy "on" is what the cases call a locked note. A failed ASSERT in a helper leaves the
  // helper alone: the failure is recorded, but the calling test goes on without the row.
  static void StoreRemindNote(const std::u16string& id, const std::u16string& privacy = u"off") {
    UserRemindNoteRecord row = UserRow(UserRemindNoteTable(), id);
    row.user_id = kAccount;
    row.privacy = privacy;
    ASSERT_TRUE(Db().InsertUserRemindNote(row));
  }
  static void StoreTeamTodoNote(const std::u16string& team, const std::u16string& id) {
    ASSERT_TRUE(Db().InsertTeamTodoNote(TeamRow(TeamTodoNoteTable(), team, id)));
  }
  static RemindItemData::ItemCommonData RemindItem(const ItemIdInfoType& id) {
    RemindItemData::ItemCommonData item;
    item.item = id;
    return item;
  }
  static TimeAxisItemData::ItemCommonData TimeAxisItem(const ItemIdInfoType& id,
                                                       const std::u16string& priority) {
    TimeAxisItemData::ItemCommonData item;
    item.item = id;
    item.priority = priority;
    return item;
  }
  // Uses EXPECT because ASSERT needs a function returning void. If the item does not read, the
  // test is marked failed and carries on with whatever GetTodoItemData left in the item, so the
  // row must be stored before this is called.
  static TodoItemData::ItemCommonExData Read(const ItemIdInfoType& id) {
    TodoItemData::ItemCommonExData item;
    EXPECT_TRUE(GetTodoItemData(id, &item));
    return item;
  }
  TodoItemMenuArgs Args(const NoteIdInfoExType& note) {
    TodoItemMenuArgs args;
    args.point = {10, 10};
    args.note = note;
    args.on_choice = Choice();
    return args;
  }
  // Turns on exactly one of the two flags, closed for an abandoned item and done for a completed
  // one; both get the same finish time. This only builds the record, so the caller still has to
  // pass it to Store.
  static UserTodoItemRecord Finished(const std::u16string& id, const std::u16string& note,
                                     bool abandoned) {
    UserTodoItemRecord item = UserItem(id, note);
    (abandoned ? item.closed : item.done) = u"on";
    item.done_at = 2000;
    return item;
  }
};

// The rights come from the role stored for the team: the test stores no row for the team items or
// their notes, and the menu is still built from the ids it is handed. The same seven entries
// appear for member and manager, so a missing right greys an entry in its place and does not
// remove it.
TEST_F(ItemMenusTest, TheRemindItemMenuFollowsTheRights) {
  StoreTeamWithRole(u"TM", u"team_member");
  StoreTeamWithRole(u"TA", u"team_manager");
  StoreRemindNote(u"r1");
  StoreRemindNote(u"locked", u"on");
  const struct {
    const char* name;
    ItemIdInfoType item;
    NoteIdInfoType note;
    const char* shown;
  } cases[] = {
      {"personal: everything", User(u"i1"), RemindNote(u"r1"),
       "me_edit me_top bb_move me_sort me_copy me_delete me_new"},
      {"a member may arrange and copy only", TeamItemId(u"TM", u"t1"),
       TeamId(gAppConstants->note_type_remind, u"TM", u"n"),
       "me_edit_disabled me_top bb_move me_sort me_copy me_delete_disabled me_new_disabled"},
      {"a manager may do everything", TeamItemId(u"TA", u"t2"),
       TeamId(gAppConstants->note_type_remind, u"TA", u"n"),
       "me_edit me_top bb_move me_sort me_copy me_delete me_new"},
      {"a locked private note takes no new item", User(u"i2"), RemindNote(u"locked"), ""},
  };
  for (const auto& c : cases) {
    ShowRemindItemMenu(100, {10, 10}, RemindItem(c.item), c.note, {}, Choice(), nullptr, nullptr,
                       nullptr);
    const std::string shown = TakeEntries();
    // An empty expectation does not mean an empty menu. It asks for a single thing, that the
    // greyed "new" entry is there, and leaves the other entries of the locked note open; the full
    // text is printed on failure.
    if (std::string(c.shown).empty()) {
      EXPECT_NE(shown.find("me_new_disabled"), std::string::npos) << c.name << ": " << shown;
    } else {
      EXPECT_EQ(shown, c.shown) << c.name;
    }
  }
}

TEST_F(ItemMenusTest, SeveralItemsAndTheBlankAreaOfARemindList) {
  StoreTeamWithRole(u"TM", u"team_member");
  StoreRemindNote(u"r1");
  StoreRemindNote(u"locked", u"on");
  // No note is passed here, unlike for a single item: the delete entry follows the rights to the
  // items themselves, and the move entry stays in both calls.
  ShowRemindItemsMenu(100, {10, 10}, {User(u"i1"), User(u"i2")}, {}, Choice(), nullptr, nullptr,
                      nullptr);
  EXPECT_EQ(TakeEntries(), "me_delete bb_move");
  // One item that may not go greys the delete of all.
  ShowRemindItemsMenu(100, {10, 10}, {User(u"i1"), TeamItemId(u"TM", u"t1")}, {}, Choice(), nullptr,
                      nullptr, nullptr);
  EXPECT_EQ(TakeEntries(), "me_delete_disabled bb_move");

  ShowRemindNoteBlankMenu(100, {10, 10}, RemindNote(u"r1"), Choice(), nullptr, nullptr);
  EXPECT_EQ(TakeEntries(), "me_new me_sort");
  // The lock greys sorting as well as the new entry on the blank area, so both twins are expected.
  ShowRemindNoteBlankMenu(100, {10, 10}, RemindNote(u"locked"), Choice(), nullptr, nullptr);
  EXPECT_EQ(TakeEntries(), "me_new_disabled me_sort_disabled");
  // The program's entry takes the item count's flag and leaves sorting to the rights.
  WindowOpeners openers;
  FillItemMenuOpeners(&openers);
  // The point comes first and the 100 second, the other way round from the direct calls above. The
  // flag passed is false, yet sorting comes out live, just as the direct call for the same note
  // gave it.
  GetItemPanelMenus().ShowRemindNoteBlankMenu({10, 10}, 100, RemindNote(u"r1"), false, Choice(),
                                              nullptr, nullptr);
  EXPECT_EQ(TakeEntries(), "me_new me_sort");
}

// The order entry names the order to change to: a list not reversed offers me_reversed_order, a
// reversed one me_sequential_order. The stored priority picks the one selected cell, "uni" being
// the third. An empty or unknown value such as "x" falls back to the first cell, so exactly one is
// marked in these cases.
TEST_F(ItemMenusTest, TheTimeAxisItemMenuMarksThePriorityAndOffersTheOtherOrder) {
  StoreTeamWithRole(u"TM", u"team_member");
  ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), u"t1")));
  const NoteIdInfoType note = UserId(gAppConstants->note_type_timeaxis, u"t1");
  const struct {
    const char16_t* priority;
    bool reversed;
    const char* shown;
  } cases[] = {
      {u"uni", false,
       "me_priority_1_default me_priority_2_default me_priority_3_selected me_priority_4_default "
       "me_edit bb_move me_copy me_delete me_remind me_reversed_order me_new"},
      {u"", true,
       "me_priority_1_selected me_priority_2_default me_priority_3_default me_priority_4_default "
       "me_edit bb_move me_copy me_delete me_remind me_sequential_order me_new"},
      {u"x", false,
       "me_priority_1_selected me_priority_2_default me_priority_3_default me_priority_4_default "
       "me_edit bb_move me_copy me_delete me_remind me_reversed_order me_new"},
  };
  for (const auto& c : cases) {
    ShowTimeAxisItemMenu(100, {10, 10}, TimeAxisItem(User(u"a"), c.priority), note, c.reversed, {},
                         Choice(), nullptr, nullptr, nullptr);
    EXPECT_EQ(TakeEntries(), c.shown) << Text(c.priority);
  }
  // Without right 14 editing and the reminder are greyed; copy and order stay.
  ShowTimeAxisItemMenu(100, {10, 10}, TimeAxisItem(TeamItemId(u"TM", u"x"), u"ui"),
                       TeamId(gAppConstants->note_type_timeaxis, u"TM", u"n"), true, {}, Choice(),
                       nullptr, nullptr, nullptr);
  const std::string team = TakeEntries();
  // The space after "me_copy" matters: without it the search would also succeed inside
  // "me_copy_disabled" and a greyed copy entry would pass.
  for (const char* entry : {"me_edit_disabled", "me_remind_disabled", "me_copy ",
                            "me_sequential_order", "me_delete_disabled"}) {
    EXPECT_NE(team.find(entry), std::string::npos) << entry << " in " << team;
  }

  // The reversed flag is true, so the blank area offers the sequential order, by the same rule as
  // the item menu.
  ShowTimeAxisNoteBlankMenu(100, {10, 10}, note, true, Choice(), nullptr, nullptr);
  EXPECT_EQ(TakeEntries(), "me_new me_sequential_order");
  ShowTimeAxisItemsMenu(100, {10, 10}, {User(u"a"), TeamItemId(u"TM", u"x")}, {}, Choice(), nullptr,
                        nullptr, nullptr);
  EXPECT_EQ(TakeEntries(), "me_delete_disabled bb_move");
}

TEST_F(ItemMenusTest, ThePriorityTooltipsAreTheUsersNamesOrTheDefault) {
  const NoteIdInfoType note = UserId(gAppConstants->note_type_timeaxis, u"t1");
  std::vector<std::u16string> expected;
  // The expected names are taken through the program's own lookup while the table still reads, so
  // the check holds whatever names the account has.
  for (int i = 0; i < 4; ++i) expected.push_back(GetPriorityNameAt(i));
  // The readable pass must come first, because nothing puts the broken table back. In the second
  // pass all four cells are expected to carry the same default text.
  for (bool unreadable : {false, true}) {
    if (unreadable) {
      BreakTable("personal");
      expected.assign(4, u"不重要不紧急");
    }
    ShowTimeAxisItemMenu(100, {10, 10}, TimeAxisItem(User(u"a"), u"ui"), note, false, {}, Choice(),
                         nullptr, nullptr, nullptr);
    for (int n = 1; n <= 4; ++n) {
      // Both forms of a cell are checked though one of them is hidden: with priority "ui" cell 1
      // shows its selected form and the others their default form. FindMenuItem has to return the
      // hidden control too, or the assertion below stops the test.
      for (const char* kind : {"default", "selected"}) {
        const std::u16string name =
            nbase::Utf8ToWide("me_priority_" + std::to_string(n) + "_" + kind);
        ui::Control* control = FindMenuItem(Shown(), name);
        ASSERT_NE(control, nullptr) << Text(name);
        // The cells are numbered from 1 and the vector from 0, so me_priority_3 is compared with
        // expected[2].
        EXPECT_EQ(Text(control->GetToolTipText()), Text(expected[n - 1]))
            << Text(name) << (unreadable ? " unreadable" : "");
      }
    }
    // The menu must be closed before the next pass, so that Shown() returns one built after the
    // table was broken and not this one with its old tooltips.
    CloseShown();
  }
}

// Both finished items lie in n1, while the note "empty" has none. Showing d1 with "empty" as its
// note therefore greys the clearing entry: it depends on the note passed to the menu, not on the
// note the item is stored in.
TEST_F(ItemMenusTest, TheDoneItemMenus) {
  StoreTodoNote(u"n1");
  StoreTodoNote(u"empty");
  Store(Finished(u"d1", u"n1", false));
  Store(Finished(u"a1", u"n1", true));
  const struct {
    const char* name;
    const char16_t* item;
    NoteIdInfoExType note;
    bool virtual_list;
    const char* shown;
  } cases[] = {
      {"done", u"d1", TodoNote(u"n1"), false,
       "me_cancel_done bb_move me_copy me_insert_image me_delete me_delete_done_items "
       "me_about_hotkey me_setting"},
      {"abandoned", u"a1", TodoNote(u"n1"), false,
       "me_cancel_abandon bb_move me_copy me_insert_image me_delete me_delete_done_items "
       "me_about_hotkey me_setting"},
      {"nothing done in the list", u"d1", TodoNote(u"empty"), false,
       "me_cancel_done bb_move me_copy me_insert_image me_delete me_delete_done_items_disabled "
       "me_about_hotkey me_setting"},
      {"a virtual list lacks picture, clearing and help", u"d1", Today(), true,
       "me_cancel_done bb_move me_copy me_delete me_setting"},
  };
  for (const auto& c : cases) {
    const TodoItemData::ItemCommonExData item = Read(User(c.item));
    // The case's own flag picks the function. The virtual-list menu leaves its extra entries out
    // altogether, where the ordinary one would show a greyed twin.
    if (c.virtual_list) {
      ShowVirtualListDoneTodoItemMenu(item, Args(c.note));
    } else {
      ShowDoneTodoItemMenu(item, Args(c.note));
    }
    EXPECT_EQ(TakeAny(), c.shown) << c.name;
  }
}

TEST_F(ItemMenusTest, ATeamItemAnotherMemberCompletedReopensOnlyWithTheRight) {
  StoreTeamWithRole(u"TM", u"team_member");
  StoreTeamTodoNote(u"TM", u"tn");
  TeamTodoItemRecord item = TeamItem(u"t1", u"TM", u"tn");
  item.done = u"on";
  // The item is recorded as completed by u1, and the role stored is a plain member's, which is the
  // combination that greys reopening.
  item.doer_id = u"u1";
  Store(item);
  ShowDoneTodoItemMenu(Read(TeamItemId(u"TM", u"t1")), Args(TeamTodoNote(u"TM", u"tn")));
  const std::string shown = TakeAny();
  // rfind with position 0 can match only at the very start, so this is a prefix test: the greyed
  // reopen entry must be the first one shown. The rest of the menu is left open.
  EXPECT_EQ(shown.rfind("me_cancel_done_disabled", 0), 0u) << shown;
}

// The personal item has no assign entry at all, while a member sees it greyed and a manager sees
// it live. Role alone does not decide completion: the manager may edit, delete and assign, yet
// done and abandon stay greyed on an item assigned to others. No list here holds a finished item,
// so clearing is greyed wherever it appears.
TEST_F(ItemMenusTest, TheUndoneItemMenus) {
  StoreTeamWithRole(u"TM", u"team_member");
  StoreTeamWithRole(u"TA", u"team_manager");
  StoreTodoNote(u"n1");
  StoreTeamTodoNote(u"TM", u"tn");
  StoreTeamTodoNote(u"TA", u"ta");
  Store(UserItem(u"p1", u"n1"));
  Store(TeamItem(u"t1", u"TM", u"tn"));
  Store(TeamItem(u"t2", u"TA", u"ta"));
  // Shared by the four cases, since the stored items all show the fourth priority. The text ends
  // in a space so that the remaining entries can be appended directly.
  const std::string prio =
      "me_priority_1_default me_priority_2_default me_priority_3_default me_priority_4_selected ";
  const struct {
    const char* name;
    ItemIdInfoType item;
    NoteIdInfoExType note;
    bool virtual_list;
    // This has to be a std::string, unlike in the other tables: the expectations are built by
    // joining prio and a literal, and a plain pointer into that temporary would dangle once the
    // table is initialised.
    std::string shown;
  } cases[] = {
      {"personal: no assign", User(u"p1"), TodoNote(u"n1"), false,
       prio + "me_top me_done me_abandon me_copy me_repeat me_remind bb_move me_insert_image "
              "me_sort me_delete me_new me_delete_done_items_disabled me_about_hotkey me_setting"},
      {"assigned to others, a member", TeamItemId(u"TM", u"t1"), TeamTodoNote(u"TM", u"tn"), false,
       prio + "me_top me_done_disabled me_abandon_disabled me_copy me_repeat_disabled "
              "me_remind_disabled me_assign_disabled bb_move me_insert_image_disabled me_sort "
              "me_delete_disabled me_new_disabled me_delete_done_items_disabled me_about_hotkey "
              "me_setting"},
      {"a manager may assign", TeamItemId(u"TA", u"t2"), TeamTodoNote(u"TA", u"ta"), false,
       prio + "me_top me_done_disabled me_abandon_disabled me_copy me_repeat me_remind "
              "me_assign bb_move me_insert_image me_sort me_delete me_new "
              "me_delete_done_items_disabled me_about_hotkey me_setting"},
      {"today", User(u"p1"), Today(), true,
       prio + "me_done me_abandon me_copy me_repeat me_remind bb_move me_delete me_setting"},
  };
  for (const auto& c : cases) {
    const TodoItemData::ItemCommonExData item = Read(c.item);
    if (c.virtual_list) {
      ShowVirtualListUndoneTodoItemMenu(item, Args(c.note));
    } else {
      ShowUndoneTodoItemMenu(item, Args(c.note));
    }
    EXPECT_EQ(TakeAny(), c.shown) << c.name;
  }
}

TEST_F(ItemMenusTest, SeveralToDoItemsAndTheBlankAreas) {
  StoreTeamWithRole(u"TM", u"team_member");
  StoreTodoNote(u"n1");
  StoreTodoNote(u"locked", u"on");
  Store(UserItem(u"p1", u"n1"));
  Store(Finished(u"d1", u"n1", false));
  // One item is undone and one done, and the menu still offers top and delete together; being
  // finished does not grey either.
  ShowTodoItemsMenu({User(u"p1"), User(u"d1")}, Args(TodoNote(u"n1")));
  EXPECT_EQ(TakeAny(), "me_top me_delete bb_move");
  // The team item is not stored in this test. Its id and the member's role are enough to grey the
  // delete entry for the whole selection, while top and move stay live.
  ShowTodoItemsMenu({User(u"p1"), TeamItemId(u"TM", u"t1")}, Args(TodoNote(u"n1")));
  EXPECT_EQ(TakeAny(), "me_top me_delete_disabled bb_move");
  // The virtual-list form drops the top entry, which the note's form above keeps even when delete
  // is greyed.
  ShowVirtualListTodoItemsMenu({User(u"p1"), User(u"d1")}, Args(Inbox()));
  EXPECT_EQ(TakeAny(), "me_delete bb_move");

  // Being virtual does not settle the blank menu by itself: today offers the settings alone, while
  // the inbox also has sorting and the clearing entry, greyed because nothing in it is finished.
  // In n1 the stored d1 keeps that entry live.
  const struct {
    const char* name;
    NoteIdInfoExType note;
    const char* shown;
  } blanks[] = {
      {"a note with a done item", TodoNote(u"n1"),
       "me_new me_sort me_delete_done_items me_about_hotkey me_setting"},
      {"a locked private note", TodoNote(u"locked"),
       "me_new_disabled me_sort_disabled me_delete_done_items_disabled me_about_hotkey "
       "me_setting"},
      {"today", Today(), "me_setting"},
      {"the inbox", Inbox(), "me_sort me_delete_done_items_disabled me_setting"},
  };
  for (const auto& c : blanks) {
    if (c.note.is_virtual) {
      ShowVirtualListTodoNoteBlankMenu(Args(c.note));
    } else {
      ShowTodoNoteBlankMenu(Args(c.note));
    }
    EXPECT_EQ(TakeAny(), c.shown) << c.name;
  }
  ShowTodoItemDraftMenu(100, {10, 10}, Choice(), nullptr, nullptr);
  EXPECT_EQ(TakeEntries(), "me_view_original me_discard_draft me_try_upload");
}

// Every entry and its twin post the same value once, after the click.
TEST_F(ItemMenusTest, AnEntryAndItsTwinPostTheSameValueAfterTheClick) {
  StoreTodoNote(u"n1");
  StoreRemindNote(u"r1");
  Store(UserItem(u"p1", u"n1"));
  Store(Finished(u"d1", u"n1", false));
  const NoteIdInfoType remind = RemindNote(u"r1");
  const NoteIdInfoType timeaxis = UserId(gAppConstants->note_type_timeaxis, u"t1");
  using Open = std::function<void()>;
  // The open functions capture the notes above by reference and are called again for each control,
  // so a click acts on a freshly built menu and cannot be affected by the one before.
  const struct {
    const char* menu;
    Open open;
    std::vector<std::pair<const char16_t*, int>> entries;
  } menus[] = {
      {"remind item",
       [&] {
         ShowRemindItemMenu(100, {10, 10}, RemindItem(User(u"r")), remind, {}, Choice(), nullptr,
                            nullptr, nullptr);
       },
       {{u"me_edit", kRemindItemEdit},
        {u"me_top", kRemindItemTop},
        {u"me_sort", kRemindItemSort},
        {u"me_copy", kRemindItemCopy},
        {u"me_delete", kRemindItemDelete},
        {u"me_new", kRemindItemNew}}},
      {"remind blank",
       [&] {
         ShowRemindNoteBlankMenu(100, {10, 10}, remind, Choice(), nullptr, nullptr);
       },
       {{u"me_new", kRemindBlankNew}, {u"me_sort", kRemindBlankSort}}},
      {"time-axis item",
       [&] {
         ShowTimeAxisItemMenu(100, {10, 10}, TimeAxisItem(User(u"a"), u"uni"), timeaxis, false, {},
                              Choice(), nullptr, nullptr, nullptr);
       },
       {{u"me_priority_3_default", kTimeAxisItemPriorityUni},
        {u"me_priority_3_selected", kTimeAxisItemPriorityUni},
        {u"me_edit", kTimeAxisItemEdit},
        {u"me_copy", kTimeAxisItemCopy},
        {u"me_delete", kTimeAxisItemDelete},
        {u"me_remind", kTimeAxisItemRemind},
        {u"me_reversed_order", kTimeAxisItemReversed},
        {u"me_new", kTimeAxisItemNew}}},
      {"time-axis items",
       [&] {
         ShowTimeAxisItemsMenu(100, {10, 10}, {User(u"a")}, {}, Choice(), nullptr, nullptr,
                               nullptr);
       },
       {{u"me_delete", kItemsDelete}}},
      {"undone item",
       [&] { ShowUndoneTodoItemMenu(Read(User(u"p1")), Args(TodoNote(u"n1"))); },
       {{u"me_top", kUndoneItemTop},
        {u"me_done", kUndoneItemDone},
        {u"me_abandon", kUndoneItemAbandon},
        {u"me_copy", kUndoneItemCopy},
        {u"me_repeat", kUndoneItemRepeat},
        {u"me_remind", kUndoneItemRemind},
        {u"me_sort", kUndoneItemSort},
        {u"me_delete", kUndoneItemDelete},
        {u"me_priority_4_selected", kUndoneItemPriorityNuni},
        {u"me_priority_1_default", kUndoneItemPriorityUi},
        {u"me_new", kUndoneItemNew},
        {u"me_insert_image", kUndoneItemInsertImage},
        {u"me_delete_done_items", kUndoneItemDeleteDoneItems},
        {u"me_about_hotkey", kUndoneItemHotkeys},
        {u"me_setting", kUndoneItemSettings}}},
      {"done item",
       [&] { ShowDoneTodoItemMenu(Read(User(u"d1")), Args(TodoNote(u"n1"))); },
       {{u"me_cancel_done", kDoneItemCancelDone},
        {u"me_copy", kDoneItemCopy},
        {u"me_insert_image", kDoneItemInsertImage},
        {u"me_delete", kDoneItemDelete},
        {u"me_delete_done_items", kDoneItemDeleteDoneItems},
        {u"me_about_hotkey", kDoneItemHotkeys},
        {u"me_setting", kDoneItemSettings}}},
      {"to-do items",
       [&] { ShowTodoItemsMenu({User(u"p1")}, Args(TodoNote(u"n1"))); },
       {{u"me_top", kTodoItemsTop}, {u"me_delete", kTodoItemsDelete}}},
      {"to-do blank",
       [&] { ShowTodoNoteBlankMenu(Args(TodoNote(u"n1"))); },
       {{u"me_new", kTodoBlankNew},
        {u"me_sort", kTodoBlankSort},
        {u"me_delete_done_items", kTodoBlankDeleteDoneItems},
        {u"me_about_hotkey", kTodoBlankHotkeys},
        {u"me_setting", kTodoBlankSettings}}},
      {"draft",
       [&] {
         ShowTodoItemDraftMenu(100, {10, 10}, Choice(), nullptr, nullptr);
       },
       {{u"me_view_original", kDraftShowOriginal},
        {u"me_discard_draft", kDraftDiscard},
        {u"me_try_upload", kDraftRetryUpload}}},
  };
  for (const auto& m : menus) {
    for (const auto& [entry, value] : m.entries) {
      const std::u16string name = entry;
      // Entries named here are looked up under their own name only: priority cells, order entries,
      // hotkeys, settings and the whole draft menu. Others get two rounds, so "me_top" is clicked
      // as me_top and as me_top_disabled, and both must give kUndoneItemTop. The menu name is
      // wrapped in std::string because comparing it directly with a literal would compare
      // addresses.
      const bool has_twin = name.find(u"priority") == std::u16string::npos &&
                            name != u"me_about_hotkey" && name != u"me_setting" &&
                            name.find(u"order") == std::u16string::npos &&
                            std::string(m.menu) != "draft";
      for (const std::u16string& each : has_twin
                                            ? std::vector<std::u16string>{name, name + u"_disabled"}
                                            : std::vector<std::u16string>{name}) {
        m.open();
        ui::CMenuWnd* menu = AnyMenu();
        ASSERT_NE(menu, nullptr) << m.menu;
        ui::Control* item = FindMenuItem(menu, each);
        ASSERT_NE(item, nullptr) << m.menu << " " << Text(each);
        // The one of the two that is hidden is bound all the same.
        item->SendEvent(ui::kEventClick);
        // The value must not arrive during the click itself. Checking before RunUi is what tells a
        // posted choice from one reported inside the event handler.
        EXPECT_TRUE(choices_.empty()) << m.menu << " " << Text(each) << ": not in the click";
        RunUi();
        // The whole vector is compared, so a choice posted twice would fail as two equal values,
        // not just a wrong one. A cell that is already selected posts its value as well.
        EXPECT_EQ(TakeChoices(), std::vector<int>{value}) << m.menu << " " << Text(each);
        // Clears the way for the next round: a menu left open could be the one AnyMenu returns
        // after the next opening.
        CloseTodoMenus();
      }
    }
  }
}

TEST_F(ItemMenusTest, TheToDoOpenerPicksTheMenuFromTheNoteAndReadsWhatItNeeds) {
  StoreTodoNote(u"n1");
  Store(UserItem(u"p1", u"n1"));
  // An item with an empty note id is one that lies in the inbox, which is why b1 is used for the
  // inbox requests and p1 for today.
  Store(UserItem(u"b1", u""));
  const auto request = [this](TodoItemMenuRequest::Kind kind, const NoteIdInfoExType& note,
                              std::vector<ItemIdInfoType> items) {
    TodoItemMenuRequest r;
    r.kind = kind;
    r.point = {10, 10};
    r.note = note;
    r.items = std::move(items);
    r.on_choice = Choice();
    // What the window thinks does not choose the variant.
    r.virtual_list = note.is_virtual;
    return r;
  };
  using Kind = TodoItemMenuRequest::Kind;
  std::function<void()> closer;
  // The inbox's one item: the full menu.
  EXPECT_EQ(OpenTodoItemMenu(request(Kind::kUndoneItem, Inbox(), {User(u"b1")}), &closer),
            TodoItemMenuResult::kShown);
  ui::CMenuWnd* menu = ui::CMenuWnd::FindVisibleMenu(kUndoneTodoItemMenuTitle);
  ASSERT_NE(menu, nullptr);
  // The inbox is virtual, yet a single undone item there gets top and hotkeys, the entries the
  // virtual-list menu lacks. The request for today further down gets the reduced menu.
  EXPECT_NE(Entries(menu).find("me_top"), std::string::npos) << Entries(menu);
  EXPECT_NE(Entries(menu).find("me_about_hotkey"), std::string::npos) << Entries(menu);
  ASSERT_TRUE(closer);
  // The closer is called while the menu shows, and the loop then runs so that closing can finish
  // before the search that must find nothing.
  closer();
  RunUi();
  EXPECT_EQ(ui::CMenuWnd::FindVisibleMenu(kUndoneTodoItemMenuTitle), nullptr);
  closer();  // a closed menu's closer does nothing

  EXPECT_EQ(OpenTodoItemMenu(request(Kind::kUndoneItem, Today(), {User(u"p1")}), &closer),
            TodoItemMenuResult::kShown);
  EXPECT_EQ(Entries(ui::CMenuWnd::FindVisibleMenu(kUndoneTodoItemMenuTitle)).find("me_top"),
            std::string::npos);
  CloseTodoMenus();
  EXPECT_EQ(
      OpenTodoItemMenu(request(Kind::kSeveralItems, Inbox(), {User(u"p1"), User(u"b1")}), &closer),
      TodoItemMenuResult::kShown);
  // For several items the inbox does get the virtual-list form, without the top entry, unlike the
  // single item above.
  EXPECT_EQ(TakeAny(), "me_delete bb_move");
  // A blank-area request carries no items, so an empty vector is valid for this kind.
  EXPECT_EQ(OpenTodoItemMenu(request(Kind::kBlank, Inbox(), {}), &closer),
            TodoItemMenuResult::kShown);
  EXPECT_EQ(TakeAny(), "me_sort me_delete_done_items_disabled me_setting");

  // What does not read opens nothing.
  EXPECT_EQ(OpenTodoItemMenu(request(Kind::kUndoneItem, TodoNote(u"n1"), {User(u"gone")}), &closer),
            TodoItemMenuResult::kNoData);
  // The item p1 still has its row; it is the table of its note that no longer reads, and that
  // alone is enough for kNoData. This comes last because the table stays broken for the rest of
  // the test.
  BreakTable("user_todo_notes");
  EXPECT_EQ(OpenTodoItemMenu(request(Kind::kUndoneItem, TodoNote(u"n1"), {User(u"p1")}), &closer),
            TodoItemMenuResult::kNoData);
  // Covers both refused requests: the menu before them was closed by TakeAny, so anything found
  // here would have been opened by one of them.
  EXPECT_EQ(AnyMenu(), nullptr);
}

// A layout that lacks a control or a twin builds the rest of its menu.
TEST_F(ItemMenusTest, WhatALayoutLacksIsSkippedAndTheRestBuilds) {
  auto* menu = new ui::CMenuWnd(nullptr, nullptr, nullptr);
  // Entries can be bound only once the layout is loaded, so a failure here ends the test.
  ASSERT_TRUE(OpenMenuWindow(menu, kTodoItemDraftMenuLayout, {10, 10}));
  ItemMenuEntries entries(menu, kTodoItemDraftMenuLayout, u"todo_note/todo_item/", 100, nullptr,
                          Choice());
  // Without its twin a refused entry shows nothing.
  entries.Pair(u"me_view_original", IconStem(u"view_original"), EntryState::kGreyed, 7);
  // Neither me_gone nor its twin is in the draft layout, nor are the priority cells or the move
  // entry asked for next. Those calls must pass over what they cannot find, so that the Single
  // call after them is still reached and binds me_try_upload.
  entries.Pair(u"me_gone", IconStem(u"gone"), EntryState::kLive, 8);
  entries.Priorities(u"uni", 20);
  entries.Move();
  entries.Single(u"me_try_upload", u"try_upload", false, true, 9);
  menu->Show();
  // me_discard_draft is never mentioned to the entries object and shows as the layout has it.
  // me_view_original was asked for greyed and has no twin here, so it is hidden.
  EXPECT_EQ(Entries(), "me_discard_draft me_try_upload");
  Click(u"me_try_upload");
  // The value 9 proves that the entry bound after the skipped ones works and did not take the 7 or
  // 8 given to them.
  EXPECT_EQ(TakeChoices(), std::vector<int>{9});
}

TEST_F(ItemMenusTest, TheQuadrantMenuPostsTheRename) {
  ShowQuadrantPrioritySettingMenu(100, {10, 10}, Choice());
  // Entries() reads without closing, which TakeEntries would do; the menu has to stay open for the
  // click that follows.
  EXPECT_EQ(Entries(), "me_rename");
  Click(u"me_rename");
  EXPECT_EQ(TakeChoices(), std::vector<int>{kQuadrantPriorityRename});
}

}  // namespace
}  // namespace zettrapad::test
