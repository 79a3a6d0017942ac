// An item typed into a to-do note whose create went up (answered, or applied
// with its answer lost), before the note was deleted here with its folder:
// the item's create goes up into the note before the folder's delete takes
// it there, so the other computer's bin gets the note with what was typed, as
// this one's does. Straight on, and across a sign-in's rebuild of the log. A
// note that never went up is on this computer only: its bin keeps the item,
// and nothing goes up or fails for it.
#include <string>
#include <vector>

#include "src/module/data/operation_data/pending_operations.h"
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

enum class Shape { kAnswered, kAnswerLost, kAloneThenIntoANewFolder, kNever };

struct ItemCase {
  const char* name;
  Shape sent;
  bool rebuilt;
};

class ItemOfNoteGoneWithFolderTest : public SyncUserUploadTest,
                                     public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemOfNoteGoneWithFolderTest, TheItemTypedIsInTheNoteTheFolderTookThere) {
  const Shape sent = GetParam().sent;
  const bool folder_first = sent != Shape::kAloneThenIntoANewFolder;
  if (folder_first) {
    Folders({Folder(u"F")});
    Names(FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"F"), 1, "F", 0);
    Upload();
    ASSERT_EQ(Count("user_folders WHERE remote_folder_id!=''"), "1");
  }
  TodoNote(u"N", folder_first ? u"F" : u"");
  TodoItem(u"A", u"N", 1);  // made with the note, sent with its create
  const int64_t create = NoteOp<UserTodoNoteNewDetails>(c.opr_user_todo_note_new, u"N");
  Names(create, 3, "N", 0);
  if (sent == Shape::kAnswered) {
    Upload();
    ASSERT_EQ(Count("user_todo_notes WHERE remote_note_id!=''"), "1");
  } else if (sent != Shape::kNever) {
    DropAnswer("/api/v1/user/todo_note/create");
    Serve();  // applied there, the answer lost
    ASSERT_EQ(AtTheService("SELECT note_id FROM notes").size(), 1u);
  }
  if (sent == Shape::kAloneThenIntoANewFolder) {
    Folders({Folder(u"F")});
    Names(FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"F"), 1, "F", 0);
    Exec("UPDATE user_todo_notes SET local_folder_id='F'");
    UserNoteMoveDetails move;
    move.local_note_id = u"N";
    move.modify_info.local_folder_id = u"F";
    Names(Op(c.opr_user_todo_note_move_to_user, move), 3, "N", 1);
  }

  // An item typed since, its create waiting; then the folder deleted here
  // with the note and its items in one mark.
  TodoItem(u"I", u"N", 2);
  Exec(
      "UPDATE user_todo_items SET body='typed item', remote_note_id=(SELECT remote_note_id "
      "FROM user_todo_notes) WHERE local_item_id='I'");
  UserTodoItemsNewDetails made;
  made.created_items.emplace_back().local_item_id = u"I";
  Names(Op(c.opr_user_todo_items_new, made), 4, "I", 0);
  Exec("UPDATE user_folders SET delete_at=9");
  Exec("UPDATE user_todo_notes SET delete_at=9");
  Exec("UPDATE user_todo_items SET delete_at=9");
  Names(FolderOp<UserFolderDeleteDetails>(c.opr_user_folder_delete, u"F"), 1, "F", 2);
  if (GetParam().rebuilt) {
    ASSERT_NO_FATAL_FAILURE(RebuildTheLog());
  }
  Upload();
  for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();

  EXPECT_EQ(Raw("SELECT operation || ' ' || why_failed FROM operations_v1"), Strings{});
  EXPECT_EQ(Raw("SELECT body || '|' || delete_at FROM user_todo_items WHERE local_item_id='I'"),
            Strings{"typed item|9"})
      << "this computer's bin keeps the item";
  EXPECT_TRUE(AtTheService("SELECT note_id FROM notes WHERE delete_at=0 UNION ALL "
                           "SELECT folder_id FROM folders WHERE delete_at=0")
                  .empty())
      << "live at the service";
  const auto typed = AtTheService(
      "SELECT notes.delete_at > 0 FROM items JOIN notes ON notes.note_id=items.note_id "
      "WHERE items.wire LIKE '%typed item%'");
  if (sent == Shape::kNever) {
    EXPECT_TRUE(AtTheService("SELECT note_id FROM notes").empty()) << "never up";
    EXPECT_TRUE(typed.empty());
  } else {
    ASSERT_EQ(typed.size(), 1u) << "the item typed is in the note at the service";
    EXPECT_EQ(typed[0][0], "1") << "in the note the folder's delete took";
  }
}

INSTANTIATE_TEST_SUITE_P(SignIn, ItemOfNoteGoneWithFolderTest,
                         ::testing::Values(ItemCase{"Answered", Shape::kAnswered, false},
                                           ItemCase{"AnsweredRebuilt", Shape::kAnswered, true},
                                           ItemCase{"AnswerLost", Shape::kAnswerLost, false},
                                           ItemCase{"AnswerLostRebuilt", Shape::kAnswerLost, true},
                                           ItemCase{"AloneThenIntoANewFolder",
                                                    Shape::kAloneThenIntoANewFolder, false},
                                           ItemCase{"AloneThenIntoANewFolderRebuilt",
                                                    Shape::kAloneThenIntoANewFolder, true},
                                           ItemCase{"NeverSent", Shape::kNever, false},
                                           ItemCase{"NeverSentRebuilt", Shape::kNever, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zettrapad::test
