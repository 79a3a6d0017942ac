// Uploads whose answers the network loses or garbles: the row goes again with
// its operation id and the service applies it once.
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

constexpr char kCreatePath[] = "/api/v1/user/common_note/create";

class SyncFaultCaseTest : public SyncUserUploadTest {
 protected:
  // A new note "N" waiting to be created; its row.
  int64_t NewNote() {
    Note(u"N");
    return NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  }
  void Fault(standin::Fault::Kind kind, bool after_handler, int count = 1) {
    standin::Fault fault;
    fault.kind = kind;
    fault.path = kCreatePath;
    fault.after_handler = after_handler;
    fault.count = count;
    standin_.server().AddFault(fault);
  }
  std::string OperationIdOf(int64_t row) {
    return Raw("SELECT operation_id FROM operations_v1 WHERE id=" + std::to_string(row))[0];
  }
  // The "Operation-Id" of every create sent.
  Strings SentIds() {
    Strings ids;
    for (const auto& request : Sent(kCreatePath)) {
      auto header = request.headers.find("Operation-Id");
      ids.push_back(header == request.headers.end() ? "" : header->second);
    }
    return ids;
  }
};

// The answer is lost after the service created the note (connection dropped,
// body cut, not JSON, delivered twice): the row goes again with its id, the
// service answers with its first answer, and the note exists once, with the
// service's id here.
TEST_F(SyncFaultCaseTest, ACreateWhoseAnswerIsLostIsAppliedOnce) {
  struct Case {
    const char* name;
    standin::Fault::Kind kind;
    bool after_handler;
    size_t sent;
  };
  const Case cases[] = {
      {"dropped", standin::Fault::Kind::kDrop, true, 2},
      {"truncated", standin::Fault::Kind::kTruncated, true, 2},
      {"not an object", standin::Fault::Kind::kNonObject, true, 2},
      {"delivered twice", standin::Fault::Kind::kDuplicate, false, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Exec("DELETE FROM user_normal_notes");
    standin_.server().ClearRequestLog();
    const int64_t row = NewNote();
    const std::string id = OperationIdOf(row);
    Fault(test.kind, test.after_handler);
    Upload();
    EXPECT_EQ(RowState(row), "") << "the row succeeded";
    EXPECT_EQ(SentIds(), Strings(test.sent, id));
    EXPECT_EQ(NoteRow(u"N", "remote_note_id != ''"), "1");
    EXPECT_EQ(standin_.server().OperationApplications().at("u1\n" + id), 1);
  }
  EXPECT_EQ(ServiceNotes(), Strings(std::size(cases), "title N"));
  EXPECT_TRUE(recorder.balloons.empty());
}

// Unreadable answers never give a create up: the service made the note at
// the first and answers its Operation-Id again once an answer reads. The
// user is told once, at the fifth in a row.
TEST_F(SyncFaultCaseTest, UnreadableAnswersInARowNeverGiveACreateUp) {
  const int64_t row = NewNote();
  const std::string id = OperationIdOf(row);
  Fault(standin::Fault::Kind::kTruncated, true, 7);
  Upload(40);
  EXPECT_EQ(RowState(row), "");
  EXPECT_EQ(SentIds(), Strings(8, id));
  EXPECT_EQ(NoteRow(u"N", "remote_note_id != ''"), "1");
  EXPECT_EQ(standin_.server().OperationApplications().at("u1\n" + id), 1);
  EXPECT_EQ(ServiceNotes(), Strings{"title N"});
  EXPECT_EQ(recorder.balloons, std::vector<std::u16string>{kUploadFailedBalloon});
}

// Another answer between them starts the count again.
TEST_F(SyncFaultCaseTest, UnreadableAnswersAroundATimeOutAreNotInARow) {
  const int64_t row = NewNote();
  Fault(standin::Fault::Kind::kTruncated, false, 4);
  standin::Fault timeout;
  timeout.kind = standin::Fault::Kind::kEnvelope;
  timeout.path = kCreatePath;
  timeout.code = u"TimeoutError";
  standin_.server().AddFault(timeout);
  Fault(standin::Fault::Kind::kTruncated, false, 4);
  Upload();
  EXPECT_EQ(RowState(row), "");
  EXPECT_EQ(SentIds().size(), 10u);
  EXPECT_EQ(ServiceNotes(), Strings{"title N"});
}

// A create sent alone whose answer did not read, and the note moved into a
// folder made here before the retry: the retry goes alone again, to the
// endpoint whose answer the service stored under its Operation-Id, the
// folder follows and the move takes the note there. The note exists once, in
// that folder, here and at the service.
TEST_F(SyncFaultCaseTest, ACreateGoesAgainAloneAfterAMoveIntoAFolderMadeHere) {
  struct Case {
    const char* name;
    bool applied;  // the first send reached the service
  };
  const Case cases[] = {{"made at the service", true}, {"lost before the service", false}};
  int round = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Exec("DELETE FROM user_normal_notes");
    standin_.server().ClearRequestLog();
    const std::u16string note = u"N" + nbase::Utf8ToWide(std::to_string(++round));
    const std::u16string folder = u"F" + note;
    Note(note);
    const int64_t create = NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, note);
    const std::string id = OperationIdOf(create);
    Fault(standin::Fault::Kind::kTruncated, test.applied);
    Serve();
    ASSERT_EQ(SentIds().size(), 1u);
    Folders({Folder(folder)});
    Exec("UPDATE user_normal_notes SET local_folder_id='" + nbase::WideToUtf8(folder) + "'");
    const int64_t folder_row = FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, folder);
    UserNoteMoveDetails move;
    move.local_note_id = note;
    move.modify_info.local_folder_id = folder;
    const int64_t move_row = Op(c.opr_user_normal_note_move_to_user, move);
    Upload();
    EXPECT_EQ(RowState(create) + RowState(folder_row) + RowState(move_row), "");
    EXPECT_EQ(SentIds(), Strings(2, id));
    EXPECT_TRUE(Sent("/api/v1/user/windows/common_notes/create").empty());
    EXPECT_EQ(standin_.server().OperationApplications().at("u1\n" + id), 1);
    const std::string remote_folder =
        Raw("SELECT remote_folder_id FROM user_folders WHERE local_folder_id='" +
            nbase::WideToUtf8(folder) + "'")[0];
    ASSERT_FALSE(remote_folder.empty());
    EXPECT_EQ(NoteRow(note, "local_folder_id"), nbase::WideToUtf8(folder));
    const auto answer = testing::Call(ApiClientForUserCommonNote::GetInstance(),
                                      &ApiClientForUserCommonNote::GetUserCommonNotes,
                                      As(0, GetUserCommonNotesRequest()));
    Strings there;
    for (const auto& made : answer.notes) {
      if (made.title == u"title " + note) there.push_back(nbase::WideToUtf8(made.folder_id));
    }
    EXPECT_EQ(there, Strings{remote_folder});
  }
  EXPECT_TRUE(recorder.balloons.empty());
}

