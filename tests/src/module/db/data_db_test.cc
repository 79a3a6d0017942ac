/*
 * Opens account databases in scratch folders and checks what an open leaves behind: tables,
 * indexes, triggers, default rows, encryption, the tokenizer and the search tables that follow the
 * notes. OpenFile uses options_ as they stand at the call, so a test changes them first and opens
 * second. File contents are mostly read with plain SQL on the SQLite handle, through Rows, Single,
 * Columns and Dump, so they do not depend on the DataDB getters. The tokenizer registration and
 * the screen size source belong to the whole process, so a test that changes one puts it back
 * before it ends.
 */
#include "src/module/db/data_db.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/db/damage.h"
#include "kit/db/sqlite_auto_transaction.h"
#include "schema_golden.h"
#include "src/core/app_constants.h"
#include "src/module/db/build_library_folder.h"
#include "tests/kit/db/db_test_util.h"

extern "C" int ZpRegisterStandInTokenizer(sqlite3* db, char** error, const void* api);

namespace zettrapad {
namespace {

using ndb::test::Rows;

// "name TYPE[ PK], ..." of |table| as the file has it.
std::string Columns(sqlite3* db, const std::string& table) {
  // Reads the live schema, not the CREATE text. A table that does not exist has no columns and
  // gives an empty string.
  std::string out;
  for (const std::string& row :
       Rows(db, "SELECT name, type, pk, \"notnull\" FROM pragma_table_info('" + table + "')")) {
    std::vector<std::string> f = nbase::SplitNonEmpty(row, "|");
    // A nullable column, or one without a declared type (its empty field is dropped by the split),
    // turns the whole result into an error text that cannot equal a golden entry.
    if (f.size() != 4 || f[3] != "1") return "nullable or unreadable column: " + row;
    // A row id|TEXT|1|1 becomes "id TEXT PK". SQLite numbers the key columns from 1, so testing
    // for anything but 0 also marks the second column of a compound key.
    out += (out.empty() ? "" : ", ") + f[0] + " " + f[1] + (f[2] != "0" ? " PK" : "");
  }
  return out;
}

// Returns the only row, or a text such as "rows: 0", so that a wrong row count shows up in the
// comparison instead of reading past the vector. One row with empty text gives "", which is a
// different answer.
std::string Single(sqlite3* db, const std::string& sql) {
  std::vector<std::string> rows = Rows(db, sql);
  return rows.size() == 1 ? rows[0] : "rows: " + std::to_string(rows.size());
}

// Holds one scratch folder, the open options and the results of the last OpenFile. Each test gets
// its own folder, so files do not carry over from one test to the next.
class DataDBTest : public ::testing::Test {
 protected:
  // Runs before the first test, and is called again by the tests that empty the extension list, to
  // restore it for those that follow.
  static void SetUpTestSuite() {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(ZpRegisterStandInTokenizer));
  }

  void SetUp() override {
    // Default window positions are worked out from the screen size, so a fixed 1920 by 1080 makes
    // the stored rows the same on every machine.
    DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
    options_.cipher_key = "data key";
    options_.cipher = ndb::test::FastParams(ndb::CipherParams::Version4());
    path_ = dir_.File("account.db");
  }
  void TearDown() override { DataDB::SetScreenSizeSource(nullptr); }

  // Returns the object even when the open fails, so a test can look at its state. Letting the
  // pointer go closes the database, which is why several tests open inside a block.
  std::unique_ptr<DataDB> OpenFile(const std::string& path, bool expect_ok = true) {
    auto db = std::make_unique<DataDB>(options_);
    // Neither -1 nor "unset" is a result the tests expect, so a stale value from an earlier open
    // cannot pass for a new one.
    code_ = -1;
    message_ = u"unset";
    EXPECT_EQ(db->Open(nbase::Utf8ToWide(path), &code_, &message_), expect_ok)
        << nbase::WideToUtf8(message_);
    return db;
  }

