/*
 * Does the file system and process work of the setup programs: it finds the user's folders, checks
 * and makes the install folder, keeps the JSON record of an installation and removes what such a
 * record lists. Folder strings carry a final '/' so that names can be appended directly, while
 * comparisons are made on canonical paths without it. Removal trusts neither names nor paths: it
 * walks down from an open folder without following links and deletes a regular file after its hash
 * has matched the record. The lock and the lookup of the running main program keep two programs
 * from working on one installation at once.
 */
#include "setup/common/setup_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "src/app/instance_mapping.h"
#include "src/core/desktop_entry.h"

// Handed to posix_spawn, so that a started program inherits this process's environment.
extern char** environ;

namespace zettrapad::setup {
namespace {

namespace fs = std::filesystem;

std::string WithSlash(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

// A variable that is unset, empty or relative yields |fallback|, which is returned as it stands
// and so must already end in '/'.
std::string EnvFolder(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && value[0] == '/' ? WithSlash(value) : fallback;
}

// XDG_DESKTOP_DIR of user-dirs.dirs ("$HOME/..." or an absolute path).
std::string DesktopFolder(const std::string& home, const std::string& config_home) {
  std::ifstream file(config_home + "user-dirs.dirs");
  for (std::string line; std::getline(file, line);) {
    const std::string key = "XDG_DESKTOP_DIR=\"";
    // The prefix test comes first and guarantees a non-empty line for back(). A commented-out or
    // unquoted entry is passed over.
    if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // "$HOME/" is 6 characters and |home| ends in '/': with home "/home/u/", "$HOME/Desk" becomes
    // "/home/u/Desk". A value that is still not absolute is ignored, and the search goes on.
    if (value.rfind("$HOME/", 0) == 0) value = home + value.substr(6);
    if (!value.empty() && value[0] == '/') return WithSlash(value);
  }
  return home + "Desktop/";
}

std::string Canonical(const std::string& path) {
  // Resolves links in the part of the path that exists and normalises the rest, so a folder not
  // yet made can be compared too. If resolving fails, the path is tidied as text alone. The root
  // keeps its '/'.
  std::error_code error;
  fs::path normal = fs::weakly_canonical(fs::path(path), error);
  if (error) normal = fs::path(path).lexically_normal();
  std::string out = normal.string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

// |inner| is |outer| or lies below it (canonical paths without final '/').
bool IsWithin(const std::string& inner, const std::string& outer) {
  if (inner == outer) return true;
  // The character after the prefix must be a '/': "/opt/app2" starts with "/opt/app" but has '2'
  // there, so it is not inside. The root is the exception, as its own '/' is already part of the
  // prefix.
  return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
         (outer == "/" || inner[outer.size()] == '/');
}

// Hex SHA-256 of what the open |fd| holds, which it closes; "" for -1 or a
// read error.
std::string Sha256OfOpened(int fd) {
  if (fd < 0) return {};
  std::string data;
  char buffer[65536];
  ssize_t n = 0;
  while ((n = ::read(fd, buffer, sizeof(buffer))) > 0) data.append(buffer, static_cast<size_t>(n));
  ::close(fd);
  // A read error gives "" rather than the hash of the part read so far.
  return n < 0 ? std::string() : Sha256Hex(data);
}

constexpr char kEntryHead[] = "[Desktop Entry]\nVersion=1.0\n";

}  // namespace

const std::vector<std::string>& ThemeIconFiles() {
  // Built once: eight PNG sizes and the scalable SVG, nine paths relative to the icons folder,
  // such as "hicolor/48x48/apps/zettrapad.png".
  static const std::vector<std::string> files = [] {
    std::vector<std::string> out;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      const std::string side = std::to_string(size);
      out.push_back("hicolor/" + side + "x" + side + "/apps/zettrapad.png");
    }
    out.push_back("hicolor/scalable/apps/zettrapad.svg");
    return out;
  }();
  return files;
}

std::vector<std::string> SetupPaths::icon_paths() const {
  std::vector<std::string> out;
  for (const std::string& file : ThemeIconFiles()) out.push_back(icons_dir() + file);
  return out;
}

SetupProductInfo MakeSetupProductInfo() {
  SetupProductInfo info;
#ifdef ZP_SETUP_WEBSITE
  // The site can be set at build time; the two page links below are derived from it, so they
  // follow along.
  info.website_url = ZP_SETUP_WEBSITE;
#else
  info.website_url = "https://www.zettrapad.example";
#endif
  info.agreement_url = info.website_url + "/yonghuxieyi.html";
  info.manual_quit_url = info.website_url + "/userHelpWin/2023-06-07/40.html";
  return info;
}

SetupPaths SetupPaths::FromEnvironment() {
  SetupPaths paths;
  const char* home = std::getenv("HOME");
  // |home| must be settled first, since the fallbacks below are built on it, and |config_home|
  // before the desktop folder, which is read from a file there. Without an absolute HOME the root
  // takes its place.
  paths.home = home && home[0] == '/' ? WithSlash(home) : std::string("/");
  paths.data_home = EnvFolder("XDG_DATA_HOME", paths.home + ".local/share/");
  paths.config_home = EnvFolder("XDG_CONFIG_HOME", paths.home + ".config/");
  paths.state_home = EnvFolder("XDG_STATE_HOME", paths.home + ".local/state/");
  paths.runtime_dir = EnvFolder("XDG_RUNTIME_DIR", "/tmp/");
  paths.desktop_dir = DesktopFolder(paths.home, paths.config_home);
  return paths;
}

// Writes the record as one JSON object under the keys that ReadUninstallEntry looks up, so a key
// changed here must be changed there as well. Strings are written with their length.
bool WriteUninstallEntry(const std::string& record_path, const InstallRecord& record) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  auto text = [&](const char* key, const std::string& value) {
    w.Key(key);
    w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
  };
  w.StartObject();
  text("display_name", record.display_name);
  text("display_version", record.display_version);
  text("publisher", record.publisher);
  text("help_link", record.help_link);
  text("install_location", record.install_location);
  text("display_icon", record.display_icon);
  text("uninstall_string", record.uninstall_string);
  w.Key("estimated_size");
  w.Int(record.estimated_size_kb);
  w.Key("files");
  w.StartArray();
  for (const RecordFile& file : record.files) {
    w.StartObject();
    text("path", file.path);
    text("sha256", file.sha256);
    w.Key("mode");
    w.Uint(file.mode);
    w.EndObject();
  }
  w.EndArray();
  for (const auto& [key, list] :
       {std::pair{"folders", &record.folders}, std::pair{"integration", &record.integration},
        std::pair{"made_folders", &record.made_folders}}) {
    w.Key(key);
    w.StartArray();
    for (const std::string& item : *list) {
      w.String(item.c_str(), static_cast<rapidjson::SizeType>(item.size()));
    }
    w.EndArray();
  }
  w.Key("autostart");
  w.Bool(record.autostart);
  w.EndObject();
  std::error_code error;
  // The error is not looked at here; a folder that could not be made shows when the file is
  // written.
  fs::create_directories(fs::path(record_path).parent_path(), error);
  return WriteFileAside(record_path, std::string(buffer.GetString(), buffer.GetSize()) + "\n",
                        0600);
}

// Fills |record| only when the whole file is acceptable; on false it is left as it was. The
// install location is required and must be absolute. Other fields may be missing or of another
// type and then keep their defaults, but a malformed item inside a list rejects the record.
bool ReadUninstallEntry(const std::string& record_path, InstallRecord* record) {
  std::ifstream file(record_path, std::ios::binary);
  if (!file) return false;
  std::stringstream stream;
  stream << file.rdbuf();
  const std::string json = stream.str();
  rapidjson::Document doc;
  doc.Parse(json.c_str(), json.size());
  if (doc.HasParseError() || !doc.IsObject()) return false;
  InstallRecord out;
  auto text = [&](const char* key, std::string* value) {
    auto it = doc.FindMember(key);
    if (it == doc.MemberEnd() || !it->value.IsString()) return false;
    value->assign(it->value.GetString(), it->value.GetStringLength());
    return true;
  };
  if (!text("install_location", &out.install_location) || out.install_location.empty() ||
      out.install_location[0] != '/') {
    return false;
  }
  text("display_name", &out.display_name);
  text("display_version", &out.display_version);
  text("publisher", &out.publisher);
  text("help_link", &out.help_link);
  text("display_icon", &out.display_icon);
  text("uninstall_string", &out.uninstall_string);
  if (auto it = doc.FindMember("estimated_size"); it != doc.MemberEnd() && it->value.IsInt()) {
    out.estimated_size_kb = it->value.GetInt();
  }
  if (auto it = doc.FindMember("files"); it != doc.MemberEnd() && it->value.IsArray()) {
    for (const auto& item : it->value.GetArray()) {
      // One bad item fails the whole read, because a shortened list would leave files behind
      // without notice.
      if (!item.IsObject()) return false;
      auto path = item.FindMember("path");
      auto sha = item.FindMember("sha256");
      auto mode = item.FindMember("mode");
      if (path == item.MemberEnd() || !path->value.IsString() || sha == item.MemberEnd() ||
          !sha->value.IsString()) {
        return false;
      }
      RecordFile f;
      f.path = path->value.GetString();
      f.sha256 = sha->value.GetString();
      // The mode is optional; without it the default of RecordFile stays.
      if (mode != item.MemberEnd() && mode->value.IsUint()) f.mode = mode->value.GetUint();
      out.files.push_back(std::move(f));
    }
  }
  for (const auto& [key, list] :
       {std::pair{"folders", &out.folders}, std::pair{"integration", &out.integration},
        std::pair{"made_folders", &out.made_folders}}) {
    auto it = doc.FindMember(key);
    if (it == doc.MemberEnd() || !it->value.IsArray()) continue;
    for (const auto& item : it->value.GetArray()) {
      if (!item.IsString()) return false;
      list->emplace_back(item.GetString(), item.GetStringLength());
    }
  }
  if (auto it = doc.FindMember("autostart"); it != doc.MemberEnd() && it->value.IsBool()) {
    out.autostart = it->value.GetBool();
  }
  *record = std::move(out);
  return true;
}

bool ReadInstalledLocation(const std::string& record_path, std::string* location) {
  InstallRecord record;
  if (!ReadUninstallEntry(record_path, &record)) return false;
  *location = record.install_location;
  return true;
}

// Accepts a relative name that cannot climb out of the folder it is joined to. One final '/' is
// allowed, as folders may be recorded with it: "lib/a/" passes, while "lib//a", "./a", "a/../b"
// and "/a" do not.
bool IsSafeRelativeName(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  std::string body = name;
  if (body.back() == '/') body.pop_back();
  if (body.empty()) return false;
  size_t start = 0;
  // The bound includes size(), so an empty last part is seen: "lib//" loses one '/', and the part
  // after the remaining one is empty and refused.
  while (start <= body.size()) {
    size_t end = body.find('/', start);
    if (end == std::string::npos) end = body.size();
    const std::string part = body.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (part.find('\0') != std::string::npos) return false;
    start = end + 1;
  }
  return true;
}

std::string Sha256Hex(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr) != 1) return {};
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    // High half first, so the byte 0xA7 becomes "a7"; SHA-256 yields 64 characters.
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

