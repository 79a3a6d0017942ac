// The remind-item, remind-note restore and whole-save, and folder batch
// uploads against the stand-in: refusals, the requests each row makes, what
// the answers write back, and the rows a delete leaves.
#include "kit/base/format.h"
#include "src/module/client/item_clients.h"
#include "src/module/sync/sync_refusals.h"
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

class SyncUserItemUploadTest : public SyncUserUploadTest {
 protected:
  int64_t ItemsOp(const std::u16string& key, const std::vector<std::u16string>& ids) {
    if (key == c.opr_user_remind_items_new) {
      UserRemindItemsNewDetails payload;
      for (const auto& id : ids) payload.created_items.emplace_back().local_item_id = id;
      return Op(key, payload);
    }
    if (key == c.opr_user_remind_items_delete) {
      UserItemsDeleteDetails payload;
      payload.local_item_ids = ids;
      return Op(key, payload);
    }
    if (key == c.opr_user_remind_items_modify_top)
      return Reorder<UserItemsModifyTopDetails>(key, ids);
    return Reorder<UserItemsModifyTsortDetails>(key, ids);
  }
  template <class Payload>
  int64_t Reorder(const std::u16string& key, const std::vector<std::u16string>& ids) {
    Payload payload;
    for (const auto& id : ids) payload.item_modify_infos.emplace_back().local_item_id = id;
    return Op(key, payload);
  }
  int64_t ModifyAll(const std::u16string& id) {
    UserRemindItemModifyAllDetails payload;
    payload.modify_info.local_item_id = id;
    return Op(c.opr_user_remind_item_modify_all, payload);
  }
  std::string ItemRow(const std::u16string& local, const std::string& columns) {
    auto rows = Raw("SELECT " + columns + " FROM user_remind_items WHERE local_item_id='" +
                    nbase::WideToUtf8(local) + "'");
    return rows.empty() ? "" : rows[0];
  }
  // The service's live remind items of u1: "content|top|top_at|sort".
  Strings ServiceItems() {
    const auto answer = testing::Call(ApiClientForUserRemindNote::GetInstance(),
                                      &ApiClientForUserRemindNote::GetUserRecentRemindChunks,
                                      As(0, GetUserRecentRemindChunksRequest()));
    Strings items;
    for (const auto& item : answer.chunks) {
      if (item.delete_at > 0) continue;
      items.push_back(nbase::WideToUtf8(item.content + u"|" + item.top) + "|" +
                      std::to_string(item.top_at) + "|" + std::to_string(item.sort));
    }
    std::sort(items.begin(), items.end());
    return items;
  }
};

