#include "src/module/db/data_db.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "kit/base/file_util.h"
#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/shared_library.h"
#include "kit/base/string_util.h"
#include "kit/db/damage.h"
#include "kit/db/sqlite_auto_transaction.h"
#include "kit/db/sqlite_statement.h"
#include "kit/db/table_columns.h"
#include "src/core/app_constants.h"
#include "src/module/db/build_library_folder.h"
#include "src/module/db/data_db_schema.h"
#include "src/module/db/search_order_index.h"
#include "src/module/db/user_note_folder_reads.h"

namespace zettrapad {

namespace {

constexpr char16_t kWidenedFlag[] = u"has_upgraded_note_form_width";
constexpr char16_t kSuperCombinedOnceFlag[] = u"old_type_combined_update_to_super_combined_once";
constexpr int kWidening = 168;

bool PathExists(const std::u16string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(nbase::WideToUtf8(path)), ec);
}

// Each connection's close unloads the library it loaded, and the next load
// built the library's tables again (a start opens the guest file several
// times): one reference of the process's own keeps it loaded. The path is
// an option of each database, so the paths are kept by name, each opened once;
// one that fails is logged with its reason and tried again at the next open.
bool KeepLibraryLoaded(const std::string& path) {
  static std::mutex mutex;
  static auto* kept = new std::set<std::string>;
  std::lock_guard<std::mutex> hold(mutex);
  if (kept->count(path) > 0) return true;
  if (nbase::OpenSharedLibrary(path.c_str()) == nullptr) return false;
  kept->insert(path);
  return true;
}

}  // namespace

// The tokenizer library lies in the install prefix's "lib/zettrapad/", beside the
// program, or in the build tree's library folder when the program runs from there.
std::string FindTokenizerLibrary() {
  const std::string file = "lib" + gAppConstants->tokenizer_extension_name_utf8 + ".so";
  const std::string program_folder = nbase::GetCurrentModuleDirectory();
  const std::string candidates[] = {
      program_folder + "../lib/zettrapad/" + file,
      program_folder + file,
      BuildLibraryFolder() + file,
  };
  for (const std::string& candidate : candidates) {
    if (nbase::FilePathIsExist(candidate, false)) return candidate;
  }
  return candidates[0];
}

DataDBOptions DefaultDataDBOptions() {
  DataDBOptions options;
  options.cipher_key = gAppConstants->db_cipher_key;
  // The key the program draws at random has this form and full entropy.
  options.cipher.raw_key = ndb::CipherParams::IsRawKeyText(options.cipher_key);
  options.require_key = true;
  options.tokenizer_library_path = FindTokenizerLibrary();
  return options;
}

std::u16string DescribeDatabaseKeyProblem(const std::string& db_path, bool refused,
                                          const std::string& key) {
  return nbase::Utf8ToWide(
      DescribeDatabaseKeyProblem(gAppConstants->db_key_standing, db_path, refused, key));
}

DataDB::DataDB() : DataDB(DefaultDataDBOptions()) {}

DataDB::DataDB(DataDBOptions options)
    : home_thread_(static_cast<int>(gettid())), options_(std::move(options)) {
  WatchUserNoteLists(db_.row_changes());
}

DataDB::~DataDB() = default;

bool DataDB::Fail(std::u16string text, int32_t* error_code, std::u16string* message,
                  std::optional<int32_t> code) {
  ZLOG_ERR(u"{0}") << text;
  *error_code = OpenFailureCode(code ? *code : db_.GetLastErrorCode());
  *message = std::move(text);
  return false;
}

