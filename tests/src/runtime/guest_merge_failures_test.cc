// The guest's data merged into the account, then the guest's backup or
// clean-up fails, or the program ends before the clean-up: what the guest
// makes before the next login must reach the account too, and no guest note
// may be in neither database at any point.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "src/module/db/guest_data_merge.h"
#include "tests/src/runtime/guest_login_fixture.h"

namespace zettrapad {
namespace {

class GuestMergeFailureTest : public GuestDataLoginTest {
 protected:
  // Live note titles of |id|'s database, with how often each is there.
  std::map<std::string, int> Titles(const std::u16string& id) {
    auto db = Open(id);
    std::map<std::string, int> titles;
    for (const std::string& title :
         Raw(*db,
             "SELECT title FROM user_normal_notes WHERE delete_at=0 UNION ALL SELECT title FROM "
             "user_todo_notes WHERE delete_at=0 UNION ALL SELECT title FROM user_remind_notes "
             "WHERE delete_at=0 UNION ALL SELECT title FROM user_timeaxis_notes WHERE "
             "delete_at=0")) {
      ++titles[title];
    }
    db->db().Close();
    return titles;
  }
  // Every note the guest held is in the account or still with the guest.
  void ExpectNoneInNeither(const std::map<std::string, int>& guest_titles) {
    const auto account = Titles(kTo.user_id);
    const auto guest = Titles(kGuest);
    for (const auto& [title, count] : guest_titles) {
      EXPECT_TRUE(account.contains(title) || guest.contains(title)) << title << " is lost";
    }
  }
  void ExecGuest(const std::string& sql) {
    auto guest = Open(kGuest);
    Exec(*guest, sql);
    guest->db().Close();
  }
  // The merge committed and the program ended before the guest was backed up
  // and cleared.
  void MergeOnly() {
    auto guest = Open(kGuest);
    std::u16string merge_id;
    GuestData data;
    ASSERT_TRUE(TakeGuestMergeId(*guest, &merge_id) && CollectGuestData(*guest, &data));
    guest->db().Close();
    auto account = Open(kTo.user_id);
    ASSERT_TRUE(MergeGuestData(*account, kTo, data, merge_id));
    account->db().Close();
  }
};

TEST_F(GuestMergeFailureTest, EveryGuestNoteEndsInTheAccountOrStaysWithTheGuest) {
  const std::string backups = GetAppInfo().backup_folder;
  struct Case {
    const char* name;
    std::function<void()> break_step;
    std::function<void()> mend_step;
    const char16_t* message;  // of the failed login; null: the program ended
  };
  const std::vector<Case> cases = {
      {"the guest's backup fails",
       [&] {
         fs::remove_all(backups);
         WriteFile(backups.substr(0, backups.size() - 1), "not a folder");
       },
       [&] {
         fs::remove(backups.substr(0, backups.size() - 1));
         fs::create_directories(backups);
       },
       u"匿名数据备份失败"},
      {"the guest's clean-up fails",
       [&] {
         ExecGuest(
             "CREATE TRIGGER refuse BEFORE DELETE ON user_normal_notes BEGIN "
             "SELECT RAISE(ABORT, 'refused'); END");
       },
       [&] { ExecGuest("DROP TRIGGER refuse"); }, u"匿名数据清理失败"},
      {"the program ends between merge and clean-up", [] {}, [] {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(GetAppInfo().data_root);
    fs::create_directories(backups);
    MakeBoth();
    const auto first_titles = Titles(kGuest);

    c.break_step();
    if (c.message) {
      const GuestDataLoginOutcome failed = CheckGuestDataAtLogin(kTo);
      EXPECT_FALSE(failed.ok);
      EXPECT_EQ(failed.message, c.message);
    } else {
      MergeOnly();
    }
    ExpectNoneInNeither(first_titles);

    // The guest goes on: a folder with a note, a note in a folder merged
    // before, one at the top, a to-do item of no note.
    {
      auto guest = Open(kGuest);
      EXPECT_TRUE(guest->UserFolderNew(Folder(u"LF", u"", 500), kGuest));
      EXPECT_TRUE(
          guest->UserNormalNoteNew(Note<UserNormalNoteNewDetails>(u"Ln", u"LF", 60), kGuest));
      EXPECT_TRUE(guest->UserTodoNoteNew(Note<UserTodoNoteNewDetails>(u"Lt", u"A", 61), kGuest));
      EXPECT_TRUE(guest->UserRemindNoteNew(Note<UserRemindNoteNewDetails>(u"Lr", u"", 62), kGuest));
      UserTodoItemRecord inbox;
      inbox.local_item_id = u"Lbox";
      inbox.user_id = kGuest;
      inbox.content = Content(u"later inbox");
      EXPECT_TRUE(guest->InsertUserTodoItem(inbox));
      guest->db().Close();
    }
    const auto all_titles = Titles(kGuest);
    ASSERT_GT(all_titles.size(), first_titles.size());
    c.mend_step();
    const GuestDataLoginOutcome next = CheckGuestDataAtLogin(kTo);
    ASSERT_TRUE(next.ok) << nbase::WideToUtf8(next.message);
    ExpectNoneInNeither(all_titles);
    const auto account = Titles(kTo.user_id);
    for (const auto& [title, count] : all_titles) {
      EXPECT_EQ(account.contains(title) ? account.at(title) : 0, count) << title;
    }
    EXPECT_TRUE(Titles(kGuest).empty());
    auto db = Open(kTo.user_id);
    EXPECT_EQ(Raw(*db, "SELECT count(*) FROM user_todo_items WHERE body LIKE '%later inbox%'"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(Raw(*db,
                  "SELECT f.folder_name FROM user_todo_notes n JOIN user_folders f ON "
                  "f.local_folder_id = n.local_folder_id WHERE n.title = 'title Lt'"),
              std::vector<std::string>{"folder A"});
    db->db().Close();
  }
}

}  // namespace
}  // namespace zettrapad
