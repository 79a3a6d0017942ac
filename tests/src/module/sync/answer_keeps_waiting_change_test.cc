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
  DropAnswer("/api/v1/user/common_note/create");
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

// Changes written before a create first went up are carried by it: none of
// them goes up again after its answer, where it would undo a change another
// machine made in between. A change written after that send still goes up.
TEST_F(AnswerKeepsWaitingChangeTest, ChangesACreateCarriedDoNotGoUpAgain) {
  struct Case {
    const char* name;
    bool after_send;  // the changes come after a first send whose answer is lost
    size_t modifies;  // modify requests sent
  };
  const Case cases[] = {
      {"changed before the create went up", false, 0},
      {"changed after a send whose answer was lost", true, 2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Exec("DELETE FROM user_normal_notes");
    standin_.server().ClearRequestLog();
    Note(u"N");
    const int64_t create = NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
    NamesNote(create, 0);
    if (test.after_send) {
      DropAnswer("/api/v1/user/common_note/create");
      Serve();
      ASSERT_NE(RowState(create), "") << "the create waits for its answer";
    }
    Exec("UPDATE user_normal_notes SET title='changed', body='changed text'");
    NamesNote(NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"N"), 1);
    NamesNote(
        NoteOp<UserNormalNoteModifyContentDetails>(c.opr_user_normal_note_modify_content, u"N"), 1);
    Upload();
    EXPECT_EQ(Count("operations_v1"), "0");
    EXPECT_EQ(Sent("/api/v1/user/common_note/modify_title").size() +
                  Sent("/api/v1/user/common_note/modify_content").size(),
              test.modifies);
    EXPECT_EQ(NoteRow(u"N", "title || '|' || (remote_note_id != '')"), "changed|1");
  }
  EXPECT_EQ(ServiceNotes(), (Strings{"changed", "changed"}));
}

// Two waiting edits of one note's title: the first send carries the second,
// which then does not go up again, unless it was written after that send.
TEST_F(AnswerKeepsWaitingChangeTest, ALaterEditOfTheSameFieldGoesWithTheFirstSend) {
  struct Case {
    const char* name;
    bool after_send;  // the second edit comes after a send whose answer is lost
    size_t sent;      // title requests
  };
  const Case cases[] = {
      {"both written before the first send", false, 1},
      {"the second written after a send whose answer was lost", true, 3},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Exec("DELETE FROM user_normal_notes");
    Note(u"N");
    NamesNote(NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N"), 0);
    Upload();
    standin_.server().ClearRequestLog();
    Exec("UPDATE user_normal_notes SET title='first'");
    NamesNote(NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"N"), 1);
    if (test.after_send) {
      DropAnswer("/api/v1/user/common_note/modify_title");
      Serve();
    }
    Exec("UPDATE user_normal_notes SET title='second'");
    NamesNote(NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"N"), 1);
    Upload();
    EXPECT_EQ(Count("operations_v1"), "0");
    EXPECT_EQ(Sent("/api/v1/user/common_note/modify_title").size(), test.sent);
  }
  EXPECT_EQ(ServiceNotes(), (Strings{"second", "second"}));
}

}  // namespace
}  // namespace zettrapad::test
