// The program on a private X display, its guest file holding slow work for
// the start: many notes whose search indexes are gone (as after a change of
// their token layout), or many notes of an older version to convert. The
// start does it on the database thread and shows how far it has come in a
// window of its own, which goes once the open is over; the notes are all
// there after it, and the note window's search finds them.
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/upgrade_data/legacy_table_reader.h"
#include "tests/src/gui/program_desktop_fixture.h"
#include "tests/src/module/db/legacy_upgrade/legacy_db_builder.h"

namespace zettrapad {
namespace {

constexpr int kNotes = 20000;
// A note's text, some lines long: the fill takes a few seconds, well past
// the quiet second before the window shows, so its bar is seen short of its end.
constexpr char kCopiedText[] =
    "'会议 meeting ' || x || ' ' || replace(hex(zeroblob(40)), '00', '项目计划讨论 ')";
// The progress window (320 x 220) from its corner: its text line, and its
// bar from end to end.
constexpr int kProgressWidth = 320, kProgressHeight = 220;
constexpr Point kText{60, 132};
constexpr Point kBar{24, 173};
constexpr int kBarWidth = 224;
// The combined note window of a guest start (470 x 540) from its corner: the
// search button of its header, the search field it opens, the first hit.
constexpr int kCombinedWidth = 470, kCombinedHeight = 540;
constexpr Point kSearchButton{339, 18};
constexpr Point kSearchField{351, 7};
constexpr Point kFirstHit{135, 36};

class OpenProgressDesktopTest : public ProgramDesktopTest {
 protected:
  // A first start makes the guest's file; |change| then gives it its slow
  // work while no program runs.
  void MakeGuestFile(const std::function<void()>& change) {
    const pid_t first = StartOnDisplay();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(WaitFor([&] { return ShownWindowCount() > 0; })) << Log();
    StopProgram(first);
    change();
  }

  // Starts the program on the slow file: its progress window shows the text
  // of |text_reference|, and its bar fills from its left end in the theme's
  // blue while the window stays, until the open is over and the window goes.
  // The start then goes on to the guest's windows. The program is left
  // running.
  pid_t StartAndWatchProgress(const std::string& text_reference) {
    // The fixture would wait here for the start to end, past the open; the
    // guest's prompt (the first start, a first run, had none) is answered
    // below.
    answer_offline_prompt_ = false;
    const int guest_starts = GuestStarts();
    const pid_t program = StartOnDisplay();
    EXPECT_GT(program, 0);
    std::string progress;
    EXPECT_TRUE(WaitFor([&] { return !(progress = ProgressWindow()).empty(); })) << Log();
    if (progress.empty()) return program;
    const Frame f = FrameOf(progress);
    const Rgb blue{0x3B, 0x7C, 0xFF};
    // The bar's first look comes before the text's, which may take a while.
    std::vector<double> filled = {ShareOf(blue, f.x + kBar.x, f.y + kBar.y, kBarWidth, 4)};
    Screenshot(text_reference);
    EXPECT_TRUE(WaitToMatch(text_reference, f.x + kText.x, f.y + kText.y)) << Log();
    EXPECT_TRUE(WaitFor([&] {
      if (ProgressWindow().empty()) return true;
      filled.push_back(ShareOf(blue, f.x + kBar.x, f.y + kBar.y, kBarWidth, 4));
      return false;
    })) << Log();
    // The last look may catch the window as it goes.
    EXPECT_GT(*std::max_element(filled.begin(), filled.end()), filled.front());
    EXPECT_TRUE(WaitFor([&] { return GuestStarts() > guest_starts; })) << Log();
    AnswerNewOfflinePrompt();
    return program;
  }

  // The guest's file opened as the program opens it.
  std::unique_ptr<DataDB> OpenGuestAsTheProgram() {
    DataDBOptions options = DefaultDataDBOptions();
    // The program's own tokenizer: beside a test program may lie a stand-in.
    options.tokenizer_library_path = ZP_SIMPLE_EXTENSION_PATH;
    options.cipher_key = DatabaseKey();
    options.cipher.raw_key = ndb::CipherParams::IsRawKeyText(options.cipher_key);
    auto db = std::make_unique<DataDB>(options);
    int32_t code = 0;
    std::u16string message;
    EXPECT_TRUE(db->Open(nbase::Utf8ToWide(GuestDatabasePath()), &code, &message)) << code;
    return db;
  }

  // The shown progress window's id, or "" while there is none.
  std::string ProgressWindow() {
    for (const std::string& id : ShownWindows()) {
      const Frame f = FrameOf(id);
      if (f.width == kProgressWidth && f.height == kProgressHeight) return id;
    }
    return {};
  }

