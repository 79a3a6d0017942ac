#include "src/module/decision/user_folder_manager.h"

#include "tests/src/module/decision/personal_ops_fixture.h"

namespace zettrapad::test {
namespace {

class UserFolderManagerTest : public PersonalOpsTest {
 protected:
  static DecisionManagerForUserFolder& Folders() {
    return DecisionManagerForUserFolder::GetInstance();
  }
  static UserFolderNewDetails NewFolder(const std::u16string& id, const std::u16string& parent) {
    UserFolderNewDetails d;
    d.local_folder_id = id;
    d.parent_local_folder_id = parent;
    d.folder_name = u"名" + id;
    return d;
  }
  template <class R>
  static R NoteIn(const TableLayout<R>& layout, const std::u16string& id,
                  const std::u16string& folder, int64_t fold_at) {
    R note = UserRow(layout, id);
    note.local_folder_id = folder;
    note.remote_folder_id = u"r-" + folder;
    note.fold_at = fold_at;
    note.create_at = 1;
    return note;
  }
};

TEST_F(UserFolderManagerTest, FoldersAreTwoLevelsDeepAtMost) {
  StoreUserFolder(u"gone");
  Exec("UPDATE user_folders SET delete_at=3");
  Folders().CreateFolder({Recorder("top")}, NewFolder(u"a", u""));
  Folders().CreateFolder({Recorder("second")}, NewFolder(u"b", u"a"));
  Folders().CreateFolder({Recorder("third")}, NewFolder(u"c", u"b"));
  Folders().CreateFolder({Recorder("deleted parent")}, NewFolder(u"d", u"gone"));
  Folders().CreateFolder({Recorder("no id")}, NewFolder(u"", u""));
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{
                         "top true 操作成功", "second true 操作成功", "third false 内部错误",
                         "deleted parent false 创建文件夹失败", "no id false 内部错误"}));
  EXPECT_EQ(LogRows(),
            (std::vector<std::string>{"user_folder_new|wait_sync|" + Text(kAccount) + "|1:a:0",
                                      "user_folder_new|wait_sync|" + Text(kAccount) + "|1:b:0"}));
}

TEST_F(UserFolderManagerTest, DeleteTakesSubFoldersNotesAndItemsWithOneLogRow) {
  StoreUserFolder(u"f");
  StoreUserFolder(u"s1", u"f");
  StoreUserFolder(u"s2", u"f");
  StoreUserFolder(u"other");
  ASSERT_TRUE(Db().InsertUserNormalNote(NoteIn(UserNormalNoteTable(), u"n", u"f", 1)));
  ASSERT_TRUE(Db().InsertUserRemindNote(NoteIn(UserRemindNoteTable(), u"r", u"s1", 1)));
  ASSERT_TRUE(Db().InsertUserTimeAxisNote(NoteIn(UserTimeAxisNoteTable(), u"t", u"s2", 1)));
  ASSERT_TRUE(Db().InsertUserNormalNote(NoteIn(UserNormalNoteTable(), u"keep", u"other", 1)));
  UserRemindItemRecord item;
  FillDistinct(UserRemindItemTable(), item, u"i");
  item.local_note_id = u"r";
  item.delete_at = 0;
  ASSERT_TRUE(Db().InsertUserRemindItems({item}));
  Folders().DeleteFolder({Recorder()}, {u"f", 44});
  Folders().DeleteFolder({Recorder("again")}, {u"f", 45});
  RunUi();
  EXPECT_EQ(events_,
            (std::vector<std::string>{"callback true 操作成功", "again false 获取数据失败"}));
  EXPECT_EQ(Raw("SELECT local_folder_id, delete_at FROM user_folders ORDER BY local_folder_id"),
            (std::vector<std::string>{"f|44", "other|0", "s1|44", "s2|44"}));
  EXPECT_EQ(Raw("SELECT local_note_id, delete_at FROM user_normal_notes ORDER BY local_note_id"),
            (std::vector<std::string>{"keep|0", "n|44"}));
  EXPECT_EQ(Raw("SELECT delete_at FROM user_remind_notes UNION ALL SELECT delete_at FROM "
                "user_timeaxis_notes UNION ALL SELECT delete_at FROM user_remind_items"),
            (std::vector<std::string>{"44", "44", "44"}));
  EXPECT_EQ(LogRows(),
            std::vector<std::string>{"user_folder_delete|wait_sync|" + Text(kAccount) + "|1:f:2"});
}

