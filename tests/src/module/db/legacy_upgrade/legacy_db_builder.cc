#include "tests/src/module/db/legacy_upgrade/legacy_db_builder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "kit/base/string_util.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/module/db/schema_golden.h"

namespace zettrapad::test {

namespace {

// A fixture that cannot be written leaves nothing to test.
void Require(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "legacy fixture: %s\n", what.c_str());
  std::abort();
}

struct Column {
  std::string name;
  std::string type;
  bool key = false;
};

std::vector<Column> GoldenOf(const std::string& table) {
  std::vector<Column> columns;
  for (const auto& [name, list] : GoldenColumns()) {
    if (table != name) continue;
    for (const std::string& part : nbase::SplitNonEmpty(std::string(list), ",")) {
      std::vector<std::string> words = nbase::SplitNonEmpty(nbase::TrimWhitespace(part), " ");
      columns.push_back({words[0], words[1], words.size() > 2});
    }
  }
  Require(!columns.empty(), "no golden columns for " + table);
  return columns;
}

}  // namespace

void LegacyDbBuilder::Table(const std::string& table, const std::vector<std::string>& drop,
                            const std::vector<std::string>& extra, bool nullable) {
  std::vector<Column> columns = GoldenOf(table);
  std::vector<std::string> keys;
  std::string sql = "CREATE TABLE " + table + " (";
  bool first = true;
  for (const Column& c : columns) {
    if (std::find(drop.begin(), drop.end(), c.name) != drop.end()) continue;
    sql += (first ? "" : ", ") + c.name + " " + (c.name == "id" && c.key ? "INTEGER" : c.type);
    if (!nullable) sql += " NOT NULL";
    if (c.key) keys.push_back(c.name);
    first = false;
  }
  for (const std::string& e : extra) sql += ", " + e;
  for (size_t i = 0; i < keys.size(); ++i) sql += (i ? ", " : ", PRIMARY KEY (") + keys[i];
  if (!keys.empty()) sql += ")";
  Exec(sql + ")");
}

void LegacyDbBuilder::Insert(const std::string& table, const Row& row) {
  const std::vector<std::string>& present = ColumnsOf(table);
  std::string names;
  std::string marks;
  std::vector<Value> values;
  for (const std::string& entry : present) {
    const std::vector<std::string> words = nbase::SplitNonEmpty(entry, " ");
    const std::string& name = words[0];
    const bool text = words.size() > 1 && words[1] == "TEXT";
    Value value = text ? Value(std::string()) : Value(int64_t{0});
    bool named = false;
    for (const auto& [key, given] : row) {
      if (key == name) {
        value = given;
        named = true;
      }
    }
    // An autoincrement key left unnamed is numbered by the table.
    if (!named && name == "id" && !text) continue;
    names += (names.empty() ? "" : ", ") + name;
    marks += marks.empty() ? "?" : ", ?";
    values.push_back(value);
  }
  for (const auto& [key, given] : row) {
    bool known = false;
    for (const std::string& entry : present) known |= entry.rfind(key + " ", 0) == 0;
    Require(known, "no column " + table + "." + key);
  }
  sqlite3_stmt* stmt = nullptr;
  const std::string sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")";
  Require(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK,
          std::string(sqlite3_errmsg(db_)) + ": " + sql);
  for (size_t i = 0; i < values.size(); ++i) {
    const int at = static_cast<int>(i) + 1;
    if (const auto* number = std::get_if<int64_t>(&values[i])) {
      sqlite3_bind_int64(stmt, at, *number);
    } else if (const auto* text = std::get_if<std::string>(&values[i])) {
      sqlite3_bind_text(stmt, at, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_null(stmt, at);
    }
  }
  Require(sqlite3_step(stmt) == SQLITE_DONE, std::string(sqlite3_errmsg(db_)) + ": " + sql);
  sqlite3_finalize(stmt);
}

std::string LegacyDbBuilder::CountConvertedBulk(sqlite3* db, const std::string& kind) {
  std::string sql = "SELECT 0";
  for (const char* type : {"normal", "todo", "remind", "timeaxis"}) {
    if (kind == "item" && std::string(type) == "normal") continue;
    sql += std::string(" + (SELECT count(*) FROM user_") + type + "_" + kind + "s WHERE local_" +
           kind + "_id LIKE 'bulk-" + kind + "-%')";
  }
  const std::vector<std::string> rows = ndb::test::Rows(db, sql);
  return rows.size() == 1 ? rows[0] : "";
}

const std::vector<std::string>& LegacyDbBuilder::ColumnsOf(const std::string& table) {
  for (const auto& [name, list] : columns_) {
    if (name == table) return list;
  }
  const std::string sql = "SELECT name || ' ' || type FROM pragma_table_info('" + table + "')";
  std::vector<std::string> present = ndb::test::Rows(db_, sql);
  if (present.empty()) {
    Table(table);
    present = ndb::test::Rows(db_, sql);
  }
  columns_.emplace_back(table, std::move(present));
  return columns_.back().second;
}

void LegacyDbBuilder::WriteBulk(int notes, int items, int backups) {
  static const char* const kTables[] = {"container_normal", "container_todo", "container_remind",
                                        "container_timeaxis"};
  static const char* const kItems[] = {"todo_items", "remind_items", "timeaxis_items"};
  static const char* const kBackups[] = {"backup_normal_note", "backup_todo_note_ex",
                                         "backup_remind_note", "backup_timeaxis_note"};
  Exec("BEGIN");
  for (int i = 0; i < notes; ++i) {
    const std::string id = "bulk-note-" + std::to_string(i);
    Insert(kTables[i % 4], {{"local_container_id", id},
                            {"owner_id", std::string("me")},
                            {"mode", std::string(i % 5 == 0 ? "private" : "personal")},
                            {"name", "note " + std::to_string(i)},
                            {"create_at", int64_t{1000000} * i}});
  }
  // Items go to the list notes (kinds 1 to 3) in turn.
  for (int i = 0; notes >= 4 && i < items; ++i) {
    const int kind = 1 + i % 3;
    const int note = kind + 4 * ((i / 3) % (notes / 4));
    Insert(kItems[kind - 1], {{"local_item_id", "bulk-item-" + std::to_string(i)},
                              {"local_container_id", "bulk-note-" + std::to_string(note)},
                              {"owner_id", std::string("me")},
                              {"body", "item " + std::to_string(i)},
                              {"remind_year", std::string("2030")},
                              {"remind_month", std::string("1")},
                              {"remind_day", std::string("2")}});
  }
  for (int i = 0; notes > 0 && i < backups; ++i) {
    const int note = i % notes;
    Insert("backups",
           {{"backup_id", "bulk-backup-" + std::to_string(i)},
            {"operation", std::string(kBackups[note % 4])},
            {"belong_local_container_id", "bulk-note-" + std::to_string(note)},
            {"object_details", std::string(R"({"content":"x","items":[{"content":"y"}]})")},
            {"operater", std::string("me")},
            {"backup_at", int64_t{1600000000} + i}});
  }
  Exec("COMMIT");
}

void LegacyDbBuilder::WriteBulkNotices(int notes, int notices) {
  static const char* const kKinds[] = {"normal_note", "todo_note", "remind_note", "timeline_note"};
  Exec("BEGIN");
  for (int i = 0; notes > 0 && i < notices; ++i) {
    const int note = i % notes;
    const std::string details = R"({"note_type":")" + std::string(kKinds[note % 4]) +
                                R"(","local_note_id":"bulk-note-)" + std::to_string(note) +
                                R"(","local_item_id":"bulk-item-)" + std::to_string(i) + R"("})";
    Insert("notices",
           {{"notice_type", std::string(i % 10 == 9 ? "team_note_deleted" : "local_remind")},
            {"notice_briefs", "notice " + std::to_string(i)},
            {"object_details", details},
            {"read", std::string("off")},
            {"create_at", int64_t{1600000000} + i}});
  }
  Exec("COMMIT");
}

