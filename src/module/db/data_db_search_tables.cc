// The full-text search tables that Open creates and checks: one external-
// content FTS5 index per searchable table, kept in step by four triggers.
#include <sqlite3.h>

#include <string>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/module/db/data_db.h"

namespace zettrapad {

namespace {

struct SearchIndex {
  const char* index;
  const char* table;
  const char* columns;  // after "text"
  // Failure messages of the index and of the T_ai, T_au_text, T_au_delete_at
  // and T_ad triggers.
  const char16_t* messages[5];
};

// In the order of creation and of the index check: team before personal.
const SearchIndex kSearchIndexes[] = {
    {"search_team_normal_notes_fts",
     "team_normal_notes",
     "remote_note_id, team_id, title, body",
     {u"团队普通便签搜索触发器，%d", u"团队普通便签Ai搜索触发器，%d",
      u"团队普通便签Au T搜索触发器，%d", u"团队普通便签Au D搜索触发器，%d",
      u"团队普通便签Ad搜索触发器，%d"}},
    {"search_user_normal_notes_fts",
     "user_normal_notes",
     "local_note_id, title, body",
     {u"个人普通便签搜索触发器，%d", u"个人普通便签Ai搜索触发器，%d",
      u"个人普通便签Au T搜索触发器，%d", u"个人普通便签Au D搜索触发器，%d",
      u"个人普通便签Ad搜索触发器，%d"}},
    {"search_team_todo_items_fts",
     "team_todo_items",
     "remote_item_id, team_id, body",
     {u"团队待办事项搜索触发器，%d", u"团队待办事项Ai搜索触发器，%d",
      u"团队待办事项Au T搜索触发器，%d", u"团队待办事项Au D搜索触发器，%d",
      u"团队待办事项Ad搜索触发器，%d"}},
    {"search_user_todo_items_fts",
     "user_todo_items",
     "local_item_id, body",
     {u"个人待办事项搜索触发器，%d", u"个人待办事项Ai搜索触发器，%d",
      u"个人待办事项Au T搜索触发器，%d", u"个人待办事项Au D搜索触发器，%d",
      u"个人待办事项Ad搜索触发器，%d"}},
    {"search_team_remind_items_fts",
     "team_remind_items",
     "remote_item_id, team_id, body",
     {u"团队提醒事项搜索触发器，%d", u"团队提醒事项Ai搜索触发器，%d",
      u"团队提醒事项Au T搜索触发器，%d", u"团队提醒事项Au D搜索触发器，%d",
      u"团队提醒事项Ad搜索触发器，%d"}},
    {"search_user_remind_items_fts",
     "user_remind_items",
     "local_item_id, body",
     {u"个人提醒事项搜索触发器，%d", u"个人提醒事项Ai搜索触发器，%d",
      u"个人提醒事项Au T搜索触发器，%d", u"个人提醒事项Au D搜索触发器，%d",
      u"个人提醒事项Ad搜索触发器，%d"}},
    {"search_team_timeaxis_items_fts",
     "team_timeaxis_items",
     "remote_item_id, team_id, body",
     {u"团队时间轴事项搜索触发器，%d", u"团队时间轴事项Ai搜索触发器，%d",
      u"团队时间轴事项Au T搜索触发器，%d", u"团队时间轴事项Au D搜索触发器，%d",
      u"团队时间轴事项Ad搜索触发器，%d"}},
    {"search_user_timeaxis_items_fts",
     "user_timeaxis_items",
     "local_item_id, body",
     {u"个人时间轴事项搜索触发器，%d", u"个人时间轴事项Ai搜索触发器，%d",
      u"个人时间轴事项Au T搜索触发器，%d", u"个人时间轴事项Au D搜索触发器，%d",
      u"个人时间轴事项Ad搜索触发器，%d"}},
};

std::vector<std::string> Split(const std::string& columns) {
  return nbase::SplitNonEmpty(columns, ", ");
}

// "text, a, b" with each name prefixed ("new.text, new.a, new.b").
std::string Prefixed(const std::string& columns, const std::string& prefix) {
  std::string out;
  for (const std::string& name : Split(columns)) out += (out.empty() ? "" : ", ") + prefix + name;
  return out;
}

// The index statement, then its four triggers.
std::vector<std::string> SearchStatements(const SearchIndex& s) {
  const std::string f = s.index;
  const std::string t = s.table;
  const std::string c = std::string("text, ") + s.columns;
  std::string with_unindexed = "text";
  for (const std::string& name : Split(s.columns)) with_unindexed += ", " + name + " UNINDEXED";
  const std::string insert_new =
      "INSERT INTO " + f + "(rowid, " + c + ") VALUES(new.rowid, " + Prefixed(c, "new.") + ");";
  const std::string delete_old = "INSERT INTO " + f + "(" + f + ", rowid, " + c +
                                 ") VALUES('delete', old.rowid, " + Prefixed(c, "old.") + ");";
  return {
      "CREATE VIRTUAL TABLE IF NOT EXISTS " + f + " USING fts5( " + with_unindexed +
          ", content = '" + t + "', tokenize = 'simple' )",
      "CREATE TRIGGER IF NOT EXISTS " + t + "_ai AFTER INSERT ON " + t + " BEGIN " + insert_new +
          " END",
      "CREATE TRIGGER IF NOT EXISTS " + t + "_au_text AFTER UPDATE OF text ON " + t + " BEGIN " +
          delete_old + " " + insert_new + " END",
      "CREATE TRIGGER IF NOT EXISTS " + t + "_au_delete_at AFTER UPDATE OF delete_at ON " + t +
          " BEGIN " + delete_old + " END",
      "CREATE TRIGGER IF NOT EXISTS " + t + "_ad AFTER DELETE ON " + t + " BEGIN " + delete_old +
          " END",
  };
}

}  // namespace

bool DataDB::CreateSearchTables(int first_index, int32_t* error_code, std::u16string* message) {
  for (int i = first_index; i < first_index + 2; ++i) {
    const SearchIndex& index = kSearchIndexes[i];
    const std::vector<std::string> statements = SearchStatements(index);
    for (size_t step = 0; step < statements.size(); ++step) {
      if (db_.Exec(statements[step]) != SQLITE_OK) {
        return Fail(nbase::FormatWideString(index.messages[step], db_.GetLastErrorCode()),
                    error_code, message);
      }
    }
  }
  return true;
}

bool DataDB::CreateNormalNoteSearchTables(int32_t* error_code, std::u16string* message) {
  return CreateSearchTables(0, error_code, message);
}

bool DataDB::CreateTodoItemSearchTables(int32_t* error_code, std::u16string* message) {
  return CreateSearchTables(2, error_code, message);
}

bool DataDB::CreateRemindItemSearchTables(int32_t* error_code, std::u16string* message) {
  return CreateSearchTables(4, error_code, message);
}

bool DataDB::CreateTimeAxisItemSearchTables(int32_t* error_code, std::u16string* message) {
  return CreateSearchTables(6, error_code, message);
}

bool DataDB::CheckSearchIndexes(int32_t* error_code, std::u16string* message) {
  for (const SearchIndex& index : kSearchIndexes) {
    const std::string f = index.index;
    const std::string command = "INSERT INTO " + f + "(" + f + ") VALUES(";
    if (db_.Exec(command + "'integrity-check')") != SQLITE_CORRUPT) continue;
    if (db_.Exec(command + "'rebuild')") != SQLITE_OK) {
      return Fail(nbase::FormatWideString(index.messages[0], db_.GetLastErrorCode()), error_code,
                  message);
    }
  }
  return true;
}

}  // namespace zettrapad
