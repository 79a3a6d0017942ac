// A guest database with every kind of row the merge carries, made through the
// table writers, an account with data of its own, and whole-file dumps to
// show that a failed step changed nothing.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"
#include "src/module/db/guest_data_merge.h"
#include "tests/kit/db/db_test_util.h"

namespace zettrapad::guest_test {

// Small builders shape single records, the two fill functions write them through the DataDB calls,
// and the readers turn tables back into strings to compare. FillGuest returns the ids it wrote,
// and DefaultsOf turns that result into the check that CollectGuestData takes for first-run notes.
// Titles and folder names carry the local id, so a test can still recognise a row once the merge
// has given it a new one.
inline const std::u16string kGuest(32, u'0');
// The user id has 32 characters, as kGuest has. The two names differ in case, so a mix-up of
// username and nickname shows in the merged rows.
inline const GuestMergeAccount kTo{u"0123456789abcdefABCDEF0123456789", u"alice", u"Alice"};

inline std::vector<std::string> Raw(DataDB& db, const std::string& sql) {
  return ndb::test::Rows(db.db().handle(), sql);
}
// Must stay void, since ASSERT_EQ returns from the function. A failure ends this helper alone, and
// the calling fill function goes on.
inline void Exec(DataDB& db, const std::string& sql) {
  ASSERT_EQ(ndb::test::Exec(db.db().handle(), sql), 0) << sql;
}

// The text goes into the JSON without escaping, so it must hold no quotes or backslashes.
inline std::u16string Content(const std::u16string& text) {
  return u"{\"content\":[{\"type\":0,\"text\":\"" + text + u"\"}]}";
}

// Every row of every table but |skip|, table by table.
inline std::vector<std::string> Dump(DataDB& db, const std::set<std::string>& skip = {}) {
  std::vector<std::string> all;
  // Sorting by name gives two dumps the same table order, so they can be compared as plain
  // vectors.
  for (const std::string& table :
       Raw(db,
           "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
           "ORDER BY name")) {
    if (skip.count(table)) continue;
    // The heading keeps empty tables visible and ties each row to its table: a row that moved
    // between two tables would change the dump.
    all.push_back("-- " + table);
    for (std::string& row : Raw(db, "SELECT * FROM \"" + table + "\"")) {
      all.push_back(std::move(row));
    }
  }
  return all;
}

inline UserFolderNewDetails Folder(const std::u16string& id, const std::u16string& parent,
                                   int64_t fold_at) {
  // Filled by position, so the order of the struct's fields matters. An empty parent makes a
  // top-level folder.
  return {id, parent, u"folder " + id, u"icon", fold_at, fold_at, u"on"};
}

// Sets just the fields the four note kinds share; content or items are left to the caller. The one
// number |at| serves as every time and as the sort value.
template <class Payload>
Payload Note(const std::u16string& id, const std::u16string& folder, int64_t at) {
  Payload p;
  p.local_note_id = id;
  p.title = u"title " + id;
  p.theme = u"theme";
  p.visibility = u"on";
  p.privacy = u"off";
  p.single_show = u"off";
  p.create_at = at;
  p.update_at = at;
  p.fold_at = at;
  p.local_sort = at;
  // Without a folder, has_folder keeps its default, so an empty id is not passed on as a folder.
  if (!folder.empty()) {
    p.has_folder = true;
    p.folder.local_folder_id = folder;
  }
  return p;
}

inline UserTodoItemRow TodoItem(const std::u16string& id, bool done, int64_t top_at,
                                const std::u16string& doer) {
  UserTodoItemRow item;
  item.local_item_id = id;
  item.content = Content(u"todo " + id);
  item.priority = u"ui";
  item.done = done ? u"on" : u"off";
  item.doer_id = doer;
  // A name goes only with a doer. After the merge an item without a doer still has none, while the
  // creater becomes the account in either case.
  item.doer_username = doer.empty() ? u"" : u"guest doer";
  item.creater_id = u"someone";
  item.top_at = top_at;
  item.create_at = 7;
  return item;
}

// The guest's notes by local id, and which of them are unchanged first-run notes.
struct GuestRows {
  std::set<std::u16string> defaults;
  // Every local id the guest wrote (folders, notes, items).
  std::vector<std::u16string> ids;
};

// The recycle id comes from the operation alone, so two entries of one operation would share it
// unless the caller changes one.
inline RecycleV1Record Recycle(const std::u16string& operation, const std::u16string& details) {
  return {operation, details, u"wait_recover", u"recycle " + operation, u"guest", 100, 0};
}

// The id joins operation and note, which keeps several backups of one operation apart as long as
// their notes differ.
inline BackupV1Record Backup(const std::u16string& operation, const std::u16string& note,
                             const std::u16string& details) {
  return {operation, u"", note, details, u"backup " + operation + note, u"guest", 200};
}

// Fills |guest|: folders A > B > C (C newest, so listed before its parent),
// D deleted with E under it; notes of four kinds with open, done and pinned
// items, two of them first-run notes; a deleted note and item; inbox items;
// recycle entries, backups, tab orders and colours.
inline GuestRows FillGuest(DataDB& guest, const std::u16string& tag = u"") {
  GuestRows rows;
  // Records the id as well as building it, so call it once per row; later mentions use the
  // variable or tag + name. With tag "2-", "n1" becomes "2-n1", which lets a second fill follow
  // the first without reusing ids.
  auto id = [&](const std::u16string& name) {
    rows.ids.push_back(tag + name);
    return tag + name;
  };
  const std::u16string A = id(u"A"), B = id(u"B"), C = id(u"C"), D = id(u"D"), E = id(u"E");
  EXPECT_TRUE(guest.UserFolderNew(Folder(A, u"", 100), kGuest));
  EXPECT_TRUE(guest.UserFolderNew(Folder(B, A, 50), kGuest));
  EXPECT_TRUE(guest.UserFolderNew(Folder(C, B, 300), kGuest));
  EXPECT_TRUE(guest.UserFolderNew(Folder(D, u"", 40), kGuest));
  EXPECT_TRUE(guest.UserFolderNew(Folder(E, D, 30), kGuest));
  // D is marked deleted only after E was written under it, so E stays live with a deleted parent.
  Exec(guest,
       "UPDATE user_folders SET delete_at=9 WHERE local_folder_id='" + nbase::WideToUtf8(D) + "'");

  auto normal = Note<UserNormalNoteNewDetails>(id(u"n1"), C, 10);
  normal.content = Content(u"deep");
  EXPECT_TRUE(guest.UserNormalNoteNew(normal, kGuest));
  // A live note in the deleted folder D: it arrives in the account without a folder.
  normal = Note<UserNormalNoteNewDetails>(id(u"n2"), D, 11);
  EXPECT_TRUE(guest.UserNormalNoteNew(normal, kGuest));
  normal = Note<UserNormalNoteNewDetails>(id(u"n3"), u"", 12);
  EXPECT_TRUE(guest.UserNormalNoteNew(normal, kGuest));
  Exec(guest, "UPDATE user_normal_notes SET delete_at=9 WHERE local_note_id='" +
                  nbase::WideToUtf8(tag) + "n3'");
  normal = Note<UserNormalNoteNewDetails>(id(u"nd"), u"", 13);
  EXPECT_TRUE(guest.UserNormalNoteNew(normal, kGuest));
  rows.defaults.insert(tag + u"nd");

  auto todo = Note<UserTodoNoteNewDetails>(id(u"t1"), A, 20);
  // ti1 is open without a doer, ti2 done by the guest, ti3 pinned at 55 with another doer, and ti4
  // is deleted below. The merge should bring three items, with the account as doer of ti2 and ti3.
  todo.items = {TodoItem(id(u"ti1"), false, 0, u""), TodoItem(id(u"ti2"), true, 0, kGuest),
                TodoItem(id(u"ti3"), false, 55, u"x"), TodoItem(id(u"ti4"), false, 0, u"")};
  EXPECT_TRUE(guest.UserTodoNoteNew(todo, kGuest));
  Exec(guest, "UPDATE user_todo_items SET delete_at=9 WHERE local_item_id='" +
                  nbase::WideToUtf8(tag) + "ti4'");
  todo = Note<UserTodoNoteNewDetails>(id(u"td"), u"", 21);
  todo.items = {TodoItem(id(u"tdi"), false, 0, u"")};
  EXPECT_TRUE(guest.UserTodoNoteNew(todo, kGuest));
  rows.defaults.insert(tag + u"td");

  auto remind = Note<UserRemindNoteNewDetails>(id(u"r1"), E, 30);
  for (const std::u16string& item : {id(u"ri1"), id(u"ri2")}) {
    UserRemindItemRow row;
    row.local_item_id = item;
    row.content = Content(u"remind " + item);
    row.remind_pattern = u"once";
    row.remind_desktop_popup = u"off";
    remind.items.push_back(row);
  }
  EXPECT_TRUE(guest.UserRemindNoteNew(remind, kGuest));

  auto axis = Note<UserTimeAxisNoteNewDetails>(id(u"x1"), B, 40);
  UserTimeAxisItemRow axis_item;
  axis_item.local_item_id = id(u"xi1");
  axis_item.content = Content(u"axis");
  axis_item.remind_year = 2030;
  axis.items = {axis_item};
  EXPECT_TRUE(guest.UserTimeAxisNoteNew(axis, kGuest));

  {
    // Inbox items belong to no note, so they are inserted directly, inside a write scope that has
    // to be committed.
    DataDB::WriteScope scope(guest);
    for (const std::u16string& item : {id(u"box1"), id(u"box2")}) {
      UserTodoItemRecord inbox;
      inbox.local_item_id = item;
      inbox.user_id = kGuest;
      inbox.content = Content(u"inbox");
      // Only box1 has a doer, which covers both cases for items without a note.
      inbox.doer_id = item == tag + u"box1" ? kGuest : u"";
      EXPECT_TRUE(guest.InsertUserTodoItem(inbox));
    }
    EXPECT_TRUE(scope.Commit());
  }

  // The guest's id stands both at the top and inside the item. The merge rewrites only the top one
  // here, so a search of the merged entry still finds it.
  const std::u16string note_snapshot = u"{\"local_note_id\":\"gone\",\"user_id\":\"" + kGuest +
                                       u"\",\"items\":[{\"user_id\":\"" + kGuest +
                                       u"\",\"doer_id\":\"d\",\"creater_id\":\"c\"}]}";
  // Here the id stands only inside the item, where the merge does replace it.
  const std::u16string items_snapshot =
      u"{\"items\":[{\"user_id\":\"" + kGuest + u"\",\"doer_id\":\"\",\"creater_id\":\"c\"}]}";
  for (const RecycleV1Record& r : {
           Recycle(u"recycle_user_normal_note", note_snapshot),
           Recycle(u"recycle_user_todo_note", note_snapshot),
           Recycle(u"recycle_user_remind_note", note_snapshot),
           Recycle(u"recycle_user_timeaxis_note", note_snapshot),
           Recycle(u"recycle_user_todo_items", items_snapshot),
           Recycle(u"recycle_user_remind_items", items_snapshot),
           Recycle(u"recycle_user_timeaxis_items", items_snapshot),
           Recycle(u"recycle_team_normal_note", note_snapshot),
       }) {
    EXPECT_TRUE(guest.AddRecycleRecord(r));
  }
  // The JSON lacks its closing brace, so it cannot be parsed and must arrive unchanged. It needs
  // its own id because the to-do entry above has the same operation.
  RecycleV1Record unreadable = Recycle(u"recycle_user_todo_note", u"{\"user_id\":1");
  unreadable.recycle_id = u"unreadable";
  EXPECT_TRUE(guest.AddRecycleRecord(unreadable));

  const std::u16string items_backup =
      u"{\"items\":[{\"doer_id\":\"g\",\"doer_username\":\"gu\",\"creater_id\":\"c\"}]}";
  // Among the backups without a note, the to-do one is carried and the normal one dropped; the
  // team backup is dropped too.
  EXPECT_TRUE(guest.AddBackupRecord({
      Backup(u"backup_user_normal_note", tag + u"n1", u"{\"content\":\"c\",\"local_at\":1}"),
      Backup(u"backup_user_normal_note", u"", u"{}"),
      Backup(u"backup_user_normal_note", tag + u"nd", u"{}"),
      Backup(u"backup_user_todo_note", tag + u"t1", items_backup),
      Backup(u"backup_user_todo_note", u"", items_backup),
      Backup(u"backup_user_todo_note", tag + u"td", items_backup),
      Backup(u"backup_user_remind_note", tag + u"r1", u"{\"items\":[]}"),
      Backup(u"backup_user_timeaxis_note", tag + u"x1", u"{\"items\":[]}"),
      Backup(u"backup_team_normal_note", tag + u"n1", u"{}"),
  }));

  // An entry is the note's kind followed by its id. The deleted n3 and "junk" name no merged note,
  // so five of the seven entries arrive.
  EXPECT_TRUE(guest.SaveTabSort(
      u"super_sort", {u"normal_note" + tag + u"n1", u"todo_note" + tag + u"t1",
                      u"remind_note" + tag + u"r1", u"timeline_note" + tag + u"x1",
                      u"normal_note" + tag + u"nd", u"normal_note" + tag + u"n3", u"junk"}));
  // A to-do note in the normal list: entries are matched by their own prefix, not by the list they
  // are in.
  EXPECT_TRUE(guest.SaveTabSort(u"normal_sort", {u"todo_note" + tag + u"t1"}));
  EXPECT_TRUE(
      guest.SaveTabSort(u"todo_sort", {u"todo_note" + tag + u"t1", u"todo_note" + tag + u"td"}));
  EXPECT_TRUE(guest.SaveTabSort(u"remind_sort", {u"remind_note" + tag + u"r1"}));
  EXPECT_TRUE(guest.SaveTabSort(u"timeline_sort", {u"timeline_note" + tag + u"x1"}));
  // The merge does not carry a list of this name, so the account's stays empty.
  EXPECT_TRUE(guest.SaveTabSort(u"other_sort", {u"normal_note" + tag + u"n1"}));
  EXPECT_TRUE(guest.SaveCustomizedColors({11, 12}));
  EXPECT_TRUE(guest.SaveFixedColor({1, u"on", 101, u"s1"}));
  // Colour 2 is off, so the account keeps its own 202, while colour 1 is on and replaces 201 with
  // 101.
  EXPECT_TRUE(guest.SaveFixedColor({2, u"off", 102, u"s2"}));
  return rows;
}

// The account's own folder, note, tab order and colours.
inline void FillAccount(DataDB& account) {
  EXPECT_TRUE(account.UserFolderNew(Folder(u"own-folder", u"", 1), kTo.user_id));
  EXPECT_TRUE(account.UserNormalNoteNew(
      Note<UserNormalNoteNewDetails>(u"own-note", u"own-folder", 1), kTo.user_id));
  // This entry names no note of the account, yet it must survive the merge, behind the guest's
  // entries.
  EXPECT_TRUE(account.SaveTabSort(u"todo_sort", {u"todo_noteC"}));
  EXPECT_TRUE(account.SaveCustomizedColors({99}));
  EXPECT_TRUE(account.SaveFixedColor({2, u"on", 202, u"own"}));
  EXPECT_TRUE(account.SaveFixedColor({1, u"on", 201, u"own"}));
  // The writers above log their operations. Emptying the log leaves the merge's own rows to count,
  // such as four new folders for A, B, C and E.
  Exec(account, "DELETE FROM operations_v1");
}

inline IsUnchangedDefaultNoteFn DefaultsOf(const GuestRows& rows) {
  // Captures a copy of the rows, so the function may outlive its argument. It looks at the id
  // alone, which works because no two guest notes share one, whatever their kind.
  return [rows](DataDB&, const std::u16string&, const std::u16string& id) {
    return rows.defaults.count(id) != 0;
  };
}

}  // namespace zettrapad::guest_test
