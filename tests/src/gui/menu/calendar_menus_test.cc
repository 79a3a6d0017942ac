// The calendar's and the quadrant's item, day, view-type and member menus,
// the weekday menu, the assign-users menu and the contacts menus, on their
// real layouts over a real account database.
#include "src/gui/menu/calendar_menus.h"

#include <gtest/gtest.h>

#include "kit/ui/controls/check_box.h"
#include "kit/ui/controls/label.h"
#include "kit/ui/controls/list_box.h"
#include "kit/ui/richedit/rich_edit.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/menu/assign_users_menu.h"
#include "src/gui/menu/calendar_show_weekdays_menu.h"
#include "src/gui/menu/contact_manage_menus.h"
#include "src/module/data/user_data/personal_settings.h"
#include "tests/src/gui/menu/note_menus_fixture.h"

namespace zettrapad::test {
namespace {

// Control names in these layouts end in plain numbers, so tests build them by appending this, as
// in u"cb_weekday_" + N(5) for u"cb_weekday_5".
std::u16string N(int n) { return nbase::Utf8ToWide(std::to_string(n)); }

class CalendarMenusTest : public NoteMenusTest {
 protected:
  // The base set-up runs first, then the two control sets are registered before a test opens a
  // menu. The helpers rely on the concrete types: the assign menu's re_search, for one, is cast to
  // ui::RichEdit.
  void SetUp() override {
    NoteMenusTest::SetUp();
    ui::RegisterProgramControls();
    ui::RegisterRichEditControls();
  }
  // A name the layout lacks reads the same as a hidden control, so a false result does not show
  // that the control exists.
  static bool Visible(ui::Window* menu, const std::u16string& name) {
    ui::Control* control = menu->FindControl(name);
    return control && control->IsVisible();
  }
  // The other ids are derived from the user id, and tests below spell out the results: user u1
  // gets crew_id crew_u1 and raw_username acc_u1, which is where the expected "张三(acc_u1)" comes
  // from. The assertion at the end leaves this helper alone when it fails; the calling test runs
  // on.
  static void StoreCrew(const std::u16string& team, const std::u16string& user,
                        const std::u16string& nickname, const std::u16string& role,
                        const std::u16string& avatar = u"") {
    CrewRecord row;
    row.crew_id = u"crew_" + user;
    row.team_id = team;
    row.team_role = role;
    row.user_id = user;
    row.username = user;
    row.raw_username = u"acc_" + user;
    row.nickname = nickname;
    row.avatar = avatar;
    ASSERT_TRUE(Db().InsertCrew({row}));
  }
};

// The item menu.

class ItemMenuTest : public CalendarMenusTest {
 protected:
  // The personal items below are stored under note n1 and the team items under team T1, so both
  // have to exist before a test stores an item. T1 begins with the user in the team_creater role;
  // a test about fewer rights has to change that before opening a menu.
  void SetUp() override {
    CalendarMenusTest::SetUp();
    StoreTodoNote(u"n1");
    StoreTeamWithRole(u"T1", u"team_creater");
  }
  static ItemIdInfoExType Todo(const ItemIdInfoType& id) {
    return {gAppConstants->note_type_todo, id};
  }
  // The todo item |id|, personal or of T1, done and abandoned as asked.
  static ItemIdInfoExType StoreTodo(const std::u16string& id, bool team, bool done, bool closed,
                                    const std::u16string& priority = u"nuni") {
    // The two branches return differently scoped ids, Team(u"T1", id) or User(id), and that id
    // decides which table a later load reads. The done and closed flags are stored as the texts
    // "on" and "off".
    if (team) {
      TeamTodoItemRecord row = TeamItem(id, u"T1", u"tn1");
      row.done = done ? u"on" : u"off";
      row.closed = closed ? u"on" : u"off";
      row.priority = priority;
      // Both user lists start empty. The assign test at the end of the file sets notify_user_ids
      // to "all" instead, to have every member checked.
      row.notify_user_ids = u"";
      row.over_user_ids = u"";
      Store(row);
      return Todo(Team(u"T1", id));
    }
    UserTodoItemRecord row = UserItem(id, u"n1");
    row.done = done ? u"on" : u"off";
    row.closed = closed ? u"on" : u"off";
    row.priority = priority;
    Store(row);
    return Todo(User(id));
  }
  // The parent note is inserted before its item. Its id is fixed at rn1 and each call inserts it,
  // so a test that wants two remind items has to split the note insert from the item insert.
  static ItemIdInfoExType StoreRemind(const std::u16string& id) {
    UserRemindNoteRecord note = UserRow(UserRemindNoteTable(), u"rn1");
    note.user_id = kAccount;
    EXPECT_TRUE(Db().InsertUserRemindNote(note));
    UserRemindItemRecord row = UserItemRow(UserRemindItemTable(), id, u"rn1");
    row.content = u"text";
    row.remind_pattern = u"every_day";
    row.remind_sms = row.remind_desktop_popup = row.remind_mobile_popup = u"off";
    EXPECT_TRUE(Db().InsertUserRemindItem(row));
    return {gAppConstants->note_type_remind, User(id)};
  }
  // Like StoreRemind, this inserts a parent note with a fixed id along with the item. The priority
  // is passed in because a time-axis item shows the priority row too, which a remind item does
  // not.
  static ItemIdInfoExType StoreTimeAxis(const std::u16string& id, const std::u16string& priority) {
    UserTimeAxisNoteRecord note = UserRow(UserTimeAxisNoteTable(), u"tn1");
    note.user_id = kAccount;
    note.reversed = u"off";
    EXPECT_TRUE(Db().InsertUserTimeAxisNote(note));
    UserTimeAxisItemRecord row = UserItemRow(UserTimeAxisItemTable(), id, u"tn1");
    row.content = u"text";
    row.priority = priority;
    row.remind_sms = row.remind_desktop_popup = row.remind_mobile_popup = u"off";
    EXPECT_TRUE(Db().InsertUserTimeAxisItem(row));
    return {gAppConstants->note_type_timeaxis, User(id)};
  }
  // Both views show the user's own items unless told otherwise.
  static ItemSettingPartA Mine() {
    ItemSettingPartA state;
    state.is_user = true;
    return state;
  }
  // Loads the item as the chosen view would, for the fixed day 2027-2-1, and shows its menu from
  // what was loaded. The result is null when the load fails, so callers assert on it before
  // reading entries.
  ui::CMenuWnd* Open(const ItemIdInfoExType& item, bool from_calendar = true,
                     ItemSettingPartA calendar = Mine(), ItemSettingPartB quadrant = {}) {
    quadrant.is_user = !from_calendar || quadrant.crew_user_id.empty();
    CalendarOrQuadrantItemInfo info;
    const bool loaded =
        from_calendar
            ? LoadCalendarOrQuadrantItemForCalendar(item, calendar, {2027, 2, 1}, &info)
            : LoadCalendarOrQuadrantItem(item, false, calendar, {2027, 2, 1}, quadrant, &info);
    // An ASSERT macro returns without a value and so can't be used in a function that returns a
    // pointer; the failure is recorded here and the null return lets the caller stop.
    EXPECT_TRUE(loaded);
    if (!loaded) return nullptr;
    return ShowCalendarOrQuadrantItemMenu({10, 10}, 100, info, Choice());
  }
  // The shown priority entries as "<n><d|s>".
  static std::string PriorityRow(ui::Window* menu) {
    // Both twins of each number are looked at independently, so a row showing both would read
    // "1d1s" and a row missing one would skip its number. Equality with "1d2d3d4s" therefore also
    // proves that each number has exactly one twin shown and that the fourth is the marked one.
    if (!Visible(menu, u"vbox_priority")) return "none";
    std::string out;
    for (int n = 1; n <= 4; ++n) {
      if (Visible(menu, u"me_priority_" + N(n) + u"_default")) out += std::to_string(n) + "d";
      if (Visible(menu, u"me_priority_" + N(n) + u"_selected")) out += std::to_string(n) + "s";
    }
    return out;
  }
  // Drops the priority entries, which PriorityRow covers, and joins the rest with single spaces in
  // menu order. No space follows the last name.
  static std::string Actions(ui::CMenuWnd* menu) {
    std::string out;
    for (const std::string& name : Split(Entries(menu))) {
      if (name.rfind("me_priority", 0) != 0) out += (out.empty() ? "" : " ") + name;
    }
    return out;
  }
  // The space appended to the text flushes the last word, and empty words are skipped, so "a  b"
  // gives "a" and "b". std::exchange hands over the finished word and empties it for the next one.
  static std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text + " ") {
      if (c != ' ') {
        word += c;
      } else if (!word.empty()) {
        out.push_back(std::exchange(word, ""));
      }
    }
    return out;
  }
};