bool DataDB::CheckRememberedDamage(int32_t* error_code, std::u16string* message) {
  if (!ndb::HasDamageMarker(db_.path())) return true;
  ndb::SQLiteStatement check;
  int rc = db_.Query(check, "PRAGMA integrity_check(1)");
  if (rc == SQLITE_OK) rc = check.NextRow();
  if (rc == SQLITE_ROW && check.GetTextField(0) == "ok") {
    // A copy put in its place, or the damage mended: the file is whole.
    ndb::RemoveDamageMarker(db_.path());
    ZLOG_APP(u"数据库完整性检查通过：{0}") << db_.path();
    return true;
  }
  // The check reads every page; a failure to read one was reported with it.
  if (rc == SQLITE_ROW) {
    ndb::ReportDamage(db_.handle(), {db_.path(), SQLITE_CORRUPT, false, {}});
  } else if (!ndb::IsDamageCode(rc)) {
    return Fail(nbase::FormatWideString(u"数据库完整性检查失败,%d", rc), error_code, message, rc);
  }
  return Fail(nbase::FormatWideString(u"数据库完整性检查失败,%d", SQLITE_CORRUPT), error_code,
              message, SQLITE_CORRUPT);
}

int32_t DataDB::OpenFailureCode(int32_t code) const {
  const int system_error = db_.GetLastSystemError();
  const bool no_room = system_error == ENOSPC || system_error == EDQUOT;
  return (code & 0xff) == SQLITE_IOERR && no_room ? SQLITE_FULL : code;
}

void DataDB::HandOverTo(int thread) { home_thread_ = thread; }

bool DataDB::Open(const std::u16string& path, int32_t* error_code, std::u16string* message) {
  return Open(path, error_code, message, {});
}

bool DataDB::Open(const std::u16string& path, int32_t* error_code, std::u16string* message,
                  const std::function<bool(ndb::SQLiteDB&)>& look) {
  // Another thread's call (a late answer's read at a sign-out, say) waits for
  // the whole open: it would meet a file half laid out, and the opener's
  // statements the lock held elsewhere.
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (OpenFile(path, error_code, message, look)) return true;
  // A damaged page met on the way stops the file's writes, which then fail
  // as if the file were read-only: the damage is the cause. (A key refused
  // at page 1 keeps the open's own message.)
  const std::vector<ndb::DamageReport> seen = ndb::DamageSeen();
  const auto damage = std::find_if(seen.begin(), seen.end(), [&](const ndb::DamageReport& r) {
    return !r.unread_log && ndb::IsSameFile(r.path, nbase::WideToUtf8(path));
  });
  const int primary = *error_code & 0xff;
  if (damage != seen.end()) {
    *error_code = damage->code;
    *message = path + u": " + nbase::Utf8ToWide(sqlite3_errstr(damage->code));
  } else if (primary == SQLITE_FULL || primary == SQLITE_READONLY) {
    // What the user is shown: the file and the system's words, as for every
    // other start that cannot write.
    const int system_error = db_.GetLastSystemError();
    const char* reason = system_error != 0 ? std::strerror(system_error) : sqlite3_errstr(primary);
    *message = path + u": " + nbase::Utf8ToWide(reason);
  }
  return false;
}

