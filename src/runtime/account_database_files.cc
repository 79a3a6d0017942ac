#include "src/runtime/account_database_files.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/message_loop.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_manager.h"
#include "kit/db/sqlite_db.h"
#include "src/config/account_id.h"
#include "src/core/app_constants.h"
#include "src/module/db/upgrade_data/legacy_table_reader.h"
#include "src/runtime/app_info.h"
#include "src/runtime/bug_reporter.h"
#include "src/runtime/runtime.h"
#include "src/tool/time/time_format.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

std::mutex g_options_mutex;
std::optional<DataDBOptions> g_test_options;

std::string CopyPath(std::string_view prefix, std::u16string_view account_id, int64_t seconds) {
  if (!IsValidAccountId(account_id)) return {};
  return GetAppInfo().backup_folder + std::string(prefix) + nbase::WideToUtf8(account_id) + "." +
         nbase::WideToUtf8(FormatCompactDateTime(seconds)) + ".bk";
}

// The guest file a released guard left open on this thread, and which file
// it is: a file removed or replaced since is opened anew.
struct KeptGuestDatabase {
  std::unique_ptr<DataDB> db;
  uint64_t device = 0;
  uint64_t inode = 0;
  bool close_posted = false;
};
thread_local KeptGuestDatabase t_kept;

// Runtime::data_db holds the guest file, opened ahead of the session.
std::atomic<bool> g_guest_opened_ahead{false};
// That file was made by the open ahead and nothing has read it since.
std::atomic<bool> g_guest_made_ahead{false};

void RemoveDatabaseFiles(const std::string& path) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ignored);
}

bool IsGuestOpenedAhead(Runtime& runtime) {
  return g_guest_opened_ahead.load() && runtime.GetAccountId().empty() &&
         runtime.data_db().IsOpen();
}

// The device and inode of |path|; false when it is not there.
bool FileIdentity(const std::string& path, uint64_t* device, uint64_t* inode) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return false;
  *device = st.st_dev;
  *inode = st.st_ino;
  return true;
}

bool FailOpen(const std::string& path, ndb::SQLiteDB& db) {
  ZLOG_ERR(u"打开数据库失败：{0}，{1}") << path << db.GetLastErrorCode();
  if (!db.Close()) {
    db.Interrupt();
    db.Close();
  }
  return false;
}

// Loads the tokenizer into an open account file; false closes it.
bool LoadTokenizer(const std::string& path, ndb::SQLiteDB& db) {
  if (DataDB::LoadTokenizerLibrary(db, AccountDatabaseOptions().tokenizer_library_path) ==
      SQLITE_OK) {
    return true;
  }
  return FailOpen(path, db);
}

// As OpenAccountFile, without the tokenizer, which a look at the layout does
// not use: its first load waits for the tables it builds at start. A key
// missing or refused is said in |problem| as the key's fault: the file is
// not opened without it (read plain it would look damaged).
bool OpenAccountFileForLayout(const std::string& path, ndb::SQLiteDB& db,
                              std::string* problem = nullptr) {
  const DataDBOptions options = AccountDatabaseOptions();
  if (options.require_key && options.cipher_key.empty()) {
    const std::u16string why = DescribeDatabaseKeyProblem(path, false, {});
    ZLOG_ERR(u"{0}") << why;
    if (problem) *problem = nbase::WideToUtf8(why);
    return false;
  }
  if (db.Open(path, options.cipher_key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX,
              options.cipher, options.vfs)) {
    return true;
  }
  if (db.KeyRefused()) {
    const std::u16string why = DescribeDatabaseKeyProblem(path, true, options.cipher_key);
    ZLOG_ERR(u"{0}") << why;
    if (problem) *problem = nbase::WideToUtf8(why);
  }
  return FailOpen(path, db);
}

// Opens the account file at |path| with the program's key, without creating
// it; false leaves |db| closed.
bool OpenAccountFile(const std::string& path, ndb::SQLiteDB& db) {
  return OpenAccountFileForLayout(path, db) && LoadTokenizer(path, db);
}

