/*
 * Runs the real install and uninstall tasks against small zip payloads built in memory, inside a
 * temporary home, and compares what is on disk with what was there before. The fixture's Install
 * and Uninstall set up a task, run it to its end and return the reports it made. They are tied
 * together by the record file: Install leaves it, and Uninstall reads it to know what to remove.
 * Tests that loop over cases replace the fixture's home, so that no case sees the files of
 * another.
 */
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "setup/install/install_task.h"
#include "setup/uninstall/uninstall_task.h"
#include "src/core/desktop_entry.h"
#include "tests/setup/setup_test_util.h"

namespace zettrapad::setup {
namespace {

namespace fs = std::filesystem;
using testing::MakeZip;
using testing::ReadText;
using testing::WriteText;
using testing::ZipItem;

// The one icon size these payloads hold.
const std::string kIcon = "hicolor/32x32/apps/zettrapad.png";

// Nine entries: five folders and four files. The version is part of each file's content, so a test
// can tell which installation a file came from. The folders below share/zettrapad/ that lead to
// the icon have no entries of their own, so the installer has to make them from the file's name.
std::vector<ZipItem> PayloadItems(const std::string& version) {
  return {
      {"bin/", "", 0755},
      {"bin/zettrapad", "#!/bin/sh\necho " + version + "\n", 0755},
      {"lib/", "", 0755},
      {"lib/zettrapad/", "", 0755},
      {"lib/zettrapad/uninstall", "uninstaller " + version, 0755},
      {"lib/zettrapad/libsimple.so", "tokenizer " + version, 0644},
      {"share/", "", 0755},
      {"share/zettrapad/", "", 0755},
      {"share/zettrapad/icons/" + kIcon, "png " + version, 0644},
  };
}

// What one run reported, in the order it came; done_calls shows whether the end was reported
// exactly once.
struct Reports {
  std::vector<std::string> steps;
  std::vector<std::pair<int, int>> progress;
  int done_calls = 0;
  bool ok = false;
  std::string message;
};

// The callbacks keep the bare pointer, so the reports must outlive the task's run. Install and
// Uninstall declare them before the task for that reason.
void Record(SetupTaskReports& task, Reports* reports) {
  task.on_step = [reports](const std::string& text) { reports->steps.push_back(text); };
  task.on_progress = [reports](int done, int total) {
    reports->progress.emplace_back(done, total);
  };
  task.on_done = [reports](bool ok, const std::string& message) {
    ++reports->done_calls;
    reports->ok = ok;
    reports->message = message;
  };
}

class SetupTasksTest : public ::testing::Test {
 protected:
  // An empty digest stands for the payload's own. A test passes another one to play a payload
  // damaged after its digest was taken.
  Reports Install(const std::string& dir, const std::string& payload,
                  const std::string& digest = {}, bool autorun = true) {
    Reports reports;
    InstallTask task;
    task.install_dir = dir;
    task.autorun = autorun;
    task.paths = home_->paths();
    task.info = MakeSetupProductInfo();
    // The task gets a pointer, not a copy, so the payload must live until Run returns. A temporary
    // from MakeZip in the call does, as it lasts to the end of the full expression.
    task.payload = &payload;
    task.payload_sha256 = digest.empty() ? Sha256Hex(payload) : digest;
    Record(task, &reports);
    task.Run();
    return reports;
  }
  Reports Uninstall(bool keep_user_data) {
    Reports reports;
    UninstallTask task;
    // Not an ASSERT, which needs a function returning void. If the record cannot be read, the test
    // is marked failed and the run goes on with what the task holds.
    EXPECT_TRUE(ReadUninstallEntry(home_->paths().record_path(), &task.record));
    task.keep_user_data = keep_user_data;
    task.paths = home_->paths();
    Record(task, &reports);
    task.Run();
    return reports;
  }
  std::string Dir(const std::string& name) { return home_->root() + name; }
  const SetupPaths& paths() const { return home_->paths(); }

