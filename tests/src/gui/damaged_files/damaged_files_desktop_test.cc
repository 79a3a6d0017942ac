// The program on a private X display, its guest file damaged while no
// program ran: a page of a notes or items table or of an index overwritten,
// or a frame or the header of the write-ahead log flipped. The start says
// what is damaged and where, in the abort window, and that there is no
// earlier copy to turn to; nothing is written over what could not be read,
// the rows that could be read stay, and a log the engine could not take
// whole is kept beside the file as it lay.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit/db/sqlite_db.h"
#include "src/app/program_registration.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace damaged_files_test {

namespace fs = std::filesystem;

constexpr char kAbort[] = "zettrapad_abort_reconfirm_window_id";
constexpr int kSeedNotes = 60;
constexpr int kSeedItems = 300;

enum class Damage { kTablePage, kIndexPage, kWalFrame, kWalHeader };
enum class LogFrame { kNone, kFirst, kMiddle, kLast };

struct DamageCase {
  const char* name;
  Damage damage;
  const char* table;  // the table whose page (or whose index's page) is overwritten
  int leaf = 0;       // which of its leaves, in page order
  LogFrame frame = LogFrame::kNone;
};

std::string ReadBytes(const std::string& path, int64_t offset = 0, int64_t size = -1) {
  std::ifstream in(path, std::ios::binary);
  if (size < 0) size = static_cast<int64_t>(fs::file_size(path)) - offset;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(offset);
  in.read(bytes.data(), size);
  return bytes;
}

