// A folder download while a change of a folder waits to go up: the folder
// keeps every field of its local row until the change is sent.
#include <functional>
#include <string>
#include <vector>

#include "tests/src/module/sync/folder_download_fixture.h"

namespace zettrapad::test {
namespace {

using Strings = std::vector<std::string>;

class FolderDownloadWaitingTest : public FolderDownloadTest {
 protected:
  // Every column the download writes or keeps.
  Strings Rows() {
    return Raw(
        "SELECT local_folder_id || '|' || remote_folder_id || '|' || parent_local_folder_id || "
        "'|' || folder_name || '|' || folder_icon || '|' || fold_at || '|' || create_at || '|' "
        "|| delete_at || '|' || expand_onoff FROM user_folders ORDER BY 1");
  }
  void SetLastRow(const std::string& assignment) {
    Exec("UPDATE operations_v1 SET " + assignment +
         " WHERE id=(SELECT max(id) FROM operations_v1)");
  }
};

TEST_F(FolderDownloadWaitingTest, AFolderWithAWaitingChangeKeepsItsLocalRow) {
  const std::string local = "L1|R1|L2|old|here|5|3|0|off";
  const std::string served = "L1|R1||name R1||1|0|0|off";
  struct Case {
    const char* name;
    std::function<void()> waiting;
    int64_t delete_at;
    std::string expected;  // the row of L1
    bool logged;
  };
  const std::vector<Case> cases = {
      {"nothing waits", [] {}, 0, served, false},
      {"a rename, move or icon change waits", [this] { Pending(1, u"L1"); }, 0, local, false},
      {"a delete waits", [this] { Pending(1, u"L1"); }, 6, "L1|R1|L2|old|here|5|3|6|off", false},
      {"a change of another folder waits", [this] { Pending(1, u"L2"); }, 0, served, false},
      {"a note of that id waits", [this] { Pending(2, u"L1"); }, 0, served, false},
      {"the change was refused",
       [this] {
         Pending(1, u"L1");
         SetLastRow("operation_state='failed'");
       },
       0, served, false},
      {"a waiting row's object list does not read",
       [this] {
         Pending(1, u"L2");
         SetLastRow("related_object_opr_infos='{\"opr_infos\":[{\"obj_type\":\"x\"}]}'");
       },
       0, local, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exec("DELETE FROM operations_v1");
    UserFolderRecord folder = LocalFolder(u"L1", u"R1", u"L2");
    folder.folder_icon = u"here";
    folder.fold_at = 5;
    folder.create_at = 3;
    folder.delete_at = c.delete_at;
    folder.expand_onoff = u"off";
    ASSERT_TRUE(db.ClearUserFolders({folder, LocalFolder(u"L2", u"R2", u"")}));
    c.waiting();
    oks.clear();
    FeedFolders({Folder(u"R1", u""), Folder(u"R2", u"")});
    ASSERT_EQ(oks, std::vector<bool>{true});
    EXPECT_EQ(Rows().at(0), c.expected);
    EXPECT_EQ(AllLines().find("操作记录的对象列表无法读取") != std::string::npos, c.logged);
    lines.clear();
  }
}

// The folder's waiting move took it into a folder another computer deleted
// since: that folder leaves with the download, and the one held for its move
// goes back under the parent the service has it in (the top level when the
// service's parent is not here either), so that a note made in it can name it.
TEST_F(FolderDownloadWaitingTest, AFolderHeldForAMoveIntoAFolderGoneThereKeepsAParentThatIsHere) {
  struct Case {
    const char* name;
    const char16_t* service_parent;  // where the service has L1
    const char* parent;              // L1's parent here after the download
  };
  const Case cases[] = {{"under another folder", u"R2", "L2"}, {"at the top level", u"", ""}};
  for (const Case& c : cases) {
    for (const bool move : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (move ? ", its move waits" : ", a rename waits"));
      Exec("DELETE FROM operations_v1");
      UserFolderRecord gone = LocalFolder(u"L3", u"R3", u"");
      gone.folder_name = u"gone P";
      ASSERT_TRUE(db.ClearUserFolders(
          {LocalFolder(u"L1", u"R1", u"L3"), LocalFolder(u"L2", u"R2", u""), gone}));
      UserFolderMoveDetails moved;
      moved.local_folder_id = u"L1";
      moved.modify_info.parent_local_folder_id = u"L3";
      Pending(1, u"L1");
      if (move) {
        SetLastRow("operation='user_folder_move', operation_details='" +
                   nbase::WideToUtf8(moved.ToJson()) + "'");
      }
      oks.clear();
      recorder.balloons.clear();
      FeedFolders({Folder(u"R1", c.service_parent), Folder(u"R2", u"")});
      ASSERT_EQ(oks, std::vector<bool>{true});
      EXPECT_EQ(Raw("SELECT local_folder_id || '|' || parent_local_folder_id || '|' || "
                    "folder_name FROM user_folders ORDER BY 1"),
                (Strings{std::string("L1|") + c.parent + "|old", "L2||name R2"}));
      // The user's move did not go: said once; a folder held for another change moved nowhere.
      EXPECT_EQ(
          recorder.balloons,
          move ? std::vector<std::u16string>{u"文件夹“gone P”已在别处删除，移入的文件夹留在原处"}
               : std::vector<std::u16string>{});
    }
  }
}

}  // namespace
}  // namespace zettrapad::test
