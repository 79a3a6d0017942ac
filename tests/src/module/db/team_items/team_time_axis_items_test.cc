// The team time-axis item table: the download save, the setters and the reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/module/db/team_items/team_items_fixture.h"

namespace zettrapad {
namespace {

using Ids = std::vector<std::string>;

// Runs the time-axis item table through its download save, its setters and its reads. Rows go in
// through the fixture's Insert, and results are checked either with raw SQL, which shows the
// stored columns, or through the read methods. Failures are provoked in two ways: a trigger that
// rejects chosen writes, and a closed database that makes reads fail. A trigger stays in force
// until it is dropped, so a test places it after the writes that must succeed or drops it before
// going on.
class TeamTimeAxisItemsTest : public TeamItemsTest {};

TEST_F(TeamTimeAxisItemsTest, DownloadSaveIsAllOrNothing) {
  Insert({TimeAxisItem("old1"), TimeAxisItem("old2"), TimeAxisItem("gone")});
  TeamTimeAxisItemRecord changed1 = TimeAxisItem("old1");
  changed1.content = Content("changed");
  // The unclosed bracket is no valid list, so it survives the round trip only if the field is
  // stored without being parsed.
  changed1.remind_user_ids = u"[stored as given";
  TeamTimeAxisItemRecord changed2 = TimeAxisItem("old2");
  // Only the update of old2 is rejected. The valid change to old1 travels in the same call, which
  // shows whether work that could succeed is undone as well.
  FailOn("UPDATE", "team_timeaxis_items", "NEW.remote_item_id='old2'");
  EXPECT_FALSE(db.SaveTeamTimeAxisItemsFromServer({TimeAxisItem("new")}, {changed1, changed2},
                                                  {TimeAxisItem("gone")}));
  // After the failure nothing of the call may remain: new is absent, old1 has its former text and
  // gone is still there.
  EXPECT_EQ(Raw("SELECT remote_item_id, text FROM team_timeaxis_items ORDER BY 1"),
            (Ids{"gone|text of gone", "old1|text of old1", "old2|text of old2"}));
  EXPECT_TRUE(LoggedOnly("团队时间轴事项：更新数据出现错误，错误码为19，ID为old2")) << AllLines();

  // The same kinds of change must now pass, so the trigger has to go first. Its name is made of
  // the table and the operation given to FailOn.
  Exec("DROP TRIGGER fail_team_timeaxis_items_UPDATE");
  EXPECT_TRUE(db.SaveTeamTimeAxisItemsFromServer({TimeAxisItem("new")}, {changed1},
                                                 {TimeAxisItem("gone")}));
  EXPECT_EQ(Raw("SELECT remote_item_id, text FROM team_timeaxis_items ORDER BY 1"),
            (Ids{"new|text of new", "old1|changed", "old2|text of old2"}));
  TeamTimeAxisItemRecord read;
  ASSERT_TRUE(db.GetTeamTimeAxisItem(u"old1", &read, false));
  // The whole record is compared, so a column lost on writing or reading shows up here, including
  // the unparsed user ids.
  EXPECT_EQ(read, changed1);

  // The table still holds three rows at this point, so an empty save that deleted any of them
  // would hit the trigger and answer false.
  FailOn("DELETE", "team_timeaxis_items");
  EXPECT_TRUE(db.SaveTeamTimeAxisItemsFromServer({}, {}, {}));
}

TEST_F(TeamTimeAxisItemsTest, SettersWriteTheirColumnsAndUpdateTime) {
  Insert({TimeAxisItem("x1"), TimeAxisItem("x2")});
  const std::string all = "SELECT * FROM team_timeaxis_items ORDER BY 1";
  const std::string row =
      "SELECT body, text, priority, remind_sms, remind_desktop_popup, remind_mobile_popup, "
      "remind_year, remind_month, remind_day, remind_hour, remind_minute, remind_user_ids, "
      "next_remind_at, complete_at, update_at FROM team_timeaxis_items WHERE remote_item_id='x1'";

  TeamTimeAxisItemRemindChange remind;
  remind.remote_item_id = u"x1";
  remind.update_at = 999;
  remind.remind_sms = u"on";
  remind.remind_desktop_popup = u"on";
  remind.remind_mobile_popup = u"off";
  remind.remind_year = 2026;
  remind.remind_month = 12;
  remind.remind_day = 17;
  remind.remind_hour = 9;
  remind.remind_minute = 30;
  remind.remind_user_ids = u"u1,u2";
  remind.next_remind_at = 111;
  remind.complete_at = 222;
  // This snapshot covers every column of both rows, so a setter called with an unknown id is
  // caught if it writes anywhere.
  const Ids before = Raw(all);
  remind.remote_item_id = u"missing";
  // An id that matches no row counts as success: callers get true and can't tell from the answer
  // that nothing was written.
  EXPECT_TRUE(db.SetTeamTimeAxisItemRemind(remind));
  EXPECT_EQ(Raw(all), before);
  remind.remote_item_id = u"x1";
  EXPECT_TRUE(db.SetTeamTimeAxisItemRemind(remind));
  const std::string body = nbase::WideToUtf8(Content("text of x1"));
  // The reminder setter leaves body, text and priority alone; the other columns selected here take
  // the values of the change.
  EXPECT_EQ(Raw(row)[0], body + "|text of x1|ui|on|on|off|2026|12|17|9|30|u1,u2|111|222|999");

  TeamTimeAxisItemChange whole;
  // The cast assigns just the base part, carrying the id and the reminder fields over from the
  // previous change. The update time comes along too and is therefore set anew on the next line.
  static_cast<TeamTimeAxisItemRemindChange&>(whole) = remind;
  whole.update_at = 1000;
  whole.content = Content("rewritten");
  whole.priority = u"nuni";
  EXPECT_TRUE(db.SetTeamTimeAxisItem(whole));
  // The text column is derived from the content: storing the body for "rewritten" also replaces
  // "text of x1" with "rewritten".
  EXPECT_EQ(Raw(row)[0], nbase::WideToUtf8(Content("rewritten")) +
                             "|rewritten|nuni|on|on|off|2026|12|17|9|30|u1,u2|111|222|1000");

  TeamItemPriorityChange priority;
  priority.remote_item_id = u"x1";
  priority.update_at = 1001;
  priority.priority = u"uni";
  EXPECT_TRUE(db.SetTeamTimeAxisItemPriority(priority));
  TeamItemNextRemindAtChange next;
  next.remote_item_id = u"x1";
  next.update_at = 1002;
  next.next_remind_at = 333;
  EXPECT_TRUE(db.SetTeamTimeAxisItemNextRemindAt(next));
  // One read after both narrow setters shows that the second kept the first one's priority, uni,
  // while the update time moved on from 1001 to 1002.
  EXPECT_EQ(Raw("SELECT priority, next_remind_at, update_at FROM team_timeaxis_items WHERE "
                "remote_item_id='x1'")[0],
            "uni|333|1002");
  // None of the setter calls above may reach the neighbouring row, which keeps the update time it
  // was inserted with.
  EXPECT_EQ(Raw("SELECT update_at FROM team_timeaxis_items WHERE remote_item_id='x2'")[0], "1");

  FailOn("UPDATE", "team_timeaxis_items");
  EXPECT_FALSE(db.SetTeamTimeAxisItemPriority(priority));
  EXPECT_TRUE(LoggedOnly("团队时间轴事项：更新数据出现错误，错误码为19，条目ID为x1")) << AllLines();
}

TEST_F(TeamTimeAxisItemsTest, ItemsOfANoteByAxisTimeThenCreation) {
  // The axis time is complete_at, and create_at breaks ties; both are passed in so that the
  // expected order can be read off the calls.
  auto item = [&](const char* id, int64_t complete, int64_t create, const char* note = "a1") {
    TeamTimeAxisItemRecord r = TimeAxisItem(id, note);
    r.complete_at = complete;
    r.create_at = create;
    return r;
  };
  // With the smallest values for both sort keys, this row would lead the ascending list if deleted
  // rows were not filtered out.
  TeamTimeAxisItemRecord gone = item("gone", 1, 1);
  gone.delete_at = 5;
  TeamTimeAxisItemRecord popup = item("popup", 4, 1, "a2");
  popup.remind_desktop_popup = u"on";
  // The copy still asks for a pop-up, so its deletion mark is the only reason for it to be missing
  // from the pop-up list.
  TeamTimeAxisItemRecord popup_gone = popup;
  popup_gone.remote_item_id = u"popup-gone";
  popup_gone.delete_at = 5;
  // A row of the same note id under another team still belongs to the note.
  TeamTimeAxisItemRecord other_team = item("other-team", 3, 1);
  other_team.team_id = u"t2";
  Insert({item("late", 2, 1), item("tie-new", 1, 20), item("tie-old", 1, 10), gone, popup,
          popup_gone, other_team});

  std::vector<TeamTimeAxisItemRecord> list;
  EXPECT_TRUE(db.GetTeamTimeAxisItemsOfNote(u"a1", false, &list));
  // The pairs of axis and creation time are (1,10), (1,20), (2,1) and (3,1). Late was created
  // before both tie rows yet follows them, because creation time counts only within a tie.
  EXPECT_EQ(IdsOf(list), (Ids{"tie-old", "tie-new", "late", "other-team"}));
  list.clear();
  EXPECT_TRUE(db.GetTeamTimeAxisItemsOfNote(u"a1", true, &list));
  // Descending order reverses both keys, so tie-new now comes before tie-old.
  EXPECT_EQ(IdsOf(list), (Ids{"other-team", "late", "tie-new", "tie-old"}));

  list.clear();
  EXPECT_TRUE(db.GetTeamTimeAxisItemsByDesktopPopup(&list));
  EXPECT_EQ(IdsOf(list), Ids{"popup"});
  list.clear();
  EXPECT_TRUE(db.GetTeamTimeAxisItems(&list));
  // Seven rows were inserted and two of them are deleted, which leaves five across both teams and
  // both notes.
  EXPECT_EQ(list.size(), 5u);
  list.clear();
  EXPECT_TRUE(db.GetTeamTimeAxisItemsOfTeam(u"t2", &list));
  EXPECT_EQ(IdsOf(list), Ids{"other-team"});
  list.clear();
  EXPECT_TRUE(db.GetTeamTimeAxisItemsOfTeamByPriority(u"t1", u"ui", &list));
  // Of the five live rows, other-team belongs to t2, so four remain for t1.
  EXPECT_EQ(list.size(), 4u);
  list.clear();
  EXPECT_TRUE(db.GetTeamTimeAxisItemsByPriority(u"nuni", &list));
  // A filter that matches nothing is a successful read with an empty list, not a failure.
  EXPECT_TRUE(list.empty());

  TeamTimeAxisItemRecord read;
  // The last argument decides whether a deleted row may be returned. Without it the row counts as
  // not found, and the check of the log below shows that this is not reported as an error.
  EXPECT_FALSE(db.GetTeamTimeAxisItem(u"gone", &read, false));
  EXPECT_TRUE(db.GetTeamTimeAxisItem(u"gone", &read, true));
  EXPECT_TRUE(lines.empty()) << AllLines();

  // Closing comes last because no later read in this test could succeed.
  CloseDb();
  ExpectFailures({
      {"of note", [&] { return db.GetTeamTimeAxisItemsOfNote(u"a1", true, &list); },
       "团队时间轴数据块：获取数据失败"},
      {"all", [&] { return db.GetTeamTimeAxisItems(&list); }, "团队时间轴数据块：获取数据失败"},
  });
}

}  // namespace
}  // namespace zettrapad
