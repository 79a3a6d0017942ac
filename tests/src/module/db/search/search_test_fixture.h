// Fixtures of the search tests: a DataDB file with the real tokenizer library,
// a row writer that fills the columns a test leaves out, and a small corpus of
// every note kind, personal and team.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"
#include "tests/kit/db/db_test_util.h"

namespace zettrapad::search_test {

using ndb::test::Rows;

// Gives the row when there is exactly one, otherwise a text with the count, such as "rows: 0", so
// that a failed comparison shows what came back.
inline std::string Single(sqlite3* db, const std::string& sql) {
  std::vector<std::string> rows = Rows(db, sql);
  return rows.size() == 1 ? rows[0] : "rows: " + std::to_string(rows.size());
}

// Inserts one row into |table|: the given columns, '' or 0 for the others.
inline int InsertRow(sqlite3* db, const std::string& table,
                     const std::map<std::string, std::string>& values) {
  // The three grow in step, in column order: a given column adds a ? and its value to bound,
  // another adds a literal. For TEXT columns a and b and an INTEGER c, with only b given, the list
  // is VALUES('', ?, 0) and bound holds one value.
  std::string names;
  std::string placeholders;
  std::vector<std::string> bound;
  // The table's own columns drive the loop, so a key of values that names no column is never
  // looked up. A table that doesn't exist yields no rows here, and the prepare below then fails.
  for (const std::string& row :
       Rows(db, "SELECT name, type FROM pragma_table_info('" + table + "') ORDER BY cid")) {
    const std::vector<std::string> f = nbase::SplitNonEmpty(row, "|");
    names += (names.empty() ? "" : ", ") + f[0];
    auto given = values.find(f[0]);
    if (given != values.end()) {
      placeholders += placeholders.empty() ? "?" : ", ?";
      bound.push_back(given->second);
    } else {
      // Only a type declared exactly as TEXT gets ''; any other type gets 0. The type is read from
      // f[1], so a column left out of values needs a declared type.
      placeholders += std::string(placeholders.empty() ? "" : ", ") + (f[1] == "TEXT" ? "''" : "0");
    }
  }
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(
      db, ("INSERT INTO " + table + " (" + names + ") VALUES(" + placeholders + ")").c_str(), -1,
      &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  for (size_t i = 0; i < bound.size(); ++i) {
    // Parameters count from 1. Every value is bound as text, and a column of integer affinity
    // stores "5" as the number 5.
    sqlite3_bind_text(stmt, static_cast<int>(i) + 1, bound[i].c_str(), -1, SQLITE_TRANSIENT);
  }
  rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  // A finished insert steps to SQLITE_DONE; it is turned into SQLITE_OK so that callers check one
  // value for both the prepare and the step.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SetUp only fills in the options and the path and opens nothing, so a test can still change
// options_, or put a file at path_, before it calls Open().
class SearchDBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options_.tokenizer_library_path = ZP_SIMPLE_EXTENSION_PATH;
    path_ = dir_.File("account.db");
  }

  // Each call makes a new connection to path_ with options_ as they are at that moment. ASSERT
  // macros need a void function, so a failed open is recorded with EXPECT and the object is
  // returned all the same, not null.
  template <typename DB = DataDB>
  std::unique_ptr<DB> Open() {
    auto db = std::make_unique<DB>(options_);
    int32_t code = -1;
    std::u16string message;
    EXPECT_TRUE(db->Open(nbase::Utf8ToWide(path_), &code, &message)) << nbase::WideToUtf8(message);
    return db;
  }

  // A derived fixture's members are destroyed before these, so db_ goes while the directory object
  // still exists.
  ndb::test::ScratchDir dir_;
  DataDBOptions options_;
  std::string path_;
};

// A corpus of every kind, personal and team, for the keyword search.
class SearchAllNotesTest : public SearchDBTest {
 protected:
  void SetUp() override {
    // Sets the tokenizer path and the file path, both of which Open() uses.
    SearchDBTest::SetUp();
    db_ = Open();
    h_ = db_->db().handle();
    // n3 carries a delete_at and shares words with live rows (周报 in the title, 搜索 in the text), so
    // a search that let deleted notes through would show it. Personal rows are keyed by local ids,
    // team rows by remote ids with a team_id.
    struct Row {
      std::string table;
      std::map<std::string, std::string> values;
    } rows[] = {
        {"user_normal_notes",
         {{"local_note_id", "n1"},
          {"title", "周报"},
          {"text", "本周完成了搜索功能"},
          {"body", "body n1"},
          {"create_at", "1"}}},
        {"user_normal_notes",
         {{"local_note_id", "n2"},
          {"title", "report draft"},
          {"text", "report of the week"},
          {"body", "body n2"},
          {"create_at", "2"}}},
        {"user_normal_notes",
         {{"local_note_id", "n3"},
          {"title", "旧周报"},
          {"text", "已删除的搜索笔记"},
          {"body", "body n3"},
          {"delete_at", "5"}}},
        {"team_normal_notes",
         {{"remote_note_id", "r1"},
          {"team_id", "t1"},
          {"title", "团队周报"},
          {"text", "团队的搜索需求"},
          {"body", "body r1"}}},
        {"user_todo_notes", {{"local_note_id", "d1"}, {"title", "shopping list"}}},
        {"user_todo_items",
         {{"local_item_id", "di1"},
          {"local_note_id", "d1"},
          {"text", "buy shopping bags"},
          {"body", "body di1"},
          {"create_at", "1"}}},
        {"user_todo_items",
         {{"local_item_id", "di2"},
          {"local_note_id", "d1"},
          {"text", "shopping for 水果"},
          {"body", "body di2"},
          {"create_at", "2"}}},
        {"user_remind_items",
         {{"local_item_id", "ri1"}, {"text", "下午三点开会"}, {"body", "body ri1"}}},
        {"team_timeaxis_items",
         {{"remote_item_id", "tr1"},
          {"team_id", "t1"},
          {"text", "项目开会评审"},
          {"body", "body tr1"}}},
    };
    // Runs after Open(), which has made the tables in the new file; the first row that fails ends
    // the setup.
    for (const Row& row : rows) ASSERT_EQ(InsertRow(h_, row.table, row.values), SQLITE_OK);
  }

