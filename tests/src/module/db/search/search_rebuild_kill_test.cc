// The one-off refill of a search index at open: known before the open, it
// reports how far it has come, what of that is shown, and a process killed in
// the middle of it leaves a file that opens and searches, the refill made
// again whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/module/db/open_progress_pace.h"
#include "tests/src/module/db/search/search_test_fixture.h"

namespace zettrapad::search_test {
namespace {

using ndb::test::NewProgramScratchDir;

constexpr int kNotes = 5000;

class SearchRebuildTest : public SearchDBTest {
 protected:
  // A file of |kNotes| notes whose word index has an earlier token layout,
  // so that the next open makes it again and fills it. Made once a process
  // and copied: the inserts fill every index through the triggers.
  void MakeFileOfAnEarlierLayout() {
    static const std::string made = NewProgramScratchDir().File("earlier_layout.db");
    if (!std::filesystem::exists(made)) {
      std::string path = std::exchange(path_, made + ".part");
      FillFileOfAnEarlierLayout();
      std::swap(path, path_);
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_FALSE(std::filesystem::exists(path + "-wal"));
      std::filesystem::rename(path, made);
    }
    ASSERT_TRUE(std::filesystem::copy_file(made, path_));
  }

  void FillFileOfAnEarlierLayout() {
    auto db = Open();
    sqlite3* h = db->db().handle();
    ASSERT_EQ(ndb::test::Exec(h, "BEGIN"), SQLITE_OK);
    for (int i = 0; i < kNotes; ++i) {
      ASSERT_EQ(InsertRow(h, "user_normal_notes",
                          {{"local_note_id", "n" + std::to_string(i)},
                           {"text", "会议 meeting " + std::to_string(i)},
                           {"body", "b"}}),
                SQLITE_OK);
    }
    ASSERT_EQ(ndb::test::Exec(h,
                              "DROP TABLE search_user_normal_notes_fts; "
                              "CREATE VIRTUAL TABLE search_user_normal_notes_fts USING fts5( text, "
                              "local_note_id UNINDEXED, title UNINDEXED, body UNINDEXED, content = "
                              "'user_normal_notes', tokenize = 'simple 6' ); COMMIT"),
              SQLITE_OK);
  }

