// The personal note uploads against the stand-in: Prepare's refusals, the
// create chains and what their answers write back, the current row sent by a
// modify, retries after transient codes, final failures and failed writes.
#include "kit/base/format.h"
#include "src/module/sync/sync_refusals.h"
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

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
  // The operations are logged while the array is built, and braced initializers run in order, so
  // they wait in the order listed. "sent" is live with a remote id: its create is refused because
  // it exists already, and its delete because the row is not marked deleted.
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
      {NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"in gone folder"), "内部错误"},
      {DatasNew({u"sent"}), "所有数据都已经存在"},
      {NoteOp<UserNoteMoveDetails>(c.opr_user_normal_note_move_to_user, u"unsent"), "便签未创建"},
      {NoteOp<UserNormalNoteModifyContentDetails>(c.opr_user_normal_note_modify_content, u"unsent"),
       "内部错误"},
      {FullModify(u"deleted"), "便签已经不存在"},
  };
  // Twelve operations wait, so the limit leaves room for a tick each and more.
  Upload(30);
  for (const Case& test : cases) {
    EXPECT_EQ(RowState(test.row), RefusedState(test.why)) << test.why;
  }
  EXPECT_TRUE(standin_.server().RequestLog().empty()) << "nothing is sent";
  // The user hears of the changes lost, not of those with nothing left to send.
  const auto unsent = std::count_if(std::begin(cases), std::end(cases), [](const Case& test) {
    // Runs each expected reason through the same check that the sync's refusals use, so that a
    // delete of a note never uploaded is not counted as a lost change.
    return !NothingLeftToSend(refusal::Stored(nbase::Utf8ToWide(test.why)));
  });
  // One balloon carries the total for the whole batch; a balloon for each row would make this list
  // longer.
  EXPECT_EQ(recorder.balloons, std::vector<std::u16string>{nbase::FormatWideString(
                                   kUnsentChangesBalloon, static_cast<int64_t>(unsent))});
  EXPECT_EQ(NoteRow(u"deleted unsent", "delete_at"), "9") << "the local row stays";
}

// Two new notes in one new folder under a new folder: one request, each folder
// once, child first; the answer's ids come back into the rows.
TEST_F(SyncUserUploadTest, ACreateChainSendsItsFoldersOnceAndTakesTheServicesIds) {
  // Neither folder has an operation of its own; both must travel with the notes that need them.
  Folders({Folder(u"P"), Folder(u"F", u"P")});
  Note(u"N1", u"", u"F");
  Note(u"N2", u"", u"F");
  // N1 is named twice on purpose. The service must still end up with two notes, as the titles at
  // the end show.
  const int64_t row = DatasNew({u"N1", u"N2", u"N1"});
  Upload();
  EXPECT_EQ(RowState(row), "");
  const auto sent = Sent("/api/v1/user/windows/common_notes/create");
  ASSERT_EQ(sent.size(), 1u);
  const std::string& body = sent[0].body;
  // A body without F would give npos, the largest value, and fail here. That P went up too shows
  // in the two remote ids counted next.
  EXPECT_LT(body.find("\"local_folder_id\":\"F\""), body.find("\"local_folder_id\":\"P\""));
  EXPECT_EQ(Raw("SELECT count(*) FROM user_folders WHERE remote_folder_id != ''")[0], "2");
  EXPECT_EQ(Raw("SELECT local_folder_id || '|' || parent_local_folder_id || '|' || expand_onoff "
                "FROM user_folders ORDER BY 1"),
            (Strings{"F|P|off", "P||off"}));
  for (const char16_t* note : {u"N1", u"N2"}) {
    // SQLite gives 1 for a true expression, so "1" means that both ids were written back.
    EXPECT_EQ(NoteRow(note, "remote_note_id != '' AND remote_folder_id != ''"), "1");
    // The local folder id and the width are as stored before the upload; the answer adds ids
    // without replacing them.
    EXPECT_EQ(NoteRow(note, "local_folder_id || '|' || pos_width"), "F|321");
  }
  EXPECT_EQ(ServiceNotes(), (Strings{"title N1", "title N2"}));
}

