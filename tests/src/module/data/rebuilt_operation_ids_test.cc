// The Operation-Id a rebuilt pending log sends: a create's stays, so a
// service that applied it answers the repeat instead of applying it again.
#include <algorithm>
#include <functional>

#include "src/module/data/operation_data/pending_operations.h"
#include "tests/src/module/data/operation_test_fixture.h"

namespace zettrapad::test {
namespace {

const std::u16string kNormal = u"normal_note";
const std::u16string kTodo = u"todo_note";

using Rows = std::vector<std::string>;

class RebuiltOperationIdsTest : public OperationTest {};

// A create whose answer was lost must not go out under a new Operation-Id, or
// the service applies it twice.
TEST_F(RebuiltOperationIdsTest, ARebuiltCreateKeepsTheIdOfTheCreateItReplaces) {
  const auto row = [](const std::u16string& operation, const std::u16string& details,
                      const OperationInfoList& infos, const std::u16string& id,
                      const std::u16string& state = u"wait_sync") {
    OperationRecord record;
    record.operation = operation;
    record.operation_details = details;
    record.operation_state = state;
    record.operation_id = id;
    record.operater = kAccount;
    record.related_object_opr_infos = OperationInfosToJson(infos);
    ASSERT_TRUE(Db().AddOperation(record));
  };
  const auto normal_new = [&](const std::u16string& note, const std::u16string& id,
                              const std::u16string& state = u"wait_sync") {
    UserNormalNoteNewDetails details;
    details.local_note_id = note;
    row(u"user_normal_note_new", details.ToJson(), {{2, note, 0}}, id, state);
  };
  // The row |id| goes up, as the upload loop marks it.
  const auto sent = [](const std::u16string& id) {
    const auto ids = Raw("SELECT id FROM operations_v1 WHERE operation_id='" + Text(id) + "'");
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_TRUE(Db().MarkOperationSent(std::stoll(ids[0])));
  };
  const auto title = [&](const std::u16string& note, const std::u16string& id) {
    UserNoteModifyTitleDetails details;
    details.local_note_id = note;
    row(u"user_normal_note_modify_title", details.ToJson(), {{2, note, 1}}, id);
  };
  struct Case {
    const char* name;
    std::function<void()> seed;
    Rows expected;  // summaries, each with its id ("fresh" for one no old row had)
  };
  const std::vector<Case> cases = {
      {"a note's create",
       [&] {
         StoreNote(kNormal, u"n", u"");
         normal_new(u"n", u"c1");
       },
       {"user_normal_note_new 2:n:0 @c1"}},
      // Never sent: the create reads the current row and carries the change.
      {"a create, then a change of the same note",
       [&] {
         StoreNote(kNormal, u"n", u"");
         normal_new(u"n", u"c1");
         title(u"n", u"t1");
       },
       {"user_normal_note_new 2:n:0 @c1"}},
      {"a change written before the create went up went with it",
       [&] {
         StoreNote(kNormal, u"n", u"");
         normal_new(u"n", u"c1");
         title(u"n", u"t1");
         sent(u"c1");
       },
       {"user_normal_note_new 2:n:0 @c1"}},
      // The service may answer the create as first sent: the change follows it.
      {"a change written after the create went up follows it",
       [&] {
         StoreNote(kNormal, u"n", u"");
         normal_new(u"n", u"c1");
         sent(u"c1");
         title(u"n", u"t1");
       },
       {"user_normal_note_new 2:n:0 @c1", "user_normal_note_modify_title 2:n:1 @t1"}},
      {"an item's done mark after its create went up follows it",
       [&] {
         StoreNote(kTodo, u"t", u"rt");
         StoreItem(kTodo, u"a", u"t", u"", u"rt");
         row(u"user_todo_items_new", UserTodoItemsNewDetails{}.ToJson(), {{4, u"a", 0}}, u"ci");
         sent(u"ci");
         row(u"user_todo_item_do", UserTodoItemDoDetails{}.ToJson(), {{4, u"a", 1}}, u"cd");
       },
       {"user_todo_items_new 4:a:0 @ci", "user_todo_item_do 4:a:1 @cd"}},
      {"two notes' creates keep their own ids",
       [&] {
         StoreNote(kNormal, u"a", u"");
         StoreNote(kNormal, u"b", u"");
         normal_new(u"b", u"cb");
         normal_new(u"a", u"ca");
       },
       {"user_normal_note_new 2:a:0 @ca", "user_normal_note_new 2:b:0 @cb"}},
      {"a folder's create",
       [&] {
         StoreFolder(u"f", u"");
         UserFolderNewDetails details;
         details.local_folder_id = u"f";
         row(u"user_folder_new", details.ToJson(), {{1, u"f", 0}}, u"cf");
       },
       {"user_folder_new 1:f:0 @cf"}},
      {"an item's create in a sent note",
       [&] {
         StoreNote(kTodo, u"t", u"rt");
         StoreItem(kTodo, u"a", u"t", u"", u"rt");
         row(u"user_todo_items_new", UserTodoItemsNewDetails{}.ToJson(), {{4, u"a", 0}}, u"ci");
       },
       {"user_todo_items_new 4:a:0 @ci"}},
      {"a row creating more than the old create did gets a new id",
       [&] {
         StoreNote(kTodo, u"t", u"");
         StoreItem(kTodo, u"a", u"t", u"");
         UserTodoNoteNewDetails details;
         details.local_note_id = u"t";
         row(u"user_todo_note_new", details.ToJson(), {{3, u"t", 0}}, u"ct");
         row(u"user_todo_items_new", UserTodoItemsNewDetails{}.ToJson(), {{4, u"a", 0}}, u"ci");
       },
       {"user_todo_datas_new 3:t:0 4:a:0 @fresh"}},
      // The service answers the create as first sent, without the item: the
      // item's own create follows it, not a second create of the note.
      {"an item made after the create went up follows it",
       [&] {
         StoreNote(kTodo, u"t", u"");
         UserTodoNoteNewDetails details;
         details.local_note_id = u"t";
         row(u"user_todo_note_new", details.ToJson(), {{3, u"t", 0}}, u"ct");
         sent(u"ct");
         StoreItem(kTodo, u"a", u"t", u"");
         row(u"user_todo_items_new", UserTodoItemsNewDetails{}.ToJson(), {{4, u"a", 0}}, u"ci");
         row(u"user_todo_item_modify_content", UserTodoItemModifyContentDetails{}.ToJson(),
             {{4, u"a", 1}}, u"cm");
       },
       {"user_todo_note_new 3:t:0 @ct", "user_todo_items_new 4:a:0 @ci",
        "user_todo_item_modify_content 4:a:1 @cm"}},
      // Carried by that answer as first sent, the item is made there again:
      // its delete follows it.
      {"an item deleted after its note's create went up follows it",
       [&] {
         StoreNote(kTodo, u"t", u"");
         StoreItem(kTodo, u"a", u"t", u"", u"", 9);
         UserTodoNoteNewDetails details;
         details.local_note_id = u"t";
         row(u"user_todo_note_new", details.ToJson(), {{3, u"t", 0}, {4, u"a", 0}}, u"ct");
         sent(u"ct");
         row(u"user_todo_items_delete", UserItemsDeleteDetails{}.ToJson(), {{4, u"a", 2}}, u"cx");
       },
       {"user_todo_note_new 3:t:0 4:a:0 @ct", "user_todo_items_delete 4:a:2 @cx"}},
      // The service may hold the note from that send: the create goes again
      // for its answer, which gives the delete an id.
      {"a note deleted after its create went up keeps the create and the delete",
       [&] {
         StoreNote(kNormal, u"n", u"", u"", 9);
         normal_new(u"n", u"c1");
         sent(u"c1");
         UserNoteDeleteDetails details;
         details.local_note_id = u"n";
         row(u"user_normal_note_delete", details.ToJson(), {{2, u"n", 2}}, u"d1");
       },
       {"user_normal_note_new 2:n:0 @c1", "user_normal_note_delete 2:n:2 @d1"}},
      // Its live item rebuilds the create: the note's delete still follows.
      {"a note with a live item deleted after its create went up keeps the delete",
       [&] {
         StoreNote(kTodo, u"t", u"", u"", 9);
         StoreItem(kTodo, u"a", u"t", u"");
         UserTodoNoteNewDetails details;
         details.local_note_id = u"t";
         row(u"user_todo_note_new", details.ToJson(), {{3, u"t", 0}, {4, u"a", 0}}, u"ct");
         sent(u"ct");
         UserNoteDeleteDetails deleted;
         deleted.local_note_id = u"t";
         row(u"user_todo_note_delete", deleted.ToJson(), {{3, u"t", 2}}, u"dt");
       },
       {"user_todo_note_new 3:t:0 4:a:0 @ct", "user_todo_note_delete 3:t:2 @dt"}},
      // Deleted with a folder made since, which no row of the note's own
      // deletes: its changes since the send and the folder's delete follow.
      {"a note deleted with a new folder after its create went up keeps its changes",
       [&] {
         StoreFolder(u"f", u"", u"", 9);
         StoreNote(kNormal, u"n", u"", u"f", 9);
         normal_new(u"n", u"c1");
         sent(u"c1");
         title(u"n", u"t1");
         UserFolderNewDetails made;
         made.local_folder_id = u"f";
         row(u"user_folder_new", made.ToJson(), {{1, u"f", 0}}, u"cf");
         UserNoteMoveDetails move;
         move.local_note_id = u"n";
         move.modify_info.local_folder_id = u"f";
         row(u"user_normal_note_move_to_user", move.ToJson(), {{2, u"n", 1}}, u"m1");
         UserFolderDeleteDetails gone;
         gone.local_folder_id = u"f";
         row(u"user_folder_delete", gone.ToJson(), {{1, u"f", 2}}, u"df");
       },
       {"user_normal_note_new 2:n:0 @c1", "user_normal_note_modify_title 2:n:1 @t1",
        "user_normal_note_move_to_user 2:n:1 @m1", "user_folder_delete 1:f:2 @df"}},
      {"a note deleted before its create went up has nothing to send",
       [&] {
         StoreNote(kNormal, u"n", u"", u"", 9);
         normal_new(u"n", u"c1");
         UserNoteDeleteDetails details;
         details.local_note_id = u"n";
         row(u"user_normal_note_delete", details.ToJson(), {{2, u"n", 2}}, u"d1");
       },
       {}},
      {"a refused create is not answered again",
       [&] {
         StoreNote(kNormal, u"n", u"");
         normal_new(u"n", u"c1", u"failed");
       },
       {"user_normal_datas_new 2:n:0 @fresh"}},
      // Deleted with a folder the service holds, whose delete takes it there:
      // its move into that folder and its text written since the send follow
      // the create, ahead of that delete.
      {"a note deleted with a sent folder after its create went up keeps its changes",
       [&] {
         StoreFolder(u"f", u"rf", u"", 9);
         StoreNote(kNormal, u"n", u"", u"f", 9);
         normal_new(u"n", u"c1");
         sent(u"c1");
         UserNoteMoveDetails move;
         move.local_note_id = u"n";
         move.modify_info.local_folder_id = u"f";
         row(u"user_normal_note_move_to_user", move.ToJson(), {{2, u"n", 1}}, u"m1");
         title(u"n", u"t1");
         UserFolderDeleteDetails gone;
         gone.local_folder_id = u"f";
         row(u"user_folder_delete", gone.ToJson(), {{1, u"f", 2}}, u"df");
       },
       {"user_normal_note_new 2:n:0 @c1", "user_normal_note_move_to_user 2:n:1 @m1",
        "user_normal_note_modify_title 2:n:1 @t1", "user_folders_ops 1:f:2 @fresh"}},
      {"a to-do note deleted so keeps the change of an item its create made",
       [&] {
         StoreFolder(u"f", u"rf", u"", 9);
         StoreNote(kTodo, u"t", u"", u"f", 9);
         StoreItem(kTodo, u"a", u"t", u"", u"", 9);
         UserTodoNoteNewDetails details;
         details.local_note_id = u"t";
         row(u"user_todo_note_new", details.ToJson(), {{3, u"t", 0}, {4, u"a", 0}}, u"ct");
         sent(u"ct");
         row(u"user_todo_item_do", UserTodoItemDoDetails{}.ToJson(), {{4, u"a", 1}}, u"cd");
         UserNoteMoveDetails move;
         move.local_note_id = u"t";
         move.modify_info.local_folder_id = u"f";
         row(u"user_todo_note_move_to_user", move.ToJson(), {{3, u"t", 1}}, u"m1");
         UserFolderDeleteDetails gone;
         gone.local_folder_id = u"f";
         row(u"user_folder_delete", gone.ToJson(), {{1, u"f", 2}}, u"df");
       },
       {"user_todo_note_new 3:t:0 4:a:0 @ct", "user_todo_item_do 4:a:1 @cd",
        "user_todo_note_move_to_user 3:t:1 @m1", "user_folders_ops 1:f:2 @fresh"}},
      {"a change goes out as it was written, with its id",
       [&] {
         StoreNote(kNormal, u"n", u"rn");
         title(u"n", u"t1");
       },
       {"user_normal_note_modify_title 2:n:1 @t1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearTables();
    Exec("DELETE FROM user_todo_items");
    c.seed();
    std::vector<OperationRecord> old_rows;
    ASSERT_TRUE(Db().GetPendingOperations(kAccount, -1, &old_rows));
    std::vector<OperationRecord> rebuilt;
    ASSERT_TRUE(RebuildPendingOperations(Db(), kAccount, &rebuilt));
    Rows got;
    for (const OperationRecord& record : rebuilt) {
      const bool old = std::any_of(old_rows.begin(), old_rows.end(), [&](const auto& r) {
        return r.operation_id == record.operation_id;
      });
      EXPECT_FALSE(record.operation_id.empty());
      got.push_back(Summary(record) + " @" + (old ? Text(record.operation_id) : "fresh"));
    }
    EXPECT_EQ(got, c.expected);
  }
}

// The kept create goes to the endpoint of its first send, whose answer the
// service stored under its id: the mark keeps the request chosen then.
TEST_F(RebuiltOperationIdsTest, AKeptCreateKeepsTheRequestOfItsFirstSend) {
  struct Case {
    const char* name;
    std::u16string form;
    std::string mark;
  };
  const Case cases[] = {{"sent alone", u"", "sent:0"},
                        {"sent with its folders", u"with_folders", "sent:0:with_folders"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearTables();
    StoreNote(kNormal, u"n", u"");
    UserNormalNoteNewDetails details;
    details.local_note_id = u"n";
    OperationRecord record;
    record.operation = u"user_normal_note_new";
    record.operation_details = details.ToJson();
    record.operation_state = u"wait_sync";
    record.operation_id = u"c1";
    record.operater = kAccount;
    record.related_object_opr_infos = OperationInfosToJson({{2, u"n", 0}});
    ASSERT_TRUE(Db().AddOperation(record));
    const auto ids = Raw("SELECT id FROM operations_v1");
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_TRUE(Db().MarkOperationSent(std::stoll(ids[0]), c.form));
    std::vector<OperationRecord> rebuilt;
    ASSERT_TRUE(RebuildPendingOperations(Db(), kAccount, &rebuilt));
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(Text(rebuilt[0].operation_id), "c1");
    EXPECT_EQ(Text(rebuilt[0].why_failed), c.mark);
  }
}

}  // namespace
}  // namespace zettrapad::test