TEST_F(SyncUserItemUploadTest, RemindItemRowsThatCannotBeSentAreRefused) {
  SentRemindNote(u"N", {u"sent"});
  RemindNote(u"gone");
  RemindItem(u"in gone note", u"gone", 1);
  RemindItem(u"unsent", u"N", 2);
  RemindItem(u"deleted", u"N", 3);
  RemindItem(u"local only", u"N", 4);
  Exec("UPDATE user_remind_notes SET delete_at=9 WHERE local_note_id='gone'");
  Exec(
      "UPDATE user_remind_items SET delete_at=9, remote_item_id='R9' "
      "WHERE local_item_id='deleted'");
  Exec("UPDATE user_remind_items SET delete_at=9 WHERE local_item_id='local only'");
  UserRemindNoteFullModifyDetails stranger;
  stranger.note.local_note_id = u"N";
  stranger.created_items.emplace_back().local_note_id = u"gone";
  UserRemindNoteRecoverDetails recover_gone;
  recover_gone.local_note_id = u"gone";
  UserRemindItemModifyContentAndRemindDetails content;
  content.local_item_id = u"deleted";
  struct Case {
    int64_t row;
    const char* why;
  };
  const Case cases[] = {
      {ItemsOp(c.opr_user_remind_items_new, {u"sent", u"deleted", u"none"}),
       "这些事项已经不需要创建了"},
      {ItemsOp(c.opr_user_remind_items_new, {u"in gone note"}), "内部错误"},
      {ItemsOp(c.opr_user_remind_items_delete, {u"deleted", u"none"}), "获取数据失败"},
      {ItemsOp(c.opr_user_remind_items_delete, {u"local only", u"sent"}),
       "这些事项已经不需要删除了"},
      {ModifyAll(u"unsent"), "内部错误"},
      {ModifyAll(u"none"), "获取数据失败"},
      {Op(c.opr_user_remind_item_modify_content_and_remind, content), "事项已经不存在"},
      {ItemsOp(c.opr_user_remind_items_modify_top, {u"deleted", u"unsent"}),
       "这些事项已经不需要修改了"},
      {ItemsOp(c.opr_user_remind_items_modify_tsort, {u"none"}), "这些事项已经不需要修改了"},
      {Op(c.opr_user_remind_note_recover, recover_gone), "便签已经不存在"},
      {Op(c.opr_user_remind_note_full_modify, stranger), "内部错误"},
  };
  const size_t sent_before = standin_.server().RequestLog().size();
  Upload(30);
  for (const Case& test : cases) {
    EXPECT_EQ(RowState(test.row), RefusedState(test.why)) << test.why;
  }
  EXPECT_EQ(standin_.server().RequestLog().size(), sent_before) << "nothing is sent";
  EXPECT_EQ(ItemRow(u"local only", "1"), "") << "a delete with nothing to send drops the row";
  // The user hears of the changes lost, not of those with nothing left to send.
  const auto unsent = std::count_if(std::begin(cases), std::end(cases), [](const Case& test) {
    return !NothingLeftToSend(refusal::Stored(nbase::Utf8ToWide(test.why)));
  });
  EXPECT_EQ(recorder.balloons, std::vector<std::u16string>{nbase::FormatWideString(
                                   kUnsentChangesBalloon, static_cast<int64_t>(unsent))});
}

// Items of a note the service has go in one batch, each once; an item of a
// note made here goes with its note in the recursive request.
TEST_F(SyncUserItemUploadTest, NewRemindItemsGoUpWithWhatTheyNeed) {
  SentRemindNote(u"N", {});
  RemindItem(u"a", u"N", 1);
  RemindItem(u"b", u"N", 2);
  RemindNote(u"M");
  RemindItem(u"c", u"M", 1);
  ItemsOp(c.opr_user_remind_items_new, {u"a", u"b", u"a"});
  ItemsOp(c.opr_user_remind_items_new, {u"c"});
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  const auto batch = Sent("/api/v1/user/remind_chunks/create");
  ASSERT_EQ(batch.size(), 1u);
  EXPECT_EQ(batch[0].body.find("\"local_chunk_id\":\"a\""),
            batch[0].body.rfind("\"local_chunk_id\":\"a\""))
      << "an item listed twice is sent once";
  EXPECT_EQ(Sent("/api/v1/user/windows/remind_notes/create").size(), 1u);
  EXPECT_EQ(Raw("SELECT i.local_item_id || '|' || (i.remote_item_id != '') || '|' || "
                "(i.remote_note_id = n.remote_note_id) FROM user_remind_items i JOIN "
                "user_remind_notes n ON n.local_note_id = i.local_note_id ORDER BY 1"),
            (Strings{"a|1|1", "b|1|1", "c|1|1"}));
  EXPECT_EQ(ServiceItems(), (Strings{"item a|off|0|1", "item b|off|0|2", "item c|off|0|1"}));
}