  // Every row of every table, for comparing whole files.
  std::string Dump(sqlite3* db) {
    std::string out;
    for (const std::string& table :
         Rows(db,
              "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE "
              "'search_%' ORDER BY name")) {
      out += table + ":";
      // Sorting by the first column keeps the text stable between two dumps of the same data.
      for (const std::string& row : Rows(db, "SELECT * FROM " + table + " ORDER BY 1")) {
        out += row + ";";
      }
      out += "\n";
    }
    // Adds the names of everything in the schema, search tables included, so a dropped index or
    // trigger changes the dump although no row did.
    return out + Single(db,
                        "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master "
                        "ORDER BY name)");
  }

  ndb::test::ScratchDir dir_;
  DataDBOptions options_;
  std::string path_;
  int32_t code_ = -1;
  std::u16string message_;
};

TEST_F(DataDBTest, NewFileHasEveryTableWithGoldenColumns) {
  auto db = OpenFile(path_);
  sqlite3* h = db->db().handle();
  EXPECT_EQ(message_, u"");
  for (const auto& [table, columns] : test::GoldenColumns()) {
    EXPECT_EQ(Columns(h, table), columns) << table;
  }
  // The loop above finds missing or changed tables; comparing the totals finds one that is in the
  // file but not in the golden list.
  EXPECT_EQ(Single(h,
                   "SELECT count(*) FROM sqlite_master WHERE type='table' AND name NOT LIKE "
                   "'search_%' AND name NOT LIKE 'sqlite_%'"),
            std::to_string(test::GoldenColumns().size()));
  // The quote straight after 7 keeps out the tables of the next check, whose tokenizer text goes
  // on with another word. The doubled quotes stand for single ones inside the SQL text.
  EXPECT_EQ(Single(h,
                   "SELECT count(*) FROM sqlite_master WHERE type='table' AND sql LIKE "
                   "'CREATE VIRTUAL TABLE%fts5%tokenize = ''simple 7''%'"),
            "8");
  EXPECT_EQ(Single(h,
                   "SELECT count(*) FROM sqlite_master WHERE type='table' AND sql LIKE "
                   "'CREATE VIRTUAL TABLE%_substrings_fts%tokenize = ''simple 7 substrings''%'"),
            "8");
  EXPECT_EQ(Single(h,
                   "SELECT count(*) FROM sqlite_master WHERE type='table' AND sql LIKE "
                   "'CREATE VIRTUAL TABLE%_titles_fts%tokenize = ''trigram''%'"),
            "8");
  EXPECT_EQ(Single(h, "SELECT count(*) FROM sqlite_master WHERE type='trigger'"), "68");
  // Indexes are compared by name and in sorted order, so a new one has to be added here at its
  // alphabetical place. Those beginning with search_ are left out and counted by the next check.
  EXPECT_EQ(Single(h,
                   "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE "
                   "type='index' AND name NOT LIKE 'sqlite_%' AND name NOT LIKE 'search_%' "
                   "ORDER BY name)"),
            "recycles_v1_list_index,remind_item_remote_container_id_index,"
            "remind_remote_container_id_index,remote_container_id_index,tab_sort_unique_index,"
            "team_todo_items_list_index,timeaxis_item_remote_container_id_index,timeaxis_remote_"
            "container_id_index,"
            "todo_item_remote_container_id_index,todo_remote_container_id_index,"
            "user_normal_notes_fold_order_index,user_normal_notes_manual_order_index,"
            "user_normal_notes_pinned_index,user_normal_notes_shown_index,"
            "user_normal_notes_tab_index,user_remind_items_note_index,"
            "user_remind_notes_fold_order_index,user_remind_notes_manual_order_index,"
            "user_remind_notes_pinned_index,user_remind_notes_shown_index,"
            "user_remind_notes_tab_index,user_timeaxis_items_note_index,"
            "user_timeaxis_notes_fold_order_index,user_timeaxis_notes_manual_order_index,"
            "user_timeaxis_notes_pinned_index,user_timeaxis_notes_shown_index,"
            "user_timeaxis_notes_tab_index,user_todo_items_list_index,user_todo_items_note_index,"
            "user_todo_notes_fold_order_index,user_todo_notes_manual_order_index,"
            "user_todo_notes_pinned_index,user_todo_notes_shown_index,user_todo_notes_tab_index");
  EXPECT_EQ(Single(h,
                   "SELECT count(*) FROM sqlite_master WHERE type='index' AND name LIKE "
                   "'search_title_%'"),
            "8");
  EXPECT_EQ(Single(h, "SELECT value FROM misc_int64 WHERE type='max_folder_create_count'"), "300");
}

TEST_F(DataDBTest, NewFileHasEveryDefaultRow) {
  auto db = OpenFile(path_);
  sqlite3* h = db->db().handle();
  // The centred position the constants computed at start-up.
  const std::string l0_t0 = std::to_string(gAppConstants->note_form_default_x) + "|" +
                            std::to_string(gAppConstants->note_form_default_y);
  // Rows are written as the columns joined by bars and sorted by the first column; two bars side
  // by side mean an empty field. A table listed with {} has to exist and be empty.
  const std::pair<const char*, std::vector<std::string>> expected[] = {
      {"container_type_misc",
       {"normal_note|on|on|1|0", "remind_note|off|on|1|0", "timeline_note|on|on|1|0",
        "todo_note|on|on|1|0"}},
      {"super_combined_container", {"1|" + l0_t0 + "|470|540|auto|off|on|||on||"}},
      {"combined_container",
       {"normal_note|245|270|470|540|auto|off||on|", "remind_note|1205|270|470|540|auto|off||on|",
        "timeline_note|1205|270|470|540|auto|off||on|", "todo_note|725|270|470|540|auto|off||on|"}},
      {"device_verify", {"1|off|0"}},
      {"reconfirm_ignore",
       {"hide_note|off", "note_form_killed|off", "remove_contact|off", "remove_crew|off",
        "select item before constant day for todo note|off", "show_note_form_notify|off"}},
      {"prompt_short_term_ignore", {"local_offline_use|0", "multi_device_login|0"}},
      {"new_feature_tips_ignore", {"super_note|off"}},
      {"misc_trigger",
       {"do_not_merge_default_notes|off", "expand_done_todo_item|on",
        "has_upgraded_note_form_width|on", "old_combined_properties_transfered|on",
        "old_type_combined_update_to_super_combined_once|on", "show_lock_again_guide|on"}},
      {"misc_string", {"use_guide_client_version|"}},
      {"misc_int64",
       {"last_import_datetime|0", "max_folder_create_count|300", "sort_form_height|500",
        "sort_form_width|400"}},
      {"main_form_params", {"1|on|on|on"}},
      {"calendar_filter", {"1|on|off||day|on|on"}},
      {"super_combined_v1",
       {"1|on|" + l0_t0 + "|470|540|auto|off|off||off|off||on|off|off||all|on|off|||off||off||||"}},
      {"type_combined_v1",
       {"normal_note|245|270|470|540|auto|off|1|off||off|off||on|off|off||on|off|||off||off|||||0",
        "remind_note|1205|270|470|540|auto|off|1|off||off|off||on|off|off||on|off|||off||off|||"
        "||0",
        "timeline_note|1205|270|470|540|auto|off|1|off||off|off||on|off|off||on|off|||off||off|"
        "||||0",
        "todo_note|725|270|470|540|auto|off|1|off||off|off||on|off|off||on|off|||off||off|||||"
        "0"}},
      {"transparence_info", {"1|off|10"}},
      {"personal",
       {"1|未分类||theme6|off|4278190080|white|theme11|off|4278190080|white|theme3|off|"
        "4278190080|white|theme8|off|4278190080|white|theme9|off|4278190080|white|重要紧急|"
        "重要不紧急|紧急不重要|不重要不紧急|on"}},
      {"normal_note_setting", {"1|red|blue"}},
      {"misc", {}},
      {"force_update_version", {}},
      {"teams", {}},
      {"crews", {}},
      {"holidays", {}},
      {"login_histories", {}},
      {"user_keys", {}},
      {"todo_items", {}},
      {"operations", {}},
  };
  for (const auto& [table, rows] : expected) {
    EXPECT_EQ(Rows(h, std::string("SELECT * FROM ") + table + " ORDER BY 1"), rows) << table;
  }
  // Numbers stored from quoted texts keep integer affinity; flags stay texts.
  EXPECT_EQ(Single(h, "SELECT typeof(ignore_at) FROM prompt_short_term_ignore LIMIT 1"), "integer");
  EXPECT_EQ(Single(h, "SELECT typeof(visibility) FROM container_type_misc LIMIT 1"), "text");
}

TEST_F(DataDBTest, SecondOpenChangesNothing) {
  std::string first;
  {
    auto db = OpenFile(path_);
    first = Dump(db->db().handle());
    // Opening the open object again does nothing but say so.
    int32_t code = -1;
    std::u16string message;
    // Opening an object that is already open succeeds with a message of its own and leaves the
    // file as it was.
    EXPECT_TRUE(db->Open(nbase::Utf8ToWide(path_), &code, &message));
    EXPECT_EQ(message, u"数据库正在使用,0");
    EXPECT_EQ(Dump(db->db().handle()), first);
  }
  // The block above closed the first object, so this is a real second open of an existing file,
  // not a repeat on a live connection.
  auto db = OpenFile(path_);
  EXPECT_EQ(Dump(db->db().handle()), first);
}

// An open skips the layout's statements where an earlier open made the file
// whole; a schema changed since then, or a mark of another layout, has the
// next open make it whole again.
TEST_F(DataDBTest, ALayoutChangedSinceTheLastOpenIsMadeWholeAgain) {
  std::string whole;
  {
    auto db = OpenFile(path_);
    whole = Dump(db->db().handle());
  }
  // The cases run on one file, each starting from what the previous one had repaired. The last
  // also drops an index because the dump does not contain user_version: a changed mark alone would
  // leave nothing to compare.
  const struct {
    const char* name;
    const char* change;
  } cases[] = {
      {"an index dropped", "DROP INDEX remote_container_id_index"},
      {"a search trigger dropped", "DROP TRIGGER user_normal_notes_ai"},
      {"a search table dropped", "DROP TABLE search_user_todo_items_fts"},
      {"another layout's mark", "DROP INDEX remote_container_id_index; PRAGMA user_version=7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The damage is done on a connection of its own that closes with the block, so the next open
      // meets it as a finished file.
      auto db = OpenFile(path_);
      ASSERT_EQ(ndb::test::Exec(db->db().handle(), c.change), SQLITE_OK);
    }
    auto db = OpenFile(path_);
    sqlite3* h = db->db().handle();
    EXPECT_EQ(Dump(h), whole);
    // Inserting this word into the column named after the table is FTS5's command for checking its
    // index. The dump leaves out search rows, so a table made again needs this check as well.
    EXPECT_EQ(ndb::test::Exec(h,
                              "INSERT INTO search_user_todo_items_fts(search_user_todo_items_fts) "
                              "VALUES('integrity-check')"),
              SQLITE_OK);
  }
  // The open that skips them changes no table either.
  auto db = OpenFile(path_);
  EXPECT_EQ(Dump(db->db().handle()), whole);
}

TEST_F(DataDBTest, FileIsEncryptedWithTheKeyAndRefusesOthers) {
  // The returned pointer is dropped at once, which closes the database before its bytes are read.
  OpenFile(path_);
  // A plain SQLite file begins with this text; an encrypted one must not.
  EXPECT_NE(ndb::test::ReadFileBytes(path_).rfind("SQLite format 3", 0), 0u);
  options_.cipher_key = "another key";
  auto db = OpenFile(path_, false);
  // With the wrong key the first page does not decrypt to a valid header, which SQLite reports as
  // not a database.
  EXPECT_EQ(code_, SQLITE_NOTADB);
  // A refused key is the key's fault, said with the file it did not open.
  EXPECT_EQ(message_, DescribeDatabaseKeyProblem(path_, true, options_.cipher_key));
  EXPECT_NE(message_.find(nbase::Utf8ToWide(path_)), std::u16string::npos);
  EXPECT_EQ(message_.find(u"损坏"), std::u16string::npos);
  // A wrong key and a damaged file look alike to SQLite, so the open has to keep them apart: no
  // word of damage in the message and no marker left beside the file.
  EXPECT_FALSE(ndb::HasDamageMarker(path_));
}

TEST_F(DataDBTest, UnopenablePathFails) {
  // The parent folders do not exist, and the open does not create them.
  auto db = OpenFile(dir_.File("no/such/folder/a.db"), false);
  EXPECT_EQ(message_, u"打开数据库文件,0");
  EXPECT_FALSE(db->db().IsOpen());
}

TEST_F(DataDBTest, TokenizerLibraryIsLoadedByPathThenLoadingIsOff) {
  // With the list emptied, the tokenizer can come only from the library path set next.
  sqlite3_reset_auto_extension();
  options_.tokenizer_library_path = ZP_STAND_IN_TOKENIZER_PATH;
  auto db = OpenFile(path_);
  sqlite3* h = db->db().handle();
  EXPECT_EQ(Single(h, "SELECT count(*) FROM search_user_normal_notes_fts"), "0");
  // The path is the one that just loaded, so the refusal comes from loading being switched off
  // again, not from a bad file.
  EXPECT_EQ(Single(h, std::string("SELECT load_extension('") + ZP_STAND_IN_TOKENIZER_PATH + "')"),
            "ERROR 1");
  db.reset();
  // The library stays loaded once its connection closed, for the next open.
  void* still = dlopen(ZP_STAND_IN_TOKENIZER_PATH, RTLD_NOW | RTLD_NOLOAD);
  // RTLD_NOLOAD gives a handle only if the library is already in memory, so this looks without
  // loading it.
  EXPECT_NE(still, nullptr);
  // A successful dlopen adds a reference even with RTLD_NOLOAD, and this gives it back.
  if (still) dlclose(still);

  // A library that cannot be had fails the open, its reason in the log.
  std::vector<std::string> log;
  nbase::Log::SetObserverForTesting([&](const std::string& line) { log.push_back(line); });
  options_.tokenizer_library_path = dir_.File("libmissing.so");
  db = OpenFile(dir_.File("second.db"), false);
  // The observer refers to the local log, so it is taken off before that vector ends.
  nbase::Log::SetObserverForTesting({});
  EXPECT_EQ(message_, u"加载simple.dll,1");
  EXPECT_EQ(code_, SQLITE_ERROR);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return line.find("libmissing.so cannot be loaded: ") != std::string::npos &&
           line.find("No such file") != std::string::npos;
  })) << testing::PrintToString(log);
  // The failed open left the connection usable but created nothing, so the new file has no
  // half-made layout.
  EXPECT_EQ(Single(db->db().handle(), "SELECT count(*) FROM sqlite_master"), "0");
  SetUpTestSuite();
}

