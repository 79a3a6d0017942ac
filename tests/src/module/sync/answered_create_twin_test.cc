#include <string>
#include <vector>

#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

// A create answered with a note that a row here holds already, as a download
// brought it while the create waited for its answer (its first one lost, or
// another computer's create under the same Operation-Id): the two rows are one
// note, and one goes with the answer: the create's own, unless a change of it
// still waits; then the other. Each case in a sync of its own: the answer
// queues a download.
class AnsweredCreateTwinTest : public SyncUserUploadTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(AnsweredCreateTwinTest, AnAnswerNamingANoteARowHereHoldsLeavesOneRow) {
  const bool change_waits = GetParam();  // a change of the created note waits behind its create
  Note(u"N");
  NamesNote(NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N"), 0);
  DropAnswer("/api/v1/user/common_note/create");
  Serve();  // applied there, the answer lost
  std::vector<standin::SqlRow> created;
  {
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select("SELECT note_id FROM notes", {}, &created);
  }
  ASSERT_EQ(created.size(), 1u);
  const std::string remote = created[0][0];
  Note(u"T", nbase::Utf8ToWide(remote));  // as the download wrote it
  if (change_waits) {
    Exec("UPDATE user_normal_notes SET title='changed' WHERE local_note_id='N'");
    NamesNote(NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"N"), 1);
  }
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0");
  EXPECT_EQ(Raw("SELECT local_note_id FROM user_normal_notes"), Strings{change_waits ? "N" : "T"});
  EXPECT_EQ(NoteRow(change_waits ? u"N" : u"T", "remote_note_id"), remote);
}

INSTANTIATE_TEST_SUITE_P(WaitingChange, AnsweredCreateTwinTest, ::testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "AChangeWaits" : "NothingWaits");
                         });

}  // namespace
}  // namespace zettrapad::test
