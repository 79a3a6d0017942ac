// A note made here in a folder that came down from another computer under a
// folder deleted here, its delete not up yet: the note's create is not done
// for that, it waits; once the delete takes the folder at the service, the
// note goes up from the top level, and the changes made to it since with it.
// A note on the service changed here and then deleted here with its folder,
// the change written as a save of the whole note (as a sign-in's rebuild of
// the log writes it): that change still goes up before the folder's delete,
// as the note's single changes do, so what was typed is on the service when
// that delete takes the note there.
#include <algorithm>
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
  bool Accepted(const std::string& text) {
    for (const auto& change : standin_.server().AcceptedChanges()) {
      if (change.body.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

struct KindCase {
  const char* kind;
  const char* table;
};
constexpr KindCase kKinds[] = {{"normal", "user_normal_notes"}, {"todo", "user_todo_notes"}};

TEST_F(CreateUnderDeletedFolderTest, ANoteMadeUnderAFolderDeletedHereGoesUpOnceThatDeleteDoes) {
  int round = 0;
  for (const KindCase& test : kKinds) {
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

TEST_F(CreateUnderDeletedFolderTest, AWholeSaveOfANoteDeletedWithItsFolderGoesUpFirst) {
  int round = 0;
  for (const KindCase& test : kKinds) {
    SCOPED_TRACE(test.kind);
    const std::string n = std::to_string(++round);
    const std::u16string folder = u"LF" + nbase::Utf8ToWide(n), note = u"N" + nbase::Utf8ToWide(n),
                         item = u"I" + nbase::Utf8ToWide(n);
    const std::string id = nbase::WideToUtf8(note);
    const bool normal = std::string(test.kind) == "normal";
    Folders({Folder(folder)});
    FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, folder);
    Upload();
    if (normal) {
      Note(note, u"", folder);
      NoteOp<UserNormalNoteNewDetails>(c.opr_user_normal_note_new, note);
    } else {
      TodoNote(note, folder);
      TodoItem(item, note, 1);
      NoteOp<UserTodoNoteNewDetails>(c.opr_user_todo_note_new, note);
    }
    Upload();
    ASSERT_EQ(Raw(std::string("SELECT remote_note_id != '' FROM ") + test.table +
                  " WHERE local_note_id='" + id + "'"),
              Strings{"1"});

    // Typed into, then deleted with its folder in one mark.
    const std::string title = "typed title " + n;
    Exec(std::string("UPDATE ") + test.table + " SET title='" + title + "', delete_at=9 WHERE " +
         "local_note_id='" + id + "'");
    Exec("UPDATE user_folders SET delete_at=9 WHERE local_folder_id='" + nbase::WideToUtf8(folder) +
         "'");
    int64_t save = 0;
    if (normal) {
      save = FullModify(note);
    } else {
      Exec("UPDATE user_todo_items SET body='typed item " + n + "', delete_at=9");
      UserTodoNoteFullModifyDetails payload;
      payload.has_note = true;
      payload.note.local_note_id = note;
      payload.deleted_local_item_ids = {item};  // as the rebuild lists an item with a mark
      save = Op(c.opr_user_todo_note_full_modify, payload);
    }
    Names(save, normal ? 2 : 3, note, 1);
    const int64_t remove = FolderOp<UserFolderDeleteDetails>(c.opr_user_folder_delete, folder);
    Upload();
    for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();

    EXPECT_EQ(RowState(save), "");
    EXPECT_EQ(RowState(remove), "");
    EXPECT_TRUE(Accepted(title)) << "the typed title reached the service";
    if (normal) {
      const Strings live = ServiceNotes();
      EXPECT_EQ(std::count(live.begin(), live.end(), title), 0) << "the folder's delete took it";
    } else {
      EXPECT_TRUE(Accepted("typed item " + n)) << "the item's text reached the service";
      EXPECT_FALSE(Accepted("delete_chunks\":[\"")) << "the item is not deleted on its own";
    }
    EXPECT_EQ(Raw("SELECT operation || ' ' || why_failed FROM operations_v1"), Strings{});
  }
}

}  // namespace
}  // namespace zettrapad::test