  size_t Found(DataDB& db, const char16_t* keyword) {
    std::vector<SearchHitRecord> hits;
    EXPECT_TRUE(db.SearchAllNotes(keyword, false, &hits));
    return hits.size();
  }
};

TEST_F(SearchRebuildTest, TheRefillAtOpenReportsItsProgressToTheEnd) {
  MakeFileOfAnEarlierLayout();
  std::vector<std::pair<int64_t, int64_t>> reports;
  options_.search_rebuild_progress = [&](int64_t done, int64_t total) {
    reports.emplace_back(done, total);
  };
  auto db = Open();
  // Each index filled again reports rising counts up to its whole table.
  ASSERT_FALSE(reports.empty());
  int fills = 1;
  for (size_t i = 1; i < reports.size(); ++i) {
    EXPECT_EQ(reports[i].second, kNotes);
    if (reports[i].first > reports[i - 1].first) continue;
    EXPECT_EQ(reports[i - 1].first, reports[i - 1].second);
    ++fills;
  }
  EXPECT_EQ(reports.back().first, kNotes);
  // The word index and its substring index, made again with it.
  EXPECT_EQ(fills, 2);
  EXPECT_EQ(Found(*db, u"会议"), static_cast<size_t>(kNotes));
}

// What the program asks before it opens a file: which fills the open will
// make, from the schema alone, so that a fill runs where the user sees it.
TEST_F(SearchRebuildTest, TheFillsOfTheNextOpenAreKnownBeforeIt) {
  MakeFileOfAnEarlierLayout();
  struct Case {
    const char* change;  // to the file as MakeFileOfAnEarlierLayout left it, then opened
    int fills_before;
  };
  const Case cases[] = {
      // The word index of an earlier layout, and its substring index with it.
      {"", 2},
      // Opened once, the file is current.
      {nullptr, 0},
      // A title index that went missing beside the notes.
      {"DROP TABLE search_user_normal_notes_titles_fts", 1},
      // A trigger of an earlier layout makes the text indexes filled again.
      {"DROP TRIGGER user_normal_notes_ad; CREATE TRIGGER user_normal_notes_ad AFTER DELETE ON "
       "user_normal_notes BEGIN SELECT 1; END",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change ? c.change : "(after an open)");
    if (c.change != nullptr && *c.change != '\0') {
      ndb::SQLiteDB raw;
      ASSERT_TRUE(raw.Open(path_));
      ASSERT_EQ(ndb::test::Exec(raw.handle(), c.change), SQLITE_OK);
      raw.Close();
    }
    {
      ndb::SQLiteDB raw;
      ASSERT_TRUE(raw.Open(path_));
      EXPECT_EQ(DataDB::SearchFillsAtOpen(raw), c.fills_before);
      raw.Close();
    }
    std::vector<int64_t> reports;
    options_.search_rebuild_progress = [&](int64_t done, int64_t) { reports.push_back(done); };
    auto db = Open();
    // Each fill ends with a report of its whole table.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), kNotes), c.fills_before);
    EXPECT_EQ(DataDB::SearchFillsAtOpen(db->db()), 0);
    EXPECT_EQ(Found(*db, u"会议"), static_cast<size_t>(kNotes));
    db->db().Close();
  }
}

TEST(OpenProgressPaceTest, ShowsTheFillsOfOneOpenAsOnePercentageOnceAMomentHasPassed) {
  using Clock = OpenProgressPace::Clock;
  constexpr OpenProgressStep kFill = OpenProgressStep::kSearchIndexFill;
  constexpr OpenProgressStep kUpgrade = OpenProgressStep::kLegacyDataUpgrade;
  const Clock::time_point began{};
  const auto at = [&](int millis) { return began + std::chrono::milliseconds(millis); };
  struct Report {
    OpenProgressStep step;
    int64_t done;
    int64_t total;
    int millis;
    std::optional<int> shown;
  };
  struct Case {
    const char* name;
    int fills;
    std::vector<Report> reports;
  };
  const Case cases[] = {
      {"a fill over within the quiet time shows nothing",
       1,
       {{kFill, 2000, 4000, 100, std::nullopt}, {kFill, 4000, 4000, 900, std::nullopt}}},
      {"after the quiet time each new percentage shows once, never 100",
       1,
       {{kFill, 1000, 4000, 500, std::nullopt},
        {kFill, 2000, 4000, 1000, 50},
        {kFill, 2001, 4000, 1100, std::nullopt},
        {kFill, 3000, 4000, 1200, 75},
        {kFill, 4000, 4000, 1300, 99}}},
      {"two fills count as halves, the second from where the first ended",
       2,
       {{kFill, 2000, 2000, 1500, 50},
        {kFill, 1000, 4000, 1600, 62},
        {kFill, 4000, 4000, 1700, 99}}},
      {"the second fill's first slice beyond the first's rows still starts it",
       2,
       {{kFill, 1000, 1000, 1500, 50}, {kFill, 2000, 8000, 1600, 62}}},
      {"a fill beyond those counted does not go past 99",
       1,
       {{kFill, 4000, 4000, 1500, 99},
        {kFill, 2000, 4000, 1600, std::nullopt},
        {kFill, 4000, 4000, 1700, std::nullopt}}},
      {"an empty table tells nothing", 1, {{kFill, 0, 0, 2000, std::nullopt}}},
      {"a conversion alone shows its own share after the quiet time, never 100",
       0,
       {{kUpgrade, 10, 200, 400, std::nullopt},
        {kUpgrade, 100, 200, 1200, 50},
        {kUpgrade, 200, 200, 1300, 99}}},
      {"a conversion after the fills starts again from 0",
       1,
       {{kFill, 4000, 4000, 1500, 99},
        {kUpgrade, 20, 200, 1600, 10},
        {kUpgrade, 10, 200, 1700, std::nullopt}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenProgressPace pace(c.fills, began);
    for (const Report& r : c.reports) {
      EXPECT_EQ(pace.Report(r.step, r.done, r.total, at(r.millis)), r.shown)
          << r.done << "/" << r.total << " at " << r.millis << " ms";
    }
  }
}

TEST_F(SearchRebuildTest, AKillDuringTheRefillLeavesAFileThatOpensAndSearches) {
  MakeFileOfAnEarlierLayout();
  int started[2];
  int never[2];
  ASSERT_EQ(pipe(started), 0);
  ASSERT_EQ(pipe(never), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The refill's first report says it is under way; the child then waits
    // for what never comes, inside the refill, until it is killed.
    DataDBOptions options = options_;
    options.search_rebuild_progress = [&](int64_t, int64_t) {
      char c = 'x';
      if (write(started[1], &c, 1) != 1) _exit(2);
      if (read(never[0], &c, 1) < 0) _exit(3);
      _exit(4);
    };
    DataDB db(options);
    int32_t code = 0;
    std::u16string message;
    db.Open(nbase::Utf8ToWide(path_), &code, &message);
    _exit(5);  // the refill never reported
  }
  close(started[1]);
  char c = 0;
  ASSERT_EQ(read(started[0], &c, 1), 1) << "the refill did not start";
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  close(started[0]);
  close(never[0]);
  close(never[1]);

  auto db = Open();
  sqlite3* h = db->db().handle();
  EXPECT_EQ(Single(h, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(Found(*db, u"会议"), static_cast<size_t>(kNotes));
  EXPECT_EQ(Found(*db, u"huiyi"), static_cast<size_t>(kNotes));
  EXPECT_EQ(Single(h, "SELECT count(*) FROM user_normal_notes"), std::to_string(kNotes));
}

}  // namespace
}  // namespace zettrapad::search_test