// A program run from the build tree looks for the tokenizer library where the build made it.
TEST(BuildLibraryFolderTest, HoldsTheTokenizerLibraryTheBuildMade) {
  // The name is appended directly, so the folder has to end with its separator.
  const std::string library = BuildLibraryFolder() + "libsimple.so";
  EXPECT_EQ(library, std::string(ZP_SIMPLE_EXTENSION_PATH));
  EXPECT_TRUE(std::filesystem::exists(library)) << library;
}

// Prepared on its own thread while an open loads it too: both connections
// get the tokenizer, and a later prepare (of any path) changes nothing.
TEST_F(DataDBTest, APreparedTokenizerLibraryServesTheOpensAfterIt) {
  sqlite3_reset_auto_extension();
  DataDB::PrepareTokenizerLibrary(ZP_STAND_IN_TOKENIZER_PATH);
  options_.tokenizer_library_path = ZP_STAND_IN_TOKENIZER_PATH;
  auto db = OpenFile(path_);
  EXPECT_EQ(Single(db->db().handle(), "SELECT count(*) FROM search_user_normal_notes_fts"), "0");
  DataDB::PrepareTokenizerLibrary(dir_.File("libmissing.so"));
  // options_ still names the good library, so this open works although the path prepared last does
  // not exist.
  auto second = OpenFile(dir_.File("second.db"));
  EXPECT_EQ(Single(second->db().handle(), "SELECT count(*) FROM search_user_normal_notes_fts"),
            "0");
  SetUpTestSuite();
}