// The same for a folder sent alone and moved under a folder made here before
// the retry: alone again, at the top level, then its new parent and the move.
TEST_F(SyncFaultCaseTest, AFolderGoesAgainAloneAfterAMoveUnderAFolderMadeHere) {
  constexpr char kFolderCreatePath[] = "/api/v1/user/folder/create";
  Folders({Folder(u"A")});
  const int64_t create = FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"A");
  standin::Fault fault;
  fault.kind = standin::Fault::Kind::kTruncated;
  fault.path = kFolderCreatePath;
  fault.after_handler = true;
  standin_.server().AddFault(fault);
  Serve();
  ASSERT_EQ(Sent(kFolderCreatePath).size(), 1u);
  Folders({Folder(u"A", u"P"), Folder(u"P")});
  const int64_t parent = FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"P");
  const int64_t move = FolderOp<UserFolderMoveDetails>(c.opr_user_folder_move, u"A");
  Upload();
  EXPECT_EQ(RowState(create) + RowState(parent) + RowState(move), "");
  EXPECT_EQ(Sent(kFolderCreatePath).size(), 3u) << "A twice, P once";
  EXPECT_TRUE(Sent("/api/v1/user/windows/folders/create").empty());
  EXPECT_EQ(ServiceFolders(), (Strings{"f A|f P", "f P|"}));
  EXPECT_TRUE(recorder.balloons.empty());
}