// The comparison is exact, so it fixes the order of the entries as well as their presence. Being
// done or abandoned removes the priority row together with me_constant and the reminder entry, and
// each of the two states brings its own cancel entry. Only the open team item offers me_assign.
TEST_F(ItemMenuTest, EachKindAndStateShowsItsEntries) {
  // Each item is made by a function so that it is stored when its case runs, after the fixture is
  // set up. All of them stay in the same database, hence the different ids.
  const struct {
    const char* what;
    std::function<ItemIdInfoExType()> make;
    std::string actions;
    std::string priority;
  } cases[] = {
      {"open personal to-do", [] { return StoreTodo(u"a", false, false, false); },
       "me_edit me_done me_abandon me_copy me_constant me_remind_for_todo_item me_delete",
       "1d2d3d4s"},
      {"open team to-do", [] { return StoreTodo(u"b", true, false, false, u"ui"); },
       "me_edit me_done me_abandon me_copy me_constant me_remind_for_todo_item me_assign me_delete",
       "1s2d3d4d"},
      {"done to-do", [] { return StoreTodo(u"c", false, true, false); },
       "me_edit me_cancel_done me_copy me_delete", "none"},
      {"abandoned team to-do", [] { return StoreTodo(u"d", true, false, true); },
       "me_edit me_cancel_abandon me_copy me_delete", "none"},
      {"done and abandoned", [] { return StoreTodo(u"e", false, true, true); },
       "me_edit me_cancel_done me_cancel_abandon me_copy me_delete", "none"},
      {"remind", [] { return StoreRemind(u"r"); }, "me_edit me_copy me_delete", "none"},
      {"time-axis", [] { return StoreTimeAxis(u"t", u"uni"); },
       "me_edit me_copy me_remind_for_timeaxis_item me_delete", "1d2d3s4d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::CMenuWnd* menu = Open(c.make());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Actions(menu), c.actions);
    EXPECT_EQ(PriorityRow(menu), c.priority);
    CloseShown();
  }
}

// The texts ui, nui, uni and nuni mark entries 1 to 4; an empty or unrecognised text falls back to
// the first, so the row is never without a mark.
TEST_F(ItemMenuTest, AnUnknownOrEmptyPriorityMarksTheFirst) {
  const struct {
    std::u16string priority;
    std::string row;
  } cases[] = {{u"", "1s2d3d4d"},    {u"x", "1s2d3d4d"},   {u"UI", "1s2d3d4d"},
               {u"ui", "1s2d3d4d"},  {u"nui", "1d2s3d4d"}, {u"uni", "1d2d3s4d"},
               {u"nuni", "1d2d3d4s"}};
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.priority));
    // Rows of earlier cases are still stored, so each case takes a new id: p1, p2 and so on.
    ui::CMenuWnd* menu = Open(StoreTodo(u"p" + N(++i), false, false, false, c.priority));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(PriorityRow(menu), c.row);
    // Entry names count from 1 and GetPriorityNameAt from 0, so entry 2 pairs with index 1. The
    // lookup also works in the "nui" case, where this twin is hidden, because FindControl returns
    // hidden controls as well.
    EXPECT_EQ(menu->FindControl(u"me_priority_2_default")->GetToolTipText(), GetPriorityNameAt(1));
    CloseShown();
  }
}

