// The program's per-user folders and the names of the per-account files in them.
//
// The folders live under the XDG data home ("$XDG_DATA_HOME/zettrapad/", by
// default "~/.local/share/zettrapad/"): the data root with its "temp/",
// "update/", "data/", "dump/", "data/backup/" and "image/" folders. Every folder
// path ends with '/', so file names are appended directly.
//
// Start-up publishes the folders once with `SetDataFolders` before any worker
// thread runs; until then `GetDataFolders` answers the folders of the current
// environment. Thread: any; readers get a copy of one immutable snapshot.
//
// Account ids become file names, so only ids of exactly 32 ASCII letters and
// digits are accepted (the guest id is 32 "0"); path builders answer an empty
// text for any other id.
#pragma once

#include <string>
#include <string_view>

namespace zettrapad {

struct DataFolders {
  std::u16string data_root;      // "<data home>/zettrapad/"
  std::u16string temp_folder;    // data root + "temp/"
  std::u16string update_folder;  // data root + "update/"
  std::u16string data_folder;    // data root + "data/": databases, settings files
  std::u16string dump_folder;    // data root + "dump/": crash reports
  std::u16string backup_folder;  // data folder + "backup/"
  std::u16string image_folder;   // data root + "image/": per-account image folders

  // The folders under |data_home| (an absolute folder, with or without a
  // trailing '/').
  static DataFolders UnderDataHome(std::u16string_view data_home);
  // Under $XDG_DATA_HOME when it is absolute, else under "$HOME/.local/share";
  // all folders empty when neither is known.
  static DataFolders FromEnvironment();
};

void SetDataFolders(const DataFolders& folders);
DataFolders GetDataFolders();

// Exactly 32 characters, each an ASCII letter or digit.
bool IsValidAccountId(std::u16string_view account_id);

// "<data folder>global.ini".
std::u16string GetGlobalIniPath();
// "<data folder><account id>.ini"; empty for an id that IsValidAccountId refuses.
std::u16string GetAccountIniPath(std::u16string_view account_id);

}  // namespace zettrapad
