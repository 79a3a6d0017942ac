// DataDB: the per-account database object through which the program reads and
// writes one local SQLite file (encrypted with the key of the constants
// object), and the opening that brings the file to the current layout.
//
// Threads: one re-entrant lock (`lock()`) serialises the calls of every
// thread. A method a caller may use on its own takes it for its whole run;
// the building blocks marked "no lock" run under a lock their caller holds.
// A caller that keeps several calls together (a change and its operation-log
// row) holds a WriteScope (the lock and a transaction) around them; scopes
// nest as savepoints, so an inner scope never ends its caller's transaction.
// The connection (`db()`) and the "no lock" blocks are for the thread that
// holds the lock, or, while no thread holds it, for the database thread and
// the thread that built or last opened the object: any other use would write
// into, or be undone with, another thread's transaction. Debug builds stop
// the program there.
//
// Failure: methods return false and write one log line (LV_APP; Open and its
// steps LV_ERR, handing back the result code and message). A writer's
// transaction that cannot commit (disk full, another connection holding the
// file) is rolled back and the writer answers false; list readers answer
// false when their statement fails. Built closed; the owner closes the
// connection (`db().Close()`) and may open it again.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "kit/db/cipher_params.h"
#include "kit/db/sqlite_auto_transaction.h"
#include "kit/db/sqlite_db.h"
#include "kit/db/sqlite_statement.h"
#include "src/module/db/bookkeeping_records.h"
#include "src/module/db/crew_record.h"
#include "src/module/db/personal_record.h"
#include "src/module/db/records/notice_define.h"
#include "src/module/db/records/personal_define.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_item_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "src/module/db/search_hit_record.h"
#include "src/module/db/search_rank.h"
#include "src/module/db/team_change_records.h"
#include "src/module/db/team_item_change_records.h"
#include "src/module/db/team_operation_records.h"
#include "src/module/db/team_record.h"
#include "src/module/db/user_item_change_records.h"
#include "src/module/db/user_note_change_records.h"

namespace zettrapad {

struct NoteKindFacts;

struct DataDBOptions {
  // Key of the file; empty keeps it plain.
  std::string cipher_key;
  // The program's databases are always keyed: with this set, an empty key
  // (protected settings unreadable, generated key not stored) fails the open
  // before any file is made, instead of writing a plain one.
  bool require_key = false;
  // Absolute path of the tokenizer library loaded into the connection; empty
  // when the process has registered the tokenizer itself.
  std::string tokenizer_library_path;
  // New files get GCM pages; a file made in the SQLCipher form keeps it.
  ndb::CipherParams cipher = ndb::CipherParams::Gcm();
  // The cipher VFS the file is opened through; empty: the default one.
  std::string vfs;
  // Told how far the filling of a search index made again at open has come
  // (rows of the table up to |done| of |total|, by rowid), after each slice;
  // the one-off rebuild of a large account takes a minute. Unset: not told.
  std::function<void(int64_t done, int64_t total)> search_rebuild_progress;
  // Open leaves the search tables' making and checks (each index's integrity
  // check reads it whole) to RunSearchUpkeep: the session's file opens before
  // the first window without them, and they run behind it. Until then a row
  // written goes into no index not yet made; making it fills it from the rows.
  bool search_upkeep_later = false;
  // Told after each index the upkeep's integrity check has read (|done| of
  // |total|), on the check's own thread and without the lock; unset: not told.
  std::function<void(int64_t done, int64_t total)> search_check_progress;
  // Told how far the conversion of an older version's data has come (steps
  // |done| of |total|), at most a hundred times a run; unset: not told.
  std::function<void(int64_t done, int64_t total)> legacy_upgrade_progress;
  // Seconds since 1970 for the reminder times an open computes (the
  // conversion's, the to-do pop-up times); unset: the system clock.
  std::function<int64_t()> reminder_clock;
};

// The program's options: the key of the constants object (required) and the
// tokenizer library from the program's own folder.
DataDBOptions DefaultDataDBOptions();

// The words for a file at |db_path| that did not open for its key (|refused|:
// the key given was refused; false: there was none to give): the protected
// settings file and the cause, never damage of the database.
std::u16string DescribeDatabaseKeyProblem(const std::string& db_path, bool refused,
                                          const std::string& key);

enum class NoteKindId;
enum class NoteOwner;

// Where a personal row stands: its parent's local and remote ids (a folder's
// parent folder has no remote id here), its own remote id and its deletion time.
struct RowPlacement {
  bool found = false;
  std::u16string parent_local_id;
  std::u16string parent_remote_id;
  std::u16string remote_id;
  int64_t delete_at = 0;
};
enum class PlacedRow { kFolder, kNote, kItem };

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

// Which dated to-do list an ids read is of (today's, the expired, the coming).
enum class TodoDueList { kToday, kExpired, kComing };

// Which personal notes' items a personal dated list shows: those of the notes
// not private, and of the private ones in |unlocked| (every one with
// |all_unlocked|).
struct UserTodoListShown {
  bool all_unlocked = false;
  std::vector<std::u16string> unlocked;  // local note ids
};

class DataDB {
 public:
  DataDB();
  explicit DataDB(DataDBOptions options);
  virtual ~DataDB();
  DataDB(const DataDB&) = delete;
  DataDB& operator=(const DataDB&) = delete;

  // The thread number of the database thread.
  static constexpr int kDatabaseThreadNumber = 1;

  std::recursive_mutex& lock() { return lock_; }
  ndb::SQLiteDB& db() {
    CheckConnectionAccess();
    return db_;
  }
  // The connection's journal of changed rows, without the connection: it locks
  // itself and lives as long as this (the database thread may hold the lock).
  ndb::RowChangeJournal& row_changes() { return db_.row_changes(); }
  // Takes the lock.
  bool IsOpen();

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
  // another scope it becomes a savepoint of the enclosing transaction; inside
  // a WholeWriteScope it is only a part of it.
  class WriteScope {
   public:
    explicit WriteScope(DataDB& db) : db_(db), hold_(db.lock()) {
      if (db.whole_write_depth_ == 0) transaction_.emplace(&db.db());
    }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;
    // Ends the scope's transaction (or savepoint). False, with one log line,
    // when it could not: what the scope wrote is then undone. A scope left
    // without Commit or Rollback commits the same way, unreported.
    bool Commit(std::source_location where = std::source_location::current());
    // Undoes what was written since the scope began; inside a
    // WholeWriteScope nothing, as the whole is undone there.
    bool Rollback() { return !transaction_ || transaction_->Rollback(); }

   private:
    DataDB& db_;
    std::lock_guard<std::recursive_mutex> hold_;
    std::optional<ndb::SQLiteAutoTransaction> transaction_;
  };

  // A WriteScope whose inner scopes open no savepoints: for a writer of many
  // rows through the other writers that keeps all of it or none of it, and so
  // rolls the whole back when any step answers false. A savepoint per row
  // would cost more than the rows (each one flushes the full-text indexes).
  class WholeWriteScope {
   public:
    // |scope_| is made first: it holds the real transaction (or savepoint).
    explicit WholeWriteScope(DataDB& db) : db_(db), scope_(db) { ++db_.whole_write_depth_; }
    ~WholeWriteScope() { --db_.whole_write_depth_; }
    WholeWriteScope(const WholeWriteScope&) = delete;
    WholeWriteScope& operator=(const WholeWriteScope&) = delete;
    bool Commit(std::source_location where = std::source_location::current()) {
      return scope_.Commit(where);
    }
    bool Rollback() { return scope_.Rollback(); }

   private:
    DataDB& db_;
    WriteScope scope_;
  };

  // Opens or creates |path| and brings it to the current layout (but for the
  // search tables with DataDBOptions::search_upkeep_later). Takes the lock
  // for the whole open.
  // On failure: false, the connection's last result code and the step's
  // message (the connection may stay open; the caller closes it). When already
  // open: true with the "in use" message. A disk that is full or refuses
  // writes (those codes) gives "<path>: <the system's reason>" as the message.
  bool Open(const std::u16string& path, int32_t* error_code, std::u16string* message);
  // As Open, with |look| run on the connection once the file is open, before
  // anything of the open reads or changes it: a look that returns false
  // closes the file again, and the open fails with SQLITE_ABORT and no message.
  // The file's schema is then read once for the look and the open.
  bool Open(const std::u16string& path, int32_t* error_code, std::u16string* message,
            const std::function<bool(ndb::SQLiteDB&)>& look);
  // Kernel thread |thread| becomes the one that may use the connection
  // without the lock, as Open makes its caller: for a file opened on another
  // thread and handed over, once that thread is done with it.
  void HandOverTo(int thread);
  // Loads the full-text tokenizer library at |library_path| into |db|, with
  // extension loading switched on for this one call only; nothing for an empty
  // path. SQLITE_OK, or the failing result code; |*switch_failed| (when given)
  // tells whether loading could not even be switched on.
  static int LoadTokenizerLibrary(ndb::SQLiteDB& db, const std::string& library_path,
                                  bool* switch_failed = nullptr);
  // Loads the library at |library_path| on a thread of its own, once per
  // process, so that the first open finds it loaded; nothing for an empty
  // path. Its pinyin readings are built at their first use (RunSearchUpkeep).
  static void PrepareTokenizerLibrary(const std::string& library_path);

  // What Open left with DataDBOptions::search_upkeep_later: makes the search
  // tables in one transaction and has the tokenizer build its readings, under
  // the lock; then, when the check is due (the last session on the file did
  // not end with Close, or no check for a week), checks every index on a
  // connection of its own without the lock, and fills a damaged one again
  // from its rows under it. True when nothing was left or it is done. A
  // failure is logged and left for the next call. A search first makes the
  // tables (BringSearchUpToDate) and reads the indexes as they are while the
  // check is due; SearchIndexRefills tells when the check filled one again.
  bool RunSearchUpkeep();
  // Takes the lock; whether RunSearchUpkeep has work left.
  bool IsSearchUpkeepPending();
  // Takes the lock; makes the search tables RunSearchUpkeep has not made yet,
  // under the lock, and leaves a check still due to it. True when nothing
  // was left.
  bool BringSearchUpToDate();
  // How many times RunSearchUpkeep's check found an index damaged and filled
  // it again: hits read before a change of it may lack rows. No lock.
  uint64_t SearchIndexRefills() const { return search_refills_; }
  // What a write answers once the open file has been deleted or replaced
  // under the program: "写入权限限制，无法写入数据" and the file's path.
  // Empty while the file is there. Takes the lock.
  std::u16string WriteRefusal();
  // Takes the lock, so that it never closes the file under RunSearchUpkeep
  // on another thread; what was left for it is left to the next open.
  bool Close();
  // Hands |each| every text and blob value of every stored table of the open
  // file at |expected_path| (a virtual table's rows are in its own tables),
  // read in one snapshot on a connection of its own, without the lock. False,
  // with the reason in |failure|, when the file open is not that one, a read
  // fails, more than |max_bytes| would be read, or the file is closed or
  // opened again meanwhile: then what |each| was given is not all.
  bool ReadEveryStoredValue(const std::string& expected_path, uint64_t max_bytes,
                            const std::function<void(std::string_view)>& each,
                            std::u16string* failure);

  // Steps of Open, under its lock (none takes it itself unless stated).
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
  // Takes the lock; brings the next pop-up times of the open to-do items up to
  // date, keeping one that passed while the program was closed. Never fails.
  void RecalculateTodoPopupTimes();
  bool UpgradeLegacyData();

  // misc_trigger flag, "off" when missing or unreadable; true only for a row.
  // No lock, no log line.
  bool GetMiscTrigger(const std::u16string& type, std::u16string* value);
  // No lock, no log line; true when the statement completed.
  bool SetMiscTriggerUnlocked(const std::u16string& type, const std::u16string& value);
  // No lock.
  bool SetSuperCombinedEnable(const std::u16string& enable);

