// Copies of notes into folders of either space, with their items, and the
// move across spaces made of a copy and a delete.
#include <gtest/gtest.h>

#include "src/module/data/note_data/note_operations.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

class NoteCopiesTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StoreTeam(u"T1");
    StoreTeam(u"T2");
    // Both target folders get a parent, so the tests can see that a copy carries the parent's id
    // although the caller names only the folder.
    StoreUserFolder(u"F", u"P");
    StoreTeamFolder(u"T2", u"G", u"GP");
    // The fields get values that differ from those a fresh copy is expected to have, such as
    // display "combination" against "solo" or scroll position 9 against 0. A field that was
    // carried over can thus be told from one that was reset.
    UserNormalNoteRecord normal = UserRow(UserNormalNoteTable(), u"n");
    normal.title = u"标题";
    normal.privacy = u"on";
    normal.top_at = 5;
    normal.single_show = u"on";
    normal.display = u"combination";
    normal.visibility = u"off";
    normal.content = u"body";
    normal.local_at = 3;
    normal.vscroll_pos = 9;
    ASSERT_TRUE(Db().InsertUserNormalNote(normal));
  }
  // Remind items of a team note, one per member list; read back newest first.
  void StoreTeamRemindNote() {
    ASSERT_TRUE(Db().InsertTeamRemindNote(TeamRow(TeamRemindNoteTable(), u"T1", u"tr")));
    // Sort key and creation time rise together from 1 to 3, so reading back newest first gives the
    // list with kAccount first, then "u1,u2", then "all". The expectations on items[0] to items[2]
    // count on that order.
    int sort = 0;
    for (const std::u16string& list :
         {std::u16string(u"all"), std::u16string(u"u1,u2"), u"u1," + kAccount}) {
      TeamRemindItemRecord item;
      item.remote_item_id = u"i" + list;
      item.remote_note_id = u"tr";
      item.team_id = u"T1";
      item.content = list;
      item.remind_user_ids = list;
      // This is the only reminder way switched on for the items; turning it off later leaves an
      // item with no way at all.
      item.remind_desktop_popup = u"on";
      item.remind_pattern = u"once";
      // A year far ahead keeps the reminder in the future, since a past date would give 0 as the
      // next reminder time.
      item.remind_year = 2100;
      item.remind_month = 1;
      item.remind_day = 1;
      item.remind_hour = 8;
      item.sort = ++sort;
      item.create_at = sort;
      ASSERT_TRUE(Db().InsertTeamRemindItem(item));
    }
  }
  std::vector<std::u16string> Users(const TeamRemindNoteBundle& bundle) {
    std::vector<std::u16string> users;
    for (const TeamRemindItemRow& item : bundle.items) users.push_back(item.remind_user_ids);
    return users;
  }
  const NoteIdInfoType normal_ = UserId(u"normal_note", u"n");
};