// Changes send the rows as they are when sent; a delete success removes only
// the listed rows still deleted.
TEST_F(SyncUserItemUploadTest, RemindItemChangesSendTheRowsAndADeleteSparesRestoredItems) {
  SentRemindNote(u"N", {u"a", u"b", u"c"});
  Exec("UPDATE user_remind_items SET body='changed' WHERE local_item_id='a'");
  ModifyAll(u"a");
  Exec("UPDATE user_remind_items SET top_at=7 WHERE local_item_id='b'");
  ItemsOp(c.opr_user_remind_items_modify_top, {u"b"});
  Exec("UPDATE user_remind_items SET sort=40 WHERE local_item_id='c'");
  ItemsOp(c.opr_user_remind_items_modify_tsort, {u"c"});
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0");
  EXPECT_EQ(ServiceItems(), (Strings{"changed|off|0|3", "item b|on|7|2", "item c|off|0|40"}));

  Exec("UPDATE user_remind_items SET delete_at=9 WHERE local_item_id IN ('a', 'b')");
  const int64_t row = ItemsOp(c.opr_user_remind_items_delete, {u"a", u"b"});
  Exec("UPDATE user_remind_items SET delete_at=0 WHERE local_item_id='b'");  // restored
  Upload();
  EXPECT_EQ(RowState(row), "");
  EXPECT_EQ(ItemRow(u"b", "delete_at"), "0") << "restored before the answer, so kept";
  EXPECT_EQ(ServiceItems(), (Strings{"item b|on|7|2", "item c|off|0|40"}));
  // The deleted row goes with the download of its deletion that the answer queued.
  for (int tick = 0; tick < 5 && !ItemRow(u"a", "1").empty(); ++tick) Serve();
  EXPECT_EQ(ItemRow(u"a", "1"), "");
}

// An item deleted here whose service row holds a text this computer never
// saw (another machine's, saved before the delete went up): that text goes
// into the bin here before the row goes.
TEST_F(SyncUserItemUploadTest, AnItemsDeleteKeepsATextTheServiceHeldInTheBin) {
  SentRemindNote(u"N", {u"a", u"b"});
  Strings copies;
  SyncSession session = manager->session();
  session.keep_unsent_copy = [&](const std::u16string&, bool items, const std::u16string& id) {
    if (items) copies.push_back(ItemRow(id, "body"));
    return true;
  };
  manager->SetSession(std::move(session));
  // Downloaded before: the next lists the changes since, deletions among them.
  ASSERT_TRUE(db.SetUserItemSyncAt(c.note_type_remind, 1));
  Exec("UPDATE user_remind_items SET body='seen here' WHERE local_item_id='a'");
  Exec("UPDATE user_remind_items SET delete_at=9");
  const int64_t row = ItemsOp(c.opr_user_remind_items_delete, {u"a", u"b"});
  // Sent before (its answer lost): no catch-up goes ahead of it.
  Exec("UPDATE operations_v1 SET why_failed='sent:" + std::to_string(row) +
       "' WHERE id=" + std::to_string(row));
  Upload();
  for (int tick = 0; tick < 5 && !ItemRow(u"a", "1").empty(); ++tick) Serve();
  EXPECT_EQ(ItemRow(u"a", "1"), "");
  EXPECT_EQ(ItemRow(u"b", "1"), "");
  EXPECT_EQ(copies, Strings{"item a"}) << "b's text was seen here";
  EXPECT_EQ(ServiceItems(), Strings{});
}

// A restored note sends the items the service has not seen and pairs them
// back; a whole save sends its created, changed and removed items.
TEST_F(SyncUserItemUploadTest, ARestoredAndAWhollySavedRemindNoteReachTheService) {
  SentRemindNote(u"N", {u"kept", u"gone"});
  RemindItem(u"new", u"N", 5);
  Exec("UPDATE user_remind_items SET delete_at=9 WHERE local_item_id='gone'");
  UserRemindNoteRecoverDetails recover;
  recover.local_note_id = u"N";
  Op(c.opr_user_remind_note_recover, recover);
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0");
  const auto restored = Sent("/api/v1/user/remind_note/recover");
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_EQ(restored[0].body.find("item kept"), std::string::npos) << "only unsent items";
  EXPECT_EQ(ItemRow(u"new", "remote_item_id != ''"), "1");
  EXPECT_EQ(ItemRow(u"gone", "1"), "") << "the note's deleted items go for good";

  RemindItem(u"added", u"N", 6);
  Exec("UPDATE user_remind_items SET body='edited' WHERE local_item_id='kept'");
  Exec("UPDATE user_remind_items SET delete_at=9 WHERE local_item_id='new'");
  Exec("UPDATE user_remind_notes SET title='saved'");
  UserRemindNoteFullModifyDetails save;
  UserRemindItemRecord row;
  ASSERT_TRUE(db.GetUserRemindNote(u"N", &save.note, true));
  ASSERT_TRUE(db.GetUserRemindItem(u"added", &row, true));
  save.created_items = {row};
  ASSERT_TRUE(db.GetUserRemindItem(u"kept", &row, true));
  save.modified_items = {row};
  save.deleted_local_item_ids = {u"new", u"missing"};
  Op(c.opr_user_remind_note_full_modify, save);
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  EXPECT_EQ(ItemRow(u"added", "remote_item_id != ''"), "1");
  EXPECT_EQ(ItemRow(u"new", "delete_at"), "9") << "a deleted item's row stays for its delete";
  EXPECT_EQ(ServiceItems(), (Strings{"edited|off|0|2", "item added|off|0|6", "item gone|off|0|1"}))
      << "an item deleted here without its own delete row stays on the service";
}

