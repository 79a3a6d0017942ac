// The update window in the program against the stand-in: a newer version
// with an installer (a small script that leaves a marker) and its SHA-256
// opens the window at start; the download, then the install, run the
// installer and end the program. A wrong digest runs nothing and keeps no
// file; with the stand-in down the window shows the failed check.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// The update window (420 x 460) from its corner: the middle of its buttons'
// column, the version box in the header, the message bar's place.
constexpr int kUpdateWidth = 420, kUpdateHeight = 460;
constexpr int kButtonColumn = 210;
// The primary button's place: "btn_download" as offered, "btn_install"
// above the message bar after the download.
constexpr Point kDownload{24, 372};
constexpr Point kInstall{24, 342};
constexpr Point kIndexAndTip{24, 386};
constexpr Point kVersionAndTip{78, 14};
// With the main window at (0, 0): the guest's user menu's "more" row, the
// first row of its child, "检查更新".
constexpr Point kGuestUserMore{140, 363};
constexpr Point kGuestMoreChildFirst{318, 363};

class UpdateDesktopTest : public SignInDesktopTest {
 protected:
  std::string Marker() const { return root_ + "/installer_ran"; }
  std::string UpdateFolder() const { return a_.root + "/data/zettrapad/update/"; }
  std::string Installer() const { return "#!/bin/sh\necho ran > " + Marker() + "\n"; }
  std::string Sha256Of(const std::string& text) {
    const std::string file = root_ + "/digest_input";
    if (!nbase::WriteFileAtomically(file, text)) return {};
    std::string digest = ToolOutput("sha256sum " + file);
    return digest.substr(0, 64);
  }
  // The stand-in answers version 99.0 with the installer under /files/
  // and |digest| as its SHA-256.
  void OfferVersion(const std::string& digest) {
    std::string body;
    for (char c : Installer()) body += c == '\n' ? std::string("\\n") : std::string(1, c);
    ASSERT_FALSE(
        Control("/_standin/files", "{\"name\":\"ZettraPadSetup\",\"body\":\"" + body + "\"}")
            .empty());
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"version", "99.0"},
        {"header", "Version 99"},
        {"descriptions", "Faster notes"},
        {"download_url",
         "https://127.0.0.1:" + std::to_string(service_port_) + "/files/ZettraPadSetup"},
        {"sha256", digest}};
    for (const auto& [key, value] : settings) {
      ASSERT_FALSE(
          Control("/_standin/settings", "{\"key\":\"" + key + "\",\"value\":\"" + value + "\"}")
              .empty())
          << key;
    }
  }
  // Requests the stand-in answered for |path|.
  int Served(const std::string& path) {
    return CountOccurrences(Control("/_standin/requests", "{}"), "\"" + path);
  }
};

TEST_F(UpdateDesktopTest, ANewerVersionIsDownloadedCheckedAndInstalled) {
  ASSERT_NO_FATAL_FAILURE(OfferVersion(Sha256Of(Installer())));
  Start(&a_);
  Point update;
  ASSERT_TRUE(WaitForWindow(a_, kUpdateWidth, kUpdateHeight, &update)) << a_.Log();
  ASSERT_TRUE(WaitToMatch("update_download_button", update.x + kDownload.x, update.y + kDownload.y,
                          a_.display));
  Shot(a_, "update_offered");
  ASSERT_TRUE(Rest(a_, {update.x + kButtonColumn, update.y + kDownload.y + 18}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(WaitToMatch("update_install_button", update.x + kInstall.x, update.y + kInstall.y,
                          a_.display))
      << a_.Log();
  Shot(a_, "update_downloaded");
  EXPECT_EQ(Served("/files/ZettraPadSetup"), 1);
  EXPECT_FALSE(std::filesystem::exists(Marker())) << "nothing runs before the install";

  ASSERT_TRUE(Rest(a_, {update.x + kButtonColumn, update.y + kInstall.y + 18}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(Marker()); })) << a_.Log();
  EXPECT_EQ(WaitForExit(a_.pid), 0) << "the program ends for the installer";
  std::erase(started_, a_.pid);
}

// A file lying in the update folder and a download, both with another
// digest than the answer's: neither is offered nor run, and neither stays.
TEST_F(UpdateDesktopTest, AnInstallerWithAnotherDigestIsNeitherOfferedNorRun) {
  ASSERT_NO_FATAL_FAILURE(OfferVersion(Sha256Of("another installer")));
  std::filesystem::create_directories(UpdateFolder());
  ASSERT_TRUE(nbase::WriteFileAtomically(UpdateFolder() + "ZettraPadSetup", Installer()));
  Start(&a_);
  Point update;
  ASSERT_TRUE(WaitForWindow(a_, kUpdateWidth, kUpdateHeight, &update)) << a_.Log();
  ASSERT_TRUE(WaitToMatch("update_download_button", update.x + kDownload.x, update.y + kDownload.y,
                          a_.display))
      << "the file lying there is not offered";
  EXPECT_FALSE(std::filesystem::exists(UpdateFolder() + "ZettraPadSetup"));

  ASSERT_TRUE(Rest(a_, {update.x + kButtonColumn, update.y + kDownload.y + 18}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  // "btn_index" and the message bar under the operations.
  EXPECT_TRUE(WaitToMatch("update_installer_check_failed", update.x + kIndexAndTip.x,
                          update.y + kIndexAndTip.y, a_.display))
      << a_.Log();
  Shot(a_, "update_check_failed_download");
  EXPECT_EQ(Served("/files/ZettraPadSetup"), 1);
  EXPECT_FALSE(std::filesystem::exists(UpdateFolder() + "ZettraPadSetup"));
  EXPECT_FALSE(std::filesystem::exists(Marker()));
  EXPECT_EQ(kill(a_.pid, 0), 0) << "the program goes on";
}

// With the stand-in down the window opened from the user menu's "more"
// child shows the failed check and offers nothing.
TEST_F(UpdateDesktopTest, TheServiceDownShowsTheFailedCheck) {
  Start(&a_);
  ASSERT_TRUE(WaitFor([&] { return CountOccurrences(a_.Log(), kGuestStart) > 0; })) << a_.Log();
  ASSERT_TRUE(WaitFor([&] {
    return On(
        a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync", "0", "0"});
  }));
  ASSERT_TRUE(Service("stop"));
  service_started_ = false;
  ASSERT_TRUE(Rest(a_, kUserButton));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (const Point& p : {kGuestUserMore, kGuestMoreChildFirst}) {
    ASSERT_TRUE(Rest(a_, p));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Point update;
  ASSERT_TRUE(WaitForWindow(a_, kUpdateWidth, kUpdateHeight, &update)) << a_.Log();
  // The failed check's text in the version's place, the answer's message
  // in the bar below, and no operation.
  EXPECT_TRUE(WaitToMatch("update_check_failed", update.x + kVersionAndTip.x,
                          update.y + kVersionAndTip.y, a_.display))
      << a_.Log();
  Shot(a_, "update_check_failed");
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
