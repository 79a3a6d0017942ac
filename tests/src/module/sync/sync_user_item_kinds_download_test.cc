// The time-axis and to-do downloads: the step's choice between "all" and
// "recent", a time-axis note's item order, items of notes not stored yet,
// reminder and axis times computed at download, and a to-do item's text being
// edited here, which a download and a waiting change both keep.
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/client/account_records.h"
#include "src/module/db/records/operation_infos.h"
#include "src/module/sync/sync_manager.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/sync/sync_test_fixture.h"

namespace zettrapad::test {
namespace {

using Keys = std::vector<std::u16string>;
using M = SyncManager;

// Checks the time-axis and to-do downloads and the account data in two ways. The first test queues
// a pull step and reads back the key of the request it leads to; the others hand finished
// responses to the manager's handlers and read the stored rows from the database. Rows stored
// beforehand stand for what this machine already has. The completions add to |oks|, so a list of
// one true means that the download ended once and succeeded.
class SyncUserItemKindsDownloadTest : public SyncTest {
 protected:
  template <class Kind>
  void FeedAll(std::vector<typename Kind::AllWire> rows) {
    // The request is empty and |more| is left unset, so the page counts as both the first and the
    // last one. The completion has therefore run when this returns.
    typename Kind::AllResponse response;
    response.code = u"OperationSuccess";
    Kind::Rows(response) = std::move(rows);
    manager->SyncUserKindUtils<Kind>::ApplyAllPage(
        {}, response, [this](bool ok, const DownloadSyncCompletedDatas&) { oks.push_back(ok); },
        params);
  }
  // The desktop popup is on, so a reminder time of 0 in a test comes from the date and not from a
  // lack of channels.
  static APIResponseUserTimeAxisItemInfo AxisItem(const std::u16string& id,
                                                  const std::u16string& note, int64_t year,
                                                  int64_t month, int64_t day) {
    APIResponseUserTimeAxisItemInfo item;
    item.chunk_id = id;
    item.note_id = note;
    item.content = u"axis " + id;
    item.remind_sms = item.remind_mobile_popup = u"off";
    item.remind_desktop_popup = u"on";
    item.remind_year = year;
    item.remind_month = month;
    item.remind_day = day;
    item.remind_hour = 9;
    return item;
  }
  // With all three channels off no reminder time is computed, so a stored one goes back to 0. The
  // text carries the id, as in "service R2", which tells a downloaded text from one typed here.
  static APIResponseUserTodoItemInfo TodoItem(const std::u16string& id, const std::u16string& note,
                                              int64_t update_at = 1) {
    APIResponseUserTodoItemInfo item;
    item.chunk_id = id;
    item.note_id = note;
    item.content = u"service " + id;
    item.notify_sms = item.notify_desktop_popup = item.notify_mobile_popup = u"off";
    item.creater_username = u"maker";
    item.creater_fuzzy_username = u"m***r";
    item.doer_username = u"doer";
    item.doer_fuzzy_username = u"d***r";
    item.update_at = update_at;
    return item;
  }
  void Pending(int32_t obj_type, const std::u16string& local_id) {
    AddRow(u"{}", u"some_op");
    // Attaches the change to the row just added, which has the largest id. The object is named by
    // its type and its local id, not by the service's id.
    Exec("UPDATE operations_v1 SET related_object_opr_infos='" +
         nbase::WideToUtf8(OperationInfosToJson({{obj_type, local_id, 1}})) +
         "' WHERE id=(SELECT max(id) FROM operations_v1)");
  }
  UserTodoItemRecord StoredTodoItem(const std::u16string& local) {
    UserTodoItemRecord row;
    EXPECT_TRUE(db.GetUserTodoItem(local, &row, true)) << nbase::WideToUtf8(local);
    return row;
  }