// The numbers are what the callback receives, so a caller's handling depends on them. An entry and
// its greyed twin share one value, as do the two twins of a priority and the two kinds of reminder
// entry (both 11). me_view and me_edit stay apart, as 4 and 14.
TEST_F(ItemMenuTest, EveryEntryAndItsGreyedTwinReportTheirValue) {
  const ItemIdInfoExType item = StoreTodo(u"a", true, false, false);
  const struct {
    std::u16string name;
    int value;
  } cases[] = {
      {u"me_priority_1_default", 0},
      {u"me_priority_1_selected", 0},
      {u"me_priority_2_default", 1},
      {u"me_priority_3_selected", 2},
      {u"me_priority_4_default", 3},
      {u"me_view", 4},
      {u"me_done", 5},
      {u"me_done_disabled", 5},
      {u"me_cancel_done", 6},
      {u"me_cancel_done_disabled", 6},
      {u"me_abandon", 7},
      {u"me_abandon_disabled", 7},
      {u"me_cancel_abandon", 8},
      {u"me_cancel_abandon_disabled", 8},
      {u"me_copy", 9},
      {u"me_copy_disabled", 9},
      {u"me_constant", 10},
      {u"me_constant_disabled", 10},
      {u"me_remind_for_todo_item", 11},
      {u"me_remind_for_todo_item_disabled", 11},
      {u"me_remind_for_timeaxis_item", 11},
      {u"me_remind_for_timeaxis_item_disabled", 11},
      {u"me_assign", 12},
      {u"me_assign_disabled", 12},
      {u"me_delete", 13},
      {u"me_delete_disabled", 13},
      {u"me_edit", 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.name));
    // The menu is opened afresh for each name, so a click and a forced visibility from one case
    // can't carry over to the next.
    ui::CMenuWnd* menu = Open(item);
    ASSERT_NE(menu, nullptr);
    // The greyed twins and the other state's entries are hidden for this item.
    FindMenuItem(menu, c.name)->SetVisible(true);
    Click(c.name);
    // Comparing with a one-element list also catches a click that reports twice.
    EXPECT_EQ(TakeChoices(), std::vector<int>{c.value});
    CloseShown();
  }
}

TEST_F(ItemMenuTest, ARefusedOperationShowsTheGreyedTwin) {
  // A plain member may not edit, assign or delete another's team item.
  Exec("UPDATE teams SET my_team_role = 'team_member' WHERE team_id = 'T1'");
  // SetUp stored the user as T1's creator, so the role update has to come before this call for the
  // menu to be built under the lower rights.
  ui::CMenuWnd* menu = Open(StoreTodo(u"a", true, false, false));
  ASSERT_NE(menu, nullptr);
  const std::string actions = Actions(menu);
  // Without the right to edit, me_view stands in place of me_edit. The search for "me_edit" is a
  // substring search, so it would also find a greyed twin of that entry.
  EXPECT_NE(actions.find("me_view"), std::string::npos) << actions;
  EXPECT_EQ(actions.find("me_edit"), std::string::npos) << actions;
  EXPECT_NE(actions.find("me_delete_disabled"), std::string::npos) << actions;
  // The trailing space tells the live entry from its twin, since "me_copy_disabled" has an
  // underscore there. It works because another entry follows me_copy; as the last name it would
  // have no space after it.
  EXPECT_NE(actions.find("me_copy "), std::string::npos) << actions;
}

