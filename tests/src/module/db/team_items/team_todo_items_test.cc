// The team to-do item table: download saves and completions, the setters and
// the pending edit, the item lists of a note, the assigned, done and pop-up lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/src/module/db/team_items/team_items_fixture.h"

namespace zettrapad {
namespace {

using Ids = std::vector<std::string>;

// Checks how team to-do items are saved, changed and listed. Most tests insert a few rows, make
// one call and compare the stored columns or the order of the returned ids. Saves that touch
// several rows are also run against a trigger that rejects one write, to show that the rest is
// undone. The note lists share a prepared set of rows from a derived fixture, and the last test
// closes the database so that reads fail.
class TeamTodoItemsTest : public TeamItemsTest {};

TEST_F(TeamTodoItemsTest, DownloadSaveIsAllOrNothing) {
  Insert({TodoItem("old1"), TodoItem("old2"), TodoItem("gone")});
  TeamTodoItemRecord changed1 = TodoItem("old1");
  changed1.content = Content("changed");
  TeamTodoItemRecord changed2 = TodoItem("old2");
  // Neither this value nor the next is valid JSON, so the equality check further down passes only
  // if both are stored and returned unparsed.
  changed2.notify_user_ids = u"[not, parsed";
  changed2.assignment_extra_data = u"{raw";

  FailOn("UPDATE", "team_todo_items", "NEW.remote_item_id='old2'");
  // The insert and the change to old1 are valid; the rejected update of old2 alone must undo them
  // and keep gone in place.
  EXPECT_FALSE(
      db.SaveTeamTodoItemsFromServer({TodoItem("new")}, {changed1, changed2}, {TodoItem("gone")}));
  EXPECT_EQ(Raw("SELECT remote_item_id, text FROM team_todo_items ORDER BY 1"),
            (Ids{"gone|text of gone", "old1|text of old1", "old2|text of old2"}));
  EXPECT_EQ(lines.size(), 1u) << AllLines();

  Exec("DROP TRIGGER fail_team_todo_items_UPDATE");
  // Deleting an id that the table doesn't hold is no error, so "missing" doesn't spoil the rest of
  // the save.
  EXPECT_TRUE(db.SaveTeamTodoItemsFromServer({TodoItem("new")}, {changed1, changed2},
                                             {TodoItem("gone"), TodoItem("missing")}));
  EXPECT_EQ(Raw("SELECT remote_item_id, text FROM team_todo_items ORDER BY 1"),
            (Ids{"new|text of new", "old1|changed", "old2|text of old2"}));
  TeamTodoItemRecord read;
  ASSERT_TRUE(db.GetTeamTodoItem(u"old2", &read, false));
  EXPECT_EQ(read, changed2);

  // An id already present fails the whole page.
  lines.clear();
  EXPECT_FALSE(db.SaveTeamTodoItemsFromServer({TodoItem("fresh"), TodoItem("new")}, {}, {}));
  // Fresh is valid and comes first in the list, yet the count stays at three because the duplicate
  // after it undoes it too.
  EXPECT_EQ(Count("team_todo_items"), "3");
  EXPECT_TRUE(LoggedOnly("团队待办数据块：插入数据出现错误，错误码为19，ID为new")) << AllLines();

  // Nothing removed: no delete runs.
  FailOn("DELETE", "team_todo_items");
  EXPECT_TRUE(db.SaveTeamTodoItemsFromServer({}, {}, {}));
}

TEST_F(TeamTodoItemsTest, CompletionInsertsTheDoneItemsThenRewritesTheItem) {
  Insert({TodoItem("item")});
  TeamTodoItemRecord done = TodoItem("item");
  done.done = u"on";
  done.done_at = 50;
  // The first argument must name a row that exists, since it is rewritten in place, while the rows
  // in the list are added as new ones.
  EXPECT_TRUE(db.SaveTeamTodoItems(done, {TodoItem("copy1"), TodoItem("copy2")}));
  // The completion time goes to the rewritten item alone; the copies keep the 0 they were built
  // with.
  EXPECT_EQ(Raw("SELECT remote_item_id, done_at FROM team_todo_items ORDER BY 1"),
            (Ids{"copy1|0", "copy2|0", "item|50"}));

  FailOn("UPDATE", "team_todo_items");
  EXPECT_FALSE(db.SaveTeamTodoItems(done, {TodoItem("copy3")}));
  EXPECT_FALSE(db.UpdateTeamTodoItems(done));
  // The count is still three: copy3 could be inserted on its own, but it may not outlive the
  // failed update of the item.
  EXPECT_EQ(Count("team_todo_items"), "3");
}

TEST_F(TeamTodoItemsTest, SettersWriteTheirColumnsAndUpdateTime) {
  struct Case {
    const char* name;
    // The id is a parameter so that the same setter can be run first on an unknown row and then on
    // a real one.
    std::function<bool(const std::u16string& id)> set;
    const char* columns;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"top",
       [&](auto id) {
         // The last number of the entry is what gets stored, here 7 in top_at; the one before it
         // equals the row's current value. The sort column is read back as well, to show that this
         // setter leaves it at 0.
         return db.SetTeamTodoItemTopAt({u"t1", 999, {{id, 0, 7}}});
       },
       "top_at, sort, update_at", "7|0|999"},
      {"top and sort",
       [&](auto id) {
         // With two columns per entry, both current values come first and both new ones after
         // them: 0, 0, then 7, 8.
         return db.SetTeamTodoItemTopAtAndSort({u"t1", 999, {{id, 0, 0, 7, 8}}});
       },
       "top_at, sort, update_at", "7|8|999"},
      {"sort",
       [&](auto id) {
         return db.SetTeamTodoItemSort({u"t1", 999, {{id, 0, 8}}});
       },
       "top_at, sort, update_at", "0|8|999"},
      {"priority",
       [&](auto id) {
         TeamItemPriorityChange c;
         c.remote_item_id = id;
         c.update_at = 999;
         c.priority = u"nuni";
         return db.SetTeamTodoItemPriority(c);
       },
       "priority, update_at", "nuni|999"},
      {"next remind",
       [&](auto id) {
         TeamItemNextRemindAtChange c;
         c.remote_item_id = id;
         c.update_at = 999;
         c.next_remind_at = 1234;
         return db.SetTeamTodoItemNextRemindAt(c);
       },
       "next_remind_at, update_at", "1234|999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from fresh rows; otherwise a 999 or a value left by the case before could
    // make a setter that does nothing look right.
    Exec("DELETE FROM team_todo_items");
    Insert({TodoItem("i1"), TodoItem("i2")});
    const std::string all = "SELECT * FROM team_todo_items ORDER BY 1";
    const Ids before = Raw(all);
    // An unknown id answers true and must leave both rows exactly as they were.
    EXPECT_TRUE(c.set(u"missing"));
    EXPECT_EQ(Raw(all), before);
    EXPECT_TRUE(c.set(u"i1"));
    EXPECT_EQ(Raw(std::string("SELECT ") + c.columns +
                  " FROM team_todo_items WHERE "
                  "remote_item_id='i1'")[0],
              c.expected);
    // The second row guards against a setter that writes beyond the id it was given.
    EXPECT_EQ(Raw("SELECT update_at FROM team_todo_items WHERE remote_item_id='i2'")[0], "1");
  }
}

TEST_F(TeamTodoItemsTest, AListSetterWritesEveryEntryOrNone) {
  Insert({TodoItem("i1"), TodoItem("i2"), TodoItem("i3")});
  EXPECT_TRUE(db.SetTeamTodoItemSort({u"t1", 999, {{u"i1", 0, 3}, {u"i2", 0, 2}}}));
  EXPECT_EQ(Raw("SELECT sort FROM team_todo_items ORDER BY remote_item_id"), (Ids{"3", "2", "0"}));
  // An empty list of entries is accepted as success, so callers needn't check for it first.
  EXPECT_TRUE(db.SetTeamTodoItemSort({u"t1", 999, {}}));

  FailOn("UPDATE", "team_todo_items", "NEW.remote_item_id='i3'");
  // The entry for i1 could be written and would raise its sort from 3 to 9. The failing entry for
  // i3 must take that back, so the values read afterwards are still 3, 2 and 0.
  EXPECT_FALSE(db.SetTeamTodoItemSort({u"t1", 1000, {{u"i1", 3, 9}, {u"i3", 0, 9}}}));
  EXPECT_EQ(Raw("SELECT sort FROM team_todo_items ORDER BY remote_item_id"), (Ids{"3", "2", "0"}));
  EXPECT_TRUE(LoggedOnly("团队待办事项：更新数据出现错误，错误码为19，条目ID为i3")) << AllLines();
}

TEST_F(TeamTodoItemsTest, PendingEditIsKeptAcceptedAndDropped) {
  Insert({TodoItem("kept"), TodoItem("plain")});
  const std::string row =
      "SELECT body, original_content, original_content_save_at, text, update_at FROM "
      "team_todo_items WHERE remote_item_id=";
  // In order: team, item, the edited content, the content to fall back on, and the time the edit
  // was saved.
  TeamItemPendingEdit edit{u"t1", u"kept", Content("edited"), Content("text of kept"), 77};
  // Saving a pending edit puts the new content into body at once and parks the old one in
  // original_content. The update time stays at 1, because the edit isn't accepted yet.
  ASSERT_TRUE(db.SaveTeamTodoItemOriginalContent(edit));
  // The search text still follows the service's content while the edit waits.
  EXPECT_EQ(
      Raw(row + "'kept'")[0],
      nbase::WideToUtf8(Content("edited") + u"|" + Content("text of kept")) + "|77|text of kept|1");

  // Dropping the edit moves the parked content back to body and resets both pending columns, to
  // empty text and 0. Again the update time doesn't change.
  ASSERT_TRUE(db.RestoreTeamTodoItemOriginalContent(u"kept"));
  EXPECT_EQ(Raw(row + "'kept'")[0],
            nbase::WideToUtf8(Content("text of kept")) + "||0|text of kept|1");

  // Without a pending edit the item keeps its content.
  const Ids plain = Raw(row + "'plain'");
  // Here original_content is empty, so copying it back without a check would wipe the body. The
  // call still answers true.
  ASSERT_TRUE(db.RestoreTeamTodoItemOriginalContent(u"plain"));
  EXPECT_EQ(Raw(row + "'plain'"), plain);

  // The edit is saved once more so that accepting is tried on a row that really has one waiting.
  ASSERT_TRUE(db.SaveTeamTodoItemOriginalContent(edit));
  TeamItemContentChange accepted;
  accepted.remote_item_id = u"kept";
  accepted.update_at = 999;
  accepted.content = Content("accepted");
  ASSERT_TRUE(db.SetTeamTodoItemContent(accepted));
  // Accepting ends the pending state: body and text both follow the accepted content, the parked
  // copy and its time are cleared, and only now does the update time move.
  EXPECT_EQ(Raw(row + "'kept'")[0], nbase::WideToUtf8(Content("accepted")) + "||0|accepted|999");
}

// Note n1 of team t1: pinned, unpinned with sort ties, done (one of them pinned),
// deleted, and an item of another note.
class TeamTodoNoteListsTest : public TeamTodoItemsTest {
 protected:
  void SetUp() override {
    // The base setup has to run first, as the insert below needs its open database.
    TeamTodoItemsTest::SetUp();
    auto item = [&](const char* id, int64_t top, int64_t sort, int64_t create, int64_t done_at) {
      // Only done_at marks a row as done here; the separate done field is left as built, so the
      // lists can't be relying on it.
      TeamTodoItemRecord r = TodoItem(id);
      r.top_at = top;
      r.sort = sort;
      r.create_at = create;
      r.done_at = done_at;
      return r;
    };
    // Its sort and note would place it next to row a, so just the deletion mark keeps it out of
    // the lists.
    TeamTodoItemRecord deleted = item("deleted", 0, 1, 1, 0);
    deleted.delete_at = 5;
    // Rows b and c share sort 2 and differ in creation time, which exercises the tie rule. Row pd
    // is both pinned and done, so it shows which of the two states wins in each kind of list.
    Insert({item("p1", 200, 5, 1, 0), item("p2", 100, 1, 1, 0), item("pd", 300, 0, 1, 50),
            item("a", 0, 1, 10, 0), item("b", 0, 2, 10, 0), item("c", 0, 2, 20, 0),
            item("d1", 0, 3, 1, 100), item("d2", 0, 4, 1, 200), deleted,
            TodoItem("elsewhere", "n2")});
  }
};

TEST_F(TeamTodoNoteListsTest, SplitAndGroupedOrders) {
  struct Case {
    bool split;
    bool descending;
    Ids first;
    Ids second;  // appended after what the list held
  };
  const std::vector<Case> cases = {
      {true, false, {"p1", "p2", "a", "c", "b"}, {"before", "d2", "d1", "pd"}},
      {true, true, {"p1", "p2", "b", "c", "a"}, {"before", "d2", "d1", "pd"}},
      // Not split: a done pinned item stays among the pinned, the second list untouched.
      {false, false, {"pd", "p1", "p2", "a", "c", "b", "d1", "d2"}, {"before"}},
      {false, true, {"pd", "p1", "p2", "d2", "d1", "b", "c", "a"}, {"before"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "split " << c.split << " descending " << c.descending);
    std::vector<TeamTodoItemRecord> first;
    // The row already present shows that the second list is appended to, so a caller that reuses a
    // vector must clear it.
    std::vector<TeamTodoItemRecord> second = {TodoItem("before")};
    EXPECT_TRUE(
        db.GetTeamTodoItemsOfNoteSplit(u"t1", u"n1", c.split, c.descending, &first, &second));
    // The descending flag turns round only the unpinned rows, including their tie rule; pinned and
    // split-off done rows keep their order.
    EXPECT_EQ(IdsOf(first), c.first);
    EXPECT_EQ(IdsOf(second), c.second);
  }
  std::vector<TeamTodoItemRecord> open;
  std::vector<TeamTodoItemRecord> done;
  EXPECT_TRUE(db.GetTeamTodoItemsOfNoteGrouped(u"t1", u"n1", &open, &done));
  // Grouping gives the same order as the ascending split, with the pinned but done pd counted
  // among the done rows.
  EXPECT_EQ(IdsOf(open), (Ids{"p1", "p2", "a", "c", "b"}));
  EXPECT_EQ(IdsOf(done), (Ids{"d2", "d1", "pd"}));
  // Unlike the split read's second list, this read discards what the vector held, so the
  // placeholder row must be gone afterwards.
  std::vector<TeamTodoItemRecord> all = {TodoItem("replaced")};
  EXPECT_TRUE(db.GetTeamTodoItemsOfNote(u"t1", u"n1", &all));
  EXPECT_EQ(IdsOf(all), (Ids{"p1", "p2", "a", "c", "b", "d2", "d1", "pd"}));

  std::vector<std::u16string> done_ids = {u"replaced"};
  EXPECT_TRUE(db.GetDoneTeamTodoItemIdsOfNote(u"t1", u"n1", &done_ids));
  // Three ids are d1, d2 and pd; a fourth would mean that the placeholder had not been replaced.
  EXPECT_EQ(done_ids.size(), 3u);
  std::vector<TeamTodoItemRecord> from;
  EXPECT_TRUE(db.GetTeamTodoItemsFromTopAt(u"t1", u"n1", 200, &from));
  // The bound is inclusive and looks upward: p1 at 200 and pd at 300 match, p2 at 100 doesn't.
  // Being done doesn't exclude a row.
  EXPECT_EQ(from.size(), 2u);
  from.clear();
  EXPECT_TRUE(db.GetTeamTodoItemsFromSort(u"t1", u"n1", 3, &from));
  // Sort values of 3 and above match: d1 (3), d2 (4) and p1 (5), so pinned and done rows are both
  // counted.
  EXPECT_EQ(from.size(), 3u);
}

TEST_F(TeamTodoItemsTest, AssignedDoneInRangeAndPopUpLists) {
  auto item = [&](const char* id, const char16_t* assigned, int64_t create, int64_t done_at) {
    TeamTodoItemRecord r = TodoItem(id);
    r.notify_user_ids = assigned;
    r.create_at = create;
    r.done_at = done_at;
    return r;
  };
  // The done_at column counts microseconds while the range read takes seconds, so 100 in the call
  // stands for 100000000 in the row.
  constexpr int64_t kSec = 1000000;
  TeamTodoItemRecord popup = item("popup", u"", 1, 0);
  popup.notify_desktop_popup = u"on";
  TeamTodoItemRecord popup_gone = popup;
  popup_gone.remote_item_id = u"popup-gone";
  popup_gone.delete_at = 5;
  // Its creation time of 9 would put it at the head of the open assigned items if deleted rows
  // were let through.
  TeamTodoItemRecord assigned_gone = item("assigned-gone", u"u1", 9, 0);
  assigned_gone.delete_at = 5;
  // The done rows sit on and just beside the range limits: exactly 100 and 200 seconds, one
  // microsecond earlier and one microsecond later.
  Insert({item("open-old", u"u1", 1, 0), item("open-new", u"u2", 2, 0),
          item("done-at-from", u"u1", 1, 100 * kSec), item("done-at-to", u"", 1, 200 * kSec),
          item("done-after", u"u1", 1, 200 * kSec + 1), item("done-before", u"", 1, 100 * kSec - 1),
          item("unassigned", u"", 3, 0), popup, popup_gone, assigned_gone,
          item("other-team", u"u1", 1, 0)});
  // The builder lambda has no team argument, so the row goes in under t1 and is moved to t2
  // afterwards.
  Exec("UPDATE team_todo_items SET team_id='t2' WHERE remote_item_id='other-team'");

  std::vector<TeamTodoItemRecord> open;
  std::vector<TeamTodoItemRecord> done;
  EXPECT_TRUE(db.GetAssignedTeamTodoItems(u"t1", &open, &done));
  // A row counts as assigned once notify_user_ids is not empty, whoever is named: u1 and u2 both
  // appear. Open rows are ordered by creation time, newest first.
  EXPECT_EQ(IdsOf(open), (Ids{"open-new", "open-old"}));
  // Done rows are ordered by completion time, latest first. Done-at-to is missing because nobody
  // is assigned to it.
  EXPECT_EQ(IdsOf(done), (Ids{"done-after", "done-at-from"}));

  std::vector<TeamTodoItemRecord> range;
  EXPECT_TRUE(db.GetDoneTeamTodoItemsInRange(u"t1", 100, 200, &range));
  // Both limits are inclusive, and the rows one microsecond outside them are left out. Assignment
  // plays no part in this list.
  EXPECT_EQ(IdsOf(range), (Ids{"done-at-to", "done-at-from"}));

  std::vector<TeamTodoItemRecord> popups;
  EXPECT_TRUE(db.GetTeamTodoItemsByDesktopPopup(&popups));
  EXPECT_EQ(IdsOf(popups), Ids{"popup"});

  std::vector<TeamTodoItemRecord> of_team;
  EXPECT_TRUE(db.GetTeamTodoItemsOfTeam(u"t2", &of_team));
  EXPECT_EQ(IdsOf(of_team), Ids{"other-team"});
  std::vector<TeamTodoItemRecord> by_priority;
  EXPECT_TRUE(db.GetTeamTodoItemsByPriority(u"ui", &by_priority));
  // Eleven rows were inserted and two are deleted; the other nine count whatever their team and
  // whether or not they are done.
  EXPECT_EQ(by_priority.size(), 9u);
  by_priority.clear();
  EXPECT_TRUE(db.GetTeamTodoItemsOfTeamByPriority(u"t2", u"ui", &by_priority));
  EXPECT_EQ(by_priority.size(), 1u);

  TeamTodoItemRecord read;
  EXPECT_FALSE(db.GetTeamTodoItem(u"popup-gone", &read, false));
  EXPECT_TRUE(db.GetTeamTodoItem(u"popup-gone", &read, true));
  // A deleted row, when asked for, comes back complete with its deletion mark.
  EXPECT_EQ(read, popup_gone);
  // The lookup that found nothing above must not be logged as an error.
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(TeamTodoItemsTest, ListReadsThatFailAnswerFalseWithOneLine) {
  CloseDb();
  std::vector<TeamTodoItemRecord> a;
  std::vector<TeamTodoItemRecord> b;
  std::vector<std::u16string> ids;
  // One text serves all the reads below, so the log alone doesn't tell which of them failed; the
  // names in the table do that for the test.
  const char* line = "团队待办数据块：获取数据失败，错误码为21";
  // The calls are wrapped in lambdas so that they run inside the helper, after the database is
  // closed. Reads with two result lists get both vectors, though the failure is reported by a
  // single answer.
  ExpectFailures({
      {"priority", [&] { return db.GetTeamTodoItemsByPriority(u"ui", &a); }, line},
      {"team priority", [&] { return db.GetTeamTodoItemsOfTeamByPriority(u"t1", u"ui", &a); },
       line},
      {"popup", [&] { return db.GetTeamTodoItemsByDesktopPopup(&a); }, line},
      {"team", [&] { return db.GetTeamTodoItemsOfTeam(u"t1", &a); }, line},
      {"from top", [&] { return db.GetTeamTodoItemsFromTopAt(u"t1", u"n1", 0, &a); }, line},
      {"from sort", [&] { return db.GetTeamTodoItemsFromSort(u"t1", u"n1", 0, &a); }, line},
      {"done ids", [&] { return db.GetDoneTeamTodoItemIdsOfNote(u"t1", u"n1", &ids); }, line},
      {"split", [&] { return db.GetTeamTodoItemsOfNoteSplit(u"t1", u"n1", true, false, &a, &b); },
       line},
      {"of note", [&] { return db.GetTeamTodoItemsOfNote(u"t1", u"n1", &a); }, line},
      {"today", [&] { return db.GetTeamTodoItemsOfToday(u"t1", 0, &a); }, line},
      {"coming", [&] { return db.GetComingTeamTodoItems(u"t1", 0, &a, &b); }, line},
      {"expired", [&] { return db.GetExpiredTeamTodoItems(u"t1", 0, &a, &b); }, line},
      {"assigned", [&] { return db.GetAssignedTeamTodoItems(u"t1", &a, &b); }, line},
      {"done range", [&] { return db.GetDoneTeamTodoItemsInRange(u"t1", 0, 1, &a); }, line},
  });
}

}  // namespace
}  // namespace zettrapad
