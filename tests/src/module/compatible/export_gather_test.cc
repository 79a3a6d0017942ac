// Gathering what an export writes: the folders, notes and items of each kind
// of collection, single notes and the inboxes, all or nothing.
#include <gtest/gtest.h>

#include "src/config/global_config.h"
#include "src/module/data/export_data/export_data.h"
#include "src/module/data/folder_data/folder_data.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

// Checks the gathering functions against a small database that SetUp fills with personal and team
// rows. Two tests run a table of ids through GatherExportData or GatherCollectionExportData and
// compare the outcome through Brief, which turns a set into one line, so a missing, extra or
// misplaced record shows. The others cover a failing read, Append, and the last import time. The
// expected strings spell out ids and their order, so a row added to SetUp usually means changing
// several of them.
class ExportGatherTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Clears to-do items that the base set-up may have left, so the inboxes hold just the rows
    // added below.
    Exec("DELETE FROM user_todo_items");
    Exec("DELETE FROM team_todo_items");
    // The whole-collection cases expect the inbox items "box" and "tbox", so the switch is set
    // here and not left to an earlier test.
    GlobalConfig::GetInstance().todo_box_show_onoff = u"on";
    // Personal: folder A with A1 below it; the root holds a normal and a
    // time-axis note, A a to-do note, A1 a remind note; one deleted note.
    StoreUserFolder(u"A", u"", 30);
    StoreUserFolder(u"A1", u"A", 20);
    Note(UserNormalNoteTable(), u"n1", u"", &DataDB::InsertUserNormalNote);
    Note(UserNormalNoteTable(), u"gone", u"", &DataDB::InsertUserNormalNote);
    // A non-zero delete_at takes the note out: "gone" is in no expected set, and asking for it by
    // id is refused.
    Exec("UPDATE user_normal_notes SET delete_at=5 WHERE local_note_id='gone'");
    Note(UserTimeAxisNoteTable(), u"x1", u"", &DataDB::InsertUserTimeAxisNote);
    Note(UserTodoNoteTable(), u"t1", u"A", &DataDB::InsertUserTodoNote);
    Note(UserRemindNoteTable(), u"r1", u"A1", &DataDB::InsertUserRemindNote);
    Item(UserTodoItemTable(), u"t1a", u"t1", &DataDB::InsertUserTodoItem);
    // An empty note id puts an item in the inbox, as with "tbox" on the team side.
    Item(UserTodoItemTable(), u"box", u"", &DataDB::InsertUserTodoItem);
    Item(UserRemindItemTable(), u"r1a", u"r1", &DataDB::InsertUserRemindItem);
    Item(UserTimeAxisItemTable(), u"x1a", u"x1", &DataDB::InsertUserTimeAxisItem);
    // Team T: folder X with a normal note; a to-do note in the root.
    StoreTeam(u"T");
    StoreTeamFolder(u"T", u"X", u"", 30);
    TeamNormalNoteRecord tn = TeamRow(TeamNormalNoteTable(), u"T", u"tn");
    tn.remote_folder_id = u"X";
    ASSERT_TRUE(Db().InsertTeamNormalNote(tn));
    ASSERT_TRUE(Db().InsertTeamTodoNote(TeamRow(TeamTodoNoteTable(), u"T", u"tt")));
    TeamItem(u"tta", u"tt");
    TeamItem(u"tbox", u"");
  }

  // The insert method comes in as a member pointer, so one helper serves the four personal note
  // tables. An empty |folder| means the root. A failed ASSERT leaves just this helper, and SetUp
  // carries on with the next row.
  template <class R>
  void Note(const TableLayout<R>& layout, const std::u16string& id, const std::u16string& folder,
            bool (DataDB::*insert)(const R&)) {
    R row = UserRow(layout, id);
    row.local_folder_id = folder;
    ASSERT_TRUE((Db().*insert)(row));
  }
  template <class R>
  void Item(const TableLayout<R>& layout, const std::u16string& id, const std::u16string& note,
            bool (DataDB::*insert)(const R&)) {
    R row = UserItemRow(layout, id, note);
    // Applies to record types that have a done_at member. Those are stored as open items, neither
    // done nor closed.
    if constexpr (requires { row.done_at; }) {
      row.done_at = 0;
      row.done = row.closed = u"off";
    }
    ASSERT_TRUE((Db().*insert)(row));
  }
  void TeamItem(const std::u16string& id, const std::u16string& note) {
    TeamTodoItemRecord row;
    // Has to come first: it gives the fields values of their own, and the lines after it replace
    // those that decide the team, the note and the state.
    FillDistinct(TeamTodoItemTable(), row, id);
    row.team_id = u"T";
    row.remote_item_id = id;
    row.remote_note_id = note;
    row.delete_at = row.done_at = 0;
    row.done = row.closed = u"off";
    ASSERT_TRUE(Db().InsertTeamTodoItem(row));
  }

  // The set in brief: each non-empty vector as "name:id,id".
  static std::string Brief(const ExportDataSet& d) {
    std::string text;
    auto add = [&text](const char* name, const auto& records, auto id) {
      // Skipping empty vectors makes an empty set come out as "", which the private collection and
      // the refused notes expect.
      if (records.empty()) return;
      text += (text.empty() ? "" : " ") + std::string(name) + ":";
      for (size_t i = 0; i < records.size(); ++i) {
        // Keeps the order of the records: "box" then "t1a" becomes "uti:box,t1a".
        text += (i ? "," : "") + Text(id(records[i]));
      }
    };
    // Generic lambdas, since personal records carry local ids and team records remote ones.
    auto local_folder = [](const auto& r) { return r.local_folder_id; };
    auto remote_folder = [](const auto& r) { return r.remote_folder_id; };
    auto local_note = [](const auto& r) { return r.local_note_id; };
    auto remote_note = [](const auto& r) { return r.remote_note_id; };
    auto local_item = [](const auto& r) { return r.local_item_id; };
    auto remote_item = [](const auto& r) { return r.remote_item_id; };
    // The order of these calls fixes the order within the line, team before personal for each
    // kind. It says nothing about the order of gathering.
    add("tf", d.team_folders, remote_folder);
    add("uf", d.user_folders, local_folder);
    add("tn", d.team_normal_notes, remote_note);
    add("un", d.user_normal_notes, local_note);
    add("tt", d.team_todo_notes, remote_note);
    add("ut", d.user_todo_notes, local_note);
    add("tr", d.team_remind_notes, remote_note);
    add("ur", d.user_remind_notes, local_note);
    add("tx", d.team_timeaxis_notes, remote_note);
    add("ux", d.user_timeaxis_notes, local_note);
    add("tti", d.team_todo_items, remote_item);
    add("uti", d.user_todo_items, local_item);
    add("tri", d.team_remind_items, remote_item);
    add("uri", d.user_remind_items, local_item);
    add("txi", d.team_timeaxis_items, remote_item);
    add("uxi", d.user_timeaxis_items, local_item);
    return text;
  }

  // A folder has no collection maker of its own here: its folder id is built first, then
  // converted. Team folders are taken from team T.
  static CollectionIdInfoType OfFolder(bool team, const std::u16string& id) {
    FolderIdInfoType folder;
    if (team) {
      MakeTeamFolderIdInfo(u"T", id, &folder);
    } else {
      MakeUserFolderIdInfo(id, &folder);
    }
    CollectionIdInfoType collection;
    FolderIdToCollectionId(folder, &collection);
    return collection;
  }
};

