// Collecting the guest's data and merging it into an account, at the level of
// the two databases.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"
#include "tests/src/module/db/settings_merge/guest_rows.h"

namespace zettrapad {
namespace {

using namespace guest_test;

class GuestMergeTest : public BookkeepingTest {
 protected:
  void SetUp() override {
    BookkeepingTest::SetUp();  // |db| is the account
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(guest.Open(nbase::Utf8ToWide(dir.File("guest.db")), &code, &message));
    guest_test::Exec(guest, "PRAGMA synchronous=OFF");
    FillAccount(db);
  }

  // Collects, merges and clears as a login does; false at the first failure.
  bool Login(const GuestRows& rows) {
    GuestData data;
    std::u16string merge_id;
    return TakeGuestMergeId(guest, &merge_id) && CollectGuestData(guest, &data, DefaultsOf(rows)) &&
           MergeGuestData(db, kTo, data, merge_id) && ClearMergedGuestData(guest);
  }

  std::vector<std::string> Account(const std::string& sql) { return guest_test::Raw(db, sql); }

  DataDB guest{Options()};
};

std::string Body(const std::u16string& text) { return nbase::WideToUtf8(Content(text)); }

TEST_F(GuestMergeTest, EveryGuestRowArrivesOnceWithNewIdsAndTheAccountAsOwner) {
  const std::string user = nbase::WideToUtf8(kTo.user_id);
  const GuestRows rows = FillGuest(guest);
  ASSERT_TRUE(Login(rows));

  // Folders: the deep one too; a folder under a deleted parent is top-level.
  EXPECT_EQ(Account("SELECT f.folder_name, ifnull(p.folder_name, '-') FROM user_folders f "
                    "LEFT JOIN user_folders p ON p.local_folder_id = f.parent_local_folder_id "
                    "ORDER BY f.folder_name"),
            (std::vector<std::string>{"folder A|-", "folder B|folder A", "folder C|folder B",
                                      "folder E|-", "folder own-folder|-"}));
  // Notes keep their folders; one in a deleted folder has none.
  EXPECT_EQ(
      Account("SELECT n.title, ifnull(f.folder_name, '-'), n.user_id = '" +
              nbase::WideToUtf8(kTo.user_id) +
              "' FROM (SELECT title, local_folder_id, user_id FROM user_normal_notes UNION "
              "ALL SELECT title, local_folder_id, user_id FROM user_todo_notes UNION ALL "
              "SELECT title, local_folder_id, user_id FROM user_remind_notes UNION ALL "
              "SELECT title, local_folder_id, user_id FROM user_timeaxis_notes) n LEFT "
              "JOIN user_folders f ON f.local_folder_id = n.local_folder_id ORDER BY 1"),
      (std::vector<std::string>{"title n1|folder C|1", "title n2|-|1", "title nd|-|1",
                                "title own-note|folder own-folder|1", "title r1|folder E|1",
                                "title t1|folder A|1", "title td|-|1", "title x1|folder B|1"}));
  // Items follow their notes; the doer stays only where there was one and
  // becomes the account, the creater always does.
  EXPECT_EQ(Account("SELECT n.title, i.body, i.done, i.top_at, i.doer_id, i.doer_username, "
                    "i.creater_id, i.creater_nickname, i.user_id = n.user_id FROM user_todo_items "
                    "i LEFT JOIN user_todo_notes n ON n.local_note_id = i.local_note_id "
                    "ORDER BY i.body"),
            (std::vector<std::string>{
                "|" + Body(u"inbox") + "||0|" + user + "|alice|" + user + "|Alice|",
                "|" + Body(u"inbox") + "||0|||" + user + "|Alice|",
                "title td|" + Body(u"todo tdi") + "|off|0|||" + user + "|Alice|1",
                "title t1|" + Body(u"todo ti1") + "|off|0|||" + user + "|Alice|1",
                "title t1|" + Body(u"todo ti2") + "|on|0|" + user + "|alice|" + user + "|Alice|1",
                "title t1|" + Body(u"todo ti3") + "|off|55|" + user + "|alice|" + user + "|Alice|1",
            }));
  EXPECT_EQ(Account("SELECT count(*) FROM user_remind_items i JOIN user_remind_notes n USING "
                    "(local_note_id) WHERE i.user_id = n.user_id"),
            std::vector<std::string>{"2"});
  EXPECT_EQ(Account("SELECT count(*) FROM user_timeaxis_items i JOIN user_timeaxis_notes n USING "
                    "(local_note_id)"),
            std::vector<std::string>{"1"});
  // No guest id is used again anywhere.
  const std::string everything = [&] {
    std::string all;
    for (const std::string& row : Dump(db)) all += row + "\n";
    return all;
  }();
  for (const std::u16string& id : rows.ids) {
    EXPECT_EQ(everything.find("|" + nbase::WideToUtf8(id) + "|"), std::string::npos)
        << nbase::WideToUtf8(id);
  }
  // One log row per folder and note, one for the inbox items.
  EXPECT_EQ(Account("SELECT operation, count(*) FROM operations_v1 GROUP BY operation ORDER BY 1"),
            (std::vector<std::string>{"user_folder_new|4", "user_normal_note_new|3",
                                      "user_remind_note_new|1", "user_timeaxis_note_new|1",
                                      "user_todo_items_new|1", "user_todo_note_new|2"}));

  // Recycle entries: the user's kinds with the account as owner; the team's
  // left out; one that does not read is kept as it was.
  EXPECT_EQ(Account("SELECT operation, operater = '" + nbase::WideToUtf8(kTo.user_id) +
                    "', recycle_id LIKE 'recycle %', instr(object_details, '" +
                    nbase::WideToUtf8(kGuest) + "') > 0 FROM recycles_v1 ORDER BY 1, 4"),
            (std::vector<std::string>{
                "recycle_user_normal_note|1|0|1",  // only the note's user_id is rewritten
                "recycle_user_remind_items|1|0|0", "recycle_user_remind_note|1|0|1",
                "recycle_user_timeaxis_items|1|0|0", "recycle_user_timeaxis_note|1|0|1",
                "recycle_user_todo_items|1|0|0",
                "recycle_user_todo_note|1|0|0",     // the unreadable one
                "recycle_user_todo_note|1|0|1"}));  // its items keep their user_id
  EXPECT_EQ(Account("SELECT count(*) FROM recycles_v1 WHERE object_details = '{\"user_id\":1'"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Account("SELECT count(*) FROM recycles_v1 WHERE operation='recycle_user_todo_note' "
                    "AND object_details LIKE '%\"doer_username\":\"alice\"%'"),
            std::vector<std::string>{"1"});

  // Backups follow their notes; a to-do backup of no note stays noteless.
  EXPECT_EQ(Account("SELECT b.operation, ifnull(n.title, ifnull(t.title, ifnull(r.title, "
                    "x.title))), b.operater = '" +
                    nbase::WideToUtf8(kTo.user_id) +
                    "', b.object_details LIKE '%\"doer_username\":\"alice\"%' FROM backups_v1 b "
                    "LEFT JOIN user_normal_notes n ON n.local_note_id = b.belong_note_id LEFT JOIN "
                    "user_todo_notes t ON t.local_note_id = b.belong_note_id LEFT JOIN "
                    "user_remind_notes r ON r.local_note_id = b.belong_note_id LEFT JOIN "
                    "user_timeaxis_notes x ON x.local_note_id = b.belong_note_id ORDER BY 1, 2"),
            (std::vector<std::string>{
                "backup_user_normal_note|title n1|1|0", "backup_user_normal_note|title nd|1|0",
                "backup_user_remind_note|title r1|1|0", "backup_user_timeaxis_note|title x1|1|0",
                "backup_user_todo_note||1|1", "backup_user_todo_note|title t1|1|1",
                "backup_user_todo_note|title td|1|1"}));

  // Tab orders: the guest's entries, re-keyed, before the account's.
  std::map<std::string, std::string> title_of;
  for (const std::string& row :
       Account("SELECT 'normal_note' || local_note_id, title FROM user_normal_notes UNION ALL "
               "SELECT 'todo_note' || local_note_id, title FROM user_todo_notes UNION ALL "
               "SELECT 'remind_note' || local_note_id, title FROM user_remind_notes UNION ALL "
               "SELECT 'timeline_note' || local_note_id, title FROM user_timeaxis_notes")) {
    const size_t bar = row.find('|');
    title_of[row.substr(0, bar)] = row.substr(bar + 1);
  }
  auto titles = [&](const std::u16string& type) {
    std::vector<std::u16string> ids;
    EXPECT_TRUE(db.GetTabSort(type, &ids));
    std::vector<std::string> out;
    for (const std::u16string& id : ids) {
      const std::string key = nbase::WideToUtf8(id);
      out.push_back(title_of.count(key) ? title_of[key] : key);
    }
    return out;
  };
  EXPECT_EQ(titles(u"super_sort"),
            (std::vector<std::string>{"title n1", "title t1", "title r1", "title x1", "title nd"}));
  EXPECT_EQ(titles(u"normal_sort"), std::vector<std::string>{"title t1"});
  EXPECT_EQ(titles(u"todo_sort"), (std::vector<std::string>{"title t1", "title td", "todo_noteC"}));
  EXPECT_EQ(titles(u"other_sort"), std::vector<std::string>{});

  // Colours: the guest's list replaces the account's; fixed colours that are on.
  EXPECT_EQ(Account("SELECT color FROM custom_theme_customized_colors"),
            (std::vector<std::string>{"11", "12"}));
  EXPECT_EQ(Account("SELECT * FROM custom_theme_fixed_colors ORDER BY idx"),
            (std::vector<std::string>{"1|on|101|s1", "2|on|202|own"}));
  std::u16string trigger;
  EXPECT_TRUE(db.GetMiscTrigger(u"do_not_merge_default_notes", &trigger));
  EXPECT_EQ(trigger, u"on");

  // The guest keeps none of it, and the next login finds nothing.
  GuestData left;
  ASSERT_TRUE(CollectGuestData(guest, &left));
  EXPECT_TRUE(left.empty());
}

TEST_F(GuestMergeTest, FirstRunNotesReachAnAccountOnce) {
  ASSERT_TRUE(Login(FillGuest(guest)));
  // The guest starts again with first-run notes of its own.
  const GuestRows again = FillGuest(guest, u"2-");
  ASSERT_TRUE(Login(again));
  EXPECT_EQ(Account("SELECT count(*) FROM user_normal_notes WHERE title LIKE 'title %nd'"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Account("SELECT count(*) FROM user_todo_notes WHERE title LIKE 'title %td'"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Account("SELECT count(*) FROM user_normal_notes WHERE title LIKE 'title %n1'"),
            std::vector<std::string>{"2"});
  // What names a first-run note left out is left out with it: every backup
  // and tab entry names a note of the account.
  EXPECT_EQ(Account("SELECT count(*) FROM backups_v1 WHERE belong_note_id <> '' AND "
                    "belong_note_id NOT IN (SELECT local_note_id FROM user_normal_notes UNION "
                    "SELECT local_note_id FROM user_todo_notes UNION SELECT local_note_id FROM "
                    "user_remind_notes UNION SELECT local_note_id FROM user_timeaxis_notes)"),
            std::vector<std::string>{"0"});
  std::vector<std::u16string> ids;
  ASSERT_TRUE(db.GetTabSort(u"todo_sort", &ids));
  EXPECT_EQ(ids.size(), 4u) << "t1 of each login, td of the first, the account's own";
}

TEST_F(GuestMergeTest, AMergeIsRecordedAndNeverTakenTwice) {
  FillGuest(guest);
  std::u16string merge_id;
  ASSERT_TRUE(TakeGuestMergeId(guest, &merge_id));
  std::u16string same;
  ASSERT_TRUE(TakeGuestMergeId(guest, &same));
  EXPECT_EQ(same, merge_id);
  bool recorded = true;
  ASSERT_TRUE(IsGuestMergeRecorded(db, merge_id, &recorded));
  EXPECT_FALSE(recorded);

  GuestData data;
  ASSERT_TRUE(CollectGuestData(guest, &data));
  ASSERT_TRUE(MergeGuestData(db, kTo, data, merge_id));
  ASSERT_TRUE(IsGuestMergeRecorded(db, merge_id, &recorded));
  EXPECT_TRUE(recorded);
  // The clean-up gives the guest a new id, which the account has not seen.
  ASSERT_TRUE(ClearMergedGuestData(guest));
  ASSERT_TRUE(TakeGuestMergeId(guest, &same));
  EXPECT_NE(same, merge_id);
  ASSERT_TRUE(IsGuestMergeRecorded(db, same, &recorded));
  EXPECT_FALSE(recorded);
}

TEST_F(GuestMergeTest, AFailedWriteUndoesTheWholeMerge) {
  FillGuest(guest);
  GuestData data;
  ASSERT_TRUE(CollectGuestData(guest, &data));
  for (const char* table : {"user_folders", "user_timeaxis_items", "recycles_v1", "backups_v1",
                            "tab_sorts", "custom_theme_fixed_colors", "misc_string"}) {
    const std::vector<std::string> before = Dump(db);
    FailOn("INSERT", table);
    lines.clear();
    EXPECT_FALSE(MergeGuestData(db, kTo, data, u"merge-1")) << table;
    EXPECT_FALSE(lines.empty()) << table;
    EXPECT_EQ(Dump(db), before) << table;
    Exec("DROP TRIGGER fail_" + std::string(table) + "_INSERT");
  }
}

TEST_F(GuestMergeTest, AFailedReadCollectsNothing) {
  FillGuest(guest);
  for (const char* table : {"user_folders", "user_todo_items", "recycles_v1", "tab_sorts",
                            "custom_theme_customized_colors"}) {
    guest_test::Exec(guest, std::string("ALTER TABLE ") + table + " RENAME TO hidden");
    GuestData data;
    EXPECT_FALSE(CollectGuestData(guest, &data)) << table;
    guest_test::Exec(guest, std::string("ALTER TABLE hidden RENAME TO ") + table);
  }
}

}  // namespace
}  // namespace zettrapad