std::string Sha256OfFile(const std::string& path) {
  // O_NOFOLLOW makes a final link fail, which gives "", instead of hashing its target. O_NONBLOCK
  // keeps the open of a named pipe from waiting for a writer.
  return Sha256OfOpened(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
}

// The form in which folders are compared and joined: absolute, links resolved, one final '/'. A
// relative path is taken from the current directory; an empty one stays empty instead of becoming
// that directory.
std::string CanonicalFolder(const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(path), error);
  if (error) return {};
  return WithSlash(Canonical(absolute.string()));
}

// Compares the text as given, apart from final slashes; links and ".." are not resolved, so
// callers pass canonical paths. An empty path is within nothing.
bool IsSameOrWithin(const std::string& inner, const std::string& outer) {
  auto bare = [](std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  };
  return !inner.empty() && !outer.empty() && IsWithin(bare(inner), bare(outer));
}

bool IsSameFolder(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (a == b) return true;
  // Different spellings can name one folder, so device and inode decide, with links followed. If
  // either path cannot be read, the two count as different.
  struct stat sa {};
  struct stat sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Removes the files, then the folders, then the install folder itself, sparing whatever |keep|
// holds. |on_entry| runs once for each recorded file and folder, removed or not, so a progress
// count reaches its total. Failures are passed over: what cannot be removed stays.
void RemoveRecordedFiles(const InstallRecord& record, const InstallRecord* keep,
                         const std::function<void()>& on_entry) {
  auto entry_done = [&] {
    if (on_entry) on_entry();
  };
  // What the kept installation holds, by device and inode: spelling, links
  // and nesting of the two folders cannot make one of its files look another.
  std::set<std::pair<dev_t, ino_t>> kept;
  std::pair<dev_t, ino_t> kept_root{0, 0};
  if (keep != nullptr) {
    const std::string kept_dir = CanonicalFolder(keep->install_location);
    // Uses lstat, so that a link in the kept installation is held as the link itself and not as
    // its target. {0, 0} stands for a path that cannot be read.
    auto hold = [&](const std::string& path) {
      struct stat st {};
      if (::lstat(path.c_str(), &st) != 0) return std::pair<dev_t, ino_t>{0, 0};
      kept.emplace(st.st_dev, st.st_ino);
      return std::pair<dev_t, ino_t>{st.st_dev, st.st_ino};
    };
    if (!kept_dir.empty()) {
      kept_root = hold(kept_dir);
      for (const RecordFile& file : keep->files) hold(kept_dir + file.path);
      for (const std::string& folder : keep->folders) hold(kept_dir + folder);
    }
  }
  auto is_kept = [&](const struct stat& st) { return kept.count({st.st_dev, st.st_ino}) > 0; };
  const std::string dir = CanonicalFolder(record.install_location);
  // Everything below is reached from this descriptor and not from the path, so renaming the folder
  // meanwhile does not redirect the removal. O_PATH is enough, as the folder is not listed.
  const int root = dir.empty() ? -1 : ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat root_st {};
  if (root >= 0 && ::fstat(root, &root_st) != 0) root_st = {};
  // The kept installation itself: nothing of it goes.
  const bool same_as_kept = root >= 0 && keep != nullptr &&
                            std::pair<dev_t, ino_t>{root_st.st_dev, root_st.st_ino} == kept_root;
  // |relative| below the folder, its parent opened without following a link;
  // -1 when it may not be touched.
  auto parent_of = [&](const std::string& relative, std::string* name) {
    // Refusing here when the folder is the kept one stops the file and the folder loop alike,
    // since both get their parent from this function.
    if (root < 0 || same_as_kept || !IsSafeRelativeName(relative)) return -1;
    std::string body = relative;
    if (body.back() == '/') body.pop_back();
    // A duplicate, because the walk closes each descriptor it leaves and |root| is needed for the
    // next entry. The caller closes the one returned.
    int fd = ::dup(root);
    size_t start = 0;
    for (size_t slash; fd >= 0 && (slash = body.find('/', start)) != std::string::npos;
         start = slash + 1) {
      const std::string part = body.substr(start, slash - start);
      // For "lib/x/a.so" this opens "lib", then "x", and leaves "a.so" as the name. A link in
      // place of a folder fails the open, and the -1 ends the walk.
      const int next = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      ::close(fd);
      fd = next;
    }
    *name = body.substr(start);
    return fd;
  };
  for (const RecordFile& file : record.files) {
    std::string name;
    const int parent = parent_of(file.path, &name);
    struct stat st {};
    if (parent >= 0 && ::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !is_kept(st)) {
      // A link is removed without reading its target. A regular file goes if its content still has
      // the recorded hash, so one the user has changed stays.
      if (S_ISLNK(st.st_mode)) {
        ::unlinkat(parent, name.c_str(), 0);
      } else if (S_ISREG(st.st_mode) && Sha256OfOpened(::openat(parent, name.c_str(),
                                                                O_RDONLY | O_NOFOLLOW | O_CLOEXEC |
                                                                    O_NONBLOCK)) == file.sha256) {
        ::unlinkat(parent, name.c_str(), 0);
      }
    }
    if (parent >= 0) ::close(parent);
    entry_done();
  }
  // Taken in recorded order: a folder that comes before its own subfolder is not empty yet and
  // stays, so the record has to list the deepest first.
  for (const std::string& folder : record.folders) {
    std::string name;
    const int parent = parent_of(folder, &name);
    struct stat st {};
    // A folder is removed only when empty, as AT_REMOVEDIR refuses otherwise, which preserves the
    // user's own files in it. A link in its place is unlinked, not entered.
    if (parent >= 0 && ::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        !is_kept(st) && (S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode))) {
      ::unlinkat(parent, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0);
    }
    if (parent >= 0) ::close(parent);
    entry_done();
  }
  if (root >= 0) ::close(root);
  // The install folder may itself be a folder of the kept installation, hence the second test.
  // rmdir leaves it alone if anything remains inside.
  if (!dir.empty() && !same_as_kept && root >= 0 && !is_kept(root_st)) ::rmdir(dir.c_str());
}

