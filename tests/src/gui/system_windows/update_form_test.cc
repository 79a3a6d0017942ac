// The update window headless: what it offers for each answer of the version
// check, the digest checks of the installer, the download's result and the
// start of the installer.
#include "src/gui/update/update_form.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/process/process_launcher.h"
#include "src/app/openers/system_window_openers.h"
#include "src/core/app_constants.h"
#include "src/gui/base/controls/program_controls.h"
#include "src/gui/base/form_factory.h"
#include "src/gui/base/reconfirm/reconfirm_base.h"
#include "src/runtime/app_info.h"
#include "tests/src/gui/system_windows/system_windows_fixture.h"

namespace zettrapad::test {
namespace {

namespace fs = std::filesystem;

// Gives the digest as lower-case hex, two characters for each byte with the high half first: a
// byte of 0xAF adds "a" (10) and then "f" (15). SHA-256 fills 32 bytes, so the text is 64
// characters long.
std::u16string Sha256Of(const std::string& body) {
  unsigned char sum[32];
  unsigned int length = 0;
  EVP_Digest(body.data(), body.size(), sum, &length, EVP_sha256(), nullptr);
  std::u16string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += u"0123456789abcdef"[sum[i] >> 4];
    hex += u"0123456789abcdef"[sum[i] & 15];
  }
  return hex;
}

// Takes the place of the process launcher, so no installer runs in these tests. What the window
// wanted to start is read from `started`, and `start_ok` decides what it is told.
class FakeLauncher : public platform::ProcessLauncher {
 public:
  platform::ProcessResult Run(const std::vector<std::string>&,
                              const platform::ProcessLimits&) override {
    return {};
  }
  bool Start(const std::vector<std::string>& argv) override {
    // Noted before the answer, so a refused start is in the list as well.
    started.push_back(argv);
    return start_ok;
  }
  std::vector<std::vector<std::string>> started;
  bool start_ok = true;
};

constexpr char kBody[] = "installer body";
constexpr char16_t kUrl[] = u"https://downloads.example.com/v9/ZettraPadSetup";

// Routes the window's three ways out of the process (launching, quitting, downloading) into
// members of the fixture. A download never finishes by itself: its callback waits in `pending_`
// until the test calls FinishDownload, which lets a test look at the window while it is loading.
class UpdateFormTest : public SystemWindowsFixture {
 protected:
  void SetUp() override {
    SystemWindowsFixture::SetUp();
    // An installer left from an earlier run would turn "btn_download" into "btn_install", so the
    // folder goes both before and after each test.
    fs::remove_all(GetAppInfo().update_folder);
    platform::SetProcessLauncherForTesting(&launcher_);
    SetUpdateQuitForTesting([this] { events_.push_back("quit"); });
    SetUpdateDownloaderForTesting(
        [this](DownloadFileRequest request, std::function<void(DownloadFileResponse)> done) {
          requests_.push_back(request);
          // There is room for one callback only; a second request before FinishDownload would
          // replace the first.
          pending_ = std::move(done);
        });
  }
  void TearDown() override {
    // The hooks hold `this` and the address of `launcher_`, so they must be taken back before the
    // fixture is destroyed.
    SetUpdateDownloaderForTesting(nullptr);
    SetUpdateQuitForTesting(nullptr);
    platform::SetProcessLauncherForTesting(nullptr);
    fs::remove_all(GetAppInfo().update_folder);
    SystemWindowsFixture::TearDown();
  }
  // An answer the window accepts: 99.0 is above the program's 8.0.5, and the default digest is
  // that of `kBody`. WriteInstaller(kBody) therefore passes the check and any other body fails it.
  // Tests change one field to reach one refusal.
  static UpdateInfo Newer(std::u16string digest = Sha256Of(kBody)) {
    UpdateInfo info;
    info.force = u"off";
    info.version = u"99.0";
    info.descriptions = {u"第一行", u"<b>markup</b>"};
    info.download_url = kUrl;
    info.header = u"新的版本";
    info.sha256 = std::move(digest);
    return info;
  }
  // The name is the last part of `kUrl`; a file lying here under that name is what the window
  // finds when it opens.
  static std::string InstallerPath() { return GetAppInfo().update_folder + "ZettraPadSetup"; }
  static void WriteInstaller(const std::string& body) {
    fs::create_directories(GetAppInfo().update_folder);
    std::ofstream(InstallerPath(), std::ios::binary) << body;
  }
  // Needs the previous update window destroyed first: while one is open, another opening only
  // brings it forward and `info` and `quit` have no effect.
  UpdateForm* Open(const UpdateInfo& info, bool quit = false) {
    ZP_OPEN(ShowUpdateWindow, info, quit);
    return FindForm<UpdateForm>(kUpdateWindowId);
  }
  // The visible ones of the window's result and operation controls.
  static std::string Offered(UpdateForm* form) {
    // The names come in the order of this list, joined by single spaces, so the expected texts
    // must keep the same order. An empty result means that none of these controls is visible.
    std::string shown;
    for (const char16_t* name : {u"label_old", u"label_new", u"vbox_operation", u"btn_download",
                                 u"btn_install", u"btn_next_time", u"btn_index", u"vbox_loading"}) {
      if (!Visible(form, name)) continue;
      if (!shown.empty()) shown += " ";
      shown += Text(name);
    }
    return shown;
  }
  // Plays the end of the download that the last click on "btn_download" began. On success the file
  // is written before the callback runs, because the window checks its digest when the answer
  // arrives.
  void FinishDownload(bool ok, const std::string& body) {
    ASSERT_TRUE(pending_);
    DownloadFileResponse response;
    if (ok) {
      WriteInstaller(body);
      response.code = u"OperationSuccess";
      response.msg = u"文件下载完成";
      response.file_path = nbase::Utf8ToWide(InstallerPath());
    } else {
      response.code = u"ConnectError";
      response.msg = u"无法连接网络";
    }
    pending_(response);
    // Cleared so that another FinishDownload without a new click fails at the assertion above.
    pending_ = nullptr;
    RunUi();
  }