bool DataDB::OpenFile(const std::u16string& path, int32_t* error_code, std::u16string* message,
                      const std::function<bool(ndb::SQLiteDB&)>& look) {
  home_thread_ = static_cast<int>(gettid());
  if (db_.IsOpen()) {
    *error_code = db_.GetLastErrorCode();
    *message = nbase::FormatWideString(u"数据库正在使用,%d", *error_code);
    ZLOG_ERR(u"{0}") << *message;
    return true;
  }
  if (options_.require_key && options_.cipher_key.empty()) {
    return Fail(DescribeDatabaseKeyProblem(nbase::WideToUtf8(path), false, {}), error_code, message,
                SQLITE_CANTOPEN);
  }
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    search_upkeep_pending_ = false;
    search_check_due_ = false;
    session_marked_ = false;
    ++open_count_;
    file_gone_ = false;
  }
  const bool newly_created = !PathExists(path);
  if (!db_.Open(nbase::WideToUtf8(path), options_.cipher_key, ndb::SQLiteDB::kDefaultOpenFlags,
                options_.cipher, options_.vfs)) {
    if (db_.KeyRefused()) {
      return Fail(DescribeDatabaseKeyProblem(nbase::WideToUtf8(path), true, options_.cipher_key),
                  error_code, message, SQLITE_NOTADB);
    }
    return Fail(nbase::FormatWideString(u"打开数据库文件,%d", db_.GetLastErrorCode()), error_code,
                message);
  }
  if (look && !look(db_)) {
    db_.Close();
    *error_code = SQLITE_ABORT;
    message->clear();
    return false;
  }
  if (!CheckRememberedDamage(error_code, message)) return false;
  search_orders_.Clear();
  search_row_sizes_.Clear();
  // One append to the log per commit, where the rollback journal synced four
  // times; copies of the file are made through SQLiteDB::CopyTo from then on.
  if (!db_.UseWriteAheadLog()) ZLOG_APP(u"数据库未切换到预写日志，沿用回滚日志");
  if (!LoadTokenizer(error_code, message)) return false;
  // The layout steps are one transaction that waits for the file: another
  // opener of the same file at the same moment then finds the layout whole,
  // and a step that fails leaves the file as it was.
  ndb::SQLiteAutoTransaction layout(&db_);
  if (layout.result() != SQLITE_OK) {
    return Fail(nbase::FormatWideString(u"打开数据库文件,%d", layout.result()), error_code, message,
                layout.result());
  }
  if (!BringLayoutUpToDate(error_code, message)) {
    layout.Rollback();
    return false;
  }
  if (!layout.Commit()) {
    return Fail(nbase::FormatWideString(u"更新表结构提交失败,%d", layout.result()), error_code,
                message, layout.result());
  }
  RecalculateTodoPopupTimes();
  FixLegacyTodoContainerDisplay();
  ApplyOneShotUiFixes(newly_created);
  if (!UpgradeLegacyData()) {
    *error_code = OpenFailureCode(db_.GetLastErrorCode());
    *message = nbase::FormatWideString(u"数据升级失败，%d", *error_code);
    return false;
  }
  SwitchToSuperCombinedOnce();
  if (options_.search_upkeep_later) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    search_upkeep_pending_ = true;
    search_check_due_ = MarkSessionOpen();
  }
  *error_code = db_.GetLastErrorCode();
  message->clear();
  return true;
}

bool DataDB::BringLayoutUpToDate(int32_t* error_code, std::u16string* message) {
  // The layout's statements change nothing in a file they made whole before
  // (an open read every table's columns and every search table's statement
  // and options for that, 15 ms of 50 under the sanitizers); the value fixes,
  // checks and default rows still run.
  const bool stamped = IsLayoutStamped();
  if (!stamped &&
      (!RunList(CreateTableStatements(), u"建表错误%d,%d", error_code, message) ||
       !RunColumnSteps(true, error_code, message) || !RunColumnSteps(false, error_code, message))) {
    return false;
  }
  if (!PatchLegacyTodoItemNotify()) {
    *error_code = OpenFailureCode(db_.GetLastErrorCode());
    *message = u"升级数据失败";
    return false;
  }
  return RunList(TopValueFixStatements(), u"更新补丁表错误%d,%d", error_code, message) &&
         RunList(TransparenceFixStatements(), u"更新补丁表错误%d,%d", error_code, message) &&
         (stamped ||
          (RunList(CreateIndexStatements(), u"创建索引表错误%d,%d", error_code, message) &&
           RunList(NoteCountStatements(), u"创建索引表错误%d,%d", error_code, message) &&
           RunList(SearchOrderIndexStatements(), u"创建索引表错误%d,%d", error_code, message))) &&
         (options_.search_upkeep_later || MakeAndCheckSearchTables(error_code, message)) &&
         InsertDefaultRows(error_code, message);
}