TEST_F(DataDBTest, SearchIndexFollowsTextAndDeleteMarks) {
  auto db = OpenFile(path_);
  sqlite3* h = db->db().handle();
  // One value for each column in table order, because the insert below names no columns. Text is
  // the last but one and delete_at, the fifth 0 after 'on', starts unmarked.
  std::string values =
      "'r1', 'f', 'body', 0, '', 0, 't1', 'title', 'theme1', 'off', 0, 'white', "
      "'solo', 'on', 0, 0, 0, 0, 0, 0, 0, 0, 0, 'auto', 'off', 'off', 0, "
      "'alpha words', 0";
  // group_concat returns one row even when nothing matches, so no hit reads as "" and not as
  // "rows: 0".
  const std::string hits =
      "SELECT group_concat(remote_note_id) FROM search_team_normal_notes_fts WHERE text MATCH ";
  ASSERT_EQ(ndb::test::Exec(h, "INSERT INTO team_normal_notes VALUES(" + values + ")"), SQLITE_OK);
  EXPECT_EQ(Single(h, hits + "'alpha'"), "r1");
  // Changing the text has to take the old words out of the index as well as put the new ones in;
  // both sides are checked.
  ndb::test::Exec(h, "UPDATE team_normal_notes SET text='beta' WHERE remote_note_id='r1'");
  EXPECT_EQ(Single(h, hits + "'alpha'"), "");
  EXPECT_EQ(Single(h, hits + "simple_query('beta')"), "r1");
  // The row stays in its table; setting the delete mark alone takes it out of the search.
  ndb::test::Exec(h, "UPDATE team_normal_notes SET delete_at=5 WHERE remote_note_id='r1'");
  EXPECT_EQ(Single(h, hits + "'beta'"), "");
  // Copies r1, which is marked deleted, so the literal 0 in the place of delete_at is what makes
  // r2 findable. Without it the copy would carry over the 5.
  ASSERT_EQ(ndb::test::Exec(h,
                            "INSERT INTO team_normal_notes SELECT 'r2', remote_folder_id, "
                            "body, local_at, original_content, original_content_save_at, "
                            "team_id, title, theme, custom_theme, custom_bg_color, "
                            "custom_style, display, visibility, top_at, create_at, update_at, "
                            "fold_at, 0, pos_left, pos_top, pos_width, pos_height, edge_hide, "
                            "fixed, single_show, local_sort, 'gamma', vscroll_pos FROM "
                            "team_normal_notes"),
            SQLITE_OK);
  EXPECT_EQ(Single(h, hits + "'gamma'"), "r2");
  ndb::test::Exec(h, "DELETE FROM team_normal_notes WHERE remote_note_id='r2'");
  EXPECT_EQ(Single(h, hits + "'gamma'"), "");
}

