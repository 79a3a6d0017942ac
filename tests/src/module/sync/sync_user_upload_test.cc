// The personal note uploads against the stand-in: Prepare's refusals, the
// create chains and what their answers write back, the current row sent by a
// modify, retries after transient codes, final failures and failed writes.
#include <algorithm>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/client/common_note_client.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/sync/sync_manager.h"
#include "tests/src/module/sync/sync_team_test_fixture.h"

namespace zettrapad::test {
namespace {

using Strings = std::vector<std::string>;

class SyncUserUploadTest : public SyncTeamTest {
 protected:
  void SetUp() override {
    SyncTeamTest::SetUp();
    SyncSession session = manager->session();
    session.keep_refused_content = [this](const NoteIdInfoType& note, const std::u16string& text) {
      kept.push_back(note.local_note_id + u":" + text);
      return true;
    };
    manager->SetSession(std::move(session));
  }

  template <class Payload>
  int64_t Op(const std::u16string& key, const Payload& payload) {
    return AddRow(WriteJsonText(payload), key, u"u1");
  }
  template <class Payload>
  int64_t NoteOp(const std::u16string& key, const std::u16string& local_note_id) {
    Payload payload;
    payload.local_note_id = local_note_id;
    return Op(key, payload);
  }
  void Note(const std::u16string& local, const std::u16string& remote = u"",
            const std::u16string& folder = u"", int64_t delete_at = 0) {
    UserNormalNoteRecord note;
    note.local_note_id = local;
    note.remote_note_id = remote;
    note.local_folder_id = folder;
    note.user_id = u"u1";
    note.title = u"title " + local;
    note.content = u"text";
    note.privacy = u"off";
    note.create_at = note.fold_at = 5;
    note.delete_at = delete_at;
    note.pos_width = 321;
    ASSERT_TRUE(db.SaveUserNormalNotesFromServer({note}, {}, {}));
  }
  static UserFolderRecord Folder(const std::u16string& local, const std::u16string& parent = u"",
                                 int64_t delete_at = 0) {
    UserFolderRecord folder;
    folder.user_id = u"u1";
    folder.local_folder_id = local;
    folder.parent_local_folder_id = parent;
    folder.folder_name = u"f " + local;
    folder.delete_at = delete_at;
    folder.expand_onoff = u"off";
    return folder;
  }
  void Folders(const std::vector<UserFolderRecord>& folders) {
    ASSERT_TRUE(db.ClearUserFolders(folders));
  }
  int64_t DatasNew(const std::vector<std::u16string>& ids) {
    UserNormalDatasNewDetails payload;
    for (const auto& id : ids) {
      payload.notes.emplace_back();
      payload.notes.back().local_note_id = id;
    }
    return Op(c.opr_user_normal_datas_new, payload);
  }
  int64_t FullModify(const std::u16string& id) {
    UserNormalNoteFullModifyDetails payload;
    payload.note.local_note_id = id;
    return Op(c.opr_user_normal_note_full_modify, payload);
  }
  // Runs the loop until no row waits (or |limit| ticks).
  void Upload(int limit = 20) {
    for (int i = 0; i < limit; ++i) {
      Serve();
      if (Raw("SELECT count(*) FROM operations_v1 WHERE operation_state='wait_sync'")[0] == "0") {
        return;
      }
    }
  }
  std::string NoteRow(const std::u16string& local, const std::string& columns) {
    auto rows = Raw("SELECT " + columns + " FROM user_normal_notes WHERE local_note_id='" +
                    nbase::WideToUtf8(local) + "'");
    return rows.empty() ? "" : rows[0];
  }
  std::vector<standin::LoggedRequest> Sent(const std::string& path) {
    std::vector<standin::LoggedRequest> sent;
    for (const auto& request : standin_.server().RequestLog()) {
      if (request.path == path) sent.push_back(request);
    }
    return sent;
  }
  // The service's notes of u1: "title|folder" by title.
  Strings ServiceNotes() {
    GetUserCommonNotesRequest request;
    const auto answer = testing::Call(ApiClientForUserCommonNote::GetInstance(),
                                      &ApiClientForUserCommonNote::GetUserCommonNotes,
                                      As(0, request));
    Strings notes;
    for (const auto& note : answer.notes) notes.push_back(nbase::WideToUtf8(note.title));
    std::sort(notes.begin(), notes.end());
    return notes;
  }

