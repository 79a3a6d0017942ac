// What the guest's windows say when the desktop refuses them, through the X
// server: with no browser to open a web page (the hot-key page, the tray
// menu's help and download pages) or no file manager to open the program's
// folder, the user is told, with the whole address or path to open by hand.
// This machine's desktop has no handler of https addresses or folders, as a
// bare install has none.
#include <filesystem>
#include <functional>
#include <string>

#include "tests/src/gui/ui_sweep/ui_sweep_fixture.h"

namespace zettrapad {
namespace {

// Each test walks a table whose rows pair a label with a callback that clicks its way to something
// the desktop cannot open. Every pass runs the callback, waits for the notice, reads its
// label_tips, confirms it and waits until it is gone. Since all rows look for the same notice id,
// that last wait keeps one row's notice from being taken for the next row's.
constexpr char kOutsideMain[] = "zettrapad_main_window_id";
constexpr char kBrowserNotice[] = "zettrapad_common_notice_window_id";

class UiSweepOutsideTest : public UiSweepGuestFixture {};

TEST_F(UiSweepOutsideTest, TheHotKeyPageWithNoBrowserSaysSoWithTheWholeAddress) {
  // The pipeline's status is grep's, so success means gio printed a line starting with "Default",
  // which it does when a handler is registered.
  if (testsupport::RunTool({"sh", "-c", "gio mime x-scheme-handler/https | grep -q '^Default'"})) {
    GTEST_SKIP() << "this desktop has a browser";
  }
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  const auto main_click = [&](const char* name, int button = 1) {
    return ClickNamed(kOutsideMain, name, button);
  };
  const struct {
    const char* way;
    std::function<bool()> open;
  } ways[] = {
      {"help button", [&] { return main_click("bb_help2"); }},
      {"text menu's 快捷键说明",
       [&] {
         // The order matters: the module is chosen first, then the editor is clicked, and button 3
         // on it brings up the menu that holds the entry.
         return main_click("ob_note_type_normal") && main_click("re_content") &&
                main_click("re_content", 3) &&
                ClickNamed("menu:me_about_hotkey", "me_about_hotkey");
       }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    ASSERT_TRUE(w.open());
    const Shown notice = WaitForWindow(kBrowserNotice, "label_tips");
    const Item* tips = notice.Named("label_tips");
    ASSERT_TRUE(tips) << Log();
    EXPECT_NE(tips->text.find("浏览器"), std::string::npos) << tips->text;
    EXPECT_NE(tips->text.find("2023-08-30/48.html"), std::string::npos) << tips->text;
    EXPECT_NE(tips->fits, "0") << "the address is cut: " << tips->text;
    const Item* cancel = notice.Named("btn_cancel");
    // A missing button and one of zero width both count as not shown.
    EXPECT_TRUE(!cancel || cancel->w == 0) << "a notice has one answer";
    // This works only because w is a reference into the array: its address equals ways for the
    // first row alone, giving "help", then "text_menu".
    Screenshot(std::string("outside_no_browser_") + (&w == ways ? "help" : "text_menu"));
    ASSERT_TRUE(ClickNamed(kBrowserNotice, "btn_confirm"));
    EXPECT_TRUE(WaitFor([&] { return !Find(Look(), kBrowserNotice); }));
    EXPECT_TRUE(Find(Look(), kOutsideMain));
  }
}

TEST_F(UiSweepOutsideTest, TheTrayLinksAndTheProgramFolderWithNothingToOpenThemSaySo) {
  // One handler of either kind skips the whole test, as the first two rows need no browser and the
  // third no file manager.
  if (testsupport::RunTool({"sh", "-c", "gio mime x-scheme-handler/https | grep -q '^Default'"}) ||
      testsupport::RunTool({"sh", "-c", "gio mime inode/directory | grep -q '^Default'"})) {
    GTEST_SKIP() << "this desktop has a browser or a file manager";
  }
  if (!testsupport::HaveTool("trayer")) GTEST_SKIP() << "trayer, the notification area, is missing";
  ASSERT_NO_FATAL_FAILURE(StartAsGuest());
  // parent_path() drops the file name and the slash before it, so /a/b/prog becomes /a/b and the
  // slash is put back.
  const std::string folder = std::filesystem::path(ZP_APP_PROGRAM).parent_path().string() + "/";
  const auto tray_entry = [&](const char* entry) {
    // entry is captured by value because the returned callback runs after this call has ended,
    // when a reference to the parameter would dangle.
    return [this, entry] { return RightClickTrayIcon() && ClickNamed("menu:me_login", entry); };
  };
  const struct {
    const char* way;
    std::function<bool()> open;
    const char* tip;
    std::string target;
  } ways[] = {
      {"tray 使用帮助", tray_entry("me_usage"), "浏览器", "/userHelpAll.html"},
      {"tray 下载客户端", tray_entry("me_app_download"), "浏览器", "/downloadCenter.html"},
      {"设置 → 常规 → 打开安装目录",
       [&] {
         // The tray rows need the icon, so this row has to stay after them.
         StopTray();
         return ClickNamed(kOutsideMain, "bb_user") &&
                ClickNamed("menu:me_setting", "me_setting") &&
                ClickNamed("zettrapad_setting_window_id", "opt_base") &&
                ClickNamed("zettrapad_setting_window_id", "bb_open_install_dir");
       },
       "文件管理器", folder},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    ASSERT_TRUE(w.open()) << Log();
    const Shown notice = WaitForWindow(kBrowserNotice, "label_tips");
    const Item* tips = notice.Named("label_tips");
    ASSERT_TRUE(tips) << Log();
    EXPECT_NE(tips->text.find(w.tip), std::string::npos) << tips->text;
    EXPECT_NE(tips->text.find(w.target), std::string::npos) << tips->text;
    EXPECT_NE(tips->fits, "0") << "the address is cut: " << tips->text;
    Screenshot(std::string("outside_nothing_to_open_") + std::to_string(&w - ways));
    ASSERT_TRUE(ClickNamed(kBrowserNotice, "btn_confirm"));
    EXPECT_TRUE(WaitFor([&] { return !Find(Look(), kBrowserNotice); }));
  }
  EXPECT_NE(Log().find("未能打开: " + folder), std::string::npos) << "the log names the folder";
}

}  // namespace
}  // namespace zettrapad
