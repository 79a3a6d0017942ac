// An archive imported into a team through the stand-in service: the folder
// tree, notes of the four kinds and their items arrive on the service, this
// copy holds what the service answered, and a member's download of the team
// shows the same rows; the archive's picture is restored beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/base/file_util.h"
#include "src/module/compatible/export/export_archive.h"
#include "src/module/compatible/import/import_archive.h"
#include "src/module/data/import_data/import_into_collection.h"
#include "src/module/decision/team_managers.h"
#include "tests/src/module/compatible/export_test_util.h"
#include "tests/src/module/decision/team_folder_fixture.h"

namespace zettrapad::test {
namespace {

// Writes a made-up stranger's data set to an archive, reads it back and imports it into a team
// that user 0 made and user 1 joined. The test waits for the import's answer, then checks row
// counts, links and a few fields in the team tables. ServiceRows takes a snapshot of the columns
// shared through the service, and the same snapshot must appear after a download by the importer
// and after one by the member. User 0 must be signed in before the import, because the picture
// folder and the recipient of the reminder come from that account.
template <class Note>
Note ArchiveNote(const std::u16string& id, const std::u16string& folder, int64_t t) {
  Note n;
  n.local_note_id = id;
  n.local_folder_id = folder;
  n.user_id = u"stranger";
  n.title = u"标题 " + id;
  n.theme = u"theme7";
  n.custom_theme = u"off";
  n.custom_bg_color = 123;
  n.custom_style = u"black";
  n.display = u"solo";
  n.visibility = u"on";
  n.create_at = t + 1;
  n.update_at = t + 2;
  n.fold_at = t + 3;
  n.pos_left = -30;
  n.pos_top = 40;
  n.pos_width = 500;
  n.pos_height = 600;
  n.edge_hide = u"auto";
  n.fixed = u"off";
  n.single_show = u"off";
  n.local_sort = t + 4;
  n.privacy = u"off";
  if constexpr (requires { n.reversed; }) n.reversed = u"on";
  return n;
}

// Leaves priority, reminder switches and sort to the caller, as these differ between the kinds.
template <class Item>
Item ArchiveItem(const std::u16string& id, const std::u16string& note, int64_t t) {
  Item i;
  i.local_item_id = id;
  i.local_note_id = note;
  i.user_id = u"stranger";
  i.content = TextContent(u"条目 " + id);
  i.create_at = t;
  i.update_at = t + 1;
  return i;
}

// Folders two deep, a normal note with a picture, one note of every other
// kind, and items of each list kind.
ExportDataSet ArchiveSet() {
  ExportDataSet d;
  UserFolderRecord top, sub;
  top.local_folder_id = u"top";
  sub.local_folder_id = u"sub";
  sub.parent_local_folder_id = u"top";
  for (UserFolderRecord* f : {&top, &sub}) {
    f->user_id = u"stranger";
    f->folder_name = u"文件夹 " + f->local_folder_id;
    f->folder_icon = u"icon";
    f->create_at = 100;
    f->fold_at = 200;
    f->expand_onoff = u"on";
  }
  // Copies are stored, so both folders have to be finished first.
  d.user_folders = {top, sub};

  UserNormalNoteRecord normal = ArchiveNote<UserNormalNoteRecord>(u"nn", u"sub", 1000);
  normal.content = ContentOf(TextElement(u"正文") + u"," + ImageElement(u"pic.png"));
  normal.local_at = 1100;
  // Lies in no folder, which the test later sees as an empty folder name.
  UserNormalNoteRecord loose = ArchiveNote<UserNormalNoteRecord>(u"loose", u"", 1500);
  loose.content = TextContent(u"顶层");
  loose.local_at = 1600;
  d.user_normal_notes = {normal, loose};
  d.user_todo_notes = {ArchiveNote<UserTodoNoteRecord>(u"tn", u"top", 3000)};
  d.user_remind_notes = {ArchiveNote<UserRemindNoteRecord>(u"rn", u"", 4000)};
  d.user_timeaxis_notes = {ArchiveNote<UserTimeAxisNoteRecord>(u"xn", u"sub", 5000)};

  for (const char16_t* id : {u"t1", u"t2"}) {
    // The second character of the id makes the values differ: '1' is 49 and '2' is 50, so
    // create_at is 59 and 60, and sort is 56 and 57. The reference is used only until the next
    // emplace_back, which may move the elements.
    UserTodoItemRecord& t = d.user_todo_items.emplace_back(
        ArchiveItem<UserTodoItemRecord>(id, u"tn", 10 + static_cast<int64_t>(id[1])));
    t.priority = u"uni";
    t.done = u"off";
    t.closed = u"off";
    t.notify_sms = t.notify_desktop_popup = t.notify_mobile_popup = u"off";
    t.top_at = 0;
    t.sort = 7 + id[1];
  }
  // Only t2 is finished, so both states travel in one list.
  d.user_todo_items[1].done = u"on";
  d.user_todo_items[1].done_at = 55;

  UserRemindItemRecord& r =
      d.user_remind_items.emplace_back(ArchiveItem<UserRemindItemRecord>(u"r1", u"rn", 20));
  r.remind_sms = r.remind_mobile_popup = u"off";
  r.remind_desktop_popup = u"on";
  r.remind_pattern = u"once";
  r.remind_year = 2090;
  r.remind_month = 3;
  r.remind_day = 4;
  r.remind_hour = 9;
  r.sort = 3;

  UserTimeAxisItemRecord& x =
      d.user_timeaxis_items.emplace_back(ArchiveItem<UserTimeAxisItemRecord>(u"x1", u"xn", 30));
  x.priority = u"nuni";
  x.remind_sms = x.remind_desktop_popup = x.remind_mobile_popup = u"off";
  x.remind_year = 2091;
  x.remind_month = 5;
  x.remind_day = 6;
  return d;
}

class ImportTeamStandInTest : public TeamFolderTest {
 protected:
  void SetUp() override {
    TeamFolderTest::SetUp();
    // Done after the base set-up, so that nothing registered there replaces these.
    RegisterDecisionManagerPort(&DecisionManagerForTeamFolder::GetInstance());
    RegisterTeamManagers();
  }