  const AppConstants& c = *gAppConstants;
  std::vector<std::u16string> kept;
};

TEST_F(SyncUserUploadTest, PrepareRefusesRowsThatCannotBeSent) {
  Folders({Folder(u"gone", u"", 9)});
  Note(u"sent", u"R1");
  Note(u"unsent");
  Note(u"deleted", u"R2", u"", 9);
  Note(u"deleted unsent", u"", u"", 9);
  Note(u"in gone folder", u"", u"gone");
  struct Case {
    int64_t row;
    const char* why;
  };
  const Case cases[] = {
      {NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"none"),
       "获取数据失败"},
      {NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"deleted"),
       "便签已经不存在"},
      {NoteOp<UserNoteModifyTopDetails>(c.opr_user_normal_note_modify_top, u"unsent"), "内部错误"},
      {NoteOp<UserNoteDeleteDetails>(c.opr_user_normal_note_delete, u"sent"), "内部错误"},
      {NoteOp<UserNoteDeleteDetails>(c.opr_user_normal_note_delete, u"deleted unsent"),
       "未上传的数据，所以不用网络请求了"},
      {NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"sent"), "便签已经存在了"},
      {NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"deleted unsent"),
       "便签已经不存在"},
      {NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"in gone folder"),
       "内部错误"},
      {DatasNew({u"sent"}), "所有数据都已经存在"},
      {NoteOp<UserNoteMoveDetails>(c.opr_user_normal_note_move_to_user, u"unsent"), "便签未创建"},
      {NoteOp<UserNormalNoteModifyContentDetails>(c.opr_user_normal_note_modify_content,
                                                  u"unsent"),
       "内部错误"},
      {FullModify(u"deleted"), "便签已经不存在"},
  };
  Upload(30);
  for (const Case& test : cases) {
    EXPECT_EQ(RowState(test.row), std::string("failed|PrepareFailed:") + test.why) << test.why;
  }
  EXPECT_TRUE(standin_.server().RequestLog().empty()) << "nothing is sent";
  EXPECT_TRUE(recorder.balloons.empty());
  EXPECT_EQ(NoteRow(u"deleted unsent", "delete_at"), "9") << "the local row stays";
}

// Two new notes in one new folder under a new folder: one request, each folder
// once, child first; the answer's ids come back into the rows.
TEST_F(SyncUserUploadTest, ACreateChainSendsItsFoldersOnceAndTakesTheServicesIds) {
  Folders({Folder(u"P"), Folder(u"F", u"P")});
  Note(u"N1", u"", u"F");
  Note(u"N2", u"", u"F");
  const int64_t row = DatasNew({u"N1", u"N2", u"N1"});
  Upload();
  EXPECT_EQ(RowState(row), "");
  const auto sent = Sent("/api/v1/user/windows/common_notes/create");
  ASSERT_EQ(sent.size(), 1u);
  const std::string& body = sent[0].body;
  EXPECT_LT(body.find("\"local_folder_id\":\"F\""), body.find("\"local_folder_id\":\"P\""));
  EXPECT_EQ(Raw("SELECT count(*) FROM user_folders WHERE remote_folder_id != ''")[0], "2");
  EXPECT_EQ(Raw("SELECT local_folder_id || '|' || parent_local_folder_id || '|' || expand_onoff "
                "FROM user_folders ORDER BY 1"),
            (Strings{"F|P|off", "P||off"}));
  for (const char16_t* note : {u"N1", u"N2"}) {
    EXPECT_EQ(NoteRow(note, "remote_note_id != '' AND remote_folder_id != ''"), "1");
    EXPECT_EQ(NoteRow(note, "local_folder_id || '|' || pos_width"), "F|321");
  }
  EXPECT_EQ(ServiceNotes(), (Strings{"title N1", "title N2"}));
}