TEST_F(NoteCopiesTest, TheNewNotesFields) {
  // Both copies are started before RunUi and both end in the same manager call. Last returns the
  // later one, the copy into folder F, which the following checks look at.
  CreateNoteCopy(normal_, NoteRecorder());
  CopyNoteToFolder(normal_, FolderIdInfoType{false, u"F", {}, {}}, {});
  RunUi();
  const auto& copy = managers_.calls.Last<NormalNoteBundle>("user normal NoteNew");
  EXPECT_EQ(copy.title, u"标题") << "a copy to a folder keeps the title";
  EXPECT_EQ(copy.content, u"body");
  EXPECT_EQ(copy.local_at, 3);
  // How the note was shown starts afresh: scroll position, display, visibility and standing alone
  // go back to their initial values, while title, content, local time, privacy and pinning follow
  // the source.
  EXPECT_EQ(copy.vscroll_pos, 0);
  EXPECT_EQ(copy.display, u"solo");
  EXPECT_EQ(copy.visibility, u"on");
  EXPECT_EQ(copy.single_show, u"off");
  EXPECT_EQ(copy.privacy, u"on") << "a private note's copy stays private";
  EXPECT_EQ(copy.top_at, 5);
  // The sort key and the fold time both take the creation time, so the copy does not share the
  // place of its source in the order.
  EXPECT_EQ(copy.local_sort, copy.create_at);
  EXPECT_EQ(copy.fold_at, copy.create_at);
  EXPECT_EQ(copy.local_note_id.size(), 36u);
  // The caller passed only the id F; parent P and the name come from the stored folder row.
  ASSERT_TRUE(copy.has_folder);
  EXPECT_EQ(copy.folder.local_folder_id, u"F");
  EXPECT_EQ(copy.folder.parent_local_folder_id, u"P");
  EXPECT_EQ(copy.folder.folder_name, u"文件夹F");

  // "创建副本" of the copy made in the note's own folder, titled once more.
  EXPECT_EQ(events_.front(), "user normal NoteNew");
  // There is no WHERE, so this changes each stored personal normal note. The source now carries
  // the suffix itself, and the copy gets a second one appended instead of a number or an unchanged
  // title.
  Exec("UPDATE user_normal_notes SET title='标题（副本）'");
  CreateNoteCopy(normal_, {});
  RunUi();
  EXPECT_EQ(managers_.calls.Last<NormalNoteBundle>("user normal NoteNew").title,
            u"标题（副本）（副本）");
  EXPECT_FALSE(managers_.calls.Last<NormalNoteBundle>("user normal NoteNew").has_folder);

  CopyNoteToFolder(normal_, FolderIdInfoType{true, {}, u"T2", u"G"}, {});
  RunUi();
  // The target decides the call and the source the manager: a personal note going to a team is
  // "user … CopyNoteToTeam", a team note going to the personal space ends in "user … NoteNew".
  const auto& team = managers_.calls.Last<TeamNormalNoteBundle>("user normal CopyNoteToTeam");
  EXPECT_EQ(team.team_id, u"T2");
  // The team copy is handed over without a remote id, unlike the personal copy, which already has
  // its local id of 36 characters.
  EXPECT_TRUE(team.remote_note_id.empty());
  EXPECT_EQ(team.folder.local_folder_id, u"G");
  EXPECT_EQ(team.folder.parent_local_folder_id, u"GP");
}

TEST_F(NoteCopiesTest, TheChecksBeforeAnyManager) {
  struct Case {
    const char* name;
    NoteIdInfoType note;
    FolderIdInfoType target;
    const char* expected;
  };
  // An empty target is the personal space without a folder. The unknown kind is "normal", which
  // lacks the ending of "normal_note"; it is refused as an internal error and not as a missing
  // note, although a note n exists.
  const Case cases[] = {
      {"no such note", UserId(u"normal_note", u"gone"), {}, "获取便签数据失败"},
      {"no such team", normal_, {true, {}, u"gone", {}}, "团队已经不存在"},
      {"no such team folder", normal_, {true, {}, u"T1", u"gone"}, "获取文件夹数据失败"},
      {"no such folder", normal_, {false, u"gone", {}, {}}, "获取文件夹数据失败"},
      {"an unknown kind", UserId(u"normal", u"n"), {}, "内部错误"},
  };
  for (const Case& c : cases) {
    events_.clear();
    CopyNoteToFolder(c.note, c.target, NoteRecorder());
    RunUi();
    // The complete event list is compared, so besides the message this shows that no manager was
    // called before the refusal.
    EXPECT_EQ(events_, Events{std::string("callback false ") + c.expected + " empty"}) << c.name;
  }
  // Only the item table is broken; the note itself can still be inserted and read.
  BreakTable("user_remind_items");
  ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"r")));
  events_.clear();
  // Both faults are present at once, unreadable items and a missing team. The message that comes
  // back tells which of them is met first.
  CopyNoteToFolder(UserId(u"remind_note", u"r"), {true, {}, u"gone", {}}, NoteRecorder());
  RunUi();
  EXPECT_EQ(events_, Events{"callback false 获取便签的所有数据块数据失败 empty"})
      << "the items are read before the target is checked";
}

