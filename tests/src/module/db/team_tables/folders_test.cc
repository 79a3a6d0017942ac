// Personal folders (with their log rows), team folders with the notes and
// items they take along, and the bulk write-back of an upload answer.
#include <string>
#include <vector>

#include "tests/src/module/db/team_tables/team_table_test.h"

namespace zettrapad {
namespace {

// Runs the folder operations of the database against its tables and compares the rows, operation
// log rows and logged lines that are left. Folder, UserNote and UserItem build records with
// distinct column values and then fix the columns the tests depend on. Store and the Insert calls
// put them in place, and Tree, Log, Raw and Count read the outcome back with plain SQL, apart from
// the methods under test. FailOn plants a trigger that makes a chosen statement fail, which shows
// whether the writes before it are taken back. The trigger stays until it is dropped, so a test
// that retries the call must drop it first.
constexpr char16_t kMe[] = u"me";

// The builders only return records and write nothing, so a test can change a column before storing
// a row, or put the same record into a request.
class FoldersTest : public TeamTableTest {
 protected:
  // Returns a folder that UserFoldersRecursiveNew accepts: owned by kMe, not uploaded, not deleted
  // and with both times set. An empty parent puts it at the top level. Nothing here checks that
  // the parent exists.
  static UserFolderRecord Folder(const std::u16string& id, const std::u16string& parent = u"") {
    UserFolderRecord f;
    // The fill goes first because the assignments below must win over the values it gives to the
    // same columns.
    test::FillDistinct(UserFolderTable(), f, id);
    f.user_id = kMe;
    f.local_folder_id = id;
    // A filled remote id would make the folder count as already uploaded, which
    // UserFoldersRecursiveNew refuses.
    f.remote_folder_id.clear();
    f.parent_local_folder_id = parent;
    f.create_at = 10;
    f.fold_at = 20;
    f.delete_at = 0;
    return f;
  }
  // Serves all four kinds of personal notes, as it touches only columns they share. The remote id
  // keeps its filled value, which the UpdateUserDatas test relies on when it looks for the old id
  // after a failed write.
  template <class R>
  static R UserNote(const TableLayout<R>& layout, const std::u16string& id,
                    const std::u16string& folder) {
    R note;
    test::FillDistinct(layout, note, id);
    note.local_note_id = id;
    note.local_folder_id = folder;
    note.delete_at = 0;
    return note;
  }
  // The local note id is the only link from an item to its note, and a folder delete reaches the
  // items through it.
  template <class R>
  static R UserItem(const TableLayout<R>& layout, const std::u16string& id,
                    const std::u16string& note) {
    R item;
    test::FillDistinct(layout, item, id);
    item.local_item_id = id;
    item.local_note_id = note;
    item.delete_at = 0;
    return item;
  }
  // A failed ASSERT in a helper leaves only the helper. The test is marked as failed but goes on
  // without the row.
  void Store(const UserFolderRecord& f) { ASSERT_TRUE(db.InsertUserFolder(f)); }
  std::vector<std::string> Log() {
    // Joins the four columns with spaces so that one string comparison covers the operation, its
    // object list, its details and the operater. In SQL a NULL in one of them would turn the whole
    // string into NULL.
    return Raw(
        "SELECT operation || ' ' || related_object_opr_infos || ' ' || operation_details || "
        "' ' || operater FROM operations_v1 ORDER BY id");
  }
  // "id=parent" of every folder row, by id.
  std::vector<std::string> Tree() {
    // The part after the slash is delete_at: "b=a/0" is a live folder b inside a, and "f=/777" is
    // a folder without a parent that was marked deleted at 777. Marked rows are listed too.
    return Raw(
        "SELECT local_folder_id || '=' || parent_local_folder_id || '/' || delete_at FROM "
        "user_folders ORDER BY local_folder_id");
  }
};

// A batch of new folders is checked as a whole: one unfit record refuses all of them, and an
// accepted batch gives one log row however many folders it has.
TEST_F(FoldersTest, RecursiveNewStoresOnlyNewFoldersOfTheOperater) {
  struct Case {
    const char* name;
    // Breaks a single column of an otherwise valid folder, so a refusal can be put down to that
    // column. The lambdas capture nothing and therefore convert to this plain function pointer.
    void (*spoil)(UserFolderRecord&);
  };
  const Case refused[] = {
      {"another user", [](UserFolderRecord& f) { f.user_id = u"someone"; }},
      {"no local id", [](UserFolderRecord& f) { f.local_folder_id.clear(); }},
      {"already uploaded", [](UserFolderRecord& f) { f.remote_folder_id = u"r"; }},
      {"no create time", [](UserFolderRecord& f) { f.create_at = 0; }},
      {"no place", [](UserFolderRecord& f) { f.fold_at = 0; }},
      {"deleted", [](UserFolderRecord& f) { f.delete_at = 1; }},
  };
  for (const Case& c : refused) {
    // The spoiled folder comes last, behind two valid ones. If the rows were written as they are
    // checked, a and b would be left behind and the counts below would not be 0.
    UserFolderRecord third = Folder(u"c", u"b");
    c.spoil(third);
    EXPECT_FALSE(db.UserFoldersRecursiveNew({Folder(u"a"), Folder(u"b", u"a"), third}, kMe))
        << c.name;
    EXPECT_EQ(Count("user_folders"), "0") << c.name;
    EXPECT_EQ(Count("operations_v1"), "0") << c.name;
  }
  // An empty batch is refused too, unlike UpdateUserDatas and ClearUserFolders, which accept empty
  // lists.
  EXPECT_FALSE(db.UserFoldersRecursiveNew({}, kMe));
  // A refusal shows only in the return value; it logs no line.
  EXPECT_TRUE(lines.empty()) << AllLines();

  UserFolderRecord negative = Folder(u"c", u"b");
  // A delete time of 1 is refused above, but -1 is accepted and stored unchanged, as "c=b/-1"
  // shows.
  negative.delete_at = -1;
  ASSERT_TRUE(db.UserFoldersRecursiveNew({Folder(u"a"), Folder(u"b", u"a"), negative}, kMe));
  EXPECT_EQ(Tree(), (std::vector<std::string>{"a=/0", "b=a/0", "c=b/-1"}));
  const std::vector<std::string> log = Log();
  ASSERT_EQ(log.size(), 1u);
  // rfind with start position 0 gives 0 only if the string begins with the prefix. This fixes the
  // operation and one object entry per folder in batch order, and leaves the content of the
  // folders array open.
  EXPECT_EQ(
      log[0].rfind("user_folders_recursive_new {\"opr_infos\":[{\"obj_type\":1,\"obj_id\":\"a\","
                   "\"opr_type\":0},{\"obj_type\":1,\"obj_id\":\"b\",\"opr_type\":0},"
                   "{\"obj_type\":1,\"obj_id\":\"c\",\"opr_type\":0}]} {\"folders\":[",
                   0),
      0u)
      << log[0];
}

// Creating and renaming a folder are logged operations, while the expand state is stored without a
// log row.
TEST_F(FoldersTest, NewRenameAndExpand) {
  UserFolderNewDetails details{u"n", u"", u"名字", u"icon", 5, 6, u"on"};
  ASSERT_TRUE(db.UserFolderNew(details, kMe));
  UserFolderRecord read;
  ASSERT_TRUE(db.GetUserFolder(u"n", &read, false));
  // Starts from an empty record instead of Folder(), so the comparison also proves that columns
  // the details do not carry are stored with their default values.
  UserFolderRecord want;
  want.user_id = kMe;
  want.local_folder_id = u"n";
  want.folder_name = u"名字";
  want.folder_icon = u"icon";
  want.create_at = 5;
  want.fold_at = 6;
  want.expand_onoff = u"on";
  EXPECT_EQ(read, want);
  UserFolderRenameDetails rename;
  rename.local_folder_id = u"n";
  rename.modify_info.folder_name = u"新名字";
  ASSERT_TRUE(db.UserFolderRename(rename, kMe));
  // This record was read before the rename and still holds the old name. The new name surviving
  // below shows that SetUserFolderExpand does not write the whole record back.
  read.expand_onoff = u"off";
  ASSERT_TRUE(db.SetUserFolderExpand(read));
  ASSERT_TRUE(db.GetUserFolder(u"n", &read, false));
  EXPECT_EQ(read.folder_name, u"新名字");
  EXPECT_EQ(read.expand_onoff, u"off");
  // Two rows after three changes: the expand call added none.
  EXPECT_EQ(Raw("SELECT operation FROM operations_v1 ORDER BY id"),
            (std::vector<std::string>{"user_folder_new", "user_folder_rename"}));

  // A folder id that already has a row: neither the folder nor a log row.
  EXPECT_FALSE(db.UserFolderNew(details, kMe));
  EXPECT_EQ(Count("operations_v1"), "2");
}

// A disband request carries the sub folders and notes as they must look afterwards, so each sub
// folder in it must already have an empty parent.
TEST_F(FoldersTest, DisbandRefusesASubFolderThatStillNamesAParent) {
  Store(Folder(u"f"));
  Store(Folder(u"s", u"f"));
  const UserNormalNoteRecord note = UserNote(UserNormalNoteTable(), u"n", u"f");
  ASSERT_TRUE(db.InsertUserNormalNote(note));
  UserNormalNoteRecord moved = note;
  // Leaving the folder is expressed by an empty folder id in the record that is handed over.
  moved.local_folder_id.clear();

  UserFolderDisbandRequest request;
  request.local_folder_id = u"f";
  request.disband_at = 777;
  // This sub folder still names f as its parent, so the whole request is refused, including the
  // note, which was prepared correctly.
  request.sub_folders = {Folder(u"s", u"f")};
  request.normal_notes = {moved};
  EXPECT_FALSE(db.UserFolderDisband(request, kMe));
  EXPECT_EQ(Tree(), (std::vector<std::string>{"f=/0", "s=f/0"}));
  EXPECT_EQ(Count("operations_v1"), "0");

  request.sub_folders = {Folder(u"s")};
  ASSERT_TRUE(db.UserFolderDisband(request, kMe));
  // The row of f stays and gets disband_at as its delete time, while s moves to the top level and
  // stays live.
  EXPECT_EQ(Tree(), (std::vector<std::string>{"f=/777", "s=/0"}));
  EXPECT_EQ(Raw("SELECT local_folder_id FROM user_normal_notes"), std::vector<std::string>{""});
  // One log row names the folder, then its sub folder, then the note. The details hold only the
  // folder id and the time, not the contents that were moved.
  EXPECT_EQ(Log(), std::vector<std::string>{
                       "user_folder_disband {\"opr_infos\":[{\"obj_type\":1,\"obj_id\":\"f\","
                       "\"opr_type\":3},{\"obj_type\":1,\"obj_id\":\"s\",\"opr_type\":1},"
                       "{\"obj_type\":2,\"obj_id\":\"n\",\"opr_type\":1}]} "
                       "{\"local_folder_id\":\"f\",\"disband_at\":777} me"});
}

// The request lists folders and notes but no items; the items have to be found through the notes.
TEST_F(FoldersTest, DeleteMarksEverythingWithOneTimeAndOneLogRow) {
  Store(Folder(u"f"));
  Store(Folder(u"s", u"f"));
  Store(Folder(u"other"));
  UserFolderDeleteRequest request;
  request.local_folder_id = u"f";
  request.delete_at = 4242;
  request.sub_folders = {Folder(u"s", u"f")};
  request.normal_notes = {UserNote(UserNormalNoteTable(), u"nn", u"f")};
  request.todo_notes = {UserNote(UserTodoNoteTable(), u"dn", u"f")};
  // This note lies in the sub folder s, the others in f, so the test also covers a note one level
  // down.
  request.remind_notes = {UserNote(UserRemindNoteTable(), u"rn", u"s")};
  request.timeaxis_notes = {UserNote(UserTimeAxisNoteTable(), u"an", u"f")};
  ASSERT_TRUE(db.InsertUserNormalNote(request.normal_notes[0]));
  ASSERT_TRUE(db.InsertUserTodoNote(request.todo_notes[0]));
  ASSERT_TRUE(db.InsertUserRemindNote(request.remind_notes[0]));
  ASSERT_TRUE(db.InsertUserTimeAxisNote(request.timeaxis_notes[0]));
  ASSERT_TRUE(db.InsertUserTodoItem(UserItem(UserTodoItemTable(), u"di", u"dn")));
  ASSERT_TRUE(db.InsertUserRemindItem(UserItem(UserRemindItemTable(), u"ri", u"rn")));
  ASSERT_TRUE(db.InsertUserTimeAxisItem(UserItem(UserTimeAxisItemTable(), u"ai", u"an")));
  // Its note is not in the request, so this item must stay live. It guards against an update that
  // marks the whole item table.
  ASSERT_TRUE(db.InsertUserTodoItem(UserItem(UserTodoItemTable(), u"kept", u"elsewhere")));
  // Collects id and delete_at from all eight personal tables into one string sorted by id, so a
  // single comparison shows both what was marked and what was left alone.
  const std::string marks =
      "SELECT group_concat(id || '/' || delete_at) FROM (SELECT local_folder_id AS id, delete_at "
      "FROM user_folders UNION ALL SELECT local_note_id, delete_at FROM user_normal_notes UNION "
      "ALL SELECT local_note_id, delete_at FROM user_todo_notes UNION ALL SELECT local_note_id, "
      "delete_at FROM user_remind_notes UNION ALL SELECT local_note_id, delete_at FROM "
      "user_timeaxis_notes UNION ALL SELECT local_item_id, delete_at FROM user_todo_items UNION "
      "ALL SELECT local_item_id, delete_at FROM user_remind_items UNION ALL SELECT local_item_id, "
      "delete_at FROM user_timeaxis_items ORDER BY id)";
  const std::vector<std::string> before = Raw(marks);

  // A failing mark of the last item leaves every mark and no log row.
  FailOn("UPDATE", "user_timeaxis_items");
  EXPECT_FALSE(db.UserFolderDelete(request, kMe));
  EXPECT_EQ(Raw(marks), before);
  EXPECT_EQ(Count("operations_v1"), "0");
  // The trigger would make the second attempt fail as well. Its name is made of the table and the
  // statement given to FailOn.
  Exec("DROP TRIGGER fail_user_timeaxis_items_UPDATE");

  ASSERT_TRUE(db.UserFolderDelete(request, kMe));
  // The items di, ri and ai carry the time although the request never named them. The unrelated
  // folder and the item of another note stay at 0.
  EXPECT_EQ(Raw(marks), std::vector<std::string>{
                            "ai/4242,an/4242,di/4242,dn/4242,f/4242,kept/0,nn/4242,other/0,"
                            "ri/4242,rn/4242,s/4242"});
  // Only the folder itself is listed as an object here, whereas a disband also lists the sub
  // folder and the note.
  EXPECT_EQ(Log(), std::vector<std::string>{
                       "user_folder_delete {\"opr_infos\":[{\"obj_type\":1,\"obj_id\":\"f\","
                       "\"opr_type\":2}]} {\"local_folder_id\":\"f\",\"delete_at\":4242} me"});
  std::vector<UserFolderRecord> subs;
  // The row of s still exists but is marked, and this read leaves marked folders out.
  ASSERT_TRUE(db.GetUserSubFolders(u"f", &subs));
  EXPECT_TRUE(subs.empty());
}

TEST_F(FoldersTest, MoveRefusesAParentThatWouldMakeACycle) {
  // a > b > c, and d at the top; e is deleted.
  Store(Folder(u"a"));
  Store(Folder(u"b", u"a"));
  Store(Folder(u"c", u"b"));
  Store(Folder(u"d"));
  UserFolderRecord e = Folder(u"e");
  e.delete_at = 3;
  Store(e);
  // Passing true for top asks for the top level. Every move uses the same fold_at, so the value 99
  // read later must come from a move and not from Folder(), which sets 20.
  auto move = [&](const std::u16string& id, const std::u16string& parent, bool top) {
    UserFolderMoveDetails details;
    details.local_folder_id = id;
    details.fold_at = 99;
    details.modify_info.is_in_user = top;
    details.modify_info.local_folder_id = parent;
    return db.UserFolderMove(details, kMe);
  };
  // Taken once before the loop, because every refused move must leave exactly this tree.
  const std::vector<std::string> tree = Tree();
  struct Refused {
    const char* name;
    const char16_t* folder;
    const char16_t* parent;
  };
  // The chain of parents above c is b and then a, so putting a under c would close a loop and cut
  // the three folders off from the top. Looking only at the direct parent of c would miss this. A
  // target that is missing or marked deleted is refused as well.
  for (const Refused& r :
       {Refused{"itself", u"a", u"a"}, Refused{"its child", u"a", u"b"},
        Refused{"its grandchild", u"a", u"c"}, Refused{"a missing folder", u"d", u"nowhere"},
        Refused{"a deleted folder", u"d", u"e"}}) {
    EXPECT_FALSE(move(r.folder, r.parent, false)) << r.name;
    EXPECT_EQ(Tree(), tree) << r.name;
  }
  EXPECT_EQ(Count("operations_v1"), "0");

  // Moves a whole branch by changing one row: b still names a, and c still names b.
  EXPECT_TRUE(move(u"a", u"d", false));
  // With the top flag set the parent id is not used. No folder "b-ignored" exists, yet the move
  // succeeds and c ends up with an empty parent.
  EXPECT_TRUE(move(u"c", u"b-ignored", true));
  EXPECT_EQ(Tree(), (std::vector<std::string>{"a=d/0", "b=a/0", "c=/0", "d=/0", "e=/3"}));
  UserFolderRecord read;
  ASSERT_TRUE(db.GetUserFolder(u"a", &read, false));
  EXPECT_EQ(read.fold_at, 99);
  EXPECT_EQ(Count("operations_v1"), "2");
}

// Covers which reads see deleted folders, their order, and a replacement that swaps the whole
// table.
TEST_F(FoldersTest, ReadsAndTheFullReplacement) {
  UserFolderRecord old1 = Folder(u"old1");
  old1.fold_at = 1;
  UserFolderRecord old2 = Folder(u"old2", u"old1");
  old2.fold_at = 2;
  old2.remote_folder_id = u"remote2";
  old2.delete_at = 5;
  Store(old1);
  Store(old2);
  std::vector<UserFolderRecord> all;
  ASSERT_TRUE(db.GetUserFolders(&all, true));
  // The folder with the larger fold_at comes first: old2 with 2, then old1 with 1. The flag true
  // lets the deleted old2 in.
  EXPECT_EQ(all, (std::vector<UserFolderRecord>{old2, old1}));
  all.clear();
  ASSERT_TRUE(db.GetUserFolders(&all, false));
  EXPECT_EQ(all, std::vector<UserFolderRecord>{old1});
  UserFolderRecord read;
  // The lookup by remote id takes no flag and finds old2 although it is marked deleted. The lookup
  // by local id finds it only when asked to.
  EXPECT_TRUE(db.GetUserFolderByRemoteId(u"remote2", &read));
  EXPECT_FALSE(db.GetUserFolder(u"old2", &read, false));
  EXPECT_TRUE(db.GetUserFolder(u"old2", &read, true));

  // One id twice: the old rows come back.
  EXPECT_FALSE(db.ClearUserFolders({Folder(u"x"), Folder(u"x")}));
  EXPECT_EQ(Tree(), (std::vector<std::string>{"old1=/0", "old2=old1/5"}));
  EXPECT_TRUE(db.ClearUserFolders({Folder(u"x")}));
  // The deleted row is gone as well; the replacement does not keep marked folders.
  EXPECT_EQ(Tree(), std::vector<std::string>{"x=/0"});
  // An empty list is a valid replacement and empties the table.
  EXPECT_TRUE(db.ClearUserFolders({}));
  EXPECT_EQ(Count("user_folders"), "0");

  // Without the table each query fails in the database itself. Each entry below pairs a call with
  // the message expected for that failure.
  Exec("ALTER TABLE user_folders RENAME TO gone");
  ExpectFailures({
      {"all", [&] { return db.GetUserFolders(&all, true); }, "个人文件夹：获取数据失败"},
      {"sub", [&] { return db.GetUserSubFolders(u"x", &all); }, "个人文件夹：获取数据失败"},
  });
}

// The team counterpart of the personal disband: the contents come prepared in the request, and a
// sub folder that still names a parent stops everything.
TEST_F(FoldersTest, TeamFolderDisbandMovesTheContentsOrNothing) {
  ASSERT_TRUE(db.InsertTeamFolder(TeamFolder(u"f", u"t")));
  ASSERT_TRUE(db.InsertTeamFolder(TeamFolder(u"s", u"t", u"f")));
  TeamNormalNoteRecord normal = NormalNote(u"n", u"t");
  normal.remote_folder_id = u"f";
  TeamRemindNoteRecord remind = RemindNote(u"r", u"t");
  remind.remote_folder_id = u"f";
  ASSERT_TRUE(db.InsertTeamNormalNote(normal));
  ASSERT_TRUE(db.InsertTeamRemindNote(remind));
  // The stored rows already exist, so these changes touch only the records for the request. The
  // same records later serve as the expected values.
  normal.remote_folder_id = remind.remote_folder_id = u"";
  normal.fold_at = remind.fold_at = 31;

  TeamFolderDisbandRequest request;
  request.remote_folder_id = u"f";
  request.sub_folders = {TeamFolder(u"s", u"t", u"f")};
  request.normal_notes = {normal};
  request.remind_notes = {remind};
  // The sub folder still names f. Both folder rows and the folder of the stored note must
  // therefore stay as they were.
  EXPECT_FALSE(db.ApplyTeamFolderDisband(request));
  EXPECT_EQ(Count("team_folders"), "2");
  EXPECT_EQ(Raw("SELECT remote_folder_id FROM team_normal_notes"), std::vector<std::string>{"f"});

  request.sub_folders = {TeamFolder(u"s", u"t")};
  ASSERT_TRUE(db.ApplyTeamFolderDisband(request));
  // The row of f is removed here, while a personal disband keeps the row and marks it.
  EXPECT_EQ(Raw("SELECT remote_folder_id || '=' || parent_remote_folder_id FROM team_folders"),
            std::vector<std::string>{"s="});
  TeamNormalNoteRecord read;
  ASSERT_TRUE(db.GetTeamNormalNote(u"n", &read, false));
  // Comparing the whole record shows that the move changed no column besides the folder and
  // fold_at.
  EXPECT_EQ(read, normal);
  TeamRemindNoteRecord read_remind;
  ASSERT_TRUE(db.GetTeamRemindNote(u"r", &read_remind, false));
  EXPECT_EQ(read_remind, remind);
}

// Deleting a team folder removes rows instead of marking them, so the test counts rows.
TEST_F(FoldersTest, TeamFolderDeleteTakesNotesAndItems) {
  ASSERT_TRUE(db.InsertTeamFolder(TeamFolder(u"f", u"t")));
  ASSERT_TRUE(db.InsertTeamFolder(TeamFolder(u"s", u"t", u"f")));
  ASSERT_TRUE(db.InsertTeamFolder(TeamFolder(u"other", u"t")));
  TeamFolderDeleteRequest request;
  request.remote_folder_id = u"f";
  request.sub_folders = {TeamFolder(u"s", u"t", u"f")};
  request.normal_notes = {NormalNote(u"n", u"t")};
  request.todo_notes = {TodoNote(u"d", u"t")};
  request.remind_notes = {RemindNote(u"r", u"t")};
  request.timeaxis_notes = {TimeAxisNote(u"a", u"t")};
  ASSERT_TRUE(db.InsertTeamNormalNote(request.normal_notes[0]));
  ASSERT_TRUE(db.InsertTeamTodoNote(request.todo_notes[0]));
  ASSERT_TRUE(db.InsertTeamRemindNote(request.remind_notes[0]));
  ASSERT_TRUE(db.InsertTeamTimeAxisNote(request.timeaxis_notes[0]));
  ASSERT_TRUE(db.InsertTeamTodoItem(TeamItem(TeamTodoItemTable(), u"di", u"d", u"t")));
  ASSERT_TRUE(db.InsertTeamRemindItem(RemindItem(u"ri", u"r", u"t")));
  ASSERT_TRUE(db.InsertTeamTimeAxisItem(TeamItem(TeamTimeAxisItemTable(), u"ai", u"a", u"t")));
  // Belongs to a note outside the request and must survive, which makes it the one item left at
  // the end.
  ASSERT_TRUE(db.InsertTeamRemindItem(RemindItem(u"kept", u"r-other", u"t")));
  const std::string rows =
      "SELECT (SELECT count(*) FROM team_folders) || ' ' || (SELECT count(*) FROM "
      "team_normal_notes) || (SELECT count(*) FROM team_todo_notes) || (SELECT count(*) FROM "
      "team_remind_notes) || (SELECT count(*) FROM team_timeaxis_notes) || ' ' || (SELECT "
      "count(*) FROM team_todo_items) || (SELECT count(*) FROM team_remind_items) || (SELECT "
      "count(*) FROM team_timeaxis_items)";
  ASSERT_EQ(Raw(rows), std::vector<std::string>{"3 1111 121"});

  // A failure at the third note keeps the folder and the notes before it.
  FailOn("DELETE", "team_remind_notes");
  EXPECT_FALSE(db.ApplyTeamFolderDelete(request));
  EXPECT_EQ(Raw(rows), std::vector<std::string>{"3 1111 121"});
  Exec("DROP TRIGGER fail_team_remind_notes_DELETE");

  ASSERT_TRUE(db.ApplyTeamFolderDelete(request));
  // Left are the folder "other" and one remind item. The items went with their notes without being
  // named in the request.
  EXPECT_EQ(Raw(rows), std::vector<std::string>{"1 0000 010"});
  EXPECT_EQ(Raw("SELECT remote_item_id FROM team_remind_items"), std::vector<std::string>{"kept"});
}

// Covers the single saves first, then the replacement for one team and the replacement of the
// table.
TEST_F(FoldersTest, TeamFolderSavesAndReplacements) {
  TeamFolderRecord f = TeamFolder(u"f", u"t");
  ASSERT_TRUE(db.SaveTeamFolder(f));
  TeamFolderRecord read;
  ASSERT_TRUE(db.GetTeamFolder(u"f", &read, false));
  EXPECT_EQ(read, f);
  TeamFolderRecord moved = TeamFolder(u"f", u"t", u"p");
  moved.folder_name = u"moved";
  // The id already has a row now, so the same call that inserted the folder overwrites it.
  ASSERT_TRUE(db.SaveTeamFolder(moved));
  ASSERT_TRUE(db.GetTeamFolder(u"f", &read, false));
  EXPECT_EQ(read, moved);
  EXPECT_TRUE(db.SetTeamFolderName({u"f", u"renamed"}));
  EXPECT_TRUE(db.SetTeamFolderExpand({u"f", u"on"}));
  ASSERT_TRUE(db.GetTeamFolder(u"f", &read, false));
  EXPECT_EQ(read.folder_name, u"renamed");
  EXPECT_EQ(read.expand_onoff, u"on");

  // One team's folders replaced; the other team keeps its own.
  TeamFolderRecord older = TeamFolder(u"u1", u"u");
  older.fold_at = 1;
  TeamFolderRecord newer = TeamFolder(u"u2", u"u");
  newer.fold_at = 2;
  ASSERT_TRUE(db.InsertTeamFolder(older));
  // The id u1 is taken by a row of team u, so the insert fails with error code 19, the constraint
  // error of SQLite. The count of 2 below shows that the old folder of team t is still there.
  EXPECT_FALSE(db.DeleteTeamFoldersOfTeam(u"t", {TeamFolder(u"u1", u"t")}));
  EXPECT_TRUE(LoggedOnly("团队文件夹：插入数据出现错误，错误码为19，ID为u1")) << AllLines();
  // The expected line has to be removed, or the check for an empty log at the end of the test
  // would fail.
  lines.clear();
  EXPECT_EQ(Count("team_folders"), "2");
  ASSERT_TRUE(db.DeleteTeamFoldersOfTeam(u"t", {TeamFolder(u"t2", u"t")}));
  ASSERT_TRUE(db.InsertTeamFolder(newer));
  std::vector<TeamFolderRecord> folders;
  ASSERT_TRUE(db.GetTeamFoldersOfTeam(u"u", &folders));
  // Here too the larger fold_at comes first, although the newer folder was inserted last.
  EXPECT_EQ(folders, (std::vector<TeamFolderRecord>{newer, older}));
  EXPECT_EQ(Raw("SELECT remote_folder_id FROM team_folders WHERE team_id='t'"),
            std::vector<std::string>{"t2"});

  ASSERT_TRUE(db.ClearTeamFolders({TeamFolder(u"x", u"t", u"y")}));
  // Emptied before the read, so the one entry counted below can only come from this query. No
  // folder y was ever stored; a parent id without a row is accepted.
  folders.clear();
  ASSERT_TRUE(db.GetTeamSubFolders(u"y", &folders));
  EXPECT_EQ(folders.size(), 1u);
  EXPECT_TRUE(lines.empty()) << AllLines();
}

// An upload answer is written across several tables in one go and, unlike the user's own changes,
// leaves no row in the operation log.
TEST_F(FoldersTest, UpdateUserDatasWritesAllOrNothing) {
  EXPECT_TRUE(db.UpdateUserDatas({}, {}, {}, {}, {}, {}, {}, {}));

  const UserFolderRecord folder = Folder(u"f");
  const UserNormalNoteRecord note = UserNote(UserNormalNoteTable(), u"n", u"f");
  const UserTimeAxisItemRecord item = UserItem(UserTimeAxisItemTable(), u"i", u"a");
  Store(folder);
  ASSERT_TRUE(db.InsertUserNormalNote(note));
  ASSERT_TRUE(db.InsertUserTimeAxisItem(item));
  UserFolderRecord new_folder = folder;
  new_folder.remote_folder_id = u"rf";
  UserNormalNoteRecord new_note = note;
  new_note.remote_note_id = u"rn";
  UserTimeAxisItemRecord new_item = item;
  new_item.remote_item_id = u"ri";

  // The failing table belongs to the last list, so the folder and the note from the first two
  // lists must show their old values again.
  FailOn("UPDATE", "user_timeaxis_items");
  EXPECT_FALSE(db.UpdateUserDatas({new_folder}, {new_note}, {}, {}, {}, {}, {}, {new_item}));
  UserFolderRecord read;
  ASSERT_TRUE(db.GetUserFolder(u"f", &read, false));
  EXPECT_EQ(read, folder);
  // The expected value is the remote id that UserNote filled in, not an empty string.
  EXPECT_EQ(Raw("SELECT remote_note_id FROM user_normal_notes"),
            std::vector<std::string>{nbase::WideToUtf8(note.remote_note_id)});
  Exec("DROP TRIGGER fail_user_timeaxis_items_UPDATE");

  EXPECT_TRUE(db.UpdateUserDatas({new_folder}, {new_note}, {}, {}, {}, {}, {}, {new_item}));
  ASSERT_TRUE(db.GetUserFolder(u"f", &read, false));
  EXPECT_EQ(read, new_folder);
  EXPECT_EQ(Raw("SELECT remote_note_id FROM user_normal_notes"), std::vector<std::string>{"rn"});
  EXPECT_EQ(Raw("SELECT remote_item_id FROM user_timeaxis_items"), std::vector<std::string>{"ri"});
  EXPECT_EQ(Count("operations_v1"), "0");
}

}  // namespace
}  // namespace zettrapad