// The service answers an Operation-Id with what it stored only at the
// endpoint that stored it; elsewhere the id is refused and nothing is made
// (applied again it could make the same note twice).
TEST_F(SyncFaultCaseTest, AnOperationIdHeldForAnotherEndpointIsRefused) {
  PostUserCommonNoteCreateRequest note;
  note.note.title = u"once";
  note.operation_id = u"same-id";
  const auto made =
      testing::Call(ApiClientForUserCommonNote::GetInstance(),
                    &ApiClientForUserCommonNote::PostUserCommonNoteCreate, As(0, note));
  ASSERT_EQ(made.code, u"OperationSuccess");
  const auto again =
      testing::Call(ApiClientForUserCommonNote::GetInstance(),
                    &ApiClientForUserCommonNote::PostUserCommonNoteCreate, As(0, note));
  EXPECT_EQ(again.code, u"OperationSuccess");
  EXPECT_EQ(again.note.note_id, made.note.note_id) << "the stored answer";
  PostUserCommonDatasRecursiveCreateRequest both;
  both.operation_id = u"same-id";
  both.notes.emplace_back().title = u"twice";
  both.notes.back().local_note_id = u"L";
  const auto elsewhere =
      testing::Call(ApiClientForUserCommonNote::GetInstance(),
                    &ApiClientForUserCommonNote::PostUserCommonDatasRecursiveCreate, As(0, both));
  EXPECT_EQ(elsewhere.code, u"OperationFailed");
  EXPECT_EQ(ServiceNotes(), Strings{"once"});
  EXPECT_EQ(standin_.server().OperationApplications().at("u1\n" + std::string("same-id")), 1);
}

// A note made here, offline, in a folder that the other machine deleted
// meanwhile: the service refuses the note's create, and the folder download
// moves the note to the top level instead of leaving it in a folder that is
// gone, or taking its text with the folder.
TEST_F(SyncFaultCaseTest, ANoteNeverSentInAFolderDeletedElsewhereStaysAtTheTopLevel) {
  ApiClientForUserFolder& folders = ApiClientForUserFolder::GetInstance();
  PostUserFolderCreateRequest create;
  create.folder_name = u"F";
  const auto made =
      testing::Call(folders, &ApiClientForUserFolder::PostUserFolderCreate, As(0, create));
  ASSERT_EQ(made.code, u"OperationSuccess");
  UserFolderRecord folder = Folder(u"LF");
  folder.remote_folder_id = made.folder.folder_id;
  UserFolderRecord unsent = Folder(u"LU");
  Folders({folder, unsent});
  Note(u"N", u"", u"LF");
  Note(u"S", u"", u"LU");  // in a folder of this machine's: stays
  const int64_t row = NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  NamesNote(row, 0);

  PostUserFolderDeleteRequest remove;
  remove.folder_id = made.folder.folder_id;
  remove.delete_all_notes = u"on";
  ASSERT_EQ(
      testing::Call(folders, &ApiClientForUserFolder::PostUserFolderDelete, As(0, remove)).code,
      u"OperationSuccess");
  Upload();
  EXPECT_EQ(RowState(row).rfind("failed|", 0), 0u) << RowState(row);

  manager->AddPullStep({SyncManager::SyncUserFolders, false, {}}, {}, false);
  for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();
  // The other computer never had N: it stays here, live at the top level, and
  // its refused create goes again from there instead of staying failed.
  EXPECT_EQ(Raw("SELECT local_note_id || '|' || (delete_at > 0) || '|' || local_folder_id FROM "
                "user_normal_notes ORDER BY local_note_id"),
            (Strings{"N|0|", "S|0|LU"}));
  EXPECT_EQ(RowState(row), "");
  EXPECT_EQ(Raw("SELECT operation_state FROM operations_v1 WHERE operation_state LIKE 'failed%'"),
            Strings{});
  EXPECT_EQ(Raw("SELECT local_folder_id FROM user_folders"), Strings{"LU"});
}