// Free bytes on the file system |path| would be written to (its nearest
// folder that is there); -1 when the system cannot tell.
int64_t FreeBytesBeside(const std::string& path) {
  struct statvfs info {};
  for (fs::path folder = fs::path(path).parent_path(); !folder.empty();
       folder = folder.parent_path()) {
    if (statvfs(folder.c_str(), &info) == 0) {
      return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
    }
    if (errno != ENOENT || folder == folder.root_path()) break;
  }
  return -1;
}

int64_t BytesOf(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  return ec ? 0 : static_cast<int64_t>(size);
}

// "<path>: <system reason>", with the room wanted and left when the disk is
// what fails.
std::string NoRoomProblem(const std::string& to, int64_t wanted, int64_t left) {
  return to + ": " + std::strerror(ENOSPC) + " (" + std::to_string(wanted) + " bytes wanted, " +
         std::to_string(left) + " free)";
}

// The copy is made from the open database, so commits still waiting in its
// write-ahead log are in it; a copy of the file alone would miss them. A disk
// without room for the file and its log is told before anything is written.
bool CopyOpenDatabase(ndb::SQLiteDB& db, const std::string& from, const std::string& to,
                      std::string* problem) {
  const int64_t wanted = BytesOf(from) + BytesOf(from + "-wal");
  if (const int64_t left = FreeBytesBeside(to); left >= 0 && left < wanted) {
    const std::string why = NoRoomProblem(to, wanted, left);
    ZLOG_ERR(u"复制数据库文件失败：{0}") << why;
    if (problem) *problem = why;
    return false;
  }
  if (db.CopyTo(to)) return true;
  const int code = db.GetLastErrorCode();
  ZLOG_ERR(u"复制数据库文件失败：{0}，{1}") << to << code;
  if (problem) {
    const int64_t left = FreeBytesBeside(to);
    *problem = left >= 0 && left < wanted ? NoRoomProblem(to, wanted, left)
                                          : to + ": " + sqlite3_errstr(code);
  }
  return false;
}

// A file the key does not open is kept as it lies, with its log.
bool CopyFileAsItLies(const std::string& from, const std::string& to) {
  std::error_code ec;
  for (const char* companion : {"-wal", "-shm"}) fs::remove(to + companion, ec);
  for (const char* suffix : {"", "-wal"}) {
    if (*suffix != '\0' && !fs::exists(from + suffix, ec)) continue;
    if (!fs::copy_file(from + suffix, to + suffix, fs::copy_options::overwrite_existing, ec)) {
      ZLOG_ERR(u"复制数据库文件失败：{0}，{1}") << to << ec.message();
      fs::remove(to, ec);  // a partial copy is no copy
      fs::remove(to + "-wal", ec);
      return false;
    }
  }
  return true;
}

// A restore takes the newest copy of an account: an older one lacks what
// was written after it, so it goes once a newer one is made.
void KeepOnlyCopy(std::u16string_view account_id, const std::string& kept) {
  const std::string stem = nbase::WideToUtf8(account_id) + ".";
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(GetAppInfo().backup_folder, ec)) {
    const std::string name = entry.path().filename().string();
    const std::string path = entry.path().string();
    const size_t end = name.find(".bk");
    const bool copy_of_account = name.rfind(stem, 0) == 0 && end == stem.size() + 14 &&
                                 (name.size() == end + 3 || name.substr(end + 3) == "-wal");
    if (copy_of_account && path != kept && path != kept + "-wal") {
      std::error_code ignored;
      fs::remove(entry.path(), ignored);
    }
  }
}

}  // namespace

DataDBOptions AccountDatabaseOptions() {
  std::lock_guard lock(g_options_mutex);
  return g_test_options ? *g_test_options : DefaultDataDBOptions();
}

