#include <algorithm>
#include <ctime>
#include <functional>

#include "tests/src/module/decision/team_list_ops_fixture.h"

namespace zettrapad::test {
namespace {

int64_t LocalSeconds(int year, int month, int day, int hour, int minute) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

class TeamTimeAxisManagerTest : public TeamListOpsTest {
 protected:
  void SetUp() override {
    TeamListOpsTest::SetUp();
    note_ = TimeAxisNoteWith({u"一", u"二"});
    ASSERT_FALSE(note_.empty());
    items_ = ItemIds("team_timeaxis_items", note_);
    ASSERT_EQ(items_.size(), 2u);
  }

  TeamTimeAxisItemNewContent NewItem(int year, int month, int day, bool popup) {
    TeamTimeAxisItemNewContent item;
    item.team_id = team_;
    item.remote_note_id = note_;
    item.content = Content(u"三");
    item.priority = u"ui";
    item.remind_sms = item.remind_mobile_popup = u"off";
    item.remind_desktop_popup = popup ? u"on" : u"off";
    item.remind_year = year;
    item.remind_month = month;
    item.remind_day = day;
    item.remind_hour = 9;
    item.remind_minute = 30;
    item.remind_user_ids = u"u1";
    item.create_at = 500;
    return item;
  }
  std::vector<std::string> Row(const std::string& id, const std::string& columns) {
    return Raw("SELECT " + columns + " FROM team_timeaxis_items WHERE remote_item_id='" + id + "'");
  }
  TeamTimeAxisItemRemind Remind(int year, bool popup) {
    TeamTimeAxisItemRemind remind;
    remind.remind_sms = remind.remind_mobile_popup = u"off";
    remind.remind_desktop_popup = popup ? u"on" : u"off";
    remind.remind_year = year;
    remind.remind_month = 3;
    remind.remind_day = 4;
    remind.remind_hour = 5;
    remind.remind_minute = 6;
    remind.remind_user_ids = u"u1";
    remind.next_remind_at = remind.complete_at = 12345;  // recomputed from the fields
    return remind;
  }