  // Every team row of this copy that the service carries, by table and id:
  // the window's own place and state are this machine's and stay out.
  static std::vector<std::string> ServiceRows() {
    // Shared by the four note tables; normal notes add body, and timeaxis notes add reversed.
    const char* const kNote =
        "remote_note_id, remote_folder_id, team_id, title, theme, custom_theme, custom_bg_color, "
        "custom_style, display, visibility, top_at, create_at, update_at, fold_at, delete_at";
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"team_folders",
         "remote_folder_id, parent_remote_folder_id, team_id, folder_name, folder_icon, create_at, "
         "fold_at, delete_at"},
        {"team_normal_notes", std::string(kNote) + ", body"},
        {"team_todo_notes", kNote},
        {"team_remind_notes", kNote},
        {"team_timeaxis_notes", std::string(kNote) + ", reversed"},
        {"team_todo_items",
         "remote_item_id, remote_note_id, team_id, body, priority, done, closed, done_at, doer_id, "
         "creater_id, notify_sms, notify_desktop_popup, notify_mobile_popup, notify_user_ids, "
         "over_user_ids, constant_pattern, top_at, sort, create_at, update_at, delete_at"},
        {"team_remind_items",
         "remote_item_id, remote_note_id, team_id, body, remind_sms, remind_desktop_popup, "
         "remind_mobile_popup, remind_pattern, remind_year, remind_month, remind_day, remind_hour, "
         "remind_minute, remind_user_ids, top_at, sort, create_at, update_at, delete_at"},
        {"team_timeaxis_items",
         "remote_item_id, remote_note_id, team_id, body, priority, remind_sms, "
         "remind_desktop_popup, remind_mobile_popup, remind_year, remind_month, remind_day, "
         "remind_hour, remind_minute, remind_user_ids, create_at, update_at, delete_at"},
    };
    std::vector<std::string> all;
    for (const auto& [table, columns] : tables) {
      // Sorting by the first column, the remote id, gives two snapshots the same order. Deleted
      // rows are included, with delete_at among the columns, so a deletion that differs shows too.
      for (const std::string& row : Rows("SELECT " + columns + " FROM " + table + " ORDER BY 1")) {
        all.push_back(table + ": " + row);
      }
    }
    return all;
  }
  // Counts live rows only, unlike ServiceRows.
  static size_t RowsOf(const std::string& table) {
    return Rows("SELECT 1 FROM " + table + " WHERE delete_at=0").size();
  }
};