bool DataDB::MakeSearchTables(int32_t* error_code, std::u16string* message) {
  if (IsLayoutStamped()) return true;
  if (!CreateNormalNoteSearchTables(error_code, message) ||
      !CreateTodoItemSearchTables(error_code, message) ||
      !CreateRemindItemSearchTables(error_code, message) ||
      !CreateTimeAxisItemSearchTables(error_code, message)) {
    return false;
  }
  // Only a fault of the stamp itself: the next open makes the layout again.
  if (!StampLayout()) ZLOG_ERR(u"表结构标记写入失败,{0}") << db_.GetLastErrorCode();
  return true;
}

bool DataDB::MakeAndCheckSearchTables(int32_t* error_code, std::u16string* message) {
  return MakeSearchTables(error_code, message) && CheckSearchIndexes(error_code, message);
}

namespace {

// The layout's stamp of a file whose schema is at |schema_version|: a hash
// of every statement and option of the layout with it, never 0 (a file
// no program stamped).
int64_t LayoutStampFor(int64_t schema_version) {
  // FNV-1a over the layout, then over the version: the layout's part is the
  // same at every open (hashing its text again cost 2 ms of an open).
  static const uint32_t layout_hash = [] {
    std::string text;
    for (const std::string& statement : CreateTableStatements()) text += statement + ";\n";
    for (const auto* steps : {&RenameColumnSteps(), &AddColumnSteps()}) {
      for (const ColumnUpgradeStep& step : *steps) {
        text += step.table + "." + step.column + ": " + step.sql + ";\n";
      }
    }
    for (const auto* list :
         {&CreateIndexStatements(), &NoteCountStatements(), &SearchOrderIndexStatements()}) {
      for (const std::string& statement : *list) text += statement + ";\n";
    }
    uint32_t hash = 2166136261u;
    for (unsigned char c : text + SearchLayoutText()) hash = (hash ^ c) * 16777619u;
    return hash;
  }();
  uint32_t hash = layout_hash;
  for (unsigned char c : "@" + std::to_string(schema_version)) hash = (hash ^ c) * 16777619u;
  return (hash & 0x7fffffff) | 1;
}

// A pragma's number; -1 when it cannot be read.
int64_t PragmaNumber(ndb::SQLiteDB& db, const char* pragma) {
  ndb::SQLiteStatement read;
  if (db.Query(read, std::string("PRAGMA ") + pragma) != SQLITE_OK ||
      read.NextRow() != SQLITE_ROW) {
    return -1;
  }
  return read.GetInt64Field(0);
}

}  // namespace

// The stamp lies in the header's user version, which nothing else uses: the
// schema's version counts every change of a table, index or trigger, by any
// program, so a file changed since (an older version's layout, a dropped
// trigger) is made whole again, and a copy of the file keeps both.
bool DataDB::IsLayoutStamped() {
  const int64_t schema = PragmaNumber(db_, "schema_version");
  return schema >= 0 && PragmaNumber(db_, "user_version") == LayoutStampFor(schema);
}

bool DataDB::StampLayout() {
  const int64_t schema = PragmaNumber(db_, "schema_version");
  return schema >= 0 &&
         db_.Exec("PRAGMA user_version=" + std::to_string(LayoutStampFor(schema))) == SQLITE_OK;
}