void RemoveEmptyFolders(const std::vector<std::string>& deepest_first) {
  // rmdir refuses a folder that still holds something. The order matters, as a parent becomes
  // empty only after its subfolders are gone.
  for (const std::string& folder : deepest_first) ::rmdir(folder.c_str());
}

// Tells whether an autostart entry belongs to this installation, so that an entry of another one
// can be told apart. An entry that is missing or names its program without an absolute path gives
// false.
bool AutostartStartsFrom(const std::string& entry_path, const std::string& install_dir) {
  std::ifstream file(entry_path, std::ios::binary);
  const std::string dir = CanonicalFolder(install_dir);
  if (!file || dir.empty()) return false;
  std::stringstream text;
  text << file.rdbuf();
  const std::string program = DesktopExecProgram(text.str());
  // The folder's own path with its '/' is a prefix only of what lies inside.
  return !program.empty() && program[0] == '/' && Canonical(program).rfind(dir, 0) == 0;
}

// Nothing is put between folder and program name, so |install_dir| must bring its final '/'.
std::string MainDesktopEntry(const SetupProductInfo& info, const std::string& install_dir) {
  return std::string(kEntryHead) + "Type=Application\nName=" + info.display_name + "\n" +
         DesktopExecLine(install_dir + info.main_program) +
         "\nIcon=zettrapad\nTerminal=false\nCategories=Office;Utility;\n";
}