void WriteBytes(const std::string& path, int64_t offset, const std::string& bytes) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(offset);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class DamagedFilesDesktopTest : public UiSweepFixture<ProgramDesktopTest>,
                                public ::testing::WithParamInterface<DamageCase> {
 protected:
  std::string ProgramLog() const override { return Log(); }

  // Copies of the first row of |table| under ids of their own, the text
  // long enough that the table spans many pages.
  void CopyRows(ndb::SQLiteDB& db, const std::string& table, const std::string& id, int count) {
    std::string columns, values;
    for (const std::string& name :
         ndb::test::Rows(db.handle(), "SELECT name FROM pragma_table_info('" + table + "')")) {
      columns += (columns.empty() ? "" : ",") + name;
      values += (values.empty() ? "" : ",") + (name == id ? "'seed' || x"
                                               : name == "text"
                                                   ? "'种子 ' || x || ' ' || hex(randomblob(150))"
                                                   : name);
    }
    ASSERT_EQ(ndb::test::Exec(db.handle(),
                              "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                              "WHERE x < " +
                                  std::to_string(count) + ") INSERT INTO " + table + " (" +
                                  columns + ") SELECT " + values + " FROM (SELECT * FROM " + table +
                                  " LIMIT 1), c"),
              SQLITE_OK)
        << sqlite3_errmsg(db.handle());
  }

  int SeedRows(const std::string& table, const std::string& id) {
    const std::vector<std::string> rows =
        Rows("SELECT count(*) FROM " + table + " WHERE " + id + " LIKE 'seed%'");
    return rows.empty() ? -1 : std::stoi(rows.front());
  }

  // The guest's file of a first start, with many notes and to-do items.
  void MakeSeededGuest() {
    ASSERT_NO_FATAL_FAILURE(StartOnceForDatabase());
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    ASSERT_NO_FATAL_FAILURE(CopyRows(db, "user_normal_notes", "local_note_id", kSeedNotes));
    ASSERT_NO_FATAL_FAILURE(CopyRows(db, "user_todo_items", "local_item_id", kSeedItems));
    ASSERT_TRUE(db.Close());
    ASSERT_FALSE(fs::exists(GuestDatabasePath() + "-wal")) << "the last close takes the log in";
  }

  // The page of |c| as dbstat names it, and the page size.
  void FindPage(const DamageCase& c, int64_t* page, int64_t* page_size) {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    std::string name = c.table;
    if (c.damage == Damage::kIndexPage) {
      const std::vector<std::string> index = ndb::test::Rows(
          db.handle(), std::string("SELECT name FROM sqlite_master WHERE type='index' AND "
                                   "tbl_name='") +
                           c.table + "' ORDER BY name LIMIT 1");
      ASSERT_EQ(index.size(), 1u);
      name = index.front();
    }
    // One leaf of many: the others still hold rows.
    const std::vector<std::string> pages =
        ndb::test::Rows(db.handle(), "SELECT pageno FROM dbstat WHERE name='" + name +
                                         "' AND pagetype='leaf' ORDER BY pageno LIMIT 1 OFFSET " +
                                         std::to_string(c.leaf));
    ASSERT_EQ(pages.size(), 1u) << name << " spans one page only";
    *page = std::stoll(pages.front());
    *page_size = std::stoll(ndb::test::Rows(db.handle(), "PRAGMA page_size").front());
    ASSERT_TRUE(db.Close());
  }

  // Commits of three to-do items left in the log, as by a program killed
  // after they were typed; the number of frames and the page size.
  void LeaveCommitsInLog(int64_t* frames, int64_t* page_size) {
    ndb::SQLiteDB db;
    ASSERT_TRUE(OpenDb(&db));
    sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    ASSERT_TRUE(db.UseWriteAheadLog());
    for (int i = 1; i <= 3; ++i) {
      ASSERT_EQ(ndb::test::Exec(db.handle(),
                                "UPDATE user_todo_items SET text = 'typed " + std::to_string(i) +
                                    "' WHERE local_item_id = 'seed" + std::to_string(i) + "'"),
                SQLITE_OK)
          << sqlite3_errmsg(db.handle());
    }
    *page_size = std::stoll(ndb::test::Rows(db.handle(), "PRAGMA page_size").front());
    ASSERT_TRUE(db.Close());
    const std::string wal = GuestDatabasePath() + "-wal";
    ASSERT_TRUE(fs::exists(wal));
    *frames = (static_cast<int64_t>(fs::file_size(wal)) - 32) / (24 + *page_size);
    ASSERT_GE(*frames, 3);
  }

  // The program started on the damaged file shows the abort window.
  ui_sweep::Shown StartAndSeeAbort() { return StartAndSeeWindow(kAbort, "label_details"); }

  void ExpectTold(const ui_sweep::Shown& abort, const std::vector<std::string>& headlines,
                  const std::string& what) {
    const ui_sweep::Item* briefs = abort.Named("label_briefs");
    const ui_sweep::Item* details = abort.Named("label_details");
    ASSERT_TRUE(briefs && details) << Log();
    EXPECT_NE(std::find(headlines.begin(), headlines.end(), briefs->text), headlines.end())
        << briefs->text;
    EXPECT_NE(details->text.find(what), std::string::npos) << details->text;
    // A guest who never signed in has no copy in the backup folder.
    EXPECT_NE(details->text.find("没有之前的备份"), std::string::npos) << details->text;
    EXPECT_EQ(details->text.find(data_root_ + "data/backup/"), std::string::npos)
        << "no way to copies that are not there: " << details->text;
  }

  void ConfirmAndExit() {
    ASSERT_TRUE(ClickNamed(kAbort, "btn_confirm"));
    const pid_t program = started_.back();
    EXPECT_EQ(WaitForExit(program), kFailureExitStatus) << Log();
    std::erase(started_, program);
  }
};

