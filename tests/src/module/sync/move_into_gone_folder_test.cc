// A note moved here into a folder another computer deleted, where the
// folder's deletion is downloaded before the move went up: the note goes back
// where the service has it, the move is settled rather than given up, and the
// user reads which folder went.
#include <string>
#include <vector>

#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

class MoveIntoGoneFolderTest : public SyncUserUploadTest {
 protected:
  // A folder made at the service; its remote id.
  std::u16string ServiceFolder(const std::u16string& name) {
    PostUserFolderCreateRequest create;
    create.folder_name = name;
    const auto made = testing::Call(ApiClientForUserFolder::GetInstance(),
                                    &ApiClientForUserFolder::PostUserFolderCreate, As(0, create));
    EXPECT_EQ(made.code, u"OperationSuccess");
    return made.folder.folder_id;
  }
};

TEST_F(MoveIntoGoneFolderTest, AMoveNotSentYetIntoAFolderGoneThereIsSettled) {
  struct Case {
    const char* name;
    const char16_t* earlier;  // the folder the note left
  };
  const Case cases[] = {{"from the top level", u""}, {"from another folder", u"LA"}};
  int round = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Exec("DELETE FROM operations_v1");
    Exec("DELETE FROM user_normal_notes");
    recorder.balloons.clear();
    const std::u16string n = nbase::Utf8ToWide(std::to_string(++round));
    UserFolderRecord home = Folder(u"LA");
    home.remote_folder_id = ServiceFolder(u"A" + n);
    UserFolderRecord target = Folder(u"LB");
    target.remote_folder_id = ServiceFolder(u"B" + n);
    Folders({home, target});
    Note(u"N", u"", test.earlier);
    NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
    Upload();
    ASSERT_EQ(NoteRow(u"N", "remote_note_id != ''"), "1");

    DeleteThere(target.remote_folder_id);
    // The folder download is out when the user moves the note.
    manager->AddPullStep({SyncManager::SyncUserFolders, false, {}}, {}, false);
    Advance();
    Exec("UPDATE user_normal_notes SET local_folder_id='LB'");
    const int64_t row = MoveOp(u"N", test.earlier, u"LB");
    ASSERT_TRUE(testing::DrainThread(kServiceThreadNumber));
    loop.RunUntilIdle();
    for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();
    EXPECT_EQ(RowState(row), "") << "settled";
    EXPECT_EQ(NoteRow(u"N", "local_folder_id || '|' || delete_at"),
              nbase::WideToUtf8(test.earlier) + "|0");
    EXPECT_EQ(Raw("SELECT count(*) FROM user_folders WHERE local_folder_id='LB'"), Strings{"0"});
    Upload();
    EXPECT_EQ(Raw("SELECT operation || ' ' || why_failed FROM operations_v1"), Strings{});
    EXPECT_EQ(recorder.balloons,
              std::vector<std::u16string>{u"文件夹“f LB”已在别处删除，便签留在原处"});
  }
}

// The folder went here already while the move waited (a send whose answer
// was lost, then the folder's deletion downloaded): nothing is left to send,
// and the note, live in a folder gone here, goes back where the service has it.
TEST_F(MoveIntoGoneFolderTest, AMoveIntoAFolderGoneHereIsDoneAndTheNoteGoesBack) {
  UserFolderRecord home = Folder(u"LA");
  home.remote_folder_id = u"RA";
  Folders({home, Folder(u"LB", u"", 9)});
  Note(u"N", u"RN", u"LB");
  const int64_t row = MoveOp(u"N", u"LA", u"LB");
  Upload();
  EXPECT_EQ(RowState(row), "") << "done, not failed";
  EXPECT_EQ(NoteRow(u"N", "local_folder_id || '|' || remote_folder_id || '|' || delete_at"),
            "LA|RA|0");
  EXPECT_TRUE(standin_.server().RequestLog().empty()) << "nothing is sent";
  EXPECT_TRUE(recorder.balloons.empty());
}

}  // namespace
}  // namespace zettrapad::test
