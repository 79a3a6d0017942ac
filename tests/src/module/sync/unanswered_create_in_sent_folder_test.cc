// A note's create applied at the service with its answer lost; the note then
// moved into a folder the service holds, typed into, and deleted here with
// that folder. The create goes up again alone for its answer, the move and
// the text follow into the folder, and the folder's delete takes the note
// there with the text typed: on the service (so on the other computer's bin)
// as here. Straight on, and across a sign-in's rebuild of the log.
#include <string>
#include <vector>

#include "src/module/data/operation_data/pending_operations.h"
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

class UnansweredCreateInSentFolderTest : public SyncUserUploadTest,
                                         public ::testing::WithParamInterface<bool> {
 protected:
  void NamesFolder(int64_t id, int opr_type) {
    Exec(R"(UPDATE operations_v1 SET related_object_opr_infos='{"opr_infos":[{"obj_type":1,)"
         R"("obj_id":"F","opr_type":)" +
         std::to_string(opr_type) + "}]}' WHERE id=" + std::to_string(id));
  }
  bool Accepted(const std::string& text) {
    for (const auto& change : standin_.server().AcceptedChanges()) {
      if (change.body.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_P(UnansweredCreateInSentFolderTest, TheTextTypedIsInTheNoteTheFolderTookThere) {
  Folders({Folder(u"F")});
  NamesFolder(FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"F"), 0);
  Upload();
  ASSERT_EQ(Raw("SELECT remote_folder_id != '' FROM user_folders"), Strings{"1"});

  Note(u"N");
  NamesNote(NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N"), 0);
  DropAnswer("/api/v1/user/common_note/create");
  Serve();  // applied there, the answer lost
  ASSERT_EQ(Count("operations_v1 WHERE operation_state='wait_sync'"), "1");
  Exec("UPDATE user_normal_notes SET local_folder_id='F' WHERE local_note_id='N'");
  NamesNote(MoveOp(u"N", u"", u"F"), 1);
  Exec("UPDATE user_normal_notes SET body='typed text' WHERE local_note_id='N'");
  NamesNote(NoteOp<UserNormalNoteModifyContentDetails>(c.opr_user_normal_note_modify_content, u"N"),
            1);
  Exec("UPDATE user_folders SET delete_at=9");
  Exec("UPDATE user_normal_notes SET delete_at=9");
  NamesFolder(FolderOp<UserFolderDeleteDetails>(c.opr_user_folder_delete, u"F"), 2);
  if (GetParam()) {
    ASSERT_NO_FATAL_FAILURE(RebuildTheLog());
  }
  Upload();
  for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();

  EXPECT_EQ(Raw("SELECT operation || ' ' || why_failed FROM operations_v1"), Strings{});
  EXPECT_TRUE(Accepted("typed text")) << "the text typed reached the service";
  std::vector<standin::SqlRow> live;
  {
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select(
        "SELECT note_id FROM notes WHERE delete_at=0 UNION ALL "
        "SELECT folder_id FROM folders WHERE delete_at=0",
        {}, &live);
  }
  EXPECT_TRUE(live.empty()) << live.size() << " live at the service";
  EXPECT_EQ(NoteRow(u"N", "remote_note_id != ''"), "1") << "the row here took the note's id";
}

INSTANTIATE_TEST_SUITE_P(SignIn, UnansweredCreateInSentFolderTest, ::testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "Rebuilt" : "Straight");
                         });

}  // namespace
}  // namespace zettrapad::test