// Waiting changes of one note are not merged: three title operations make three requests, and each
// of them reads the row at the moment it is sent.
TEST_F(SyncUserUploadTest, AModifySendsTheRowAsItIsWhenSent) {
  Note(u"N");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  for (int i = 0; i < 3; ++i) {
    NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"N");
  }
  // Edits the row without logging anything. The waiting payloads hold no title, so "last" can
  // reach the service only from this row.
  Exec("UPDATE user_normal_notes SET title='last'");
  Upload();
  EXPECT_EQ(Sent("/api/v1/user/common_note/modify_title").size(), 3u);
  EXPECT_EQ(ServiceNotes(), Strings{"last"});
  EXPECT_EQ(Count("operations_v1"), "0");
}

// TimeoutError counts as transient, so the same operation is sent again: 5 refused tries and 1
// accepted make 6 requests, all within the 20 ticks of one Upload, and the user is told nothing.
TEST_F(SyncUserUploadTest, FiveTimeOutsThenSuccessSendSixRequestsAndNoBalloon) {
  Note(u"N", u"");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  // Gives the note its remote id first, so that the title change below has a note at the service
  // to address. The fault comes afterwards and names the modify path only.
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

// A text the service will not take is not retried. The row keeps the code and message, the user
// gets one balloon with a count of 1, and the text is handed to the session's
// keep_refused_content.
TEST_F(SyncUserUploadTest, AFinalFailureMarksTheRowShowsTheBalloonAndKeepsTheRefusedText) {
  Note(u"N", u"");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  Upload();
  RefuseText("/api/v1/user/common_note/modify_content");
  // The operation's payload has no content, so the text that is sent, and later kept as
  // "N:refused", is this one from the row.
  Exec("UPDATE user_normal_notes SET body='refused'");
  const int64_t row =
      NoteOp<UserNormalNoteModifyContentDetails>(c.opr_user_normal_note_modify_content, u"N");
  Upload();
  EXPECT_EQ(RowState(row), "failed|ContentTooLong:too long");
  EXPECT_EQ(recorder.balloons,
            (std::vector<std::u16string>{nbase::FormatWideString(kUnsentChangesBalloon, 1)}));
  EXPECT_EQ(kept, std::vector<std::u16string>{u"N:refused"});
}

// The create succeeds at the service but its ids cannot be stored here. The operation must then
// stay, as dropping it would leave a local note that does not know its remote id.
TEST_F(SyncUserUploadTest, AFailedWriteOfAnAnswerStopsTheLoopAndKeepsTheRowWaiting) {
  Note(u"N", u"");
  const int64_t row = NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  // Set after the note is stored, so that it hits the write of the answer.
  FailOn("UPDATE", "user_normal_notes");
  // The row goes on waiting, so Upload would use up any limit; three ticks are enough to reach the
  // failure.
  Upload(3);
  EXPECT_EQ(manager->loop_state(), SyncUtilsBase::LoopState::kStopped);
  // Still waiting, with the mark of a create that went up.
  EXPECT_EQ(RowState(row), "wait_sync|sent:" + std::to_string(row));
  EXPECT_NE(AllLines().find("个人数据：更新数据出现错误"), std::string::npos);
}

// Covers two changes to notes that the service already has, so both are created and uploaded
// before either change is logged.
TEST_F(SyncUserUploadTest, ADeleteAnsweredRemovesTheRowAndAMoveCreatesItsFolder) {
  Note(u"D", u"");
  Note(u"M", u"");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"D");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"M");
  Upload();
  // The mark has to be there before the upload: a delete whose local row is still live is refused
  // without a request.
  Exec("UPDATE user_normal_notes SET delete_at=9 WHERE local_note_id='D'");
  NoteOp<UserNoteDeleteDetails>(c.opr_user_normal_note_delete, u"D");
  // F is new and gets no create operation, so the move itself has to bring it to the service.
  Folders({Folder(u"F")});
  Exec("UPDATE user_normal_notes SET local_folder_id='F' WHERE local_note_id='M'");
  NoteOp<UserNoteMoveDetails>(c.opr_user_normal_note_move_to_user, u"M");
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0");
  // The move's answer is written to the folder row, which now has its remote id.
  EXPECT_EQ(Raw("SELECT remote_folder_id != '' FROM user_folders")[0], "1");
  EXPECT_EQ(NoteRow(u"M", "remote_folder_id"), "") << "the moved note's row is not written";
  // The deleted row goes with the download of its deletion that the answer queued.
  for (int tick = 0; tick < 5 && !NoteRow(u"D", "1").empty(); ++tick) Serve();
  EXPECT_EQ(NoteRow(u"D", "1"), "");
}

