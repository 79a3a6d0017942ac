// Reading personal notes, creating them (one with its first items, or a batch
// of ready-made records) and saving a page of downloaded notes.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/user_note_folder_reads.h"
#include "tests/src/module/db/tables/user_notes_fixture.h"

namespace zettrapad {
namespace {

// Lets the list tests state what they expect as plain ids, whatever record type a read returns.
class UserNoteReadsTest : public UserNotesTest {
 protected:
  // Only the first entry is held in place, so a list of two or more must start with exactly one
  // entry that was there before the read. Had the list started empty, the first row read would
  // stay unsorted and the comparison would depend on the database's order.
  template <class R>
  static std::vector<std::u16string> Ids(const std::vector<R>& notes) {
    std::vector<std::u16string> ids;
    for (const R& note : notes) ids.push_back(note.local_note_id);
    // The database gives no order; what was in the list before stays first.
    if (ids.size() > 1) std::sort(ids.begin() + 1, ids.end());
    // The size check above also keeps begin() + 1 from stepping past the end of an empty list.
    return ids;
  }
};

TEST_F(UserNoteReadsTest, OneNoteByLocalOrRemoteId) {
  UserTimeAxisNoteRecord stored = Note(UserTimeAxisNoteTable(), u"n1");
  stored.remote_note_id = u"r1";
  ASSERT_TRUE(db.InsertUserTimeAxisNote(stored));
  // With n1 holding r1, this is the one row without a remote id, so the lookup by an empty remote
  // id below has a single possible answer.
  UserTimeAxisNoteRecord pending = Note(UserTimeAxisNoteTable(), u"n2");  // not uploaded
  ASSERT_TRUE(db.InsertUserTimeAxisNote(pending));

  UserTimeAxisNoteRecord read;
  ASSERT_TRUE(db.GetUserTimeAxisNote(u"n1", &read, false));
  EXPECT_EQ(read, stored);
  ASSERT_TRUE(db.GetUserTimeAxisNoteByRemoteId(u"r1", &read, false));
  EXPECT_EQ(read, stored);
  // An empty remote id finds a note that was never uploaded.
  ASSERT_TRUE(db.GetUserTimeAxisNoteByRemoteId(u"", &read, false));
  EXPECT_EQ(read, pending);

  Exec("UPDATE user_timeaxis_notes SET delete_at=5 WHERE local_note_id='n1'");
  // The output record is loaded with a third note, so that a lookup which finds nothing can be
  // seen to leave it as it was.
  UserTimeAxisNoteRecord untouched = Note(UserTimeAxisNoteTable(), u"keep");
  read = untouched;
  // The last argument decides whether deleted rows count: with false the row marked delete_at=5 is
  // not found by either id, with true it is. An empty local id is refused even with true.
  EXPECT_FALSE(db.GetUserTimeAxisNote(u"n1", &read, false));
  EXPECT_FALSE(db.GetUserTimeAxisNoteByRemoteId(u"r1", &read, false));
  EXPECT_FALSE(db.GetUserTimeAxisNote(u"", &read, true));
  EXPECT_EQ(read, untouched);
  EXPECT_TRUE(db.GetUserTimeAxisNote(u"n1", &read, true));
  EXPECT_EQ(read.delete_at, 5);
  EXPECT_TRUE(db.GetUserTimeAxisNoteByRemoteId(u"r1", &read, true));
  EXPECT_TRUE(lines.empty()) << AllLines();

  // A missing note returned false above without a line. A missing table also returns false but has
  // to log SQLite's error 1, so the two stay distinguishable.
  Exec("DROP TABLE user_timeaxis_notes");
  ExpectFailures({{"failed read", [&] { return db.GetUserTimeAxisNote(u"n1", &read, true); },
                   "个人时间轴便签：获取数据失败，错误码为1，ID为n1"}});
}

TEST_F(UserNoteReadsTest, ListsByFlagFolderAndPrivacy) {
  struct Row {
    const char16_t* id;
    const char16_t* single_show;
    const char16_t* visibility;
    const char16_t* privacy;
    const char16_t* folder;
    int64_t delete_at;
  };
  // Each row differs in what should keep it out of a list. "gone" has the same flags as a note
  // shown alone and is dropped just for delete_at 3; the two hidden notes drop out of both shown
  // lists for visibility "off", yet "hidden" still counts as private.
  const std::vector<Row> rows = {
      {u"shown", u"on", u"on", u"off", u"", 0},     {u"plain", u"off", u"on", u"on", u"f1", 0},
      {u"hidden", u"on", u"off", u"on", u"f1", 0},  {u"gone", u"on", u"on", u"on", u"", 3},
      {u"hidden2", u"off", u"off", u"off", u"", 0},
  };
  for (const Row& r : rows) {
    UserNormalNoteRecord note = Note(UserNormalNoteTable(), r.id);
    note.single_show = r.single_show;
    note.visibility = r.visibility;
    note.privacy = r.privacy;
    note.local_folder_id = r.folder;
    note.delete_at = r.delete_at;
    ASSERT_TRUE(db.InsertUserNormalNote(note));
  }
  // The ids have to be written in ascending order, because Ids sorts what was read before the two
  // are compared.
  struct ListCase {
    const char* name;
    std::function<bool(std::vector<UserNormalNoteRecord>*)> read;
    std::vector<std::u16string> ids;
  };
  const std::vector<ListCase> cases = {
      {"shown alone", [&](auto* l) { return db.GetUserNormalNotesShown(true, l); }, {u"shown"}},
      {"shown together", [&](auto* l) { return db.GetUserNormalNotesShown(false, l); }, {u"plain"}},
      {"private",
       [&](auto* l) { return db.GetUserNormalNotesByPrivacy(l); },
       {u"hidden", u"plain"}},
      {"folder",
       [&](auto* l) { return db.GetUserNormalNotesOfFolder(u"f1", l); },
       {u"hidden", u"plain"}},
      {"no folder",
       [&](auto* l) { return db.GetUserNormalNotesOfFolder(u"", l); },
       {u"hidden2", u"shown"}},
      {"folders",
       [&](auto* l) {
         // An empty id in the folder list stands for the notes without a folder: f1 brings hidden
         // and plain, the empty id brings hidden2 and shown, and f9, which holds nothing, adds
         // nothing.
         return GetUserNormalNotesOfFolders(db, {u"f1", u"", u"f9"}, l);
       },
       {u"hidden", u"hidden2", u"plain", u"shown"}},
      {"one of the folders",
       [&](auto* l) {
         // Without the empty id in the list, the notes outside folders stay out.
         return GetUserNormalNotesOfFolders(db, {u"f9", u"f1"}, l);
       },
       {u"hidden", u"plain"}},
      {"no folders", [&](auto* l) { return GetUserNormalNotesOfFolders(db, {}, l); }, {}},
  };
  for (const ListCase& c : cases) {
    // Appended after what the list held.
    std::vector<UserNormalNoteRecord> list = {Note(UserNormalNoteTable(), u"before")};
    // A read that finds nothing, as with no folders, still has to return true and keep the entry
    // already in the list.
    ASSERT_TRUE(c.read(&list)) << c.name;
    std::vector<std::u16string> expected = {u"before"};
    expected.insert(expected.end(), c.ids.begin(), c.ids.end());
    EXPECT_EQ(Ids(list), expected) << c.name;
  }
  EXPECT_TRUE(lines.empty()) << AllLines();
}

// The list row of a note carries the same values as its whole row, column by
// column, for every kind; only live notes of the folders asked for.
TEST_F(UserNoteReadsTest, ListRowsOfFoldersMatchTheWholeRows) {
  // The note record gives no rowid, so it is copied from the row under test and proves nothing
  // here; the chosen rows further down check it. The values are matched by position and must
  // follow the member order of UserNoteListRow.
  auto expect_same = [&](const char* kind, const auto& note, const UserNoteListRow& row) {
    const UserNoteListRow whole{row.rowid,         note.local_note_id, note.title,
                                note.theme,        note.custom_theme,  note.custom_bg_color,
                                note.custom_style, note.visibility,    note.single_show,
                                note.privacy,      note.create_at,     note.top_at,
                                note.fold_at,      note.local_sort};
    EXPECT_EQ(row, whole) << kind;
  };
  // Takes the note by value and returns the changed copy; leaving out delete_at makes a live note.
  auto in_folder = [](auto note, const std::u16string& folder, int64_t delete_at = 0) {
    note.local_folder_id = folder;
    note.delete_at = delete_at;
    return note;
  };
  // Each kind gets exactly one live note in the folders asked for, which the loop below relies on
  // when it expects one row. The normal notes also get a deleted one in f1 and a live one in f2,
  // and both must be left out.
  auto normal = in_folder(Note(UserNormalNoteTable(), u"n1"), u"f1");
  normal.title = u"便签 𝄞 title";  // beyond ASCII and the basic plane
  const auto todo = in_folder(Note(UserTodoNoteTable(), u"t1"), u"");
  const auto remind = in_folder(Note(UserRemindNoteTable(), u"r1"), u"f1");
  const auto axis = in_folder(Note(UserTimeAxisNoteTable(), u"a1"), u"f1");
  ASSERT_TRUE(db.InsertUserNormalNote(normal));
  ASSERT_TRUE(db.InsertUserNormalNote(in_folder(Note(UserNormalNoteTable(), u"gone"), u"f1", 4)));
  ASSERT_TRUE(db.InsertUserNormalNote(in_folder(Note(UserNormalNoteTable(), u"elsewhere"), u"f2")));
  ASSERT_TRUE(db.InsertUserTodoNote(todo));
  ASSERT_TRUE(db.InsertUserRemindNote(remind));
  ASSERT_TRUE(db.InsertUserTimeAxisNote(axis));

  const std::vector<std::u16string> folders = {u"f1", u""};
  struct KindCase {
    const char* kind;
    std::function<void(const UserNoteListRow&)> check;
  };
  // The record types differ per kind, so each check captures its own note and the table can hold
  // them all under one signature.
  const std::vector<KindCase> cases = {
      {"normal_note", [&](const UserNoteListRow& r) { expect_same("normal", normal, r); }},
      {"todo_note", [&](const UserNoteListRow& r) { expect_same("todo", todo, r); }},
      {"remind_note", [&](const UserNoteListRow& r) { expect_same("remind", remind, r); }},
      {"timeline_note", [&](const UserNoteListRow& r) { expect_same("axis", axis, r); }},
  };
  for (const KindCase& c : cases) {
    std::vector<UserNoteListRow> rows;
    ASSERT_TRUE(GetUserNoteListRowsOfFolders(db, nbase::Utf8ToWide(c.kind), folders, &rows))
        << c.kind;
    ASSERT_EQ(rows.size(), 1u) << c.kind;
    c.check(rows[0]);
  }
  std::vector<UserNoteListRow> rows;
  EXPECT_TRUE(GetUserNoteListRowsOfFolders(db, u"normal_note", {}, &rows));
  EXPECT_TRUE(rows.empty());
  // Of chosen rows only, still only the live ones of the folders.
  const auto rowid = [&](const char* id) {
    return std::stoll(Raw(std::string("SELECT rowid FROM user_normal_notes WHERE local_note_id='") +
                          id + "'")[0]);
  };
  // One rowid per outcome: n1 qualifies, "gone" is deleted and "elsewhere" lies in f2. Naming a
  // row narrows the search but does not lift the other conditions.
  const std::vector<int64_t> chosen = {rowid("n1"), rowid("gone"), rowid("elsewhere")};
  ASSERT_TRUE(GetUserNoteListRowsOfFolders(db, u"normal_note", folders, &rows, &chosen));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].local_note_id, u"n1");
  EXPECT_EQ(rows[0].rowid, chosen[0]);
  // An empty choice is not the same as no choice: passing an empty list gives no rows, while
  // leaving the argument out, as in the loop above, reads all that match.
  const std::vector<int64_t> none;
  rows.clear();
  EXPECT_TRUE(GetUserNoteListRowsOfFolders(db, u"normal_note", folders, &rows, &none));
  EXPECT_TRUE(rows.empty());
  // A kind that isn't known returns false but logs nothing, which the check of lines after it
  // confirms.
  EXPECT_FALSE(GetUserNoteListRowsOfFolders(db, u"paper_note", folders, &rows));
  EXPECT_TRUE(lines.empty()) << AllLines();