TEST_F(DataDBTest, CorruptSearchIndexIsRebuiltAtOpen) {
  {
    auto db = OpenFile(path_);
    sqlite3* h = db->db().handle();
    // Writes 300 different words straight into the search table, so that its index has pages to
    // lose.
    ASSERT_EQ(ndb::test::Exec(h,
                              "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c "
                              "WHERE i < 300) INSERT INTO search_user_todo_items_fts(rowid, "
                              "text, local_item_id, body) SELECT i, 'word' || i, 'i', 'b' "
                              "FROM c"),
              SQLITE_OK);
    // FTS5 keeps its index pages in this table under ids above 10, so the delete removes them and
    // leaves the small records that describe the index.
    ndb::test::Exec(h, "DELETE FROM search_user_todo_items_fts_data WHERE id > 10");
    // Makes sure the index is really broken, or the check after the next open would prove nothing.
    EXPECT_EQ(ndb::test::Exec(db->db().handle(),
                              "INSERT INTO search_user_todo_items_fts(search_user_todo_items_fts) "
                              "VALUES('integrity-check')"),
              SQLITE_CORRUPT);
  }
  auto db = OpenFile(path_);
  EXPECT_EQ(ndb::test::Exec(db->db().handle(),
                            "INSERT INTO search_user_todo_items_fts(search_user_todo_items_fts) "
                            "VALUES('integrity-check')"),
            SQLITE_OK);
}