TEST_F(SyncUserUploadTest, FolderRowsThatCannotBeSentAreRefused) {
  Folders(
      {Folder(u"live"), Folder(u"gone", u"", 9), Folder(u"sent"), Folder(u"gone unsent", u"", 9)});
  // Gives 'sent' the id "Rsent" and 'gone' the id "Rgone". 'gone' is thus a deleted folder with a
  // remote id, while 'gone unsent' is deleted and has none.
  Exec(
      "UPDATE user_folders SET remote_folder_id='R' || local_folder_id "
      "WHERE local_folder_id IN ('sent', 'gone')");
  struct Case {
    int64_t row;
    const char* why;
  };
  UserFoldersRecursiveNewDetails all_sent;
  // These copies look new and live, with no remote id and no delete mark. The refusal comes from
  // the stored rows: one is uploaded already and the other is deleted, so nothing is left to
  // create.
  all_sent.folders = {Folder(u"sent"), Folder(u"gone unsent")};
  const Case cases[] = {
      {FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"gone unsent"), "文件夹已经不存在"},
      {FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"sent"), "文件夹已经存在了"},
      {Op(c.opr_user_folders_recursive_new, all_sent), "这些文件夹已经不需要创建了"},
      {FolderOp<UserFolderDisbandDetails>(c.opr_user_folder_disband, u"gone unsent"),
       "未上传的数据，所以不用网络请求了"},
      {FolderOp<UserFolderDeleteDetails>(c.opr_user_folder_delete, u"sent"), "内部错误"},
      {FolderOp<UserFolderRenameDetails>(c.opr_user_folder_rename, u"gone"), "文件夹已经不存在"},
      {FolderOp<UserFolderRenameDetails>(c.opr_user_folder_rename, u"none"), "获取数据失败"},
      {FolderOp<UserFolderMoveDetails>(c.opr_user_folder_move, u"live"), "文件夹未创建"},
  };
  Upload(30);
  for (const Case& test : cases) {
    EXPECT_EQ(RowState(test.row), RefusedState(test.why)) << test.why;
  }
  EXPECT_TRUE(standin_.server().RequestLog().empty());
}

// A top-level folder goes alone; a folder whose parent is new too goes with it
// in one request, child first. Rename and move send the rows as they are then.
TEST_F(SyncUserUploadTest, FoldersGoUpWithTheirNewParentsAndTakeTheServicesIds) {
  // P gets no operation below. It goes up only because F needs its parent, which is what separates
  // the bulk request from the plain one for A.
  Folders({Folder(u"A"), Folder(u"P"), Folder(u"F", u"P")});
  FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"A");
  FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"F");
  Upload();
  EXPECT_EQ(Sent("/api/v1/user/folder/create").size(), 1u);
  const auto bulk = Sent("/api/v1/user/windows/folders/create");
  ASSERT_EQ(bulk.size(), 1u);
  EXPECT_LT(bulk[0].body.find("\"local_folder_id\":\"F\""),
            bulk[0].body.find("\"local_folder_id\":\"P\""));
  // All three rows have ids: A from the plain create, F and P from the bulk one.
  EXPECT_EQ(Raw("SELECT count(*) FROM user_folders WHERE remote_folder_id != ''")[0], "3");
  EXPECT_EQ(ServiceFolders(), (Strings{"f A|", "f F|f P", "f P|"}));

  // The rename operation names only the folder, so the new name has to be in the row before the
  // upload.
  Exec("UPDATE user_folders SET folder_name='renamed' WHERE local_folder_id='A'");
  FolderOp<UserFolderRenameDetails>(c.opr_user_folder_rename, u"A");
  Upload();
  EXPECT_EQ(ServiceFolders(), (Strings{"f F|f P", "f P|", "renamed|"}));
}

