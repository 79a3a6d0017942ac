// An item another computer deleted, typed into here before that delete came
// down: the text goes up into the service's deleted row, where the deleting
// computer finds it, whatever became of its note here since.
#include "src/module/client/item_clients.h"
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

using ItemDeletedThereTest = SyncUserUploadTest;

// The other computer deletes item a of remind note N. Here, offline, a's text
// changed; in one case N then went with a folder deleted here (another
// computer had moved it there), that delete waiting too. The catch-up before
// the item's change brings its delete: the text typed here reaches the
// deleted row in both cases (before, the folder's delete took N here and the
// text stayed in this computer's bin only).
TEST_F(ItemDeletedThereTest, TheTextTypedHereReachesTheDeletedRow) {
  struct Case {
    const char* name;
    bool note_went_with_a_folder;
  };
  const Case cases[] = {
      {"its note stays here", false},
      {"its note went with a folder deleted here", true},
  };
  int round = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Exec("DELETE FROM operations_v1");
    Exec("DELETE FROM user_remind_items");
    Exec("DELETE FROM user_remind_notes");
    const std::u16string note = u"N" + nbase::Utf8ToWide(std::to_string(++round));
    const std::u16string item = u"a" + nbase::Utf8ToWide(std::to_string(round));
    SentRemindNote(note, {item});
    for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();
    const std::string remote = Raw("SELECT remote_item_id FROM user_remind_items WHERE "
                                   "local_item_id='" +
                                   nbase::WideToUtf8(item) + "'")
                                   .at(0);

    sessions_.push_back(nbase::Utf8ToWide(standin_.server().SeedSession("u1")));
    PostUserRemindChunksDeleteRequest gone;
    gone.chunk_ids = {nbase::Utf8ToWide(remote)};
    ASSERT_EQ(testing::Call(ApiClientForUserRemindNote::GetInstance(),
                            &ApiClientForUserRemindNote::PostUserRemindChunksDelete,
                            As(static_cast<int>(sessions_.size()) - 1, gone))
                  .code,
              u"OperationSuccess");

    Exec("UPDATE user_remind_items SET body='typed here' WHERE local_item_id='" +
         nbase::WideToUtf8(item) + "'");
    UserRemindItemModifyAllDetails modify;
    modify.modify_info.local_item_id = item;
    const int64_t row = Op(c.opr_user_remind_item_modify_all, modify);
    Exec(R"(UPDATE operations_v1 SET related_object_opr_infos='{"opr_infos":[{"obj_type":6,)"
         R"("obj_id":")" +
         nbase::WideToUtf8(item) + R"(","opr_type":1}]}' WHERE id=)" + std::to_string(row));
    if (test.note_went_with_a_folder) {
      Folders({Folder(u"LF", u"", 9)});
      Exec("UPDATE user_remind_notes SET local_folder_id='LF', delete_at=9");
      const int64_t folder_row = FolderOp<UserFolderDeleteDetails>(c.opr_user_folder_delete, u"LF");
      Exec(R"(UPDATE operations_v1 SET related_object_opr_infos='{"opr_infos":[{"obj_type":1,)"
           R"("obj_id":"LF","opr_type":2}]}' WHERE id=)" +
           std::to_string(folder_row));
    }
    Upload();
    for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();

    std::vector<standin::SqlRow> held;
    {
      auto lock = standin_.server().state().Lock();
      ASSERT_TRUE(standin_.server().state().Select(
          "SELECT wire, delete_at FROM items WHERE chunk_id=?", {remote}, &held));
    }
    ASSERT_EQ(held.size(), 1u);
    EXPECT_NE(held[0][0].find("typed here"), std::string::npos)
        << "the deleted row holds the text typed here: " << held[0][0];
    EXPECT_NE(held[0][1], "0") << "and stays deleted";
    EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1 WHERE operation_state='wait_sync'"),
              Strings{"0"})
        << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  }
}

}  // namespace
}  // namespace zettrapad::test