namespace {

// The session's mark on its file (misc_int64): 1 from its open to its Close,
// so that the next open knows whether the last one ended without it.
constexpr char16_t kSessionOpenMark[] = u"search_check_session_open";
// Seconds since 1970 of the last integrity check of the indexes.
constexpr char16_t kSearchCheckedAt[] = u"search_check_done_at";
// Between checks of a file whose sessions all ended with Close: the damage a
// check finds then comes from outside the program (the disk, another tool).
constexpr int64_t kSearchCheckInterval = 7 * 24 * 3600;

int64_t NowSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace

bool DataDB::MarkSessionOpen() {
  int64_t open_mark = 0;
  int64_t checked_at = 0;
  const std::string read = "SELECT value FROM misc_int64 WHERE type=?";
  ReadRow(
      read, {std::u16string(kSessionOpenMark)},
      [&](const ndb::SQLiteStatement& row) { open_mark = row.GetInt64Field(0); }, {}, false);
  ReadRow(
      read, {std::u16string(kSearchCheckedAt)},
      [&](const ndb::SQLiteStatement& row) { checked_at = row.GetInt64Field(0); }, {}, false);
  session_marked_ = RunWrite("INSERT OR REPLACE INTO misc_int64 (type, value) VALUES (?, 1)",
                             {std::u16string(kSessionOpenMark)}, {}, false);
  const int64_t now = NowSeconds();
  // A clock set back makes the last check look as if it were to come.
  return open_mark != 0 || !session_marked_ || checked_at <= 0 ||
         now - checked_at >= kSearchCheckInterval || checked_at > now + 24 * 3600;
}

void DataDB::RecordSearchCheck() {
  search_check_due_ = false;
  RunWrite("INSERT OR REPLACE INTO misc_int64 (type, value) VALUES (?, ?)",
           {std::u16string(kSearchCheckedAt), NowSeconds()}, {}, false);
  // An index filled again ranks its rows anew.
  search_orders_.Clear();
  search_row_sizes_.Clear();
}

bool DataDB::RunUpkeepStep(const std::function<bool(int32_t*, std::u16string*)>& step) {
  // Inside a caller's transaction its rollback would undo the step.
  if (sqlite3_get_autocommit(db_.handle()) == 0) return false;
  int32_t code = 0;
  std::u16string message;
  ndb::SQLiteAutoTransaction upkeep(&db_);
  if (upkeep.result() != SQLITE_OK) {
    return Fail(nbase::FormatWideString(u"搜索表维护开始失败,%d", upkeep.result()), &code, &message,
                upkeep.result());
  }
  if (!step(&code, &message)) {
    upkeep.Rollback();
    return false;
  }
  if (!upkeep.Commit()) {
    return Fail(nbase::FormatWideString(u"搜索表维护提交失败,%d", upkeep.result()), &code, &message,
                upkeep.result());
  }
  return true;
}

bool DataDB::MakePendingSearchTables() {
  if (!search_upkeep_pending_) return true;
  if (!RunUpkeepStep([this](int32_t* code, std::u16string* message) {
        return MakeSearchTables(code, message);
      })) {
    return false;
  }
  search_upkeep_pending_ = false;
  search_orders_.Clear();
  search_row_sizes_.Clear();
  // The tokenizer builds its pinyin readings (7 ms) at their first use: here,
  // behind the window, rather than at the first save or search.
  ReadRow(
      "SELECT simple_query('pinyin')", {}, [](const ndb::SQLiteStatement&) {}, {}, false);
  return true;
}

bool DataDB::BringSearchUpToDate() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  if (!db_.IsOpen()) return true;
  // A check still due is left to the upkeep: run here it would hold the lock,
  // and the search, for the whole read of every index (8 s at 100,000 notes).
  return MakePendingSearchTables();
}

bool DataDB::RunSearchUpkeep() {
  std::string path;
  uint64_t opened = 0;
  {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!db_.IsOpen()) return true;
    if (!MakePendingSearchTables()) return false;
    if (!search_check_due_) return true;
    path = db_.path();
    opened = open_count_;
  }
  // FTS5's check is a write, which here would hold the lock, and on its own
  // connection the file's write lock, for the whole read of every index
  // (8 s at 100,000 notes): the first window's reads and writes wait on them.
  std::vector<size_t> damaged;
  const int rc = FindDamagedSearchIndexes(path, opened, &damaged);
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // Closed or opened again meanwhile.
  if (opened != open_count_ || !search_check_due_) return true;
  if (rc != SQLITE_OK) {
    ZLOG_ERR(u"搜索索引检查失败,{0}") << rc;
    return false;
  }
  if (!damaged.empty() && !RunUpkeepStep([&](int32_t* code, std::u16string* message) {
        return RebuildSearchIndexesAt(damaged, code, message);
      })) {
    return false;
  }
  RecordSearchCheck();
  if (!damaged.empty()) ++search_refills_;
  return true;
}