  // Flags and small settings. Getters of a flag or number leave "off" or 0
  // when the key has no row; setters of an existing key only (true, nothing
  // written, for a missing key). Each takes the lock unless marked.
  bool GetLastLoginedUserId(std::u16string* user_id);
  bool SetLastLoginedUserId(const std::u16string& user_id);
  bool GetReconfirmNeverShow(const std::u16string& type, std::u16string* value);
  bool SetReconfirmNeverShow(const std::u16string& type, const std::u16string& value);
  bool SetMiscTrigger(const std::u16string& type, const std::u16string& value);
  bool GetMiscInt64(const std::u16string& type, int64_t* value);
  bool SetMiscInt64(const std::u16string& type, int64_t value);
  // misc_string rows that come and go (the note editor's journal): a read is
  // false without a row; a write adds or replaces the row.
  bool GetMiscString(const std::u16string& type, std::u16string* value);
  bool PutMiscString(const std::u16string& type, const std::u16string& value);
  bool DeleteMiscString(const std::u16string& type);
  // The types of the misc_string rows that start with |prefix|.
  bool GetMiscStringTypes(const std::u16string& prefix, std::vector<std::u16string>* types);
  // The last second a prompt of |type| stays silent; false without its row.
  bool GetPromptIgnoreAt(const std::u16string& type, int64_t* ignore_at);
  bool SetPromptIgnoreAt(const std::u16string& type, int64_t ignore_at);
  // The single rows (id 1) of the anonymous account's file: the version an
  // update is forced from, and the windows' transparency (its switch text
  // and percent). A read is false without its row.
  bool GetForceUpdateVersion(std::u16string* version);
  bool SetForceUpdateVersion(const std::u16string& version);
  bool GetTransparence(std::u16string* switch_text, int32_t* percent);
  bool SetTransparence(const std::u16string& switch_text, int32_t percent);
  // Empties every folder, note, item, sync-time, backup, recycle, operation and
  // notice table in one transaction; settings, teams, login and window state
  // stay. False leaves the file as it was.
  bool ClearAllNoteData();
  // The holiday table becomes exactly |holidays|, or stays as it was.
  bool ReplaceHolidays(const std::vector<HolidayRecord>& holidays);
  // No lock, no transaction.
  bool InsertHolidays(const std::vector<HolidayRecord>& holidays);
  bool GetHolidays(std::vector<HolidayRecord>* holidays);
  // The number naming the next note of |note_type| (1 to 99, then 1 again),
  // above every number the live personal notes of the kind are named with.
  bool TakeNextNoteNumber(const std::u16string& note_type, int32_t* number);
  // The highest number in the default titles of those notes ("命名07": 7); 0 for none.
  // With |team_id|, of that team's live notes of the kind instead.
  int32_t HighestNoteNumber(const std::u16string& note_type, const std::u16string& team_id = u"");
  bool SaveCustomizedColors(const std::vector<int64_t>& colors);
  bool GetFixedColors(std::vector<CustomThemeFixedColorRecord>* colors);
  bool SaveFixedColor(const CustomThemeFixedColorRecord& color);

  // Tab orders: each sort type keeps one list of ids. GetTabSort appends the
  // type's ids (none without a row); the readers answer false when their
  // statement fails. SaveTabSort replaces the type's list whole.
  bool GetTabSort(const std::u16string& sort_type, std::vector<std::u16string>* ids);
  bool SaveTabSort(const std::u16string& sort_type, const std::vector<std::u16string>& ids);
  bool GetTabSorts(std::vector<TabSortRecord>* sorts);
  // The selected-text colours of the normal-note editors: false without a
  // line when the row is missing; a setter on a missing row changes nothing.
  bool GetNormalNoteSetting(NormalNoteSettingRecord* setting);
  bool SetSelectedTextDefaultColor(const std::u16string& color);
  bool SetSelectedTextDefaultBgColor(const std::u16string& color);

  // Notices, local only; times in seconds. GetNoticesByRead appends the live
  // notices whose read flag is |read| ("on"/"off"), newest first. Marking and
  // deleting an id without a row is success.
  bool GetNoticesByRead(const std::u16string& read, std::vector<NoticeV1Record>* notices);
  // A live notice; false when there is none of |id|.
  bool GetNotice(int64_t id, NoticeV1Record* notice);
  bool CountNoticesByRead(const std::u16string& read, int64_t* count);
  bool AddNotice(const std::u16string& notice_type, const std::u16string& notice_briefs,
                 const std::u16string& object_details);
  // No lock, no transaction; the records' ids are not stored (the table
  // numbers the rows); stops at the first failure.
  bool InsertNotices(const std::vector<NoticeV1Record>& notices);
  bool MarkNoticeRead(int64_t id);
  bool MarkAllNoticesRead();
  bool DeleteNotice(int64_t id);
  // Every read notice; unread ones stay.
  bool DeleteReadNotices();

  // The personal settings row (idx 1). GetPersonal: false without a line when
  // the table is empty. UpdatePersonal writes every column but idx over row 1
  // whatever the record's idx says. The change writers write the change and a
  // log row naming the user, or nothing: an unknown priority key, a kind other
  // than "todo_note" or a list the row keeps no look for is refused, and so is
  // a missing row.
  bool GetPersonal(PersonalRecord* personal);
  bool UpdatePersonal(const PersonalRecord& personal);
  bool SetPersonalExpand(const PersonalExpandChange& change);
  bool UserModifyDefaultFolderSetting(const UserModifyDefaultFolderSettingDetails& details,
                                      const std::u16string& operater);
  bool UserModifyPriorityName(const UserModifyPriorityNameDetails& details,
                              const std::u16string& operater);
  bool UserModifyVirtualNoteSettings(const UserModifyVirtualNoteSettingDetails& details,
                                     const std::u16string& operater);

  // Login histories and user keys (the anonymous account's file).
  bool SaveLoginHistory(const LoginHistoryRecord& history);
  bool GetLoginHistories(std::vector<LoginHistoryRecord>* histories);
  bool SetLoginHistoryPassword(const std::u16string& user_id, const std::u16string& password);
  bool ClearLoginHistoryPasswordAndSession(const std::u16string& user_id);
  bool SaveUserKey(const UserKeyRecord& key);
  // False when |user_id| has no row.
  bool GetLoginHistory(const std::u16string& user_id, LoginHistoryRecord* history);
  bool DeleteLoginHistory(const std::u16string& user_id);
  bool GetUserKey(const std::u16string& user_id, UserKeyRecord* key);

  // Window state. Getters: false without a line when the row is missing.
  bool GetMainFormParams(MainFormParamsRecord* params);
  bool GetCalendarFilter(CalendarFilterRecord* filter);
  // No lock.
  bool GetSuperCombined(SuperCombinedRecord* combined);
  bool GetTypeCombined(const std::u16string& note_type, TypeCombinedRecord* combined);
  bool SetMainFormLeftModulesShow(const std::u16string& onoff);
  bool SetMainFormModuleFunctionExpand(const std::u16string& onoff);
  bool SetMainFormModuleCollectionExpand(const std::u16string& onoff);
  bool SetCalendarFilter(const CalendarFilterRecord& filter);
  bool SetSuperCombinedPosition(const SuperCombinedChange<CombinedWindowRect>& change);
  bool SetSuperCombinedEdgeHide(const SuperCombinedChange<std::u16string>& change);
  bool SetSuperCombinedFixed(const SuperCombinedChange<std::u16string>& change);
  bool SetSuperCombinedSelectedCollection(
      const SuperCombinedChange<CombinedCollectionSelection>& change);
  bool SetSuperCombinedSelectedNote(const SuperCombinedChange<CombinedNoteSelection>& change);
  bool SetTypeCombinedPosition(const TypeCombinedChange<CombinedWindowRect>& change);
  bool SetTypeCombinedEdgeHide(const TypeCombinedChange<std::u16string>& change);
  bool SetTypeCombinedFixed(const TypeCombinedChange<std::u16string>& change);
  bool SetTypeCombinedSelectedCollection(
      const TypeCombinedChange<CombinedCollectionSelection>& change);
  bool SetTypeCombinedSelectedNote(const TypeCombinedChange<CombinedNoteSelection>& change);
  bool SetTypeCombinedNextThemeIdx(const TypeCombinedChange<int64_t>& change);

  // Latest update time the downloads reached, per kind (and team); 0 when
  // nothing was downloaded yet. Setters replace unconditionally.
  bool GetUserNoteSyncAt(const std::u16string& note_type, int64_t* value);
  bool GetUserItemSyncAt(const std::u16string& note_type, int64_t* value);
  // No lock.
  bool SetUserNoteSyncAt(const std::u16string& note_type, int64_t value);
  // No lock.
  bool SetUserItemSyncAt(const std::u16string& note_type, int64_t value);
  bool GetTeamNoteSyncAt(const std::u16string& team_id, const std::u16string& note_type,
                         int64_t* value);
  bool GetTeamItemSyncAt(const std::u16string& team_id, const std::u16string& note_type,
                         int64_t* value);
  bool SetTeamNoteSyncAt(const std::u16string& team_id, const std::u16string& note_type,
                         int64_t value);
  bool SetTeamItemSyncAt(const std::u16string& team_id, const std::u16string& note_type,
                         int64_t value);
  // No lock; runs inside the caller's transaction.
  bool DeleteTeamSyncAts(const std::u16string& team_id);

  // Teams. GetTeam: false without a line when the team has no row. GetTeams
  // appends the teams the user created, then manages, then is a member of,
  // each oldest first; rows with another role are left out. False when a role's
  // read failed (the other roles are still appended).
  bool GetTeam(const std::u16string& team_id, TeamRecord* team);
  bool GetTeams(std::vector<TeamRecord>* teams);

  // Team changes reach these tables only after the service accepted them, or
  // by a download; none writes an operation-log row. Grouping operations take
  // the lock and are all or nothing; setters take the lock.
  bool SaveTeamsFromServer(const std::vector<TeamRecord>& added,
                           const std::vector<TeamRecord>& changed,
                           const std::vector<std::u16string>& removed_team_ids);
  // A created or joined team as the service answered it: its row and its
  // crews in place of the stored ones.
  bool ReplaceTeamAndCrews(const TeamRecord& team, const std::vector<CrewRecord>& crews);
  // The team's row, crews, folders, notes, items and sync times.
  bool RemoveTeam(const std::u16string& team_id);
  bool SetTeamName(const TeamModifyDetails& details);
  bool SetTeamDefaultRole(const TeamModifyDetails& details);
  bool SetTeamCode(const TeamModifyDetails& details);
  bool SetTeamDefaultFolderName(const TeamModifyDetails& details);
  bool SetTeamExpand(const TeamModifyDetails& details);
  // False, nothing written, for a kind other than "todo_note" or a list key
  // outside the six a team row keeps.
  bool SetTeamVirtualNoteSettings(const TeamModifyVirtualNoteSettingDetails& details);
  // No lock, no transaction.
  bool DeleteTeam(const std::u16string& team_id);
  // No lock, no transaction: every row of the team in the teams, crews,
  // folder, note, item and sync-time tables; false at the first failure.
  bool DeleteTeamData(const std::u16string& team_id);
  // The rows of team |team_id| in |table|, its search indexes kept in step:
  // row by row while the other rows are more, else by filling them anew
  // from the rows that stay. No lock, no transaction: after a false the
  // caller undoes its transaction.
  bool DeleteTeamRows(const std::string& table, const std::u16string& team_id,
                      const FailureLog& failure);

  // Crews. The whole table becomes |crews| and |teams| are rewritten, or
  // nothing changes.
  bool ClearCrews(const std::vector<CrewRecord>& crews, const std::vector<TeamRecord>& teams);
  bool GetCrew(const std::u16string& crew_id, CrewRecord* crew);
  bool GetCrewOfUser(const std::u16string& team_id, const std::u16string& user_id,
                     CrewRecord* crew);
  // Append in storage order; false when the read failed.
  bool GetCrewsOfTeam(const std::u16string& team_id, std::vector<CrewRecord>* crews);
  bool GetCrewsOfUser(const std::u16string& user_id, std::vector<CrewRecord>* crews);
  bool SetCrewRole(const CrewModifyRoleDetails& details);
  // Every row of the user, in every team.
  bool SetCrewAvatar(const std::u16string& user_id, const std::u16string& avatar);
  // Lowers the team row's crew_num by the rows removed, in the same transaction.
  bool RemoveCrew(const CrewRemoveDetails& details);
  // No lock, no transaction.
  bool DeleteCrewsOfTeam(const std::u16string& team_id);