// The same personal item is opened through both views. Whether me_done is live depends on the
// filter of the view the menu was opened from; in three of the four cases the other view's filter
// says the opposite, so reading the wrong one would fail the test.
TEST_F(ItemMenuTest, TheCalendarAndTheQuadrantCheckCompletionUnderTheirOwnFilter) {
  const ItemIdInfoExType item = StoreTodo(u"a", false, false, false);
  CalendarOrQuadrantItemInfo info;
  // This first load checks just what is handed on: the view it came from, the requested date and
  // the item's own record.
  ASSERT_TRUE(LoadCalendarOrQuadrantItem(item, false, ItemSettingPartA{}, {2027, 3, 4},
                                         ItemSettingPartB{}, &info));
  EXPECT_FALSE(info.from_calendar);
  EXPECT_EQ(info.date.day, 4);
  EXPECT_EQ(info.todo.item.local_item_id, u"a");

  ItemSettingPartA other_member;
  other_member.crew_user_id = u"u9";
  ItemSettingPartB quadrant_other;
  quadrant_other.crew_user_id = u"u9";
  const struct {
    const char* what;
    bool from_calendar;
    ItemSettingPartA calendar;
    ItemSettingPartB quadrant;
    bool live;
  } cases[] = {
      {"calendar, own items", true, Mine(), quadrant_other, true},
      {"calendar, another member", true, other_member, {}, false},
      {"quadrant, own items", false, other_member, {}, true},
      {"quadrant, another member", false, Mine(), quadrant_other, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ItemSettingPartB quadrant = c.quadrant;
    ui::CMenuWnd* menu = nullptr;
    if (c.from_calendar) {
      menu = Open(item, true, c.calendar, quadrant);
    } else {
      CalendarOrQuadrantItemInfo read;
      // The quadrant counts as the user's own exactly when no member is named. With u"u9" it
      // becomes another member's view, and completion is then greyed for this item.
      quadrant.is_user = quadrant.crew_user_id.empty();
      ASSERT_TRUE(
          LoadCalendarOrQuadrantItem(item, false, c.calendar, {2027, 2, 1}, quadrant, &read));
      menu = ShowCalendarOrQuadrantItemMenu({10, 10}, 100, read, Choice());
    }
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Visible(menu, u"me_done"), c.live);
    EXPECT_EQ(Visible(menu, u"me_done_disabled"), !c.live);
    EXPECT_EQ(Visible(menu, u"me_abandon"), c.live);
    CloseShown();
  }
}

// Nothing is stored under any of these ids; the first entry is also of a kind that has no such
// menu. The date 2030 is a marker that differs from the requested 2027, so a load that wrote to
// its output before failing would be noticed.
TEST_F(ItemMenuTest, AnItemOfAnotherKindOrGoneLoadsNothing) {
  CalendarOrQuadrantItemInfo info;
  info.date = {2030, 1, 1};
  const ItemIdInfoExType cases[] = {
      {gAppConstants->note_type_normal, User(u"a")},
      {gAppConstants->note_type_todo, User(u"missing")},
      {gAppConstants->note_type_remind, User(u"missing")},
      {gAppConstants->note_type_timeaxis, User(u"missing")},
  };
  for (const ItemIdInfoExType& item : cases) {
    EXPECT_FALSE(LoadCalendarOrQuadrantItemForCalendar(item, {}, {2027, 1, 1}, &info));
    EXPECT_EQ(info.date.year, 2030) << "left untouched";
  }
}

// The day and view-type menus.

TEST_F(CalendarMenusTest, TheDayMenuReportsNewAndTheViewTypeMenuItsKey) {
  ASSERT_NE(ShowCalendarDateMenu({10, 10}, Choice()), nullptr);
  Click(u"me_new");
  EXPECT_EQ(TakeChoices(), std::vector<int>{0});
  EXPECT_EQ(Shown(), nullptr);

  // The reported key is the entry's name without its "view_" prefix: clicking view_3day reports
  // "3day". The list is new for each key, so its equality check allows one report per click.
  for (const char16_t* key : {u"day", u"3day", u"week", u"month"}) {
    std::vector<std::u16string> chosen;
    ASSERT_NE(
        ShowCalendarViewTypeMenu({10, 10}, [&](const std::u16string& v) { chosen.push_back(v); }),
        nullptr);
    Click(std::u16string(u"view_") + key);
    EXPECT_EQ(chosen, std::vector<std::u16string>{key});
  }
  ASSERT_NE(ShowCalendarDateMenu({10, 10}, nullptr), nullptr);
  Click(u"me_new");  // no callback: nothing to report, no crash
}

// The member menu.

class CrewMenuTest : public CalendarMenusTest {
 protected:
  // Joins the row names with "|" and puts "*" after the user's own row.
  static std::string Names(const std::vector<CalendarCrewSelectorInfo>& rows) {
    std::string out;
    for (const CalendarCrewSelectorInfo& row : rows) {
      out += (out.empty() ? "" : "|") + Text(row.name) + (row.is_self ? "*" : "");
    }
    return out;
  }
  // The rows come from the stored team, so a test has to store the team and its crew first.
  // Clicked rows gather in chosen_, which a test looping over several clicks must clear itself.
  CalendarCrewSelectMenu* Open(const std::u16string& team) {
    std::vector<CalendarCrewSelectorInfo> rows;
    EXPECT_TRUE(BuildCalendarCrewSelectorList(team, &rows));
    return ShowCalendarCrewSelectMenu(
        {10, 10}, rows, [this](const CalendarCrewSelectorInfo& c) { chosen_.push_back(c); });
  }
  // The index matches the built list: 0 is all members, 1 is the unassigned row, and members start
  // at 2.
  ui::ListContainerElement* Row(CalendarCrewSelectMenu* menu, int i) {
    auto* list = dynamic_cast<ui::ListBox*>(menu->FindControl(u"lb_items"));
    return dynamic_cast<ui::ListContainerElement*>(list->GetItemAt(i));
  }
  std::vector<CalendarCrewSelectorInfo> chosen_;
};