  Exec("DROP TABLE user_remind_notes");
  ExpectFailures(
      {{"list", [&] { return GetUserNoteListRowsOfFolders(db, u"remind_note", folders, &rows); },
        "个人提醒便签：获取数据失败，错误码为1"}});
}

TEST_F(UserNoteReadsTest, AFailedListReadIsNoEmptyList) {
  StoreNotes(u"n1");
  std::vector<UserTodoNoteRecord> todo;
  ASSERT_TRUE(db.GetUserTodoNotes(&todo));
  EXPECT_EQ(Ids(todo), std::vector<std::u16string>{u"n1"});
  Exec("DROP TABLE user_todo_notes");
  ExpectFailures({{"list", [&] { return db.GetUserTodoNotes(&todo); },
                   "个人待办便签：获取数据失败，错误码为1"}});
  // The note from the first read is still there after the failure, so callers have to go by the
  // return value and not by what the list holds.
  EXPECT_EQ(Ids(todo), std::vector<std::u16string>{u"n1"});
}

class UserNoteCreateTest : public UserNotesTest {
 protected:
  static UserTodoNoteNewDetails TodoPayload(int items) {
    UserTodoNoteNewDetails payload;
    payload.local_note_id = u"t1";
    payload.title = u"todo";
    payload.create_at = 10;
    payload.update_at = 11;
    payload.fold_at = 12;
    // This is -68719476736, too large for 32 bits, so a value cut short on its way to the table
    // would show.
    payload.local_sort = -(int64_t{1} << 36);
    payload.has_folder = true;
    payload.folder.local_folder_id = u"f1";
    for (int i = 1; i <= items; ++i) {
      UserTodoItemRow row;
      row.local_item_id = u"i" + nbase::Utf8ToWide(std::to_string(i));
      row.content = u"item";
      row.create_at = 20;
      row.notify_desktop_popup = u"off";
      payload.items.push_back(row);
    }
    return payload;
  }
};