  // A pointer, so that a test can put a fresh home in its place for each case. Paths taken from
  // the earlier home must be taken again after that.
  std::unique_ptr<testing::SetupHome> home_ = std::make_unique<testing::SetupHome>();
};

// What a desktop reader makes of an entry's Exec line.
std::vector<std::string> ExecArguments(const std::string& entry_text) {
  // Undoes the two layers of quoting in the order a desktop does: the key file's escapes first,
  // then the shell-like quotes. The result is empty when either step fails.
  std::vector<std::string> out;
  GKeyFile* file = g_key_file_new();
  if (g_key_file_load_from_data(file, entry_text.c_str(), entry_text.size(), G_KEY_FILE_NONE,
                                nullptr)) {
    gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    gchar** argv = nullptr;
    if (exec && g_shell_parse_argv(exec, nullptr, &argv, nullptr)) {
      for (gchar** a = argv; *a; ++a) out.emplace_back(*a);
      g_strfreev(argv);
    }
    g_free(exec);
  }
  g_key_file_free(file);
  return out;
}

// Every path below |root| (links not followed) with its kind, mode and
// content or link target.
std::map<std::string, std::string> Tree(const std::string& root) {
  std::map<std::string, std::string> out;
  std::error_code error;
  // With the error code nothing is thrown: a root that is missing gives an empty map, just as an
  // empty folder does. An error on the way ends the walk.
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::path path = it->path();
    const fs::file_status st = fs::symlink_status(path);
    // The mode is written in decimal, so a folder of mode 0755 reads "493 folder". Times are not
    // part of it, so a file written again with the same bytes and mode compares equal.
    std::string what = std::to_string(static_cast<int>(st.permissions() & fs::perms::mask)) + " ";
    if (fs::is_symlink(st)) {
      what += "link " + fs::read_symlink(path).string();
    } else if (fs::is_directory(st)) {
      what += "folder";
    } else {
      what += "file " + ReadText(path.string());
    }
    out[fs::relative(path, root).string()] = what;
  }
  return out;
}

// What the installed program prints when started.
std::string RunProgram(const std::string& program) {
  // The single quotes keep blanks and $ in the path from the shell. Error output is read too, so a
  // program that cannot start yields a message that differs from the expected version.
  FILE* pipe = popen(("'" + program + "' 2>&1").c_str(), "r");
  if (!pipe) return "<not started>";
  std::string out;
  char buffer[256];
  for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

TEST_F(SetupTasksTest, InstallPutsThePayloadAndItsIntegrationInPlace) {
  const std::vector<ZipItem> items = PayloadItems("1");
  const std::string payload = MakeZip(items);
  const std::string dir = Dir("My Apps $x/zettrapad/");
  const Reports r = Install(dir, payload);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.message, "安装成功");
  EXPECT_EQ(r.done_calls, 1);
  EXPECT_EQ(r.steps,
            (std::vector<std::string>{"正在写入文件...", "正在添加到开始菜单...",
                                      "正在生成快捷方式...", "正在写入自启动项和安装记录..."}));
  // Three later steps of 10 each follow the payload's entries: 9 + 30 = 39.
  const int total = static_cast<int>(items.size()) + 30;
  std::vector<std::pair<int, int>> expected_progress;
  for (size_t i = 0; i < items.size(); ++i) {
    // Folder entries count towards the position but report nothing themselves, so the four files
    // report 2, 5, 6 and 9 of 39. The steps after them report 19, 29 and 39.
    if (items[i].name.back() != '/') expected_progress.emplace_back(static_cast<int>(i) + 1, total);
  }
  expected_progress.emplace_back(9 + 10, total);
  expected_progress.emplace_back(9 + 20, total);
  expected_progress.emplace_back(total, total);
  EXPECT_EQ(r.progress, expected_progress);

  InstallRecord record;
  ASSERT_TRUE(ReadUninstallEntry(paths().record_path(), &record));
  // The record keeps the folder without its trailing slash.
  EXPECT_EQ(record.install_location + "/", dir);
  EXPECT_EQ(record.display_icon, dir + "bin/zettrapad");
  EXPECT_EQ(record.uninstall_string, dir + "lib/zettrapad/uninstall");
  EXPECT_EQ(record.display_version, "8.0.5");
  std::vector<std::string> recorded;
  for (const RecordFile& file : record.files) recorded.push_back(file.path);
  std::vector<std::string> payload_files;
  for (const ZipItem& item : items) {
    if (item.name.back() == '/') continue;
    payload_files.push_back(item.name);
    SCOPED_TRACE(item.name);
    EXPECT_EQ(ReadText(dir + item.name), item.data);
    EXPECT_EQ(fs::status(dir + item.name).permissions() & fs::perms::mask,
              static_cast<fs::perms>(item.mode));
    EXPECT_EQ(Sha256OfFile(dir + item.name), Sha256Hex(item.data));
  }
  EXPECT_EQ(recorded, payload_files);
  // Deepest first, so that each folder is already rid of its subfolders when its turn comes. The
  // first four are the icon's folders the payload has no entries for; with the five it names they
  // make nine.
  EXPECT_EQ(record.folders,
            (std::vector<std::string>{"share/zettrapad/icons/hicolor/32x32/apps",
                                      "share/zettrapad/icons/hicolor/32x32",
                                      "share/zettrapad/icons/hicolor", "share/zettrapad/icons",
                                      "lib/zettrapad", "share/zettrapad", "bin", "lib", "share"}));
  const std::string apps = paths().applications_dir();
  EXPECT_EQ(
      record.integration,
      (std::vector<std::string>{apps + "zettrapad.desktop", apps + "zettrapad-uninstall.desktop",
                                apps + "zettrapad-website.desktop", paths().icons_dir() + kIcon,
                                paths().desktop_dir + "zettrapad.desktop"}));
  // The autostart entry is kept as this flag and is not among the integration paths above.
  EXPECT_TRUE(record.autostart);

  // The exact lines, and what a desktop makes of them.
  const std::string main_entry = ReadText(apps + "zettrapad.desktop");
  // The file holds two backslashes before the $. The key file reader makes one of them, leaving \$
  // inside the double quotes, and the shell parser turns that into the plain $ of the folder's
  // name.
  EXPECT_EQ(main_entry,
            "[Desktop Entry]\nVersion=1.0\nType=Application\nName=ZettraPad\n"
            "Exec=\"" +
                Dir("My Apps \\\\$x/zettrapad/bin/zettrapad") +
                "\"\n"
                "Icon=zettrapad\nTerminal=false\nCategories=Office;Utility;\n");
  EXPECT_EQ(ExecArguments(main_entry), (std::vector<std::string>{dir + "bin/zettrapad"}));
  EXPECT_EQ(ExecArguments(ReadText(apps + "zettrapad-uninstall.desktop")),
            (std::vector<std::string>{dir + "lib/zettrapad/uninstall"}));
  EXPECT_NE(ReadText(apps + "zettrapad-uninstall.desktop").find("\nName=卸载ZettraPad\n"),
            std::string::npos);
  EXPECT_EQ(ReadText(apps + "zettrapad-website.desktop"),
            "[Desktop Entry]\nVersion=1.0\nType=Link\nName=ZettraPad首页\nURL=" +
                MakeSetupProductInfo().website_url + "\nIcon=text-html\n");
  EXPECT_EQ(ReadText(paths().desktop_dir + "zettrapad.desktop"), main_entry);
  // The copy on the desktop is executable, as some desktops start a launcher from there only then.
  EXPECT_EQ(fs::status(paths().desktop_dir + "zettrapad.desktop").permissions() & fs::perms::mask,
            static_cast<fs::perms>(0755));
  EXPECT_EQ(ReadText(paths().icons_dir() + kIcon), "png 1");
  EXPECT_EQ(ExecArguments(ReadText(paths().autostart_path())),
            (std::vector<std::string>{dir + "bin/zettrapad"}));
  // Nothing of the staging is left beside the folder.
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator(Dir("My Apps $x"))) {
    beside.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(beside, (std::vector<std::string>{"zettrapad"}));
}

TEST_F(SetupTasksTest, AnEarlierInstallationElsewhereGoesAfterTheNewOneIsIn) {
  const std::string old_dir = Dir("old/zettrapad/");
  ASSERT_TRUE(Install(old_dir, MakeZip(PayloadItems("1"))).ok);
  // A file the record does not know, in a folder it does.
  WriteText(old_dir + "share/zettrapad/my notes.txt", "mine");
  const std::string new_dir = Dir("new/zettrapad/");
  const Reports r = Install(new_dir, MakeZip(PayloadItems("2")), {}, false);
  ASSERT_TRUE(r.ok) << r.message;
  // The first four steps are a plain install, the other four the removal of the old one. In this
  // order a new installation that fails would still leave the old one in place.
  EXPECT_EQ(r.steps,
            (std::vector<std::string>{
                "正在写入文件...", "正在添加到开始菜单...", "正在生成快捷方式...",
                "正在写入自启动项和安装记录...", "发现更换了安装目录，正在删除之前的版本...",
                "正在删除开始菜单项...", "正在删除快捷方式...", "正在删除之前的自启动项..."}));
  EXPECT_EQ(ReadText(new_dir + "bin/zettrapad"), "#!/bin/sh\necho 2\n");
  EXPECT_FALSE(fs::exists(old_dir + "bin"));
  EXPECT_FALSE(fs::exists(old_dir + "lib"));
  // The user's file keeps its folders alive, while bin and lib, which hold nothing else, are gone.
  EXPECT_EQ(ReadText(old_dir + "share/zettrapad/my notes.txt"), "mine");
  std::string location;
  ASSERT_TRUE(ReadInstalledLocation(paths().record_path(), &location));
  EXPECT_EQ(location + "/", new_dir);
  // The menu entry names the new program; the old autostart entry went with
  // its program, as autostart was not asked for this time.
  EXPECT_EQ(ExecArguments(ReadText(paths().applications_dir() + "zettrapad.desktop")),
            (std::vector<std::string>{new_dir + "bin/zettrapad"}));
  EXPECT_FALSE(fs::exists(paths().autostart_path()));
}

// The folder of an installation under another spelling is the same folder:
// a second install neither removes it as an earlier one nor changes anything.
TEST_F(SetupTasksTest, ReinstallUnderAnotherSpellingKeepsTheInstallation) {
  const std::string payload = MakeZip(PayloadItems("1"));
  // The spelling is a function because it depends on the root, which is new for each case.
  const struct {
    const char* name;
    std::string (*spelling)(const std::string& root);
  } cases[] = {
      {"plain", [](const std::string& root) { return root + "apps/zettrapad/"; }},
      {"linked parent", [](const std::string& root) { return root + "linked/zettrapad/"; }},
      {"doubled slash", [](const std::string& root) { return root + "apps//zettrapad/"; }},
      {"trailing slashes", [](const std::string& root) { return root + "apps/zettrapad//"; }},
      {"no trailing slash", [](const std::string& root) { return root + "apps/zettrapad"; }},
      {"dot and dot-dot", [](const std::string& root) { return root + "apps/./x/../zettrapad/"; }},
      {"relative",
       [](const std::string& root) {
         // Relative to the test's working folder, which the task, running in the same process,
         // shares.
         return fs::relative(root + "apps", fs::current_path()).string() + "/zettrapad/";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    home_ = std::make_unique<testing::SetupHome>();
    // The folder x has to exist for the spelling with ./x/../ to resolve.
    fs::create_directories(Dir("apps/x"));
    fs::create_directory_symlink(Dir("apps"), Dir("linked"));
    const std::string plain = Dir("apps/zettrapad/");
    const std::string other = c.spelling(home_->root());
    std::map<std::string, std::string> first;
    int run = 0;
    // The order tries both directions: the plain spelling over the other one, then the other over
    // the plain.
    for (const std::string& dir : {other, plain, other}) {
      SCOPED_TRACE(dir);
      const Reports r = Install(dir, payload);
      ASSERT_TRUE(r.ok) << r.message;
      EXPECT_EQ(r.steps.size(), 4u);  // no removal of an earlier installation
      InstallRecord record;
      ASSERT_TRUE(ReadUninstallEntry(paths().record_path(), &record));
      // Whatever spelling was asked for, the record holds the canonical path, the same for all of
      // them.
      EXPECT_EQ(record.install_location, fs::canonical(plain).string());
      EXPECT_EQ(RunProgram(plain + "bin/zettrapad"), "1\n");
      if (run++ == 0) {
        first = Tree(home_->root());
        // Makes sure the snapshot really holds the installation; two empty maps would compare
        // equal as well.
        EXPECT_EQ(first.count("apps/zettrapad/lib/zettrapad/uninstall"), 1u);
      } else {
        EXPECT_EQ(Tree(home_->root()), first);
      }
    }
  }
}

// An earlier installation inside the new folder, or around it, goes by its
// digests; no file or folder of the new one goes with it, even one the
// earlier record names with the same digest.
TEST_F(SetupTasksTest, AnEarlierInstallationInsideOrAroundTheNewFolderGoesAndTheNewOneStays) {
  const std::string payload = MakeZip(PayloadItems("1"));
  const struct {
    const char* name;
    const char* earlier;  // below the root
    const char* now;
  } cases[] = {
      {"earlier inside", "x/inner/", "x/"},
      {"earlier around", "x/", "x/inner/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    home_ = std::make_unique<testing::SetupHome>();
    ASSERT_TRUE(Install(Dir(c.earlier), payload).ok);
    const Reports r = Install(Dir(c.now), payload);
    ASSERT_TRUE(r.ok) << r.message;
    // Four steps to install and four to remove the earlier one.
    EXPECT_EQ(r.steps.size(), 8u);  // the earlier installation was removed
    const bool earlier_inside = std::string(c.now) == "x/";
    // Folder entries are checked as well as files, so the earlier installation's bin, lib and
    // share must be gone too, not just emptied.
    for (const ZipItem& item : PayloadItems("1")) {
      EXPECT_TRUE(fs::exists(Dir(c.now) + item.name)) << item.name;
      EXPECT_FALSE(fs::exists(Dir(c.earlier) + item.name)) << item.name;
    }
    // Around the new folder, the earlier folder is the new one's parent.
    EXPECT_EQ(fs::exists(Dir(c.earlier)), !earlier_inside);
    EXPECT_EQ(RunProgram(Dir(c.now) + "bin/zettrapad"), "1\n");
    // Nothing is left behind once the new one is uninstalled.
    ASSERT_TRUE(Uninstall(true).ok);
    // Holds whether x itself is gone or is left as an empty folder, since Tree gives an empty map
    // for both.
    EXPECT_TRUE(Tree(Dir("x")).empty());
  }

  // A record whose files are the new installation's own, by path and digest.
  home_ = std::make_unique<testing::SetupHome>();
  const std::string dir = Dir("y/");
  ASSERT_TRUE(Install(dir, payload).ok);
  InstallRecord installed;
  ASSERT_TRUE(ReadUninstallEntry(paths().record_path(), &installed));
  InstallRecord earlier = installed;
  earlier.install_location = fs::canonical(dir + "lib").string();
  // Below y/lib, the name zettrapad/uninstall is the very file the new installation in y/ calls
  // lib/zettrapad/uninstall, and the digest matches too. A removal that went by the digest alone
  // would delete it from the installation just made.
  earlier.files = {{"zettrapad/uninstall", Sha256Hex("uninstaller 1"), 0755},
                   {"zettrapad/libsimple.so", Sha256Hex("tokenizer 1"), 0644}};
  earlier.folders = {"zettrapad"};
  ASSERT_TRUE(WriteUninstallEntry(paths().record_path(), earlier));
  const std::map<std::string, std::string> before = Tree(dir);
  ASSERT_TRUE(Install(dir, payload).ok);
  // Compares contents and modes too, so a file removed or changed with the earlier record would
  // show.
  EXPECT_EQ(Tree(dir), before);
}

TEST_F(SetupTasksTest, ABadPayloadTouchesNothing) {
  const std::string good = MakeZip(PayloadItems("1"));
  std::string flipped = good;
  // One changed bit in the middle; the length stays the same, so the good payload's digest is what
  // gives it away.
  flipped[flipped.size() / 2] ^= 0x20;
  const std::string escaping = MakeZip({{"bin/", "", 0755}, {"bin/../../evil", "x", 0644}});
  const std::string absolute = MakeZip({{"/tmp/evil", "x", 0644}});
  // For a link entry the data is the link's target.
  const std::string linked =
      MakeZip({{"bin/", "", 0755}, {"bin/zettrapad", "/etc/passwd", 0777, true}});
  const struct {
    const char* name;
    std::string payload;
    // The two damaged payloads come with the digest of the good one. The others come with a
    // matching digest, so they have to be refused for what they hold.
    std::string digest;  // empty: the payload's own
  } cases[] = {
      {"flipped byte", flipped, Sha256Hex(good)},
      {"cut short", good.substr(0, good.size() - 40), Sha256Hex(good)},
      {"not a zip", "plain text", ""},
      {"empty", "", ""},
      {"name leaving the folder", escaping, ""},
      {"absolute name", absolute, ""},
      {"link entry", linked, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = Dir(std::string("bad/") + c.name + "/zettrapad/");
    const Reports r = Install(dir, c.payload, c.digest);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "安装失败，无法加载安装资源，建议联系客服");
    EXPECT_EQ(r.done_calls, 1);
    // Not even the parents of the install folder may be left. Taken from that folder,
    // bin/../../evil would also land below bad, so this covers it too.
    EXPECT_FALSE(fs::exists(Dir("bad")));
    EXPECT_FALSE(fs::exists(paths().record_path()));
    EXPECT_FALSE(fs::exists(paths().applications_dir()));
    EXPECT_FALSE(fs::exists(Dir("evil")));
  }
}

TEST_F(SetupTasksTest, ThePayloadIsReadFromBehindTheProgram) {
  const std::string zip = MakeZip(PayloadItems("1"));
  std::string length(8, '\0');
  // The length is eight bytes, lowest first: a zip of 1000 bytes (0x3e8) gives e8 03 and six zero
  // bytes. The eight-letter mark comes after it, so a reader starts with the last 16 bytes of the
  // file and goes back from there by the length.
  for (int i = 0; i < 8; ++i) length[i] = static_cast<char>((zip.size() >> (8 * i)) & 0xff);
  const struct {
    const char* name;
    std::string file;
    bool found;
  } cases[] = {
      {"appended", "ELF program bytes" + zip + length + "ZPPAYLD1", true},
      {"no trailer", "ELF program bytes" + zip, false},
      {"length past the start", zip + std::string(8, '\xff') + "ZPPAYLD1", false},
      {"too short", "ZPPAYLD1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Dir("program");
    WriteText(path, c.file);
    std::string read;
    // The third case claims the largest 64-bit length, which must be refused without wrapping
    // round; the last is 8 bytes long, too short for a length and a mark.
    EXPECT_EQ(ReadAppendedPayload(path, &read), c.found);
    if (c.found) {
      EXPECT_EQ(read, zip);
    }
  }
}

// A full disk, as the file size limit makes it: the run fails with the write
// message and the installation that was there stays whole.
TEST_F(SetupTasksTest, AFullDiskLeavesTheEarlierInstallationWhole) {
  const std::string dir = Dir("apps/zettrapad/");
  ASSERT_TRUE(Install(dir, MakeZip(PayloadItems("1"))).ok);
  std::vector<ZipItem> big = PayloadItems("2");
  // At 64 KiB this is the one file above the 16 KiB limit set below, so the small files can be
  // written before the run fails.
  big.push_back({"share/zettrapad/big.dat", std::string(64 * 1024, 'b'), 0644});
  const std::string payload = MakeZip(big);

  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  // The run gets a process of its own because the limit holds for the whole process, and a lowered
  // hard limit cannot be raised again without privileges.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default the signal ends the process at the first write past the limit. Ignored, it lets
    // the write fail with an error the task can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{16 * 1024, 16 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    const Reports r = Install(dir, payload);
    // The child's memory and test results are lost to the parent, so the outcome goes through the
    // pipe, to which the file size limit does not apply.
    const std::string answer = (r.ok ? "ok:" : "failed:") + r.message;
    (void)!write(pipe_fds[1], answer.data(), answer.size());
    // Leaves without running the destructors of the fixture and the home the child shares with its
    // parent.
    _exit(0);
  }
  // While the parent held this end open, the read loop below would not see the end of the data.
  close(pipe_fds[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof(buffer))) > 0;) answer.append(buffer, n);
  close(pipe_fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(answer, "failed:安装失败，无法写入文件，建议联系客服");
  EXPECT_EQ(ReadText(dir + "bin/zettrapad"), "#!/bin/sh\necho 1\n");
  EXPECT_EQ(ReadText(dir + "share/zettrapad/icons/" + kIcon), "png 1");
  EXPECT_FALSE(fs::exists(dir + "share/zettrapad/big.dat"));
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator(Dir("apps"))) {
    beside.push_back(entry.path().filename().string());
  }
  // No half-written staging folder is left beside the installation.
  EXPECT_EQ(beside, (std::vector<std::string>{"zettrapad"}));
}

// A menu entry or the record that cannot be written fails the run and undoes it.
TEST_F(SetupTasksTest, AnIntegrationFileNotWrittenUndoesTheRun) {
  const struct {
    const char* name;
    std::string blocked;  // made a folder, so the file cannot take its place
    bool earlier;
  } cases[] = {
      {"menu entry, fresh", "applications/zettrapad-website.desktop", false},
      {"record, over an earlier one", "record", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    home_ = std::make_unique<testing::SetupHome>();  // each case in a home of its own
    const std::string dir = Dir("apps/zettrapad/");
    if (c.earlier) {
      ASSERT_TRUE(Install(dir, MakeZip(PayloadItems("1"))).ok);
      // The earlier install wrote the record as a file, which must go before a folder can take its
      // name.
      fs::remove(paths().record_path());
      fs::create_directories(paths().record_path());
    } else {
      // This also makes the applications folder, so the checks below look for the entries and not
      // for the folder.
      fs::create_directories(paths().data_home + c.blocked);
    }
    const Reports r = Install(dir, MakeZip(PayloadItems("2")));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "安装失败，无法写入文件，建议联系客服");
    if (c.earlier) {
      // The failed run brought version 2, so version 1 here shows that the old files are whole
      // again, in the install folder and in the icon theme.
      EXPECT_EQ(ReadText(dir + "bin/zettrapad"), "#!/bin/sh\necho 1\n");
      EXPECT_EQ(ReadText(paths().icons_dir() + kIcon), "png 1");
      EXPECT_TRUE(fs::exists(paths().applications_dir() + "zettrapad.desktop"));
    } else {
      EXPECT_FALSE(fs::exists(dir + "bin"));
      // The blocked entry comes after this one in the record's order, so this one may already have
      // been written and has to be taken back.
      EXPECT_FALSE(fs::exists(paths().applications_dir() + "zettrapad.desktop"));
      EXPECT_FALSE(fs::exists(paths().desktop_dir + "zettrapad.desktop"));
      EXPECT_FALSE(fs::exists(paths().autostart_path()));
    }
  }
}

TEST_F(SetupTasksTest, UninstallRemovesExactlyTheRecordsFiles) {
  const std::string dir = Dir("apps/zettrapad/");
  ASSERT_TRUE(Install(dir, MakeZip(PayloadItems("1"))).ok);
  // Two files that must stay: one the record does not name, and one it names whose content no
  // longer matches the recorded digest.
  WriteText(dir + "lib/zettrapad/foreign.txt", "not ours");
  WriteText(dir + "share/zettrapad/icons/" + kIcon, "changed by the user");
  WriteText(paths().data_root() + "data/00000000000000000000000000000000.db", "notes");
  WriteText(paths().config_folder() + "protected.ini", "[secrets]\ndb_cipher_key = k\n");

  const Reports r = Uninstall(true);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.message, "卸载成功");
  // What each step removes as Linux keeps it: the menu's entries, the
  // desktop's, the autostart entry with the installation's record.
  EXPECT_EQ(r.steps,
            (std::vector<std::string>{"正在卸载软件...", "正在删除开始菜单项...",
                                      "正在删除快捷方式...", "正在删除自启动项和安装记录..."}));
  // The count reaches its total although the changed icon and the folders above the kept files
  // stay.
  EXPECT_EQ(r.progress.back(), std::make_pair(13, 13));  // 4 files and 9 folders
  EXPECT_FALSE(fs::exists(dir + "bin"));
  EXPECT_FALSE(fs::exists(dir + "lib/zettrapad/uninstall"));
  EXPECT_EQ(ReadText(dir + "lib/zettrapad/foreign.txt"), "not ours");
  EXPECT_EQ(ReadText(dir + "share/zettrapad/icons/" + kIcon), "changed by the user");
  EXPECT_EQ(ReadText(paths().data_root() + "data/00000000000000000000000000000000.db"), "notes");
  EXPECT_TRUE(fs::exists(paths().config_folder() + "protected.ini"));
  // The icon in the user's theme goes although its changed counterpart in the install folder
  // stays.
  for (const std::string& path :
       {paths().applications_dir() + "zettrapad.desktop", paths().desktop_dir + "zettrapad.desktop",
        paths().icons_dir() + kIcon, paths().autostart_path(), paths().record_path()}) {
    EXPECT_FALSE(fs::exists(path)) << path;
  }
  // A second run finds nothing installed.
  std::string location;
  EXPECT_FALSE(ReadInstalledLocation(paths().record_path(), &location));
}

// The settings write the autostart entry for the running program (its
// canonical path); the uninstaller removes it as well as the installer's, and
// what the program and the installer left beside the kept notes.
TEST_F(SetupTasksTest, UninstallRemovesTheSettingsAutostartTheStateFolderAndTheLock) {
  const struct {
    const char* name;
    bool ours;
  } cases[] = {{"this installation's", true}, {"another program's", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    home_ = std::make_unique<testing::SetupHome>();
    const std::string apps = Dir("My \"Apps\" $x `y` \\z");  // every quoted character
    fs::create_directories(apps);
    // Installing through a link makes the asked-for path differ from the canonical one that the
    // entry below names.
    fs::create_directory_symlink(apps, Dir("linked"));
    const std::string dir = Dir("linked/zettrapad/");
    // Without autorun the installer writes no entry, so the one tested is the one written below.
    ASSERT_TRUE(Install(dir, MakeZip(PayloadItems("1")), {}, /*autorun=*/false).ok);
    ASSERT_FALSE(fs::exists(paths().autostart_path()));
    // The other program has the same file name in another folder, so the entry has to be matched
    // by its whole path.
    const std::string program =
        c.ours ? fs::canonical(dir + "bin/zettrapad").string() : Dir("other/bin/zettrapad");
    ASSERT_TRUE(WriteAutostartEntry(paths().autostart_path(), program));
    // The lock file earlier versions of the program left after their run.
    WriteText(paths().data_home + "ZettraPad.lock", "");
    const std::string notes = paths().data_root() + "data/00000000000000000000000000000000.db";
    const std::string ini = paths().config_folder() + "protected.ini";
    WriteText(notes, "notes");
    WriteText(ini, "[secrets]\ndb_cipher_key = k\n");

    ASSERT_TRUE(Uninstall(true).ok);
    EXPECT_EQ(fs::exists(paths().autostart_path()), !c.ours);
    EXPECT_FALSE(fs::exists(paths().state_home + "zettrapad"));
    EXPECT_FALSE(fs::exists(paths().data_home + "ZettraPad.lock"));
    // Looks at the real folder behind the link, not at the link.
    EXPECT_FALSE(fs::exists(apps + "/zettrapad"));
    EXPECT_EQ(ReadText(notes), "notes");
    EXPECT_EQ(ReadText(ini), "[secrets]\ndb_cipher_key = k\n");
  }
}

// The folders the installer and the program made go when they are empty;
// one that holds something else stays with it.
TEST_F(SetupTasksTest, UninstallRemovesTheEmptyFoldersTheInstallerMade) {
  const struct {
    const char* name;
    const char* other;          // below the home, "" for nothing
    bool there_before = false;  // the three folders, empty, the user's own
  } cases[] = {
      {"nothing else", ""},
      {"another autostart entry", ".config/autostart/other.desktop"},
      {"another icon", ".local/share/icons/hicolor/32x32/apps/other.png"},
      {"another icon size", ".local/share/icons/hicolor/48x48/apps/other.png"},
      {"another program's state", ".local/state/other/state.json"},
      {"the user's own empty folders", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    home_ = std::make_unique<testing::SetupHome>();
    // Made by the installer or the program when missing, so they go with the uninstall unless they
    // were there before or hold something else.
    const std::vector<std::string> three = {paths().config_home + "autostart",
                                            paths().data_home + "icons", paths().state_home};
    if (c.there_before) {
      for (const std::string& folder : three) fs::create_directories(folder);
    }
    ASSERT_TRUE(Install(Dir("apps/zettrapad/"), MakeZip(PayloadItems("1"))).ok);
    // Shows that the install did use these folders; otherwise their absence later would prove
    // nothing.
    ASSERT_TRUE(fs::exists(paths().autostart_path()));
    ASSERT_TRUE(fs::exists(paths().icons_dir() + kIcon));
    const std::string other = std::string(c.other).empty() ? "" : paths().home + c.other;
    if (!other.empty()) WriteText(other, "theirs");
    ASSERT_TRUE(Uninstall(true).ok);
    // What stays: the folders the test's home began with, and the other file's.
    std::vector<std::string> left;
    for (const auto& [path, what] : Tree(paths().home)) {
      // Folders are left out here, as the loop below checks those that matter; what remains must
      // be the other program's file or nothing.
      if (what.find("folder") == std::string::npos) left.push_back(path);
    }
    EXPECT_EQ(left, other.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.other});
    for (const std::string& folder : three) {
      // For the other icon size this is true of the icons folder alone, so that one stays while
      // autostart and the state folder go.
      const bool holds_other = !other.empty() && IsSameOrWithin(other, folder);
      EXPECT_EQ(fs::exists(folder), holds_other || c.there_before) << folder;
    }
    // The standard folders themselves stay in each case, even when nothing is left in them.
    EXPECT_TRUE(fs::exists(paths().data_home));
    EXPECT_TRUE(fs::exists(paths().config_home));
  }
}

// The installation's parent, the menu folder and the desktop folder the
// installer had to make go with the uninstall, also after a second install
// found them made; the ones that were there before, or that hold something
// else now, stay.
TEST_F(SetupTasksTest, UninstallRemovesTheFoldersOutsideTheInstallationItMade) {
  const struct {
    const char* name;
    bool there_before;
    int installs;
    const char* other;  // below the home, "" for nothing
  } cases[] = {
      {"made by one install", false, 1, ""},
      {"made by the first of two", false, 2, ""},
      {"there before", true, 1, ""},
      {"another program's menu entry", false, 1, ".local/share/applications/other.desktop"},
      {"another file on the desktop", false, 1, "Desktop/notes.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    home_ = std::make_unique<testing::SetupHome>();
    const std::string opt = paths().home + ".local/opt";
    const std::vector<std::string> folders = {opt, paths().applications_dir(), paths().desktop_dir};
    if (c.there_before) {
      for (const std::string& folder : folders) fs::create_directories(folder);
    }
    for (int i = 0; i < c.installs; ++i) {
      // The second install finds the folders there already, so the knowledge that the first one
      // made them has to survive its record being written again.
      ASSERT_TRUE(Install(opt + "/zettrapad/", MakeZip(PayloadItems("1"))).ok);
    }
    ASSERT_TRUE(fs::exists(paths().desktop_dir + "zettrapad.desktop"));
    const std::string other = std::string(c.other).empty() ? "" : paths().home + c.other;
    if (!other.empty()) WriteText(other, "theirs");
    ASSERT_TRUE(Uninstall(true).ok);
    EXPECT_FALSE(fs::exists(opt + "/zettrapad"));
    for (const std::string& folder : folders) {
      const bool holds_other = !other.empty() && IsSameOrWithin(other, folder);
      // Each folder is judged by itself: a file on the desktop keeps the desktop folder, while the
      // other two still go.
      EXPECT_EQ(fs::exists(folder), c.there_before || holds_other) << folder;
    }
    EXPECT_TRUE(fs::exists(paths().home + ".local"));
    EXPECT_TRUE(fs::exists(paths().data_home));
  }
}

// A folder or file of the installation moved elsewhere and linked back: the
// link goes, what it points at stays whole.
TEST_F(SetupTasksTest, UninstallLeavesWhatALinkBelowTheFolderPointsAt) {
  const char* const cases[] = {"share/zettrapad", "lib", "lib/zettrapad/libsimple.so"};
  for (const std::string moved : cases) {
    SCOPED_TRACE(moved);
    home_ = std::make_unique<testing::SetupHome>();
    const std::string dir = Dir("apps/zettrapad/");
    ASSERT_TRUE(Install(dir, MakeZip(PayloadItems("1"))).ok);
    const std::string outside = Dir("mine/moved");
    fs::create_directories(Dir("mine"));
    fs::rename(dir + moved, outside);
    // Through the link the recorded paths still lead to files with the right digests, so the
    // digest check alone would not protect them.
    fs::create_symlink(outside, dir + moved);
    const auto before = Tree(Dir("mine"));
    // An empty snapshot would make the comparison after the uninstall pass for nothing.
    ASSERT_FALSE(before.empty());

    ASSERT_TRUE(Uninstall(true).ok);
    EXPECT_EQ(Tree(Dir("mine")), before);
    // Asks about the link itself; a plain exists would follow it to its target, which is still
    // there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir + moved)));
    EXPECT_FALSE(fs::exists(dir + "bin"));
  }
}

TEST_F(SetupTasksTest, UninstallLeavesAFileWhereAnInstalledFolderWas) {
  const std::string dir = Dir("apps/zettrapad/");
  ASSERT_TRUE(Install(dir, MakeZip(PayloadItems("1"))).ok);
  fs::remove_all(dir + "share/zettrapad");
  // The record still lists share/zettrapad as a folder and files below it. A removal call that
  // takes files as well as empty folders would delete this file.
  WriteText(dir + "share/zettrapad", "mine");
  ASSERT_TRUE(Uninstall(true).ok);
  EXPECT_EQ(ReadText(dir + "share/zettrapad"), "mine");
  EXPECT_FALSE(fs::exists(dir + "bin"));
}

TEST_F(SetupTasksTest, UninstallWithoutKeepingDataRemovesBothFoldersNotWhatLinksPointAt) {
  const std::string dir = Dir("apps/zettrapad/");
  ASSERT_TRUE(Install(dir, MakeZip(PayloadItems("1"))).ok);
  WriteText(paths().data_root() + "data/a.db", "notes");
  WriteText(paths().config_folder() + "protected.ini", "[secrets]\n");
  WriteText(Dir("outside/keep.txt"), "keep");
  // One link to a file and one to a folder. Removing the data must take the links and not go
  // through them.
  fs::create_symlink(Dir("outside/keep.txt"), paths().data_root() + "link.txt");
  fs::create_directory_symlink(Dir("outside"), paths().data_root() + "data/linked dir");

  const Reports r = Uninstall(false);
  ASSERT_TRUE(r.ok);
  EXPECT_NE(std::find(r.steps.begin(), r.steps.end(), "正在删除用户数据文件..."), r.steps.end());
  // Checked without following a link, so a link left in the folder's place would show too.
  EXPECT_FALSE(fs::exists(fs::symlink_status(paths().data_root())));
  EXPECT_FALSE(fs::exists(paths().config_folder()));
  EXPECT_EQ(ReadText(Dir("outside/keep.txt")), "keep");
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(SetupTasksTest, ARecordNamingFilesOutsideItsFolderLeavesThem) {
  const std::string dir = Dir("apps/zettrapad/");
  ASSERT_TRUE(Install(dir, MakeZip(PayloadItems("1"))).ok);
  WriteText(Dir("apps/other.txt"), "other");
  WriteText(Dir("elsewhere.desktop"), "x");
  UninstallTask task;
  ASSERT_TRUE(ReadUninstallEntry(paths().record_path(), &task.record));
  // The digest is the right one, so the path alone can keep this file from being removed.
  task.record.files.push_back({"../other.txt", Sha256Hex("other"), 0644});
  // Taken from the install folder, this is apps, its parent.
  task.record.folders.push_back("..");
  task.record.integration.push_back(Dir("elsewhere.desktop"));
  task.paths = paths();
  // Run without any report callbacks set.
  task.Run();
  EXPECT_EQ(ReadText(Dir("apps/other.txt")), "other");
  EXPECT_EQ(ReadText(Dir("elsewhere.desktop")), "x");
  // The bad names do not stop the removal of the record's proper files.
  EXPECT_FALSE(fs::exists(dir + "bin/zettrapad"));
}

TEST_F(SetupTasksTest, ADamagedRecordIsNotAnInstallation) {
  // In order: nothing, cut short, valid JSON that is no object, a location that is not absolute,
  // and a file path that is a number.
  const std::string cases[] = {
      "",
      "{",
      "[]",
      "{\"install_location\":\"relative/dir\"}",
      "{\"install_location\":\"/a\",\"files\":[{\"path\":1}]}",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    WriteText(paths().record_path(), text);
    // A value set beforehand shows that a failed read leaves the caller's string alone.
    std::string location = "unchanged";
    EXPECT_FALSE(ReadInstalledLocation(paths().record_path(), &location));
    EXPECT_EQ(location, "unchanged");
  }
}

}  // namespace
}  // namespace zettrapad::setup
