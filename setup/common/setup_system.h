// What the installer and the uninstaller share: the product constants, the
// user's folders, the record of an installation (the uninstall entry), the
// integration files, the setup programs' own locks, the running main program,
// the listing of a folder tree and the checks of an install folder.
//
// An install folder I always ends with '/'. It holds bin/zettrapad,
// lib/zettrapad/ (companions, the uninstaller) and share/zettrapad/.
//
// Thread: any; the functions keep no state (SetupPaths is a plain value).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zettrapad::setup {

struct SetupProductInfo {
  std::string folder_name = "zettrapad";
  std::string display_name = "ZettraPad";
  std::string instance_name = "ZettraPad";
  std::string main_program = "bin/zettrapad";           // relative to I
  std::string uninstaller = "lib/zettrapad/uninstall";  // relative to I
  // The program icon in the icon theme's layout (ThemeIconFiles below it).
  std::string icon_folder = "share/zettrapad/icons/";  // relative to I
  std::string version = "8.0.5";
  int32_t estimated_size_kb = 130048;
  std::string website_url;
  std::string agreement_url;    // the web site + "/yonghuxieyi.html"
  std::string manual_quit_url;  // the web site + "/userHelpWin/2023-06-07/40.html"
  std::string publisher = "ZettraPad";
};

// The program icon's files, relative to an icon folder (the payload's and
// the user's): each size of hicolor, then the scalable one.
const std::vector<std::string>& ThemeIconFiles();

// The constants with the web site of the build. What the payload holds is
// read from the payload itself and kept in the record.
SetupProductInfo MakeSetupProductInfo();

// The user's folders, each ending with '/', from the environment (XDG
// variables when absolute, else their defaults below $HOME).
struct SetupPaths {
  std::string home;
  std::string data_home;    // ~/.local/share/
  std::string config_home;  // ~/.config/
  std::string state_home;   // ~/.local/state/
  std::string runtime_dir;  // $XDG_RUNTIME_DIR, else /tmp/
  std::string desktop_dir;  // the XDG desktop folder, else ~/Desktop/

  static SetupPaths FromEnvironment();

  std::string data_root() const { return data_home + "zettrapad/"; }
  std::string config_folder() const { return config_home + "zettrapad/"; }
  std::string record_path() const { return state_home + "zettrapad/install.json"; }
  std::string applications_dir() const { return data_home + "applications/"; }
  std::string icons_dir() const { return data_home + "icons/"; }
  // The program icon's files in the user's icon theme, ThemeIconFiles' order.
  std::vector<std::string> icon_paths() const;
  std::string autostart_path() const { return config_home + "autostart/zettrapad.desktop"; }
  std::string install_lock_path() const { return runtime_dir + "ZettraPadInstall.lock"; }
  std::string uninstall_lock_path() const { return runtime_dir + "ZettraPadUninstall.lock"; }
  // The default install folder: ~/.local/opt/zettrapad/.
  std::string default_install_dir() const { return home + ".local/opt/zettrapad/"; }
};

// One installed file: its path relative to I, its SHA-256 (hex) and mode.
struct RecordFile {
  std::string path;
  std::string sha256;
  uint32_t mode = 0644;
};

// The uninstall entry: what was installed where.
struct InstallRecord {
  std::string display_name;
  std::string display_version;
  std::string publisher;
  std::string help_link;
  std::string install_location;  // I without its final '/'
  std::string display_icon;      // the program path
  std::string uninstall_string;  // the uninstaller path
  int32_t estimated_size_kb = 0;
  std::vector<RecordFile> files;
  std::vector<std::string> folders;      // relative to I, deepest first
  std::vector<std::string> integration;  // absolute paths of menu, desktop and icon files
  // Absolute paths of the folders the installer made outside I (the parents
  // of I, the menu and desktop folders) and I itself when it made it,
  // deepest first: they go again when nothing else came into them.
  std::vector<std::string> made_folders;
  bool autostart = false;  // the autostart entry was written by the installer
};

// Written aside and renamed; the folder is made. False when not in place.
bool WriteUninstallEntry(const std::string& record_path, const InstallRecord& record);
// False for a missing, unreadable or malformed record, or one whose location
// is not an absolute path.
bool ReadUninstallEntry(const std::string& record_path, InstallRecord* record);
// The location (without final '/') of the installation the record names.
bool ReadInstalledLocation(const std::string& record_path, std::string* location);