// Lists of two records a page, where the service sends a page's last record
// again first on the next page.
class SyncRepeatedRecordTest : public SyncUserUploadTest {
 protected:
  void SetUp() override {
    SyncUserUploadTest::SetUp();
    standin_.server().state().SetDefaultPageSize(2);
  }
  // Notes "s<from>".."s<from + count - 1>" at the service.
  void ServiceNotes(int from, int count) {
    PostUserCommonDatasRecursiveCreateRequest create;
    for (int n = from; n < from + count; ++n) {
      APIRequestCreateUserCommonNoteWithLocalId note;
      note.local_note_id = u"x" + nbase::Utf8ToWide(std::to_string(n));
      note.title = u"s" + nbase::Utf8ToWide(std::to_string(n));
      note.content = u"{\"version\":\"101\",\"content\":[]}";
      create.notes.push_back(std::move(note));
    }
    const auto made = testing::Call(ApiClientForUserCommonNote::GetInstance(),
                                    &ApiClientForUserCommonNote::PostUserCommonDatasRecursiveCreate,
                                    As(0, create));
    ASSERT_EQ(made.code, u"OperationSuccess");
  }
  void Download() {
    manager->AddPullStep({SyncManager::SyncUserCommonNotes, false, {}}, {}, false);
    for (int i = 0; i < 30 && manager->task_count() > 0; ++i) Serve();
    EXPECT_EQ(manager->task_count(), 0u);
  }
};

// What the client meets: the next page starts with the last page's last note.
TEST_F(SyncRepeatedRecordTest, TheServiceSendsAPagesLastRecordAgainOnTheNextPage) {
  ServiceNotes(0, 3);
  standin::Fault fault;
  fault.kind = standin::Fault::Kind::kRepeatAcrossPages;
  fault.after_handler = true;
  standin_.server().AddFault(fault);
  auto page = [this](const std::u16string& cursor) {
    GetUserCommonNotesRequest request;
    request.cursor = cursor;
    return testing::Call(ApiClientForUserCommonNote::GetInstance(),
                         &ApiClientForUserCommonNote::GetUserCommonNotes, As(0, request));
  };
  auto titles = [](const auto& answer) {
    Strings texts;
    for (const auto& note : answer.notes) texts.push_back(nbase::WideToUtf8(note.title));
    return texts;
  };
  const auto first = page(u"");
  EXPECT_EQ(titles(first), (Strings{"s0", "s1"}));
  EXPECT_EQ(titles(page(first.next_cursor)), (Strings{"s1", "s2"}));
  EXPECT_EQ(titles(page(u"")), (Strings{"s0", "s1"})) << "repeated once only";
}

TEST_F(SyncRepeatedRecordTest, ARecordRepeatedOnTheNextPageIsSavedOnce) {
  struct Case {
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {"first download, by cursor", "/api/v1/user/common_notes"},
      {"later download, by time", "/api/v1/user/recent_common_notes"},
  };
  int made = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ServiceNotes(made, 5);
    made += 5;
    standin::Fault fault;
    fault.kind = standin::Fault::Kind::kRepeatAcrossPages;
    fault.path = test.path;
    fault.after_handler = true;
    standin_.server().AddFault(fault);
    standin_.server().ClearRequestLog();
    Download();
    EXPECT_GE(Sent(test.path).size(), 3u) << "the list did not span pages";
    EXPECT_EQ(
        Raw("SELECT count(*) || '|' || count(DISTINCT remote_note_id) || '|' || "
            "count(DISTINCT title) FROM user_normal_notes WHERE delete_at = 0"),
        Strings{std::to_string(made) + "|" + std::to_string(made) + "|" + std::to_string(made)});
  }
}

}  // namespace
}  // namespace zettrapad::test
