#include "src/module/db/carry_unsent_changes.h"

#include <sqlite3.h>

#include <memory>
#include <set>
#include <utility>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/db/sqlite_db.h"
#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"
#include "src/module/db/records/operation_infos.h"

namespace zettrapad {
namespace {

// The personal rows an operation's object kind names (index: obj_type), and
// the column of the row it sits in (a note's folder, an item's note).
struct ObjectTable {
  const char* table;
  const char* id;
  const char* parent;  // column of the parent's id, or null
  int parent_type;
  const char16_t* name;  // in the user's words
};
constexpr ObjectTable kObjectTables[] = {
    {nullptr, nullptr, nullptr, 0, u"个人设置"},
    {"user_folders", "local_folder_id", "parent_local_folder_id", 1, u"文件夹"},
    {"user_normal_notes", "local_note_id", "local_folder_id", 1, u"普通便签"},
    {"user_todo_notes", "local_note_id", "local_folder_id", 1, u"待办便签"},
    {"user_todo_items", "local_item_id", "local_note_id", 3, u"待办事项"},
    {"user_remind_notes", "local_note_id", "local_folder_id", 1, u"提醒便签"},
    {"user_remind_items", "local_item_id", "local_note_id", 5, u"提醒事项"},
    {"user_timeaxis_notes", "local_note_id", "local_folder_id", 1, u"时间轴便签"},
    {"user_timeaxis_items", "local_item_id", "local_note_id", 7, u"时间轴事项"},
};
constexpr int kObjectKinds = sizeof(kObjectTables) / sizeof(kObjectTables[0]);
// A folder's parents, at most: a chain past it is not a folder tree.
constexpr int kMaxParents = 16;

struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

Statement Prepare(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  return Statement(statement);
}

// One row as it was read: its column names and values.
struct Row {
  std::vector<std::string> columns;
  std::vector<std::unique_ptr<sqlite3_value, decltype(&sqlite3_value_free)>> values;
};

Row TakeRow(sqlite3_stmt* statement) {
  Row row;
  const int count = sqlite3_column_count(statement);
  for (int i = 0; i < count; ++i) {
    row.columns.emplace_back(sqlite3_column_name(statement, i));
    row.values.emplace_back(sqlite3_value_dup(sqlite3_column_value(statement, i)),
                            &sqlite3_value_free);
  }
  return row;
}

bool WriteRow(sqlite3* db, const std::string& table, const Row& row) {
  std::string columns, marks;
  for (const std::string& column : row.columns) {
    columns += (columns.empty() ? "" : ",") + column;
    marks += marks.empty() ? "?" : ",?";
  }
  Statement insert =
      Prepare(db, "INSERT OR REPLACE INTO " + table + " (" + columns + ") VALUES (" + marks + ")");
  if (!insert) return false;
  for (size_t i = 0; i < row.values.size(); ++i) {
    if (!row.values[i]) return false;  // no memory for its copy
    sqlite3_bind_value(insert.get(), static_cast<int>(i + 1), row.values[i].get());
  }
  return sqlite3_step(insert.get()) == SQLITE_DONE;
}

enum class Read { kFound, kAbsent, kUnread };

// The row of |table| whose |column| is |id|: through its index, and where
// that fails, through the table alone (the index's page may be the damaged
// one).
Read ReadRow(sqlite3* db, const char* table, const char* column, const std::u16string& id,
             Row* row) {
  for (const char* how : {"", " NOT INDEXED"}) {
    Statement select =
        Prepare(db, std::string("SELECT * FROM ") + table + how + " WHERE " + column + "=?");
    if (!select) continue;
    const std::string text = nbase::WideToUtf8(id);
    sqlite3_bind_text(select.get(), 1, text.c_str(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
    const int rc = sqlite3_step(select.get());
    if (rc == SQLITE_ROW) {
      *row = TakeRow(select.get());
      return Read::kFound;
    }
    if (rc == SQLITE_DONE) return Read::kAbsent;
  }
  return Read::kUnread;
}

std::u16string TextOf(const Row& row, const char* column) {
  for (size_t i = 0; i < row.columns.size(); ++i) {
    if (row.columns[i] != column || !row.values[i]) continue;
    const unsigned char* text = sqlite3_value_text(row.values[i].get());
    return text ? nbase::Utf8ToWide(reinterpret_cast<const char*>(text)) : std::u16string();
  }
  return std::u16string();
}

// The rows one change needs: its objects, and their parents up the tree, in
// the order they are written (parents first).
struct NeededRows {
  std::vector<std::pair<const char*, Row>> rows;
  std::u16string unread;  // the first row that could not be read, named
};

void ReadObject(sqlite3* aside, int obj_type, const std::u16string& id, int depth,
                std::set<std::pair<int, std::u16string>>* seen, NeededRows* needed) {
  if (depth > kMaxParents || id.empty() || !needed->unread.empty()) return;
  if (obj_type < 1 || obj_type >= kObjectKinds || !seen->insert({obj_type, id}).second) return;
  const ObjectTable& kind = kObjectTables[obj_type];
  Row row;
  const Read read = ReadRow(aside, kind.table, kind.id, id, &row);
  if (read == Read::kUnread) {
    // A parent that does not read is the service's to give: it went up
    // before its child could name it by its remote id.
    if (depth == 0) needed->unread = std::u16string(kind.name) + u" " + id;
    return;
  }
  if (read == Read::kAbsent) return;
  const std::u16string up = TextOf(row, kind.parent);
  needed->rows.insert(needed->rows.begin(), {kind.table, std::move(row)});
  ReadObject(aside, kind.parent_type, up, depth + 1, seen, needed);
}

bool OpenAside(const std::string& aside, const DataDBOptions& options, ndb::SQLiteDB* db) {
  if (!db->Open(aside, options.cipher_key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
                options.cipher, options.vfs)) {
    return false;
  }
  // Read only: its log stays a log, and no page is laid over one that
  // could not be read.
  sqlite3_db_config(db->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db->handle(), "PRAGMA query_only=1", nullptr, nullptr, nullptr);
  return true;
}

}  // namespace

CarriedChanges CarryUnsentChanges(const std::string& aside, const DataDBOptions& aside_options,
                                  const std::u16string& user_id, DataDB& db) {
  CarriedChanges carried;
  ndb::SQLiteDB from;
  if (!OpenAside(aside, aside_options, &from)) {
    carried.unread.push_back(nbase::Utf8ToWide(aside) + u": 无法打开，未上传的修改无法读取");
    return carried;
  }
  sqlite3* to = db.db().handle();
  Statement log =
      Prepare(from.handle(),
              "SELECT * FROM operations_v1 NOT INDEXED WHERE operater=? AND (operation_state=? "
              "OR operation_state=?) ORDER BY id ASC");
  if (!log) {
    carried.unread.push_back(u"operations_v1: 未上传的修改无法读取");
    return carried;
  }
  const std::string operater = nbase::WideToUtf8(user_id);
  const std::string waiting = nbase::WideToUtf8(gAppConstants->opr_state_wait_sync);
  const std::string failed = nbase::WideToUtf8(gAppConstants->opr_state_failed);
  sqlite3_bind_text(log.get(), 1, operater.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(log.get(), 2, waiting.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(log.get(), 3, failed.c_str(), -1, SQLITE_TRANSIENT);
  std::set<std::pair<int, std::u16string>> written;
  // Under the connection's lock, as one write: another thread's call meets
  // the new file with all of it or none.
  DataDB::WriteScope scope(db);
  int rc = SQLITE_ROW;
  std::u16string last_id;
  while ((rc = sqlite3_step(log.get())) == SQLITE_ROW) {
    Row change = TakeRow(log.get());
    const std::u16string id = TextOf(change, "id");
    const std::u16string operation = TextOf(change, "operation");
    const std::u16string named = u"operations_v1 " + id + u"（" + operation + u"）";
    last_id = id;
    OperationInfoList infos;
    if (!ParseOperationInfos(TextOf(change, "related_object_opr_infos"), &infos)) {
      carried.unread.push_back(named + u": 修改的对象无法读取");
      continue;
    }
    NeededRows needed;
    std::set<std::pair<int, std::u16string>> seen = written;
    bool settings = false;
    for (const OperationInfo& info : infos) {
      if (info.obj_type == 0) settings = true;
      ReadObject(from.handle(), info.obj_type, info.obj_id, 0, &seen, &needed);
    }
    if (settings) {
      carried.unread.push_back(named + u": 个人设置的修改未带回，以服务器上的设置为准");
      continue;
    }
    if (!needed.unread.empty()) {
      carried.unread.push_back(named + u": " + needed.unread + u" 无法读取");
      continue;
    }
    bool wrote = true;
    for (const auto& [table, row] : needed.rows) wrote = wrote && WriteRow(to, table, row);
    wrote = wrote && WriteRow(to, "operations_v1", change);
    if (!wrote) {
      ZLOG_ERR(u"未上传的修改未能写入新的数据文件：{0}，{1}")
          << named << nbase::Utf8ToWide(sqlite3_errmsg(to));
      carried.unread.push_back(named + u": 未能写入新的数据文件");
      continue;
    }
    written = std::move(seen);
    ++carried.carried;
  }
  if (rc != SQLITE_DONE) {
    carried.unread.push_back(last_id.empty()
                                 ? std::u16string(u"operations_v1: 未上传的修改无法读取")
                                 : u"operations_v1: " + last_id + u" 之后的未上传的修改无法读取");
  }
  if (!scope.Commit()) {
    carried.unread.push_back(u"operations_v1: 未能写入新的数据文件");
    carried.carried = 0;
  }
  log.reset();
  from.Close();
  ZLOG_APP(u"从损坏的数据文件带回未上传的修改{0}条，未能带回{1}条")
      << carried.carried << static_cast<int64_t>(carried.unread.size());
  return carried;
}

}  // namespace zettrapad
