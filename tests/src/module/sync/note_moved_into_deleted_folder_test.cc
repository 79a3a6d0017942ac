// A note moved into a folder that is then deleted here, before the move went
// up: the service must lose the note with the folder, as this machine did; and
// folders made here next to a folder another machine deleted still go up.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

class NoteMovedIntoDeletedFolderTest : public SyncUserUploadTest {
 protected:
  // A folder made at the service; its remote id.
  std::u16string ServiceFolder(const std::u16string& name, const std::u16string& parent = u"") {
    PostUserFolderCreateRequest create;
    create.folder_name = name;
    create.parent_folder_id = parent;
    const auto made = testing::Call(ApiClientForUserFolder::GetInstance(),
                                    &ApiClientForUserFolder::PostUserFolderCreate, As(0, create));
    EXPECT_EQ(made.code, u"OperationSuccess");
    return made.folder.folder_id;
  }
};

TEST_F(NoteMovedIntoDeletedFolderTest, TheNoteIsDeletedAtTheServiceWithTheFolder) {
  struct Case {
    const char* name;
    bool target_sent;    // the folder moved into is on the service
    bool under_deleted;  // it went with its deleted parent
    bool gone_there;     // another machine deleted it at the service first
    bool purged_here;    // and that delete came down before the move went up
  };
  const Case cases[] = {
      {"a folder on the service", true, false, false, false},
      {"a folder made here, never sent", false, false, false, false},
      {"a sub-folder of the deleted folder", true, true, false, false},
      // The move and the folder's delete are refused: the note's own delete goes up.
      {"a folder deleted at the service meanwhile", true, false, true, false},
      // The move, refused once by a fault, waits for a retry while the folder's
      // delete comes down: its row goes here and the folder's delete is settled.
      {"a folder whose row went here before the move's retry", true, false, true, true},
  };
  int round = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Exec("DELETE FROM operations_v1");
    Exec("DELETE FROM user_normal_notes");
    const std::u16string suffix = nbase::Utf8ToWide(std::to_string(++round));
    UserFolderRecord home = Folder(u"LA");
    home.remote_folder_id = ServiceFolder(u"A" + suffix);
    UserFolderRecord parent = Folder(u"LP");
    parent.remote_folder_id = ServiceFolder(u"P" + suffix);
    UserFolderRecord target = Folder(u"LB", test.under_deleted ? u"LP" : u"");
    if (test.target_sent) {
      target.remote_folder_id =
          ServiceFolder(u"B" + suffix, test.under_deleted ? parent.remote_folder_id : u"");
    }
    Folders({home, parent, target});
    Note(u"N", u"", u"LA");
    NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
    Upload();
    ASSERT_EQ(NoteRow(u"N", "remote_note_id != ''"), "1");
    const size_t before = ServiceNotes().size();

    // Moved into LB, then LB (or its parent) deleted with what it holds.
    const int64_t at = 77;
    const std::u16string deleted = test.under_deleted ? u"LP" : u"LB";
    Exec("UPDATE user_normal_notes SET local_folder_id='LB', delete_at=" + std::to_string(at));
    Exec("UPDATE user_folders SET delete_at=" + std::to_string(at) +
         " WHERE local_folder_id IN ('LB', '" + nbase::WideToUtf8(deleted) + "')");
    if (!test.target_sent) FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"LB");
    const int64_t move =
        test.purged_here ? MoveOp(u"N", u"LA", u"LB")
                         : NoteOp<UserNoteMoveDetails>(c.opr_user_normal_note_move_to_user, u"N");
    const int64_t remove = FolderOp<UserFolderDeleteDetails>(c.opr_user_folder_delete, deleted);
    if (test.gone_there) {
      DeleteThere(target.remote_folder_id);
    }
    if (test.purged_here) {
      Exec("UPDATE operations_v1 SET why_failed='status' WHERE id=" + std::to_string(move));
      Exec("DELETE FROM operations_v1 WHERE id=" + std::to_string(remove));
      Exec("DELETE FROM user_folders WHERE local_folder_id='LB'");
    }
    Upload();
    if (!test.gone_there) {
      EXPECT_EQ(RowState(move), "") << "the move went up";
      EXPECT_EQ(RowState(remove), "") << "the delete went up";
    }
    EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1 WHERE operation_state='wait_sync'"),
              Strings{"0"});
    EXPECT_EQ(ServiceNotes().size(), before - 1) << "the note is gone at the service";
  }
}