TEST_F(NoteCopiesTest, WhoTheCopiedTeamItemsRemind) {
  StoreTeamRemindNote();
  const NoteIdInfoType source = TeamId(u"remind_note", u"T1", u"tr");
  CopyNoteToFolder(source, FolderIdInfoType{true, {}, u"T1", {}}, {});
  RunUi();
  EXPECT_EQ(Users(managers_.calls.Last<TeamRemindNoteBundle>("team remind CopyNoteToTeam")),
            (std::vector<std::u16string>{u"u1," + kAccount, u"u1,u2", u"all"}))
      << "the same team keeps its lists";
  CopyNoteToFolder(source, FolderIdInfoType{true, {}, u"T2", {}}, {});
  RunUi();
  const auto& other = managers_.calls.Last<TeamRemindNoteBundle>("team remind CopyNoteToTeam");
  // Traced per item: "u1" with the account shrinks to the account alone, "u1,u2" becomes empty
  // because the other members need not be in T2, and "all" is kept since it names nobody.
  EXPECT_EQ(Users(other), (std::vector<std::u16string>{kAccount, u"", u"all"}))
      << "another team: all stays, the user when named";
  EXPECT_GT(other.items[0].next_remind_at, 0);

  // A default target has no team flag and no folder, so the copy goes to the top of the personal
  // space.
  CopyNoteToFolder(source, FolderIdInfoType{}, {});
  RunUi();
  const auto& personal = managers_.calls.Last<RemindNoteBundle>("user remind NoteNew");
  ASSERT_EQ(personal.items.size(), 3u);
  EXPECT_EQ(personal.privacy, u"off") << "a team note's copy is not private";
  // The personal copy keeps no member list to compare, so the content, which was set to the same
  // text, shows that the order survived.
  EXPECT_EQ(personal.items[2].content, u"all");
  // Each copied item needs an id of its own; these are the local ids the items are stored under
  // further down.
  EXPECT_NE(personal.items[0].local_item_id, personal.items[1].local_item_id);

  // From a personal note: the user when a way is on.
  Exec("UPDATE team_remind_items SET remind_desktop_popup='off' WHERE sort=1");
  CopyNoteToFolder(source, FolderIdInfoType{}, {});
  RunUi();
  ASSERT_TRUE(Db().InsertUserRemindNote(UserRow(UserRemindNoteTable(), u"r")));
  const auto& items = managers_.calls.Last<RemindNoteBundle>("user remind NoteNew").items;
  // The rows handed to the manager are written under note r, so that the next copy starts from a
  // stored personal note.
  for (const UserRemindItemRow& row : items) {
    UserRemindItemRecord item;
    // Assigning through the base class reference copies just the reminder fields; the others have
    // to be set one by one below.
    static_cast<RemindItemRemindData&>(item) = row;
    item.local_item_id = row.local_item_id;
    item.local_note_id = u"r";
    item.content = row.content;
    item.sort = row.sort;
    item.create_at = row.create_at;
    ASSERT_TRUE(Db().InsertUserRemindItem(item));
  }
  CopyNoteToFolder(UserId(u"remind_note", u"r"), FolderIdInfoType{true, {}, u"T2", {}}, {});
  RunUi();
  const auto& from_user = managers_.calls.Last<TeamRemindNoteBundle>("user remind CopyNoteToTeam");
  ASSERT_EQ(from_user.items.size(), 3u);
  // A personal item names no members, so the copy for a team fills them in: the account when a
  // reminder way is on, nobody otherwise. The third item is the one whose popup was switched off.
  EXPECT_EQ(Users(from_user), (std::vector<std::u16string>{kAccount, kAccount, u""}));
  EXPECT_GT(from_user.items[0].next_remind_at, 0);
  EXPECT_EQ(from_user.items[2].next_remind_at, 0) << "no way on: no reminder";
}