DataDBOptions BookkeepingDatabaseOptions() {
  DataDBOptions options = AccountDatabaseOptions();
  options.search_upkeep_later = true;
  return options;
}

std::string MakeAccountDatabasePath(std::u16string_view account_id) {
  if (!IsValidAccountId(account_id)) return {};
  return GetAppInfo().data_folder + nbase::WideToUtf8(account_id) + ".db";
}

std::string MakeBackupCopyPath(std::u16string_view account_id, int64_t seconds) {
  return CopyPath("", account_id, seconds);
}

std::string MakeSetAsideCopyPath(std::u16string_view account_id, int64_t seconds) {
  return CopyPath("old_", account_id, seconds);
}

void SetAccountDatabaseOptionsForTesting(const DataDBOptions* options) {
  std::lock_guard lock(g_options_mutex);
  if (options != nullptr) {
    g_test_options = *options;
  } else {
    g_test_options.reset();
  }
}

bool AnonymousDataDBGuard::Acquire(Runtime& runtime) {
  Release();
  const std::u16string& anonymous_id = gAppConstants->anonymous_account_id;
  // First: while the start-up lends it, this waits for the guest file's
  // opens, which its own open of the file must not overlap.
  DataDB& session_db = runtime.data_db();
  if (runtime.GetAccountId() == anonymous_id || IsGuestOpenedAhead(runtime)) {
    CloseKeptDatabase();
    // Under its lock: another thread may be using it.
    if (!session_db.IsOpen()) return false;
    // This read would have made a missing file itself: the guest has a file
    // now, as when nothing is made ahead.
    g_guest_made_ahead = false;
    db_ = &session_db;
    return true;
  }
  const std::string path = MakeAccountDatabasePath(anonymous_id);
  uint64_t device = 0, inode = 0;
  if (t_kept.db && FileIdentity(path, &device, &inode) && device == t_kept.device &&
      inode == t_kept.inode) {
    owned_ = std::move(t_kept.db);
    db_ = owned_.get();
    device_ = device;
    inode_ = inode;
    return true;
  }
  CloseKeptDatabase();
  auto owned = std::make_unique<DataDB>(BookkeepingDatabaseOptions());
  int32_t code = 0;
  std::u16string message;
  if (!owned->Open(nbase::Utf8ToWide(path), &code, &message)) {
    ZLOG_ERR(u"打开匿名数据库失败，错误码{0}") << code;
    owned.reset();
    UploadLogWithBugReporter(anonymous_id);
    return false;
  }
  // Unknown (0, 0) when the file went away at once: never reused then.
  if (!FileIdentity(path, &device_, &inode_)) device_ = inode_ = 0;
  owned_ = std::move(owned);
  db_ = owned_.get();
  return true;
}

bool AnonymousDataDBGuard::Acquire() { return Acquire(Runtime::GetInstance()); }

void AnonymousDataDBGuard::Release() {
  db_ = nullptr;
  if (owned_ == nullptr) return;
  if (nbase::MessageLoop::current() == nullptr || !owned_->db().IsOpen()) {
    owned_->db().Close();
    owned_.reset();
    return;
  }
  CloseKeptDatabase();
  t_kept.db = std::move(owned_);
  t_kept.device = device_;
  t_kept.inode = inode_;
  if (!t_kept.close_posted) {
    t_kept.close_posted = nbase::PostTaskToCurrentThread([] {
      t_kept.close_posted = false;
      CloseKeptDatabase();
    });
  }
  if (!t_kept.close_posted) CloseKeptDatabase();
}

void AnonymousDataDBGuard::CloseKeptDatabase() {
  if (t_kept.db) t_kept.db->db().Close();
  t_kept.db.reset();
}

