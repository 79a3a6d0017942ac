// The personal folder writers that name one folder: a folder without a row is
// refused with a line and writes no change to upload, as the note writers do.
#include <gtest/gtest.h>

#include "tests/src/module/db/tables/user_notes_fixture.h"

namespace zettrapad {
namespace {

class UserFolderWritersTest : public UserNotesTest {
 protected:
  bool Rename(const std::u16string& id) {
    UserFolderRenameDetails rename;
    rename.local_folder_id = id;
    rename.update_at = 10;
    rename.modify_info.folder_name = u"新名字";
    return db.UserFolderRename(rename, u"me");
  }
  bool Move(const std::u16string& id, const std::u16string& parent) {
    UserFolderMoveDetails move;
    move.local_folder_id = id;
    move.fold_at = 11;
    move.update_at = 12;
    move.modify_info.is_in_user = parent.empty();
    move.modify_info.local_folder_id = parent;
    return db.UserFolderMove(move, u"me");
  }
  std::string Folders() {
    std::string all;
    for (const std::string& row :
         Raw("SELECT local_folder_id, folder_name, parent_local_folder_id, fold_at FROM "
             "user_folders ORDER BY local_folder_id")) {
      all += row + ";";
    }
    return all;
  }
};

TEST_F(UserFolderWritersTest, AFolderWithoutARowIsRefused) {
  StoreFolder(u"f1", u"r1", 0);
  StoreFolder(u"f2", u"r2", 0);
  const std::string before = Folders();
  const char* const line = "个人文件夹：更新数据出现错误，错误码为101，ID为gone";
  ExpectFailures({
      {"rename", [&] { return Rename(u"gone"); }, line},
      {"move to the top", [&] { return Move(u"gone", u""); }, line},
      {"move under a live folder", [&] { return Move(u"gone", u"f1"); }, line},
  });
  EXPECT_EQ(Folders(), before);
  EXPECT_EQ(Count("operations_v1"), "0");

  // The same writers on a folder that has its row.
  lines.clear();
  ASSERT_TRUE(Rename(u"f2"));
  ASSERT_TRUE(Move(u"f2", u"f1"));
  EXPECT_EQ(Raw("SELECT folder_name, parent_local_folder_id, fold_at FROM user_folders WHERE "
                "local_folder_id='f2'"),
            std::vector<std::string>{"新名字|f1|11"});
  EXPECT_EQ(Count("operations_v1"), "2");
  EXPECT_TRUE(lines.empty()) << AllLines();
}

}  // namespace
}  // namespace zettrapad