  // Each hit as "field:kind:id[@team]:text".
  std::vector<std::string> Search(const std::string& keyword, bool include_team,
                                  DataDB* db = nullptr) {
    std::vector<SearchHitRecord> hits;
    EXPECT_TRUE(
        (db ? db : db_.get())->SearchAllNotes(nbase::Utf8ToWide(keyword), include_team, &hits));
    return Describe(hits);
  }

  // Turns hits into plain strings in their given order, so tests compare content and ranking at
  // once. A personal note reads "title:remind_note:p1:50% off"; a team hit has its team after the
  // id, as in r1@t1.
  static std::vector<std::string> Describe(const std::vector<SearchHitRecord>& hits) {
    std::vector<std::string> out;
    for (const SearchHitRecord& hit : hits) {
      std::u16string kind, id, team;
      // is_note tells which half of the record to read, note or item. Within it, is_team picks the
      // id: remote for team rows, local for personal ones.
      if (hit.is_note) {
        kind = hit.note.note.note_type;
        id = hit.note.note.is_team ? hit.note.note.remote_note_id : hit.note.note.local_note_id;
        team = hit.note.note.team_id;
      } else {
        kind = hit.item.note_type;
        id = hit.item.item.is_team ? hit.item.item.remote_item_id : hit.item.item.local_item_id;
        team = hit.item.item.team_id;
      }
      out.push_back(nbase::WideToUtf8(hit.field + u":" + kind + u":" + id +
                                      (team.empty() ? u"" : u"@" + team) + u":" + hit.text));
    }
    return out;
  }

  std::unique_ptr<DataDB> db_;
  // Borrowed from db_ and valid only while that connection is open; a test that replaces db_ has
  // to take the handle again.
  sqlite3* h_ = nullptr;
};

}  // namespace zettrapad::search_test