TEST_F(UserNoteCreateTest, ANewNoteWithItsItemsAndOneLogRow) {
  const UserTodoNoteNewDetails payload = TodoPayload(2);
  ASSERT_TRUE(db.UserTodoNoteNew(payload, u"me"));
  // The user comes from the second argument of the writer, not from the payload. The two empty
  // places after f1 are the remote ids, which a note that was just created doesn't have yet.
  EXPECT_EQ(Column("user_todo_notes",
                   "user_id, local_folder_id, remote_folder_id, remote_note_id, delete_at, "
                   "local_sort",
                   "t1"),
            "me|f1|||0|-68719476736");
  EXPECT_EQ(Raw("SELECT local_item_id, local_note_id, user_id, delete_at, next_remind_at FROM "
                "user_todo_items ORDER BY local_item_id"),
            (std::vector<std::string>{"i1|t1|me|0|0", "i2|t1|me|0|0"}));
  // One log row covers the whole note: the note is listed first, then its items in order, and the
  // payload's JSON follows as the last part.
  EXPECT_EQ(
      LogRows(),
      std::vector<std::string>{
          "user_todo_note_new|{\"opr_infos\":[{\"obj_type\":3,\"obj_id\":\"t1\",\"opr_type\":0},"
          "{\"obj_type\":4,\"obj_id\":\"i1\",\"opr_type\":0},{\"obj_type\":4,\"obj_id\":"
          "\"i2\",\"opr_type\":0}]}|" +
          nbase::WideToUtf8(payload.ToJson())});

  // The same id again is refused by its key and leaves nothing.
  ExpectFailures({{"duplicate", [&] { return db.UserTodoNoteNew(payload, u"me"); },
                   "个人待办便签：插入数据出现错误，错误码为19，ID为t1"}});
  // Error 19 is SQLite's constraint failure. The counts are those of the first call, so the
  // refused one added neither items nor a log row.
  EXPECT_EQ(Count("user_todo_items"), "2");
  EXPECT_EQ(Count("operations_v1"), "1");
}

