// The item editors in the program as a user starts it, in main-window mode on
// a private X display with a fresh data folder and its clock pinned: a remind
// item made from the tutorial remind note with the every-day pattern, changed
// by a double click on its row; time-axis items confirmed by Enter and, after
// the switch, by Ctrl+Enter; all of it, and the switch, kept across a restart.
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/gui/program_desktop_fixture.h"

namespace zettrapad {
namespace {

class ItemEditorsDesktopTest : public ProgramDesktopTest {
 protected:
  void SetUp() override {
    ProgramDesktopTest::SetUp();
    if (IsSkipped()) return;
    if (!testsupport::HaveTool("import")) GTEST_SKIP() << "ImageMagick is not available";
    if (!PinClock("2026-03-10 09:00:00", "Asia/Shanghai")) GTEST_SKIP() << "no libfaketime";
    std::filesystem::create_directories(data_root_ + "data");
    ASSERT_TRUE(nbase::WriteFileAtomically(data_root_ + "data/global.ini",
                                           "[base config]\nnote_form_mode = pro\n"));
  }

  // Points with the main window at (0, 0).
  static constexpr Point kModuleRemind{60, 206};
  static constexpr Point kModuleTimeAxis{60, 246};
  static constexpr Point kFirstNote{390, 68};
  static constexpr Point kAddItem{742, 660};
  static constexpr Point kFirstItemRow{700, 124};
  static constexpr Point kPanel{900, 560};
  // The first remind row's pattern line and text; the time-axis item of two
  // lines made after the switch (the seventh row of the tutorial note).
  static constexpr Point kRowText{496, 92};
  static constexpr Point kTwoLines{530, 428};
  // The Enter-key hint, from the item window's bottom left corner.
  static constexpr Point kHint{14, -38};