// A known team without crew still gives the two fixed rows, while an unknown team gives false and
// no rows.
TEST_F(CrewMenuTest, TheRowsAreTheTwoListsThenTheUserThenTheOthers) {
  StoreTeamWithRole(u"T1", u"team_member");
  StoreTeamWithRole(u"T2", u"team_creater");
  std::vector<CalendarCrewSelectorInfo> rows;
  ASSERT_TRUE(BuildCalendarCrewSelectorList(u"T2", &rows));
  EXPECT_EQ(Names(rows), "全部成员|未指派成员");
  EXPECT_TRUE(rows[0].is_all && !rows[0].is_not_assigned && rows[0].user_id.empty());
  EXPECT_TRUE(rows[1].is_not_assigned && !rows[1].is_all);

  // The user is stored between u1 and u2 but expected at index 2, ahead of both, which keep their
  // stored order at 3 and 4.
  StoreCrew(u"T1", u"u1", u"张三", u"team_creater", u"av1");
  StoreCrew(u"T1", kAccount, u"我", u"team_member");
  StoreCrew(u"T1", u"u2", u"李四", u"team_manager");
  // The vector still holds the two rows of the first call. A size of 5, that is 2 fixed rows, the
  // user and 2 others, shows that the builder replaces the content instead of adding to it.
  ASSERT_TRUE(BuildCalendarCrewSelectorList(u"T1", &rows));
  ASSERT_EQ(rows.size(), 5u);
  // The user's own row carries a fixed label, not the stored nickname u"我".
  EXPECT_EQ(rows[2].name, u"我自己");
  EXPECT_TRUE(rows[2].is_self);
  EXPECT_EQ(rows[3].user_id, u"u1");
  EXPECT_EQ(rows[3].crew_id, u"crew_u1");
  EXPECT_EQ(rows[3].avatar, u"av1");
  EXPECT_EQ(rows[4].user_id, u"u2");

  // Emptied first so that the check below can tell that the failed call added nothing.
  rows.clear();
  EXPECT_FALSE(BuildCalendarCrewSelectorList(u"unknown", &rows));
  EXPECT_TRUE(rows.empty());
}