bool DataDB::IsSearchUpkeepPending() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  return search_upkeep_pending_ || search_check_due_;
}

bool DataDB::Close() {
  std::lock_guard<std::recursive_mutex> hold(lock_);
  // A session that ends here leaves nothing new for the next one's check.
  if (session_marked_ && db_.IsOpen()) {
    RunWrite("INSERT OR REPLACE INTO misc_int64 (type, value) VALUES (?, 0)",
             {std::u16string(kSessionOpenMark)}, {}, false);
  }
  session_marked_ = false;
  search_upkeep_pending_ = false;
  search_check_due_ = false;
  ++open_count_;
  file_gone_ = false;
  return db_.Close();
}

void DataDB::PrepareTokenizerLibrary(const std::string& library_path) {
  if (library_path.empty()) return;
  // Waited for at exit: the process never ends under a loading library.
  static std::once_flag once;
  static std::future<void> loading;
  std::call_once(once, [&library_path] {
    loading = std::async(std::launch::async, [library_path] {
      ndb::SQLiteDB scratch;
      if (!scratch.Open(":memory:")) return;
      LoadTokenizerLibrary(scratch, library_path);  // a failure shows at the real open
      scratch.Close();
    });
  });
}

int DataDB::LoadTokenizerLibrary(ndb::SQLiteDB& db, const std::string& library_path,
                                 bool* switch_failed) {
  if (switch_failed != nullptr) *switch_failed = false;
  if (library_path.empty()) return SQLITE_OK;
  if (!KeepLibraryLoaded(library_path)) return SQLITE_ERROR;
  sqlite3* handle = db.handle();
  const int switched = sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
  if (switched != SQLITE_OK) {
    if (switch_failed != nullptr) *switch_failed = true;
    return switched;
  }
  char* reason = nullptr;
  const int rc = sqlite3_load_extension(handle, library_path.c_str(), nullptr, &reason);
  // Loading stays off outside this one call, so SQL can never load a library.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  // A library that opens may still lack its entry point or fail its set-up.
  if (reason != nullptr) {
    ZLOG_ERR("{0}") << reason;
    sqlite3_free(reason);
  }
  if (rc == SQLITE_OK) return SQLITE_OK;
  // The load does not record its failure on the connection.
  return db.GetLastErrorCode() != SQLITE_OK ? db.GetLastErrorCode() : rc;
}

bool DataDB::LoadTokenizer(int32_t* error_code, std::u16string* message) {
  bool switch_failed = false;
  const int rc = LoadTokenizerLibrary(db_, options_.tokenizer_library_path, &switch_failed);
  if (rc == SQLITE_OK) return true;
  if (switch_failed) {
    return Fail(nbase::FormatWideString(u"开启加载dll功能,%d", db_.GetLastErrorCode()), error_code,
                message);
  }
  return Fail(nbase::FormatWideString(u"加载simple.dll,%d", rc), error_code, message, rc);
}

bool DataDB::RunList(const std::vector<std::string>& list, std::u16string_view failure_format,
                     int32_t* error_code, std::u16string* message) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (db_.Exec(list[i]) != SQLITE_OK) {
      return Fail(
          nbase::FormatWideString(failure_format, static_cast<int>(i), db_.GetLastErrorCode()),
          error_code, message);
    }
  }
  return true;
}

