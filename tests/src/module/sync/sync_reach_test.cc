// Every change made here reaches the service or the user hears it did not:
// to-do notes imported with inbox items, new inbox items, and a change that
// cannot be prepared, which the next sign-in's rebuild sends again.
#include "kit/base/format.h"
#include "src/module/data/operation_data/pending_operations.h"
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

class SyncReachTest : public SyncUserUploadTest {
 protected:
  static UserTodoNoteRecord NewTodoNote(const std::u16string& local) {
    UserTodoNoteRecord note;
    note.local_note_id = local;
    note.user_id = u"u1";
    note.title = u"todo " + local;
    note.privacy = note.visibility = u"off";
    note.create_at = note.fold_at = 7;
    return note;
  }
  // What an import of to-do notes writes: one entry for the notes and items.
  void Import(const std::vector<UserTodoNoteRecord>& notes,
              const std::vector<UserTodoItemRecord>& items) {
    UserTodoDatasNewDetails imported;
    imported.notes = notes;
    imported.items = items;
    ASSERT_TRUE(db.UserTodoDatasNew(imported, u"u1"));
  }
  // The to-do items of |data|: "content in title" ("inbox" for no note).
  static Strings TodoItems(DataDB& data) {
    Strings items = ndb::test::Rows(
        data.db().handle(),
        "SELECT i.body || ' in ' || COALESCE(n.title, CASE i.local_note_id WHEN '' THEN 'inbox' "
        "END) FROM user_todo_items i LEFT JOIN user_todo_notes n ON "
        "n.local_note_id = i.local_note_id WHERE i.delete_at = 0");
    std::sort(items.begin(), items.end());
    return items;
  }
  std::string Unsent(int64_t count) {
    return nbase::WideToUtf8(nbase::FormatWideString(kUnsentChangesBalloon, count));
  }
  Strings Balloons() const {
    Strings texts;
    for (const auto& text : recorder.balloons) texts.push_back(nbase::WideToUtf8(text));
    return texts;
  }
};

TEST_F(SyncReachTest, ImportedToDoNotesWithInboxItemsAndNewInboxItemsAllReachASecondHome) {
  Import({NewTodoNote(u"T")}, {TodoItemRow(u"t1", u"T", 1), TodoItemRow(u"t2", u"T", 2),
                               TodoItemRow(u"box1", u"", 3)});
  Import({}, {TodoItemRow(u"box2", u"", 4)});
  UserTodoItemsNewDetails typed;
  TodoItemInfo info;
  info.local_item_id = u"box3";
  info.content = u"item box3";
  info.priority = u"nuni";
  info.done = info.closed = u"off";
  info.notify_sms = info.notify_desktop_popup = info.notify_mobile_popup = u"off";
  typed.created_items.push_back(info);
  ASSERT_TRUE(db.UserTodoItemsNew(typed, u"u1"));
  ASSERT_EQ(Raw("SELECT count(*) FROM operations_v1")[0], "3");

  Upload();
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1")[0], "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  EXPECT_EQ(Sent("/api/v1/user/windows/todo_notes/create").size(), 2u);
  EXPECT_EQ(Sent("/api/v1/user/todo_chunks/create").size(), 1u);
  EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_items WHERE remote_item_id = ''")[0], "0");
  EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_items WHERE local_note_id = '' AND "
                "remote_note_id = ''")[0],
            "3")
      << "inbox items stay in the inbox";
  EXPECT_TRUE(recorder.balloons.empty());

  const auto second =
      PullIntoSecondDataFolder({SyncManager::SyncUserTodoNotes, SyncManager::SyncUserTodoItems});
  EXPECT_EQ(TodoItems(*second),
            (Strings{"item box1 in inbox", "item box2 in inbox", "item box3 in inbox",
                     "item t1 in todo T", "item t2 in todo T"}));
  EXPECT_EQ(TodoItems(*second), TodoItems(db));
}

// An older version parked an import with an inbox item as failed; a row names
// a note that is gone. The user is told how many changes could not be sent,
// and the next sign-in's rebuild sends again what can still go.
TEST_F(SyncReachTest, ChangesThatCannotBeSentAreCountedAndGoAgainAtTheNextSignIn) {
  Import({}, {TodoItemRow(u"box", u"", 1)});
  Exec("UPDATE operations_v1 SET operation_state='failed', why_failed='PrepareFailed:内部错误'");
  OperationInfoList gone;
  AppendNoteOperation(&gone, c.note_type_todo, u"gone", 1);
  const int64_t rename = NoteOp<UserNoteModifyTitleDetails>(c.opr_user_todo_note_modify_title,
                                                            u"gone");
  Exec("UPDATE operations_v1 SET related_object_opr_infos='" +
       nbase::WideToUtf8(OperationInfosToJson(gone)) + "' WHERE id=" + std::to_string(rename));

  Upload();
  EXPECT_EQ(RowState(rename).rfind("failed|PrepareFailed:", 0), 0u) << RowState(rename);
  EXPECT_EQ(Balloons(), Strings{Unsent(2)}) << "the parked change counts too";
  EXPECT_TRUE(Sent("/api/v1/user/todo_chunks/create").empty());

  std::vector<OperationRecord> rebuilt;
  ASSERT_TRUE(RebuildPendingOperations(db, u"u1", &rebuilt));
  ASSERT_TRUE(db.ReplaceOperations(rebuilt));
  Upload();
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1")[0], "0")
      << "the inbox item went, the change of the gone note has nothing left";
  EXPECT_EQ(Sent("/api/v1/user/todo_chunks/create").size(), 1u);
  EXPECT_EQ(Raw("SELECT count(*) FROM user_todo_items WHERE remote_item_id != ''")[0], "1");
  EXPECT_EQ(Balloons(), Strings{Unsent(2)}) << "nothing more to tell";
}

}  // namespace
}  // namespace zettrapad::test