  FakeLauncher launcher_;
  std::vector<DownloadFileRequest> requests_;
  std::function<void(DownloadFileResponse)> pending_;
};

TEST_F(UpdateFormTest, WhatTheWindowOffersForEachAnswer) {
  // The common start of the expected text whenever the offered version is newer than the
  // program's.
  const std::string op = "label_old vbox_operation ";
  struct Case {
    const char* what;
    UpdateInfo info;
    std::string lying;  // "" or the body of an installer already in the folder
    // Handed to the opening and expected back from quit_on_close().
    bool quit;
    std::string offered;
    // What "label_version" shows: the offered version if it is newer, the program's own 8.0.5 if
    // it is up to date, or the failure text if the offered version can't be read.
    std::string version;
  } cases[] = {
      {"newer, nothing downloaded", Newer(), "", false, op + "btn_download btn_next_time", "99.0"},
      {"older than ours",
       [] {
         auto i = Newer();
         i.version = u"8.0.4";
         return i;
       }(),
       "", false, "label_new", "8.0.5"},
      {"the same, padded",
       [] {
         auto i = Newer();
         i.version = u"8.0.5.0";
         return i;
       }(),
       "", false, "label_new", "8.0.5"},
      {"forced",
       [] {
         auto i = Newer();
         // A forced update loses "btn_next_time", so it can't be put off.
         i.force = u"on";
         return i;
       }(),
       "", true, op + "btn_download", "99.0"},
      {"installer there and right", Newer(), kBody, false, op + "btn_install btn_next_time",
       "99.0"},
      {"installer there but wrong", Newer(), "tampered", false, op + "btn_download btn_next_time",
       "99.0"},
      {"no digest", Newer(u""), "", false, op + "btn_next_time btn_index", "99.0"},
      {"digest not hex", Newer(std::u16string(64, u'g')), kBody, false,
       op + "btn_next_time btn_index", "99.0"},
      {"plain http",
       [] {
         auto i = Newer();
         i.download_url = u"http://x.example.com/ZettraPadSetup";
         return i;
       }(),
       "", false, op + "btn_next_time btn_index", "99.0"},
      {"a name climbing out",
       [] {
         auto i = Newer();
         // The last name would be "..", which points out of the update folder, so no download is
         // offered.
         i.download_url = u"https://x.example.com/..";
         return i;
       }(),
       "", false, op + "btn_next_time btn_index", "99.0"},
      {"a path through a parent: its last name",
       [] {
         auto i = Newer();
         // Only the last name counts, so the installer already lying in the folder is found and
         // offered.
         i.download_url = u"https://x.example.com/a/../ZettraPadSetup";
         return i;
       }(),
       kBody, false, op + "btn_install btn_next_time", "99.0"},
      {"not a version",
       [] {
         auto i = Newer();
         // The spaces are not trimmed away; the whole version is refused.
         i.version = u" 8.0.5 ";
         return i;
       }(),
       "", false, "", "检查更新失败"},
      {"two dots",
       [] {
         auto i = Newer();
         i.version = u"8..0";
         return i;
       }(),
       "", false, "", "检查更新失败"},
      {"letters",
       [] {
         auto i = Newer();
         i.version = u"abc";
         return i;
       }(),
       "", false, "", "检查更新失败"},
  };
  for (const Case& c : cases) {
    fs::remove_all(GetAppInfo().update_folder);
    // Must come before the opening, since the window looks for a lying installer as it opens.
    if (!c.lying.empty()) WriteInstaller(c.lying);
    UpdateForm* form = Open(c.info, c.quit);
    ASSERT_NE(form, nullptr) << c.what;
    EXPECT_EQ(Offered(form), c.offered) << c.what;
    EXPECT_EQ(Text(GetWindowControlText(form, u"label_version")), c.version) << c.what;
    EXPECT_EQ(form->quit_on_close(), c.quit) << c.what;
    if (c.lying == "tampered") {
      EXPECT_FALSE(fs::exists(InstallerPath())) << "deleted";
    }
    // Leaves out the case with 64 times "g": its file is lying there too, but without a usable
    // digest there is no install button to carry the path.
    if (c.lying == kBody && IsSha256Text(c.info.sha256)) {
      EXPECT_EQ(Text(form->FindControl(u"btn_install")->GetDataID()), InstallerPath());
    }
    form->DestroyWindow();
    RunUi();
  }
  EXPECT_TRUE(requests_.empty()) << "nothing downloads by itself";
  EXPECT_TRUE(launcher_.started.empty());
}

TEST_F(UpdateFormTest, TheNotesArePlainTextOneLineEach) {
  UpdateInfo info = Newer();
  info.descriptions.assign(10'000, u"<a href='x'>行</a>");
  UpdateForm* form = Open(info);
  ASSERT_NE(form, nullptr);
  auto* notes = dynamic_cast<ui::RichEdit*>(form->FindControl(u"re_update_info"));
  ASSERT_NE(notes, nullptr);
  const std::u16string text = notes->GetText();
  EXPECT_EQ(text.substr(0, 17), u"<a href='x'>行</a>") << "the markup as it came";
  // The last note ends with a line break too; breaks only between the notes would give 9,999.
  EXPECT_EQ(std::count(text.begin(), text.end(), u'\n'), 10'000);
}

// One window goes through all the stages, and each builds on the state the one before left, so
// their order matters.
TEST_F(UpdateFormTest, TheDownloadedInstallerIsCheckedBeforeItIsOfferedAndBeforeItStarts) {
  UpdateForm* form = Open(Newer());
  ASSERT_NE(form, nullptr);
  // A failed download: its message and the home page; another try stays.
  Click(form, u"btn_download");
  EXPECT_TRUE(Visible(form, u"vbox_loading"));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].url, kUrl);
  EXPECT_EQ(Text(requests_[0].folder), GetAppInfo().update_folder);
  EXPECT_TRUE(requests_[0].file_name.ends_with(u"_ZettraPadSetup"));
  EXPECT_EQ(fs::status(GetAppInfo().update_folder).permissions() & fs::perms::all,
            fs::perms::owner_all);
  FinishDownload(false, "");
  EXPECT_EQ(Text(form->GetTipText()), "无法连接网络");
  // "btn_index" appears with the first failure and is still there in the later stages.
  EXPECT_EQ(Offered(form), "label_old vbox_operation btn_download btn_next_time btn_index");

  // A file that does not match is deleted.
  Click(form, u"btn_download");
  FinishDownload(true, "not the installer");
  EXPECT_EQ(Text(form->GetTipText()), "安装程序校验失败，请前往官网下载最新版本");
  EXPECT_FALSE(fs::exists(InstallerPath()));
  EXPECT_FALSE(Visible(form, u"btn_install"));

  // The right file is offered; changed afterwards, it is refused at the start.
  Click(form, u"btn_download");
  FinishDownload(true, kBody);
  EXPECT_EQ(Text(form->GetTipText()), "文件下载完成");
  EXPECT_EQ(Offered(form), "label_old vbox_operation btn_install btn_next_time btn_index");
  // Swaps the file between the check after the download and the click, so only the second check,
  // at the start, can notice it.
  WriteInstaller("swapped meanwhile");
  Click(form, u"btn_install");
  EXPECT_EQ(Text(form->GetTipText()), "安装程序校验失败，请前往官网下载最新版本");
  EXPECT_TRUE(launcher_.started.empty());
  EXPECT_FALSE(fs::exists(InstallerPath()));

  // A start the system refuses keeps the program running.
  Click(form, u"btn_download");
  // The refused file was deleted, so a fresh download is needed to get the install button back.
  FinishDownload(true, kBody);
  launcher_.start_ok = false;
  Click(form, u"btn_install");
  EXPECT_EQ(Text(form->GetTipText()), "启动安装程序失败，请前往官网下载最新版本");
  RunUi();
  EXPECT_EQ(FindForm<UpdateForm>(kUpdateWindowId), form);

  // Started: the window closes and the program ends.
  launcher_.start_ok = true;
  // The refused start was recorded too; without this the count below would be 2.
  launcher_.started.clear();
  events_.clear();
  // No new download here: a refused start leaves the file and its button in place.
  Click(form, u"btn_install");
  RunUi();
  ASSERT_EQ(launcher_.started.size(), 1u);
  EXPECT_EQ(launcher_.started[0], std::vector<std::string>{InstallerPath()});
  // WriteInstaller creates the file without the execute bit, so the window has to set the
  // permissions before the start.
  EXPECT_EQ(fs::status(InstallerPath()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(FindForm<UpdateForm>(kUpdateWindowId), nullptr);
  EXPECT_EQ(events_, std::vector<std::string>{"quit"});
}

TEST_F(UpdateFormTest, AnInstallerGoneBeforeTheStartIsReported) {
  WriteInstaller(kBody);
  UpdateForm* form = Open(Newer());
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(Visible(form, u"btn_install"));
  // The file was there and right at the opening, so the button stays visible; its absence is
  // noticed only at the click and has its own message, apart from that of a wrong digest.
  fs::remove(InstallerPath());
  Click(form, u"btn_install");
  EXPECT_EQ(Text(form->GetTipText()), "无法找到下载的安装程序，请前往官网下载最新版本");
  EXPECT_TRUE(Visible(form, u"btn_index"));
  EXPECT_TRUE(launcher_.started.empty());
}

TEST_F(UpdateFormTest, AWindowOpenedEmptyAsksOnceAndAnEmptyAnswerIsUpToDate) {
  ZP_OPEN(ShowUpdateForm, nullptr);
  auto* form = FindForm<UpdateForm>(kUpdateWindowId);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Offered(form), "vbox_loading");
  // The test gives the answer itself. A successful check with an empty version means up to date,
  // unlike a malformed version, which counts as a failed check.
  form->OnCheckVersionResult(true, u"操作成功", UpdateInfo());
  EXPECT_EQ(Offered(form), "label_new") << "no second check, no end";
  EXPECT_EQ(Text(GetWindowControlText(form, u"label_version")), "8.0.5");

  // Another opening only brings it forward; what it shows stays.
  ZP_OPEN(ShowUpdateWindow, Newer(), true);
  EXPECT_EQ(WindowsWithId(kUpdateWindowId).size(), 1u);
  EXPECT_EQ(Offered(form), "label_new");
  // The second opening asked to quit on close, but the open window keeps its own setting.
  EXPECT_FALSE(form->quit_on_close());
  form->DestroyWindow();
  RunUi();

  ZP_OPEN(ShowUpdateForm, nullptr);
  form = FindForm<UpdateForm>(kUpdateWindowId);
  form->OnCheckVersionResult(false, u"无法连接网络", UpdateInfo());
  EXPECT_EQ(Offered(form), "");
  EXPECT_EQ(Text(form->GetTipText()), "无法连接网络");
  EXPECT_EQ(Text(GetWindowControlText(form, u"label_version")), "检查更新失败");
  form->DestroyWindow();
  RunUi();

  // A forced update opened with the quit flag ends the program on close.
  form = Open(
      [] {
        auto i = Newer();
        i.force = u"on";
        return i;
      }(),
      true);
  // From here on only what closing this window causes is recorded.
  events_.clear();
  Click(form, u"btn_close");
  RunUi();
  EXPECT_EQ(events_, std::vector<std::string>{"quit"});
}

}  // namespace
}  // namespace zettrapad::test