  // Team normal and remind notes. A download page is saved whole or not at
  // all; a deleted remind or to-do note takes its items with it.
  bool SaveTeamNormalNotesFromServer(const std::vector<TeamNormalNoteRecord>& inserts,
                                     const std::vector<TeamNormalNoteRecord>& updates,
                                     const std::vector<TeamNormalNoteRecord>& deletes);
  bool SaveTeamRemindNotesFromServer(const std::vector<TeamRemindNoteRecord>& inserts,
                                     const std::vector<TeamRemindNoteRecord>& updates,
                                     const std::vector<TeamRemindNoteRecord>& deletes);
  bool SaveTeamTodoNotesFromServer(const std::vector<TeamTodoNoteRecord>& inserts,
                                   const std::vector<TeamTodoNoteRecord>& updates,
                                   const std::vector<TeamTodoNoteRecord>& deletes);
  bool GetTeamNormalNote(const std::u16string& remote_note_id, TeamNormalNoteRecord* note,
                         bool include_deleted);
  bool GetTeamRemindNote(const std::u16string& remote_note_id, TeamRemindNoteRecord* note,
                         bool include_deleted);
  // Live visible notes whose single_show is "on" (|single_show|) or "off";
  // append; false when the read failed.
  bool GetTeamNormalNotesShown(bool single_show, std::vector<TeamNormalNoteRecord>* notes);
  bool GetTeamRemindNotesShown(bool single_show, std::vector<TeamRemindNoteRecord>* notes);
  bool GetTeamNormalNotesOfFolder(const std::u16string& team_id,
                                  const std::u16string& remote_folder_id,
                                  std::vector<TeamNormalNoteRecord>* notes);
  bool GetTeamRemindNotesOfFolder(const std::u16string& team_id,
                                  const std::u16string& remote_folder_id,
                                  std::vector<TeamRemindNoteRecord>* notes);
  bool AddTeamNormalNote(const TeamNormalNoteRecord& note);
  // The note and its items together.
  bool AddTeamRemindNote(const TeamRemindNoteRecord& note,
                         const std::vector<TeamRemindItemRecord>& items);
  // Theme, title, visibility, top and move write the change's update_at;
  // the window-state setters (single_show, position, edge_hide, fixed) do not.
  bool SetTeamNormalNoteTheme(const TeamNoteThemeChange& change);
  bool SetTeamNormalNoteTitle(const TeamNoteTitleChange& change);
  bool SetTeamNormalNoteVisibility(const TeamNoteVisibilityChange& change);
  bool SetTeamNormalNoteTopAt(const TeamNoteTopChange& change);
  bool MoveTeamNormalNote(const TeamNoteMoveChange& change);
  bool SetTeamNormalNoteSingleShow(const TeamNoteFlagChange& change);
  bool SetTeamNormalNotePosition(const TeamNotePositionChange& change);
  bool SetTeamNormalNoteEdgeHide(const TeamNoteFlagChange& change);
  bool SetTeamNormalNoteFixed(const TeamNoteFlagChange& change);
  bool SetTeamRemindNoteTheme(const TeamNoteThemeChange& change);
  bool SetTeamRemindNoteTitle(const TeamNoteTitleChange& change);
  bool SetTeamRemindNoteVisibility(const TeamNoteVisibilityChange& change);
  bool SetTeamRemindNoteTopAt(const TeamNoteTopChange& change);
  bool MoveTeamRemindNote(const TeamNoteMoveChange& change);
  bool SetTeamRemindNoteSingleShow(const TeamNoteFlagChange& change);
  bool SetTeamRemindNotePosition(const TeamNotePositionChange& change);
  bool SetTeamRemindNoteEdgeHide(const TeamNoteFlagChange& change);
  bool SetTeamRemindNoteFixed(const TeamNoteFlagChange& change);
  bool PlaceTeamNormalNoteInLocalSort(const TeamNotePlacement& placement);
  bool PlaceTeamRemindNoteInLocalSort(const TeamNotePlacement& placement);

  // A team normal note's content. An accepted content drops a kept version;
  // keeping and restoring write neither update_at nor text; a restore with no
  // kept version leaves the note as it is.
  bool SetTeamNormalNoteContent(const TeamNormalNoteContentChange& change);
  bool SaveTeamNormalNoteOriginalContent(const TeamNormalNoteOriginalContentChange& change);
  bool RestoreTeamNormalNoteOriginalContent(const TeamNormalNoteRestoreInfo& info);
  // No lock, no transaction.
  bool SetTeamNormalNoteVscrollPos(const std::u16string& remote_note_id, int64_t vscroll_pos);

  // Team remind items. Lists in display order (pinned newest pin first, then
  // by sort descending, ties newest first) replace the caller's list; the
  // others append. False when a read failed.
  bool GetTeamRemindItems(std::vector<TeamRemindItemRecord>* items);
  bool GetTeamRemindItem(const std::u16string& remote_item_id, TeamRemindItemRecord* item,
                         bool include_deleted);
  bool GetTeamRemindItemsOfTeam(const std::u16string& team_id,
                                std::vector<TeamRemindItemRecord>* items);
  bool GetTeamRemindItemsOfNote(const std::u16string& team_id, const std::u16string& remote_note_id,
                                std::vector<TeamRemindItemRecord>* items);
  bool GetTeamRemindItemsByDesktopPopup(std::vector<TeamRemindItemRecord>* items);
  bool SaveTeamRemindItemsFromServer(const std::vector<TeamRemindItemRecord>& inserts,
                                     const std::vector<TeamRemindItemRecord>& updates,
                                     const std::vector<TeamRemindItemRecord>& deletes);
  bool SetTeamRemindItemContentAndRemind(const TeamRemindItemContentAndRemindChange& change);
  bool SetTeamRemindItemNextRemindAt(const TeamItemNextRemindAtChange& change);
  bool SetTeamRemindItemTopAt(const TeamItemsModifyTopInfo& info);
  bool SetTeamRemindItemTopAtAndSort(const TeamItemsModifyTsortInfo& info);

  // Reads every kind shares, by the kind table (table_kinds.h).
  // The sort after the largest of the items of a note (the local id of a
  // personal note, the remote one of a team note); 1 when there are none or
  // the read failed (logged with |failure|).
  int64_t NextItemSort(NoteKindId kind, NoteOwner owner, const std::u16string& team_id,
                       const std::u16string& note_id, const FailureLog& failure);
  // The team's live items of |kind|; false when they cannot be counted.
  bool CountLiveTeamItems(NoteKindId kind, const std::u16string& team_id, int64_t* count);
  // Whether the team has a live note of any kind; false when a count cannot
  // be read.
  bool CountLiveTeamNotes(const std::u16string& team_id, bool* any);
  // The live folders of |owner|; a count that cannot be read counts nothing.
  int64_t CountLiveFolders(NoteOwner owner);
  // The live notes of |kind| and |owner|; a count that cannot be read counts
  // nothing.
  int64_t CountLiveNotes(NoteKindId kind, NoteOwner owner);
  // Each note of |kind| and |owner| with its key (the local id; the team and
  // the remote id, a line apart, of a team note) and its look; false when the
  // read failed.
  bool ReadNoteLooks(
      NoteKindId kind, NoteOwner owner,
      const std::function<void(const std::u16string& key, const std::u16string& custom_theme,
                               int64_t custom_bg_color, const std::u16string& custom_style,
                               const std::u16string& theme)>& read);
  // Whether |kind| and |owner| have a live note; false when it cannot be read.
  bool AnyLiveNote(NoteKindId kind, NoteOwner owner);
  // The smallest key of the live notes of a space (empty |team_id|: the
  // personal notes); 0 when there are none or the read failed. |count| gets
  // how many there are.
  int64_t MinLiveLocalSort(NoteKindId kind, const std::u16string& team_id, int64_t* count);
  // The titles of the live notes among |ids| (local ids of personal notes,
  // remote ids of team notes), by id; false when a statement fails.
  bool ReadLiveNoteTitles(NoteKindId kind, NoteOwner owner, const std::vector<std::u16string>& ids,
                          std::unordered_map<std::u16string, std::u16string>* titles);
  // Each live note of |kind| and |owner| with its team (empty for personal
  // notes), its id (local for personal notes, remote for team notes), its
  // folder's id and its title; false when the read failed (logged with
  // |failure|).
  bool ReadLiveNotePlaces(
      NoteKindId kind, NoteOwner owner,
      const std::function<void(const std::u16string& team_id, const std::u16string& note_id,
                               const std::u16string& folder_id, const std::u16string& title)>& read,
      const FailureLog& failure);
  // A personal folder (|kind| unused), note or item by its local id; false when
  // the read failed, |out->found| whether the row is there.
  bool ReadUserRowPlacement(PlacedRow row, NoteKindId kind, const std::u16string& local_id,
                            RowPlacement* out);

  // Team folders. Lookups by remote id span every team.
  bool GetTeamFolder(const std::u16string& remote_folder_id, TeamFolderRecord* folder,
                     bool include_deleted);
  // Live folders, newest fold_at first; append; false when the read failed.
  bool GetTeamFoldersOfTeam(const std::u16string& team_id, std::vector<TeamFolderRecord>* folders);
  bool GetTeamSubFolders(const std::u16string& parent_remote_folder_id,
                         std::vector<TeamFolderRecord>* folders);
  // No lock.
  bool GetTeamSubFoldersUnlocked(const std::u16string& parent_remote_folder_id,
                                 std::vector<TeamFolderRecord>* folders);
  // The table (of every team, or of one) becomes |folders|, or stays.
  bool ClearTeamFolders(const std::vector<TeamFolderRecord>& folders);
  bool DeleteTeamFoldersOfTeam(const std::u16string& team_id,
                               const std::vector<TeamFolderRecord>& folders);
  // Sub-folders go to the team's top level and notes are stored as given, then
  // the folder's row goes; refused when a sub-folder still names a parent.
  bool ApplyTeamFolderDisband(const TeamFolderDisbandRequest& request);
  // The folder, the listed sub-folders and notes and the notes' items go.
  bool ApplyTeamFolderDelete(const TeamFolderDeleteRequest& request);
  bool SetTeamFolderName(const TeamFolderRenameRequest& request);
  // Rewrites the team's row of the folder, or inserts it.
  bool SaveTeamFolder(const TeamFolderRecord& folder);
  bool SetTeamFolderExpand(const TeamFolderExpandRequest& request);

  // Personal folders. Reads skip deleted folders unless asked; lists come
  // newest fold_at first, append, and answer false when the read failed.
  bool GetUserFolder(const std::u16string& local_folder_id, UserFolderRecord* folder,
                     bool include_deleted);
  // Deleted folders included.
  bool GetUserFolderByRemoteId(const std::u16string& remote_folder_id, UserFolderRecord* folder);
  bool GetUserFolders(std::vector<UserFolderRecord>* folders, bool include_deleted);
  bool GetUserSubFolders(const std::u16string& parent_local_folder_id,
                         std::vector<UserFolderRecord>* folders);
  // Local state, no log row.
  bool SetUserFolderExpand(const UserFolderRecord& folder);
  // The table becomes |folders| (a full download), or stays.
  bool ClearUserFolders(const std::vector<UserFolderRecord>& folders);
  // Live notes of the four kinds in these folders that never reached the
  // service move to the top level (their folders went with a deletion on the
  // service); no log row. All or nothing. |moved| gets each such note's kind
  // key and local id.
  bool MoveUnsentUserNotesToTopLevel(const std::vector<std::u16string>& local_folder_ids,
                                     std::vector<std::pair<std::u16string, std::u16string>>* moved);
  // The personal note |local_note_id| of the kind |note_type|, when it still
  // lies live in |from|, goes to |to| (a held folder; the top level when its
  // local id is empty); no log row. |moved| tells whether it lay there.
  bool PutUserNoteBack(const std::u16string& note_type, const std::u16string& local_note_id,
                       const std::u16string& from, const UserFolderRecord& to, bool* moved);
  // Change writers: the change and its operation-log row, or nothing.
  bool UserFolderNew(const UserFolderNewDetails& details, const std::u16string& operater);
  // Refused (nothing written) when empty or when a folder is not a new one of
  // |operater|.
  bool UserFoldersRecursiveNew(const std::vector<UserFolderRecord>& folders,
                               const std::u16string& operater);
  // Refused when a sub-folder still names a parent.
  bool UserFolderDisband(const UserFolderDisbandRequest& request, const std::u16string& operater);
  // Marks the folder, its listed sub-folders and notes and the notes' items
  // with one delete_at; the log row names the folder alone.
  bool UserFolderDelete(const UserFolderDeleteRequest& request, const std::u16string& operater);
  bool UserFolderRename(const UserFolderRenameDetails& details, const std::u16string& operater);
  // Refused when the new parent is the folder itself, one of its descendants
  // or no live folder.
  bool UserFolderMove(const UserFolderMoveDetails& details, const std::u16string& operater);