TEST_F(ImportTeamStandInTest, AnArchiveArrivesOnTheServiceAsThisCopyHoldsIt) {
  RunSyncLoop();
  const std::u16string team = MadeTeam(0);
  Joined(1);
  // The import runs as user 0; user 1 signs in again only for the last download.
  SignIn(0);

  ExportFolder scratch;
  // Separate folders, so the picture to be packed and the finished archive do not mix.
  const std::string source = scratch.path() + "source/";
  const std::string out = scratch.path() + "out/";
  std::filesystem::create_directories(source);
  std::filesystem::create_directories(out);
  std::ofstream(source + "pic.png", std::ios::binary) << "picture";
  std::u16string message;
  std::string archive;
  ASSERT_TRUE(ExportToArchive(nbase::Utf8ToWide(out), nbase::Utf8ToWide(source), ArchiveSet(),
                              &message, nullptr, &archive))
      << Text(message);

  // Read after SignIn(0), since the folder belongs to the session's account. It is created here
  // because the import restores the picture into it.
  const std::string images = Runtime::GetInstance().GetSession()->account_image_folder;
  std::filesystem::create_directories(images);
  ExportDataSet data;
  ASSERT_TRUE(
      ImportArchiveFile(nbase::Utf8ToWide(archive), nbase::Utf8ToWide(images), &data, &message))
      << Text(message);
  std::string picture;
  EXPECT_TRUE(nbase::ReadFileToString(images + "pic.png", &picture));
  EXPECT_EQ(picture, "picture");

  CollectionIdInfoType target;
  MakeTeamCollectionId(team, &target);
  // Taken just before the import, so requests made while setting up the team are not counted.
  const size_t sent = Sent();
  ImportIntoCollection(Rec("import"), target, data);
  // The answer must arrive later, even if the work were done at once; callers may rely on the call
  // returning first.
  EXPECT_TRUE(Take().empty()) << "never inside the call";
  Settle(12);
  EXPECT_EQ(Take(), std::vector<std::string>{"import true 操作成功"});
  // One request for the tree and seven for the four note kinds and three item kinds make 8. It is
  // a lower bound, so other traffic does no harm.
  EXPECT_GE(Sent(), sent + 8);  // the tree, then a batch of each kind

  // The counts match the lists of ArchiveSet: two folders, two normal notes, one note of each
  // other kind, and two, one and one items.
  EXPECT_EQ(RowsOf("team_folders"), 2u);
  EXPECT_EQ(RowsOf("team_normal_notes"), 2u);
  EXPECT_EQ(RowsOf("team_todo_notes"), 1u);
  EXPECT_EQ(RowsOf("team_remind_notes"), 1u);
  EXPECT_EQ(RowsOf("team_timeaxis_notes"), 1u);
  EXPECT_EQ(RowsOf("team_todo_items"), 2u);
  EXPECT_EQ(RowsOf("team_remind_items"), 1u);
  EXPECT_EQ(RowsOf("team_timeaxis_items"), 1u);
  // The tree and the links: the sub-folder under the top, each note in its
  // folder, each item under its note.
  EXPECT_EQ(
      Rows("SELECT s.folder_name FROM team_folders s JOIN team_folders t "
           "ON s.parent_remote_folder_id=t.remote_folder_id WHERE t.folder_name='文件夹 top'"),
      std::vector<std::string>{"文件夹 sub"});
  // The left join keeps the note without a folder, and IFNULL turns its missing name into an empty
  // text, hence "标题 loose@".
  EXPECT_EQ(Rows("SELECT n.title || '@' || IFNULL(f.folder_name, '') FROM team_normal_notes n "
                 "LEFT JOIN team_folders f ON n.remote_folder_id=f.remote_folder_id ORDER BY 1"),
            (std::vector<std::string>{"标题 loose@", "标题 nn@文件夹 sub"}));
  EXPECT_EQ(Rows("SELECT f.folder_name FROM team_todo_notes n JOIN team_folders f "
                 "ON n.remote_folder_id=f.remote_folder_id"),
            std::vector<std::string>{"文件夹 top"});
  // Note rn was in no folder, so its remote folder id must be empty rather than point anywhere.
  EXPECT_EQ(Rows("SELECT remote_folder_id FROM team_remind_notes"), std::vector<std::string>{""});
  EXPECT_EQ(Rows("SELECT f.folder_name FROM team_timeaxis_notes n JOIN team_folders f "
                 "ON n.remote_folder_id=f.remote_folder_id"),
            std::vector<std::string>{"文件夹 sub"});
  // The inner join drops an item whose note id matches no note, so a broken link lowers the count
  // below 2.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_todo_items i JOIN team_todo_notes n "
                 "ON i.remote_note_id=n.remote_note_id"),
            std::vector<std::string>{"2"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_remind_items i JOIN team_remind_notes n "
                 "ON i.remote_note_id=n.remote_note_id"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM team_timeaxis_items i JOIN team_timeaxis_notes n "
                 "ON i.remote_note_id=n.remote_note_id"),
            std::vector<std::string>{"1"});
  // LIKE gives 1 or 0, so this checks that the picture's name is still in the body.
  EXPECT_EQ(Rows("SELECT body LIKE '%pic.png%' FROM team_normal_notes WHERE title='标题 nn'"),
            std::vector<std::string>{"1"});
  // ArchiveSet names nobody to remind; the row carries user 0, who did the import.
  EXPECT_EQ(Rows("SELECT remind_user_ids FROM team_remind_items"),
            std::vector<std::string>{Text(kIds[0])});
  // ArchiveNote turns the flag on, so it has to survive both the archive and the service.
  EXPECT_EQ(Rows("SELECT reversed FROM team_timeaxis_notes"), std::vector<std::string>{"on"});

  // The creator's own download changes nothing; a member's shows the same rows.
  const std::vector<std::string> importers = ServiceRows();
  // Without this, empty lists would compare equal below and prove nothing.
  ASSERT_FALSE(importers.empty());
  // SyncTeam asks for the download and RunDownloads carries it out, so the rows are compared only
  // after both.
  SyncManager::GetInstance().SyncTeam(team, {});
  RunDownloads();
  EXPECT_EQ(ServiceRows(), importers);
  SignIn(1);
  SyncManager::GetInstance().SyncTeam(team, {});
  RunDownloads();
  EXPECT_EQ(ServiceRows(), importers);
}

}  // namespace
}  // namespace zettrapad::test
