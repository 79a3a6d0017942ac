// What to-do rows say: states, button words, dates in words and colour,
// people by name, assignment badges, export times, the repeat and reminder
// descriptions; and the team members those names come from.
#include "src/module/data/todo_item_data/todo_item_texts.h"

#include <gtest/gtest.h>

#include "src/module/data/team_data/team_members.h"
#include "src/module/data/todo_item_data/todo_item_details.h"
#include "src/tool/text_searcher.h"
#include "tests/src/module/data/todo_item_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad::test {
namespace {

// Records what the team manager was asked and answers success.
class FakeTeamExManager : public DecisionManagerForTeamExPort {
 public:
  // The vector is borrowed, not owned. It has to outlive this object, because both overrides
  // append to it.
  explicit FakeTeamExManager(std::vector<std::string>* events) : events_(events) {}
  void ModifyCrewRole(const ResultCallbackList& callbacks,
                      const TeamCrewRoleChange& change) override {
    // The old role is recorded with the new one. Callers of ModifyCrewRole name only the new role,
    // so the text before ">" proves that the stored role was looked up first.
    events_->push_back("modify role " + Text(change.crew_id) + " " + Text(change.previous_role) +
                       ">" + Text(change.new_role));
    // The call is logged at once, but the answer is posted and reaches the callbacks only when the
    // test runs the UI loop. The expected event order relies on this gap.
    PostResultToList(callbacks, true, u"操作成功");
  }
  void RemoveCrews(const ResultCallbackList& callbacks, const std::u16string& team_id,
                   const std::vector<std::u16string>& crew_ids) override {
    std::string ids;
    // Each id brings its own leading space, so ids c-wu and c-li for team T give "remove crews T
    // c-wu c-li", in the order received.
    for (const auto& id : crew_ids) ids += " " + Text(id);
    events_->push_back("remove crews " + Text(team_id) + ids);
    PostResultToList(callbacks, true, u"操作成功");
  }

 private:
  std::vector<std::string>* events_;
};

class TodoItemTextsTest : public TodoItemTest {
 protected:
  void SetUp() override {
    TodoItemTest::SetUp();
    // Starts with no members, so the lists and counts in the tests come only from
    // StoreTeamWithMembers.
    Exec("DELETE FROM crews");
    RegisterDecisionManagerPort(&team_manager_);
  }
  void TearDown() override {
    // The port is withdrawn here because team_manager_ is destroyed after TearDown, and a pointer
    // left registered would dangle. The cast is needed since a bare nullptr does not say which
    // port type is meant.
    RegisterDecisionManagerPort(static_cast<DecisionManagerForTeamExPort*>(nullptr));
    TodoItemTest::TearDown();
  }

  // Team T where the signed-in user has |my_role|; members "me" (the user),
  // "li" (nickname Li) and "wu" (no nickname).
  static void StoreTeamWithMembers(const std::u16string& my_role) {
    TeamRecord team;
    team.team_id = u"T";
    team.team_name = u"团队T";
    // The user's role is stored twice, here and in the crew row c-me below. Both take |my_role| so
    // that they agree; a test that changes the role later has to update both tables.
    team.my_team_role = my_role;
    // ASSERT_TRUE leaves only this helper. After a failed insert the test is marked as failed, but
    // its body still carries on.
    ASSERT_TRUE(Db().InsertTeam({team}));
    ASSERT_TRUE(
        Db().InsertCrew({Crew(u"c-me", kAccount, u"", u"me", u"13800000000", my_role),
                         Crew(u"c-li", u"li", u"Li", u"li_name", u"13812345678", u"team_member"),
                         Crew(u"c-wu", u"wu", u"", u"wu_name", u"13987654321", u"team_manager")}));
  }
  // All six parameters have the same type, so the compiler won't notice a swap. The order is crew
  // id, user id, nickname, user name, account, role.
  static CrewRecord Crew(const std::u16string& crew_id, const std::u16string& user_id,
                         const std::u16string& nickname, const std::u16string& username,
                         const std::u16string& raw, const std::u16string& role) {
    CrewRecord crew;
    crew.crew_id = crew_id;
    crew.team_id = u"T";
    crew.team_role = role;
    crew.user_id = user_id;
    crew.nickname = nickname;
    crew.username = username;
    crew.raw_username = raw;
    return crew;
  }
  // An open personal item, held in memory only. The leading false in the id marks it as not
  // belonging to a team; tests switch on just the fields they need.
  static TodoItemData::ItemCommonExData Item() {
    TodoItemData::ItemCommonExData item;
    item.item = ItemIdInfoType{false, u"a", u"", u""};
    item.done = u"off";
    item.closed = u"off";
    return item;
  }
  // Both arguments are comma-separated user ids: those the item is assigned to, and those who have
  // finished their part. |assigned| may also be "all" for the whole team.
  static TodoItemData::ItemCommonExData TeamTodo(const std::u16string& assigned,
                                                 const std::u16string& over) {
    TodoItemData::ItemCommonExData item = Item();
    item.item = ItemIdInfoType{true, u"", u"T", u"t"};
    item.notify_user_ids = assigned;
    item.over_user_ids = over;
    return item;
  }