// Q exists only as a local row when F is moved under it, so the move has to create it first. The
// delete takes D's row away but leaves the note that was in it.
TEST_F(SyncUserUploadTest, AMoveBringsItsNewParentAndADeleteRemovesOnlyTheFolderRow) {
  Folders({Folder(u"F"), Folder(u"D")});
  Note(u"N", u"", u"D");
  FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"F");
  FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"D");
  Upload();
  std::vector<UserFolderRecord> rows;
  // Starts from the stored rows because they now carry the remote ids from the first upload. Fresh
  // records from Folder would have none and would count as never sent.
  ASSERT_TRUE(db.GetUserFolders(&rows, true));
  rows.push_back(Folder(u"Q"));
  for (auto& row : rows) {
    if (row.local_folder_id == u"F") row.parent_local_folder_id = u"Q";
    // Without the mark the delete would be refused, as for any folder still live here.
    if (row.local_folder_id == u"D") row.delete_at = 9;
  }
  ASSERT_TRUE(db.ClearUserFolders(rows));
  FolderOp<UserFolderMoveDetails>(c.opr_user_folder_move, u"F");
  FolderOp<UserFolderDeleteDetails>(c.opr_user_folder_delete, u"D");
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0");
  EXPECT_EQ(Raw("SELECT local_folder_id || '|' || parent_local_folder_id || '|' || "
                "(remote_folder_id != '') FROM user_folders ORDER BY 1"),
            (Strings{"F|Q|1", "Q||1"}));
  EXPECT_EQ(NoteRow(u"N", "local_folder_id"), "D") << "the folder's notes are not touched";
  EXPECT_EQ(ServiceFolders(), (Strings{"f F|f Q", "f Q|"}));
}

// A remind note at the top goes with its items in one plain create, the items
// paired by position; one in a new folder goes in the recursive create.
TEST_F(SyncUserUploadTest, RemindNotesGoUpWithTheirItemsAndTakeTheServicesIds) {
  Folders({Folder(u"F")});
  RemindNote(u"top");
  RemindNote(u"filed", u"F");
  // The items get no operations of their own; the create of their note carries them.
  RemindItem(u"a", u"top", 2);
  RemindItem(u"b", u"top", 1);
  RemindItem(u"c", u"filed", 1);
  NoteOp<UserRemindNoteNewDetails>(c.opr_user_remind_note_new, u"top");
  NoteOp<UserRemindNoteNewDetails>(c.opr_user_remind_note_new, u"filed");
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  EXPECT_EQ(Sent("/api/v1/user/remind_note/create").size(), 1u);
  EXPECT_EQ(Sent("/api/v1/user/windows/remind_notes/create").size(), 1u);
  // "top" has no folder, so its remote folder id stays empty ("top|1|0"), while "filed" takes the
  // id of the new F ("filed|1|1").
  EXPECT_EQ(Raw("SELECT local_note_id || '|' || (remote_note_id != '') || '|' || "
                "(remote_folder_id != '') FROM user_remind_notes ORDER BY 1"),
            (Strings{"filed|1|1", "top|1|0"}));
  // The join compares each item's remote note id with that of its local note, so an item given the
  // other note's id would show 0.
  EXPECT_EQ(Raw("SELECT i.local_item_id || '|' || i.body || '|' || "
                "(i.remote_note_id = n.remote_note_id) FROM user_remind_items i JOIN "
                "user_remind_notes n ON n.local_note_id = i.local_note_id ORDER BY 1"),
            (Strings{"a|item a|1", "b|item b|1", "c|item c|1"}));
  EXPECT_EQ(Raw("SELECT count(*) FROM user_remind_items WHERE remote_item_id = ''")[0], "0");
}

