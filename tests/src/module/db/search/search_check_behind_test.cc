// The indexes' integrity check of the session's file: it runs only when it
// can find something new, and on a connection of its own, so that the first
// window's reads and writes never wait for it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <string_view>
#include <thread>

#include "src/core/app_constants.h"
#include "tests/src/module/db/search/search_test_fixture.h"

namespace zettrapad::search_test {
namespace {

constexpr char kCheck[] =
    "INSERT INTO search_user_normal_notes_fts(search_user_normal_notes_fts) "
    "VALUES('integrity-check')";

class SearchCheckBehindTest : public SearchDBTest {
 protected:
  std::unique_ptr<DataDB> OpenSession(DataDBOptions later) {
    later.search_upkeep_later = true;
    auto db = std::make_unique<DataDB>(later);
    int32_t code = -1;
    std::u16string message;
    EXPECT_TRUE(db->Open(nbase::Utf8ToWide(path_), &code, &message)) << nbase::WideToUtf8(message);
    return db;
  }
  // A file of 300 notes whose word index lost its segments.
  void MakeDamagedFile() {
    auto db = Open();
    sqlite3* h = db->db().handle();
    for (int i = 0; i < 300; ++i) {
      ASSERT_EQ(InsertRow(h, "user_normal_notes",
                          {{"local_note_id", std::to_string(i)},
                           {"title", "周报 " + std::to_string(i)},
                           {"text", "word" + std::to_string(i) + " 周报"}}),
                SQLITE_OK);
    }
    ndb::test::Exec(h, "DELETE FROM search_user_normal_notes_fts_data WHERE id > 10");
    ASSERT_EQ(ndb::test::Exec(h, kCheck), SQLITE_CORRUPT);
  }
  // How many times a session's upkeep started the check.
  int ChecksOfASession(bool close) {
    int checks = 0;
    DataDBOptions counted = options_;
    counted.search_check_progress = [&](int64_t done, int64_t) { checks += done == 1; };
    auto db = OpenSession(counted);
    EXPECT_TRUE(db->RunSearchUpkeep());
    EXPECT_FALSE(db->IsSearchUpkeepPending());
    if (close) {
      EXPECT_TRUE(db->Close());
    }
    return checks;
  }
};

// With the check held in its middle (as a slow one at 100,000 notes would be),
// the reads and writes a first window makes run to their end; the check then
// finds the damaged index and the upkeep fills it again.
TEST_F(SearchCheckBehindTest, TheFirstWindowsReadsFinishBeforeASlowCheck) {
  MakeDamagedFile();
  std::mutex mutex;
  std::condition_variable changed;
  bool check_held = false;
  bool reads_done = false;
  bool reads_first = false;
  DataDBOptions slow = options_;
  slow.search_check_progress = [&](int64_t done, int64_t) {
    if (done != 1) return;
    std::unique_lock<std::mutex> hold(mutex);
    check_held = true;
    changed.notify_all();
    // Bounded so that reads stuck behind the check fail the test, not hang it.
    reads_first = changed.wait_for(hold, std::chrono::minutes(2), [&] { return reads_done; });
  };
  auto db = OpenSession(slow);
  bool upkeep_done = false;
  std::thread upkeep([&] { upkeep_done = db->RunSearchUpkeep(); });
  {
    std::unique_lock<std::mutex> hold(mutex);
    changed.wait(hold, [&] { return check_held; });
  }
  std::vector<UserNormalNoteRecord> notes;
  std::vector<UserTodoNoteRecord> todos;
  UserNormalNoteRecord note;
  std::u16string value;
  EXPECT_TRUE(db->GetUserNormalNotesShown(false, &notes));
  EXPECT_TRUE(db->GetUserTodoNotesShown(false, &todos));
  EXPECT_TRUE(db->GetMiscTrigger(gAppConstants->trigger_expand_done_todo_item, &value));
  EXPECT_TRUE(db->SetMiscTrigger(gAppConstants->trigger_expand_done_todo_item, value));
  EXPECT_TRUE(db->GetUserNormalNote(u"7", &note, false));
  EXPECT_EQ(note.title, u"周报 7");
  {
    std::lock_guard<std::mutex> hold(mutex);
    reads_done = true;
  }
  changed.notify_all();
  upkeep.join();
  EXPECT_TRUE(reads_first) << "the reads waited for the check";
  EXPECT_TRUE(upkeep_done);
  sqlite3* h = db->db().handle();
  EXPECT_EQ(ndb::test::Exec(h, kCheck), SQLITE_OK);
  EXPECT_EQ(Single(h,
                   "SELECT count(*) FROM search_user_normal_notes_fts WHERE "
                   "search_user_normal_notes_fts MATCH simple_query('zhoubao')"),
            "300");
}

// The check runs at a file's first session, after a session that ended
// without Close and a week after the last; not after a session that closed.
TEST_F(SearchCheckBehindTest, TheCheckRunsWhenItCanFindSomethingNew) {
  Open();
  EXPECT_EQ(ChecksOfASession(true), 1) << "never checked";
  EXPECT_EQ(ChecksOfASession(true), 0) << "closed, checked just now";
  EXPECT_EQ(ChecksOfASession(false), 0) << "closed, checked just now";
  EXPECT_EQ(ChecksOfASession(true), 1) << "ended without Close";
  {
    auto db = Open();
    const std::string week_ago = std::to_string(std::time(nullptr) - 8 * 24 * 3600);
    ASSERT_EQ(ndb::test::Exec(db->db().handle(), "UPDATE misc_int64 SET value=" + week_ago +
                                                     " WHERE type='search_check_done_at'"),
              SQLITE_OK);
  }
  EXPECT_EQ(ChecksOfASession(true), 1) << "checked eight days ago";
  EXPECT_EQ(ChecksOfASession(true), 0);
}

// A file closed while its check runs: the check stops at the next index and
// its answer is dropped.
TEST_F(SearchCheckBehindTest, ACloseStopsTheCheck) {
  MakeDamagedFile();
  int indexes_read = 0;
  DataDB* opened = nullptr;
  DataDBOptions closing = options_;
  closing.search_check_progress = [&](int64_t, int64_t) {
    if (++indexes_read == 1) {
      EXPECT_TRUE(opened->Close());
    }
  };
  auto db = OpenSession(closing);
  opened = db.get();
  EXPECT_TRUE(db->RunSearchUpkeep());
  EXPECT_EQ(indexes_read, 1);
  EXPECT_FALSE(db->IsSearchUpkeepPending());
}

// The statements run on |db| that hold "integrity-check", counted while the
// object lives.
class CheckStatements {
 public:
  explicit CheckStatements(sqlite3* db) : db_(db) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &CheckStatements::Seen, this);
  }
  ~CheckStatements() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
  int count() const { return count_; }

