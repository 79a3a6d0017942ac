#include "src/runtime/guest_data_login.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "kit/base/file_util.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/runtime/account_database_files.h"
#include "src/runtime/app_info.h"

namespace zettrapad {

namespace {

namespace fs = std::filesystem;

constexpr char16_t kUserBackupFailed[] = u"用户数据备份失败";
constexpr char16_t kGuestLoadFailed[] = u"匿名数据加载失败";
constexpr char16_t kAccountLoadFailed[] = u"账号数据加载失败";
constexpr char16_t kGuestMergeFailed[] = u"匿名数据合并失败";
constexpr char16_t kGuestBackupFailed[] = u"匿名数据备份失败";
constexpr char16_t kGuestClearFailed[] = u"匿名数据清理失败";

GuestDataLoginOutcome Abort(std::u16string message, std::u16string detail,
                            std::u16string log_account_id = {}) {
  return {false, std::move(message), std::move(detail), std::move(log_account_id)};
}

// The account's database, or nullptr with the abort |failure| and its
// variants for a read-only or full disk in |outcome|.
std::unique_ptr<DataDB> OpenDatabase(const std::u16string& account_id, const char16_t* failure,
                                     GuestDataLoginOutcome* outcome) {
  auto db = std::make_unique<DataDB>(AccountDatabaseOptions());
  int32_t code = 0;
  std::u16string message;
  if (db->Open(nbase::Utf8ToWide(MakeAccountDatabasePath(account_id)), &code, &message)) {
    return db;
  }
  db->db().Close();
  switch (code & 0xff) {
    // The open names the file and the system's reason for these two.
    case SQLITE_READONLY:
      *outcome = Abort(u"写入权限限制，无法写入数据", message, account_id);
      break;
    case SQLITE_FULL:
      *outcome = Abort(u"磁盘已满，无法写入数据", message, account_id);
      break;
    default:
      *outcome = Abort(failure, message, account_id);
  }
  return nullptr;
}

std::string ImageFolder(const std::u16string& account_id) {
  return GetAppInfo().image_folder + nbase::WideToUtf8(account_id) + "/";
}

// The guest's images: regular files with plain names (a link or a folder is
// never followed out of the image folder).
std::vector<std::string> GuestImageNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(ImageFolder(gAppConstants->anonymous_account_id), ec)) {
    const std::string name = entry.path().filename().string();
    if (nbase::IsPlainFileName(name) && entry.is_regular_file(ec) && !entry.is_symlink(ec)) {
      names.push_back(name);
    }
  }
  return names;
}

// Copies the guest's images the account lacks (a name is its content's
// digest, so a file of that name is that image). |created| lists the copies
// made, for undoing them; false when one could not be made.
bool CopyGuestImages(const GuestMergeAccount& account, std::vector<std::string>* created) {
  const std::string from = ImageFolder(gAppConstants->anonymous_account_id);
  const std::string to = ImageFolder(account.user_id);
  std::error_code ec;
  if (!fs::is_directory(to, ec) && !fs::create_directories(to, ec)) {
    ZLOG_ERR(u"创建账号的图像目录失败，账号名：{0}") << account.user_name;
  }
  for (const std::string& name : GuestImageNames()) {
    if (fs::exists(to + name, ec)) {
      // Written now: a start's removal of old pictures no note names keeps it.
      if (fs::is_regular_file(fs::symlink_status(to + name, ec))) {
        fs::last_write_time(to + name, fs::file_time_type::clock::now(), ec);
      }
      continue;
    }
    if (!fs::copy_file(from + name, to + name, ec)) {
      ZLOG_ERR(u"复制匿名图像失败：{0}，{1}") << name << ec.message();
      fs::remove(to + name, ec);
      return false;
    }
    created->push_back(to + name);
  }
  return true;
}

void RemoveFiles(const std::vector<std::string>& paths) {
  std::error_code ec;
  for (const std::string& path : paths) fs::remove(path, ec);
}

// The guest's images that the account holds now.
void RemoveMovedGuestImages(const GuestMergeAccount& account) {
  const std::string from = ImageFolder(gAppConstants->anonymous_account_id);
  const std::string to = ImageFolder(account.user_id);
  std::error_code ec;
  for (const std::string& name : GuestImageNames()) {
    if (fs::is_regular_file(to + name, ec)) fs::remove(from + name, ec);
  }
}

}  // namespace

GuestDataLoginOutcome CheckGuestDataAtLogin(const GuestMergeAccount& account,
                                            const IsUnchangedDefaultNoteFn& is_unchanged_default) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const std::u16string& guest_id = gAppConstants->anonymous_account_id;
  if (!SetAsideOldAccountDatabase(account.user_id)) {
    return Abort(kUserBackupFailed, kUserBackupFailed);
  }

  GuestDataLoginOutcome outcome;
  GuestData data;
  std::u16string merge_id;
  // One connection to the guest file reads it, copies it and clears it; it
  // closes as the function returns.
  std::unique_ptr<DataDB> guest = OpenDatabase(guest_id, kGuestLoadFailed, &outcome);
  if (!guest) return outcome;
  guest->SetLastLoginedUserId(account.user_id);
  const bool collected =
      TakeGuestMergeId(*guest, &merge_id) && CollectGuestData(*guest, &data, is_unchanged_default);
  if (!collected) return Abort(kGuestLoadFailed, u"", guest_id);
  if (data.empty()) {
    ZLOG_APP(u"是否有匿名数据：无");
    return outcome;
  }
  ZLOG_APP(u"是否有匿名数据：有");
  ZLOG_APP(u"匿名数据处理方式：合并");

  // Images first: the merged notes name them. Until the merge commits, the
  // copies are undone with it.
  std::vector<std::string> copied;
  if (!CopyGuestImages(account, &copied)) {
    RemoveFiles(copied);
    return Abort(kGuestMergeFailed, u"");
  }
  {
    std::unique_ptr<DataDB> target = OpenDatabase(account.user_id, kAccountLoadFailed, &outcome);
    if (!target) {
      RemoveFiles(copied);
      return outcome;
    }
    // A merge an earlier login committed is not made again, but what the
    // guest made since goes in before the guest is cleared. The guest's
    // untouched starter notes stay out: this computer cannot tell whether the
    // account has them already, and a new account gets its own after its
    // first sync.
    const bool merged = target->SetMiscTrigger(gAppConstants->trigger_do_not_merge_default_notes,
                                               gAppConstants->setting_on) &&
                        MergeGuestData(*target, account, data, merge_id);
    target->db().Close();
    if (!merged) {
      RemoveFiles(copied);
      return Abort(kGuestMergeFailed, u"");
    }
  }

  if (!BackupAccountDatabase(guest_id, guest->db())) {
    ZLOG_ERR(kGuestBackupFailed);
    return Abort(kGuestBackupFailed, kGuestBackupFailed);
  }
  const bool cleared = ClearMergedGuestData(*guest);
  guest->db().Close();
  if (!cleared) {
    ZLOG_ERR(kGuestClearFailed);
    return Abort(kGuestClearFailed, u"");
  }
  RemoveMovedGuestImages(account);
  return outcome;
}

}  // namespace zettrapad