void LegacyDbBuilder::WriteBulkOperations(int notes, int operations) {
  static const char* const kKinds[] = {"normal_note", "todo_note", "remind_note", "timeline_note"};
  static const char* const kWords[] = {"normal", "todo", "remind", "timeaxis"};
  Exec("BEGIN");
  for (int i = 0; notes > 0 && i < operations; ++i) {
    const int note = i % notes;
    const std::string note_id = "bulk-note-" + std::to_string(note);
    const std::string item_id = "bulk-item-" + std::to_string(i % (notes * 3 / 4 + 1));
    std::string operation = std::string(kWords[note % 4]) + "_container_modify_name";
    std::string details =
        R"({"local_container_id":")" + note_id + R"(","pre_name":"a","name":"b"})";
    if (i % 3 == 1 && note % 4 != 0) {
      operation = std::string(kWords[note % 4]) + "_item_modify_content";
      details = R"({"local_item_id":")" + item_id + R"(","pre_content":"a","content":"b"})";
    } else if (i % 3 == 2) {
      operation = std::string(kWords[note % 4]) + "_container_new";
      details = R"({"local_container_id":")" + note_id + R"(","items":[{"local_item_id":")" +
                item_id + R"("}]})";
    }
    Insert("operations", {{"id", int64_t{i + 1}},
                          {"operation_id", "bulk-op-" + std::to_string(i)},
                          {"operater", std::string("me")},
                          {"belong_cluster_type", std::string(kKinds[note % 4])},
                          {"operation", operation},
                          {"operation_details", details},
                          {"operation_state", std::string(i % 7 == 0 ? "failed" : "wait_sync")},
                          {"operation_at", int64_t{1600000000} + i}});
  }
  Exec("COMMIT");
}

void LegacyDbBuilder::WriteBulkRecycles(int rows) {
  static const char* const kKinds[] = {"recycle_normal_note",   "recycle_todo_note",
                                       "recycle_todo_note_ex",  "recycle_remind_note",
                                       "recycle_timeaxis_note", "recycle_todo_item",
                                       "recycle_todo_item_ex",  "recycle_todo_items_ex",
                                       "recycle_remind_item",   "recycle_timeaxis_item"};
  static const char* const kModes[] = {"personal", "private", "team"};
  Exec("BEGIN");
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i);
    const std::string item = R"({"local_item_id":"bulk-gone-)" + n + R"(","content":"gone )" + n +
                             R"(","remind_popup":"on","remind_year":"2030"})";
    const std::string details = R"({"owner_id":"me","mode":")" + std::string(kModes[i % 3]) +
                                R"(","local_container_id":"bulk-gone-note-)" + n +
                                R"(","name":"gone )" + n + R"(","content":"body )" + n +
                                R"(","local_item_id":"bulk-gone-)" + n + R"(","items":[)" + item +
                                R"(],"item_infos":[)" + item + "]}";
    Insert("recycles", {{"data_version", std::string("101")},
                        {"operation", std::string(kKinds[i % 10])},
                        {"object_details", details},
                        {"state", std::string("wait_recover")},
                        {"recycle_id", "bulk-recycle-" + n},
                        {"operater", std::string("me")},
                        {"removed_at", int64_t{1600000000} + i}});
  }
  Exec("COMMIT");
}

void LegacyDbBuilder::Exec(const std::string& sql) {
  Require(ndb::test::Exec(db_, sql) == SQLITE_OK, std::string(sqlite3_errmsg(db_)) + ": " + sql);
}

}  // namespace zettrapad::test