 private:
  static int Seen(unsigned, void* self, void*, void* sql) {
    if (std::string_view(static_cast<const char*>(sql)).find("integrity-check") !=
        std::string_view::npos) {
      ++static_cast<CheckStatements*>(self)->count_;
    }
    return 0;
  }
  sqlite3* db_;
  std::atomic<int> count_{0};
};

// With the check due and held in its middle, a search answers from the
// indexes as they are, checking nothing itself; the check then goes on.
TEST_F(SearchCheckBehindTest, ASearchWithTheCheckDueReadsTheIndexAsItIs) {
  {
    auto db = Open();
    for (int i = 0; i < 40; ++i) {
      ASSERT_EQ(
          InsertRow(db->db().handle(), "user_normal_notes",
                    {{"local_note_id", std::to_string(i)}, {"text", "周报 " + std::to_string(i)}}),
          SQLITE_OK);
    }
  }
  std::mutex mutex;
  std::condition_variable changed;
  bool check_held = false;
  bool searched = false;
  bool search_first = false;
  DataDBOptions slow = options_;
  slow.search_check_progress = [&](int64_t done, int64_t) {
    if (done != 1) return;
    std::unique_lock<std::mutex> hold(mutex);
    check_held = true;
    changed.notify_all();
    search_first = changed.wait_for(hold, std::chrono::minutes(2), [&] { return searched; });
  };
  auto db = OpenSession(slow);
  ASSERT_TRUE(db->IsSearchUpkeepPending());
  bool upkeep_done = false;
  std::thread upkeep([&] { upkeep_done = db->RunSearchUpkeep(); });
  {
    std::unique_lock<std::mutex> hold(mutex);
    changed.wait(hold, [&] { return check_held; });
  }
  std::vector<SearchHitRecord> page;
  std::vector<SearchHitRecord> all;
  int checks = 0;
  {
    CheckStatements seen(db->db().handle());
    EXPECT_TRUE(db->SearchNotesPage(u"周报", true, 0, 50, &page));
    EXPECT_TRUE(db->SearchAllNotes(u"周报", true, &all));
    checks = seen.count();
  }
  {
    std::lock_guard<std::mutex> hold(mutex);
    searched = true;
  }
  changed.notify_all();
  upkeep.join();
  EXPECT_EQ(checks, 0) << "the search ran the check itself";
  EXPECT_EQ(page.size(), 40u);
  EXPECT_EQ(all.size(), 40u);
  EXPECT_TRUE(search_first) << "the search waited for the check";
  EXPECT_TRUE(upkeep_done);
  EXPECT_FALSE(db->IsSearchUpkeepPending());
  EXPECT_EQ(db->SearchIndexRefills(), 0u) << "nothing was damaged";
}

// A search before the check reads a damaged index as it is; the check finds
// it, fills it again, and says so, and the search after finds every note.
TEST_F(SearchCheckBehindTest, TheCheckFillsADamagedIndexBehindTheSearch) {
  MakeDamagedFile();
  auto db = OpenSession(options_);
  std::vector<SearchHitRecord> hits;
  db->SearchAllNotes(u"周报", true, &hits);  // whatever the damaged index gives
  EXPECT_TRUE(db->IsSearchUpkeepPending()) << "the search left the check";
  EXPECT_EQ(db->SearchIndexRefills(), 0u);
  EXPECT_TRUE(db->RunSearchUpkeep());
  EXPECT_EQ(db->SearchIndexRefills(), 1u);
  hits.clear();
  EXPECT_TRUE(db->SearchAllNotes(u"周报", true, &hits));
  EXPECT_EQ(hits.size(), 300u);
  EXPECT_EQ(ndb::test::Exec(db->db().handle(), kCheck), SQLITE_OK);
  EXPECT_TRUE(db->RunSearchUpkeep()) << "nothing left";
  EXPECT_EQ(db->SearchIndexRefills(), 1u);
}

}  // namespace
}  // namespace zettrapad::search_test