// The account has no crew row in this team, so there is no row for the user and index 2 is u1. The
// two fixed rows are told apart by their flags, as both report an empty user id.
TEST_F(CrewMenuTest, ARowClickReportsItAndClosesTheMenu) {
  StoreTeamWithRole(u"T1", u"team_creater");
  StoreCrew(u"T1", u"u1", u"张三", u"team_member");
  const struct {
    int row;
    bool all;
    bool not_assigned;
    std::u16string user;
  } cases[] = {{0, true, false, u""}, {1, false, true, u""}, {2, false, false, u"u1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    CalendarCrewSelectMenu* menu = Open(u"T1");
    ASSERT_NE(menu, nullptr);
    // The click goes to the row itself, and RunUi then lets the menu act on it before the report
    // and the closing are checked.
    Row(menu, c.row)->SendEvent(ui::kEventClick);
    RunUi();
    ASSERT_EQ(chosen_.size(), 1u);
    EXPECT_EQ(chosen_[0].is_all, c.all);
    EXPECT_EQ(chosen_[0].is_not_assigned, c.not_assigned);
    EXPECT_EQ(chosen_[0].user_id, c.user);
    EXPECT_EQ(Shown(), nullptr);
    chosen_.clear();
  }
}

// A row shows either its picture or the default header. The results are fed in by hand, so the
// paths are mere texts here and no download takes part.
TEST_F(CrewMenuTest, AvatarsReplaceTheDefaultHeaderOnlyWhenAPictureCame) {
  StoreTeamWithRole(u"T1", u"team_creater");
  StoreCrew(u"T1", u"u1", u"张三", u"team_member", u"a1");
  StoreCrew(u"T1", u"u2", u"李四", u"team_member", u"a2");
  CalendarCrewSelectMenu* menu = Open(u"T1");
  ASSERT_NE(menu, nullptr);
  const auto custom = [&](int i) {
    return Row(menu, i)->FindSubControl(u"control_custom_header")->IsVisible();
  };
  const auto builtin = [&](int i) {
    return Row(menu, i)->FindSubControl(u"control_default_header")->IsVisible();
  };
  EXPECT_EQ(dynamic_cast<ui::Label*>(Row(menu, 2)->FindSubControl(u"label_content"))->GetText(),
            u"张三(acc_u1)");
  // The first argument says that the whole load failed, and this outweighs the path given for u1:
  // the default header stays. The same entry with true then switches row 2 over.
  menu->OnAvatarsLoaded(false, u"下载失败", {{u"u1", u"a1", false, u"/tmp/u1.png"}});
  EXPECT_FALSE(custom(2));
  menu->OnAvatarsLoaded(true, u"", {{u"u1", u"a1", false, u"/tmp/u1.png"}});
  EXPECT_TRUE(custom(2));
  EXPECT_FALSE(builtin(2));
  EXPECT_FALSE(custom(3)) << "not reported yet";
  // The load as a whole succeeded, yet u2's entry has no path, so its row keeps the default
  // header.
  menu->OnAvatarsLoaded(true, u"", {{u"u2", u"a2", true, u""}});
  EXPECT_FALSE(custom(3));
  EXPECT_TRUE(builtin(3));
}

// The weekday menu.

class WeekdaysMenuTest : public CalendarMenusTest {
 protected:
  // Reports are collected in a list so that a test can tell no report, one report and several
  // apart.
  CalendarShowWeekdaysMenu* Open(int32_t mask) {
    return ShowCalendarShowWeekdaysMenu({10, 10}, mask,
                                        [this](int32_t m) { reported_.push_back(m); });
  }
  static ui::CheckBox* Box(ui::Window* menu, int i) {
    return dynamic_cast<ui::CheckBox*>(menu->FindControl(u"cb_weekday_" + N(i)));
  }
  // Writes bit i of the mask at position i, lowest first, with Monday at 0 and Sunday at 6. The
  // mask 31 (1+2+4+8+16) therefore reads "1111100".
  static std::string Ticks(ui::Window* menu) {
    std::string out;
    for (int i = 0; i < 7; ++i) out += Box(menu, i)->IsSelected() ? '1' : '0';
    return out;
  }
  // A click on box |i| as the pointer gives it.
  void Toggle(ui::Window* menu, int i) {
    ui::CheckBox* box = Box(menu, i);
    // The second argument makes the box raise its event as a click would; the menu learns of the
    // change through that event.
    box->Selected(!box->IsSelected(), true);
    RunUi();
  }
  std::vector<int32_t> reported_;
};

// The menu compares the mask on closing with the one it opened with. For 31 with Saturday ticked,
// 31 + 32 gives 63 and is reported; for 127 with Wednesday toggled twice, 123 goes back to 127 and
// nothing is. The last ticked day can't be unticked: 8 stays 8, and from 0 the first toggle of
// Friday gives 16 while the second is refused, so 16 is reported. Bits above 64 are ignored and
// don't count as a change.
TEST_F(WeekdaysMenuTest, TheMaskIsReportedOnceOnCloseAndOnlyWhenChanged) {
  const struct {
    const char* what;
    int32_t mask;
    std::string ticks;
    std::vector<int> toggles;
    std::vector<int32_t> reported;
  } cases[] = {
      {"all days, no change", 127, "1111111", {}, {}},
      {"weekdays then Saturday", 31, "1111100", {5}, {63}},
      {"the last day stays", 1 << 3, "0001000", {3}, {}},
      {"untick and tick again", 127, "1111111", {2, 2}, {}},
      {"none at first", 0, "0000000", {4, 4}, {1 << 4}},
      {"bits above Sunday", 127 | 128 | 1024, "1111111", {}, {}},
      {"Monday and Sunday, Sunday off", 65, "1000001", {6}, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CalendarShowWeekdaysMenu* menu = Open(c.mask);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Ticks(menu), c.ticks);
    for (int day : c.toggles) Toggle(menu, day);
    // Closing twice is deliberate: the report must come once even when Close is called again
    // before the UI has run.
    menu->Close();
    menu->Close();
    RunUi();
    EXPECT_EQ(reported_, c.reported);
    reported_.clear();
    CloseShown();
  }
}

// The assign-users menu.

class AssignMenuTest : public CalendarMenusTest {
 public:  // the cases' actions call the helpers
  // The values are matched to MemberSelection's fields by position, so a change in that struct's
  // order has to be repeated here. The id serves twice, and the raw name is acc_ plus the id.
  static TeamData::MemberSelection Member(const std::u16string& id, const std::u16string& nickname,
                                          bool selected) {
    return {id, nickname, id, u"acc_" + id, u"", selected};
  }
  // The menu is shown from hand-made members, with no database behind them. The callback gets one
  // comma-joined text of ids, kept in results_.
  AssignUsersMenu* Open(const std::vector<TeamData::MemberSelection>& members,
                        const std::u16string& role = u"team_creater") {
    AssignUsersData data{members, role};
    return ShowAssignUsersMenu(
        {10, 10}, data, [this](const std::u16string& ids) { results_.push_back(Text(ids)); });
  }
  static ui::ListBox* List(ui::Window* menu) {
    return dynamic_cast<ui::ListBox*>(menu->FindControl(u"lb_users"));
  }
  // The listed rows: "id" or "id*" when checked; hidden rows as "-".
  static std::string Rows(ui::Window* menu) {
    // Follows the list's own order, hidden rows included, so a reordering by the search can be
    // seen: "u1 u3 -" means that the row that didn't match went to the end. A hidden row reads "-"
    // whether it is checked or not.
    std::string out;
    ui::ListBox* list = List(menu);
    for (int i = 0; i < list->GetCount(); ++i) {
      auto* row = dynamic_cast<ui::CheckBoxTemplate<ui::Box>*>(list->GetItemAt(i));
      std::string one = row->IsVisible() ? Text(row->GetDataID()) : "-";
      if (row->IsVisible() && row->IsSelected()) one += "*";
      out += (out.empty() ? "" : " ") + one;
    }
    return out;
  }
  // Names the action on offer, not the state: "unselect" is offered once every member is checked.
  static std::string Toggle(ui::Window* menu) {
    return Visible(menu, u"hb_unselect_all") ? "unselect" : "select";
  }
  void ClickRow(ui::Window* menu, int i) {
    auto* row = dynamic_cast<ui::CheckBoxTemplate<ui::Box>*>(List(menu)->GetItemAt(i));
    row->Selected(!row->IsSelected(), true);
    RunUi();
  }
  void Press(ui::Window* menu, const std::u16string& name) {
    menu->FindControl(name)->SendEvent(ui::kEventClick);
    RunUi();
  }
  void Type(ui::Window* menu, const std::u16string& text) {
    dynamic_cast<ui::RichEdit*>(menu->FindControl(u"re_search"))->SetText(text);
    RunUi();
  }
  std::vector<std::string> results_;
};

// The repeated u1 is dropped and the first one wins, keeping both its check mark and its name; the
// label read from row 0 is 张三, not 重复.
TEST_F(AssignMenuTest, MembersShowOnceInOrderAndTheToggleFollowsTheChecks) {
  AssignUsersMenu* menu = Open({Member(u"u1", u"张三", true), Member(u"u2", u"李四", false),
                                Member(u"u1", u"重复", false), Member(u"u3", u"王五", false)});
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Rows(menu), "u1* u2 u3");
  EXPECT_EQ(Toggle(menu), "select");
  ClickRow(menu, 1);
  ClickRow(menu, 2);
  EXPECT_EQ(Rows(menu), "u1* u2* u3*");
  EXPECT_EQ(Toggle(menu), "unselect");
  Press(menu, u"btn_unselect_all");
  EXPECT_EQ(Rows(menu), "u1 u2 u3");
  EXPECT_EQ(Toggle(menu), "select");
  auto* name = dynamic_cast<ui::CheckBox*>(
      dynamic_cast<ui::Box*>(List(menu)->GetItemAt(0))->FindSubControl(u"cb_text"));
  EXPECT_EQ(name->GetText(), u"张三(acc_u1)");
  CloseShown();

  ASSERT_NE(Open({}), nullptr);
  EXPECT_EQ(Toggle(Shown()), "unselect") << "no members: every one is selected";
}