bool DataDB::RunColumnSteps(bool rename, int32_t* error_code, std::u16string* message) {
  // The columns of each table, read once: a file whose layout is current runs
  // no step, and a step that runs may change any table, so all are read again.
  std::map<std::string, std::set<std::string>> columns;
  auto has_column = [&](const std::string& table, const std::string& column) {
    auto [found, added] = columns.try_emplace(table);
    if (added) {
      for (std::string& name : ndb::TableColumns(db_, table)) found->second.insert(std::move(name));
    }
    return found->second.contains(column);
  };
  for (const ColumnUpgradeStep& step : rename ? RenameColumnSteps() : AddColumnSteps()) {
    if (has_column(step.table, step.column) != rename) continue;
    columns.clear();
    if (db_.Exec(step.sql) != SQLITE_OK) {
      return Fail(nbase::FormatWideString(u"更新表错误%s,%d", step.table, db_.GetLastErrorCode()),
                  error_code, message);
    }
  }
  return true;
}

bool DataDB::InsertDefaultRows(int32_t* error_code, std::u16string* message) {
  if (!RunList(ContainerTypeMiscDefaultRows(), u"便签窗口属性表%d，%d", error_code, message) ||
      !RunList(SuperCombinedContainerDefaultRows(), u"超级组合窗口属性表%d，%d", error_code,
               message)) {
    return false;
  }
  const std::array<WindowRect, 4> combined = ComputeDefaultCombinedWindowRects();
  const std::string auto_hide = nbase::WideToUtf8(gAppConstants->edge_hide_auto);
  const std::vector<std::string>& templates = CombinedContainerDefaultRowTemplates();
  std::vector<std::string> combined_rows;
  for (size_t i = 0; i < templates.size(); ++i) {
    const WindowRect& r = combined[i];
    combined_rows.push_back(nbase::StringPrintf(templates[i], r.left, r.top, r.right - r.left,
                                                r.bottom - r.top, auto_hide));
  }
  if (!RunList(combined_rows, u"组合窗口属性表%d，%d", error_code, message)) return false;

  const std::pair<const std::vector<std::string>*, const char16_t*> lists[] = {
      {&DeviceVerifyDefaultRows(), u"设备验证表%d，%d"},
      {&ReconfirmIgnoreDefaultRows(), u"二次确认忽略表%d，%d"},
      {&PromptShortTermIgnoreDefaultRows(), u"提示近期忽略表%d，%d"},
      {&NewFeatureTipsIgnoreDefaultRows(), u"新特性提示表%d，%d"},
      {&MiscTriggerDefaultRows(), u"杂项开关表%d，%d"},
      {&MiscStringDefaultRows(), u"杂项字符串表%d，%d"},
      {&MiscInt64DefaultRows(), u"杂项数值表%d，%d"},
      {&MainFormParamsDefaultRows(), u"宽屏窗口属性表%d，%d"},
  };
  for (const auto& [list, format] : lists) {
    if (!RunList(*list, format, error_code, message)) return false;
  }
  if (db_.Exec(CalendarFilterDefaultRow()) != SQLITE_OK) {
    return Fail(nbase::FormatWideString(u"日历筛选条件属性表，%d", db_.GetLastErrorCode()),
                error_code, message);
  }
  const AppConstants& c = *gAppConstants;
  if (db_.Exec(nbase::StringPrintf(
          SuperCombinedV1DefaultRowTemplate(), int64_t{c.note_form_default_x},
          int64_t{c.note_form_default_y}, int64_t{c.note_form_default_width},
          int64_t{c.note_form_default_height}, auto_hide, "all")) != SQLITE_OK) {
    return Fail(nbase::FormatWideString(u"超级组合窗口属性表，%d", db_.GetLastErrorCode()),
                error_code, message);
  }
  const std::array<NoteFormRect, 4> forms = ComputeDefaultNoteFormRects();
  const std::u16string kinds[] = {c.note_type_normal, c.note_type_todo, c.note_type_remind,
                                  c.note_type_timeaxis};
  std::vector<std::string> type_rows;
  for (size_t i = 0; i < forms.size(); ++i) {
    type_rows.push_back(nbase::StringPrintf(
        TypeCombinedV1DefaultRowTemplate(), nbase::WideToUtf8(kinds[i]), forms[i].left,
        forms[i].top, forms[i].width, forms[i].height, auto_hide));
  }
  return RunList(type_rows, u"组合窗口属性表%d，%d", error_code, message) &&
         RunList(TransparenceInfoDefaultRows(), u"窗口透明属性表%d，%d", error_code, message) &&
         RunList(PersonalDefaultRows(), u"个人属性表%d，%d", error_code, message) &&
         RunList(NormalNoteSettingDefaultRows(), u"普通便签设置表%d，%d", error_code, message);
}