TEST_F(UserNoteCreateTest, AFailingThirdItemLeavesNothing) {
  // The insert fails just for i3, the last of the three items, so the note, i1 and i2 are accepted
  // by their tables and must still be gone afterwards.
  FailOn("INSERT", "user_todo_items", "NEW.local_item_id='i3'");
  EXPECT_FALSE(db.UserTodoNoteNew(TodoPayload(3), u"me"));
  EXPECT_EQ(Count("user_todo_notes"), "0");
  EXPECT_EQ(Count("user_todo_items"), "0");
  EXPECT_EQ(Count("operations_v1"), "0");
}

TEST_F(UserNoteCreateTest, NormalAndTimeAxisNotesTakeTheirOwnDefaults) {
  UserNormalNoteNewDetails normal;
  normal.local_note_id = u"n1";
  normal.content = uR"({"content":[{"type":0,"text":"你好"}]})";
  normal.local_at = 33;
  normal.vscroll_pos = 44;
  // With has_folder false the folder id in the payload is not used, and local_folder_id is stored
  // empty.
  normal.has_folder = false;
  normal.folder.local_folder_id = u"ignored";
  ASSERT_TRUE(db.UserNormalNoteNew(normal, u"me"));
  // The text column is drawn from the JSON in content, so just 你好 remains of it. The original
  // content starts empty with a save time of 0.
  EXPECT_EQ(Column("user_normal_notes",
                   "local_folder_id, local_at, original_content, original_content_save_at, text, "
                   "vscroll_pos"),
            "|33||0|你好|44");

  UserTimeAxisNoteNewDetails timeaxis;
  timeaxis.local_note_id = u"a1";
  timeaxis.reversed = u"off";
  UserTimeAxisItemRow item;
  item.local_item_id = u"x1";
  item.remind_year = 2030;
  item.remind_month = 1;
  item.remind_day = 2;
  timeaxis.items.push_back(item);
  ASSERT_TRUE(db.UserTimeAxisNoteNew(timeaxis, u"me"));
  // The payload said "off"; the stored row is expected to hold "on" all the same.
  EXPECT_EQ(Column("user_timeaxis_notes", "reversed", "a1"), "on");
  // Nothing here sets complete_at to a known number, so the query checks only that it is above
  // zero.
  EXPECT_EQ(Raw("SELECT local_note_id, complete_at > 0 FROM user_timeaxis_items"),
            std::vector<std::string>{"a1|1"});
}

