// What single personal kinds add to the download template: the step's choice
// between "all" and "recent", a new normal note's defaults and the local side a
// stored one keeps, remind items mapped to their local notes with reminder
// times computed afresh, and the folder download.
#include <string>
#include <type_traits>
#include <vector>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/db/records/operation_infos.h"
#include "src/module/sync/sync_manager.h"
#include "src/tool/time/local_time.h"
#include "tests/src/module/sync/folder_download_fixture.h"

namespace zettrapad::test {
namespace {

using Keys = std::vector<std::u16string>;
using Strings = std::vector<std::string>;
using M = SyncManager;

class SyncUserKindsTest : public FolderDownloadTest {
 protected:
  template <class Kind>
  void FeedAll(std::vector<typename Kind::AllWire> rows) {
    typename Kind::AllResponse response;
    response.code = u"OperationSuccess";
    Kind::Rows(response) = std::move(rows);
    manager->SyncUserKindUtils<Kind>::ApplyAllPage({}, response, Recorder(), params);
  }
};

TEST_F(SyncUserKindsTest, AStepAsksForEveryRowUntilItsKindHasASyncTime) {
  struct Case {
    M::eSyncStepName step;
    bool items;
    const char16_t* note_type;
    int64_t sync_at;
    const char16_t* key;
  };
  const Case cases[] = {
      {M::SyncUserCommonNotes, false, u"normal_note", 0, u"all_user_common_notes_me"},
      {M::SyncUserCommonNotes, false, u"normal_note", -1, u"all_user_common_notes_me"},
      {M::SyncUserCommonNotes, false, u"normal_note", 7, u"recent_user_common_notes_me"},
      {M::SyncUserRemindNotes, false, u"remind_note", 0, u"all_user_remind_notes_me"},
      {M::SyncUserRemindNotes, false, u"remind_note", 7, u"recent_user_remind_notes_me"},
      {M::SyncUserRemindItems, true, u"remind_note", 0, u"all_user_remind_items_me"},
      {M::SyncUserRemindItems, true, u"remind_note", 7, u"recent_user_remind_items_me"},
      {M::SyncUserFolders, false, u"normal_note", 7, u"user_folders_me"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.items ? db.SetUserItemSyncAt(c.note_type, c.sync_at)
                        : db.SetUserNoteSyncAt(c.note_type, c.sync_at));
    manager->AddPullStep({c.step, false, {}}, {}, false);
    EXPECT_EQ(manager->DownloadKeys(true), Keys{c.key}) << c.step << " at " << c.sync_at;
    manager->ResetQueues();
  }
}

// A kind's word in the service's paths and keys is its kind key in the kind
// table: the traits name it themselves, as a literal the paths are built of.
template <class Traits>
void ExpectWireWordIsKindKey() {
  EXPECT_EQ(std::u16string(Traits::kNoteType), Traits::Key()) << nbase::WideToUtf8(Traits::kAllKey);
}

TEST_F(SyncUserKindsTest, EachKindsWireWordIsItsKindKey) {
  []<class... Traits>(std::type_identity<Traits>...) { (ExpectWireWordIsKindKey<Traits>(), ...); }(
      std::type_identity<UserCommonNoteTraits>{}, std::type_identity<UserTodoNoteTraits>{},
      std::type_identity<UserTodoItemTraits>{}, std::type_identity<UserRemindNoteTraits>{},
      std::type_identity<UserRemindItemTraits>{}, std::type_identity<UserTimeAxisNoteTraits>{},
      std::type_identity<UserTimeAxisItemTraits>{}, std::type_identity<TeamCommonNoteKind>{},
      std::type_identity<TeamTodoNoteTraits>{}, std::type_identity<TeamTodoItemTraits>{},
      std::type_identity<TeamRemindNoteTraits>{}, std::type_identity<TeamRemindItemTraits>{},
      std::type_identity<TeamTimeAxisNoteTraits>{}, std::type_identity<TeamTimeAxisItemTraits>{});
}

// Listing every row again would never show a row sent from here and deleted
// elsewhere meanwhile as deleted: only the recent listing holds deletes.
TEST_F(SyncUserKindsTest, AFullListingWithNoRowsStillGivesTheKindASyncTime) {
  ASSERT_TRUE(db.SetUserItemSyncAt(u"remind_note", 0));
  FeedAll<UserRemindItemKind>({});
  ASSERT_EQ(oks, std::vector<bool>{true});
  manager->AddPullStep({M::SyncUserRemindItems, false, {}}, {}, false);
  EXPECT_EQ(manager->DownloadKeys(true), Keys{u"recent_user_remind_items_me"});
}

TEST_F(SyncUserKindsTest, ANewNormalNoteOpensWithDefaultsAndAStoredOneKeepsItsLocalSide) {
  APIResponseUserCommonNoteInfo fresh;
  fresh.note_id = u"R1";
  fresh.folder_id = u"F9";
  fresh.content = u"service";
  fresh.local_at = 3;
  fresh.fold_at = 77;
  fresh.privacy = u"on";
  fresh.update_at = 10;
  APIResponseUserCommonNoteInfo known = fresh;
  known.note_id = u"R2";
  known.folder_id = u"F1";
  UserNormalNoteRecord stored = UserCommonNoteKind::FromApi(known, 0);
  stored.local_note_id = u"L2";
  stored.pos_left = 5;
  stored.pos_width = 600;
  stored.fixed = u"on";
  stored.local_sort = 42;
  stored.local_at = 99;
  stored.vscroll_pos = 12;
  stored.content = u"local edit";
  stored.original_content = u"before";
  ASSERT_TRUE(db.SaveUserNormalNotesFromServer({stored}, {}, {}));
  ASSERT_TRUE(db.ClearUserFolders({LocalFolder(u"LF1", u"F1", u"")}));

  FeedAll<UserCommonNoteKind>({fresh, known});
  ASSERT_EQ(oks, std::vector<bool>{true});
  const std::string x = std::to_string(gAppConstants->note_form_default_x);
  const std::string y = std::to_string(gAppConstants->note_form_default_y);
  EXPECT_EQ(
      Raw("SELECT local_note_id || '|' || local_folder_id || '|' || remote_folder_id || '|' || "
          "body || '|' || original_content || '|' || (original_content_save_at > 0) || '|' || "
          "local_at || '|' || privacy || '|' || user_id || '|' || pos_left || '|' || pos_top || "
          "'|' || pos_width || '|' || pos_height || '|' || edge_hide || '|' || fixed || '|' || "
          "single_show || '|' || local_sort || '|' || vscroll_pos FROM user_normal_notes "
          "ORDER BY 1"),
      (Strings{"L2|LF1|F1|local edit|service|1|99|on|me|5|" + y + "|600|540|auto|on|off|42|12",
               "R1|F9|F9|service||0|3|on|me|" + x + "|" + y + "|470|540|auto|off|off|77|0"}));
}

TEST_F(SyncUserKindsTest, RemindItemsGoToTheirLocalNotesWithRemindTimesComputedNow) {
  UserRemindNoteRecord note = UserRemindNoteKind::FromApi({}, 0);
  note.local_note_id = u"LN";
  note.remote_note_id = u"RN";
  ASSERT_TRUE(db.SaveUserRemindNotesFromServer({note}, {}, {}));
  auto item = [](const std::u16string& id, const std::u16string& note_id, bool on) {
    APIResponseUserRemindItemInfo wire;
    wire.chunk_id = id;
    wire.note_id = note_id;
    const std::u16string channel = on ? u"on" : u"off";
    wire.remind_sms = wire.remind_mobile_popup = u"off";
    wire.remind_desktop_popup = channel;
    wire.remind_pattern = u"once";
    wire.remind_year = 2100;
    wire.remind_month = 1;
    wire.remind_day = 1;
    wire.remind_hour = 9;
    return wire;
  };
  UserRemindItemRecord stored = UserRemindItemKind::FromApi(item(u"R3", u"RN", true), 0);
  stored.local_item_id = u"L3";
  stored.next_remind_at = 1;
  ASSERT_TRUE(db.SaveUserRemindItemsFromServer({stored}, {}, {}));

  FeedAll<UserRemindItemKind>(
      {item(u"R1", u"RN", true), item(u"R2", u"elsewhere", false), item(u"R3", u"RN", true)});
  ASSERT_EQ(oks, std::vector<bool>{true});
  EXPECT_EQ(Raw("SELECT local_item_id || '|' || local_note_id || '|' || remote_note_id || '|' || "
                "(next_remind_at > " +
                std::to_string(GetCurrentSeconds()) + ") FROM user_remind_items ORDER BY 1"),
            (Strings{"L3|LN|RN|1", "R1|LN|RN|1", "R2|elsewhere|elsewhere|0"}));
  ASSERT_EQ(datas[0].items.size(), 3u);
  EXPECT_EQ(datas[0].items[0].note_type, u"remind_note");
  EXPECT_FALSE(datas[0].items[0].item.is_team);
}

// An item that comes down again with the reminder stored here keeps the time
// this computer left it: a one-time reminder given here (none left) is not
// due again; one whose reminder was changed elsewhere takes the new time.
TEST_F(SyncUserKindsTest, ARemindItemDownloadedAgainKeepsAReminderGivenHere) {
  UserRemindNoteRecord note = UserRemindNoteKind::FromApi({}, 0);
  note.local_note_id = u"LN";
  note.remote_note_id = u"RN";
  ASSERT_TRUE(db.SaveUserRemindNotesFromServer({note}, {}, {}));
  auto item = [](const std::u16string& id, int hour) {
    APIResponseUserRemindItemInfo wire;
    wire.chunk_id = id;
    wire.note_id = u"RN";
    wire.remind_sms = wire.remind_mobile_popup = u"off";
    wire.remind_desktop_popup = u"on";
    wire.remind_pattern = u"once";
    wire.remind_year = 2100;
    wire.remind_month = 1;
    wire.remind_day = 1;
    wire.remind_hour = hour;
    return wire;
  };
  std::vector<UserRemindItemRecord> stored;
  for (const char16_t* id : {u"given", u"changed"}) {
    stored.push_back(UserRemindItemKind::FromApi(item(id, 9), 0));
    stored.back().local_item_id = id;
    stored.back().next_remind_at = 0;
  }
  ASSERT_TRUE(db.SaveUserRemindItemsFromServer(stored, {}, {}));
  FeedAll<UserRemindItemKind>({item(u"given", 9), item(u"changed", 10)});
  ASSERT_EQ(oks, std::vector<bool>{true});
  EXPECT_EQ(Raw("SELECT local_item_id || '|' || (next_remind_at > " +
                std::to_string(GetCurrentSeconds()) +
                ") || '|' || next_remind_at FROM user_remind_items WHERE next_remind_at = 0 "
                "ORDER BY 1"),
            (Strings{"given|0|0"}));
  EXPECT_EQ(Raw("SELECT local_item_id FROM user_remind_items WHERE next_remind_at > " +
                std::to_string(GetCurrentSeconds())),
            (Strings{"changed"}));
}

// A note or item deleted here whose delete never took on the service (it went
// with a folder it had already left there) comes back with the service's live
// row; one a waiting row names, or whose folder or note is deleted here too,
// stays deleted.
TEST_F(SyncUserKindsTest, ADeleteThatNeverTookOnTheServiceGivesWayToItsLiveRow) {
  UserFolderRecord gone = LocalFolder(u"LF", u"RF", u"");
  gone.delete_at = 5;
  ASSERT_TRUE(db.ClearUserFolders({gone, LocalFolder(u"LG", u"RG", u"")}));
  struct Case {
    const char16_t* remote;
    const char16_t* folder;  // the service's folder of the note
    bool waiting;
    int64_t delete_at;  // afterwards
  };
  const Case cases[] = {
      {u"R1", u"", false, 0},    // at the top
      {u"R2", u"RG", false, 0},  // in a live folder
      {u"R3", u"", true, 5},     // its own change waits
      {u"R4", u"RF", false, 5},  // its folder's delete waits here
  };
  std::vector<APIResponseUserRemindNoteInfo> served;
  for (const Case& c : cases) {
    APIResponseUserRemindNoteInfo wire;
    wire.note_id = c.remote;
    wire.folder_id = c.folder;
    served.push_back(wire);
    UserRemindNoteRecord stored = UserRemindNoteKind::FromApi(wire, 5);
    stored.local_note_id = std::u16string(u"L") + c.remote;
    stored.local_folder_id = c.folder[0] ? std::u16string(u"L") + (c.folder + 1) : u"";
    ASSERT_TRUE(db.SaveUserRemindNotesFromServer({stored}, {}, {}));
    if (c.waiting) Pending(5, stored.local_note_id);
  }
  // The items that went with the note that is back, unchanged at the service,
  // come back with it, one whose change made before waits too (it goes up from
  // the live row), but for one never sent.
  for (const char16_t* id : {u"J1", u"J2", u"J3"}) {
    UserRemindItemRecord stored;
    stored.local_item_id = std::u16string(u"L") + id;
    stored.remote_item_id = id == std::u16string(u"J3") ? u"" : id;
    stored.local_note_id = u"LR1";
    stored.remote_note_id = u"R1";
    stored.remind_pattern = u"once";
    stored.delete_at = 5;
    ASSERT_TRUE(db.SaveUserRemindItemsFromServer({stored}, {}, {}));
  }
  Pending(6, u"LJ2");
  FeedAll<UserRemindNoteKind>(served);
  ASSERT_EQ(oks, std::vector<bool>{true});
  EXPECT_EQ(Raw("SELECT local_item_id || '|' || delete_at FROM user_remind_items ORDER BY 1"),
            (Strings{"LJ1|0", "LJ2|0", "LJ3|5"}));
  Strings expected;
  for (const Case& c : cases) {
    expected.push_back("L" + nbase::WideToUtf8(c.remote) + "|" + std::to_string(c.delete_at));
  }
  EXPECT_EQ(Raw("SELECT local_note_id || '|' || delete_at FROM user_remind_notes ORDER BY 1"),
            expected);

  // Items: back with a live note, deleted still under a deleted one.
  auto item = [](const std::u16string& id, const std::u16string& note_id) {
    APIResponseUserRemindItemInfo wire;
    wire.chunk_id = id;
    wire.note_id = note_id;
    wire.remind_pattern = u"once";
    return wire;
  };
  for (const auto& [id, note] : {std::pair{u"I1", u"R1"}, std::pair{u"I4", u"R4"}}) {
    UserRemindItemRecord stored = UserRemindItemKind::FromApi(item(id, note), 5);
    stored.local_item_id = std::u16string(u"L") + id;
    stored.local_note_id = std::u16string(u"L") + note;
    ASSERT_TRUE(db.SaveUserRemindItemsFromServer({stored}, {}, {}));
  }
  FeedAll<UserRemindItemKind>({item(u"I1", u"R1"), item(u"I4", u"R4")});
  EXPECT_EQ(Raw("SELECT local_item_id || '|' || delete_at FROM user_remind_items ORDER BY 1"),
            (Strings{"LI1|0", "LI4|5", "LJ1|0", "LJ2|0", "LJ3|5"}));
}

TEST_F(SyncUserKindsTest, FoldersTakeTheServicesTreeAndKeepWhatOnlyThisDeviceHas) {
  UserFolderRecord moved = LocalFolder(u"L1", u"R1", u"");
  moved.delete_at = 6;
  moved.expand_onoff = u"off";
  ASSERT_TRUE(db.ClearUserFolders({
      moved,
      LocalFolder(u"L2", u"R2", u""),
      LocalFolder(u"L5", u"R5", u"L2"),  // moved and renamed here; the change is waiting
      LocalFolder(u"L6", u"R6", u""),    // gone from the service
      LocalFolder(u"new", u"", u"L1"),   // never sent, under a surviving parent
      LocalFolder(u"new2", u"", u"L6"),  // never sent, under a vanished parent
      LocalFolder(u"new3", u"", u"new"),
  }));
  Pending(1, u"L5");
  // R3's parent R4 is new too and comes after it.
  FeedFolders({Folder(u"R1", u"R2"), Folder(u"R2", u""), Folder(u"R3", u"R4"), Folder(u"R4", u"R1"),
               Folder(u"R5", u"")});
  ASSERT_EQ(oks, std::vector<bool>{true});
  EXPECT_EQ(Folders(), (Strings{
                           "L1|R1|L2|name R1|6|off",
                           "L2|R2||name R2|0|on",
                           "L5|R5|L2|old|0|on",
                           "R3|R3|R4|name R3|0|on",
                           "R4|R4|L1|name R4|0|on",
                           "new2|||old|0|on",
                           "new3||new|old|0|on",
                           "new||L1|old|0|on",
                       }));
  EXPECT_EQ(datas[0].folders.size(), 8u);
}

TEST_F(SyncUserKindsTest, AnEmptyFolderAnswerEmptiesTheSentFolders) {
  ASSERT_TRUE(db.ClearUserFolders({LocalFolder(u"L1", u"R1", u"")}));
  FeedFolders({});
  ASSERT_EQ(oks, std::vector<bool>{true});
  EXPECT_TRUE(Folders().empty());
  EXPECT_TRUE(datas[0].folders.empty());
}

TEST_F(SyncUserKindsTest, AFolderUnderAnUnknownParentFailsTheStepAndKeepsTheTable) {
  ASSERT_TRUE(db.ClearUserFolders({LocalFolder(u"L1", u"R1", u"")}));
  FeedFolders({Folder(u"R1", u""), Folder(u"R7", u"nowhere")});
  ASSERT_EQ(oks, std::vector<bool>{false});
  EXPECT_EQ(Folders(), Strings{"L1|R1||old|0|on"});
  EXPECT_EQ(manager->loop_state(), SyncUtilsBase::LoopState::kStopped);
  EXPECT_NE(AllLines().find("同步个人文件夹数据：获取数据出现错误"), std::string::npos);
}

TEST_F(SyncUserKindsTest, AFailedFolderWriteKeepsTheTable) {
  ASSERT_TRUE(db.ClearUserFolders({LocalFolder(u"L1", u"R1", u"")}));
  FailOn("INSERT", "user_folders");
  FeedFolders({Folder(u"R1", u""), Folder(u"R2", u"")});
  ASSERT_EQ(oks, std::vector<bool>{false});
  EXPECT_EQ(Folders(), Strings{"L1|R1||old|0|on"});
  EXPECT_NE(AllLines().find("同步个人文件夹数据：插入数据出现错误"), std::string::npos);
}

}  // namespace
}  // namespace zettrapad::test