TEST_F(DataDBTest, CallsBeforeOpenFailWithMisuseAndReleaseTheLock) {
  DataDB db(options_);
  (void)gAppConstants->setting_off;  // built first, so its own log lines come before
  std::vector<std::string> lines;
  nbase::Log::SetObserverForTesting([&](const std::string& line) { lines.push_back(line); });
  std::u16string value = u"unset";
  EXPECT_FALSE(db.GetMiscTrigger(u"x", &value));
  // The getter writes its fallback even when it fails, so a caller that ignores the result still
  // has a usable value.
  EXPECT_EQ(value, u"off");
  EXPECT_FALSE(db.SetSuperCombinedEnable(u"on"));
  db.FixLegacyTodoContainerDisplay();
  // Without a statement the rows to patch cannot be listed.
  EXPECT_FALSE(db.PatchLegacyTodoItemNotify());
  nbase::Log::SetObserverForTesting(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("超级组合窗口：更新数据出现错误，错误码为21"), std::string::npos);
  EXPECT_NE(lines[1].find("待办便签：更新数据出现错误，错误码为21"), std::string::npos);
  // Another thread can take the lock: every path released it.
  std::thread([&] { std::lock_guard<std::recursive_mutex> hold(db.lock()); }).join();
  // A thread holding the lock may call locking methods.
  std::lock_guard<std::recursive_mutex> hold(db.lock());
  // The mutex is recursive, so a second lock by the same thread passes. With a plain one this call
  // would hang, not fail.
  db.FixLegacyTodoContainerDisplay();
}