bool OpenGuestDatabaseAhead(Runtime& runtime, bool make,
                            const std::function<bool(ndb::SQLiteDB&)>& look) {
  if (!runtime.GetAccountId().empty()) return false;
  if (IsGuestOpenedAhead(runtime)) return true;
  const std::string path = MakeAccountDatabasePath(gAppConstants->anonymous_account_id);
  std::error_code ec;
  const bool missing = !fs::exists(path, ec);
  if (path.empty() || (missing && !make)) return false;
  DataDB& db = runtime.data_db();
  if (db.IsOpen()) return false;
  // Alone on the file, as the session's open: it may rewrite it.
  AnonymousDataDBGuard::CloseKeptDatabase();
  if (missing) fs::create_directories(fs::path(path).parent_path(), ec);
  int32_t code = 0;
  std::u16string message;
  if (!db.Open(nbase::Utf8ToWide(path), &code, &message, look)) {
    // A look that declined is no failure: its caller goes another way.
    if (code != SQLITE_ABORT || !message.empty())
      ZLOG_ERR(u"打开匿名数据库失败，错误码{0}") << code;
    db.Close();
    // The guest's own open makes it again and tells what failed.
    if (missing) RemoveDatabaseFiles(path);
    return false;
  }
  g_guest_made_ahead = missing;
  g_guest_opened_ahead = true;
  return true;
}

bool TakeGuestMadeAhead() { return g_guest_made_ahead.exchange(false); }

void DiscardGuestMadeAhead(Runtime& runtime) {
  if (!TakeGuestMadeAhead()) return;
  if (TakeGuestDatabaseOpenedAhead(runtime)) runtime.data_db().Close();
  RemoveDatabaseFiles(MakeAccountDatabasePath(gAppConstants->anonymous_account_id));
}

bool TakeGuestDatabaseOpenedAhead(Runtime& runtime) {
  const bool open = IsGuestOpenedAhead(runtime);
  g_guest_opened_ahead = false;
  return open;
}

bool BackupAccountDatabase(const std::u16string& account_id) {
  const std::string path = MakeAccountDatabasePath(account_id);
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) return false;
  ndb::SQLiteDB db;
  if (OpenAccountFile(path, db)) return BackupAccountDatabase(account_id, db);
  const std::string copy = MakeBackupCopyPath(account_id, std::time(nullptr));
  if (!CopyFileAsItLies(path, copy)) return false;
  KeepOnlyCopy(account_id, copy);
  return true;
}

bool BackupAccountDatabase(const std::u16string& account_id, ndb::SQLiteDB& open) {
  if (MakeAccountDatabasePath(account_id).empty() || !open.IsOpen()) return false;
  const std::string copy = MakeBackupCopyPath(account_id, std::time(nullptr));
  if (!CopyOpenDatabase(open, MakeAccountDatabasePath(account_id), copy, nullptr)) return false;
  KeepOnlyCopy(account_id, copy);
  return true;
}

bool LookAtAccountFile(const std::string& path, ndb::SQLiteDB& db, SlowOpenWork* work,
                       bool* current, std::string* problem) {
  // Neither the layout nor the old tables need the tokenizer.
  if (work) *work = {DataDB::SearchFillsAtOpen(db), CountLegacyRows(db)};
  // The current format has the table "backups_v1". A look that fails (a
  // full disk refuses the log's index) tells nothing of the format: no copy.
  *current = false;
  if (const int rc = db.FindTable("backups_v1", current); rc != SQLITE_OK) {
    const int error = db.GetLastSystemError();
    const std::string why = path + ": " + (error ? std::strerror(error) : sqlite3_errstr(rc));
    ZLOG_ERR(u"读取数据库格式失败：{0}") << why;
    if (problem) *problem = why;
    return false;
  }
  return true;
}