TEST_F(SyncUserUploadTest, AModifySendsTheRowAsItIsWhenSent) {
  Note(u"N");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  for (int i = 0; i < 3; ++i) {
    NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"N");
  }
  Exec("UPDATE user_normal_notes SET title='last'");
  Upload();
  EXPECT_EQ(Sent("/api/v1/user/common_note/modify_title").size(), 3u);
  EXPECT_EQ(ServiceNotes(), Strings{"last"});
  EXPECT_EQ(Count("operations_v1"), "0");
}

TEST_F(SyncUserUploadTest, FiveTimeOutsThenSuccessSendSixRequestsAndNoBalloon) {
  Note(u"N", u"");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  Upload();
  standin::Fault fault;
  fault.kind = standin::Fault::Kind::kEnvelope;
  fault.path = "/api/v1/user/common_note/modify_title";
  fault.count = 5;
  fault.code = u"TimeoutError";
  standin_.server().AddFault(fault);
  const int64_t row = NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"N");
  Upload();
  EXPECT_EQ(Sent(fault.path).size(), 6u);
  EXPECT_EQ(RowState(row), "");
  EXPECT_TRUE(recorder.balloons.empty());
}

TEST_F(SyncUserUploadTest, AFinalFailureMarksTheRowShowsTheBalloonAndKeepsTheRefusedText) {
  Note(u"N", u"");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  Upload();
  standin::Fault fault;
  fault.kind = standin::Fault::Kind::kEnvelope;
  fault.path = "/api/v1/user/common_note/modify_content";
  fault.code = u"ContentTooLong";
  fault.msg = u"too long";
  standin_.server().AddFault(fault);
  Exec("UPDATE user_normal_notes SET body='refused'");
  const int64_t row =
      NoteOp<UserNormalNoteModifyContentDetails>(c.opr_user_normal_note_modify_content, u"N");
  Upload();
  EXPECT_EQ(RowState(row), "failed|ContentTooLong:too long");
  EXPECT_EQ(recorder.balloons, std::vector<std::u16string>{kUploadFailedBalloon});
  EXPECT_EQ(kept, std::vector<std::u16string>{u"N:refused"});
}

TEST_F(SyncUserUploadTest, AFailedWriteOfAnAnswerStopsTheLoopAndKeepsTheRowWaiting) {
  Note(u"N", u"");
  const int64_t row = NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  FailOn("UPDATE", "user_normal_notes");
  Upload(3);
  EXPECT_EQ(manager->loop_state(), SyncUtilsBase::LoopState::kStopped);
  EXPECT_EQ(RowState(row), "wait_sync|");
  EXPECT_NE(AllLines().find("个人数据：更新数据出现错误"), std::string::npos);
}

TEST_F(SyncUserUploadTest, ADeleteAnsweredRemovesTheRowAndAMoveCreatesItsFolder) {
  Note(u"D", u"");
  Note(u"M", u"");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"D");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"M");
  Upload();
  Exec("UPDATE user_normal_notes SET delete_at=9 WHERE local_note_id='D'");
  NoteOp<UserNoteDeleteDetails>(c.opr_user_normal_note_delete, u"D");
  Folders({Folder(u"F")});
  Exec("UPDATE user_normal_notes SET local_folder_id='F' WHERE local_note_id='M'");
  NoteOp<UserNoteMoveDetails>(c.opr_user_normal_note_move_to_user, u"M");
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0");
  EXPECT_EQ(NoteRow(u"D", "1"), "");
  EXPECT_EQ(Raw("SELECT remote_folder_id != '' FROM user_folders")[0], "1");
  EXPECT_EQ(NoteRow(u"M", "remote_folder_id"), "") << "the moved note's row is not written";
}

}  // namespace
}  // namespace zettrapad::test