TEST(DataDBRectsTest, WindowsStandSideBySideInTheMiddle) {
  // lefts holds the four windows in the order the functions return them; the last two share one
  // place, so only three stand side by side.
  struct Case {
    int32_t width, height;
    std::vector<int64_t> lefts;
    int64_t top;
  };
  const AppConstants& c = *gAppConstants;
  const int64_t l0 = c.note_form_default_x;
  const int64_t t0 = c.note_form_default_y;
  // Three windows of 470 with gaps of 10 take 1430. On 1920 that leaves (1920 - 1430) / 2 = 245,
  // then 725 and 1205, with top (1080 - 540) / 2 = 270. At 1429 the row starts at 0. At 1366 it no
  // longer fits, so all take the default left, while the top is still centred at 114. Without a
  // screen size both defaults apply.
  const Case cases[] = {
      {1920, 1080, {245, 725, 1205, 1205}, 270},
      {1429, 900, {0, 480, 960, 960}, 180},
      {1366, 768, {l0, l0, l0, l0}, 114},
      {0, 0, {l0, l0, l0, l0}, t0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.width) + "x" + std::to_string(k.height));
    // The source refers to k, so it is valid only during this pass; the next pass replaces it and
    // the line after the loop clears it.
    DataDB::SetScreenSizeSource([&] { return std::pair<int32_t, int32_t>{k.width, k.height}; });
    const std::array<NoteFormRect, 4> forms = DataDB::ComputeDefaultNoteFormRects();
    const std::array<WindowRect, 4> rects = DataDB::ComputeDefaultCombinedWindowRects();
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(forms[i].left, k.lefts[i]);
      EXPECT_EQ(forms[i].top, k.top);
      EXPECT_EQ(forms[i].width, 470);
      EXPECT_EQ(forms[i].height, 540);
      EXPECT_EQ(rects[i].left, k.lefts[i]);
      // These rectangles hold edges instead of sizes: on 1920 by 1080 the first runs from 245 to
      // 715 and ends at 270 + 540 = 810.
      EXPECT_EQ(rects[i].right, k.lefts[i] + 470);
      EXPECT_EQ(rects[i].bottom, k.top + 540);
    }
  }
  DataDB::SetScreenSizeSource(nullptr);
}