TEST_F(NoteCopiesTest, TimeAxisItemsKeepTheOrderTheNoteShows) {
  TeamTimeAxisNoteRecord note = TeamRow(TeamTimeAxisNoteTable(), u"T1", u"ta");
  note.reversed = u"on";
  note.title = u"";
  ASSERT_TRUE(Db().InsertTeamTimeAxisNote(note));
  // The years are stored neither rising nor falling, so the order 2003, 2002, 2001 in the copy can
  // only come from sorting by date with the note's reversed flag, not from the order of insertion.
  for (int year : {2001, 2003, 2002}) {
    TeamTimeAxisItemRecord item;
    item.remote_item_id = u"i" + nbase::Utf8ToWide(std::to_string(year));
    item.remote_note_id = u"ta";
    item.team_id = u"T1";
    item.remind_year = year;
    item.remind_month = 1;
    item.remind_day = 1;
    // A reminder way is on, so the 0 expected for the next reminder is due to the past date alone.
    item.remind_sms = u"on";
    item.complete_at = year;
    ASSERT_TRUE(Db().InsertTeamTimeAxisItem(item));
  }
  // A copy of a team note made in place stays in its team, and therefore goes through the team
  // manager's CopyNoteToTeam.
  CreateNoteCopy(TeamId(u"timeline_note", u"T1", u"ta"), {});
  RunUi();
  const auto& copy = managers_.calls.Last<TeamTimeAxisNoteBundle>("team timeaxis CopyNoteToTeam");
  EXPECT_EQ(copy.reversed, u"on");
  // The suffix is added to the empty title as it is, with no name for untitled notes put in front.
  EXPECT_EQ(copy.title, u"（副本）") << "an untitled time-axis note";
  ASSERT_EQ(copy.items.size(), 3u);
  EXPECT_EQ(copy.items[0].remind_year, 2003);
  EXPECT_EQ(copy.items[2].remind_year, 2001);
  EXPECT_EQ(copy.items[0].next_remind_at, 0) << "a date in the past reminds no more";
  EXPECT_GT(copy.items[0].complete_at, 0);
}

TEST_F(NoteCopiesTest, AFailedDeleteAcrossSpacesLeavesOneNote) {
  const NoteIdInfoType copy = TeamId(u"normal_note", u"T2", u"copy");
  // The row of the copy is stored by hand under the same id that the set outcome returns, so that
  // the delete which takes the copy back has a note to find.
  ASSERT_TRUE(Db().InsertTeamNormalNote(TeamRow(TeamNormalNoteTable(), u"T2", u"copy")));
  managers_.calls.SetOutcome("user normal CopyNoteToTeam", {true, u"操作成功", copy});
  managers_.calls.SetOutcome("user normal DeleteNote", {false, u"删除失败", {}});
  MoveNoteAcrossSpaces(normal_, FolderIdInfoType{true, {}, u"T2", {}}, Recorder());
  RunUi();
  // The copy is announced before the source is deleted. When that delete fails, the copy is
  // deleted with its backups and announced again, and the callback gets the message of the failed
  // delete, so the source is the one note that remains.
  EXPECT_EQ(events_, (Events{"user normal CopyNoteToTeam", "notify team:T2/copy",
                             "user normal DeleteNote", "team normal DeleteNote", "delete backups",
                             "notify team:T2/copy", "callback false 删除失败"}));

  // Both deletes failing leaves both notes and one line naming both.
  managers_.calls.SetOutcome("team normal DeleteNote", {false, u"删除失败", {}});
  events_.clear();
  log_.clear();
  MoveNoteAcrossSpaces(normal_, FolderIdInfoType{true, {}, u"T2", {}}, Recorder());
  RunUi();
  EXPECT_EQ(events_.back(), "callback false 删除失败");
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("n"), std::string::npos);
  EXPECT_NE(log_[0].find("copy"), std::string::npos);

  // A copy that fails stops the move.
  managers_.calls.SetOutcome("user normal CopyNoteToTeam", {false, u"网络错误", {}});
  events_.clear();
  MoveNoteAcrossSpaces(normal_, FolderIdInfoType{true, {}, u"T2", {}}, Recorder());
  RunUi();
  EXPECT_EQ(events_, (Events{"user normal CopyNoteToTeam", "callback false 网络错误"}));
}

}  // namespace
}  // namespace zettrapad::test