  // The service's answer to an upload: whole-record updates of folders, notes
  // and items, all of them or none; no log row.
  bool UpdateUserDatas(const std::vector<UserFolderRecord>& folders,
                       const std::vector<UserNormalNoteRecord>& normal_notes,
                       const std::vector<UserTodoNoteRecord>& todo_notes,
                       const std::vector<UserRemindNoteRecord>& remind_notes,
                       const std::vector<UserTimeAxisNoteRecord>& timeaxis_notes,
                       const std::vector<UserTodoItemRecord>& todo_items,
                       const std::vector<UserRemindItemRecord>& remind_items,
                       const std::vector<UserTimeAxisItemRecord>& timeaxis_items);

  // Operation log, read in id order. List readers append; false when the
  // read failed part-way (the rows before the failure stay appended).
  bool GetWaitingOperations(const std::u16string& operater,
                            std::vector<OperationRecord>* operations);
  // The newest row's id; 0 when there is none or it cannot be read.
  int64_t LastOperationRow();
  // |limit| -1: no limit.
  bool GetPendingOperations(const std::u16string& operater, int64_t limit,
                            std::vector<OperationRecord>* operations);
  bool SetOperationState(int64_t id, const std::u16string& state);
  // The service holds the change, so its row is removed (with any other
  // succeeded row); ids are never reused, so the upload order stays.
  bool MarkOperationSucceeded(int64_t id);
  bool MarkOperationFailed(int64_t id, const std::u16string& why_failed);
  // A waiting row about to go up for the first time records the newest row of
  // the log then ("sent:<id>" in why_failed): a later row was written after
  // the send, and ":<form>" after it for a non-empty |form| (the request the
  // upload chose). A row marked already keeps its mark, unless |again| (no
  // send of it reached the service).
  bool MarkOperationSent(int64_t id, const std::u16string& form = {}, bool again = false);
  // The newest row of the log takes |operation_id|: inside the WriteScope of
  // the writer that just added it, which holds the lock in between.
  bool SetNewestOperationId(const std::u16string& operation_id);
  // Inside a caller's transaction it is part of it: on false the caller rolls
  // back its own change too.
  bool AddOperation(const OperationRecord& operation);
  // No lock, no transaction.
  bool InsertOperation(const OperationRecord& operation);
  // Every operater's rows give way to |operations|, stored with new ids in
  // list order; false leaves the table as it was.
  bool ReplaceOperations(const std::vector<OperationRecord>& operations);

  // Recycle bin.
  bool GetRecycleRecords(std::vector<RecycleV1Record>* records);
  // Entries still waiting for a restore, most recently removed first.
  bool GetRecycleRecordsByState(std::vector<RecycleV1Record>* records);
  // The same entries in the same order as list rows, read from an index
  // alone; an entry stored without its row text gets it made and kept.
  bool GetRecycleListRows(std::vector<RecycleListRow>* rows);
  bool AddRecycleRecord(const RecycleV1Record& record);
  // No lock, no transaction.
  bool InsertRecycleRecords(const std::vector<RecycleV1Record>& records);
  bool SetRecycleRecordState(const std::u16string& recycle_id, int64_t recovered_at);
  // The entry's snapshot becomes |details|, its list text made again.
  bool SetRecycleRecordDetails(const std::u16string& recycle_id, const std::u16string& details);
  // The entry |recycle_id|; false when there is none or it cannot be read.
  bool GetRecycleRecord(const std::u16string& recycle_id, RecycleV1Record* record);
  // Marks the entry recovered only while it waits to be: false, writing
  // nothing, when it is recovered already, gone, or the write fails
  // (|*waiting| tells the first two from the last). Meant for the transaction
  // that writes what the entry gave back.
  bool MarkRecycleRecordRecovered(const std::u16string& recycle_id, int64_t recovered_at,
                                  bool* waiting);
  bool DeleteRecycleRecord(const std::u16string& recycle_id);
  // No lock, no transaction.
  bool ClearRecycleRecords();

  // Backups, newest first; a note keeps its newest `backups_per_note`.
  bool GetBackupRecords(std::vector<BackupV1Record>* records);
  bool GetBackupRecordsOfNote(const std::u16string& operation, const std::u16string& team_id,
                              const std::u16string& belong_note_id,
                              std::vector<BackupV1Record>* records);
  bool GetBackupRecord(const std::u16string& backup_id, BackupV1Record* record);
  // All of |records| or none.
  bool AddBackupRecord(const std::vector<BackupV1Record>& records);
  // No lock, no transaction.
  bool InsertBackupRecords(const std::vector<BackupV1Record>& records);
  bool TrimBackupRecordsOfNote(const std::u16string& operation, const std::u16string& team_id,
                               const std::u16string& belong_note_id);
  // Trims every note at once and gives the freed pages back; false leaves
  // the table as it was.
  bool CompactBackupRecords();
  bool DeleteBackupRecordsOfNote(const std::u16string& operation, const std::u16string& team_id,
                                 const std::u16string& belong_note_id);
  bool DeleteBackupRecord(const std::u16string& backup_id);
  // No lock, no transaction.
  bool ClearBackupRecords();

  // Default rectangles of the normal, to-do, remind and time-axis windows:
  // three of the default size side by side in the middle of the screen.
  static std::array<NoteFormRect, 4> ComputeDefaultNoteFormRects();
  static std::array<WindowRect, 4> ComputeDefaultCombinedWindowRects();
  // Width and height of the primary screen now; the display layer sets it.
  // Without one the screen counts as 0 x 0 and the centred defaults apply.
  static void SetScreenSizeSource(std::function<std::pair<int32_t, int32_t>()> source);

  // How many search index tables an open of |db|'s file would fill from
  // their rows (made anew, or of an earlier layout); reads only the schema.
  // A fill takes time with the size of the account: a minute for a large one.
  static int SearchFillsAtOpen(ndb::SQLiteDB& db);

  // Full-text search. Rebuilds the eight indexes from the rows not deleted;
  // no lock (the caller holds it and a transaction); false at the first failure.
  bool RebuildSearchIndexes();
  // Takes the lock; appends the hits of the four kinds in turn; false when one
  // kind fails, keeping the hits of the kinds before it.
  bool SearchAllNotes(const std::u16string& keyword, bool include_team,
                      std::vector<SearchHitRecord>* hits);
  // The hits [first, first + count) of the list SearchAllNotes gives, and only
  // those rows read: what a result list shows a page at a time. Takes the lock;
  // fewer than |count| hits means the list ended there. False when a query
  // fails. A |stop| that turns true (asked now and then, under the lock)
  // ends the search with false.
  bool SearchNotesPage(const std::u16string& keyword, bool include_team, size_t first, size_t count,
                       std::vector<SearchHitRecord>* hits, const std::function<bool()>& stop = {});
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

  // Rows of the note, item, folder, team and crew tables (no lock: the caller
  // holds it and a transaction, and rolls back on false). Whole-record inserts
  // name every column (`text`, where the table has it, is the plain text of the
  // content); whole-record updates overwrite every column but the key, and a
  // key without a row is success, as for every statement here. Each logs its
  // failure with the result code and the row's id. List forms stop at the
  // first failure.
  bool InsertUserNormalNote(const UserNormalNoteRecord& note);
  bool InsertUserTodoNote(const UserTodoNoteRecord& note);
  bool InsertUserRemindNote(const UserRemindNoteRecord& note);
  bool InsertUserTimeAxisNote(const UserTimeAxisNoteRecord& note);
  bool InsertUserNormalNotes(const std::vector<UserNormalNoteRecord>& notes);
  bool InsertUserTodoNotes(const std::vector<UserTodoNoteRecord>& notes);
  bool InsertUserRemindNotes(const std::vector<UserRemindNoteRecord>& notes);
  bool InsertUserTimeAxisNotes(const std::vector<UserTimeAxisNoteRecord>& notes);
  bool UpdateUserNormalNote(const UserNormalNoteRecord& note);
  bool UpdateUserTodoNote(const UserTodoNoteRecord& note);
  bool UpdateUserRemindNote(const UserRemindNoteRecord& note);
  bool UpdateUserTimeAxisNote(const UserTimeAxisNoteRecord& note);
  // Removes the note's row for good (its items stay).
  bool DeleteUserNormalNote(const std::u16string& local_note_id);
  bool DeleteUserTodoNote(const std::u16string& local_note_id);
  bool DeleteUserRemindNote(const std::u16string& local_note_id);
  bool DeleteUserTimeAxisNote(const std::u16string& local_note_id);
  bool SetUserNormalNoteDeleteAt(const std::u16string& local_note_id, int64_t delete_at);
  bool SetUserTodoNoteDeleteAt(const std::u16string& local_note_id, int64_t delete_at);
  bool SetUserRemindNoteDeleteAt(const std::u16string& local_note_id, int64_t delete_at);
  bool SetUserTimeAxisNoteDeleteAt(const std::u16string& local_note_id, int64_t delete_at);
  bool SetUserNormalNoteLocalSort(const std::u16string& local_note_id, int64_t local_sort);
  bool SetUserTodoNoteLocalSort(const std::u16string& local_note_id, int64_t local_sort);
  bool SetUserRemindNoteLocalSort(const std::u16string& local_note_id, int64_t local_sort);
  bool SetUserTimeAxisNoteLocalSort(const std::u16string& local_note_id, int64_t local_sort);
  // The live notes at |position| or after it move up by one (|increase|), or
  // those at it or before it down by one; deleted notes keep their place.
  bool ShiftUserNormalNoteLocalSorts(int64_t position, bool increase);
  bool ShiftUserTodoNoteLocalSorts(int64_t position, bool increase);
  bool ShiftUserRemindNoteLocalSorts(int64_t position, bool increase);
  bool ShiftUserTimeAxisNoteLocalSorts(int64_t position, bool increase);

  bool InsertUserTodoItem(const UserTodoItemRecord& item);
  bool InsertUserRemindItem(const UserRemindItemRecord& item);
  bool InsertUserTimeAxisItem(const UserTimeAxisItemRecord& item);
  bool InsertUserTodoItems(const std::vector<UserTodoItemRecord>& items);
  bool InsertUserRemindItems(const std::vector<UserRemindItemRecord>& items);
  bool InsertUserTimeAxisItems(const std::vector<UserTimeAxisItemRecord>& items);
  bool UpdateUserTodoItem(const std::vector<UserTodoItemRecord>& items);
  bool UpdateUserRemindItem(const std::vector<UserRemindItemRecord>& items);
  bool UpdateUserTimeAxisItem(const std::vector<UserTimeAxisItemRecord>& items);
  // Removes the rows of |local_item_ids| for good.
  bool DeleteUserTodoItem(const std::vector<std::u16string>& local_item_ids);
  bool DeleteUserRemindItem(const std::vector<std::u16string>& local_item_ids);
  bool DeleteUserTimeAxisItem(const std::vector<std::u16string>& local_item_ids);
  bool SetUserTodoItemDeleteAt(const std::u16string& local_item_id, int64_t delete_at);
  bool SetUserRemindItemDeleteAt(const std::u16string& local_item_id, int64_t delete_at);
  bool SetUserTimeAxisItemDeleteAt(const std::u16string& local_item_id, int64_t delete_at);
  bool SetUserTodoItemsDeleteAt(const std::vector<std::u16string>& local_item_ids,
                                int64_t delete_at);
  bool SetUserRemindItemsDeleteAt(const std::vector<std::u16string>& local_item_ids,
                                  int64_t delete_at);
  bool SetUserTimeAxisItemsDeleteAt(const std::vector<std::u16string>& local_item_ids,
                                    int64_t delete_at);
  // Every item of the note, those deleted earlier included.
  bool SetUserTodoItemsDeleteAtOfNote(const std::u16string& local_note_id, int64_t delete_at);
  bool SetUserRemindItemsDeleteAtOfNote(const std::u16string& local_note_id, int64_t delete_at);
  bool SetUserTimeAxisItemsDeleteAtOfNote(const std::u16string& local_note_id, int64_t delete_at);
  // Removes every item row of the note for good, live or deleted.
  bool DeleteUserTodoItemsOfNote(const std::u16string& local_note_id);
  bool DeleteUserRemindItemsOfNote(const std::u16string& local_note_id);
  bool DeleteUserTimeAxisItemsOfNote(const std::u16string& local_note_id);

