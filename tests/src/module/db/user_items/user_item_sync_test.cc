// What the sync and the backup restore write into the personal item tables:
// download pages, recovery from a backup, the purges after an accepted upload,
// and the recomputed reminder times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/module/db/user_items/user_items_fixture.h"

namespace zettrapad {
namespace {

// Runs sync saves, backup recoveries, purges and reminder setters against a fresh database and
// reads the rows back with raw SQL. Tests seed rows through Store, itself a server save, then
// often install a FailOn trigger that breaks one statement, and compare rows before and after to
// prove the whole call was undone. A trigger stays until it is dropped by name, so a test that
// needs the same statement to succeed later must drop it first. Of the calls here, only the
// recoveries add to operations_v1.
class UserItemSyncTest : public UserItemsTest {
 protected:
  // One kind's download save: a failing overwrite takes the page back, an id
  // that already has a row fails it, and a good page lands whole.
  template <class R>
  void ExpectDownloadAllOrNothing(bool (DataDB::*save)(const std::vector<R>&, const std::vector<R>&,
                                                       const std::vector<R>&),
                                  R (*make)(const std::string&, const std::string&),
                                  const std::string& table) {
    SCOPED_TRACE(table);
    // The three lists are inserts, overwrites and deletions, in that order. This page only inserts
    // the rows that the later pages work on.
    ASSERT_TRUE((db.*save)({make("old1", "n1"), make("old2", "n1"), make("gone", "n1")}, {}, {}));
    R changed1 = make("old1", "n1");
    changed1.content = UserItemsTest::Content("changed");
    R changed2 = make("old2", "n1");
    changed2.content = u"not json";
    const std::string ids = "SELECT local_item_id, text FROM " + table + " ORDER BY 1";
    const auto before = Raw(ids);

    // The page mixes an insert, a good overwrite, the failing overwrite of old2 and a deletion.
    // Equal rows afterwards show that none of the others stuck, whatever order the save ran them
    // in.
    FailOn("UPDATE", table, "NEW.local_item_id='old2'");
    EXPECT_FALSE((db.*save)({make("new", "n1")}, {changed1, changed2}, {make("gone", "n1")}));
    EXPECT_EQ(Raw(ids), before);
    // Left in place, the trigger would also fail the good page further down, which overwrites old2
    // again.
    Exec("DROP TRIGGER fail_" + table + "_UPDATE");

    EXPECT_FALSE((db.*save)({make("fresh", "n1"), make("old1", "n1")}, {}, {}));
    EXPECT_EQ(Raw(ids), before);

    // Deleting missing, an id with no row, does not fail the page. The new content of old2 is not
    // JSON, so its text column ends empty while body keeps the raw string.
    EXPECT_TRUE((db.*save)({make("new", "n1")}, {changed1, changed2},
                           {make("gone", "n1"), make("missing", "n1")}));
    EXPECT_EQ(Raw(ids), (std::vector<std::string>{"new|text of new", "old1|changed", "old2|"}));
    EXPECT_EQ(Raw("SELECT body FROM " + table + " WHERE local_item_id='old2'"),
              std::vector<std::string>{"not json"});
    EXPECT_TRUE((db.*save)({}, {}, {}));
    EXPECT_EQ(Count("operations_v1"), "0");
  }
};

TEST_F(UserItemSyncTest, DownloadSavesOfEveryKindAreAllOrNothing) {
  ExpectDownloadAllOrNothing<UserTodoItemRecord>(&DataDB::SaveUserTodoItemsFromServer, &Todo,
                                                 "user_todo_items");
  ExpectDownloadAllOrNothing<UserRemindItemRecord>(&DataDB::SaveUserRemindItemsFromServer, &Remind,
                                                   "user_remind_items");
  ExpectDownloadAllOrNothing<UserTimeAxisItemRecord>(&DataDB::SaveUserTimeAxisItemsFromServer,
                                                     &TimeAxis, "user_timeaxis_items");
}

// Builds a recovery of note n1 at time 700 with one backup row per id. User and remote ids stay
// unset, so what the table holds there comes from the recovery. Ids go into the JSON unescaped and
// must hold no quotes or backslashes.
UserRemindNoteRecoverDetails RemindRecovery(const std::vector<std::string>& restored) {
  UserRemindNoteRecoverDetails details;
  details.local_note_id = u"n1";
  details.update_at = 700;
  for (const std::string& id : restored) {
    UserRemindItemRow row;
    row.local_item_id = nbase::Utf8ToWide(id);
    row.content = u"{\"content\":[{\"type\":0,\"text\":\"restored " + row.local_item_id + u"\"}]}";
    row.remind_sms = u"off";
    row.create_at = 5;
    details.modify_info.items.push_back(row);
  }
  return details;
}

TEST_F(UserItemSyncTest, RecoveryMarksTheLiveItemsAndInsertsTheBackupsItems) {
  Store({Remind("live1"), Remind("live2")});
  const UserRemindNoteRecoverDetails details = RemindRecovery({"new1", "new2"});
  ASSERT_TRUE(db.UserRemindNoteRecover(details, {u"live1", u"live2"}, u"me"));
  // Live rows are marked, not removed: delete_at takes the 700 of update_at and their ids and text
  // stay. Backup rows get the acting user, no remote id and delete_at 0.
  EXPECT_EQ(Raw("SELECT local_item_id, local_note_id, user_id, remote_item_id, delete_at, text "
                "FROM user_remind_items ORDER BY 1"),
            (Ids{"live1|n1|live1:user_id|live1:remote_item_id|700|text of live1",
                 "live2|n1|live2:user_id|live2:remote_item_id|700|text of live2",
                 "new1|n1|me||0|restored new1", "new2|n1|me||0|restored new2"}));
  // The log lists the inserted items (0) ahead of the marked ones (2), each group in the order it
  // was passed.
  EXPECT_EQ(LogInfos(),
            Ids{"user_remind_note_recover|" +
                Infos({{6, "new1", 0}, {6, "new2", 0}, {6, "live1", 2}, {6, "live2", 2}})});
  EXPECT_EQ(Raw("SELECT operation_details FROM operations_v1"),
            Ids{nbase::WideToUtf8(details.ToJson())});
}

TEST_F(UserItemSyncTest, RecoveryWithOneListEmpty) {
  Store({TimeAxis("live")});
  UserTimeAxisNoteRecoverDetails only_marks;
  only_marks.local_note_id = u"n1";
  only_marks.update_at = 800;
  ASSERT_TRUE(db.UserTimeAxisNoteRecover(only_marks, {u"live"}, u"me"));
  EXPECT_EQ(ItemColumns("user_timeaxis_items", "delete_at", "live"), "800");

  UserTodoNoteRecoverDetails only_items;
  only_items.local_note_id = u"n2";
  only_items.update_at = 801;
  UserTodoItemRow row;
  row.local_item_id = u"back";
  row.content = Content("back");
  only_items.modify_info.items = {row};
  ASSERT_TRUE(db.UserTodoNoteRecover(only_items, {}, u"me"));
  EXPECT_EQ(ItemColumns("user_todo_items", "local_note_id, user_id, text", "back"), "n2|me|back");

  EXPECT_EQ(LogInfos(), (Ids{"user_timeaxis_note_recover|" + Infos({{8, "live", 2}}),
                             "user_todo_note_recover|" + Infos({{4, "back", 0}})}));
  // Nothing either way is refused.
  EXPECT_FALSE(db.UserTodoNoteRecover(UserTodoNoteRecoverDetails{}, {}, u"me"));
  EXPECT_EQ(Count("operations_v1"), "2");

  // A failing insert takes the marks back as well.
  FailOn("INSERT", "user_remind_items", "NEW.local_item_id='new2'");
  // The trigger is already in place but matches new2 alone, so this save passes. In the recovery
  // new1 can go in before new2 fails, and its absence below shows it was undone.
  Store({Remind("live")});
  EXPECT_FALSE(db.UserRemindNoteRecover(RemindRecovery({"new1", "new2"}), {u"live"}, u"me"));
  EXPECT_EQ(Raw("SELECT local_item_id, delete_at FROM user_remind_items"), Ids{"live|0"});
  EXPECT_EQ(Count("operations_v1"), "2");
}

TEST_F(UserItemSyncTest, APurgedNoteTakesEveryItemWithIt) {
  StoreNotes(u"n1");
  StoreNotes(u"n2");
  // A row already marked as deleted must go with its note too, while other, under n2, shows that
  // the purge is limited to one note.
  UserTodoItemRecord deleted = Todo("deleted");
  deleted.delete_at = 5;
  Store({Todo("live"), deleted, Todo("other", "n2")});
  ASSERT_TRUE(db.PurgeUserTodoNote(u"n1"));
  EXPECT_EQ(Raw("SELECT local_item_id FROM user_todo_items"), Ids{"other"});
  EXPECT_EQ(Raw("SELECT local_note_id FROM user_todo_notes"), Ids{"n2"});

  // A note row that cannot go keeps its items too.
  Store({Remind("r")});
  FailOn("DELETE", "user_remind_notes");
  EXPECT_FALSE(db.PurgeUserRemindNote(u"n1"));
  EXPECT_EQ(Count("user_remind_items"), "1");
  EXPECT_EQ(Count("user_remind_notes"), "2");
  EXPECT_EQ(Count("operations_v1"), "0");
}

TEST_F(UserItemSyncTest, UpdateAndPurgeRemovesOnlyDeletedRowsOrNothing) {
  UserTimeAxisItemRecord deleted = TimeAxis("deleted");
  deleted.delete_at = 5;
  // Marked as deleted like the row before it, but in n2: the purge for n1 must leave it alone.
  UserTimeAxisItemRecord other = TimeAxis("other", "n2");
  other.delete_at = 6;
  Store({TimeAxis("kept"), deleted, other});
  UserTimeAxisItemRecord answer = TimeAxis("kept");
  answer.remote_item_id = u"remote-kept";

  // With the purge step failing, the new remote id must not remain on kept either. Later the
  // update fails instead, and then the deleted row has to survive.
  FailOn("DELETE", "user_timeaxis_items");
  lines.clear();
  EXPECT_FALSE(db.UpdateUserTimeAxisItemsAndPurgeDeleted({answer}, u"n1"));
  EXPECT_TRUE(LoggedOnly("个人时间轴事项：更新数据出现错误，错误码为19，便签ID为n1")) << AllLines();
  EXPECT_EQ(ItemColumns("user_timeaxis_items", "remote_item_id", "kept"), "kept:remote_item_id");
  Exec("DROP TRIGGER fail_user_timeaxis_items_DELETE");

  FailOn("UPDATE", "user_timeaxis_items");
  EXPECT_FALSE(db.UpdateUserTimeAxisItemsAndPurgeDeleted({answer}, u"n1"));
  EXPECT_EQ(Count("user_timeaxis_items"), "3");
  Exec("DROP TRIGGER fail_user_timeaxis_items_UPDATE");

  ASSERT_TRUE(db.UpdateUserTimeAxisItemsAndPurgeDeleted({answer}, u"n1"));
  EXPECT_EQ(Raw("SELECT local_item_id, remote_item_id FROM user_timeaxis_items ORDER BY 1"),
            (Ids{"kept|remote-kept", "other|other:remote_item_id"}));
}

TEST_F(UserItemSyncTest, NextReminderSettersWriteNoLogRow) {
  Store(std::vector<UserTodoItemRecord>{Todo("x")});
  Store({Remind("x")});
  Store({TimeAxis("x")});
  ItemNextRemindAtChange change;
  change.local_item_id = u"x";
  change.update_at = 900;
  change.old_next_remind_at = 1;
  change.next_remind_at = 901;
  ASSERT_TRUE(db.SetUserTodoItemNextRemindAt(change));
  ASSERT_TRUE(db.SetUserRemindItemNextRemindAt(change));
  ASSERT_TRUE(db.SetUserTimeAxisItemNextRemindAt(change));
  // One change serves all three tables because each holds its own x. update_at moves along with
  // the reminder time, although nothing is logged.
  for (const char* table : {"user_todo_items", "user_remind_items", "user_timeaxis_items"}) {
    EXPECT_EQ(ItemColumns(table, "next_remind_at, update_at", "x"), "901|900") << table;
  }
  EXPECT_EQ(Count("operations_v1"), "0");
}

}  // namespace
}  // namespace zettrapad