std::string UninstallDesktopEntry(const SetupProductInfo& info, const std::string& install_dir) {
  return std::string(kEntryHead) + "Type=Application\nName=卸载" + info.display_name + "\n" +
         DesktopExecLine(install_dir + info.uninstaller) +
         "\nIcon=zettrapad\nTerminal=false\nCategories=Office;Utility;\n";
}

// A link entry has a URL in place of a command, so it does not depend on the install folder.
std::string WebsiteDesktopEntry(const SetupProductInfo& info) {
  return std::string(kEntryHead) + "Type=Link\nName=" + info.display_name +
         "首页\nURL=" + info.website_url + "\nIcon=text-html\n";
}

SetupLock::~SetupLock() {
  if (fd_ >= 0) ::close(fd_);
}

// The lock belongs to the open descriptor and not to the file's existence, so a file left by an
// ended program blocks nobody. Calling this again gives up the lock held before.
SetupLock::Result SetupLock::Acquire(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  // O_CLOEXEC matters for the lock: a program started from here would otherwise inherit the
  // descriptor and hold the lock after this one has ended.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return Result::kFailed;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    // Read before close(), which may overwrite errno. EWOULDBLOCK means that another holder
    // exists; other errors are failures.
    const bool held = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
    return held ? Result::kHeldByOther : Result::kFailed;
  }
  return Result::kAcquired;
}