// A restore whose answer is lost after the service made its items, one of
// them deleted here before the retry: the retry sends the items of the first
// send in their order, so each takes its id from the answer the service
// stored, and the deletion goes up after it.
TEST_F(SyncUserItemUploadTest, ARestoreSentAgainPairsTheItemsOfItsFirstSend) {
  SentRemindNote(u"N", {u"kept"});
  RemindItem(u"a", u"N", 2);
  RemindItem(u"b", u"N", 3);
  UserRemindNoteRecoverDetails recover;
  recover.local_note_id = u"N";
  Op(c.opr_user_remind_note_recover, recover);
  standin::Fault lost;
  lost.path = "/api/v1/user/remind_note/recover";
  lost.after_handler = true;
  standin_.server().AddFault(lost);
  for (int i = 0; i < 5 && Sent("/api/v1/user/remind_note/recover").empty(); ++i) Serve();
  ASSERT_EQ(Sent("/api/v1/user/remind_note/recover").size(), 1u);
  Exec("UPDATE user_remind_items SET delete_at=9 WHERE local_item_id='b'");
  ItemsOp(c.opr_user_remind_items_delete, {u"b"});
  Upload();
  EXPECT_EQ(Count("operations_v1"), "0")
      << ::testing::PrintToString(Raw("SELECT operation || why_failed FROM operations_v1"));
  EXPECT_EQ(ItemRow(u"a", "remote_item_id != ''"), "1");
  EXPECT_EQ(ServiceItems(), (Strings{"item a|off|0|2", "item kept|off|0|1"}));
}

// Several folder changes of one step go in one request; a created folder
// takes the service's id. A batch left with nothing to send is done.
TEST_F(SyncUserItemUploadTest, AFolderBatchSendsItsFourKindsOfChange) {
  Folders({Folder(u"B"), Folder(u"C"), Folder(u"D")});
  for (const char16_t* id : {u"B", u"C", u"D"}) {
    FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, id);
  }
  Upload();
  std::vector<UserFolderRecord> rows;
  ASSERT_TRUE(db.GetUserFolders(&rows, true));
  rows.push_back(Folder(u"A", u"B"));
  for (auto& row : rows) {
    if (row.local_folder_id == u"B") row.folder_name = u"renamed";
    if (row.local_folder_id == u"C" || row.local_folder_id == u"D") row.delete_at = 9;
  }
  ASSERT_TRUE(db.ClearUserFolders(rows));
  UserFoldersOpsDetails ops;
  ops.created_folders = {Folder(u"A")};
  ops.modified_folders = {Folder(u"B")};
  ops.deleted_local_folder_ids = {u"C"};
  ops.disband_local_folder_ids = {u"D"};
  const int64_t row = Op(c.opr_user_folders_ops, ops);
  UserFoldersOpsDetails unsent;
  unsent.deleted_local_folder_ids = {u"nowhere"};
  const int64_t refused = Op(c.opr_user_folders_ops, unsent);
  Upload();
  EXPECT_EQ(RowState(row), "");
  EXPECT_EQ(RowState(refused), "") << "naming only a folder gone from here, it has nothing to send";
  EXPECT_EQ(Sent("/api/v1/user/folders/ops").size(), 1u);
  EXPECT_EQ(Raw("SELECT remote_folder_id != '' FROM user_folders WHERE local_folder_id='A'"),
            Strings{"1"});
  EXPECT_EQ(ServiceFolders(), (Strings{"f A|renamed", "renamed|"}));
}

}  // namespace
}  // namespace zettrapad::test