bool SetAsideOldAccountDatabase(const std::u16string& account_id, SlowOpenWork* work,
                                std::string* problem) {
  if (work) *work = {};
  if (problem) problem->clear();
  const std::string path = MakeAccountDatabasePath(account_id);
  if (path.empty()) return false;
  std::error_code ec;
  if (!fs::exists(path, ec)) return true;
  // A file that cannot be opened cannot be checked.
  ndb::SQLiteDB db;
  std::string key_problem;
  if (!OpenAccountFileForLayout(path, db, &key_problem)) {
    if (problem) {
      *problem = key_problem.empty() ? DescribeAccountFileProblem(account_id) : key_problem;
    }
    return false;
  }
  bool current = false;
  if (!LookAtAccountFile(path, db, work, &current, problem)) return false;
  if (current) return true;
  if (!LoadTokenizer(path, db)) return false;
  return CopyOpenDatabase(db, path, MakeSetAsideCopyPath(account_id, std::time(nullptr)), problem);
}

std::u16string ProblemOr(const std::string& problem, const std::u16string& otherwise) {
  return problem.empty() ? otherwise : nbase::Utf8ToWide(problem);
}

bool IsNoRoomProblem(const std::string& problem) {
  return problem.find(std::string(": ") + std::strerror(ENOSPC)) != std::string::npos;
}

std::string DescribeAccountFileProblem(const std::u16string& account_id) {
  const std::string path = MakeAccountDatabasePath(account_id);
  if (path.empty()) return std::string();
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::string();
  int error = 0;
  if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  } else {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      close(fd);
      return std::string();
    }
    error = errno;
  }
  return path + ": " + std::strerror(error);
}

std::vector<std::string> ListAccountCopies(std::u16string_view account_id) {
  std::vector<std::string> copies;
  if (!IsValidAccountId(account_id)) return copies;
  const std::string id = nbase::WideToUtf8(account_id);
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(GetAppInfo().backup_folder, ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind("old_", 0) == 0) name.erase(0, 4);
    const bool stamped = name.size() == id.size() + 1 + 14 + 3 && name.rfind(id + ".", 0) == 0 &&
                         name.ends_with(".bk") &&
                         std::all_of(name.begin() + static_cast<std::ptrdiff_t>(id.size()) + 1,
                                     name.end() - 3, [](char c) { return c >= '0' && c <= '9'; });
    std::error_code file_ec;
    if (stamped && entry.is_regular_file(file_ec)) copies.push_back(entry.path().string());
  }
  // The stamp sorts as the time does.
  const auto stamp = [](const std::string& path) { return path.substr(path.size() - 17, 14); };
  std::sort(copies.begin(), copies.end(),
            [&](const std::string& a, const std::string& b) { return stamp(a) > stamp(b); });
  return copies;
}

std::u16string DescribeDamage(const ndb::DamageReport& report) {
  // Only copies that are there: a guest who never signed in has none.
  const std::vector<std::string> copies =
      ListAccountCopies(nbase::Utf8ToWide(fs::path(report.path).stem().string()));
  std::u16string backups = copies.empty() ? u"。没有之前的备份" : u"。之前的备份：";
  for (size_t i = 0; i < copies.size(); ++i) {
    backups += (i == 0 ? u"" : u"、") + nbase::Utf8ToWide(copies[i]);
  }
  if (report.unread_log) {
    const std::u16string kept = report.kept_copy.empty()
                                    ? u"，未能另存"
                                    : u"，日志已另存为 " + nbase::Utf8ToWide(report.kept_copy);
    return nbase::Utf8ToWide(report.path) + u"-wal: 上次检查点之后的修改无法读取" + kept + backups;
  }
  return nbase::Utf8ToWide(report.path) + u": 文件已损坏（" +
         nbase::Utf8ToWide(sqlite3_errstr(report.code)) + u"），读不出的内容不会被覆盖" + backups;
}

int SearchFillsAtNextOpen(const std::u16string& account_id) {
  const std::string path = MakeAccountDatabasePath(account_id);
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) return 0;
  ndb::SQLiteDB db;
  if (!OpenAccountFile(path, db)) return 0;
  const int fills = DataDB::SearchFillsAtOpen(db);
  db.Close();
  return fills;
}

}  // namespace zettrapad