void DataDB::FixLegacyTodoContainerDisplay() {
  WriteScope scope(*this);
  if (!RunWrite("UPDATE container_todo SET display=? WHERE display=?",
                {u"solo", gAppConstants->setting_off}, {u"待办便签：更新数据出现错误，错误码为{0}"},
                false)) {
    scope.Rollback();
    return;
  }
  scope.Commit();
}

void DataDB::ApplyOneShotUiFixes(bool newly_created) {
  // The flag is set whatever it held: a row left "off" would widen every open.
  const std::string mark =
      nbase::StringPrintf("INSERT OR REPLACE INTO misc_trigger (type, onoff) VALUES ('%s', '%s')",
                          kWidenedFlag, gAppConstants->setting_on);
  if (newly_created) {
    db_.Exec(mark);
    return;
  }
  // One transaction, with the flag read inside it: a kill part-way leaves
  // nothing widened, and of two opens at once only the first widens.
  ndb::SQLiteAutoTransaction transaction(&db_);
  std::u16string widened;
  GetMiscTrigger(kWidenedFlag, &widened);
  if (widened == gAppConstants->setting_on) {
    transaction.Rollback();
    return;
  }
  for (const char* table : {"super_combined_container", "combined_container", "container_normal",
                            "container_todo", "container_remind", "container_timeaxis"}) {
    if (db_.Exec(nbase::StringPrintf("UPDATE %s SET pos_width = pos_width + %d", table,
                                     kWidening)) != SQLITE_OK) {
      transaction.Rollback();
      return;
    }
  }
  if (db_.Exec(mark) != SQLITE_OK) {
    transaction.Rollback();
    return;
  }
  transaction.Commit();
}

bool DataDB::GetMiscTrigger(const std::u16string& type, std::u16string* value) {
  *value = gAppConstants->setting_off;
  return ReadRow(
      "SELECT onoff FROM misc_trigger WHERE type=?", {type},
      [&](const ndb::SQLiteStatement& row) { *value = row.GetTextField16(0); }, {}, false);
}

bool DataDB::SetMiscTriggerUnlocked(const std::u16string& type, const std::u16string& value) {
  return RunWrite("UPDATE misc_trigger SET onoff=? WHERE type=?", {value, type}, {}, false);
}

bool DataDB::SetSuperCombinedEnable(const std::u16string& enable) {
  return RunWrite("UPDATE super_combined_v1 SET enable=? WHERE id=1", {enable},
                  {u"超级组合窗口：更新数据出现错误，错误码为{0}"}, false);
}

bool DataDB::ReadSuperCombinedEnable(std::u16string* enable) {
  return ReadRow(
      "SELECT * FROM super_combined_v1 WHERE id=1", {},
      [&](const ndb::SQLiteStatement& row) { *enable = row.GetTextField16(1); },
      {u"超级组合窗口属性：查询数据出现错误，错误码为{0}"}, false);
}

void DataDB::SwitchToSuperCombinedOnce() {
  std::u16string flag;
  if (!GetMiscTrigger(kSuperCombinedOnceFlag, &flag) || flag != gAppConstants->setting_off) {
    return;
  }
  std::u16string enable;
  if (ReadSuperCombinedEnable(&enable) && enable != gAppConstants->setting_on) {
    SetSuperCombinedEnable(gAppConstants->setting_on);
  }
  SetMiscTriggerUnlocked(kSuperCombinedOnceFlag, gAppConstants->setting_on);
}

}  // namespace zettrapad
