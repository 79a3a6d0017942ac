/*
 * Derives the folder set from a data home and holds the published set behind a mutex; the ini path
 * builders append a file name to the data folder of the current set. With no usable home the
 * folders are empty, and the builders then answer an empty path. Deriving reads gAppConstants, so
 * the constants must be set up first.
 */
#include "src/app/config/data_folders.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "kit/base/string_util.h"
#include "src/core/app_constants.h"

namespace zettrapad {
namespace {

std::mutex g_folders_mutex;
std::shared_ptr<const DataFolders> g_folders;

bool IsAsciiAlnum(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

DataFolders DataFolders::UnderDataHome(std::u16string_view data_home) {
  std::u16string home(data_home);
  // An empty home would become "/" here, so FromEnvironment tests for an absolute path before it
  // calls.
  if (home.empty() || home.back() != u'/') home.push_back(u'/');
  DataFolders folders;
  folders.data_root = home + gAppConstants->product_folder_name + u"/";
  folders.temp_folder = folders.data_root + u"temp/";
  folders.update_folder = folders.data_root + u"update/";
  folders.data_folder = folders.data_root + u"data/";
  folders.dump_folder = folders.data_root + u"dump/";
  folders.backup_folder = folders.data_folder + u"backup/";
  folders.image_folder = folders.data_root + u"image/";
  return folders;
}

DataFolders DataFolders::FromEnvironment() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return UnderDataHome(nbase::Utf8ToWide(xdg));
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return UnderDataHome(nbase::Utf8ToWide(home) + u"/.local/share");
  }
  return {};
}

void SetDataFolders(const DataFolders& folders) {
  // Copied before the lock is taken, which then covers little more than the pointer's change.
  auto snapshot = std::make_shared<const DataFolders>(folders);
  std::lock_guard<std::mutex> lock(g_folders_mutex);
  g_folders = std::move(snapshot);
}

DataFolders GetDataFolders() {
  std::lock_guard<std::mutex> lock(g_folders_mutex);
  // Not stored: until a set is published, each call reads the environment again.
  if (g_folders == nullptr) return DataFolders::FromEnvironment();
  return *g_folders;
}

// With '/' and '.' refused, an id stays a single file name in the folder it is appended to.
bool IsValidAccountId(std::u16string_view account_id) {
  if (account_id.size() != 32) return false;
  for (char16_t c : account_id) {
    if (!IsAsciiAlnum(c)) return false;
  }
  return true;
}

std::u16string GetGlobalIniPath() {
  std::u16string folder = GetDataFolders().data_folder;
  if (folder.empty()) return {};
  return folder + u"global.ini";
}

std::u16string GetAccountIniPath(std::u16string_view account_id) {
  std::u16string folder = GetDataFolders().data_folder;
  if (folder.empty() || !IsValidAccountId(account_id)) return {};
  return folder + std::u16string(account_id) + u".ini";
}

}  // namespace zettrapad