  bool InsertTeamNormalNote(const TeamNormalNoteRecord& note);
  bool InsertTeamTodoNote(const TeamTodoNoteRecord& note);
  bool InsertTeamRemindNote(const TeamRemindNoteRecord& note);
  bool InsertTeamTimeAxisNote(const TeamTimeAxisNoteRecord& note);
  bool UpdateTeamNormalNote(const TeamNormalNoteRecord& note);
  bool UpdateTeamTodoNote(const TeamTodoNoteRecord& note);
  bool UpdateTeamRemindNote(const TeamRemindNoteRecord& note);
  bool UpdateTeamTimeAxisNote(const TeamTimeAxisNoteRecord& note);
  // Remove the row of the note's remote id (its items stay).
  bool DeleteTeamNormalNote(const TeamNormalNoteRecord& note);
  bool DeleteTeamTodoNote(const TeamTodoNoteRecord& note);
  bool DeleteTeamRemindNote(const TeamRemindNoteRecord& note);
  bool DeleteTeamTimeAxisNote(const TeamTimeAxisNoteRecord& note);
  bool SetTeamNormalNoteLocalSort(const std::u16string& remote_note_id, int64_t local_sort);
  bool SetTeamTodoNoteLocalSort(const std::u16string& remote_note_id, int64_t local_sort);
  bool SetTeamRemindNoteLocalSort(const std::u16string& remote_note_id, int64_t local_sort);
  bool SetTeamTimeAxisNoteLocalSort(const std::u16string& remote_note_id, int64_t local_sort);
  // As the personal shifts, within the live notes of |team_id|.
  bool ShiftTeamNormalNoteLocalSorts(const std::u16string& team_id, int64_t local_sort,
                                     bool shift_up);
  bool ShiftTeamTodoNoteLocalSorts(const std::u16string& team_id, int64_t local_sort,
                                   bool shift_up);
  bool ShiftTeamRemindNoteLocalSorts(const std::u16string& team_id, int64_t local_sort,
                                     bool shift_up);
  bool ShiftTeamTimeAxisNoteLocalSorts(const std::u16string& team_id, int64_t local_sort,
                                       bool shift_up);
  // Puts a team note of |kind| at |placement|.local_sort in its team's one
  // manual order over the four note tables: the live notes of the team in the
  // normal, to-do, remind and time-axis tables shift (in that order), then the
  // note takes its place. Takes the lock; all of it or nothing.
  bool PlaceTeamNoteInLocalSort(const NoteKindFacts& kind, const TeamNotePlacement& placement);

  bool InsertTeamTodoItem(const TeamTodoItemRecord& item);
  bool InsertTeamRemindItem(const TeamRemindItemRecord& item);
  bool InsertTeamTimeAxisItem(const TeamTimeAxisItemRecord& item);
  bool UpdateTeamRemindItem(const TeamRemindItemRecord& item);
  bool DeleteTeamRemindItem(const std::vector<std::u16string>& remote_item_ids);
  bool DeleteTeamTodoItemsOfNote(const std::u16string& team_id,
                                 const std::u16string& remote_note_id);
  bool DeleteTeamRemindItemsOfNote(const std::u16string& remote_note_id);
  bool DeleteTeamTimeAxisItemsOfNote(const TeamTimeAxisNoteRecord& note);

  bool InsertUserFolder(const UserFolderRecord& folder);
  bool UpdateUserFolder(const UserFolderRecord& folder);
  bool SetUserFolderDeleteAt(const std::u16string& local_folder_id, int64_t delete_at);
  bool DeleteUserFolder(const std::u16string& local_folder_id);
  bool InsertTeamFolder(const TeamFolderRecord& folder);
  // Matches on team_id and remote_folder_id.
  bool UpdateTeamFolder(const TeamFolderRecord& folder);
  bool DeleteTeamFolder(const std::u16string& remote_folder_id);

  // A plain INSERT: a team or crew id that already has a row fails.
  bool InsertTeam(const std::vector<TeamRecord>& teams);
  bool InsertTeamFromInfo(const TeamRecord& team);
  bool UpdateTeam(const std::vector<TeamRecord>& teams);
  bool InsertCrew(const std::vector<CrewRecord>& crews);
  bool UpdateCrew(const std::vector<CrewRecord>& crews);

  // Personal notes. Change writers: the change and its operation-log row for
  // the upload are written together (under the lock; a part of the caller's
  // transaction when one is open) or not at all; a note id without a row
  // writes nothing and answers false. update_at is the payload's.
  bool UserNormalNoteModifyTheme(const UserNoteModifyThemeDetails& details,
                                 const std::u16string& operater);
  bool UserTodoNoteModifyTheme(const UserNoteModifyThemeDetails& details,
                               const std::u16string& operater);
  bool UserRemindNoteModifyTheme(const UserNoteModifyThemeDetails& details,
                                 const std::u16string& operater);
  bool UserTimeAxisNoteModifyTheme(const UserNoteModifyThemeDetails& details,
                                   const std::u16string& operater);
  bool UserNormalNoteModifyPrivacy(const UserNoteModifyPrivacyDetails& details,
                                   const std::u16string& operater);
  bool UserTodoNoteModifyPrivacy(const UserNoteModifyPrivacyDetails& details,
                                 const std::u16string& operater);
  bool UserRemindNoteModifyPrivacy(const UserNoteModifyPrivacyDetails& details,
                                   const std::u16string& operater);
  bool UserTimeAxisNoteModifyPrivacy(const UserNoteModifyPrivacyDetails& details,
                                     const std::u16string& operater);
  bool UserNormalNoteModifyTitle(const UserNoteModifyTitleDetails& details,
                                 const std::u16string& operater);
  bool UserTodoNoteModifyTitle(const UserNoteModifyTitleDetails& details,
                               const std::u16string& operater);
  bool UserRemindNoteModifyTitle(const UserNoteModifyTitleDetails& details,
                                 const std::u16string& operater);
  bool UserTimeAxisNoteModifyTitle(const UserNoteModifyTitleDetails& details,
                                   const std::u16string& operater);
  bool UserNormalNoteModifyVisibility(const UserNoteModifyVisibilityDetails& details,
                                      const std::u16string& operater);
  bool UserTodoNoteModifyVisibility(const UserNoteModifyVisibilityDetails& details,
                                    const std::u16string& operater);
  bool UserRemindNoteModifyVisibility(const UserNoteModifyVisibilityDetails& details,
                                      const std::u16string& operater);
  bool UserTimeAxisNoteModifyVisibility(const UserNoteModifyVisibilityDetails& details,
                                        const std::u16string& operater);
  bool UserNormalNoteModifyTop(const UserNoteModifyTopDetails& details,
                               const std::u16string& operater);
  bool UserTodoNoteModifyTop(const UserNoteModifyTopDetails& details,
                             const std::u16string& operater);
  bool UserRemindNoteModifyTop(const UserNoteModifyTopDetails& details,
                               const std::u16string& operater);
  bool UserTimeAxisNoteModifyTop(const UserNoteModifyTopDetails& details,
                                 const std::u16string& operater);
  // Into the folder of the new local_folder_id ("" for none), taking its
  // remote id; a folder that is missing or in the recycle bin is refused.
  bool UserNormalNoteMoveToUser(const UserNoteMoveDetails& details, const std::u16string& operater);
  bool UserTodoNoteMoveToUser(const UserNoteMoveDetails& details, const std::u16string& operater);
  bool UserRemindNoteMoveToUser(const UserNoteMoveDetails& details, const std::u16string& operater);
  bool UserTimeAxisNoteMoveToUser(const UserNoteMoveDetails& details,
                                  const std::u16string& operater);
  // Marks the note, and every item of it, deleted at the payload's delete_at;
  // update_at stays.
  bool UserNormalNoteDelete(const UserNoteDeleteDetails& details, const std::u16string& operater);
  bool UserTodoNoteDelete(const UserNoteDeleteDetails& details, const std::u16string& operater);
  bool UserRemindNoteDelete(const UserNoteDeleteDetails& details, const std::u16string& operater);
  bool UserTimeAxisNoteDelete(const UserNoteDeleteDetails& details, const std::u16string& operater);

  // Window state, kept on this device: neither update_at nor a log row.
  bool SetUserNormalNoteSingleShow(const UserNoteFlagChange& change);
  bool SetUserTodoNoteSingleShow(const UserNoteFlagChange& change);
  bool SetUserRemindNoteSingleShow(const UserNoteFlagChange& change);
  bool SetUserTimeAxisNoteSingleShow(const UserNoteFlagChange& change);
  bool SetUserNormalNotePosition(const UserNotePositionChange& change);
  bool SetUserTodoNotePosition(const UserNotePositionChange& change);
  bool SetUserRemindNotePosition(const UserNotePositionChange& change);
  bool SetUserTimeAxisNotePosition(const UserNotePositionChange& change);
  bool SetUserNormalNoteEdgeHide(const UserNoteFlagChange& change);
  bool SetUserTodoNoteEdgeHide(const UserNoteFlagChange& change);
  bool SetUserRemindNoteEdgeHide(const UserNoteFlagChange& change);
  bool SetUserTimeAxisNoteEdgeHide(const UserNoteFlagChange& change);
  bool SetUserNormalNoteFixed(const UserNoteFlagChange& change);
  bool SetUserTodoNoteFixed(const UserNoteFlagChange& change);
  bool SetUserRemindNoteFixed(const UserNoteFlagChange& change);
  bool SetUserTimeAxisNoteFixed(const UserNoteFlagChange& change);
  // The item order of a time-axis note: writes update_at, but no log row.
  bool SetUserTimeAxisNoteReversed(const UserNoteFlagChange& change);
  // Puts the note at |local_sort| in the one manual order of all four kinds:
  // the live notes of every kind shift (see ShiftUser*NoteLocalSorts), then the
  // note takes the place; all of it or nothing. No log row.
  bool PlaceUserNormalNoteInLocalSort(const std::u16string& local_note_id, int64_t local_sort,
                                      bool increase);
  bool PlaceUserTodoNoteInLocalSort(const std::u16string& local_note_id, int64_t local_sort,
                                    bool increase);
  bool PlaceUserRemindNoteInLocalSort(const std::u16string& local_note_id, int64_t local_sort,
                                      bool increase);
  bool PlaceUserTimeAxisNoteInLocalSort(const std::u16string& local_note_id, int64_t local_sort,
                                        bool increase);

  // A normal note's content: the change (logged for the upload; the kept
  // earlier version goes), keeping an earlier version beside it and restoring
  // it (both local: neither update_at, text nor a log row; a restore with
  // nothing kept leaves the note as it is), and the scroll position (no lock).
  bool UserNormalNoteModifyContent(const UserNormalNoteModifyContentDetails& details,
                                   const std::u16string& operater);
  bool SaveUserNormalNoteOriginalContent(const UserNormalNoteOriginalContentChange& change);
  bool RestoreUserNormalNoteOriginalContent(const std::u16string& local_note_id);
  bool SetUserNormalNoteVscrollPos(const std::u16string& local_note_id, int64_t vscroll_pos);

