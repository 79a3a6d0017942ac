// A download whose listing comes in pages, against the stand-in: its pages
// come one after another, ahead of what was queued behind it.
#include <map>

#include "src/module/client/item_clients.h"
#include "tests/src/module/sync/sync_user_upload_fixture.h"

namespace zettrapad::test {
namespace {

using PagedDownloadTest = SyncUserUploadTest;

// Another computer deletes a remind note whose item this one holds live with
// nothing of it waiting, after other notes changed; here a catch-up runs
// ahead of a pushed pull, the notes' listing in two pages (the delete on the
// second) and the items' download queued behind it. The note's copy in the
// bin is taken while its item is still here: the items' download, which
// takes the item with the note's delete and keeps no copy of it, comes after
// the last page.
TEST_F(PagedDownloadTest, ANoteDeletedElsewhereOnALaterPageGoesIntoTheBinWithItsItems) {
  SentRemindNote(u"N", {u"a"});
  SentRemindNote(u"M", {u"m"});
  SentRemindNote(u"P", {});
  for (int i = 0; i < 10 && !(manager->DownloadKeys(false).empty() &&
                              manager->DownloadKeys(true).empty() && manager->task_count() == 0);
       ++i) {
    Serve();
  }
  Strings copies;
  SyncSession session = manager->session();
  session.keep_unsent_copy = [&](const std::u16string&, bool items, const std::u16string& id) {
    if (items) return true;
    std::string held = nbase::WideToUtf8(id) + ":";
    for (const std::string& body :
         Raw("SELECT body FROM user_remind_items WHERE delete_at=0 AND local_note_id='" +
             nbase::WideToUtf8(id) + "'")) {
      held += " " + body;
    }
    copies.push_back(held);
    return true;
  };
  manager->SetSession(std::move(session));

  // The other computer deletes N, the service its item with it.
  sessions_.push_back(nbase::Utf8ToWide(standin_.server().SeedSession("u1")));
  PostUserRemindNoteDeleteRequest gone;
  gone.note_id = nbase::Utf8ToWide(
      Raw("SELECT remote_note_id FROM user_remind_notes WHERE local_note_id='N'").at(0));
  ASSERT_EQ(testing::Call(ApiClientForUserRemindNote::GetInstance(),
                          &ApiClientForUserRemindNote::PostUserRemindNoteDelete,
                          As(static_cast<int>(sessions_.size()) - 1, gone))
                .code,
            u"OperationSuccess");

  // Listed since before the three notes were made: M and P on the first page.
  standin_.server().state().SetDefaultPageSize(2);
  ASSERT_TRUE(db.SetUserNoteSyncAt(c.note_type_remind, 1));
  ASSERT_TRUE(db.SetUserItemSyncAt(c.note_type_remind, 1));
  standin_.server().ClearRequestLog();
  Exec("UPDATE user_remind_items SET delete_at=9 WHERE local_item_id='m'");
  UserItemsDeleteDetails deleted_here;
  deleted_here.local_item_ids = {u"m"};
  const int64_t row = Op(c.opr_user_remind_items_delete, deleted_here);
  Exec(R"(UPDATE operations_v1 SET related_object_opr_infos='{"opr_infos":[{"obj_type":6,)"
       R"("obj_id":"m","opr_type":2}]}' WHERE id=)" +
       std::to_string(row));
  manager->PullUserNotes(c.note_type_normal);  // a pushed pull, queued
  Upload();
  for (int i = 0; i < 10 && Raw("SELECT 1 FROM user_remind_notes WHERE local_note_id='N' AND "
                                "delete_at=0") == Strings{"1"};
       ++i) {
    Serve();
  }
  Strings listed;
  for (const auto& request : standin_.server().RequestLog()) {
    const std::string path = request.path.substr(0, request.path.find('?'));
    if (path.starts_with("/api/v1/user/recent_remind")) listed.push_back(path);
  }
  std::sort(listed.begin(), listed.end());
  ASSERT_EQ(listed,
            (Strings{"/api/v1/user/recent_remind_chunks", "/api/v1/user/recent_remind_notes",
                     "/api/v1/user/recent_remind_notes"}))
      << "the catch-up's own downloads, the notes' in two pages";
  EXPECT_EQ(copies, Strings{"N: item a"});
  EXPECT_EQ(Raw("SELECT count(*) FROM user_remind_items WHERE delete_at=0 AND local_note_id='N'"),
            Strings{"0"});
}

// Another computer deletes a remind note, the service its item with it,
// while the item is live here with nothing of it waiting; here a folder's
// delete waits, whose catch-up fetches the items before the notes. The
// items' download takes the item with no copy of it, as it takes an item
// deleted alone; when the notes' download then deletes the note, the item
// goes into the note's bin entry beside the copy taken from the rows.
TEST_F(PagedDownloadTest, ANoteDeletedElsewhereMetByAFolderDeletesCatchUpKeepsItsItemsInTheBin) {
  Folders({Folder(u"F")});
  FolderOp<UserFolderNewDetails>(c.opr_user_folder_new, u"F");
  Upload();
  SentRemindNote(u"N", {u"a"});
  SentRemindNote(u"M", {u"m"});
  for (int i = 0; i < 10 && !(manager->DownloadKeys(false).empty() &&
                              manager->DownloadKeys(true).empty() && manager->task_count() == 0);
       ++i) {
    Serve();
  }
  const std::string remote_n =
      Raw("SELECT remote_note_id FROM user_remind_notes WHERE local_note_id='N'").at(0);
  // What the bin would hold of each note: its copy's live items, then the
  // items handed to its entry.
  std::map<std::string, Strings> entries;
  SyncSession session = manager->session();
  session.keep_unsent_copy = [&](const std::u16string&, bool items, const std::u16string& id) {
    if (items) return true;
    Strings& held = entries[nbase::WideToUtf8(id)];
    for (const std::string& body :
         Raw("SELECT body FROM user_remind_items WHERE delete_at=0 AND local_note_id='" +
             nbase::WideToUtf8(id) + "'")) {
      held.push_back(body);
    }
    return true;
  };
  session.keep_item_in_note_entry = [&](const std::u16string&, const std::u16string& remote,
                                        const std::u16string& json) {
    UserRemindItemRecord item;
    if (nbase::WideToUtf8(remote) != remote_n || !ReadJsonText(json, item)) return false;
    entries["N"].push_back(nbase::WideToUtf8(item.content));
    return true;
  };
  manager->SetSession(std::move(session));

  // The other computer deletes N, the service its item with it.
  sessions_.push_back(nbase::Utf8ToWide(standin_.server().SeedSession("u1")));
  PostUserRemindNoteDeleteRequest gone;
  gone.note_id = nbase::Utf8ToWide(remote_n);
  ASSERT_EQ(testing::Call(ApiClientForUserRemindNote::GetInstance(),
                          &ApiClientForUserRemindNote::PostUserRemindNoteDelete,
                          As(static_cast<int>(sessions_.size()) - 1, gone))
                .code,
            u"OperationSuccess");

  ASSERT_TRUE(db.SetUserNoteSyncAt(c.note_type_remind, 1));
  ASSERT_TRUE(db.SetUserItemSyncAt(c.note_type_remind, 1));
  standin_.server().ClearRequestLog();
  Exec("UPDATE user_folders SET delete_at=9 WHERE local_folder_id='F'");
  const int64_t remove = FolderOp<UserFolderDeleteDetails>(c.opr_user_folder_delete, u"F");
  Exec(R"(UPDATE operations_v1 SET related_object_opr_infos='{"opr_infos":[{"obj_type":1,)"
       R"("obj_id":"F","opr_type":2}]}' WHERE id=)" +
       std::to_string(remove));
  Upload();
  for (int i = 0; i < 10 && Raw("SELECT 1 FROM user_remind_notes WHERE local_note_id='N' AND "
                                "delete_at=0") == Strings{"1"};
       ++i) {
    Serve();
  }
  for (int i = 0; i < 10 && manager->task_count() > 0; ++i) Serve();
  EXPECT_EQ(RowState(remove), "");
  Strings listed;
  for (const auto& request : standin_.server().RequestLog()) {
    const std::string path = request.path.substr(0, request.path.find('?'));
    if (path.starts_with("/api/v1/user/recent_remind")) listed.push_back(path);
  }
  ASSERT_EQ(listed,
            (Strings{"/api/v1/user/recent_remind_chunks", "/api/v1/user/recent_remind_notes"}))
      << "the catch-up's own downloads, the items first";
  EXPECT_EQ(entries, (std::map<std::string, Strings>{{"N", {"item a"}}}));
  EXPECT_EQ(Raw("SELECT count(*) FROM user_remind_items WHERE delete_at=0 AND local_note_id='N'"),
            Strings{"0"});
  EXPECT_EQ(Raw("SELECT count(*) FROM user_remind_items WHERE delete_at=0 AND local_note_id='M'"),
            Strings{"1"})
      << "an item of a note that stays is not touched";
}

}  // namespace
}  // namespace zettrapad::test
