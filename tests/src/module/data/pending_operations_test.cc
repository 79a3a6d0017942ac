// Rebuilding an account's pending log: which rows come out of which pending
// entries and current rows, in which order, and what fails the rebuild; the
// record builders it stands on; and the whole round over the table writers.
#include "src/module/data/operation_data/pending_operations.h"

#include <functional>

#include "src/module/data/operation_data/operation_record_builders.h"
#include "tests/src/module/data/operation_test_fixture.h"

namespace zettrapad::test {
namespace {

// Seeds folders, notes, items and log rows in a test database, runs RebuildPendingOperations and
// compares the returned rows, in order, with one-line summaries. A summary is the operation name
// followed by type:id:change for the objects the row names, so "2:n:0" is normal note n created;
// change 1 is a modify, 2 a delete, and 3 a folder disbanded. The later tests call the merge,
// lookup and record-building functions directly. One test makes the whole trip: table writers fill
// the log, the rebuild reads it, ReplaceOperations stores the result, and a second rebuild must
// give the same summaries.
const std::u16string kNormal = u"normal_note";
const std::u16string kTodo = u"todo_note";
const std::u16string kRemind = u"remind_note";
const std::u16string kTimeAxis = u"timeline_note";

using Rows = std::vector<std::string>;

// Turns a rebuild into a list of strings, so a failure and a wrong row show up in the same
// comparison. The collected lines in log_ come from the base fixture.
class PendingOperationsTest : public OperationTest {
 protected:
  // The rebuilt rows, or {"failed"} with the caller's list left as it was.
  Rows Rebuild() {
    // The list starts with one blank record so that both outcomes can be checked. A failure must
    // leave it there, and a success must replace it, or it would appear in the summaries and even
    // the case expecting no rows would fail.
    std::vector<OperationRecord> out = {OperationRecord{}};
    if (!RebuildPendingOperations(Db(), kAccount, &out)) {
      // An ASSERT cannot stand here, because gtest's fatal checks return without a value and this
      // method returns Rows.
      EXPECT_EQ(out.size(), 1u);
      return {"failed"};
    }
    return Summaries(out);
  }
  bool Logged(const std::string& text) const {
    // Matches part of a line, over everything collected so far, so a message from an earlier
    // rebuild in the same test counts too.
    for (const std::string& line : log_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(PendingOperationsTest, RowsComeFromTheNetChangeOfEachObject) {
  struct Case {
    const char* name;
    // The seeds capture nothing, so the helpers they call must be usable without a fixture object.
    std::function<void()> seed;
    Rows expected;
  };
  // Each Log call writes one row, and the inner braces are its entries as object type, id and
  // change. A call that names no operation gets user_normal_note_modify_title, which is why that
  // name appears beside item entries when a row is kept as written. In the Store calls an empty
  // service id means the object was not uploaded, and a non-zero last argument marks it deleted.
  const std::vector<Case> cases = {
      {"no pending rows", [] {}, {}},
      {"created, then modified three times",
       [] {
         // The changes 0, 1, 1, 1 net to 0, so one create built from the current row replaces
         // three log rows.
         StoreNote(kNormal, u"n", u"");
         Log({{2, u"n", 0}, {2, u"n", 1}});
         Log({{2, u"n", 1}});
         Log({{2, u"n", 1}});
       },
       {"user_normal_datas_new 2:n:0"}},
      {"never uploaded, then deleted",
       [] {
         // The net change is a delete, but with no service id there is nothing to delete on the
         // other side, so no row comes out.
         StoreNote(kNormal, u"n", u"", u"", 5);
         Log({{2, u"n", 0}});
         Log({{2, u"n", 2}});
       },
       {}},
      {"modified, then deleted: after every kind's first rows",
       [] {
         // Note d nets 1, 2 to a delete and is logged first, yet the remind note's create goes
         // ahead of it. The row in state "failed" takes part like a waiting one.
         StoreNote(kNormal, u"d", u"rd", u"", 5);
         StoreNote(kRemind, u"r", u"");
         Log({{2, u"d", 1}, {2, u"d", 2}});
         Log({{5, u"r", 0}}, u"failed");
       },
       {"user_remind_datas_new 5:r:0", "user_normal_note_delete 2:d:2"}},
      {"items of a new note ride with it",
       [] {
         StoreNote(kTodo, u"t", u"");
         StoreItem(kTodo, u"i", u"t", u"");
         // This item is deleted and has no service id, so the new note's row leaves it out.
         StoreItem(kTodo, u"gone", u"t", u"", u"", 5);
         Log({{3, u"t", 0}, {4, u"i", 0}});
       },
       {"user_todo_datas_new 3:t:0 4:i:0"}},
      {"items of a modified note ride with it",
       [] {
         StoreNote(kRemind, u"r", u"rr");
         StoreItem(kRemind, u"i", u"r", u"ri", u"rr");
         StoreItem(kRemind, u"new", u"r", u"", u"rr");
         StoreItem(kRemind, u"del", u"r", u"rdel", u"rr", 5);
         // With an item created and another deleted, the note goes out as one full save. Its items
         // are listed as created, modified, then deleted, not in the order logged here.
         Log({{5, u"r", 1}, {6, u"i", 1}, {6, u"new", 0}, {6, u"del", 2}});
       },
       {"user_remind_note_full_modify 5:r:1 6:new:0 6:i:1 6:del:2"}},
      // A save built from the current rows would also send what another
      // machine changed meanwhile.
      {"changes of what the service holds go out as they were written",
       [] {
         StoreNote(kTimeAxis, u"x", u"rx");
         StoreItem(kTimeAxis, u"i", u"x", u"ri", u"elsewhere");
         // Only modifies of uploaded objects are logged, so the two rows stay separate and are not
         // merged into one for the note.
         Log({{7, u"x", 1}, {8, u"i", 1}});
         Log({{7, u"x", 1}}, u"failed");
       },
       {"user_normal_note_modify_title 7:x:1 8:i:1", "user_normal_note_modify_title 7:x:1"}},
      // A new item shifts the others' order; the rebuild must not send the
      // shifted ones as whole saves of older rows (a done mark made
      // elsewhere would be undone).
      {"an order change naming items made or deleted here keeps the others' as written",
       [] {
         StoreNote(kTodo, u"t", u"rt");
         StoreItem(kTodo, u"sent", u"t", u"rs", u"rt");
         StoreItem(kTodo, u"new", u"t", u"", u"rt");
         StoreItem(kTodo, u"gone", u"t", u"rg", u"rt", 5);
         Log({{4, u"new", 0}});
         // The order row still names gone with change 1 although its net change is a delete. Items
         // new (0, 1) and gone (1, 2) net to 0 and 2, and their rows go out ahead of the order
         // row.
         Log({{4, u"sent", 1}, {4, u"new", 1}, {4, u"gone", 1}}, u"wait_sync",
             u"user_todo_items_modify_sort", UserTodoItemsModifySortDetails{}.ToJson());
         Log({{4, u"gone", 2}});
       },
       {"user_todo_items_delete 4:gone:2", "user_todo_items_new 4:new:0",
        "user_todo_items_modify_sort 4:sent:1 4:new:1 4:gone:1"}},
      // Another row took the item up, so its own create was refused and kept
      // as failed; the rebuild must not fold the later change into it.
      {"a create of what the service holds already is done",
       [] {
         StoreNote(kTodo, u"t", u"rt");
         StoreItem(kTodo, u"i", u"t", u"ri", u"rt");
         // By the keep-the-first rule, 0 then 1 would net to a create. The service id "ri" shows
         // the item is already held, so the create is dropped and only the modify remains.
         Log({{4, u"i", 0}}, u"failed", u"user_todo_items_new", UserTodoItemsNewDetails{}.ToJson());
         Log({{4, u"i", 1}});
       },
       {"user_normal_note_modify_title 4:i:1"}},
      {"an order change of items made here only is left to their creates",
       [] {
         StoreNote(kTodo, u"t", u"rt");
         StoreItem(kTodo, u"a", u"t", u"", u"rt");
         StoreItem(kTodo, u"b", u"t", u"", u"rt");
         Log({{4, u"a", 0}});
         Log({{4, u"b", 0}});
         // Neither item has a service id, so this row has nothing to tell the service. One
         // uploaded item among them would keep it, as "sent" does in the earlier order case.
         Log({{4, u"a", 1}, {4, u"b", 1}}, u"wait_sync", u"user_todo_items_modify_sort",
             UserTodoItemsModifySortDetails{}.ToJson());
       },
       {"user_todo_items_new 4:a:0", "user_todo_items_new 4:b:0"}},
      {"items of notes left alone",
       [] {
         StoreNote(kTodo, u"t", u"rt");
         StoreItem(kTodo, u"a", u"t", u"", u"rt");
         StoreItem(kTodo, u"b", u"t", u"rb", u"rt");
         StoreItem(kTodo, u"c", u"t", u"rc", u"rt", 5);
         StoreItem(kTodo, u"d", u"t", u"", u"rt", 5);
         // One row of five entries splits into a row per item. Item d nets 0, 2 to a delete, but
         // having no service id it sends nothing.
         Log({{4, u"a", 0}, {4, u"b", 1}, {4, u"c", 2}, {4, u"d", 0}, {4, u"d", 2}});
       },
       {"user_todo_items_new 4:a:0", "user_todo_item_modify_all 4:b:1",
        "user_todo_items_delete 4:c:2"}},
      // A normal note (kind 2) is no item: a folder made here is no note
      // create that would carry it.
      {"a note moved into a folder made here keeps its changes as written",
       [] {
         StoreFolder(u"f", u"");
         StoreNote(kNormal, u"n", u"rn", u"f");
         Log({{1, u"f", 0}});
         Log({{2, u"n", 1}});
       },
       {"user_folders_ops 1:f:0", "user_normal_note_modify_title 2:n:1"}},
      {"a to-do item without a note keeps its change",
       [] {
         StoreItem(kTodo, u"i", u"", u"ri");
         Log({{4, u"i", 1}});
       },
       {"user_normal_note_modify_title 4:i:1"}},
      {"a modified note or item never uploaded is passed over",
       [] {
         StoreNote(kNormal, u"n", u"");
         StoreItem(kTodo, u"i", u"", u"");
         Log({{2, u"n", 1}, {4, u"i", 1}});
       },
       {}},
      {"a deleted folder takes its notes and items, deletes before B and C",
       [] {
         // Only f and g are logged as removed, yet sub, lying inside f, joins f's delete. The
         // notes are not marked deleted themselves, so their logged modifies become deletes; item
         // i follows the same path through note r and sub. Note r has no log entry and so gets no
         // row.
         StoreFolder(u"f", u"rf", u"", 5);
         StoreFolder(u"sub", u"rsub", u"f", 5);
         StoreFolder(u"g", u"rg", u"", 5);
         StoreNote(kNormal, u"n", u"rn", u"f");
         StoreNote(kNormal, u"deep", u"rdeep", u"sub");
         StoreNote(kRemind, u"r", u"rr", u"sub");
         StoreItem(kRemind, u"i", u"r", u"ri", u"rr");
         Log({{1, u"f", 2}, {1, u"g", 3}, {2, u"n", 1}, {2, u"deep", 1}, {6, u"i", 1}});
       },
       {"user_remind_items_delete 6:i:2", "user_normal_note_delete 2:deep:2",
        "user_normal_note_delete 2:n:2", "user_folders_ops 1:g:3",
        "user_folders_ops 1:f:2 1:sub:2"}},
      // Another machine may move them out before the folder's delete
      // arrives; a delete of their own would delete them there anyway.
      {"changes of a note and an item deleted with their folder go out as written",
       [] {
         StoreFolder(u"f", u"rf", u"", 5);
         // The deleted mark on the note itself is what differs from the previous case: there an
         // unmarked note's modify became a delete, here a marked note's modify stays a modify.
         StoreNote(kNormal, u"n", u"rn", u"f", 5);
         StoreNote(kRemind, u"r", u"rr", u"f", 5);
         StoreItem(kRemind, u"i", u"r", u"ri", u"rr", 5);
         Log({{2, u"n", 1}});
         Log({{6, u"i", 1}});
         Log({{1, u"f", 2}});
       },
       {"user_normal_note_modify_title 2:n:1", "user_normal_note_modify_title 6:i:1",
        "user_folders_ops 1:f:2"}},
      // The sub-folder came down from another machine after the delete here:
      // the note typed into in it was never deleted here, so its change goes.
      {"a note in a live sub-folder of a folder deleted here keeps its change",
       [] {
         StoreFolder(u"p", u"rp", u"", 5);
         // Folder c has no log entry, but the rebuild adds a modify for it. That row must precede
         // the delete of its parent p.
         StoreFolder(u"c", u"rc", u"p");
         StoreNote(kNormal, u"n", u"rn", u"c");
         Log({{1, u"p", 2}});
         Log({{2, u"n", 1}});
       },
       {"user_folders_ops 1:c:1", "user_normal_note_modify_title 2:n:1", "user_folders_ops 1:p:2"}},
      // A folder never sent has no delete to send, and the note's change (a
      // move into it) would make the folder there.
      {"a note deleted with a folder never sent is deleted on its own",
       [] {
         StoreFolder(u"f", u"", u"", 5);
         StoreNote(kNormal, u"n", u"rn", u"f", 5);
         // Folder f nets 0, 2 to a delete and has no service id, so it sends nothing. Note n is
         // logged only as modified, yet its row must now be a delete, as no folder delete will
         // remove it.
         Log({{1, u"f", 0}});
         Log({{2, u"n", 1}});
         Log({{1, u"f", 2}});
       },
       {"user_normal_note_delete 2:n:2"}},
      {"settings, folders A, first rows, second rows, B, C",
       [] {
         StoreFolder(u"fa", u"");
         StoreFolder(u"fb", u"rfb", u"", 5);
         StoreFolder(u"fc", u"rfc", u"", 5);
         StoreNote(kTimeAxis, u"x", u"");
         StoreNote(kNormal, u"n", u"rn", u"", 5);
         // The log is written in nearly the reverse of the expected order, so a rebuild that
         // merely followed the log would fail. The two settings changes also collapse into one
         // row.
         Log({{1, u"fc", 2}, {2, u"n", 2}, {7, u"x", 0}});
         Log({{1, u"fb", 3}, {0, kAccount, 1}, {1, u"fa", 0}, {0, kAccount, 1}});
       },
       {"user_settings_full_modify 0:" + Text(kAccount) + ":1", "user_folders_ops 1:fa:0",
        "user_timeaxis_datas_new 7:x:0", "user_normal_note_delete 2:n:2", "user_folders_ops 1:fb:3",
        "user_folders_ops 1:fc:2"}},
      {"vanished objects are dropped",
       [] {
         StoreNote(kNormal, u"n", u"");
         // Three entries name nothing that can be found: an item with no row, type 9, and an empty
         // id. Each is skipped without failing the rebuild, and the valid entry still goes out.
         Log({{4, u"gone", 1}, {9, u"x", 0}, {2, u"", 0}, {2, u"n", 0}});
       },
       {"user_normal_datas_new 2:n:0"}},
      {"a personal entry other than a modify",
       [] {
         Log({{0, kAccount, 0}});
       },
       {"failed"}},
      {"a remind item without a note",
       [] {
         // A to-do item may have an empty note id, as an earlier case shows, but a remind item may
         // not, and the whole rebuild fails.
         StoreItem(kRemind, u"i", u"", u"ri");
         Log({{6, u"i", 1}});
       },
       {"failed"}},
      // Its create waits, but the folder went with one deleted elsewhere.
      {"a folder made here and deleted without a change of its own",
       [] {
         StoreFolder(u"f", u"", u"", 5);
         StoreNote(kNormal, u"n", u"");
         Log({{1, u"f", 0}});
         Log({{2, u"n", 0}});
       },
       {"user_normal_datas_new 2:n:0"}},
      {"a modified folder never uploaded",
       [] {
         StoreFolder(u"f", u"");
         // A note or item in this state is passed over, while a folder fails the rebuild.
         Log({{1, u"f", 1}});
       },
       {"failed"}},
      {"an unknown net change of a note",
       [] {
         StoreNote(kNormal, u"n", u"rn");
         // An unknown change value on a note that exists is an error, unlike an unknown object
         // type, which is dropped.
         Log({{2, u"n", 7}});
       },
       {"failed"}},
      // It names no object: its payload alone carries the text.
      {"a text kept for a note deleted elsewhere, beside a new note",
       [] {
         StoreNote(kNormal, u"n", u"");
         Log({}, u"wait_sync", u"user_note_keep_in_deleted",
             UserNoteKeepInDeletedDetails{u"todo_note", u"rg", u"title", u"kept", 0}.ToJson());
         Log({{2, u"n", 0}});
       },
       {"user_normal_datas_new 2:n:0", "user_note_keep_in_deleted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one database and reuse ids such as n and t, so leftover rows would enter the
    // next rebuild.
    ClearTables();
    Exec("DELETE FROM user_todo_items");
    c.seed();
    EXPECT_EQ(Rebuild(), c.expected);
  }
}

TEST_F(PendingOperationsTest, VanishedObjectIsLoggedAndRowsThatDoNotReadFail) {
  StoreNote(kNormal, u"n", u"");
  Log({{4, u"gone", 1}, {2, u"n", 0}});
  EXPECT_EQ(Rebuild(), Rows{"user_normal_datas_new 2:n:0"});
  EXPECT_TRUE(Logged("操作对象不存在----修改待办事项,ID:gone"));

  // A row that does not read fails the rebuild: its entries, its payload, its operation.
  const char* damaged[] = {
      "related_object_opr_infos='{\"opr_infos\":[{\"obj_type\":2}]}'",
      "operation_details='{\"local_note_id\":\"n\"}'",
      "operation='user_normal_note_modify_colour'",
  };
  for (const char* change : damaged) {
    // Each kind of damage is tried alone on the same logged row. ROLLBACK TO undoes the update but
    // keeps the savepoint open, so RELEASE must follow before the next round opens it again.
    Exec("SAVEPOINT damage");
    Exec(std::string("UPDATE operations_v1 SET ") + change);
    EXPECT_EQ(Rebuild(), Rows{"failed"}) << change;
    Exec("ROLLBACK TO damage");
    Exec("RELEASE damage");
  }
  EXPECT_TRUE(Logged("操作记录内容不完整，不上传：user_normal_note_modify_title"));
  // The log reads well again, which shows that the damage was undone and that the failed rebuilds
  // left the stored rows usable.
  EXPECT_EQ(Rebuild(), Rows{"user_normal_datas_new 2:n:0"});
}

TEST_F(PendingOperationsTest, AReadThatFailsFailsTheRebuild) {
  StoreNote(kNormal, u"n", u"");
  Log({{2, u"n", 0}});
  // An unreadable table must not pass for a missing object. A missing one is dropped, and doing
  // that here would lose the note's create once the log is replaced.
  BreakTable("user_normal_notes");
  EXPECT_EQ(Rebuild(), Rows{"failed"});
}

TEST_F(PendingOperationsTest, NetChangeKeepsTheFirstUnlessADeleteFollows) {
  struct Case {
    std::vector<int32_t> changes;
    int32_t net;
  } cases[] = {{{0, 1, 1}, 0}, {{1, 0}, 1}, {{0, 2}, 2},   {{1, 3}, 3},
               {{2, 0, 1}, 2}, {{3, 2}, 3}, {{0, 3, 2}, 3}};
  for (const Case& c : cases) {
    ChangedObjectMap map;
    // The merge depends on order. The first change stays until a 2 or 3 arrives, and after that
    // nothing replaces it: 0, 3, 2 gives 3, and 2, 0, 1 gives 2.
    for (int32_t opr : c.changes) MergeChangedObject({1, u"f", opr}, &map);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(u"f").opr_type, c.net);
  }
}

TEST_F(PendingOperationsTest, ObjectsAndTheirParents) {
  StoreFolder(u"f", u"rf", u"top");
  StoreNote(kRemind, u"r", u"rr", u"f");
  StoreItem(kRemind, u"i", u"r", u"ri", u"rr");
  std::u16string parent;
  // The settings object exists even with an empty id, since there is no row to look up by id.
  EXPECT_TRUE(OperationObjectExists(Db(), {0, u"", 1}));
  EXPECT_TRUE(OperationObjectExists(Db(), {6, u"i", 1}));
  // The type picks the table, so the id of a remind item is not found as a to-do item.
  EXPECT_FALSE(OperationObjectExists(Db(), {4, u"i", 1}));
  EXPECT_FALSE(OperationObjectExists(Db(), {9, u"i", 1}));
  ASSERT_TRUE(GetOperationObjectParentId(Db(), {1, u"f", 1}, &parent));
  EXPECT_EQ(parent, u"top");
  ASSERT_TRUE(GetOperationObjectParentId(Db(), {5, u"r", 1}, &parent));
  EXPECT_EQ(parent, u"f");
  EXPECT_FALSE(GetOperationObjectParentId(Db(), {0, kAccount, 1}, &parent));
  ParentInfo info;
  ASSERT_TRUE(GetItemParentInfo(Db(), kRemind, u"i", &info));
  // The fields are the parent's local id, the parent's service id and the object's own service id.
  EXPECT_EQ(info, (ParentInfo{u"r", u"rr", u"ri"}));
  ASSERT_TRUE(GetNoteParentInfo(Db(), kRemind, u"r", &info));
  // The middle field is empty although folder f has the service id "rf", so callers cannot get a
  // folder's service id from here.
  EXPECT_EQ(info, (ParentInfo{u"f", u"", u"rr"}));
  EXPECT_FALSE(GetItemParentInfo(Db(), kNormal, u"i", &info));
  // Kind names are matched by case.
  EXPECT_FALSE(GetNoteParentInfo(Db(), u"Remind_note", u"r", &info));
}

// The round the login flow makes: changes through the table writers, the
// rebuild, the log replaced, and the rows read back as the upload will.
TEST_F(PendingOperationsTest, RebuiltLogReplacesTheWrittenOne) {
  UserFolderNewDetails folder;
  folder.local_folder_id = u"f";
  folder.folder_name = u"工作";
  folder.create_at = 1;
  folder.fold_at = 1;
  ASSERT_TRUE(Db().UserFolderNew(folder, kAccount));
  // The create goes up (its answer is lost) before the rename is written.
  std::vector<OperationRecord> created;
  ASSERT_TRUE(Db().GetPendingOperations(kAccount, -1, &created));
  ASSERT_EQ(created.size(), 1u);
  ASSERT_TRUE(Db().MarkOperationSent(created[0].id));
  StoreNote(kNormal, u"n", u"rn");
  UserNoteModifyTitleDetails title;
  title.local_note_id = u"n";
  title.update_at = 2;
  title.modify_info.title = u"一";
  ASSERT_TRUE(Db().UserNormalNoteModifyTitle(title, kAccount));
  title.modify_info.title = u"二";
  ASSERT_TRUE(Db().UserNormalNoteModifyTitle(title, kAccount));
  UserFolderRenameDetails rename;
  rename.local_folder_id = u"f";
  rename.modify_info.folder_name = u"家";
  // The rename is written last but comes out second, right after the folder's create and ahead of
  // the title changes.
  ASSERT_TRUE(Db().UserFolderRename(rename, kAccount));

  std::vector<OperationRecord> rebuilt;
  ASSERT_TRUE(RebuildPendingOperations(Db(), kAccount, &rebuilt));
  // The folder's create goes out as it was written (its upload reads the row)
  // with its rename after it, since the service may answer the create as
  // first sent; the title's changes go as written too.
  ASSERT_EQ(Summaries(rebuilt),
            (Rows{"user_folder_new 1:f:0", "user_folder_rename 1:f:1",
                  "user_normal_note_modify_title 2:n:1", "user_normal_note_modify_title 2:n:1"}));
  // Both title rows have the same summary, so only the payload of the last one shows that they
  // kept their order.
  UserNoteModifyTitleDetails payload;
  ASSERT_TRUE(payload.FromJson(rebuilt[3].operation_details));
  EXPECT_EQ(payload.modify_info.title, u"二");

  ASSERT_TRUE(Db().ReplaceOperations(rebuilt));
  std::vector<OperationRecord> stored;
  ASSERT_TRUE(Db().GetPendingOperations(kAccount, -1, &stored));
  ASSERT_EQ(stored.size(), rebuilt.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    // Storing gives the rows new ids. Copying those over lets the whole records be compared, so
    // that any other field changed on the way fails the test.
    rebuilt[i].id = stored[i].id;
    EXPECT_EQ(stored[i], rebuilt[i]);
  }
  // Rebuilding the rebuilt log changes nothing but the ids and times.
  std::vector<OperationRecord> again;
  ASSERT_TRUE(RebuildPendingOperations(Db(), kAccount, &again));
  EXPECT_EQ(Summaries(again), Summaries(rebuilt));
}

// Calls the builders directly on stored rows with no log present, so what they return depends on
// the tables and the arguments alone.
class RecordBuildersTest : public OperationTest {};

TEST_F(RecordBuildersTest, NoteRecordsCarryTheCurrentRowsAndItems) {
  StoreNote(kTodo, u"t", u"rt");
  StoreItem(kTodo, u"a", u"t", u"ra", u"rt");
  StoreItem(kTodo, u"b", u"t", u"rb", u"rt");
  StoreItem(kTodo, u"never", u"t", u"", u"rt", 5);
  StoreNote(kRemind, u"r", u"rr");
  StoreNote(kTimeAxis, u"x", u"");
  StoreItem(kTimeAxis, u"i", u"x", u"");
  StoreItem(kTimeAxis, u"never", u"x", u"", u"", 5);

  OperationRecord record;
  ASSERT_TRUE(BuildNoteFullModifyRecord(Db(), kAccount, kTodo, u"t", &record));
  EXPECT_EQ(Summary(record), "user_todo_note_full_modify 3:t:1 4:a:1 4:b:1");
  EXPECT_EQ(record.operater, kAccount);
  EXPECT_EQ(record.operation_state, u"wait_sync");
  // The record is not stored yet, so it has no row id, but its operation id is already set.
  EXPECT_EQ(record.id, 0);
  EXPECT_FALSE(record.operation_id.empty());
  ASSERT_TRUE(BuildNoteFullModifyRecord(Db(), kAccount, kRemind, u"r", &record));
  EXPECT_EQ(Summary(record), "user_remind_note_full_modify 5:r:1");
  ASSERT_TRUE(BuildNoteDatasNewRecord(Db(), kAccount, kTimeAxis, u"x", &record));
  EXPECT_EQ(Summary(record), "user_timeaxis_datas_new 7:x:0 8:i:0");
  UserTimeAxisDatasNewDetails datas;
  ASSERT_TRUE(datas.FromJson(record.operation_details));
  // The summary shows the entries; this checks that the payload, too, leaves out the deleted item
  // that was not uploaded.
  ASSERT_EQ(datas.items.size(), 1u);
  EXPECT_EQ(datas.items[0].local_item_id, u"i");

  // A remind or time-axis note the service does not hold has no full modify.
  EXPECT_FALSE(BuildNoteFullModifyRecord(Db(), kAccount, kTimeAxis, u"x", &record));
  EXPECT_FALSE(BuildNoteDatasNewRecord(Db(), kAccount, u"Todo_note", u"t", &record));
}

TEST_F(RecordBuildersTest, ToDoItemsWithoutANote) {
  OperationRecord record;
  // A value set beforehand shows that a failing builder leaves the caller's record alone.
  record.operation = u"kept";
  // An empty note id means the to-do items that belong to no note. With none stored there is
  // nothing to save, so the build fails.
  EXPECT_FALSE(BuildNoteFullModifyRecord(Db(), kAccount, kTodo, u"", &record));
  EXPECT_EQ(record.operation, u"kept");
  StoreItem(kTodo, u"i", u"", u"");
  ASSERT_TRUE(BuildNoteFullModifyRecord(Db(), kAccount, kTodo, u"", &record));
  EXPECT_EQ(Summary(record), "user_todo_note_full_modify 4:i:0");
  UserTodoNoteFullModifyDetails payload;
  ASSERT_TRUE(payload.FromJson(record.operation_details));
  EXPECT_FALSE(payload.has_note);
  ASSERT_EQ(payload.created_items.size(), 1u);
  EXPECT_EQ(payload.created_items[0].local_item_id, u"i");
}

TEST_F(RecordBuildersTest, DeletesAndModifiesNeedTheServiceToHoldTheObject) {
  StoreNote(kNormal, u"n", u"rn");
  StoreNote(kNormal, u"local", u"");
  // Note r is not stored in this test, so the item builders have to work from the item's row
  // alone.
  StoreItem(kRemind, u"i", u"r", u"ri");
  StoreItem(kRemind, u"local", u"r", u"");
  OperationRecord record;
  EXPECT_FALSE(BuildNoteDeleteRecord(Db(), kAccount, kNormal, u"local", &record));
  EXPECT_FALSE(BuildItemsDeleteRecord(Db(), kAccount, kRemind, u"local", &record));
  EXPECT_FALSE(BuildItemModifyRecord(Db(), kAccount, kRemind, u"local", &record));
  // Normal notes have no items, so this kind is refused.
  EXPECT_FALSE(BuildItemsNewRecord(Db(), kAccount, kNormal, u"i", &record));

  ASSERT_TRUE(BuildNoteDeleteRecord(Db(), kAccount, kNormal, u"n", &record));
  UserNoteDeleteDetails deleted;
  ASSERT_TRUE(deleted.FromJson(record.operation_details));
  EXPECT_EQ(deleted.local_note_id, u"n");
  // The bound tells the units apart: a present-day time is about 1.7e15 in microseconds but only
  // 1.7e12 in milliseconds, which would fail here.
  EXPECT_GT(deleted.delete_at, int64_t{1'000'000'000'000'000});  // microseconds

  ASSERT_TRUE(BuildItemModifyRecord(Db(), kAccount, kRemind, u"i", &record));
  EXPECT_EQ(Summary(record), "user_remind_item_modify_all 6:i:1");
  UserRemindItemModifyAllDetails modify;
  ASSERT_TRUE(modify.FromJson(record.operation_details));
  // The builder has only the current row to read, so the values before and after the change are
  // the same.
  EXPECT_EQ(modify.pre_modify_info, modify.modify_info);
  EXPECT_EQ(modify.modify_info.local_item_id, u"i");

  // A new item's record names its note and keeps its times.
  ASSERT_TRUE(BuildItemsNewRecord(Db(), kAccount, kRemind, u"local", &record));
  EXPECT_EQ(Summary(record), "user_remind_items_new 6:local:0");
  UserRemindItemsNewDetails created;
  ASSERT_TRUE(created.FromJson(record.operation_details));
  UserRemindItemRecord row;
  ASSERT_TRUE(Db().GetUserRemindItem(u"local", &row, true));
  ASSERT_EQ(created.created_items.size(), 1u);
  EXPECT_EQ(created.created_items[0].local_note_id, u"r");
  EXPECT_EQ(created.created_items[0].next_remind_at, row.next_remind_at);
  EXPECT_EQ(created.created_items[0].remind_pattern, row.remind_pattern);
}

TEST_F(RecordBuildersTest, FolderRecordsSplitIntoThreeLists) {
  const std::vector<OperationRecord> junk(2);
  std::vector<OperationRecord> a, b = junk, c = junk;
  // With no folder to send, the call returns false and the lists keep what the caller had in them;
  // the next call succeeds and empties b and c.
  EXPECT_FALSE(BuildUserFoldersOpsRecords(Db(), kAccount, {}, {}, &a, &b, &c));
  EXPECT_EQ(b.size(), 2u);

  // The folder is found by its missing service id, with both id sets empty, so creates need not be
  // passed in.
  StoreFolder(u"new", u"");
  ASSERT_TRUE(BuildUserFoldersOpsRecords(Db(), kAccount, {}, {}, &a, &b, &c));
  EXPECT_EQ(Summaries(a), Rows{"user_folders_ops 1:new:0"});
  EXPECT_TRUE(b.empty());
  EXPECT_TRUE(c.empty());

  StoreFolder(u"both", u"rboth", u"", 5);
  StoreFolder(u"disband", u"rd", u"", 5);
  StoreFolder(u"neither", u"rn", u"", 5);
  StoreFolder(u"gone", u"", u"", 5);
  ASSERT_TRUE(
      BuildUserFoldersOpsRecords(Db(), kAccount, {u"both"}, {u"both", u"disband"}, &a, &b, &c));
  // The first set holds deletes and the second disbands. An id in both is treated as a delete, so
  // "both" goes to c and only "disband" is left in b.
  EXPECT_EQ(Summaries(b), Rows{"user_folders_ops 1:disband:3"});
  ASSERT_EQ(c.size(), 1u);
  UserFoldersOpsDetails payload;
  ASSERT_TRUE(payload.FromJson(c[0].operation_details));
  // Folder "neither" is in no set but is marked deleted and was uploaded, so it counts as a
  // delete, while "gone" has no service id and is left out. Compared as sets, because the order of
  // the ids is not part of the check.
  EXPECT_EQ(std::set<std::u16string>(payload.deleted_local_folder_ids.begin(),
                                     payload.deleted_local_folder_ids.end()),
            (std::set<std::u16string>{u"both", u"neither"}));
  EXPECT_TRUE(payload.created_folders.empty());
}

TEST_F(RecordBuildersTest, SettingsRecordWithoutAUser) {
  OperationRecord record;
  ASSERT_TRUE(BuildUserSettingsFullModifyRecord(Db(), u"", &record));
  // Without an account the record names no object, but its payload is still filled from the stored
  // settings row.
  EXPECT_EQ(Summary(record), "user_settings_full_modify");
  EXPECT_TRUE(record.operater.empty());
  UserSettingsFullModifyContent payload;
  ASSERT_TRUE(payload.FromJson(record.operation_details));
  PersonalRecord row;
  ASSERT_TRUE(Db().GetPersonal(&row));
  EXPECT_EQ(payload.priority_setting.nuni_name, row.nuni_name);
  EXPECT_EQ(payload.expired_todo_setting.theme, row.expired_todo_theme);
}

}  // namespace
}  // namespace zettrapad::test