// A search matches the name itself or the pinyin initials, so "zg" finds 中国 and "ls" finds 李四.
// Rows that don't match are hidden behind the matching ones, which keep their order among
// themselves.
TEST_F(AssignMenuTest, SearchKeepsTheOrderAndSelectAllReachesTheHiddenMembers) {
  AssignUsersMenu* menu = Open({Member(u"u1", u"中国", false), Member(u"u2", u"李四", false),
                                Member(u"u3", u"中间", false)});
  ASSERT_NE(menu, nullptr);
  Type(menu, u"zg");
  EXPECT_EQ(Rows(menu), "u1 - -");
  EXPECT_TRUE(Visible(menu, u"btn_clear_search_text"));
  Type(menu, u"中");
  EXPECT_EQ(Rows(menu), "u1 u3 -");
  // u2 is hidden by the search at this moment. Selecting all checks it as well and empties the
  // search, which brings the rows back in their first order.
  Press(menu, u"btn_select_all");
  EXPECT_EQ(Rows(menu), "u1* u2* u3*") << "the search is emptied";
  EXPECT_FALSE(Visible(menu, u"btn_clear_search_text"));
  Type(menu, u"ls");
  Press(menu, u"btn_clear_search_text");
  EXPECT_EQ(Rows(menu), "u1* u2* u3*");
  EXPECT_EQ(menu->shown_user_ids(), (std::vector<std::u16string>{u"u1", u"u2", u"u3"}));
}