// The running program is identified by the data folder it uses, so one working on other data is
// not found.
pid_t FindRunningMainProgram(const SetupPaths& paths) {
  return FindInstanceHolder(paths.data_home);
}

bool SendMainProgramCommand(const SetupPaths& paths, std::u16string_view command) {
  return WriteInstanceCommand(InstanceMappingName(paths.data_home), command);
}

bool KillMainProgram(const SetupPaths& paths, pid_t pid) {
  // A pid of 0 or below would make kill() signal a whole group of processes. The holder is looked
  // up again because the pid was found earlier, and that process may have ended and its number
  // been reused.
  if (pid <= 0 || FindRunningMainProgram(paths) != pid) return false;
  return ::kill(pid, SIGKILL) == 0;
}

// Appends everything below |folder| to |files|, links and other non-folders included, and the
// folders to |folders| with the deepest first, ready for removal in that order. For a/b/c below
// the root the order is c, b, a, root. A |folder| that is missing or is itself a link adds
// nothing.
void ListFolderTree(const std::string& folder, std::vector<std::string>* files,
                    std::vector<std::string>* folders) {
  // The final '/' has to go before lstat, which would otherwise follow a link to a folder.
  std::string root = folder;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  struct stat top {};
  if (::lstat(root.c_str(), &top) != 0 || !S_ISDIR(top.st_mode)) return;
  struct Walker {
    dev_t device;
    std::vector<std::string>* files;
    std::vector<std::string>* folders;
    void Walk(const std::string& dir) {
      DIR* handle = ::opendir(dir.c_str());
      if (!handle) return;
      std::vector<std::string> subfolders;
      while (dirent* entry = ::readdir(handle)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = dir + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
          // A folder on another device is a mount point; it is neither entered nor listed, so
          // nothing on that file system gets into the lists.
          if (st.st_dev == device) subfolders.push_back(path);
        } else {
          files->push_back(path);
        }
      }
      ::closedir(handle);
      // Recursion waits until the handle is closed, so a deep tree does not use up descriptors.
      for (const std::string& sub : subfolders) {
        Walk(sub);
        folders->push_back(sub);
      }
    }
  } walker{top.st_dev, files, folders};
  walker.Walk(root);
  folders->push_back(root);
}