// A folder on the service moved here into another folder, which is then
// deleted with it before the move went up: the service loses the folder and
// the notes another machine made in it, as this machine did.
TEST_F(NoteMovedIntoDeletedFolderTest, AFolderMovedIntoADeletedFolderIsDeletedThereWithIt) {
  struct Case {
    const char* name;
    bool target_sent;  // the folder moved into is on the service
  };
  const Case cases[] = {
      {"into a folder made here, never sent", false},
      {"into a folder on the service", true},
  };
  int round = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Exec("DELETE FROM operations_v1");
    Exec("DELETE FROM user_normal_notes");
    const std::string suffix = std::to_string(++round);
    UserFolderRecord moved = Folder(u"LR");
    moved.folder_name = nbase::Utf8ToWide("R" + suffix);
    moved.remote_folder_id = ServiceFolder(moved.folder_name);
    UserFolderRecord target = Folder(u"LX");
    target.folder_name = nbase::Utf8ToWide("X" + suffix);
    if (test.target_sent) target.remote_folder_id = ServiceFolder(target.folder_name);
    Folders({moved, target});
    // The other machine's note in R, which this one never held.
    Note(u"N", u"", u"LR");
    NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
    Upload();
    Exec("DELETE FROM user_normal_notes");
    const size_t notes_before = ServiceNotes().size();

    const int64_t at = 77;
    Exec("UPDATE user_folders SET parent_local_folder_id='LX' WHERE local_folder_id='LR'");
    if (!test.target_sent) FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"LX");
    const int64_t move = FolderOp<UserFolderMoveDetails>(c.opr_user_folder_move, u"LR");
    Exec("UPDATE user_folders SET delete_at=" + std::to_string(at));
    const int64_t remove = FolderOp<UserFolderDeleteDetails>(c.opr_user_folder_delete, u"LX");
    Upload();
    EXPECT_EQ(RowState(move), "") << "the move went up";
    EXPECT_EQ(RowState(remove), "") << "the delete went up";
    EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1 WHERE operation_state='wait_sync'"),
              Strings{"0"});
    const Strings service = ServiceFolders();
    for (const std::string& name : {"R" + suffix, "X" + suffix}) {
      EXPECT_EQ(std::count_if(service.begin(), service.end(),
                              [&](const std::string& f) { return f.rfind(name + "|", 0) == 0; }),
                0)
          << name << " is gone at the service";
    }
    EXPECT_EQ(ServiceNotes().size(), notes_before - 1) << "the note in R is gone there";
  }
}

