// What the export and import runs on the display share: signed in on the
// stand-in, the export window's folder through GTK's chooser, the import
// window's file through its own, and the written files read as another
// program would (Python).
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "kit/base/file_util.h"
#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {

// The export window (460 x 420): its export button; the tip bar's place.
constexpr int kExportWidth = 460;
constexpr int kExportHeight = 420;
constexpr Point kExportButton{230, 384};
constexpr char kChooserTitle[] = "请选择导出文件的保存位置";
// GTK's chooser at (0, 0), 1000 x 720: the home folder in its side bar.
constexpr Point kChooserHome{57, 59};
// The import window (460 x 240): its two buttons and the path label.
constexpr int kImportWidth = 460;
constexpr int kImportHeight = 240;
constexpr Point kSelectButton{376, 79};
constexpr Point kImportButton{376, 206};
constexpr Point kPathLabel{30, 69};
// The confirmation (380 x 190) that refuses an import too soon, its text.
constexpr Point kRefusalText{68, 61};

// Entry names, each with the length of what the password gives, or the
// error that stopped the reading.
constexpr char kListArchive[] = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
z.setpassword(sys.argv[2].encode())
for info in z.infolist():
    print('%s %d' % (info.filename, len(z.read(info))))
print('text.json has: ' + ','.join(t for t in sys.argv[3:] if t in z.read('text.json').decode()))
)";

class ArchiveDesktopTest : public SignInDesktopTest {
 protected:
  static constexpr char kArchivePassword[] = "desk-archive-password";

  // The installation's archive password, in its protected settings before
  // the first start (this build's own is empty, which Python refuses).
  void SetArchivePassword() {
    const std::string settings = a_.root + "/config/zettrapad/protected.ini";
    ASSERT_TRUE(nbase::WriteFileAtomically(
        settings,
        ReadText(settings) + "\n[secrets]\nexport_archive_password = " + kArchivePassword + "\n",
        0600));
  }
  // The export button, then GTK's chooser given |folder| by its typed path:
  // the export runs and, on success only, its window closes by itself.
  void ExportInto(Point window, const std::string& folder, const std::string& shot) {
    ASSERT_TRUE(Rest(a_, {window.x + kExportButton.x, window.y + kExportButton.y}));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    ASSERT_TRUE(WaitFor([&] { return ChooserShown(); })) << a_.Log();
    // Larger than the screen, and no window manager to fit it: it is moved
    // and sized to show its buttons.
    ASSERT_TRUE(WaitFor([&] {
      return On(a_, {"search", "--onlyvisible", "--name", kChooserTitle, "windowsize", "--sync",
                     "1000", "720", "windowmove", "--sync", "0", "0"});
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    Shot(a_, shot);
    // Without a start folder it opens on the recent files, where nothing is
    // a folder to take: the home folder first, as a user would.
    ASSERT_TRUE(Rest(a_, kChooserHome));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(On(a_, {"key", "ctrl+l"}));
    ASSERT_TRUE(Type(a_, folder));
    // The entry completes what is typed a moment later: Return until the
    // chooser has taken the folder.
    int presses = 0;
    const bool taken = WaitFor([&] {
      if (presses++ % 40 == 10) On(a_, {"key", "Return"});
      return !ChooserShown();
    });
    ASSERT_TRUE(taken) << a_.Log();
    // The tip bar says "导出成功" for the second before the window closes
    // (the headless test reads it): kept as a picture when caught in time.
    const Picture tip = ReadReference("export_tip_success");
    ASSERT_FALSE(tip.pixels.empty());
    bool caught = false;
    WaitFor([&] {
      const std::vector<Rgb> shown =
          Area(window.x + 10, window.y + 50, tip.width, tip.height, a_.display);
      caught = !shown.empty() && PixelsOff(tip, shown, 0, 24) * 50 <= shown.size();
      return caught || WindowsOfSize(a_, kExportWidth, kExportHeight).empty();
    });
    if (caught) Shot(a_, shot + "_success");
  }
  bool ChooserShown() {
    return !ToolOutput("DISPLAY=" + a_.display + " xdotool search --onlyvisible --name '" +
                       kChooserTitle + "'")
                .empty();
  }
  std::vector<std::string> FilesEndingIn(const std::string& folder, const std::string& end) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.size() > end.size() &&
          name.compare(name.size() - end.size(), end.size(), end) == 0) {
        files.push_back(entry.path().string());
      }
    }
    return files;
  }
  // What |script| prints for |args|.
  std::string Python(const char* script, const std::vector<std::string>& args) {
    const std::string file = root_ + "/check.py";
    EXPECT_TRUE(nbase::WriteFileAtomically(file, script));
    std::string command = "/usr/bin/python3 " + file;
    for (const std::string& arg : args) command += " '" + arg + "'";
    return ToolOutput(command + " 2>&1");
  }

  // The menu of the tree's row at |node|, its entry at |entry|: the import
  // window's corner in |at|, or nothing looked for without |at|.
  void OpenImportWindow(Point node, Point entry, Point* at, const std::string& shot) {
    ASSERT_TRUE(Rest(a_, node));
    ASSERT_TRUE(On(a_, {"click", "3"}));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Shot(a_, shot);
    ASSERT_TRUE(Rest(a_, entry));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    if (at) {
      ASSERT_TRUE(WaitForWindow(a_, kImportWidth, kImportHeight, at)) << a_.Log();
    }
  }
  // |archive| chosen in the import window at |window| through its file
  // chooser, then imported.
  void ImportFrom(Point window, const std::string& archive, const std::string& shot) {
    ASSERT_TRUE(Rest(a_, {window.x + kSelectButton.x, window.y + kSelectButton.y}));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    // The file chooser takes a typed path.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Shot(a_, shot + "_chooser");
    ASSERT_TRUE(On(a_, {"key", "ctrl+l"}));
    ASSERT_TRUE(Type(a_, archive));
    // The entry completes what is typed a moment later: Return until the
    // window's path label shows the chosen path.
    int presses = 0;
    ASSERT_TRUE(WaitFor([&] {
      if (presses++ % 40 == 10) On(a_, {"key", "Return"});
      return DarkPixels(window.x + kPathLabel.x, window.y + kPathLabel.y, 240, 20) > 20;
    }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Shot(a_, shot + "_chosen");
    ASSERT_TRUE(Rest(a_, {window.x + kImportButton.x, window.y + kImportButton.y}));
    ASSERT_TRUE(On(a_, {"click", "1"}));
  }
  // Opened again at once: the confirmation that imports are too frequent,
  // and no import window.
  void ExpectImportRefused(Point node, Point entry, const std::string& shot) {
    ASSERT_NO_FATAL_FAILURE(OpenImportWindow(node, entry, nullptr, shot + "_menu"));
    Point refusal;
    ASSERT_TRUE(WaitForWindow(a_, 380, 190, &refusal)) << a_.Log();
    EXPECT_TRUE(WaitToMatch("import_too_frequent", refusal.x + kRefusalText.x,
                            refusal.y + kRefusalText.y, a_.display));
    Shot(a_, shot);
    EXPECT_TRUE(WindowsOfSize(a_, kImportWidth, kImportHeight).empty());
  }
  int DarkPixels(int x, int y, int width, int height) {
    const auto area = Area(x, y, width, height, a_.display);
    return static_cast<int>(std::count_if(area.begin(), area.end(), [](const Rgb& p) {
      return p.r < 120 && p.g < 120 && p.b < 120;
    }));
  }
};

}  // namespace signin_test
}  // namespace zettrapad