  // Reads. One note: false without a line when no row matches (deleted rows
  // only with |include_deleted|); the record stays as it was. Lists append to
  // the caller's list in the database's order; false with one line when the
  // statement fails (the rows read before it stay appended).
  bool GetUserNormalNote(const std::u16string& local_note_id, UserNormalNoteRecord* note,
                         bool include_deleted);
  bool GetUserNormalNoteByRemoteId(const std::u16string& remote_note_id, UserNormalNoteRecord* note,
                                   bool include_deleted);
  bool GetUserTodoNote(const std::u16string& local_note_id, UserTodoNoteRecord* note,
                       bool include_deleted);
  bool GetUserTodoNoteByRemoteId(const std::u16string& remote_note_id, UserTodoNoteRecord* note,
                                 bool include_deleted);
  bool GetUserRemindNote(const std::u16string& local_note_id, UserRemindNoteRecord* note,
                         bool include_deleted);
  bool GetUserRemindNoteByRemoteId(const std::u16string& remote_note_id, UserRemindNoteRecord* note,
                                   bool include_deleted);
  bool GetUserTimeAxisNote(const std::u16string& local_note_id, UserTimeAxisNoteRecord* note,
                           bool include_deleted);
  bool GetUserTimeAxisNoteByRemoteId(const std::u16string& remote_note_id,
                                     UserTimeAxisNoteRecord* note, bool include_deleted);
  bool GetUserTodoNotes(std::vector<UserTodoNoteRecord>* notes);
  bool GetUserRemindNotes(std::vector<UserRemindNoteRecord>* notes);
  bool GetUserTimeAxisNotes(std::vector<UserTimeAxisNoteRecord>* notes);
  // Live notes whose visibility is "on" and single_show "on" (|single_show|) or "off".
  bool GetUserNormalNotesShown(bool single_show, std::vector<UserNormalNoteRecord>* notes);
  bool GetUserTodoNotesShown(bool single_show, std::vector<UserTodoNoteRecord>* notes);
  bool GetUserRemindNotesShown(bool single_show, std::vector<UserRemindNoteRecord>* notes);
  bool GetUserTimeAxisNotesShown(bool single_show, std::vector<UserTimeAxisNoteRecord>* notes);
  // Live private notes.
  bool GetUserNormalNotesByPrivacy(std::vector<UserNormalNoteRecord>* notes);
  bool GetUserTodoNotesByPrivacy(std::vector<UserTodoNoteRecord>* notes);
  bool GetUserRemindNotesByPrivacy(std::vector<UserRemindNoteRecord>* notes);
  bool GetUserTimeAxisNotesByPrivacy(std::vector<UserTimeAxisNoteRecord>* notes);
  // Live notes of the folder ("": of no folder).
  bool GetUserNormalNotesOfFolder(const std::u16string& local_folder_id,
                                  std::vector<UserNormalNoteRecord>* notes);
  bool GetUserTodoNotesOfFolder(const std::u16string& local_folder_id,
                                std::vector<UserTodoNoteRecord>* notes);
  bool GetUserRemindNotesOfFolder(const std::u16string& local_folder_id,
                                  std::vector<UserRemindNoteRecord>* notes);
  bool GetUserTimeAxisNotesOfFolder(const std::u16string& local_folder_id,
                                    std::vector<UserTimeAxisNoteRecord>* notes);

  // Personal items of the to-do, remind and time-axis notes
  // (data_db_user_*_items.cc). Change writers: the change and its
  // operation-log row, or nothing; an empty list, or a change of an item that
  // has no row, is refused with nothing written. Created items get their
  // reminder times (and a time-axis item its axis time) computed now.
  bool UserTodoItemsNew(const UserTodoItemsNewDetails& details, const std::u16string& operater);
  bool UserTodoItemsModifyTop(const UserItemsModifyTopDetails& details,
                              const std::u16string& operater);
  bool UserTodoItemsModifyTsort(const UserItemsModifyTsortDetails& details,
                                const std::u16string& operater);
  bool UserTodoItemsModifySort(const UserTodoItemsModifySortDetails& details,
                               const std::u16string& operater);
  // Also ends a kept edit.
  bool UserTodoItemModifyContent(const UserTodoItemModifyContentDetails& details,
                                 const std::u16string& operater);
  bool UserTodoItemModifyPriority(const UserItemModifyPriorityDetails& details,
                                  const std::u16string& operater);
  bool UserTodoItemModifyConstantAndNotify(
      const UserTodoItemModifyConstantAndNotifyDetails& details, const std::u16string& operater);
  // Every column from modify_info, its own update_at included.
  bool UserTodoItemModifyAll(const UserTodoItemModifyAllDetails& details,
                             const std::u16string& operater);
  // Inserts done_item_infos (new rows of the operater), then applies the parts
  // whose flags are set; refused when nothing is set and nothing added.
  bool UserTodoItemDo(const UserTodoItemDoDetails& details, const std::u16string& operater);
  bool UserTodoItemModifyUndone(const UserTodoItemModifyUndoneDetails& details,
                                const std::u16string& operater);
  // Marks the items deleted; the rows stay until the upload is accepted.
  bool UserTodoItemsDelete(const UserItemsDeleteDetails& details, const std::u16string& operater);
  bool UserRemindItemsNew(const UserRemindItemsNewDetails& details, const std::u16string& operater);
  bool UserRemindItemModifyContentAndRemind(
      const UserRemindItemModifyContentAndRemindDetails& details, const std::u16string& operater);
  bool UserRemindItemsModifyTop(const UserItemsModifyTopDetails& details,
                                const std::u16string& operater);
  bool UserRemindItemsModifyTsort(const UserItemsModifyTsortDetails& details,
                                  const std::u16string& operater);
  bool UserRemindItemsDelete(const UserItemsDeleteDetails& details, const std::u16string& operater);
  bool UserTimeAxisItemsNew(const UserTimeAxisItemsNewDetails& details,
                            const std::u16string& operater);
  // Content, priority and reminder of modify_info; ids, owner, create_at and
  // delete_at stay.
  bool UserTimeAxisItemModify(const UserTimeAxisItemModifyDetails& details,
                              const std::u16string& operater);
  bool UserTimeAxisItemModifyRemind(const UserTimeAxisItemModifyRemindDetails& details,
                                    const std::u16string& operater);
  bool UserTimeAxisItemModifyPriority(const UserItemModifyPriorityDetails& details,
                                      const std::u16string& operater);
  bool UserTimeAxisItemsDelete(const UserItemsDeleteDetails& details,
                               const std::u16string& operater);

  // Local state of to-do items, no log row: the edited text beside the content
  // it had before the edit (kept until a logged content change or a restore),
  // and the restore (an item with nothing kept stays as it is).
  bool SaveUserTodoItemOriginalContent(const UserTodoItemOriginalContentChange& change);
  bool RestoreUserTodoItemOriginalContent(const std::u16string& local_item_id);
  // Recomputed reminders, no log row.
  bool SetUserTodoItemNextRemindAt(const ItemNextRemindAtChange& change);
  bool SetUserRemindItemNextRemindAt(const ItemNextRemindAtChange& change);
  bool SetUserTimeAxisItemNextRemindAt(const ItemNextRemindAtChange& change);

  // Whole-list writers of the sync and the managers, no log row; each all or
  // nothing. A downloaded page: inserts (an id that already has a row fails
  // the page), overwrites by local id and removals.
  bool UpdateUserTodoItems(const std::vector<UserTodoItemRecord>& items);
  bool UpdateUserRemindItems(const std::vector<UserRemindItemRecord>& items);
  bool UpdateUserTimeAxisItems(const std::vector<UserTimeAxisItemRecord>& items);
  bool DeleteUserTodoItems(const std::vector<std::u16string>& local_item_ids);
  bool DeleteUserRemindItems(const std::vector<std::u16string>& local_item_ids);
  bool DeleteUserTimeAxisItems(const std::vector<std::u16string>& local_item_ids);
  bool SaveUserTodoItemsFromServer(const std::vector<UserTodoItemRecord>& inserts,
                                   const std::vector<UserTodoItemRecord>& updates,
                                   const std::vector<UserTodoItemRecord>& deletes);
  bool SaveUserRemindItemsFromServer(const std::vector<UserRemindItemRecord>& inserts,
                                     const std::vector<UserRemindItemRecord>& updates,
                                     const std::vector<UserRemindItemRecord>& deletes);
  bool SaveUserTimeAxisItemsFromServer(const std::vector<UserTimeAxisItemRecord>& inserts,
                                       const std::vector<UserTimeAxisItemRecord>& updates,
                                       const std::vector<UserTimeAxisItemRecord>& deletes);
  // After the service accepted the move: the team rows, then the personal
  // items (the first id of each pair) marked deleted at info.delete_at.
  bool MoveUserTodoItemsToTeam(const UserItemsMoveToTeamInfo& info,
                               const std::vector<TeamTodoItemRecord>& team_items);
  bool MoveUserRemindItemsToTeam(const UserItemsMoveToTeamInfo& info,
                                 const std::vector<TeamRemindItemRecord>& team_items);
  bool MoveUserTimeAxisItemsToTeam(const UserItemsMoveToTeamInfo& info,
                                   const std::vector<TeamTimeAxisItemRecord>& team_items);

  // A note's items replaced by a backup's: |local_item_ids| (the note's live
  // items) marked deleted at the payload's update_at and the restored items
  // inserted as new rows of the operater, with one log row; the note's own row
  // stays. Refused when both lists are empty.
  bool UserTodoNoteRecover(const UserTodoNoteRecoverDetails& details,
                           const std::vector<std::u16string>& local_item_ids,
                           const std::u16string& operater);
  bool UserRemindNoteRecover(const UserRemindNoteRecoverDetails& details,
                             const std::vector<std::u16string>& local_item_ids,
                             const std::u16string& operater);
  bool UserTimeAxisNoteRecover(const UserTimeAxisNoteRecoverDetails& details,
                               const std::vector<std::u16string>& local_item_ids,
                               const std::u16string& operater);
  // After the service accepted a recovery: the note's deleted item rows go
  // for good, then |items| are overwritten; all or nothing.
  bool UpdateUserTodoItemsAndPurgeDeleted(const std::vector<UserTodoItemRecord>& items,
                                          const std::u16string& local_note_id);
  bool UpdateUserRemindItemsAndPurgeDeleted(const std::vector<UserRemindItemRecord>& items,
                                            const std::u16string& local_note_id);
  bool UpdateUserTimeAxisItemsAndPurgeDeleted(const std::vector<UserTimeAxisItemRecord>& items,
                                              const std::u16string& local_note_id);
  // After the service accepted a note's deletion: the note's row and all its
  // items go for good; all or nothing.
  bool PurgeUserTodoNote(const std::u16string& local_note_id);
  bool PurgeUserRemindNote(const std::u16string& local_note_id);
  bool PurgeUserTimeAxisNote(const std::u16string& local_note_id);