// A relative payload name that stays below its folder: not empty, no leading
// '/', no "." or ".." component, no empty component (a final '/' is allowed
// for folders).
bool IsSafeRelativeName(const std::string& name);

// Hex SHA-256 of |data|, or of the file at |path| ("" when unreadable).
std::string Sha256Hex(const std::string& data);
std::string Sha256OfFile(const std::string& path);

// |path| made absolute, its links, ".", ".." and doubled slashes resolved as
// far as it exists and the rest normalised; ends with '/'. Empty for "".
std::string CanonicalFolder(const std::string& path);
// |inner| is |outer| or lies below it (canonical folders, either ending).
bool IsSameOrWithin(const std::string& inner, const std::string& outer);
// The two canonical folders are one: the same text, or the same device and
// inode (a folder mounted twice).
bool IsSameFolder(const std::string& a, const std::string& b);

// Removes what |record| installed, below its canonical folder, calling
// |on_entry| after each file and folder entry: a file goes when it is a
// regular file with its recorded digest, a folder when empty, and a link in
// the place of either goes as a link. Nothing is reached through a link, so
// every path removed lies in the canonical folder. Nothing of |keep| (the
// installation just made, or null) goes, wherever the two folders lie: its
// folder, files and folders are told by device and inode. The folder itself
// goes when empty.
void RemoveRecordedFiles(const InstallRecord& record, const InstallRecord* keep,
                         const std::function<void()>& on_entry);

// Each folder that is empty, in the order given (deepest first).
void RemoveEmptyFolders(const std::vector<std::string>& deepest_first);

// True when the autostart entry at |entry_path| starts a program inside the
// canonical folder |install_dir|, whoever wrote it.
bool AutostartStartsFrom(const std::string& entry_path, const std::string& install_dir);

// The integration files' texts. |install_dir| ends with '/'.
std::string MainDesktopEntry(const SetupProductInfo& info, const std::string& install_dir);
std::string UninstallDesktopEntry(const SetupProductInfo& info, const std::string& install_dir);
std::string WebsiteDesktopEntry(const SetupProductInfo& info);

// The setup programs' single-instance lock: flock on a file of the runtime
// folder, held while the object lives.
class SetupLock {
 public:
  enum class Result { kAcquired, kHeldByOther, kFailed };
  SetupLock() = default;
  ~SetupLock();
  SetupLock(const SetupLock&) = delete;
  SetupLock& operator=(const SetupLock&) = delete;
  Result Acquire(const std::string& path);

 private:
  int fd_ = -1;
};

// This user's process that holds the data home's instance lock (found among
// its open files), or 0.
pid_t FindRunningMainProgram(const SetupPaths& paths);
// Writes |command| into the running program's command block; false when no
// program is reachable.
bool SendMainProgramCommand(const SetupPaths& paths, std::u16string_view command);
// SIGKILL to |pid| only when it is still the process that holds the lock.
bool KillMainProgram(const SetupPaths& paths, pid_t pid);

// Every file below |folder| (links and other non-folders included, never
// followed) into |files|, every folder below it, deepest first, then |folder|
// itself into |folders|. A folder on another file system is not entered.
void ListFolderTree(const std::string& folder, std::vector<std::string>* files,
                    std::vector<std::string>* folders);

// The tip for an install folder the user typed or picked, or empty when it
// can be used: absolute, ending in '/', not "/", $HOME, ~/.local or a folder
// that is, holds or lies in the data root or the configuration folder, and
// writable (made when missing; the folders made are added to |made|, parents
// first).
std::string CheckInstallFolder(const SetupPaths& paths, const std::string& folder,
                               std::vector<std::string>* made = nullptr);

// Makes |folder| with its missing parents and adds the ones it made to
// |made|, parents first; false when the folder is not there after.
bool MakeFolders(const std::string& folder, std::vector<std::string>* made);

// The reports of a setup task, each called on the task's thread when set.
struct SetupTaskReports {
  std::function<void(const std::string&)> on_step;
  std::function<void(int done, int total)> on_progress;
  std::function<void(bool ok, const std::string& message)> on_done;
  // The pauses between steps; empty in tests.
  std::function<void()> pause;

 protected:
  void Step(const std::string& text) const {
    if (on_step) on_step(text);
  }
  void Progress(int done, int total) const {
    if (on_progress) on_progress(done, total);
  }
  void Pause() const {
    if (pause) pause();
  }
  void Done(bool ok, const std::string& message) const {
    if (on_done) on_done(ok, message);
  }
};

// The starts the setup programs make: detached, from an argument vector.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace zettrapad::setup
