// An upload's answer written while another change of the same object still
// waits: the object keeps its local fields, which that change sends later.
// The answer here is the one the service stored for a create it applied
// before the answer was lost, so it carries the fields of that first send.
#include <string>
#include <vector>

#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

using AnswerKeepsWaitingChangeTest = SyncUserUploadTest;

TEST_F(AnswerKeepsWaitingChangeTest, AStoredAnswerDoesNotUndoAChangeStillWaiting) {
  Note(u"N");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  standin::Fault drop;
  drop.kind = standin::Fault::Kind::kDrop;
  drop.path = "/api/v1/user/common_note/create";
  drop.after_handler = true;
  standin_.server().AddFault(drop);
  Serve();  // applied there, the answer lost
  ASSERT_EQ(ServiceNotes(), Strings{"title N"});

  Exec("UPDATE user_normal_notes SET title='changed', body='changed text'");
  NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"N");
  NoteOp<UserNormalNoteModifyContentDetails>(c.opr_user_normal_note_modify_content, u"N");
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0");
  EXPECT_EQ(NoteRow(u"N", "title || '|' || body || '|' || (remote_note_id != '')"),
            "changed|changed text|1");
  EXPECT_EQ(ServiceNotes(), Strings{"changed"});
}

}  // namespace
}  // namespace zettrapad::test
