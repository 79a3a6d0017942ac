// DataDB: the per-account database object through which the program reads and
// writes one local SQLite file (encrypted with the key of the constants
// object), and the opening that brings the file to the current layout.
//
// Threads: one re-entrant lock (`lock()`) serialises the calls of every
// thread. A method a caller may use on its own takes it for its whole run;
// the building blocks marked "no lock" run under a lock their caller holds.
// A caller that keeps several calls together (a change and its operation-log
// row) holds the lock and an ndb::SQLiteAutoTransaction around them; guards
// nest as savepoints, so an inner guard never ends its caller's transaction.
//
// Failure: methods return false and write one log line (LV_APP; Open and its
// steps LV_ERR, handing back the result code and message). Built closed; the
// owner closes the connection (`db().Close()`) and may open it again.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <variant>
#include <vector>

#include "kit/db/cipher_params.h"
#include "kit/db/sqlite_auto_transaction.h"
#include "kit/db/sqlite_db.h"
#include "kit/db/sqlite_statement.h"
#include "src/module/db/search_hit_record.h"

namespace zettrapad {

struct DataDBOptions {
  // Key of the file; empty keeps it plain.
  std::string cipher_key;
  // Absolute path of the tokenizer library loaded into the connection; empty
  // when the process has registered the tokenizer itself.
  std::string tokenizer_library_path;
  ndb::CipherParams cipher = ndb::CipherParams::Version4();
};

// The program's options: the key of the constants object and the tokenizer
// library from the program's own folder.
DataDBOptions DefaultDataDBOptions();

// A note window's rectangle.
struct NoteFormRect {
  int64_t left = 0;
  int64_t top = 0;
  int64_t width = 0;
  int64_t height = 0;
};

// A window rectangle by its edges.
struct WindowRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

class DataDB {
 public:
  DataDB();
  explicit DataDB(DataDBOptions options);
  virtual ~DataDB();
  DataDB(const DataDB&) = delete;
  DataDB& operator=(const DataDB&) = delete;

  std::recursive_mutex& lock() { return lock_; }
  ndb::SQLiteDB& db() { return db_; }

  // The single-statement pattern that table methods share. A bound value is a
  // signed 64-bit integer, a UTF-16 text or a UTF-8 text, bound in order from
  // position 1. On failure one line is logged at LV_APP: |failure_message|
  // with "{0}" the result code and "{1}"... |log_args|; no line when the
  // message is empty. |take_lock| false runs under the caller's lock.
  using SqlValue = std::variant<int64_t, std::u16string, std::string>;
  struct FailureLog {
    std::u16string_view message;
    std::vector<std::u16string> log_args = {};
  };
  // A write: true only when the statement completed.
  bool RunWrite(const std::string& sql, const std::vector<SqlValue>& values,
                const FailureLog& failure, bool take_lock = true,
                std::source_location where = std::source_location::current());
  // A reader of one row: true when |read| was given a row; false without a
  // line when there was none.
  bool ReadRow(const std::string& sql, const std::vector<SqlValue>& values,
               const std::function<void(const ndb::SQLiteStatement&)>& read,
               const FailureLog& failure, bool take_lock = true,
               std::source_location where = std::source_location::current());
  // A reader of many rows: |read| is given each; true when the rows ran out
  // (none at all included).
  bool ReadRows(const std::string& sql, const std::vector<SqlValue>& values,
                const std::function<void(const ndb::SQLiteStatement&)>& read,
                const FailureLog& failure, bool take_lock = true,
                std::source_location where = std::source_location::current());

  // The lock and a transaction for the length of a scope: what a writer of
  // several rows, or of a change and its operation-log row, holds. Inside
  // another scope it becomes a savepoint of the enclosing transaction.
  class WriteScope {
   public:
    explicit WriteScope(DataDB& db) : hold_(db.lock()), transaction_(&db.db()) {}
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;
    // Undoes what was written since the scope began.
    bool Rollback() { return transaction_.Rollback(); }

   private:
    std::lock_guard<std::recursive_mutex> hold_;
    ndb::SQLiteAutoTransaction transaction_;
  };