TEST_F(ExportGatherTest, EachCollectionGivesItsFoldersNotesAndItems) {
  CollectionIdInfoType team, personal, user_root, team_root, private_node;
  MakeTeamCollectionId(u"T", &team);
  MakeAllNotesCollectionId(&personal);
  MakeUserRootCollectionId(&user_root);
  MakeTeamRootCollectionId(u"T", &team_root);
  MakePrivateCollectionId(&private_node);
  // Folder A shows the walk downwards: it brings A and A1, the to-do note t1 from A, the remind
  // note r1 from A1, and their items. The root rows take notes that lie directly in the root, and
  // no folders. Inbox items come with a whole collection but not with a folder or a root.
  const struct {
    const char* name;
    CollectionIdInfoType collection;
    std::string brief;
  } cases[] = {
      {"whole team", team, "tf:X tn:tn tt:tt tti:tbox,tta"},
      {"team folder", OfFolder(true, u"X"), "tf:X tn:tn"},
      {"team root", team_root, "tt:tt tti:tta"},
      {"all personal, inbox first", personal,
       "uf:A,A1 un:n1 ut:t1 ur:r1 ux:x1 uti:box,t1a uri:r1a uxi:x1a"},
      {"personal folder and its sub-folder", OfFolder(false, u"A"),
       "uf:A,A1 ut:t1 ur:r1 uti:t1a uri:r1a"},
      {"personal root", user_root, "un:n1 ux:x1 uxi:x1a"},
      {"private notes", private_node, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExportDataSet set;
    // Must succeed for the private notes too, although nothing is gathered for them.
    ASSERT_TRUE(GatherExportData(c.collection, &set));
    EXPECT_EQ(Brief(set), c.brief);
  }
}

TEST_F(ExportGatherTest, SingleNotesAndInboxesAreNamed) {
  NoteIdInfoExType user_inbox, team_inbox, today;
  MakeTodoInboxNoteIdInfoEx(u"", &user_inbox);
  MakeTodoInboxNoteIdInfoEx(u"T", &team_inbox);
  MakeTodoTodayNoteIdInfoEx(u"", &today);
  // Wraps the id of a stored note; the other fields keep their defaults, unlike the inbox and
  // today ids made above.
  auto real = [](const NoteIdInfoType& id) {
    NoteIdInfoExType ex;
    ex.note = id;
    return ex;
  };
  const AppConstants& k = *gAppConstants;
  // An empty |brief| doubles as the sign of refusal, so a note that gathers successfully but
  // yields nothing cannot be described here. Titles of stored notes are the id plus ":title"; both
  // inboxes share one fixed name.
  const struct {
    const char* name;
    NoteIdInfoExType note;
    std::string brief;  // empty: refused
    std::string title;
  } cases[] = {
      {"normal", real(UserId(k.note_type_normal, u"n1")), "un:n1", "n1:title"},
      {"to-do without the inbox", real(UserId(k.note_type_todo, u"t1")), "ut:t1 uti:t1a",
       "t1:title"},
      {"remind", real(UserId(k.note_type_remind, u"r1")), "ur:r1 uri:r1a", "r1:title"},
      {"time-axis", real(UserId(k.note_type_timeaxis, u"x1")), "ux:x1 uxi:x1a", "x1:title"},
      {"team normal", real(TeamId(k.note_type_normal, u"T", u"tn")), "tn:tn", "tn:title"},
      {"team to-do", real(TeamId(k.note_type_todo, u"T", u"tt")), "tt:tt tti:tta", "tt:title"},
      {"personal inbox", user_inbox, "uti:box", "收集箱"},
      {"team inbox", team_inbox, "tti:tbox", "收集箱"},
      {"today list", today, "", ""},
      {"deleted note", real(UserId(k.note_type_normal, u"gone")), "", ""},
      {"unknown kind", real(UserId(u"sketch_note", u"n1")), "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExportDataSet set;
    // A refusal must leave this marker in place as well as the set empty.
    std::u16string name = u"untouched";
    const bool ok = GatherCollectionExportData(c.note, &name, &set);
    EXPECT_EQ(ok, !c.brief.empty());
    EXPECT_EQ(Brief(set), c.brief);
    EXPECT_EQ(Text(name), ok ? c.title : "untouched");
  }
}

TEST_F(ExportGatherTest, AFailedReadLeavesTheSetAsItWas) {
  ExportDataSet set;
  // One record is already there, so clearing the set or adding half a result would change the
  // count.
  set.user_folders.push_back(UserFolderRecord{});
  CollectionIdInfoType personal;
  MakeAllNotesCollectionId(&personal);
  // One table the personal collection needs; the others stay readable, so records may have been
  // read by the time the failure shows.
  BreakTable("user_remind_items");
  EXPECT_FALSE(GatherExportData(personal, &set));
  EXPECT_EQ(set.user_folders.size(), 1u);
  // The folder has an empty id, hence nothing after the colon.
  EXPECT_EQ(Brief(set), "uf:");
}

TEST_F(ExportGatherTest, AppendKeepsOrderAndIgnoresItself) {
  ExportDataSet a, b;
  a.user_normal_notes.resize(1);
  b.user_normal_notes.resize(2);
  b.team_timeaxis_items.resize(1);
  a.Append(b);
  // After 1 + 2 = 3 notes, appending the set to itself must leave 3, not 6.
  a.Append(a);
  EXPECT_EQ(a.user_normal_notes.size(), 3u);
  EXPECT_EQ(a.team_timeaxis_items.size(), 1u);
  EXPECT_FALSE(a.IsEmpty());
  EXPECT_TRUE(ExportDataSet{}.IsEmpty());
}

TEST_F(ExportGatherTest, LastImportTimeIsKept) {
  EXPECT_EQ(GetLastImportTime(), 0) << "a new database";
  ASSERT_TRUE(SetLastImportTime(1700000123));
  EXPECT_EQ(GetLastImportTime(), 1700000123);
  // Puts back the value a new database reports.
  ASSERT_TRUE(SetLastImportTime(0));
}

}  // namespace
}  // namespace zettrapad::test