TEST_F(UserNoteCreateTest, ABatchIsCheckedWholeBeforeAnythingIsWritten) {
  // Builds a note that passes the batch checks: owned by the calling user, in no uploaded folder,
  // with creation and fold times set. Each refused case then breaks one of these conditions.
  auto note = [](const std::u16string& id) {
    UserRemindNoteRecord n = Note(UserRemindNoteTable(), id);
    n.user_id = u"me";
    n.remote_folder_id = u"";
    n.create_at = 1;
    n.fold_at = 1;
    return n;
  };
  auto item = [](const std::u16string& id) {
    UserRemindItemRecord i = Item(UserRemindItemTable(), id, u"b1");
    i.user_id = u"me";
    i.remote_item_id = u"";
    i.create_at = 1;
    return i;
  };
  struct BatchCase {
    const char* name;
    std::function<void(UserRemindDatasNewDetails&)> spoil;
  };
  // The note cases spoil the second note, so a check that stopped after the first would let them
  // through.
  const std::vector<BatchCase> refused = {
      {"empty", [](auto& d) { d = {}; }},
      {"another user's note", [](auto& d) { d.notes[1].user_id = u"you"; }},
      {"note without id", [](auto& d) { d.notes[1].local_note_id.clear(); }},
      {"uploaded note", [](auto& d) { d.notes[1].remote_note_id = u"r"; }},
      {"note in an uploaded folder", [](auto& d) { d.notes[1].remote_folder_id = u"r"; }},
      {"note never made", [](auto& d) { d.notes[1].create_at = 0; }},
      {"note never placed", [](auto& d) { d.notes[1].fold_at = 0; }},
      {"deleted note", [](auto& d) { d.notes[1].delete_at = 1; }},
      {"another user's item", [](auto& d) { d.items[0].user_id = u"you"; }},
      {"item without content", [](auto& d) { d.items[0].content.clear(); }},
      {"uploaded item", [](auto& d) { d.items[0].remote_item_id = u"r"; }},
      {"item never made", [](auto& d) { d.items[0].create_at = 0; }},
  };
  for (const BatchCase& c : refused) {
    // The batch is rebuilt for each case, so that a refusal can be put down to that case's change
    // alone.
    UserRemindDatasNewDetails details;
    details.notes = {note(u"b1"), note(u"b2")};
    details.items = {item(u"x1")};
    c.spoil(details);
    EXPECT_FALSE(db.UserRemindDatasNew(details, u"me")) << c.name;
  }
  EXPECT_EQ(Count("user_remind_notes"), "0");
  EXPECT_EQ(Count("user_remind_items"), "0");
  EXPECT_EQ(Count("operations_v1"), "0");

  // Items alone are a batch; so are notes without content (only normal notes need it).
  UserRemindDatasNewDetails items_only;
  // x1 names b1 as its note, and b1 was never written, so an item batch doesn't need the note's
  // row to exist.
  items_only.items = {item(u"x1")};
  ASSERT_TRUE(db.UserRemindDatasNew(items_only, u"me"));
  // The refused batches left no log rows, which makes this one the first.
  EXPECT_EQ(LogRows()[0],
            "user_remind_datas_new|{\"opr_infos\":[{\"obj_type\":6,\"obj_id\":\"x1\","
            "\"opr_type\":0}]}|" +
                nbase::WideToUtf8(items_only.ToJson()));

  UserNormalDatasNewDetails normal;
  EXPECT_FALSE(db.UserNormalDatasNew(normal, u"me"));
  UserNormalNoteRecord n = Note(UserNormalNoteTable(), u"n1");
  n.user_id = u"me";
  n.remote_folder_id = u"";
  n.create_at = n.fold_at = 1;
  n.local_at = 0;
  // The note is otherwise acceptable, so the refusal comes from the missing content; setting it to
  // a plain "x", which isn't JSON, is enough for the batch to pass.
  n.content.clear();
  normal.notes = {n};
  EXPECT_FALSE(db.UserNormalDatasNew(normal, u"me"));
  normal.notes[0].content = u"x";
  EXPECT_TRUE(db.UserNormalDatasNew(normal, u"me"));
}