// An empty text in the results differs from no result: unticking u1, the one checked member,
// reports "", while an unchanged selection reports nothing. What counts is the final selection, so
// ticking u2 and unticking it again also reports nothing.
TEST_F(AssignMenuTest, ConfirmReportsTheIdsOnlyWhenTheSelectionChanged) {
  const std::vector<TeamData::MemberSelection> some = {
      Member(kAccount, u"我", false), Member(u"u1", u"a", true), Member(u"u2", u"b", false)};
  const struct {
    const char* what;
    std::vector<TeamData::MemberSelection> members;
    // The test is passed in as a pointer to the fixture class. C++ doesn't let a test, being a
    // derived class, reach protected members through such a pointer, so the helpers used here have
    // to be public.
    std::function<void(AssignMenuTest*, ui::Window*)> act;
    std::vector<std::string> results;
  } cases[] = {
      {"unchanged", some, [](AssignMenuTest*, ui::Window*) {}, {}},
      {"none", some, [](AssignMenuTest* t, ui::Window* m) { t->ClickRow(m, 1); }, {""}},
      {"all",
       some,
       [](AssignMenuTest* t, ui::Window* m) { t->Press(m, u"btn_select_all"); },
       {Text(kAccount) + ",u1,u2"}},
      {"changed and back",
       some,
       [](AssignMenuTest* t, ui::Window* m) {
         t->ClickRow(m, 2);
         t->ClickRow(m, 2);
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AssignUsersMenu* menu = Open(c.members);
    ASSERT_NE(menu, nullptr);
    c.act(this, menu);
    Press(menu, u"btn_confirm");
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(results_, c.results);
    results_.clear();
  }
  ASSERT_NE(Open(some), nullptr);
  ClickRow(Shown(), 2);
  Press(Shown(), u"btn_cancel");
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(results_.empty()) << "cancel reports nothing";
}

// The user is stored after u1 yet listed first, under the fixed label instead of the nickname.
// Confirming untouched checks must not turn the stored "all" into a list of today's members, so no
// report may come.
TEST_F(AssignMenuTest, AnItemAssignedToAllOpensEveryMemberCheckedWithTheUserFirst) {
  StoreTeamWithRole(u"T1", u"team_creater");
  StoreCrew(u"T1", u"u1", u"张三", u"team_member");
  StoreCrew(u"T1", kAccount, u"我", u"team_creater");
  StoreCrew(u"T1", u"u2", u"李四", u"team_member");
  TeamTodoItemRecord row = TeamItem(u"i1", u"T1", u"tn1");
  row.notify_user_ids = u"all";
  row.over_user_ids = u"";
  Store(row);
  AssignUsersData data;
  // The member list is read from the database here, so the team, its crew and the item must be
  // stored before this call.
  ASSERT_TRUE(LoadAssignableUsers(Team(u"T1", u"i1"), &data));
  AssignUsersMenu* menu = ShowAssignUsersMenu(
      {10, 10}, data, [this](const std::u16string& ids) { results_.push_back(Text(ids)); });
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Rows(menu), Text(kAccount) + "* u1* u2*");
  auto* first = dynamic_cast<ui::Box*>(List(menu)->GetItemAt(0));
  EXPECT_EQ(dynamic_cast<ui::CheckBox*>(first->FindSubControl(u"cb_text"))->GetText(), u"我自己");
  Press(menu, u"btn_confirm");
  EXPECT_TRUE(results_.empty()) << "\"all\" stays";
}

TEST_F(AssignMenuTest, AvatarsThatFailKeepTheDefaultHeader) {
  AssignUsersMenu* menu = Open({Member(u"u1", u"a", false), Member(u"u2", u"b", false)});
  ASSERT_NE(menu, nullptr);
  const auto custom = [&](int i) {
    return dynamic_cast<ui::Box*>(List(menu)->GetItemAt(i))
        ->FindSubControl(u"control_custom_header")
        ->IsVisible();
  };
  // As in the member menu, a failed load outweighs the path it carries. The later success names u2
  // alone, so u1 still has the default header after it.
  menu->OnAvatarsLoaded(false, u"下载失败", {{u"u1", u"a1", false, u"/tmp/u1.png"}});
  EXPECT_FALSE(custom(0));
  menu->OnAvatarsLoaded(true, u"", {{u"u2", u"a2", false, u"/tmp/u2.png"}});
  EXPECT_FALSE(custom(0));
  EXPECT_TRUE(custom(1));
}

// The contacts menus.

TEST_F(CalendarMenusTest, TheContactsMemberMenuFollowsTheViewerAndTheRow) {
  // The entries depend on both roles. Removing is live for the creator and for a manager acting on
  // a plain member; otherwise it is greyed. A row of the creator has no entries for any viewer,
  // though the menu itself is still created and not null.
  const struct {
    std::u16string viewer;
    std::u16string member;
    std::string entries;
  } cases[] = {
      {u"team_creater", u"team_member", "me_set_manager me_remove"},
      {u"team_creater", u"team_manager", "me_set_member me_remove"},
      {u"team_creater", u"team_creater", ""},
      {u"team_manager", u"team_member", "me_remove"},
      {u"team_manager", u"team_manager", "me_remove_disabled"},
      {u"team_manager", u"team_creater", ""},
      {u"team_member", u"team_member", "me_remove_disabled"},
      {u"team_member", u"team_manager", "me_remove_disabled"},
      {u"team_member", u"team_creater", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.viewer + u" on " + c.member));
    // T1 is stored again for each case with another role for the viewer, so the previous row has
    // to go first.
    Exec("DELETE FROM teams");
    StoreTeamWithRole(u"T1", c.viewer);
    ASSERT_NE(ShowContactManageCrewMenu({10, 10}, 100, u"T1", c.viewer, c.member, Choice()),
              nullptr);
    EXPECT_EQ(TakeEntries(), c.entries);
  }
  // A greyed twin reports the entry's value.
  StoreTeamWithRole(u"T2", u"team_member");
  ASSERT_NE(
      ShowContactManageCrewMenu({10, 10}, 100, u"T2", u"team_member", u"team_member", Choice()),
      nullptr);
  Click(u"me_remove_disabled");
  // The twin hands on the same value as the live entry, so the caller can't tell from the value
  // that the entry was greyed.
  EXPECT_EQ(TakeChoices(), std::vector<int>{kContactCrewRemove});
}

TEST_F(CalendarMenusTest, TheContactsTeamMenuFollowsTheRightsAndLeavingTheRole) {
  // The creator has all the rights and no me_leave; the manager and a role the menu doesn't know
  // both get every right greyed and a live me_leave.
  const struct {
    std::u16string role;
    std::string entries;
  } cases[] = {
      {u"team_creater",
       "me_invite me_delete_team me_disband_team me_transfer_team me_rename_team "
       "me_modify_password me_default_team_role"},
      {u"team_manager",
       "me_invite_disabled me_delete_team_disabled me_disband_team_disabled "
       "me_transfer_team_disabled me_rename_team_disabled me_modify_password_disabled "
       "me_default_team_role_disabled me_leave"},
      {u"unknown",
       "me_invite_disabled me_delete_team_disabled me_disband_team_disabled "
       "me_transfer_team_disabled me_rename_team_disabled me_modify_password_disabled "
       "me_default_team_role_disabled me_leave"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Text(c.role));
    Exec("DELETE FROM teams");
    StoreTeamWithRole(u"T1", c.role);
    ASSERT_NE(ShowContactManageTeamMenu({10, 10}, 100, u"T1", c.role, Choice()), nullptr);
    EXPECT_EQ(TakeEntries(), c.entries);
  }
  // The values run from 0 to 7 in the order of the entries. T1 is still stored with the role
  // u"unknown" from the last case above, which matches the role passed here and gives a menu that
  // shows all eight of these names.
  const struct {
    std::u16string name;
    int value;
  } clicks[] = {{u"me_invite_disabled", 0},
                {u"me_delete_team_disabled", 1},
                {u"me_disband_team_disabled", 2},
                {u"me_transfer_team_disabled", 3},
                {u"me_rename_team_disabled", 4},
                {u"me_modify_password_disabled", 5},
                {u"me_default_team_role_disabled", 6},
                {u"me_leave", 7}};
  for (const auto& c : clicks) {
    ASSERT_NE(ShowContactManageTeamMenu({10, 10}, 100, u"T1", u"unknown", Choice()), nullptr);
    Click(c.name);
    EXPECT_EQ(TakeChoices(), std::vector<int>{c.value}) << Text(c.name);
  }
}

}  // namespace
}  // namespace zettrapad::test