// Returns "" when the folder can be used, otherwise the message for the user. A folder that passes
// has also been created, and the levels made for it are added to |made| if that is given.
std::string CheckInstallFolder(const SetupPaths& paths, const std::string& folder,
                               std::vector<std::string>* made) {
  if (folder.empty()) return "请选择安装目录";
  if (folder[0] != '/' || folder.back() != '/')
    return "安装目录格式错误，请重新选择或者输入安装目录";
  // The rules compare canonical forms, so a detour such as "/home/u/x/.." or a link cannot pass as
  // a folder other than the home folder.
  const std::string target = Canonical(folder);
  const std::string data_root = Canonical(paths.data_root());
  const std::string config = Canonical(paths.config_folder());
  for (const std::string& forbidden :
       {std::string("/"), Canonical(paths.home), Canonical(paths.home + ".local")}) {
    if (target == forbidden) return "请选择有效的安装目录";
  }
  for (const std::string& user_data : {data_root, config}) {
    // Tested both ways: an installation inside the user's data would mix with it, and one around
    // it would have the data inside the install folder.
    if (IsWithin(target, user_data) || IsWithin(user_data, target)) return "请选择有效的安装目录";
  }
  std::vector<std::string> made_here;
  if (!MakeFolders(folder, &made_here) || ::access(folder.c_str(), W_OK | X_OK) != 0) {
    return "创建安装目录失败，请重新选择安装目录";
  }
  if (made) made->insert(made->end(), made_here.begin(), made_here.end());
  return {};
}

// Creates |folder| with its missing parents and appends those to |made|, outermost first, the
// reverse of what RemoveEmptyFolders takes. If only "/opt" exists, "/opt/a/b" appends "/opt/a" and
// then "/opt/a/b". On failure |made| is not changed.
bool MakeFolders(const std::string& folder, std::vector<std::string>* made) {
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::vector<std::string> missing;
  std::error_code error;
  // The missing levels are collected before creation, since afterwards they could not be told from
  // older ones. symlink_status counts a dangling link as present, so it is not claimed as made
  // here.
  for (fs::path p(path); !p.empty() && !fs::exists(fs::symlink_status(p, error));
       p = p.parent_path()) {
    missing.push_back(p.string());
    if (p == p.parent_path()) break;
  }
  fs::create_directories(path, error);
  if (error || !fs::is_directory(path, error)) return false;
  made->insert(made->end(), missing.rbegin(), missing.rend());
  return true;
}

// Starts argv[0] as it stands, without a search through PATH, so it should be a full path. True
// says that the program was started, not how it ends.
bool SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // The pointers lead into the strings of |argv|, which outlive the call; posix_spawn needs the
  // null at the end.
  args.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  // A session of its own detaches the program from this one's terminal, so a hang-up or Ctrl+C
  // there does not reach it.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t child = 0;
  const int rc = posix_spawn(&child, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return false;
  // Reaped while this process lives; after it ends the program runs on alone.
  std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace zettrapad::setup
