// The menus of the collection tree, the note lists and the note windows:
// what each shows for the state and the rights, and the value each entry
// reports.
#include <gtest/gtest.h>

#include "kit/ui/window/monitor.h"
#include "src/gui/menu/collection_node_menus.h"
#include "src/gui/menu/note_brief_menus.h"
#include "src/gui/menu/note_header_menus.h"
#include "src/gui/menu/note_menu_openers.h"
#include "src/gui/menu/picker_menus.h"
#include "src/module/data/limit_data/note_checks.h"
#include "src/runtime/runtime.h"
#include "tests/src/gui/menu/note_menus_fixture.h"

namespace zettrapad::test {
namespace {

// Opens each menu for a prepared state, compares the visible entries with an exact string, then
// clicks entries and compares the number that reached the callback. A note menu takes two steps:
// LoadBriefNoteMenuTarget reads the note into a selection and ShowBriefNoteMenu builds the menu
// from it, so the row has to be stored first. A greyed entry is a control of its own with
// "_disabled" in its name, which is how the strings tell the two states apart. A choice ends the
// menu, so the loops open a new one for each click.
void ShowNoteMenu(const NoteIdInfoExType& note, bool from_list, std::function<void(int)> choice) {
  NoteEntryInfo selection;
  ASSERT_TRUE(LoadBriefNoteMenuTarget(note, &selection));
  ShowBriefNoteMenu(100, {10, 10}, from_list, selection, std::move(choice), nullptr, nullptr);
}

TEST_F(NoteMenusTest, TheNoteMenuFollowsTheNoteAndTheWindowThatOpensIt) {
  // The team note among the cases belongs to T1, and the user's role there decides what its menu
  // allows.
  StoreTeamWithRole(u"T1", u"team_creater");
  struct Case {
    const char* name;
    NoteIdInfoExType note;
    bool from_list;
    const char* entries;
  };
  // Building this array stores the notes, so all rows exist before the first menu opens and each
  // note needs its own id. top_at picks the pin entry of a list: 0 gives me_top and 5 gives
  // me_cancel_top. The window case also has top_at 5 but from_list false, so it has no pin entry
  // and gains me_set_single and me_tab_setting.
  const Case cases[] = {
      {"plain personal note from a list", StoreUserNote(u"n1", 0, u"off", u"on"), true,
       "me_theme me_top me_rename me_share me_set_private bb_move bb_copy me_create_copy "
       "me_export me_history me_hide me_delete"},
      {"pinned and hidden", StoreUserNote(u"n2", 5, u"off", u"off"), true,
       "me_theme me_cancel_top me_rename me_share me_set_private bb_move bb_copy "
       "me_create_copy me_export me_history me_cancel_hide me_delete"},
      {"the same note in a note window", StoreUserNote(u"n3", 5, u"off", u"on"), false,
       "me_rename me_set_single me_share me_set_private bb_move bb_copy me_create_copy "
       "me_export me_history me_hide me_tab_setting me_delete"},
      {"a locked private note greys what needs it unlocked", StoreUserNote(u"n4", 0, u"on", u"on"),
       true,
       "me_theme me_top_disabled me_rename_disabled me_share_disabled "
       "me_set_not_private_disabled bb_move bb_copy me_create_copy me_export_disabled "
       "me_history_disabled me_hide_disabled me_delete_disabled"},
      {"texts other than \"on\" are off", StoreUserNote(u"n5", 0, u"yes", u"ON"), true,
       "me_theme me_top me_rename me_share me_set_private bb_move bb_copy me_create_copy "
       "me_export me_history me_cancel_hide me_delete"},
      {"a team note whatever its privacy", StoreTeamNote(u"T1", u"t1", 0, u"on"), true,
       "me_theme me_top me_rename me_share me_set_user_private bb_move bb_copy me_create_copy "
       "me_export me_history me_hide me_delete"},
  };
  for (const Case& c : cases) {
    ShowNoteMenu(c.note, c.from_list, Choice());
    // Taking the entries also closes the menu; otherwise Shown() could find this one again on the
    // next turn.
    EXPECT_EQ(TakeEntries(), c.entries) << c.name;
  }
  // The inbox: no pin, single, hide or move entries; the checked ones as
  // the rules decide for the list.
  NoteEntryInfo inbox;
  ASSERT_TRUE(LoadBriefNoteMenuTarget(Inbox(), &inbox));
  ShowBriefNoteMenu(100, {10, 10}, true, inbox, Choice(), nullptr, nullptr);
  const std::string shown = TakeEntries();
  EXPECT_NE(shown.find("me_hide_todo_box"), std::string::npos) << shown;
  // The space after "me_hide" matters: without it the search would hit me_hide_todo_box, which was
  // just required. "me_cancel_top" and "bb_move" have no space, so their greyed twins must be
  // absent too.
  for (const char* absent : {"me_top ", "me_cancel_top", "me_set_single", "me_hide ", "bb_move"}) {
    EXPECT_EQ(shown.find(absent), std::string::npos) << absent << " in " << shown;
  }
  // Whether the inbox may be renamed is asked of the same rule the menu follows, so the test holds
  // for either answer. "me_rename " with its space cannot match me_rename_disabled.
  NoteMoveTargetInfoType rename;
  MakeNoteMoveTarget(&rename, kNoteOprRename, Inbox());
  EXPECT_NE(shown.find(LimitData::CanDoNoteOperation(rename) ? "me_rename " : "me_rename_disabled"),
            std::string::npos)
      << shown;
}

TEST_F(NoteMenusTest, EveryNoteMenuEntryReportsItsValue) {
  const NoteIdInfoExType shown = StoreUserNote(u"n1", 0, u"off", u"on");
  // Both pinned and hidden, so this one note supplies me_cancel_top as well as me_cancel_hide.
  const NoteIdInfoExType hidden = StoreUserNote(u"n2", 5, u"off", u"off");
  const NoteIdInfoExType locked = StoreUserNote(u"n3", 0, u"on", u"on");
  struct Case {
    NoteIdInfoExType note;
    bool from_list;
    const char16_t* entry;
    int value;
  };
  // Each entry is paired with a note and an opener for which the menu shows it: me_set_single
  // needs from_list false, and me_set_not_private_disabled needs the locked note. That greyed
  // entry still reports its 7; refusing is left to whoever gets the value.
  const Case cases[] = {
      {shown, true, u"me_theme", 0},         {shown, true, u"me_top", 1},
      {hidden, true, u"me_cancel_top", 2},   {shown, true, u"me_rename", 3},
      {shown, false, u"me_set_single", 4},   {shown, true, u"me_share", 5},
      {shown, true, u"me_set_private", 6},   {locked, true, u"me_set_not_private_disabled", 7},
      {shown, true, u"me_create_copy", 8},   {shown, true, u"me_export", 9},
      {shown, true, u"me_history", 10},      {shown, true, u"me_hide", 11},
      {hidden, true, u"me_cancel_hide", 12}, {shown, true, u"me_delete", 13},
      {shown, false, u"me_tab_setting", 15}, {Inbox(), true, u"me_hide_todo_box", 16},
  };
  for (const Case& c : cases) {
    ShowNoteMenu(c.note, c.from_list, Choice());
    Click(c.entry);
    // Comparing the whole vector also catches a choice that reports twice.
    EXPECT_EQ(TakeChoices(), std::vector<int>{c.value}) << Text(c.entry);
    // A choice must leave no menu open, or the next turn's Click() could land in the old one.
    EXPECT_EQ(Shown(), nullptr);
  }
}

TEST_F(NoteMenusTest, ANoteThatNoLongerReadsOrAStatisticListHasNoNoteMenu) {
  NoteEntryInfo selection;
  NoteIdInfoExType gone;
  // No row is stored under this id, so loading the target has to fail.
  gone.note = UserId(gAppConstants->note_type_normal, u"gone");
  EXPECT_FALSE(LoadBriefNoteMenuTarget(gone, &selection));
  // Starts from the inbox id and swaps the virtual key alone, so the key is what makes this a
  // statistic list without a note menu.
  NoteIdInfoExType today = Inbox();
  today.virtual_note.virtual_key = gAppConstants->virtual_key_today;
  EXPECT_FALSE(LoadBriefNoteMenuTarget(today, &selection));
  // The registered opener of a note window's tab gives a statistic list its own menu.
  WindowOpeners openers;
  FillNoteMenuOpeners(&openers);
  int shown = 0;
  // The first hook counts how often the menu announces itself; one opening must call it exactly
  // once.
  openers.ShowNoteFormNoteMenu(100, today, Choice(), nullptr, nullptr,
                               NoteFormMenuHooks{[&shown] { ++shown; }, nullptr});
  EXPECT_EQ(TakeEntries(), "me_hide_virtual_note me_tab_setting");
  EXPECT_EQ(shown, 1);
  // The opener loads the note itself, so for one that does not load it must open nothing.
  openers.ShowBriefNoteMenu(100, {10, 10}, gone, Choice(), nullptr, nullptr);
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(NoteMenusTest, TheTeamMenuFollowsTheRoleAndItsRights) {
  struct Case {
    const char16_t* role;
    const char* entries;
  };
  // Refused entries stay in their place as greyed twins, while me_leave and the members entry come
  // and go with the role: the creator has no me_leave, a manager gets me_member_manage, and a
  // member gets me_member_view.
  const Case cases[] = {
      {u"team_creater",
       "me_add_folder me_invite me_member_manage me_rename_team me_modify_password "
       "me_default_team_role me_transfer_team me_export me_import me_disband_team "
       "me_delete_team"},
      {u"team_manager",
       "me_add_folder me_invite_disabled me_member_manage me_rename_team_disabled "
       "me_modify_password_disabled me_default_team_role_disabled me_transfer_team_disabled "
       "me_export me_import me_leave me_disband_team_disabled me_delete_team_disabled"},
      {u"team_member",
       "me_add_folder_disabled me_invite_disabled me_member_view me_rename_team_disabled "
       "me_modify_password_disabled me_default_team_role_disabled me_transfer_team_disabled "
       "me_export_disabled me_import_disabled me_leave me_disband_team_disabled "
       "me_delete_team_disabled"},
      {u"", ""},
  };
  for (const Case& c : cases) {
    // Each turn stores T1 again with another role, so the row of the turn before has to go first.
    ClearTables();
    StoreTeamWithRole(u"T1", c.role);
    ShowCollectionTeamNodeMenu({10, 10}, u"T1", c.role, Choice());
    const std::string shown = TakeEntries();
    // Tests the first character: the empty role starts with the terminating zero and takes the
    // other branch, where two searches replace the exact list.
    if (*c.role) {
      EXPECT_EQ(shown, c.entries) << Text(c.role);
    } else {
      // An unknown role: neither members entry, and leave.
      EXPECT_EQ(shown.find("me_member"), std::string::npos) << shown;
      EXPECT_NE(shown.find("me_leave"), std::string::npos) << shown;
    }
  }
  // The values do not follow the order of the entries.
  ClearTables();
  StoreTeamWithRole(u"T1", u"team_creater");
  // Clicked as the creator, for whom none of these entries is greyed in the list above. The
  // position says nothing about the value: me_delete_team comes last in the menu and reports 2.
  const std::pair<const char16_t*, int> values[] = {{u"me_add_folder", 0},
                                                    {u"me_invite", 1},
                                                    {u"me_delete_team", 2},
                                                    {u"me_disband_team", 3},
                                                    {u"me_transfer_team", 4},
                                                    {u"me_rename_team", 5},
                                                    {u"me_modify_password", 6},
                                                    {u"me_export", 7},
                                                    {u"me_import", 8},
                                                    {u"me_member_manage", 9},
                                                    {u"me_default_team_role", 10}};
  for (const auto& [entry, value] : values) {
    ShowCollectionTeamNodeMenu({10, 10}, u"T1", u"team_creater", Choice());
    Click(entry);
    EXPECT_EQ(TakeChoices(), std::vector<int>{value}) << Text(entry);
  }
  // The creator's menu has no me_leave, so its value 11 is checked under the member role. The
  // stored row still says team_creater; what changes here is the argument.
  ShowCollectionTeamNodeMenu({10, 10}, u"T1", u"team_member", Choice());
  Click(u"me_leave");
  EXPECT_EQ(TakeChoices(), std::vector<int>{11});
}

TEST_F(NoteMenusTest, FolderMenusGreyWhatTheDefaultFolderForbidsAndTheSubFolderHasNoNewFolder) {
  FolderIdInfoType root;
  // An empty folder id stands for the default folder.
  MakeUserFolderIdInfo(u"", &root);
  ShowCollectionFolderNodeMenu({10, 10}, root, Choice());
  // Read with Entries(), which leaves the menu open for the click that follows.
  EXPECT_EQ(Entries(),
            "me_add_sub_folder_disabled me_rename me_export me_import me_disband_folder_disabled "
            "me_delete_folder_disabled");
  Click(u"me_add_sub_folder_disabled");
  // Greyed or not, the entry reports the same value, so the opener can explain the refusal.
  EXPECT_EQ(TakeChoices(), std::vector<int>{kMenuFolderAddSub});

  StoreUserFolder(u"f1");
  // The parent f1 makes f2 a sub-folder; f1 has none and is a top folder.
  StoreUserFolder(u"f2", u"f1");
  FolderIdInfoType top, sub;
  MakeUserFolderIdInfo(u"f1", &top);
  MakeUserFolderIdInfo(u"f2", &sub);
  ShowCollectionFolderNodeMenu({10, 10}, top, Choice());
  EXPECT_EQ(TakeEntries(),
            "me_add_sub_folder me_rename me_export me_import me_disband_folder me_delete_folder");
  std::vector<std::string> checks;
  // Notes that it was asked, and for which kind of operation, then refuses; an empty list later
  // proves it was not called.
  auto check = [&checks](const LimitData::FolderOperationInfo& info) {
    checks.push_back("move check " + std::to_string(info.kind));
    return false;
  };
  const std::pair<const char16_t*, int> values[] = {{u"me_delete_folder", 0},
                                                    {u"me_disband_folder", 1},
                                                    {u"me_rename", 2},
                                                    {u"me_export", 4},
                                                    {u"me_import", 5}};
  // One target is enough to keep bb_move from being greyed; which folder it is does not matter to
  // the entries.
  std::vector<TargetFolderInfo> targets(1);
  targets[0].folder = root;
  for (const auto& [entry, value] : values) {
    ShowCollectionSubFolderNodeMenu({10, 10}, sub, targets, Choice(), check, nullptr);
    EXPECT_EQ(Entries(),
              "bb_move me_rename me_export me_import me_disband_folder me_delete_folder");
    Click(entry);
    EXPECT_EQ(TakeChoices(), std::vector<int>{value}) << Text(entry);
  }
  EXPECT_TRUE(checks.empty());
  // Nowhere to move: the greyed move entry runs the opener's check, which says why.
  ShowCollectionSubFolderNodeMenu({10, 10}, sub, {}, Choice(), check, nullptr);
  EXPECT_EQ(Entries(),
            "bb_move_disabled me_rename me_export me_import me_disband_folder me_delete_folder");
  Click(u"bb_move_disabled");
  EXPECT_EQ(checks, std::vector<std::string>{"move check 2"});
  // The greyed move entry goes to the check instead of the choice callback, unlike the greyed
  // entries that report a value.
  EXPECT_TRUE(TakeChoices().empty());
}

TEST_F(NoteMenusTest, ThePersonalNodeOffersANewFolderBelowTheLimitOnly) {
  // The limit and the guest state outlast a single case, so both are put back at the end. The loop
  // uses EXPECT, which goes on after a failure, so the lines that restore them are still reached.
  const int64_t saved = GetFolderLimit();
  StoreUserFolder(u"f1");
  StoreUserFolder(u"f2");
  StoreTeamWithRole(u"T1", u"team_creater");
  StoreTeamFolder(u"T1", u"tf1");
  struct Case {
    const char* name;
    int64_t limit;
    bool guest;
    const char* entries;
  };
  // Logged in, f1, f2 and the team's tf1 count as 3: with a limit of 4 one more fits, with a limit
  // of 3 none does. Logged out, only f1 and f2 count, and 2 is below 3, so a new folder is offered
  // again.
  const Case cases[] = {
      {"one below", 4, false, "me_add_folder me_export me_import"},
      {"at the limit with the team's folder", 3, false,
       "me_add_folder_disabled me_export me_import"},
      // Export and import need an account.
      {"logged out the team's folder does not count", 3, true,
       "me_add_folder me_export_disabled me_import_disabled"},
  };
  for (const Case& c : cases) {
    SetFolderLimit(c.limit);
    SetGuest(c.guest);
    ShowCollectionPersonalNodeMenu({10, 10}, 100, Choice());
    EXPECT_EQ(TakeEntries(), c.entries) << c.name;
  }
  SetGuest(false);
  // Puts back the limit read at the start, since the last case leaves 3.
  SetFolderLimit(saved);
}

TEST_F(NoteMenusTest, TheCreateMenuAsksForEachKindAndTheTeamMenuForTheUsersRights) {
  const AppConstants& c = *gAppConstants;
  CollectionIdInfoType all;
  MakeAllNotesCollectionId(&all);
  ShowBriefNoteCreateMenu(100, {10, 10}, all, Choice());
  std::string expected;
  // Listed in the order in which the menu shows them, because the expected string is built by
  // walking this array.
  const std::pair<const char*, const std::u16string*> kinds[] = {
      {"me_normal_note", &c.note_type_normal},
      {"me_todo_note", &c.note_type_todo},
      {"me_remind_note", &c.note_type_remind},
      {"me_timeaxis_note", &c.note_type_timeaxis}};
  // Each name gets "_disabled" when the rule refuses that kind in the all-notes collection. With
  // all four allowed the result is "me_normal_note me_todo_note me_remind_note me_timeaxis_note".
  for (const auto& [name, key] : kinds) {
    expected += (expected.empty() ? "" : " ") + std::string(name) +
                (LimitData::CanCreateNoteInCollection(all, *key) ? "" : "_disabled");
  }
  EXPECT_EQ(Entries(), expected);
  Click(u"me_remind_note");
  EXPECT_EQ(TakeChoices(), std::vector<int>{kMenuCreateRemind});
  // The click on me_remind_note ended the first menu, so the next entry needs a new one.
  ShowBriefNoteCreateMenu(100, {10, 10}, all, Choice());
  Click(u"me_timeaxis_note");
  EXPECT_EQ(TakeChoices(), std::vector<int>{kMenuCreateTimeAxis});

  ShowCreateOrJoinTeamMenu(100, {10, 10}, Choice());
  EXPECT_EQ(Entries(), "me_create me_join");
  Click(u"me_join");
  EXPECT_EQ(TakeChoices(), std::vector<int>{kMenuJoinTeam});
}

TEST_F(NoteMenusTest, TheStatisticMenusReportTheirListsAndTheInboxItsClose) {
  // With the flag false the list does not show me_assign_me; the loop below passes true because it
  // clicks that entry too.
  ShowStatisticTodoNoteSelectMenu({10, 10}, false, Choice());
  EXPECT_EQ(Entries(), "me_today me_expired me_future me_done_or_abandon me_close");
  EXPECT_EQ(Text(FindMenuItem(Shown(), u"me_future")->GetToolTipText()),
            "指定日期为将来的全部事项");
  // Entries() left this menu open, and the loop must not find it in place of its own.
  CloseShown();
  const std::pair<const char16_t*, int> values[] = {
      {u"me_today", 0},     {u"me_expired", 1},         {u"me_future", 2},
      {u"me_assign_me", 3}, {u"me_done_or_abandon", 4}, {u"me_close", 5}};
  for (const auto& [entry, value] : values) {
    ShowStatisticTodoNoteSelectMenu({10, 10}, true, Choice());
    Click(entry);
    EXPECT_EQ(TakeChoices(), std::vector<int>{value}) << Text(entry);
  }
  ShowTodoBoxNoteSelectMenu({10, 10}, Choice());
  Click(u"me_close");
  // The same entry name reports 0 here and 5 in the statistic menu: values belong to one menu and
  // cannot be shared between callbacks.
  EXPECT_EQ(TakeChoices(), std::vector<int>{0});
  ShowStatisticNoteNodeItemMenu(100, {10, 10}, Choice());
  Click(u"me_hide_virtual_note");
  EXPECT_EQ(TakeChoices(), std::vector<int>{kMenuNoteHideVirtualNote});
}

TEST_F(NoteMenusTest, TheTypeFilterReportsEachValue) {
  // The position in this array is the expected value, so me_remind at index 3 must report 3. The
  // order also matches the one shown, and the loop's bound of 7 has to follow the array's length.
  const char16_t* entries[] = {u"me_all",      u"me_normal",   u"me_todo",    u"me_remind",
                               u"me_timeaxis", u"me_calendar", u"me_quadrant"};
  for (int value = 0; value < 7; ++value) {
    ShowNoteTypeSelectMenu(100, {10, 10}, Choice());
    EXPECT_EQ(Entries(), "me_all me_normal me_todo me_remind me_timeaxis me_calendar me_quadrant");
    Click(entries[value]);
    EXPECT_EQ(TakeChoices(), std::vector<int>{value});
  }
}

TEST_F(NoteMenusTest, TheMoreMenuHasACopyEntryForANoteOnlyAndNeverAMoveEntry) {
  const NoteIdInfoExType note = StoreUserNote(u"n1", 0, u"off", u"on");
  NoteEntryInfo target;
  // This menu is built from a loaded record as well, so a failed load stops the test before a menu
  // is opened.
  ASSERT_TRUE(LoadNoteOrContainerRecord(false, note, &target));
  ShowNoteMoreMenu({10, 10}, 100, target, nullptr, nullptr, nullptr, nullptr, Choice());
  EXPECT_EQ(Entries(), "me_create_copy bb_copy me_export me_history");
  Click(u"me_export");
  EXPECT_EQ(TakeChoices(), std::vector<int>{kNoteMoreExport});
  // The same target is filled again, now for the inbox, after the click has ended the note's menu.
  ASSERT_TRUE(LoadNoteOrContainerRecord(false, Inbox(), &target));
  ShowNoteMoreMenu({10, 10}, 100, target, nullptr, nullptr, nullptr, nullptr, Choice());
  const std::string shown = TakeEntries();
  // With its space the search looks for the enabled copy entry and would pass over
  // bb_copy_disabled; "bb_move" without one rules out both forms.
  EXPECT_EQ(shown.find("bb_copy "), std::string::npos) << shown;
  EXPECT_EQ(shown.find("bb_move"), std::string::npos) << shown;
}

TEST_F(NoteMenusTest, TheTransferMenuIsCentredOnThePrimaryWorkAreaAndTellsItsOwner) {
  // One list takes both calls, so their order is checked along with their number.
  std::vector<std::string> told;
  ShowTeamTransferMenu(
      {}, nullptr, [&told] { told.push_back("shown"); }, [&told] { told.push_back("closed"); });
  ui::CMenuWnd* menu = Shown();
  ASSERT_NE(menu, nullptr);
  ui::MonitorInfo info;
  // The primary monitor has its top-left corner at 0,0, so this point selects it however many
  // monitors there are.
  ASSERT_TRUE(ui::GetMonitorInfo(ui::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTONEAREST), &info));
  const ui::UiRect pos = menu->GetPos();
  // Halving whole pixels can lose one: a menu 301 wide in a work area from 0 to 1920 runs from 809
  // to 1110, and 1919 / 2 gives 959 against 960.
  EXPECT_NEAR((pos.left + pos.right) / 2, (info.work.left + info.work.right) / 2, 1);
  EXPECT_NEAR((pos.top + pos.bottom) / 2, (info.work.top + info.work.bottom) / 2, 1);
  // Closes the menu and runs the loop, so the closing call has arrived before the list is
  // compared.
  CloseShown();
  EXPECT_EQ(told, (std::vector<std::string>{"shown", "closed"}));
}

TEST_F(NoteMenusTest, TheCollectionPickerIsShownOnceItsTreeIsBuilt) {
  NoteFormCollectionMenuRequest request;
  bool built_when_shown = false;
  // The state is read inside the hook, at the moment of showing. Asked after the call returns, a
  // tree built too late would look the same as one built in time.
  request.hooks.on_shown = [&built_when_shown] {
    auto* picker = dynamic_cast<NoteFormCollectionMenu*>(Shown());
    // The cast gives null when no picker is visible yet, and the flag then stays false instead of
    // the test crashing.
    built_when_shown = picker && picker->IsTreeBuilt();
  };
  ShowNoteFormCollectionMenu({40, 40}, request);
  EXPECT_TRUE(built_when_shown);
}

}  // namespace
}  // namespace zettrapad::test