  const DownloadSynParams params{true, false, true};
  std::vector<bool> oks;
};

TEST_F(SyncUserItemKindsDownloadTest, AStepAsksForEveryRowUntilItsKindHasASyncTime) {
  struct Case {
    M::eSyncStepName step;
    bool items;
    const char16_t* note_type;
    int64_t sync_at;
    const char16_t* key;
  };
  // A time of 0 or -1 counts as none and asks for every row, whereas 3 or 50 asks for the recent
  // ones. The account data step has a key of its own with neither prefix.
  const Case cases[] = {
      {M::SyncUserTimeAxisNotes, false, u"timeline_note", 0, u"all_user_timeaxis_notes_me"},
      {M::SyncUserTimeAxisItems, true, u"timeline_note", 50, u"recent_user_timeaxis_items_me"},
      {M::SyncUserTodoNotes, false, u"todo_note", 0, u"all_user_todo_notes_me"},
      {M::SyncUserTodoNotes, false, u"todo_note", 3, u"recent_user_todo_notes_me"},
      {M::SyncUserTodoItems, true, u"todo_note", -1, u"all_user_todo_items_me"},
      {M::SyncUserTodoItems, true, u"todo_note", 3, u"recent_user_todo_items_me"},
      {M::SyncUserData, false, u"todo_note", 0, u"user_info_me"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.items ? db.SetUserItemSyncAt(c.note_type, c.sync_at)
                        : db.SetUserNoteSyncAt(c.note_type, c.sync_at));
    manager->AddPullStep({c.step, false, {}}, {}, false);
    EXPECT_EQ(manager->DownloadKeys(true), Keys{c.key}) << c.step << " at " << c.sync_at;
    // Without this the key of the case before would still wait, and the next case would find two
    // keys instead of one.
    manager->ResetQueues();
  }
}

TEST_F(SyncUserItemKindsDownloadTest,
       ANewTimeAxisNoteShowsItsLatestItemFirstAndAStoredOneKeepsItsOrder) {
  APIResponseUserTimeAxisNoteInfo fresh;
  fresh.note_id = u"R1";
  fresh.update_at = 4;
  APIResponseUserTimeAxisNoteInfo known = fresh;
  known.note_id = u"R2";
  // Built from the same service row that the download brings, then given its own local id and
  // order. "off" differs from what a new note gets, which makes an overwrite visible.
  UserTimeAxisNoteRecord stored = UserTimeAxisNoteKind::FromApi(known, 0);
  stored.local_note_id = u"L2";
  stored.reversed = u"off";
  ASSERT_TRUE(db.SaveUserTimeAxisNotesFromServer({stored}, {}, {}));
  FeedAll<UserTimeAxisNoteKind>({fresh, known});
  ASSERT_EQ(oks, std::vector<bool>{true});
  UserTimeAxisNoteRecord row;
  ASSERT_TRUE(db.GetUserTimeAxisNote(u"R1", &row, true));
  EXPECT_EQ(row.reversed, u"on");
  ASSERT_TRUE(db.GetUserTimeAxisNote(u"L2", &row, true));
  EXPECT_EQ(row.reversed, u"off");
  int64_t sync_at = 0;
  ASSERT_TRUE(db.GetUserNoteSyncAt(u"timeline_note", &sync_at));
  EXPECT_EQ(sync_at, 4);
}

// The axis time is the item's date; a reminder only when that date is valid
// and still to come.
TEST_F(SyncUserItemKindsDownloadTest, TimeAxisItemsTakeTheirTimesFromTheirDates) {
  // One date gone by, one to come and one that does not exist. No note RN is stored, so the items
  // have no local note to be matched with.
  FeedAll<UserTimeAxisItemKind>({AxisItem(u"past", u"RN", 2001, 5, 6),
                                 AxisItem(u"coming", u"RN", 2100, 1, 2),
                                 AxisItem(u"bad", u"RN", 2100, 4, 31)});
  ASSERT_EQ(oks, std::vector<bool>{true});
  UserTimeAxisItemRecord row;
  ASSERT_TRUE(db.GetUserTimeAxisItem(u"past", &row, true));
  EXPECT_EQ(row.local_note_id, u"RN") << "the note's own id until it is stored";
  EXPECT_EQ(row.next_remind_at, 0);
  EXPECT_GT(row.complete_at, 0) << "the item keeps its place on the axis";
  ASSERT_TRUE(db.GetUserTimeAxisItem(u"coming", &row, true));
  // For 2 January 2100 at 9 the reminder falls on the axis time itself, so both fields hold one
  // value.
  EXPECT_EQ(row.next_remind_at, row.complete_at);
  EXPECT_GT(row.next_remind_at, GetCurrentSeconds());
  ASSERT_TRUE(db.GetUserTimeAxisItem(u"bad", &row, true));
  EXPECT_EQ(row.next_remind_at, 0) << "31 April";
}

TEST_F(SyncUserItemKindsDownloadTest, ToDoItemsKeepALocalEditAndTakeTheServicesNames) {
  UserTodoNoteRecord note = UserTodoNoteKind::FromApi({}, 0);
  note.local_note_id = u"LN";
  note.remote_note_id = u"RN";
  ASSERT_TRUE(db.SaveUserTodoNotesFromServer({note}, {}, {}));
  UserTodoItemRecord edited = UserTodoItemKind::FromApi(TodoItem(u"R2", u"RN"), 0);
  edited.local_item_id = u"L2";
  edited.local_note_id = u"LN";
  edited.content = u"typed here";
  // A filled |original_content| marks a text being edited here, with the service's text kept
  // beside the typed one. The download replaces "before" with "service R2" and leaves "typed
  // here".
  edited.original_content = u"before";
  edited.next_remind_at = 99;
  edited.delete_at = 7;
  ASSERT_TRUE(db.SaveUserTodoItemsFromServer({edited}, {}, {}));
  // Taken just before the download and in microseconds like the save time, which has to be set by
  // the download.
  const int64_t before = GetCurrentTimeMicros();
  FeedAll<UserTodoItemKind>({TodoItem(u"R1", u""), TodoItem(u"R2", u"RN")});
  ASSERT_EQ(oks, std::vector<bool>{true});

  const UserTodoItemRecord loose = StoredTodoItem(u"R1");
  EXPECT_EQ(loose.local_note_id, u"") << "an item of no note stays of none";
  EXPECT_EQ(loose.creater_username, u"maker");
  EXPECT_EQ(loose.doer_username, u"doer");
  EXPECT_EQ(loose.original_content, u"");
  EXPECT_EQ(loose.original_content_save_at, 0);
  const UserTodoItemRecord kept = StoredTodoItem(u"L2");
  EXPECT_EQ(kept.local_note_id, u"LN");
  EXPECT_EQ(kept.content, u"typed here");
  EXPECT_EQ(kept.original_content, u"service R2");
  EXPECT_GE(kept.original_content_save_at, before);
  EXPECT_EQ(kept.delete_at, 0) << "no waiting row carries its delete: the service's row is live";
  EXPECT_EQ(kept.next_remind_at, 0) << "computed again: no channel is on";
}

// A waiting change of the item wins over the download; a record repeated
// across pages is kept once, the newest.
TEST_F(SyncUserItemKindsDownloadTest, AWaitingToDoChangeWinsAndARepeatedRecordIsKeptOnce) {
  // No local id is set, so the record is stored under R1, the id that the waiting change and the
  // lookups below use.
  UserTodoItemRecord pending = UserTodoItemKind::FromApi(TodoItem(u"R1", u""), 0);
  pending.content = u"waiting edit";
  ASSERT_TRUE(db.SaveUserTodoItemsFromServer({pending}, {}, {}));
  Pending(4, u"R1");
  GetUserTodoChunksResponse first;
  first.code = u"OperationSuccess";
  first.more = u"on";
  first.next_cursor = u"c2";
  first.chunks = {TodoItem(u"R1", u"", 5), TodoItem(u"R2", u"", 9)};
  // Copied for the code, then given its own rows. "off" makes it the last page, at which the rows
  // of both pages are written.
  GetUserTodoChunksResponse second = first;
  second.more = u"off";
  auto older = TodoItem(u"R2", u"", 3);
  older.content = u"older";
  // R2 comes again with the time 3 after 9, so the first page's row stays although this one
  // arrived later.
  second.chunks = {older};
  auto record = [this](bool ok, const DownloadSyncCompletedDatas&) { oks.push_back(ok); };
  GetUserTodoChunksRequest request;
  manager->SyncUserKindUtils<UserTodoItemKind>::ApplyAllPage(request, first, record, params);
  // The cursor handed out by the first page marks this as a following page; an empty one would
  // start over and drop the rows gathered so far.
  request.cursor = u"c2";
  manager->SyncUserKindUtils<UserTodoItemKind>::ApplyAllPage(request, second, record, params);
  ASSERT_EQ(oks, std::vector<bool>{true});
  EXPECT_EQ(StoredTodoItem(u"R1").content, u"waiting edit");
  EXPECT_EQ(StoredTodoItem(u"R2").content, u"service R2");
  // Below the row left for the waiting change.
  int64_t sync_at = 0;
  ASSERT_TRUE(db.GetUserItemSyncAt(u"todo_note", &sync_at));
  // R1 came with 5 and was left, so the time is 4 and not the 9 of R2.
  EXPECT_EQ(sync_at, 4);
}

TEST_F(SyncUserItemKindsDownloadTest, AccountDataTakesTheSettingsButNotAnotherAccounts) {
  std::vector<std::u16string> applied;
  // Changes one callback on a copy of the session, so the user id that the answers are checked
  // against stays "me".
  SyncSession session = manager->session();
  session.apply_user_info = [&applied](const APIUserInfo& user) {
    applied.push_back(user.user_id);
  };
  manager->SetSession(std::move(session));
  PersonalRecord personal;
  ASSERT_TRUE(db.GetPersonal(&personal));
  // Set before the download to show that the settings are merged into the stored record and that
  // this field is not replaced.
  personal.expand_onoff = u"off";
  ASSERT_TRUE(db.UpdatePersonal(personal));
  GetUserResponse mine;
  mine.code = u"OperationSuccess";
  mine.user_info.user_id = u"me";
  mine.user_info.priority_setting.ui_name = u"urgent";
  mine.user_info.today_todo_setting.theme = u"green";
  mine.user_info.default_folder_setting.folder_name = u"inbox";
  std::vector<DownloadSyncCompletedDatas> datas;
  auto record = [&](bool ok, const DownloadSyncCompletedDatas& data) {
    oks.push_back(ok);
    datas.push_back(data);
  };
  manager->ApplyGetUserResponse(mine, record, params);
  // The same answer for another user and with another name. It must be refused before anything is
  // stored, or "not mine" would take the place of "urgent".
  GetUserResponse other = mine;
  other.user_info.user_id = u"someone else";
  other.user_info.priority_setting.ui_name = u"not mine";
  manager->ApplyGetUserResponse(other, record, params);

  ASSERT_EQ(oks, (std::vector<bool>{true, false}));
  ASSERT_TRUE(db.GetPersonal(&personal));
  EXPECT_EQ(personal.ui_name, u"urgent");
  EXPECT_EQ(personal.today_todo_theme, u"green");
  // Lists the service has no look for keep theirs (here the new row's).
  EXPECT_EQ(personal.default_todo_theme, u"theme6");
  EXPECT_EQ(personal.done_todo_theme, u"theme3");
  EXPECT_EQ(personal.default_folder_name, u"inbox");
  EXPECT_EQ(personal.expand_onoff, u"off") << "the local expand state stays";
  EXPECT_EQ(applied, std::vector<std::u16string>{u"me"});
  EXPECT_TRUE(datas[0].user_changed);
  ASSERT_EQ(datas[0].notes.size(), 5u);
  EXPECT_EQ(datas[0].notes[0].virtual_note.virtual_key, u"today");
  // The refusal is logged as well: the message says that the service returned data that is not the
  // current account's.
  EXPECT_NE(AllLines().find("服务返回的不是当前账号的数据"), std::string::npos);
}

}  // namespace
}  // namespace zettrapad::test