  // Item reads. One item: false without a line when no row matches (deleted
  // rows only with |include_deleted|; by remote id always). Lists append to
  // the caller's list unless said otherwise; every list answers false, with
  // one line, when a statement fails (the rows read before it stay).
  bool GetUserTodoItem(const std::u16string& local_item_id, UserTodoItemRecord* item,
                       bool include_deleted);
  bool GetUserTodoItemByRemoteId(const std::u16string& remote_item_id, UserTodoItemRecord* item);
  bool GetUserTodoItems(std::vector<UserTodoItemRecord>* items);
  bool GetUserTodoItemsByPriority(const std::u16string& priority,
                                  std::vector<UserTodoItemRecord>* items);
  // Live items of every note whose desktop reminder is exactly "on".
  bool GetUserTodoItemsByDesktopPopup(std::vector<UserTodoItemRecord>* items);
  // The note's items in display order: pinned first (latest pin first), then
  // the others by sort (ascending, ties newest first; with |sort_descending|
  // descending, ties oldest first). With |separate_done| done items go to
  // |done| (latest done first) instead of standing among them.
  bool GetUserTodoItemsOfNoteSplit(const std::u16string& local_note_id, bool separate_done,
                                   bool sort_descending, std::vector<UserTodoItemRecord>* items,
                                   std::vector<UserTodoItemRecord>* done, bool include_deleted);
  bool GetUserTodoItemsOfNoteGrouped(const std::u16string& local_note_id,
                                     std::vector<UserTodoItemRecord>* open,
                                     std::vector<UserTodoItemRecord>* done);
  // The local ids of the live items GetUserTodoItemsOfNoteSplit reads, in its
  // order, from an index alone (appended).
  bool GetUserTodoItemIdsOfNoteSplit(const std::u16string& local_note_id, bool separate_done,
                                     bool sort_descending, std::vector<std::u16string>* ids,
                                     std::vector<std::u16string>* done);
  // Appends the live items among |local_item_ids|, in no order.
  bool GetUserTodoItemsByIds(const std::vector<std::u16string>& local_item_ids,
                             std::vector<UserTodoItemRecord>* items);
  // Replaces |items| with the open items followed by the done ones.
  bool GetUserTodoItemsOfNote(const std::u16string& local_note_id,
                              std::vector<UserTodoItemRecord>* items, bool include_deleted);
  // Replace |ids|.
  bool GetDoneUserTodoItemIdsOfNote(const std::u16string& local_note_id,
                                    std::vector<std::u16string>* ids);
  bool GetUserTodoItemIdsOfNote(const std::u16string& local_note_id,
                                std::vector<std::u16string>* ids);
  bool GetUserTodoItemsFromTopAt(const std::u16string& local_note_id, int64_t top_at,
                                 std::vector<UserTodoItemRecord>* items);
  bool GetUserTodoItemsFromSort(const std::u16string& local_note_id, int64_t sort,
                                std::vector<UserTodoItemRecord>* items);
  // The views over every note, in seconds; due times are constant_at read as
  // local time; items without one are in none. Today: open items due from
  // |day_start| to the next local midnight (earliest first), then the items
  // done in that day whatever their due date (latest first).
  bool GetUserTodoItemsOfToday(int64_t day_start, std::vector<UserTodoItemRecord>* items);
  // Open items due in the seven calendar days up to |to| included (latest
  // first), and those due before.
  bool GetExpiredUserTodoItems(int64_t to, std::vector<UserTodoItemRecord>* last_week,
                               std::vector<UserTodoItemRecord>* older);
  // Open items due in the seven calendar days from |from| (earliest first),
  // and those due later.
  bool GetComingUserTodoItems(int64_t from, std::vector<UserTodoItemRecord>* next_week,
                              std::vector<UserTodoItemRecord>* later);
  // The local ids of the items the list's reader above gives (today's at
  // |day| the day's start, split into the open and the done; the expired at
  // |day| their |to|; the coming at |day| their |from|) whose note |shown|
  // lets through, in that order, appended. Reads no record.
  bool GetUserDueTodoItemIds(TodoDueList list, int64_t day, const UserTodoListShown& shown,
                             std::vector<std::u16string>* first,
                             std::vector<std::u16string>* second);
  // Items done from |from| to |to|, both included, latest first.
  bool GetDoneUserTodoItemsInRange(int64_t from, int64_t to,
                                   std::vector<UserTodoItemRecord>* items);

  bool GetUserRemindItems(std::vector<UserRemindItemRecord>* items);
  bool GetUserRemindItem(const std::u16string& local_item_id, UserRemindItemRecord* item,
                         bool include_deleted);
  bool GetUserRemindItemByRemoteId(const std::u16string& remote_item_id,
                                   UserRemindItemRecord* item);
  // Replaces |items|: pinned first (latest pin first), then by sort
  // descending; ties newest first.
  bool GetUserRemindItemsOfNote(const std::u16string& local_note_id,
                                std::vector<UserRemindItemRecord>* items, bool include_deleted);
  bool GetUserRemindItemIdsOfNote(const std::u16string& local_note_id,
                                  std::vector<std::u16string>* ids);
  bool GetUserRemindItemsByDesktopPopup(std::vector<UserRemindItemRecord>* items);

  bool GetUserTimeAxisItems(std::vector<UserTimeAxisItemRecord>* items);
  bool GetUserTimeAxisItemsByPriority(const std::u16string& priority,
                                      std::vector<UserTimeAxisItemRecord>* items);
  bool GetUserTimeAxisItem(const std::u16string& local_item_id, UserTimeAxisItemRecord* item,
                           bool include_deleted);
  bool GetUserTimeAxisItemByRemoteId(const std::u16string& remote_item_id,
                                     UserTimeAxisItemRecord* item);
  // By axis time, ties by creation, both latest first with |descending|.
  bool GetUserTimeAxisItemsOfNote(const std::u16string& local_note_id, bool descending,
                                  std::vector<UserTimeAxisItemRecord>* items, bool include_deleted);
  bool GetUserTimeAxisItemIdsOfNote(const std::u16string& local_note_id,
                                    std::vector<std::u16string>* ids);
  bool GetUserTimeAxisItemsByDesktopPopup(std::vector<UserTimeAxisItemRecord>* items);

  // A new note with its first items and one log row, all or nothing. A new
  // time-axis note shows its items reversed whatever the payload says.
  bool UserNormalNoteNew(const UserNormalNoteNewDetails& details, const std::u16string& operater);
  bool UserTodoNoteNew(const UserTodoNoteNewDetails& details, const std::u16string& operater);
  bool UserRemindNoteNew(const UserRemindNoteNewDetails& details, const std::u16string& operater);
  bool UserTimeAxisNoteNew(const UserTimeAxisNoteNewDetails& details,
                           const std::u16string& operater);
  // Ready-made records (the import) with one log row. Every record must be the
  // operater's, new (a local id, no remote ids) and live, with create_at and
  // fold_at set (items: create_at) and content (normal notes and items); one
  // that is not refuses the whole batch, as does an empty batch.
  bool UserNormalDatasNew(const UserNormalDatasNewDetails& details, const std::u16string& operater);
  bool UserTodoDatasNew(const UserTodoDatasNewDetails& details, const std::u16string& operater);
  bool UserRemindDatasNew(const UserRemindDatasNewDetails& details, const std::u16string& operater);
  bool UserTimeAxisDatasNew(const UserTimeAxisDatasNewDetails& details,
                            const std::u16string& operater);

  // A page of downloaded notes: inserts, overwrites (by local id) and
  // removals (with all their items), in one transaction without a log row; all
  // or nothing. A note to insert whose id already has a row fails the page.
  bool SaveUserNormalNotesFromServer(const std::vector<UserNormalNoteRecord>& inserts,
                                     const std::vector<UserNormalNoteRecord>& updates,
                                     const std::vector<UserNormalNoteRecord>& deletes);
  bool SaveUserTodoNotesFromServer(const std::vector<UserTodoNoteRecord>& inserts,
                                   const std::vector<UserTodoNoteRecord>& updates,
                                   const std::vector<UserTodoNoteRecord>& deletes);
  bool SaveUserRemindNotesFromServer(const std::vector<UserRemindNoteRecord>& inserts,
                                     const std::vector<UserRemindNoteRecord>& updates,
                                     const std::vector<UserRemindNoteRecord>& deletes);
  bool SaveUserTimeAxisNotesFromServer(const std::vector<UserTimeAxisNoteRecord>& inserts,
                                       const std::vector<UserTimeAxisNoteRecord>& updates,
                                       const std::vector<UserTimeAxisNoteRecord>& deletes);

  // Team to-do and time-axis notes and items (data_db_team_item_notes.cc,
  // data_db_team_todo_items.cc, data_db_team_time_axis_items.cc). Rows are written after the
  // service accepted a change or by a download, keyed by the service's ids. Every method takes the
  // lock; writers run in one transaction (a savepoint of the caller's) that is undone at the first
  // failure, whose row method has logged. Setters match on the remote id, write only the fields
  // their statement names and succeed also when no row matches. List reads append to the caller's
  // list (unless said otherwise) and answer false, with one log line, when a statement fails,
  // keeping what was read before it.
  bool GetTeamTodoNote(const std::u16string& remote_note_id, TeamTodoNoteRecord* note,
                       bool include_deleted);
  // The live visible notes shown in a window of their own (|shown|) or not.
  bool GetTeamTodoNotesShown(bool shown, std::vector<TeamTodoNoteRecord>* notes);
  bool GetTeamTodoNotesOfFolder(const std::u16string& team_id,
                                const std::u16string& remote_folder_id,
                                std::vector<TeamTodoNoteRecord>* notes);
  // The note and its items, all or nothing.
  bool AddTeamTodoNote(const TeamTodoNoteRecord& note,
                       const std::vector<TeamTodoItemRecord>& items);
  // These five write update_at; the four window-state setters do not.
  bool SetTeamTodoNoteTheme(const TeamNoteThemeChange& change);
  bool SetTeamTodoNoteTitle(const TeamNoteTitleChange& change);
  bool SetTeamTodoNoteVisibility(const TeamNoteVisibilityChange& change);
  bool SetTeamTodoNoteTopAt(const TeamNoteTopChange& change);
  bool MoveTeamTodoNote(const TeamNoteMoveChange& change);
  bool SetTeamTodoNoteSingleShow(const TeamNoteFlagChange& change);
  bool SetTeamTodoNotePosition(const TeamNotePositionChange& change);
  bool SetTeamTodoNoteEdgeHide(const TeamNoteFlagChange& change);
  bool SetTeamTodoNoteFixed(const TeamNoteFlagChange& change);

  bool GetTeamTimeAxisNote(const std::u16string& remote_note_id, TeamTimeAxisNoteRecord* note,
                           bool include_deleted);
  bool GetTeamTimeAxisNotesShown(bool shown, std::vector<TeamTimeAxisNoteRecord>* notes);
  bool GetTeamTimeAxisNotesOfFolder(const std::u16string& team_id,
                                    const std::u16string& remote_folder_id,
                                    std::vector<TeamTimeAxisNoteRecord>* notes);
  bool AddTeamTimeAxisNote(const TeamTimeAxisNoteRecord& note,
                           const std::vector<TeamTimeAxisItemRecord>& items);
  // One downloaded page; a removed note takes its items with it.
  bool SaveTeamTimeAxisNotesFromServer(const std::vector<TeamTimeAxisNoteRecord>& inserts,
                                       const std::vector<TeamTimeAxisNoteRecord>& updates,
                                       const std::vector<TeamTimeAxisNoteRecord>& deletes);
  bool SetTeamTimeAxisNoteReversed(const TeamNoteFlagChange& change);
  bool SetTeamTimeAxisNoteTheme(const TeamNoteThemeChange& change);
  bool SetTeamTimeAxisNoteTitle(const TeamNoteTitleChange& change);
  bool SetTeamTimeAxisNoteVisibility(const TeamNoteVisibilityChange& change);
  bool SetTeamTimeAxisNoteTopAt(const TeamNoteTopChange& change);
  bool MoveTeamTimeAxisNote(const TeamNoteMoveChange& change);
  bool SetTeamTimeAxisNoteSingleShow(const TeamNoteFlagChange& change);
  bool SetTeamTimeAxisNotePosition(const TeamNotePositionChange& change);
  bool SetTeamTimeAxisNoteEdgeHide(const TeamNoteFlagChange& change);
  bool SetTeamTimeAxisNoteFixed(const TeamNoteFlagChange& change);

  // The team's live notes of all four kinds make room at the place, then the
  // note takes it; all or nothing.
  bool PlaceTeamTodoNoteInLocalSort(const TeamNotePlacement& placement);
  bool PlaceTeamTimeAxisNoteInLocalSort(const TeamNotePlacement& placement);

  // Row methods (no lock: the caller holds it and a transaction). The list
  // deletes stop at the first failure.
  bool UpdateTeamTodoItem(const TeamTodoItemRecord& item);
  bool DeleteTeamTodoItem(const std::vector<std::u16string>& remote_item_ids);
  bool UpdateTeamTimeAxisItem(const TeamTimeAxisItemRecord& item);
  bool DeleteTeamTimeAxisItem(const std::vector<std::u16string>& remote_item_ids);

  // One downloaded page: inserts, rewrites and removals, all or nothing.
  bool SaveTeamTodoItemsFromServer(const std::vector<TeamTodoItemRecord>& inserts,
                                   const std::vector<TeamTodoItemRecord>& updates,
                                   const std::vector<TeamTodoItemRecord>& deletes);
  bool UpdateTeamTodoItems(const TeamTodoItemRecord& item);
  // A completion: the done items it produced are inserted, then |item| rewritten.
  bool SaveTeamTodoItems(const TeamTodoItemRecord& item,
                         const std::vector<TeamTodoItemRecord>& new_items);
  bool SetTeamTodoItemTopAt(const TeamItemsModifyTopInfo& change);
  bool SetTeamTodoItemTopAtAndSort(const TeamItemsModifyTsortInfo& change);
  bool SetTeamTodoItemSort(const TeamItemsModifySortInfo& change);
  // Accepted content: the pending edit, if any, is settled.
  bool SetTeamTodoItemContent(const TeamItemContentChange& change);
  bool SaveTeamTodoItemOriginalContent(const TeamItemPendingEdit& edit);
  // Drops the pending edit; an item without one stays as it is.
  bool RestoreTeamTodoItemOriginalContent(const std::u16string& remote_item_id);
  bool SetTeamTodoItemPriority(const TeamItemPriorityChange& change);
  bool SetTeamTodoItemNextRemindAt(const TeamItemNextRemindAtChange& change);