  std::u16string note_;
  std::vector<std::string> items_;
};

// What the service answered is stored, with its reminder times in seconds.
TEST_F(TeamTimeAxisManagerTest, CreatedItemsTakeTheAnswersIdAndReminderTimes) {
  const struct {
    const char* name;
    int year, month, day;
    bool popup;
    int64_t next, complete;
  } cases[] = {
      {"all channels off", 2031, 5, 6, false, 0, LocalSeconds(2031, 5, 6, 9, 30)},
      {"a desktop pop-up", 2031, 5, 6, true, LocalSeconds(2031, 5, 6, 9, 30),
       LocalSeconds(2031, 5, 6, 9, 30)},
      {"a past date", 2001, 5, 6, true, 0, LocalSeconds(2001, 5, 6, 9, 30)},
      {"31 April", 2031, 4, 31, true, 0, 0},
      {"29 February of a common year", 2023, 2, 29, true, 0, 0},
      {"29 February of a leap year", 2028, 2, 29, true, LocalSeconds(2028, 2, 29, 9, 30),
       LocalSeconds(2028, 2, 29, 9, 30)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    const std::vector<std::string> before = ItemIds("team_timeaxis_items", note_);
    TimeAxis().ChunkCreate({Recorder("a"), Recorder("b")},
                           NewItem(c.year, c.month, c.day, c.popup));
    Serve();
    EXPECT_EQ(events_, (std::vector<std::string>{"a true 操作成功", "b true 操作成功"}));
    std::vector<std::string> after = ItemIds("team_timeaxis_items", note_);
    ASSERT_EQ(after.size(), before.size() + 1);
    std::erase_if(after, [&](const std::string& id) { return std::ranges::count(before, id) > 0; });
    ASSERT_EQ(after.size(), 1u);
    const std::string id = after[0];
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(Row(id, "team_id, priority, remind_user_ids, delete_at, next_remind_at, complete_at"),
              std::vector<std::string>{Text(team_) + "|ui|u1|0|" + std::to_string(c.next) + "|" +
                                       std::to_string(c.complete)});
  }
  EXPECT_TRUE(LogRows().empty()) << "team changes write no operation-log row";
}

TEST_F(TeamTimeAxisManagerTest, CreateChecksTheNoteAndStoresNothingRefused) {
  Exec("UPDATE team_timeaxis_notes SET delete_at=9");
  TimeAxis().ChunkCreate({Recorder("deleted note")}, NewItem(2031, 1, 1, false));
  Exec("UPDATE team_timeaxis_notes SET delete_at=0");
  RunUi();
  EXPECT_TRUE(Sent().empty());
  RefuseNext("/api/v1/team/timeline_chunk/create");
  TimeAxis().ChunkCreate({Recorder("refused")}, NewItem(2031, 1, 1, false));
  Serve();
  FailNext("/api/v1/team/timeline_chunk/create", 404);
  TimeAxis().ChunkCreate({Recorder("offline")}, NewItem(2031, 1, 1, false));
  Serve();
  SetGuest(true);
  TimeAxis().ChunkCreate({Recorder("logged out")}, NewItem(2031, 1, 1, false));
  Serve();
  SetGuest(false);
  EXPECT_EQ(events_, (std::vector<std::string>{
                         "deleted note false 便签已经不存在", "refused false 不行",
                         std::string("offline false ") + kNetwork, "logged out false 内部错误"}));
  EXPECT_EQ(ItemIds("team_timeaxis_items", note_), items_);
}

// Each change reaches the row once accepted; a missing item sends nothing;
// a refusal leaves the row as it was.
TEST_F(TeamTimeAxisManagerTest, ChangesOfAnItem) {
  const std::string id = items_[0];
  const std::u16string wid = nbase::Utf8ToWide(id);
  const int64_t when = LocalSeconds(2032, 3, 4, 5, 6);
  const struct {
    const char* name;
    const char* path;
    std::function<void(const ResultCallbackList&, const std::u16string&)> change;
    const char* columns;
    std::string changed;
  } cases[] = {
      {"content and reminder", "/api/v1/team/timeline_chunk/modify",
       [&](const ResultCallbackList& l, const std::u16string& item) {
         TeamTimeAxisItemModifyContent c;
         c.team_id = team_;
         c.remote_item_id = item;
         c.update_at = 700;
         static_cast<TeamTimeAxisItemRemind&>(c.new_value) = Remind(2032, true);
         c.new_value.content = Content(u"改");
         c.new_value.priority = u"uni";
         TimeAxis().ChunkModify(l, c);
       },
       "priority, remind_year, next_remind_at, complete_at, update_at",
       "uni|2032|" + std::to_string(when) + "|" + std::to_string(when) + "|700"},
      {"reminder", "/api/v1/team/timeline_chunk/modify_remind",
       [&](const ResultCallbackList& l, const std::u16string& item) {
         TeamTimeAxisItemModifyRemindContent c;
         c.team_id = team_;
         c.remote_item_id = item;
         c.update_at = 800;
         c.new_value = Remind(2032, false);
         TimeAxis().ChunkModifyRemind(l, c);
       },
       "remind_desktop_popup, next_remind_at, complete_at, update_at",
       "off|0|" + std::to_string(when) + "|800"},
      {"priority", "/api/v1/team/timeline_chunk/modify_priority",
       [&](const ResultCallbackList& l, const std::u16string& item) {
         TeamTimeAxisItemModifyPriorityContent c;
         c.team_id = team_;
         c.remote_item_id = item;
         c.update_at = 900;
         c.new_value = u"ui";
         TimeAxis().ChunkModifyPriority(l, c);
       },
       "priority, update_at", "ui|900"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    events_.clear();
    const std::vector<std::string> before = Row(id, c.columns);
    RefuseNext(c.path);
    c.change({Recorder("refused")}, wid);
    Serve();
    EXPECT_EQ(Row(id, c.columns), before);
    c.change({Recorder("accepted")}, wid);
    Serve();
    EXPECT_EQ(Row(id, c.columns), std::vector<std::string>{c.changed});
    EXPECT_EQ(events_, (std::vector<std::string>{"refused false 不行", "accepted true 操作成功"}));
  }
  // The content change and the reminder change look at the item first.
  standin_.server().ClearRequestLog();
  events_.clear();
  cases[0].change({Recorder("missing")}, u"nowhere");
  Exec("UPDATE team_timeaxis_items SET delete_at=5 WHERE remote_item_id='" + id + "'");
  cases[1].change({Recorder("deleted")}, wid);
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"missing false 数据块已经不存在",
                                               "deleted false 数据块已经不存在"}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(TeamTimeAxisManagerTest, DeletesKeepARecycleEntryWhenAsked) {
  TeamItemsDeleteContent content{team_, 50, {nbase::Utf8ToWide(items_[0])}};
  // A failing local delete after the service deleted: the rows stay until
  // the team's download, the failure is reported, and the recycle entry is
  // kept since the service no longer has the item.
  FailOn("DELETE", "team_timeaxis_items");
  TimeAxis().ChunksDelete({Recorder("local failure")}, content, true);
  Serve();
  Exec("DROP TRIGGER IF EXISTS temp.injected_failure");
  EXPECT_EQ(ItemIds("team_timeaxis_items", note_), items_);
  EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1"), std::vector<std::string>{"1"});

  content.remote_item_ids = {nbase::Utf8ToWide(items_[1]), u"never-stored"};
  TimeAxis().ChunksDelete({Recorder("to the bin")}, content, true);
  Serve();
  EXPECT_EQ(ItemIds("team_timeaxis_items", note_), std::vector<std::string>{items_[0]});
  EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1"), std::vector<std::string>{"2"});

  content.remote_item_ids = {nbase::Utf8ToWide(items_[0])};
  TimeAxis().ChunksDelete({Recorder("without")}, content, false);
  Serve();
  EXPECT_TRUE(ItemIds("team_timeaxis_items", note_).empty());
  EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1"), std::vector<std::string>{"2"});
  EXPECT_EQ(events_,
            (std::vector<std::string>{"local failure false 删除失败", "to the bin true 操作成功",
                                      "without true 操作成功"}));
}

TEST_F(TeamTimeAxisManagerTest, MovesIntoAnotherTeamNote) {
  const std::u16string other = TimeAxisNoteWith({});
  TeamTimeAxisItemsMoveToTeamContent content;
  content.update_at = 60;
  content.from_team_id = content.to_team_id = team_;
  content.from_item_ids = {nbase::Utf8ToWide(items_[0])};
  content.to_note_id = other;
  auto& item = content.items.emplace_back();
  item.content = Content(u"搬");
  item.priority = u"nuni";
  item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
  item.remind_year = 2030;
  item.remind_month = item.remind_day = 1;
  TimeAxis().ChunksMoveToTeam({Recorder()}, content);
  Serve();
  EXPECT_EQ(events_, std::vector<std::string>{"callback true 操作成功"});
  EXPECT_EQ(ItemIds("team_timeaxis_items", note_), std::vector<std::string>{items_[1]});
  EXPECT_EQ(ItemIds("team_timeaxis_items", other).size(), 1u);
}

// Into a personal note: the personal items are made, the team items leave;
// when the team items cannot leave, the personal copies go again.
TEST_F(TeamTimeAxisManagerTest, MovesIntoAPersonalNote) {
  ASSERT_TRUE(Db().InsertUserTimeAxisNote(UserRow(UserTimeAxisNoteTable(), u"mine")));
  const auto content = [&](const std::u16string& local_item, const std::string& team_item) {
    TeamTimeAxisItemsMoveToUserContent c;
    c.update_at = 70;
    c.team_id = team_;
    c.remote_item_ids = {nbase::Utf8ToWide(team_item)};
    c.local_note_id = u"mine";
    auto& item = c.items.emplace_back();
    item.local_item_id = local_item;
    item.content = Content(u"私");
    item.priority = u"nuni";
    item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
    return c;
  };
  RefuseNext("/api/v1/team/timeline_chunks/delete");
  TimeAxis().ChunksMoveToUser({Recorder("refused")}, content(u"p1", items_[0]));
  Serve();
  EXPECT_EQ(Raw("SELECT count(*) FROM user_timeaxis_items WHERE delete_at=0"),
            std::vector<std::string>{"0"});
  EXPECT_EQ(ItemIds("team_timeaxis_items", note_), items_);

  TimeAxis().ChunksMoveToUser({Recorder("moved")}, content(u"p2", items_[0]));
  Serve();
  EXPECT_EQ(Raw("SELECT local_item_id FROM user_timeaxis_items WHERE delete_at=0"),
            std::vector<std::string>{"p2"});
  EXPECT_EQ(ItemIds("team_timeaxis_items", note_), std::vector<std::string>{items_[1]});
  EXPECT_EQ(Raw("SELECT count(*) FROM recycles_v1"), std::vector<std::string>{"0"});
  EXPECT_EQ(events_, (std::vector<std::string>{"refused false 操作失败", "moved true 操作成功"}));
}

// The next reminder time and the display order never reach the service.
TEST_F(TeamTimeAxisManagerTest, LocalChangesSendNothing) {
  SetGuest(true);
  TeamItemNextRemindAtChange next{team_, nbase::Utf8ToWide(items_[0]), 80, 0, 4242};
  TimeAxis().ChunkModifyNextRemindAt({Recorder("next")}, next);
  TeamNoteFlagChange reversed;
  reversed.team_id = team_;
  reversed.remote_note_id = note_;
  reversed.update_at = 90;
  reversed.old_value = u"on";
  reversed.new_value = u"off";
  TimeAxis().ModifyReversed({Recorder("reversed")}, reversed);
  reversed.remote_note_id = u"gone";
  TimeAxis().ModifyReversed({Recorder("missing")}, reversed);
  RunUi();
  SetGuest(false);
  EXPECT_EQ(events_, (std::vector<std::string>{"next true 操作成功", "reversed true 操作成功",
                                               "missing false 便签已经不存在"}));
  EXPECT_EQ(Row(items_[0], "next_remind_at"), std::vector<std::string>{"4242"});
  EXPECT_EQ(
      Raw("SELECT reversed FROM team_timeaxis_notes WHERE remote_note_id='" + Text(note_) + "'"),
      std::vector<std::string>{"off"});
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace zettrapad::test