// Every table of the file, whatever it holds (notes of each kind, items,
// backups, the bin, pending operations, edit journals, teams' copies), is
// read whole for what names a picture: a row in each, with a name of its own
// in each text column, and a UTF-16 blob, all come back.
TEST_F(DataDBTest, EveryStoredValueOfEveryTableIsReadForWhatNamesAPicture) {
  std::unique_ptr<DataDB> db = OpenFile(path_);
  sqlite3* h = db->db().handle();
  std::vector<std::string> wanted;
  // Takes the table names from the file itself, so a table added to the layout is covered without
  // a change here. Search tables and SQLite's own are left out.
  const std::vector<std::string> tables =
      Rows(h,
           "SELECT name FROM sqlite_schema WHERE type = 'table' AND sql NOT LIKE 'CREATE VIRTUAL%' "
           "AND name NOT LIKE 'search_%' AND name NOT LIKE 'sqlite_%'");
  // Guards the query above: if it returned too little, the loop below would pass without trying
  // the tables that matter.
  for (const char* kind :
       {"user_normal_notes", "user_todo_items", "user_remind_items", "user_timeaxis_items",
        "backups", "recycles_v1", "operations_v1", "misc_string", "team_normal_notes"}) {
    EXPECT_NE(std::find(tables.begin(), tables.end(), kind), tables.end()) << kind;
  }
  for (const std::string& table : tables) {
    std::string columns;
    std::string values;
    for (const std::string& row :
         Rows(h, "SELECT name, type FROM pragma_table_info('" + table + "')")) {
      const std::vector<std::string> f = nbase::SplitNonEmpty(row, "|");
      ASSERT_EQ(f.size(), 2u) << row;
      columns += (columns.empty() ? "" : ", ") + f[0];
      // Columns that are not text get 0, which also satisfies their NOT NULL rule.
      std::string value = "0";
      if (f[1] == "TEXT") {
        // The name is made of table and column, such as misc.id.png, so a value that was not read
        // points to its exact place.
        wanted.push_back(table + "." + f[0] + ".png");
        value = "'{\"src\":\"" + wanted.back() + "\"}'";
      }
      values += (values.empty() ? "" : ", ") + value;
    }
    // Default rows go first, so that the new row cannot collide with one on its key.
    ASSERT_EQ(sqlite3_exec(h, ("DELETE FROM " + table).c_str(), nullptr, nullptr, nullptr),
              SQLITE_OK)
        << table;
    ASSERT_EQ(
        sqlite3_exec(
            h, ("INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")").c_str(),
            nullptr, nullptr, nullptr),
        SQLITE_OK)
        << table << ": " << sqlite3_errmsg(h);
  }
  // This table is not part of the layout, so it is found only if the read lists tables from the
  // file. The bytes l, 0, a, 0 are "la" in little-endian UTF-16.
  ASSERT_EQ(sqlite3_exec(h,
                         "CREATE TABLE later (picture BLOB NOT NULL); INSERT INTO later VALUES "
                         "(CAST('l' AS BLOB) || x'00' || CAST('a' AS BLOB) || x'00')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::string read;
  std::u16string failure;
  // The line break keeps the end of one value and the start of the next from joining into a name
  // that neither holds.
  const auto add = [&read](std::string_view text) { read.append(text).append("\n"); };
  // 1 << 26 is 67108864, far more than these short rows need, so the limit plays no part in this
  // call.
  ASSERT_TRUE(db->ReadEveryStoredValue(path_, 1 << 26, add, &failure))
      << nbase::WideToUtf8(failure);
  for (const std::string& name : wanted) EXPECT_NE(read.find(name), std::string::npos) << name;
  // The length is given because the text contains zero bytes and would otherwise end after the l.
  EXPECT_NE(read.find(std::string("l\0a\0", 4)), std::string::npos) << "a table made later";

  // What cannot be read whole is said, and is not taken as all.
  read.clear();
  // 100 is less than the rows hold together, so the read has to fail, and the message names the
  // limit.
  EXPECT_FALSE(db->ReadEveryStoredValue(path_, 100, add, &failure));
  EXPECT_NE(nbase::WideToUtf8(failure).find("100"), std::string::npos);
  // Reading asks for the path that this object has open; another path fails, and so does the right
  // one after Close.
  EXPECT_FALSE(db->ReadEveryStoredValue(dir_.File("other.db"), 1 << 26, add, &failure));
  db->Close();
  EXPECT_FALSE(db->ReadEveryStoredValue(path_, 1 << 26, add, &failure));
}

}  // namespace
}  // namespace zettrapad