  // The notes' search indexes and their triggers taken away, then |kNotes|
  // notes written past them, so the next open must fill the indexes again.
  void WriteNotesWithoutTheirIndexes() {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    sqlite3* h = db.handle();
    std::string drop = "BEGIN;";
    for (const char* trigger :
         {"ai", "au_text", "au_delete_at", "ad", "title_ai", "title_au", "title_ad"}) {
      drop += std::string("DROP TRIGGER IF EXISTS user_normal_notes_") + trigger + ";";
    }
    for (const char* index :
         {"search_user_normal_notes_fts", "search_user_normal_notes_substrings_fts",
          "search_user_normal_notes_titles_fts"}) {
      drop += std::string("DROP TABLE IF EXISTS ") + index + ";";
    }
    ASSERT_EQ(ndb::test::Exec(h, drop), SQLITE_OK) << sqlite3_errmsg(h);
    ASSERT_TRUE(Insert(db, "user_normal_notes",
                       {{"local_note_id", "'n0'"},
                        {"title", "'会议 0'"},
                        {"text", "'会议 meeting 0'"},
                        {"body", "'b'"}}));
    // Copies of that row, each with its own id and text.
    std::string columns;
    std::string values;
    for (const std::string& row :
         ndb::test::Rows(h, "SELECT name FROM pragma_table_info('user_normal_notes')")) {
      columns += (columns.empty() ? "" : ",") + row;
      const std::string value = row == "local_note_id" ? "'n' || x"
                                : row == "title"       ? "'会议 ' || x"
                                : row == "text"        ? kCopiedText
                                                       : row;
      values += (values.empty() ? "" : ",") + value;
    }
    ASSERT_EQ(ndb::test::Exec(h,
                              "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                              "WHERE x < " +
                                  std::to_string(kNotes - 1) +
                                  ") INSERT INTO "
                                  "user_normal_notes (" +
                                  columns + ") SELECT " + values +
                                  " FROM user_normal_notes, c WHERE local_note_id = 'n0'; COMMIT"),
              SQLITE_OK)
        << sqlite3_errmsg(h);
    db.Close();
  }
};

TEST_F(OpenProgressDesktopTest, TheFillAtStartShowsItsProgressAndTheNotesAreFoundAfterIt) {
  MakeGuestFile([this] { WriteNotesWithoutTheirIndexes(); });
  if (HasFatalFailure()) return;
  const pid_t second = StartAndWatchProgress("search_index_progress_text");
  ASSERT_FALSE(HasFailure());
  EXPECT_NE(Log().find("搜索索引已重建"), std::string::npos) << Log();
  Frame combined{};
  ASSERT_TRUE(WaitFor([&] {
    for (const std::string& id : ShownWindows()) {
      const Frame w = FrameOf(id);
      if (w.width == kCombinedWidth && w.height == kCombinedHeight) combined = w;
    }
    return combined.width > 0;
  })) << Log();
  ASSERT_TRUE(HoverClick(combined.x + kSearchButton.x, combined.y + kSearchButton.y));
  ASSERT_TRUE(WaitToMatch("search_index_search_field", combined.x + kSearchField.x,
                          combined.y + kSearchField.y));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "meeting"}));
  // The list's first hit: "会议 9999", whose title sorts last.
  EXPECT_TRUE(
      WaitToMatch("search_index_first_hit", combined.x + kFirstHit.x, combined.y + kFirstHit.y));
  Screenshot("search_index_after");

  // The program's search finds the notes in the file it filled, by a word
  // and by the pinyin of another.
  StopProgram(second);
  std::unique_ptr<DataDB> db = OpenGuestAsTheProgram();
  for (const char16_t* keyword : {u"meeting", u"huiyi"}) {
    std::vector<SearchHitRecord> hits;
    EXPECT_TRUE(db->SearchAllNotes(keyword, false, &hits));
    EXPECT_GE(hits.size(), static_cast<size_t>(kNotes)) << nbase::WideToUtf8(keyword);
  }
  db->db().Close();
}

TEST_F(OpenProgressDesktopTest, AnOlderVersionsDataConvertsAtStartWithItsProgressAndNothingLost) {
  // The older version's tables, which the current layout keeps, hold what it
  // left: notes of the four kinds, their items and backups.
  constexpr int kOldNotes = 4000, kOldItems = 16000, kOldBackups = 2000;
  MakeGuestFile([this] {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    test::LegacyDbBuilder(db.handle()).WriteBulk(kOldNotes, kOldItems, kOldBackups);
    db.Close();
  });
  if (HasFatalFailure()) return;
  const pid_t second = StartAndWatchProgress("legacy_upgrade_progress_text");
  ASSERT_FALSE(HasFailure());
  EXPECT_NE(Log().find("旧版本数据已升级"), std::string::npos) << Log();
  StopProgram(second);

  // Every note and item came over, and no old row is left to convert again.
  std::unique_ptr<DataDB> db = OpenGuestAsTheProgram();
  EXPECT_EQ(CountLegacyRows(db->db()), 0);
  sqlite3* h = db->db().handle();
  EXPECT_EQ(test::LegacyDbBuilder::CountConvertedBulk(h, "note"), std::to_string(kOldNotes));
  EXPECT_EQ(test::LegacyDbBuilder::CountConvertedBulk(h, "item"), std::to_string(kOldItems));
  db->db().Close();
}

}  // namespace
}  // namespace zettrapad
