// A note made here in a folder that came down from another computer under a
// folder deleted here, its delete not up yet: the note's create is not done
// for that, it waits; once the delete takes the folder at the service, the
// note goes up from the top level, and the changes made to it since with it.
#include <string>
#include <vector>

#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

class CreateUnderDeletedFolderTest : public SyncUserUploadTest {
 protected:
  // The row |id| names |local|, an object of |obj_type|, as the change writer does.
  void Names(int64_t id, int obj_type, const std::u16string& local, int opr_type) {
    Exec(R"(UPDATE operations_v1 SET related_object_opr_infos='{"opr_infos":[{"obj_type":)" +
         std::to_string(obj_type) + R"(,"obj_id":")" + nbase::WideToUtf8(local) +
         R"(","opr_type":)" + std::to_string(opr_type) + "}]}' WHERE id=" + std::to_string(id));
  }
};

TEST_F(CreateUnderDeletedFolderTest, ANoteMadeUnderAFolderDeletedHereGoesUpOnceThatDeleteDoes) {
  struct Case {
    const char* kind;
    const char* table;
  };
  const Case cases[] = {{"normal", "user_normal_notes"}, {"todo", "user_todo_notes"}};
  int round = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.kind);
    const std::u16string n = nbase::Utf8ToWide(std::to_string(++round));
    const std::u16string top = u"LP" + n, sub = u"LC" + n, note = u"N" + n;
    Folders({Folder(top), Folder(sub, top)});
    FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, top);
    FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, sub);
    Upload();
    const std::string remote_top =
        Raw("SELECT remote_folder_id FROM user_folders WHERE local_folder_id='" +
            nbase::WideToUtf8(top) + "'")
            .at(0);
    ASSERT_FALSE(remote_top.empty());

    Exec("UPDATE user_folders SET delete_at=9 WHERE local_folder_id='" + nbase::WideToUtf8(top) +
         "'");
    const bool normal = std::string(test.kind) == "normal";
    int64_t create = 0;
    if (normal) {
      Note(note, u"", sub);
      create = NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, note);
    } else {
      TodoNote(note, sub);
      create = NoteOp<UserTodoNoteNewDetails>(c.opr_user_todo_note_new, note);
    }
    Names(create, normal ? 2 : 3, note, 0);
    const int64_t retitle = NoteOp<UserNoteModifyTitleDetails>(
        normal ? c.opr_user_normal_note_modify_title : c.opr_user_todo_note_modify_title, note);
    Names(retitle, normal ? 2 : 3, note, 1);
    Upload();
    EXPECT_EQ(RowState(create).rfind("failed|PrepareFailed:", 0), 0u)
        << "waits, not done: " << RowState(create);

    // The folder's delete reaches the service, which takes the sub-folder;
    // the folder download follows.
    DeleteThere(nbase::Utf8ToWide(remote_top));
    manager->AddPullStep({SyncManager::SyncUserFolders, false, {}}, {}, false);
    for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();
    Upload();
    const std::string id = nbase::WideToUtf8(note);
    EXPECT_EQ(Raw(std::string("SELECT local_folder_id || '|' || delete_at || '|' || "
                              "(remote_note_id != '') FROM ") +
                  test.table + " WHERE local_note_id='" + id + "'"),
              Strings{"|0|1"})
        << "at the top level and up";
    EXPECT_EQ(Raw("SELECT operation || ' ' || why_failed FROM operations_v1"), Strings{});
  }
}

}  // namespace
}  // namespace zettrapad::test
