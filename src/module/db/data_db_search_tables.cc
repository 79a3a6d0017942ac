// The full-text search tables that Open creates and checks: two external-
// content FTS5 indexes per searchable table (words, and the substrings of
// ASCII runs), kept in step by four triggers.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "kit/base/crypto_library.h"
#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/db/cipher_vfs.h"
#include "src/module/db/data_db.h"
#include "src/module/db/search_order_index.h"

namespace zettrapad {

namespace {

using RebuildProgress = std::function<void(int64_t, int64_t)>;

struct SearchIndex {
  const char* index;
  const char* table;
  const char* columns;  // after "text"
  // The kind's note table, whose titles the keyword search tests with LIKE.
  const char* notes;
  // Failure messages of the index and of the T_ai, T_au_text, T_au_delete_at
  // and T_ad triggers.
  const char16_t* messages[5];
  const char16_t* rebuild_message;
};

// In the order of creation and of the index check: team before personal.
const SearchIndex kSearchIndexes[] = {
    {"search_team_normal_notes_fts",
     "team_normal_notes",
     "remote_note_id, team_id, title, body",
     "team_normal_notes",
     {u"团队普通便签搜索触发器，%d", u"团队普通便签Ai搜索触发器，%d",
      u"团队普通便签Au T搜索触发器，%d", u"团队普通便签Au D搜索触发器，%d",
      u"团队普通便签Ad搜索触发器，%d"},
     u"团队普通便签搜索索引：删除数据出现错误，错误码为{0}"},
    {"search_user_normal_notes_fts",
     "user_normal_notes",
     "local_note_id, title, body",
     "user_normal_notes",
     {u"个人普通便签搜索触发器，%d", u"个人普通便签Ai搜索触发器，%d",
      u"个人普通便签Au T搜索触发器，%d", u"个人普通便签Au D搜索触发器，%d",
      u"个人普通便签Ad搜索触发器，%d"},
     u"个人普通便签搜索索引：删除数据出现错误，错误码为{0}"},
    {"search_team_todo_items_fts",
     "team_todo_items",
     "remote_item_id, team_id, body",
     "team_todo_notes",
     {u"团队待办事项搜索触发器，%d", u"团队待办事项Ai搜索触发器，%d",
      u"团队待办事项Au T搜索触发器，%d", u"团队待办事项Au D搜索触发器，%d",
      u"团队待办事项Ad搜索触发器，%d"},
     u"团队待办事项搜索索引：删除数据出现错误，错误码为{0}"},
    {"search_user_todo_items_fts",
     "user_todo_items",
     "local_item_id, body",
     "user_todo_notes",
     {u"个人待办事项搜索触发器，%d", u"个人待办事项Ai搜索触发器，%d",
      u"个人待办事项Au T搜索触发器，%d", u"个人待办事项Au D搜索触发器，%d",
      u"个人待办事项Ad搜索触发器，%d"},
     u"个人待办事项搜索索引：删除数据出现错误，错误码为{0}"},
    {"search_team_remind_items_fts",
     "team_remind_items",
     "remote_item_id, team_id, body",
     "team_remind_notes",
     {u"团队提醒事项搜索触发器，%d", u"团队提醒事项Ai搜索触发器，%d",
      u"团队提醒事项Au T搜索触发器，%d", u"团队提醒事项Au D搜索触发器，%d",
      u"团队提醒事项Ad搜索触发器，%d"},
     u"团队提醒事项搜索索引：删除数据出现错误，错误码为{0}"},
    {"search_user_remind_items_fts",
     "user_remind_items",
     "local_item_id, body",
     "user_remind_notes",
     {u"个人提醒事项搜索触发器，%d", u"个人提醒事项Ai搜索触发器，%d",
      u"个人提醒事项Au T搜索触发器，%d", u"个人提醒事项Au D搜索触发器，%d",
      u"个人提醒事项Ad搜索触发器，%d"},
     u"个人提醒事项搜索索引：删除数据出现错误，错误码为{0}"},
    {"search_team_timeaxis_items_fts",
     "team_timeaxis_items",
     "remote_item_id, team_id, body",
     "team_timeaxis_notes",
     {u"团队时间轴事项搜索触发器，%d", u"团队时间轴事项Ai搜索触发器，%d",
      u"团队时间轴事项Au T搜索触发器，%d", u"团队时间轴事项Au D搜索触发器，%d",
      u"团队时间轴事项Ad搜索触发器，%d"},
     u"团队时间轴事项搜索索引：删除数据出现错误，错误码为{0}"},
    {"search_user_timeaxis_items_fts",
     "user_timeaxis_items",
     "local_item_id, body",
     "user_timeaxis_notes",
     {u"个人时间轴事项搜索触发器，%d", u"个人时间轴事项Ai搜索触发器，%d",
      u"个人时间轴事项Au T搜索触发器，%d", u"个人时间轴事项Au D搜索触发器，%d",
      u"个人时间轴事项Ad搜索触发器，%d"},
     u"个人时间轴事项搜索索引：删除数据出现错误，错误码为{0}"},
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

// The tokenizer with the token layout that the search queries expect; an
// index made with another layout is made again at open.
constexpr const char* kTokenizer = "simple 7";

// The indexes of a searchable table: the full-text index with the hit's
// columns, the substring index, which only ever names rows (no positions, no
// sizes), and the trigram index of its note table's titles, which names the
// notes whose titles may hold a keyword of three characters or more.
struct IndexTable {
  std::string name;
  std::string columns;
  std::string content;  // the table it indexes
  bool live_only;       // only the rows whose delete_at is 0
  // FTS5's `hashsize`, the bytes of terms one statement keeps in memory before
  // it writes them out as a segment.
  int64_t pending_bytes;
};

constexpr int64_t kFts5PendingBytes = int64_t{1} << 20;  // FTS5's default

// The text indexes hold few distinct terms with long lists (the word index of
// the 10,000 bench notes: 9,125 terms for 4.2 million tokens). Written out
// each MiB, a fill of them is many segments merged again and again (that
// word index: 0.45 s of CPU, 7 segments); with 8 MiB, 0.35 s and 2. The title
// index holds a term for nearly every trigram, as unicode61 holds one for
// nearly every run of Han characters: a larger table only makes them slower.
constexpr int64_t kTextPendingBytes = int64_t{8} << 20;

std::vector<IndexTable> MakeIndexTables(const SearchIndex& s) {
  return {{s.index, std::string("text, ") + s.columns, s.table, true, kTextPendingBytes},
          {SubstringIndex(s.index), "text", s.table, true, kTextPendingBytes},
          {TitleIndex(s.notes), "title", s.notes, false, kFts5PendingBytes}};
}

// The statements of the indexes, then the four triggers of the text indexes,
// then the three of the title index. The text indexes hold exactly the rows
// whose delete_at is 0: a row enters when it is inserted or restored live, is
// re-indexed when its text changes while live, and leaves when it is marked
// deleted or removed while live; nothing is removed that was not indexed,
// which would corrupt an external-content index. The title index holds every
// row of its note table (the search tests delete_at on the row), in step with
// its title.
std::vector<std::string> MakeSearchStatements(const SearchIndex& s) {
  const std::string f = s.index;
  const std::string t = s.table;
  std::string with_unindexed = "text";
  for (const std::string& name : Split(s.columns)) with_unindexed += ", " + name + " UNINDEXED";
  std::string insert_new;
  std::string delete_old;
  const std::vector<IndexTable> tables = MakeIndexTables(s);
  for (const IndexTable& index : tables) {
    if (!index.live_only) continue;
    const std::string& n = index.name;
    const std::string& c = index.columns;
    insert_new += "INSERT INTO " + n + "(rowid, " + c + ") SELECT new.rowid, " +
                  Prefixed(c, "new.") + " WHERE new.delete_at = 0;";
    delete_old += "INSERT INTO " + n + "(" + n + ", rowid, " + c +
                  ") SELECT 'delete', old.rowid, " + Prefixed(c, "old.") +
                  " WHERE old.delete_at = 0;";
  }
  const std::string trigger = "CREATE TRIGGER IF NOT EXISTS " + t;
  const std::string titles = tables[2].name;
  const std::string title_trigger =
      "CREATE TRIGGER IF NOT EXISTS " + std::string(s.notes) + "_title";
  const std::string title_new =
      "INSERT INTO " + titles + "(rowid, title) VALUES(new.rowid, new.title);";
  const std::string title_old = "INSERT INTO " + titles + "(" + titles +
                                ", rowid, title) VALUES('delete', old.rowid, old.title);";
  return {
      "CREATE VIRTUAL TABLE IF NOT EXISTS " + f + " USING fts5( " + with_unindexed +
          ", content = '" + t + "', tokenize = '" + kTokenizer + "' )",
      "CREATE VIRTUAL TABLE IF NOT EXISTS " + SubstringIndex(f) + " USING fts5( text, content = '" +
          t + "', tokenize = '" + kTokenizer + " substrings', detail = 'none', columnsize = 0 )",
      "CREATE VIRTUAL TABLE IF NOT EXISTS " + titles + " USING fts5( title, content = '" + s.notes +
          "', tokenize = 'trigram', detail = 'none', columnsize = 0 )",
      trigger + "_ai AFTER INSERT ON " + t + " BEGIN " + insert_new + " END",
      trigger + "_au_text AFTER UPDATE OF text ON " + t +
          " WHEN old.delete_at = 0 AND new.delete_at = 0 BEGIN " + delete_old + " " + insert_new +
          " END",
      trigger + "_au_delete_at AFTER UPDATE OF delete_at ON " + t +
          " WHEN (old.delete_at = 0) <> (new.delete_at = 0) BEGIN " + delete_old + " " +
          insert_new + " END",
      trigger + "_ad AFTER DELETE ON " + t + " BEGIN " + delete_old + " END",
      title_trigger + "_ai AFTER INSERT ON " + s.notes + " BEGIN " + title_new + " END",
      title_trigger + "_au AFTER UPDATE OF title ON " + s.notes + " BEGIN " + title_old + " " +
          title_new + " END",
      title_trigger + "_ad AFTER DELETE ON " + s.notes + " BEGIN " + title_old + " END",
  };
}

// What Make gives for |s|, one of kSearchIndexes, made once a process: the
// open asks for the tables and statements several times an index.
template <auto Make>
const auto& MadeOncePerIndex(const SearchIndex& s) {
  static const auto all = [] {
    std::vector<decltype(Make(kSearchIndexes[0]))> made;
    for (const SearchIndex& index : kSearchIndexes) made.push_back(Make(index));
    return made;
  }();
  return all[&s - kSearchIndexes];
}

const std::vector<IndexTable>& IndexTables(const SearchIndex& s) {
  return MadeOncePerIndex<MakeIndexTables>(s);
}

const std::vector<std::string>& SearchStatements(const SearchIndex& s) {
  return MadeOncePerIndex<MakeSearchStatements>(s);
}

constexpr std::string_view kIfNotExists = "IF NOT EXISTS ";

// The trigger a CREATE TRIGGER IF NOT EXISTS statement makes.
std::string TriggerName(const std::string& statement) {
  std::string rest = statement.substr(statement.find(kIfNotExists) + kIfNotExists.size());
  return rest.substr(0, rest.find(' '));
}

// The statement of every table and trigger of |indexes| in the file, by type
// and name, read once for the checks of those indexes instead of once per
// table and trigger; the file's other tables are not read.
using StoredSchema = std::map<std::pair<std::string, std::string>, std::string>;

StoredSchema ReadStoredSchema(ndb::SQLiteDB& db, std::span<const SearchIndex> indexes) {
  std::string names;
  for (const SearchIndex& index : indexes) {
    for (const IndexTable& table : IndexTables(index)) names += "'" + table.name + "', ";
    const std::vector<std::string>& statements = SearchStatements(index);
    for (size_t step = IndexTables(index).size(); step < statements.size(); ++step) {
      names += "'" + TriggerName(statements[step]) + "', ";
    }
  }
  StoredSchema schema;
  if (names.empty()) return schema;
  names.resize(names.size() - 2);
  ndb::SQLiteStatement stmt;
  if (db.Query(stmt,
               "SELECT type, name, sql FROM sqlite_master WHERE type IN ('table', "
               "'trigger') AND name IN (" +
                   names + ")") != SQLITE_OK) {
    return schema;
  }
  while (stmt.NextRow() == SQLITE_ROW) {
    schema[{stmt.GetTextField(0), stmt.GetTextField(1)}] = stmt.GetTextField(2);
  }
  return schema;
}

// The engine keeps the statement without "IF NOT EXISTS".
std::string StoredForm(const std::string& statement) {
  std::string stored_form = statement;
  stored_form.erase(stored_form.find(kIfNotExists), kIfNotExists.size());
  return stored_form;
}

// True when the file holds a |type| of that name made by another statement
// (one that an earlier program wrote: triggers that let the index drift from
// the rows, an index of another token layout).
bool IsStale(const StoredSchema& schema, const char* type, const std::string& name,
             const std::string& statement) {
  const auto found = schema.find({type, name});
  return found != schema.end() && found->second != StoredForm(statement);
}

// True when the file holds it as |statement| makes it: running it would change nothing.
bool IsCurrent(const StoredSchema& schema, const char* type, const std::string& name,
               const std::string& statement) {
  const auto found = schema.find({type, name});
  return found != schema.end() && found->second == StoredForm(statement);
}

// Empties an index and fills it from its rows (the live ones for a text
// index). FTS5's own 'rebuild' would read every row of the table, deleted
// ones included.
// With |progress| the rows go in slices of rowids, each followed by a report;
// the caller's transaction still makes the whole fill one change, so a kill
// in the middle leaves the index as it was before.
// The rows go in rowid order, the table read without an index: FTS5 writes
// out its pending terms at every row whose rowid is below the one before, and
// the planner read "delete_at = 0" through the search's order indexes, in the
// order of times and titles (100,000 bench notes: the word index filled in
// 21.5 s instead of 5.2 s).
int RebuildTable(ndb::SQLiteDB& db, const IndexTable& index, const RebuildProgress& progress) {
  const std::string& n = index.name;
  int rc = db.Exec("INSERT INTO " + n + "(" + n + ") VALUES('delete-all')");
  const std::string fill = "INSERT INTO " + n + "(rowid, " + index.columns + ") SELECT rowid, " +
                           index.columns + " FROM " + index.content + " NOT INDEXED WHERE " +
                           (index.live_only ? "delete_at = 0" : "1");
  if (rc != SQLITE_OK) return rc;
  if (!progress) return db.Exec(fill + " ORDER BY rowid");
  ndb::SQLiteStatement last;
  rc = db.Query(last, "SELECT coalesce(max(rowid), 0) FROM " + index.content);
  if (rc == SQLITE_OK && (rc = last.NextRow()) != SQLITE_ROW) return rc;
  const int64_t total = last.GetInt64Field(0);
  last.Finalize();
  constexpr int64_t kSliceRows = 2000;
  ndb::SQLiteStatement slice;
  rc = db.Query(slice, fill + " AND rowid > ?1 AND rowid <= ?2 ORDER BY rowid");
  for (int64_t done = 0; rc == SQLITE_OK && done < total;) {
    const int64_t end = std::min(total, done + kSliceRows);
    slice.Rewind();
    slice.BindInt64(1, done);
    slice.BindInt64(2, end);
    rc = slice.NextRow();
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    done = end;
    if (rc == SQLITE_OK) progress(done, total);
  }
  return rc;
}

int RebuildIndex(ndb::SQLiteDB& db, const SearchIndex& s, const RebuildProgress& progress) {
  for (const IndexTable& index : IndexTables(s)) {
    const int rc = RebuildTable(db, index, progress);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

// A covering index of what the title search reads, in its order: the search
// tests the titles of live notes with LIKE, which no index answers, but reads
// them from this narrow index instead of every page of the notes.
std::string TitleIndexStatement(const SearchIndex& s) {
  const bool team = std::string_view(s.notes).starts_with("team_");
  return "CREATE INDEX IF NOT EXISTS " + SearchOrderIndex(s.notes) + " ON " + s.notes +
         "(delete_at, create_at, title, " + (team ? "team_id, remote_note_id" : "local_note_id") +
         ")";
}

// The plain indexes the search walks its tables in: the note table's title
// index and, for items, their table's order index.
std::vector<std::string> OrderIndexStatements(const SearchIndex& s) {
  std::vector<std::string> statements = {TitleIndexStatement(s)};
  if (std::string_view(s.table) != s.notes) {
    statements.push_back("CREATE INDEX IF NOT EXISTS " + SearchOrderIndex(s.table) + " ON " +
                         s.table + "(delete_at, create_at)");
  }
  return statements;
}

// Sets FTS5's option |key| of |index| to |value| unless it holds it; an
// option not stored holds FTS5's |default_value|.
int SetIndexOption(ndb::SQLiteDB& db, const std::string& index, const std::string& key,
                   int64_t default_value, int64_t value) {
  ndb::SQLiteStatement read;
  int rc = db.Query(read, "SELECT coalesce((SELECT v FROM " + index + "_config WHERE k = '" + key +
                              "'), " + std::to_string(default_value) + ")");
  if (rc != SQLITE_OK) return rc;
  rc = read.NextRow();
  if (rc != SQLITE_ROW) return rc;
  const int64_t stored = read.GetInt64Field(0);
  read.Finalize();
  if (stored == value) return SQLITE_OK;
  return db.Exec("INSERT INTO " + index + "(" + index + ", rank) VALUES('" + key + "', " +
                 std::to_string(value) + ")");
}

// FTS5 sizes its leaves to fill a whole page of 4096 bytes. The cipher keeps
// bytes of every page for itself, and a leaf that no longer fits spills into
// an overflow page: two pages to read and decipher for one. The leaves of an
// index in such a file are made to fit its pages; those written before stay
// as they are until FTS5 merges them. The table of pending terms gets the
// index's size.
int SetIndexOptions(ndb::SQLiteDB& db, const IndexTable& index) {
  // What FTS5 leaves for the cell and record around a leaf, as in its default.
  constexpr int kLeafDefault = 4050;
  constexpr int kCellRoom = 4096 - kLeafDefault;
  int reserve = -1;  // asks without changing it
  if (sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve) !=
      SQLITE_OK) {
    reserve = 0;
  }
  ndb::SQLiteStatement page;
  int rc = db.Query(page, "SELECT page_size FROM pragma_page_size");
  if (rc != SQLITE_OK) return rc;
  rc = page.NextRow();
  if (rc != SQLITE_ROW) return rc;
  const int64_t leaf = std::min<int64_t>(kLeafDefault, page.GetInt64Field(0) - reserve - kCellRoom);
  page.Finalize();
  rc = SetIndexOption(db, index.name, "pgsz", kLeafDefault, leaf);
  if (rc == SQLITE_OK) {
    rc = SetIndexOption(db, index.name, "hashsize", kFts5PendingBytes, index.pending_bytes);
  }
  return rc;
}

// Makes an index and its triggers, replacing those an earlier program made
// another way and then filling the index from the rows once, all or nothing.
// Which of an index's tables the next open fills from their rows: the text
// indexes, the title index. One of them that is of an earlier layout, or not
// there beside rows already there, or a trigger of an earlier layout, makes
// its kind filled again.
struct Refills {
  bool text = false;
  bool titles = false;
};

constexpr size_t kTextTriggers = 4;

Refills RefillsAtOpen(const StoredSchema& schema, const SearchIndex& index) {
  const std::vector<std::string>& statements = SearchStatements(index);
  const std::vector<IndexTable>& tables = IndexTables(index);
  Refills refills;
  for (size_t step = 0; step < statements.size(); ++step) {
    const bool is_index = step < tables.size();
    const size_t trigger = step - tables.size();
    const std::string name = is_index ? tables[step].name : TriggerName(statements[step]);
    const bool titles =
        (is_index && !tables[step].live_only) || (!is_index && trigger >= kTextTriggers);
    if (IsStale(schema, is_index ? "table" : "trigger", name, statements[step]) ||
        (is_index && !schema.contains({"table", name}))) {
      (titles ? refills.titles : refills.text) = true;
    }
  }
  return refills;
}

// |schema| is the file's before this index is made; the names of one index are
// none of another's.
int CreateSearchIndex(ndb::SQLiteDB& db, const StoredSchema& schema, const SearchIndex& index,
                      const RebuildProgress& progress, size_t* failed_step) {
  const std::vector<std::string>& statements = SearchStatements(index);
  int rc = db.Exec("SAVEPOINT search_index");
  if (rc != SQLITE_OK) return rc;
  const Refills refills = RefillsAtOpen(schema, index);
  const std::vector<IndexTable>& tables = IndexTables(index);
  for (size_t step = 0; step < statements.size() && rc == SQLITE_OK; ++step) {
    // The indexes fail with the message of the index, each text trigger with
    // its own, the title triggers with the index's.
    const bool is_index = step < tables.size();
    const size_t trigger = step - tables.size();
    *failed_step = is_index || trigger >= kTextTriggers ? 0 : trigger + 1;
    const std::string name = is_index ? tables[step].name : TriggerName(statements[step]);
    const char* type = is_index ? "table" : "trigger";
    if (IsCurrent(schema, type, name, statements[step])) continue;
    if (IsStale(schema, type, name, statements[step])) {
      rc = db.Exec((is_index ? "DROP TABLE " : "DROP TRIGGER ") + name);
    }
    if (rc == SQLITE_OK) rc = db.Exec(statements[step]);
  }
  if (rc == SQLITE_OK) *failed_step = 0;
  for (const IndexTable& table : tables) {
    if (rc == SQLITE_OK) rc = SetIndexOptions(db, table);
  }
  // The order indexes are the layout's (SearchOrderIndexStatements), made
  // before this at every open.
  for (const IndexTable& table : tables) {
    if (rc == SQLITE_OK && (table.live_only ? refills.text : refills.titles)) {
      rc = RebuildTable(db, table, progress);
    }
  }
  if (rc == SQLITE_OK) rc = db.Exec("RELEASE search_index");
  if (rc != SQLITE_OK) {
    // The code of the failure, not of undoing it, goes to the caller.
    const int failed = db.GetLastErrorCode();
    db.Exec("ROLLBACK TO search_index");
    db.Exec("RELEASE search_index");
    return failed != SQLITE_OK ? failed : rc;
  }
  return SQLITE_OK;
}

// What the search keeps over |table|: its indexes and the statements that
// make its delete triggers.
struct TableSearch {
  std::vector<IndexTable> indexes;
  std::vector<std::string> delete_triggers;
};

TableSearch SearchOver(const std::string& table) {
  constexpr size_t kTextDelete = 6;
  constexpr size_t kTitleDelete = 9;
  TableSearch search;
  for (const SearchIndex& s : kSearchIndexes) {
    const std::vector<IndexTable>& tables = IndexTables(s);
    const std::vector<std::string>& statements = SearchStatements(s);
    if (table == s.table) {
      search.indexes.push_back(tables[0]);
      search.indexes.push_back(tables[1]);
      search.delete_triggers.push_back(statements[kTextDelete]);
    }
    if (table == s.notes) {
      search.indexes.push_back(tables[2]);
      search.delete_triggers.push_back(statements[kTitleDelete]);
    }
  }
  return search;
}

}  // namespace

bool DataDB::DeleteTeamRows(const std::string& table, const std::u16string& team_id,
                            const FailureLog& failure) {
  const std::string remove = "DELETE FROM " + table + " WHERE team_id=?";
  // With the search tables not yet made or checked, the triggers (when there)
  // take the rows out; an index made later holds only the rows left.
  if (search_upkeep_pending_) return RunWrite(remove, {team_id}, failure, false);
  const TableSearch search = SearchOver(table);
  int64_t removed = 0;
  int64_t all = 0;
  if (!search.indexes.empty()) {
    ReadRow(
        "SELECT count(*), coalesce(sum(team_id=?), 0) FROM " + table, {team_id},
        [&](const ndb::SQLiteStatement& row) {
          all = row.GetInt64Field(0);
          removed = row.GetInt64Field(1);
        },
        {}, false);
  }
  // The triggers take each removed row out of the indexes; filling them
  // anew costs the rows that stay instead.
  if (removed <= all - removed) return RunWrite(remove, {team_id}, failure, false);
  // No savepoint of its own: with one open, the pages the delete empties
  // would still be written at the commit. The caller's undo restores all.
  int rc = SQLITE_OK;
  for (const std::string& trigger : search.delete_triggers) {
    if (rc == SQLITE_OK) rc = db_.Exec("DROP TRIGGER " + TriggerName(trigger));
  }
  // The delete logs its own failure.
  bool logged = false;
  if (rc == SQLITE_OK && !RunWrite(remove, {team_id}, failure, false)) {
    rc = SQLITE_ABORT;
    logged = true;
  }
  // Dropped triggers come back even after a failed delete.
  for (const std::string& trigger : search.delete_triggers) {
    const int made = db_.Exec(trigger);
    if (rc == SQLITE_OK) rc = made;
  }
  for (const IndexTable& index : search.indexes) {
    if (rc == SQLITE_OK) rc = RebuildTable(db_, index, {});
  }
  if (rc == SQLITE_OK) return true;
  if (!logged) LogFailure(failure, rc, std::source_location::current());
  return false;
}

bool DataDB::CreateSearchTables(int first_index, int32_t* error_code, std::u16string* message) {
  const StoredSchema schema =
      ReadStoredSchema(db_, std::span<const SearchIndex>(kSearchIndexes).subspan(first_index, 2));
  for (int i = first_index; i < first_index + 2; ++i) {
    size_t failed_step = 0;
    const int rc = CreateSearchIndex(db_, schema, kSearchIndexes[i],
                                     options_.search_rebuild_progress, &failed_step);
    if (rc != SQLITE_OK) {
      return Fail(nbase::FormatWideString(kSearchIndexes[i].messages[failed_step], rc), error_code,
                  message, rc);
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
    bool corrupt = false;
    for (const IndexTable& table : IndexTables(index)) {
      const std::string& n = table.name;
      corrupt = corrupt || db_.Exec("INSERT INTO " + n + "(" + n + ") VALUES('integrity-check')") ==
                               SQLITE_CORRUPT;
    }
    if (corrupt &&
        !RebuildSearchIndexesAt({size_t(&index - kSearchIndexes)}, error_code, message)) {
      return false;
    }
  }
  return true;
}

namespace {

// The check thread's nice value: against a busy thread of the program on its
// core it gets about a tenth of it (19 would be a seventieth, and a check
// under a machine's full load would take minutes while the database thread
// waits for it).
constexpr int kCheckNice = 10;

// The pages the check's connection keeps of the file and of its scratch
// copy: whatever an index's size, it holds no more of it than these. The copy
// and the check read and write their pages in order, so more cache saves no
// reads, while the check's start beside the start windows adds each to the
// start's peak.
constexpr int kCheckCacheKib = 256;

void RemoveScratch(const std::string& scratch) {
  std::error_code ignored;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    std::filesystem::remove(scratch + suffix, ignored);
  }
}

// A new file at |scratch| attached as "scratch": keyed with a key drawn for
// it when the file is keyed, so that the copy of an index spills to disk
// encrypted (the connection's temporary storage is memory); no journal.
int AttachScratch(ndb::SQLiteDB& own, const std::string& scratch) {
  RemoveScratch(scratch);
  const int fd = ::open(scratch.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return SQLITE_CANTOPEN;
  ::close(fd);
  ndb::SQLiteStatement attach;
  int rc = own.Query(attach, "ATTACH ?1 AS scratch");
  if (rc == SQLITE_OK) rc = attach.BindText(1, scratch);
  if (rc == SQLITE_OK) rc = attach.NextRow() == SQLITE_DONE ? SQLITE_OK : own.GetLastErrorCode();
  attach.Finalize();
  if (rc != SQLITE_OK) return rc;
  if (ndb::CipherIsKeyed(own.handle(), "main")) {
    unsigned char bytes[32];
    if (!nbase::libcrypto::RandomBytes(bytes, sizeof(bytes))) return SQLITE_ERROR;
    std::string key;
    for (const unsigned char b : bytes) {
      key.push_back("0123456789abcdef"[b >> 4]);
      key.push_back("0123456789abcdef"[b & 15]);
    }
    ndb::CipherParams params = ndb::CipherParams::Gcm();
    params.raw_key = true;
    rc = ndb::CipherKey(own.handle(), "scratch", key, params);
    if (rc != SQLITE_OK) return rc;
  }
  return own.Exec(
      "PRAGMA scratch.journal_mode=OFF; PRAGMA scratch.synchronous=OFF; "
      "PRAGMA scratch.cache_size=-" +
      std::to_string(kCheckCacheKib));
}

// FTS5's check of |table| of |s| on a copy of its shadow tables in a scratch
// file of its own: the check is a write, which on the file would hold its
// write lock for the whole read. The check of an index whose content lies in
// another table reads only the index, which the copy holds byte for byte,
// and the file sees one read transaction. SQLITE_CORRUPT for a damaged one.
int CheckIndexCopy(ndb::SQLiteDB& own, const std::string& scratch, const SearchIndex& s,
                   size_t table) {
  const std::string& n = IndexTables(s)[table].name;
  const std::string statement = StoredForm(SearchStatements(s)[table]);
  constexpr std::string_view kCreate = "CREATE VIRTUAL TABLE ";
  int rc = AttachScratch(own, scratch);
  if (rc == SQLITE_OK) {
    rc = own.Exec(std::string(kCreate) + "scratch." + statement.substr(kCreate.size()));
  }
  if (rc == SQLITE_OK) rc = own.Exec("BEGIN");
  for (const char* shadow : {"_data", "_idx", "_config"}) {
    const std::string copy = "scratch." + n + shadow;
    if (rc == SQLITE_OK) rc = own.Exec("DELETE FROM " + copy);
    if (rc == SQLITE_OK) rc = own.Exec("INSERT INTO " + copy + " SELECT * FROM main." + n + shadow);
  }
  if (rc == SQLITE_OK) rc = own.Exec("COMMIT");
  if (rc == SQLITE_OK)
    rc = own.Exec("INSERT INTO scratch." + n + "(" + n + ") VALUES('integrity-check')");
  if (sqlite3_get_autocommit(own.handle()) == 0) own.Exec("ROLLBACK");
  own.Exec("DETACH scratch");
  RemoveScratch(scratch);
  return rc;
}

// Stops the check's statement once the file it reads was closed or opened
// again.
struct CheckStop {
  const std::atomic<uint64_t>* open_count;
  uint64_t opened;
};

int StopCheckWhenReopened(void* context) {
  const auto* stop = static_cast<const CheckStop*>(context);
  return *stop->open_count != stop->opened ? 1 : 0;
}

std::string QuotedName(const std::string& name) {
  std::string quoted = "\"";
  for (const char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// The tables whose rows are stored, all of them, in the snapshot's schema.
int ListStoredTables(sqlite3* db, std::vector<std::string>* tables) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db,
                              "SELECT name FROM sqlite_schema WHERE type = 'table' AND "
                              "coalesce(sql, '') NOT LIKE 'CREATE VIRTUAL%'",
                              -1, &statement, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (name != nullptr) tables->emplace_back(name);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int ReadTable(sqlite3* db, const std::string& table, uint64_t max_bytes, uint64_t* read,
              const std::function<void(std::string_view)>& each) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, ("SELECT * FROM " + QuotedName(table)).c_str(), -1, &statement,
                              nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    for (int column = 0; rc == SQLITE_OK && column < sqlite3_column_count(statement); ++column) {
      const int type = sqlite3_column_type(statement, column);
      if (type != SQLITE_TEXT && type != SQLITE_BLOB) continue;
      const void* bytes = type == SQLITE_TEXT ? sqlite3_column_text(statement, column)
                                              : sqlite3_column_blob(statement, column);
      const int size = sqlite3_column_bytes(statement, column);
      *read += static_cast<uint64_t>(size);
      if (*read > max_bytes) {
        rc = SQLITE_TOOBIG;
      } else if (bytes != nullptr) {
        each(std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(size)));
      } else if (size > 0) {
        rc = SQLITE_NOMEM;
      }
    }
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

int DataDB::FindDamagedSearchIndexes(const std::string& path, uint64_t opened,
                                     std::vector<size_t>* damaged) {
  int rc = SQLITE_OK;
  // On a thread of its own at a low priority: the copies and checks take a
  // core for seconds at 100,000 notes, and mostly spare time goes to them,
  // so that nothing the user does waits for them.
  try {
    std::thread checker([&] {
      setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kCheckNice);
      rc = CheckEverySearchIndex(path, opened, damaged);
    });
    checker.join();
  } catch (const std::system_error&) {
    rc = CheckEverySearchIndex(path, opened, damaged);  // no thread to be had
  }
  return rc;
}

int DataDB::CheckEverySearchIndex(const std::string& path, uint64_t opened,
                                  std::vector<size_t>* damaged) {
  ndb::SQLiteDB own;
  if (!own.Open(path, options_.cipher_key, ndb::SQLiteDB::kDefaultOpenFlags, options_.cipher,
                options_.vfs)) {
    return own.GetLastErrorCode() != SQLITE_OK ? own.GetLastErrorCode() : SQLITE_CANTOPEN;
  }
  CheckStop stop{&open_count_, opened};
  sqlite3_progress_handler(own.handle(), 10000, StopCheckWhenReopened, &stop);
  int rc = LoadTokenizerLibrary(own, options_.tokenizer_library_path);
  if (rc == SQLITE_OK) rc = own.Exec("PRAGMA main.cache_size=-" + std::to_string(kCheckCacheKib));
  const std::string scratch = path + "-check";
  const int64_t total = static_cast<int64_t>(std::size(kSearchIndexes));
  for (size_t i = 0; rc == SQLITE_OK && i < std::size(kSearchIndexes); ++i) {
    bool corrupt = false;
    for (size_t table = 0; rc == SQLITE_OK && table < IndexTables(kSearchIndexes[i]).size();
         ++table) {
      const int checked = CheckIndexCopy(own, scratch, kSearchIndexes[i], table);
      if (checked == SQLITE_CORRUPT) {
        corrupt = true;
      } else {
        rc = checked;
      }
    }
    if (corrupt) damaged->push_back(i);
    if (options_.search_check_progress) options_.search_check_progress(int64_t(i) + 1, total);
    if (rc == SQLITE_OK && open_count_ != opened) rc = SQLITE_ABORT;
  }
  if (open_count_ != opened) rc = SQLITE_ABORT;
  sqlite3_progress_handler(own.handle(), 0, nullptr, nullptr);
  own.Close();
  return rc;
}

bool DataDB::RebuildSearchIndexesAt(const std::vector<size_t>& damaged, int32_t* error_code,
                                    std::u16string* message) {
  for (const size_t i : damaged) {
    const SearchIndex& index = kSearchIndexes[i];
    if (RebuildIndex(db_, index, options_.search_rebuild_progress) != SQLITE_OK) {
      return Fail(nbase::FormatWideString(index.messages[0], db_.GetLastErrorCode()), error_code,
                  message);
    }
  }
  return true;
}

int DataDB::SearchFillsAtOpen(ndb::SQLiteDB& db) {
  int fills = 0;
  const StoredSchema schema = ReadStoredSchema(db, kSearchIndexes);
  for (const SearchIndex& index : kSearchIndexes) {
    const Refills refills = RefillsAtOpen(schema, index);
    for (const IndexTable& table : IndexTables(index)) {
      fills += table.live_only ? refills.text : refills.titles;
    }
  }
  return fills;
}

bool DataDB::RebuildSearchIndexes() {
  // Not yet made or checked: an index there is in step through its triggers,
  // one made later is filled from the rows, and the checks still follow.
  if (search_upkeep_pending_) return true;
  for (const SearchIndex& index : kSearchIndexes) {
    const int rc = RebuildIndex(db_, index, {});  // SQLITE_MISUSE without a connection
    if (rc != SQLITE_OK) {
      ZLOG_APP(index.rebuild_message) << rc;
      return false;
    }
  }
  return true;
}

const std::string& SearchLayoutText() {
  static const std::string text = [] {
    std::string all;
    for (const SearchIndex& s : kSearchIndexes) {
      for (const std::string& statement : SearchStatements(s)) all += statement + ";\n";
      for (const IndexTable& table : IndexTables(s)) {
        all += table.name + " pgsz hashsize " + std::to_string(table.pending_bytes) + ";\n";
      }
    }
    return all;
  }();
  return text;
}

const std::vector<std::string>& SearchOrderIndexStatements() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> all;
    for (const SearchIndex& s : kSearchIndexes) {
      for (std::string& statement : OrderIndexStatements(s)) all.push_back(std::move(statement));
    }
    return all;
  }();
  return list;
}

bool DataDB::ReadEveryStoredValue(const std::string& expected_path, uint64_t max_bytes,
                                  const std::function<void(std::string_view)>& each,
                                  std::u16string* failure) {
  uint64_t opened = 0;
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!db_.IsOpen() || db_.path() != expected_path) {
      *failure = u"账户数据库未打开: " + nbase::Utf8ToWide(expected_path);
      return false;
    }
    opened = open_count_;
  }
  ndb::SQLiteDB own;
  if (!own.Open(expected_path, options_.cipher_key, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX,
                options_.cipher, options_.vfs)) {
    *failure = u"无法读取账户数据库: " + nbase::Utf8ToWide(std::to_string(own.GetLastErrorCode()));
    return false;
  }
  CheckStop stop{&open_count_, opened};
  sqlite3_progress_handler(own.handle(), 10000, StopCheckWhenReopened, &stop);
  // One snapshot: a row moved meanwhile (a note to the bin) is read once.
  int rc = own.Exec("BEGIN");
  std::vector<std::string> tables;
  if (rc == SQLITE_OK) rc = ListStoredTables(own.handle(), &tables);
  uint64_t read = 0;
  for (size_t i = 0; rc == SQLITE_OK && i < tables.size(); ++i) {
    rc = ReadTable(own.handle(), tables[i], max_bytes, &read, each);
  }
  if (rc == SQLITE_OK && open_count_ != opened) rc = SQLITE_ABORT;
  sqlite3_progress_handler(own.handle(), 0, nullptr, nullptr);
  own.Close();
  if (rc == SQLITE_OK) return true;
  *failure = rc == SQLITE_TOOBIG
                 ? u"账户数据库的内容超过" + nbase::Utf8ToWide(std::to_string(max_bytes)) + u"字节"
                 : u"账户数据库读取失败: " + nbase::Utf8ToWide(std::to_string(rc));
  return false;
}

}  // namespace zettrapad