  // Fixes the zone, so that the expected dates and clock times do not depend on the machine
  // running the test.
  ScopedTimeZone zone_{kZoneShanghai};
  // events_ is inherited from the base fixture, so it is built before this member and destroyed
  // after it, which keeps the borrowed pointer valid.
  FakeTeamExManager team_manager_{&events_};
};

TEST_F(TodoItemTextsTest, CountsAndMemberNames) {
  EXPECT_EQ(Text(FormatCountText(99)), "99");
  EXPECT_EQ(Text(FormatCountText(100)), "99+");
  // Only the upper end is capped; a negative count is printed as it is.
  EXPECT_EQ(Text(FormatCountText(-1)), "-1");

  StoreTeamWithMembers(u"team_member");
  TeamCrewData li, wu, me;
  // The two lookups take different keys: GetTeamCrew wants a team and a user id ("li"),
  // GetCrewById wants a crew id ("c-wu").
  ASSERT_TRUE(GetTeamCrew(u"T", u"li", &li));
  ASSERT_TRUE(GetCrewById(u"c-wu", &wu));
  ASSERT_TRUE(GetTeamCrew(u"T", kAccount, &me));
  EXPECT_TRUE(IsCrewManager(wu) && IsCrewMember(li));
  EXPECT_EQ(Text(GetCrewDisplayName(wu)), "13987654321") << "not the creator: the account";
  EXPECT_EQ(Text(GetCrewDisplayName(li)), "Li");
  EXPECT_EQ(Text(GetCrewDisplayName(me)), "我自己");
  // The viewer's role is passed in here, so the creator's view can be checked while the stored
  // role is still team_member. The creator gets the full number; a member gets it with the middle
  // four digits starred.
  EXPECT_EQ(Text(GetMemberDisplayName(li, u"team_creater")), "Li(13812345678)");
  EXPECT_EQ(Text(GetMemberDisplayName(li, u"team_member")), "Li(138****5678)");
  EXPECT_EQ(Text(GetCrewAccountText(li, u"team_member")), "li_name");
  EXPECT_EQ(Text(GetCrewAccountText(li, u"team_creater")), "13812345678");
  std::vector<TeamCrewData> others;
  EXPECT_FALSE(GetOtherCrewsIfCreator(u"T", &others)) << "not the creator";

  // The role changes in both tables, as StoreTeamWithMembers wrote it to both.
  Exec("UPDATE teams SET my_team_role='team_creater'");
  Exec("UPDATE crews SET team_role='team_creater' WHERE crew_id='c-me'");
  // wu was loaded before the role changed and still gives a different name now, so the viewer's
  // role is read at call time and is not carried in the crew data.
  EXPECT_EQ(Text(GetCrewDisplayName(wu)), "wu_name") << "the creator sees the user name";
  Exec("UPDATE crews SET username='' WHERE crew_id='c-wu'");
  // Loaded again to pick up the emptied user name. With neither nickname nor user name left, the
  // creator's view falls back to the masked account.
  ASSERT_TRUE(GetCrewById(u"c-wu", &wu));
  EXPECT_EQ(Text(GetCrewDisplayName(wu)), "139****4321");
  ASSERT_TRUE(GetOtherCrewsIfCreator(u"T", &others));
  // Three members are stored and the user is left out, which leaves li and wu.
  EXPECT_EQ(others.size(), 2u);

  TextSearcher searcher;
  EXPECT_TRUE(AddMemberToSearcher(li, &searcher));
  TextSearcher::ResultMap found;
  searcher.Search(u"Li", &found);
  // Hits are keyed by user id, "li", not by crew id, "c-li".
  EXPECT_EQ(found.count(u"li"), 1u);

  // The rows are still in the database. The lookups below fail only because a guest is now signed
  // in.
  SetGuest(true);
  std::u16string role;
  EXPECT_FALSE(GetTeamCrew(u"T", u"li", &li));
  EXPECT_FALSE(GetCrewById(u"c-li", &li));
  EXPECT_FALSE(GetTeamCrews(u"T", &others));
  EXPECT_FALSE(GetMyTeamRole(u"T", &role));
}

TEST_F(TodoItemTextsTest, MemberChangesGoToTheTeamManagerOnlyWhenNeeded) {
  StoreTeamWithMembers(u"team_creater");
  // These four requests are settled without the manager: the creator role cannot be given this
  // way, c-li already has the role asked for, and c-missing is not stored. The removal list is
  // empty once the user's own entry and unknown ids are dropped, which counts as success.
  ModifyCrewRole(u"team_creater", u"c-li", Recorder("to creator"));
  ModifyCrewRole(u"team_member", u"c-li", Recorder("same role"));
  ModifyCrewRole(u"team_manager", u"c-missing", Recorder("unknown"));
  RemoveTeamCrews({kAccount, u"c-me", u"c-gone"}, u"T", Recorder("only myself"));
  EXPECT_TRUE(events_.empty()) << "nothing is answered inside the call";
  ModifyCrewRole(u"team_manager", u"c-li", Recorder("promote"));
  // The user's own crew is dropped from the middle of the list, and the other two keep their
  // order.
  RemoveTeamCrews({u"c-wu", u"c-me", u"c-li"}, u"T", Recorder("remove"));
  RunUi();
  // The two manager calls come first because they are logged inside the call. The six answers
  // follow in the order of the requests, whether or not the manager was involved.
  EXPECT_EQ(events_, (std::vector<std::string>{
                         "modify role c-li team_member>team_manager",
                         "remove crews T c-wu c-li",
                         "to creator false 内部错误",
                         "same role true 操作成功",
                         "unknown false 获取数据失败",
                         "only myself true 操作成功",
                         "promote true 操作成功",
                         "remove true 操作成功",
                     }));
}

TEST_F(TodoItemTextsTest, StatesAndWords) {
  auto item = Item();
  EXPECT_EQ(Text(GetTodoItemDoActionText(item)), "完成该事项");
  item.closed = u"on";
  EXPECT_EQ(Text(GetTodoItemDoActionText(item)), "取消放弃");
  EXPECT_TRUE(IsTodoItemFinished(item));
  // closed is still "on" here, so this also shows that done takes precedence over closed when the
  // wording is chosen.
  item.done = u"on";
  EXPECT_EQ(Text(GetTodoItemDoActionText(item)), "取消完成");

  const DateIdInfo today{2024, 5, 15};
  // Days up to two away from today get a word. Further off, the year is dropped if it is today's:
  // 2024-05-18 gives "05-18", while 2023-05-18 stays whole. A lunar pattern turns the date into
  // its lunar day, and a time after the date is ignored.
  const struct {
    const char16_t* pattern;
    const char16_t* constant_at;
    std::string label;
  } dates[] = {
      {u"every_day", u"2024-05-13 08:00:00", "前天"},
      {u"every_day", u"2024-05-14", "昨天"},
      {u"once", u"2024-05-15", "今天"},
      {u"once", u"2024-05-16", "明天"},
      {u"once", u"2024-05-17", "后天"},
      {u"once", u"2024-05-18", "05-18"},
      {u"once", u"2023-05-18", "2023-05-18"},
      {u"every_lunar_year", u"2025-01-29", "2025年正月初一"},
  };
  for (const auto& c : dates) {
    auto dated = Item();
    dated.constant_pattern = c.pattern;
    dated.constant_at = c.constant_at;
    EXPECT_EQ(Text(GetTodoItemDateLabel(dated, today)), c.label) << Text(c.constant_at);
  }

  // Starts as true, so the first pass fails unless the call itself writes false.
  bool has = true;
  std::u16string label;
  for (const char16_t* pattern : {u"", u"every_hour"}) {
    item.constant_pattern = pattern;
    GetTodoItemRepeatLabel(item, &has, &label);
    EXPECT_FALSE(has);
    EXPECT_TRUE(label.empty());
  }
  // The item is still done and closed, yet it gets a label: this label follows the pattern alone,
  // unlike BuildTodoRepeatDescription, which reports no repeat for a finished item.
  item.constant_pattern = u"every_week";
  GetTodoItemRepeatLabel(item, &has, &label);
  EXPECT_TRUE(has);
  EXPECT_EQ(Text(label), "每周");
}

TEST_F(TodoItemTextsTest, PeopleByName) {
  StoreTeamWithMembers(u"team_member");
  auto item = Item();
  item.creater_id = kAccount;
  item.creater_username = u"me";
  item.creater_nickname = u"Nick";
  EXPECT_EQ(Text(GetTodoItemCreatorName(item)), "Nick") << "a nickname wins, even my own";
  item.creater_nickname.clear();
  EXPECT_EQ(Text(GetTodoItemCreatorName(item)), "我自己");
  // li is a member of team T, but a personal item has no team to look him up in, so the item's own
  // user name is used and masked.
  item.creater_id = u"li";
  item.creater_username = u"13812345678";
  EXPECT_EQ(Text(GetTodoItemCreatorName(item)), "138****5678") << "personal: masked";
  auto team = TeamTodo(u"", u"");
  team.creater_id = u"li";
  team.creater_username = u"13812345678";
  EXPECT_EQ(Text(GetTodoItemCreatorName(team)), "li_name") << "a member, as the viewer sees it";
  // Someone who is not in the team falls back to the user name kept in the item, masked. Once that
  // is empty too, the name is empty rather than a placeholder.
  team.creater_id = u"stranger";
  EXPECT_EQ(Text(GetTodoItemCreatorName(team)), "138****5678");
  team.creater_username.clear();
  EXPECT_EQ(Text(GetTodoItemCreatorName(team)), "");

  team.doer_username = u"13812345678";
  team.doer_id = u"li";
  EXPECT_EQ(Text(GetTodoItemDoerName(team)), "") << "an open item has no doer";
  team.done = u"on";
  EXPECT_EQ(Text(GetTodoItemDoerName(team)), "li_name");
}

TEST_F(TodoItemTextsTest, AssignmentBadges) {
  TodoItemSummary summary;
  GetTodoItemSummary(TeamTodo(u"all", u""), &summary);
  EXPECT_TRUE(summary.is_assigned && summary.assigned_to_me);
  EXPECT_EQ(Text(summary.assignee_text), "全部人");
  // The same summary is reused on purpose: assigned_to_me was true after the first call and must
  // be reset by this one.
  GetTodoItemSummary(TeamTodo(u"x,y", u""), &summary);
  EXPECT_EQ(Text(summary.assignee_text), "2人");
  EXPECT_FALSE(summary.assigned_to_me);
  auto repeating = Item();
  repeating.constant_pattern = u"every_day";
  repeating.constant_at = u"2024-05-15 09:00:00";
  repeating.notify_sms = u"on";
  GetTodoItemSummary(repeating, &summary);
  EXPECT_TRUE(summary.has_repeat && summary.reminder_on && !summary.reminder_off);
  EXPECT_TRUE(summary.has_date && summary.has_time);
  EXPECT_FALSE(summary.is_assigned);

  // If the viewer is assigned, only the viewer's own part counts; otherwise all assignees must
  // have finished, in whatever order they are listed. An item with no assignees is never over,
  // though nobody is left to wait for.
  const struct {
    const char* name;
    TodoItemData::ItemCommonExData item;
    bool over;
  } cases[] = {
      {"a viewer, one of two finished", TeamTodo(u"x,y", u"x"), false},
      {"a viewer, both finished", TeamTodo(u"x,y", u"y,x"), true},
      {"my part finished", TeamTodo(u"x," + kAccount, kAccount), true},
      {"my part open", TeamTodo(u"x," + kAccount, u"x"), false},
      {"not assigned", TeamTodo(u"", u""), false},
      {"personal", Item(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTodoItemAssignmentOver(c.item), c.over) << c.name;
}

TEST_F(TodoItemTextsTest, AssignableUsersPutTheUserFirstAndMarkTheAssignees) {
  StoreTeamWithMembers(u"team_manager");
  auto stored = [](const std::u16string& id, const std::u16string& assigned) {
    TeamTodoItemRecord item = TeamItem(id, u"T", u"tn");
    item.notify_user_ids = assigned;
    Store(item);
  };
  stored(u"some", u"wu");
  stored(u"everyone", u"all");
  stored(u"nobody", u"");
  // Writes the members as user ids in list order with "+" after each selected one, so a single
  // comparison checks order and selection. EXPECT is used because ASSERT cannot return from a
  // function with a result.
  auto members = [](const std::u16string& id) {
    AssignUsersData data;
    EXPECT_TRUE(LoadAssignableUsers(Team(u"T", id), &data)) << Text(id);
    EXPECT_EQ(Text(data.my_team_role), "team_manager");
    std::string out;
    for (const TeamData::MemberSelection& member : data.members) {
      out += (out.empty() ? "" : " ") + Text(member.user_id) + (member.selected ? "+" : "");
    }
    return out;
  };
  const std::string me = Text(kAccount);
  // The user leads the list even when not assigned, and being assigned does not move wu forward.
  EXPECT_EQ(members(u"some"), me + " li wu+");
  EXPECT_EQ(members(u"everyone"), me + "+ li+ wu+");
  EXPECT_EQ(members(u"nobody"), me + " li wu");

  stored(u"done", u"wu");
  stored(u"abandoned", u"wu");
  Exec("UPDATE team_todo_items SET done='on' WHERE remote_item_id='done'");
  Exec("UPDATE team_todo_items SET closed='on' WHERE remote_item_id='abandoned'");
  Store(UserItem(u"mine", u"n1"));
  const struct {
    const char* name;
    ItemIdInfoType item;
  } refused[] = {
      {"done", Team(u"T", u"done")},
      {"abandoned", Team(u"T", u"abandoned")},
      {"personal", User(u"mine")},
      {"gone", Team(u"T", u"gone")},
  };
  AssignUsersData data;
  for (const auto& c : refused) EXPECT_FALSE(LoadAssignableUsers(c.item, &data)) << c.name;
  // The crew rows stay, and item "some" loaded earlier, so the missing team row is what makes this
  // call fail.
  Exec("DELETE FROM teams");
  EXPECT_FALSE(LoadAssignableUsers(Team(u"T", u"some"), &data)) << "the team is unknown";
  EXPECT_TRUE(data.members.empty()) << "nothing filled on failure";
}

TEST_F(TodoItemTextsTest, DescriptionColoursAndTimes) {
  const DateIdInfo today{2024, 5, 15};
  ItemSettingMemberFilter filter;
  filter.is_user = true;
  // With 2024-05-15 as today, a past date is red, tomorrow is blue and a date three days ahead is
  // gray.
  const struct {
    const char* name;
    const char16_t* constant_at;
    bool done;
    std::string text, color;
  } cases[] = {
      {"yesterday", u"2024-05-14 09:30:00", false, "昨天", "item_description_text_color_red"},
      {"tomorrow", u"2024-05-16 09:30:00", false, "明天", "item_description_text_color_blue"},
      {"in three days", u"2024-05-18 09:30:00", false, "05-18", "item_description_text_color_gray"},
  };
  for (const auto& c : cases) {
    auto item = Item();
    item.constant_pattern = u"every_day";
    item.constant_at = c.constant_at;
    item.notify_desktop_popup = u"on";
    const TodoItemDescription d = GetTodoItemDescription(filter, item, today);
    EXPECT_TRUE(d.show_date) << c.name;
    EXPECT_EQ(Text(d.date_text), c.text) << c.name;
    EXPECT_EQ(Text(d.color_key), c.color) << c.name;
    EXPECT_TRUE(d.show_time) << c.name;
    EXPECT_EQ(Text(d.time_text), "09:30") << c.name;
  }
  // Finished yesterday with a reminder on: an open item dated yesterday would be red and show its
  // time, but a done one is gray and shows none.
  auto done = Item();
  done.done = u"on";
  // Item times are in microseconds while T gives seconds, so the product is formed in 64 bits.
  done.done_at = T(2024, 5, 14, 8) * int64_t{1000000};
  done.notify_sms = u"on";
  const TodoItemDescription d = GetTodoItemDescription(filter, done, today);
  EXPECT_EQ(Text(d.color_key), "item_description_text_color_gray");
  EXPECT_FALSE(d.show_time);
  EXPECT_FALSE(GetTodoItemDescription(filter, Item(), today).show_date) << "no repeat, open";

  std::u16string created, finished;
  bool out_of_range = true;
  done.create_at = T(2020, 1, 2, 3, 4) * int64_t{1000000};
  GetTodoItemExportTimes(done, &created, &out_of_range, &finished);
  EXPECT_EQ(Text(created), "2020-01-02");
  EXPECT_FALSE(out_of_range);
  EXPECT_EQ(Text(finished), "2024-05-14 08:00");
  // One second past 4102415999 is enough to raise the flag. The finish text is then left
  // untouched, which the preset "kept" makes visible.
  done.done_at = (int64_t{4102415999} + 1) * 1000000;
  finished = u"kept";
  GetTodoItemExportTimes(done, &created, &out_of_range, &finished);
  EXPECT_TRUE(out_of_range);
  EXPECT_EQ(Text(finished), "kept");
  const TodoItemDateTime at = GetTodoItemCreateDateTime(done);
  // Packs 03:04 into one number, 3 * 100 + 4 = 304. The out-of-range finish time has no effect on
  // the creation time.
  EXPECT_EQ(at.hour * 100 + at.minute, 304);
}

TEST_F(TodoItemTextsTest, RepeatAndReminderDescriptions) {
  auto weekly = Item();
  weekly.constant_pattern = u"every_week";
  // Bit 0 is Monday and bit 6 Sunday, so this mask reads "周一/周日". The masks below also start at
  // one: month bits 0 and 6 are January and July, day bits 0 and 14 the 1st and the 15th.
  weekly.constant_days_of_week = 1 | (1 << 6);
  weekly.constant_over_pattern = u"times";
  weekly.constant_times = 5;
  auto monthly = Item();
  monthly.constant_pattern = u"every_month";
  monthly.constant_months_of_year = 1 | (1 << 6);
  monthly.constant_days_of_month = 1 | (1 << 14);
  monthly.constant_over_pattern = u"times";
  // The unit of the count depends on the repeat: with months picked, 2 is read as two years,
  // whereas the weekly 5 means weeks and the daily 5 means occurrences.
  monthly.constant_times = 2;
  auto daily = Item();
  daily.constant_pattern = u"every_day";
  daily.constant_year_from = 2024;
  daily.constant_month_from = 5;
  daily.constant_day_from = 1;
  daily.constant_over_pattern = u"times";
  daily.constant_times = 5;
  auto lunar = Item();
  lunar.constant_pattern = u"every_lunar_year";
  // An entry that cannot be read is skipped and does not fail the whole description; the other two
  // still come out as lunar days.
  lunar.constant_days_of_year = u"01-01 bad 08-15";
  auto once = Item();
  once.constant_pattern = u"once";
  // The month and day are not zero-padded on purpose: the output is normalised to "2024-05-06" and
  // the time is dropped.
  once.constant_at = u"2024-5-6 10:00:00";
  auto bad_end = weekly;
  bad_end.constant_over_pattern = u"sometime";
  auto finished = weekly;
  finished.done = u"on";
  // |ok| is the return value and |has| the output flag. They differ for a finished item, which is
  // handled successfully but has nothing to describe, while an unknown end pattern is a failure.
  const struct {
    const char* name;
    TodoItemData::ItemCommonExData item;
    bool ok, has;
    std::string text;
  } cases[] = {
      {"weekly", weekly, true, true, "每周重复|周一/周日重复|5周后结束"},
      {"monthly", monthly, true, true, "每月重复|1/7月重复|1/15号重复|2年后结束"},
      {"daily", daily, true, true, "每日重复|2024年05月01日开始|5次后结束"},
      {"lunar", lunar, true, true, "每年重复|正月初一|八月十五"},
      {"once", once, true, true, "单次重复|2024-05-06"},
      {"unknown end", bad_end, false, false, ""},
      {"finished", finished, true, false, ""},
  };
  for (const auto& c : cases) {
    bool has = false;
    TodoRepeatDescription d;
    EXPECT_EQ(BuildTodoRepeatDescription(&has, &d, c.item), c.ok) << c.name;
    // After a failure the outputs are not looked at, so nothing is promised about them.
    if (!c.ok) continue;
    EXPECT_EQ(has, c.has) << c.name;
    std::string text = has ? Text(d.title) : "";
    for (const auto& line : d.lines) text += "|" + Text(line);
    EXPECT_EQ(text, c.text) << c.name;
  }

  auto notify = Item();
  notify.notify_sms = u"on";
  notify.notify_hour = 7;
  notify.notify_minute = 5;
  // The list is ordered by how early the reminder comes, not as stored: "right", 10m, 1h. The 5m
  // here and the custom 15m do not appear in it.
  notify.notify_predefined_aheads = u"1h right 10m 5m";
  notify.notify_custom_aheads = u"15m";
  bool has = false;
  TodoNotifyDescription d;
  BuildTodoNotifyDescription(&has, &d, notify);
  ASSERT_TRUE(has);
  EXPECT_EQ(Text(d.time), "07:05");
  EXPECT_EQ(Text(d.ways), "短信");
  std::string aheads;
  for (const auto& a : d.aheads) aheads += Text(a) + ",";
  EXPECT_EQ(aheads, "准时,提前10分钟,提前1小时,");
  notify.notify_desktop_popup = u"on";
  notify.notify_mobile_popup = u"on";
  BuildTodoNotifyDescription(&has, &d, notify);
  // The ways have a fixed order, desktop, app, SMS, even though SMS was switched on first.
  EXPECT_EQ(Text(d.ways), "电脑弹窗+app通知+短信");
  // The reminder's date, as the rows name it, before its time unless it is today's.
  const DateIdInfo today{2026, 12, 31};
  // The clock part comes from notify_hour and notify_minute, the day from constant_at. The last
  // day of the year is today, so 2027-01-01 checks that "明天" wins over printing a date from
  // another year.
  const std::pair<const char16_t*, std::string> dated[] = {
      {u"", "07:05"},
      {u"2026-12-31", "07:05"},
      {u"2027-01-01", "明天 07:05"},
      {u"2030-01-05", "2030-01-05 07:05"},
  };
  for (const auto& [constant_at, time] : dated) {
    notify.constant_pattern = *constant_at ? u"once" : u"";
    notify.constant_at = constant_at;
    BuildTodoNotifyDescription(&has, &d, notify, today);
    EXPECT_EQ(Text(d.time), time) << Text(constant_at);
  }
  // The reminder is still switched on and |has| is still true from the loop, so only the closed
  // state can turn it to false.
  notify.closed = u"on";
  BuildTodoNotifyDescription(&has, &d, notify);
  EXPECT_FALSE(has);
}

}  // namespace
}  // namespace zettrapad::test
