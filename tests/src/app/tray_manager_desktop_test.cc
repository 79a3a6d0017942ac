// The program's tray icon in a real tray manager (trayer) on a private X
// display: it docks, a left click brings the closed main window back, a right
// click opens the tray menu, and it docks again when the tray manager is
// started anew.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kit/base/file_util.h"
#include "tests/src/app/desktop_services.h"
#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

namespace fs = std::filesystem;

class TrayManagerDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTool("trayer")) GTEST_SKIP() << "trayer is not available";
    if (!testsupport::HaveTool("import")) GTEST_SKIP() << "ImageMagick is not available";
    ProgramDesktopTest::SetUp();
    if (IsSkipped()) return;
    fs::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
    // trayer takes its place from its arguments; the fixture starts programs
    // without any, so a script holds them.
    script_ = root_ + "/trayer.sh";
    std::ofstream(script_) << "#!/bin/sh\nexec trayer --edge top --align right --widthtype pixel"
                              " --width 100 --height 24 --SetDockType false\n";
    fs::permissions(script_, fs::perms::owner_all);
  }
  pid_t StartTrayer() {
    pid_t pid = Start(script_.c_str(), {"DISPLAY=" + server_.display()});
    if (pid > 0) started_.push_back(pid);
    return pid;
  }
  // The main window, not the tray icon that has its name too; empty while
  // it is not shown.
  std::string MainWindowId() {
    std::stringstream list(ToolOutput("xdotool search --onlyvisible --name '^ZettraPad$'"));
    for (std::string id; std::getline(list, id);) {
      if (FrameOf(id).width > 100) return id;
    }
    return std::string();
  }
  // The icon as trayer shows it at the screen's top right corner.
  ::testing::AssertionResult IconShown() { return AreaMatches(kIconPicture, kIcon.x - 12, 0); }
  ::testing::AssertionResult IconDocked() { return WaitToMatch(kIconPicture, kIcon.x - 12, 0); }

  static constexpr char kIconPicture[] = "tray_manager_icon";
  static constexpr Point kIcon{1011, 11};
  // The menu's first entries, left of and below the pointer.
  static constexpr Point kMenu{858, 20};
  std::string script_;
};

TEST_F(TrayManagerDesktopTest, TheIconDocksTakesClicksAndDocksAgainInANewTray) {
  pid_t tray = StartTrayer();
  ASSERT_GT(tray, 0);
  ASSERT_GT(StartOnDisplay(), 0);
  ASSERT_TRUE(WaitFor([&] { return !MainWindowId().empty(); })) << Log();
  EXPECT_TRUE(IconDocked()) << Log();
  Screenshot("tray_manager_docked");

  // Closed, the main window comes back from the icon.
  ASSERT_TRUE(RequestWindowClose(server_.display(), std::stoul(MainWindowId())));
  ASSERT_TRUE(WaitFor([&] { return MainWindowId().empty(); })) << Log();
  ASSERT_TRUE(ClickAt(kIcon));
  EXPECT_TRUE(WaitFor([&] { return !MainWindowId().empty(); })) << Log();

  // The right click's menu opens below the icon with its entries.
  ASSERT_TRUE(ClickAt(kIcon.x, kIcon.y, 3));
  EXPECT_TRUE(WaitToMatch("tray_manager_menu_top", kMenu.x, kMenu.y)) << Log();
  Screenshot("tray_manager_menu");
  ASSERT_TRUE(Xdo({"key", "Escape"}));

  // A tray manager that goes and comes back gets the icon again.
  StopProgram(tray);
  ASSERT_TRUE(WaitFor([&] { return !IconShown(); }));
  ASSERT_GT(StartTrayer(), 0);
  EXPECT_TRUE(IconDocked()) << Log();
  Screenshot("tray_manager_docked_again");
}

}  // namespace
}  // namespace zettrapad