TEST_F(UserNoteCreateTest, ADownloadIsSavedWholeAndADeletionTakesTheItems) {
  StoreNotes(u"old");
  StoreNotes(u"gone");
  // Two items belong to the note that will be deleted and one to the note that stays, to show that
  // the deletion reaches no further than its own note.
  ASSERT_TRUE(db.InsertUserTodoItem(Item(UserTodoItemTable(), u"i1", u"gone")));
  ASSERT_TRUE(db.InsertUserTodoItem(Item(UserTodoItemTable(), u"i2", u"gone", 8)));
  ASSERT_TRUE(db.InsertUserTodoItem(Item(UserTodoItemTable(), u"i3", u"old")));
  // Has the same local id as the stored note, which is how the update finds its row.
  UserTodoNoteRecord changed = Note(UserTodoNoteTable(), u"old");
  changed.title = u"changed";
  const UserTodoNoteRecord fresh = Note(UserTodoNoteTable(), u"new");

  // A note to insert that already has a row fails the page: nothing is written.
  EXPECT_FALSE(db.SaveUserTodoNotesFromServer({fresh, Note(UserTodoNoteTable(), u"old")}, {changed},
                                              {Note(UserTodoNoteTable(), u"gone")}));
  EXPECT_TRUE(LoggedOnly("个人待办便签：插入数据出现错误，错误码为19，ID为old")) << AllLines();
  // The new note stood ahead of the clashing one in the insert list, yet it has no row either, and
  // the deletion of "gone" did not happen.
  EXPECT_EQ(Count("user_todo_notes"), "2");
  EXPECT_EQ(Count("user_todo_items"), "3");

  // The three lists are inserts, updates and deletions. An update for a note without a row doesn't
  // fail the page and doesn't create the note: "unknown" is missing from the result below.
  ASSERT_TRUE(db.SaveUserTodoNotesFromServer({fresh},
                                             {changed, Note(UserTodoNoteTable(), u"unknown")},
                                             {Note(UserTodoNoteTable(), u"gone")}));
  EXPECT_EQ(Raw("SELECT local_note_id, title FROM user_todo_notes ORDER BY local_note_id"),
            (std::vector<std::string>{"new|" + nbase::WideToUtf8(fresh.title), "old|changed"}));
  EXPECT_EQ(Raw("SELECT local_item_id FROM user_todo_items"), std::vector<std::string>{"i3"});
  // Saving a download records no operations, unlike the writers that create notes.
  EXPECT_EQ(Count("operations_v1"), "0");
  // An empty page counts as success, whereas an empty batch of new notes is refused.
  EXPECT_TRUE(db.SaveUserTodoNotesFromServer({}, {}, {}));
}

}  // namespace
}  // namespace zettrapad