// Notes and items changed here, then deleted with their folder before either
// went up: the changes still reach the service, where another machine may
// have moved the notes out of the folder and keep them; a note deleted on its
// own before the folder keeps its change here.
TEST_F(NoteMovedIntoDeletedFolderTest, ChangesMadeBeforeTheFolderWasDeletedStillGoUp) {
  Folders({Folder(u"F")});
  Note(u"N", u"", u"F");
  Note(u"alone", u"", u"F");
  TodoNote(u"T", u"F");
  TodoItem(u"I", u"T", 1);
  TodoItem(u"J", u"T", 2);
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"alone");
  NoteOp<UserTodoNoteNewDetails>(c.opr_user_todo_note_new, u"T");
  Upload();
  ASSERT_EQ(Raw("SELECT count(*) FROM operations_v1"), Strings{"0"});

  Exec("UPDATE user_normal_notes SET title='retitled' WHERE local_note_id='N'");
  Exec("UPDATE user_normal_notes SET body='rewritten' WHERE local_note_id='N'");
  Exec("UPDATE user_normal_notes SET title='alone retitled' WHERE local_note_id='alone'");
  Exec("UPDATE user_todo_items SET body='edited' WHERE local_item_id='I'");
  Exec("UPDATE user_todo_items SET done='on', done_at=66 WHERE local_item_id='J'");
  struct Case {
    const char* text;  // what the change carries
    int64_t row;
    const char* state;  // the row's end: "" when done
    bool up = true;     // whether it reached the service
  };
  const Case cases[] = {
      {"retitled", NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"N"),
       ""},
      {"rewritten",
       NoteOp<UserNormalNoteModifyContentDetails>(c.opr_user_normal_note_modify_content, u"N"), ""},
      {"edited",
       ItemOp<UserTodoItemModifyContentDetails>(c.opr_user_todo_item_modify_content, u"I"), ""},
      {"\"done\":\"on\"", Op(c.opr_user_todo_item_do, TodoDone(u"J", 66)), ""},
      {"alone retitled",
       NoteOp<UserNoteModifyTitleDetails>(c.opr_user_normal_note_modify_title, u"alone"), "",
       false},  // nothing left to send: done
  };
  // "alone" was deleted first; then the folder with what it held.
  Exec("UPDATE user_normal_notes SET delete_at=8 WHERE local_note_id='alone'");
  Exec("UPDATE user_folders SET delete_at=9");
  Exec("UPDATE user_normal_notes SET delete_at=9 WHERE local_note_id='N'");
  Exec("UPDATE user_todo_notes SET delete_at=9");
  Exec("UPDATE user_todo_items SET delete_at=9");
  Upload();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    EXPECT_EQ(RowState(test.row), test.state);
    const auto accepted = standin_.server().AcceptedChanges();
    EXPECT_EQ(std::any_of(accepted.begin(), accepted.end(),
                          [&](const standin::AcceptedChange& change) {
                            return change.body.find(test.text) != std::string::npos;
                          }),
              test.up);
  }
  EXPECT_EQ(Raw("SELECT local_item_id || '|' || delete_at FROM user_todo_items ORDER BY 1"),
            (Strings{"I|9", "J|9"}))
      << "the answers keep the delete marks";
}

// Folder changes the service refuses because a folder they name was deleted
// there by another machine: a folder made here still reaches the service.
TEST_F(NoteMovedIntoDeletedFolderTest,
       AFolderMadeHereReachesTheServiceWhenAFolderNearItIsGoneThere) {
  struct Case {
    const char* name;
    bool batch;  // one change of several folders (as a login's rebuild writes)
  };
  const Case cases[] = {
      {"made under a folder deleted there: it moves to the top", false},
      {"made in one change with a rename of a folder deleted there", true},
  };
  int round = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Exec("DELETE FROM operations_v1");
    const std::u16string suffix = nbase::Utf8ToWide(std::to_string(++round));
    UserFolderRecord gone = Folder(u"LG");
    gone.remote_folder_id = ServiceFolder(u"G" + suffix);
    UserFolderRecord made = Folder(u"LN", test.batch ? u"" : u"LG");
    made.folder_name = u"N" + suffix;
    Folders({gone, made});
    DeleteThere(gone.remote_folder_id);
    if (test.batch) {
      UserFoldersOpsDetails ops;
      ops.created_folders = {made};
      ops.modified_folders = {gone};
      Op(c.opr_user_folders_ops, ops);
    } else {
      FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"LN");
    }
    Upload();
    const Strings service = ServiceFolders();
    EXPECT_NE(std::find(service.begin(), service.end(), "N" + std::to_string(round) + "|"),
              service.end());
    EXPECT_EQ(Raw("SELECT parent_local_folder_id || '|' || (remote_folder_id != '') FROM "
                  "user_folders WHERE local_folder_id='LN'"),
              Strings{"|1"});
    EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1 WHERE operation_state='wait_sync'"),
              Strings{"0"});
  }
}

