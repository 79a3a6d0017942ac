/*
 * Finds the zip appended to the program file and installs it in steps that can be taken back. The
 * payload's digest and entry names are checked before the first write. Files are unpacked into a
 * staging folder beside the install folder, then renamed into place one by one while the files
 * they replace wait in a second folder. Undo collects the changes as they happen, and Run's fail
 * lambda plays them back in reverse. Menu, desktop and autostart files come next, then the
 * uninstall entry; only after that is an earlier installation elsewhere removed.
 */
#include "setup/install/install_task.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "kit/base/zip_archive.h"
#include "src/core/desktop_entry.h"

namespace zettrapad::setup {
namespace {

namespace fs = std::filesystem;

// The array also holds a terminating zero, which kMagicSize leaves out of the comparison.
constexpr char kPayloadMagic[] = "ZPPAYLD1";
constexpr size_t kMagicSize = 8;

struct Entry {
  uint64_t index = 0;
  std::string name;  // without a final '/'
  bool folder = false;
  uint32_t mode = 0644;
};

// The final slashes must go first, since parent_path() of "/home/u/app/" is "/home/u/app"; without
// them it is "/home/u".
std::string Parent(const std::string& dir_with_slash) {
  std::string dir = dir_with_slash;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return fs::path(dir).parent_path().string();
}

// Tells three cases apart: true with a text, true with no value when nothing is at the path, and
// false when something is there but cannot be read. A rollback needs this to choose between
// restoring and deleting.
bool ReadWhole(const std::string& path, std::optional<std::string>* out) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    out->reset();
    return errno == ENOENT;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::stringstream stream;
  // An empty file inserts no characters, which sets failbit on the stringstream only; str() still
  // gives the empty text.
  stream << file.rdbuf();
  *out = stream.str();
  return true;
}

// A folder below |root| that is a real folder all the way (made as needed);
// false when a part of it is a link or a file.
bool MakeFolderBelow(const std::string& root, const std::string& relative,
                     std::vector<std::string>* made) {
  std::string path = root;
  size_t start = 0;
  while (start < relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    // The root may come with or without a final '/'. For "a/b" below "/r" the loop visits "/r/a",
    // then "/r/a/b".
    path += (path.back() == '/' ? "" : "/") + relative.substr(start, end - start);
    struct stat st {};
    // lstat sees a link as a link, so a linked folder is refused instead of leading the files
    // somewhere else.
    if (::lstat(path.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return false;
    } else {
      if (::mkdir(path.c_str(), 0755) != 0) return false;
      // Reported at once, so that the caller knows of the folders made even when a later component
      // fails.
      if (made) made->push_back(path);
    }
    start = end + 1;
  }
  return true;
}

bool WriteEntryFile(const nbase::ZipReader& zip, const Entry& entry, const std::string& path,
                    std::string* sha256, bool* read_failed) {
  // O_EXCL makes a name that occurs twice in the payload fail instead of overwriting the first
  // file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        static_cast<mode_t>(entry.mode));
  if (fd < 0) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
  bool write_ok = true;
  const bool read_ok = zip.ReadAt(entry.index, [&](const char* data, size_t size) {
    // The digest is taken from the bytes as they are unpacked, so the record needs no second read
    // of the file.
    EVP_DigestUpdate(ctx.get(), data, size);
    size_t done = 0;
    while (done < size) {
      // write may take only part of the block; the next turn goes on from |done|.
      const ssize_t n = ::write(fd, data + done, size - done);
      if (n <= 0) {
        write_ok = false;
        return false;
      }
      done += static_cast<size_t>(n);
    }
    return true;
  });
  // The umask can narrow the mode given to open, so it is set again here. In these three lines
  // write_ok stands last, so each call runs, the close included, even after an earlier failure.
  write_ok = ::fchmod(fd, static_cast<mode_t>(entry.mode)) == 0 && write_ok;
  write_ok = ::fsync(fd) == 0 && write_ok;
  write_ok = ::close(fd) == 0 && write_ok;
  // The callback also stops the read after a write error, so the payload is blamed only when the
  // writing side had no failure.
  if (!read_ok && write_ok) *read_failed = true;
  if (!read_ok || !write_ok) return false;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_DigestFinal_ex(ctx.get(), digest, &size);
  static const char kHex[] = "0123456789abcdef";
  sha256->clear();
  for (unsigned int i = 0; i < size; ++i) {
    *sha256 += kHex[digest[i] >> 4];
    *sha256 += kHex[digest[i] & 15];
  }
  return true;
}

void RemoveTree(const std::string& path) {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

// What the run changed, so that a failure puts everything back.
class Undo {
 public:
  void FolderMade(std::string path) { folders_.push_back(std::move(path)); }
  void FilePlaced(std::string path, std::string backup) {
    files_.push_back({std::move(path), std::move(backup)});
  }
  void TextWritten(std::string path, std::optional<std::string> before, unsigned mode) {
    texts_.push_back({std::move(path), std::move(before), mode});
  }
  // Files go before folders because rmdir removes only empty ones. Going backwards takes a child
  // folder before its parent, and a folder that holds something else stays.
  void Run() {
    for (auto it = texts_.rbegin(); it != texts_.rend(); ++it) {
      if (it->before) {
        WriteFileAside(it->path, *it->before, it->mode);
      } else {
        ::unlink(it->path.c_str());
      }
    }
    for (auto it = files_.rbegin(); it != files_.rend(); ++it) {
      ::unlink(it->path.c_str());
      // The backup lies in the aside folder, so Run must be called before that folder is removed.
      if (!it->backup.empty()) ::rename(it->backup.c_str(), it->path.c_str());
    }
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) ::rmdir(it->c_str());
  }

 private:
  struct Placed {
    std::string path;
    std::string backup;  // where the file it replaced waits, or empty
  };
  struct Text {
    std::string path;
    std::optional<std::string> before;
    unsigned mode;
  };
  std::vector<std::string> folders_;
  std::vector<Placed> files_;
  std::vector<Text> texts_;
};

}  // namespace

// The program file ends with the zip, its length in 8 bytes, lowest byte first, and the 8-byte
// magic.
bool ReadAppendedPayload(const std::string& program_path, std::string* zip) {
  std::ifstream file(program_path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  if (size < static_cast<std::streamoff>(kMagicSize + 8)) return false;
  char trailer[kMagicSize + 8];
  file.seekg(size - static_cast<std::streamoff>(sizeof(trailer)));
  if (!file.read(trailer, sizeof(trailer))) return false;
  if (std::memcmp(trailer + 8, kPayloadMagic, kMagicSize) != 0) return false;
  uint64_t length = 0;
  // Starts at the highest byte: 10 27 followed by six zero bytes gives 0x2710, which is 10000.
  for (int i = 7; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(trailer[i]);
  const uint64_t room = static_cast<uint64_t>(size) - sizeof(trailer);
  // Checked before the string is sized by it. In a file of 1,000,000 bytes the room is 999,984, so
  // a zip of 400,000 bytes starts at 599,984.
  if (length == 0 || length > room) return false;
  zip->assign(static_cast<size_t>(length), '\0');
  file.seekg(static_cast<std::streamoff>(room - length));
  return static_cast<bool>(file.read(zip->data(), static_cast<std::streamsize>(length)));
}

void InstallTask::Run() {
  auto step = [this](const char* text) { Step(text); };
  auto progress = [this](int done, int total) { Progress(done, total); };
  auto wait = [this] { Pause(); };
  auto done = [this](bool ok, const std::string& message) { Done(ok, message); };

  // Everything about the payload is checked before anything is written.
  nbase::ZipReader zip;
  std::vector<Entry> entries;
  // The order matters: the zip is opened only after its digest matched, and an empty expected
  // digest refuses the payload.
  bool loaded = payload && !payload->empty() && !payload_sha256.empty() &&
                Sha256Hex(*payload) == payload_sha256 && zip.OpenBuffer(payload, "");
  const int64_t count = loaded ? zip.EntryCount() : -1;
  loaded = loaded && count > 0;
  for (int64_t i = 0; loaded && i < count; ++i) {
    nbase::ZipEntryInfo info;
    // The name check also rules out an empty name, which back() below relies on.
    if (!zip.EntryAt(static_cast<uint64_t>(i), &info) || !IsSafeRelativeName(info.name)) {
      loaded = false;
      break;
    }
    Entry entry;
    entry.index = static_cast<uint64_t>(i);
    entry.folder = info.name.back() == '/';
    entry.name = entry.folder ? info.name.substr(0, info.name.size() - 1) : info.name;
    // An entry that is neither a folder nor a regular file refuses the whole payload.
    if (!entry.folder && !info.regular) loaded = false;
    // Only the permission bits are kept: 0100755 gives 0755, and a file whose bits are all zero
    // gets 0644.
    entry.mode = entry.folder ? 0755 : (info.mode & 0777 ? info.mode & 0777 : 0644);
    entries.push_back(entry);
  }
  // One spelling for the folder before anything is compared or written: a
  // linked parent, "//", "/./" or a relative path name the same folder.
  const std::string chosen = CanonicalFolder(install_dir);
  // Staging and backups go into the parent folder because rename cannot cross file systems.
  const std::string parent = Parent(chosen);
  if (!loaded || chosen.empty() || parent.empty()) {
    done(false, kInstallLoadFailed);
    return;
  }
  const int n = static_cast<int>(entries.size());
  // The 30 covers the steps after the files: 200 entries give 230, two steps add 10 each, and the
  // last report fills the rest.
  const int total = n + 30;

  step("正在写入文件...");
  std::error_code error;
  // The folders made outside the installation, parents first.
  std::vector<std::string> made_outside = folders_made_by_check;
  if (!MakeFolders(chosen, &made_outside)) error = std::make_error_code(std::errc::io_error);
  // Resolved again now that the folder exists, as the paths in the record and the desktop entries
  // are built from it.
  const std::string dir = error ? chosen : CanonicalFolder(chosen);
  // mkdtemp replaces the X's in the string itself, so afterwards both strings hold the real folder
  // names.
  std::string staging = parent + "/.zettrapad-new-XXXXXX";
  std::string aside = parent + "/.zettrapad-old-XXXXXX";
  if (error || !::mkdtemp(staging.data())) {
    done(false, kInstallFolderFailed);
    return;
  }
  if (!::mkdtemp(aside.data())) {
    RemoveTree(staging);
    done(false, kInstallFolderFailed);
    return;
  }
  // |undo| is null while only the staging folder has been filled. Otherwise it runs first, since
  // it takes the backups out of |aside|.
  auto fail = [&](Undo* undo, const char* message) {
    if (undo) undo->Run();
    RemoveTree(staging);
    RemoveTree(aside);
    // Undone last, so after the folders inside them.
    for (auto it = made_outside.rbegin(); it != made_outside.rend(); ++it) ::rmdir(it->c_str());
    done(false, message);
  };

  InstallRecord record;
  int value = 0;
  for (const Entry& entry : entries) {
    if (entry.folder) {
      if (!MakeFolderBelow(staging, entry.name, nullptr)) {
        fail(nullptr, kInstallFolderFailed);
        return;
      }
      continue;
    }
    // A zip may name a file without an entry for its folder, so the folder is made here too.
    const std::string folder = fs::path(entry.name).parent_path().string();
    if (!folder.empty() && !MakeFolderBelow(staging, folder, nullptr)) {
      fail(nullptr, kInstallFolderFailed);
      return;
    }
    RecordFile file{entry.name, {}, entry.mode};
    bool read_failed = false;
    if (!WriteEntryFile(zip, entry, staging + "/" + entry.name, &file.sha256, &read_failed)) {
      fail(nullptr, read_failed ? kInstallLoadFailed : kInstallWriteFailed);
      return;
    }
    record.files.push_back(std::move(file));
    // Counts entries, not files: a folder at index 0 and a file at index 1 report 2.
    value = static_cast<int>(entry.index) + 1;
    progress(value, total);
  }

  // All are in: into place, each replaced file kept aside until the end.
  Undo undo;
  // Takes in the ancestors as well: "lib/a/b" adds "lib/a/b", "lib/a" and "lib", so the record can
  // name them all for removal.
  std::set<std::string> folders;
  for (const Entry& entry : entries) {
    std::string folder = entry.folder ? entry.name : fs::path(entry.name).parent_path().string();
    for (; !folder.empty(); folder = fs::path(folder).parent_path().string()) {
      folders.insert(folder);
    }
  }
  for (const std::string& folder : folders) {
    std::vector<std::string> made;
    const bool ok = MakeFolderBelow(dir, folder, &made);
    // Handed over before |ok| is looked at, so that a half-made path is undone too.
    for (std::string& path : made) undo.FolderMade(std::move(path));
    if (!ok) {
      fail(&undo, kInstallFolderFailed);
      return;
    }
  }
  for (const RecordFile& file : record.files) {
    const std::string target = dir + file.path;
    std::string backup;
    struct stat st {};
    // A link at the target is moved aside itself; the file it points to is not touched.
    if (::lstat(target.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) {
        fail(&undo, kInstallWriteFailed);
        return;
      }
      const std::string folder = fs::path(file.path).parent_path().string();
      backup = aside + "/" + file.path;
      if ((!folder.empty() && !MakeFolderBelow(aside, folder, nullptr)) ||
          ::rename(target.c_str(), backup.c_str()) != 0) {
        fail(&undo, kInstallWriteFailed);
        return;
      }
    }
    if (::rename((staging + "/" + file.path).c_str(), target.c_str()) != 0) {
      // This file is not yet known to |undo|, so its backup is put back here.
      if (!backup.empty()) ::rename(backup.c_str(), target.c_str());
      fail(&undo, kInstallWriteFailed);
      return;
    }
    undo.FilePlaced(target, backup);
  }

  auto write_text = [&](const std::string& path, const std::string& text, unsigned mode) {
    std::optional<std::string> before;
    // The old text must be read before the write replaces it; it becomes the rollback's copy.
    if (!ReadWhole(path, &before)) return false;
    MakeFolders(fs::path(path).parent_path().string(), &made_outside);
    if (!WriteFileAside(path, text, mode)) return false;
    undo.TextWritten(path, std::move(before), mode);
    record.integration.push_back(path);
    return true;
  };

  if (start_menu) {
    step("正在添加到开始菜单...");
    const std::string apps = paths.applications_dir();
    bool written =
        write_text(apps + "zettrapad.desktop", MainDesktopEntry(info, dir), 0644) &&
        write_text(apps + "zettrapad-uninstall.desktop", UninstallDesktopEntry(info, dir), 0644) &&
        write_text(apps + "zettrapad-website.desktop", WebsiteDesktopEntry(info), 0644);
    // Each size the payload holds, so that no desktop scales one that blurs.
    for (const std::string& file : ThemeIconFiles()) {
      // Read from the installed files, which are in place by now. A size that is missing or
      // unreadable is skipped and does not fail the install.
      std::optional<std::string> icon;
      if (!written) break;
      if (!ReadWhole(dir + info.icon_folder + file, &icon)) icon.reset();
      if (icon) written = write_text(paths.icons_dir() + file, *icon, 0644);
    }
    if (!written) {
      fail(&undo, kInstallWriteFailed);
      return;
    }
  }
  // Added with or without the menu entries, so the progress runs the same way for either choice.
  value += 10;
  progress(value, total);
  if (desktop_shortcut) {
    step("正在生成快捷方式...");
    if (!write_text(paths.desktop_dir + "zettrapad.desktop", MainDesktopEntry(info, dir), 0755)) {
      fail(&undo, kInstallWriteFailed);
      return;
    }
  }
  wait();
  value += 10;
  progress(value, total);

  step("正在写入自启动项和安装记录...");
  const std::string program = dir + info.main_program;
  if (autorun) {
    std::optional<std::string> before;
    const std::string path = paths.autostart_path();
    MakeFolders(fs::path(path).parent_path().string(), &made_outside);
    if (!ReadWhole(path, &before) || !WriteAutostartEntry(path, program)) {
      fail(&undo, kInstallWriteFailed);
      return;
    }
    undo.TextWritten(path, std::move(before), 0644);
    record.autostart = true;
  }
  InstallRecord earlier;
  // Must be read before WriteUninstallEntry below replaces the record at the same path.
  const bool has_earlier = ReadUninstallEntry(paths.record_path(), &earlier);
  record.display_name = info.display_name;
  record.display_version = info.version;
  record.publisher = info.publisher;
  record.help_link = info.website_url;
  record.install_location = dir.substr(0, dir.size() - 1);
  record.display_icon = program;
  record.uninstall_string = dir + info.uninstaller;
  record.estimated_size_kb = info.estimated_size_kb;
  std::vector<std::string> ordered(folders.begin(), folders.end());
  // More slashes means deeper, so "a/b/c" comes before "a/b" and "a", and each folder can be empty
  // when its turn comes.
  std::stable_sort(ordered.begin(), ordered.end(), [](const std::string& a, const std::string& b) {
    return std::count(a.begin(), a.end(), '/') > std::count(b.begin(), b.end(), '/');
  });
  record.folders = ordered;
  MakeFolders(fs::path(paths.record_path()).parent_path().string(), &made_outside);
  // What an earlier run made stays made by the installer.
  std::set<std::string> made(made_outside.begin(), made_outside.end());
  // A repeated install finds these folders present and does not list them as made; without the
  // merge the new record would forget them.
  if (has_earlier) made.insert(earlier.made_folders.begin(), earlier.made_folders.end());
  record.made_folders.assign(made.begin(), made.end());
  std::stable_sort(record.made_folders.begin(), record.made_folders.end(),
                   [](const std::string& a, const std::string& b) {
                     return std::count(a.begin(), a.end(), '/') >
                            std::count(b.begin(), b.end(), '/');
                   });
  // The last step that can fail the run. The backups are deleted right after it, so from there on
  // there is no way back.
  if (!WriteUninstallEntry(paths.record_path(), record)) {
    fail(&undo, kInstallWriteFailed);
    return;
  }
  RemoveTree(staging);
  RemoveTree(aside);

  // The earlier installation in another folder goes last, by its record,
  // also where it lies inside the new folder; no file of the new one goes.
  const std::string earlier_dir = has_earlier ? CanonicalFolder(earlier.install_location) : "";
  // Device and inode count as well as the text, so an update in place through another mount of the
  // folder is not taken for a move.
  if (has_earlier && !IsSameFolder(earlier_dir, dir)) {
    step("发现更换了安装目录，正在删除之前的版本...");
    wait();
    // Passing the new record as |keep| protects the new files when one folder lies inside the
    // other.
    RemoveRecordedFiles(earlier, &record, nullptr);
    wait();
    step("正在删除开始菜单项...");
    step("正在删除快捷方式...");
    // A path from the earlier record is deleted only if it is one this task writes and was not
    // written in this run. An old desktop shortcut thus goes when none was asked for now.
    const std::set<std::string> ours(record.integration.begin(), record.integration.end());
    std::set<std::string> known = {paths.applications_dir() + "zettrapad.desktop",
                                   paths.applications_dir() + "zettrapad-uninstall.desktop",
                                   paths.applications_dir() + "zettrapad-website.desktop",
                                   paths.desktop_dir + "zettrapad.desktop"};
    for (const std::string& icon : paths.icon_paths()) known.insert(icon);
    for (const std::string& path : earlier.integration) {
      if (known.count(path) && !ours.count(path)) ::unlink(path.c_str());
    }
    wait();
    // With autorun on, the entry was already rewritten. If the new folder lies inside the earlier
    // one, an entry for the new program matches both folders, and the second check keeps it.
    step("正在删除之前的自启动项...");
    // An entry for the earlier program, the installer's or the settings', would start nothing.
    if (!autorun && AutostartStartsFrom(paths.autostart_path(), earlier_dir) &&
        !AutostartStartsFrom(paths.autostart_path(), dir)) {
      ::unlink(paths.autostart_path().c_str());
    }
    wait();
  }
  // Fills the bar whatever was counted before; a payload ending in folder entries, for instance,
  // leaves |value| lower.
  progress(total, total);
  done(true, kInstallSucceeded);
}

}  // namespace zettrapad::setup