// What one data folder makes reaches a second data folder of the same account.
TEST_F(SyncUserUploadTest, NotesAndFoldersMadeHereAreEqualInASecondDataFolder) {
  // The changes are made through the database's own change methods instead of the fixture's Op, so
  // the local rows and the operations to upload both come from them.
  UserFolderNewDetails parent;
  parent.local_folder_id = u"P";
  parent.folder_name = u"parent";
  parent.expand_onoff = u"on";
  ASSERT_TRUE(db.UserFolderNew(parent, u"u1"));
  UserFolderNewDetails child = parent;
  child.local_folder_id = u"F";
  child.parent_local_folder_id = u"P";
  child.folder_name = u"child";
  ASSERT_TRUE(db.UserFolderNew(child, u"u1"));
  for (const char16_t* id : {u"N1", u"N2"}) {
    UserNormalNoteNewDetails note;
    note.local_note_id = id;
    note.title = std::u16string(u"title ") + id;
    note.content = u"text";
    note.privacy = u"off";
    ASSERT_TRUE(db.UserNormalNoteNew(note, u"u1"));
  }
  UserNoteMoveDetails move;
  // N1 moves before anything is uploaded, so its create and its move wait together.
  move.local_note_id = u"N1";
  move.modify_info.local_folder_id = u"F";
  ASSERT_TRUE(db.UserNormalNoteMoveToUser(move, u"u1"));
  UserRemindNoteNewDetails remind;
  remind.local_note_id = u"RN";
  remind.title = u"remind";
  remind.privacy = u"off";
  // The flag tells that |folder| is filled in; the remind note is made inside F, not moved there
  // later.
  remind.has_folder = true;
  remind.folder = child;
  for (const char16_t* id : {u"I1", u"I2"}) {
    UserRemindItemRow item;
    item.local_item_id = id;
    item.content = std::u16string(u"item ") + id;
    item.remind_sms = item.remind_desktop_popup = item.remind_mobile_popup = u"off";
    item.remind_pattern = u"once";
    remind.items.push_back(item);
  }
  ASSERT_TRUE(db.UserRemindNoteNew(remind, u"u1"));
  UserNoteModifyTitleDetails title;
  title.local_note_id = u"N2";
  title.modify_info.title = u"renamed";
  ASSERT_TRUE(db.UserNormalNoteModifyTitle(title, u"u1"));
  Upload();
  // Holds both for operations that are removed and for ones kept as 'succeeded'; any refused,
  // failed or waiting row breaks it.
  ASSERT_EQ(Raw("SELECT count(*) FROM operations_v1 WHERE operation_state != 'succeeded'")[0], "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));

  // Describes rows by names and texts, because local ids differ between the two: a row that
  // arrives by download takes the service's id as its local one. LEFT JOIN keeps top-level rows,
  // and coalesce turns their missing folder name into "", since joining text with NULL would give
  // NULL.
  auto contents = [](DataDB& data) {
    Strings seen = ndb::test::Rows(
        data.db().handle(),
        "SELECT 'folder ' || f.folder_name || ' in ' || coalesce(p.folder_name, '') FROM "
        "user_folders f LEFT JOIN user_folders p ON p.local_folder_id = f.parent_local_folder_id "
        "UNION ALL SELECT 'note ' || n.title || '|' || n.body || ' in ' || "
        "coalesce(f.folder_name, '') FROM user_normal_notes n LEFT JOIN user_folders f ON "
        "f.local_folder_id = n.local_folder_id "
        "UNION ALL SELECT 'remind ' || n.title || ' in ' || coalesce(f.folder_name, '') FROM "
        "user_remind_notes n LEFT JOIN user_folders f ON f.local_folder_id = n.local_folder_id "
        "UNION ALL SELECT 'item ' || i.body || ' of ' || n.title FROM user_remind_items i JOIN "
        "user_remind_notes n ON n.local_note_id = i.local_note_id");
    std::sort(seen.begin(), seen.end());
    return seen;
  };
  // Folders are queued before notes and notes before items, so that what a row belongs to is
  // pulled ahead of it.
  const auto second = PullIntoSecondDataFolder(
      {SyncManager::SyncUserFolders, SyncManager::SyncUserCommonNotes,
       SyncManager::SyncUserRemindNotes, SyncManager::SyncUserRemindItems});
  EXPECT_EQ(contents(*second), contents(db));
  // The literal list pins the content itself; two databases that were equal but empty would pass
  // the comparison above.
  EXPECT_EQ(contents(*second),
            (Strings{"folder child in parent", "folder parent in ", "item item I1 of remind",
                     "item item I2 of remind", "note renamed|text in ",
                     "note title N1|text in child", "remind remind in child"}));
}

}  // namespace
}  // namespace zettrapad::test