  // Opens or creates |path| and brings it to the current layout. No lock.
  // On failure: false, the connection's last result code and the step's
  // message (the connection may stay open; the caller closes it). When already
  // open: true with the "in use" message.
  bool Open(const std::u16string& path, int32_t* error_code, std::u16string* message);

  // Steps of Open (no lock unless stated).
  bool CreateNormalNoteSearchTables(int32_t* error_code, std::u16string* message);
  bool CreateTodoItemSearchTables(int32_t* error_code, std::u16string* message);
  bool CreateRemindItemSearchTables(int32_t* error_code, std::u16string* message);
  bool CreateTimeAxisItemSearchTables(int32_t* error_code, std::u16string* message);
  // Takes the lock; copies old reminders of legacy to-do items into their
  // notify fields as one-time reminders.
  bool PatchLegacyTodoItemNotify();
  // Takes the lock; old to-do notes shown "off" become "solo".
  void FixLegacyTodoContainerDisplay();
  void ApplyOneShotUiFixes(bool newly_created);
  void RecalculateTodoPopupTimes();
  bool UpgradeLegacyData();

  // misc_trigger flag, "off" when missing or unreadable; true only for a row.
  // No lock, no log line.
  bool GetMiscTrigger(const std::u16string& type, std::u16string* value);
  // No lock, no log line; true when the statement completed.
  bool SetMiscTriggerUnlocked(const std::u16string& type, const std::u16string& value);
  // No lock.
  bool SetSuperCombinedEnable(const std::u16string& enable);

  // Default rectangles of the normal, to-do, remind and time-axis windows:
  // three of the default size side by side in the middle of the screen.
  static std::array<NoteFormRect, 4> ComputeDefaultNoteFormRects();
  static std::array<WindowRect, 4> ComputeDefaultCombinedWindowRects();
  // Width and height of the primary screen now; the display layer sets it.
  // Without one the screen counts as 0 x 0 and the centred defaults apply.
  static void SetScreenSizeSource(std::function<std::pair<int32_t, int32_t>()> source);

  // Full-text search. Rebuilds the eight indexes from the rows not deleted;
  // no lock (the caller holds it and a transaction); false at the first failure.
  bool RebuildSearchIndexes();
  // Takes the lock; appends the hits of the four kinds in turn; false when one
  // kind fails, keeping the hits of the kinds before it.
  bool SearchAllNotes(const std::u16string& keyword, bool include_team,
                      std::vector<SearchHitRecord>* hits);
  // No lock; team rows first when |include_team|. A query that fails adds no
  // hits; true.
  virtual bool SearchNormalNotes(const std::u16string& keyword, bool include_team,
                                 std::vector<SearchHitRecord>* hits);
  virtual bool SearchTodoNotes(const std::u16string& keyword, bool include_team,
                               std::vector<SearchHitRecord>* hits);
  virtual bool SearchRemindNotes(const std::u16string& keyword, bool include_team,
                                 std::vector<SearchHitRecord>* hits);
  virtual bool SearchTimeAxisNotes(const std::u16string& keyword, bool include_team,
                                   std::vector<SearchHitRecord>* hits);

 private:
  // Logs |text| and hands it back with |code|, by default the connection's.
  bool Fail(std::u16string text, int32_t* error_code, std::u16string* message,
            std::optional<int32_t> code = std::nullopt);
  bool LoadTokenizer(int32_t* error_code, std::u16string* message);
  bool RunList(const std::vector<std::string>& list, std::u16string_view failure_format,
               int32_t* error_code, std::u16string* message);
  bool RunColumnSteps(bool rename, int32_t* error_code, std::u16string* message);
  bool CreateSearchTables(int first_index, int32_t* error_code, std::u16string* message);
  bool CheckSearchIndexes(int32_t* error_code, std::u16string* message);
  bool InsertDefaultRows(int32_t* error_code, std::u16string* message);
  bool ReadSuperCombinedEnable(std::u16string* enable);
  int Step(ndb::SQLiteStatement& stmt, const std::string& sql, const std::vector<SqlValue>& values);
  void LogFailure(const FailureLog& failure, int rc, const std::source_location& where);
  void SwitchToSuperCombinedOnce();

  ndb::SQLiteDB db_;
  std::recursive_mutex lock_;
  DataDBOptions options_;
};

}  // namespace zettrapad