  bool GetTeamTodoItem(const std::u16string& remote_item_id, TeamTodoItemRecord* item,
                       bool include_deleted);
  bool GetTeamTodoItemsByPriority(const std::u16string& priority,
                                  std::vector<TeamTodoItemRecord>* items);
  bool GetTeamTodoItemsOfTeamByPriority(const std::u16string& team_id,
                                        const std::u16string& priority,
                                        std::vector<TeamTodoItemRecord>* items);
  // Live items whose desktop reminder is "on".
  bool GetTeamTodoItemsByDesktopPopup(std::vector<TeamTodoItemRecord>* items);
  bool GetTeamTodoItemsOfTeam(const std::u16string& team_id,
                              std::vector<TeamTodoItemRecord>* items);
  bool GetTeamTodoItemsFromTopAt(const std::u16string& team_id,
                                 const std::u16string& remote_note_id, int64_t top_at,
                                 std::vector<TeamTodoItemRecord>* items);
  bool GetTeamTodoItemsFromSort(const std::u16string& team_id, const std::u16string& remote_note_id,
                                int64_t sort, std::vector<TeamTodoItemRecord>* items);
  // Replaces |ids| with the ids of the note's live done items.
  bool GetDoneTeamTodoItemIdsOfNote(const std::u16string& team_id,
                                    const std::u16string& remote_note_id,
                                    std::vector<std::u16string>* ids);
  // The note's live items: pinned first (latest pin first), then the others
  // by sort (descending with |sort_descending|, ties oldest first; else
  // ascending, ties newest first). With |split| the done items go to |done|
  // (latest first) instead of standing among the others.
  bool GetTeamTodoItemsOfNoteSplit(const std::u16string& team_id,
                                   const std::u16string& remote_note_id, bool split,
                                   bool sort_descending, std::vector<TeamTodoItemRecord>* open,
                                   std::vector<TeamTodoItemRecord>* done);
  // The remote ids of the items GetTeamTodoItemsOfNoteSplit reads, in its
  // order, from an index alone (appended).
  bool GetTeamTodoItemIdsOfNoteSplit(const std::u16string& team_id,
                                     const std::u16string& remote_note_id, bool split,
                                     bool sort_descending, std::vector<std::u16string>* ids,
                                     std::vector<std::u16string>* done);
  // Appends the team's live items among |remote_item_ids|, in no order.
  bool GetTeamTodoItemsByIds(const std::u16string& team_id,
                             const std::vector<std::u16string>& remote_item_ids,
                             std::vector<TeamTodoItemRecord>* items);
  bool GetTeamTodoItemsOfNoteGrouped(const std::u16string& team_id,
                                     const std::u16string& remote_note_id,
                                     std::vector<TeamTodoItemRecord>* open,
                                     std::vector<TeamTodoItemRecord>* done);
  // Replaces |items| with the open items followed by the done ones.
  bool GetTeamTodoItemsOfNote(const std::u16string& team_id, const std::u16string& remote_note_id,
                              std::vector<TeamTodoItemRecord>* items);
  // The views. Times in seconds; due times are constant_at read as local time.
  // Today: open items due from |day_start| to the next local midnight
  // (earliest first), then the items done in that day (latest first).
  bool GetTeamTodoItemsOfToday(const std::u16string& team_id, int64_t day_start,
                               std::vector<TeamTodoItemRecord>* items);
  // Open items due in the seven calendar days from |start| (earliest first),
  // and those due later.
  bool GetComingTeamTodoItems(const std::u16string& team_id, int64_t start,
                              std::vector<TeamTodoItemRecord>* near,
                              std::vector<TeamTodoItemRecord>* later);
  // Open items due in the seven calendar days up to |end| included (latest
  // first), and those due before.
  bool GetExpiredTeamTodoItems(const std::u16string& team_id, int64_t end,
                               std::vector<TeamTodoItemRecord>* recent,
                               std::vector<TeamTodoItemRecord>* older);
  // Live items assigned to someone: open ones newest first, done ones latest done first.
  bool GetAssignedTeamTodoItems(const std::u16string& team_id,
                                std::vector<TeamTodoItemRecord>* open,
                                std::vector<TeamTodoItemRecord>* done);
  // The remote ids of the items the team's list reader above gives, as
  // GetUserDueTodoItemIds gives them; appended.
  bool GetTeamDueTodoItemIds(const std::u16string& team_id, TodoDueList list, int64_t day,
                             std::vector<std::u16string>* first,
                             std::vector<std::u16string>* second);
  // The remote ids of the items GetAssignedTeamTodoItems reads whose
  // assignees are every member or include |me|, in its order; appended.
  bool GetAssignedTeamTodoItemIds(const std::u16string& team_id, const std::u16string& me,
                                  std::vector<std::u16string>* open,
                                  std::vector<std::u16string>* done);
  // Items done from |from| to |to|, both included, latest first.
  bool GetDoneTeamTodoItemsInRange(const std::u16string& team_id, int64_t from, int64_t to,
                                   std::vector<TeamTodoItemRecord>* items);

  bool SaveTeamTimeAxisItemsFromServer(const std::vector<TeamTimeAxisItemRecord>& inserts,
                                       const std::vector<TeamTimeAxisItemRecord>& updates,
                                       const std::vector<TeamTimeAxisItemRecord>& deletes);
  bool SetTeamTimeAxisItem(const TeamTimeAxisItemChange& change);
  bool SetTeamTimeAxisItemRemind(const TeamTimeAxisItemRemindChange& change);
  bool SetTeamTimeAxisItemNextRemindAt(const TeamItemNextRemindAtChange& change);
  bool SetTeamTimeAxisItemPriority(const TeamItemPriorityChange& change);
  bool GetTeamTimeAxisItem(const std::u16string& remote_item_id, TeamTimeAxisItemRecord* item,
                           bool include_deleted);
  bool GetTeamTimeAxisItems(std::vector<TeamTimeAxisItemRecord>* items);
  bool GetTeamTimeAxisItemsByPriority(const std::u16string& priority,
                                      std::vector<TeamTimeAxisItemRecord>* items);
  bool GetTeamTimeAxisItemsOfTeamByPriority(const std::u16string& team_id,
                                            const std::u16string& priority,
                                            std::vector<TeamTimeAxisItemRecord>* items);
  bool GetTeamTimeAxisItemsOfTeam(const std::u16string& team_id,
                                  std::vector<TeamTimeAxisItemRecord>* items);
  // By axis time, ties by creation, both latest first with |descending|.
  bool GetTeamTimeAxisItemsOfNote(const std::u16string& remote_note_id, bool descending,
                                  std::vector<TeamTimeAxisItemRecord>* items);
  bool GetTeamTimeAxisItemsByDesktopPopup(std::vector<TeamTimeAxisItemRecord>* items);

 private:
  // Logs |text| and hands it back with |code|, by default the connection's.
  bool Fail(std::u16string text, int32_t* error_code, std::u16string* message,
            std::optional<int32_t> code = std::nullopt);
  // |code| as an open reports it: a full disk the engine met as an I/O error
  // (growing the log's index) is the full disk's code.
  int32_t OpenFailureCode(int32_t code) const;
  // A file found damaged before (a marker beside it) is checked whole before
  // the open goes on: false, as a failed open, while it is still damaged.
  bool CheckRememberedDamage(int32_t* error_code, std::u16string* message);
  bool OpenFile(const std::u16string& path, int32_t* error_code, std::u16string* message,
                const std::function<bool(ndb::SQLiteDB&)>& look);
  bool LoadTokenizer(int32_t* error_code, std::u16string* message);
  // Tables, columns, patches, indexes, search tables and default rows.
  bool BringLayoutUpToDate(int32_t* error_code, std::u16string* message);
  bool RunList(const std::vector<std::string>& list, std::u16string_view failure_format,
               int32_t* error_code, std::u16string* message);
  bool RunColumnSteps(bool rename, int32_t* error_code, std::u16string* message);
  bool CreateSearchTables(int first_index, int32_t* error_code, std::u16string* message);
  bool CheckSearchIndexes(int32_t* error_code, std::u16string* message);
  // The integrity check of every index of the file at |path| on a connection
  // of its own that only reads the file, each index copied into a scratch
  // file beside it, on a thread of low priority; the indexes found
  // damaged (by their place in the check's order) go into |damaged|.
  // SQLITE_OK, or why the check could not run; SQLITE_ABORT once
  // |open_count_| is no longer |opened|. No lock.
  int FindDamagedSearchIndexes(const std::string& path, uint64_t opened,
                               std::vector<size_t>* damaged);
  // FindDamagedSearchIndexes's work, on the calling thread.
  int CheckEverySearchIndex(const std::string& path, uint64_t opened, std::vector<size_t>* damaged);
  // Under |lock_|, in a transaction: fills the indexes in |damaged| again.
  bool RebuildSearchIndexesAt(const std::vector<size_t>& damaged, int32_t* error_code,
                              std::u16string* message);
  // Under |lock_|: runs |step| in a transaction of its own (none while the
  // caller holds one: false, left for later).
  bool RunUpkeepStep(const std::function<bool(int32_t*, std::u16string*)>& step);
  // Under |lock_|: makes the search tables left by Open, then the readings.
  bool MakePendingSearchTables();
  // Under |lock_|, at the session's open: marks the file as open and tells
  // whether its indexes are due for their check.
  bool MarkSessionOpen();
  // Under |lock_|: the check is done; the next is due in a week.
  void RecordSearchCheck();
  // The four kinds' CreateSearchTables, left out where the layout is stamped,
  // which they then stamp.
  bool MakeSearchTables(int32_t* error_code, std::u16string* message);
  // MakeSearchTables, then CheckSearchIndexes.
  bool MakeAndCheckSearchTables(int32_t* error_code, std::u16string* message);
  // Whether the file holds the layout this program makes, search tables
  // included: an open made it whole and the schema has not changed since.
  bool IsLayoutStamped();
  // Marks the file's layout, made whole just now, as this program's.
  bool StampLayout();
  bool InsertDefaultRows(int32_t* error_code, std::u16string* message);
  bool ReadSuperCombinedEnable(std::u16string* enable);
  int Step(ndb::SQLiteStatement& stmt, const std::string& sql, const std::vector<SqlValue>& values);
  void LogFailure(const FailureLog& failure, int rc, const std::source_location& where);
  void SwitchToSuperCombinedOnce();
  void CheckConnectionAccess();
  // True, with one log line for the file, when the open file is no longer
  // the one at its path: a write to it would be lost at the close. No lock.
  bool IsFileGone();

  ndb::SQLiteDB db_;
  // Under |lock_|: IsFileGone found the file gone (kept until the next open).
  bool file_gone_ = false;
  std::recursive_mutex lock_;
  // Open WholeWriteScopes; changed only under |lock_|.
  int whole_write_depth_ = 0;
  // Kernel thread id of the thread that built or last opened the object.
  std::atomic<int> home_thread_;
  DataDBOptions options_;
  // Under |lock_|: the orders of the last keyword's full-text queries, and
  // the sizes of the rows of the indexes ranked.
  RankedOrders search_orders_;
  IndexRowSizes search_row_sizes_;
  // Under |lock_|: Open left the search tables to RunSearchUpkeep.
  bool search_upkeep_pending_ = false;
  // Under |lock_|: the indexes' integrity check is due (RunSearchUpkeep).
  bool search_check_due_ = false;
  // Under |lock_|: this open marked the file as open (MarkSessionOpen).
  bool session_marked_ = false;
  // Changed under |lock_| at each open and close, read without it: a check
  // running without the lock stops, and its answer is dropped, when the file
  // was closed or opened again meanwhile.
  std::atomic<uint64_t> open_count_{0};
  // SearchIndexRefills; changed under |lock_|.
  std::atomic<uint64_t> search_refills_{0};
};

}  // namespace zettrapad