TEST_F(UserFolderManagerTest, DisbandLiftsNotesAndSubFoldersAsTheNewestEntries) {
  const int64_t t = 1000;
  StoreUserFolder(u"f");
  StoreUserFolder(u"s300", u"f", 300);
  StoreUserFolder(u"s200", u"f", 200);
  ASSERT_TRUE(Db().InsertUserNormalNote(NoteIn(UserNormalNoteTable(), u"n5", u"f", 5)));
  ASSERT_TRUE(Db().InsertUserRemindNote(NoteIn(UserRemindNoteTable(), u"r9", u"f", 9)));
  ASSERT_TRUE(Db().InsertUserTimeAxisNote(NoteIn(UserTimeAxisNoteTable(), u"t7", u"f", 7)));
  ASSERT_TRUE(Db().InsertUserNormalNote(NoteIn(UserNormalNoteTable(), u"inner", u"s300", 1)));
  Folders().DisbandFolder({Recorder()}, {u"f", t});
  RunUi();
  EXPECT_EQ(events_, std::vector<std::string>{"callback true 操作成功"});
  const std::string columns =
      "local_note_id, local_folder_id, remote_folder_id, fold_at, local_sort";
  EXPECT_EQ(Raw("SELECT " + columns + " FROM user_normal_notes UNION ALL SELECT " + columns +
                " FROM user_remind_notes UNION ALL SELECT " + columns +
                " FROM user_timeaxis_notes ORDER BY fold_at"),
            (std::vector<std::string>{
                "inner|s300|r-s300|1|" + Raw("SELECT local_sort FROM user_normal_notes WHERE "
                                             "local_note_id='inner'")[0],
                "n5|||1000|1000", "t7|||1001|1001", "r9|||1002|1002"}));
  EXPECT_EQ(Raw("SELECT local_folder_id, parent_local_folder_id, fold_at, delete_at FROM "
                "user_folders ORDER BY local_folder_id"),
            (std::vector<std::string>{"f||1|1000", "s200||1001|0", "s300||1000|0"}));
  EXPECT_EQ(Raw("SELECT operation FROM operations_v1"),
            std::vector<std::string>{"user_folder_disband"});
}

TEST_F(UserFolderManagerTest, ChangesOfAFolderThatIsNotLiveAreRefused) {
  StoreUserFolder(u"gone");
  Exec("UPDATE user_folders SET delete_at=3");
  UserFolderRenameDetails rename;
  rename.local_folder_id = u"gone";
  rename.modify_info.folder_name = u"x";
  UserFolderMoveDetails move;
  move.local_folder_id = u"missing";
  move.modify_info.is_in_user = true;
  UserFolderExpandDetails expand;
  expand.local_folder_id = u"missing";
  expand.modify_info.expand_onoff = u"off";
  Folders().RenameFolder({Recorder()}, rename);
  Folders().MoveFolder({Recorder()}, move);
  Folders().SetFolderExpand({Recorder()}, expand);
  StoreUserFolder(u"live");
  rename.local_folder_id = expand.local_folder_id = u"live";
  Folders().RenameFolder({Recorder()}, rename);
  Folders().SetFolderExpand({Recorder()}, expand);
  RunUi();
  EXPECT_EQ(events_, (std::vector<std::string>{"callback false 修改失败", "callback false 修改失败",
                                               "callback false 修改失败", "callback true 操作成功",
                                               "callback true 操作成功"}));
  EXPECT_EQ(Raw("SELECT folder_name, expand_onoff FROM user_folders WHERE local_folder_id='live'"),
            std::vector<std::string>{"x|off"});
  EXPECT_EQ(Raw("SELECT operation FROM operations_v1"),
            std::vector<std::string>{"user_folder_rename"});
}

}  // namespace
}  // namespace zettrapad::test