  // Runs |action| until a window that was not shown before shows; its id.
  std::string ActForNewWindow(const std::function<bool()>& action) {
    const std::vector<std::string> before = ShownWindows();
    std::string shown;
    int polls = 0;
    if (!action()) return shown;
    WaitFor([&] {
      for (const std::string& id : ShownWindows()) {
        if (!std::binary_search(before.begin(), before.end(), id)) shown = id;
      }
      if (shown.empty() && ++polls % 60 == 0) action();
      return !shown.empty();
    });
    return shown;
  }
  // A module of the function column, then its first note.
  // The note panel's colour tells the notes apart (a remind note is pink, a
  // time-axis note yellow); the add button is drawn once the panel is.
  void OpenFirstNoteOf(Point module) {
    const std::string panel = Pixel(kPanel.x, kPanel.y);
    ASSERT_TRUE(ClickAt(module));
    ASSERT_TRUE(ClickAt(kFirstNote));
    ASSERT_TRUE(WaitFor([&] {
      const std::string now = Pixel(kPanel.x, kPanel.y);
      if (now == panel) ClickAt(kFirstNote);
      return now != panel && Pixel(kAddItem.x, kAddItem.y) != now;
    })) << Log();
  }
  std::vector<std::string> RemindItems() {
    return Rows(
        "SELECT body, remind_pattern, remind_hour, next_remind_at>0 FROM "
        "user_remind_items WHERE delete_at=0 AND body LIKE '%Drink%'");
  }
  std::vector<std::string> TimeAxisItems(const std::string& text) {
    return Rows("SELECT body FROM user_timeaxis_items WHERE delete_at=0 AND body LIKE '%" + text +
                "%'");
  }
  static bool Has(const std::vector<std::string>& rows, const std::string& part) {
    return rows.size() == 1 && rows[0].find(part) != std::string::npos;
  }
  // In the item windows: the editor near the top, the confirm button at the
  // bottom right, the Enter-key switch at the bottom left.
  static Point Editor(const Frame& f) { return {f.x + 220, f.y + 110}; }
  static Point Confirm(const Frame& f) { return {f.x + 406, f.y + f.height - 29}; }
  static Point PatternCombo(const Frame& f) { return {f.x + 113, f.y + 253}; }
  static Point EveryDayRow(const Frame& f) { return {f.x + 113, f.y + 343}; }
  static Point Switch(const Frame& f) { return {f.x + 228, f.y + f.height - 30}; }
  // Pixels across the Enter-key hint at the bottom left.
  std::string HintLook(const Frame& f) {
    std::string look;
    for (int x = 16; x < 210; x += 7) look += Pixel(f.x + x, f.y + f.height - 30) + ";";
    return look;
  }
  void Restart() {
    StopProgram(started_.front());
    StartMainWindowAtCorner(kModuleRemind.x, kModuleRemind.y);
  }
  // Starts a time-axis item in the first time-axis note and types |text|;
  // the window's id.
  std::string NewTimeAxisItem(const std::string& text) {
    const std::string window = ActForNewWindow([&] { return ClickAt(kAddItem); });
    if (window.empty()) return window;
    const Frame at = FrameOf(window);
    EXPECT_TRUE(ClickAt(Editor(at)));
    EXPECT_TRUE(Xdo({"type", "--delay", "40", text}));
    return window;
  }
};

TEST_F(ItemEditorsDesktopTest, ItemsMadeAndChangedInTheirWindowsStayAfterARestart) {
  StartMainWindowAtCorner(kModuleRemind.x, kModuleRemind.y);
  OpenFirstNoteOf(kModuleRemind);

  // The tutorial remind note: a new item, every day.
  std::string window = ActForNewWindow([&] { return ClickAt(kAddItem); });
  ASSERT_FALSE(window.empty()) << Log();
  Frame at = FrameOf(window);
  ASSERT_TRUE(ClickAt(Editor(at)));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "Drink water"}));
  const std::string once_page = Pixel(at.x + 250, at.y + 291);
  ASSERT_TRUE(ClickAt(PatternCombo(at)));
  EXPECT_TRUE(WaitFor([&] { return Screenshot("item_editors_remind_patterns"); }));
  ASSERT_TRUE(ClickAt(EveryDayRow(at)));
  // The once page's day combo gives way to the every-day page's blank.
  EXPECT_TRUE(WaitFor([&] { return Pixel(at.x + 250, at.y + 291) != once_page; }));
  EXPECT_TRUE(WaitFor([&] { return Screenshot("item_editors_remind_every_day"); }));
  ASSERT_TRUE(ClickAt(Confirm(at)));
  ASSERT_TRUE(WaitFor([&] { return RemindItems().size() == 1; })) << Log();
  EXPECT_TRUE(Has(RemindItems(), "Drink water")) << RemindItems()[0];
  EXPECT_TRUE(Has(RemindItems(), "|every_day|9|1"))
      << "at the pinned clock's hour, so reminding tomorrow: " << RemindItems()[0];
  EXPECT_TRUE(WaitFor([&] { return WindowGone(window); }));
  // The row shows its pattern, time and channel above the text.
  EXPECT_TRUE(WaitToMatch("item_editors_row_every_day", kRowText.x, kRowText.y));
  EXPECT_TRUE(WaitFor([&] { return Screenshot("item_editors_remind_row"); }));

  // A double click on the row opens it; Enter confirms the new text.
  window = ActForNewWindow([&] {
    return Xdo({"mousemove", "--sync", std::to_string(kFirstItemRow.x),
                std::to_string(kFirstItemRow.y), "click", "--repeat", "2", "--delay", "30", "1"});
  });
  ASSERT_FALSE(window.empty()) << Log();
  at = FrameOf(window);
  EXPECT_TRUE(WaitFor([&] { return Screenshot("item_editors_remind_modify"); }));
  ASSERT_TRUE(ClickAt(Editor(at)));
  ASSERT_TRUE(Xdo({"key", "ctrl+a"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "Drink tea"}));
  ASSERT_TRUE(Xdo({"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return Has(RemindItems(), "Drink tea"); })) << Log();
  EXPECT_TRUE(WaitFor([&] { return WindowGone(window); }));
  EXPECT_TRUE(WaitToMatch("item_editors_row_changed", kRowText.x, kRowText.y));
  EXPECT_TRUE(WaitFor([&] { return Screenshot("item_editors_remind_row_changed"); }));

  // The tutorial time-axis note: Enter confirms.
  OpenFirstNoteOf(kModuleTimeAxis);
  window = NewTimeAxisItem("Read book");
  ASSERT_FALSE(window.empty()) << Log();
  EXPECT_TRUE(WaitFor([&] { return Screenshot("item_editors_timeaxis_create"); }));
  ASSERT_TRUE(Xdo({"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return TimeAxisItems("Read book").size() == 1; })) << Log();
  EXPECT_TRUE(WaitFor([&] { return WindowGone(window); }));

  // After the switch Enter breaks the line and Ctrl+Enter confirms.
  window = NewTimeAxisItem("Write");
  ASSERT_FALSE(window.empty()) << Log();
  at = FrameOf(window);
  const std::string hint = HintLook(at);
  ASSERT_TRUE(ClickAt(Switch(at)));
  // The hint is written again: the confirming key comes first.
  EXPECT_TRUE(WaitFor([&] { return HintLook(at) != hint; }));
  EXPECT_TRUE(
      WaitToMatch("item_editors_hint_ctrl_enter", at.x + kHint.x, at.y + at.height + kHint.y));
  ASSERT_TRUE(ClickAt(Editor(at)));
  ASSERT_TRUE(Xdo({"key", "End", "Return"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "diary"}));
  EXPECT_TRUE(WaitFor([&] { return Screenshot("item_editors_timeaxis_switched"); }));
  EXPECT_FALSE(WindowGone(window)) << "Enter confirmed after the switch";
  ASSERT_TRUE(Xdo({"key", "ctrl+Return"}));
  ASSERT_TRUE(WaitFor([&] { return TimeAxisItems("diary").size() == 1; })) << Log();
  EXPECT_TRUE(Has(TimeAxisItems("diary"), "Write\\ndiary")) << TimeAxisItems("diary")[0];
  EXPECT_TRUE(WaitFor([&] { return WindowGone(window); }));

  // A restart keeps the items and the switch: Enter still breaks the line.
  Restart();
  EXPECT_TRUE(Has(RemindItems(), "Drink tea"));
  EXPECT_EQ(TimeAxisItems("Read book").size(), 1u);
  OpenFirstNoteOf(kModuleTimeAxis);
  EXPECT_TRUE(WaitToMatch("item_editors_timeaxis_two_lines", kTwoLines.x, kTwoLines.y));
  EXPECT_TRUE(WaitFor([&] { return Screenshot("item_editors_timeaxis_after_restart"); }));
  window = NewTimeAxisItem("Kept");
  ASSERT_FALSE(window.empty()) << Log();
  ASSERT_TRUE(Xdo({"key", "Return"}));
  ASSERT_TRUE(Xdo({"type", "--delay", "40", "switch"}));
  ASSERT_TRUE(Xdo({"key", "ctrl+Return"}));
  ASSERT_TRUE(WaitFor([&] { return TimeAxisItems("switch").size() == 1; })) << Log();
  EXPECT_TRUE(Has(TimeAxisItems("switch"), "Kept\\nswitch"));
}

// Pastes a new time-axis item refuses, with the keys and the pointer: a
// million characters say that nothing went in, and ten pictures (one past the
// item's nine) store none of them; the text typed before stays.
TEST_F(ItemEditorsDesktopTest, PastesANewTimeAxisItemRefusesSayWhatHappenedAndStoreNothing) {
  if (!testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  const std::string probe = root_ + "/probe";
  std::filesystem::create_directories(probe);
  ASSERT_GT(StartOnDisplay({"ZP_UI_PROBE=" + probe}), 0);
  ASSERT_TRUE(MainWindowAtCorner(kModuleRemind.x, kModuleRemind.y)) << Log();
  OpenFirstNoteOf(kModuleTimeAxis);
  const std::string window = NewTimeAxisItem("Pasted into ");
  ASSERT_FALSE(window.empty()) << Log();
  const std::string images = data_root_ + "image/" + std::string(32, '0') + "/";
  const auto pictures_stored = [&] {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(images, ec)) {
      count += entry.is_regular_file();
    }
    return count;
  };
  const int stored_before = pictures_stored();
  std::string list;
  for (int i = 0; i < 10; ++i) {
    const std::string path = root_ + "/picture" + std::to_string(i) + ".png";
    ASSERT_TRUE(
        testsupport::RunTool({"convert", "-size", std::to_string(40 + i) + "x30", "xc:red", path}));
    list += "file://" + path + "\r\n";
  }
  const std::string text_file = root_ + "/million.txt";
  std::ofstream(text_file) << std::string(1000000, 'a');
  const std::string list_file = root_ + "/list.txt";
  std::ofstream(list_file) << list;
  const struct {
    const char* name;
    const char* target;
    const std::string& file;
    const char* said;
    const char* shot;
  } cases[] = {
      {"a million characters", "UTF8_STRING", text_file,
       "时间轴事项中的内容不能超过2000字符，粘贴的内容未插入", "text"},
      {"ten pictures", "text/uri-list", list_file, "每条时间轴事项最多上传9张图片", "pictures"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const pid_t holder = testsupport::SpawnTool(
        {"xclip", "-quiet", "-selection", "clipboard", "-t", c.target, "-i", c.file});
    ASSERT_GT(holder, 0);
    ASSERT_TRUE(WaitFor([&] {
      return testsupport::RunTool({"sh", "-c",
                                   std::string("xclip -o -selection clipboard -t TARGETS | grep "
                                               "-qx ") +
                                       c.target});
    }));
    ASSERT_TRUE(ClickAt(Editor(FrameOf(window))));
    ASSERT_TRUE(Xdo({"key", "End", "ctrl+v"}));
    std::string shown;
    EXPECT_TRUE(WaitFor([&] {
      shown = ProbedWindows(probe);
      return shown.find(c.said) != std::string::npos;
    })) << shown;
    Screenshot(std::string("item_editors_timeaxis_paste_refused_") + c.shot);
    kill(holder, SIGTERM);
    WaitForExit(holder);
    EXPECT_EQ(pictures_stored(), stored_before) << "a refused paste stored its pictures";
  }
  EXPECT_NE(ProbedWindows(probe).find("Pasted into"), std::string::npos);
}

}  // namespace
}  // namespace zettrapad