TEST_P(DamagedFilesDesktopTest, TheStartSaysWhatIsDamagedAndWritesNothingOverIt) {
  const DamageCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(MakeSeededGuest());
  const std::string path = GuestDatabasePath();
  const std::vector<std::string> told_page = {"数据文件已损坏，请联系我们为您进行处理",
                                              "数据加载失败，请联系我们为您进行处理"};
  if (c.damage == Damage::kTablePage || c.damage == Damage::kIndexPage) {
    int64_t page = 0, page_size = 0;
    ASSERT_NO_FATAL_FAILURE(FindPage(c, &page, &page_size));
    const int64_t at = (page - 1) * page_size;
    const std::string whole = ReadBytes(path, at, page_size);
    const std::string overwritten(static_cast<size_t>(page_size), '\xA5');
    WriteBytes(path, at, overwritten);

    const ui_sweep::Shown abort = StartAndSeeAbort();
    Screenshot(std::string("damaged_") + c.name);
    ASSERT_NO_FATAL_FAILURE(ExpectTold(abort, told_page, path + ": 文件已损坏"));
    ASSERT_NO_FATAL_FAILURE(ConfirmAndExit());
    EXPECT_EQ(ReadBytes(path, at, page_size), overwritten) << "nothing written over the page";
    EXPECT_TRUE(fs::exists(path + "-damaged")) << "remembered for the next open";

    // The next start checks the file at its open and says so again.
    const ui_sweep::Shown again = StartAndSeeAbort();
    Screenshot(std::string("damaged_again_") + c.name);
    ASSERT_NO_FATAL_FAILURE(ExpectTold(again, told_page, path + ": 文件已损坏"));
    ASSERT_NO_FATAL_FAILURE(ConfirmAndExit());

    // The page put back: every row is there, none written over.
    WriteBytes(path, at, whole);
    EXPECT_EQ(Rows("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(SeedRows("user_normal_notes", "local_note_id"), kSeedNotes);
    EXPECT_EQ(SeedRows("user_todo_items", "local_item_id"), kSeedItems);
    return;
  }
  int64_t frames = 0, page_size = 0;
  ASSERT_NO_FATAL_FAILURE(LeaveCommitsInLog(&frames, &page_size));
  const std::string wal = path + "-wal";
  if (c.damage == Damage::kWalHeader) {
    std::string checksum = ReadBytes(wal, 24, 8);
    for (char& b : checksum) b = static_cast<char>(b ^ 0x5A);
    WriteBytes(wal, 24, checksum);
  } else {
    const int64_t frame = c.frame == LogFrame::kFirst    ? 0
                          : c.frame == LogFrame::kMiddle ? frames / 2
                                                         : frames - 1;
    const int64_t at = 32 + frame * (24 + page_size) + 24 + 100;
    std::string bytes = ReadBytes(wal, at, 64);
    for (char& b : bytes) b = static_cast<char>(~b);
    WriteBytes(wal, at, bytes);
  }
  const std::string damaged_log = ReadBytes(wal);

  const ui_sweep::Shown abort = StartAndSeeAbort();
  Screenshot(std::string("damaged_") + c.name);
  ASSERT_NO_FATAL_FAILURE(ExpectTold(abort, {"部分修改无法读取，请联系我们为您进行处理"},
                                     wal + ": 上次检查点之后的修改无法读取，日志已另存为 "));
  ASSERT_NO_FATAL_FAILURE(ConfirmAndExit());
  // The log kept beside the file as it lay.
  std::vector<std::string> kept;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    const std::string name = entry.path().string();
    if (name.rfind(wal + ".", 0) == 0 && name.ends_with(".unread")) kept.push_back(name);
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadBytes(kept.front()), damaged_log);
  EXPECT_EQ(fs::status(kept.front()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(SeedRows("user_todo_items", "local_item_id"), kSeedItems) << "what was read stays";
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFilesDesktopTest,
    // The first notes' leaf holds the note the tab shows; the to-do list reads
    // every item of its note.
    ::testing::Values(DamageCase{"NotesTablePage", Damage::kTablePage, "user_normal_notes", 0},
                      DamageCase{"ItemsTablePage", Damage::kTablePage, "user_todo_items", 1},
                      DamageCase{"ItemsIndexPage", Damage::kIndexPage, "user_todo_items", 1},
                      DamageCase{"FirstLogFrame", Damage::kWalFrame, "", 0, LogFrame::kFirst},
                      DamageCase{"MiddleLogFrame", Damage::kWalFrame, "", 0, LogFrame::kMiddle},
                      DamageCase{"LastLogFrame", Damage::kWalFrame, "", 0, LogFrame::kLast},
                      DamageCase{"LogHeader", Damage::kWalHeader, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace damaged_files_test
}  // namespace zettrapad