// A note made here in a folder made here under one another machine deleted at
// the service: the note's create, carrying the new folder, is refused; the
// folder moves to the top level and the note follows it to the service.
TEST_F(NoteMovedIntoDeletedFolderTest, ANoteMadeInAFolderUnderOneGoneThereReachesTheService) {
  struct Case {
    const char* name;
    bool remind;         // a note of a kind holding items, else a normal one
    bool folder_change;  // the folder's own create waits after the note's
  };
  const Case cases[] = {
      {"a normal note, its create alone carries the folder", false, false},
      {"a reminder note, its create alone carries the folder", true, false},
      {"a reminder note, the folder's create waiting after it", true, true},
  };
  int round = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Exec("DELETE FROM operations_v1");
    Exec("DELETE FROM user_normal_notes");
    Exec("DELETE FROM user_remind_notes");
    const std::u16string suffix = nbase::Utf8ToWide(std::to_string(++round));
    UserFolderRecord gone = Folder(u"LG");
    gone.remote_folder_id = ServiceFolder(u"G" + suffix);
    UserFolderRecord made = Folder(u"LN", u"LG");
    made.folder_name = u"N" + suffix;
    Folders({gone, made});
    DeleteThere(gone.remote_folder_id);
    std::string table = "user_normal_notes";
    if (test.remind) {
      table = "user_remind_notes";
      RemindNote(u"K", u"LN");
      NoteOp<UserRemindNoteNewDetails>(c.opr_user_remind_note_new, u"K");
    } else {
      Note(u"K", u"", u"LN");
      NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"K");
    }
    if (test.folder_change) FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"LN");
    Upload();
    EXPECT_EQ(Raw("SELECT parent_local_folder_id || '|' || (remote_folder_id != '') FROM "
                  "user_folders WHERE local_folder_id='LN'"),
              Strings{"|1"});
    EXPECT_EQ(Raw("SELECT local_folder_id || '|' || (remote_note_id != '') FROM " + table),
              Strings{"LN|1"});
    const Strings service = ServiceFolders();
    EXPECT_EQ(std::count(service.begin(), service.end(), "N" + std::to_string(round) + "|"), 1);
    EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1 WHERE operation_state='wait_sync'"),
              Strings{"0"});
  }
}

// A note moved here into a folder another machine deleted at the service: the
// move is refused and the note goes back to the folder the service has it in.
TEST_F(NoteMovedIntoDeletedFolderTest, ARefusedMoveTakesTheNoteBackToItsFolder) {
  UserFolderRecord home = Folder(u"LA");
  home.remote_folder_id = ServiceFolder(u"A");
  UserFolderRecord target = Folder(u"LB");
  target.remote_folder_id = ServiceFolder(u"B");
  Folders({home, target});
  Note(u"N", u"", u"LA");
  NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, u"N");
  Upload();
  DeleteThere(target.remote_folder_id);
  Exec("UPDATE user_normal_notes SET local_folder_id='LB', remote_folder_id='" +
       nbase::WideToUtf8(target.remote_folder_id) + "'");
  const int64_t row = MoveOp(u"N", u"LA", u"LB");
  Upload();
  EXPECT_EQ(RowState(row).rfind("failed|", 0), 0u) << RowState(row);
  EXPECT_EQ(NoteRow(u"N", "local_folder_id || '|' || remote_folder_id || '|' || delete_at"),
            "LA|" + nbase::WideToUtf8(home.remote_folder_id) + "|0");
}

// A change of several folders naming one deleted here since, never sent: the
// others still go up.
TEST_F(NoteMovedIntoDeletedFolderTest, AFolderChangeLeavesOutAFolderDeletedSince) {
  UserFolderRecord made = Folder(u"LN");
  made.folder_name = u"N";
  Folders({made, Folder(u"LD", u"", 5)});
  UserFoldersOpsDetails ops;
  ops.created_folders = {made, Folder(u"LD")};
  Op(c.opr_user_folders_ops, ops);
  Upload();
  EXPECT_EQ(ServiceFolders(), Strings{"N|"});
  EXPECT_EQ(Raw("SELECT local_folder_id FROM user_folders WHERE remote_folder_id != ''"),
            Strings{"LN"});
}

}  // namespace
}  // namespace zettrapad::test
